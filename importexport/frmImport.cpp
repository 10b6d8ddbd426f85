/*
 * Dialog that imports a text file of fills, expenses or income into one vehicle, or exports one or
 * more vehicles to such files. Checking a kind reloads the two column lists, sets a default path
 * and fills the preview. lstImport holds one row per file line in file order, and the import
 * relies on that: it reads the file again and hands over its lines with the selection by row.
 * cmdAppliquer_Click saves the column choice, then starts the import or the export by the
 * direction checked. While either runs, an Avancement object locks the window and passes on the
 * user's cancellation.
 */
#include "importexport/frmImport.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/Icones.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/frmProgression.h"
#include "core/mTavCommon.h"
#include "importexport/Exportation.h"
#include "importexport/Importation.h"
#include "importexport/TexteTabule.h"
#include "importexport/frmImportErreur.h"
#include "platform/Ecran.h"
#include "platform/Modal.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A preview line is shown whole up to this length.
constexpr int kLongueurApercu = 1000;
// The preview's height as designed, and the least it keeps on a low screen
// (twips).
constexpr int kHauteurApercu = 3000;
constexpr int kHauteurApercuMin = 1200;

// The main window's progress bar and a progress window with its cancel
// button while a long import or export runs, the hourglass meanwhile. The
// progress window belongs to the import window: beside a modal window, one
// of the main window's could not be clicked. The import window's controls
// wait meanwhile, so that no second run starts inside the first.
class Avancement
{
public:
    explicit Avancement(QWidget *fenetre) : m_progression(fenetre)
    {
        for (QWidget *w : fenetre->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // The progress window is by now a child of fenetre too; isWindow leaves it enabled for
            // its cancel button. Controls already disabled are not noted, so the destructor leaves
            // them disabled.
            if (!w->isWindow() && w->isEnabled()) {
                w->setEnabled(false);
                m_attente << w;
            }
        }
        // Override cursors stack, so this call needs exactly the one restore in the destructor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        MainWindowLink::call(mainWindowLink.afficheProgression, true);
        m_progression.show();
    }
    // Runs on every way out of the scope, a return or an exception included, so the window does
    // not stay locked. The progress window itself goes after this body, with the members.
    ~Avancement()
    {
        MainWindowLink::call(mainWindowLink.afficheProgression, false);
        QApplication::restoreOverrideCursor();
        for (QWidget *w : std::as_const(m_attente))
            w->setEnabled(true);
    }
    Avancement(const Avancement &) = delete;
    Avancement &operator=(const Avancement &) = delete;

    // True once the user confirmed the cancellation.
    bool etape(int pourcent)
    {
        // m_cadence decides which steps are shown. The others skip the drawing and the event loop
        // and just report the cancel flag as it stands.
        if (!m_cadence.aMontrer())
            return GLAnnulerProgression != 0;
        MainWindowLink::call(mainWindowLink.UpdateProgress, static_cast<int16_t>(pourcent));
        m_progression.Label1->setText(Msg(135) + QStringLiteral(" : ") + QString::number(pourcent) +
                                      QStringLiteral(" %"));
        // A click on the cancel button is handled in here, so the flag must be read afterwards.
        QApplication::processEvents();
        return GLAnnulerProgression != 0;
    }

private:
    frmProgression m_progression;
    CadenceProgression m_cadence;
    QList<QWidget *> m_attente;
};

void message(const QString &text)
{
    MainWindowLink::call(mainWindowLink.message, text);
}

QString nomMonnaie(int16_t id, int defaut)
{
    // 0 means that no currency has this id; the name then comes from slot defaut.
    const int16_t slot = IndexMonnaieId(id);
    return GLLesMonnaies[slot > 0 ? slot : defaut].nom.trimmed();
}

QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption)
{
    return nomme(new QGroupBox(caption, parent), name);
}

ZebButton6 *bouton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = nomme(new ZebButton6(caption, parent), name);
    b->setMinimumSize(px(1335), py(495));
    return b;
}

QListWidget *liste(QWidget *parent, const char *name, QAbstractItemView::SelectionMode mode)
{
    auto *l = nomme(new QListWidget(parent), name);
    l->setSelectionMode(mode);
    return l;
}

