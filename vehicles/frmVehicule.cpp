/*
 * Drives the window where vehicles are listed, added, changed, deleted and printed. The window is
 * in one of three states held in ActionEnCours (consultation, adding, modifying), and
 * IndexVehiculeModifie names the table slot being modified, or 0 while adding. Entering a state
 * goes through ActiveSaisieVehicule(), which clears and enables the detail; cmdValider_Click()
 * then gathers the boxes with saisie(), has them checked, stores them and returns to consultation
 * through finSaisie(). The main window's own vehicle list is refilled after a change, so its
 * selection is memorised on loading and restored after each refill.
 */
#include "vehicles/frmVehicule.h"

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
#include "platform/Modal.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/VbFormat.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/Formats.h"
#include "store/Impression.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/OutilsFenetres.h"
#include "vehicles/VehiculesLink.h"
#include "vehicles/frmChampVehicule.h"
#include "vehicles/frmCopier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// This window is laid out in pixels, its controls sized for today's fonts.
constexpr int kHautLigne = 22;
// The date boxes are wider than the original's 80 pixels: a short date in
// this platform's fonts needs the room.
constexpr int kLargeurDate = 96;
// The picture box, 3255 x 2775 twips on the original's screen.
constexpr int kLargeurImage = 217;
constexpr int kHauteurImage = 185;
const QString kSaut = QStringLiteral("\r\n");

QLabel *etiquette(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, kHautLigne);
    return label;
}

QLineEdit *boite(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, w, kHautLigne);
    return edit;
}

ZebCbDate *controleDate(QWidget *parent, const char *name, int x, int y)
{
    ZebCbDate *date = creeControleDate(parent);
    date->setObjectName(QString::fromLatin1(name));
    date->setCalendarBackColor(14141382);
    date->setCalendarHeaderColor(16744576);
    date->setCalendarSelectNowColor(16711680);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    date->setFontValue(font);
    date->setGeometry(x, y, kLargeurDate, kHautLigne);
    return date;
}

void notice(int message, const QString &argument = {})
{
    OrvMesgBox(kSaut + Msg(message, argument), 48, Msg(39));
}

// The argument picks the grid: in supprimeEnregistrementsVehicule() -1 follows a deletion of
// fill-ups and 0 a deletion of expenses. A change that touches both, such as a new vehicle name,
// calls it twice.
void rafraichitGrille(int16_t grille)
{
    MainWindowLink::call(mainWindowLink.RefreshGrille, grille);
}

// True when the main window's list shows groups instead of vehicles: the combo exists and its text
// differs from Msg(544). The memorised selection holds group numbers or vehicle slots according to
// this answer, so saving and restoring must see the same mode.
bool modeGroupes()
{
    return mainWindowLink.cboVehiculeGroupe && comboText(mainWindowLink.cboVehiculeGroupe) != Msg(544);
}

} // namespace

frmVehicule::frmVehicule(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmVehicule"));
    setWindowTitle(QStringLiteral("Définition / Modification des véhicules"));
    appliqueFondFenetre(this);
    setFixedSize(850, 572);
    // The controls must exist before Form_Load() fills and translates them. m_charge is raised
    // last, so that eventFilter() ignores key releases and focus changes that occur while the
    // window is still loading.
    construit();
    GLTrap(QStringLiteral("Form_Load"), [this] { Form_Load(); });
    m_charge = true;
}

frmVehicule::~frmVehicule() = default;

