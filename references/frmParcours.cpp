// The reference-list editor: set-up per list, browsing, the start of an
// addition or a modification, cancel, the place boxes, the map buttons, the
// built-in currencies and the city list's sort.
#include "references/frmParcours.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/ZebButton6.h"
#include "references/FiltreTouches.h"
#include "references/ListesTriees.h"
#include "references/MonnaiesRef.h"
#include "references/OuvertureReferences.h"
#include "references/References.h"
#include "store/ListControls.h"
#include "store/dataBase.h"
#include "vehicles/OutilsFenetres.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// The name width and the help context of each list.
struct ProprietesListe
{
    // Longest name accepted, handed to VerifieLongueur as the user types.
    int largeur;
    // Context number that the help button passes to CHelp.
    int aide;
};
// List 3, for example, gives a width of 30 and help context 10005. Any number outside 1 to 6, the
// group list 7 included, takes the default pair.
ProprietesListe proprietes(int16_t liste)
{
    switch (liste) {
    case 1:
        return {20, 10001};
    case 2:
        return {20, 10004};
    case 3:
        return {30, 10005};
    case 4:
        return {20, 10003};
    case 5:
        return {30, 10006};
    case 6:
        return {30, 10002};
    default:
        return {50, 10026};
    }
}

QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption, int left, int top, int width, int height)
{
    return place(new QGroupBox(caption, parent), name, left, top, width, height);
}

} // namespace

// ListeReference must be set before construction, because Form_Load picks and fills the list from
// it. Tag, on the contrary, is read later, in montreModal, so the caller sets it in between.
frmParcours::frmParcours(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmParcours"));
    setWindowTitle(QStringLiteral("Parcours"));
    appliqueFondFenetre(this);
    creeControles();
    Form_Load();
}

