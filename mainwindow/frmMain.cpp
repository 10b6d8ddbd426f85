// The main window: its controls, menus and toolbar, loading, layout on tab
// changes and resizes, closing, and the progress bar.
#include "mainwindow/frmMain.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/RecordCommands.h"

#include "core/ApplicationLink.h"
#include "core/GLAPI.h"
#include "core/NeighbourServices.h"
#include "core/WheelCtl.h"
#include "mainwindow/BranchementRapports.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/frmProgression.h"
#include "datecombo/ZebCbDate.h"
#include "mainwindow/BarreEtat.h"
#include "mainwindow/Etape.h"
#include "mainwindow/Grille.h"
#include "mainwindow/IconesXP.h"
#include "mainwindow/LiensOptions.h"
#include "mainwindow/frmAllerA.h"
#include "mainwindow/frmRechercher.h"
#include "options/frmAboutCredits.h"
#include "options/frmCouleur.h"
#include "options/frmDescriptionBug.h"
#include "options/frmOptions.h"
#include "platform/ControlRegistry.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"
#include "references/InconnusLink.h"
#include "references/OuvertureReferences.h"
#include "statistics/StatistiquesLink.h"
#include "store/Fichier.h"
#include "store/Impression.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/OuvertureVehicules.h"
#include "vehicles/VehiculesLink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

// Set by the constructor before Form_Load runs and reset by the destructor only if it still names
// that window, so a second window that took its place is not forgotten when the first one goes.
frmMain *loaded = nullptr;
// The QPointer turns null by itself when the dialog is destroyed, for instance with its parent
// window. That is why the code below can delete it without a test and must check it before writing
// to its label.
QPointer<frmProgression> progression;
// Decides which steps of a long computation are shown. progressionOuvre restarts it and
// progressionEtape asks it, so both must use this same object.
CadenceProgression etapeMontree;

// Places inside the window's inner area, in twips: the selector row sits
// under the toolbar, the notebook under it.
constexpr int kHautSelecteur = 90;
// Used twice: creeControles places the notebook at this height, and TabClasseur_Click subtracts it
// when it works out how tall the notebook may be. The two must stay equal or the bottom margin
// shifts.
constexpr int kHautClasseur = 600;
// Height of the status bar that the inner area includes below the notebook.
constexpr int kHautBarreEtat = 375;
// A starting value only: cboAffichage_click raises the window's minimum width when the filter row
// needs more room, and it never lowers it again.
constexpr int kLargeurMin = 11505;
constexpr int kHauteurMin = 7080;

const QColor kFondFenetre(198, 199, 215);

// The menus drawn with the colours and font of the log book.
const char *const kStyleMenus =
    "QMenuBar { background: rgb(224,224,224); font-family: Tahoma; font-size: 8.25pt; }"
    "QMenu { background: rgb(192,192,255); border: 1px solid white; color: black;"
    " font-family: Tahoma; font-size: 8.25pt; }"
    "QMenu::item:selected { background: rgb(192,192,255); border: 1px solid rgb(128,128,255);"
    " color: white; }"
    "QMenu::item:disabled { color: rgb(224,224,224); }";
// Appended after kStyleMenus for the popup. Of two equally specific rules the later one wins, so
// the background turns white while the border, font and item colours stay.
const char *const kStylePopup = "QMenu { background: white; }";

// One row of the toolbar table. creeBarreOutils builds a button from it, and Form_Load later comes
// back to the same rows to give the buttons their pictures.
struct Bouton
{
    // Identifies the button everywhere: as the action's object name, in estCleActive and in
    // Toolbar1_ButtonClick. Case and accents count, so a change here must be made in those places
    // too.
    const char *key;
    int image;
    const char *bulle;
    // Compared with the previous row only, so the rows of one group must stay next to each other;
    // a group split in two would get extra separators.
    int groupe;
};

// The toolbar, in order; a new group starts after a gap.
const Bouton kBoutons[] = {
    {"Nouveau", 1, "Nouvelle base", 0},
    {"Ouvrir", 2, "Ouvrir une base", 0},
    {"Enregistrer", 5, "Enregistrer la base", 0},
    {"Proprietes", 7, "Propriétés de la base", 1},
    {"vehicule", 23, "Véhicules", 2},
    {"Plein", 17, "Nouveau plein", 3},
    {"Dépense", 24, "Nouvelle dépense", 3},
    {"Recette", 36, "Nouvelle recette", 3},
    {"remplissage_cuve", 43, "Remplissage de la cuve", 3},
    {"Statistiques", 19, "Statistiques", 4},
    {"Rapport", 21, "Rapport", 4},
    {"Synthese", 20, "Synthèse", 4},
    {"Periodicite", 39, "Périodicité des dépenses", 4},
    {"Carte", 16, "Carte des pleins et des frais", 4},
    {"Entretien", 26, "Contrôle des frais périodiques", 4},
    {"niveau_cuve", 45, "Niveau des cuves", 4},
    {"Options", 6, "Options", 5},
    {"Langue", 38, "Langue", 5},
    {"Imprimer", 9, "Imprimer", 5},
    {"editeur", 12, "Bloc-notes", 6},
    {"Aide", 13, "Aide", 6},
    {"Bug", 48, "Reporter un bug", 6},
};

// Toolbar keys whose command works; the others wait for their windows.
bool estCleActive(const QString &key)
{
    // creeBarreOutils asks this once for each button, while the window is being built. The
    // frmLangage service must therefore be installed before the window is created, or the Langue
    // button stays disabled.
    return key == QLatin1String("Nouveau") || key == QLatin1String("Ouvrir") || key == QLatin1String("Enregistrer") ||
           key == QLatin1String("vehicule") || key == QLatin1String("Aide") || key == QLatin1String("Plein") ||
           key == QLatin1String("remplissage_cuve") || key == QLatin1String("Proprietes") ||
           key == QLatin1String("editeur") || key == QLatin1String("niveau_cuve") || key == QLatin1String("Carte") ||
           key == QLatin1String("Options") || key == QLatin1String("Bug") || key == QLatin1String("Statistiques") ||
           key == QLatin1String("Imprimer") || (key == QLatin1String("Langue") && applicationLink.frmLangage);
}

QString cheminProgramme()
{
    return GLCheminProgramme;
}

} // namespace

// The order of the steps matters: the controls must exist before their signals are connected, and
// the links are filled before Form_Load, whose tab changes already run TabClasseur_Click and,
// through it, RempliComboAffichage.
frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    // This name is also the form's name in the translations: Form_Load passes objectName() to
    // LitLangue for the tab titles.
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Consommation"));
    setMinimumSize(px(kLargeurMin), py(kHauteurMin));
    // Qt keeps a resize within the minimum size set just above, so the 6990 twips of height asked
    // for here become the 7080 of kHauteurMin.
    resize(px(12555), py(6990));
    sauverFichier = [](const QString &chemin) { sauver(chemin); };

    creeMenus();
    creeBarreOutils();
    creeControles();
    WheelCtl1 = new WheelCtl(this);
    connect(MSFlexGridCarnet, &FlexGrid::Click, this, &frmMain::MSFlexGridCarnet_Click);
    connect(MSFlexGridReparation, &FlexGrid::Click, this, &frmMain::MSFlexGridReparation_Click);
    connect(MSFlexGridCarnet, &FlexGrid::KeyDown, this, &frmMain::MSFlexGridCarnet_KeyDown);
    connect(MSFlexGridCarnet, &FlexGrid::GotFocus, this, &frmMain::MSFlexGridCarnet_GotFocus);
    connect(MSFlexGridCarnet, &FlexGrid::LostFocus, this, &frmMain::MSFlexGridCarnet_LostFocus);
    connect(MSFlexGridReparation, &FlexGrid::GotFocus, this, &frmMain::MSFlexGridReparation_GotFocus);
    connect(MSFlexGridReparation, &FlexGrid::LostFocus, this, &frmMain::MSFlexGridReparation_LostFocus);
    connect(WheelCtl1, &WheelCtl::WheelRotate, this, &frmMain::WheelCtl1_WheelRotate);
    retiensMoletteGrilles();
    // From here on mainWindow() returns this window, so code reached from the links or from
    // Form_Load finds it although the constructor has not finished.
    loaded = this;
    lieFenetre();
    brancheRapports(*this);
    Form_Load();
}

