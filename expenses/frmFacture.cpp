// The invoice-line dialog and the double-click of the expense window's grid
// that opens it.
#include "expenses/frmFacture.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "expenses/ControlesSaisie.h"
#include "expenses/Reparations.h"
#include "expenses/frmEntretien.h"
#include "expenses/frmReparation.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/VbFormat.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/FichierParcours.h"
#include "store/Formats.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

// ---------------------------------------------------------------------------
// The expense window's side: its grid and its total

void frmReparation::CalculTotal()
{
    // Adds up column 5 from row 1 down and stops at the first empty cell, so the lines must stay
    // packed from the top: totals of 10, 25.5, empty, 7 give 35.5. Row 0 holds the headers and is
    // skipped. cmdSupprimer_Click keeps the lines packed by moving the later rows up.
    float total = 0;
    for (int r = 1; r < MSFlexOperation->Rows(); ++r) {
        const QString cellule = MSFlexOperation->TextMatrix(r, 5);
        if (cellule.isEmpty())
            break;
        total += static_cast<float>(MyVal(cellule));
    }
    lblMontantValue->setText(VbFormat::format(total, FormatMontant()));
}

// Turns the grid's current row into the line to edit and runs the line dialog on it modally. The
// dialog writes its result straight into the grid and calls CalculTotal itself, so nothing is left
// to collect here once it closes.
void frmReparation::MSFlexOperation_DblClick()
{
    GLTrap(QStringLiteral("MSFlexOperation_dblClick"), [this] {
        // Valider of this window stops being the default button while the line dialog runs, and
        // gets the role back afterwards.
        cmdValider->setDefault(false);
        FlexGrid *g = MSFlexOperation;
        // Row 0 is the header row, so a current row below 1 is raised to the first line.
        int ligne = std::max(1, static_cast<int>(g->Row()));
        // A free row far below the lines opens the first free row.
        if (g->TextMatrix(ligne, 1).isEmpty()) {
            // Climbs while the row above has no name either: with lines in rows 1 to 3, a
            // double-click on row 9 ends on row 4, and in an empty grid it ends on row 1. This
            // keeps the lines free of gaps, which CalculTotal relies on.
            while (ligne > 1 && g->TextMatrix(ligne - 1, 1).isEmpty())
                --ligne;
        }
        g->setRow(ligne);
        frmFacture dialogue(this, ligne);
        Modal::exec(dialogue);
        cmdValider->setDefault(true);
    });
}

// ---------------------------------------------------------------------------
// The dialog

