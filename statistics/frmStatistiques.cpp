/*
 * Builds and runs the modal statistics dialog: it gathers the user's choices into a SelectionStat,
 * hands that to the calculation functions and shows a table, a main chart and a trip chart.
 * Changes mostly end in cboVehicule_Click, which reconciles the ticked lists, then calls
 * TableauDesStatistiques on the first tab or dessineFrais on the second, and dessineParcours after
 * either. DisableEvents and ChargementEnCours hold that refresh back while code changes the
 * controls, and CalculTableau set to false lets a redraw reuse the table in m_tableau. The
 * controls must exist before Form_Load fills them, and the trip picture stays empty until
 * showEvent has set m_montree. Options are read by lisReglages during loading and written by
 * ecritReglages when the window closes.
 */
#include "statistics/frmStatistiques.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Reglages.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "platform/Ecran.h"
#include "platform/Modal.h"
#include "platform/PictureBox.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "statistics/ExportStat.h"
#include "statistics/GraphiquesStat.h"
#include "statistics/StatistiquesLink.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Settings section shared by lisReglages and ecritReglages; if only one of them used another name,
// the saved options would come back as defaults. The window's place is kept under "Position"
// instead.
const QString kSection = QStringLiteral("Stats");

QCheckBox *caseACocher(const char *name, const QString &caption)
{
    return nomme(new QCheckBox(caption), name);
}

QRadioButton *option(const char *name, const QString &caption)
{
    return nomme(new QRadioButton(caption), name);
}

// Makes a list whose rows carry a check box. Because sorting is on, a row's number is not its
// order of insertion, so code that fills such a list finds its rows again by their text.
QListWidget *listeCochee(const char *name)
{
    auto *l = nomme(new QListWidget, name);
    markAsCheckList(l);
    l->setSortingEnabled(true);
    return l;
}

// The name matters as well as the caption: AfficheLegendeCamenbert looks up Label16 by it, since
// no member points to that label.
QLabel *texte(const char *name, const QString &caption)
{
    return nomme(new QLabel(caption), name);
}

ZebButton6 *bouton(const char *name, const QString &caption)
{
    auto *b = nomme(new ZebButton6(caption), name);
    b->setMinimumHeight(py(375));
    return b;
}

// Ticked rows of a check list, in list order.
QStringList lignesCochees(const QListWidget *l)
{
    // An empty result means that nothing is ticked; dessineFrais and cboVehicule_Click test for
    // that case.
    QStringList r;
    for (int i = 0; i < l->count(); ++i) {
        if (isItemSelected(l, i))
            r << l->item(i)->text();
    }
    return r;
}

// Unlike lignesCochees, keeps the unticked rows too, each with its state, so the calculations
// receive the whole list and not only the chosen part.
std::vector<LigneCochee> lignes(const QListWidget *l)
{
    std::vector<LigneCochee> r;
    for (int i = 0; i < l->count(); ++i)
        r.push_back({l->item(i)->text(), isItemSelected(l, i)});
    return r;
}

// Replaces a list's rows in two passes, first the texts, then the ticks. The list sorts itself
// while it is filled: with B ticked and A unticked given in that order, A ends on row 0 and B on
// row 1, so a tick set by insertion index would land on the wrong row.
void remplitListe(QListWidget *l, const std::vector<LigneCochee> &contenu)
{
    // Without the blocker each tick set below would emit itemChanged and start a full refresh; the
    // caller refreshes once afterwards.
    const QSignalBlocker bloque(l);
    l->clear();
    ListTarget cible(l);
    for (const LigneCochee &c : contenu)
        cible.addItem(c.texte);
    for (int i = 0; i < l->count(); ++i) {
        // There is no early exit: if two entries share a text, the state of the last one applies
        // to each row showing it.
        for (const LigneCochee &c : contenu) {
            if (c.texte == l->item(i)->text())
                setItemSelected(l, i, c.cochee);
        }
    }
}

// Installing the layout makes the group box the parent of the widgets in it. The small helpers
// above create them without a parent, so this is where they get their owner, and where radio
// buttons get the common parent within which they exclude each other.
QGroupBox *cadre(const char *name, const QString &caption, QLayout *contenu)
{
    auto *g = nomme(new QGroupBox(caption), name);
    g->setLayout(contenu);
    return g;
}

} // namespace

