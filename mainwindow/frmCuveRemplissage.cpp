/*
 * Enters, changes or deletes one tank filling, as told by the globals ModeSaisie and GLIndexPlein,
 * which must be set before Afficher is called. Afficher builds the window, lets Form_Load read
 * these globals and runs the dialog only if it is still open. While the user types, leaving the
 * litres, price or amount box lets CalculDernierChamp fill in the others. Validating checks the
 * boxes, writes the operation to the store and redraws the grid. Validating and cancelling both
 * put GLIndexPlein back to -1.
 */
#include "mainwindow/frmCuveRemplissage.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/PieceJointe.h"
#include "fillups/PleinCalculs.h"
#include "mainwindow/OperationsCuve.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/Formats.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

// The tank slot named by an entry of the list, 0 when none.
int16_t slotCuve(const QString &texte)
{
    // The list entries were trimmed when added, so the text is trimmed here too before the lookup
    // by name.
    return IndexCuve(trimBlanks(texte));
}

void notice(int message)
{
    OrvMesgBox(Msg(message), 64, Msg(2));
}

} // namespace

frmCuveRemplissage::frmCuveRemplissage(QWidget *parent)
    : FenetreSaisie(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCuveRemplissage"));
    setWindowTitle(QStringLiteral("rempli cuve"));
    appliqueFondFenetre(this);
    QFont police = font();
    police.setPointSizeF(8);
    setFont(police);
    setFixedSize(px(6600), py(6000));

    lblCuve = etiquette(this, "lblCuve", Msg(733) + QLatin1Char(':'), 120, 240);
    cboCuve = place(new QComboBox(this), "cboCuve", 1560, 200, 2775, 315);
    lblDate = etiquette(this, "lblDate", QStringLiteral("Date:"), 120, 720);
    ZebCbDate1 = place(creeControleDate(this), "ZebCbDate1", 1560, 680, 1455, 315);
    lblLitre = etiquette(this, "lblLitre", QStringLiteral("Litres:"), 120, 1200);
    txtLitre = boite(this, "txtLitre", 1560, 1200, 975);
    lblPrix = etiquette(this, "lblPrix", QStringLiteral("Prix au litre:"), 120, 1620);
    txtPrix = boite(this, "txtPrix", 1560, 1620, 975);
    lblMontant = etiquette(this, "lblMontant", QStringLiteral("Montant"), 120, 2040);
    txtMontant = boite(this, "txtMontant", 1560, 2040, 975);
    lblCommentaire = etiquette(this, "lblCommentaire", QStringLiteral("Commentaire:"), 120, 2460);
    txtCommentaire = place(new QPlainTextEdit(this), "txtCommentaire", 120, 2700, 6255, 1095);
    // Tab moves on, as from every other box; a comment holds no tab.
    txtCommentaire->setTabChangesFocus(true);
    lblPieceJointe = etiquette(this, "lblPieceJointe", QStringLiteral("piece jointe:"), 120, 3960);
    lblURL = etiquette(this, "lblURL", QString(), 1560, 3900, 4815, 375);
    lblURL->setAlignment(Qt::AlignCenter);
    lblURL->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
    lblURL->installEventFilter(this);
    lblDernier = etiquette(this, "lblDernier", QStringLiteral("Dernier remplissage:"), 120, 4440);
    lblDernierRemplissage = etiquette(this, "lblDernierRemplissage", QString(), 2400, 4440);
    lblRestant = etiquette(this, "lblRestant", QStringLiteral("Volume restant:"), 120, 4800);
    lblVolumeRestant = etiquette(this, "lblVolumeRestant", QString(), 2400, 4800);
    lblDernierRemplissage->setMinimumWidth(px(3900));
    lblVolumeRestant->setMinimumWidth(px(3900));
    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 840, 5280);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 2640, 5280);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 4440, 5280);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // Form_Load has to call cboCuve_Click itself.
    connect(cboCuve, &QComboBox::activated, this, &frmCuveRemplissage::cboCuve_Click);
    connect(cmdValider, &QPushButton::clicked, this, &frmCuveRemplissage::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmCuveRemplissage::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmCuveRemplissage::cmdAide_Click);
    for (QLineEdit *box : {txtLitre, txtPrix, txtMontant})
        box->installEventFilter(this);
}

