// The expense and income window: its controls, its loading for each entry
// mode, the periodic cost it may be opened for, the vehicle and the side
// buttons.
#include "expenses/frmReparation.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLAPI.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "expenses/ControlesSaisie.h"
#include "expenses/Reparations.h"
#include "fillups/FillupsLink.h"
#include "fillups/PieceJointe.h"
#include "fillups/PleinCalculs.h"
#include "fillups/ValeursChamps.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/VbFormat.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/Formats.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>

using saisie::fixeTexteCombo;
using saisie::kLargeurDate;

// Only builds the controls. The data comes from Form_Load and then Form_Activate, which the static
// functions Afficher and Comptabilise call in that order.
frmReparation::frmReparation(QWidget *parent) : FenetreSaisie(parent)
{
    prepareFenetre(this, "frmReparation", QStringLiteral("Nouvelle dépense"));
    setModal(true);
    construitControles();
    setFixedSize(px(8625), py(7815));
}

frmReparation::~frmReparation() = default;

void frmReparation::construitControles()
{
    using namespace saisie;
    Frame1 = cadre(this, "Frame1", QStringLiteral("Détail de la dépense"), 120, 120, 8385, 6855);
    Label8 = etiquette(Frame1, "Label8", QStringLiteral("Véhicule:"), 120, 360);
    cboVehicule = combo(Frame1, "cboVehicule", 1080, 360, 3015);
    lblDate = etiquette(Frame1, "lblDate", QStringLiteral("Date:"), 120, 780);
    ZebCbDate1 = controleDate(Frame1, "ZebCbDate1", 1080, 780, kLargeurDate);
    lblKilometrage = etiquette(Frame1, "lblKilometrage", QStringLiteral("Kilométrage:"), 120, 1200);
    txtKilometrage = boite(Frame1, "txtKilometrage", 2040, 1200, 975, 285);
    chkIndependantKm = coche(Frame1, "chkIndependantKm", QStringLiteral("Indépendant du kilométrage"), 120, 1560);
    Label1 = etiquette(Frame1, "Label1", QStringLiteral("Pays:"), 4440, 360);
    cboPays = combo(Frame1, "cboPays", 5640, 360, 2535);
    Label5 = etiquette(Frame1, "Label5", QStringLiteral("Département:"), 4440, 720);
    cboDepartement = combo(Frame1, "cboDepartement", 5640, 720, 2535);
    cmdCarte = bouton(Frame1, "cmdCarte", QStringLiteral("Carte"), 4380, 1080, 615, 495);
    cmdVille = bouton(Frame1, "cmdVille", QStringLiteral("Ville"), 5010, 1080, 615, 495);
    cboVille = combo(Frame1, "cboVille", 5640, 1080, 2535);
    cboVilleListe = listeOuverte(cboVille, Frame1, "cboVilleListe", 1100);
    Label7 = etiquette(Frame1, "Label7", QStringLiteral("Commentaire:"), 120, 1920);
    txtCommentaire = place(new QPlainTextEdit(Frame1), "txtCommentaire", 120, 2160, 4140, 435);
    // Tab moves on, as from every other box; a comment holds no tab.
    txtCommentaire->setTabChangesFocus(true);
    txtCommentaire->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label3 = etiquette(Frame1, "Label3", QStringLiteral("Dépense:"), 120, 2640);
    MSFlexOperation = place(new FlexGrid(Frame1), "MSFlexOperation", 120, 2880, 8145, 2520);
    Frame2 = cadre(Frame1, "Frame2", QStringLiteral("Monnaie"), 120, 5460, 1935, 855);
    // Qt makes radio buttons with the same parent exclusive, so having both in Frame2 is what
    // allows only one currency to be chosen.
    OptMonnaiePrincipale = nomme(new QRadioButton(QStringLiteral("Euro"), Frame2), "OptMonnaiePrincipale");
    OptMonnaiePrincipale->move(px(120), py(240));
    OptMonnaiePrincipale->setChecked(true);
    optMonnaieSecondaire = nomme(new QRadioButton(QStringLiteral("Franc"), Frame2), "optMonnaieSecondaire");
    optMonnaieSecondaire->move(px(120), py(540));
    chkrepartir = coche(Frame1, "chkrepartir", QStringLiteral("Répartir la dépense sur l'année"), 2160, 5520);
    chkrepartirMois = coche(Frame1, "chkrepartirMois", QStringLiteral("Répartir dépense sur 12 mois"), 2160, 5880);
    lblMontant = etiquette(Frame1, "lblMontant", QStringLiteral("Total:"), 5640, 5580);
    lblMontantValue = etiquette(Frame1, "lblMontantValue", QStringLiteral("0"), 6360, 5580, 1200, 285);
    rougeGras(lblMontantValue);
    cmdCalc = bouton(Frame1, "cmdCalc", QStringLiteral("Calc"), 7560, 5520, 615, 495);
    lblPieceJointe = etiquette(Frame1, "lblPieceJointe", QStringLiteral("piece jointe:"), 120, 6420);
    lblURL = nomme(new QLabel(QStringLiteral("URL"), Frame1), "lblURL");
    lblURL->setAlignment(Qt::AlignCenter);
    place(lblURL, 1320, 6360, 6855, 375);
    lblURL->setCursor(Qt::PointingHandCursor);

    // Starts at 8640, just past the window's width of 8625, so the frame is out of sight until
    // cmdPlus_Click widens the window.
    fraChampSupplementaire =
        cadre(this, "fraChampSupplementaire", QStringLiteral("Champs supplémentaires"), 8640, 120, 5535, 3975);
    // One element more than NbMaxChamps, so that fields can be numbered from 1. Element 0 is a
    // hidden row, and an element stays null where a field has no control of that sort, so readers
    // must test for null.
    lblChamp.assign(static_cast<std::size_t>(NbMaxChamps) + 1, nullptr);
    txtChamp.assign(static_cast<std::size_t>(NbMaxChamps) + 1, nullptr);
    cboChamp.assign(static_cast<std::size_t>(NbMaxChamps) + 1, nullptr);
    lblChamp[0] = etiquette(fraChampSupplementaire, "lblChamp(0)", QStringLiteral("Label Ref"), 120, 240);
    lblChamp[0]->hide();
    txtChamp[0] = boite(fraChampSupplementaire, "txtChamp(0)", 2880, 240, 2535, 315);
    txtChamp[0]->hide();
    cboChamp[0] = combo(fraChampSupplementaire, "cboChamp(0)", 2880, 600, 2535);
    cboChamp[0]->hide();

    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 240, 7140);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 1680, 7140);
    cmdAppliquer = bouton(this, "cmdAppliquer", QStringLiteral("Appliquer"), 3120, 7140);
    // Shares its place with cmdAppliquer; titres shows exactly one of the two.
    cmdSupprimer = bouton(this, "cmdSupprimer", QStringLiteral("Supprimer"), 3120, 7140);
    cmdSupprimer->hide();
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 4560, 7140);
    cmdPlus = bouton(this, "cmdPlus", QStringLiteral("Plus"), 6000, 7140, 1575, 495);
    cmdPlus->setCheckable(true);
    cmdValider->setDefault(true);

    // The map and the city picker are other windows; until they are there,
    // their buttons do nothing to press.
    cmdCarte->setEnabled(static_cast<bool>(fillupsLink.carte));
    cmdVille->setEnabled(static_cast<bool>(fillupsLink.ville));

    connect(cmdValider, &QPushButton::clicked, this, &frmReparation::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmReparation::cmdAnnuler_Click);
    connect(cmdAppliquer, &QPushButton::clicked, this, &frmReparation::cmdAppliquer_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmReparation::cmdSupprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmReparation::cmdAide_Click);
    connect(cmdPlus, &QPushButton::clicked, this, &frmReparation::cmdPlus_Click);
    connect(cmdCalc, &QPushButton::clicked, this, &frmReparation::cmdCalc_Click);
    connect(cmdCarte, &QPushButton::clicked, this, &frmReparation::cmdCarte_Click);
    connect(cmdVille, &QPushButton::clicked, this, &frmReparation::cmdVille_Click);
    // activated reports only the user's choices. Code that sets the vehicle's text must call
    // cboVehicule_Click itself, as preselectionVehicule, chargeEnregistrement and fraisPeriodique
    // do.
    connect(cboVehicule, &QComboBox::activated, this, &frmReparation::cboVehicule_Click);
    connect(cboPays, &QComboBox::activated, this, &frmReparation::cboPays_Click);
    connect(cboDepartement, &QComboBox::activated, this, &frmReparation::cboDepartement_Click);
    connect(chkIndependantKm, &QCheckBox::toggled, this, &frmReparation::chkIndependantKm_Click);
    // Ticking one spread box unticks the other; unticking does nothing.
    connect(chkrepartir, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking the other box makes it emit toggled(false), which this test in its own handler
        // ignores, so the two never call each other in a loop.
        if (on)
            chkrepartirMois->setChecked(false);
    });
    connect(chkrepartirMois, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkrepartir->setChecked(false);
    });
    connect(ZebCbDate1, &ZebCbDate::LostFocus, this, &frmReparation::ZebCbDate1_LostFocus);
    connect(MSFlexOperation, &FlexGrid::DblClick, this, &frmReparation::MSFlexOperation_DblClick);
    // eventFilter sees only the widgets registered here, plus the combo boxes that place_champ
    // adds for the extra fields.
    for (QWidget *w :
         std::initializer_list<QWidget *>{cboVehicule, cboPays, cboDepartement, cboVille, txtCommentaire, lblURL})
        surveille(w);
}

