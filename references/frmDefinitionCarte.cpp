// The department map window: its controls, its three modes, showing a map,
// the pick of a department and the closing sequence.
#include "references/frmDefinitionCarte.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/VbColor.h"
#include "platform/ZebButton6.h"
#include "references/FiltreTouches.h"
#include "references/References.h"
#include "store/FichierCarte.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/OutilsFenetres.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSet>

namespace {

// The picture box: the labels' coordinates are the window's, the picture is
// stretched into this box.
constexpr int kImageLeft = 120;
constexpr int kImageTop = 240;
constexpr int kImageWidth = 10068;
constexpr int kImageHeight = 9195;
// The picture ends at 120 + 10068 = 10188, so a column starting at 10320 leaves a gap of 132. The
// column ends at 10320 + 3480 = 13800, inside the window width of 13920 set in creeControles.
// Changing one of these values means checking the others.
constexpr int kColonne = 10320;
constexpr int kLargeurColonne = 3480;

const QString kTousVehicules = QStringLiteral("*** Tous les véhicules ***");

// The frames built here share the column's left edge and width, so a caller gives only the top and
// the height. The parent owns the frame and deletes it.
QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption, int top, int height)
{
    return place(new QGroupBox(caption, parent), name, kColonne, top, kLargeurColonne, height);
}

// Every map file of the "cartes" folders, the user's copy standing for the
// shipped one of the same name.
QStringList fichiersCartes()
{
    QStringList fichiers;
    QSet<QString> vus;
    // The first folder in which a name turns up wins, so the order given by dossiersCartes decides
    // which copy is used.
    for (const QString &dossier : dossiersCartes()) {
        const QDir dir(dossier);
        for (const QString &entree : dir.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name)) {
            // Names are compared in lower case, so "France.dat" in one folder hides "france.dat"
            // in a later one.
            if (vus.contains(entree.toLower()))
                continue;
            vus.insert(entree.toLower());
            fichiers << dir.filePath(entree);
        }
    }
    return fichiers;
}

} // namespace

// GLModeCarte must be set before construction, because Form_Load reads it here, after
// creeControles has made the widgets it fills. Appelant can only be assigned once the constructor
// has returned; that is soon enough, since ecritChoix reads it at the double-click.
frmDefinitionCarte::frmDefinitionCarte(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDefinitionCarte"));
    setWindowTitle(QStringLiteral("Définition d'une carte et de ses départements"));
    appliqueFondFenetre(this);
    creeControles();
    aucunBoutonParDefaut(this);
    Form_Load();
}