void frmCuveRemplissage::Afficher(QWidget *parent)
{
    frmCuveRemplissage fenetre(parent);
    // Loading is kept out of the constructor because it may close the window; Decharge then tells
    // that there is nothing to show.
    fenetre.Form_Load();
    if (!fenetre.Decharge())
        Modal::exec(fenetre);
}

void frmCuveRemplissage::Form_Load()
{
    // Delete mode fills no control. Unload runs whether or not the user confirmed, so Afficher
    // does not show the window.
    if (ModeSaisie == 1) {
        GLTrap(QStringLiteral("Form_Load (Feuille frmCuveRemplissage)"), [this] { supprime(); });
        Unload();
        return;
    }
    GLTrap(QStringLiteral("Form_Load (Feuille frmCuveRemplissage)"), [this] {
        for (int slot = 1; slot <= kNbCuves; ++slot)
            if (!GLLesCuves[slot].nom.isBlank())
                cboCuve->addItem(GLLesCuves[slot].nom.trimmed());
        // Sorting breaks any link between list position and slot, so tanks are found by their name
        // from here on.
        trieCombo(cboCuve);
        // Qt selects the first entry added to an empty list. Clearing that choice makes the user
        // pick a tank for a new filling.
        cboCuve->setCurrentIndex(-1);
        ZebCbDate1->setValue(Ole::today());
        ecritLienPieceJointe(lblURL, QString());
        // An index from 0 to GLNbOperationsCuve - 1 loads that operation; any other value leaves
        // the fields ready for a new one.
        if (GLIndexPlein >= 0 && GLIndexPlein < GLNbOperationsCuve) {
            const tOperationCuve &op = GLLesOperationsCuve[GLIndexPlein];
            // The operation keeps the tank's id, which must be turned into a slot to reach the
            // name shown in the list. When no slot is found the list stays without a choice.
            const int16_t slot = IndexCuveId(op.idCuve);
            if (slot > 0 && op.idCuve > 0)
                cboCuve->setCurrentIndex(cboCuve->findText(GLLesCuves[slot].nom.trimmed()));
            ZebCbDate1->setValue(op.dateOperation);
            txtLitre->setText(VbFormat::format(op.quantite, QStringLiteral("#0.00")));
            txtPrix->setText(VbFormat::format(op.prixUnitaire, FormatMontantPompe()));
            txtMontant->setText(VbFormat::format(op.montant, FormatMontant()));
            txtCommentaire->setPlainText(op.commentaire.trimmed());
            ecritLienPieceJointe(lblURL, op.pieceJointe.trimmed());
        }
        // Must follow the choice of the tank above, as it reads the current text. Without a tank
        // it empties both labels.
        cboCuve_Click();
        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdValider, QStringLiteral("oui"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        }
        TraduireFeuille(this);
    });
}

void frmCuveRemplissage::cboCuve_Click()
{
    const int16_t slot = slotCuve(cboCuve->currentText());
    if (slot == 0) {
        lblDernierRemplissage->clear();
        lblVolumeRestant->clear();
        return;
    }
    // A negative index means no operation yet for this tank; message 240 then takes the place of
    // the date and quantity.
    const int16_t derniere = DerniereOperationCuve(slot);
    if (derniere >= 0) {
        const tOperationCuve &op = GLLesOperationsCuve[derniere];
        lblDernierRemplissage->setText(UserLocale::get().toString(Ole::toDate(op.dateOperation), QLocale::ShortFormat) +
                                       QStringLiteral(" : ") + VbFormat::format(op.quantite, QStringLiteral("#0.00")) +
                                       QLatin1Char(' ') + Msg(517));
    } else {
        lblDernierRemplissage->setText(Msg(240));
    }
    lblVolumeRestant->setText(QString::number(niveauCuve(slot)) + QLatin1Char(' ') + Msg(517));
}

void frmCuveRemplissage::txtQuantites_LostFocus()
{
    GLTrap(QStringLiteral("calcul_dernier_champ"), [this] {
        // Only the values present in the result are written back, so the other boxes keep what was
        // typed.
        const ResultatDernierChamp r = CalculDernierChamp(txtLitre->text(), txtPrix->text(), txtMontant->text());
        if (r.prix)
            txtPrix->setText(*r.prix);
        if (r.montant)
            txtMontant->setText(*r.montant);
        if (r.quantite)
            txtLitre->setText(*r.quantite);
    });
}

