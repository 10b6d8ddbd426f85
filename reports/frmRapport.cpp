/*
 * Shows the consumption report: the user picks vehicles, a period and a series, and the dialog
 * computes the figures, draws the graph, fills the summary and listings, and exports or prints
 * them. A change of period goes through recalculeTout, which rebuilds tabRapport and then calls
 * recalcule; other choices need recalcule alone. That fills resultat and plage, which drawing,
 * export and printing reuse. Three flags steer the signals: pret holds back computing until the
 * load is far enough, calculEnCours stops re-entry, and selectionEnCours silences changes that the
 * code itself makes.
 */
#include "reports/frmRapport.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Reglages.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/frmImprimer.h"
#include "platform/Ecran.h"
#include "platform/Modal.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/VbColor.h"
#include "platform/ZebButton6.h"
#include "reports/OutilsFenetresRapports.h"
#include "reports/RapportImpression.h"
#include "reports/SortieTexte.h"
#include "statistics/StatistiquesLink.h"
#include "store/Impression.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Rapport");
const QString kPosition = QStringLiteral("Position");

// The lists sort themselves, so a row number says nothing about a vehicle's slot. Vehicles and
// groups are found again by the item's text.
QListWidget *listeCochee(QWidget *parent, const char *nom)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(nom));
    markAsCheckList(l);
    l->setSortingEnabled(true);
    return l;
}

// The radio buttons are stored as these words, the check boxes as 1 or 0.
QString enTexte(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

frmRapport::frmRapport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("frmRapport"));
    setWindowTitle(QStringLiteral("Rapport de consommation"));
    appliqueFondFenetre(this);
    creeControles();
    // The order matters. The controls get their initial states before connecte, so no handler runs
    // on half-built frames; Form_Load comes after it, so the handlers it triggers set the
    // captions, while pret keeps them from computing too early.
    aucunBoutonParDefaut(this);
    connecte();
    Form_Load();
    // The design's size, or what the content needs once the load has
    // filled its texts.
    resize(QSize(px(12690), py(9720)).expandedTo(tailleSansDefilement(*this)));
}

// --- Controls ----------------------------------------------------------------

QGroupBox *frmRapport::creeOptions()
{
    FrameOptions = cree<QGroupBox>(this, "FrameOptions", QStringLiteral("Options"));
    cboVehiculeGroupe = new QComboBox(FrameOptions);
    cboVehiculeGroupe->setObjectName(QStringLiteral("cboVehiculeGroupe"));
    lstVehicule = listeCochee(FrameOptions, "lstVehicule");
    lstGroupe = listeCochee(FrameOptions, "lstGroupe");
    lstGroupe->hide();
    for (QListWidget *l : {lstVehicule, lstGroupe})
        l->setFixedHeight(py(1410));
    cmdSelectionner = cree<ZebButton6>(FrameOptions, "cmdSelectionner", QStringLiteral("Tout sélectionner"));
    cmdDeselectionner = cree<ZebButton6>(FrameOptions, "cmdDeselectionner", QStringLiteral("Tout désélectionner"));
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(cmdSelectionner);
    boutons->addWidget(cmdDeselectionner);
    auto *v = new QVBoxLayout(FrameOptions);
    v->addWidget(cboVehiculeGroupe);
    v->addWidget(lstVehicule);
    v->addWidget(lstGroupe);
    v->addLayout(boutons);
    return FrameOptions;
}

QGroupBox *frmRapport::creePeriode()
{
    FramePeriode = cree<QGroupBox>(this, "FramePeriode", QStringLiteral("Période de temps"));
    chkToutPlein = cree<QCheckBox>(FramePeriode, "chkToutPlein", QStringLiteral("Maximum"));
    chkToutPlein->setChecked(true);
    chkAnnee = cree<QCheckBox>(FramePeriode, "chkAnnee", QStringLiteral("Une année"));
    cboAnnee = new QComboBox(FramePeriode);
    cboAnnee->setObjectName(QStringLiteral("cboAnnee"));
    cmdAnneeMoins = cree<ZebButton6>(FramePeriode, "cmdAnneeMoins", QStringLiteral("-"));
    cmdAnneePlus = cree<ZebButton6>(FramePeriode, "cmdAnneePlus", QStringLiteral("+"));
    // Matches chkAnnee, which starts unticked; from then on chkAnnee_Click keeps these three in
    // step with it.
    for (QWidget *w : {static_cast<QWidget *>(cboAnnee), static_cast<QWidget *>(cmdAnneeMoins),
                       static_cast<QWidget *>(cmdAnneePlus)})
        w->setEnabled(false);
    optAnnee = cree<QRadioButton>(FramePeriode, "optAnnee", QStringLiteral("Année"));
    optMois = cree<QRadioButton>(FramePeriode, "optMois", QStringLiteral("Mois"));
    groupePeriodes = new QButtonGroup(this);
    groupePeriodes->addButton(optAnnee);
    groupePeriodes->addButton(optMois);
    auto *g = new QGridLayout(FramePeriode);
    g->addWidget(chkToutPlein, 0, 0);
    g->addWidget(optAnnee, 0, 1);
    g->addWidget(chkAnnee, 1, 0);
    g->addWidget(optMois, 1, 1);
    auto *annee = new QHBoxLayout;
    annee->addWidget(cmdAnneeMoins);
    annee->addWidget(cboAnnee, 1);
    annee->addWidget(cmdAnneePlus);
    g->addLayout(annee, 2, 0, 1, 2);
    return FramePeriode;
}