bool frmReparation::eventFilter(QObject *watched, QEvent *event)
{
    // Typing in a combo box does not emit activated with each key, so the vehicle, country and
    // department boxes are paired here with the same handlers that a pick from their lists runs.
    if (event->type() == QEvent::KeyRelease) {
        toucheRelachee(watched, *static_cast<QKeyEvent *>(event), cboVille, txtCommentaire,
                       {{cboVehicule, [this] { cboVehicule_Click(); }},
                        {cboPays, [this] { cboPays_Click(); }},
                        {cboDepartement, [this] { cboDepartement_Click(); }}});
    } else if (event->type() == QEvent::MouseButtonPress && watched == lblURL) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // lblURL_MouseDown ignores the position, so zeros are passed. Returning true ends the
        // event here, and the label never sees the press.
        lblURL_MouseDown(VbInput::button(mouse->button()), VbInput::shift(mouse->modifiers()), 0, 0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Opening

namespace {

// Loads and activates the window, then shows it unless either closed it.
void chargeEtMontre(frmReparation &fenetre)
{
    // Form_Load unloads the window in ModeSaisie 1, after the deletion, and Form_Activate unloads
    // it after an automatic booking. The flag is therefore tested after both calls, so that a
    // closed window is neither activated nor shown.
    fenetre.Form_Load();
    if (fenetre.Decharge())
        return;
    fenetre.Form_Activate();
    if (!fenetre.Decharge())
        Modal::exec(fenetre);
}

} // namespace

void frmReparation::Afficher(QWidget *parent, const QString &tag)
{
    frmReparation fenetre(parent);
    // Has to be set before the window is loaded and activated: in ModeSaisie 5 Form_Activate reads
    // it as the slot of the vehicle to copy to.
    fenetre.Tag = tag;
    chargeEtMontre(fenetre);
}

void frmReparation::Afficher(QWidget *parent, const ParametreFrais &p)
{
    frmReparation fenetre(parent);
    fenetre.parametre = p;
    // Forced off whatever the caller passed, so that Form_Activate fills the window and leaves it
    // open for the user instead of storing and closing it.
    fenetre.parametre->automatique = false;
    chargeEtMontre(fenetre);
}

bool frmReparation::Comptabilise(const ParametreFrais &p)
{
    // A booking is an expense, whatever kind the last window entered.
    EstRecette = 0;
    // Form_Load picks its path from these two globals. Mode 0 and index -1 make it prepare a new
    // record, and both are put back afterwards so that a window already open keeps its own mode
    // and record.
    const int16_t mode = ModeSaisie;
    const int16_t index = GLIndexReparation;
    ModeSaisie = 0;
    GLIndexReparation = -1;
    frmReparation fenetre(mainWindowLink.fenetre);
    fenetre.parametre = p;
    // Makes Form_Activate store the entry and unload the window by itself; Modal::exec is never
    // called, so nothing appears on screen.
    fenetre.parametre->automatique = true;
    fenetre.Form_Load();
    fenetre.Form_Activate();
    // Read while the window still exists; -1 stands for true and is the only value reported as
    // stored.
    const bool stocke = fenetre.SaisieValidee == -1;
    ModeSaisie = mode;
    GLIndexReparation = index;
    return stocke;
}

void frmReparation::cmdAnnuler_Click()
{
    // -1 means that no record is open.
    GLIndexReparation = -1;
    fermeApresEnregistrement();
}

// ---------------------------------------------------------------------------
// Loading

void frmReparation::Form_Load()
{
    // Lets the next Form_Activate do its work once; it sets the flag to -1 and later calls return
    // at once.
    TagTraite = 0;
    // ModeSaisie 1 deletes without showing anything: the delete handler runs on the current record
    // and the window unloads before any list is filled. Callers learn of it through Decharge.
    if (ModeSaisie == 1) {
        cmdSupprimer_Click();
        Unload();
        return;
    }
    // titres may still show this button for a stored record, but nothing in the loading enables it
    // again.
    if (ModeSaisie == 4)
        cmdSupprimer->setEnabled(false);
    // A row outside the table is no record to open: the window enters a new one.
    if (GLIndexReparation >= GLNbReparations)
        GLIndexReparation = -1;
    GLTrap(QStringLiteral("Form_Load"), [this] {
        ecritLienPieceJointe(lblURL, QString());
        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAppliquer, QStringLiteral("appliquer"));
            ChargeImageBouton(cmdValider, QStringLiteral("oui"));
            ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
            ChargeImageBouton(cmdCarte, QStringLiteral("carte"));
            ChargeImageBouton(cmdCalc, QStringLiteral("calc"));
        }
        TraduireFeuille(this);
        MainWindowLink::call(mainWindowLink.message, Msg(80));
        // Taken while the window is still narrow; cmdPlus_Click adds to this width and returns to
        // it.
        LargeurInitiale = width();
        ZebCbDate1->setValue(Ole::today());
        ZebCbDate1->setFixedWidth(px(kLargeurDate));

        lblChamp[0]->move(lblChamp[0]->x(), lblChamp[0]->y() - py(200));
        // The rows of extra fields must exist before a vehicle is selected below, because
        // champsDuVehicule enables and fills them.
        for (int i = 1; i <= GLNbChamps; ++i)
            place_champ(i);

        prepareGrille();
        monnaies();
        RempliVehicules(cboVehicule, true);
        trieCombo(cboVehicule);
        videTexteCombo(cboVehicule);
        // Has to come after the list is filled, sorted and cleared, or the clearing would remove
        // the selected vehicle.
        preselectionVehicule();
        RempliPays(cboPays);
        trieCombo(cboPays);
        videTexteCombo(cboPays);
        placeParDefaut();

        // Loaded after the default vehicle and place, so that the record's own values replace
        // them. Records count from 0, and -1 stands for a new entry.
        if (GLIndexReparation >= 0)
            chargeEnregistrement();

        // Has to follow the record, which sets EstRecette and so decides between the expense and
        // the income captions.
        titres();
        MainWindowLink::call(mainWindowLink.message, QString());
        if (GLAfficheChampSupplementaire != 0) {
            // Setting the button from code does not emit clicked, so the handler is called by hand
            // to widen the window.
            cmdPlus->setChecked(true);
            cmdPlus_Click();
        }
    });
}

