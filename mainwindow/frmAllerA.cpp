/*
 * Takes a line or record number typed by the user and makes the chosen grid show it. Applying
 * reads the tab choice first, fetches that grid, then hands over to one of two paths: a display
 * line is checked against the grid's rows, a record number against the table's count and then
 * searched for in the grid. Both paths end either in montreCellule or in refuse, which leaves the
 * window open with the focus in the faulty box. The window deletes itself on closing, and a
 * guarded pointer lets the menu command reuse it while it lives.
 */
#include "mainwindow/frmAllerA.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/Grille.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// QPointer turns null by itself when the window is deleted, so after a close the menu command
// builds a new one instead of using a dangling pointer.
QPointer<frmAllerA> allerA;

// A refused entry: the message under the input-error title, and the focus
// back in the box that was judged.
void refuse(const QString &text, QLineEdit *champ, const QString &title = Msg(39))
{
    OrvMesgBox(QStringLiteral("\r\n") + text, 48, title);
    champ->setFocus();
}

} // namespace

frmAllerA::frmAllerA(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAllerA"));
    // Closing destroys the window: what was typed is lost and the next opening starts from the
    // constructor's state.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aller à ..."));
    appliqueFondFenetre(this);

    fraAllerA = nomme(new QGroupBox(QStringLiteral("Aller à"), this), "fraAllerA");
    optLigne = nomme(new QRadioButton(QStringLiteral("Aller à la ligne numéro:"), fraAllerA), "optLigne");
    txtLigne = nomme(new QLineEdit(fraAllerA), "txtLigne");
    optPlein = nomme(new QRadioButton(QStringLiteral("Aller au plein/dépenses numéro:"), fraAllerA), "optPlein");
    txtPlein = nomme(new QLineEdit(fraAllerA), "txtPlein");
    auto *grilleAllerA = new QGridLayout(fraAllerA);
    grilleAllerA->addWidget(optLigne, 0, 0);
    grilleAllerA->addWidget(txtLigne, 0, 1);
    grilleAllerA->addWidget(optPlein, 1, 0);
    grilleAllerA->addWidget(txtPlein, 1, 1);
    // The signals are not connected yet, so optLigne_Click does not run here; the other box is
    // disabled by hand to match.
    optLigne->setChecked(true);
    txtPlein->setEnabled(false);

    // Radio buttons exclude each other within one parent. The separate group box keeps this choice
    // independent of the line or number choice above.
    fraOnglet = nomme(new QGroupBox(QStringLiteral("Onglet "), this), "fraOnglet");
    optDesPleins = nomme(new QRadioButton(QStringLiteral("Des pleins"), fraOnglet), "optDesPleins");
    optDesReparations = nomme(new QRadioButton(QStringLiteral("Des dépenses"), fraOnglet), "optDesReparations");
    auto *lignesOnglet = new QHBoxLayout(fraOnglet);
    lignesOnglet->addWidget(optDesPleins);
    lignesOnglet->addWidget(optDesReparations);

    cmdAppliquer = nomme(new ZebButton6(QStringLiteral("Appliquer"), this), "cmdAppliquer");
    cmdAnnuler = nomme(new ZebButton6(QStringLiteral("Annuler"), this), "cmdAnnuler");
    cmdAide = nomme(new ZebButton6(QStringLiteral("Aide"), this), "cmdAide");
    cmdAppliquer->setDefault(true);
    auto *boutons = new QHBoxLayout;
    for (ZebButton6 *b : {cmdAppliquer, cmdAnnuler, cmdAide}) {
        b->setMinimumSize(81, 33);
        boutons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraAllerA);
    layout->addWidget(fraOnglet);
    layout->addLayout(boutons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // toggled fires for the button that goes off as well as for the one that goes on; without the
    // test both handlers would run at each change.
    connect(optLigne, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optLigne_Click();
    });
    connect(optPlein, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optPlein_Click();
    });
    connect(cmdAppliquer, &QPushButton::clicked, this, &frmAllerA::cmdAppliquer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmAllerA::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmAllerA::cmdAide_Click);

    // Comes last because it uses the widgets built above.
    Form_Load();
}

void frmAllerA::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load"), [this] {
        // The window starts on the grid the user is looking at: tab 0 is the fill-ups, and another
        // tab or no tab widget at all selects the expenses.
        const QTabWidget *classeur = mainWindowLink.TabClasseur;
        const bool pleins = classeur && classeur->currentIndex() == 0;
        (pleins ? optDesPleins : optDesReparations)->setChecked(true);
        if (GLChargeImageBouton) {
            ChargeImageBouton(cmdAppliquer, QStringLiteral("appliquer"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        }
        TraduireFeuille(this);
    });
}