// Creates the controls of all the lists at once, several of them on the same spot. Form_Load then
// hides the optional ones and chargeListe shows those that the current list uses.
void frmParcours::creeControles()
{
    setFixedSize(px(7905), py(3315));
    frmListe = cadre(this, "frmListe", QStringLiteral("Liste des parcours"), 120, 120, 3975, 2535);
    // The three lists are children of the window, not of frmListe, and are created after it so
    // that they lie above the frame.
    lstParcours = place(new QListWidget(this), "lstParcours", 240, 600, 3735, 2010);
    ListView1 = place(new QTreeWidget(this), "ListView1", 240, 360, 3735, 2175);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(4);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMultiple = place(new QListWidget(this), "lstMultiple", 240, 360, 3735, 2205);
    lstMultiple->setSelectionMode(QAbstractItemView::MultiSelection);
    lstMultiple->hide();

    frmDetail = cadre(this, "frmDetail", QStringLiteral("Détail du parcours"), 4200, 120, 3615, 2535);
    lblNom = etiquette(frmDetail, "lblNom", QStringLiteral("Nom:"), 120, 360);
    txtNom = boite(frmDetail, "txtNom", 1560, 330, 1935);
    lblDepartement = etiquette(frmDetail, "lblDepartement", QStringLiteral("Département:"), 120, 840);
    cboDepartement = place(new QComboBox(frmDetail), "cboDepartement", 1560, 720, 1935, 315);
    lblPays = etiquette(frmDetail, "lblPays", QStringLiteral("Pays:"), 120, 1200);
    cboPays = place(new QComboBox(frmDetail), "cboPays", 1560, 1080, 1935, 315);
    for (QComboBox *c : {cboDepartement, cboPays}) {
        c->setEditable(true);
        // Text typed and confirmed with Enter does not become a new entry of the box.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    cmdChoixCarte = bouton(frmDetail, "cmdChoixCarte", QStringLiteral("Carte"), 2535, 1440, 960, 495);
    cmdCarte = bouton(frmDetail, "cmdCarte", QStringLiteral("Départements / Carte"), 720, 840, 2295, 495);
    lblChange = etiquette(frmDetail, "lblChange", QStringLiteral("url change"), 120, 720, 3375, 285);
    txtChange = boite(frmDetail, "txtChange", 120, 1200, 3375);
    cmdMonnaieRef = bouton(frmDetail, "cmdMonnaieRef", QStringLiteral("monnaie ref"), 120, 1920, 3375, 495);
    lblInfo = etiquette(frmDetail, "lblInfo", QString(), 120, 1200, 3375, 735);
    lblInfo->setWordWrap(true);
    lblInfo->setFrameShape(QFrame::Box);
    lblInfo->setAutoFillBackground(true);
    QPalette jaune = lblInfo->palette();
    jaune.setColor(QPalette::Window, QColor(255, 255, 192));
    lblInfo->setPalette(jaune);
    lblInfo->hide();
    lblAction = etiquette(frmDetail, "lblAction", QStringLiteral("Action en cours:"), 120, 2040);
    lblActionVal = etiquette(frmDetail, "lblActionVal", QStringLiteral("En cours"), 1440, 2040, 2055, 285);
    lblActionVal->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    // Placed at 7920, just past the window width of 7905, so the frame stays out of sight until
    // cmdMonnaieRef_Click widens the window.
    Frame1 = cadre(this, "Frame1", QStringLiteral("monnaie ref"), 7920, 120, 3255, 2535);
    LstMonnaieRef = place(new QListWidget(Frame1), "LstMonnaieRef", 120, 240, 3015, 2175);
    Frame1->hide();

    cmdAjouter = bouton(this, "cmdAjouter", QStringLiteral("Ajouter"), 480, 2760);
    // Shares its place with cmdAjouter, as cmdAnnuler does with cmdFermer below; ActiveDetail
    // shows one of each pair at a time.
    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 480, 2760);
    cmdModifier = bouton(this, "cmdModifier", QStringLiteral("Modifier"), 1920, 2760);
    cmdSupprimer = bouton(this, "cmdSupprimer", QStringLiteral("Supprimer"), 3360, 2760);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 4800, 2760);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 6240, 2760);
    cmdFermer = bouton(this, "cmdFermer", QStringLiteral("Fermer"), 6240, 2760);

    connect(cmdAjouter, &QPushButton::clicked, this, &frmParcours::cmdAjouter_Click);
    connect(cmdValider, &QPushButton::clicked, this, &frmParcours::cmdValider_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmParcours::cmdModifier_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmParcours::cmdSupprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmParcours::cmdAide_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmParcours::cmdAnnuler_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmParcours::cmdFermer_Click);
    connect(cmdCarte, &QPushButton::clicked, this, &frmParcours::cmdCarte_Click);
    connect(cmdChoixCarte, &QPushButton::clicked, this, &frmParcours::cmdChoixCarte_Click);
    connect(cmdMonnaieRef, &QPushButton::clicked, this, &frmParcours::cmdMonnaieRef_Click);
    connect(lstParcours, &QListWidget::itemDoubleClicked, this, [this] { lstParcours_DblClick(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmParcours::ListView1_ColumnClick);
    connect(LstMonnaieRef, &QListWidget::itemDoubleClicked, this, [this] { LstMonnaieRef_DblClick(); });
    // activated fires for a choice made by the user, not for text set by code, so debutVille can
    // fill the boxes without setting off these handlers.
    connect(cboPays, &QComboBox::activated, this, [this] { cboPays_Click(); });
    connect(cboDepartement, &QComboBox::activated, this, [this] { cboDepartement_Click(); });
    FiltreTouches::installe(txtNom, this, [this](int key) { txtNom_KeyUp(key); });
    // The filter sits on the line edit inside each box, since that is the widget receiving the
    // keys.
    for (QComboBox *c : {cboPays, cboDepartement})
        FiltreTouches::installe(c->lineEdit(), this,
                                [c](int key) { AutoCompleteCombo(static_cast<int16_t>(key), 0, c); });
}

void frmParcours::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load"), [this] {
        // Hidden before chargeListe runs, because that call shows again the controls its list
        // needs.
        for (QWidget *w : std::initializer_list<QWidget *>{txtChange, lblChange, cmdCarte, lblDepartement,
                                                           cboDepartement, lblPays, cboPays, cmdChoixCarte, ListView1})
            w->hide();
        chargeListe();
        if (GLChargeImageBouton) {
            const char *const ajout[] = {"ajouter_carburant", "ajouter_parcours", "ajouter_departement", "monnaie",
                                         "ajouter_ville",     "ajouter_frais",    "ajouter_groupe"};
            ChargeImageBouton(cmdCarte, QStringLiteral("carte"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdFermer, QStringLiteral("oui"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
            ChargeImageBouton(cmdValider, QStringLiteral("oui"));
            ChargeImageBouton(cmdModifier, QStringLiteral("modifier"));
            // List numbers start at 1 and the array at 0: list 4 takes the fourth name, monnaie.
            // The clamp keeps a number outside 1 to 7 within the array.
            ChargeImageBouton(cmdAjouter, QString::fromLatin1(ajout[std::clamp<int>(ListeReference, 1, 7) - 1]));
        }
        ChargeImageBouton(cmdChoixCarte, QStringLiteral("carte"));
        TraduireFeuille(this);
        // Other access levels may browse the lists but not change them.
        if (GLNiveauAcces != 0 && GLNiveauAcces != 3) {
            for (ZebButton6 *b : {cmdValider, cmdModifier, cmdSupprimer, cmdAjouter})
                b->setEnabled(false);
        }
    });
    // Read after chargeListe, which widens the window for the cities, and before ActiveDetail,
    // which fixes the window to this width.
    LargeurInitiale = width();
    ActiveDetail(false);
}

// Fills the list that ListeReference names and arranges the window for it. Runs once, from
// Form_Load, and relies on the optional controls being hidden at that point.
void frmParcours::chargeListe()
{
    auto legendes = [this](int fenetre, int liste, int detail) {
        setWindowTitle(Msg(fenetre));
        frmListe->setTitle(Msg(liste));
        frmDetail->setTitle(Msg(detail));
    };
    switch (ListeReference) {
    case 1:
        legendes(210, 211, 212);
        RempliCarburants(lstParcours);
        break;
    // No captions are set here: this list keeps the ones given when the controls were created.
    case 2:
        RempliTypesParcours(lstParcours);
        break;
    case 3:
        legendes(213, 214, 215);
        RempliPays(lstParcours);
        cmdCarte->show();
        break;
    case 4:
        legendes(216, 217, 218);
        // Clear of the action under way, which shows while it is enabled.
        place(cmdMonnaieRef, 120, 1560, 3375, 435);
        for (const tMonnaie &m : GLLesMonnaies) {
            if (!m.nom.isBlank())
                lstParcours->addItem(m.nom.trimmed());
        }
        // These names feed the side list, from which a double click copies a currency into the
        // detail.
        for (const tMonnaieRef &m : GLLesMonnaiesRef)
            LstMonnaieRef->addItem(m.nom.value());
        trieListe(LstMonnaieRef);
        for (QWidget *w : std::initializer_list<QWidget *>{txtChange, lblChange, LstMonnaieRef, Frame1})
            w->show();
        break;
    case 5:
        legendes(219, 220, 221);
        // Cities need four columns, so ListView1 replaces the plain list, which stays empty.
        lstParcours->hide();
        RempliPays(cboPays);
        trieCombo(cboPays);
        // Filling a box makes its first entry current; the text is emptied so that no country
        // looks chosen.
        videTexteCombo(cboPays);
        for (QWidget *w : std::initializer_list<QWidget *>{ListView1, lblDepartement, cboDepartement, lblPays, cboPays,
                                                           cmdChoixCarte})
            w->show();
        setFixedSize(px(10000), height());
        frmListe->resize(px(6000), frmListe->height());
        frmDetail->move(px(6200), py(120));
        ListView1->resize(px(5800), ListView1->height());
        // 2095 is the widening, 10000 - 7905, so both buttons keep their distance from the right
        // edge.
        cmdAnnuler->move(px(6240 + 2095), cmdAnnuler->y());
        cmdFermer->move(cmdAnnuler->pos());
        rempliVilles();
        break;
    case 6:
        legendes(222, 223, 224);
        Rempli_nom_entretien(lstParcours);
        break;
    // Groups, list 7, and any number not handled above.
    default:
        legendes(493, 498, 510);
        RempliNomGroupe(lstParcours);
        // The members take the detail's place down to the action under way;
        // the name box returns when a name is edited.
        place(lstMultiple, 4320, 360, 3375, 1620);
        // The members can be read but not changed until a group is double-clicked.
        lstMultiple->setEnabled(false);
        montreMembres(true);
        // frmDetail was created after lstMultiple and would otherwise cover it.
        lstMultiple->raise();
        RempliVehicules(lstMultiple, false);
        trieListe(lstMultiple);
        break;
    }
    // Sorting is harmless because the entries are later found by name, not by row number.
    trieListe(lstParcours);
}

void frmParcours::rempliVilles()
{
    ListView1->setHeaderLabels({Msg(14), Msg(15), Msg(16), QStringLiteral("Id")});
    const int largeurs[] = {1800, 1700, 1300, 600};
    for (int c = 0; c < 4; ++c)
        ListView1->setColumnWidth(c, px(largeurs[c]));
    // Rows start at 1, as index 0 is the lookups' answer for not found.
    for (int row = 1; row <= GLNbVilles - 1; ++row) {
        const tVille &v = GLLesVilles[row];
        if (v.nom.isBlank())
            continue;
        const int16_t slot = IndexPaysId(v.idPays);
        // Message 156 stays in both columns when the city's country id is not in the table.
        QString departement = Msg(156);
        QString pays = Msg(156);
        if (slot >= 1) {
            const tPays &p = GLLesPays[slot];
            // A number outside the department list shows no department.
            departement = v.departement >= 1 && v.departement <= kNbDepartements
                              ? p.departements[v.departement].trimmed()
                              : QString();
            pays = p.nom.trimmed();
        }
        ajouteLigneVille(v.nom.trimmed(), departement, pays, v.id);
    }
}

void frmParcours::ajouteLigneVille(const QString &nom, const QString &departement, const QString &pays, int16_t id)
{
    // Column 3 must remain the bare number, because debutVille reads the id back from its text.
    auto *item = new LigneTriee(ListView1, {nom, departement, pays, QString::number(id)}, 3);
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Once sorted, the list keeps its order as cities are added.
    if (m_colonneTri >= 0)
        ListView1->sortItems(m_colonneTri, m_sortCroissant ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Use this instead of exec: it first runs Form_Activate, which opens the detail at once when the
// finder has put an id in Tag.
int frmParcours::montreModal()
{
    Form_Activate();
    return Modal::exec(*this);
}

void frmParcours::Form_Activate()
{
    // Just opened, the list has no selected name, so cmdModifier_Click takes its Tag path and
    // starts an addition.
    if (!Tag.isEmpty())
        cmdModifier_Click();
}

// The member list and the name box with its label share the detail area, so showing one hides the
// other.
void frmParcours::montreMembres(bool visible)
{
    lstMultiple->setVisible(visible);
    lblNom->setVisible(!visible);
    txtNom->setVisible(!visible);
}

// Switches between browsing (false) and editing (true). It empties the name and the address, so
// callers fill the fields after this call. ModeAction and IndexCourant are left alone and remain
// the caller's job.
void frmParcours::ActiveDetail(bool active)
{
    // Also folds away the reference currencies if cmdMonnaieRef_Click had widened the window.
    setFixedSize(LargeurInitiale, height());
    for (QWidget *w : std::initializer_list<QWidget *>{frmDetail, lblNom, txtNom})
        w->setEnabled(active);
    txtNom->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{lblAction, lblActionVal, cmdValider, cmdAnnuler})
        w->setVisible(active);
    cmdAjouter->setVisible(!active);
    // Hidden for every list, then shown again below for the currencies alone.
    cmdMonnaieRef->hide();
    switch (ListeReference) {
    case 3:
        cmdCarte->setEnabled(active);
        break;
    case 4:
        txtChange->setEnabled(active);
        lblChange->setEnabled(active);
        txtChange->clear();
        cmdMonnaieRef->show();
        cmdMonnaieRef->setEnabled(active);
        break;
    case 5:
        for (QWidget *w :
             std::initializer_list<QWidget *>{lblDepartement, cboDepartement, lblPays, cboPays, cmdChoixCarte})
            w->setEnabled(active);
        break;
    default:
        break;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cmdModifier, cmdSupprimer, cmdFermer})
        w->setVisible(!active);
    if (!active)
        rendLeClavier(this, lstParcours);
    // The Enter key follows the state: it confirms while editing and closes while browsing.
    cmdValider->setDefault(active);
    cmdFermer->setDefault(!active);
    lblInfo->hide();
}

// An item can be current without being selected, so both are required. An empty result means no
// selection, and callers test for that.
QString frmParcours::texteSelection() const
{
    const QListWidgetItem *item = lstParcours->currentItem();
    return item && item->isSelected() ? trimBlanks(item->text()) : QString();
}

void frmParcours::cmdAjouter_Click()
{
    struct Limite
    {
        int16_t liste;
        int message;
        int nombre;
    };
    // Limits on the number of rows: 10 for lists 1, 2 and 4, and 30 for list 3. With 30 countries
    // present, message 187 is shown followed by 30, and nothing opens.
    for (const Limite l : {Limite{1, 186, 10}, Limite{2, 184, 10}, Limite{4, 188, 10}, Limite{3, 187, 30}}) {
        if (ListeReference == l.liste && lstParcours->count() >= l.nombre) {
            OrvMesgBox(QStringLiteral("\r\n") + Msg(l.message) + QString::number(l.nombre), 48, Msg(2));
            return;
        }
    }
    // At the group limit the click simply does nothing, without a message.
    if (ListeReference == 7 && lstParcours->count() >= NbMaxGroupes)
        return;
    ActiveDetail(true);
    // ModeAction is 1 for an addition, 2 for a modification and 0 when nothing is under way.
    ModeAction = 1;
    lblActionVal->setText(Msg(185));
    txtNom->setFocus();
    // An addition has no existing entry, which 0 expresses.
    IndexCourant = 0;
    if (ListeReference == 7) {
        montreMembres(false);
        frmDetail->setTitle(Msg(542));
    }
}

// Takes one of three paths: a selected name opens for modification, the city list goes to
// debutVille, and an id from the finder with no selection starts an addition. With none of these,
// nothing happens.
void frmParcours::cmdModifier_Click()
{
    const QString nom = texteSelection();
    if (!nom.isEmpty() && ListeReference != 5) {
        ActiveDetail(true);
        txtNom->setText(nom);
        ModeAction = 2;
        lblActionVal->setText(Msg(189));
        txtNom->setFocus();
        switch (ListeReference) {
        case 1:
            IndexCourant = IndexCarburant(nom);
            break;
        case 2:
            IndexCourant = IndexTypeParcours(nom);
            break;
        case 3:
            IndexCourant = IndexPays(nom);
            break;
        case 4: {
            IndexCourant = IndexMonnaieParNom(nom);
            // If the name is not found, the lower bound of 1 keeps the index within the entries in
            // use.
            const tMonnaie &m = GLLesMonnaies[std::max<int16_t>(IndexCourant, 1)];
            txtChange->setText(m.url.trimmed());
            // The currency code has no field of its own, so it travels as a property of the
            // address box.
            txtChange->setProperty("Tag", m.code.value());
            // The reference currency carries a marker instead of an address, and the box is locked
            // so that it cannot be overwritten.
            if (m.url.trimmed() == kMonnaieReference)
                txtChange->setEnabled(false);
            break;
        }
        case 6: {
            IndexCourant = IndexEntretien(nom);
            // The index is tested first, as 0 means not found. The entry whose id is 32767 gets
            // message 550 in the yellow box.
            const bool achat = IndexCourant > 0 && GLLesEntretiens[IndexCourant].id == 32767;
            lblInfo->setText(achat ? Msg(550) : QString());
            lblInfo->setVisible(achat);
            break;
        }
        default:
            // For a group this edits the name, so the name box takes the place of the members.
            montreMembres(false);
            frmDetail->setTitle(Msg(542));
            IndexCourant = IndexGroupe(nom);
            break;
        }
    } else if (ListeReference == 5) {
        debutVille();
    } else if (!Tag.isEmpty()) {
        ActiveDetail(true);
        txtNom->clear();
        lblActionVal->setText(Msg(189));
        txtNom->setFocus();
        ModeAction = 1;
    }
}

// Starts work on a city. With a Tag it opens an empty addition; otherwise it loads the selected
// row by its id, since the rows may be sorted differently from GLLesVilles.
void frmParcours::debutVille()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    // Without a selected row there is nothing to modify: only an addition
    // under the finder's id starts.
    if (Tag.isEmpty() && (!item || !item->isSelected()))
        return;
    ActiveDetail(true);
    ModeAction = 2;
    lblActionVal->setText(Msg(189));
    txtNom->setFocus();
    if (!Tag.isEmpty()) {
        ModeAction = 1;
        // Leaves before item is used: with a Tag it may be null.
        return;
    }
    bool numero = false;
    const int id = item->text(3).trimmed().toInt(&numero);
    if (!numero) {
        OrvMesgBox(QStringLiteral("\r\n") + Msg(36), 48, Msg(2));
        // No row to write to: the detail closes again.
        ActiveDetail(false);
        ModeAction = 0;
        return;
    }
    IndexCourant = IndexVilleId(id);
    // The id is no longer in the table, so the window goes back to browsing as above.
    if (IndexCourant == 0) {
        ActiveDetail(false);
        ModeAction = 0;
        return;
    }
    const tVille &v = GLLesVilles[IndexCourant];
    txtNom->setText(v.nom.trimmed());
    const int16_t slot = IndexPaysId(v.idPays);
    if (slot > 0) {
        // The order matters: the country's text decides which departments are loaded, and the
        // department can be set once they are in the box.
        setComboText(cboPays, GLLesPays[slot].nom.trimmed());
        RempliDepartements(cboPays, cboDepartement);
        trieCombo(cboDepartement);
        const QString dep = v.departement >= 1 && v.departement <= kNbDepartements
                                ? GLLesPays[slot].departements[v.departement].trimmed()
                                : QString();
        setComboText(cboDepartement, dep);
    }
}

