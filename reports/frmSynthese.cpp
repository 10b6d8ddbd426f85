/*
 * Builds a window where the user picks vehicles or a group, runs one of three summaries on them,
 * and shows the result in a grid that can be saved as text or printed. Tag holds the mode and must
 * be set before the window is shown: the first show lays out the controls for that mode and runs
 * the first computation as if OK had been pressed. Later runs go through calcule, which gathers
 * the vehicle ids, has a grid model built under a progress window, then copies it into the grid.
 * Two flags, verrouCoche and calculEnCours, keep signals from re-entering the handlers.
 */
#include "reports/frmSynthese.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLAPI.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/Reglages.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/WheelCtl.h"
#include "core/frmProgression.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "reports/OutilsFenetresRapports.h"
#include "reports/RapportsLink.h"
#include "reports/SortieTexte.h"
#include "reports/SyntheseImpression.h"
#include "store/Impression.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kSection = QStringLiteral("synthese");
const QString kPosition = QStringLiteral("Position");

// The progress window and the busy pointer of one computation; both go
// whatever ends it.
class Progression
{
public:
    // Showing the window is followed by a pass through the event loop, so that it is painted
    // before the computation takes over the thread.
    explicit Progression(QWidget *owner) : fenetre(std::make_unique<frmProgression>(owner))
    {
        // The cancel flag is global: a value left by an earlier run would make the first etape
        // return false.
        GLAnnulerProgression = 0;
        fenetre->show();
        QApplication::processEvents();
    }
    // Returns false once a cancel has been asked for. The text is refreshed and events are handled
    // only when cadence allows it, but the flag is tested on each call.
    bool etape(const QString &texte)
    {
        if (cadence.aMontrer()) {
            fenetre->Label1->setText(texte);
            QApplication::processEvents();
        }
        return GLAnnulerProgression == 0;
    }

private:
    // Members are destroyed in reverse order, so the window goes before the busy pointer.
    CadenceProgression cadence;
    Sablier sablier;
    std::unique_ptr<frmProgression> fenetre;
};

} // namespace

// The order matters: the controls must exist before connecte, and Form_Load runs with the signals
// already wired. Tag is still empty at that point, so no handler can start a computation.
frmSynthese::frmSynthese(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("frmSynthese"));
    setWindowTitle(QStringLiteral("synthese"));
    // Closing deletes the object, so it has to be created with new, and a pointer kept to it must
    // be able to notice its end, as the QPointer in ouvreSynthese does.
    setAttribute(Qt::WA_DeleteOnClose);
    appliqueFondFenetre(this);
    creeControles();
    // No button is the default: Enter in the vehicle box would start the
    // text export.
    aucunBoutonParDefaut(this);
    connecte();
    // The designed size, never below the smallest the layout keeps.
    setMinimumSize(QSize(px(8600), py(5415)).expandedTo(minimumSizeHint()));
    // The height 4905 is below the minimum of 5415 set just above, so expandedTo raises it: the
    // window opens at 9285 by 5415, or larger if the layout needs more.
    resize(QSize(px(9285), py(4905)).expandedTo(minimumSize()));
    Form_Load();
}

// The wheel target is global and outlives the window. Without this reset, the value 2 set by the
// grid's focus would remain after the grid is gone.
frmSynthese::~frmSynthese()
{
    GLCibleMolette = 0;
}

