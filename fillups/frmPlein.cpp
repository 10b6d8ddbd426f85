// The fill-up window: its controls, its loading for each entry mode, the
// extra-field panel, the tank and fuel lists, Help and Cancel.
#include "fillups/frmPlein.h"

#include "core/ApplicationLink.h"
#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/FillupsLink.h"
#include "fillups/PieceJointe.h"
#include "fillups/ValeursChamps.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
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
#include <QSignalBlocker>

#include <algorithm>

namespace {

// A label whose caption keeps to its right edge.
QLabel *etiquetteADroite(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    QLabel *label = etiquette(parent, name, caption, left, top);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Takes twips, like the other helpers here. The box accepts free text, and NoInsert keeps Enter
// from adding that text to the list, so a combo's items stay what the code put there.
QComboBox *combo(QWidget *parent, const char *name, int left, int top, int width, int height = 315)
{
    auto *c = nomme(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return place(c, left, top, width, height);
}

// A check box or an option, sized to its caption.
template <typename B> B *caseOuOption(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    // The size is taken from the caption at creation, so a caption changed later needs its own
    // adjustSize, as Form_Load does for the currency options.
    auto *b = nomme(new B(caption, parent), name);
    b->adjustSize();
    b->move(px(left), py(top));
    return b;
}

QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption, int left, int top, int width, int height)
{
    return place(new QGroupBox(caption, parent), name, left, top, width, height);
}

// The index goes into the object name in the same "name(index)" form as the extra-field controls.
// The height is 2 real pixels, not twips, so the sunken line keeps its thickness.
QFrame *ligne3D(QWidget *parent, int index, int left, int top, int width)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line3D1(%1)").arg(index));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(px(left), py(top), px(width), 2);
    return line;
}

} // namespace

// Creates the controls and nothing else: the data comes from Form_Load, which Afficher calls
// before the window is shown. The width of 9345 twips leaves out the extra-field frame, which
// starts at 9360, so that panel stays out of sight until the window is widened.
frmPlein::frmPlein(QWidget *parent) : FenetreSaisie(parent)
{
    prepareFenetre(this, "frmPlein", QStringLiteral("nouveau plein"));
    setModal(true);
    construitControles();
    aucunBoutonParDefaut(this);
    setFixedSize(px(9345), py(9240));
}

frmPlein::~frmPlein() = default;