QGroupBox *frmRapport::creeGraphique()
{
    FrameGraphique = cree<QGroupBox>(this, "FrameGraphique", QStringLiteral("Choix du graphique"));
    SSTab1 = new QTabWidget(FrameGraphique);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *onglet0 = new QWidget;
    auto *onglet1 = new QWidget;
    optKilometrage = cree<QRadioButton>(onglet0, "optKilometrage", QStringLiteral("Kilométrage"));
    optCout = cree<QRadioButton>(onglet0, "optCout", QStringLiteral("Coût kilométrique"));
    optDepenseCarburant = cree<QRadioButton>(onglet0, "optDepenseCarburant", QStringLiteral("Dépense de carburant"));
    optDepense = cree<QRadioButton>(onglet0, "optDepense", QStringLiteral("Dépenses globales"));
    optDepenseReparation = cree<QRadioButton>(onglet0, "optDepenseReparation", QStringLiteral("Autres dépenses"));
    optRecette = cree<QRadioButton>(onglet0, "optRecette", QStringLiteral("Recettes"));
    optAmortissement = cree<QRadioButton>(onglet1, "optAmortissement", QStringLiteral("Coût réel"));
    chkLog = cree<QCheckBox>(onglet1, "chkLog", QStringLiteral("Echelle Logarithmique"));
    optKilometrageTotal = cree<QRadioButton>(onglet1, "optKilometrageTotal", QStringLiteral("Kilométrage total"));
    optDepenseTotal = cree<QRadioButton>(onglet1, "optDepenseTotal", QStringLiteral("Dépenses totales"));
    optCarburant = cree<QRadioButton>(onglet1, "optCarburant", QStringLiteral("Carburant consommé"));
    chkCarburantCumule = cree<QCheckBox>(onglet1, "chkCarburantCumule", QStringLiteral("En cumulé"));
    auto *g0 = new QGridLayout(onglet0);
    g0->addWidget(optKilometrage, 0, 0);
    g0->addWidget(optCout, 0, 1);
    g0->addWidget(optDepenseCarburant, 1, 0);
    g0->addWidget(optDepense, 1, 1);
    g0->addWidget(optDepenseReparation, 2, 0);
    g0->addWidget(optRecette, 2, 1);
    auto *g1 = new QGridLayout(onglet1);
    g1->addWidget(optAmortissement, 0, 0);
    g1->addWidget(chkLog, 0, 1);
    g1->addWidget(optKilometrageTotal, 1, 0);
    g1->addWidget(optDepenseTotal, 1, 1);
    g1->addWidget(optCarburant, 2, 0);
    g1->addWidget(chkCarburantCumule, 2, 1);
    SSTab1->addTab(onglet0, QStringLiteral("Par période"));
    SSTab1->addTab(onglet1, QStringLiteral("Cumuls"));
    // The series buttons sit on two tabs, and Qt makes radio buttons exclusive only among
    // siblings. This group makes one choice out of all ten, which serieCourante and legendeSerie
    // rely on.
    groupeSeries = new QButtonGroup(this);
    for (QRadioButton *o : {optKilometrage, optCout, optDepenseCarburant, optDepense, optDepenseReparation, optRecette,
                            optAmortissement, optKilometrageTotal, optDepenseTotal, optCarburant})
        groupeSeries->addButton(o);
    optKilometrage->setChecked(true);
    chkInterpoler = cree<QCheckBox>(FrameGraphique, "chkInterpoler", QStringLiteral("Interpolation"));
    chkInterpoler->setChecked(true);
    chkZero = cree<QCheckBox>(FrameGraphique, "chkZero", QStringLiteral("Supprimer les valeurs nulles"));
    chkZero->setChecked(true);
    chkTotal = cree<QCheckBox>(FrameGraphique, "chkTotal", QStringLiteral("Total"));
    cmdCouleur = cree<ZebButton6>(FrameGraphique, "cmdCouleur", QStringLiteral("Couleur"));
    auto *cases = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(chkInterpoler), static_cast<QWidget *>(chkZero),
                       static_cast<QWidget *>(chkTotal), static_cast<QWidget *>(cmdCouleur)})
        cases->addWidget(w);
    auto *h = new QHBoxLayout(FrameGraphique);
    h->addWidget(SSTab1, 1);
    h->addLayout(cases);
    return FrameGraphique;
}