void frmSynthese::creeControles()
{
    cboVehiculeGroupe = new QComboBox(this);
    cboVehiculeGroupe->setObjectName(QStringLiteral("cboVehiculeGroupe"));
    // Editable so that AutoCompleteCombo can complete what is typed; groupes() therefore has to
    // read the text, not the index.
    cboVehiculeGroupe->setEditable(true);
    cbovehicule = new QLineEdit(this);
    cbovehicule->setObjectName(QStringLiteral("cbovehicule"));
    cbovehicule->setReadOnly(true);
    // Gaining focus opens the check list (see eventFilter), so the box takes it from a click and
    // the Tab key passes over it.
    cbovehicule->setFocusPolicy(Qt::ClickFocus);
    cbovehicule->setToolTip(QStringLiteral("Cliquer pour sélectionner les véhicules à afficher"));
    cbovehicule->setMinimumWidth(px(2655));
    optPeriode1 = cree<QRadioButton>(this, "optPeriode(1)", QStringLiteral("une annee"));
    optPeriode2 = cree<QRadioButton>(this, "optPeriode(2)", QStringLiteral("un mois"));
    auto *periodes = new QButtonGroup(this);
    periodes->addButton(optPeriode1);
    periodes->addButton(optPeriode2);
    cboAnnee = new QComboBox(this);
    cboAnnee->setObjectName(QStringLiteral("cboAnnee"));
    cboMois = new QComboBox(this);
    cboMois->setObjectName(QStringLiteral("cboMois"));
    chkPrixAchatVehicule = cree<QCheckBox>(this, "chkPrixAchatVehicule", QStringLiteral("inclure l'achat du vehicule"));
    chkInterpoler = cree<QCheckBox>(this, "chkInterpoler", QStringLiteral("interpolation"));
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setMinimumSize(px(7815), py(3375));
    WheelCtl1 = new WheelCtl(this);
    cmdFermer = cree<ZebButton6>(this, "cmdFermer", QStringLiteral("fermer"));
    cmdTexte = cree<ZebButton6>(this, "cmdTexte", QStringLiteral("sortie texte"));
    cmdImprimer = cree<ZebButton6>(this, "cmdImprimer", QStringLiteral("imprimer"));
    cmdAide = cree<ZebButton6>(this, "cmdAide", QStringLiteral("aide"));

    auto *haut = new QHBoxLayout;
    haut->addWidget(cboVehiculeGroupe);
    haut->addWidget(cbovehicule);
    auto *periode = new QGridLayout;
    periode->addWidget(optPeriode1, 0, 0);
    periode->addWidget(cboAnnee, 0, 1);
    periode->addWidget(optPeriode2, 1, 0);
    periode->addWidget(cboMois, 1, 1);
    haut->addLayout(periode);
    auto *cases = new QVBoxLayout;
    cases->addWidget(chkPrixAchatVehicule);
    cases->addWidget(chkInterpoler);
    haut->addLayout(cases);
    haut->addStretch();
    auto *bas = new QHBoxLayout;
    // A stretch before each button and one after the last spread the four evenly over the width.
    for (ZebButton6 *b : {cmdFermer, cmdTexte, cmdImprimer, cmdAide}) {
        b->setMinimumSize(px(1335), py(495));
        bas->addStretch();
        bas->addWidget(b);
    }
    bas->addStretch();
    auto *tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    // The grid alone has a stretch factor here, so it takes the extra height when the window
    // grows.
    tout->addWidget(MSFlexGrid1, 1);
    tout->addLayout(bas);

    // The check list opens over the other controls, under the choice box.
    panneauListe = new QFrame(this);
    panneauListe->setObjectName(QStringLiteral("panneauListe"));
    panneauListe->setFrameShape(QFrame::Box);
    panneauListe->setAutoFillBackground(true);
    lstVehicule = new QListWidget(panneauListe);
    lstVehicule->setObjectName(QStringLiteral("lstVehicule"));
    markAsCheckList(lstVehicule);
    lstVehicule->setSortingEnabled(true);
    cmdAnnuler = cree<ZebButton6>(panneauListe, "cmdAnnuler", QStringLiteral("Annuler"));
    cmdOK = cree<ZebButton6>(panneauListe, "cmdOK", QStringLiteral("OK"));
    cmdSelectionner = cree<ZebButton6>(panneauListe, "cmdSelectionner", QStringLiteral("Tout sélectionner"));
    cmdDeselectionner = cree<ZebButton6>(panneauListe, "cmdDeselectionner", QStringLiteral("Tout désélectionner"));
    auto *boutons = new QVBoxLayout;
    for (ZebButton6 *b : {cmdAnnuler, cmdOK, cmdSelectionner, cmdDeselectionner})
        boutons->addWidget(b);
    boutons->addStretch();
    auto *liste = new QHBoxLayout(panneauListe);
    liste->addLayout(boutons);
    liste->addWidget(lstVehicule, 1);
    panneauListe->hide();
}