QStringList textes(const QListWidget *l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

} // namespace

frmImport::frmImport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Importation d'un fichier texte"));
    appliqueFondFenetre(this);
    // The order matters. Form_Load checks radio buttons and counts on their handlers, so the
    // signals must be connected before it; the size is computed last, once the captions and the
    // hidden parts are settled.
    creeControles();
    disposeControles();
    connecteControles();
    aucunBoutonParDefaut(this);
    Form_Load();
    ajusteTaille();
}

void frmImport::creeControles()
{
    Frame6 = cadre(this, "Frame6", QStringLiteral("Dépense"));
    // Radio buttons exclude each other within one parent, so the kind, the currency and the
    // direction each need a frame of their own.
    optPlein = nomme(new QRadioButton(QStringLiteral("Pleins"), Frame6), "optPlein");
    optFrais = nomme(new QRadioButton(QStringLiteral("Dépenses"), Frame6), "optFrais");
    optRecette = nomme(new QRadioButton(QStringLiteral("Recettes"), Frame6), "optRecette");
    Frame5 = cadre(this, "Frame5", QStringLiteral("Monnaie"));
    OptEuro = nomme(new QRadioButton(QStringLiteral("Euro"), Frame5), "OptEuro");
    optFranc = nomme(new QRadioButton(QStringLiteral("Franc"), Frame5), "optFranc");
    Frame8 = cadre(this, "Frame8", QStringLiteral("importer / exporter"));
    optImporter = nomme(new QRadioButton(QStringLiteral("importer"), Frame8), "optImporter");
    optExporter = nomme(new QRadioButton(QStringLiteral("exporter"), Frame8), "optExporter");
    Frame2 = cadre(this, "Frame2", QStringLiteral("Fichier à importer"));
    txtFichierImporter = nomme(new QLineEdit(QStringLiteral("consommation.txt"), Frame2), "txtFichierImporter");
    // The path cannot be typed: it changes by the choice of a kind or through the file dialog.
    txtFichierImporter->setEnabled(false);
    cmdChoisirFichierImporter = bouton(Frame2, "cmdChoisirFichierImporter", QStringLiteral("Choisir"));
    Frame1 = cadre(this, "Frame1", QStringLiteral("Liste des véhicules"));
    lstVehicule = liste(Frame1, "lstVehicule", QAbstractItemView::ExtendedSelection);
    Frame3 = cadre(this, "Frame3", QStringLiteral("Champs à importer / exporter"));
    lstImporter = liste(Frame3, "lstImporter", QAbstractItemView::SingleSelection);
    lstChamps = liste(Frame3, "lstChamps", QAbstractItemView::SingleSelection);
    cmdUp = nomme(new ZebButton6(Frame3), "cmdUp");
    cmdUp->setIcon(iconeStandard(style(), QStyle::SP_ArrowUp));
    cmdDown = nomme(new ZebButton6(Frame3), "cmdDown");
    cmdDown->setIcon(iconeStandard(style(), QStyle::SP_ArrowDown));
    Frame7 = cadre(this, "Frame7", QStringLiteral("contenu du fichier à importer"));
    lstImport = liste(Frame7, "lstImport", QAbstractItemView::ExtendedSelection);
    cmdSelectionner = bouton(Frame7, "cmdSelectionner", QStringLiteral("Tout sélectionner"));
    cmdDeselectionner = bouton(Frame7, "cmdDeselectionner", QStringLiteral("Tout désélectionner"));
    chkDuplication = nomme(new QCheckBox(QStringLiteral("Exclure la duplication des pleins"), this), "chkDuplication");
    chkDuplication->setChecked(true);
    chkErreur = nomme(new QCheckBox(QStringLiteral("ne pas signaler les erreurs"), this), "chkErreur");
    cmdAppliquer = bouton(this, "cmdAppliquer", QStringLiteral("appliquer"));
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"));
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"));
}