frmStatistiques::frmStatistiques(QWidget *parent) : QDialog(parent)
{
    prepareFenetre(this, "frmStatistiques", QStringLiteral("Statistiques"),
                   Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    // The controls come first because the lines below measure the window by its content and
    // Form_Load writes into almost every control.
    construitControles();
    aucunBoutonParDefaut(this);
    // Starts from the larger of the content's size and the default size, in each direction, then
    // cuts the result to the room on the screen; the screen limit comes last so that it wins.
    resize(tailleSansDefilement(*this).expandedTo(QSize(px(13185), py(10200))).boundedTo(placeSurEcran(*this)));
    Form_Load();
}

frmStatistiques::~frmStatistiques() = default;

// Opens the dialog and returns when it is closed. The window lives on the stack for that time, so
// nothing may keep a pointer to it afterwards. The hourglass covers only the constructor, where
// Form_Load fills the lists and calculates for the first time, and is off again before the modal
// loop starts.
void frmStatistiques::Afficher(QWidget *parent)
{
    MainWindowLink::call(mainWindowLink.sablier, true);
    frmStatistiques fenetre(parent);
    MainWindowLink::call(mainWindowLink.sablier, false);
    Modal::exec(fenetre);
}

// --- Layout -------------------------------------------------------------------------

void frmStatistiques::construitControles()
{
    // The left column keeps its fixed width (stretch 0) and the right one, with the chart, takes
    // the rest (stretch 1).
    auto *colonnes = new QHBoxLayout;
    colonnes->addWidget(construitColonneGauche(), 0);
    colonnes->addWidget(construitColonneDroite(), 1);
    auto *boutons = new QHBoxLayout;
    cmdOK = bouton("cmdOK", QStringLiteral("OK"));
    cmdTexte = bouton("cmdTexte", QStringLiteral("sortie texte"));
    cmdImprimer = bouton("cmdImprimer", QStringLiteral("Imprimer"));
    cmdAide = bouton("cmdAide", QStringLiteral("Aide"));
    // The buttons spread evenly along the bottom, as the window's width allows.
    for (ZebButton6 *b : {cmdOK, cmdTexte, cmdImprimer, cmdAide}) {
        b->setMinimumWidth(px(1335));
        boutons->addStretch(1);
        boutons->addWidget(b);
    }
    boutons->addStretch(1);
    contenuDefilant(*this, colonnes, boutons);

    // The bottom buttons are connected at once, whereas the controls that start a refresh are
    // connected near the end of Form_Load, so that filling them there does not run their handlers.
    connect(cmdOK, &ZebButton6::clicked, this, &frmStatistiques::cmdOK_Click);
    connect(cmdTexte, &ZebButton6::clicked, this, &frmStatistiques::cmdTexte_Click);
    connect(cmdImprimer, &ZebButton6::clicked, this, &frmStatistiques::cmdImprimer_Click);
    connect(cmdAide, &ZebButton6::clicked, this, &frmStatistiques::cmdAide_Click);
}

// Builds the selection, the table, the trip picture and the period choices, one above the other.
// The widgets are created first and get their parents when each frame's layout is installed.
QWidget *frmStatistiques::construitColonneGauche()
{
    auto *base = new QGridLayout;
    lblNbVehicule = texte("lblNbVehicule", QStringLiteral("0"));
    lblNbPlein = texte("lblNbPlein", QStringLiteral("0"));
    base->addWidget(texte("Label1", QStringLiteral("Nombre de véhicules:")), 0, 0);
    base->addWidget(lblNbVehicule, 0, 1);
    base->addWidget(texte("Label2", QStringLiteral("Nombre de pleins fait:")), 1, 0);
    base->addWidget(lblNbPlein, 1, 1);
    Frame1 = cadre("Frame1", QStringLiteral("Sur la base de données"), base);

    auto *selection = new QGridLayout;
    cboVehiculeGroupe = nomme(new QComboBox, "cboVehiculeGroupe");
    cboVehicule = listeCochee("cboVehicule");
    cboGroupe = listeCochee("cboGroupe");
    cboGroupe->hide();
    cboTri = nomme(new QComboBox, "cboTri");
    cboParcours = listeCochee("cboParcours");
    for (QListWidget *l : {cboVehicule, cboGroupe, cboParcours}) {
        l->setMinimumHeight(py(750));
        l->setMaximumHeight(py(1500));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setMinimumWidth(px(2700));
        // Mouse presses in a list arrive at its viewport and not at the list itself, so the filter
        // for the right button has to sit there.
        l->viewport()->installEventFilter(this);
    }
    // Key presses go to the list that has the focus, so the context-menu key needs this second
    // filter. cboGroupe is left out: it holds one tick at a time and eventFilter offers it no
    // select-all buttons.
    for (QListWidget *l : {cboVehicule, cboParcours})
        l->installEventFilter(this);
    // The vehicles beside the trip types, each list under its choice, so
    // that the table below has room for all its rows.
    selection->addWidget(cboVehiculeGroupe, 0, 0);
    // The vehicle list and the group list share one grid cell. cboVehiculeGroupe_Click shows one
    // and hides the other, so they do not overlap on screen.
    selection->addWidget(cboVehicule, 1, 0);
    selection->addWidget(cboGroupe, 1, 0);
    selection->addWidget(cboTri, 0, 1);
    selection->addWidget(cboParcours, 1, 1);
    Frame2 = cadre("Frame2", QStringLiteral("Statistique de véhicule(s)"), selection);

    // Creates Frame8, so it has to run before Frame8 is added to the column further down.
    construitTableau();

    auto *parcours = new QVBoxLayout;
    picStat = nomme(new PictureBox, "picStat");
    picStat->setBackColor(VbColor::fromQColor(QColor(255, 255, 255)));
    picStat->setMinimumSize(px(4200), py(1500));
    parcours->addWidget(picStat);
    fraParcours = cadre("fraParcours", QStringLiteral("Statistiques des parcours"), parcours);

    auto *periode = new QGridLayout;
    const char *noms[] = {"optPeriode(0)", "optPeriode(1)", "optPeriode(2)", "optPeriode(3)"};
    const QString textes[] = {QStringLiteral("tous les pleins"), QStringLiteral("une annee"), QStringLiteral("un mois"),
                              QStringLiteral("une periode")};
    // A button's index is the period code used elsewhere: 0 for all fill-ups, 1 for a year, 2 for
    // a month, 3 for two dates. selectionCourante stores it in periode and optPeriode_Click
    // enables the fields by it, so the order of the texts cannot change alone.
    for (int i = 0; i < 4; ++i) {
        optPeriode[i] = option(noms[i], textes[i]);
        connect(optPeriode[i], &QRadioButton::clicked, this, [this, i] { optPeriode_Click(i); });
    }
    cboAnnee = nomme(new QComboBox, "cboAnnee");
    // The year can be typed as well as picked, and NoInsert keeps typed years out of the list. The
    // text may therefore be something other than a number, which anneeDe allows for.
    cboAnnee->setEditable(true);
    cboAnnee->setInsertPolicy(QComboBox::NoInsert);
    cboMois = nomme(new QComboBox, "cboMois");
    cmdAnneePlus = bouton("cmdAnneePlus", QStringLiteral("+"));
    cmdAnneeMoins = bouton("cmdAnneeMoins", QStringLiteral("-"));
    cmdMoisPlus = bouton("cmdMoisPlus", QStringLiteral("+"));
    cmdMoisMoins = bouton("cmdMoisMoins", QStringLiteral("-"));
    for (ZebButton6 *b : {cmdAnneePlus, cmdAnneeMoins, cmdMoisPlus, cmdMoisMoins})
        b->setFixedWidth(px(480));
    for (int i = 0; i < 2; ++i) {
        ZebCbDates[i] = creeControleDate(this);
        ZebCbDates[i]->setObjectName(QStringLiteral("ZebCbDate(%1)").arg(i));
        ZebCbDates[i]->setMinimumWidth(px(1300));
        ZebCbDates[i]->setMinimumHeight(py(315));
    }
    periode->addWidget(optPeriode[0], 0, 0);
    periode->addWidget(optPeriode[1], 1, 0);
    periode->addWidget(cmdAnneeMoins, 1, 1);
    periode->addWidget(cboAnnee, 1, 2);
    periode->addWidget(cmdAnneePlus, 1, 3);
    periode->addWidget(optPeriode[2], 2, 0);
    periode->addWidget(cmdMoisMoins, 2, 1);
    periode->addWidget(cboMois, 2, 2);
    periode->addWidget(cmdMoisPlus, 2, 3);
    periode->addWidget(optPeriode[3], 3, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(ZebCbDates[0]);
    dates->addWidget(ZebCbDates[1]);
    periode->addLayout(dates, 3, 1, 1, 3);
    Frame4 = cadre("Frame4", QStringLiteral("Période de temps"), periode);

    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(Frame1);
    colonne->addWidget(Frame2);
    // The table is the only part with a stretch, so it alone gains the height left over when the
    // window grows.
    colonne->addWidget(Frame8, 1);
    colonne->addWidget(fraParcours);
    colonne->addWidget(Frame4);
    auto *gauche = new QWidget;
    gauche->setLayout(colonne);
    gauche->setFixedWidth(px(6000));
    return gauche;
}

void frmStatistiques::ajouteLigneTableau(LigneLabels &l, QLabel *nom, const QString &suffixe, int rang)
{
    // The cast relies on Picture2 already having a grid layout, so construitTableau creates that
    // grid before it adds any row.
    auto *grille = static_cast<QGridLayout *>(Picture2->layout());
    const auto cellule = [&](const QString &role, const QColor &couleur, bool gras) {
        // The question marks stay visible until afficheTableau writes the first values.
        auto *label = new QLabel(QStringLiteral("??"));
        label->setObjectName(QStringLiteral("lbl%1_%2").arg(suffixe, role));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, couleur);
        label->setPalette(p);
        QFont f = label->font();
        f.setBold(gras);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    l.nom = nom;
    l.nom->setWordWrap(true);
    l.min = cellule(QStringLiteral("min"), QColor(0, 128, 0), false);
    l.minDate = cellule(QStringLiteral("min_date"), QColor(0, 128, 0), false);
    l.moy = cellule(QStringLiteral("moy"), Qt::black, true);
    l.max = cellule(QStringLiteral("max"), QColor(255, 0, 0), false);
    l.maxDate = cellule(QStringLiteral("max_date"), QColor(255, 0, 0), false);
    grille->addWidget(l.nom, 2 * rang + 1, 0, 2, 1);
    grille->addWidget(l.min, 2 * rang + 1, 1);
    grille->addWidget(l.minDate, 2 * rang + 2, 1);
    grille->addWidget(l.moy, 2 * rang + 1, 2, 2, 1);
    grille->addWidget(l.max, 2 * rang + 1, 3);
    grille->addWidget(l.maxDate, 2 * rang + 2, 3);
}

void frmStatistiques::construitTableau()
{
    Picture2 = nomme(new QWidget, "Picture2");
    auto *grille = new QGridLayout(Picture2);
    grille->setHorizontalSpacing(px(120));
    // A value and its date read as one cell.
    grille->setVerticalSpacing(0);
    grille->addWidget(texte("Label9", QStringLiteral("Min")), 0, 1, Qt::AlignCenter);
    grille->addWidget(texte("Label10", QStringLiteral("Moyenne")), 0, 2, Qt::AlignCenter);
    grille->addWidget(texte("Label11", QStringLiteral("Max")), 0, 3, Qt::AlignCenter);
    // The order here is the order on screen. Each entry ties a member to its label's object name,
    // to the suffix from which the names of its cells are made (lblConso_min, for example) and to
    // its caption.
    const std::tuple<LigneLabels *, const char *, const char *, QString> lignesFixes[] = {
        {&lblConso, "Label3", "Conso", QStringLiteral("Consommation (litres/100km)")},
        {&lblPrix, "Label5", "Prix", QStringLiteral("Prix du litre (Euro)")},
        {&lblLitre, "Label6", "Litre", QStringLiteral("Volume d'un plein (litres)")},
        {&lblDist, "Label7", "Dist", QStringLiteral("Distance parcourue entre 2 pleins (Km)")},
        {&lblMontant, "Label8", "Montant", QStringLiteral("Prix d'un plein (Euro)")},
        {&lblTheorie, "Label15", "Theorie", QStringLiteral("Distance théorique maximum")},
        {&lblBaril, "lblBaril", "Baril", QStringLiteral("baril")},
    };
    int rang = 0;
    for (const auto &[ligne, nom, suffixe, caption] : lignesFixes)
        ajouteLigneTableau(*ligne, texte(nom, caption), QString::fromLatin1(suffixe), rang++);
    // Entry 0 is an empty placeholder so that the field rows count from 1, like the entries of
    // m_tableau.lignesChamps that afficheTableau writes into them. Its label pointers must not be
    // used.
    lblRef.assign(1, LigneLabels{});
    for (const ChampTableau &c : champsTableau()) {
        if (c.definition == 0)
            continue;
        LigneLabels l;
        auto *nom = new QLabel(c.nom);
        nom->setObjectName(QStringLiteral("labelNomRef(%1)").arg(lblRef.size()));
        ajouteLigneTableau(l, nom, QStringLiteral("Ref%1").arg(lblRef.size()), rang++);
        lblRef.push_back(l);
    }
    grille->setColumnStretch(0, 1);

    Picture1 = nomme(new QScrollArea, "Picture1");
    Picture1->setWidget(Picture2);
    // The inner widget follows the width of the frame, so the names wrap and no horizontal scroll
    // bar is needed.
    Picture1->setWidgetResizable(true);
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table takes the height the column leaves it and scrolls its rows
    // in its own frame when they need more, two rows at least in view.
    Picture1->setMinimumHeight(py(1200));
    lblNbPleinVehicule = texte("lblNbPleinVehicule", QStringLiteral("0"));
    auto *entete = new QHBoxLayout;
    entete->addWidget(texte("Label12", QStringLiteral("Nombre de pleins fait:")));
    entete->addWidget(lblNbPleinVehicule);
    entete->addStretch(1);
    auto *tableau = new QVBoxLayout;
    tableau->addLayout(entete);
    tableau->addWidget(Picture1, 1);
    Frame8 = cadre("Frame8", QStringLiteral("Tableau des statistiques"), tableau);
}

// Builds the two option tabs and, below them, the picture that both tabs draw into. The floating
// list of expense kinds and the select-all buttons are created here too, but outside any layout.
QWidget *frmStatistiques::construitColonneDroite()
{
    SSTab1 = nomme(new QTabWidget, "SSTab1");

    auto *pleins = new QGridLayout;
    cboChoixGraphique = nomme(new QComboBox, "cboChoixGraphique");
    // The box takes its width from 16 characters and not from its longest entry, which could
    // otherwise widen the whole column.
    cboChoixGraphique->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboChoixGraphique->setMinimumContentsLength(16);
    chkAutreCarburant = caseACocher("chkAutreCarburant", QStringLiteral("Sur un autre carburant:"));
    cboAutreCarburant = nomme(new QComboBox, "cboAutreCarburant");
    chkGPL = caseACocher("chkGPL", QStringLiteral("Sur le second réservoir"));
    chkNormale = caseACocher("chkNormale", QStringLiteral("Graphique normal"));
    chkMoyenne = caseACocher("chkMoyenne", QStringLiteral("Graphique des moyennes sur 3 points"));
    chkAutoFit = caseACocher("chkAutoFit", QStringLiteral("Auto fit"));
    cmdCouleur = bouton("cmdCouleur", QStringLiteral("Couleur"));
    optLignePlein = option("optLignePlein", QStringLiteral("Ligne"));
    optBarrePlein = option("optBarrePlein", QStringLiteral("Barre"));
    auto *type = new QHBoxLayout;
    type->addWidget(optLignePlein);
    type->addWidget(optBarrePlein);
    // Radio buttons exclude each other within one parent, so each pair gets a frame of its own:
    // line or bar here, then expense or income, amount or number, and pie or bar on the second
    // tab.
    auto *Frame9 = cadre("Frame9", QStringLiteral("Type de graphique"), type);
    lblPeriodeKm = texte("lblPeriodeKm", QStringLiteral("Longueur d'une tranche :"));
    txtPeriodeKm = nomme(new QLineEdit(QStringLiteral("5000")), "txtPeriodeKm");
    cmdActualiserPeriode = bouton("cmdActualiserPeriode", QStringLiteral("Actualiser"));
    pleins->addWidget(texte("Label13", QStringLiteral("Choix du graphique")), 0, 0);
    pleins->addWidget(cboChoixGraphique, 0, 1);
    pleins->addWidget(chkAutreCarburant, 1, 0);
    pleins->addWidget(cboAutreCarburant, 1, 1);
    pleins->addWidget(chkGPL, 2, 0);
    auto *tranche = new QHBoxLayout;
    tranche->addWidget(lblPeriodeKm);
    tranche->addWidget(txtPeriodeKm);
    tranche->addWidget(cmdActualiserPeriode);
    pleins->addLayout(tranche, 3, 0, 1, 2);
    pleins->addWidget(chkNormale, 0, 2);
    pleins->addWidget(chkMoyenne, 1, 2);
    pleins->addWidget(chkAutoFit, 2, 2);
    auto *couleurEtType = new QHBoxLayout;
    couleurEtType->addWidget(Frame9);
    couleurEtType->addWidget(cmdCouleur, 0, Qt::AlignBottom);
    pleins->addLayout(couleurEtType, 3, 2);
    txtPeriodeKm->setMaximumWidth(px(900));
    auto *Frame3 = cadre("Frame3", QStringLiteral("Options du graphique"), pleins);
    auto *onglet0 = new QWidget;
    (new QVBoxLayout(onglet0))->addWidget(Frame3);

    optDepense = option("optDepense", QStringLiteral("Dépenses"));
    optRecette = option("optRecette", QStringLiteral("Recettes"));
    chkPrixAchatVehicule = caseACocher("chkPrixAchatVehicule", QStringLiteral("Inclure l'achat du véhicule"));
    chkPlein = caseACocher("chkPlein", QStringLiteral("Inclure les pleins"));
    chkPrixVenteVehicule = caseACocher("chkPrixVenteVehicule", QStringLiteral("Inclure la vente du véhicule"));
    // The sale of a vehicle counts as income, and the window opens on expenses; optRecette_Click
    // enables this box.
    chkPrixVenteVehicule->setEnabled(false);
    cmdChoisirFrais = bouton("cmdChoisirFrais", QStringLiteral("Choisir"));
    auto *frais = new QGridLayout;
    frais->addWidget(optDepense, 0, 0);
    frais->addWidget(optRecette, 1, 0);
    frais->addWidget(chkPrixAchatVehicule, 0, 1);
    frais->addWidget(chkPlein, 1, 1);
    frais->addWidget(chkPrixVenteVehicule, 2, 1);
    frais->addWidget(cmdChoisirFrais, 2, 0);
    auto *Frame5 = cadre("Frame5", QStringLiteral("Dépenses ou recettes "), frais);
    optRepartitionFraisMontant =
        option("optRepartitionFraisMontant", QStringLiteral("Répartition des frais par montant"));
    optRepartitionFraisNombre = option("optRepartitionFraisNombre", QStringLiteral("Répartition des frais par nombre"));
    auto *repartition = new QVBoxLayout;
    repartition->addWidget(optRepartitionFraisMontant);
    repartition->addWidget(optRepartitionFraisNombre);
    auto *Frame6 = cadre("Frame6", QStringLiteral("Par montant ou par nombre"), repartition);
    optCamenbert = option("optCamenbert", QStringLiteral("Camenbert"));
    optBarre = option("optBarre", QStringLiteral("Barre"));
    auto *forme = new QVBoxLayout;
    forme->addWidget(optCamenbert);
    forme->addWidget(optBarre);
    auto *Frame7 = cadre("Frame7", QStringLiteral("Type de graphique"), forme);
    auto *onglet1 = new QWidget;
    auto *disposition1 = new QHBoxLayout(onglet1);
    disposition1->addWidget(Frame5);
    disposition1->addWidget(Frame6);
    disposition1->addWidget(Frame7);
    SSTab1->addTab(onglet0, QStringLiteral("Pleins"));
    SSTab1->addTab(onglet1, QStringLiteral("Nature de dépense"));

    Pic1 = nomme(new PictureBox, "Pic1");
    Pic1->setBackColor(VbColor::fromQColor(QColor(255, 255, 255)));
    Pic1->setMinimumSize(px(5000), py(4000));
    // The layout belongs to the picture itself, so the waiting message and the warning appear on
    // top of the chart instead of pushing it aside.
    auto *surGraphique = new QGridLayout(Pic1);
    chkLegendeCamenbert = caseACocher("chkLegendeCamenbert",
                                      QStringLiteral("Ne pas indiquer sur le camembert les valeurs inférieures à"));
    txtLegendeCamenbert = nomme(new QLineEdit, "txtLegendeCamenbert");
    txtLegendeCamenbert->setMaximumWidth(px(600));
    // Leaving this box is seen through eventFilter, which then calls
    // txtLegendeCamenbert_LostFocus.
    txtLegendeCamenbert->installEventFilter(this);
    Label14 = texte("Label14", QStringLiteral("Montant total des frais:"));
    lblMontantTotal = texte("lblMontantTotal", QString());
    lblMessage = texte("lblMessage", QStringLiteral("Veuillez patienter SVP..."));
    QFont grand(QStringLiteral("Arial"));
    grand.setPointSizeF(24);
    grand.setBold(true);
    lblMessage->setFont(grand);
    lblMessage->setAutoFillBackground(true);
    QPalette attente = lblMessage->palette();
    attente.setColor(QPalette::WindowText, Qt::red);
    attente.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    lblMessage->setPalette(attente);
    lblMessage->hide();
    lblPasGraphique = texte("lblPasGraphique", QStringLiteral("Pas assez de points pour faire un graphique"));
    lblPasGraphique->setAutoFillBackground(true);
    QPalette alerte = lblPasGraphique->palette();
    alerte.setColor(QPalette::WindowText, Qt::white);
    alerte.setColor(QPalette::Window, Qt::red);
    lblPasGraphique->setPalette(alerte);
    auto *seuil = new QHBoxLayout;
    seuil->addWidget(chkLegendeCamenbert);
    seuil->addWidget(txtLegendeCamenbert);
    seuil->addWidget(texte("Label16", QStringLiteral("%")));
    seuil->addStretch(1);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(Label14);
    total->addWidget(lblMontantTotal);
    surGraphique->addWidget(lblMessage, 0, 0, Qt::AlignCenter);
    surGraphique->addWidget(lblPasGraphique, 1, 0, Qt::AlignCenter);
    // The threshold above the picture and the total below it keep their
    // room while hidden: the chart never lies under them, and the picture
    // keeps its size from one tab to the other.
    for (QLayout *rangee : {static_cast<QLayout *>(seuil), static_cast<QLayout *>(total)}) {
        for (int i = 0; i < rangee->count(); ++i) {
            // The stretch in each row is an item without a widget, so widget() returns null for
            // it.
            if (QWidget *w = rangee->itemAt(i)->widget()) {
                QSizePolicy garde = w->sizePolicy();
                garde.setRetainSizeWhenHidden(true);
                w->setSizePolicy(garde);
            }
        }
    }

    // The kinds of the expense chart and the select-all buttons of the lists
    // float over the window while they are called for.
    lstFrais = listeCochee("lstFrais");
    // Being a direct child of the window and in no layout, the list has no place until
    // cmdChoisirFrais_Click gives it one.
    lstFrais->setParent(this);
    lstFrais->hide();
    cmdSelectionner = bouton("cmdSelectionner", QStringLiteral("Tout sélectionner"));
    cmdDeselectionner = bouton("cmdDeselectionner", QStringLiteral("Tout désélectionner"));
    cmdAnnuler = bouton("cmdAnnuler", QStringLiteral("Fermer"));
    for (ZebButton6 *b : {cmdSelectionner, cmdDeselectionner, cmdAnnuler}) {
        // Like lstFrais, these buttons are in no layout: their size is set here and their position
        // by montreBoutonsListe each time they are shown.
        b->setParent(this);
        b->resize(std::max(px(1600), b->sizeHint().width()), py(435));
        b->hide();
    }

    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(SSTab1);
    colonne->addLayout(seuil);
    colonne->addWidget(Pic1, 1);
    colonne->addLayout(total);
    auto *droite = new QWidget;
    droite->setLayout(colonne);
    return droite;
}

// --- Loading, settings and closing ----------------------------------------------------

void frmStatistiques::Form_Load()
{
    // Loads the window in a fixed order: fill the lists, translate, read the settings, connect the
    // handlers, then calculate. Handlers called directly on the way adjust their controls, but the
    // refresh at their end returns at once because ChargementEnCours is true.
    GLTrap(QStringLiteral("Form_Load"), [this] {
        // The first refresh has to fill the table as well as the chart; later redraws that need
        // only the charts turn this flag off for their duration.
        CalculTableau = true;
        ChargementEnCours = true;
        DisableEvents = false;
        AfficheLegendeCamenbert(false);
        txtLegendeCamenbert->setText(VbFormat::str(GLLegendeCamenbertValue));

        // Currency slots count from 1, so an index of 0 or less means that the id was not found;
        // the first currency then stands in.
        const int16_t principale = IndexMonnaieId(GLMonnaiePrincipaleDef);
        const int16_t secondaire = IndexMonnaieId(GLMonnaieSecondaireDef);
        NomMonnaiePrincipale = GLLesMonnaies[principale > 0 ? principale : 1].nom.trimmed();
        NomMonnaieSecondaire = GLLesMonnaies[secondaire > 0 ? secondaire : 1].nom.trimmed();
        lblPasGraphique->hide();
        lblNbPlein->setText(QString::number(GLNbPleins));
        lblNbVehicule->setText(QString::number(NombreVehicules()));

        cboVehiculeGroupe->addItem(Msg(546));
        cboVehiculeGroupe->addItem(Msg(547));
        // Group mode is taken over from the main window when its box shows anything but Msg(544).
        // Without a main window the pointer is null and the dialog starts with vehicles.
        const bool groupes =
            mainWindowLink.cboVehiculeGroupe && comboText(mainWindowLink.cboVehiculeGroupe) != Msg(544);
        cboVehiculeGroupe->setCurrentIndex(groupes ? 1 : 0);
        // The combo boxes report only the user's own choice through activated, and nothing is
        // connected yet, so the handler is called by hand to fill the list.
        cboVehiculeGroupe_Click();
        // The main window's ticked vehicles or groups, found by their text.
        if (QListWidget *principal = mainWindowLink.lstVehicule) {
            QListWidget *cible = groupes ? cboGroupe : cboVehicule;
            const QStringList choisis = lignesCochees(principal);
            for (int i = 0; i < cible->count(); ++i) {
                if (choisis.contains(cible->item(i)->text()))
                    setItemSelected(cible, i, true);
            }
        }
        // Msg(13) is the entry for trip types, and the other handlers recognise it by its text.
        // The rest are the named user fields of type 2, the same type that selectionCourante
        // searches for the id.
        cboTri->addItem(Msg(13));
        for (int k = 1; k <= GLNbChamps; ++k) {
            if (!GLLesChamps[k].nom.isBlank() && GLLesChamps[k].type == 2)
                cboTri->addItem(GLLesChamps[k].nom.trimmed());
        }
        cboTri->setCurrentIndex(0);
        cboTri_Click();

        for (int m = 1; m <= 12; ++m)
            cboMois->addItem(GLLesMois[m].nom);
        // Months run from 1 to 12 but combo rows from 0: March, month 3, is row 2.
        cboMois->setCurrentIndex(QDate::currentDate().month() - 1);
        // The bounds 1990 and 2089 are the ones at which cmdAnneePlus_Click and
        // cmdAnneeMoins_Click wrap round, so the three places have to agree.
        for (int a = 1990; a <= 2089; ++a)
            cboAnnee->addItem(QString::number(a));
        cboAnnee->setCurrentText(QString::number(QDate::currentDate().year()));
        // setChecked does not emit clicked, so the handler is called next to enable and disable
        // the period fields.
        optPeriode[0]->setChecked(true);
        optPeriode_Click(0);
        RempliCarburants(cboAutreCarburant);
        cboAutreCarburant->setCurrentIndex(0);
        cboAutreCarburant->setEnabled(false);
        Rempli_nom_entretien(lstFrais);
        // All kinds of expense start ticked. This choice is not among the settings that are saved.
        coche(lstFrais, true);

        if (GLChargeImageBouton != 0) {
            const std::pair<ZebButton6 *, const char *> images[] = {{cmdOK, "oui"},
                                                                    {cmdAide, "aide"},
                                                                    {cmdImprimer, "imprimer"},
                                                                    {cmdCouleur, "couleur"},
                                                                    {cmdSelectionner, "oui"},
                                                                    {cmdDeselectionner, "annuler"},
                                                                    {cmdAnnuler, "annuler"},
                                                                    {cmdChoisirFrais, "modifier"},
                                                                    {cmdTexte, "sauver"},
                                                                    {cmdActualiserPeriode, "actualiser"}};
            for (const auto &[b, nom] : images)
                ChargeImageBouton(b, QString::fromLatin1(nom));
        }
        TraduireFeuille(this);
        // Unlike the pictures above, these are loaded whatever GLChargeImageBouton says.
        for (ZebButton6 *b : {cmdAnneePlus, cmdMoisPlus})
            ChargeImageBouton(b, QStringLiteral("calendrier_plus"));
        for (ZebButton6 *b : {cmdAnneeMoins, cmdMoisMoins})
            ChargeImageBouton(b, QStringLiteral("calendrier_moins"));
        SSTab1->setTabText(0, Msg(298));
        SSTab1->setTabText(1, Msg(59));
        SSTab1->setCurrentIndex(0);
        Pic1->setToolTip(Msg(333));
        // The message is completed with the main currency and the closing parenthesis, so its text
        // is expected to hold the opening one.
        lblPrix.nom->setText(Msg(344) + NomMonnaiePrincipale + QLatin1Char(')'));
        lblMontant.nom->setText(Msg(345) + NomMonnaiePrincipale + QLatin1Char(')'));

        QStringList graphiques;
        // Nine built-in charts, followed by one for each user field. Row 0 of lblRef is the
        // placeholder without labels, so the loop below starts at 1.
        for (const int numero : {12, 701, 10, 564, 565, 566, 567, 778, 779})
            graphiques << Msg(numero);
        for (std::size_t j = 1; j < lblRef.size(); ++j)
            graphiques << lblRef[j].nom->text();
        // Sorting cannot mix up the charts, because a chart is identified by its text and not by
        // its row: cleGraphique receives the text that is shown.
        std::stable_sort(graphiques.begin(), graphiques.end(), avantDansListe);
        cboChoixGraphique->addItems(graphiques);
        cboChoixGraphique->setCurrentText(Msg(12));
        // The box shows the chart chosen; its list opens wide enough for every name.
        cboChoixGraphique->view()->setMinimumWidth(cboChoixGraphique->sizeHint().width());
        // These controls belong to the chart Msg(701) alone, and the window opens on Msg(12).
        lblPeriodeKm->hide();
        txtPeriodeKm->hide();
        cmdActualiserPeriode->hide();

        // The free period starts as the year that ends today.
        ZebCbDates[0]->setValue(Ole::fromDate(QDate::currentDate().addYears(-1)));
        ZebCbDates[1]->setValue(Ole::today());
        // Read after cboTri_Click, which sets chkMoyenne by itself and would otherwise undo the
        // saved choice, and before the connections below.
        lisReglages();
        Label14->hide();
        lblMontantTotal->hide();

        // Every handler runs as for the user's change; the loading flag keeps
        // them from computing until the end.
        connect(cboVehicule, &QListWidget::itemChanged, this, [this] { cboVehicule_Click(); });
        connect(cboGroupe, &QListWidget::itemChanged, this, &frmStatistiques::cboGroupe_Tick);
        connect(cboParcours, &QListWidget::itemChanged, this, [this] { cboVehicule_Click(); });
        connect(lstFrais, &QListWidget::itemChanged, this, [this] { cboVehicule_Click(); });
        connect(cboVehiculeGroupe, &QComboBox::activated, this, &frmStatistiques::cboVehiculeGroupe_Click);
        connect(cboTri, &QComboBox::activated, this, &frmStatistiques::cboTri_Click);
        connect(cboAnnee, &QComboBox::activated, this, &frmStatistiques::cboVehicule_Click);
        connect(cboMois, &QComboBox::activated, this, &frmStatistiques::cboVehicule_Click);
        connect(cmdAnneePlus, &ZebButton6::clicked, this, &frmStatistiques::cmdAnneePlus_Click);
        connect(cmdAnneeMoins, &ZebButton6::clicked, this, &frmStatistiques::cmdAnneeMoins_Click);
        connect(cmdMoisPlus, &ZebButton6::clicked, this, &frmStatistiques::cmdMoisPlus_Click);
        connect(cmdMoisMoins, &ZebButton6::clicked, this, &frmStatistiques::cmdMoisMoins_Click);
        for (::ZebCbDate *d : ZebCbDates)
            connect(d, &::ZebCbDate::DateChange, this, [this] { cboVehicule_Click(); });
        connect(chkGPL, &QCheckBox::clicked, this, &frmStatistiques::chkGPL_Click);
        connect(chkAutreCarburant, &QCheckBox::clicked, this, &frmStatistiques::chkAutreCarburant_Click);
        connect(cboAutreCarburant, &QComboBox::activated, this, &frmStatistiques::cboAutreCarburant_Click);
        connect(SSTab1, &QTabWidget::currentChanged, this, &frmStatistiques::SSTab1_Click);
        for (QCheckBox *c : {chkAutoFit, chkNormale, chkMoyenne})
            connect(c, &QCheckBox::clicked, this, &frmStatistiques::cboVehicule_Click);
        connect(optLignePlein, &QRadioButton::clicked, this, &frmStatistiques::optLignePlein_Click);
        connect(optBarrePlein, &QRadioButton::clicked, this, &frmStatistiques::optBarrePlein_Click);
        connect(cboChoixGraphique, &QComboBox::activated, this, &frmStatistiques::cboChoixGraphique_Click);
        connect(cmdActualiserPeriode, &ZebButton6::clicked, this, &frmStatistiques::cmdActualiserPeriode_Click);
        connect(cmdCouleur, &ZebButton6::clicked, this, &frmStatistiques::cmdCouleur_Click);
        connect(optDepense, &QRadioButton::clicked, this, &frmStatistiques::optDepense_Click);
        connect(optRecette, &QRadioButton::clicked, this, &frmStatistiques::optRecette_Click);
        // These options affect the expense chart only, so they redraw it without the checks and
        // the trip chart of cboVehicule_Click. With no vehicle ticked they leave the picture as it
        // is.
        for (QAbstractButton *b :
             std::initializer_list<QAbstractButton *>{chkPrixAchatVehicule, chkPrixVenteVehicule, chkPlein,
                                                      optRepartitionFraisMontant, optRepartitionFraisNombre})
            connect(b, &QAbstractButton::clicked, this, [this] { dessineFrais(true); });
        connect(optCamenbert, &QRadioButton::clicked, this, &frmStatistiques::optCamenbert_Click);
        connect(optBarre, &QRadioButton::clicked, this, &frmStatistiques::optBarre_Click);
        connect(chkLegendeCamenbert, &QCheckBox::clicked, this, &frmStatistiques::chkLegendeCamenbert_Click);
        connect(cmdChoisirFrais, &ZebButton6::clicked, this, &frmStatistiques::cmdChoisirFrais_Click);
        connect(cmdSelectionner, &ZebButton6::clicked, this, &frmStatistiques::cmdSelectionner_Click);
        connect(cmdDeselectionner, &ZebButton6::clicked, this, &frmStatistiques::cmdDeselectionner_Click);
        connect(cmdAnnuler, &ZebButton6::clicked, this, &frmStatistiques::cmdAnnuler_Click);

        // From here on the handlers really calculate, so the flag must go down before the calls
        // that follow.
        ChargementEnCours = false;
        TableauDesStatistiques();
        if (cboVehiculeGroupe->currentIndex() == 0) {
            cboVehicule_Click();
        } else {
            // Takes the first ticked group and lets cboGroupe_Tick untick the others and list its
            // vehicles; that method ends by starting the refresh. The loop then stops, since one
            // group at a time is the rule.
            for (int i = 0; i < cboGroupe->count(); ++i) {
                if (isItemSelected(cboGroupe, i)) {
                    cboGroupe_Tick(cboGroupe->item(i));
                    break;
                }
            }
        }
    });
    // Repeated outside the trapped block, so that an early exit from it does not leave the
    // handlers blocked for the life of the window.
    ChargementEnCours = false;
}

// Restores the saved options; each second argument is the value used when nothing has been saved.
// The setters here do not emit clicked, so the rules that the click handlers apply have to be
// applied again at the end.
void frmStatistiques::lisReglages()
{
    chkNormale->setChecked(litEntier(kSection, QStringLiteral("chkNormale"), 1) != 0);
    chkMoyenne->setChecked(litEntier(kSection, QStringLiteral("chkMoyenne"), 0) != 0);
    chkAutoFit->setChecked(litEntier(kSection, QStringLiteral("chkAutoFit"), 1) != 0);
    optLignePlein->setChecked(litBooleen(kSection, QStringLiteral("optLignePlein"), true));
    optBarrePlein->setChecked(litBooleen(kSection, QStringLiteral("optBarrePlein"), false));
    // Makes sure that one button of the pair is on: if both were saved as false, the line is
    // chosen. If both were saved as true, the second call has already turned the first button off.
    // The two pairs further down are treated in the same way.
    if (!optBarrePlein->isChecked())
        optLignePlein->setChecked(true);
    chkLegendeCamenbert->setChecked(litEntier(kSection, QStringLiteral("chkLegendeCamenbert"), 0) != 0);
    chkPrixAchatVehicule->setChecked(litEntier(kSection, QStringLiteral("chkPrixAchatVehicule"), 0) != 0);
    chkPlein->setChecked(litEntier(kSection, QStringLiteral("chkPlein"), 0) != 0);
    chkPrixVenteVehicule->setChecked(litEntier(kSection, QStringLiteral("chkPrixVenteVehicule"), 0) != 0);
    optRepartitionFraisMontant->setChecked(litBooleen(kSection, QStringLiteral("optRepartitionFraisMontant"), true));
    optRepartitionFraisNombre->setChecked(litBooleen(kSection, QStringLiteral("optRepartitionFraisNombre"), false));
    if (!optRepartitionFraisNombre->isChecked())
        optRepartitionFraisMontant->setChecked(true);
    optCamenbert->setChecked(litBooleen(kSection, QStringLiteral("optCamenbert"), true));
    optBarre->setChecked(litBooleen(kSection, QStringLiteral("optBarre"), false));
    if (!optBarre->isChecked())
        optCamenbert->setChecked(true);
    // Same rule as optBarrePlein_Click: bars have no moving average, and the normal graph has to
    // stay on so that there is something to draw.
    if (optBarrePlein->isChecked()) {
        chkMoyenne->setChecked(false);
        chkMoyenne->setEnabled(false);
        chkNormale->setChecked(true);
    }
    // The choice between expenses and income is not saved: the window opens on expenses, and the
    // box for the sale is disabled to match.
    optDepense->setChecked(true);
    chkPrixVenteVehicule->setEnabled(false);
}

// Counterpart of lisReglages and Form_Activate. Check boxes are written as 1 or 0 and radio
// buttons as booleans, because they are read back in those forms; an option added here needs its
// line there too.
void frmStatistiques::ecritReglages()
{
    // The place is stored through twipsEcran and converted back with pixelsEcran in Form_Activate,
    // so both must stay in step.
    ecritSimple(QStringLiteral("Position"), QStringLiteral("StatTop"), static_cast<float>(twipsEcran(y())));
    ecritSimple(QStringLiteral("Position"), QStringLiteral("StatLeft"), static_cast<float>(twipsEcran(x())));
    ecritSimple(QStringLiteral("Position"), QStringLiteral("StatHeight"), static_cast<float>(twipsEcran(height())));
    ecritSimple(QStringLiteral("Position"), QStringLiteral("StatWidth"), static_cast<float>(twipsEcran(width())));
    const std::pair<const char *, QCheckBox *> cases[] = {
        {"chkNormale", chkNormale}, {"chkMoyenne", chkMoyenne}, {"chkAutoFit", chkAutoFit}};
    for (const auto &[cle, c] : cases)
        ecritNombre(kSection, QString::fromLatin1(cle), c->isChecked() ? 1 : 0);
    ecritBooleen(kSection, QStringLiteral("optLignePlein"), optLignePlein->isChecked());
    ecritBooleen(kSection, QStringLiteral("optBarrePlein"), optBarrePlein->isChecked());
    const std::pair<const char *, QCheckBox *> suite[] = {{"chkLegendeCamenbert", chkLegendeCamenbert},
                                                          {"chkPrixAchatVehicule", chkPrixAchatVehicule},
                                                          {"chkPlein", chkPlein},
                                                          {"chkPrixVenteVehicule", chkPrixVenteVehicule}};
    for (const auto &[cle, c] : suite)
        ecritNombre(kSection, QString::fromLatin1(cle), c->isChecked() ? 1 : 0);
    ecritBooleen(kSection, QStringLiteral("optRepartitionFraisMontant"), optRepartitionFraisMontant->isChecked());
    ecritBooleen(kSection, QStringLiteral("optRepartitionFraisNombre"), optRepartitionFraisNombre->isChecked());
    ecritBooleen(kSection, QStringLiteral("optCamenbert"), optCamenbert->isChecked());
    ecritBooleen(kSection, QStringLiteral("optBarre"), optBarre->isChecked());
}

// Puts the window back where it was last closed. showEvent calls this each time the window is
// shown, and PositionRestauree keeps a later call from undoing a move made by the user.
void frmStatistiques::Form_Activate()
{
    if (PositionRestauree)
        return;
    PositionRestauree = true;
    const float haut = litSimple(QStringLiteral("Position"), QStringLiteral("StatTop"), 0);
    const float gauche = litSimple(QStringLiteral("Position"), QStringLiteral("StatLeft"), 0);
    const float hauteur = litSimple(QStringLiteral("Position"), QStringLiteral("StatHeight"), 0);
    const float largeur = litSimple(QStringLiteral("Position"), QStringLiteral("StatWidth"), 0);
    // A saved place is never below the window's own size; it is kept on the
    // screen, as the place the window centres itself at.
    const QSize entiere = tailleSansDefilement(*this);
    // A width or height of 0 is the default for a setting that does not exist, so a first opening
    // keeps the size given by the constructor.
    if (largeur != 0 && hauteur != 0)
        setGeometry(pixelsEcran(gauche), pixelsEcran(haut), std::max(pixelsEcran(largeur), entiere.width()),
                    std::max(pixelsEcran(hauteur), entiere.height()));
    gardeSurEcran(*this);
}

// Saves the settings once. cmdOK_Click and closeEvent both come through here, and m_ferme turns a
// second call into nothing. A Tag of "NO" closes the window without writing them.
void frmStatistiques::Form_Unload()
{
    if (m_ferme)
        return;
    m_ferme = true;
    if (Tag != QLatin1String("NO"))
        ecritReglages();
    PositionRestauree = false;
}

void frmStatistiques::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
    // Until this is set, dessineGraphique only tests whether a chart is possible and
    // dessineParcours does nothing.
    m_montree = true;
    // The pictures have their size only once the window is laid out on the screen.
    QTimer::singleShot(0, this, [this] {
        // Form_Load has already calculated the table and only the drawings depend on the size, so
        // the table is left out of this refresh and the flag is restored after it.
        CalculTableau = false;
        cboVehicule_Click();
        CalculTableau = true;
    });
}

void frmStatistiques::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmStatistiques::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Sizes set before the window is visible need no redraw here, because showEvent schedules one
    // itself.
    if (ChargementEnCours || !isVisible())
        return;
    // The charts follow the pictures' new size once the resize has settled.
    QTimer::singleShot(0, this, [this] {
        GLTrap(QStringLiteral("Form_Resize"), [this] {
            // A new size changes no figure in the table, so only the charts are done again.
            CalculTableau = false;
            cboVehicule_Click();
            CalculTableau = true;
        });
    });
}