frmFacture::frmFacture(frmReparation *reparation, int ligne)
    : QDialog(reparation), m_reparation(reparation), m_ligne(ligne)
{
    prepareFenetre(this, "frmFacture", QStringLiteral("Détail de la facture"));
    Label1 = etiquette(this, "Label1", QStringLiteral("Nom de l'opération:"), 120, 120);
    cboFacture = saisie::combo(this, "cboFacture", 120, 360, 4455);
    Label2 = etiquette(this, "Label2", QStringLiteral("Montant:"), 120, 840);
    txtMontant = boite(this, "txtMontant", 120, 1080, 1215);
    Label3 = etiquette(this, "Label3", QStringLiteral("Quantité"), 1560, 840);
    txtQuantite = boite(this, "txtQuantite", 1560, 1080, 855);
    Label4 = etiquette(this, "Label4", QStringLiteral("remise"), 2640, 1110);
    txtRemise = boite(this, "txtRemise", 3360, 1080, 735);
    lblTotal = etiquette(this, "lblTotal", QStringLiteral("Total:"), 120, 1560);
    lblMontantValue = etiquette(this, "lblMontantValue", QStringLiteral("0"), 960, 1560, 1800, 285);
    saisie::rougeGras(lblMontantValue);
    lblInfo = etiquette(this, "lblInfo", QString(), 120, 1920, 4455, 495);
    lblInfo->setWordWrap(true);
    // Stays hidden until AfficheInfoAchat finds a kind that needs the note.
    lblInfo->hide();
    cmdFraisPeriodique =
        bouton(this, "cmdFraisPeriodique", QStringLiteral("Definir frais periodique"), 2160, 1500, 2415, 495);
    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 120, 2520, 1095);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 1260, 2520, 1095);
    cmdSupprimer = bouton(this, "cmdSupprimer", QStringLiteral("Supprimer"), 2400, 2520, 1095);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 3540, 2520, 1035);
    cmdValider->setDefault(true);
    setFixedSize(px(4695), py(3150));

    connect(cmdValider, &QPushButton::clicked, this, &frmFacture::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmFacture::cmdSupprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmFacture::cmdAide_Click);
    connect(cmdFraisPeriodique, &QPushButton::clicked, this, &frmFacture::cmdFraisPeriodique_Click);
    // Qt emits activated only for a choice made by the user, so the constructor has to call
    // AfficheInfoAchat itself after setting the name from code.
    connect(cboFacture, &QComboBox::activated, this, &frmFacture::AfficheInfoAchat);
    // eventFilter recalculates when one of the number boxes loses focus and completes the name on
    // a key release in cboFacture; a widget missing from this list gets neither.
    for (QWidget *w : std::initializer_list<QWidget *>{txtMontant, txtQuantite, txtRemise, cboFacture})
        w->installEventFilter(this);
    // A combo box that cannot be edited has no line edit, and lineEdit() is then null.
    if (cboFacture->lineEdit())
        cboFacture->lineEdit()->installEventFilter(this);

    // The list is filled, sorted and its text cleared before the row's own name is put in below;
    // done later, the clearing would wipe that name.
    GLTrap(QStringLiteral("Form_Load"), [this] {
        Rempli_nom_entretien(cboFacture);
        trieCombo(cboFacture);
        videTexteCombo(cboFacture);
        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdValider, QStringLiteral("oui"));
            ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
            ChargeImageBouton(cmdFraisPeriodique, QStringLiteral("ajouter_frais"));
        }
        TraduireFeuille(this);
    });

    const FlexGrid *g = m_reparation->MSFlexOperation;
    const QString nom = g->TextMatrix(m_ligne, 1).trimmed();
    // A row without a name starts on the first kind of the sorted list; if there are no kinds, the
    // box stays empty.
    saisie::fixeTexteCombo(cboFacture, nom.isEmpty() && cboFacture->count() > 0 ? cboFacture->itemText(0) : nom);
    txtMontant->setText(g->TextMatrix(m_ligne, 2));
    const QString quantite = g->TextMatrix(m_ligne, 3);
    // A new line starts with quantity 1 and discount 0, so that typing the amount alone is enough
    // for a total.
    txtQuantite->setText(quantite.isEmpty() ? QStringLiteral("1") : quantite);
    const QString remise = g->TextMatrix(m_ligne, 4);
    // The cell holds the discount as texteRemise wrote it; the box takes the bare number, which
    // CalculLigne can read.
    txtRemise->setText(remise.isEmpty() ? QStringLiteral("0") : VbFormat::str(remiseDepuisTexte(remise)));
    // Shows the total the grid already holds; it is worked out again when a number box loses focus
    // or on Valider.
    lblMontantValue->setText(g->TextMatrix(m_ligne, 5));
    AfficheInfoAchat();
}

bool frmFacture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut &&
        (watched == txtMontant || watched == txtQuantite || watched == txtRemise)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost because another window came to the front or a popup such as a context menu
        // opened does not mean that the user has finished with the box, so no total is worked out
        // then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            CalculLigne();
    } else if (event->type() == QEvent::KeyRelease && watched == cboFacture) {
        AutoCompleteCombo(VbInput::keyCode(*static_cast<QKeyEvent *>(event)),
                          VbInput::shift(static_cast<QKeyEvent *>(event)->modifiers()), cboFacture);
        // Comes after the completion, because the note depends on the completed name and not on
        // the letters typed.
        AfficheInfoAchat();
    }
    return QDialog::eventFilter(watched, event);
}

void frmFacture::AfficheInfoAchat()
{
    // Hidden first, so that moving from a kind with a note to one without takes the note away.
    lblInfo->hide();
    const int16_t ligne = IndexEntretien(cboFacture->currentText());
    // An index of 0 means the name is not in the table, so it is ruled out before the table is
    // read. Only the kind with id 32767 shows the note.
    if (ligne > 0 && GLLesEntretiens[ligne].id == 32767) {
        lblInfo->setText(Msg(550));
        lblInfo->show();
    }
}

void frmFacture::CalculLigne()
{
    // A number no line can hold counts as 0 until Valider refuses it.
    const auto valeur = [](const QLineEdit *box) { return valeurLigneFacture(MyVal(box->text())).value_or(0); };
    const float total = totalLigne(valeur(txtMontant), valeur(txtQuantite), valeur(txtRemise));
    // Guards against a product too large for a float: infinity or a non-number appears as 0
    // instead of as formatted text.
    lblMontantValue->setText(std::isfinite(total) ? VbFormat::format(total, FormatMontant()) : QStringLiteral("0"));
}