frmMain::~frmMain()
{
    // QWidget's destructor still hides the window, moving the focus out of
    // the grids: their signals must not reach handlers of a window whose own
    // part is already gone. With its grids gone the wheel has no target.
    for (QObject *enfant : findChildren<QObject *>())
        enfant->disconnect(this);
    GLCibleMolette = 0;
    // Must run here, while the control pointers can still be compared with those held in the links
    // and before the child controls are destroyed. Lambdas kept in those links capture this
    // window.
    delieFenetre();
    if (loaded == this)
        loaded = nullptr;
}

// Returns null before a window is built and after it is destroyed, so callers must be ready for
// null.
frmMain *mainWindow()
{
    return loaded;
}

QLabel *frmMain::Panels(int index) const
{
    return StatusBar1->panel(index);
}

QIcon frmMain::iconeXP(int numero) const
{
    // The leading :: is needed: without it the name would find this very method and call it
    // without end.
    return ::iconeXP(numero);
}

// Creates a menu entry owned by its menu and named after the member that holds it. The entry
// starts disabled, so a new command stays grey until creeMenus or another method enables it. A
// picture number of 0 or less gives no icon.
QAction *frmMain::entree(QMenu *menu, const char *name, const QString &caption, int icone)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
    if (icone > 0)
        action->setIcon(::iconeXP(icone));
    menu->addAction(action);
    return action;
}

void frmMain::creeMenus()
{
    menuBar()->setStyleSheet(QString::fromLatin1(kStyleMenus));
    // Makes a top-level menu on the menu bar. The popup and the archives submenu do not go through
    // it because they have another parent.
    auto menu = [this](const char *name, const QString &title) {
        QMenu *m = menuBar()->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        m->setStyleSheet(QString::fromLatin1(kStyleMenus));
        return m;
    };

    mnuFichier = menu("mnuFichier", QStringLiteral("&Fichier"));
    mnuNouvelle_base = entree(mnuFichier, "mnuNouvelle_base", QStringLiteral("&Nouvelle base"));
    mnuNouvelle_base->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOuvrir_base = entree(mnuFichier, "mnuOuvrir_base", QStringLiteral("&Ouvrir une base ..."));
    mnuOuvrir_base->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFusionner = entree(mnuFichier, "mnuFusionner", QStringLiteral("&Fusionner..."));
    mnuEnregistrer_base = entree(mnuFichier, "mnuEnregistrer_base", QStringLiteral("&Enregistrer la base"));
    mnuEnregistrer_base->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuEnregistrer_base_sous =
        entree(mnuFichier, "mnuEnregistrer_base_sous", QStringLiteral("Enregistrer la base sous ..."));
    mnuFichier->addSeparator();
    mnuArchive = mnuFichier->addMenu(QStringLiteral("archives"));
    mnuArchive->setObjectName(QStringLiteral("mnuArchive"));
    mnuArchive->setStyleSheet(QString::fromLatin1(kStyleMenus));
    mnuRestaure = entree(mnuArchive, "mnuRestaure", QStringLiteral("restaurer une archive"));
    mnuSupprimerArchive = entree(mnuArchive, "mnuSupprimerArchive", QStringLiteral("supprimer des archives"));
    mnuOptions = entree(mnuFichier, "mnuOptions", QStringLiteral("O&ptions ..."));
    mnuProprietes = entree(mnuFichier, "mnuProprietes", QStringLiteral("&Propriétés ..."));
    mnuFichier->addSeparator();
    mnuMise_en_page = entree(mnuFichier, "mnuMise_en_page", QStringLiteral("&Configurer l'impression ..."));
    mnuImprimer = entree(mnuFichier, "mnuImprimer", QStringLiteral("&Imprimer..."));
    mnuImprimerTableau = entree(mnuFichier, "mnuImprimerTableau", QStringLiteral("Imprimer un &tableau"));
    mnuFichier->addSeparator();
    mnuImporter = entree(mnuFichier, "mnuImporter", QStringLiteral("&Exporter / Importer..."));
    mnuFichier->addSeparator();
    mnuQuitter = entree(mnuFichier, "mnuQuitter", QStringLiteral("&Quitter"));
    mnuQuitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuEdition = menu("mnuEdition", QStringLiteral("&Edition"));
    mnuRechercher = entree(mnuEdition, "mnuRechercher", QStringLiteral("&Rechercher / Remplacer ..."));
    mnuRechercher->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuAller_a = entree(mnuEdition, "mnuAller_a", QStringLiteral("&Aller à ..."));
    mnuInconnu = entree(mnuEdition, "mnuInconnu", QStringLiteral("champs inconnus"));
    mnuEdition->addSeparator();
    mnuBlocNotes = entree(mnuEdition, "mnuBlocNotes", QStringLiteral("&Bloc-notes"));

    mnuAdministration = menu("mnuAdministration", QStringLiteral("&Administration"));
    mnuVehicule = entree(mnuAdministration, "mnuVehicule", QStringLiteral("&Véhicule..."));
    mnuChamps = entree(mnuAdministration, "mnuChamps", QStringLiteral("Champs..."));
    mnuAdministration->addSeparator();
    mnuCarburant = entree(mnuAdministration, "mnuCarburant", QStringLiteral("&Carburant..."));
    mnuParcours = entree(mnuAdministration, "mnuParcours", QStringLiteral("&Parcours..."));
    mnuPays = entree(mnuAdministration, "mnuPays", QStringLiteral("Pa&ys..."));
    mnuVille = entree(mnuAdministration, "mnuVille", QStringLiteral("V&illes..."));
    mnuMonnaie = entree(mnuAdministration, "mnuMonnaie", QStringLiteral("&Monnaie..."));
    mnuFrais = entree(mnuAdministration, "mnuFrais", QStringLiteral("&Frais"));
    mnGroupe = entree(mnuAdministration, "mnGroupe", QStringLiteral("&Groupe de véhicules ..."));
    mnuCuve = entree(mnuAdministration, "mnuCuve", QStringLiteral("cuve..."));
    mnuAdministration->addSeparator();
    mnuRegistre = entree(mnuAdministration, "mnuRegistre", QStringLiteral("registre"));

    mnuCarnet = menu("mnuCarnet", QStringLiteral("&Carnet de bord"));
    mnuNouveauPlein = entree(mnuCarnet, "mnuNouveauPlein", QStringLiteral("Nouveau &plein..."));
    mnuReparation = entree(mnuCarnet, "mnuReparation", QStringLiteral("&Nouvelle dépense..."));
    mnuRecette = entree(mnuCarnet, "mnuRecette", QStringLiteral("Nouvelle recette ..."));
    mnuCuveRemplissage = entree(mnuCarnet, "mnuCuveRemplissage", QStringLiteral("remplissage cuve"));
    mnuCarnet->addSeparator();
    mnuStatistiques = entree(mnuCarnet, "mnuStatistiques", QStringLiteral("&Statistiques..."));
    mnuRapport = entree(mnuCarnet, "mnuRapport", QStringLiteral("&Rapport..."));
    mnuSynthese = entree(mnuCarnet, "mnuSynthese", QStringLiteral("S&ynthèse..."));
    mnuRapportGeneral = entree(mnuCarnet, "mnuRapportGeneral", QStringLiteral("rapport general"));
    mnuPeriodicite = entree(mnuCarnet, "mnuPeriodicite", QStringLiteral("Périodicité ..."));
    mnuCarnet->addSeparator();
    mnuCartePleins = entree(mnuCarnet, "mnuCartePleins", QStringLiteral("&Carte des pleins / frais ..."));
    mnuControleEntretiens =
        entree(mnuCarnet, "mnuControleEntretiens", QStringLiteral("Contrôle des &frais périodiques..."));
    mnuNiveauCuve = entree(mnuCarnet, "mnuNiveauCuve", QStringLiteral("niveau cuve"));

    mnuHelp = menu("mnuHelp", QStringLiteral("&?"));
    mnuAide = entree(mnuHelp, "mnuAide", QStringLiteral("&Manuel d'aide ..."));
    mnuFAQ = entree(mnuHelp, "mnuFAQ", QStringLiteral("faq"));
    mnuMiseAJour = entree(mnuHelp, "mnuMiseAJour", QStringLiteral("Mise à &jour"));
    mnuHelp->addSeparator();
    mnuVerificationVersion = entree(mnuHelp, "mnuVerificationVersion", QStringLiteral("Verification de votre version"));
    mnuReporterBug = entree(mnuHelp, "mnuReporterBug", QStringLiteral("Reporter un bug / Récupérer les données"));
    mnuHelp->addSeparator();
    mnuAbout = entree(mnuHelp, "mnuAbout", QStringLiteral("A &propos de ..."));

    // This menu hangs from the window, not from the menu bar. TabClasseur_Click decides which of
    // its entries are enabled: the fill-up entry on tab 0, the expense and receipt entries on tab
    // 1, and modify and delete on whichever tab is current.
    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuPopup->setStyleSheet(QString::fromLatin1(kStyleMenus) + QString::fromLatin1(kStylePopup));
    mnuInverserDepenseRecette = entree(mnuPopup, "mnuInverserDepenseRecette", QStringLiteral("depense <-> recette"));
    mnuIncererDepense = entree(mnuPopup, "mnuIncererDepense", QStringLiteral("Insérer une dépense"));
    mnuDefinirFraisPeriodique =
        entree(mnuPopup, "mnuDefinirFraisPeriodique", QStringLiteral("definir frais periodique"));
    mnuIncererPlein = entree(mnuPopup, "mnuIncererPlein", QStringLiteral("Insérer un plein"));
    mnuIncererRecette = entree(mnuPopup, "mnuIncererRecette", QStringLiteral("Insérer une recette"));
    mnuCopier = entree(mnuPopup, "mnuCopier", QStringLiteral("copier vers un autre vehicule"));
    mnuModifier = entree(mnuPopup, "mnuModifier", QStringLiteral("&Modifier"));
    mnuSupprimer = entree(mnuPopup, "mnuSupprimer", QStringLiteral("&Supprimer"));

    // The commands that work; every other entry waits, disabled, for its window.
    for (QAction *a : {mnuNouvelle_base, mnuOuvrir_base, mnuFusionner, mnuEnregistrer_base, mnuEnregistrer_base_sous,
                       mnuMise_en_page, mnuQuitter, mnuAide, mnuVehicule, mnuChamps})
        a->setEnabled(true);
    // These commands are methods of the window; those in the table further down are free functions
    // with similar names, hence the :: in front of them.
    connect(mnuNouvelle_base, &QAction::triggered, this, &frmMain::mnuNouvelle_base_Click);
    connect(mnuOuvrir_base, &QAction::triggered, this, &frmMain::mnuOuvrir_base_Click);
    connect(mnuFusionner, &QAction::triggered, this, &frmMain::mnuFusionner_Click);
    connect(mnuEnregistrer_base, &QAction::triggered, this, &frmMain::mnuEnregistrer_base_Click);
    connect(mnuEnregistrer_base_sous, &QAction::triggered, this, &frmMain::mnuEnregistrer_base_sous_Click);
    connect(mnuMise_en_page, &QAction::triggered, this, &frmMain::mnuMise_en_page_Click);
    connect(mnuQuitter, &QAction::triggered, this, &frmMain::mnuQuitter_Click);
    connect(mnuAide, &QAction::triggered, this, &frmMain::mnuAide_Click);
    connect(mnuVehicule, &QAction::triggered, this, &frmMain::mnuVehicule_Click);
    connect(mnuChamps, &QAction::triggered, this, &frmMain::mnuChamps_Click);

    // Windows and prints that these menus open directly.
    const std::pair<QAction *, std::function<void()>> autres[] = {
        {mnuRestaure, [] { ::mnuRestaure_Click(); }},
        {mnuSupprimerArchive, [] { ::mnuSupprimerArchive_Click(); }},
        {mnuImporter, [] { ::mnuImporter_Click(); }},
        {mnuImprimer, [] { ::mnuImprimer_Click(); }},
        {mnuImprimerTableau, [] { ::mnuImprimerTableau_Click(); }},
        {mnuProprietes, [] { ::mnuProprietes_Click(); }},
        {mnuBlocNotes, [] { ::mnuBlocNotes_Click(); }},
        {mnuRechercher, [] { ::mnuRechercher_Click(); }},
        {mnuNiveauCuve, [] { ::mnuNiveauCuve_Click(); }},
        {mnuStatistiques, [] { ::mnuStatistiques_Click(); }},
        {mnuAller_a, [] { ::mnuAller_a_Click(); }},
        {mnuFAQ, [] { ::mnuFAQ_Click(); }},
        {mnuMiseAJour, [] { ::mnuMiseAJour_Click(); }},
        {mnuVerificationVersion, [] { ::mnuVerificationVersion_Click(); }},
        {mnuCarburant, [] { ouvreFrmParcours(1); }},
        {mnuParcours, [] { ouvreFrmParcours(2); }},
        {mnuPays, [] { ouvreFrmParcours(3); }},
        {mnuMonnaie, [] { ouvreFrmParcours(4); }},
        {mnuVille, [] { ouvreFrmParcours(5); }},
        {mnuFrais, [] { ouvreFrmParcours(6); }},
        {mnGroupe, [] { ouvreFrmParcours(7); }},
        {mnuCartePleins, [] { ::mnuCartePleins_Click(); }},
        {mnuInconnu, [] { ::mnuInconnu_Click(); }},
        {mnuOptions, [] { ::mnuOptions_Click(); }},
        {mnuAbout, [] { ::mnuAbout_Click(); }},
        {mnuReporterBug, [] { ::mnuReporterBug_Click(); }},
    };
    // An entry in this table is both enabled and connected here, so listing an action is enough to
    // bring its command to life. The number given to ouvreFrmParcours, 1 to 7, selects what that
    // window opens on and does not follow the order of the menu.
    for (const auto &[action, commande] : autres) {
        action->setEnabled(true);
        // connect keeps its own copy of the function, so the local table may disappear when the
        // method ends. With this as the context object, the connection ends with the window.
        connect(action, &QAction::triggered, this, commande);
    }
    // The reset belongs to the program's top, which ends the program.
    mnuRegistre->setEnabled(static_cast<bool>(applicationLink.reinitialiseReglages));
    // Connected whether or not the reset service exists. The service is tested once, just above,
    // so it has to be installed before the window is built for the entry to be enabled.
    connect(mnuRegistre, &QAction::triggered, this, [] { ::mnuRegistre_Click(); });
}

