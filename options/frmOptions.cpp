/*
 * Shows the program's settings on six tabs and applies the changes. The constructor builds the
 * pages with construit, and only then can Form_Load copy the settings into the controls. Most
 * edits stay in the window until Apply: saisie gathers them, controleOptions accepts or refuses
 * them, and appliqueOptions receives what was accepted. The day limits, the black and white
 * printing box and the row height write their setting at once, so "Annuler" does not undo them.
 * Members such as ordrePlein, ordreDepense, couleurs and formatDate are working copies of choices
 * that the controls do not fully hold.
 */
#include "options/frmOptions.h"

#include "core/ApplicationLink.h"
#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/Icones.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "options/DonneesInternet.h"
#include "options/LabelCliquable.h"
#include "options/OptionsLink.h"
#include "options/OutilsFenetres.h"
#include "options/frmCouleur.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/Fichier.h"
#include "store/FichierParcours.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The settings variable behind each colour label, in the frame's order.
int32_t *const kReglagesCouleurs[kNbCouleursGrille] = {
    &GLCouleurPlein,     &GLCouleurPleinSecondCarburant,
    &GLCouleurPleinGPL,  &GLCouleurPleinPartiel,
    &GLCouleurPleinStat, &GLCouleurDepense,
    &GLCouleurRecette,
};
// Index for index with kReglagesCouleurs and kTextesCouleurs: entry 3 is the label
// "lblPleinPartiel", and its setting is GLCouleurPleinPartiel. ongletGrilles, Form_Load and
// lblCouleur_Click use one index for these tables, so a change of order must be made in all three.
const char *const kNomsCouleurs[kNbCouleursGrille] = {
    "lblPlein",     "lblPleinSecondCarburant", "lblPleinGPL",       "lblPleinPartiel",
    "lblPleinStat", "lblCouleurDepense",       "lblCouleurRecette",
};
// An initialiser that is too short still compiles and leaves null pointers at the end, so a new
// colour needs its entry in each of the three tables.
const char *const kTextesCouleurs[kNbCouleursGrille] = {
    "Couleur des pleins fait avec le carburant par défaut",
    "Couleur des pleins fait avec une autre carburant que celui par défaut",
    "Couleur des pleins fait dans le second réservoir",
    "Couleur des pleins partiels",
    "Couleur des pleins qui ne sont pas pris en compte dans les statistiques.",
    "Couleur des dépenses",
    "Couleur des recettes",
};

// The underscore is there because "case" is a reserved word.
QCheckBox *case_(QWidget *parent, const char *nom, const QString &texte)
{
    return nomme(new QCheckBox(texte, parent), nom);
}

QLineEdit *boiteTexte(QWidget *parent, const char *nom, int largeurCaracteres = 0)
{
    auto *b = nomme(new QLineEdit(parent), nom);
    // The width is that of the digits plus 16 pixels for the frame and margins: 5 characters of 7
    // pixels give 5 * 7 + 16 = 51. With the default of 0 the layout decides the width.
    if (largeurCaracteres > 0)
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QLatin1Char('0')) * largeurCaracteres + 16);
    return b;
}

QComboBox *combo(QWidget *parent, const char *nom, bool editable)
{
    auto *c = nomme(new QComboBox(parent), nom);
    c->setEditable(editable);
    // Without NoInsert, pressing Enter in an editable combo would add the typed text to its list,
    // and findText would then find an entry that matches no record.
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(20);
    return c;
}

ZebButton6 *boutonAuto(QWidget *parent, const char *nom, const QString &texte)
{
    auto *b = nomme(new ZebButton6(texte, parent), nom);
    b->setMinimumHeight(py(375));
    return b;
}

QGroupBox *cadre(QWidget *parent, const char *nom, const QString &titre)
{
    return nomme(new QGroupBox(titre, parent), nom);
}

// A combo shows the entry of that text (the text itself when it is editable).
void montre(QComboBox *c, const QString &texte)
{
    // MatchFixedString ignores case, so "paris" selects "Paris". When nothing matches, a combo
    // that is not editable keeps its current entry, so its list must be filled before this is
    // called.
    const int i = c->findText(texte, Qt::MatchFixedString);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(texte);
}

// Rows are read from top to bottom, and that order is the column order that memoriseColonneTmp
// stores.
QStringList textes(const QListWidget *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

// The main window may not have supplied this function; an empty order is then passed on to the
// column helpers.
std::vector<int16_t> ordreDefaut(bool plein)
{
    return optionsLink.ordreDefaut ? optionsLink.ordreDefaut(plein) : std::vector<int16_t>{};
}

int32_t valeur(const QCheckBox *c)
{
    return c->isChecked() ? 1 : 0;
}

} // namespace

frmOptions::frmOptions(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    appliqueFondFenetre(this);
    construit();
    aucunBoutonParDefaut(this);
    Form_Load();
}

void frmOptions::construit()
{
    SSTab1 = nomme(new QTabWidget(this), "SSTab1");
    // The order of these six calls fixes the tab positions. Form_Load replaces the titles by
    // position from its onglets table, so the grids page, at index 3, gets Msg(412). A tab added
    // or moved here must be added or moved there too.
    SSTab1->addTab(ongletDisque(), QStringLiteral("Disque"));
    SSTab1->addTab(ongletDefaut(), QStringLiteral("Défaut"));
    SSTab1->addTab(ongletAffichage(), QStringLiteral("Date, monnaie et affichage"));
    SSTab1->addTab(ongletGrilles(), QStringLiteral("Les grilles"));
    SSTab1->addTab(ongletSecurite(), QStringLiteral("securite"));
    SSTab1->addTab(ongletInternet(), QStringLiteral("internet"));

    cmdOK = boutonAuto(this, "cmdOK", QStringLiteral("OK"));
    cmdAnnuler = boutonAuto(this, "cmdAnnuler", QStringLiteral("Annuler"));
    cmdAppliquer = boutonAuto(this, "cmdAppliquer", QStringLiteral("Appliquer"));
    cmdAide = boutonAuto(this, "cmdAide", QStringLiteral("Aide"));
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    for (ZebButton6 *b : {cmdOK, cmdAnnuler, cmdAppliquer, cmdAide}) {
        b->setMinimumWidth(px(1215));
        boutons->addWidget(b);
    }
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(SSTab1);
    principal->addLayout(boutons);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second keeps the countdown to the next automatic save moving. The first tick
    // comes a second after opening, and until then the label shows its question marks. The timer
    // belongs to the window and ends with it.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmOptions::Timer1_Timer);
    Timer1->start();

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAppliquer, &QPushButton::clicked, this, &frmOptions::cmdAppliquer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmOptions::cmdAide_Click);
}