void frmDefinitionCarte::creeControles()
{
    setFixedSize(px(13920), py(9615));
    Image1 = place(new QLabel(this), "Image1", kImageLeft, kImageTop, kImageWidth, kImageHeight);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    // Without tracking, a label receives mouse moves only while a button is held, and the label
    // being placed in the editor has to follow the free pointer.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    lblMessage =
        place(new QLabel(QStringLiteral("Veuillez patienter SVP..."), this), "lblMessage", 240, 360, 5925, 720);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setStyleSheet(QStringLiteral("color: red; background: rgb(255,255,225); font: bold 24pt \"Arial\";"));
    // The box grows when the 24pt text needs more than 5925, with 240 to spare. The style sheet is
    // set first because the size hint depends on its font.
    lblMessage->resize(std::max(lblMessage->width(), lblMessage->sizeHint().width() + px(240)), lblMessage->height());
    lblMessage->hide();

    Frame1 = cadre(this, "Frame1", QStringLiteral("Pays"), 120, 1500);
    lstPays = place(new QListWidget(Frame1), "lstPays", 120, 240, kLargeurColonne - 240, 1140);
    Frame6 = cadre(this, "Frame6", QStringLiteral("Véhicule"), 1700, 1000);
    cboVehicule = place(new QComboBox(Frame6), "cboVehicule", 120, 240, kLargeurColonne - 240, 315);
    cboVehicule->setEditable(true);
    // Typed text serves to search the list and must not become a new vehicle entry when Enter is
    // pressed.
    cboVehicule->setInsertPolicy(QComboBox::NoInsert);
    chkZero = place(new QCheckBox(QStringLiteral("Valeurs nulles invisibles"), Frame6), "chkZero", 120, 620,
                    kLargeurColonne - 240, 285);
    chkZero->setChecked(true);
    Frame7 = cadre(this, "Frame7", QStringLiteral("Visualisation"), 2780, 600);
    optPLein = place(new QRadioButton(QStringLiteral("Pleins"), Frame7), "optPLein", 120, 260, 1500, 285);
    optFrais = place(new QRadioButton(QStringLiteral("Frais"), Frame7), "optFrais", 1740, 260, 1500, 285);
    optPLein->setChecked(true);
    Frame4 = cadre(this, "Frame4", QStringLiteral("Classement des départements"), 3460, 3100);
    optDepartement =
        place(new QRadioButton(QStringLiteral("Départements"), Frame4), "optDepartement", 120, 260, 1980, 285);
    optVille = place(new QRadioButton(QStringLiteral("Villes"), Frame4), "optVille", 2160, 260, 1200, 285);
    optDepartement->setChecked(true);
    lstTopDepartement = place(new QListWidget(Frame4), "lstTopDepartement", 120, 600, kLargeurColonne - 240, 2380);
    Frame5 = cadre(this, "Frame5", QStringLiteral("Autres Départements"), 6640, 2320);
    Frame5->setToolTip(QStringLiteral("Liste des autres départements ou pays"));
    lstAutreDepartement = place(new QListWidget(Frame5), "lstAutreDépartement", 120, 240, kLargeurColonne - 240, 1960);

    // Frame2 and fraDefinition cover 1700 to 8200 of the column, the same area as Frame6, Frame7,
    // Frame4 and Frame5. Each mode's loader therefore has to hide the set it does not use.
    Frame2 = cadre(this, "Frame2", QStringLiteral("Département"), 1700, 3000);
    lstDepartement = place(new QListWidget(Frame2), "lstDepartement", 120, 240, kLargeurColonne - 240, 2640);
    fraDefinition = cadre(this, "fraDefinition", QStringLiteral("Définition"), 4780, 3420);
    lblNom = etiquette(fraDefinition, "lblNom", QStringLiteral("nom:"), 120, 330);
    txtNom = boite(fraDefinition, "txtNom", 840, 300, kLargeurColonne - 960);
    Frame3 = place(new QGroupBox(QStringLiteral("Couleur "), fraDefinition), "Frame3", 120, 720, kLargeurColonne - 240,
                   1980);
    Label1 = etiquette(Frame3, "Label1", QStringLiteral("Arriere-plan:"), 120, 300);
    optTransparent =
        place(new QRadioButton(QStringLiteral("Transparent"), Frame3), "optTransparent", 120, 600, 1500, 285);
    optCouleur = place(new QRadioButton(QStringLiteral("De couleur"), Frame3), "optCouleur", 1680, 600, 1500, 285);
    optTransparent->setChecked(true);
    Label2 = etiquette(Frame3, "Label2", QStringLiteral("Couleur:"), 120, 1080, 1335, 375);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAlignment(Qt::AlignCenter);
    cmdCouleur = bouton(Frame3, "cmdCouleur", QStringLiteral("Couleur"), 1680, 1020);
    cmdSupprimer = bouton(fraDefinition, "cmdSupprimer", QStringLiteral("Supprimer"), 120, 2820, 1035);
    cmdSuite = bouton(fraDefinition, "cmdSuite", QStringLiteral("Suite"), 1222, 2820, 1035);
    cmdAnnuler = bouton(fraDefinition, "cmdAnnuler", QStringLiteral("Annuler"), 2325, 2820, 1035);
    lblAction = place(new QLabel(QStringLiteral("A faire"), this), "lblAction", kColonne, 8260, kLargeurColonne, 700);
    lblAction->setWordWrap(true);
    lblAction->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    cmdOk = bouton(this, "cmdOk", QStringLiteral("OK"), kColonne, 9000, 1100);
    cmdImprimer = bouton(this, "cmdImprimer", QStringLiteral("Imprimer"), kColonne + 1190, 9000, 1100);
    // It sits exactly where cmdImprimer does: statistics hide this button, definition hides the
    // other, and the pick mode hides both.
    cmdSauver = bouton(this, "cmdSauver", QStringLiteral("Sauver"), kColonne + 1190, 9000, 1100);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), kColonne + 2380, 9000, 1100);

    connect(cmdOk, &QPushButton::clicked, this, &frmDefinitionCarte::cmdOk_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmDefinitionCarte::cmdImprimer_Click);
    connect(cmdSauver, &QPushButton::clicked, this, &frmDefinitionCarte::cmdSauver_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmDefinitionCarte::cmdAide_Click);
    connect(cmdSuite, &QPushButton::clicked, this, &frmDefinitionCarte::cmdSuite_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmDefinitionCarte::cmdSupprimer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmDefinitionCarte::cmdAnnuler_Click);
    connect(cmdCouleur, &QPushButton::clicked, this, &frmDefinitionCarte::cmdCouleur_Click);
    // The clicked signal comes from the user's action and not from setChecked, so the editor can
    // preset these two options without recolouring the current label.
    connect(optTransparent, &QRadioButton::clicked, this, &frmDefinitionCarte::optTransparent_Click);
    connect(optCouleur, &QRadioButton::clicked, this, &frmDefinitionCarte::optCouleur_Click);
    connect(lstPays, &QListWidget::itemDoubleClicked, this, [this] { lstPays_DblClick(); });
    // In statistics a single click is enough to show a country. In the other modes it only selects
    // the row, and the double-click above loads the map.
    connect(lstPays, &QListWidget::itemClicked, this, [this] {
        if (mode == Statistiques)
            lstPays_DblClick();
    });
    connect(lstDepartement, &QListWidget::itemDoubleClicked, this, [this] { lstDepartement_DblClick(); });
    connect(lstDepartement, &QListWidget::itemClicked, this, [this] {
        // Rows count from 0 and departments from 1, so row 4 gives department 5.
        lstDepartement->setToolTip(Msg(15) + QLatin1Char(' ') + QString::number(lstDepartement->currentRow() + 1));
    });
    // The activated signal is sent for a choice by the user only, so setting the text while
    // loading does not trigger the handler.
    connect(cboVehicule, &QComboBox::activated, this, [this] { cboVehicule_Click(); });
    // The line edit exists only because the combo was made editable above; before that, lineEdit()
    // returns null.
    FiltreTouches::installe(cboVehicule->lineEdit(), this,
                            [this](int key) { AutoCompleteCombo(static_cast<int16_t>(key), 0, cboVehicule); });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{chkZero, optPLein, optFrais})
        connect(b, &QAbstractButton::clicked, this, [this] { update_carte(); });
    connect(optDepartement, &QRadioButton::clicked, this, [this] {
        Frame4->setTitle(Msg(76));
        Frame5->setTitle(Msg(77));
        update_carte();
    });
    connect(optVille, &QRadioButton::clicked, this, [this] {
        Frame4->setTitle(Msg(78));
        Frame5->setTitle(Msg(79));
        update_carte();
    });
}