void frmVehicule::construit()
{
    Frame1 = new QGroupBox(QStringLiteral("Liste des véhicules"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 8, 230, 250);
    lstVehicule = new QListWidget(Frame1);
    lstVehicule->setObjectName(QStringLiteral("lstVehicule"));
    lstVehicule->setGeometry(8, 20, 214, 222);
    lstVehicule->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The sunken border of the picture box, which paints its whole area.
    auto *cadre = new QFrame(this);
    cadre->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The frame starts 2 pixels above and left of the picture and is 4 pixels larger each way,
    // which leaves a border of 2 pixels on each side.
    cadre->setGeometry(12, 266, kLargeurImage + 4, kHauteurImage + 4);
    picture1 = new PictureBox(this);
    picture1->setObjectName(QStringLiteral("picture1"));
    picture1->setGeometry(14, 268, kLargeurImage, kHauteurImage);
    picture1->setBackColor(14141382);
    cmdDeleteAllPicture = nouveauBouton(this, QStringLiteral("cmdDeleteAllPicture"), QStringLiteral("X"));
    cmdDeleteAllPicture->setGeometry(14 + kLargeurImage + 4, 268, 20, 20);
    QFont gras = cmdDeleteAllPicture->font();
    gras.setBold(true);
    cmdDeleteAllPicture->setFont(gras);
    cmdDeleteAllPicture->setStyleSheet(QStringLiteral("color: red;"));

    lblAction = etiquette(this, "lblAction", QStringLiteral("Action en cours:"), 14, 462, 220);
    lblActionVal = etiquette(this, "lblActionVal", QStringLiteral("En cours"), 14, 484, 220);
    lblActionVal->setFont(gras);
    lblActionVal->setStyleSheet(QStringLiteral("color: red;"));

    frmDetail = new QGroupBox(QStringLiteral("acquisition"), this);
    frmDetail->setObjectName(QStringLiteral("frmDetail"));
    frmDetail->setGeometry(246, 8, 596, 500);
    QWidget *d = frmDetail;
    // Captions of the first column as wide as "Kilométrage du plein de départ";
    // the second column leaves the fuel box room for a name of 20 letters.
    const int xl = 10, xc = 202, xl2 = 350, xc2 = 485;
    lblNom = etiquette(d, "lblNom", QStringLiteral("Nom:"), xl, 24, 190);
    txtNom = boite(d, "txtNom", xc, 24, 333);
    lblImat = etiquette(d, "lblImat", QStringLiteral("Immatriculation:"), xl, 52, 190);
    txtImmatriculation = boite(d, "txtImmatriculation", xc, 52, 140);

    Frame2 = new QGroupBox(QStringLiteral("Type de compteur"), d);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(xl, 80, 275, 48);
    optDistance = new QRadioButton(QStringLiteral("Distance"), Frame2);
    optDistance->setObjectName(QStringLiteral("optDistance"));
    optDistance->setGeometry(10, 20, 125, kHautLigne);
    optDistance->setChecked(true);
    opthoraire = new QRadioButton(QStringLiteral("Horaire"), Frame2);
    opthoraire->setObjectName(QStringLiteral("opthoraire"));
    opthoraire->setGeometry(140, 20, 125, kHautLigne);

    lblNbDecimale = etiquette(d, "lblNbDecimale", QStringLiteral("Nombre de decimale"), xl2, 84, 230);
    cmdDecMoins = nouveauBouton(d, QStringLiteral("cmdDecMoins"), QStringLiteral("-"));
    cmdDecMoins->setGeometry(xl2 + 20, 106, 24, kHautLigne);
    lblDecimale = etiquette(d, "lblDecimale", QStringLiteral("0"), xl2 + 48, 106, 30);
    lblDecimale->setAlignment(Qt::AlignCenter);
    cmdDecPlus = nouveauBouton(d, QStringLiteral("cmdDecPlus"), QStringLiteral("+"));
    cmdDecPlus->setGeometry(xl2 + 82, 106, 24, kHautLigne);

    Label5 = etiquette(d, "Label5", QStringLiteral("kilométrage acquisition"), xl, 136, 190);
    txtKmAcquisition = boite(d, "txtKmAcquisition", xc, 136, 90);
    chkSansCarburant = new QCheckBox(QStringLiteral("sans carburant"), d);
    chkSansCarburant->setObjectName(QStringLiteral("chkSansCarburant"));
    chkSansCarburant->setGeometry(xl, 164, 275, kHautLigne);
    lblCarburant = etiquette(d, "lblCarburant", QStringLiteral("Carburant:"), xl, 192, 190);
    cboCarburant = new QComboBox(d);
    cboCarburant->setObjectName(QStringLiteral("cboCarburant"));
    cboCarburant->setEditable(true);
    // Typed text can be anything, but pressing Enter must not add it to the list;
    // VerifieCarburant() looks it up in the fuel table when the entry is validated.
    cboCarburant->setInsertPolicy(QComboBox::NoInsert);
    cboCarburant->setGeometry(xc, 192, 140, kHautLigne);
    lblKilometrage = etiquette(d, "lblKilometrage", QStringLiteral("kilométrage plein depart"), xl, 220, 190);
    txtKilometrage = boite(d, "txtKilometrage", xc, 220, 90);
    Label1 = etiquette(d, "Label1", QStringLiteral("Prix du plein de départ:"), xl, 248, 190);
    txtPleinDepart = boite(d, "txtPleinDepart", xc, 248, 90);
    chkGPL = new QCheckBox(QStringLiteral("Second réservoir"), d);
    chkGPL->setObjectName(QStringLiteral("chkGPL"));
    chkGPL->setLayoutDirection(Qt::RightToLeft);
    chkGPL->setGeometry(xl, 276, 200, kHautLigne);
    Label3 = etiquette(d, "Label3", QStringLiteral("Volume du réservoir principal"), xl, 304, 190);
    txtVolumePrincipal = boite(d, "txtVolumePrincipal", xc, 304, 90);
    Label4 = etiquette(d, "Label4", QStringLiteral("Volume du second réservoir"), xl, 332, 190);
    txtVolumeSecond = boite(d, "txtVolumeSecond", xc, 332, 90);

    lblConsoMin = etiquette(d, "lblConsoMin", QStringLiteral("Consommation min:"), xl2, 136, 130);
    txtConsommationMin = boite(d, "txtConsommationMin", xc2, 136, 90);
    lblConsoMax = etiquette(d, "lblConsoMax", QStringLiteral("Consommation max:"), xl2, 164, 130);
    txtConsommationMax = boite(d, "txtConsommationMax", xc2, 164, 90);
    lblService = etiquette(d, "lblService", QStringLiteral("Date:"), xl2, 192, 130);
    ZebCbDate3 = controleDate(d, "ZebCbDate3", xc2, 192);
    lblDate = etiquette(d, "lblDate", QStringLiteral("Date:"), xl2, 220, 130);
    ZebCbDate1 = controleDate(d, "ZebCbDate1", xc2, 220);
    lblAchat = etiquette(d, "lblAchat", QStringLiteral("Prix d'achat:"), xl2, 248, 130);
    txtAchat = boite(d, "txtAchat", xc2, 248, 90);
    Label2 = etiquette(d, "Label2", QStringLiteral("Date:"), xl2, 276, 130);
    ZebCbDate2 = controleDate(d, "ZebCbDate2", xc2, 276);
    lblVente = etiquette(d, "lblVente", QStringLiteral("Prix de vente:"), xl2, 304, 130);
    txtVente = boite(d, "txtVente", xc2, 304, 90);

    Label7 = etiquette(d, "Label7", QStringLiteral("Commentaire:"), xl, 362, 190);
    txtCommentaire = new QPlainTextEdit(d);
    txtCommentaire->setObjectName(QStringLiteral("txtCommentaire"));
    txtCommentaire->setGeometry(xl, 384, 576, 66);
    txtCommentaire->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCommentaire->setTabChangesFocus(true);

    cmdCalc = nouveauBouton(d, QStringLiteral("cmdCalc"), QStringLiteral("Calc"));
    cmdEntretien = nouveauBouton(d, QStringLiteral("cmdEntretien"), QStringLiteral("Frais périodiques"));
    cmdMore = nouveauBouton(d, QStringLiteral("cmdMore"), QStringLiteral("More"));
    cmdSupprimerPlein = nouveauBouton(d, QStringLiteral("cmdSupprimerPlein"), QStringLiteral("Supprimer les pleins"));
    cmdSupprimerReparation =
        nouveauBouton(d, QStringLiteral("cmdSupprimerReparation"), QStringLiteral("Supprimer les dépenses"));
    // The five buttons are laid side by side with a gap of 4 pixels: they start at 10, 64, 184,
    // 252 and 390, and the last one ends at 536, inside the 596 pixels of the frame.
    int x = xl;
    for (ZebButton6 *b : {cmdCalc, cmdEntretien, cmdMore, cmdSupprimerPlein, cmdSupprimerReparation}) {
        const int w = b == cmdCalc             ? 50
                      : b == cmdMore           ? 64
                      : b == cmdEntretien      ? 116
                      : b == cmdSupprimerPlein ? 134
                                               : 146;
        b->setGeometry(x, 458, w, 32);
        x += w + 4;
    }

    cmdImprimer = nouveauBouton(this, QStringLiteral("cmdImprimer"), QStringLiteral("Imprimer"));
    cmdAjouter = nouveauBouton(this, QStringLiteral("cmdAjouter"), QStringLiteral("Ajouter"));
    cmdValider = nouveauBouton(this, QStringLiteral("cmdValider"), QStringLiteral("Valider"));
    cmdModifier = nouveauBouton(this, QStringLiteral("cmdModifier"), QStringLiteral("Modifier"));
    cmdSupprimer = nouveauBouton(this, QStringLiteral("cmdSupprimer"), QStringLiteral("Supprimer"));
    cmdAide = nouveauBouton(this, QStringLiteral("cmdAide"), QStringLiteral("Aide"));
    cmdFermer = nouveauBouton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"));
    cmdAnnuler = nouveauBouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler"));
    // cmdAjouter and cmdValider share one place (x = 146), as do cmdFermer and cmdAnnuler (x =
    // 674). ActiveSaisieVehicule() shows one button of each pair and hides the other, so the pairs
    // must stay in its two visibility lists.
    const int yb = 524, wb = 116, pas = 132;
    cmdImprimer->setGeometry(14, yb, wb, 36);
    cmdAjouter->setGeometry(14 + pas, yb, wb, 36);
    cmdValider->setGeometry(14 + pas, yb, wb, 36);
    cmdModifier->setGeometry(14 + 2 * pas, yb, wb, 36);
    cmdSupprimer->setGeometry(14 + 3 * pas, yb, wb, 36);
    cmdAide->setGeometry(14 + 4 * pas, yb, wb, 36);
    cmdFermer->setGeometry(14 + 5 * pas, yb, wb, 36);
    cmdAnnuler->setGeometry(14 + 5 * pas, yb, wb, 36);

    connect(lstVehicule, &QListWidget::itemDoubleClicked, this, &frmVehicule::lstVehicule_DblClick);
    connect(cmdAjouter, &QPushButton::clicked, this, &frmVehicule::cmdAjouter_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmVehicule::cmdModifier_Click);
    connect(cmdValider, &QPushButton::clicked, this, &frmVehicule::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmVehicule::cmdAnnuler_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmVehicule::cmdFermer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmVehicule::cmdAide_Click);
    connect(cmdCalc, &QPushButton::clicked, this, &frmVehicule::cmdCalc_Click);
    connect(cmdEntretien, &QPushButton::clicked, this, &frmVehicule::cmdEntretien_Click);
    connect(cmdMore, &QPushButton::clicked, this, &frmVehicule::cmdMore_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmVehicule::cmdSupprimer_Click);
    connect(cmdSupprimerPlein, &QPushButton::clicked, this, &frmVehicule::cmdSupprimerPlein_Click);
    connect(cmdSupprimerReparation, &QPushButton::clicked, this, &frmVehicule::cmdSupprimerReparation_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmVehicule::cmdImprimer_Click);
    connect(cmdDeleteAllPicture, &QPushButton::clicked, this, &frmVehicule::cmdDeleteAllPicture_Click);
    connect(picture1, &PictureBox::MouseDown, this, &frmVehicule::Picture1_MouseDown);
    // clicked is sent for a user's action and not for setChecked(), so code that sets these boxes
    // or radio buttons itself has to call the matching _Click method to bring captions and enabled
    // states into line.
    connect(chkSansCarburant, &QCheckBox::clicked, this, &frmVehicule::chkSansCarburant_Click);
    connect(chkGPL, &QCheckBox::clicked, this, &frmVehicule::chkGPL_Click);
    connect(optDistance, &QRadioButton::clicked, this, &frmVehicule::optDistance_Click);
    connect(opthoraire, &QRadioButton::clicked, this, &frmVehicule::opthoraire_Click);
    connect(cmdDecPlus, &QPushButton::clicked, this, &frmVehicule::cmdDecPlus_Click);
    connect(cmdDecMoins, &QPushButton::clicked, this, &frmVehicule::cmdDecMoins_Click);

    for (QObject *watched :
         std::initializer_list<QObject *>{txtNom, txtImmatriculation, txtCommentaire, txtVente, cboCarburant})
        watched->installEventFilter(this);
}

void frmVehicule::Form_Load()
{
    // The selection of the main window is read first, while its list is still untouched by this
    // window; RestaureSelectionVehicules() relies on it after each refill.
    MemoriseSelectionVehicules();
    for (ZebCbDate *date : {ZebCbDate1, ZebCbDate2, ZebCbDate3})
        date->resize(kLargeurDate, date->height());
    ActiveSaisieVehicule(false);
    rempliListe();
    cboCarburant->clear();
    for (const tLibelle20 &carburant : GLLesCarburants) {
        if (!carburant.nom.isBlank())
            ajouteTrie(cboCarburant, carburant.nom.trimmed());
    }
    cboCarburant->setEditText(QString());
    int16_t monnaie = IndexMonnaieId(GLMonnaiePrincipaleDef);
    if (monnaie < 1)
        monnaie = 1;
    const QString nomMonnaie = GLLesMonnaies[monnaie].nom.trimmed();
    lblAchat->setText(Msg(376) + nomMonnaie + QStringLiteral("):"));
    lblVente->setText(Msg(377) + nomMonnaie + QStringLiteral("):"));
    ImagePresente = false;
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdImprimer, QStringLiteral("imprimer"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        ChargeImageBouton(cmdAjouter, QStringLiteral("ajouter"));
        ChargeImageBouton(cmdValider, QStringLiteral("oui"));
        ChargeImageBouton(cmdModifier, QStringLiteral("modifier"));
        ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
        ChargeImageBouton(cmdFermer, QStringLiteral("oui"));
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdEntretien, QStringLiteral("ajouter_frais"));
        ChargeImageBouton(cmdSupprimerPlein, QStringLiteral("supprimer_plein"));
        ChargeImageBouton(cmdSupprimerReparation, QStringLiteral("supprimer_entretien"));
        ChargeImageBouton(cmdMore, QStringLiteral("modifier"));
        ChargeImageBouton(cmdCalc, QStringLiteral("calc"));
    }
    TraduireFeuille(this);
    // Widths are measured on the final captions, so this follows both the currency names set above
    // and the translation.
    placeSecondeColonne();
    // Levels other than 0 and 3 lose the buttons that change data. ActiveSaisieVehicule() shows
    // and hides these buttons but does not enable them, so what is switched off here stays off for
    // the life of the window.
    if (GLNiveauAcces != 0 && GLNiveauAcces != 3) {
        for (ZebButton6 *b : {cmdValider, cmdModifier, cmdSupprimer, cmdAjouter, cmdDeleteAllPicture})
            b->setEnabled(false);
    }
}