void frmStatistiques::cmdOK_Click()
{
    Form_Unload();
    accept();
}

void frmStatistiques::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10018);
}

// --- The selection and the refresh ---------------------------------------------------

SelectionStat frmStatistiques::selectionCourante() const
{
    // Takes a snapshot of the controls in one structure, the only thing the calculation functions
    // get from the window. An option that is to influence a result has to be copied here. Vehicles
    // are passed as the ticked names alone, trips and expense kinds as complete lists with their
    // states.
    SelectionStat s;
    s.vehicules = lignesCochees(cboVehicule);
    s.tri = cboTri->currentText();
    s.parcours = lignes(cboParcours);
    // Finds the id of the user field chosen for sorting by comparing trimmed names. With the trip
    // types selected, or no match, idChampTri keeps its initial value.
    for (int k = 1; k <= GLNbChamps; ++k) {
        if (GLLesChamps[k].type == 2 && GLLesChamps[k].nom.trimmed() == trimBlanks(s.tri)) {
            s.idChampTri = GLLesChamps[k].id;
            break;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (optPeriode[i]->isChecked())
            s.periode = i;
    }
    s.annee = cboAnnee->currentText();
    s.mois = cboMois->currentText();
    s.dateDebut = ZebCbDates[0]->Value();
    s.dateFin = ZebCbDates[1]->Value();
    s.secondReservoir = chkGPL->isChecked();
    s.autreCarburant = chkAutreCarburant->isChecked();
    // An index of 0 or less means that the fuel is unknown; id 0 is passed on instead of reading
    // an entry outside the list.
    const int16_t carburant = IndexCarburant(cboAutreCarburant->currentText());
    s.idAutreCarburant = carburant > 0 ? GLLesCarburants[carburant].id : int16_t(0);
    s.onglet = SSTab1->currentIndex();
    s.tag = Tag;
    s.choixGraphique = cboChoixGraphique->currentText();
    s.periodeKm = txtPeriodeKm->text();
    s.recettes = optRecette->isChecked();
    s.prixAchatVehicule = chkPrixAchatVehicule->isChecked();
    s.prixVenteVehicule = chkPrixVenteVehicule->isChecked();
    s.pleins = chkPlein->isChecked();
    s.parNombre = optRepartitionFraisNombre->isChecked();
    s.frais = lignes(lstFrais);
    return s;
}

// Each row whose state changes emits itemChanged. Once the handlers are connected, callers set
// DisableEvents first and refresh once afterwards.
void frmStatistiques::coche(QListWidget *liste, bool on)
{
    for (int i = 0; i < liste->count(); ++i)
        setItemSelected(liste, i, on);
}

// The common refresh behind nearly all the controls. It adapts the second-tank box to the ticked
// vehicles, makes sure that vehicles and trip rows are not both multiple, then recalculates and
// redraws for the current tab. Code that changes several ticks must set DisableEvents around the
// changes, or each one would run all of this.
void frmStatistiques::cboVehicule_Click()
{
    if (DisableEvents || ChargementEnCours)
        return;
    const QStringList vehicules = lignesCochees(cboVehicule);
    bool secondReservoir = false;
    for (const QString &v : vehicules) {
        const int16_t slot = IndexVehiculeNomImmat(v);
        // The slot is tested before it is used as an index; 0 means that no vehicle answers to
        // that text.
        secondReservoir |= slot > 0 && GLLesVehicules[slot].secondReservoir != 0;
    }
    // The box is unticked and not merely hidden, because selectionCourante reads it whether it is
    // visible or not.
    if (!secondReservoir) {
        const QSignalBlocker bloque(chkGPL);
        chkGPL->setChecked(false);
    }
    chkGPL->setVisible(secondReservoir);
    // Fewer than two rows allow any chart. Several rows for one vehicle allow only the chart
    // Msg(12), so the choice is set to it and locked.
    const int rangs = static_cast<int>(lignesCochees(cboParcours).size());
    if (rangs < 2) {
        cboChoixGraphique->setEnabled(true);
    } else if (vehicules.size() <= 1) {
        cboChoixGraphique->setCurrentText(Msg(12));
        // The box shows the chart chosen; its list opens wide enough for every name.
        cboChoixGraphique->view()->setMinimumWidth(cboChoixGraphique->sizeHint().width());
        cboChoixGraphique->setEnabled(false);
    } else {
        // Several vehicles over several rows cannot be drawn: one side is cut back.
        DisableEvents = true;
        QString raison;
        // The side with more ticks decides which one is cut. Three rows and two vehicles leave a
        // single vehicle; two rows and three vehicles, or two of each, leave only the row for all
        // trips.
        if (rangs > vehicules.size()) {
            const int16_t slot = IndexVehicule(GLIdVehiculeCourant);
            // Without a default vehicle the first ticked one stays.
            const QString garde = slot > 0 ? libelleVehicule(slot) : vehicules.first();
            for (int i = 0; i < cboVehicule->count(); ++i)
                setItemSelected(cboVehicule, i, cboVehicule->item(i)->text() == garde);
            // The default vehicle may not be in the list, for instance when a group is shown; the
            // first row is then ticked so that the selection is not left empty.
            if (lignesCochees(cboVehicule).isEmpty() && cboVehicule->count() > 0)
                setItemSelected(cboVehicule, 0, true);
            raison = Msg(329);
        } else {
            const QString tous = cboTri->currentText() == Msg(13) ? LibelleTousParcours() : Msg(597);
            for (int i = 0; i < cboParcours->count(); ++i) {
                const QString t = cboParcours->item(i)->text();
                // The row that stands for everything can carry either of two texts, depending on
                // the sort chosen, so both are accepted.
                setItemSelected(cboParcours, i, t == Msg(597) || t == LibelleTousParcours());
            }
            raison = Msg(330, tous);
        }
        DisableEvents = false;
        OrvMesgBox(Msg(332, cboTri->currentText(), cboTri->currentText()) + QStringLiteral("\r\n\r\n") + raison, 48,
                   Msg(2));
        // The counts above date from before the cut. The method starts again with the lists as
        // they are now, and this pass ends without drawing.
        cboVehicule_Click();
        return;
    }
    AfficheAttente(true);
    if (SSTab1->currentIndex() != 0)
        dessineFrais(false);
    else
        TableauDesStatistiques();
    // The trip picture is beside both tabs, so it is redrawn whichever one is open.
    dessineParcours();
    AfficheAttente(false);
}

// Shows or removes the waiting message, the wait cursor and the text in the main window. Each call
// with true needs one with false after it, or the message would stay over the chart.
void frmStatistiques::AfficheAttente(bool attente)
{
    lblMessage->setVisible(attente);
    if (attente) {
        setCursor(Qt::WaitCursor);
        // Paints at once. An ordinary update would wait for the event loop, which does not run
        // again before the calculation is over.
        lblMessage->repaint();
        MainWindowLink::call(mainWindowLink.message, Msg(80));
    } else {
        unsetCursor();
        MainWindowLink::call(mainWindowLink.message, QString());
    }
}

void frmStatistiques::TableauDesStatistiques()
{
    GLTrap(QStringLiteral("TableauDesStatistiques"), [this] {
        const SelectionStat s = selectionCourante();
        // Callers that change only the drawing set CalculTableau to false; the chart is then drawn
        // from the table calculated before.
        if (CalculTableau) {
            m_tableau = calculeTableau(s);
            afficheTableau();
        }
        // The points depend on the chart chosen, so they are calculated on every call. They also
        // give the number of fill-ups and are kept in m_points for cmdTexte_Click.
        m_points = pointsGraphique(s);
        lblNbPleinVehicule->setText(QString::number(m_points.nbPleins));
        dessineGraphique();
    });
}

void frmStatistiques::afficheTableau()
{
    const auto montre = [](const LigneLabels &l, const LigneTableau &t) {
        l.min->setText(t.min);
        l.min->setToolTip(t.minBulle);
        l.minDate->setText(t.minDate);
        l.moy->setText(t.moy);
        l.max->setText(t.max);
        l.max->setToolTip(t.maxBulle);
        l.maxDate->setText(t.maxDate);
    };
    montre(lblConso, m_tableau.conso);
    montre(lblPrix, m_tableau.prix);
    montre(lblLitre, m_tableau.litre);
    montre(lblDist, m_tableau.distance);
    montre(lblMontant, m_tableau.montant);
    montre(lblTheorie, m_tableau.theorie);
    montre(lblBaril, m_tableau.baril);
    // Starts at 1 because entry 0 has no labels, and stops at the shorter of the two lists, so
    // rows without a result keep their text.
    for (std::size_t j = 1; j < lblRef.size() && j < m_tableau.lignesChamps.size(); ++j)
        montre(lblRef[j], m_tableau.lignesChamps[j]);
}

// Draws the main chart from the stored m_tableau and m_points, so TableauDesStatistiques must have
// set them first. The options come straight from the controls.
void frmStatistiques::dessineGraphique()
{
    Pic1->Cls();
    const SelectionStat s = selectionCourante();
    bool dessine = false;
    // With no point at all nothing is attempted, dessine stays false and the warning is shown on
    // the cleared picture.
    if (m_points.NbPoints >= 1) {
        OptionsGraphique o;
        o.normale = chkNormale->isChecked();
        o.moyenne = chkMoyenne->isChecked();
        o.autoFit = chkAutoFit->isChecked();
        o.ligne = optLignePlein->isChecked();
        const QString cle = cleGraphique(s.choixGraphique);
        // Before the window has been shown the picture does not have its final size, so only the
        // possibility of a chart is checked, just enough to show or hide the warning.
        dessine = m_montree ? display_graph(*Pic1, cle, s, m_tableau, m_points, o)
                            : graphiquePossible(*Pic1, cle, s, m_tableau, m_points, o);
    }
    lblPasGraphique->setVisible(!dessine);
}

// Calculates and draws the expense chart in Pic1, with the total below it. testVehicule decides
// what happens with no vehicle ticked: true leaves the picture as it is, false goes through the
// calculation all the same.
void frmStatistiques::dessineFrais(bool testVehicule)
{
    if (ChargementEnCours)
        return;
    AfficheAttente(true);
    GLTrap(QStringLiteral("statFrais"), [&] {
        // Leaves only the lambda, so the waiting message is still removed at the end of the
        // method.
        if (testVehicule && lignesCochees(cboVehicule).isEmpty())
            return;
        const SelectionStat s = selectionCourante();
        const RepartitionFrais r = calculeRepartitionFrais(s);
        lblMontantTotal->setText(texteMontantTotal(r, NomMonnaiePrincipale));
        lblMontantTotal->setToolTip(bulleMontantTotal(r, NomMonnaieSecondaire));
        Pic1->Cls();
        OptionsFrais o;
        o.camembert = optCamenbert->isChecked();
        o.seuilLegende = chkLegendeCamenbert->isChecked();
        o.nomMonnaie = NomMonnaiePrincipale;
        // statFrais tells whether it could draw; if not, the warning appears on the picture.
        lblPasGraphique->setVisible(!statFrais(*Pic1, s, r, o));
    });
    AfficheAttente(false);
}

void frmStatistiques::dessineParcours()
{
    // The picture has its real size only once the window has been laid out; the refresh scheduled
    // by showEvent then draws it.
    if (!m_montree)
        return;
    GLTrap(QStringLiteral("StatParcours"), [this] {
        picStat->Cls();
        StatParcours(*picStat, calculeRepartitionParcours(selectionCourante()), false);
    });
}

// --- Selection handlers -------------------------------------------------------------

void frmStatistiques::cboTri_Click()
{
    int16_t idChamp = 0;
    const bool parcours = cboTri->currentText() == Msg(13);
    // The moving average is offered only for trip types drawn as lines. For a user field the box
    // is unticked as well, since its state is read even when it is disabled.
    chkMoyenne->setEnabled(parcours && !optBarrePlein->isChecked());
    if (!parcours)
        chkMoyenne->setChecked(false);
    // remplitListe fills the list without signals, so the refresh has to be called explicitly
    // after it.
    remplitListe(cboParcours, lignesParcours(cboTri->currentText(), idChamp));
    cboVehicule_Click();
}

void frmStatistiques::cboVehiculeGroupe_Click()
{
    const bool vehicules = cboVehiculeGroupe->currentText() == Msg(546);
    // selectionCourante reads cboVehicule even while it is hidden. In group mode that list is
    // filled by cboGroupe_Tick with the vehicles of the ticked group.
    cboGroupe->setVisible(!vehicules);
    cboVehicule->setVisible(vehicules);
    QListWidget *liste = vehicules ? cboVehicule : cboGroupe;
    // Filling the list starts no refresh; the next one comes when a vehicle or a group is ticked.
    const QSignalBlocker bloque(liste);
    if (vehicules)
        RempliVehicules(cboVehicule, false);
    else
        RempliGroupesSelection(cboGroupe);
}

// Makes the group list behave like radio buttons and copies the vehicles of the ticked group into
// cboVehicule. Only a tick counts: unticking a row, or a call while events are disabled, is
// ignored.
void frmStatistiques::cboGroupe_Tick(QListWidgetItem *item)
{
    if (DisableEvents || ChargementEnCours || cboVehiculeGroupe->currentText() != Msg(547) || cboGroupe->count() == 0 ||
        !item || item->checkState() != Qt::Checked)
        return;
    DisableEvents = true;
    {
        // Unticking the other groups would emit itemChanged and call this method again for each of
        // them.
        const QSignalBlocker bloque(cboGroupe);
        for (int i = 0; i < cboGroupe->count(); ++i)
            cboGroupe->item(i)->setCheckState(cboGroupe->item(i) == item ? Qt::Checked : Qt::Unchecked);
    }
    cboVehicule->clear();
    const int16_t groupe = IndexGroupe(item->text());
    if (groupe > 0) {
        ListTarget cible(cboVehicule);
        for (int m = 1; m <= NbMaxVehicules; ++m) {
            const int16_t id = GLLesGroupes[groupe].idVehicules[m];
            // An id of 0 marks a free place in the group and a slot of 0 an unknown vehicle; both
            // are skipped, as are vehicles without a name.
            const int16_t slot = id > 0 ? IndexVehicule(id) : int16_t(0);
            if (slot > 0 && !GLLesVehicules[slot].nom.isBlank())
                cible.addItem(libelleVehicule(slot));
        }
        // Rows from 1 up are ticked while events are disabled and row 0 only after they are
        // enabled again, so the last tick alone starts the refresh. For a group of three, rows 1
        // and 2 stay silent and row 0 calls cboVehicule_Click, which then finds all three ticked.
        for (int i = 1; i < cboVehicule->count(); ++i)
            setItemSelected(cboVehicule, i, true);
    }
    DisableEvents = false;
    if (cboVehicule->count() > 0)
        setItemSelected(cboVehicule, 0, true);
}

void frmStatistiques::optPeriode_Click(int index)
{
    // A month needs its year too: index 2 enables the year and the month, index 1 the year alone,
    // index 3 the two dates and index 0 none of them.
    const bool annee = index == 1 || index == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{cboAnnee, cmdAnneePlus, cmdAnneeMoins})
        w->setEnabled(annee);
    for (QWidget *w : std::initializer_list<QWidget *>{cboMois, cmdMoisPlus, cmdMoisMoins})
        w->setEnabled(index == 2);
    for (::ZebCbDate *d : ZebCbDates)
        d->setEnabledValue(index == 3);
    cboVehicule_Click();
}