void frmDefinitionCarte::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load"), [this] {
        if (GLChargeImageBouton) {
            const std::pair<ZebButton6 *, const char *> images[] = {
                {cmdOk, "oui"},          {cmdImprimer, "imprimer"},   {cmdAide, "aide"},
                {cmdCouleur, "couleur"}, {cmdSupprimer, "supprimer"}, {cmdSuite, "suite"},
                {cmdAnnuler, "annuler"}, {cmdSauver, "sauver"}};
            for (const auto &[b, nom] : images)
                ChargeImageBouton(b, QString::fromLatin1(nom));
        }
        // This runs before the mode loaders, which then write their own titles and prompts from
        // Msg and fill the lists.
        TraduireFeuille(this);
        ModeChoixDepartement = false;
        // Any value other than 0 and 1 goes to the definition mode, which takes it as a country
        // slot plus 2.
        if (GLModeCarte == 0)
            chargeStatistiques();
        else if (GLModeCarte == 1)
            chargeChoix();
        else
            chargeDefinition();
        // Only access levels 0 and 3 may save. Disabling the button does not stop the automatic
        // saves in lstPays_DblClick and fermeture, so those repeat the same test.
        if (GLNiveauAcces != 0 && GLNiveauAcces != 3)
            cmdSauver->setEnabled(false);
    });
}