QGroupBox *frmRapport::creeRapport()
{
    FrameRapport = cree<QGroupBox>(this, "FrameRapport", QStringLiteral("Rapport"));
    auto *g = new QGridLayout;
    const char *colonnes[] = {"Min", "Moyenne", "Max"};
    for (int c = 0; c < 3; ++c) {
        auto *titre = cree<QLabel>(FrameRapport, QStringLiteral("lblTitre%1").arg(c).toLatin1().constData(),
                                   QString::fromLatin1(colonnes[c]));
        titre->setAlignment(Qt::AlignCenter);
        g->addWidget(titre, 0, c + 1);
    }
    Label3 = cree<QLabel>(FrameRapport, "Label3", QStringLiteral("Kilomètres"));
    Label5 = cree<QLabel>(FrameRapport, "Label5");
    Label7 = cree<QLabel>(FrameRapport, "Label7");
    const QLabel *libelles[] = {Label3, Label5, Label7};
    const char *prefixes[] = {"lblKm_", "lblDepense_", "lblCout_"};
    for (int r = 0; r < 3; ++r) {
        auto *libelle = const_cast<QLabel *>(libelles[r]);
        libelle->setWordWrap(true);
        g->addWidget(libelle, r + 1, 0);
        const QStringList cellules[3] = {
            {QStringLiteral("min"), QStringLiteral("min_date"), QStringLiteral("min_vehicule")},
            {QStringLiteral("moy")},
            {QStringLiteral("max"), QStringLiteral("max_date"), QStringLiteral("max_vehicule")}};
        for (int c = 0; c < 3; ++c) {
            auto *pile = new QVBoxLayout;
            for (const QString &suffixe : cellules[c]) {
                // The name is both the object name and the key in lblResume, for example "lblKm_"
                // + "min_date" = "lblKm_min_date". montreResultats looks up the computed labels
                // under the same keys, and printing reads the texts back by them, so a renamed
                // suffix has to change in all these places.
                const QString nom = QString::fromLatin1(prefixes[r]) + suffixe;
                auto *l = new QLabel(QStringLiteral("??"), FrameRapport);
                l->setObjectName(nom);
                l->setAlignment(Qt::AlignCenter);
                // Only the figure itself is coloured, green for the minimum and red for the
                // maximum; the date and the vehicle under it keep the normal colour.
                if (suffixe == QLatin1String("min") || suffixe == QLatin1String("max"))
                    l->setStyleSheet(QStringLiteral("color: %1").arg(c == 0 ? "#008000" : "#c00000"));
                if (suffixe == QLatin1String("moy"))
                    l->setStyleSheet(QStringLiteral("font-weight: bold"));
                lblResume[nom] = l;
                pile->addWidget(l);
            }
            g->addLayout(pile, r + 1, c + 1);
        }
    }
    // The overall cost per distance of the selected vehicles, named beside it.
    lblCoutGlobal = cree<QLabel>(FrameRapport, "lblCoutGlobal", QStringLiteral("Sur toute la période"));
    lblCoutGlobal->setWordWrap(true);
    g->addWidget(lblCoutGlobal, 4, 0);
    // Not part of lblResume, so montreResultats fills and hides it separately.
    lblCout = cree<QLabel>(FrameRapport, "lblCout", QStringLiteral("??"));
    lblCout->setAlignment(Qt::AlignCenter);
    g->addWidget(lblCout, 4, 1, 1, 3);
    Label1 = cree<QLabel>(FrameRapport, "Label1", QStringLiteral("Kilométrage"));
    lbldepenses = cree<QLabel>(FrameRapport, "lbldepenses");
    lstKilometrage = new QListWidget(FrameRapport);
    lstKilometrage->setObjectName(QStringLiteral("lstKilometrage"));
    lstDepenses = new QListWidget(FrameRapport);
    lstDepenses->setObjectName(QStringLiteral("lstDepenses"));
    // The listings scroll their periods in their own frames, three lines at
    // least in view, and take the height the window leaves them.
    for (QListWidget *l : {lstKilometrage, lstDepenses})
        l->setMinimumHeight(3 * l->fontMetrics().height() + 2 * l->frameWidth());
    auto *listes = new QGridLayout;
    listes->addWidget(Label1, 0, 0);
    listes->addWidget(lbldepenses, 0, 1);
    listes->addWidget(lstKilometrage, 1, 0);
    listes->addWidget(lstDepenses, 1, 1);
    auto *v = new QVBoxLayout(FrameRapport);
    v->addLayout(g);
    v->addLayout(listes, 1);
    return FrameRapport;
}

void frmRapport::creeControles()
{
    Pic1 = new PictureBox(this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->setMinimumSize(px(6000), py(4500));
    // A picture box takes the button face colour unless told otherwise, so
    // the default white sum curve shows.
    Pic1->setBackColor(static_cast<int32_t>(0x8000000F));
    lblMessage = cree<QLabel>(Pic1, "lblMessage", QStringLiteral("Veuillez patienter SVP..."));
    QFont police(QStringLiteral("Arial"), 24, QFont::Bold);
    lblMessage->setFont(police);
    lblMessage->setStyleSheet(QStringLiteral("color: red; background: palette(tool-tip-base)"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->hide();
    // Installed once lblMessage exists, because the filter places that label at each resize of the
    // picture.
    Pic1->installEventFilter(this);

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(Pic1, 1);
    gauche->addWidget(creeGraphique());
    auto *droite = new QVBoxLayout;
    droite->addWidget(creeOptions());
    droite->addWidget(creePeriode());
    droite->addWidget(creeRapport(), 1);
    auto *haut = new QHBoxLayout;
    haut->addLayout(gauche, 1);
    haut->addLayout(droite);

    cmdOk = cree<ZebButton6>(this, "cmdOk", QStringLiteral("OK"));
    cmdTexte = cree<ZebButton6>(this, "cmdTexte", QStringLiteral("sortie texte"));
    cmdImprimer = cree<ZebButton6>(this, "cmdImprimer", QStringLiteral("Imprimer"));
    cmdAide = cree<ZebButton6>(this, "cmdAide", QStringLiteral("Aide"));
    auto *bas = new QHBoxLayout;
    for (ZebButton6 *b : {cmdOk, cmdTexte, cmdImprimer, cmdAide}) {
        b->setMinimumSize(px(1335), py(495));
        bas->addStretch();
        bas->addWidget(b);
    }
    bas->addStretch();
    contenuDefilant(*this, haut, bas);
}

void frmRapport::connecte()
{
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdTexte, &QPushButton::clicked, this, &frmRapport::cmdTexte_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmRapport::cmdImprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmRapport::cmdAide_Click);
    connect(cmdCouleur, &QPushButton::clicked, this, &frmRapport::cmdCouleur_Click);
    connect(cmdSelectionner, &QPushButton::clicked, this, &frmRapport::cmdSelectionner_Click);
    connect(cmdDeselectionner, &QPushButton::clicked, this, &frmRapport::cmdDeselectionner_Click);
    connect(cmdAnneePlus, &QPushButton::clicked, this, &frmRapport::cmdAnneePlus_Click);
    connect(cmdAnneeMoins, &QPushButton::clicked, this, &frmRapport::cmdAnneeMoins_Click);
    // activated fires only when the user picks an entry, so Form_Load calls the handler itself
    // after setting the index.
    connect(cboVehiculeGroupe, &QComboBox::activated, this, &frmRapport::cboVehiculeGroupe_Click);
    // Fires for changes made by code too: the plus and minus buttons only set the year and leave
    // the recomputation to this connection.
    connect(cboAnnee, &QComboBox::currentIndexChanged, this, [this] { recalculeTout(); });
    // toggled fires for the button that goes off as well as for the one that comes on; testing on
    // gives one recomputation per switch.
    connect(optMois, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            recalculeTout();
    });
    connect(optAnnee, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAnnee_Click();
    });
    connect(chkToutPlein, &QCheckBox::toggled, this, &frmRapport::chkToutPlein_Click);
    connect(chkAnnee, &QCheckBox::toggled, this, &frmRapport::chkAnnee_Click);
    connect(groupeSeries, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *b, bool on) {
        if (on)
            serie_Click(static_cast<QRadioButton *>(b));
    });
    // serie_Click returns at once when the given series is not the chosen one, so this box has an
    // effect only while its own series is shown. The same goes for chkCarburantCumule below.
    connect(chkLog, &QCheckBox::toggled, this, [this] { serie_Click(optAmortissement); });
    connect(chkCarburantCumule, &QCheckBox::toggled, this, [this] { serie_Click(optCarburant); });
    connect(chkZero, &QCheckBox::toggled, this, &frmRapport::recalcule);
    connect(chkTotal, &QCheckBox::toggled, this, &frmRapport::recalcule);
    // optCarburant_Click switches this box on and back by code, with selectionEnCours set; without
    // the test each switch would start a computation of its own.
    connect(chkInterpoler, &QCheckBox::toggled, this, [this] {
        if (!selectionEnCours)
            recalcule();
    });
    connect(lstVehicule, &QListWidget::itemChanged, this, &frmRapport::lstVehicule_Click);
    connect(lstGroupe, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { lstGroupe_ItemCheck(lstGroupe->row(item)); });
}