// The combo boxes are wired to activated, which fires on a user's choice and not on
// setCurrentIndex or setCurrentText, so filling them in Form_Load triggers nothing.
void frmSynthese::connecte()
{
    connect(cmdOK, &QPushButton::clicked, this, &frmSynthese::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmSynthese::cmdAnnuler_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmSynthese::cmdFermer_Click);
    connect(cmdTexte, &QPushButton::clicked, this, &frmSynthese::cmdTexte_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmSynthese::cmdImprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmSynthese::cmdAide_Click);
    // Each tick sent here comes back through itemChanged, but lstVehicule_ItemCheck returns at
    // once outside group mode, and the panel hides both of these buttons in group mode.
    connect(cmdSelectionner, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstVehicule->count(); ++i)
            setItemSelected(lstVehicule, i, true);
    });
    connect(cmdDeselectionner, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstVehicule->count(); ++i)
            setItemSelected(lstVehicule, i, false);
    });
    connect(cboVehiculeGroupe, &QComboBox::activated, this, &frmSynthese::cboVehiculeGroupe_Click);
    connect(lstVehicule, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { lstVehicule_ItemCheck(lstVehicule->row(item)); });
    // In RAPPORT mode the argument true marks a change of interpolation alone, which makes
    // appliqueModele keep the texts of columns 1 to 4.
    connect(chkInterpoler, &QCheckBox::toggled, this, [this] {
        if (Tag == QLatin1String("SYNTHESE"))
            syntheseMain();
        else if (Tag == QLatin1String("RAPPORT"))
            rapportGeneral(true);
    });
    // Wired directly because syntheseMain itself returns when the mode is not SYNTHESE.
    connect(chkPrixAchatVehicule, &QCheckBox::toggled, this, &frmSynthese::syntheseMain);
    // A change of period makes both radio buttons emit toggled, one off and one on. Ignoring the
    // off signal gives one computation per change instead of two.
    connect(optPeriode1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        cboMois->setEnabled(false);
        rapportGeneral(false);
    });
    connect(optPeriode2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        cboMois->setEnabled(true);
        rapportGeneral(false);
    });
    connect(cboAnnee, &QComboBox::activated, this, [this] { rapportGeneral(false); });
    connect(cboMois, &QComboBox::activated, this, [this] { rapportGeneral(false); });
    connect(WheelCtl1, &WheelCtl::WheelRotate, this, &frmSynthese::WheelCtl1_WheelRotate);
    // The value 2 names this grid as the wheel's target; eventFilter and WheelCtl1_WheelRotate
    // both act on it only while the value stands.
    connect(MSFlexGrid1, &FlexGrid::GotFocus, this, [] { GLCibleMolette = 2; });
    connect(MSFlexGrid1, &FlexGrid::LostFocus, this, [] { GLCibleMolette = 0; });
    // Wheel events arrive at the viewport and not at the grid around it, so the filter has to sit
    // there.
    MSFlexGrid1->viewport()->installEventFilter(this);
    cbovehicule->installEventFilter(this);
    cboVehiculeGroupe->installEventFilter(this);
}

void frmSynthese::Form_Load()
{
    try {
        idVehiculesSelection.clear();
        // While this is false calcule returns at once, so nothing is computed before Form_Activate
        // has prepared the mode.
        dejaActive = false;
        {
            // Restoring the saved ticks must not run the toggled handlers; the blockers end with
            // this inner block.
            const QSignalBlocker a(chkPrixAchatVehicule);
            const QSignalBlocker b(chkInterpoler);
            chkPrixAchatVehicule->setChecked(litEntier(kSection, QStringLiteral("chkPrixAchatVehicule"), 1) != 0);
            chkInterpoler->setChecked(litEntier(kSection, QStringLiteral("chkInterpoler"), 1) != 0);
        }
        // GLLesMois is read from 1 to 12, which lets the month number from QDate index it
        // directly.
        for (int m = 1; m <= 12; ++m)
            cboMois->addItem(GLLesMois[m].nom);
        cboMois->setCurrentText(GLLesMois[QDate::currentDate().month()].nom);
        // This gives 100 entries, 1990 to 2089. The box is not editable, so setCurrentText only
        // selects an existing entry: with a current year outside that range it would stay on 1990.
        for (int a = 1990; a <= 2089; ++a)
            cboAnnee->addItem(QString::number(a));
        cboAnnee->setCurrentText(QString::number(QDate::currentDate().year()));
        // The second entry is the text groupes() compares with, so index 1 means group mode.
        cboVehiculeGroupe->addItems({Msg(641), Msg(642)});
        // The window starts in the main window's mode: groups when its combo box exists and shows
        // something other than Msg(544), vehicles otherwise.
        const bool groupe = mainWindowLink.cboVehiculeGroupe && comboText(mainWindowLink.cboVehiculeGroupe) != Msg(544);
        cboVehiculeGroupe->setCurrentIndex(groupe ? 1 : 0);
        if (QListWidget *source = mainWindowLink.lstVehicule) {
            // Copying ticks fires itemChanged. Without the lock, group mode would treat each
            // copied tick as a user's choice and untick the others.
            verrouCoche = true;
            for (int j = 0; j < source->count(); ++j) {
                ListTarget(lstVehicule).addItem(source->item(j)->text());
                setItemSelected(lstVehicule, lstVehicule->count() - 1, isItemSelected(source, j));
            }
            verrouCoche = false;
        }
        if (GLChargeImageBouton) {
            const std::pair<ZebButton6 *, const char *> images[] = {{cmdAide, "aide"},
                                                                    {cmdFermer, "oui"},
                                                                    {cmdImprimer, "imprimer"},
                                                                    {cmdSelectionner, "oui"},
                                                                    {cmdDeselectionner, "annuler"},
                                                                    {cmdOK, "oui"},
                                                                    {cmdAnnuler, "annuler"},
                                                                    {cmdTexte, "sauver"}};
            for (const auto &[bouton, image] : images)
                ChargeImageBouton(bouton, QString::fromLatin1(image));
        }
        TraduireFeuille(this);
        GLCibleMolette = 0;
        WheelCtl1->Hook();
    } catch (const VbError &e) {
        // Runs on any VbError raised above, whether or not Hook had been reached.
        WheelCtl1->unHook();
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure Form_Load of Feuille frmSynthese")
                          .arg(e.number())
                          .arg(e.description()));
    }
}