// Prepares the vehicle choice from the main window's current selection, lists the countries that
// have a map, then shows the default country's map with its figures.
void frmDefinitionCarte::chargeStatistiques()
{
    mode = Statistiques;
    setWindowTitle(Msg(83));
    for (QWidget *w : std::initializer_list<QWidget *>{Frame2, fraDefinition, lblAction, cmdSauver})
        w->hide();
    RempliVehicules(cboVehicule, false);
    trieCombo(cboVehicule);
    // The value -1 means there is no current vehicle; the combo then gets no preset text and
    // IndexVehiculeCarte keeps its 0.
    if (GLIdVehiculeCourant != -1) {
        const MainWindowLink &m = mainWindowLink;
        const QString selecteur = m.cbovehicule ? m.cbovehicule->text() : QString();
        const bool groupes = m.cboVehiculeGroupe && comboText(m.cboVehiculeGroupe) == Msg(545);
        QString texte = selecteur;
        // The selector may show a group, all vehicles or a multiple selection, none of which names
        // one vehicle. The text is then rebuilt from the current vehicle's slot, and stays empty
        // when that slot is not found.
        if (groupes || selecteur == GLLibelleTousVehicules || selecteur == GLLibelleSelectionMultiple) {
            const int16_t slot = IndexVehicule(GLIdVehiculeCourant);
            texte = slot > 0 ? libelleVehicule(slot) : QString();
        }
        setComboText(cboVehicule, texte);
        if (const int16_t slot = IndexVehiculeNomImmat(texte); slot > 0)
            IndexVehiculeCarte = slot;
    }
    // Appended after the sort, so this entry stays at the end of the list instead of being sorted
    // among the vehicles.
    cboVehicule->addItem(kTousVehicules);
    for (const QString &fichier : fichiersCartes()) {
        // Only the returned country name matters in this pass, and a file giving none is left out.
        // afficheCarte blanks the table before it reads the map to show.
        const QString nom = chargeDataCarte(fichier, true, DepartementsCarte);
        if (!nom.isEmpty())
            ajouteTrie(lstPays, nom);
    }
    // Slot 0 stands for no default country or one not found; the window then opens without a map
    // until a country is clicked.
    const int16_t slot = GLPaysDef > 0 ? IndexPaysId(GLPaysDef) : int16_t(0);
    if (slot > 0) {
        afficheCarte(GLLesPays[slot].nom.trimmed());
        update_carte();
    }
}

// Reduces the window to the picture and the country list. Countries come from GLLesPays rather
// than from the map files, and only those with a .dat file are offered, so each one listed has a
// map to pick from.
void frmDefinitionCarte::chargeChoix()
{
    mode = Choix;
    setWindowTitle(Msg(82));
    ModeChoixDepartement = true;
    for (QWidget *w : std::initializer_list<QWidget *>{Frame2, Frame3, Frame4, Frame5, Frame6, Frame7, fraDefinition,
                                                       lblAction, cmdImprimer, cmdSauver})
        w->hide();
    for (const tPays &p : GLLesPays) {
        if (!p.nom.isBlank() && !fichierCarte(p.nom.trimmed(), QStringLiteral(".dat")).isEmpty())
            ajouteTrie(lstPays, p.nom.trimmed());
    }
    const int16_t slot = GLPaysDef > 0 ? IndexPaysId(GLPaysDef) : int16_t(0);
    if (slot > 0)
        afficheCarte(GLLesPays[slot].nom.trimmed());
}

void frmDefinitionCarte::chargeDefinition()
{
    mode = Definition;
    // The slot is written back to the global: 7 on entry becomes 5, the country's slot. The caller
    // must set GLModeCarte again before opening another window, or 5 would be read as slot 3.
    GLModeCarte = static_cast<int16_t>(GLModeCarte - 2);
    slotDefinition = GLModeCarte;
    CarteModifiee = false;
    // A slot outside 1 to kNbPays gives an empty name, so no map is opened and the user picks one
    // from the list.
    const QString pays =
        slotDefinition >= 1 && slotDefinition <= kNbPays ? GLLesPays[slotDefinition].nom.trimmed() : QString();
    for (const QString &fichier : fichiersCartes()) {
        // A scratch table takes whatever the call fills in, so DepartementsCarte is not touched
        // while the names are collected.
        TableCarte inutile;
        lstPays->addItem(chargeDataCarte(fichier, true, inutile));
    }
    // A country without a map yet gets an empty one of its name, which the
    // editor fills and saves: the list names it, so that it is the one shown
    // chosen rather than the first map.
    if (!pays.isEmpty() && lstPays->findItems(pays, Qt::MatchExactly).isEmpty() &&
        fichierCarte(pays, QStringLiteral(".dat")).isEmpty())
        lstPays->addItem(pays);
    // Sorting comes after the added country and before afficheCarte, which looks for the row to
    // select by its text.
    trieListe(lstPays);
    if (!pays.isEmpty())
        afficheCarte(pays);
    // The editor starts idle: state 0, with the name and colour controls disabled and the lists
    // enabled.
    ActiveDefinition(false);
    ActiveCouleur(false);
    lblAction->setText(Msg(69));
    EtatDefinition = 0;
    optTransparent->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Frame4, Frame5, Frame6, Frame7, cmdImprimer})
        w->hide();
}