void frmImport::disposeControles()
{
    auto *genres = new QVBoxLayout(Frame6);
    for (QWidget *w : {optPlein, optFrais, optRecette})
        genres->addWidget(w);
    auto *monnaies = new QVBoxLayout(Frame5);
    monnaies->addWidget(OptEuro);
    monnaies->addWidget(optFranc);
    monnaies->addStretch();
    auto *sens = new QVBoxLayout(Frame8);
    sens->addWidget(optImporter);
    sens->addWidget(optExporter);
    sens->addStretch();
    auto *haut = new QHBoxLayout;
    for (QWidget *w : {Frame6, Frame5, Frame8})
        haut->addWidget(w);

    auto *fichier = new QHBoxLayout(Frame2);
    fichier->addWidget(txtFichierImporter, 1);
    fichier->addWidget(cmdChoisirFichierImporter);

    auto *vehicules = new QVBoxLayout(Frame1);
    vehicules->addWidget(lstVehicule);
    lstVehicule->setMinimumSize(px(3000), py(2500));
    auto *fleches = new QVBoxLayout;
    fleches->addStretch();
    fleches->addWidget(cmdUp);
    fleches->addWidget(cmdDown);
    fleches->addStretch();
    auto *colonnes = new QHBoxLayout(Frame3);
    colonnes->addWidget(lstImporter);
    colonnes->addLayout(fleches);
    colonnes->addWidget(lstChamps);
    auto *milieu = new QHBoxLayout;
    milieu->addWidget(Frame1);
    milieu->addWidget(Frame3, 2);

    auto *apercu = new QGridLayout(Frame7);
    // This is the least height; ajusteTaille adds the difference up to the designed one.
    lstImport->setMinimumSize(px(10800), py(kHauteurApercuMin));
    apercu->addWidget(lstImport, 0, 0, 1, 3);
    apercu->addWidget(cmdSelectionner, 1, 0);
    apercu->addWidget(cmdDeselectionner, 1, 1);
    // The empty third column takes the spare width and keeps the two buttons at the left.
    apercu->setColumnStretch(2, 1);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QWidget *w : {cmdAppliquer, cmdAnnuler, cmdAide})
        boutons->addWidget(w);
    boutons->addStretch();

    auto *layout = new QVBoxLayout;
    layout->addLayout(haut);
    layout->addWidget(Frame2);
    layout->addLayout(milieu);
    layout->addWidget(Frame7, 1);
    layout->addWidget(chkDuplication);
    layout->addWidget(chkErreur);
    contenuDefilant(*this, layout, boutons);
}

void frmImport::ajusteTaille()
{
    // The window keeps its width and takes the height of its content, as far
    // as the screen allows: on a lower screen the preview, which scrolls its
    // lines, gives up height.
    QSize taille = tailleSansDefilement(*this).expandedTo(QSize(px(11385), 0));
    // isVisibleTo and not isVisible: the first call comes before the dialog is shown, when
    // isVisible is false for every child. The preview gains 3000 - 1200 = 1800 twips; in an export
    // it is hidden and adds nothing.
    if (Frame7->isVisibleTo(this))
        taille.rheight() += py(kHauteurApercu) - py(kHauteurApercuMin);
    setFixedSize(taille.boundedTo(placeSurEcran(*this)));
    // Not shown yet: the dialog centres itself on its owner when it shows.
    if (isVisible())
        gardeSurEcran(*this);
}

void frmImport::connecteControles()
{
    const std::pair<QRadioButton *, void (frmImport::*)()> options[] = {
        {optPlein, &frmImport::optPlein_Click},       {optFrais, &frmImport::optFrais_Click},
        {optRecette, &frmImport::optRecette_Click},   {optImporter, &frmImport::optImporter_Click},
        {optExporter, &frmImport::optExporter_Click},
    };
    for (const auto &[option, handler] : options) {
        // toggled also fires when setChecked is called, which Form_Load uses. A change of choice
        // sends it twice, off for the old button and on for the new one, and the test on lets one
        // handler run.
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    }
    const std::pair<ZebButton6 *, void (frmImport::*)()> boutons[] = {
        {cmdChoisirFichierImporter, &frmImport::cmdChoisirFichierImporter_Click},
        {cmdSelectionner, &frmImport::cmdSelectionner_Click},
        {cmdDeselectionner, &frmImport::cmdDeselectionner_Click},
        {cmdUp, &frmImport::cmdUp_Click},
        {cmdDown, &frmImport::cmdDown_Click},
        {cmdAppliquer, &frmImport::cmdAppliquer_Click},
        {cmdAnnuler, &frmImport::cmdAnnuler_Click},
        {cmdAide, &frmImport::cmdAide_Click},
    };
    for (const auto &[b, handler] : boutons)
        connect(b, &QPushButton::clicked, this, handler);
    // The count follows the keyboard's selection as well as the mouse's.
    connect(lstImport, &QListWidget::itemSelectionChanged, this, &frmImport::lstImport_MouseUp);
    connect(lstChamps, &QListWidget::itemDoubleClicked, this, &frmImport::lstChamps_DblClick);
    connect(lstImporter, &QListWidget::itemDoubleClicked, this, &frmImport::lstImporter_DblClick);
}