// --- Loading, settings, geometry ---------------------------------------------

void frmRapport::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load (Feuille frmRapport)"), [&] {
        if (GLChargeImageBouton) {
            const std::pair<ZebButton6 *, const char *> images[] = {
                {cmdOk, "oui"},          {cmdAide, "aide"},        {cmdImprimer, "imprimer"},
                {cmdCouleur, "couleur"}, {cmdSelectionner, "oui"}, {cmdDeselectionner, "annuler"},
                {cmdTexte, "sauver"}};
            for (const auto &[bouton, image] : images)
                ChargeImageBouton(bouton, QString::fromLatin1(image));
        }
        TraduireFeuille(this);
        ChargeImageBouton(cmdAnneePlus, QStringLiteral("calendrier_plus"));
        ChargeImageBouton(cmdAnneeMoins, QStringLiteral("calendrier_moins"));
        litReglages();
        // An index below 1 means the main currency was not found; entry 1 then serves as the
        // fallback.
        int16_t monnaie = IndexMonnaieId(GLMonnaiePrincipaleDef);
        nomMonnaie = GLLesMonnaies[monnaie < 1 ? 1 : monnaie].nom.trimmed();
        Label5->setText(Msg(271) + QStringLiteral(" (") + nomMonnaie + QStringLiteral(")"));
        Label7->setText(Msg(289) + QStringLiteral(" (") + nomMonnaie + QStringLiteral(")"));
        // Button changes during litReglages ran this handler before nomMonnaie was set, and a
        // button that was already checked raised no signal at all. Calling it here sets the
        // captions with the currency name; pret is still false, so nothing is computed.
        serie_Click(static_cast<QRadioButton *>(groupeSeries->checkedButton()));
        {
            // The first item added becomes the current one and would raise currentIndexChanged.
            // The list covers 1990 to 2089, the same range in which changeAnnee wraps.
            const QSignalBlocker bloque(cboAnnee);
            for (int a = 1990; a <= 2089; ++a)
                cboAnnee->addItem(QString::number(a));
            cboAnnee->setCurrentText(QString::number(QDate::currentDate().year()));
        }
        cboVehiculeGroupe->addItems({Msg(546), Msg(547)});
        // Opens on the groups when the main window's box shows something other than Msg(544).
        // Without that box the vehicles are shown.
        const bool groupes =
            mainWindowLink.cboVehiculeGroupe && comboText(mainWindowLink.cboVehiculeGroupe) != Msg(544);
        cboVehiculeGroupe->setCurrentIndex(groupes ? 1 : 0);
        cboVehiculeGroupe_Click();
        // From here on computing is allowed: the currency, the settings, the years and the list
        // are in place. The steps below depend on it, since recalculeTout returns at once while
        // pret is false.
        pret = true;
        {
            // Blocked so that the switch to months doesn't compute by itself; the explicit call
            // below does it once.
            const QSignalBlocker bloque(optMois);
            optMois->setChecked(true);
        }
        recalculeTout();
        // Comes after the first computation because the ticks it changes raise itemChanged, whose
        // handlers call recalcule, and that needs the periods already in tabRapport. In group mode
        // the ticked group also fills the vehicle list on this path.
        copieSelection();
        optCarburant->setText(Msg(600));
        SSTab1->setTabText(0, Msg(682));
        SSTab1->setTabText(1, Msg(683));
        // Relies on the order of Serie: the values up to Recette are the buttons of the first tab,
        // the later ones those of the second.
        const bool premierOnglet = serieCourante() <= Serie::Recette;
        SSTab1->setCurrentIndex(premierOnglet ? 0 : 1);
    });
}

void frmRapport::litReglages()
{
    const std::pair<QRadioButton *, bool> options[] = {
        {optKilometrage, true},        {optCout, false},     {optDepenseCarburant, false}, {optDepense, false},
        {optDepenseReparation, false}, {optRecette, false},  {optAmortissement, false},    {optKilometrageTotal, false},
        {optDepenseTotal, false},      {optCarburant, false}};
    // The buttons are exclusive, so if several are stored as true the last one in this table wins.
    // With nothing stored, the defaults leave optKilometrage chosen.
    for (const auto &[option, defaut] : options)
        if (litBooleen(kSection, option->objectName(), defaut))
            option->setChecked(true);
    const std::pair<QCheckBox *, int16_t> cases[] = {
        {chkInterpoler, 1}, {chkZero, 1}, {chkTotal, 0}, {chkLog, 0}, {chkCarburantCumule, 0}};
    for (const auto &[chk, defaut] : cases)
        chk->setChecked(litEntier(kSection, chk->objectName(), defaut) != 0);
}