QWidget *frmOptions::ongletDisque()
{
    // Created without a parent: addTab in construit takes the page over, and the page in turn owns
    // its frames and controls. The other page builders work the same way.
    auto *page = new QWidget;
    auto *enregistrement = cadre(page, "Frame1", QStringLiteral("Enregistrement"));
    chkCopieSauvegarde = case_(enregistrement, "chkCopieSauvegarde", QStringLiteral("Créer une copie de sauvegarde"));
    Label6 = nomme(new QLabel(QStringLiteral("Dossier contenant les copies de sauvegarde:"), enregistrement), "Label6");
    lblSauvegarde = nomme(new QLabel(enregistrement), "lblSauvegarde");
    lblSauvegarde->setFrameShape(QFrame::StyledPanel);
    lblSauvegarde->setMinimumWidth(px(4500));
    cmdChoisir = boutonAuto(enregistrement, "cmdChoisir", QStringLiteral("Choisir"));
    chkEnregistrement =
        case_(enregistrement, "chkEnregistrement", QStringLiteral("Enregistrement automatique toutes les"));
    txtTemps = boiteTexte(enregistrement, "txtTemps", 5);
    Label1 = nomme(new QLabel(QStringLiteral("minutes"), enregistrement), "Label1");
    lblNextSave = nomme(new QLabel(QStringLiteral("Prochaine sauvegarde dans:"), enregistrement), "lblNextSave");
    lblNextSaveVal = nomme(new QLabel(QStringLiteral("??:??:??"), enregistrement), "lblNextSaveVal");
    couleurTexte(lblNextSaveVal, VbColor::rgb(255, 0, 0));
    QFont gras = lblNextSaveVal->font();
    gras.setBold(true);
    lblNextSaveVal->setFont(gras);

    auto *g = new QGridLayout(enregistrement);
    g->addWidget(chkCopieSauvegarde, 0, 0, 1, 4);
    g->addWidget(Label6, 1, 0, 1, 4);
    g->addWidget(lblSauvegarde, 2, 0, 1, 3);
    g->addWidget(cmdChoisir, 2, 3);
    auto *periode = new QHBoxLayout;
    periode->addWidget(chkEnregistrement);
    periode->addWidget(txtTemps);
    periode->addWidget(Label1);
    periode->addStretch();
    g->addLayout(periode, 3, 0, 1, 4);
    auto *prochaine = new QHBoxLayout;
    prochaine->addWidget(lblNextSave);
    prochaine->addWidget(lblNextSaveVal);
    prochaine->addStretch();
    g->addLayout(prochaine, 4, 0, 1, 4);

    auto *chargement = cadre(page, "Frame2", QStringLiteral("Chargement"));
    chkChargement =
        case_(chargement, "chkChargement", QStringLiteral("Chargement dès le lancement du dernier fichier utilisé"));
    chkControle =
        case_(chargement, "chkControle", QStringLiteral("Contrôle des entretiens au chargement d'une base de données"));
    chkDemarrerWindows =
        case_(chargement, "chkDemarrerWindows", QStringLiteral("Lancer Odomia au démarrage de Windows"));
    chkChargeImage = case_(chargement, "chkChargeImage", QStringLiteral("Charger les images des différents boutons"));
    chkAfficheChargementSplash =
        case_(chargement, "chkAfficheChargementSplash",
              QStringLiteral("Affiche la progression du chargement dans la fenêtre de départ"));
    chkRechercheInconnu = case_(chargement, "chkRechercheInconnu", QStringLiteral("recherche les champs inconnus"));
    auto *v = new QVBoxLayout(chargement);
    for (QCheckBox *c : {chkChargement, chkControle, chkDemarrerWindows, chkChargeImage, chkAfficheChargementSplash,
                         chkRechercheInconnu})
        v->addWidget(c);

    // The reference file stays beside the program's per-user files: its
    // frame is kept, hidden, as the design has it.
    Frame8 = cadre(page, "Frame8", QStringLiteral("Dossier contenant le fichier parcours.dat "));
    lblParcoursDatPath = nomme(new QLabel(Frame8), "lblParcoursDatPath");
    cmdChoisirParcoursDat = boutonAuto(Frame8, "cmdChoisirParcoursDat", QStringLiteral("Choisir"));
    auto *h8 = new QHBoxLayout(Frame8);
    h8->addWidget(lblParcoursDatPath, 1);
    h8->addWidget(cmdChoisirParcoursDat);
    Frame8->hide();

    auto *l = new QVBoxLayout(page);
    l->addWidget(enregistrement);
    l->addWidget(chargement);
    l->addWidget(Frame8);
    l->addStretch();

    // toggled also fires when code calls setChecked, but only if the state changes. A box that
    // starts unticked and stays so sends nothing, which is why Form_Load sets the enabled states
    // itself as well.
    connect(chkCopieSauvegarde, &QCheckBox::toggled, this, [this](bool on) {
        cmdChoisir->setEnabled(on);
        Label6->setEnabled(on);
    });
    connect(chkEnregistrement, &QCheckBox::toggled, txtTemps, &QWidget::setEnabled);
    // Both boxes decide whether starting with Windows is offered, so a change of either one reruns
    // the same test.
    connect(chkChargement, &QCheckBox::toggled, this, &frmOptions::majDemarrerWindows);
    connect(chkControle, &QCheckBox::toggled, this, &frmOptions::majDemarrerWindows);
    connect(cmdChoisir, &QPushButton::clicked, this, &frmOptions::cmdChoisir_Click);
    connect(cmdChoisirParcoursDat, &QPushButton::clicked, this, &frmOptions::cmdChoisirParcoursDat_Click);
    return page;
}

QWidget *frmOptions::ongletDefaut()
{
    auto *page = new QWidget;
    auto *defaut = cadre(page, "Frame3", QStringLiteral("Par défaut..."));
    cboVehicule = combo(defaut, "cboVehicule", true);
    cboPays = combo(defaut, "cboPays", true);
    cboDepartement = combo(defaut, "cboDepartement", true);
    cboVille = combo(defaut, "cboVille", true);
    auto *g = new QGridLayout(defaut);
    const std::pair<const char *, QComboBox *> lignes[] = {
        {"Véhicule:", cboVehicule}, {"Pays:", cboPays}, {"Département:", cboDepartement}, {"Ville:", cboVille}};
    int r = 0;
    for (const auto &[texte, c] : lignes) {
        // The label's name comes from its combo's name with the first three letters replaced:
        // "cboPays" gives "lblPays". The combos must therefore keep a three-letter prefix.
        g->addWidget(nomme(new QLabel(QString::fromUtf8(texte), defaut), "lbl" + c->objectName().mid(3)), r, 0);
        // r is raised only here, after the label was placed, so label and combo share a row.
        g->addWidget(c, r++, 1);
    }
    // These combos send their key releases to eventFilter, which completes the typed text and
    // refreshes the lists that depend on it.
    for (QComboBox *c : {cboVehicule, cboPays, cboDepartement, cboVille})
        c->installEventFilter(this);

    auto *parcours =
        cadre(page, "Frame4", QStringLiteral("Les différents parcours dépendant de la date entre 2 pleins"));
    txtParcoursInfJour = boiteTexte(parcours, "txtParcoursInfJour", 4);
    txtParcoursMilieuMaxJour = boiteTexte(parcours, "txtParcoursMilieuMaxJour", 4);
    lblMilieuJour = nomme(new QLabel(QStringLiteral("Entre 2 et"), parcours), "lblMilieuJour");
    lblSupJour = nomme(new QLabel(QStringLiteral("Supérieur à 7 jours, le parcours est:"), parcours), "lblSupJour");
    cboParcoursInf = combo(parcours, "cboParcoursInf", false);
    cboParcoursMilieu = combo(parcours, "cboParcoursMilieu", false);
    cboParcoursSup = combo(parcours, "cboParcoursSup", false);
    auto *gp = new QGridLayout(parcours);
    gp->addWidget(nomme(new QLabel(QStringLiteral("Inférieur à"), parcours), "Label8"), 0, 0);
    gp->addWidget(txtParcoursInfJour, 0, 1);
    gp->addWidget(nomme(new QLabel(QStringLiteral("jour(s), le parcours est:"), parcours), "Label9"), 0, 2);
    gp->addWidget(cboParcoursInf, 0, 3);
    gp->addWidget(lblMilieuJour, 1, 0);
    gp->addWidget(txtParcoursMilieuMaxJour, 1, 1);
    gp->addWidget(nomme(new QLabel(QStringLiteral("jours, le parcours est:"), parcours), "Label10"), 1, 2);
    gp->addWidget(cboParcoursMilieu, 1, 3);
    gp->addWidget(lblSupJour, 2, 0, 1, 3);
    gp->addWidget(cboParcoursSup, 2, 3);
    // textEdited reports only the user's typing. textChanged would also fire when
    // afficheParcoursJours rewrites both boxes, and the handler would call itself again.
    for (QLineEdit *b : {txtParcoursInfJour, txtParcoursMilieuMaxJour})
        connect(b, &QLineEdit::textEdited, this, [this, b] { txtParcoursJour_Change(b); });

    chkImpression = case_(page, "chkImpression", QStringLiteral("Impression en Noir et Blanc"));
    chkConfirmQuitter = case_(page, "chkConfirmQuitter", QStringLiteral("demande confirmation qd quitte"));
    chkAfficheChampSupplementaire = case_(page, "chkAfficheChampSupplementaire", QStringLiteral("affiche champs sup"));
    chkClasseurPlein = case_(page, "chkClasseurPlein", QStringLiteral("affiche classeur plein defaut"));
    // This box writes its setting on the spot and has no field in saisie. clicked is used rather
    // than toggled, so that Form_Load's setChecked does not write the setting back.
    connect(chkImpression, &QCheckBox::clicked, this, [this] { GLImpressionDef = valeur(chkImpression); });
    Label17 = nomme(new QLabel(QStringLiteral("Calculatrice"), page), "Label17");
    Text1 = boiteTexte(page, "Text1");
    cmdChoisirCalculatrice = boutonAuto(page, "cmdChoisirCalculatrice", QStringLiteral("Choisir"));
    connect(cmdChoisirCalculatrice, &QPushButton::clicked, this, &frmOptions::cmdChoisirCalculatrice_Click);

    auto *l = new QVBoxLayout(page);
    l->addWidget(defaut);
    l->addWidget(parcours);
    for (QCheckBox *c : {chkImpression, chkConfirmQuitter, chkAfficheChampSupplementaire, chkClasseurPlein})
        l->addWidget(c);
    l->addWidget(Label17);
    auto *calc = new QHBoxLayout;
    calc->addWidget(Text1, 1);
    calc->addWidget(cmdChoisirCalculatrice);
    l->addLayout(calc);
    l->addStretch();

    // activated fires only when the user picks an entry. The selections made by chargeLieux
    // therefore do not trigger these handlers, which would move the department and the town back
    // to their first entries.
    connect(cboPays, &QComboBox::activated, this, &frmOptions::cboPays_Click);
    connect(cboDepartement, &QComboBox::activated, this, &frmOptions::cboDepartement_Click);
    return page;
}