// A double click on a group opens its members for selection, while the modify button changes its
// name. The other lists treat it as a modification.
void frmParcours::lstParcours_DblClick()
{
    if (ListeReference != 7) {
        cmdModifier_Click();
        return;
    }
    ActiveDetail(true);
    IndexCourant = IndexGroupe(texteSelection());
    lstMultiple->setEnabled(true);
    // Clears the marks of the group shown before, so that they do not mix with this one's.
    lstMultiple->clearSelection();
    if (IndexCourant == 0)
        return;
    for (const int16_t id : GLLesGroupes[IndexCourant].idVehicules) {
        // Ids of 0 or below are unused places in the group, and vehicles that are not found are
        // passed over.
        const int16_t slot = id > 0 ? IndexVehicule(id) : 0;
        if (slot <= 0)
            continue;
        // The rows carry no id, so members are recognised by their label, which must equal the
        // text that RempliVehicules gave the row.
        const QString texte = libelleVehicule(slot);
        for (int i = 0; i < lstMultiple->count(); ++i) {
            if (lstMultiple->item(i)->text() == texte)
                lstMultiple->item(i)->setSelected(true);
        }
    }
}

void frmParcours::ListView1_DblClick()
{
    debutVille();
}

void frmParcours::cmdAnnuler_Click()
{
    // When the finder opened this window, cancelling closes it altogether. The finder's Tag is
    // emptied first so that it does not take the entry as validated.
    if (!Tag.isEmpty()) {
        ecritTagFenetre(QStringLiteral("frmInconnu"), QString());
        reject();
        return;
    }
    ActiveDetail(false);
    ModeAction = 0;
    if (ListeReference == 7) {
        montreMembres(true);
        lstMultiple->setEnabled(false);
        frmDetail->setTitle(Msg(510));
    }
}