void frmImport::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load"), [this] {
        // Must come before optPlein is checked below, because that fills the preview through
        // m_apercu.
        m_apercu.Init(lstImport);
        OptEuro->setText(nomMonnaie(GLMonnaiePrincipaleDef, 1));
        optFranc->setText(nomMonnaie(GLMonnaieSecondaireDef, 2));
        OptEuro->setChecked(true);
        RempliVehicules(lstVehicule, false);
        // Sorting does not disturb later lookups: vehiculesChoisis finds each vehicle by its text,
        // not by its row.
        lstVehicule->sortItems();
        // Checking runs each handler, as the clicks would.
        optPlein->setChecked(true);
        // Comes after the kind, whose handler sets the path that the preview is loaded from.
        optImporter->setChecked(true);
        if (GLChargeImageBouton) {
            ChargeImageBouton(cmdChoisirFichierImporter, QStringLiteral("choisir"));
            ChargeImageBouton(cmdAppliquer, QStringLiteral("appliquer"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            ChargeImageBouton(cmdSelectionner, QStringLiteral("oui"));
            ChargeImageBouton(cmdDeselectionner, QStringLiteral("annuler"));
        }
        TraduireFeuille(this);
        // The count of the preview, not the design caption.
        legendeApercu();
    });
}

GenreImport frmImport::genre() const
{
    // One of the three is checked from Form_Load on, so what is neither fills nor expenses is
    // income.
    if (optPlein->isChecked())
        return GenreImport::Pleins;
    return optFrais->isChecked() ? GenreImport::Depenses : GenreImport::Recettes;
}

QStringList frmImport::colonnesChoisies() const
{
    // The order of the rows is kept: what cmdUp and cmdDown arrange is the order in which the
    // import and the export get the columns.
    return textes(lstImporter);
}

// --- Kind and direction ------------------------------------------------------------

void frmImport::changeGenre(int fichierDefaut)
{
    // genre() already gives the new kind here, since toggled comes after the button is checked.
    // The path must be set before ChargeFichier, which reads it back from the field. A file chosen
    // earlier is replaced by the default of the new kind.
    RempliChamps();
    txtFichierImporter->setText(CheminDossier(5) + u'/' + Msg(fichierDefaut));
    ChargeFichier();
}

void frmImport::optPlein_Click()
{
    changeGenre(159);
}

void frmImport::optFrais_Click()
{
    changeGenre(158);
}

void frmImport::optRecette_Click()
{
    changeGenre(160);
}

void frmImport::RempliChamps()
{
    lstImporter->clear();
    lstChamps->clear();
    // The lists are read afresh, so a rearrangement not yet saved by cmdAppliquer_Click is lost
    // when the kind changes.
    const ListesColonnes listes = litColonnes(genre());
    lstImporter->addItems(listes.choisies);
    lstChamps->addItems(listes.disponibles);
}

void frmImport::optImporter_Click()
{
    for (QWidget *w :
         {static_cast<QWidget *>(Frame7), static_cast<QWidget *>(chkDuplication), static_cast<QWidget *>(chkErreur)})
        w->show();
    Frame5->setEnabled(true);
    ajusteTaille();
    // Reloaded because a path chosen for an export does not refresh the preview.
    ChargeFichier();
}