QWidget *frmOptions::ongletAffichage()
{
    auto *page = new QWidget;
    auto *date = cadre(page, "Frame5", QStringLiteral("Date"));
    cboFormatDate = combo(date, "cboFormatDate", false);
    auto *ld = new QHBoxLayout(date);
    ld->addWidget(nomme(new QLabel(QStringLiteral("Format de la date"), date), "Label11"));
    ld->addWidget(cboFormatDate, 1);
    connect(cboFormatDate, &QComboBox::activated, this, &frmOptions::cboFormatDate_Click);

    auto *monnaie = cadre(page, "Frame6", QStringLiteral("Monnaie"));
    cboMonnaiePrincipale = combo(monnaie, "cboMonnaiePrincipale", false);
    cboMonnaieSecondaire = combo(monnaie, "cboMonnaieSecondaire", false);
    txtTaux = boiteTexte(monnaie, "txtTaux", 10);
    lblDecimale = nomme(new QLabel(monnaie), "lblDecimale");
    lblDecimalePompe = nomme(new QLabel(monnaie), "lblDecimalePompe");
    cmdDecMoins = boutonAuto(monnaie, "cmdDecMoins", QStringLiteral("-"));
    cmdDecPlus = boutonAuto(monnaie, "cmdDecPlus", QStringLiteral("+"));
    cmdDecMoinsPompe = boutonAuto(monnaie, "cmdDecMoinsPompe", QStringLiteral("-"));
    cmdDecPlusPompe = boutonAuto(monnaie, "cmdDecPlusPompe", QStringLiteral("+"));
    auto *gm = new QGridLayout(monnaie);
    gm->addWidget(nomme(new QLabel(QStringLiteral("Monnaie principale:"), monnaie), "Label12"), 0, 0);
    gm->addWidget(cboMonnaiePrincipale, 0, 1, 1, 3);
    gm->addWidget(nomme(new QLabel(QStringLiteral("Monnaie secondaire:"), monnaie), "Label13"), 1, 0);
    gm->addWidget(cboMonnaieSecondaire, 1, 1, 1, 3);
    gm->addWidget(nomme(new QLabel(QStringLiteral("Taux de conversion:"), monnaie), "Label14"), 2, 0);
    gm->addWidget(txtTaux, 2, 1, 1, 3, Qt::AlignLeft);
    gm->addWidget(nomme(new QLabel(QStringLiteral("nombre de decimale"), monnaie), "Label15"), 3, 0);
    gm->addWidget(cmdDecMoins, 3, 1);
    gm->addWidget(lblDecimale, 3, 2, Qt::AlignCenter);
    gm->addWidget(cmdDecPlus, 3, 3);
    gm->addWidget(nomme(new QLabel(QStringLiteral("nombre de decimale a la pompe"), monnaie), "Label16"), 4, 0);
    gm->addWidget(cmdDecMoinsPompe, 4, 1);
    gm->addWidget(lblDecimalePompe, 4, 2, Qt::AlignCenter);
    gm->addWidget(cmdDecPlusPompe, 4, 3);
    const std::pair<ZebButton6 *, std::pair<QLabel *, int>> compteurs[] = {
        {cmdDecMoins, {lblDecimale, -1}},
        {cmdDecPlus, {lblDecimale, 1}},
        {cmdDecMoinsPompe, {lblDecimalePompe, -1}},
        {cmdDecPlusPompe, {lblDecimalePompe, 1}},
    };
    // The label itself stores the count: a click reads its number, passes it with a step of -1 or
    // 1 to decimaleSuivante and writes the result back, and saisie reads it from there later. The
    // init captures copy the label pointer and the step, because compteurs is gone when the button
    // is clicked.
    for (const auto &[b, cible] : compteurs) {
        b->setFixedWidth(px(450));
        connect(b, &QPushButton::clicked, this, [label = cible.first, pas = cible.second] {
            label->setText(QString::number(decimaleSuivante(label->text().toInt(), pas)));
        });
    }

    auto *molette = cadre(page, "Frame7", QStringLiteral("molette de la souris "));
    txtMolette = boiteTexte(molette, "txtMolette", 4);
    // eventFilter checks that the entry is a number when the user leaves the box.
    txtMolette->installEventFilter(this);
    auto *lm = new QHBoxLayout(molette);
    lm->addWidget(nomme(new QLabel(QStringLiteral("nombre de lignes par cran"), molette), "Label18"));
    lm->addWidget(txtMolette);
    lm->addStretch();

    auto *l = new QVBoxLayout(page);
    l->addWidget(date);
    l->addWidget(monnaie);
    l->addWidget(molette);
    l->addStretch();
    return page;
}