void frmMain::creeBarreOutils()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    // Starts at the group of the first row, so no separator is put in front of the first button.
    int groupe = 0;
    for (const Bouton &b : kBoutons) {
        // A separator is added whenever the group number changes. Going from Enregistrer (0) to
        // Proprietes (1) adds one and going on to vehicule (2) adds another, which leaves
        // Proprietes alone between two gaps.
        if (b.groupe != groupe) {
            Toolbar1->addSeparator();
            groupe = b.groupe;
        }
        const QString key = QString::fromUtf8(b.key);
        QAction *action = Toolbar1->addAction(QString());
        // Form_Load finds the action again by this name to set its picture; the caption is left
        // empty here.
        action->setObjectName(key);
        action->setProperty("key", key);
        action->setToolTip(QString::fromUtf8(b.bulle));
        action->setEnabled(estCleActive(key));
        // The key is captured by value because the local string is gone by the time the button is
        // pressed.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
}

// Positions given to place are in twips, relative to the central widget. Several are starting
// values only: TabClasseur_Click and cboAffichage_click move or resize those controls later.
void frmMain::creeControles()
{
    auto *centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("centre"));
    centre->setAutoFillBackground(true);
    QPalette fond = centre->palette();
    fond.setColor(QPalette::Window, kFondFenetre);
    centre->setPalette(fond);
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(9.75);
    police.setBold(true);
    centre->setFont(police);
    setCentralWidget(centre);

    Shape1 = new QFrame(centre);
    place(Shape1, "Shape1", 120, kHautClasseur - 240, 615, 255);
    Shape1->setAutoFillBackground(true);

    TabClasseur = new QTabWidget(centre);
    place(TabClasseur, "TabClasseur", 240, kHautClasseur, 11295, 5295);
    // A white backdrop that is a child of the notebook without being one of its tabs. It is kept
    // at the bottom of the stack so that it does not cover the tab pages, and TabClasseur_Click
    // sizes it.
    page = new QFrame(TabClasseur);
    page->setObjectName(QStringLiteral("page"));
    page->setAutoFillBackground(true);
    QPalette blanc = page->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    page->setPalette(blanc);
    page->lower();

    const char *const onglets[] = {"Pleins", "Dépenses et recettes", "Cuve"};
    // Pointers to the members themselves, so the loop can fill the three grid members. The order
    // is that of the tabs: 0 fill-ups, 1 expenses and receipts, 2 tank. The rest of the class
    // relies on these numbers.
    FlexGrid **grilles[] = {&MSFlexGridCarnet, &MSFlexGridReparation, &MSFlexGridCuve};
    const char *const noms[] = {"MSFlexGridCarnet", "MSFlexGridReparation", "MSFlexGridCuve"};
    for (int i = 0; i < 3; ++i) {
        auto *onglet = new QWidget;
        onglet->setObjectName(QStringLiteral("TabClasseur(%1)").arg(i));
        auto *grille = new FlexGrid(onglet);
        grille->setObjectName(QString::fromLatin1(noms[i]));
        grille->setFixedRows(0);
        grille->setRows(1);
        // The first two grids start with two columns, both fixed; the tank grid (i == 2) has eight
        // with one fixed. The single row is the heading row.
        grille->setCols(i == 2 ? 8 : 2);
        grille->setFixedRows(1);
        grille->setFixedCols(i == 2 ? 1 : 2);
        grille->setSelectionMode(FlexGrid::kSelectionByRow);
        *grilles[i] = grille;
        TabClasseur->addTab(onglet, QString::fromUtf8(onglets[i]));
        // Sends the page's resize events to eventFilter, which fits the grid to the page once the
        // notebook has really laid it out.
        onglet->installEventFilter(this);
    }
    // Connected after the tabs were added: adding the first one changes the current index, and the
    // handler would then run before the filter controls it works on exist.
    connect(TabClasseur, &QTabWidget::currentChanged, this, [this](int index) {
        // The signal gives only the new index, so the old one is kept in m_ongletCourant. Moving
        // from tab 0 to tab 1 stores 1 and calls TabClasseur_Click(0).
        const int precedent = m_ongletCourant;
        m_ongletCourant = index;
        TabClasseur_Click(precedent);
    });

    cboVehiculeGroupe = new QComboBox(centre);
    place(cboVehiculeGroupe, "cboVehiculeGroupe", 360, kHautSelecteur, 3375, 330);
    cboVehiculeGroupe->setEditable(true);
    // Qt emits activated when the user picks an entry, not when code changes the index, so filling
    // the list in Form_Load does not count as a choice.
    connect(cboVehiculeGroupe, &QComboBox::activated, this, [this](int) { cboVehiculeGroupe_Click(); });
    cbovehicule = new QLineEdit(centre);
    place(cbovehicule, "cbovehicule", 3720, kHautSelecteur, 2655, 360);
    cbovehicule->setReadOnly(true);
    cbovehicule->setToolTip(QStringLiteral("Cliquer pour sélectionner les véhicules à afficher"));
    lstVehicule = new QListWidget(centre);
    place(lstVehicule, "lstVehicule", 3720, kHautSelecteur + 360, 2655, 1740);
    lstVehicule->setSortingEnabled(true);
    markAsCheckList(lstVehicule);
    lstVehicule->hide();
    // The row is looked up when the signal comes, since the list is sorted and an item's place can
    // change as others are added. itemChanged is also emitted when code changes an item, not only
    // on a click.
    connect(lstVehicule, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { lstVehicule_ItemCheck(lstVehicule->row(item)); });

    const char *const boutons[] = {"cmdAnnuler", "cmdOK", "cmdSelectionner", "cmdDeselectionner"};
    const char *const legendes[] = {"Annuler", "OK", "Tout sélectionner", "Tout désélectionner"};
    ZebButton6 **cibles[] = {&cmdAnnuler, &cmdOK, &cmdSelectionner, &cmdDeselectionner};
    for (int i = 0; i < 4; ++i) {
        auto *b = new ZebButton6(QString::fromUtf8(legendes[i]), centre);
        // The buttons stand in a column at 90, 570, 1050 and 1530 twips. The step of 480 is 15
        // less than their height of 495, so neighbouring borders overlap instead of leaving a gap.
        place(b, boutons[i], 6360, kHautSelecteur + 480 * i, 2175, 495);
        b->hide();
        *cibles[i] = b;
    }
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmMain::cmdAnnuler_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMain::cmdOK_Click);
    connect(cmdSelectionner, &QPushButton::clicked, this, &frmMain::cmdSelectionner_Click);
    connect(cmdDeselectionner, &QPushButton::clicked, this, &frmMain::cmdDeselectionner_Click);

    cboAffichage = new QComboBox(centre);
    place(cboAffichage, "cboAffichage", 6480, kHautSelecteur, 3375, 330);
    connect(cboAffichage, &QComboBox::activated, this, [this](int) { cboAffichage_click(); });
    txtAffichageDernier = new QLineEdit(centre);
    place(txtAffichageDernier, "txtAffichageDernier", 9960, kHautSelecteur, 495, 360);
    txtAffichageDernier->hide();
    for (int i = 0; i < 2; ++i) {
        try {
            // The control is created by its registered name and held as a plain QWidget. That is
            // why cboAffichage_click sets its date through the "Value" property and not through a
            // method of the class.
            QWidget *date = ControlRegistry::create(QStringLiteral("ZebComboDate6.ZebCbDate"), centre);
            place(date, i == 0 ? "ZebCbDateAffichage(0)" : "ZebCbDateAffichage(1)", 9960 + 1200 * i, kHautSelecteur,
                  1155, 315);
            date->hide();
            // Stored only once creation and placing have succeeded; if either throws, the array
            // entry is left untouched. cboAffichage_click tests both entries for null before it
            // uses them.
            ZebCbDateAffichage[i] = date;
            if (auto *zeb = qobject_cast<ZebCbDate *>(date))
                connect(zeb, &ZebCbDate::LostFocus, this, [this, i] { ZebCbDateAffichage_LostFocus(i); });
        } catch (const std::exception &) {
            // Without the control library the date range cannot be edited; the rest works.
        }
    }
    cboAffichageDepenses = new QLineEdit(centre);
    // The horizontal place is provisional: cboAffichage_click moves this field and its list to the
    // end of the filter controls that are visible.
    place(cboAffichageDepenses, "cboAffichageDepenses", 12360, kHautSelecteur, 2775, 360);
    cboAffichageDepenses->setReadOnly(true);
    cboAffichageDepenses->setToolTip(cbovehicule->toolTip());
    lstAffichageDepenses = new QListWidget(centre);
    place(lstAffichageDepenses, "lstAffichageDepenses", 12360, kHautSelecteur + 360, 2775, 1740);
    lstAffichageDepenses->setSortingEnabled(true);
    markAsCheckList(lstAffichageDepenses);
    lstAffichageDepenses->hide();
    installeEvenementsSelection();
    cmdActualiserAffichage = new ZebButton6(centre);
    place(cmdActualiserAffichage, "cmdActualiserAffichage", 15240, kHautSelecteur, 375, 375);
    connect(cmdActualiserAffichage, &QPushButton::clicked, this, &frmMain::cmdActualiserAffichage_Click);
    // The drop-down lists and their buttons open over the display filter.
    for (QWidget *dessus : std::initializer_list<QWidget *>{lstVehicule, cmdAnnuler, cmdOK, cmdSelectionner,
                                                            cmdDeselectionner, lstAffichageDepenses})
        dessus->raise();

    StatusBar1 = new BarreEtat(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    connect(StatusBar1, &BarreEtat::PanelClick, this, &frmMain::StatusBar1_PanelClick);

    // A child of the window and not of the status bar, so placeProgression can lay it over the bar
    // using window coordinates.
    picProgress = new QProgressBar(this);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    // UpdateProgress reads these bounds back and ignores any value outside them, so changing the
    // range also changes which percentages are accepted.
    picProgress->setRange(0, 100);
    picProgress->setValue(0);
    picProgress->setTextVisible(false);
    picProgress->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    // The first tick comes through the event loop, one second later at the earliest, so
    // Timer1_Timer does not run in the middle of the construction.
    Timer1->start();
}