void frmAllerA::optLigne_Click()
{
    txtLigne->setEnabled(true);
    txtPlein->setEnabled(false);
}

void frmAllerA::optPlein_Click()
{
    txtLigne->setEnabled(false);
    txtPlein->setEnabled(true);
}

void frmAllerA::cmdAppliquer_Click()
{
    GLTrap(QStringLiteral("cmdAppliquer_Click"), [this] {
        // Read at each click, since the window stays open and the user may change grids between
        // two jumps. The value is tested against 0 further on, so -1 means fill-ups.
        const int16_t plein = optDesPleins->isChecked() ? -1 : 0;
        FlexGrid *grille = grillePrincipale(plein);
        if (!grille)
            throw VbError(VbErr::kObjectVariableNotSet);
        // One button of the pair is always checked, so "not by line" means "by record number".
        if (optLigne->isChecked())
            allerALaLigne(grille, plein);
        else
            allerAuNumero(grille, plein);
    });
}

void frmAllerA::allerALaLigne(FlexGrid *grille, int16_t plein)
{
    if (!MyIsNumeric(txtLigne)) {
        refuse(Msg(38), txtLigne);
        return;
    }
    // The line is the number rounded; row 0 is the header, so only the data
    // rows 1 to Rows - 1 can be reached.
    const double ligne = std::nearbyint(MyVal(txtLigne));
    // With 11 rows, 10.4 becomes 10 and is accepted, while 10.6 becomes 11 and is refused. Halves
    // go to the even number in the default rounding mode: 2.5 gives 2.
    const int32_t rows = grille->Rows();
    // Written as a negated range so that a NaN, for which every comparison is false, is refused
    // too. The cast to int32_t below relies on this check.
    if (!(ligne >= 1 && ligne < rows)) {
        refuse(Msg(40, QString::number(rows)), txtLigne);
        return;
    }
    montreCellule(plein, static_cast<int32_t>(ligne), 0);
}

void frmAllerA::allerAuNumero(FlexGrid *grille, int16_t plein)
{
    const bool pleins = plein != 0;
    if (!MyIsNumeric(txtPlein)) {
        refuse(QStringLiteral("Le numéro de plein doit être un nombre !"), txtPlein,
               QStringLiteral("Erreur de saisie !"));
        return;
    }
    const double valeur = MyVal(txtPlein);
    const int32_t compte = pleins ? GLNbPleins : GLNbReparations;
    // The comparison comes before the rounding: with 10 records, 10.4 is refused here and not
    // brought down to 10. It also keeps the later cast within the range of the table's count.
    if (valeur > compte) {
        refuse(Msg(pleins ? 41 : 43, QString::number(compte)), txtPlein);
        return;
    }
    const double numero = std::nearbyint(valeur);
    int16_t ligne = 0;
    // A number that rounds below 1 skips the search and leaves ligne at 0, so it gets the same
    // message as a record the grid does not show.
    if (numero >= 1) {
        // The lookup leaves its own current cell when the record is not shown;
        // a refused jump leaves the grid as the user had it.
        const int32_t row = grille->Row(), col = grille->Col();
        const int32_t rowSel = grille->RowSel(), colSel = grille->ColSel();
        ligne = chercheLigneGrille(static_cast<int32_t>(numero), plein);
        // The current cell is put back first, then the other corner of the selection, each pair
        // only if it still lies inside the grid.
        if (ligne <= 0 && row < grille->Rows() && col < grille->Cols()) {
            grille->setRow(row);
            grille->setCol(col);
            if (rowSel < grille->Rows() && colSel < grille->Cols()) {
                grille->setRowSel(rowSel);
                grille->setColSel(colSel);
            }
        }
    }
    if (ligne <= 0) {
        refuse(Msg(pleins ? 42 : 44), txtPlein);
        return;
    }
    montreCellule(plein, ligne, 1);
}

void frmAllerA::cmdAnnuler_Click()
{
    close();
}

void frmAllerA::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10011);
}

void mnuAller_a_Click()
{
    // At most one window exists through this command; a second call only brings the first one
    // forward.
    if (!allerA)
        allerA = new frmAllerA(mainWindow());
    montreDevant(allerA);
}

frmAllerA *allerAOuvert()
{
    // Null once the window has been closed and deleted.
    return allerA.data();
}