QWidget *frmOptions::ongletGrilles()
{
    auto *page = new QWidget;
    auto *choix = cadre(page, "Frame9", QStringLiteral("Sélectionnez la grille "));
    optPlein = nomme(new QRadioButton(QStringLiteral("La grille des pleins"), choix), "optPlein");
    optDepense = nomme(new QRadioButton(QStringLiteral("La grille des dépenses"), choix), "optDepense");
    // One of the two must be checked before Form_Load calls rempliColonnes, which reads this
    // button to know which grid to list.
    optPlein->setChecked(true);
    auto *lc = new QHBoxLayout(choix);
    lc->addWidget(optPlein);
    lc->addWidget(optDepense);
    connect(optPlein, &QRadioButton::clicked, this, &frmOptions::optPlein_Click);
    connect(optDepense, &QRadioButton::clicked, this, &frmOptions::optDepense_Click);

    auto *colonnes = cadre(page, "Frame11", QStringLiteral("Les colonnes "));
    lstAfficher = nomme(new QListWidget(colonnes), "lstAfficher");
    lstDisponible = nomme(new QListWidget(colonnes), "lstDisponible");
    for (QListWidget *liste : {lstAfficher, lstDisponible})
        liste->setMinimumSize(px(2600), py(2200));
    cmdUp = boutonAuto(colonnes, "cmdUp", QStringLiteral("Monter"));
    cmdDown = boutonAuto(colonnes, "cmdDown", QStringLiteral("Descendre"));
    cmdUp->setIcon(icone(QStringLiteral("monter")));
    cmdDown->setIcon(icone(QStringLiteral("descendre")));
    auto *gc = new QGridLayout(colonnes);
    gc->addWidget(nomme(new QLabel(QStringLiteral("A afficher"), colonnes), "Label19"), 0, 0);
    gc->addWidget(nomme(new QLabel(QStringLiteral("Disponibles"), colonnes), "Label20"), 0, 2);
    gc->addWidget(lstAfficher, 1, 0, 3, 1);
    gc->addWidget(cmdUp, 1, 1);
    gc->addWidget(cmdDown, 2, 1);
    gc->addWidget(lstDisponible, 1, 2, 3, 1);
    connect(cmdUp, &QPushButton::clicked, this, &frmOptions::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmOptions::cmdDown_Click);
    // Moves the double-clicked column to the end of the other list. takeItem releases the item
    // from its list and addItem hands it to the new one, so the same object changes owner and
    // nothing is freed or copied. An entry with an empty text stays where it is.
    auto deplace = [](QListWidget *de, QListWidget *vers) {
        QListWidgetItem *item = de->currentItem();
        if (item && !item->text().isEmpty())
            vers->addItem(de->takeItem(de->row(item)));
    };
    connect(lstAfficher, &QListWidget::itemDoubleClicked, this,
            [this, deplace] { deplace(lstAfficher, lstDisponible); });
    connect(lstDisponible, &QListWidget::itemDoubleClicked, this,
            [this, deplace] { deplace(lstDisponible, lstAfficher); });

    chkImmat_grille = case_(page, "chkImmat_grille", QStringLiteral("Affiche l'immat"));
    txtSymboleRetourChariotCommentaire = boiteTexte(page, "txtSymboleRetourChariotCommentaire", 2);
    txtSymboleRetourChariotCommentaire->setMaxLength(1);
    auto *lblSymbole =
        nomme(new QLabel(QStringLiteral("Symbole indiquant un saut de ligne dans les commentaires des grilles"), page),
              "lblSymbole");
    lblSymbole->setToolTip(
        QStringLiteral("Sans symbole, les commentaires seront mis sur la même ligne à l'impression"));
    txtHauteurLigne = boiteTexte(page, "txtHauteurLigne", 5);
    txtHauteurLigne->installEventFilter(this);
    cmdHauteurLigne = boutonAuto(page, "cmdHauteurLigne", QStringLiteral("Hauteur lignes"));
    cmdReziseGrille = boutonAuto(page, "cmdReziseGrille", QStringLiteral("même taille pour toutes les colonnes"));
    connect(cmdHauteurLigne, &QPushButton::clicked, this, &frmOptions::cmdHauteurLigne_Click);
    connect(cmdReziseGrille, &QPushButton::clicked, this, &frmOptions::cmdReziseGrille_Click);

    auto *cadreCouleurs = cadre(page, "Frame12", QStringLiteral("Couleurs "));
    auto *gcc = new QGridLayout(cadreCouleurs);
    // One pass creates the label, its name and its click handler from the same index. i is
    // captured by value, so each label keeps its own number after the loop ends.
    for (int i = 0; i < kNbCouleursGrille; ++i) {
        lblCouleurs[i] =
            nomme(new LabelCliquable(QString::fromUtf8(kTextesCouleurs[i]), cadreCouleurs), kNomsCouleurs[i]);
        lblCouleurs[i]->setCursor(Qt::PointingHandCursor);
        gcc->addWidget(lblCouleurs[i], i, 0, 1, 2);
        connect(lblCouleurs[i], &LabelCliquable::Click, this, [this, i] { lblCouleur_Click(i); });
    }
    chkCouleurVehiculeGrille =
        case_(cadreCouleurs, "chkCouleurVehiculeGrille", QStringLiteral("couleur des véhicules"));
    cmdCouleur = boutonAuto(cadreCouleurs, "cmdCouleur", QStringLiteral("Couleur"));
    // The labels fill rows 0 to kNbCouleursGrille - 1, so this is the first free row and it
    // follows the tables when a colour is added.
    gcc->addWidget(chkCouleurVehiculeGrille, kNbCouleursGrille, 0);
    gcc->addWidget(cmdCouleur, kNbCouleursGrille, 1);
    connect(cmdCouleur, &QPushButton::clicked, this, &frmOptions::cmdCouleur_Click);

    auto *l = new QGridLayout(page);
    l->addWidget(choix, 0, 0);
    l->addWidget(colonnes, 1, 0, 4, 1);
    l->addWidget(cadreCouleurs, 0, 1, 2, 2);
    l->addWidget(chkImmat_grille, 2, 1, 1, 2);
    auto *symbole = new QHBoxLayout;
    symbole->addWidget(lblSymbole);
    symbole->addWidget(txtSymboleRetourChariotCommentaire);
    symbole->addStretch();
    l->addLayout(symbole, 3, 1, 1, 2);
    auto *hauteur = new QHBoxLayout;
    hauteur->addWidget(txtHauteurLigne);
    hauteur->addWidget(cmdHauteurLigne);
    hauteur->addWidget(cmdReziseGrille);
    hauteur->addStretch();
    l->addLayout(hauteur, 4, 1, 1, 2);
    l->setRowStretch(5, 1);
    return page;
}

QWidget *frmOptions::ongletSecurite()
{
    auto *page = new QWidget;
    auto *frame = cadre(page, "Frame10", QString());
    auto *g = new QGridLayout(frame);
    const char *const textes[] = {"proteger les fonctions d'aministration par un mot de passe",
                                  "proteger les fonctions standard par un mot de passe",
                                  "proteger la lecture par un mot de passe"};
    // chkUseMdp is indexed from 1, while chmChangeMdp, textes and the grid rows start at 0. For i
    // = 2 the loop fills chkUseMdp[2] with textes[1] and chmChangeMdp[1], on row 1. Slot 0 of
    // chkUseMdp is not set here.
    for (int i = 1; i <= 3; ++i) {
        chkUseMdp[i] =
            nomme(new QCheckBox(QString::fromUtf8(textes[i - 1]), frame), QStringLiteral("chkUseMdp(%1)").arg(i));
        chmChangeMdp[i - 1] =
            nomme(new ZebButton6(QStringLiteral("changer"), frame), QStringLiteral("chmChangeMdp(%1)").arg(i - 1));
        chkUseMdp[i]->setEnabled(false);
        chmChangeMdp[i - 1]->setEnabled(false);
        g->addWidget(chkUseMdp[i], i - 1, 0);
        g->addWidget(chmChangeMdp[i - 1], i - 1, 1);
    }
    lblSecuteInfo = nomme(new QLabel(QStringLiteral("info"), page), "lblSecuteInfo");
    lblSecuriteRegle = nomme(new QLabel(QStringLiteral("regle"), page), "lblSecuriteRegle");
    lblSecuriteRegle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    couleurTexte(lblSecuriteRegle, VbColor::rgb(255, 0, 0));
    lblSecuriteExplication = nomme(new QLabel(QStringLiteral("explication"), page), "lblSecuriteExplication");
    for (QLabel *label : {lblSecuteInfo, lblSecuriteRegle, lblSecuriteExplication}) {
        label->setWordWrap(true);
        label->setMinimumWidth(px(6000));
    }
    auto *l = new QVBoxLayout(page);
    l->addWidget(frame);
    l->addWidget(lblSecuteInfo);
    l->addWidget(lblSecuriteRegle);
    l->addWidget(lblSecuriteExplication);
    l->addStretch();
    return page;
}