// The second column's captions name the main currency, of any length: its
// boxes stand after the widest caption, and the window widens for them.
void frmVehicule::placeSecondeColonne()
{
    // The two lists are paired by position: caption i belongs to box i. Adding a row to one
    // without the other would move the wrong box or read past the end.
    const QList<QLabel *> legendes = {lblConsoMin, lblConsoMax, lblService, lblDate, lblAchat, Label2, lblVente};
    const QList<QWidget *> champs = {txtConsommationMin, txtConsommationMax, ZebCbDate3, ZebCbDate1,
                                     txtAchat,           ZebCbDate2,         txtVente};
    int largeur = 130;
    for (QLabel *l : legendes)
        largeur = std::max(largeur, l->fontMetrics().horizontalAdvance(l->text()) + 6);
    int droite = 0;
    for (int i = 0; i < legendes.size(); ++i) {
        legendes[i]->resize(largeur, legendes[i]->height());
        champs[i]->move(legendes[i]->x() + largeur + 5, champs[i]->y());
        droite = std::max(droite, champs[i]->geometry().right());
    }
    // right() is the last pixel inside a widget, hence the width minus 1. With captions of 130
    // pixels the date boxes end at 485 + 96 - 1 = 580, and 580 + 10 - 595 = -5: no widening. With
    // a caption of 160 they end at 610, and the frame, the comment box and the window each grow by
    // 25 pixels.
    const int deborde = droite + 10 - (frmDetail->width() - 1);
    if (deborde > 0) {
        frmDetail->resize(frmDetail->width() + deborde, frmDetail->height());
        txtCommentaire->resize(txtCommentaire->width() + deborde, txtCommentaire->height());
        setFixedSize(width() + deborde, height());
    }
}

int frmVehicule::montreModal()
{
    Form_Activate();
    return Modal::exec(*this);
}