// Creates the controls first and connects the signals last, so the options checked here by default
// run no handler on a half-built window. Positions are in twips relative to the parent frame, and
// a frame must exist before its children. Creation order is also Qt's default tab order, so moving
// a line can change how Tab travels.
void frmPlein::construitControles()
{
    Frame1 = cadre(this, "Frame1", QStringLiteral("Détail du plein"), 120, 120, 9135, 8415);
    Label8 = etiquette(Frame1, "Label8", QStringLiteral("Véhicule:"), 120, 360);
    cboVehicule = combo(Frame1, "cboVehicule", 960, 360, 2775);
    Label9 = etiquette(Frame1, "Label9", QStringLiteral("Parcours:"), 120, 720);
    cboParcours = combo(Frame1, "cboParcours", 1320, 720, 2415);
    lblDate = etiquette(Frame1, "lblDate", QStringLiteral("Date:"), 120, 1200);
    ZebCbDate1 = place(creeControleDate(Frame1), "ZebCbDate1", 720, 1200, 1155, 315);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    ZebCbDate1->setFontValue(arial);
    ZebCbDate1->setCalendarBackColor(198 + 256 * 199 + 65536 * 215);
    ZebCbDate1->setCalendarHeaderColor(128 + 256 * 128 + 65536 * 255);
    ZebCbDate1->setCalendarDateNowColor(65536 * 255);
    lblKilometrage = etiquetteADroite(Frame1, "lblKilometrage", QStringLiteral("Kilométrage:"), 2160, 1200);
    txtKilometrage = boite(Frame1, "txtKilometrage", 3240, 1200, 975, 285);
    lblLitre = etiquette(Frame1, "lblLitre", QStringLiteral("Litres:"), 120, 1680);
    txtLitre = boite(Frame1, "txtLitre", 840, 1680, 975, 285);
    lblPrix = etiquetteADroite(Frame1, "lblPrix", QStringLiteral("Prix au litre:"), 1920, 1680);
    txtPrix = boite(Frame1, "txtPrix", 3240, 1680, 735, 285);
    lblMontant = etiquette(Frame1, "lblMontant", QStringLiteral("Montant du plein:"), 120, 2160);
    txtMontant = boite(Frame1, "txtMontant", 1440, 2160, 855, 285);
    Label6 = etiquette(Frame1, "Label6", QStringLiteral("additif:"), 120, 2640);
    txtAdditif = boite(Frame1, "txtAdditif", 1440, 2640, 855, 285);
    Frame2 = cadre(Frame1, "Frame2", QStringLiteral("Monnaie"), 2400, 2040, 1935, 855);
    OptMonnaiePrincipale = caseOuOption<QRadioButton>(Frame2, "OptMonnaiePrincipale", QStringLiteral("Euro"), 120, 240);
    OptMonnaiePrincipale->setChecked(true);
    optMonnaieSecondaire =
        caseOuOption<QRadioButton>(Frame2, "optMonnaieSecondaire", QStringLiteral("Franc"), 120, 540);
    cmdActualiser = bouton(Frame1, "cmdActualiser", QString(), 120, 3000, 375, 375);
    Label12 = etiquette(Frame1, "Label12", QStringLiteral("baril:"), 600, 3000);
    txtBaril = boite(Frame1, "txtBaril", 1440, 3000, 855, 285);
    Label13 = etiquette(Frame1, "Label13", QStringLiteral("change"), 2400, 3000);
    txtChange = boite(Frame1, "txtChange", 3480, 3000, 855, 285);
    Label10 = etiquette(Frame1, "Label10", QStringLiteral("Pays:"), 120, 3480);
    cboPays = combo(Frame1, "cboPays", 1200, 3480, 2295);
    Label5 = etiquette(Frame1, "Label5", QStringLiteral("Département:"), 120, 3840);
    cboDepartement = combo(Frame1, "cboDepartement", 1200, 3840, 2295);
    cmdCarte = bouton(Frame1, "cmdCarte", QStringLiteral("Carte"), 3480, 3600, 495, 495);
    cmdVille = bouton(Frame1, "cmdVille", QStringLiteral("Ville"), 4920, 4200, 615, 495);
    cboVille = combo(Frame1, "cboVille", 5520, 4200, 3375, 315);
    cboVilleListe = nomme(new QListView(Frame1), "cboVilleListe");
    // The list shares the combo's model, so filling, sorting or clearing cboVille updates it with
    // no further code. It sits directly under the box: 4200 + 315 = 4515 twips.
    cboVilleListe->setModel(cboVille->model());
    place(cboVilleListe, 5520, 4515, 3375, 1620);
    cboVilleListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One model serves both views, so the row clicked is also the combo's index.
    connect(cboVilleListe, &QListView::clicked, this, [this](const QModelIndex &index) {
        cboVille->setCurrentIndex(index.row());
        cboVille->setEditText(cboVille->itemText(index.row()));
    });
    Label7 = etiquette(Frame1, "Label7", QStringLiteral("Commentaire:"), 120, 4200);
    txtCommentaire = place(new QPlainTextEdit(Frame1), "txtCommentaire", 120, 4440, 4335, 1815);
    // Tab moves on, as from every other box; a comment holds no tab.
    txtCommentaire->setTabChangesFocus(true);
    txtCommentaire->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    frmCarburant = cadre(Frame1, "frmCarburant", QStringLiteral("Carburant"), 4440, 240, 4575, 3495);
    optCarburantPrincipal = caseOuOption<QRadioButton>(frmCarburant, "optCarburantPrincipal",
                                                       QStringLiteral("Avec le carburant principal"), 120, 240);
    optCarburantPrincipal->setChecked(true);
    optCarburantSecondaire = caseOuOption<QRadioButton>(
        frmCarburant, "optCarburantSecondaire",
        QStringLiteral("Fait avec un autre carburant dans le réservoir principal"), 120, 600);
    lblCarburant = etiquette(frmCarburant, "lblCarburant", QStringLiteral("Carburant:"), 1800, 960);
    cboCarburant = combo(frmCarburant, "cboCarburant", 2640, 900, 1815);
    chkCuve = caseOuOption<QCheckBox>(frmCarburant, "chkCuve", QStringLiteral("prix dans la cuve"), 120, 1320);
    cboCuve = combo(frmCarburant, "cboCuve", 2640, 1320, 1815);
    optPleinPartiel = caseOuOption<QCheckBox>(frmCarburant, "optPleinPartiel",
                                              QStringLiteral("Le plein a été fait partiellement"), 120, 1800);
    optPleinSecondReservoir = caseOuOption<QRadioButton>(
        frmCarburant, "optPleinSecondReservoir", QStringLiteral("Plein complet du second réservoir"), 120, 2280);
    // The run of blanks in the caption leaves room for txtKmPremierCarburant, which lies over it.
    // A translated caption can move that gap, so Form_Load hands the check box, the box and
    // lblKmAutreReservoir to coupeAuxBlancs after translating.
    chkKmPremierReservoir =
        caseOuOption<QCheckBox>(frmCarburant, "chkKmPremierReservoir",
                                QStringLiteral("Dont                 km fait avec l'autre réservoir"), 120, 2880);
    txtKmPremierCarburant = boite(frmCarburant, "txtKmPremierCarburant", 840, 2880, 615, 285);
    txtKmPremierCarburant->setToolTip(QStringLiteral("Kilometrage au moment du plein"));
    lblKmAutreReservoir = nomme(new QLabel(frmCarburant), "lblKmAutreReservoir");
    Line3D1.push_back(nullptr);
    Line3D1.push_back(ligne3D(frmCarburant, 1, 0, 2160, 4575));
    Line3D1.push_back(ligne3D(frmCarburant, 2, 0, 2760, 4575));

    chkHorsCalcul = caseOuOption<QCheckBox>(
        Frame1, "chkHorsCalcul", QStringLiteral("Ne pas prendre en compte ce plein dans les statistiques"), 120, 6360);
    cmdMoyenne = bouton(Frame1, "cmdMoyenne", QStringLiteral("Mettre les valeurs moyennes"), 4800, 6240, 2535, 495);
    cmdCalc = bouton(Frame1, "cmdCalc", QStringLiteral("Calc"), 7920, 6240, 615, 495);
    lblPieceJointe = etiquette(Frame1, "lblPieceJointe", QStringLiteral("piece jointe:"), 120, 6960);
    lblURL = nomme(new QLabel(QStringLiteral("URL"), Frame1), "lblURL");
    lblURL->setAlignment(Qt::AlignCenter);
    place(lblURL, 1920, 6840, 5595, 495);
    lblURL->setCursor(Qt::PointingHandCursor);
    Line3D1[0] = ligne3D(Frame1, 0, 0, 7320, 9135);
    Label1 = etiquette(Frame1, "Label1", QStringLiteral("Le dernier plein a été fait le:"), 120, 7560);
    lblDernierPlein = etiquette(Frame1, "lblDernierPlein", kPasDeValeur, 2640, 7560);
    Label2 = etiquette(Frame1, "Label2", QStringLiteral("Le kilométrage était de:"), 4800, 7560);
    lblDenierKilometrage = etiquette(Frame1, "lblDenierKilometrage", kPasDeValeur, 7320, 7560);
    Label4 = etiquette(Frame1, "Label4", QStringLiteral("Distance parcourue:"), 120, 7800);
    lblDistance = etiquette(Frame1, "lblDistance", kPasDeValeur, 2640, 7800);
    Label3 = etiquette(Frame1, "Label3", QStringLiteral("Consommation:"), 4680, 7800);
    lblConsommation = etiquette(Frame1, "lblConsommation", kPasDeValeur, 7320, 7800);
    Label11 = etiquette(Frame1, "Label11", QStringLiteral("Coût kilométrique:"), 120, 8040);
    lblCout = etiquette(Frame1, "lblCout", kPasDeValeur, 2640, 8040);
    for (QLabel *resultat : {lblDernierPlein, lblDenierKilometrage, lblDistance, lblConsommation, lblCout})
        resultat->setMinimumWidth(px(1800));

    fraChampSupplementaire =
        cadre(this, "fraChampSupplementaire", QStringLiteral("Champs supplémentaires"), 9360, 120, 5535, 3975);
    // Element 0 is the hidden template and element i the row of definition i, null until
    // place_champ makes it. creeLigneChamp indexes these arrays without a check, so GLNbChamps
    // must not exceed NbMaxChamps.
    lblChamp.assign(static_cast<std::size_t>(NbMaxChamps) + 1, nullptr);
    txtChamp.assign(static_cast<std::size_t>(NbMaxChamps) + 1, nullptr);
    cboChamp.assign(static_cast<std::size_t>(NbMaxChamps) + 1, nullptr);
    // The templates are never shown: creeLigneChamp reads the font and place of the label, and the
    // left edge and size of the two boxes, for each row it makes.
    lblChamp[0] = etiquette(fraChampSupplementaire, "lblChamp(0)", QStringLiteral("Label Ref"), 120, 240);
    lblChamp[0]->hide();
    txtChamp[0] = boite(fraChampSupplementaire, "txtChamp(0)", 2880, 240, 2535, 315);
    txtChamp[0]->hide();
    cboChamp[0] = combo(fraChampSupplementaire, "cboChamp(0)", 2880, 600, 2535);
    cboChamp[0]->hide();

    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 1020, 8640, 1335, 495);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 2460, 8640, 1335, 495);
    cmdAppliquer = bouton(this, "cmdAppliquer", QStringLiteral("Appliquer"), 3900, 8640, 1335, 495);
    // Shares its place with cmdAppliquer, so just one of the two may be visible: Apply for a new
    // fill-up, Delete once chargePleinEnregistre has swapped them.
    cmdSupprimer = bouton(this, "cmdSupprimer", QStringLiteral("Supprimer"), 3900, 8640, 1335, 495);
    cmdSupprimer->hide();
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 5340, 8640, 1335, 495);
    cmdPlus = bouton(this, "cmdPlus", QStringLiteral("Plus"), 6780, 8640, 1575, 495);
    cmdPlus->setCheckable(true);

    // The map and the city picker are other windows; until they are there,
    // their buttons do nothing to press.
    cmdCarte->setEnabled(static_cast<bool>(fillupsLink.carte));
    cmdVille->setEnabled(static_cast<bool>(fillupsLink.ville));

    connect(cmdValider, &QPushButton::clicked, this, &frmPlein::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmPlein::cmdAnnuler_Click);
    connect(cmdAppliquer, &QPushButton::clicked, this, &frmPlein::cmdAppliquer_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmPlein::cmdSupprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmPlein::cmdAide_Click);
    connect(cmdPlus, &QPushButton::clicked, this, &frmPlein::cmdPlus_Click);
    connect(cmdActualiser, &QPushButton::clicked, this, &frmPlein::cmdActualiser_Click);
    connect(cmdMoyenne, &QPushButton::clicked, this, &frmPlein::cmdMoyenne_Click);
    connect(cmdCalc, &QPushButton::clicked, this, &frmPlein::cmdCalc_Click);
    connect(cmdCarte, &QPushButton::clicked, this, &frmPlein::cmdCarte_Click);
    connect(cmdVille, &QPushButton::clicked, this, &frmPlein::cmdVille_Click);

    // activated is emitted for a choice by the user, not for one made by the code. Loading code
    // that needs a handler's effect must therefore call it, as preselectionVehicule does with
    // cboVehicule_Click.
    connect(cboVehicule, &QComboBox::activated, this, &frmPlein::cboVehicule_Click);
    connect(cboParcours, &QComboBox::activated, this, &frmPlein::cboParcours_Click);
    connect(cboPays, &QComboBox::activated, this, &frmPlein::cboPays_Click);
    connect(cboDepartement, &QComboBox::activated, this, &frmPlein::cboDepartement_Click);
    connect(cboCuve, &QComboBox::activated, this, &frmPlein::cboCuve_Click);
    // Unlike activated, editTextChanged also answers text set by the code, unless the combo's
    // signals are blocked as in fixeTexteCombo.
    connect(cboCuve, &QComboBox::editTextChanged, this, &frmPlein::cboCuve_Change);
    // Check boxes and options answer a change made by the code as a click.
    connect(chkCuve, &QCheckBox::toggled, this, &frmPlein::chkCuve_Click);
    connect(chkKmPremierReservoir, &QCheckBox::toggled, this, &frmPlein::chkKmPremierReservoir_Click);
    connect(optPleinPartiel, &QCheckBox::toggled, this, &frmPlein::optPleinPartiel_Click);
    // Moving from one option to another toggles two buttons, one off and one on. Reacting to the
    // one turned on runs OptionsCarburant once per change, when the new choice is already in
    // place.
    for (QRadioButton *option : {optCarburantPrincipal, optCarburantSecondaire, optPleinSecondReservoir})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptionsCarburant();
        });
    for (QRadioButton *option : {OptMonnaiePrincipale, optMonnaieSecondaire})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptMonnaie_Click();
        });
    connect(ZebCbDate1, &ZebCbDate::LostFocus, this, &frmPlein::ZebCbDate1_LostFocus);

    // eventFilter sees the events of the controls listed here, so a new box with a lost-focus or
    // key handler must join this list as well as the filter's branches. The extra-field rows are
    // added by place_champ, since they do not exist yet.
    for (QWidget *w :
         std::initializer_list<QWidget *>{txtKilometrage, txtKmPremierCarburant, txtLitre, txtMontant, txtPrix,
                                          txtAdditif, txtBaril, txtChange, cboVehicule, cboParcours, cboPays,
                                          cboDepartement, cboCarburant, cboCuve, cboVille, txtCommentaire, lblURL})
        surveille(w);
}