// A window gets further show events during its life; dejaActive limits the activation to the first
// that succeeds. Tag must already hold the mode, since Form_Activate reads it.
void frmSynthese::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!dejaActive)
        Form_Activate();
}

// The stored place is restored once, on the first activation: a later
// activation leaves the window where the user moved it.
void frmSynthese::Form_Activate()
{
    if (dejaActive)
        return;
    try {
        if (!isMaximized() && !isMinimized()) {
            const float h = litSimple(kPosition, QStringLiteral("SyntheseHeight"), 0);
            const float w = litSimple(kPosition, QStringLiteral("SyntheseWidth"), 0);
            // A height or width of 0 counts as no stored size, and the window then keeps the one
            // from the constructor. The values are converted back to pixels because
            // cmdFermer_Click stores them through twipsEcran.
            if (h != 0 && w != 0)
                setGeometry(pixelsEcran(litSimple(kPosition, QStringLiteral("SyntheseLeft"), 0)),
                            pixelsEcran(litSimple(kPosition, QStringLiteral("SyntheseTop"), 0)), pixelsEcran(w),
                            pixelsEcran(h));
        }
        const bool rapport = Tag == QLatin1String("RAPPORT");
        const bool synthese = Tag == QLatin1String("SYNTHESE");
        // The period choices serve the general report alone, the purchase option serves SYNTHESE
        // alone, and interpolation serves both.
        for (QWidget *w : {static_cast<QWidget *>(optPeriode1), static_cast<QWidget *>(optPeriode2),
                           static_cast<QWidget *>(cboAnnee), static_cast<QWidget *>(cboMois)})
            w->setVisible(rapport);
        chkPrixAchatVehicule->setVisible(synthese);
        chkInterpoler->setVisible(synthese || rapport);
        // The last value of each chain is taken for PERIODE and also for any tag that is not one
        // of the other two.
        const int message = rapport ? 823 : synthese ? 697 : 698;
        const int icone = rapport ? 28 : synthese ? 20 : 39;
        setWindowTitle(Msg(message));
        setWindowIcon(RapportsLink::call(rapportsLink.iconeXP, icone));
        decalageGrille = rapport ? 350 : 0;
        if (rapport) {
            // With the signal blocked the toggled handler does not run, so the month box it would
            // have disabled is disabled by hand.
            const QSignalBlocker bloque(optPeriode1);
            optPeriode1->setChecked(true);
            cboMois->setEnabled(false);
        }
        // Must come before cmdOK_Click: calcule refuses to run while the flag is false, and the
        // window would open with an empty grid. A VbError raised earlier leaves it false, so the
        // next show tries again.
        dejaActive = true;
        cmdOK_Click();
    } catch (const VbError &e) {
        Modal::msgBox(QStringLiteral("Erreur %1 (%2) dans la procédure Form_Activate du Feuille frmSynthese")
                          .arg(e.number())
                          .arg(e.description()));
    }
}

// Compares the displayed text, typed or chosen. Anything other than the exact group label, even an
// unfinished word, counts as vehicle mode.
bool frmSynthese::groupes() const
{
    return cboVehiculeGroupe->currentText() == Msg(642);
}

// --- The check list ---------------------------------------------------------------

void frmSynthese::cboVehiculeGotFocus(bool tousLesBoutons)
{
    // An open panel is left alone, so the ticks saved for Annuler stay those of the moment it was
    // opened.
    if (panneauListe->isVisible())
        return;
    const QPoint sous = cbovehicule->mapTo(this, QPoint(0, cbovehicule->height()));
    // The two terms are the choice box, 2655, and the button column to its left, 2175, so that the
    // list itself falls under the box.
    const int largeur = std::max(px(2655) + px(2175), panneauListe->sizeHint().width());
    // The panel shifts left by the button column, is held back from the right edge, and then is
    // kept at 0 or more. A box at 1000 would give 1000 - 2175, which is negative, so the panel
    // starts at 0.
    panneauListe->setGeometry(std::max(0, std::min(sous.x() - px(2175), width() - largeur)), sous.y(), largeur,
                              std::max(py(1260), panneauListe->sizeHint().height()));
    // Only one group can be ticked at a time, so selecting or clearing everything has no use in
    // group mode.
    cmdSelectionner->setVisible(!groupes());
    cmdDeselectionner->setVisible(!groupes());
    cmdAnnuler->setVisible(tousLesBoutons);
    cmdOK->setVisible(true);
    panneauListe->show();
    panneauListe->raise();
    // Copy of the ticks that cmdAnnuler_Click puts back in vehicle mode.
    etatsCoches.assign(lstVehicule->count(), false);
    for (int i = 0; i < lstVehicule->count(); ++i)
        etatsCoches[i] = isItemSelected(lstVehicule, i);
}