// Runs before the window is shown. In mode 4 it goes straight to modification of the entry already
// selected; in the other modes it does nothing.
void frmVehicule::Form_Activate()
{
    if (ModeSaisie != 4)
        return;
    for (int i = 0; i < lstVehicule->count(); ++i) {
        QListWidgetItem *item = lstVehicule->item(i);
        if (!item->isSelected())
            continue;
        // NoUpdate makes the entry current without touching the selection, which this loop is
        // still reading. cmdModifier_Click() takes the current entry, so with several selected the
        // last one ends up displayed.
        lstVehicule->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        cmdModifier_Click();
    }
    cmdImprimer->setEnabled(false);
}

void frmVehicule::rempliListe()
{
    RempliVehicules(lstVehicule, false);
    trieListe(lstVehicule);
}

// Switches the window between consultation (false) and entry (true). The boxes listed first are
// emptied in both directions, so a caller must fill the detail after this call, as
// cmdModifier_Click() does. The consumption limits, the comment, the check boxes and the dates are
// not cleared; cmdAjouter_Click() resets those itself.
void frmVehicule::ActiveSaisieVehicule(bool active)
{
    for (QLineEdit *edit : {txtNom, txtImmatriculation, txtKilometrage, txtPleinDepart, txtVolumePrincipal,
                            txtVolumeSecond, txtKmAcquisition})
        edit->clear();
    cboCarburant->setEditText(QString());
    txtAchat->setText(QStringLiteral("0"));
    txtVente->setText(QStringLiteral("0"));
    lblDecimale->setText(QStringLiteral("0"));

    for (QWidget *w : std::initializer_list<QWidget *>{frmDetail,
                                                       picture1,
                                                       lblNom,
                                                       txtNom,
                                                       lblImat,
                                                       txtImmatriculation,
                                                       lblKilometrage,
                                                       txtKilometrage,
                                                       lblCarburant,
                                                       cboCarburant,
                                                       chkGPL,
                                                       lblDate,
                                                       lblAchat,
                                                       txtAchat,
                                                       lblVente,
                                                       txtVente,
                                                       lblConsoMin,
                                                       txtConsommationMin,
                                                       lblConsoMax,
                                                       txtConsommationMax,
                                                       cmdEntretien,
                                                       cmdDecMoins,
                                                       cmdDecPlus,
                                                       cmdCalc,
                                                       Label7,
                                                       txtCommentaire,
                                                       Label1,
                                                       txtPleinDepart,
                                                       Label2,
                                                       Label3,
                                                       txtVolumePrincipal,
                                                       Label4,
                                                       txtVolumeSecond,
                                                       Frame2,
                                                       optDistance,
                                                       opthoraire,
                                                       cmdMore,
                                                       chkSansCarburant,
                                                       lblService,
                                                       Label5,
                                                       txtKmAcquisition,
                                                       lblDecimale,
                                                       lblNbDecimale})
        w->setEnabled(active);
    for (ZebCbDate *date : {ZebCbDate1, ZebCbDate2, ZebCbDate3})
        date->setEnabledValue(active);

    const bool droits = GLNiveauAcces == 0 || GLNiveauAcces == 3;
    cmdSupprimerPlein->setEnabled(active && droits);
    cmdSupprimerReparation->setEnabled(active && droits);

    for (QWidget *w : std::initializer_list<QWidget *>{lblAction, lblActionVal, cmdValider, cmdAnnuler})
        w->setVisible(active);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAjouter, cmdModifier, cmdSupprimer, cmdFermer})
        w->setVisible(!active);

    cmdValider->setDefault(active);
    cmdFermer->setDefault(!active);
    // This replaces the states set above for the buttons that need a stored vehicle. It reads
    // ActionEnCours, which cmdAjouter_Click(), cmdModifier_Click() and finSaisie() set after this
    // method, and they therefore call it again.
    activeCommandesVehicule();
}

void frmVehicule::activeCommandesVehicule()
{
    // isEnabledTo(this) asks about the frame itself and ignores a disabled window above it. These
    // commands act on a vehicle already in the table, so they stay off while one is being added.
    // cmdEntretien further needs its window to be linked in.
    const bool detail = frmDetail->isEnabledTo(this) && ActionEnCours == kActionModification;
    const bool droits = GLNiveauAcces == 0 || GLNiveauAcces == 3;
    cmdEntretien->setEnabled(detail && static_cast<bool>(vehiculesLink.frmEntretien));
    cmdMore->setEnabled(detail);
    cmdSupprimerPlein->setEnabled(detail && droits);
    cmdSupprimerReparation->setEnabled(detail && droits);
}

// Gives the slot of the vehicle under modification, or shows a notice and returns 0. While adding,
// the slot counts as 0 and is refused; a slot out of range or one with a blank name is refused
// too. Callers stop on 0 without a message of their own.
int16_t frmVehicule::vehiculeDuDetail()
{
    const int16_t slot = ActionEnCours == kActionModification ? IndexVehiculeModifie : int16_t(0);
    if (slot >= 1 && slot <= NbMaxVehicules && !GLLesVehicules[slot].nom.isBlank())
        return slot;
    notice(348);
    return 0;
}

// Looks up the typed fuel by name. On success the whole fuel record goes into CarburantChoisi,
// whose id cmdValider_Click() uses next, so that id is current only after this has returned true.
// On failure CarburantChoisi keeps its former value and the box gets the focus.
bool frmVehicule::VerifieCarburant()
{
    const int16_t slot = IndexCarburant(trimBlanks(cboCarburant->currentText()));
    if (slot > 0) {
        CarburantChoisi = GLLesCarburants[slot];
        return true;
    }
    notice(346);
    cboCarburant->setFocus();
    return false;
}

// Empties the display and drops ImagePresente with it. The two must change together:
// cmdValider_Click() passes a null image when the flag is false and the box contents when it is
// true. The table is not touched until then.
void frmVehicule::videImage()
{
    picture1->setPicture(QImage());
    picture1->Cls();
    ImagePresente = false;
}

void frmVehicule::cmdAjouter_Click()
{
    // Adding cannot succeed once every slot holds a vehicle: say so at once.
    if (PremierVehiculeLibre() == 0) {
        notice(364, QString::number(NbMaxVehicules));
        return;
    }
    // This enables the whole detail, so it must come before the check box handlers below, which
    // switch off what does not apply to a new vehicle.
    ActiveSaisieVehicule(true);
    // Nothing of the vehicle shown before may slip into the new one.
    txtConsommationMin->clear();
    txtConsommationMax->clear();
    txtCommentaire->clear();
    chkSansCarburant->setChecked(false);
    chkGPL->setChecked(false);
    optDistance->setChecked(true);
    optDistance_Click();
    videImage();
    chkSansCarburant_Click();
    chkGPL_Click();

    ActionEnCours = kActionAjout;
    lblActionVal->setText(Msg(90));
    txtNom->setFocus();
    IndexVehiculeModifie = 0;
    for (ZebCbDate *date : {ZebCbDate1, ZebCbDate3, ZebCbDate2})
        date->setValue(Ole::today());
    // A vehicle without a sale price has no sale date to enter; txtVente_LostFocus() opens the box
    // once a price above zero is typed.
    ZebCbDate2->setEnabledValue(false);
    lblDecimale->setText(QStringLiteral("0"));
    activeCommandesVehicule();
}