void frmParcours::keyPressEvent(QKeyEvent *event)
{
    // The helper sees the key first because QDialog answers Escape with reject, which would bypass
    // cmdAnnuler_Click.
    if (!echapPresseAnnulation(*event, cmdAnnuler, cmdFermer))
        QDialog::keyPressEvent(event);
}

void frmParcours::cmdFermer_Click()
{
    accept();
}

void frmParcours::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), proprietes(ListeReference).aide);
}

void frmParcours::cboPays_Click()
{
    // The old departments belong to another country, so they are replaced and the first in sorted
    // order is proposed, or an empty text if there are none.
    RempliDepartements(cboPays, cboDepartement);
    trieCombo(cboDepartement);
    setComboText(cboDepartement, cboDepartement->count() > 0 ? cboDepartement->itemText(0) : QString());
    cboPays->setStyleSheet(QString());
    cboDepartement->setStyleSheet(QString());
}

void frmParcours::cboDepartement_Click()
{
    cboDepartement->setStyleSheet(QString());
}

void frmParcours::cmdChoixCarte_Click()
{
    // GLPaysDef is borrowed to tell the map which country to open, with 0 if the text matches
    // none, and is put back at the end. Both globals hold these values just while the call runs.
    const int16_t paysSauve = GLPaysDef;
    GLModeCarte = 1;
    const int16_t slot = IndexPays(comboText(cboPays));
    GLPaysDef = slot > 0 ? GLLesPays[slot].id : 0;
    ouvreFrmDefinitionCarte(this);
    GLModeCarte = 0;
    cboPays->setStyleSheet(QString());
    cboDepartement->setStyleSheet(QString());
    GLPaysDef = paysSauve;
}