// The geometry is stored in twips, not pixels, and showEvent converts it back. The other keys are
// the controls' object names, so renaming a control loses its stored setting.
void frmRapport::ecritReglages()
{
    ecritSimple(kPosition, QStringLiteral("RapportTop"), static_cast<float>(twipsEcran(y())));
    ecritSimple(kPosition, QStringLiteral("RapportLeft"), static_cast<float>(twipsEcran(x())));
    ecritSimple(kPosition, QStringLiteral("RapportHeight"), static_cast<float>(twipsEcran(height())));
    ecritSimple(kPosition, QStringLiteral("RapportWidth"), static_cast<float>(twipsEcran(width())));
    for (QRadioButton *o : {optKilometrage, optCout, optDepenseCarburant, optDepense, optDepenseReparation})
        ecritTexte(kSection, o->objectName(), enTexte(o->isChecked()));
    ecritTexte(kSection, optRecette->objectName(), enTexte(optRecette->isChecked()));
    for (QCheckBox *c : {chkInterpoler, chkZero, chkTotal})
        ecritNombre(kSection, c->objectName(), c->isChecked() ? 1 : 0);
    ecritTexte(kSection, optAmortissement->objectName(), enTexte(optAmortissement->isChecked()));
    ecritNombre(kSection, chkLog->objectName(), chkLog->isChecked() ? 1 : 0);
    for (QRadioButton *o : {optKilometrageTotal, optDepenseTotal, optCarburant})
        ecritTexte(kSection, o->objectName(), enTexte(o->isChecked()));
    ecritNombre(kSection, chkCarburantCumule->objectName(), chkCarburantCumule->isChecked() ? 1 : 0);
}

// The selection of the main window, matched by text (both lists are sorted
// alike, but a text never lands on another vehicle).
void frmRapport::copieSelection()
{
    QListWidget *source = mainWindowLink.lstVehicule;
    if (!source)
        return;
    // isHidden tells whether a list was hidden explicitly. isVisible wouldn't do here: this runs
    // from the constructor, where neither list is on the screen yet.
    QListWidget *cible = lstGroupe->isHidden() ? lstVehicule : lstGroupe;
    for (int j = 0; j < source->count(); ++j) {
        // A text that is missing from the target list is skipped, and target items without a
        // counterpart keep their tick.
        const auto trouves = cible->findItems(source->item(j)->text(), Qt::MatchExactly);
        if (!trouves.isEmpty())
            coche(cible, cible->row(trouves.first()), isItemSelected(source, j));
    }
}

void frmRapport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restored once, when the window first shows: later activations (after
    // the colour or print dialog) leave it where the user put it.
    if (positionRestauree)
        return;
    positionRestauree = true;
    // The size it loads with is the least it keeps, as far as the screen allows.
    setMinimumSize(size().boundedTo(placeSurEcran(*this)));
    const float h = litSimple(kPosition, QStringLiteral("RapportHeight"), 0);
    const float w = litSimple(kPosition, QStringLiteral("RapportWidth"), 0);
    // 0 is the default for a setting that is not there, so without a stored size the window keeps
    // the one from the constructor.
    if (h != 0 && w != 0)
        setGeometry(pixelsEcran(litSimple(kPosition, QStringLiteral("RapportLeft"), 0)),
                    pixelsEcran(litSimple(kPosition, QStringLiteral("RapportTop"), 0)),
                    std::max(pixelsEcran(w), minimumWidth()), std::max(pixelsEcran(h), minimumHeight()));
    // Comes last, since a position stored on another screen arrangement may lie outside the
    // present one.
    gardeSurEcran(*this);
}

bool frmRapport::eventFilter(QObject *watched, QEvent *event)
{
    // The graph is drawn again once the layout has given the picture its
    // new size: the window's own resize comes before it.
    if (watched == Pic1 && event->type() == QEvent::Resize) {
        lblMessage->setGeometry(Pic1->rect());
        // Only draws from the figures already computed; a new size changes none of them. The test
        // skips resizes during the load and those in the middle of a computation, when resultat
        // may be half filled.
        if (pret && !calculEnCours)
            afficher_graph();
    }
    return QDialog::eventFilter(watched, event);
}

void frmRapport::done(int result)
{
    // The OK button, the Escape key and the window's close button all end here, so this is the one
    // place that saves. fermee keeps a second call from writing again, and a Tag of "NO" closes
    // without saving.
    if (!fermee) {
        fermee = true;
        if (Tag != QLatin1String("NO"))
            ecritReglages();
    }
    QDialog::done(result);
}

// --- Computing ----------------------------------------------------------------

Serie frmRapport::serieCourante() const
{
    // The order must match the Serie enum, as the position is cast to it: optCout at index 1 gives
    // the Serie of value 1. seriesTitre in cmdImprimer_Click follows the same order.
    const QRadioButton *options[] = {optKilometrage,       optCout,     optDepenseCarburant, optDepense,
                                     optDepenseReparation, optRecette,  optAmortissement,    optKilometrageTotal,
                                     optDepenseTotal,      optCarburant};
    for (int i = 0; i < 10; ++i)
        if (options[i]->isChecked())
            return static_cast<Serie>(i);
    return Serie::Kilometrage;
}

QString frmRapport::legendeSerie() const
{
    const QAbstractButton *b = groupeSeries->checkedButton();
    return b ? b->text() : QString();
}

ChoixRapport frmRapport::choixCourant() const
{
    ChoixRapport c;
    c.serie = serieCourante();
    c.interpoler = chkInterpoler->isChecked();
    c.zero = chkZero->isChecked();
    c.total = chkTotal->isChecked();
    c.cumule = chkCarburantCumule->isChecked();
    c.log = chkLog->isChecked();
    // Only lstVehicule counts, even while the groups are shown: lstGroupe_ItemCheck puts the
    // members of the ticked group into it, hidden or not. A text that matches no vehicle gives no
    // slot and is left out.
    for (int i = 0; i < lstVehicule->count(); ++i)
        if (isItemSelected(lstVehicule, i))
            if (const int16_t slot = IndexVehiculeNomImmat(lstVehicule->item(i)->text()); slot > 0)
                c.vehicules.push_back(slot);
    return c;
}