void frmSynthese::CacheListeVehicule()
{
    // Focus must leave cbovehicule: a click on a box that already has the focus sends no FocusIn,
    // and the list would not open again.
    cmdFermer->setFocus();
    panneauListe->hide();
}

// The list is refilled for the new mode and opened without Annuler, since the former ticks no
// longer exist. This handler computes nothing; OK does.
void frmSynthese::cboVehiculeGroupe_Click()
{
    cbovehicule->clear();
    verrouCoche = true;
    if (groupes())
        RempliGroupesSelection(lstVehicule);
    else
        RempliVehicules(lstVehicule, false);
    verrouCoche = false;
    cboVehiculeGotFocus(false);
}

// Keeps a single tick in group mode: ticking row 5 while row 2 is ticked leaves only row 5.
// Unticking a row returns early, so no group at all may be ticked. The lock stops the changes made
// by the loop from calling this method again.
void frmSynthese::lstVehicule_ItemCheck(int index)
{
    if (!groupes() || lstVehicule->count() == 0 || verrouCoche || index < 0 || !isItemSelected(lstVehicule, index))
        return;
    verrouCoche = true;
    for (int i = 0; i < lstVehicule->count(); ++i)
        setItemSelected(lstVehicule, i, i == index);
    verrouCoche = false;
}

void frmSynthese::cmdOK_Click()
{
    CacheListeVehicule();
    QString texte;
    int cochees = 0;
    // One tick shows the vehicle's name, and from the second on the label for a multiple selection
    // replaces it. No tick leaves the text empty, and the computation still runs on an empty
    // selection.
    for (int i = 0; i < lstVehicule->count(); ++i)
        if (isItemSelected(lstVehicule, i))
            texte = ++cochees == 1 ? lstVehicule->item(i)->text() : GLLibelleSelectionMultiple;
    // Tests the number of ticks against the list, so a list of one ticked vehicle also gets the
    // label for all vehicles. Groups are excluded because their text is used to look the group up.
    if (lstVehicule->count() > 0 && cochees == lstVehicule->count() && !groupes())
        texte = GLLibelleTousVehicules;
    // Must be set before the computation: in group mode ListeVehiculesSynthese finds the group by
    // this text and not by the ticks.
    cbovehicule->setText(texte);
    if (Tag == QLatin1String("PERIODE"))
        periodicite();
    else if (Tag == QLatin1String("SYNTHESE"))
        syntheseMain();
    else if (Tag == QLatin1String("RAPPORT"))
        rapportGeneral(false);
}

void frmSynthese::cmdAnnuler_Click()
{
    // Locked in vehicle mode, where the saved ticks are put back one by one. Left open in group
    // mode, so that ticking the former group goes through lstVehicule_ItemCheck, which unticks the
    // one chosen since.
    verrouCoche = !groupes();
    if (!groupes()) {
        for (int i = 0; i < lstVehicule->count() && i < static_cast<int>(etatsCoches.size()); ++i)
            setItemSelected(lstVehicule, i, etatsCoches[i]);
    } else {
        // The box still shows the group of the last OK. If it is empty or its name is not in the
        // list, the ticks stay as they are.
        const auto trouves = lstVehicule->findItems(cbovehicule->text(), Qt::MatchExactly);
        if (!trouves.isEmpty())
            setItemSelected(lstVehicule, lstVehicule->row(trouves.first()), true);
    }
    verrouCoche = false;
    CacheListeVehicule();
}

void frmSynthese::ListeVehiculesSynthese()
{
    idVehiculesSelection.clear();
    if (!groupes()) {
        // The list holds only names, so each ticked one is looked up for its slot, and the id
        // stored there is kept. A name that gives no slot above 0 is skipped.
        for (int i = 0; i < lstVehicule->count(); ++i)
            if (isItemSelected(lstVehicule, i))
                if (const int16_t slot = IndexVehiculeNomImmat(lstVehicule->item(i)->text()); slot > 0)
                    idVehiculesSelection.push_back(GLLesVehicules[slot].id);
        return;
    }
    // An unknown or empty group name leaves the selection empty.
    const int16_t groupe = IndexGroupe(cbovehicule->text());
    if (groupe <= 0)
        return;
    // The places of a group are numbered from 1. Those with no positive id, or whose vehicle is no
    // longer found, are passed over.
    for (int m = 1; m <= NbMaxVehicules; ++m) {
        const int16_t id = GLLesGroupes[groupe].idVehicules[m];
        if (id > 0 && IndexVehicule(id) > 0)
            idVehiculesSelection.push_back(id);
    }
}