QWidget *frmOptions::ongletInternet()
{
    auto *page = new QWidget;
    auto *frame = cadre(page, "Frame13", QStringLiteral("données internet"));
    chkInternet = case_(frame, "chkInternet", QStringLiteral("télécharger au démarrage"));
    txtBaril = boiteTexte(frame, "txtBaril");
    // The box only displays the address that Form_Load puts into it; saisie does not read it back.
    txtBaril->setEnabled(false);
    txtBaril->setMinimumWidth(px(6000));
    cmdUpdateDataInternet = boutonAuto(frame, "cmdUpdateDataInternet", QStringLiteral("telecharger"));
    lblStatusDownload = nomme(new QLabel(frame), "lblStatusDownload");
    lblStatusDownload->setWordWrap(true);
    cmdUpdatePlein = boutonAuto(frame, "cmdUpdatePlein", QStringLiteral("updatePlein"));
    chkForcerUpdatePlein = case_(frame, "chkForcerUpdatePlein", QStringLiteral("ecraser les données presentent"));
    auto *g = new QGridLayout(frame);
    g->addWidget(chkInternet, 0, 0, 1, 2);
    g->addWidget(nomme(new QLabel(QStringLiteral("cours baril"), frame), "Label21"), 1, 0, 1, 2);
    g->addWidget(txtBaril, 2, 0, 1, 2);
    g->addWidget(cmdUpdateDataInternet, 3, 0);
    g->addWidget(lblStatusDownload, 3, 1);
    g->addWidget(cmdUpdatePlein, 4, 0);
    g->addWidget(chkForcerUpdatePlein, 4, 1);
    connect(cmdUpdateDataInternet, &QPushButton::clicked, this, &frmOptions::cmdUpdateDataInternet_Click);
    connect(cmdUpdatePlein, &QPushButton::clicked, this, &frmOptions::cmdUpdatePlein_Click);
    auto *l = new QVBoxLayout(page);
    l->addWidget(frame);
    l->addStretch();
    return page;
}

// Copies the settings into the controls. The steps have an order: lists are filled before an entry
// is selected in them, and the texts taken from Msg for the tabs and the security page are set
// after TraduireFeuille has gone over the window, so they are what remains on screen.
void frmOptions::Form_Load()
{
    chkCopieSauvegarde->setChecked(Backup != 0);
    chkEnregistrement->setChecked(AutoSave != 0);
    txtTemps->setText(QString::number(AutoSaveValue));
    cmdChoisir->setEnabled(Backup != 0);
    Label6->setEnabled(Backup != 0);
    txtTemps->setEnabled(AutoSave == 1);
    chkChargement->setChecked(AutoLoad != 0);
    chkControle->setChecked(ControleEntretien != 0);
    chkDemarrerWindows->setChecked(GLLancerWindows != 0);
    // Called directly because the two setChecked calls above send no signal when both boxes stay
    // unticked.
    majDemarrerWindows();
    chkAfficheChargementSplash->setChecked(GLAfficheChargementSplash != 0);

    formatDate = GLCurrentFormatDate;
    for (const QString &exemple : GLExemplesFormatDate)
        cboFormatDate->addItem(exemple);
    // Formats are numbered from 1 and combo entries from 0, so format 3 is entry 2. A stored
    // number outside the list leaves the combo on its first entry, while formatDate keeps the
    // stored value until the user picks one.
    if (formatDate >= 1 && formatDate <= cboFormatDate->count())
        cboFormatDate->setCurrentIndex(formatDate - 1);

    chargeVehicule();
    afficheParcoursJours();
    // Each combo is paired with the stored identifier and the slot to fall back on. If
    // GLParcoursMilieuDef is no longer known, IndexTypeParcoursId gives no positive slot and the
    // combo shows the name in slot 6.
    const std::pair<QComboBox *, std::pair<int16_t, int>> parcours[] = {
        {cboParcoursInf, {GLParcoursInfDef, 1}},
        {cboParcoursMilieu, {GLParcoursMilieuDef, 6}},
        {cboParcoursSup, {GLParcoursSupDef, 4}},
    };
    for (const auto &[c, reglage] : parcours) {
        RempliTypesParcours(c);
        const int16_t slot = IndexTypeParcoursId(reglage.first);
        montre(c, (slot > 0 ? GLLesTypesParcours[slot] : GLLesTypesParcours[reglage.second]).nom.trimmed());
    }
    chargeLieux();
    chargeMonnaies();
    // Seven significant digits in the user's locale: 1.23456789 is shown as 1.234568, with a
    // decimal comma where the locale uses one.
    txtTaux->setText(UserLocale::get().toString(GLTauxConversion, 'g', 7));
    chkImpression->setChecked(GLImpressionDef != 0);

    // The link may be unset; both working orders then stay as they are, and rempliColonnes works
    // from them and the default order.
    if (optionsLink.ordreColonnes) {
        ordrePlein = optionsLink.ordreColonnes(true);
        ordreDepense = optionsLink.ordreColonnes(false);
    }
    rempliColonnes();

    // couleurs starts as a copy of the settings, and each label is painted in its own colour as a
    // sample. Later picks change the copy and the label, not the setting.
    for (int i = 0; i < kNbCouleursGrille; ++i) {
        couleurs[i] = *kReglagesCouleurs[i];
        couleurTexte(lblCouleurs[i], couleurs[i]);
    }
    cheminSauvegarde = GLCheminSauvegarde;
    lblSauvegarde->setText(cheminSauvegarde);
    chkChargeImage->setChecked(GLChargeImageBouton != 0);
    chkRechercheInconnu->setChecked(GLRechercheInconnu != 0);
    cheminParcoursDat = GLCheminParcoursDat;
    lblParcoursDatPath->setText(cheminParcoursDat);

    txtSymboleRetourChariotCommentaire->setText(GLSymboleRetourChariotCommentaire.left(1));
    chkImmat_grille->setChecked(GLAffiche_immatriculation_avec_nom_dans_grille != 0);
    chkConfirmQuitter->setChecked(GLConfirmQuitter != 0);
    chkAfficheChampSupplementaire->setChecked(GLAfficheChampSupplementaire != 0);
    chkClasseurPlein->setChecked(GLClasseurDefautPlein != 0);
    txtMolette->setText(QString::number(GLiNbLigneParCran));
    chkInternet->setChecked(GLDownloadInternet != 0);
    txtBaril->setText(adressePageCoursBaril());
    lblDecimale->setText(QString::number(GLNombreDigitMontant));
    lblDecimalePompe->setText(QString::number(GLNombreDigitMontantPompe));
    txtHauteurLigne->setText(QString::number(GLHauteurLigneGille));

    if (GLChargeImageBouton != 0) {
        const std::pair<ZebButton6 *, const char *> images[] = {
            {cmdAnnuler, "annuler"}, {cmdOK, "oui"},          {cmdAppliquer, "appliquer"},
            {cmdAide, "aide"},       {cmdChoisir, "choisir"}, {cmdChoisirParcoursDat, "choisir"}};
        for (const auto &[b, nom] : images)
            ChargeImageBouton(b, QString::fromLatin1(nom));
    }
    TraduireFeuille(this);
    // Copied after the translation, so the three buttons carry the same translated caption.
    chmChangeMdp[1]->setText(chmChangeMdp[0]->text());
    chmChangeMdp[2]->setText(chmChangeMdp[0]->text());
    lblSecuriteRegle->setText(Msg(711));
    lblSecuriteExplication->setText(Msg(712) + Msg(713));
    // Message numbers in tab order; they must follow the addTab calls in construit.
    const int onglets[] = {379, 386, 404, 412, 702, 771};
    for (int i = 0; i < 6; ++i)
        SSTab1->setTabText(i, Msg(onglets[i]));
    SSTab1->setCurrentIndex(0);
    lblStatusDownload->clear();
    Label17->setText(Msg(601));
    cmdChoisirCalculatrice->setText(Msg(602));
    Text1->setText(GLCalculatrice);
    chkCouleurVehiculeGrille->setChecked(GLCouleurVehiculeGrille != 0);
    // etat goes to appliqueOptions along with the entries. It keeps the vehicle colours as they
    // were when the window opened, and chargeVehicule has already put the default vehicle's
    // identifier in it.
    etat.couleursVehicules = GLLesCouleursVehicules;
}