void frmRapport::nbDateRapport()
{
    // Gathers the period from the controls and replaces tabRapport as a whole. The :: calls the
    // free function of the same name; without it the method would be the one found. The year is
    // read even when chkAnnee is off, so uneAnnee says whether it applies.
    PeriodeRapport p;
    p.annees = optAnnee->isChecked();
    p.uneAnnee = chkAnnee->isChecked();
    p.annee = cboAnnee->currentText().toInt();
    tabRapport = ::nbDateRapport(p);
}

void frmRapport::AfficheAttente(bool attente)
{
    lblMessage->setGeometry(Pic1->rect());
    lblMessage->setVisible(attente);
    if (attente) {
        // The computation that follows keeps the event loop from running, so the message has to be
        // painted right now or it would not appear in time.
        lblMessage->repaint();
        MainWindowLink::call(mainWindowLink.message, Msg(80));
    } else {
        MainWindowLink::call(mainWindowLink.message, QString());
    }
    // Done on each call, with or without the message. That keeps the two boxes matched to the
    // chosen series even when recalcule returns early.
    chkLog->setEnabled(optAmortissement->isChecked());
    chkCarburantCumule->setEnabled(optCarburant->isChecked());
}

void frmRapport::recalcule()
{
    // A call that arrives during a computation is dropped, not queued. The signals and redraws
    // that the steps below may cause therefore can't start a second run on the same resultat.
    if (!pret || calculEnCours)
        return;
    calculEnCours = true;
    const Sablier sablier;
    AfficheAttente(true);
    const ChoixRapport choix = choixCourant();
    // The steps build on one another: the first sets the range of rows shown, findData fills the
    // figures, findmaxY takes the scale from them, and only then can the graph be drawn.
    lignesAffichees(tabRapport, choix, resultat.firstX, resultat.lastX);
    findData(tabRapport, choix, nomMonnaie, resultat);
    plage = findmaxY(tabRapport, choix, resultat);
    afficher_graph();
    montreResultats();
    AfficheAttente(false);
    calculEnCours = false;
}

// Needed when the period or its division into months or years changes, as only this rebuilds
// tabRapport. The inner block ends the first wait cursor before recalcule sets its own.
void frmRapport::recalculeTout()
{
    if (!pret || calculEnCours)
        return;
    {
        const Sablier sablier;
        AfficheAttente(true);
        nbDateRapport();
    }
    recalcule();
}

void frmRapport::montreResultats()
{
    for (const auto &[nom, label] : lblResume) {
        const auto e = resultat.etiquettes.find(nom);
        // A label without a computed entry is emptied, text and tooltip, so that no figure of an
        // earlier selection stays on view.
        label->setText(e != resultat.etiquettes.end() ? e->second.texte : QString());
        label->setToolTip(e != resultat.etiquettes.end() ? e->second.bulle : QString());
    }
    const auto cout = resultat.etiquettes.find(QStringLiteral("lblCout"));
    if (cout != resultat.etiquettes.end())
        lblCout->setText(cout->second.texte);
    // lblCout keeps its old text when there is no new one; coutVisible decides whether it and its
    // caption are shown.
    lblCout->setVisible(resultat.coutVisible);
    lblCoutGlobal->setVisible(resultat.coutVisible);
    lstKilometrage->clear();
    lstKilometrage->addItems(resultat.lstKilometrage);
    lstDepenses->clear();
    lstDepenses->addItems(resultat.lstDepenses);
}

std::vector<EntreeLegende> frmRapport::legende() const
{
    // Applies the same test in the same order as choixCourant, so entry n belongs to vehicle n of
    // the choice. The number kept is the row in the list: with rows 0 and 2 ticked the entries
    // carry 0 and 2, whatever else is selected.
    std::vector<EntreeLegende> entrees;
    for (int i = 0; i < lstVehicule->count(); ++i)
        if (isItemSelected(lstVehicule, i) && IndexVehiculeNomImmat(lstVehicule->item(i)->text()) > 0)
            entrees.push_back({lstVehicule->item(i)->text(), i});
    return entrees;
}

void frmRapport::afficher_graph()
{
    const ChoixRapport choix = choixCourant();
    DessinRapport dessin{tabRapport, choix, resultat, legende(), nomMonnaie};
    const bool avertir = ::afficher_graph(*Pic1, false, dessin, plage);
    montreResultats();
    // The warning waits until the graph and the figures are in place, so they are up to date
    // behind the message.
    if (avertir)
        avertissementEchelleLog();
}

// --- Handlers -------------------------------------------------------------------

void frmRapport::serie_Click(QRadioButton *option)
{
    // Callers may pass a button that is not checked, as chkLog does, or none at all.
    if (!option || !option->isChecked())
        return;
    // Handled apart because this series forces the interpolation; it has no entry in the table
    // below.
    if (option == optCarburant) {
        optCarburant_Click();
        return;
    }
    const QString devise = QStringLiteral(" (") + nomMonnaie + QStringLiteral(")");
    const std::map<QRadioButton *, std::pair<QString, QString>> legendes = {
        {optKilometrage, {Msg(271), Msg(271) + devise}},
        {optCout, {Msg(273), Msg(271) + devise}},
        {optDepenseCarburant, {Msg(271), Msg(271) + devise}},
        {optDepense, {Msg(271), Msg(272) + nomMonnaie + QStringLiteral(")")}},
        {optDepenseReparation, {Msg(271), Msg(274) + nomMonnaie + QStringLiteral(")")}},
        {optRecette, {Msg(288), Msg(288) + devise}},
        {optAmortissement, {Msg(270), Msg(271) + QStringLiteral("(") + nomMonnaie + QStringLiteral(")")}},
        {optKilometrageTotal, {Msg(271), Msg(271) + devise}},
        {optDepenseTotal, {Msg(271), Msg(271) + devise}},
    };
    // at throws for a button that is not in the table, so a new series needs an entry here or its
    // own branch above.
    const auto &[liste, ligne] = legendes.at(option);
    lbldepenses->setText(liste);
    Label5->setText(ligne);
    AfficheAttente(true);
    recalcule();
    AfficheAttente(false);
}