void frmImport::optExporter_Click()
{
    // The preview, the check boxes and the currency play no part in an export.
    for (QWidget *w :
         {static_cast<QWidget *>(Frame7), static_cast<QWidget *>(chkDuplication), static_cast<QWidget *>(chkErreur)})
        w->hide();
    Frame5->setEnabled(false);
    ajusteTaille();
}

// --- Preview ---------------------------------------------------------------------

void frmImport::ChargeFichier()
{
    lstImport->clear();
    QFile fichier(txtFichierImporter->text());
    // A missing file is no error here, as a default path may name none yet: the preview stays
    // empty, with both counts at 0.
    if (!QFileInfo(fichier).isFile() || !fichier.open(QIODevice::ReadOnly)) {
        Frame7->setTitle(Msg(604, QStringLiteral("0"), QStringLiteral("0")));
        return;
    }
    QStringList lignes = lignesFichier(fichier.readAll());
    // Hiding the list spares the repainting while rows are added.
    lstImport->hide();
    const bool visible = Frame7->isVisible();
    // Just the shown copy is altered. The number and order of the rows must not change, since
    // Importer matches row i with line i of the file.
    for (QString &l : lignes)
        l = texteAffichable(l, kLongueurApercu);
    m_apercu.AddItems(lignes);
    selectionneTout(true);
    lstImport->setVisible(true);
    if (visible)
        lstImport->scrollToBottom();
}

void frmImport::selectionneTout(bool selection)
{
    lstImport->hide();
    if (selection)
        lstImport->selectAll();
    else
        lstImport->clearSelection();
    lstImport->show();
    // Called outright, because a selection that does not change sends no signal: on an empty list,
    // for instance, the caption would keep its old counts.
    legendeApercu();
}

void frmImport::legendeApercu()
{
    // Counted by ranges: the count follows every click on a long file.
    qsizetype selection = 0;
    // Rows 0 to 4 and 7 to 9 are two ranges of heights 5 and 3, so 8 lines are counted without a
    // visit to each.
    for (const QItemSelectionRange &plage : lstImport->selectionModel()->selection())
        selection += plage.height();
    Frame7->setTitle(Msg(604, QString::number(selection), QString::number(lstImport->count())));
}

void frmImport::cmdSelectionner_Click()
{
    selectionneTout(true);
}

void frmImport::cmdDeselectionner_Click()
{
    selectionneTout(false);
}

void frmImport::lstImport_MouseUp()
{
    legendeApercu();
}

// --- Column lists -------------------------------------------------------------------

void frmImport::lstChamps_DblClick()
{
    QListWidgetItem *courant = lstChamps->currentItem();
    if (!courant)
        return;
    lstImporter->addItem(courant->text());
    // The Ignorer entry stays available and can be chosen several times; any other column leaves
    // this list once chosen. takeItem gives up the item, which must then be deleted.
    if (courant->text() != Colonne::Ignorer)
        delete lstChamps->takeItem(lstChamps->row(courant));
}

void frmImport::lstImporter_DblClick()
{
    QListWidgetItem *courant = lstImporter->currentItem();
    if (!courant)
        return;
    // Ignorer stayed in lstChamps when it was chosen, so adding it back would make a second entry
    // there.
    if (courant->text() != Colonne::Ignorer)
        lstChamps->addItem(courant->text());
    delete lstImporter->takeItem(lstImporter->row(courant));
}

void frmImport::cmdUp_Click()
{
    const int r = lstImporter->currentRow();
    // Covers both no current row (-1) and the first row (0), which cannot go higher.
    if (r < 1)
        return;
    QListWidgetItem *item = lstImporter->takeItem(r);
    lstImporter->insertItem(r - 1, item);
    lstImporter->setCurrentRow(r - 1);
}

void frmImport::cmdDown_Click()
{
    const int r = lstImporter->currentRow();
    if (r < 0 || r >= lstImporter->count() - 1)
        return;
    QListWidgetItem *item = lstImporter->takeItem(r);
    // The index counts after the removal: with A, B, C and r = 0, taking A leaves B, C, and
    // inserting at 1 gives B, A, C.
    lstImporter->insertItem(r + 1, item);
    lstImporter->setCurrentRow(r + 1);
}

// --- File choice, apply, cancel, help ---------------------------------------------