// Fills the global link records through which other parts of the program reach this window's
// controls and methods. Many of the lambdas capture this, so a record must not outlive the window;
// delieFenetre empties those it recognises by their control pointers.
void frmMain::lieFenetre()
{
    grillesPrincipales.MSFlexGridCarnet = MSFlexGridCarnet;
    grillesPrincipales.MSFlexGridReparation = MSFlexGridReparation;
    grillesPrincipales.MSFlexGridCuve = MSFlexGridCuve;
    grillesPrincipales.picProgress = picProgress;
    grillesPrincipales.UpdateProgress = [this](int16_t p) { UpdateProgress(p); };

    ImpressionLink &impression = impressionLink;
    impression.MSFlexGridCarnet = MSFlexGridCarnet;
    impression.MSFlexGridReparation = MSFlexGridReparation;
    // ColPlein and ColDepense are read again at each call and handed over as copies, so printing
    // sees their present content and not what they held when the window was built.
    impression.ColPlein = [] { return std::vector<int16_t>(ColPlein.begin(), ColPlein.end()); };
    impression.ColDepense = [] { return std::vector<int16_t>(ColDepense.begin(), ColDepense.end()); };
    impression.afficheProgression = [this](bool visible) { picProgress->setVisible(visible); };
    impression.UpdateProgress = [this](int16_t p) { UpdateProgress(p); };

    neighbourServices.initGrille = [](int16_t plein, int16_t cuve) { initGrille(plein, cuve); };
    // Undone by retireLiensOptions in delieFenetre; the two calls form a pair.
    installeLiensOptions(MSFlexGridCarnet, MSFlexGridReparation);
    statistiquesLink.frmCouleur = [](QWidget *parent) { choisitCouleurs(parent); };

    MainWindowLink &link = mainWindowLink;
    link.fenetre = this;
    link.MSFlexGridCarnet = MSFlexGridCarnet;
    link.retireLigneGrillePlein = [](int16_t ligne) { retireLigneGrillePlein(ligne); };
    link.retireLignesGrillePlein = [](std::vector<int32_t> lignes) { retireLignesGrillePlein(std::move(lignes)); };
    link.deplaceLigneGrillePlein = [](int32_t de, int32_t vers) { deplaceLigneGrillePlein(de, vers); };
    link.cbovehicule = cbovehicule;
    link.cboVehiculeGroupe = cboVehiculeGroupe;
    link.lstVehicule = lstVehicule;
    link.lstAffichageDepenses = lstAffichageDepenses;
    link.cboAffichage = cboAffichage;
    link.TabClasseur = TabClasseur;
    link.message = [this](const QString &text) { StatusBar1->setPanelText(8, text); };
    // The program's own title service also remembers the open file for the
    // next start: a window loaded under it must not replace it.
    if (!link.updateTitre)
        link.updateTitre = [this] { ecritTitre(); };
    link.cboAffichage_click = [this] { cboAffichage_click(); };
    link.chercheLigneGrille = [](int32_t numero, int16_t plein) { return chercheLigneGrille(numero, plein); };
    link.rempliLigneGrillePlein = [](int row, int n) { rempliLigneGrillePlein(row, n); };
    // Empties the fill-up and expense grids and sizes them for the records now in memory. The tank
    // grid is cleared too, but it is filled again at once.
    link.reinitialiseGrilles = [this] {
        for (FlexGrid *g : {MSFlexGridCarnet, MSFlexGridReparation}) {
            g->Clear();
            // -1 stands for the fill-up grid and 0 for the expense grid, the same flag that
            // initGrille and RefreshGrille take. The contents have just been cleared, so an index
            // built on the old rows no longer holds.
            invalideIndexGrille(g == MSFlexGridCarnet ? -1 : 0);
        }
        // One row more than the records, for the headings: 12 fill-ups give 13 rows. Beyond
        // kMaxLignesGrille the grid stops at that limit plus the heading row.
        MSFlexGridCarnet->setRows(std::min<int32_t>(GLNbPleins, kMaxLignesGrille) + 1);
        MSFlexGridReparation->setRows(std::min<int32_t>(GLNbReparations, kMaxLignesGrille) + 1);
        initGrille(-1, 0);
        initGrille(0, 0);
        // The tank operations belong to the reference file: they stay shown.
        MSFlexGridCuve->Clear();
        initGrille(0, -1);
        // The clear just above emptied the tank grid, so its operations are written back here; the
        // operation's number serves as the row argument too.
        for (int i = 0; i < GLNbOperationsCuve; ++i)
            rempliLigneGrilleCuve(i, i);
    };
    // Turns the flag into a grid: any value other than 0 means fill-ups, 0 means expenses. The
    // lambdas below keep their own copy of it, since this local goes away when the method ends.
    auto grille = [this](int16_t plein) { return plein != 0 ? MSFlexGridCarnet : MSFlexGridReparation; };
    link.enTeteColonne = [grille](int16_t plein, int col) { return grille(plein)->TextMatrix(0, col); };
    link.setEnTeteColonne = [grille](int16_t plein, int col, const QString &text) {
        grille(plein)->setTextMatrix(0, col, text);
    };
    link.trieParNumeroEnregistrement = [grille](int16_t plein) {
        FlexGrid *g = grille(plein);
        // With the heading row alone there is no data row to select, and setting row 1 would point
        // past the end.
        if (g->Rows() < 2)
            return;
        // The selected column is the sort key, so the selection is narrowed to column 1 before the
        // sort is started.
        g->setRow(1);
        g->setCol(1);
        g->setColSel(1);
        // Compared as numbers, record 10 comes after record 9; compared as text it would come
        // before it.
        g->setSort(FlexGrid::kSortNumericAscending);
        // Sorting moves records to other rows, so the positions remembered for this grid are no
        // longer right.
        invalideIndexGrille(plein);
    };
    // First half of a pair: the grid stays hidden while the caller fills its n rows, until
    // montreGrilleCuve shows it again. One more row is set for the headings.
    link.prepareGrilleCuve = [this](int16_t n) {
        MSFlexGridCuve->Clear();
        MSFlexGridCuve->hide();
        initGrille(0, -1);
        MSFlexGridCuve->setRows(n + 1);
    };
    link.rempliLigneGrilleCuve = [](int operation, int row) { rempliLigneGrilleCuve(operation, row); };
    link.montreGrilleCuve = [this](int16_t n) {
        MSFlexGridCuve->show();
        MSFlexGridCuve->setCol(0);
        // The row asked for is limited to the last one. In a grid of 4 rows, n = 5 selects row 3
        // and leaves the scroll position alone, because the test below accepts only an existing
        // row under the headings; n = 0 selects the heading row and does not scroll either.
        MSFlexGridCuve->setRow(std::min<int32_t>(n, MSFlexGridCuve->Rows() - 1));
        if (n > 0 && n < MSFlexGridCuve->Rows())
            MSFlexGridCuve->setTopRow(n);
    };
    link.panneauAcces = [this](const QString &text) { StatusBar1->setPanelText(5, text); };
    // The cursor is set on the window and applies to those children that have no cursor of their
    // own. Calls do not nest: a single false restores it, however many times true was passed.
    link.sablier = [this](bool occupe) {
        if (occupe)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    };
    // First half of a pair with montreGrilles: both grids stay hidden while they are filled, so a
    // caller that stops halfway must still call the second one.
    link.prepareGrilles = [this] {
        for (FlexGrid *g : {MSFlexGridCarnet, MSFlexGridReparation}) {
            g->Clear();
            g->hide();
        }
        invalideIndexGrille(-1);
        invalideIndexGrille(0);
        initGrille(-1, 0);
        initGrille(0, 0);
    };
    link.montreGrilles = [this] {
        MSFlexGridCarnet->show();
        MSFlexGridReparation->show();
    };
    link.RefreshGrille = [](int16_t plein) { RefreshGrille(plein); };
    link.afficheProgression = [this](bool visible) { picProgress->setVisible(visible); };
    link.UpdateProgress = [this](int16_t p) { UpdateProgress(p); };
    link.splashVisible = [] { return estSplashVisible(); };
    installeLiensVehicules();
    installeLiensReferences();
    inconnusLink.mnuNouveauPlein_Click = [this] { ::mnuNouveauPlein_Click(this, MSFlexGridCarnet); };
    inconnusLink.mnuReparation_Click = [this] { ::mnuReparation_Click(this, MSFlexGridReparation); };
    installeCommandesSaisie(*this);
    vehiculesLink.cmdActualiserAffichage_Click = [this] { cmdActualiserAffichage_Click(); };
    // The fill-up grid is painted once, when the long computation ends,
    // instead of at every step that lets events run.
    link.progressionOuvre = [this] {
        // Removes a dialog left over from an earlier computation; deleting a null pointer does
        // nothing.
        delete progression;
        progression = new frmProgression(this);
        progression->show();
        etapeMontree.recommence();
        // The grid stops painting until progressionFerme turns updates on again, so whoever opens
        // the progress must also close it when the computation is cancelled.
        MSFlexGridCarnet->setUpdatesEnabled(false);
    };
    // The text comes as a function so that it is built only for the steps that are shown; the
    // others cost no string work.
    link.progressionEtape = [](const std::function<QString()> &text) {
        if (etapeMontree.aMontrer()) {
            if (progression)
                progression->Label1->setText(text());
            // Lets the dialog repaint and react to the user. Other handlers can run here as well,
            // so the caller must expect program state to change between two steps.
            QApplication::processEvents();
        }
        // Read at each step, shown or not, and after the events have run, so a cancellation made
        // during them is reported at once. True tells the caller to stop.
        return GLAnnulerProgression != 0;
    };
    link.progressionFerme = [this] {
        delete progression;
        MSFlexGridCarnet->setUpdatesEnabled(true);
    };
}