void frmOptions::chargeVehicule()
{
    RempliVehicules(cboVehicule, true);
    auto premier = [this] {
        if (cboVehicule->count() > 0)
            cboVehicule->setCurrentIndex(0);
    };
    // With no default vehicle the first one is offered; it becomes the
    // default only when the entry is applied.
    if (GLIdVehiculeCourant == -1) {
        // Two cases end on the first vehicle: no default at all (-1), and a default whose
        // identifier no longer leads to a slot of 1 or more.
        premier();
    } else if (const int16_t v = IndexVehicule(GLIdVehiculeCourant); v < 1) {
        premier();
    } else {
        montre(cboVehicule, libelleVehicule(v));
    }
    // The stored identifier is kept, not the vehicle on display. With a default of -1 the combo
    // shows the first vehicle while etat.idVehicule remains -1.
    etat.idVehicule = GLIdVehiculeCourant;
}

// Goes from country to department to town, because each list depends on the choice before it. The
// combos are filled here by hand rather than through cboPays_Click, which would select the first
// department instead of the stored one.
void frmOptions::chargeLieux()
{
    RempliPays(cboPays);
    // The setting itself is corrected, not just the display: a value below 1 becomes 1 as soon as
    // the window opens, even if the user then cancels.
    if (GLPaysDef < 1)
        GLPaysDef = 1;
    const int16_t pays = IndexPaysId(GLPaysDef);
    if (pays > 0)
        montre(cboPays, GLLesPays[pays].nom.trimmed());
    if (GLDepartementDef < 1)
        GLDepartementDef = 1;
    if (pays > 0) {
        cboDepartement->clear();
        // Blank names are skipped, so an entry's position in the combo is not its department
        // number. With slot 2 blank, slot 3 sits at position 1. That is why the selection is made
        // by text.
        for (int d = 1; d <= kNbDepartements; ++d)
            if (const QString nom = GLLesPays[pays].departements[d].trimmed(); !nom.isEmpty())
                cboDepartement->addItem(nom);
        // The raise to 1 above and the cap here keep the subscript between 1 and kNbDepartements,
        // even if the stored number is too large.
        montre(cboDepartement,
               GLLesPays[pays].departements[std::min<int>(GLDepartementDef, kNbDepartements)].trimmed());
    }
    // Takes the country and department from the two combos, so both must already show the right
    // entry.
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    if (GLVilleDef > 0)
        if (const int16_t v = IndexVilleId(GLVilleDef); v > 0)
            montre(cboVille, GLLesVilles[v].nom.trimmed());
}

void frmOptions::chargeMonnaies()
{
    const std::pair<QComboBox *, int16_t> combos[] = {{cboMonnaiePrincipale, GLMonnaiePrincipaleDef},
                                                      {cboMonnaieSecondaire, GLMonnaieSecondaireDef}};
    for (const auto &[c, id] : combos) {
        c->clear();
        // Unnamed currencies are left out, so positions in the combo do not match slots and the
        // choice is made by name through montre.
        for (int i = 1; i <= kNbMonnaies; ++i)
            if (const QString nom = GLLesMonnaies[i].nom.trimmed(); !nom.isEmpty())
                c->addItem(nom);
        // -1 means that no currency is set. It skips the lookup, gives slot 0 and so ends on the
        // first entry, as does an identifier that is not found.
        const int16_t slot = id == -1 ? 0 : IndexMonnaieId(id);
        if (slot > 0)
            montre(c, GLLesMonnaies[slot].nom.trimmed());
        else if (c->count() > 0)
            c->setCurrentIndex(0);
    }
}

// Only the enabled state changes. The tick stays as it was, and saisie reads it even when the box
// is disabled.
void frmOptions::majDemarrerWindows()
{
    chkDemarrerWindows->setEnabled(chkChargement->isChecked() && chkControle->isChecked());
}

// Two settings feed four controls, so they are always rewritten together. With limits 2 and 7 the
// boxes show 2 and 7, the middle line receives "2" and the last line "7", and the three ranges
// still join up.
void frmOptions::afficheParcoursJours()
{
    txtParcoursInfJour->setText(QString::number(GLParcoursInfJour));
    lblMilieuJour->setText(Msg(292, QString::number(GLParcoursInfJour)));
    txtParcoursMilieuMaxJour->setText(QString::number(GLParcoursMilieuJour));
    lblSupJour->setText(Msg(294, QString::number(GLParcoursMilieuJour)));
}

// Runs on each keystroke in either day box. controleJoursParcours returns 0 when the entry is
// accepted; any other value is the message to show, and the setting is then left alone. An
// accepted number goes straight into the setting. As elsewhere in this class, a return inside the
// GLTrap block leaves only that block.
void frmOptions::txtParcoursJour_Change(QLineEdit *box)
{
    const bool inf = box == txtParcoursInfJour;
    GLTrap(inf ? QStringLiteral("txtParcoursInfJour_Change") : QStringLiteral("txtParcoursMilieuMaxJour_Change"), [&] {
        int16_t jours = 0;
        if (const int message = controleJoursParcours(box->text(), jours)) {
            avertit(message, box->objectName());
            return;
        }
        (inf ? GLParcoursInfJour : GLParcoursMilieuJour) = jours;
        // setText sends the cursor to the end of the box. Typing "1" in front of "4" gives "14"
        // with the cursor after the 1; without the restore, the next digit would land after the 4.
        const int position = box->cursorPosition();
        afficheParcoursJours();
        box->setCursorPosition(position);
    });
}

// Shows a message and then takes the user to the control it concerns. controle is the object name
// given when the control was created, so renaming a control means changing the names passed here.
void frmOptions::avertit(int message, const QString &controle)
{
    OrvMesgBox(QStringLiteral("\r\n") + Msg(message), 48, Msg(39));
    if (QWidget *w = findChild<QWidget *>(controle)) {
        // Climbs from the control through its parents until one of them is a tab page; indexOf
        // gives -1 for the frames in between. The page must come forward first, since a control on
        // a hidden page cannot visibly take the focus.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (const int onglet = SSTab1->indexOf(p); onglet >= 0)
                SSTab1->setCurrentIndex(onglet);
        w->setFocus();
    }
}