void frmRapport::optCarburant_Click()
{
    // The fuel series is computed here with interpolation on, whatever the box says. The user's
    // choice is put back afterwards, and selectionEnCours stays set until then, so neither change
    // of the box starts another computation.
    selectionEnCours = true;
    const bool interpoler = chkInterpoler->isChecked();
    chkInterpoler->setChecked(true);
    lbldepenses->setText(Msg(600));
    Label5->setText(Msg(600) + QStringLiteral(" (") + Msg(GLUniteVolumeL == 0 ? 517 : 518) + QStringLiteral(")"));
    AfficheAttente(true);
    recalcule();
    chkInterpoler->setChecked(interpoler);
    selectionEnCours = false;
    AfficheAttente(false);
}

void frmRapport::optAnnee_Click()
{
    // Years are compared over the whole range, so the single-year limit is lifted first. If the
    // box was already ticked it raises no signal, hence the explicit call after it.
    chkToutPlein->setChecked(true);
    recalculeTout();
}

void frmRapport::chkToutPlein_Click()
{
    // This box and chkAnnee are opposites, and each handler sets the other. The exchange ends
    // because setChecked raises no signal when the state stays the same. Unticking this one ticks
    // chkAnnee, whose handler finds this box already off and goes on to recompute.
    if (chkToutPlein->isChecked()) {
        chkAnnee->setChecked(false);
        recalculeTout();
    } else {
        chkAnnee->setChecked(true);
    }
}

void frmRapport::chkAnnee_Click()
{
    const bool annee = chkAnnee->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(cboAnnee), static_cast<QWidget *>(cmdAnneePlus),
                       static_cast<QWidget *>(cmdAnneeMoins)})
        w->setEnabled(annee);
    if (!annee) {
        chkToutPlein->setChecked(true);
        return;
    }
    chkToutPlein->setChecked(false);
    // A single year is shown by month. If the months are already chosen the computation is started
    // here, otherwise checking optMois starts it through its toggled signal.
    if (optMois->isChecked())
        recalculeTout();
    else
        optMois->setChecked(true);
}

void frmRapport::changeAnnee(int delta)
{
    int annee = cboAnnee->currentText().toInt() + delta;
    // Wraps around the range of the list: 2089 + 1 goes to 1990, and 1990 - 1 to 2089. A year
    // outside the list would match no entry.
    if (annee > 2089)
        annee = 1990;
    if (annee < 1990)
        annee = 2089;
    cboAnnee->setCurrentText(QString::number(annee));
}

void frmRapport::cmdAnneePlus_Click()
{
    changeAnnee(1);
}

void frmRapport::cmdAnneeMoins_Click()
{
    changeAnnee(-1);
}

void frmRapport::coche(QListWidget *liste, int i, bool oui)
{
    setItemSelected(liste, i, oui);
}

void frmRapport::lstVehicule_Click()
{
    if (!selectionEnCours)
        recalcule();
}

void frmRapport::cboVehiculeGroupe_Click()
{
    const bool vehicules = cboVehiculeGroupe->currentText() == Msg(546);
    // Saves the flag and restores it at the end instead of clearing it, so a caller that has
    // already set it keeps its silence.
    const bool avant = selectionEnCours;
    selectionEnCours = true;
    lstGroupe->setVisible(!vehicules);
    lstVehicule->setVisible(vehicules);
    cmdSelectionner->setVisible(vehicules);
    cmdDeselectionner->setVisible(vehicules);
    // Only the list that becomes visible is filled. On a switch to the groups, lstVehicule keeps
    // its vehicles until a group is ticked, and the select buttons, which act on vehicles only,
    // are hidden.
    if (vehicules)
        RempliVehicules(lstVehicule, false);
    else
        RempliGroupesSelection(lstGroupe);
    selectionEnCours = avant;
}

void frmRapport::lstGroupe_ItemCheck(int index)
{
    // Reacts only to a group being ticked. Unticking a group, and the changes made by the loop
    // below, are ignored.
    if (selectionEnCours || cboVehiculeGroupe->currentText() != Msg(547) || lstGroupe->count() == 0 || index < 0 ||
        !isItemSelected(lstGroupe, index))
        return;
    selectionEnCours = true;
    // Makes the list work like radio buttons: the group just ticked stays on and the others go
    // off.
    for (int i = 0; i < lstGroupe->count(); ++i)
        coche(lstGroupe, i, i == index);
    lstVehicule->clear();
    const int16_t groupe = IndexGroupe(lstGroupe->item(index)->text());
    if (groupe > 0) {
        // The member table is read from 1. Empty places, and ids for which no vehicle is found,
        // add no line.
        for (int m = 1; m <= NbMaxVehicules; ++m) {
            const int16_t id = GLLesGroupes[groupe].idVehicules[m];
            if (const int16_t slot = id > 0 ? IndexVehicule(id) : int16_t(0); slot > 0)
                ListTarget(lstVehicule).addItem(libelleVehicule(slot));
        }
        // Item 0 is left out on purpose: it is dealt with below, once selectionEnCours is off, so
        // that the whole group costs one computation.
        for (int i = 1; i < lstVehicule->count(); ++i)
            coche(lstVehicule, i, true);
    }
    selectionEnCours = false;
    if (lstVehicule->count() > 0) {
        // If item 0 is already ticked, setting it again would raise no signal, so the computation
        // is called directly. Otherwise the tick itself starts it through lstVehicule_Click. An
        // empty group starts none.
        if (isItemSelected(lstVehicule, 0))
            recalcule();
        else
            coche(lstVehicule, 0, true);
    }
}

// Every item on or off with one recomputation: item 0 changes last.
void frmRapport::cocheTout(bool oui)
{
    if (lstVehicule->count() == 0)
        return;
    selectionEnCours = true;
    // Item 0 first gets the opposite state, so that its last change is a real one and raises the
    // signal. With three vehicles already ticked and oui true, item 0 goes off silently, then on
    // again with the flag cleared: one computation.
    coche(lstVehicule, 0, !oui);
    for (int i = 1; i < lstVehicule->count(); ++i)
        coche(lstVehicule, i, oui);
    selectionEnCours = false;
    coche(lstVehicule, 0, oui);
}