// --- Computations -------------------------------------------------------------------

void frmSynthese::calcule(const std::function<ModeleGrille(const EtapeProgression &)> &remplissage,
                          bool garderConsommations)
{
    // The progress steps handle pending events, so a click on an option can arrive here during a
    // run. Such a request is dropped and not queued.
    if (!dejaActive || calculEnCours)
        return;
    calculEnCours = true;
    try {
        ModeleGrille modele;
        {
            // The inner block ends the progress window and busy pointer before the grid is filled,
            // and also before a message box reports an error.
            Progression progression(this);
            // The fillings read idVehiculesSelection, so it is rebuilt from the list before they
            // are called.
            ListeVehiculesSynthese();
            modele = remplissage([&](const QString &texte) { return progression.etape(texte); });
        }
        appliqueModele(modele, garderConsommations);
    } catch (const VbError &e) {
        erreurCalcul(e);
    } catch (const std::exception &e) {
        erreurCalcul(toVbError(e));
    }
    // Placed after the handlers so that a reported error also frees the guard; otherwise later
    // requests would all be refused.
    calculEnCours = false;
}

// The error of a computation, reported as its procedure did; the grid is
// shown again and the progress window and pointer are already gone.
void frmSynthese::erreurCalcul(const VbError &e)
{
    // The error may have come from appliqueModele after it had turned redrawing off.
    MSFlexGrid1->setRedraw(true);
    if (Tag == QLatin1String("SYNTHESE")) {
        GLAfficheErreur(e, QStringLiteral("syntheseMain (Feuille frmSynthese)"));
        return;
    }
    const QString procedure =
        Tag == QLatin1String("RAPPORT") ? QStringLiteral("rapportGeneral") : QStringLiteral("periodicite");
    Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure %3 of Feuille frmSynthese")
                      .arg(e.number())
                      .arg(e.description(), procedure));
}

void frmSynthese::syntheseMain()
{
    if (Tag != QLatin1String("SYNTHESE"))
        return;
    int16_t monnaie = IndexMonnaieId(GLMonnaiePrincipaleDef);
    // The options are read before the run starts, so a box toggled while events are being handled
    // does not alter a computation under way. An index below 1, meaning the main currency was not
    // found, falls back on the first currency.
    const OptionsSynthese options{chkInterpoler->isChecked(), chkPrixAchatVehicule->isChecked(),
                                  GLLesMonnaies[monnaie < 1 ? 1 : monnaie].nom.trimmed(), Ole::today()};
    calcule([&](const EtapeProgression &etape) { return ::syntheseMain(idVehiculesSelection, options, etape); }, false);
}

// The flag serves twice: the filling receives it, and calcule passes it on to appliqueModele so
// that the former texts stay in place.
void frmSynthese::rapportGeneral(bool interpolationSeule)
{
    if (Tag != QLatin1String("RAPPORT"))
        return;
    const PeriodeGenerale periode{optPeriode2->isChecked(), cboAnnee->currentText(), cboMois->currentText()};
    const bool interpoler = chkInterpoler->isChecked();
    calcule(
        [&](const EtapeProgression &etape) {
            return ::rapportGeneral(idVehiculesSelection, periode, interpoler, interpolationSeule, etape);
        },
        interpolationSeule);
}

void frmSynthese::periodicite()
{
    if (Tag != QLatin1String("PERIODE"))
        return;
    calcule([&](const EtapeProgression &etape) { return ::periodicite(idVehiculesSelection, etape); }, false);
}