// Each group of links is emptied only if it still points to this window's controls. If another
// window has filled the records since, the comparison fails and its links stay in place.
void frmMain::delieFenetre()
{
    if (grillesPrincipales.MSFlexGridCarnet == MSFlexGridCarnet)
        grillesPrincipales = GrillesPrincipales{};
    if (impressionLink.MSFlexGridCarnet == MSFlexGridCarnet)
        impressionLink = ImpressionLink{};
    // The notebook pointer stands for a whole group: when it is this window's, the vehicle,
    // statistics, neighbour and options links set up along with it are removed too.
    if (mainWindowLink.TabClasseur == TabClasseur) {
        mainWindowLink = MainWindowLink{};
        vehiculesLink.cmdActualiserAffichage_Click = nullptr;
        statistiquesLink = StatistiquesLink{};
        neighbourServices.initGrille = nullptr;
        retireLiensOptions();
    }
    delete progression;
}

// Completes a window whose controls and links already exist: pictures, starting tab, translated
// texts and wheel hook. It runs from the constructor, before the window is shown.
void frmMain::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load (Feuille frmMain)"), [&] {
        // Pictures of the menu entries.
        const std::pair<QAction *, int> images[] = {{mnuNouvelle_base, 1},
                                                    {mnuOuvrir_base, 2},
                                                    {mnuFusionner, 3},
                                                    {mnuRestaure, 4},
                                                    {mnuEnregistrer_base, 5},
                                                    {mnuOptions, 6},
                                                    {mnuProprietes, 7},
                                                    {mnuModifier, 7},
                                                    {mnuMise_en_page, 8},
                                                    {mnuImprimer, 9},
                                                    {mnuImporter, 10},
                                                    {mnuQuitter, 11},
                                                    {mnuSupprimerArchive, 11},
                                                    {mnuSupprimer, 11},
                                                    {mnuBlocNotes, 12},
                                                    {mnuAide, 13},
                                                    {mnuVerificationVersion, 14},
                                                    {mnuPays, 16},
                                                    {mnuCartePleins, 16},
                                                    {mnuNouveauPlein, 17},
                                                    {mnuIncererPlein, 17},
                                                    {mnuAbout, 17},
                                                    {mnuRechercher, 18},
                                                    {mnuStatistiques, 19},
                                                    {mnuSynthese, 20},
                                                    {mnuRapport, 21},
                                                    {mnuFrais, 22},
                                                    {mnuVehicule, 23},
                                                    {mnuCopier, 23},
                                                    {mnuReparation, 24},
                                                    {mnuIncererDepense, 24},
                                                    {mnuMonnaie, 25},
                                                    {mnuControleEntretiens, 26},
                                                    {mnuEnregistrer_base_sous, 27},
                                                    {mnuImprimerTableau, 28},
                                                    {mnuRapportGeneral, 28},
                                                    {mnuAller_a, 29},
                                                    {mnuInconnu, 30},
                                                    {mnuCarburant, 31},
                                                    {mnuVille, 32},
                                                    {mnGroupe, 33},
                                                    {mnuParcours, 34},
                                                    {mnuMiseAJour, 35},
                                                    {mnuRecette, 36},
                                                    {mnuIncererRecette, 36},
                                                    {mnuChamps, 37},
                                                    {mnuPeriodicite, 39},
                                                    {mnuCuve, 42},
                                                    {mnuCuveRemplissage, 43},
                                                    {mnuNiveauCuve, 45},
                                                    {mnuRegistre, 46},
                                                    {mnuFAQ, 47},
                                                    {mnuReporterBug, 48}};
        // creeMenus gives no picture number to entree, so the menu icons come from this table; an
        // action missing from it has no icon.
        for (const auto &[action, numero] : images)
            action->setIcon(::iconeXP(numero));
        // The archives entry is a submenu, a QMenu and not a QAction, so it cannot stand in the
        // table above.
        mnuArchive->setIcon(::iconeXP(4));
        for (const Bouton &b : kBoutons) {
            // The button is found by the key that creeBarreOutils gave it as object name; if there
            // is no such action, the row is skipped.
            if (QAction *action = Toolbar1->findChild<QAction *>(QString::fromUtf8(b.key)))
                action->setIcon(::iconeXP(b.image));
        }

        // A screen of 16 or 256 colours cannot show the buttons' gradient.
        const QScreen *ecran = screen();
        // Without a screen the depth is taken as 32 bits, so full colours are assumed. 4 bits per
        // pixel give 16 colours and 8 bits give 256; those two depths set the flag to -1.
        const int profondeur = ecran ? ecran->depth() : 32;
        GLCouleursReduites = profondeur == 4 || profondeur == 8 ? -1 : 0;

        // Each change of tab runs the tab handler, which keeps the pictures and the popup entries right.
        ImageOnglet(2, false);
        // ImageOnglet also makes its tab current, so the tab to start on must come last. A value
        // of 1 ends on the fill-ups, anything else on the expenses. Calls with false matter too:
        // the tab handler has just given that tab its selected picture, and they put the plain one
        // back.
        if (GLClasseurDefautPlein == 1) {
            ImageOnglet(1, false);
            ImageOnglet(0, true);
        } else {
            ImageOnglet(0, false);
            ImageOnglet(1, true);
        }

        cboVehiculeGroupe->clear();
        cboVehiculeGroupe->addItem(Msg(544));
        cboVehiculeGroupe->addItem(Msg(545));
        setComboText(cboVehiculeGroupe, Msg(544));
        cboAffichageDepenses->setText(Msg(780));

        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdSelectionner, QStringLiteral("oui"));
            ChargeImageBouton(cmdDeselectionner, QStringLiteral("annuler"));
            ChargeImageBouton(cmdOK, QStringLiteral("oui"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdActualiserAffichage, QStringLiteral("actualiser"));
        }

        TraduireFeuille(this);
        for (int i = 0; i < TabClasseur->count(); ++i) {
            // An empty title means that ImageOnglet replaced the text with a picture; writing a
            // translated title here would show both.
            if (TabClasseur->tabText(i).isEmpty())
                continue;
            TabClasseur->setTabText(i, LitLangue(objectName(), QStringLiteral("TabClasseur.TabCaption(%1)").arg(i),
                                                 TabClasseur->tabText(i)));
        }
        StatusBar1->setPanelPicture(4, imageEtat(false));
        listeOuverte = 0;
        // No grid is the wheel's target yet; the tab changes above gave none of them the focus,
        // because the window is not visible.
        GLCibleMolette = 0;
        GLHandleHookMolette = WheelCtl1->Hook();
    });
}