void frmVehicule::lstVehicule_DblClick()
{
    cmdModifier_Click();
}

// Opens the current entry for modification. The slot is found again from the label in the list; a
// text that matches no vehicle ends the method before anything on screen changes.
void frmVehicule::cmdModifier_Click()
{
    const QListWidgetItem *item = lstVehicule->currentItem();
    if (!item)
        return;
    const QString texte = trimBlanks(item->text());
    if (texte.isEmpty())
        return;
    const int16_t slot = IndexVehiculeNomImmat(texte);
    if (slot == 0)
        return;
    ActiveSaisieVehicule(true);
    const qsizetype bracket = texte.indexOf(QLatin1Char('('));
    // A label may carry more text in brackets after the name. For "Break (AB 12)" the bracket is
    // at 6 and left(5) gives "Break", without the space; a label with no bracket is the name
    // itself.
    txtNom->setText(bracket > 0 ? texte.left(bracket - 1) : texte);
    ActionEnCours = kActionModification;
    lblActionVal->setText(Msg(92));
    txtNom->setFocus();
    IndexVehiculeModifie = slot;
    afficheVehicule(slot);
    activeCommandesVehicule();
}

void frmVehicule::afficheVehicule(int16_t slot)
{
    const tVehicule &v = GLLesVehicules[slot];
    const QString masque = FormatNombre(v.id, -1);
    if (v.aImage != 0) {
        picture1->setPicture(v.image);
        ImagePresente = true;
    } else {
        videImage();
    }
    txtImmatriculation->setText(v.immatriculation.trimmed());
    txtKilometrage->setText(VbFormat::format(v.kilometrage, masque));
    txtAchat->setText(texteSingle(v.prixAchat));
    txtVente->setText(texteSingle(v.prixVente));
    txtConsommationMin->setText(texteSingle(v.consommationMin));
    txtConsommationMax->setText(texteSingle(v.consommationMax));
    const int16_t carburant = IndexCarburantId(v.idCarburant);
    cboCarburant->setEditText(carburant > 0 ? GLLesCarburants[carburant].nom.trimmed() : QString());
    ZebCbDate1->setValue(v.dateAchat);
    chkSansCarburant->setChecked(v.sansCarburant != 0);
    chkSansCarburant_Click();
    chkGPL->setChecked(v.secondReservoir != 0);
    chkGPL_Click();
    QString commentaire = v.commentaire.trimmed();
    // The stored comment breaks its lines with CR LF, while toPlainText() gives a single LF back;
    // eventFilter() allows for the difference when it counts.
    commentaire.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtCommentaire->setPlainText(commentaire);

    // Today is a default. With no sale price the box shows today and is disabled; with a price it
    // is enabled, and it shows the stored sale date if there is one, or today if that date is 0.
    ZebCbDate2->setValue(Ole::today());
    if (v.prixVente != 0) {
        ZebCbDate2->setEnabledValue(true);
        if (v.dateVente != 0)
            ZebCbDate2->setValue(v.dateVente);
    } else {
        ZebCbDate2->setEnabledValue(false);
    }
    ZebCbDate3->setValue(v.dateService);
    txtPleinDepart->setText(texteSingle(v.prixPleinDepart));
    txtVolumePrincipal->setText(texteSingle(v.volumePrincipal));
    txtVolumeSecond->setText(texteSingle(v.volumeSecond));
    if (v.compteurDistance != 0) {
        optDistance->setChecked(true);
        optDistance_Click();
    } else {
        opthoraire->setChecked(true);
        opthoraire_Click();
    }
    txtKmAcquisition->setText(VbFormat::format(v.kmAcquisition, masque));
    lblDecimale->setText(QString::number(v.nbDecimales));
}

// Takes a snapshot of the controls for checking and storing. Numbers stay as typed text at this
// stage, apart from the decimals count, so that VerifieSaisieVehicule() can judge them and refuse
// with its own message. A new control has to be added here and in afficheVehicule(), or its value
// will not survive a save.
SaisieVehicule frmVehicule::saisie() const
{
    SaisieVehicule s;
    s.nom = txtNom->text();
    s.immatriculation = txtImmatriculation->text();
    s.kilometrage = txtKilometrage->text();
    s.kmAcquisition = txtKmAcquisition->text();
    s.pleinDepart = txtPleinDepart->text();
    s.carburant = cboCarburant->currentText();
    s.achat = txtAchat->text();
    s.vente = txtVente->text();
    s.consommationMin = txtConsommationMin->text();
    s.consommationMax = txtConsommationMax->text();
    s.volumePrincipal = txtVolumePrincipal->text();
    s.volumeSecond = txtVolumeSecond->text();
    s.commentaire = txtCommentaire->toPlainText();
    s.sansCarburant = chkSansCarburant->isChecked();
    s.secondReservoir = chkGPL->isChecked();
    s.compteurDistance = optDistance->isChecked();
    s.dateService = ZebCbDate3->Value();
    s.dateAchat = ZebCbDate1->Value();
    s.dateVente = ZebCbDate2->Value();
    s.decimales = lblDecimale->text().toInt();
    return s;
}

// refus.focus is the object name of the control to correct, found anywhere below the window by
// findChild(). The names given in construit() are therefore part of the check: renaming one would
// leave the notice working but the focus unmoved.
void frmVehicule::refusSaisie(const RefusVehicule &refus)
{
    notice(refus.message, refus.argument);
    if (refus.focus.isEmpty())
        return;
    if (QWidget *w = findChild<QWidget *>(refus.focus))
        w->setFocus();
}

// Refills the main window's list with groups or vehicles, according to its current mode. The
// refill loses the ticks, so each caller follows it with RestaureSelectionVehicules().
void frmVehicule::rempliSelectionPrincipale()
{
    QListWidget *liste = mainWindowLink.lstVehicule;
    if (!liste)
        return;
    if (modeGroupes())
        RempliGroupesSelection(liste);
    else
        RempliVehicules(liste, false);
}

// Returns to consultation after a save or a cancelled entry. The window stays open with an empty
// detail.
void frmVehicule::finSaisie()
{
    ActiveSaisieVehicule(false);
    ActionEnCours = kActionConsultation;
    videImage();
    activeCommandesVehicule();
    rendLeClavier(this, lstVehicule);
}