void frmRapport::cmdSelectionner_Click()
{
    cocheTout(true);
}

void frmRapport::cmdDeselectionner_Click()
{
    cocheTout(false);
}

void frmRapport::cmdCouleur_Click()
{
    // The colour dialog the statistics window opens too: one hook for both.
    if (statistiquesLink.frmCouleur)
        statistiquesLink.frmCouleur(this);
    // Colours change no figure, so the stored results are only drawn again.
    afficher_graph();
}

void frmRapport::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10017);
}

void frmRapport::cmdTexte_Click()
{
    QString chemin;
    try {
        chemin = Modal::saveFileName(this, QString(), dernierFichier,
                                     GMsg(7, QStringLiteral("txt")) + QStringLiteral(" (*.txt)"));
    } catch (const VbError &e) {
        // Cancelling the file dialog arrives as an error too; it ends the export without a
        // message, while other errors are shown.
        if (e.number() != VbErr::kCancel)
            GLAfficheErreur(e, QStringLiteral("cmdTexte_Click (Feuille frmRapport)"));
        return;
    }
    // Kept as the proposal for the next export. It is set before the writing, so it is remembered
    // even if that fails.
    dernierFichier = chemin;
    GLTrap(QStringLiteral("cmdTexte_Click (Feuille frmRapport)"), [&] {
        ecritFichierTexte(
            chemin, lignesExportRapport(tabRapport, choixCourant(), resultat.firstX, resultat.lastX, legendeSerie()));
    });
}

void frmRapport::cmdImprimer_Click()
{
    {
        // The inner block destroys the dialog before printing starts. Its answer outlives it
        // because TagAppelant points to this window's own Tag, where "annuler" means that the user
        // gave up.
        frmImprimer dialogue(this);
        dialogue.Tag = QStringLiteral("rapport");
        dialogue.TagAppelant = &Tag;
        Modal::exec(dialogue);
    }
    if (Tag == QLatin1String("annuler"))
        return;
    Printer &p = printer();
    MainWindowLink::call(mainWindowLink.message, Msg(164, p.DeviceName()));
    const Sablier sablier;
    // Lets the closed dialog disappear and the message show before the print job occupies the
    // program.
    QApplication::processEvents();
    imprimeJob(QStringLiteral("cmdImprimer_Click"), p, [&] {
        ContenuImpressionRapport c;
        // One message number per series, in the order of Serie: value 0 takes 277, value 9 takes
        // 600. A new series needs its number at the same position.
        const int seriesTitre[] = {277, 281, 278, 280, 279, 282, 496, 487, 488, 600};
        c.titre = QStringLiteral("Rapport ") + Msg(optAnnee->isChecked() ? 275 : 276) +
                  Msg(seriesTitre[static_cast<int>(serieCourante())]) +
                  (chkInterpoler->isChecked() ? Msg(283) : QStringLiteral("."));
        const QString prefixes[] = {QStringLiteral("lblKm_"), QStringLiteral("lblDepense_"),
                                    QStringLiteral("lblCout_")};
        const QLabel *libelles[] = {Label3, Label5, Label7};
        // Flags the distance row and the expense row when their running total is the chosen
        // series; the cost row has no such series.
        const bool cumulees[] = {optKilometrageTotal->isChecked(), optDepenseTotal->isChecked(), false};
        for (int r = 0; r < 3; ++r) {
            auto texte = [&](const char *suffixe) {
                // The texts come from the labels on the screen, so the printout repeats what the
                // user sees. at throws if a name was not created in creeRapport.
                return lblResume.at(prefixes[r] + QLatin1String(suffixe))->text();
            };
            c.lignes[r] = {libelles[r]->text(),
                           {texte("min"), texte("min_date"), texte("min_vehicule")},
                           texte("moy"),
                           {texte("max"), texte("max_date"), texte("max_vehicule")},
                           cumulees[r]};
        }
        c.total = chkTotal->isChecked();
        c.enteteKilometrage = Label1->text();
        c.enteteDepenses = lbldepenses->text();
        for (int i = 0; i < lstKilometrage->count(); ++i)
            c.lstKilometrage << lstKilometrage->item(i)->text();
        for (int i = 0; i < lstDepenses->count(); ++i)
            c.lstDepenses << lstDepenses->item(i)->text();
        // The width of "X" in the window's font, turned into twips because the printer works in
        // that unit.
        c.largeurX = twipsEcran(fontMetrics().horizontalAdvance(QLatin1Char('X')));
        c.legende = GLImpression_rapport_legende != 0;
        c.graphique = GLImpression_rapport_graph != 0;
        c.listing = GLImpression_rapport_listing != 0;
        const ChoixRapport choix = choixCourant();
        DessinRapport dessin{tabRapport, choix, resultat, legende(), nomMonnaie};
        // The graph is drawn through a callback, at the moment and place the page layout chooses.
        // It uses the same figures and the same plage as the screen, so both show the same scale;
        // dessin is local and has to live until this call returns.
        imprimeRapport(p, c, [&] { ::afficher_graph(p, true, dessin, plage); });
    });
    MainWindowLink::call(mainWindowLink.message, QString());
}

void ouvreRapport(QWidget *owner)
{
    // Without a single fill-up there is nothing to report, so a message replaces the window.
    if (GLNbPleins <= 0) {
        OrvMesgBox(Msg(167), 64, Msg(168));
        return;
    }
    MainWindowLink::call(mainWindowLink.sablier, true);
    // The constructor already loads the settings and runs the first computation, which is why the
    // hourglass surrounds it and not the modal display.
    frmRapport fenetre(owner);
    MainWindowLink::call(mainWindowLink.sablier, false);
    Modal::exec(fenetre);
}