namespace {
// The year shown, or the current year when the box holds no number.
int anneeDe(const QComboBox *c)
{
    bool ok = false;
    const int a = c->currentText().trimmed().toInt(&ok);
    return ok ? a : QDate::currentDate().year();
}
} // namespace

void frmStatistiques::cmdAnneePlus_Click()
{
    const int a = anneeDe(cboAnnee) + 1;
    // The years go round: 2089 plus 1 gives 2090, which is past the end, so 1990 is shown.
    // setCurrentText does not emit activated, hence the explicit refresh.
    cboAnnee->setCurrentText(QString::number(a > 2089 ? 1990 : a));
    cboVehicule_Click();
}

void frmStatistiques::cmdAnneeMoins_Click()
{
    const int a = anneeDe(cboAnnee) - 1;
    // The same circle backwards: 1990 minus 1 gives 1989, so 2089 is shown.
    cboAnnee->setCurrentText(QString::number(a < 1990 ? 2089 : a));
    cboVehicule_Click();
}

void frmStatistiques::cmdMoisPlus_Click()
{
    // December, 12, becomes 13 and wraps to 1. The year shown is not changed by going past the
    // end.
    int m = GLNumeroMois(cboMois->currentText()) + 1;
    if (m > 12)
        m = 1;
    cboMois->setCurrentText(GLLesMois[m].nom);
    cboVehicule_Click();
}