// Also switches the notebook to the tab, as its callers expect. That emits currentChanged, which
// runs TabClasseur_Click unless its guard is set.
void frmMain::ImageOnglet(int onglet, bool selectionne)
{
    TabClasseur->setCurrentIndex(onglet);
    static const char *const noms[] = {"/tab_pleins", "/tab_frais", "/tab_cuve"};
    if (onglet < 0 || onglet > 2)
        return;
    // For tab 1 the selected picture is tab_frais_d.gif and the plain one tab_frais.gif, taken
    // from the folder of the current language.
    const QString chemin = cheminProgramme() + QStringLiteral("/langages/") + GLDossierLangue +
                           QString::fromLatin1(noms[onglet]) +
                           (selectionne ? QStringLiteral("_d.gif") : QStringLiteral(".gif"));
    if (!QFileInfo(chemin).isFile())
        return;
    const QIcon image(chemin);
    if (image.isNull())
        return;
    // The text is removed only once a usable picture has been loaded. When the file is missing or
    // unreadable, the method has already returned and the tab keeps its title.
    TabClasseur->setTabText(onglet, QString());
    TabClasseur->setTabIcon(onglet, image);
}

// Sizes only the grid of the current tab; the others are fitted when their tab is opened. It is
// called after the notebook is laid out and again from eventFilter when the page changes size.
void frmMain::placeGrilleCourante()
{
    const int c = TabClasseur->currentIndex();
    QWidget *pageOnglet = TabClasseur->currentWidget();
    FlexGrid *grilles[] = {MSFlexGridCarnet, MSFlexGridReparation, MSFlexGridCuve};
    if (c < 0 || c > 2 || !pageOnglet)
        return;
    const double largeur = twips(centralWidget()->width());
    const double hauteur = twipsY(centralWidget()->height()) + kHautBarreEtat;
    // The grid stands 300 twips from the notebook's left edge, inside its page.
    const int gauche = std::max(0, px(300) - pageOnglet->x());
    const int haut = py(120);
    // The room that the page really offers under the 120 twips of top margin, with 60 left below.
    // The grid takes the smaller of this and the height worked out from the window, so it does not
    // run past its page.
    const int disponible = pageOnglet->height() - haut - py(60);
    // For an inner width of 12555 twips the grid asks for 11355, cut down to what the page has
    // left. The lower bound of 0 keeps a very small window from giving a negative size.
    grilles[c]->setGeometry(gauche, haut, std::max(0, std::min(px(largeur - 1200), pageOnglet->width() - gauche)),
                            std::max(0, std::min(py(hauteur - 1600), disponible)));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The notebook lays its pages out only once it is shown, after the window's
    // own resize: the grid follows its page, not the stale size it had then.
    if (event->type() == QEvent::Resize && watched == TabClasseur->currentWidget())
        etape([&] { placeGrilleCourante(); });
    // The resize is only observed here, not consumed: the base class's answer is passed on, so the
    // page still handles its own event.
    return QMainWindow::eventFilter(watched, event);
}