void frmOptions::rempliColonnes()
{
    const bool plein = optPlein->isChecked();
    // Remembers which grid the two lists now show. The radio buttons cannot tell, because they
    // have already changed when their click handlers run.
    listesDuPlein = plein;
    // The leading :: is required: the member function has the same name and would hide the free
    // one.
    const ListesColonnesGrille listes = ::rempliColonnes(plein ? ordrePlein : ordreDepense, ordreDefaut(plein), plein);
    // addItems appends, so the previous grid's columns must go first.
    lstAfficher->clear();
    lstDisponible->clear();
    lstAfficher->addItems(listes.afficher);
    lstDisponible->addItems(listes.disponibles);
}

// Stores the columns on screen in the working order of the grid named by plein. The caller must
// name the grid the lists show at that moment, otherwise one grid's columns would be saved under
// the other.
void frmOptions::memoriseColonneTmp(bool plein)
{
    GLTrap(QStringLiteral("memoriseColonneTmp"),
           [&] { ::memoriseColonneTmp(textes(lstAfficher), plein ? ordrePlein : ordreDepense, ordreDefaut(plein)); });
}

void frmOptions::optPlein_Click()
{
    // clicked also fires on a button that is already selected. Without this test the refuelling
    // columns on screen would be saved as the expense columns.
    if (listesDuPlein)
        return;
    // false, because the lists still hold the expense columns; they are saved before
    // rempliColonnes replaces them.
    memoriseColonneTmp(false);
    rempliColonnes();
}

void frmOptions::optDepense_Click()
{
    if (!listesDuPlein)
        return;
    // The mirror case: the refuelling columns are still on screen and are saved first.
    memoriseColonneTmp(true);
    rempliColonnes();
}

void frmOptions::cmdUp_Click()
{
    const int i = lstAfficher->currentRow();
    // i < 1 covers both no selection (-1) and the first row, which has nowhere to go.
    if (i < 1 || lstAfficher->item(i)->text().isEmpty())
        return;
    lstAfficher->insertItem(i - 1, lstAfficher->takeItem(i));
    lstAfficher->setCurrentRow(i - 1);
}

void frmOptions::cmdDown_Click()
{
    const int i = lstAfficher->currentRow();
    if (i < 0 || i >= lstAfficher->count() - 1 || lstAfficher->item(i)->text().isEmpty())
        return;
    // takeItem runs before the insertion and shortens the list, so i + 1 is one place lower and
    // not two. With A, B, C and row 0, taking A leaves B, C, and inserting at 1 gives B, A, C.
    lstAfficher->insertItem(i + 1, lstAfficher->takeItem(i));
    lstAfficher->setCurrentRow(i + 1);
}

// Takes a snapshot of the entries without judging them: numbers such as the period, the rate and
// the lines per notch stay as text for controleOptions to check. Column orders, colours, date
// format and folders come from the members, so memoriseColonneTmp must have run first, or the last
// column moves would be missing.
SaisieOptions frmOptions::saisie() const
{
    SaisieOptions s;
    s.backup = valeur(chkCopieSauvegarde);
    s.autoSave = valeur(chkEnregistrement);
    s.autoLoad = valeur(chkChargement);
    s.controleEntretien = valeur(chkControle);
    s.lancerWindows = valeur(chkDemarrerWindows);
    s.chargeImage = valeur(chkChargeImage);
    s.afficheSplash = valeur(chkAfficheChargementSplash);
    s.rechercheInconnu = valeur(chkRechercheInconnu);
    s.periode = txtTemps->text();
    s.cheminSauvegarde = cheminSauvegarde;
    s.cheminParcoursDat = cheminParcoursDat;
    s.vehicule = cboVehicule->currentText();
    s.pays = cboPays->currentText();
    s.departement = cboDepartement->currentText();
    s.ville = cboVille->currentText();
    s.parcoursInf = cboParcoursInf->currentText();
    s.parcoursMilieu = cboParcoursMilieu->currentText();
    s.parcoursSup = cboParcoursSup->currentText();
    s.confirmQuitter = valeur(chkConfirmQuitter);
    s.champSupplementaire = valeur(chkAfficheChampSupplementaire);
    s.classeurPlein = valeur(chkClasseurPlein);
    s.calculatrice = Text1->text();
    s.formatDate = formatDate;
    s.monnaiePrincipale = cboMonnaiePrincipale->currentText();
    s.monnaieSecondaire = cboMonnaieSecondaire->currentText();
    s.taux = txtTaux->text();
    s.decimales = lblDecimale->text().toInt();
    s.decimalesPompe = lblDecimalePompe->text().toInt();
    s.lignesParCran = txtMolette->text();
    s.colPlein = ordrePlein;
    s.colDepense = ordreDepense;
    s.immatriculation = valeur(chkImmat_grille);
    s.couleurVehiculeGrille = valeur(chkCouleurVehiculeGrille);
    s.symbole = txtSymboleRetourChariotCommentaire->text();
    s.couleurs = couleurs;
    s.internet = valeur(chkInternet);
    return s;
}

bool frmOptions::Apply()
{
    // Becomes true only at the end of the block. A refusal, or an error that ends the block early,
    // leaves it false, and cmdOK_Click then keeps the window open.
    bool applique = false;
    GLTrap(QStringLiteral("Apply"), [&] {
        // The columns on screen exist only in the list until this call copies them into the
        // working order that saisie reads.
        memoriseColonneTmp(optPlein->isChecked());
        const SaisieOptions s = saisie();
        if (const RefusOptions refus = controleOptions(s)) {
            // A refusal with flags 64 is shown as a plain message. The others name a control, and
            // avertit brings it forward for correction.
            if (refus.flags == 64)
                OrvMesgBox(Msg(refus.message), 64, Msg(1));
            else
                avertit(refus.message, refus.controle);
            return;
        }
        const EffetsOptions effets = appliqueOptions(s, etat);
        // This is a warning, not a refusal: the other options have been applied, the result is
        // still true and "OK" closes the window.
        if (effets.monnaieSecondaireInconnue)
            avertit(175, QStringLiteral("cboMonnaieSecondaire"));
        applique = true;
    });
    return applique;
}

void frmOptions::cmdOK_Click()
{
    // A refused entry keeps the window open on the control to correct.
    if (Apply())
        accept();
}

void frmOptions::cmdAppliquer_Click()
{
    Apply();
}

void frmOptions::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10008);
}

void frmOptions::cmdChoisir_Click()
{
    GLTrap(QStringLiteral("cmdChoisir_Click (Feuille frmOptions)"), [&] {
        OrvMesgBox(Msg(687), 32, QStringLiteral("Message"));
        const QString dossier = GLChoisirDossier(mainWindowLink.fenetre ? mainWindowLink.fenetre : this);
        if (dossier.isEmpty())
            return;
        // The backup folder may not be the one that holds the reference file. The choice is then
        // dropped and the earlier folder stays.
        if (dossier == GLCheminParcoursDat) {
            OrvMesgBox(Msg(673), 48, Msg(2));
        } else {
            // Only the working copy and its label change here; the setting waits for Apply.
            cheminSauvegarde = dossier;
            lblSauvegarde->setText(dossier);
        }
    });
    // Outside the block, so the main window's message is emptied after a cancel or a refusal too.
    MainWindowLink::call(mainWindowLink.message, QString());
}