// Returns the existing label when there is one, so a department never has two. The label is a
// child of the window, not of Image1, which is why stored positions are window coordinates.
QLabel *frmDefinitionCarte::creeEtiquette(int n)
{
    if (lblref[n])
        return lblref[n];
    // The template's caption: emptied in the statistics and pick modes.
    auto *label = new QLabel(mode == Definition ? QStringLiteral("?? %") : QString(), this);
    label->setObjectName(QStringLiteral("lblref(%1)").arg(n));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(9.75);
    police.setBold(true);
    label->setFont(police);
    // Captions are empty outside the definition mode; the minimum size still leaves a box to see
    // and double-click.
    label->setMinimumSize(px(795), py(270));
    label->installEventFilter(this);
    lblref[n] = label;
    return label;
}

// The pointer must go back to null, because creeEtiquette, eventFilter and the editor use it to
// tell whether a label exists. Deleting a null pointer does nothing, so numbers without a label
// can be passed.
void frmDefinitionCarte::retireEtiquette(int n)
{
    delete lblref[n];
    lblref[n] = nullptr;
}

// The background and colour are kept as properties on the label, which the editor uses as its
// working values until they are copied to the table. The "rouge" property must be set before the
// call, since the text is repainted only here. A transparent label still remembers its colour, so
// it can be switched back.
void frmDefinitionCarte::appliqueFond(QLabel *label, int16_t fond, int32_t couleur)
{
    label->setProperty("fond", fond);
    label->setProperty("couleur", couleur);
    const QColor c = VbColor::toQColor(couleur);
    const QString texte = label->property("rouge").toBool() ? QStringLiteral("red") : QStringLiteral("black");
    label->setStyleSheet(fond != 0 ? QStringLiteral("QLabel { background: %1; color: %2; }").arg(c.name(), texte)
                                   : QStringLiteral("QLabel { background: transparent; color: %1; }").arg(texte));
}

void frmDefinitionCarte::afficheCarte(const QString &name)
{
    if (trimBlanks(name).isEmpty())
        return;
    GLTrap(QStringLiteral("afficheCarte"), [&] {
        // Old labels go first; otherwise creeEtiquette would hand back the previous map's label
        // for the same number.
        for (int n = 1; n <= kNbDepartements; ++n)
            retireEtiquette(n);
        const QString nom = trimBlanks(name);
        for (int i = 0; i < lstPays->count(); ++i) {
            if (trimBlanks(lstPays->item(i)->text()) == nom)
                lstPays->setCurrentRow(i);
        }
        NomCarte = nom;
        const QString image = fichierCarte(nom, QStringLiteral(".gif"));
        Image1->setPixmap(image.isEmpty() ? QPixmap() : QPixmap(image));
        lstDepartement->clear();
        const bool listes = mode != Statistiques;
        // With the table blanked beforehand, a country without a .dat file shows an empty map
        // instead of the previous country's departments.
        for (tDepartementCarte &d : DepartementsCarte)
            d = tDepartementCarte{};
        const QString dat = fichierCarte(nom, QStringLiteral(".dat"));
        if (!dat.isEmpty())
            chargeDataCarte(dat, false, DepartementsCarte);
        for (int n = 1; n <= kNbDepartements; ++n) {
            const tDepartementCarte &d = DepartementsCarte[n];
            const QString nomDep = nomDepartementCarte(d);
            if (nomDep.isEmpty()) {
                // An unnamed department is listed by its number to keep row n - 1 matched with
                // department n: if 3 has no name, row 2 reads "3". The editor relies on this match
                // in both directions.
                if (listes)
                    lstDepartement->addItem(QString::number(n));
                continue;
            }
            if (listes)
                lstDepartement->addItem(d.nom.value());
            QLabel *label = creeEtiquette(n);
            label->setToolTip(nomDep);
            // In statistics the labels are created hidden.
            label->setVisible(listes);
            label->raise();
            label->move(px(d.left), py(d.top));
            appliqueFond(label, d.fond, d.couleur);
        }
    });
}

void frmDefinitionCarte::lstPays_DblClick()
{
    const QListWidgetItem *item = lstPays->currentItem();
    if (!item || trimBlanks(item->text()).isEmpty())
        return;
    // A modified map must be saved before afficheCarte runs, because that call replaces NomCarte
    // and blanks the table. The flag is cleared only if the save succeeds.
    if (CarteModifiee && (GLNiveauAcces == 0 || GLNiveauAcces == 3) && !NomCarte.isEmpty())
        CarteModifiee = !sauveDataCarte(NomCarte, DepartementsCarte);
    afficheCarte(item->text());
    if (mode == Statistiques)
        update_carte();
}