// Lays out the whole inner area for the current tab. It serves tab changes and, through
// Form_Resize, window resizes, so it has to give the same result when nothing but the size has
// changed.
void frmMain::TabClasseur_Click(int ongletPrecedent)
{
    // ImageOnglet switches tabs and so triggers this handler again. Without the guard, the two
    // picture steps below would call each other without end.
    if (m_dansOnglet)
        return;
    m_dansOnglet = true;
    // Kept before the picture steps, which leave another tab current for a moment.
    const int c = TabClasseur->currentIndex();
    // The plain picture is set before the selected one. When both arguments name the same tab, as
    // in a resize on tab 0, the selected picture is the last one set and remains.
    etape([&] { ImageOnglet(ongletPrecedent, false); });
    etape([&] { ImageOnglet(c, true); });
    // Makes sure that the page current on entry is the current one again before anything is
    // measured.
    if (TabClasseur->currentIndex() != c)
        TabClasseur->setCurrentIndex(c);
    // The nested signals also wrote to this field through the lambda in creeControles, so it is
    // set again to the tab that is really shown.
    m_ongletCourant = c;

    const double largeur = twips(centralWidget()->width());
    // The inner area reaches down over the status bar.
    const double hauteur = twipsY(centralWidget()->height()) + kHautBarreEtat;
    etape([&] {
        // From an inner height of 7000 twips, the 600 above the notebook and a margin of 400 are
        // taken off, which leaves 6000. Its vertical place is not changed here.
        TabClasseur->setGeometry(px(250), TabClasseur->y(), px(largeur - 300),
                                 std::max(0, py(hauteur - kHautClasseur - 400)));
    });
    QWidget *pageOnglet = TabClasseur->currentWidget();
    etape([&] {
        // The backdrop starts where the page starts; without a page, the height of the tab bar is
        // used instead.
        const int haut = pageOnglet ? pageOnglet->y() : TabClasseur->tabBar()->height();
        page->setGeometry(0, haut, px(largeur - 700), std::max(0, TabClasseur->height() - haut));
        page->lower();
    });
    FlexGrid *grilles[] = {MSFlexGridCarnet, MSFlexGridReparation, MSFlexGridCuve};
    // Comes after the notebook has its new size, since the grid is fitted to the page inside it.
    etape([&] { placeGrilleCourante(); });

    etape([&] {
        // A hidden grid is not given the focus. This covers the loading, when the window is not
        // shown yet, and the time between prepareGrilles and montreGrilles.
        if (c >= 0 && c <= 2 && grilles[c]->isVisible())
            grilles[c]->setFocus();
    });
    mnuIncererPlein->setEnabled(c == 0);
    for (QAction *a :
         {mnuIncererDepense, mnuIncererRecette, mnuInverserDepenseRecette, mnuCopier, mnuDefinirFraisPeriodique})
        a->setEnabled(c == 1);
    mnuModifier->setEnabled(true);
    mnuSupprimer->setEnabled(true);

    // The strip starts 410 twips above the bottom of the central widget, whose height is hauteur
    // less the 375 of the status bar. Its own height runs past that bottom, where the parent cuts
    // it off.
    etape([&] { Shape1->setGeometry(0, py(hauteur - 410 - kHautBarreEtat), px(700), py(hauteur - 350)); });
    etape([&] { RempliComboAffichage(); });
    // The guard is cleared only here. A return added above this line must clear it as well, or
    // later tab changes and resizes would do nothing.
    m_dansOnglet = false;
}