void frmImport::cmdChoisirFichierImporter_Click()
{
    message(Msg(136));
    QString choisi;
    try {
        const QString filtre = GMsg(7, Msg(1)) + QStringLiteral(" (*.txt)");
        // An open dialog cannot name a file still to be written.
        if (optExporter->isChecked()) {
            choisi = Modal::saveFileName(this, QString(), txtFichierImporter->text(), filtre);
            txtFichierImporter->setText(choisi);
        } else {
            choisi = Modal::openFileName(this, QString(), txtFichierImporter->text(), filtre);
            // A file that exists replaces the path and reloads the preview at once, so that path
            // and rows stay in step.
            if (QFileInfo(choisi).isFile()) {
                txtFichierImporter->setText(choisi);
                ChargeFichier();
            } else {
                OrvMesgBox(Msg(28, choisi) + QStringLiteral("\r\n") + Msg(137), 64, GMsg(2));
                lstImport->clear();
                Frame7->setTitle(Msg(604, QStringLiteral("0"), QStringLiteral("0")));
            }
        }
        message(QString());
    } catch (const VbError &e) {
        message(QString());
        GLFileErrors(e, choisi);
    }
}

void frmImport::cmdAppliquer_Click()
{
    // Saved before any check, so the arrangement is kept even when the run is then refused.
    sauveColonnes(genre(), colonnesChoisies());
    if (optImporter->isChecked())
        LancerImport();
    else
        Exporter();
}

void frmImport::cmdAnnuler_Click()
{
    reject();
}

void frmImport::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10010);
}

// --- Import ---------------------------------------------------------------------------

void frmImport::LancerImport()
{
    GLTrap(QStringLiteral("cmdImporter_Click"), [this] {
        // An import fills one vehicle: OptionsImport carries a single idVehicule.
        if (lstVehicule->selectedItems().size() != 1) {
            OrvMesgBox(Msg(139), 64, Msg(2));
            return;
        }
        const QString manquantes = colonnesManquantes(genre(), colonnesChoisies());
        if (!manquantes.isEmpty()) {
            OrvMesgBox(Msg(147) + QStringLiteral("\r\n") + manquantes, 64, Msg(137));
            return;
        }
        if (QFileInfo(txtFichierImporter->text()).isFile())
            Importer(txtFichierImporter->text());
        else
            OrvMesgBox(Msg(151), 64, GMsg(2));
    });
}

void frmImport::Importer(const QString &fichier)
{
    RapportImport rapport;
    // Starting from Annulee makes the early return in the lambda end quietly: the test after the
    // trap then leaves without a further message.
    FinImport fin = FinImport::Annulee;
    const bool lu = GLTrap(QStringLiteral("Importer"), [&] {
        const std::vector<int16_t> places = vehiculesChoisis(131);
        if (places.size() != 1)
            return;
        QFile f(fichier);
        // A file that exists but does not open is reported as an access error, any other as not
        // found.
        if (!f.open(QIODevice::ReadOnly))
            throw VbError(f.exists() ? VbErr::kPathFileAccess : VbErr::kFileNotFound);
        // Read again from the file, because the preview holds lines cut and altered for display.
        const QStringList lignes = lignesFichier(f.readAll());
        // Once over the selection: asking each row would scan it for each.
        std::vector<bool> selection(static_cast<std::size_t>(lstImport->count()));
        // Rows and lines share their index, so selection[i] tells whether line i was chosen.
        for (const QModelIndex &index : lstImport->selectionModel()->selectedIndexes())
            selection[static_cast<std::size_t>(index.row())] = true;
        OptionsImport options;
        options.genre = genre();
        options.idVehicule = GLLesVehicules[places.front()].id;
        options.colonnes = colonnesChoisies();
        options.monnaieSecondaire = optFranc->isChecked();
        options.exclureDoublons = chkDuplication->isChecked();
        // Destroyed at the end of the lambda, so the window is unlocked and the hourglass gone
        // before the boxes below open.
        Avancement avancement(this);
        fin = importeLignes(lignes, selection, options, rapport,
                            [&avancement](int pourcent) { return avancement.etape(pourcent); });
    });
    if (!lu || fin == FinImport::Annulee)
        return;
    if (fin == FinImport::TropDEnregistrements) {
        OrvMesgBox(Msg(873, QString::number(kMaxEnregistrements)), 64, Msg(137));
        return;
    }
    if (fin == FinImport::ListePleine) {
        OrvMesgBox(rapport.listePleine, 64, Msg(137));
        return;
    }
    // The check box suppresses this window alone; the closing summary still appears.
    if (rapport.constats && !chkErreur->isChecked()) {
        frmImportErreur erreurs(this);
        erreurs.lstErreur->addItems(lignesAffichees(rapport.erreurs, rapport.erreursOmises));
        erreurs.lstAvertissement->addItems(lignesAffichees(rapport.avertissements, rapport.avertissementsOmis));
        Modal::exec(erreurs);
    }
    // Counts of zero get no line: with 2 towns and no kinds added, the summary has its first line
    // and one more.
    QString texte = Msg(134) + QStringLiteral("\r\n");
    if (rapport.villesAjoutees > 0)
        texte += QStringLiteral(" - ") + Msg(132, QString::number(rapport.villesAjoutees)) + QStringLiteral("\r\n");
    if (rapport.entretiensAjoutes > 0)
        texte += QStringLiteral(" - ") + Msg(133, QString::number(rapport.entretiensAjoutes)) + QStringLiteral("\r\n");
    OrvMesgBox(texte, 64, Msg(135));
}