void frmStatistiques::cmdMoisMoins_Click()
{
    // January minus 1 gives 0, which wraps to 12, again with the year unchanged.
    int m = GLNumeroMois(cboMois->currentText()) - 1;
    if (m < 1)
        m = 12;
    cboMois->setCurrentText(GLLesMois[m].nom);
    cboVehicule_Click();
}

void frmStatistiques::chkGPL_Click()
{
    // The second tank and another fuel exclude each other. setChecked does not emit clicked, so
    // the other box's handler does not run and there is a single refresh.
    if (chkGPL->isChecked())
        chkAutreCarburant->setChecked(false);
    cboVehicule_Click();
}

void frmStatistiques::chkAutreCarburant_Click()
{
    // The fuel list can be used only while its box is ticked; this also holds after
    // cboChoixGraphique_Click has enabled the options again.
    cboAutreCarburant->setEnabled(chkAutreCarburant->isChecked());
    if (chkAutreCarburant->isChecked())
        chkGPL->setChecked(false);
    cboVehicule_Click();
}

void frmStatistiques::cboAutreCarburant_Click()
{
    cboVehicule_Click();
}

// --- Options of the charts ---------------------------------------------------------------

void frmStatistiques::SSTab1_Click()
{
    // Both tabs draw into the same picture, so its tooltip, the threshold row and the total are
    // switched before the redraw. The threshold concerns the pie alone and stays hidden when bars
    // are chosen.
    const bool frais = SSTab1->currentIndex() == 1;
    Pic1->setToolTip(Msg(frais ? 334 : 333));
    AfficheLegendeCamenbert(frais && optCamenbert->isChecked());
    lblMontantTotal->setVisible(frais);
    Label14->setVisible(frais);
    cboVehicule_Click();
}