// Turns Qt events into the window's handlers: leaving a box, releasing a key, pressing on the
// attachment label. Apart from that press, events go on to QDialog, so the controls keep their
// normal behaviour.
bool frmPlein::eventFilter(QObject *watched, QEvent *event)
{
    QObject *control = controleSurveille(watched);
    switch (event->type()) {
    case QEvent::FocusOut: {
        // Another window coming up (a message box) is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A popup, such as a box's context menu, does not count as leaving either. Once the window
        // is unloading, the checks are skipped too, so Cancel does not set off the handler of the
        // box it was pressed from.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || Decharge())
            break;
        // The fixed boxes are matched by pointer. An extra-field text box is recognised last, by
        // the indexChamp property place_champ gave it. Combos and the comment match no branch, so
        // leaving them does nothing here.
        if (control == txtKilometrage)
            txtKilometrage_LostFocus();
        else if (control == txtKmPremierCarburant)
            txtKmPremierCarburant_LostFocus();
        else if (control == txtLitre)
            txtLitre_LostFocus();
        else if (control == txtMontant)
            txtMontant_LostFocus();
        else if (control == txtPrix)
            txtPrix_LostFocus();
        else if (control == txtAdditif)
            txtAdditif_LostFocus();
        else if (control == txtBaril)
            txtBaril_LostFocus();
        else if (control == txtChange)
            txtChange_LostFocus();
        else if (control->property("indexChamp").isValid())
            txtChamp_LostFocus(control->property("indexChamp").toInt());
        break;
    }
    case QEvent::KeyRelease:
        // The table pairs each combo with the handler its selection by mouse also runs, so
        // keyboard and mouse lead to the same code. cboVille and the comment are passed separately
        // because they have no such handler.
        toucheRelachee(watched, *static_cast<QKeyEvent *>(event), cboVille, txtCommentaire,
                       {{cboVehicule, [this] { cboVehicule_Click(); }},
                        {cboParcours, [this] { cboParcours_Click(); }},
                        {cboPays, [this] { cboPays_Click(); }},
                        {cboDepartement, [this] { cboDepartement_Click(); }},
                        {cboCuve, [this] { cboCuve_Click(); }}});
        break;
    case QEvent::MouseButtonPress:
        // The handler takes its position in twips, hence the factor on the pixel coordinates.
        // Returning true ends the event here, so the label does not treat the press a second time.
        if (watched == lblURL) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            lblURL_MouseDown(VbInput::button(mouse->button()), VbInput::shift(mouse->modifiers()),
                             static_cast<float>(mouse->position().x() * kTwipsParPixel),
                             static_cast<float>(mouse->position().y() * kTwipsParPixel));
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The window lives on the stack for one entry and is destroyed on return, so results must be in
// the tables or globals by then. Form_Load may already have unloaded it, as in mode 1, and then it
// is not shown at all.
void frmPlein::Afficher(QWidget *parent)
{
    frmPlein fenetre(parent);
    fenetre.Form_Load();
    if (!fenetre.Decharge())
        Modal::exec(fenetre);
}

// ---------------------------------------------------------------------------
// Loading

void frmPlein::Form_Load()
{
    // Mode 1 deletes without showing the window. Nothing is loaded at this point, so the deletion
    // cannot count on the record or the boxes being filled.
    if (ModeSaisie == 1) {
        cmdSupprimer_Click();
        Unload();
        return;
    }
    // The button stays visible for a stored fill-up but cannot be pressed in mode 4.
    if (ModeSaisie == 4)
        cmdSupprimer->setEnabled(false);
    // Stays 0 until the last step of the load, so code that tests it can tell values being put in
    // by the program from typing. An error that leaves the block early also leaves it at 0.
    chargee = 0;
    GLTrap(QStringLiteral("Form_Load"), [this] {
        ecritLienPieceJointe(lblURL, QString());
        parcoursChoisi = 0;
        // Kept before cmdPlus_Click can run at the end of the load, so it is the width without the
        // extra-field panel.
        largeurInitiale = width();
        ZebCbDate1->setValue(Ole::today());
        ZebCbDate1->setFixedWidth(px(1200));
        pleinEnregistre = 0;
        // The tank list must be there before a stored fill-up picks its tank from it. The combo
        // starts disabled because chkCuve starts unchecked.
        ChargeCuves();
        cboCuve->setEnabled(false);

        // Each row goes 350 twips below the one before it, counted from the template. Raising the
        // template from 240 to 40 puts the first row at 390 and the second at 740, up to pixel
        // rounding. The rows must be made in rising order for the same reason.
        lblChamp[0]->move(lblChamp[0]->x(), lblChamp[0]->y() - py(200));
        for (int i = 1; i <= GLNbChamps; ++i)
            place_champ(i);

        int16_t slot = IndexMonnaieId(GLMonnaiePrincipaleDef);
        // An id that is not found falls back to the currency in slot 1, so the option has that
        // currency's name instead of an index out of range.
        nomMonnaiePrincipale = GLLesMonnaies[slot > 0 ? slot : 1].nom.trimmed();
        OptMonnaiePrincipale->setText(nomMonnaiePrincipale);
        slot = IndexMonnaieId(GLMonnaieSecondaireDef);
        nomMonnaieSecondaire = GLLesMonnaies[slot > 0 ? slot : 1].nom.trimmed();
        optMonnaieSecondaire->setText(nomMonnaieSecondaire);
        OptMonnaiePrincipale->adjustSize();
        optMonnaieSecondaire->adjustSize();
        // Without a named secondary currency there is nothing to choose, and the main currency,
        // checked at creation, stays selected.
        if (nomMonnaieSecondaire.isEmpty())
            Frame2->hide();

        // The three steps come back for each list: fill, sort, then blank the box. Without the
        // last one the first item added would stay in the box and look like a choice of the user.
        RempliVehicules(cboVehicule, true);
        trieCombo(cboVehicule);
        videTexteCombo(cboVehicule);
        preselectionVehicule();
        RempliTypesParcours(cboParcours);
        trieCombo(cboParcours);
        videTexteCombo(cboParcours);
        RempliPays(cboPays);
        trieCombo(cboPays);
        videTexteCombo(cboPays);
        placeParDefaut();

        // A negative GLIndexPlein means a new fill-up; 0 is already a stored row, the first one.
        if (GLIndexPlein < 0)
            chargeNouveauPlein();
        else
            chargePleinEnregistre();

        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAppliquer, QStringLiteral("appliquer"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
            ChargeImageBouton(cmdValider, QStringLiteral("oui"));
            ChargeImageBouton(cmdCarte, QStringLiteral("carte"));
            ChargeImageBouton(cmdCalc, QStringLiteral("calc"));
            ChargeImageBouton(cmdActualiser, QStringLiteral("actualiser"));
        }
        TraduireFeuille(this);
        // Runs after the translation, since it rewrites captions according to the vehicle's
        // counter, and after the record is loaded, since that sets the vehicle. Before
        // TraduireFeuille its texts could be overwritten.
        LibellesUnite();
        coupeAuxBlancs(chkKmPremierReservoir, txtKmPremierCarburant, lblKmAutreReservoir);
        if (GLAfficheChampSupplementaire != 0) {
            // setChecked does not emit clicked, so the handler is called by hand; the button is
            // checked first so that it is already down when the handler runs.
            cmdPlus->setChecked(true);
            cmdPlus_Click();
        }
        chargee = -1;
    });
}

// The handler has to be called directly because fixeTexteCombo blocks the combo's signals. A blank
// text skips it, so no vehicle is looked up for an empty box.
void frmPlein::preselectionVehicule()
{
    const std::optional<QString> texte = vehiculePreselectionne();
    if (!texte)
        return;
    fixeTexteCombo(cboVehicule, *texte);
    if (!trimBlanks(*texte).isEmpty())
        cboVehicule_Click();
}

// Works from country to department to city, since each list depends on the choice before it.
// Without a default country the department list is not filled here, but the city list and the
// default city are still set.
void frmPlein::placeParDefaut()
{
    const int16_t slot = GLPaysDef > 0 ? IndexPaysId(GLPaysDef) : int16_t(0);
    if (slot > 0) {
        const tPays &pays = GLLesPays[slot];
        fixeTexteCombo(cboPays, pays.nom.trimmed());
        {
            // Clearing and refilling changes the current item several times; blocking the signals
            // hides these passing states from anything connected to the combo.
            const QSignalBlocker blocker(cboDepartement);
            cboDepartement->clear();
            // Departments are numbered by their place in the array, and unnamed places are
            // skipped. The combo's row is therefore not the department number: with place 1 blank,
            // department 2 is added first.
            for (int d = 1; d <= kNbDepartements; ++d) {
                if (!pays.departements[d].isBlank())
                    cboDepartement->addItem(pays.departements[d].trimmed());
            }
        }
        trieCombo(cboDepartement);
        videTexteCombo(cboDepartement);
        // The range is checked before the array is indexed; a default outside it leaves the
        // department box blank.
        if (GLDepartementDef >= 1 && GLDepartementDef <= kNbDepartements)
            fixeTexteCombo(cboDepartement, pays.departements[GLDepartementDef].trimmed());
    }
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    trieCombo(cboVille);
    const int16_t ville = IndexVilleId(GLVilleDef);
    fixeTexteCombo(cboVille, ville > 0 ? GLLesVilles[ville].nom.trimmed() : QString());
}

// Starts from an empty working record, so nothing remains of what was in it before. The barrel
// price and the exchange rate are proposed from the last ones kept. The title shows the number the
// fill-up will have: with 12 stored, 13.
void frmPlein::chargeNouveauPlein()
{
    plein = tPlein{};
    calculParcours();
    txtBaril->setText(GLDernierPrixBaril);
    txtChange->setText(GLDernierTauxChange);
    setWindowTitle(Msg(839, QString::number(GLNbPleins + 1)));
}

// Loads a stored fill-up into the controls. The record is copied into plein, so the table row is
// unchanged while the user edits. The vehicle comes first because number formats, units and the
// second-tank controls depend on it; the computed results come near the end, when the boxes they
// draw on are filled.
void frmPlein::chargePleinEnregistre()
{
    plein = GLLesPleins[GLIndexPlein];
    // Rows count from 0 and the title from 1, so row 0 is shown as number 1.
    setWindowTitle(Msg(258, QString::number(GLIndexPlein + 1)));
    cmdAppliquer->hide();
    cmdSupprimer->show();

    const int16_t slotVehicule = IndexVehicule(plein.idVehicule);
    // A record whose vehicle is gone (the finder of unlisted references opens
    // such records) is shown without a vehicle rather than half loaded.
    if (slotVehicule > 0 && !GLLesVehicules[slotVehicule].nom.isBlank()) {
        fixeTexteCombo(cboVehicule, libelleVehicule(slotVehicule));
        vehicule = GLLesVehicules[slotVehicule];
        cboVehicule_Click();
    } else {
        fixeTexteCombo(cboVehicule, QString());
        vehicule = tVehicule{};
    }
    // The fuel choice starts disabled; further down it is enabled again for a fill-up made with
    // another fuel that the list offers.
    cboCarburant->setEnabled(false);
    lblCarburant->setEnabled(false);
    // Without a second tank, neither a second-tank fill-up nor a distance covered on the other
    // tank can be entered, so their controls are disabled.
    if (vehicule.secondReservoir != 0) {
        optPleinSecondReservoir->setEnabled(true);
    } else {
        optPleinSecondReservoir->setEnabled(false);
        chkKmPremierReservoir->setEnabled(false);
        txtKmPremierCarburant->setEnabled(false);
    }
    const int16_t parcours = IndexTypeParcoursId(plein.idTypeParcours);
    // A trip type no longer in its table is shown as message 156 instead of a wrong name.
    fixeTexteCombo(cboParcours, parcours > 0 ? GLLesTypesParcours[parcours].nom.trimmed() : Msg(156));
    ZebCbDate1->setValue(plein.datePlein);
    retientPourParcours();

    txtKilometrage->setText(VbFormat::format(plein.kilometrage, FormatNombre(plein.idVehicule, -1)));
    txtLitre->setText(VbFormat::format(plein.quantite, QStringLiteral("#0.00")));
    txtMontant->setText(VbFormat::format(plein.montant, FormatMontant()));
    txtAdditif->setText(VbFormat::format(plein.coutAdditif, FormatMontant()));
    txtPrix->setText(VbFormat::format(plein.prixUnitaire, FormatMontantPompe()));
    txtBaril->setText(VbFormat::format(plein.prixBaril, FormatMontant()));
    txtChange->setText(VbFormat::format(plein.tauxChange, QStringLiteral("#0.0000")));
    // The amounts just written are stored in the main currency, so the option must say the same;
    // otherwise a later conversion would divide them by the rate.
    OptMonnaiePrincipale->setChecked(true);

    // Place: a known city brings its own country.
    if (plein.idVille > 0) {
        const int16_t ville = IndexVilleId(plein.idVille);
        if (ville > 0) {
            const tVille &v = GLLesVilles[ville];
            // With a known city, its own country and department are shown, not those stored in the
            // fill-up.
            const int16_t pays = IndexPaysId(v.idPays);
            if (pays > 0) {
                fixeTexteCombo(cboPays, GLLesPays[pays].nom.trimmed());
                RempliDepartements(cboPays, cboDepartement);
                trieCombo(cboDepartement);
                videTexteCombo(cboDepartement);
                // A city without a valid department still has its name shown below, as plain text,
                // but with an empty list behind it.
                if (v.departement > 0 && v.departement <= kNbDepartements) {
                    fixeTexteCombo(cboDepartement, GLLesPays[pays].departements[v.departement].trimmed());
                    rempliCBOVille(cboVille, cboPays, cboDepartement);
                    trieCombo(cboVille);
                } else {
                    fixeTexteCombo(cboDepartement, QString());
                    cboVille->clear();
                }
            } else {
                fixeTexteCombo(cboPays, QString());
                cboDepartement->clear();
                fixeTexteCombo(cboDepartement, QString());
            }
            fixeTexteCombo(cboVille, v.nom.trimmed());
        } else {
            fixeTexteCombo(cboVille, QString());
        }
    } else {
        // Without a city, the country and department kept in the fill-up itself are used, and the
        // city box is emptied. An id below 1 is not looked up.
        const int16_t pays = plein.idPays >= 1 ? IndexPaysId(plein.idPays) : int16_t(0);
        if (pays > 0) {
            fixeTexteCombo(cboPays, GLLesPays[pays].nom.trimmed());
            RempliDepartements(cboPays, cboDepartement);
            trieCombo(cboDepartement);
            videTexteCombo(cboDepartement);
            // Department 0 means none was stored: the list of the country is offered with a blank
            // box.
            if (plein.departement >= 1 && plein.departement <= kNbDepartements) {
                fixeTexteCombo(cboDepartement, GLLesPays[pays].departements[plein.departement].trimmed());
                rempliCBOVille(cboVille, cboPays, cboDepartement);
                trieCombo(cboVille);
            }
        }
        fixeTexteCombo(cboVille, QString());
    }

    txtCommentaire->setPlainText(plein.commentaire.trimmed());
    fixeCoche(chkHorsCalcul, plein.horsCalcul != 0);

    // The second tank takes precedence over another fuel, and another fuel over the main one, so
    // one option is chosen whatever the record holds. selectionneOption runs OptionsCarburant even
    // when the option was already checked, which brings the dependent controls in line with the
    // record.
    if (plein.pleinSecondReservoir != 0) {
        selectionneOption(optPleinSecondReservoir);
    } else if (plein.idAutreCarburant > 0) {
        selectionneOption(optCarburantSecondaire);
        const int16_t carburant = IndexCarburantId(plein.idAutreCarburant);
        if (carburant > 0) {
            const QString nom = GLLesCarburants[carburant].nom.trimmed();
            // The fuel's name is put in the box when the list offers it; otherwise the box is left
            // alone.
            if (cboCarburant->findText(nom, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
                cboCarburant->setEnabled(true);
                fixeTexteCombo(cboCarburant, nom);
            }
        }
    } else {
        selectionneOption(optCarburantPrincipal);
    }
    // Ticked first, so that the check box's handler has run before the stored distance goes into
    // the box.
    if (plein.distanceAutreReservoir > 0) {
        fixeCoche(chkKmPremierReservoir, true);
        txtKmPremierCarburant->setText(VbFormat::str(plein.distanceAutreReservoir));
    }
    fixeCoche(optPleinPartiel, plein.pleinPartiel != 0);
    // Again ticked before the text is set. The text is built exactly as in ChargeCuves, because
    // fixeTexteCombo looks for an exact match: a tank Garage at level 500 must read "Garage (500
    // )".
    if (plein.idCuve >= 1) {
        fixeCoche(chkCuve, true);
        const int16_t cuve = IndexCuveId(plein.idCuve);
        if (cuve > 0)
            fixeTexteCombo(cboCuve, GLLesCuves[cuve].nom.trimmed() + QStringLiteral(" (") +
                                        QString::number(niveauCuve(cuve)) + QStringLiteral(" )"));
    }

    // The previous fill-up, the distance, the consumption and the cost.
    const int16_t precedent = PleinPrecedent(GLIndexPlein, 0, 0);
    const QString unite = uniteDistance(vehicule);
    // The additive is part of the cost: 60 for the fuel and 5 for the additive give 65. The sum is
    // made in double precision, as CoutParDistance expects.
    const double montant = static_cast<double>(plein.montant) + plein.coutAdditif;
    if (precedent >= 0) {
        lblDernierPlein->setText(
            UserLocale::get().toString(Ole::toDate(GLLesPleins[precedent].datePlein), QLocale::ShortFormat));
        lblDenierKilometrage->setText(VbFormat::str(GLLesPleins[precedent].kilometrage) + unite);
        lblDistance->setText(texteNombreCalcule(plein.distance) + unite);
        calcul_conso();
        // The cost is spread over the distance since the last fill-up plus the distance carried to
        // this one. With 400 and 250 the total is 650, so an amount of 65 costs 0.10 per unit; 400
        // alone would overstate it.
        const TexteCout cout = CoutParDistance(montant, plein.distance + plein.distanceReportee, vehicule,
                                               nomMonnaiePrincipale, nomMonnaieSecondaire);
        lblCout->setText(cout.texte);
        lblCout->setToolTip(cout.bulle);
    } else {
        lblDernierPlein->setText(Msg(240));
        lblDenierKilometrage->setText(VbFormat::str(vehicule.kilometrage) + unite);
        lblDistance->setText(texteNombreCalcule(plein.distance) + unite);
        if (plein.consommation >= 0)
            lblConsommation->setText(VbFormat::format(plein.consommation, QStringLiteral("#0.00")) +
                                     uniteConso(vehicule));
        // A first fill-up made at the vehicle's starting odometer has covered no distance, so
        // messages 635 and 636 take the place of a cost.
        if (plein.kilometrage == vehicule.kilometrage) {
            lblCout->setText(Msg(635));
            lblCout->setToolTip(Msg(636));
        } else {
            const TexteCout cout = CoutParDistance(montant, plein.distance + plein.distanceReportee, vehicule,
                                                   nomMonnaiePrincipale, nomMonnaieSecondaire);
            lblCout->setText(cout.texte);
            lblCout->setToolTip(cout.bulle);
        }
    }
    // The texts have changed length since the labels were made, and a label does not resize itself
    // outside a layout.
    for (QLabel *resultat : {lblDernierPlein, lblDenierKilometrage, lblDistance, lblConsommation, lblCout})
        resultat->adjustSize();

    ecritLienPieceJointe(lblURL, plein.pieceJointe.trimmed());

    // Relies on the rows made by place_champ earlier in the load.
    afficheValeursChamps(plein.champs, lblChamp, txtChamp, cboChamp);
}

// Slots are numbered from 1 and one with a blank name is unused. Each item carries the current
// level after the name; slotCuveChoisie cuts it off again, so the opening parenthesis must stay
// the separator in both places.
void frmPlein::ChargeCuves()
{
    cboCuve->clear();
    for (int slot = 1; slot <= kNbCuves; ++slot) {
        const tCuve &cuve = GLLesCuves[slot];
        if (cuve.nom.isBlank())
            continue;
        cboCuve->addItem(cuve.nom.trimmed() + QStringLiteral(" (") + QString::number(niveauCuve(slot)) +
                         QStringLiteral(" )"));
    }
    trieCombo(cboCuve);
    videTexteCombo(cboCuve);
}

// Leaves out the fuel whose id is given, so the list for another fuel cannot offer that one. The
// previous content is cleared first, which lets the list be rebuilt for another vehicle.
void frmPlein::ChargeCarburants(int16_t idCarburant)
{
    cboCarburant->clear();
    for (const tLibelle20 &carburant : GLLesCarburants) {
        if (!carburant.nom.isBlank() && carburant.id != idCarburant)
            cboCarburant->addItem(carburant.nom.trimmed());
    }
    trieCombo(cboCarburant);
    videTexteCombo(cboCarburant);
}

// Chooses between the wording for a distance counter and the one for an hour meter, from the
// working vehicle. It must run again whenever that vehicle or the translation changes, since it
// writes the captions outright.
void frmPlein::LibellesUnite()
{
    const bool distance = vehicule.compteurDistance != 0;
    lblKilometrage->setText(Msg(distance ? 7 : 569) + QStringLiteral(" : "));
    Label2->setText(Msg(distance ? 570 : 571));
    Label4->setText(Msg(distance ? 572 : 573));
    Label11->setText(Msg(distance ? 575 : 576));
    for (QLabel *label : {lblKilometrage, Label2, Label4, Label11})
        label->adjustSize();
    // The odometer label stays right-aligned against its box.
    lblKilometrage->move(txtKilometrage->x() - lblKilometrage->width() - 4, lblKilometrage->y());
}

// Makes one extra-field row and links it to eventFilter. Calls must go from 1 upwards, because
// creeLigneChamp places a row from the one above.
void frmPlein::place_champ(int index)
{
    GLTrap(QStringLiteral("place_champ (Feuille frmPlein)"), [this, index] {
        creeLigneChamp(index, fraChampSupplementaire, lblChamp, txtChamp, cboChamp);
        // A text box carries its row number, which the filter reads when the box loses focus. A
        // combo has no such handler and is watched like the window's other combos. A row of
        // another type has neither, hence the two null tests.
        if (QLineEdit *edit = txtChamp[static_cast<std::size_t>(index)]) {
            edit->setProperty("indexChamp", index);
            edit->installEventFilter(this);
        }
        if (QComboBox *c = cboChamp[static_cast<std::size_t>(index)])
            surveille(c);
    });
}

// ---------------------------------------------------------------------------
// Help and Cancel

void frmPlein::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10014);
}

// Leaves without storing the boxes. GLIndexPlein goes back to -1, so the next opening is a new
// fill-up unless a row is chosen again.
void frmPlein::cmdAnnuler_Click()
{
    if (ModeSaisie != 1)
        FermerPlein();
    GLIndexPlein = -1;
    Unload();
}

// ---------------------------------------------------------------------------
// Small helpers of the window

void frmPlein::fixeTexteCombo(QComboBox *c, const QString &text)
{
    const QSignalBlocker blocker(c);
    const int index = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(index);
    c->setEditText(text);
}

// Either branch leads to one run of OptionsCarburant: directly, or through the toggled signal of
// the button being turned on.
void frmPlein::selectionneOption(QRadioButton *option)
{
    // Choosing the option already chosen still runs its click, as the
    // original's option buttons did.
    if (option->isChecked())
        OptionsCarburant();
    else
        option->setChecked(true);
}

// A box already in the wanted state emits nothing, so its handler runs on a real change alone,
// unlike selectionneOption.
void frmPlein::fixeCoche(QCheckBox *box, bool checked)
{
    box->setChecked(checked);
}

// The main fuel is the answer when neither of the other two options is checked, so there is always
// a valid value.
OptionCarburant frmPlein::optionCarburant() const
{
    if (optPleinSecondReservoir->isChecked())
        return OptionCarburant::SecondReservoir;
    if (optCarburantSecondaire->isChecked())
        return OptionCarburant::Autre;
    return OptionCarburant::Principal;
}

// Looks controls up by the object name given at creation, at any depth inside the frames, for
// instance "txtKilometrage" or "txtChamp(2)". The result is null when no child has that name.
QWidget *frmPlein::controleParNom(const QString &name) const
{
    return findChild<QWidget *>(name);
}

// The focus is moved once the message has been closed, so the user lands in the box to correct; a
// null focus leaves it where it was.
void frmPlein::messageVerification(int message, QWidget *focus)
{
    OrvMesgBox(QStringLiteral("\r\n") + Msg(message), 48, Msg(39));
    if (focus)
        focus->setFocus();
}

// Undoes the display text of ChargeCuves: "Garage (500 )" is cut at the parenthesis and trimmed to
// "Garage" before the lookup. A name typed without a level works as well, since nothing is cut
// then.
int16_t frmPlein::slotCuveChoisie() const
{
    QString nom = cboCuve->currentText();
    const qsizetype parenthese = nom.indexOf(QLatin1Char('('));
    if (parenthese >= 0)
        nom = nom.left(parenthese);
    return IndexCuve(trimBlanks(nom));
}