// Slots of the selected vehicles, in list order. An empty result means that nothing is selected or
// that one vehicle was not found; the second case has already been reported here, with the message
// the caller chose.
std::vector<int16_t> frmImport::vehiculesChoisis(int messageIntrouvable) const
{
    std::vector<int16_t> places;
    for (int i = 0; i < lstVehicule->count(); ++i) {
        if (!lstVehicule->item(i)->isSelected())
            continue;
        const int16_t slot = IndexVehiculeNomImmat(lstVehicule->item(i)->text().trimmed());
        if (slot == 0) {
            OrvMesgBox(Msg(messageIntrouvable), 64, Msg(2));
            return {};
        }
        places.push_back(slot);
    }
    return places;
}

// --- Export ---------------------------------------------------------------------------

void frmImport::Exporter()
{
    GLTrap(QStringLiteral("cmdExporter_Click"), [this] {
        if (lstVehicule->selectedItems().isEmpty()) {
            OrvMesgBox(Msg(152), 64, Msg(2));
            return;
        }
        const QStringList colonnes = colonnesChoisies();
        const QString manquantes = colonnesManquantes(genre(), colonnes);
        if (!manquantes.isEmpty()) {
            OrvMesgBox(Msg(154) + QStringLiteral("\r\n") + manquantes, 64, Msg(2));
            return;
        }
        const std::vector<int16_t> places = vehiculesChoisis(153);
        if (places.empty())
            return;
        // The check on kind names below counts when one of these two columns is written.
        const bool operations = colonnes.contains(Colonne::Depense) || colonnes.contains(Colonne::Recette);
        // Every vehicle is checked before the first file is written, so a refusal here writes
        // nothing.
        for (const int16_t slot : places) {
            const QStringList noms = entretiensInexportables(genre(), GLLesVehicules[slot].id);
            if (operations && !noms.isEmpty()) {
                OrvMesgBox(Msg(874, noms.join(QStringLiteral(", "))), 64, Msg(2));
                return;
            }
        }
        {
            // The inner block ends the lock before the closing message opens.
            Avancement avancement(this);
            for (const int16_t slot : places) {
                // A single vehicle goes to the path as it stands; with several, each gets a name
                // built from that path and its label, so that they do not share one file.
                const QString chemin = places.size() == 1
                                           ? txtFichierImporter->text()
                                           : nomFichierExport(txtFichierImporter->text(), libelleVehicule(slot));
                // False stops the whole run without the closing message; nothing here removes the
                // files already written for earlier vehicles.
                if (!exporteVehicule(chemin, genre(), GLLesVehicules[slot].id, colonnes,
                                     [&avancement](int pourcent) { return avancement.etape(pourcent); }))
                    return;
            }
        }
        OrvMesgBox(Msg(157), 64, Msg(135));
    });
}