// Shows the filter controls that go with the chosen display mode and lines them up. Everything is
// hidden first, so each path has only to show what it needs.
void frmMain::cboAffichage_click()
{
    etape([&] {
        txtAffichageDernier->hide();
        for (QWidget *date : ZebCbDateAffichage) {
            if (date)
                date->hide();
        }
        cmdActualiserAffichage->hide();
        cboAffichageDepenses->hide();
    });
    // The index is looked up from the text shown and is -1 if that text is not in the list. Index
    // 1 shows the count field and 2 the two dates; other values show neither.
    const int k = cboAffichage->findText(cboAffichage->currentText());
    const int onglet = TabClasseur->currentIndex();
    // The tank tab has no filter: it leaves here, before the display choices are changed, and the
    // refresh button stays hidden.
    if (onglet == 2) {
        cboAffichageDepenses->hide();
        lstAffichageDepenses->hide();
        return;
    }
    // The filter's controls stand one after the other, 20 twips apart.
    const int ecart = px(20);
    QWidget *dernier = cboAffichage;
    // Fill-ups and expenses keep separate counts and dates, so the fields are loaded from those of
    // the current tab at each call, even while they are hidden.
    txtAffichageDernier->setText(QString::number(onglet == 0 ? GLNombrePleinAfficher : GLNombreDepenseAfficher));
    for (int i = 0; i < 2; ++i) {
        if (ZebCbDateAffichage[i])
            ZebCbDateAffichage[i]->setProperty(
                "Value", onglet == 0 ? (i == 0 ? GLDateDebutPleinAfficher : GLDateFinPleinAfficher)
                                     : (i == 0 ? GLDateDebutDepenseAfficher : GLDateFinDepenseAfficher));
    }
    // dernier follows the rightmost control shown so far, and the next ones are placed from its
    // edge. If a date control is missing, index 2 shows no date and the row continues right after
    // the combo.
    if (k == 1) {
        txtAffichageDernier->show();
        dernier = txtAffichageDernier;
    } else if (k == 2 && ZebCbDateAffichage[0] && ZebCbDateAffichage[1]) {
        ZebCbDateAffichage[0]->show();
        ZebCbDateAffichage[1]->show();
        dernier = ZebCbDateAffichage[1];
    }
    // The choice is stored for its own tab, so each of the two tabs gets its own display mode
    // back.
    if (onglet == 0)
        GLAfficherPlein = k;
    else
        GLAfficherDepense = k;
    lstAffichageDepenses->hide();
    // In Qt, right() is one pixel short of the edge: a control at 100 and 50 wide gives 149. The
    // added 1 gives the first free pixel, 150, before the gap.
    int gauche = dernier->geometry().right() + 1 + ecart;
    if (onglet == 1) {
        // The field and its drop-down list get the same left edge, so that the list opens under
        // the field. The space is counted from the list even while it is closed.
        lstAffichageDepenses->move(gauche, lstAffichageDepenses->y());
        cboAffichageDepenses->move(gauche, cboAffichageDepenses->y());
        cboAffichageDepenses->show();
        gauche = lstAffichageDepenses->geometry().right() + 1 + ecart;
    }
    // Must be moved before the minimum width is worked out below, since that width is taken from
    // the button's new right edge.
    cmdActualiserAffichage->move(gauche, cmdActualiserAffichage->y());
    cmdActualiserAffichage->show();
    // The window never gets narrower than its filter: the refresh button and
    // the kind list stay within reach.
    setMinimumWidth(std::max(minimumWidth(), cmdActualiserAffichage->geometry().right() + 1 + px(240)));
}

void frmMain::cmdActualiserAffichage_Click()
{
    ignorerFocusDepenses = -1;
    // Runs before the grid is rebuilt, so that RefreshGrille works with the filter as it has just
    // been reloaded.
    RempliComboAffichage();
    // -1 refreshes the fill-ups and 0 the expenses; on the tank tab nothing is rebuilt.
    switch (TabClasseur->currentIndex()) {
    case 0:
        RefreshGrille(-1);
        break;
    case 1:
        RefreshGrille(0);
        break;
    default:
        break;
    }
}

void frmMain::mnuVehicule_Click()
{
    ouvreFrmVehicule(this);
}

void frmMain::mnuChamps_Click()
{
    ouvreFrmChamp(this);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    // A minimised window has no useful size; laying out from it would shrink the notebook and its
    // grid for nothing.
    if (isMinimized())
        return;
    // 0 is passed as the previous tab. If tab 0 is current, it gets its plain picture and then the
    // selected one; if not, it gets the plain picture, which is right for it.
    TabClasseur_Click(0);
    placeProgression();
}

void frmMain::placeProgression()
{
    // Over the right half of the information panel: the message of the
    // running work and the other panels stay readable.
    QLabel *information = StatusBar1->panel(BarreEtat::kNbPanneaux);
    const int gauche = StatusBar1->x() + StatusBar1->panelLeft(BarreEtat::kNbPanneaux) + information->width() / 2;
    // Before the status bar has been laid out its height can be 0; the nominal 375 twips are used
    // then.
    const int hauteurBarre = StatusBar1->height() > 0 ? StatusBar1->height() : py(kHautBarreEtat);
    // Runs from the middle of the panel to 250 twips from the window's right edge. The width is
    // held at 0 or more when the window is too narrow.
    picProgress->setGeometry(gauche, height() - hauteurBarre, std::max(0, width() - gauche - px(250)), hauteurBarre);
    picProgress->raise();
}

void frmMain::UpdateProgress(int16_t pourcentage)
{
    GLTrap(QStringLiteral("UpdateProgress (Feuille frmMain)"), [&] {
        // A value the bar cannot take is ignored; the bar keeps its value.
        if (pourcentage < picProgress->minimum() || pourcentage > picProgress->maximum())
            return;
        // The bar paints itself at once when its value moves; a long loop
        // that moves it every percent would spend more time painting than
        // working, so it paints at most ten times a second, the rest later.
        if (m_dessinProgression.isValid() && m_dessinProgression.elapsed() < 100) {
            // With updates off, setValue records the value without painting, and turning them on
            // again leaves the painting to the event loop. After a paint at 0 ms, a call at 40 ms
            // only stores its value and one at 120 ms paints again.
            picProgress->setUpdatesEnabled(false);
            picProgress->setValue(pourcentage);
            picProgress->setUpdatesEnabled(true);
            return;
        }
        picProgress->setValue(pourcentage);
        // Started after the painting, so the 100 ms are counted from its end. Until the first
        // paint the timer is not valid, which is why the first value is shown at once.
        m_dessinProgression.start();
    });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A spontaneous event comes from the window system, as when the user presses the close button;
    // a call to close() is not spontaneous and counts as closed by code. Refusing the event keeps
    // the window open.
    event->setAccepted(Form_QueryUnload(!event->spontaneous()));
}

// Returns true when the window may close. Once programmeTermine is set it agrees at once, without
// calling Quitter again.
bool frmMain::Form_QueryUnload(bool parCode)
{
    if (programmeTermine)
        return true;
    // Closed by code: the program goes without a question.
    if (parCode) {
        // The confirmation is recorded before Quitter is called, so code run by that call already
        // finds it. The -1 passed here marks the forced exit; mnuQuitter_Click passes 0.
        GLQuitterConfirme = -1;
        ApplicationLink::call(applicationLink.Quitter, int16_t(-1));
        return true;
    }
    // The exit command runs only while no answer is recorded. Its outcome is read back from
    // GLQuitterConfirme, and any value other than -1 keeps the window open.
    if (GLQuitterConfirme == 0)
        mnuQuitter_Click();
    return GLQuitterConfirme == -1;
}

void frmMain::mnuQuitter_Click()
{
    ApplicationLink::call(applicationLink.Quitter, int16_t(0));
}

void frmMain::mnuAide_Click()
{
    // A help file set in appHelpFile takes precedence; the program's own file is used only when
    // that name is empty.
    CHelp().Show(appHelpFile.isEmpty() ? FichierAideProgramme() : appHelpFile, QString());
}

void frmMain::Toolbar1_ButtonClick(const QString &key)
{
    GLTrap(QStringLiteral("Toolbar1_ButtonClick (Feuille frmMain)"), [&] {
        // The entry commands get the key first, and true means that the click has been dealt with.
        // Plein and remplissage_cuve are enabled in the toolbar but do not appear in the chain
        // below, so they depend on this call.
        if (Toolbar1_ButtonClick_Saisie(this, key, grillesCommandes(*this)))
            return;
        // A key found nowhere in this chain does nothing. A new button therefore needs its row in
        // kBoutons, its key in estCleActive and a branch here, unless the entry commands above
        // handle it.
        if (key == QLatin1String("Nouveau"))
            mnuNouvelle_base_Click();
        else if (key == QLatin1String("Ouvrir"))
            mnuOuvrir_base_Click();
        else if (key == QLatin1String("Enregistrer"))
            mnuEnregistrer_base_Click();
        else if (key == QLatin1String("vehicule"))
            mnuVehicule_Click();
        else if (key == QLatin1String("Aide"))
            mnuAide_Click();
        else if (key == QLatin1String("Proprietes"))
            ::mnuProprietes_Click();
        else if (key == QLatin1String("editeur"))
            ::mnuBlocNotes_Click();
        else if (key == QLatin1String("niveau_cuve"))
            ::mnuNiveauCuve_Click();
        else if (key == QLatin1String("Langue"))
            ::langue_Click();
        else if (key == QLatin1String("Imprimer"))
            ::mnuImprimer_Click();
        else if (key == QLatin1String("Statistiques"))
            ::mnuStatistiques_Click();
        else if (key == QLatin1String("Carte"))
            ::mnuCartePleins_Click(this);
        else if (key == QLatin1String("Options"))
            ::mnuOptions_Click();
        else if (key == QLatin1String("Bug"))
            ::mnuReporterBug_Click();
    });
}