// Checks the name, then amount, quantity and discount in that order. The first failure warns on
// its own box and returns, with the grid untouched and the dialog still open; the row is written
// only after all the checks have passed.
void frmFacture::cmdValider_Click()
{
    GLTrap(QStringLiteral("cmdValider_Click"), [this] {
        // Enter presses the default button without moving the focus, so the box just typed in may
        // not have triggered a calculation yet; the label must be current because it is copied
        // into column 5 below.
        CalculLigne();
        // Each box goes with two message numbers, the first for an empty box and the second for
        // text that is no usable number.
        const struct
        {
            QLineEdit *box;
            int vide;
            int nonNombre;
        } champs[] = {{txtMontant, 116, 117}, {txtQuantite, 633, 634}, {txtRemise, 761, 762}};
        if (cboFacture->currentText().trimmed().isEmpty()) {
            saisie::avertit(115, cboFacture);
            return;
        }
        for (const auto &c : champs) {
            if (c.box->text().trimmed().isEmpty()) {
                saisie::avertit(c.vide, c.box);
                return;
            }
            // Read before the number test rewrites the box: a number no line
            // can hold would come back as another.
            const bool tenue = valeurLigneFacture(MyVal(c.box->text())).has_value();
            if (!MyIsNumeric(c.box) || !tenue) {
                saisie::avertit(c.nonNombre, c.box);
                return;
            }
        }
        FlexGrid *g = m_reparation->MSFlexOperation;
        g->setTextMatrix(m_ligne, 1, cboFacture->currentText());
        g->setTextMatrix(m_ligne, 2, VbFormat::format(MyVal(txtMontant->text()), FormatMontant()));
        g->setTextMatrix(m_ligne, 3, txtQuantite->text());
        // Written as discount text, the form that the constructor turns back into a number when
        // the row is opened again.
        g->setTextMatrix(m_ligne, 4, texteRemise(MyVal(txtRemise->text())));
        g->setTextMatrix(m_ligne, 5, VbFormat::format(MyVal(lblMontantValue->text()), FormatMontant()));
        // Has to follow the write to column 5, as the sum is read from those cells.
        m_reparation->CalculTotal();
        // Index 0 means that no kind has this name yet, so it joins the table and can be picked
        // for later lines.
        if (IndexEntretien(cboFacture->currentText()) == 0) {
            AjouteEntretien(cboFacture->currentText().trimmed());
            EffaceEntretien(GLNbEntretiens);
            EcrireFichierParcours();
        }
        accept();
    });
}

void frmFacture::cmdSupprimer_Click()
{
    GLTrap(QStringLiteral("CmdSupprimer_Click"), [this] {
        // The answer comes back in the global GLReponseMsgBox; anything but 6 leaves the row as it
        // is and the dialog open.
        OrvMesgBox(Msg(331), 36, Msg(94));
        if (GLReponseMsgBox != 6)
            return;
        FlexGrid *g = m_reparation->MSFlexOperation;
        // Moves each later line up by one and clears the last used row. Deleting row 2 of four
        // copies row 3 to 2 and row 4 to 3, then empties row 4 and stops. Column 0 is left out
        // because it numbers the rows.
        for (int r = m_ligne; r < g->Rows(); ++r) {
            // The bound is tested first, so the row after the last one is never read; a deleted
            // last row is simply cleared.
            const bool suivante = r + 1 < g->Rows() && !g->TextMatrix(r + 1, 1).isEmpty();
            for (int c = 1; c <= 5; ++c)
                g->setTextMatrix(r, c, suivante ? g->TextMatrix(r + 1, c) : QString());
            if (!suivante)
                break;
        }
        m_reparation->CalculTotal();
        accept();
    });
}

void frmFacture::cmdAide_Click()
{
    // The same topic that the expense window opens when it enters an expense.
    CHelp().Show(appHelpFile, QString(), 10015);
}

void frmFacture::cmdFraisPeriodique_Click()
{
    // The periodic-cost window works on the vehicle slot in GLIndexReparation, which otherwise
    // holds the index of the open expense record. The record index is kept here and put back once
    // the modal window has closed, or this window would go on with a vehicle slot as its record.
    const int16_t index = GLIndexReparation;
    GLIndexReparation = IndexVehiculeNomImmat(m_reparation->cboVehicule->currentText());
    ModeSaisie = 6;
    ParametresEntretien p;
    p.pays = m_reparation->cboPays->currentText();
    p.departement = m_reparation->cboDepartement->currentText();
    p.ville = m_reparation->cboVille->currentText();
    // Name and amount go over as typed, so the line need not have been validated or written to the
    // grid.
    p.frais.push_back({cboFacture->currentText(), txtMontant->text()});
    frmEntretien::Afficher(this, p);
    ModeSaisie = 0;
    GLIndexReparation = index;
}