void frmStatistiques::optLignePlein_Click()
{
    cboVehicule_Click();
    const bool parcours = cboTri->currentText() == Msg(13);
    // Same rule as in cboTri_Click: going back to lines offers the moving average again only for
    // trip types.
    chkMoyenne->setEnabled(parcours);
    if (!parcours)
        chkMoyenne->setChecked(false);
}

void frmStatistiques::optBarrePlein_Click()
{
    // The boxes are set before the refresh because dessineGraphique reads them. The normal graph
    // is forced on, since it may have been off while only the averages were shown.
    chkMoyenne->setEnabled(false);
    chkMoyenne->setChecked(false);
    chkNormale->setChecked(true);
    cboVehicule_Click();
}

void frmStatistiques::cboChoixGraphique_Click()
{
    // Msg(701) is the chart by distance slices. It alone uses the slice length, is drawn as lines
    // and ignores the options disabled below.
    const bool tranches = cboChoixGraphique->currentText() == Msg(701);
    lblPeriodeKm->setVisible(tranches);
    txtPeriodeKm->setVisible(tranches);
    cmdActualiserPeriode->setVisible(tranches);
    if (tranches)
        optLignePlein->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{optBarrePlein, chkMoyenne, chkNormale, chkAutreCarburant,
                                                       cboAutreCarburant, chkGPL})
        w->setEnabled(!tranches);
    // The loop above has enabled everything, so the two controls that depend on others are put
    // back under their own conditions here.
    if (!tranches) {
        cboAutreCarburant->setEnabled(chkAutreCarburant->isChecked());
        chkMoyenne->setEnabled(cboTri->currentText() == Msg(13) && !optBarrePlein->isChecked());
    }
    // Changing the chart does not change the figures of the table, so only the points and the
    // drawing are done again.
    CalculTableau = false;
    TableauDesStatistiques();
    CalculTableau = true;
}