// Checks and stores the entry in a fixed order: fields that do not apply, general checks, fuel,
// confirmation of a fuel change, storage, then refresh of the lists. Each refusal returns before
// EnregistreVehicule(), so the entry is not stored and stays on screen for correction.
void frmVehicule::cmdValider_Click()
{
    GLTrap(QStringLiteral("cmdValider_Click (Feuille frmVehicule)"), [this] {
        // A vehicle without fuel still has to pass the same checks: the fuel figures become "0",
        // the starting counter takes the acquisition counter, and the first fuel of the list is
        // used because VerifieCarburant() accepts no unknown name. This must precede saisie(),
        // which reads the boxes.
        if (chkSansCarburant->isChecked()) {
            for (QLineEdit *edit :
                 {txtPleinDepart, txtVolumePrincipal, txtConsommationMin, txtConsommationMax, txtVolumeSecond})
                edit->setText(QStringLiteral("0"));
            chkGPL->setChecked(false);
            cboCarburant->setEditText(cboCarburant->count() > 0 ? cboCarburant->itemText(0) : QString());
            txtKilometrage->setText(txtKmAcquisition->text());
        }
        const SaisieVehicule s = saisie();
        const RefusVehicule refus = VerifieSaisieVehicule(s, ActionEnCours, IndexVehiculeModifie);
        if (refus) {
            refusSaisie(refus);
            return;
        }
        if (!VerifieCarburant())
            return;
        // The question concerns an existing vehicle whose fuel differs from the stored one. Any
        // answer but 6 goes back to the fuel box with nothing stored.
        if (ActionEnCours == kActionModification && CarburantChange(IndexVehiculeModifie, CarburantChoisi.id)) {
            OrvMesgBox(Msg(844), 36, Msg(1));
            if (GLReponseMsgBox != 6) {
                cboCarburant->setFocus();
                return;
            }
            const tVehicule &v = GLLesVehicules[IndexVehiculeModifie];
            // v refers to the table itself, so v.idCarburant is still the old fuel here. This has
            // to come before EnregistreVehicule(), which is given the new id.
            MarqueAncienCarburant(v.id, v.idCarburant);
        }
        const ResultatEnregistrement r =
            EnregistreVehicule(s, ActionEnCours, IndexVehiculeModifie, CarburantChoisi.id,
                               ImagePresente ? picture1->Image() : QImage(), ImagePresente);
        // The list is refilled from the table: the entry of the vehicle stored
        // is the one replaced, whatever entry is current.
        rempliListe();
        rempliSelectionPrincipale();
        if (r.nomChange) {
            rafraichitGrille(0);
            rafraichitGrille(-1);
        }
        // The selection was memorised as slots, and each label is obtained afresh from its slot,
        // so a vehicle renamed by this save is ticked again under its new label.
        RestaureSelectionVehicules();
        if (r.venduParDefaut)
            OrvMesgBox(Msg(297), 48, Msg(1));
        finSaisie();
    });
}

// In mode 4 the window was opened for one modification, so cancelling closes it; otherwise
// cancelling empties the detail and returns to the list.
void frmVehicule::cmdAnnuler_Click()
{
    if (ModeSaisie == 4) {
        cmdFermer_Click();
        return;
    }
    finSaisie();
}

void frmVehicule::cmdFermer_Click()
{
    accept();
}

// A key the helper has dealt with is not passed on: QDialog answers Escape by closing the window,
// which would end the dialog where cancelling the entry was meant.
void frmVehicule::keyPressEvent(QKeyEvent *event)
{
    if (!echapPresseAnnulation(*event, cmdAnnuler, cmdFermer))
        QDialog::keyPressEvent(event);
}

void frmVehicule::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10007);
}

void frmVehicule::cmdCalc_Click()
{
    GLTrap(QStringLiteral("cmdCalc_Click"), [] { LanceCalculatrice(); });
}

// A name and a numeric starting counter are required before the linked window opens.
// GLIndexReparation carries the slot to it and goes back to -1 afterwards, also when
// vehiculeDuDetail() refused with 0.
void frmVehicule::cmdEntretien_Click()
{
    if (trimBlanks(txtNom->text()).isEmpty() || trimBlanks(txtKilometrage->text()).isEmpty() ||
        !nombreSaisi(txtKilometrage->text())) {
        notice(347);
        txtKilometrage->setFocus();
        return;
    }
    GLIndexReparation = vehiculeDuDetail();
    if (GLIndexReparation != 0)
        VehiculesLink::call(vehiculesLink.frmEntretien, this);
    GLIndexReparation = -1;
}

void frmVehicule::cmdMore_Click()
{
    // The slot must be in GLIndexReparation before the dialog is built, since that is where it
    // finds its vehicle, and it must stay there until Modal::exec() returns.
    GLIndexReparation = vehiculeDuDetail();
    if (GLIndexReparation != 0) {
        frmChampVehicule fenetre(this);
        Modal::exec(fenetre);
    }
    GLIndexReparation = -1;
}

// Works in two passes: the first collects the selected vehicles and counts their records, so that
// the question can name them and give the total; the second deletes. With two vehicles holding 120
// and 35 records the message shows 155. Entries whose label matches no vehicle are left out of
// both passes.
void frmVehicule::cmdSupprimer_Click()
{
    QList<QListWidgetItem *> entrees;
    QStringList noms;
    int32_t enregistrements = 0;
    for (int i = 0; i < lstVehicule->count(); ++i) {
        QListWidgetItem *item = lstVehicule->item(i);
        if (!item->isSelected())
            continue;
        const int16_t slot = IndexVehiculeNomImmat(item->text());
        if (slot == 0)
            continue;
        entrees << item;
        noms << item->text();
        enregistrements += NombreEnregistrementsVehicule(GLLesVehicules[slot].id);
    }
    if (entrees.isEmpty())
        return;
    // Deleting takes every record of the vehicle with it: the user is told
    // which vehicles and how many records before anything goes.
    OrvMesgBox(Msg(349, noms.join(QStringLiteral(", ")), QString::number(enregistrements)), 36, Msg(94));
    if (GLReponseMsgBox != 6)
        return;
    GLTrap(QStringLiteral("cmdSupprimer_Click"), [&] {
        // Going from the end keeps the remaining indexes valid as entries leave the QList. The
        // text has to be read before the delete; deleting a QListWidgetItem also takes it out of
        // the list on screen, so lstVehicule needs no refill.
        for (qsizetype k = entrees.size() - 1; k >= 0; --k) {
            IndexVehiculeModifie = IndexVehiculeNomImmat(entrees[k]->text());
            if (IndexVehiculeModifie != 0)
                SupprimeVehicule(IndexVehiculeModifie);
            delete entrees[k];
            entrees.removeAt(k);
        }
        IndexVehiculeModifie = 0;
        rempliSelectionPrincipale();
        // Filled afresh the list has nothing ticked: the vehicles shown
        // before stay shown, or the grids would empty under their summary.
        RestaureSelectionVehicules();
        rafraichitGrille(-1);
        rafraichitGrille(0);
    });
}