void frmDefinitionCarte::lblref_DblClick(int n)
{
    if (mode == Definition) {
        GLTrap(QStringLiteral("lblref_dblClick"), [&] {
            // This clears txtNom and disables cmdSupprimer, so the name and the button are set
            // after it.
            ActiveDefinition(true);
            DepartementCourant = static_cast<int16_t>(n);
            lstDepartement->setCurrentRow(n - 1);
            lblAction->setText(Msg(70));
            const tDepartementCarte &d = DepartementsCarte[n];
            txtNom->setText(nomDepartementCarte(d));
            txtNom->setFocus();
            // The stored look is kept aside for image1_Click, which puts it back once the label is
            // placed.
            FondSauve = d.fond;
            CouleurSauvee = d.couleur;
            lblref[n]->setProperty("rouge", true);
            appliqueFond(lblref[n], d.fond, d.couleur);
            appliqueFond(Label2, d.fond, d.couleur);
            (d.fond != 0 ? optCouleur : optTransparent)->setChecked(true);
            EtatDefinition = 2;
            cmdSupprimer->setEnabled(true);
        });
    } else if (mode == Choix) {
        // The choice is written before closing, because it reads the department's name from
        // DepartementsCarte and fermeture blanks that table.
        GLTrap(QStringLiteral("lblref_dblClick"), [&] { ecritChoix(n); });
        if (fermeture())
            accept();
    }
}

void frmDefinitionCarte::ecritChoix(int n)
{
    const QListWidgetItem *item = lstPays->currentItem();
    // The caller's combos are found by object name, so renaming them there breaks the pick.
    // Appelant becomes null if that window is destroyed, and nothing is written then.
    QComboBox *pays = Appelant ? Appelant->findChild<QComboBox *>(QStringLiteral("cboPays")) : nullptr;
    QComboBox *departement = Appelant ? Appelant->findChild<QComboBox *>(QStringLiteral("cboDepartement")) : nullptr;
    if (!item || !pays || !departement)
        return;
    // The order matters: the department list is refilled from the chosen country before a
    // department is selected in it, and the towns depend on both. A caller without cboVille simply
    // skips the last step.
    setComboText(pays, trimBlanks(item->text()));
    RempliDepartements(pays, departement);
    setComboText(departement, nomDepartementCarte(DepartementsCarte[n]));
    if (QComboBox *ville = Appelant->findChild<QComboBox *>(QStringLiteral("cboVille")))
        rempliCBOVille(ville, pays, departement);
}

void frmDefinitionCarte::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), mode == Choix ? 10019 : mode == Statistiques ? 10012 : 10020);
}

void frmDefinitionCarte::cmdOk_Click()
{
    if (fermeture())
        accept();
}

void frmDefinitionCarte::closeEvent(QCloseEvent *event)
{
    // Once fermeture has succeeded the table is blank, so a later close event is accepted without
    // running the sequence again.
    if (m_ferme || fermeture())
        event->accept();
    else
        event->ignore();
}

bool frmDefinitionCarte::fermeture()
{
    bool ok = true;
    GLTrap(QStringLiteral("cmdOK_Click"), [&] {
        if (CarteModifiee && (GLNiveauAcces == 0 || GLNiveauAcces == 3)) {
            if (!sauveDataCarte(NomCarte, DepartementsCarte)) {
                ok = false;
                // This leaves only the lambda; the lines after it still record the failure in
                // m_ferme and return false, and the table keeps the unsaved work.
                return;
            }
            CarteModifiee = false;
        }
        // The definition mode may have changed any country's map, so each named country is read
        // again from its file, after the save above.
        if (mode == Definition) {
            for (const tPays &p : GLLesPays) {
                if (p.nom.isBlank())
                    continue;
                QString chemin = CheminCarte(p.nom.trimmed());
                LireFichierCarte(chemin, p);
            }
        }
        for (tDepartementCarte &d : DepartementsCarte)
            d = tDepartementCarte{};
    });
    m_ferme = ok;
    return ok;
}

bool frmDefinitionCarte::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseMove)
            image1_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonPress)
            image1_Click();
        // Returning false lets Image1 go on handling its own events.
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The label is identified by its pointer, and empty slots are null and so never match.
        // Returning true ends the handling of the double-click here.
        for (int n = 1; n <= kNbDepartements; ++n) {
            if (lblref[n] == watched) {
                lblref_DblClick(n);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