void frmReparation::prepareGrille()
{
    FlexGrid *g = MSFlexOperation;
    g->setFontName(QStringLiteral("MS Sans Serif"));
    g->setFontSize(8);
    g->setFontBold(false);
    g->setCols(6);
    // One row more than the lines, for the header row.
    g->setRows(kLignesGrille + 1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // Wider than the original's columns: every header shows whole and
    // the lines fill the grid.
    const std::pair<const char *, int> colonnes[] = {{"Nb", 400},        {"Opérations", 2900}, {"Prix unitaire", 1300},
                                                     {"Quantité", 1000}, {"Remise", 1000},     {"Total", 1150}};
    // This order is the layout that the rest of the code addresses by number: 1 name, 2 unit
    // price, 3 quantity, 4 discount, 5 total. A column moved here has to be moved in afficheLigne,
    // fraisPeriodique, CalculTotal and frmFacture as well.
    for (int c = 0; c < 6; ++c) {
        g->setTextMatrix(0, c, QString::fromUtf8(colonnes[c].first));
        g->setColWidth(c, colonnes[c].second);
    }
    // The row numbers are written once and stay put, since deleting a line shifts only columns 1
    // to 5.
    for (int r = 1; r <= kLignesGrille; ++r)
        g->setTextMatrix(r, 0, QString::number(r));
}

void frmReparation::monnaies()
{
    // An id that is not found gives no slot above 0, and slot 1 is used instead; the second
    // currency below is handled the same way.
    int16_t slot = IndexMonnaieId(GLMonnaiePrincipaleDef);
    NomMonnaiePrincipale = GLLesMonnaies[slot > 0 ? slot : 1].nom.trimmed();
    OptMonnaiePrincipale->setText(NomMonnaiePrincipale);
    slot = IndexMonnaieId(GLMonnaieSecondaireDef);
    NomMonnaieSecondaire = GLLesMonnaies[slot > 0 ? slot : 1].nom.trimmed();
    optMonnaieSecondaire->setText(NomMonnaieSecondaire);
    // The captions have just replaced the design texts, so the buttons are resized to keep a
    // longer name from being cut off.
    OptMonnaiePrincipale->adjustSize();
    optMonnaieSecondaire->adjustSize();
    // Without a second currency there is nothing to choose: the frame goes, and the main currency
    // stays checked as construitControles left it.
    if (NomMonnaieSecondaire.isEmpty())
        Frame2->hide();
}

// The captions and buttons by kind and mode.
void frmReparation::titres()
{
    const bool recette = EstRecette != 0;
    // In ModeSaisie 5 the index still points at the record being copied, but the window stands for
    // a new one, so it does not count as stored.
    const bool stocke = GLIndexReparation >= 0 && ModeSaisie != 5;
    cmdAppliquer->setVisible(!stocke && ModeSaisie != 5);
    cmdSupprimer->setVisible(stocke || ModeSaisie == 5);
    Frame1->setTitle(Msg(recette ? 318 : 322));
    Label3->setText(Msg(recette ? 319 : 323));
    Label3->adjustSize();
    if (ModeSaisie == 5) {
        setWindowTitle(Msg(179));
        cmdSupprimer->setEnabled(false);
        cmdAppliquer->setVisible(false);
        // The source has been loaded by now; dropping its index turns what the window holds into a
        // new entry instead of a change to the source.
        GLIndexReparation = -1;
    } else if (stocke) {
        // Records count from 0 but are shown from 1, so index 0 appears as number 1. A new entry
        // shows the number after the last: with 12 records it is 13.
        setWindowTitle(Msg(recette ? 316 : 320, QString::number(GLIndexReparation + 1)));
    } else {
        setWindowTitle(Msg(recette ? 317 : 321, QString::number(GLNbReparations + 1)));
    }
}

void frmReparation::preselectionVehicule()
{
    // No value leaves the box alone. A blank text is shown but not looked up, because
    // cboVehicule_Click would warn that no vehicle has that name.
    const std::optional<QString> texte = vehiculePreselectionne();
    if (!texte)
        return;
    fixeTexteCombo(cboVehicule, *texte);
    if (!texte->trimmed().isEmpty())
        cboVehicule_Click();
}

void frmReparation::placeParDefaut()
{
    lieu().parDefaut();
}

void frmReparation::afficheLigne(int row, const tLigneReparation &ligne)
{
    FlexGrid *g = MSFlexOperation;
    const int16_t sorte = IndexEntretienId(ligne.idEntretien);
    // A kind that is no longer in the table leaves the name cell as it was; the numbers of the
    // line are shown all the same.
    if (sorte > 0)
        g->setTextMatrix(row, 1, GLLesEntretiens[sorte].libelle.trimmed());
    g->setTextMatrix(row, 2, VbFormat::format(ligne.prixUnitaire, FormatMontant()));
    // A credit line's negative quantity and a surcharge's negative discount
    // are shown as they are: storing reads the cells back.
    g->setTextMatrix(row, 3, VbFormat::str(ligne.quantite));
    g->setTextMatrix(row, 4, texteRemise(ligne.remise));
    const float total = totalLigne(ligne.prixUnitaire, ligne.quantite, ligne.remise);
    // A line whose price or quantity is 0 always shows 0, whatever totalLigne returns for it.
    g->setTextMatrix(row, 5,
                     VbFormat::format(ligne.prixUnitaire * ligne.quantite == 0 ? 0.0f : total, FormatMontant()));
}

void frmReparation::chargeEnregistrement()
{
    // Form_Load has already replaced an index past the end of the table with -1 and calls this
    // only for 0 or more, so the index is within the table here.
    const tReparation &r = GLLesReparations[GLIndexReparation];
    EstRecette = r.recette != 0 ? -1 : 0;
    // The grid holds every line a record can hold.
    for (int i = 1; i <= kNbLignesReparation && r.lignes[i].idEntretien >= 1; ++i)
        afficheLigne(i, r.lignes[i]);
    cmdAppliquer->hide();
    cmdSupprimer->show();
    const int16_t slot = IndexVehicule(r.idVehicule);
    // If the vehicle is gone or has no name, the box keeps what the preselection put there.
    if (slot > 0 && !GLLesVehicules[slot].nom.isBlank()) {
        fixeTexteCombo(cboVehicule, libelleVehicule(slot));
        VehiculeChoisi = GLLesVehicules[slot];
        cboVehicule_Click();
    }
    ZebCbDate1->setValue(r.dateReparation);
    // A stored reading of 0 means an entry that does not depend on the odometer, so the tick box
    // is derived from the reading.
    if (r.kilometrage > 0) {
        txtKilometrage->setText(VbFormat::format(r.kilometrage, QStringLiteral("#######")));
        chkIndependantKm->setChecked(false);
    } else {
        chkIndependantKm->setChecked(true);
        // toggled fires only when the state changes. If the box was already ticked, setChecked
        // does nothing, so the handler is called directly to zero and disable the odometer box.
        chkIndependantKm_Click();
    }
    // The stored total is shown as it is, not added up again from the lines.
    lblMontantValue->setText(VbFormat::format(r.montant, FormatMontant()));
    lieu().affiche(r.idVille, r.idPays, r.departement);
    txtCommentaire->setPlainText(r.commentaire.trimmed());
    ecritLienPieceJointe(lblURL, r.pieceJointe.trimmed());
    // Has to come after cboVehicule_Click above, because champsDuVehicule writes the vehicle's
    // default texts into these same fields and would overwrite the record's values.
    afficheValeursChamps(r.champs, lblChamp, txtChamp, cboChamp);
}

// ---------------------------------------------------------------------------
// First activation: the copy target or the periodic cost

void frmReparation::Form_Activate()
{
    if (TagTraite != 0)
        return;
    TagTraite = -1;
    if (ModeSaisie == 5) {
        bool ok = false;
        // The tag holds the target vehicle's slot as text. Text that is no number clears ok, and
        // the range test keeps a wrong slot from being used; in either case the vehicle box stays
        // as it is.
        const int slot = Tag.toInt(&ok);
        if (ok && slot >= 1 && slot <= NbMaxVehicules)
            fixeTexteCombo(cboVehicule, libelleVehicule(slot));
        return;
    }
    // Without a periodic cost the window is a plain entry and is ready as Form_Load left it.
    if (!parametre)
        return;
    const ParametreFrais p = *parametre;
    fraisPeriodique(p);
    // 0 means that no particular date was asked for, and the date box then keeps today's date from
    // Form_Load.
    DateSpecifique = 0;
    if (p.dateSpecifique != 0) {
        // Only the day counts. In an OLE date the part after the point is the time, so 45000.75
        // becomes 45000.
        DateSpecifique = Ole::datePart(p.dateSpecifique);
        ZebCbDate1->setValue(DateSpecifique);
    }
    if (p.automatique) {
        // An automatic booking has no odometer reading to enter, so the entry is made independent
        // of it, which sets the reading to 0.
        chkIndependantKm->setChecked(true);
        // Raised only around the call that stores the entry, so that the code it runs can tell an
        // automatic booking from a click by the user.
        SaisieAutomatique = -1;
        cmdAppliquer_Click();
        SaisieAutomatique = 0;
        Unload();
    }
}

void frmReparation::fraisPeriodique(const ParametreFrais &p)
{
    // An unknown vehicle leaves the whole window as loaded; a known one without a kind gets only
    // the vehicle filled in.
    const int16_t v = IndexVehicule(p.idVehicule);
    if (v <= 0)
        return;
    fixeTexteCombo(cboVehicule, libelleVehicule(v));
    cboVehicule_Click();
    if (p.idEntretien <= 0)
        return;
    const auto &frais = GLLesVehicules[v].frais;
    // Slots count from 1, and the first one with the wanted kind is used. If none has it, the loop
    // ends with the vehicle set and the first line still empty.
    for (int k = 1; k <= kNbFraisVehicule; ++k) {
        const tEntretienVehicule &f = frais[k];
        if (f.idEntretien != p.idEntretien)
            continue;
        const int16_t sorte = IndexEntretienId(f.idEntretien);
        // With quantity 1 and discount 0 the amount is also the line total and the grand total: 80
        // goes into the price cell, the total cell and the label alike, so CalculTotal need not
        // run.
        const QString montant = VbFormat::str(f.montant);
        MSFlexOperation->setTextMatrix(1, 1, sorte > 0 ? GLLesEntretiens[sorte].libelle.trimmed() : QString());
        MSFlexOperation->setTextMatrix(1, 2, montant);
        MSFlexOperation->setTextMatrix(1, 3, QStringLiteral("1"));
        MSFlexOperation->setTextMatrix(1, 4, QStringLiteral("0"));
        MSFlexOperation->setTextMatrix(1, 5, montant);
        lblMontantValue->setText(montant);
        // Replaces the default place from Form_Load with the one kept in the slot of the periodic
        // cost.
        lieu().affiche(f.idVille, f.idPays, f.departement);
        return;
    }
}

// ---------------------------------------------------------------------------
// Vehicle and header fields

bool frmReparation::ChargeVehicule(const QString &texte)
{
    // Finds the vehicle by the text shown in the box and copies its slot into VehiculeChoisi. If
    // nothing matches, it warns on the box, returns false and leaves the vehicle chosen before in
    // place.
    const int16_t slot = IndexVehiculeNomImmat(texte);
    if (slot > 0) {
        VehiculeChoisi = GLLesVehicules[slot];
        return true;
    }
    saisie::avertit(241, cboVehicule);
    return false;
}

void frmReparation::AfficheUniteKm()
{
    lblKilometrage->setText(Msg(VehiculeChoisi.compteurDistance != 0 ? 523 : 569) + QStringLiteral(" : "));
    lblKilometrage->adjustSize();
    // The caption's width changes with the unit and the language, so the label is moved to end 4
    // pixels left of its box: with the box at 136 and a caption 80 wide, it starts at 52.
    lblKilometrage->move(txtKilometrage->x() - lblKilometrage->width() - 4, lblKilometrage->y());
}

void frmReparation::cboVehicule_Click()
{
    // Runs for a pick from the list, for a key typed in the box and for each place in the code
    // that sets the vehicle. The unit caption and the extra fields below are both read from
    // VehiculeChoisi, so the vehicle has to be loaded first.
    ChargeVehicule(cboVehicule->currentText());
    cboVehicule->setPalette(palette());
    AfficheUniteKm();
    champsDuVehicule();
}

void frmReparation::champsDuVehicule()
{
    for (int d = 1; d <= GLNbChamps; ++d) {
        QLabel *label = lblChamp[d];
        if (!label)
            continue;
        // Each label carries the id of its field in the Qt property Tag, which is what links a row
        // on screen to the vehicle's list of fields.
        const int16_t id = static_cast<int16_t>(label->property("Tag").toInt());
        const tLibelle30 *entree = nullptr;
        // Unused entries with id 0 never match, even against a label without a tag, for which
        // toInt gives 0. If an id occurs twice, the last entry wins.
        for (const tLibelle30 &c : VehiculeChoisi.champsDepense)
            if (c.id > 0 && c.id == id)
                entree = &c;
        const bool applique = entree != nullptr;
        label->setEnabled(applique);
        // A row has either a text box or a combo box, and the text box is taken first; both may be
        // null, hence the test before use.
        QWidget *saisieChamp = txtChamp[d] ? static_cast<QWidget *>(txtChamp[d]) : cboChamp[d];
        if (saisieChamp)
            saisieChamp->setEnabled(applique);
        if (applique && d <= NbMaxChamps && !VehiculeChoisi.champsDepense[d].libelle.isBlank()) {
            if (txtChamp[d])
                txtChamp[d]->setText(entree->libelle.trimmed());
            if (cboChamp[d])
                cboChamp[d]->setEditText(entree->libelle.trimmed());
        }
    }
}

void frmReparation::chkIndependantKm_Click()
{
    // Ticking overwrites the reading with 0. Unticking only enables the box again, so the 0 stays
    // until a new reading is typed.
    const bool independant = chkIndependantKm->isChecked();
    if (independant)
        txtKilometrage->setText(QStringLiteral("0"));
    txtKilometrage->setEnabled(!independant);
    lblKilometrage->setEnabled(!independant);
}

void frmReparation::ZebCbDate1_LostFocus()
{
    // OLE date 0 is a calendar day in its own right, so the validity test alone would let it
    // through; here it stands for a missing date and is refused too.
    if (!Ole::toDate(ZebCbDate1->Value()).isValid() || ZebCbDate1->Value() == 0)
        saisie::avertit(225, ZebCbDate1);
}

void frmReparation::place_champ(int index)
{
    GLTrap(QStringLiteral("place_champ (Feuille frmReparation)"), [this, index] {
        creeLigneChamp(index, fraChampSupplementaire, lblChamp, txtChamp, cboChamp);
        // Null when the field is a plain text box; only combo boxes are watched for key releases.
        if (QComboBox *c = cboChamp[static_cast<std::size_t>(index)])
            surveille(c);
    });
}

// ---------------------------------------------------------------------------
// Place fields and side buttons

bool frmReparation::VerifiePaysDepartement()
{
    return lieu().verifie(IdPaysChoisi, DepartementChoisi);
}

void frmReparation::cboPays_Click()
{
    lieu().paysChoisi();
}

void frmReparation::cboDepartement_Click()
{
    VerifiePaysDepartement();
    lieu().premiereVille();
    cboDepartement->setPalette(palette());
}

void frmReparation::cmdAide_Click()
{
    // Income and expenses have separate help topics, chosen by the kind now being entered.
    CHelp().Show(appHelpFile, QString(), EstRecette != 0 ? 10016 : 10015);
}

void frmReparation::cmdPlus_Click()
{
    // The button is checkable and has already changed state when clicked arrives, so checked means
    // that the extra fields are to be shown. The window then grows by the width of their frame
    // plus a margin.
    if (cmdPlus->isChecked())
        setFixedWidth(fraChampSupplementaire->width() + LargeurInitiale + px(150));
    else
        setFixedWidth(LargeurInitiale);
}

void frmReparation::cmdCarte_Click()
{
    lieu().carte(this);
}

void frmReparation::cmdVille_Click()
{
    // Goes through the link, which may have no city picker attached; construitControles disables
    // the button in that case.
    FillupsLink::call(fillupsLink.ville, static_cast<QDialog *>(this), QStringLiteral("reparation"),
                      cboPays->currentText());
}

void frmReparation::cmdCalc_Click()
{
    GLTrap(QStringLiteral("cmdCalc_Click"), [] { LanceCalculatrice(); });
}

void frmReparation::lblURL_MouseDown(int16_t Button, int16_t, float, float)
{
    // Only the mouse button decides what happens to the attachment link; the shift state and the
    // position are not used.
    GLTrap(QStringLiteral("lblURL_MouseDown (Feuille frmReparation)"),
           [this, Button] { ClicLienPieceJointe(this, Button, lblURL); });
}