// Shared by two buttons: true deletes the vehicle's fill-ups, false its expenses, and the message,
// the deletion and the grid refreshed all follow that flag. vehiculeDuDetail() has already told
// the user when there is no vehicle to work on.
void frmVehicule::supprimeEnregistrementsVehicule(bool pleins)
{
    const int16_t slot = vehiculeDuDetail();
    if (slot == 0)
        return;
    OrvMesgBox(Msg(pleins ? 350 : 351, libelleVehicule(slot)), 36, Msg(94));
    if (GLReponseMsgBox != 6)
        return;
    setCursor(Qt::WaitCursor);
    MainWindowLink::call(mainWindowLink.afficheProgression, true);
    GLTrap(pleins ? QStringLiteral("cmdSupprimerPlein_Click") : QStringLiteral("cmdSupprimerReparation_Click"), [&] {
        // Set before the deletion starts, so that one interrupted halfway still leaves the data
        // marked as modified.
        BaseModifiee = -1;
        const int16_t id = GLLesVehicules[slot].id;
        const auto progression = [](int16_t percent) { MainWindowLink::call(mainWindowLink.UpdateProgress, percent); };
        if (pleins)
            SupprimePleinsVehicule(id, progression);
        else
            SupprimeReparationsVehicule(id, progression);
        rafraichitGrille(pleins ? -1 : 0);
    });
    // The cursor and the progress display are put back outside the trapped body, where leaving
    // that body early cannot skip them.
    unsetCursor();
    MainWindowLink::call(mainWindowLink.afficheProgression, false);
}

void frmVehicule::cmdSupprimerPlein_Click()
{
    supprimeEnregistrementsVehicule(true);
}

void frmVehicule::cmdSupprimerReparation_Click()
{
    supprimeEnregistrementsVehicule(false);
}

// Button 1 chooses a picture and button 2 offers to remove it. Both change the display alone; the
// table follows when the entry is validated.
void frmVehicule::Picture1_MouseDown(int16_t Button, int16_t, float, float)
{
    if (Button == 1) {
        choisitImage();
    } else if (Button == 2) {
        OrvMesgBox(Msg(850), 36, Msg(1));
        if (GLReponseMsgBox == 6)
            videImage();
    }
}

// Draws a picture file into the box, fitted to its size. cmdValider_Click() later stores what
// picture1->Image() returns, not the file.
void frmVehicule::choisitImage()
{
    QString fichier;
    try {
        // Camera files are often named in capitals: the filter takes both.
        const QString filtre = GMsg(9) + QStringLiteral(" (*.jpg *.gif *.bmp *.JPG *.GIF *.BMP)");
        fichier = Modal::openFileName(this, QString(), QString(), filtre);
        // A name typed for a file that is not there changes nothing.
        if (!QFileInfo(fichier).isFile())
            return;
        setCursor(Qt::WaitCursor);
        picture1->setPicture(QImage());
        picture1->Cls();
        // CadrageImage() is given the box size in pixels, so PaintPicture() has to read its
        // coordinates in pixels as well.
        picture1->setScaleMode(DrawSurface::kPixels);
        // The box no longer holds the former picture: a failed read leaves none.
        ImagePresente = false;
        const QImage image = LitImageVehicule(fichier);
        const CadreImage cadre = CadrageImage(picture1->width(), picture1->height(), image.width(), image.height());
        picture1->PaintPicture(image, cadre.x1, cadre.y1, cadre.x2 - cadre.x1, cadre.y2 - cadre.y1);
        unsetCursor();
        // Raised last: an error in reading or painting skips this line, so cmdValider_Click()
        // would store no picture rather than a blank one.
        ImagePresente = true;
    } catch (const VbError &e) {
        unsetCursor();
        GLFileErrors(e, fichier);
    } catch (const std::exception &e) {
        unsetCursor();
        GLFileErrors(toVbError(e), fichier);
    }
}

void frmVehicule::cmdDeleteAllPicture_Click()
{
    // frmCopier leaves this tag alone when cancelled, so an answer from an earlier call must be
    // removed before asking.
    Tag.clear();
    {
        frmCopier choix(this);
        choix.Tag = QStringLiteral("frmVehicule");
        choix.setWindowTitle(Msg(853));
        choix.Label1->setText(Msg(854));
        choix.montreModal();
    }
    if (Tag.isEmpty())
        return;
    OrvMesgBox(Msg(850), 36, Msg(1));
    if (GLReponseMsgBox != 6)
        return;
    const QList<int16_t> retires = RetireImagesVehicules(Tag);
    // The detail would otherwise store back the picture just removed.
    if (ActionEnCours == kActionModification && retires.contains(IndexVehiculeModifie))
        videImage();
}

// Prints a sheet for each vehicle chosen in frmCopier, the same chooser as for removing pictures
// but with other captions. The selection in lstVehicule plays no part.
void frmVehicule::cmdImprimer_Click()
{
    Tag.clear();
    {
        frmCopier choix(this);
        choix.Tag = QStringLiteral("frmVehicule");
        choix.setWindowTitle(Msg(843));
        choix.Label1->setText(Msg(845));
        choix.montreModal();
    }
    if (Tag.isEmpty())
        return;
    const QStringList choisis = PiecesReponse(Tag);
    Printer &p = printer();
    // What was printed before an error is sent rather than left in a job
    // that the next print would run into.
    imprimeJob(
        QStringLiteral("cmdImprimer_Click"), p,
        [&] {
            MainWindowLink::call(mainWindowLink.message, Msg(164, p.DeviceName()));
            setCursor(Qt::WaitCursor);
            ImprimeFichesVehicules(choisis, libellesFiche(), p);
        },
        SurErreur::Envoie);
    MainWindowLink::call(mainWindowLink.message, QString());
    unsetCursor();
}

// Takes the captions from the controls, so that the printed sheet uses the language and the
// currency name shown on screen. lblKilometrage and Label5 carry whatever text the last counter
// type handler gave them.
LibellesFiche frmVehicule::libellesFiche() const
{
    LibellesFiche l;
    l.Frame2 = Frame2->title();
    l.optDistance = optDistance->text();
    l.opthoraire = opthoraire->text();
    l.Label5 = Label5->text();
    l.chkSansCarburant = chkSansCarburant->text();
    l.lblCarburant = lblCarburant->text();
    l.lblKilometrage = lblKilometrage->text();
    l.Label1 = Label1->text();
    l.Label3 = Label3->text();
    l.Label4 = Label4->text();
    l.lblConsoMin = lblConsoMin->text();
    l.lblConsoMax = lblConsoMax->text();
    l.lblService = lblService->text();
    l.lblDate = lblDate->text();
    l.lblAchat = lblAchat->text();
    l.Label2 = Label2->text();
    l.lblVente = lblVente->text();
    l.Label7 = Label7->text();
    return l;
}

void frmVehicule::chkSansCarburant_Click()
{
    const bool e = !chkSansCarburant->isChecked();
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblCarburant, cboCarburant, Label1, txtPleinDepart, chkGPL, Label3,
                                          txtVolumePrincipal, Label4, txtVolumeSecond, lblConsoMin, txtConsommationMin,
                                          lblConsoMax, txtConsommationMax, lblKilometrage, txtKilometrage})
        w->setEnabled(e);
    // The loop has just enabled the second tank's volume with the rest; chkGPL_Click() switches it
    // off again when there is no second tank.
    if (e)
        chkGPL_Click();
}

void frmVehicule::chkGPL_Click()
{
    Label4->setEnabled(chkGPL->isChecked());
    txtVolumeSecond->setEnabled(chkGPL->isChecked());
}