void frmSynthese::appliqueModele(const ModeleGrille &m, bool garderConsommations)
{
    FlexGrid *g = MSFlexGrid1;
    // An interpolation change leaves the consumption columns as they were.
    std::vector<QStringList> anciens;
    // The texts must be saved before Clear. Column 1 goes to position 0 of each saved row, which
    // explains the c - 1 when they are read back.
    if (garderConsommations)
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList ligne;
            for (int c = 1; c <= 4 && c < g->Cols(); ++c)
                ligne << g->TextMatrix(r, c);
            anciens.push_back(ligne);
        }
    g->setRedraw(false);
    g->Clear();
    // The fixed counts go to 0 first, so that a smaller model never has fewer rows or columns than
    // the grid has fixed ones. They are then set again, limited to the new size.
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRows(m.lignes);
    g->setCols(m.colonnes);
    g->setFixedRows(std::min(m.lignesFixes, m.lignes));
    g->setFixedCols(std::min(m.colonnesFixes, m.colonnes));
    g->setMergeCells(m.fusion ? FlexGrid::kMergeFree : FlexGrid::kMergeNever);
    // Merging is allowed in the first two rows only, so equal values next to each other in the
    // data rows stay separate cells.
    for (int r = 0; r < m.lignes; ++r)
        g->setMergeRow(r, m.fusion && r < 2);
    // Columns keep their designed width, or widen so that every text shows whole.
    QFont gras = g->font();
    gras.setBold(true);
    const QFontMetrics normale(g->font()), grasse(gras);
    for (int c = 0; c < m.colonnes; ++c) {
        int largeur = 0;
        for (int r = 0; r < m.lignes; ++r) {
            const CelluleGrille &cell = m(r, c);
            // A vehicle's name spreads over its three merged columns.
            const bool fusionnee = m.fusion && r == 0 && c > 0;
            if (!fusionnee)
                largeur = std::max(largeur, (cell.gras ? grasse : normale).horizontalAdvance(cell.texte));
        }
        // The widest text plus 8 pixels competes with the designed width. At 15 twips per pixel, a
        // text of 92 pixels needs 100 pixels or 1500 twips: a column designed at 1000 grows to
        // 1500, one at 2000 stays.
        g->setColWidth(c, std::max<int32_t>(m.largeurs[c], static_cast<int32_t>(twips(largeur + 8))));
    }
    for (int r = 0; r < m.lignes; ++r)
        for (int c = 0; c < m.colonnes; ++c) {
            const CelluleGrille &cell = m(r, c);
            // Text, colours, font and alignment are applied to the current cell, so row and column
            // must be set first.
            g->setRow(r);
            g->setCol(c);
            QString texte = cell.texte;
            // Row 0 takes its new text, and so do rows the former grid did not have. Colours, bold
            // and alignment come from the new model even where the old text is kept.
            if (garderConsommations && r > 0 && c >= 1 && c <= 4 && r < static_cast<int>(anciens.size()) &&
                c - 1 < anciens[r].size())
                texte = anciens[r][c - 1];
            g->setText(texte);
            // In the model 0 for the text colour, -1 for the background and a negative alignment
            // mean that the grid's own setting stays.
            if (cell.fore != 0)
                g->setCellForeColor(cell.fore);
            if (cell.back != -1)
                g->setCellBackColor(cell.back == kFondFixeGrille ? g->BackColorFixed() : cell.back);
            if (cell.gras)
                g->setCellFontBold(true);
            if (cell.alignement >= 0)
                g->setCellAlignment(cell.alignement);
        }
    // The loop ends on the bottom right cell; this brings the current cell back to the first one
    // outside the fixed area.
    g->setRow(std::min(g->FixedRows(), g->Rows() - 1));
    g->setCol(std::min(g->FixedCols(), g->Cols() - 1));
    g->setRedraw(true);
}

// --- Buttons ---------------------------------------------------------------------------

void frmSynthese::cmdFermer_Click()
{
    // Everything is read from the window before close(), which leads to its deletion.
    ecritSimple(kPosition, QStringLiteral("SyntheseTop"), static_cast<float>(twipsEcran(y())));
    ecritSimple(kPosition, QStringLiteral("SyntheseLeft"), static_cast<float>(twipsEcran(x())));
    ecritSimple(kPosition, QStringLiteral("SyntheseHeight"), static_cast<float>(twipsEcran(height())));
    ecritSimple(kPosition, QStringLiteral("SyntheseWidth"), static_cast<float>(twipsEcran(width())));
    ecritNombre(kSection, QStringLiteral("chkPrixAchatVehicule"), chkPrixAchatVehicule->isChecked() ? 1 : 0);
    ecritNombre(kSection, QStringLiteral("chkInterpoler"), chkInterpoler->isChecked() ? 1 : 0);
    WheelCtl1->unHook();
    close();
}

// Escape closes what is open: the check list as its Annuler does, else the
// window as Fermer does. A list opened by a change of mode has no Annuler and
// stays open.
void frmSynthese::keyPressEvent(QKeyEvent *event)
{
    // Escape is caught here because QDialog would reject the window by itself, without the saving
    // done in cmdFermer_Click.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (!panneauListe->isVisible())
        cmdFermer_Click();
    else if (!cmdAnnuler->isHidden())
        cmdAnnuler_Click();
}

void frmSynthese::cmdAide_Click()
{
    const int contexte = Tag == QLatin1String("SYNTHESE")  ? 10035
                         : Tag == QLatin1String("RAPPORT") ? 10043
                         : Tag == QLatin1String("PERIODE") ? 10042
                                                           : 0;
    // A tag outside the three modes gives 0 and opens no help.
    if (contexte != 0)
        CHelp().Show(appHelpFile, QString(), contexte);
}

// Gives "2024" for a whole year, or the month's name, a space and "2024" for a month.
QString frmSynthese::periodeTitre() const
{
    return optPeriode1->isChecked() ? cboAnnee->currentText()
                                    : cboMois->currentText() + QStringLiteral(" ") + cboAnnee->currentText();
}