void frmStatistiques::cmdActualiserPeriode_Click()
{
    if (!MyIsNumeric(txtPeriodeKm->text())) {
        OrvMesgBox(Msg(99) + QStringLiteral("\r\n"), 48, Msg(39));
        txtPeriodeKm->setFocus();
        return;
    }
    // The sign is dropped and 5000 is the smallest slice: "-8000" becomes 8000 and "1200" becomes
    // 5000. The corrected value is written back because selectionCourante reads the length from
    // the box.
    const double longueur = std::abs(MyVal(txtPeriodeKm->text()));
    txtPeriodeKm->setText(longueur < 5000 ? QStringLiteral("5000") : VbFormat::str(longueur));
    cboChoixGraphique_Click();
}

void frmStatistiques::cmdCouleur_Click()
{
    // The hook may be empty, as in tools and tests; then the charts are only refreshed.
    if (statistiquesLink.frmCouleur)
        statistiquesLink.frmCouleur(this);
    cboVehicule_Click();
}

void frmStatistiques::optDepense_Click()
{
    // Fill-ups and purchases are expenses and a sale is income, so each mode enables its own
    // boxes. A disabled box keeps its tick, ready for when the mode comes back; optRecette_Click
    // does the reverse.
    chkPlein->setEnabled(true);
    chkPrixAchatVehicule->setEnabled(true);
    chkPrixVenteVehicule->setEnabled(false);
    dessineFrais(false);
}