// Besides answering the click, this is called by code that selects the counter type, and it keeps
// the two counter captions in step with that type; opthoraire_Click() is its counterpart.
void frmVehicule::optDistance_Click()
{
    optDistance->setChecked(true);
    lblKilometrage->setText(Msg(7));
    Label5->setText(Msg(892));
}

void frmVehicule::opthoraire_Click()
{
    opthoraire->setChecked(true);
    lblKilometrage->setText(Msg(569));
    Label5->setText(Msg(893));
}

// Rewrites both counters with the number of decimals shown in lblDecimale. A box whose text is not
// a number is left as typed. The text is both source and result, so digits dropped by a shorter
// mask do not come back when the count is raised again.
void frmVehicule::reformateCompteurs()
{
    const QString masque = FormatNombre(0, static_cast<int16_t>(lblDecimale->text().toInt()));
    for (QLineEdit *edit : {txtKmAcquisition, txtKilometrage}) {
        if (const std::optional<double> value = nombreSaisi(edit->text()))
            edit->setText(VbFormat::format(*value, masque));
    }
}

void frmVehicule::cmdDecPlus_Click()
{
    const int n = lblDecimale->text().toInt();
    // The count runs through 0, 1, 2, 3 and back to 0; cmdDecMoins_Click() follows the same cycle
    // backwards, from 0 to 3.
    lblDecimale->setText(QString::number(n >= 3 ? 0 : n + 1));
    reformateCompteurs();
}

void frmVehicule::cmdDecMoins_Click()
{
    const int n = lblDecimale->text().toInt();
    lblDecimale->setText(QString::number(n <= 0 ? 3 : n - 1));
    reformateCompteurs();
}

// Called from eventFilter() when the sale price loses the focus. An empty, non-numeric, zero or
// negative price leaves the sale date disabled; the date itself is not changed.
void frmVehicule::txtVente_LostFocus()
{
    ZebCbDate2->setEnabledValue(false);
    const std::optional<double> vente = nombreSaisi(txtVente->text());
    if (vente && *vente > 0)
        ZebCbDate2->setEnabledValue(true);
}

// Records what is ticked in the main window's list, as group numbers in group mode and as vehicle
// slots otherwise. Numbers are kept rather than labels or rows because a save or a deletion may
// change both. With no main list the selection stays empty, and RestaureSelectionVehicules()
// returns at once as well.
void frmVehicule::MemoriseSelectionVehicules()
{
    SelectionMemorisee.clear();
    TousVehiculesAffiches = false;
    const QListWidget *liste = mainWindowLink.lstVehicule;
    if (!liste)
        return;
    // Kept apart from the slots: when all vehicles are shown, a vehicle added later has no
    // memorised slot but must be ticked too.
    TousVehiculesAffiches =
        !modeGroupes() && mainWindowLink.cbovehicule && mainWindowLink.cbovehicule->text() == GLLibelleTousVehicules;
    if (modeGroupes()) {
        for (int g = 1; g <= NbMaxGroupes; ++g) {
            const QString nom = GLLesGroupes[g].nom.trimmed();
            if (nom.isEmpty())
                continue;
            for (int i = 0; i < liste->count(); ++i) {
                if (liste->item(i)->text() == nom && isItemSelected(liste, i))
                    SelectionMemorisee.append(static_cast<int16_t>(g));
            }
        }
        return;
    }
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        if (GLLesVehicules[slot].nom.isBlank())
            continue;
        const QString texte = libelleVehicule(slot);
        for (int i = 0; i < liste->count(); ++i) {
            if (liste->item(i)->text() == texte) {
                if (isItemSelected(liste, i))
                    SelectionMemorisee.append(static_cast<int16_t>(slot));
                break;
            }
        }
    }
}

// Ticks again in the refilled main list what was memorised, then writes the matching summary in
// cbovehicule and has the display refreshed. A memorised slot whose label is no longer in the list
// is passed over.
void frmVehicule::RestaureSelectionVehicules()
{
    QListWidget *liste = mainWindowLink.lstVehicule;
    if (!liste)
        return;
    if (modeGroupes()) {
        for (int i = 0; i < liste->count(); ++i) {
            for (const int16_t g : std::as_const(SelectionMemorisee)) {
                if (liste->item(i)->text() == GLLesGroupes[g].nom.trimmed())
                    setItemSelected(liste, i, true);
            }
        }
    } else if (TousVehiculesAffiches) {
        for (int i = 0; i < liste->count(); ++i)
            setItemSelected(liste, i, true);
    } else {
        for (const int16_t slot : std::as_const(SelectionMemorisee)) {
            const QString texte = libelleVehicule(slot);
            for (int i = 0; i < liste->count(); ++i) {
                if (liste->item(i)->text() == texte) {
                    setItemSelected(liste, i, true);
                    break;
                }
            }
        }
    }
    int coches = 0;
    int derniere = -1;
    for (int i = 0; i < liste->count(); ++i) {
        if (isItemSelected(liste, i)) {
            ++coches;
            derniere = i;
        }
    }
    QString texte;
    // The full count is tested first, so a list of one ticked vehicle shows the text for all
    // vehicles and not its label. With five entries: 5 ticked gives all, 2 to 4 a multiple
    // selection, 1 that entry's label, 0 an empty text.
    if (coches == liste->count())
        texte = GLLibelleTousVehicules;
    else if (coches >= 2)
        texte = GLLibelleSelectionMultiple;
    else if (coches == 1)
        texte = liste->item(derniere)->text();
    if (mainWindowLink.cbovehicule)
        mainWindowLink.cbovehicule->setText(texte);
    VehiculesLink::call(vehiculesLink.cmdActualiserAffichage_Click);
}

// Watches boxes for length limits, fuel completion and the end of the sale price entry. Key
// releases are used because the typed character is by then in the text. Events are observed and
// then passed on to QDialog; none is swallowed here.
bool frmVehicule::eventFilter(QObject *watched, QEvent *event)
{
    if (m_charge && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int16_t code = VbInput::keyCode(*key);
        if (watched == txtNom) {
            VerifieLongueur(code, txtNom, 30);
        } else if (watched == txtImmatriculation) {
            VerifieLongueur(code, txtImmatriculation, 15);
        } else if (watched == txtCommentaire) {
            // Stored with CR LF line breaks: each break counts two characters.
            const QString texte = txtCommentaire->toPlainText();
            // Codes 13, 27 and 37 to 40 are Enter, Escape and the arrow keys, which do not bring
            // up the message, so one can move about in a text that is too long.
            const bool ignore = code == 13 || code == 27 || (code >= 37 && code <= 40);
            // toPlainText() counts a break as one character, so the breaks are added a second
            // time: 990 characters including 11 breaks make 1001 and bring the message. The text
            // is not shortened here.
            if (!ignore && texte.size() + texte.count(QLatin1Char('\n')) > 1000)
                OrvMesgBox(GMsg(11, QStringLiteral("1000")), 48, Msg(1));
        } else if (watched == cboCarburant) {
            AutoCompleteCombo(code, VbInput::shift(key->modifiers()), cboCarburant);
        }
    } else if (m_charge && event->type() == QEvent::FocusOut && watched == txtVente) {
        txtVente_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}