void frmSynthese::cmdTexte_Click()
{
    QString chemin;
    try {
        chemin = Modal::saveFileName(this, QString(), QString(),
                                     GMsg(7, QStringLiteral("txt")) + QStringLiteral(" (*.txt)"));
    } catch (const VbError &e) {
        // A cancelled file dialog arrives as an error with the number kCancel, and ends the export
        // without a message.
        if (e.number() != VbErr::kCancel)
            GLAfficheErreur(e, QStringLiteral("cmdTexte_Click (Feuille frmSynthese)"));
        return;
    }
    // The export reads the grid and not the model, so it writes what is on screen, including
    // consumption texts kept from an earlier run.
    GLTrap(QStringLiteral("cmdTexte_Click (Feuille frmSynthese)"),
           [&] { ecritFichierTexte(chemin, lignesExportGrille(*MSFlexGrid1, Tag)); });
}

void frmSynthese::cmdImprimer_Click()
{
    Printer &p = printer();
    MainWindowLink::call(mainWindowLink.message, Msg(164, p.DeviceName()));
    const Sablier sablier;
    // Lets the main window paint the message before the print job occupies the thread.
    QApplication::processEvents();
    imprimeJob(QStringLiteral("cmdImprimer_Click (Feuille frmSynthese)"), p, [&] {
        imprimeGrilleSynthese(p, *MSFlexGrid1, Tag, twipsEcran(fontMetrics().horizontalAdvance(QLatin1Char('X'))),
                              Msg(823) + QStringLiteral(" ") + periodeTitre());
    });
    MainWindowLink::call(mainWindowLink.message, QString());
}

// --- Mouse wheel ------------------------------------------------------------------------

bool frmSynthese::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed: after the list opens it goes on to the box as usual.
    if (watched == cbovehicule && event->type() == QEvent::FocusIn)
        cboVehiculeGotFocus(true);
    // Key release is used because the character typed is already in the box by then, ready to be
    // completed.
    if (watched == cboVehiculeGroupe && event->type() == QEvent::KeyRelease) {
        const auto *touche = static_cast<QKeyEvent *>(event);
        AutoCompleteCombo(VbInput::keyCode(*touche), VbInput::shift(touche->modifiers()), cboVehiculeGroupe);
    }
    // With the hook installed the wheel moves the current row, not the view.
    if (watched == MSFlexGrid1->viewport() && event->type() == QEvent::Wheel)
        return GLCibleMolette == 2 && WheelCtl1->hookHandle() != 0;
    return QDialog::eventFilter(watched, event);
}

void frmSynthese::WheelCtl1_WheelRotate(int32_t delta, int32_t, int32_t, int32_t)
{
    if (GLCibleMolette != 2)
        return;
    FlexGrid *g = MSFlexGrid1;
    const int32_t derniere = g->Rows() - 1;
    // Row 0 is never a target, so a grid of one row or none has nowhere to go.
    if (derniere < 1)
        return;
    const int32_t ligne = ligneApresMolette(g->Row(), delta, pasMoletteSynthese(GLiNbLigneParCran), 1, derniere);
    g->setRow(ligne);
    // When moving up past the top of the view, the new row becomes the first one shown.
    if (delta > 0 && ligne < g->TopRow())
        g->setTopRow(ligne);
    // Scrolls one row at a time until the target shows. With 12 rows in view from row 1 and a
    // target of 20, the top advances to 9, which shows rows 9 to 20. The counter limits the steps,
    // and a top row that no longer moves ends the loop.
    for (int garde = 0; !g->RowIsVisible(ligne) && garde < derniere; ++garde) {
        const int32_t haut = g->TopRow();
        g->setTopRow(haut < ligne ? haut + 1 : haut - 1);
        if (g->TopRow() == haut)
            break;
    }
    // Selects from column 1 to the last, which highlights the row without its first column.
    g->setCol(std::min(1, g->Cols() - 1));
    g->setColSel(g->Cols() - 1);
}

// --- Opening -----------------------------------------------------------------------------

void ouvreSynthese(const QString &tag, QWidget *owner)
{
    // Becomes null by itself when the window is deleted on closing, so the test below never sees a
    // dead window.
    static QPointer<frmSynthese> ouverte;
    MainWindowLink::call(mainWindowLink.sablier, true);
    // The former window goes before the new one is built: its destructor resets the global wheel
    // target, which would otherwise happen under the new window.
    if (ouverte)
        delete ouverte.data();
    auto *f = new frmSynthese(owner);
    ouverte = f;
    // Must precede show(), which triggers the first activation and with it the computation for
    // this mode.
    f->Tag = tag;
    // Released before show() because the computation started there puts up its own busy pointer.
    MainWindowLink::call(mainWindowLink.sablier, false);
    f->show();
}