void frmStatistiques::optRecette_Click()
{
    chkPlein->setEnabled(false);
    chkPrixAchatVehicule->setEnabled(false);
    chkPrixVenteVehicule->setEnabled(true);
    dessineFrais(false);
}

void frmStatistiques::optCamenbert_Click()
{
    // Small slices can only go unlabelled on the pie, so the threshold row is shown here and
    // hidden by optBarre_Click.
    AfficheLegendeCamenbert(true);
    dessineFrais(true);
}

void frmStatistiques::optBarre_Click()
{
    AfficheLegendeCamenbert(false);
    dessineFrais(true);
}

void frmStatistiques::chkLegendeCamenbert_Click()
{
    dessineFrais(false);
}

void frmStatistiques::txtLegendeCamenbert_LostFocus()
{
    // The threshold is kept in a global, from which Form_Load fills the box at the next opening.
    // It is stored before the redraw, because OptionsFrais carries only whether a threshold
    // applies and not its value.
    GLLegendeCamenbertValue = static_cast<float>(MyVal(txtLegendeCamenbert));
    dessineFrais(false);
}

void frmStatistiques::AfficheLegendeCamenbert(bool visible)
{
    chkLegendeCamenbert->setVisible(visible);
    txtLegendeCamenbert->setVisible(visible);
    // The percent sign has no member of its own and is found by its object name; under another
    // name it would no longer follow the two controls beside it.
    if (QWidget *pourcent = findChild<QWidget *>(QStringLiteral("Label16")))
        pourcent->setVisible(visible);
}

// --- Lists and their select-all buttons -----------------------------------------------

void frmStatistiques::montreBoutonsListe(int liste, QWidget *ancre)
{
    // Remembers which list the buttons act on: 1 for vehicles, 2 for trips, 3 for expense kinds.
    // cmdSelectionner_Click and cmdDeselectionner_Click read it.
    ListeSelectionnee = liste;
    // The top right corner of the list, converted to the window's coordinates, because the buttons
    // are children of the window and not of the frame that holds the list.
    const QPoint coin = ancre->mapTo(this, QPoint(ancre->width(), 0));
    int y = coin.y();
    // Tab goes from the list to its buttons, as the eye does.
    QWidget *precedent = ancre;
    for (ZebButton6 *b : {cmdSelectionner, cmdDeselectionner, cmdAnnuler}) {
        // Places the button just right of the list, but never past the window's edge: in a window
        // 900 wide, a button 120 wide starts at 780 at most. raise() then brings it in front of
        // the controls already there.
        b->move(std::min(coin.x() + px(60), width() - b->width()), y);
        b->show();
        b->raise();
        y += b->height() + py(45);
        setTabOrder(precedent, b);
        precedent = b;
    }
}

void frmStatistiques::cmdChoisirFrais_Click()
{
    // Lays the list over the top left corner of the chart, on a third of its width and half its
    // height, with a minimum for small windows. The place is worked out at each opening because no
    // layout moves the list when the window changes.
    lstFrais->setGeometry(Pic1->mapTo(this, QPoint(0, 0)).x(), Pic1->mapTo(this, QPoint(0, 0)).y(),
                          std::max(px(3000), Pic1->width() / 3), std::max(py(2500), Pic1->height() / 2));
    lstFrais->show();
    lstFrais->raise();
    montreBoutonsListe(3, lstFrais);
}

void frmStatistiques::cmdSelectionner_Click()
{
    QListWidget *l = ListeSelectionnee == 1 ? cboVehicule : ListeSelectionnee == 2 ? cboParcours : lstFrais;
    // Keeps each row from starting its own refresh: a list of twenty rows gives one calculation,
    // after the loop, instead of twenty.
    DisableEvents = true;
    coche(l, true);
    DisableEvents = false;
    cboVehicule_Click();
}

void frmStatistiques::cmdDeselectionner_Click()
{
    QListWidget *l = ListeSelectionnee == 1 ? cboVehicule : ListeSelectionnee == 2 ? cboParcours : lstFrais;
    // As in cmdSelectionner_Click, the ticks change silently and one refresh follows.
    DisableEvents = true;
    coche(l, false);
    DisableEvents = false;
    cboVehicule_Click();
}

void frmStatistiques::cmdAnnuler_Click()
{
    // Only hides the floating controls. The ticks have already taken effect, so there is nothing
    // to confirm or undo. lstFrais is hidden too, even when the buttons belonged to another list.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSelectionner, cmdDeselectionner, cmdAnnuler, lstFrais})
        w->hide();
}

bool frmStatistiques::eventFilter(QObject *watched, QEvent *event)
{
    // The right button on a list, or the keyboard's context-menu keys in it,
    // show the list's select-all buttons; the list keeps the press, not the key.
    const bool boutonDroit =
        event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    const bool toucheMenu =
        event->type() == QEvent::KeyPress && VbInput::contextMenuKey(*static_cast<QKeyEvent *>(event));
    if (boutonDroit || toucheMenu) {
        // The number given with each list is the one stored in ListeSelectionnee. The list itself
        // is compared for keys and its viewport for the mouse, matching the two filters installed
        // in construitColonneGauche.
        for (const auto &[numero, liste] : {std::pair{1, cboVehicule}, std::pair{2, cboParcours}})
            if (watched == liste || watched == liste->viewport()) {
                montreBoutonsListe(numero, liste);
                return toucheMenu;
            }
    }
    // The event is passed on afterwards, so the box still handles the loss of focus itself.
    if (watched == txtLegendeCamenbert && event->type() == QEvent::FocusOut)
        txtLegendeCamenbert_LostFocus();
    return QDialog::eventFilter(watched, event);
}

// --- Text export --------------------------------------------------------------------------

void frmStatistiques::cmdTexte_Click()
{
    GLTrap(QStringLiteral("cmdExcel_Click (Feuille frmStatistiques)"), [this] {
        QString chemin;
        // A cancelled dialog can show itself as the cancel error or as an empty path, and both end
        // quietly. Any other error goes on to GLTrap.
        try {
            chemin = Modal::saveFileName(this, QString(), QString(),
                                         GMsg(7, QStringLiteral("txt")) + QStringLiteral(" (*.txt)"));
        } catch (const VbError &e) {
            if (e.number() == VbErr::kCancel)
                return;
            throw;
        }
        if (chemin.isEmpty())
            return;
        if (QFileInfo::exists(chemin)) {
            OrvMesgBox(GMsg(3, chemin), 36, GMsg(2));
            // Only answer 6 goes on to overwrite the existing file; any other leaves it untouched.
            if (GLReponseMsgBox != 6)
                return;
        }
        // The points are those of the last TableauDesStatistiques and are not calculated again
        // here, whereas the selection is read afresh from the controls.
        ecritExport(chemin, lignesExport(selectionCourante(), m_points));
    });
}