void frmParcours::cmdCarte_Click()
{
    // The shift of 2 keeps 0, no mode, and 1, the choice of a place, apart from country slots:
    // slot 5 gives 7, and slot 0 gives 2.
    GLModeCarte = static_cast<int16_t>(IndexPays(texteSelection()) + 2);
    ouvreFrmDefinitionCarte(this);
    GLModeCarte = 0;
}

void frmParcours::cmdMonnaieRef_Click()
{
    // 7905 + 3255 + 150 = 11310, which clears the frame's right edge at 11175. Choosing a currency
    // or any call to ActiveDetail restores the width.
    setFixedSize(Frame1->width() + LargeurInitiale + px(150), height());
}

void frmParcours::LstMonnaieRef_DblClick()
{
    const QListWidgetItem *item = LstMonnaieRef->currentItem();
    const int16_t row = item ? IndexMonnaie(item->text()) : int16_t(-1);
    // This lookup reports failure with -1, and row 0 is a valid currency, unlike the lookups where
    // 0 means not found.
    if (row == -1)
        return;
    const tMonnaieRef &m = GLLesMonnaiesRef[row];
    // Copies the name, address and code into the entry under way; ModeAction is unchanged, so an
    // addition remains an addition.
    txtNom->setText(m.nom.trimmed());
    txtChange->setText(m.url.trimmed());
    txtChange->setProperty("Tag", m.code.value());
    txtChange->setEnabled(txtChange->text() != kMonnaieReference);
    setFixedSize(LargeurInitiale, height());
}

void frmParcours::ListView1_ColumnClick(int column)
{
    m_sortCroissant = !m_sortCroissant;
    // Remembered so that ajouteLigneVille can put later cities in the same order.
    m_colonneTri = column;
    trieParColonne(ListView1, column, m_sortCroissant);
}

void frmParcours::txtNom_KeyUp(int keyCode)
{
    // The limit depends on the list being edited: 20 for a fuel, 30 for a country, 50 for a group.
    VerifieLongueur(static_cast<int16_t>(keyCode), txtNom, static_cast<int16_t>(proprietes(ListeReference).largeur));
}