void frmOptions::cmdChoisirParcoursDat_Click()
{
    GLTrap(QStringLiteral("cmdChoisir_Click (Feuille frmOptions)"), [&] {
        MainWindowLink::call(mainWindowLink.message, Msg(165));
        const QString dossier = GLChoisirDossier(this);
        if (!dossier.isEmpty()) {
            cheminParcoursDat = dossier;
            lblParcoursDatPath->setText(dossier);
        }
    });
    MainWindowLink::call(mainWindowLink.message, QString());
}

void frmOptions::cmdChoisirCalculatrice_Click()
{
    MainWindowLink::call(mainWindowLink.message, Msg(169));
    try {
        // When openFileName throws, the assignment below is skipped and the box keeps its earlier
        // path. Both ways out empty the main window's message; the error path does so before
        // GLFileErrors reports the problem.
        const QString fichier = Modal::openFileName(this, Msg(601), Text1->text(), Msg(601) + QStringLiteral(" (*)"));
        Text1->setText(fichier);
        MainWindowLink::call(mainWindowLink.message, QString());
    } catch (const VbError &e) {
        MainWindowLink::call(mainWindowLink.message, QString());
        GLFileErrors(e, Msg(601));
    }
}

void frmOptions::cmdHauteurLigne_Click()
{
    GLTrap(QStringLiteral("cmdHauteurLigne_Click"), [&] {
        if (!MyIsNumeric(txtHauteurLigne->text())) {
            avertit(895, QStringLiteral("txtHauteurLigne"));
            return;
        }
        // The typed height is brought within bounds, stored at once and written back to the box,
        // so the user sees the value really used. The grids are then told to take it, without
        // waiting for "Appliquer".
        GLHauteurLigneGille = hauteurLigneBornee(MyVal(txtHauteurLigne->text()));
        txtHauteurLigne->setText(QString::number(GLHauteurLigneGille));
        OptionsLink::call(optionsLink.appliqueHauteurLignes);
    });
}

void frmOptions::cmdReziseGrille_Click()
{
    GLTrap(QStringLiteral("cmdReziseGrille_Click"), [] { OptionsLink::call(optionsLink.memeLargeurColonnes, 1000); });
}

void frmOptions::lblCouleur_Click(int index)
{
    // The dialog starts on the colour in force; a cancelled choice is silent.
    try {
        // A cancelled choice throws before the assignment, so couleurs keeps its earlier value.
        // The dialog opens on the stored setting: after a first pick that was not applied, a
        // second click starts again from the old colour.
        couleurs[index] = Modal::colourChoice(this, *kReglagesCouleurs[index]);
        couleurTexte(lblCouleurs[index], couleurs[index]);
    } catch (const VbError &) {
    }
}

void frmOptions::cmdCouleur_Click()
{
    choisitCouleurs(this);
}

void frmOptions::cboPays_Click()
{
    // The order matters: the departments are replaced and one is selected before the towns are
    // listed, because rempliCBOVille reads both combos.
    RempliDepartements(cboPays, cboDepartement);
    if (cboDepartement->count() > 0)
        cboDepartement->setCurrentIndex(0);
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    if (cboVille->count() > 0)
        cboVille->setCurrentIndex(0);
    // An empty palette drops any colours set on this combo alone and returns it to those it
    // inherits.
    cboPays->setPalette(QPalette());
}

void frmOptions::cboDepartement_Click()
{
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    if (cboVille->count() > 0)
        cboVille->setCurrentIndex(0);
}

void frmOptions::cboFormatDate_Click()
{
    const int i = cboFormatDate->findText(cboFormatDate->currentText());
    // Back to numbering from 1, as in Form_Load: entry 2 is format 3.
    if (i >= 0)
        formatDate = static_cast<int16_t>(i + 1);
}

// Does two jobs for the watched controls: it checks the two number boxes when they lose the focus,
// and it completes the text of the location and vehicle combos when a key is released.
bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // A box left for another control of the window (not for a message box).
    if (event->type() == QEvent::FocusOut && isActiveWindow()) {
        const auto raison = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab, Shift+Tab and the mouse count as leaving the box. A focus lost for another
        // reason, such as a menu or a change of window, brings no message.
        const bool quitte =
            raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason || raison == Qt::MouseFocusReason;
        // The warning waits for the event loop, so the focus change is finished before a box opens
        // and avertit moves the focus back. Opened from inside the event, the box would interfere
        // with the change still in progress.
        if (quitte && watched == txtMolette && !MyIsNumeric(txtMolette->text()))
            QTimer::singleShot(0, this, [this] { avertit(686, QStringLiteral("txtMolette")); });
        else if (quitte && watched == txtHauteurLigne && !MyIsNumeric(txtHauteurLigne->text()))
            QTimer::singleShot(0, this, [this] { avertit(895, QStringLiteral("txtHauteurLigne")); });
    }
    if (event->type() == QEvent::KeyRelease)
        if (auto *c = qobject_cast<QComboBox *>(watched)) {
            const auto *touche = static_cast<QKeyEvent *>(event);
            const int16_t code = VbInput::keyCode(*touche);
            AutoCompleteCombo(code, VbInput::shift(touche->modifiers()), c);
            // True when the text, after completion, is exactly the selected entry and not just
            // part of a name.
            const bool choisi = c->currentIndex() >= 0 && c->itemText(c->currentIndex()) == c->currentText();
            // Codes 37 to 40 do not refresh the dependent lists. A department refreshes the towns
            // at each other key, even on a partial name, while a country must match an entry
            // first, since its handler replaces both the departments and the towns.
            if (c == cboDepartement && !(code >= 37 && code <= 40))
                cboDepartement_Click();
            else if (choisi && c == cboPays && !(code >= 37 && code <= 40))
                cboPays_Click();
        }
    // The filter only watches; passing the event on lets the box react to it as usual.
    return QDialog::eventFilter(watched, event);
}

void frmOptions::Timer1_Timer()
{
    // With no data file open or automatic saving off there is nothing to count down, and the label
    // keeps its last text.
    if (GLNomBase == QLatin1String("Vide") || AutoSave != 1)
        return;
    const int32_t sauvegarde = GLHeureEnSecondes(GLHeureProchaineSauvegarde.heure);
    const int32_t maintenant = GLHeureEnSecondes(Ole::now());
    // Both times are seconds within a day, so a save due after midnight gives a negative
    // difference. At 23:58 (86280) with a save due at 00:05 (300), the result is -85980, and
    // adding the 86400 seconds of a day gives 420, or seven minutes.
    int32_t reste = sauvegarde - maintenant;
    if (maintenant >= sauvegarde)
        reste += 86400;
    lblNextSaveVal->setText(GLSecondesEnHeure(reste));
}

void frmOptions::cmdUpdatePlein_Click()
{
    MajPrixBaril(chkForcerUpdatePlein->isChecked());
}

void frmOptions::cmdUpdateDataInternet_Click()
{
    // The window stays usable while the files come and are converted; the
    // button waits for the chain's end before it can start another.
    setCursor(Qt::BusyCursor);
    cmdUpdateDataInternet->setEnabled(false);
    // Both callbacks run after this slot has returned, so they work on members through this and
    // use no local variable. The second one restores the cursor and the button at the end of the
    // chain.
    telechargeDonneesMarche(
        this,
        [this](const QString &statut) {
            lblStatusDownload->setText(statut);
            // Painted now: the merge that follows some texts runs in one go.
            lblStatusDownload->repaint();
        },
        [this] {
            unsetCursor();
            cmdUpdateDataInternet->setEnabled(true);
        });
}

void mnuOptions_Click()
{
    // A new window for each call, so Form_Load reads the settings afresh and nothing left
    // unapplied in an earlier window comes back.
    frmOptions fenetre(mainWindowLink.fenetre);
    Modal::exec(fenetre);
}