void frmCuveRemplissage::cmdValider_Click()
{
    GLTrap(QStringLiteral("cmdValider_Click (Feuille frmCuveRemplissage)"), [this] {
        // An empty choice and a name that matches no tank are told apart, with messages 737 and
        // 738.
        if (trimBlanks(cboCuve->currentText()).isEmpty()) {
            notice(737);
            return;
        }
        const int16_t slot = slotCuve(cboCuve->currentText());
        if (slot == 0) {
            notice(738);
            cboCuve->setFocus();
            return;
        }
        // A mandatory box is tested even when left empty; an optional one may be missing but must
        // be numeric once filled. On failure the focus goes to the box concerned.
        const auto verifie = [](QLineEdit *box, int message, bool obligatoire) {
            if ((obligatoire || !valeurManquante(box->text())) && !MyIsNumeric(box)) {
                OrvMesgBox(QStringLiteral("\r\n") + Msg(message), 48, Msg(39));
                box->setFocus();
                return false;
            }
            return true;
        };
        // The tests stop at the first failure, so the user gets one message at a time, in the
        // order litres, price, amount.
        if (!verifie(txtLitre, 237, true) || !verifie(txtPrix, 246, false) || !verifie(txtMontant, 245, false))
            return;
        tOperationCuve op;
        // The id is stored, not the slot; Form_Load turns it back with IndexCuveId.
        op.idCuve = GLLesCuves[slot].id;
        op.dateOperation = ZebCbDate1->Value();
        op.quantite = static_cast<float>(MyVal(txtLitre->text()));
        // A missing price or amount is stored as 0, so it shows as a formatted zero when the
        // operation is opened again.
        op.prixUnitaire = valeurManquante(txtPrix->text()) ? 0.0f : static_cast<float>(MyVal(txtPrix->text()));
        op.montant = valeurManquante(txtMontant->text()) ? 0.0f : static_cast<float>(MyVal(txtMontant->text()));
        op.commentaire = txtCommentaire->toPlainText();
        op.pieceJointe = cheminPieceJointe(lblURL);
        // The same range test as in Form_Load, so that the operation overwritten is the one that
        // was loaded.
        if (GLIndexPlein >= 0 && GLIndexPlein < GLNbOperationsCuve)
            modifieOperationCuve(GLIndexPlein, op);
        else
            ajouteOperationCuve(op);
        GLParcoursModifie = -1;
        rafraichitGrilleCuve();
        // Reset only after the index has served above. Left in place, it would make the next entry
        // change this operation instead of adding one.
        GLIndexPlein = -1;
        Unload();
    });
}

void frmCuveRemplissage::supprime()
{
    // Without a valid row, nothing is asked and nothing deleted.
    if (GLIndexPlein < 0 || GLIndexPlein >= GLNbOperationsCuve)
        return;
    // Operations count from 0 but the user sees them from 1: index 4 is announced as 5.
    OrvMesgBox(Msg(722, QString::number(GLIndexPlein + 1)), 36, Msg(94));
    // Any answer other than 6 keeps the operation.
    if (GLReponseMsgBox != 6)
        return;
    supprimeOperationCuve(GLIndexPlein);
    GLParcoursModifie = -1;
    rafraichitGrilleCuve();
}

void frmCuveRemplissage::cmdAnnuler_Click()
{
    // Also reached through annule. The operations are left untouched; only the chosen row is
    // forgotten.
    GLIndexPlein = -1;
    Unload();
}

void frmCuveRemplissage::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10039);
}

bool frmCuveRemplissage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched != lblURL) {
        // Switching to another window or opening a popup such as the context menu also takes the
        // focus, but the user has not finished with the box. Computing then would change values in
        // the middle of an entry, and on a closing window it would serve no purpose.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Decharge())
            txtQuantites_LostFocus();
    } else if (event->type() == QEvent::MouseButtonPress && watched == lblURL) {
        lblURL_MouseDown(VbInput::button(static_cast<QMouseEvent *>(event)->button()));
        // The press is consumed here, whereas a focus loss goes on to the box, which needs it for
        // its own handling.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCuveRemplissage::lblURL_MouseDown(int16_t Button)
{
    GLTrap(QStringLiteral("lblURL_MouseDown (Feuille frmCuveRemplissage)"),
           [this, Button] { ClicLienPieceJointe(this, Button, lblURL); });
}
