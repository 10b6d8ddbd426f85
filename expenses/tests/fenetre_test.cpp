// The expense, invoice-line, periodic-cost and due-check windows driven as a
// user would, under the offscreen platform, with a small stand-in for the
// main window's expense grid.
#include "ExpensesFixture_test.h"

#include "core/GLDate.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "expenses/ControleEntretien.h"
#include "expenses/frmControleEntretien.h"
#include "expenses/frmEntretien.h"
#include "expenses/frmFacture.h"
#include "expenses/frmModifierMiseAJourEntretien.h"
#include "expenses/frmReparation.h"
#include "platform/FlexGrid.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "platform/VbFormat.h"
#include "platform/ZebButton6.h"
#include "store/MotDePasse.h"
#include "vehicles/frmCopier.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// The main window's expense grid: one line per shown record, column 1 the
// record number; rebuilt from the table as the main window does.
class GrilleFactice
{
public:
    GrilleFactice()
    {
        grille.setCols(3);
        grille.setRows(1);
        grille.setFixedRows(1);
        onglets.addTab(new QWidget, QStringLiteral("Pleins"));
        onglets.addTab(new QWidget, QStringLiteral("Dépenses"));
        mainWindowLink.TabClasseur = &onglets;
        selection.setText(GLLibelleTousVehicules);
        mainWindowLink.cbovehicule = &selection;
        mainWindowLink.cboVehiculeGroupe = &mode;
        mainWindowLink.lstVehicule = &liste;
        mainWindowLink.chercheLigneGrille = [this](int32_t numero, int16_t) -> int16_t {
            for (int32_t r = 1; r < grille.Rows(); ++r)
                if (grille.TextMatrix(r, 1).toInt() == numero)
                    return static_cast<int16_t>(r);
            return 0;
        };
        mainWindowLink.RefreshGrille = [this](int16_t) {
            ++reconstructions;
            remplit();
        };
        mainWindowLink.controleEntretien = [this] { ++controles; };
        expensesLink.MSFlexGridReparation = &grille;
        expensesLink.rempliLigneGrilleReparation = [this](int row, int n) {
            grille.setTextMatrix(n + 1, 0, QString::number(n + 1));
            grille.setTextMatrix(n + 1, 1, QString::number(row + 1));
            grille.setTextMatrix(n + 1, 2, VbFormat::str(GLLesReparations[row].montant));
        };
    }

    void remplit()
    {
        grille.setRows(1);
        for (int i = 0; i < GLNbReparations; ++i) {
            grille.AddItem();
            expensesLink.rempliLigneGrilleReparation(i, i);
        }
    }

    FlexGrid grille;
    QTabWidget onglets;
    QLineEdit selection;
    QComboBox mode;
    QListWidget liste;
    int reconstructions = 0;
    int controles = 0;
};

// The invoice-line dialog on the window's first free row, filled and validated.
void saisitLigne(frmReparation &f, const QString &nom, const QString &prix,
                 const QString &quantite = QStringLiteral("1"), const QString &remise = QStringLiteral("0"))
{
    Modal::queueHandler(QStringLiteral("frmFacture"), [=](QDialog &d) {
        auto &facture = static_cast<frmFacture &>(d);
        facture.cboFacture->setEditText(nom);
        facture.txtMontant->setText(prix);
        facture.txtQuantite->setText(quantite);
        facture.txtRemise->setText(remise);
        facture.cmdValider_Click();
        return facture.result();
    });
    f.MSFlexOperation->setRow(f.kLignesGrille);
    f.MSFlexOperation_DblClick();
}

} // namespace

TEST_F(ExpensesTest, ANewExpenseIsStoredCountedShownAndRenewsItsCost)
{
    GrilleFactice principale;
    tEntretienVehicule &vidange = frais(1, 3, kVidange);
    parKm(vidange, 10000, 15000, 90);
    frmReparation f;
    f.Form_Load();
    EXPECT_EQ(f.windowTitle(), Msg(321, QStringLiteral("1")));
    EXPECT_EQ(f.cboVehicule->currentText(), QStringLiteral("Clio (AB-123)"));
    EXPECT_EQ(f.cboVille->currentText(), QStringLiteral("Caen"));
    EXPECT_FALSE(f.cmdAppliquer->isHidden());
    EXPECT_TRUE(f.cmdSupprimer->isHidden());

    saisitLigne(f, QStringLiteral("Vidange"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("10"));
    saisitLigne(f, QStringLiteral("Essuie-glaces"), QStringLiteral("12,5"));
    EXPECT_EQ(f.MSFlexOperation->TextMatrix(1, 4), QStringLiteral("10,00 %"));
    EXPECT_EQ(f.MSFlexOperation->TextMatrix(1, 5), QStringLiteral("27,00"));
    EXPECT_EQ(f.lblMontantValue->text(), QStringLiteral("39,50"));
    f.txtKilometrage->setText(QStringLiteral("24000"));
    f.ZebCbDate1->setValue(jour(2024, 4, 2));

    repond(6); // the oil change starts a new period
    f.cmdAppliquer_Click();
    ASSERT_EQ(f.SaisieValidee, -1);
    ASSERT_EQ(GLNbReparations, 1);
    const tReparation &r = GLLesReparations[0];
    EXPECT_EQ(r.recette, 0);
    EXPECT_FLOAT_EQ(r.montant, 39.5f);
    EXPECT_EQ(r.lignes[1].idEntretien, kVidange);
    EXPECT_FLOAT_EQ(r.lignes[1].remise, 10);
    EXPECT_NE(r.lignes[2].idEntretien, 0); // a new kind, not a line cut off
    EXPECT_EQ(r.idVille, 1);
    EXPECT_EQ(GLLesVehicules[1].frais[3].debutKm, 24000);
    EXPECT_EQ(GLLesVehicules[1].frais[3].debutDate, jour(2024, 4, 2));
    EXPECT_EQ(principale.grille.Rows(), 2);
    EXPECT_EQ(principale.grille.TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(principale.onglets.currentIndex(), 1);
    EXPECT_EQ(BaseModifiee, -1);
    // Ready for the next one.
    EXPECT_EQ(f.lblMontantValue->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.txtKilometrage->text().isEmpty());
    EXPECT_TRUE(f.MSFlexOperation->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(Modal::pendingAnswers(), 0);
}

// A line whose name no kind holds (its kind deleted meanwhile) is stored
// with kind 0; storing makes no kind.
TEST_F(ExpensesTest, ALineNamingNoKindIsStoredWithKindZero)
{
    GrilleFactice principale;
    frmReparation f;
    f.Form_Load();
    saisitLigne(f, QStringLiteral("Vidange"), QStringLiteral("40"));
    f.MSFlexOperation->setTextMatrix(1, 1, QStringLiteral("Lavage"));
    f.txtKilometrage->setText(QStringLiteral("12000"));
    const int16_t sortes = GLNbEntretiens;
    const int16_t prochain = GLProchainIdEntretien;
    f.cmdAppliquer_Click();
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].lignes[1].idEntretien, 0);
    EXPECT_FLOAT_EQ(GLLesReparations[0].lignes[1].prixUnitaire, 40);
    EXPECT_EQ(GLNbEntretiens, sortes);
    EXPECT_EQ(GLProchainIdEntretien, prochain);
    EXPECT_EQ(IndexEntretien(QStringLiteral("Lavage")), 0);
}

TEST_F(ExpensesTest, ZeroTotalAskedIncomeRenewsNothingAndAllFiftyLinesAreKept)
{
    GrilleFactice principale;
    frais(1, 1, kPneus);
    frmReparation f;
    f.Form_Load();
    f.txtKilometrage->setText(QStringLiteral("12000"));
    repond(7);
    f.cmdAppliquer_Click();
    EXPECT_EQ(GLNbReparations, 0);
    EXPECT_EQ(f.SaisieValidee, 0);

    EstRecette = -1;
    frmReparation recette;
    recette.Form_Load();
    EXPECT_EQ(recette.windowTitle(), Msg(317, QStringLiteral("1")));
    for (int r = 1; r <= frmReparation::kLignesGrille; ++r) {
        recette.MSFlexOperation->setTextMatrix(r, 1, QStringLiteral("Pneus"));
        recette.MSFlexOperation->setTextMatrix(r, 2, QStringLiteral("2"));
        recette.MSFlexOperation->setTextMatrix(r, 3, QStringLiteral("1"));
        recette.MSFlexOperation->setTextMatrix(r, 5, QStringLiteral("2"));
    }
    recette.CalculTotal();
    EXPECT_EQ(recette.lblMontantValue->text(), QStringLiteral("100,00"));
    recette.txtKilometrage->setText(QStringLiteral("0"));
    recette.cmdAppliquer_Click(); // no renewal question for an income
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].recette, -1);
    EXPECT_EQ(GLLesReparations[0].lignes[50].idEntretien, kPneus);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
}

TEST_F(ExpensesTest, ASpreadOverTheYearAddsElevenTwelfths)
{
    GrilleFactice principale;
    frmReparation f;
    f.Form_Load();
    saisitLigne(f, QStringLiteral("Pneus"), QStringLiteral("120"));
    f.txtKilometrage->setText(QStringLiteral("0"));
    f.ZebCbDate1->setValue(jour(2024, 5, 31));
    f.chkrepartir->setChecked(true);
    f.cmdAppliquer_Click();
    ASSERT_EQ(GLNbReparations, 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(GLLesReparations[i].montant, 10) << i;
        EXPECT_FLOAT_EQ(GLLesReparations[i].lignes[1].prixUnitaire, 10) << i;
        EXPECT_EQ(Ole::toDate(GLLesReparations[i].dateReparation).month(), i + 1);
    }
    EXPECT_EQ(Ole::toDate(GLLesReparations[1].dateReparation), QDate(2024, 2, 28));
    // Leaving after a store runs the due check once, as after fill-ups.
    EXPECT_EQ(principale.controles, 0);
    f.cmdAnnuler_Click();
    EXPECT_EQ(principale.controles, 1);
    EXPECT_TRUE(f.Decharge());
}

TEST_F(ExpensesTest, DeletingARangeRemovesTheRecordsShownOnThoseRows)
{
    GrilleFactice principale;
    for (int i = 0; i < 6; ++i)
        ajouteReparation(depense(1, jour(2024, 1, 1 + i), {{kPneus, 1, static_cast<float>(i), 0}}));
    principale.remplit();
    // The grid sorted another way: rows 3 to 5 show records 4, 3 and 2.
    for (int r = 1; r <= 6; ++r)
        principale.grille.setTextMatrix(r, 1, QString::number(7 - r));
    ModeSaisie = 1;
    GLIndexReparation = 4; // cursor on row 5, selection up to row 3
    GLIndexPlein = 2;
    repond(6);
    frmReparation f;
    f.Form_Load();
    EXPECT_TRUE(f.Decharge());
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(618, QStringLiteral("3"), QStringLiteral("5")));
    ASSERT_EQ(GLNbReparations, 3);
    EXPECT_FLOAT_EQ(GLLesReparations[0].lignes[1].prixUnitaire, 0);
    EXPECT_FLOAT_EQ(GLLesReparations[1].lignes[1].prixUnitaire, 4);
    EXPECT_FLOAT_EQ(GLLesReparations[2].lignes[1].prixUnitaire, 5);
    EXPECT_EQ(principale.grille.Rows(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(principale.grille.TextMatrix(r, 1), QString::number(r));
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLIndexReparation, -1);

    // One record from its window: asked with its kind, No keeps everything.
    ModeSaisie = 0;
    BaseModifiee = 0;
    GLLesReparations[1].recette = -1;
    GLIndexReparation = 1;
    frmReparation une;
    une.Form_Load();
    repond(7);
    une.cmdSupprimer_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(305) + Msg(150) + QStringLiteral(" n° 2"));
    EXPECT_EQ(GLNbReparations, 3);
    EXPECT_EQ(BaseModifiee, 0);
}

TEST_F(ExpensesTest, ABookedCostAppearsOnceInTheTableAndTheGrid)
{
    GrilleFactice principale;
    tEntretienVehicule &pneus = frais(1, 1, kPneus);
    pneus.declencheurDate = -1;
    pneus.montant = 300;
    pneus.automatique = 1;
    pneus.datesSpecifiques[1] = jour(2024, 3, 15);
    pneus.debutDate = jour(2023, 6, 1);
    parKm(pneus, 25000, 40000, 90);
    EstRecette = -1; // whatever the last window entered, a booking is an expense
    ParametreFrais p{1, kPneus, jour(2024, 3, 15), true};
    EXPECT_TRUE(frmReparation::Comptabilise(p));
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].recette, 0);
    EXPECT_EQ(GLLesReparations[0].dateReparation, jour(2024, 3, 15));
    EXPECT_EQ(GLLesReparations[0].kilometrage, 0);
    EXPECT_FLOAT_EQ(GLLesReparations[0].montant, 300);
    EXPECT_EQ(principale.grille.Rows(), 2);
    EXPECT_EQ(pneus.datesSpecifiques[1], 0.0);
    // A cost booked for its specific date loses that date and keeps its start:
    // a renewal would have moved it to the booking's odometer (0) and date.
    EXPECT_EQ(pneus.debutKm, 25000);
    EXPECT_EQ(pneus.debutDate, jour(2023, 6, 1));
    EXPECT_EQ(GLIndexReparation, -1);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
}

TEST_F(ExpensesTest, TheDueCheckWindowClosesBooksAndReports)
{
    GrilleFactice principale;
    // Opened by the program with nothing due: it closes at once.
    GLControleAutomatique = -1;
    {
        frmControleEntretien w;
        w.Form_Load();
        w.Form_Activate();
        EXPECT_TRUE(w.Decharge());
    }
    // Opened from the menu with nothing due: it stays, with empty lists.
    GLControleAutomatique = 0;
    {
        frmControleEntretien w;
        w.Form_Load();
        w.Form_Activate();
        EXPECT_FALSE(w.Decharge());
        EXPECT_EQ(w.lstViewEntretiensAFaire->topLevelItemCount(), 0);
    }
    // After a load: two automatic costs due, both booked, one report, closed.
    for (int j = 1; j <= 2; ++j) {
        tEntretienVehicule &f = frais(1, j, j == 1 ? kPneus : kVidange);
        f.declencheurDate = -1;
        f.automatique = 1;
        f.montant = 50;
        f.datesSpecifiques[1] = Ole::addDays(Ole::today(), -j);
    }
    GLControleAutomatique = -1;
    GLComptabilisationAuto = -1;
    repond(1);
    frmControleEntretien w;
    w.Form_Load();
    w.cboVehicule->setEditText(GLLibelleTousVehicules);
    w.Form_Activate();
    EXPECT_EQ(GLNbReparations, 2);
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(695, QStringLiteral("2")));
    EXPECT_EQ(GLComptabilisationAuto, 0);
    EXPECT_TRUE(w.Decharge());
    EXPECT_EQ(Modal::pendingAnswers(), 0);
}

TEST_F(ExpensesTest, TheDueCheckListsSortByTheirKeys)
{
    parKm(frais(1, 1, kVidange), 0, 9000, 10);
    parKm(frais(1, 2, kPneus), 0, 25000, 10);
    GLLesVehicules[1].kilometrage = 0;
    frmControleEntretien w;
    w.Form_Load();
    w.cboVehicule->setEditText(GLLibelleTousVehicules);
    w.calcul();
    QTreeWidget *l = w.lstViewEntretiensFuturs;
    ASSERT_EQ(l->topLevelItemCount(), 2);
    w.trieColonne(l, 0);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("K 9000"));
    EXPECT_TRUE(l->headerItem()->text(0).endsWith(QStringLiteral(" (+)")));
    w.trieColonne(l, 0);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("K 25000"));
    EXPECT_TRUE(l->headerItem()->text(0).endsWith(QStringLiteral(" (-)")));
}

// Without a printer the lists go to a PDF file; giving up the file's choice is
// no error to report.
TEST_F(ExpensesTest, GivingUpTheDueCheckPrintSaysNothing)
{
    parKm(frais(1, 1, kVidange), 0, 9000, 10);
    frmControleEntretien w;
    w.Form_Load();
    w.cboVehicule->setEditText(GLLibelleTousVehicules);
    w.calcul();
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    w.cmdImprimer_Click();
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_FALSE(printer().jobOpen());
}

TEST_F(ExpensesTest, TheEditorAddsAFromAnExpenseAndRefusesTheTwentyFirst)
{
    GLIndexReparation = 1;
    ModeSaisie = 6;
    ParametresEntretien p;
    p.pays = QStringLiteral("France");
    p.departement = QStringLiteral("Calvados");
    p.ville = QStringLiteral("Caen");
    p.frais = {{QStringLiteral("Vidange"), QStringLiteral("80")}, {QStringLiteral("Pneus"), QStringLiteral("300")}};
    frmEntretien e;
    e.Form_Load();
    const int hauteur = e.height();
    e.Parametres = p;
    e.Form_Activate();
    EXPECT_EQ(e.EtatSaisie, 1);
    EXPECT_EQ(e.height(), hauteur + py(500));
    EXPECT_EQ(e.cboFraisPeriodiqueAAjouter->count(), 2);
    EXPECT_EQ(e.cboEntretien->currentText(), QStringLiteral("Vidange"));
    e.chkKm->setChecked(true);
    e.txtKm->setText(QStringLiteral("15000"));
    e.txtKmDebut->setText(QStringLiteral("10000"));
    e.cboAlarmeKm->setEditText(QStringLiteral("90 %"));
    e.cmdValider_Click();
    EXPECT_EQ(e.EtatSaisie, 0);
    const tEntretienVehicule &f = GLLesVehicules[1].frais[1];
    EXPECT_EQ(f.idEntretien, kVidange);
    EXPECT_FLOAT_EQ(f.montant, 80);
    EXPECT_EQ(f.idVille, 1);
    EXPECT_EQ(e.lstEntretien->topLevelItemCount(), 1);
    EXPECT_EQ(e.lstEntretien->topLevelItem(0)->text(1), QStringLiteral("15000 km"));
    ModeSaisie = 0;

    for (int j = 2; j <= kNbFraisVehicule; ++j)
        frais(1, j, static_cast<int16_t>(100 + j));
    for (int j = 2; j <= kNbFraisVehicule; ++j)
        GLLesEntretiens.push_back({static_cast<int16_t>(100 + j), QStringLiteral("Frais %1").arg(j)});
    GLNbEntretiens = static_cast<int16_t>(GLLesEntretiens.size() - 1);
    GLLesEntretiens.push_back({});
    GLNbEntretiens = static_cast<int16_t>(GLLesEntretiens.size() - 1);
    e.reconstruitListe();
    ASSERT_EQ(e.lstEntretien->topLevelItemCount(), 20);
    repond(1);
    e.cmdAjouter_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("\r\n") + Msg(91, QStringLiteral("20")));
    EXPECT_EQ(e.EtatSaisie, 0);
    GLIndexReparation = -1;
}

TEST_F(ExpensesTest, AStoredIncomeOpensAsItselfAndACopyAddsANewRecord)
{
    GrilleFactice principale;
    tReparation r =
        depense(1, jour(2024, 2, 3), {{kPneus, -2, 50, -1}, {kVidange, 1, 10, 0}, {0, 1, 1, 0}, {kPneus, 1, 7, 0}});
    r.recette = -1;
    r.montant = 60;
    r.idVille = 1;
    r.idPays = 9; // the city's own country wins over the record's fields
    ajouteReparation(r);
    principale.remplit();
    GLIndexReparation = 0;
    {
        frmReparation f;
        f.Form_Load();
        EXPECT_EQ(EstRecette, -1);
        EXPECT_EQ(f.windowTitle(), Msg(316, QStringLiteral("1")));
        EXPECT_EQ(f.Label3->text(), Msg(319));
        EXPECT_TRUE(f.cmdAppliquer->isHidden());
        EXPECT_FALSE(f.cmdSupprimer->isHidden());
        EXPECT_TRUE(f.chkIndependantKm->isChecked());
        EXPECT_FALSE(f.txtKilometrage->isEnabled());
        EXPECT_EQ(f.MSFlexOperation->TextMatrix(1, 3), QStringLiteral("-2"));
        EXPECT_EQ(f.MSFlexOperation->TextMatrix(1, 4), QStringLiteral("-1,00 %"));
        EXPECT_EQ(f.MSFlexOperation->TextMatrix(2, 1), QStringLiteral("Vidange"));
        EXPECT_TRUE(f.MSFlexOperation->TextMatrix(3, 1).isEmpty()); // the lines stop at a line without kind
        EXPECT_EQ(f.cboPays->currentText(), QStringLiteral("France"));
        EXPECT_EQ(f.cboVille->currentText(), QStringLiteral("Caen"));
        f.close(); // the close box is Cancel
        EXPECT_EQ(GLIndexReparation, -1);
    }
    // A copy to the other vehicle: the source stays, a new record is added.
    EstRecette = 0;
    ModeSaisie = 5;
    GLIndexReparation = 0;
    frmReparation copie;
    copie.Tag = QStringLiteral("2");
    copie.Form_Load();
    copie.Form_Activate();
    EXPECT_EQ(copie.windowTitle(), Msg(179));
    EXPECT_FALSE(copie.cmdSupprimer->isEnabled());
    EXPECT_EQ(copie.cboVehicule->currentText(), QStringLiteral("Kangoo (CD-456)"));
    copie.cmdValider_Click();
    ModeSaisie = 0;
    ASSERT_EQ(GLNbReparations, 2);
    EXPECT_EQ(GLLesReparations[0].idVehicule + GLLesReparations[1].idVehicule, 3);
    EXPECT_EQ(GLLesReparations[0].recette, -1);
    EXPECT_EQ(GLLesReparations[1].recette, -1);
}

// A credit line (negative quantity) and a surcharge (negative discount) come
// back as stored: storing the opened expense again, its lines validated again
// unchanged or not, keeps every line and the total.
TEST_F(ExpensesTest, StoringAnOpenedExpenseAgainKeepsItsCreditLines)
{
    GrilleFactice principale;
    tReparation r =
        depense(1, jour(2024, 2, 3), {{kPneus, -2, 50, 0}, {kVidange, 1.5f, 10, -5}, {kCourroie, -0.5f, 20, 10}});
    r.montant = -93.25f; // -100 + 15.75 - 9
    ajouteReparation(r);
    principale.remplit();
    const tReparation avant = GLLesReparations[0];
    for (const bool lignesRevalidees : {false, true}) {
        SCOPED_TRACE(lignesRevalidees ? "lines validated again" : "record only");
        GLIndexReparation = 0;
        frmReparation f;
        f.Form_Load();
        for (int ligne = 1; lignesRevalidees && ligne <= 3; ++ligne) {
            Modal::queueHandler(QStringLiteral("frmFacture"), [](QDialog &d) {
                static_cast<frmFacture &>(d).cmdValider_Click();
                return d.result();
            });
            f.MSFlexOperation->setRow(ligne);
            f.MSFlexOperation_DblClick();
        }
        EXPECT_EQ(f.lblMontantValue->text(), QStringLiteral("-93,25"));
        f.txtCommentaire->setPlainText(QStringLiteral("Reprise"));
        f.cmdValider_Click();
        ASSERT_EQ(GLNbReparations, 1);
        const tReparation &apres = GLLesReparations[0];
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(apres.lignes[i], avant.lignes[i]) << "line " << i;
        EXPECT_FLOAT_EQ(apres.montant, avant.montant);
        EXPECT_EQ(apres.commentaire.trimmed(), QStringLiteral("Reprise"));
    }
}

TEST_F(ExpensesTest, ModifyInTheRenewalQuestionChangesTheNewStart)
{
    GrilleFactice principale;
    parKm(frais(1, 1, kVidange), 10000, 15000, 90);
    parTemps(frais(1, 1, kVidange), jour(2023, 3, 1), 1, 0, 90);
    frmReparation f;
    f.Form_Load();
    saisitLigne(f, QStringLiteral("Vidange"), QStringLiteral("80"));
    f.txtKilometrage->setText(QStringLiteral("24000"));
    f.ZebCbDate1->setValue(jour(2024, 2, 20));
    repond(8); // Modify
    Modal::queueHandler(QStringLiteral("frmModifierMiseAJourEntretien"), [](QDialog &d) {
        auto &m = static_cast<frmModifierMiseAJourEntretien &>(d);
        m.txtKm->setText(QStringLiteral("120000"));
        m.ZebCbDate1->setValue(jour(2024, 3, 1));
        m.cmdValider_Click();
        return m.result();
    });
    repond(6);
    f.cmdAppliquer_Click();
    const QStringList vus = Modal::shownPrompts();
    ASSERT_GE(vus.size(), 2);
    EXPECT_TRUE(vus.last().contains(QStringLiteral("120000")));
    EXPECT_TRUE(vus.last().contains(GLFormatDate(jour(2024, 3, 1))));
    EXPECT_EQ(GLLesVehicules[1].frais[1].debutKm, 120000);
    EXPECT_EQ(GLLesVehicules[1].frais[1].debutDate, jour(2024, 3, 1));
    // The record written before the question keeps its own reading.
    EXPECT_EQ(GLLesReparations[0].kilometrage, 24000);
}

// The question names the distance start a Yes applies: an expense without
// its own reading keeps the slot's start, a reading is shown as typed and
// taken rounded. Without a reading, a start typed in Modifier is the one the
// question then shows and a Yes applies; the 0 Modifier offers, confirmed,
// keeps the start.
TEST_F(ExpensesTest, TheRenewalQuestionShowsTheStartAYesApplies)
{
    struct Cas
    {
        bool independant;
        QString km;
        bool modifie;
        QString tape; // typed in Modifier; empty: confirmed as offered
        int32_t debut;
        QString montre; // the new start the question names
    };
    const Cas cas[] = {{true, QString(), false, QString(), 10000, QStringLiteral("10000")},
                       {false, QStringLiteral("24000,6"), false, QString(), 24001, QStringLiteral("24000,6")},
                       {false, QStringLiteral("11800,4"), false, QString(), 11800, QStringLiteral("11800,4")},
                       {true, QString(), true, QStringLiteral("120000"), 120000, QStringLiteral("120000")},
                       {true, QString(), true, QString(), 10000, QStringLiteral("10000")}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::to_string(c.debut) + (c.modifie ? " modified" : ""));
        GrilleFactice principale;
        parKm(frais(1, 1, kVidange), 10000, 15000, 90);
        frmReparation f;
        f.Form_Load();
        saisitLigne(f, QStringLiteral("Vidange"), QStringLiteral("80"));
        f.chkIndependantKm->setChecked(c.independant);
        if (!c.independant)
            f.txtKilometrage->setText(c.km);
        f.ZebCbDate1->setValue(jour(2024, 2, 20));
        if (c.modifie) {
            repond(8);
            Modal::queueHandler(QStringLiteral("frmModifierMiseAJourEntretien"), [&](QDialog &d) {
                auto &m = static_cast<frmModifierMiseAJourEntretien &>(d);
                if (!c.tape.isEmpty())
                    m.txtKm->setText(c.tape);
                m.cmdValider_Click();
                return m.result();
            });
        }
        repond(6);
        f.cmdAppliquer_Click();
        const QStringList questions = Modal::shownPrompts().filter(Msg(306));
        ASSERT_EQ(questions.size(), c.modifie ? 2 : 1);
        EXPECT_TRUE(questions.last().contains(Msg(312) + c.montre + QStringLiteral("\r\n")))
            << questions.last().toStdString();
        EXPECT_EQ(GLLesVehicules[1].frais[1].debutKm, c.debut);
        Modal::clearAnswers();
    }
}

// Specific dates held without the time trigger (an older file's slot) are
// shown and kept: confirming the slot, or giving it a period as well, loses
// none of them.
TEST_F(ExpensesTest, TheEditorShowsAndKeepsEverySpecificDateOfASlot)
{
    tEntretienVehicule &f = frais(1, 1, kPneus);
    f.montant = 690;
    f.datesSpecifiques[1] = jour(2025, 1, 15);
    f.datesSpecifiques[2] = jour(2026, 1, 15);
    f.datesSpecifiques[3] = jour(2027, 1, 15);
    const auto dates = [](const tEntretienVehicule &slot) {
        QStringList d;
        for (const OleDate date : slot.datesSpecifiques)
            if (date != 0)
                d << Ole::toDate(date).toString(Qt::ISODate);
        return d;
    };
    const QStringList attendues = {QStringLiteral("2025-01-15"), QStringLiteral("2026-01-15"),
                                   QStringLiteral("2027-01-15")};
    GLIndexReparation = 1;
    frmEntretien e;
    e.Form_Load();
    ASSERT_EQ(e.lstEntretien->topLevelItemCount(), 1);
    EXPECT_EQ(e.lstEntretien->topLevelItem(0)->text(2), Msg(5));
    e.lstEntretien->setCurrentItem(e.lstEntretien->topLevelItem(0));
    e.cmdModifier_Click();
    EXPECT_TRUE(e.chkTemps->isChecked());
    ASSERT_EQ(e.lstDate->topLevelItemCount(), 3);
    EXPECT_EQ(e.lstDate->topLevelItem(0)->text(0), QStringLiteral("15/01/2025"));
    e.cmdValider_Click();
    EXPECT_EQ(e.EtatSaisie, 0);
    EXPECT_EQ(dates(GLLesVehicules[1].frais[1]), attendues);
    EXPECT_EQ(GLLesVehicules[1].frais[1].periodeDate, 0.0) << "no period was asked for";

    // The user gives it a yearly period too.
    e.lstEntretien->setCurrentItem(e.lstEntretien->topLevelItem(0));
    e.cmdModifier_Click();
    e.cboAnnee->setEditText(QStringLiteral("1"));
    e.cboMois->setEditText(QStringLiteral("0"));
    e.ZebCbDate1->setValue(jour(2024, 1, 15));
    e.cboAlarmeTemps->setEditText(QStringLiteral("90 %"));
    e.cmdValider_Click();
    EXPECT_EQ(e.EtatSaisie, 0);
    EXPECT_EQ(dates(GLLesVehicules[1].frais[1]), attendues);
    EXPECT_EQ(GLLesVehicules[1].frais[1].declencheurDate, -1);
    EXPECT_EQ(Ole::toTime(GLLesVehicules[1].frais[1].periodeDate).second(), 1);
    GLIndexReparation = -1;
}

// After Valider the greyed form shows the start just stored, not today's date.
TEST_F(ExpensesTest, TheGreyedEditorShowsTheStartItStored)
{
    GLIndexReparation = 1;
    frmEntretien e;
    e.Form_Load();
    e.cmdAjouter_Click();
    e.cboEntretien->setEditText(QStringLiteral("Pneus"));
    e.txtMontant->setText(QStringLiteral("690"));
    e.chkTemps->setChecked(true);
    e.cboAnnee->setEditText(QStringLiteral("1"));
    e.cboMois->setEditText(QStringLiteral("0"));
    const OleDate debut = Ole::fromDate(QDate::currentDate().addYears(-1));
    e.ZebCbDate1->setValue(debut);
    e.cboAlarmeTemps->setEditText(QStringLiteral("90 %"));
    e.cmdValider_Click();
    ASSERT_EQ(e.EtatSaisie, 0);
    EXPECT_EQ(GLLesVehicules[1].frais[1].debutDate, debut);
    EXPECT_FALSE(e.ZebCbDate1->isEnabled());
    EXPECT_EQ(e.ZebCbDate1->Value(), debut);
    // Ticking the box again starts a new entry from today.
    e.cmdAjouter_Click();
    e.chkTemps->setChecked(true);
    EXPECT_EQ(e.ZebCbDate1->Value(), Ole::today());
    GLIndexReparation = -1;
}

// Changing only a slot's date keeps the place it had: none stays none (the
// default place the window loads with is no choice of the user's), a place
// stays that place. A place given to a slot that had none is checked.
TEST_F(ExpensesTest, AModifiedSlotKeepsItsOwnPlace)
{
    struct Cas
    {
        int32_t ville;
        int16_t pays, departement;
        const char *paysAffiche;
    };
    const Cas cas[] = {{0, 0, 0, ""}, {1, 1, 14, "France"}, {0, 1, 14, "France"}};
    GLIndexReparation = 1;
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::to_string(c.ville) + "/" + std::to_string(c.pays));
        tEntretienVehicule &f = frais(1, 1, kVidange);
        parTemps(f, jour(2024, 3, 10), 2, 0, 90);
        f.idVille = c.ville;
        f.idPays = c.pays;
        f.departement = c.departement;
        frmEntretien e;
        e.Form_Load();
        e.lstEntretien->setCurrentItem(e.lstEntretien->topLevelItem(0));
        e.cmdModifier_Click();
        EXPECT_EQ(e.cboPays->currentText(), QString::fromUtf8(c.paysAffiche));
        e.ZebCbDate1->setValue(jour(2024, 4, 1));
        e.cmdValider_Click();
        ASSERT_EQ(e.EtatSaisie, 0);
        EXPECT_EQ(f.debutDate, jour(2024, 4, 1));
        EXPECT_EQ(f.idVille, c.ville);
        EXPECT_EQ(f.idPays, c.pays);
        EXPECT_EQ(f.departement, c.departement);
    }
    tEntretienVehicule &f = frais(1, 1, kVidange);
    f.idVille = f.idPays = f.departement = 0;
    frmEntretien e;
    e.Form_Load();
    e.lstEntretien->setCurrentItem(e.lstEntretien->topLevelItem(0));
    e.cmdModifier_Click();
    e.cboPays->setEditText(QStringLiteral("Atlantide"));
    repond(1);
    e.cmdValider_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("\r\n") + Msg(244));
    EXPECT_EQ(e.EtatSaisie, 2);
    EXPECT_EQ(f.idPays, 0);
    GLIndexReparation = -1;
}

// The start box shows what Valider would store: a new slot today, an opened
// slot with a time trigger the start it stored (today when it stored none),
// one without a time trigger today even when a renewal left a start in it,
// never the start of the slot opened before.
TEST_F(ExpensesTest, TheStartBoxShowsTheSlotsOwnDate)
{
    parTemps(frais(1, 1, kVidange), jour(2023, 3, 9), 2, 0, 90);
    parKm(frais(1, 2, kPneus), 10000, 40000, 90);
    GLLesVehicules[1].frais[2].debutDate = jour(2024, 5, 2); // renewed by an expense
    parKm(frais(1, 3, kCourroie), 0, 120000, 90);
    GLIndexReparation = 1;
    frmEntretien e;
    e.Form_Load();
    const auto ouvre = [&e](const QString &nom) {
        e.cmdAnnuler_Click();
        e.lstEntretien->setCurrentItem(e.lstEntretien->findItems(nom, Qt::MatchExactly).value(0));
        e.cmdModifier_Click();
        return e.ZebCbDate1->Value();
    };
    EXPECT_EQ(ouvre(QStringLiteral("Vidange")), jour(2023, 3, 9));
    EXPECT_EQ(ouvre(QStringLiteral("Courroie")), Ole::today());
    EXPECT_FALSE(e.ZebCbDate1->isEnabled());
    EXPECT_EQ(ouvre(QStringLiteral("Pneus")), Ole::today());
    e.cmdValider_Click();
    ASSERT_EQ(e.EtatSaisie, 0);
    EXPECT_EQ(e.ZebCbDate1->Value(), Ole::today()) << "Valider leaves the box as it showed";
    ouvre(QStringLiteral("Vidange"));
    e.cmdAnnuler_Click();
    e.cmdAjouter_Click();
    EXPECT_EQ(e.ZebCbDate1->Value(), Ole::today());
    GLIndexReparation = -1;
}

// The alarm date the editor shows is the one the due check uses: with "fin de
// mois" the last day of its month, at once when the box is clicked.
TEST_F(ExpensesTest, TheEditorShowsTheAlarmDateTheDueCheckUses)
{
    tEntretienVehicule &f = frais(1, 1, kVidange);
    parTemps(f, jour(2024, 5, 10), 2, 0, 100);
    GLIndexReparation = 1;
    for (const bool finDeMois : {false, true}) {
        SCOPED_TRACE(finDeMois);
        f.finDeMois = finDeMois ? 1 : 0;
        QString alarme;
        for (const LigneControle &l : calcul(GLLibelleTousVehicules, jour(2024, 6, 1)).lignes)
            if (l.genre == GenreLigne::Temps)
                alarme = l.colonnes[3];
        EXPECT_EQ(alarme, finDeMois ? QStringLiteral("31/05/2026") : QStringLiteral("10/05/2026"));
        frmEntretien e;
        e.Form_Load();
        e.lstEntretien->setCurrentItem(e.lstEntretien->topLevelItem(0));
        e.cmdModifier_Click();
        EXPECT_EQ(e.lblAlarmeTemps->text(), Msg(89, alarme));
        e.chkFinMois->click();
        EXPECT_EQ(e.lblAlarmeTemps->text(),
                  Msg(89, finDeMois ? QStringLiteral("10/05/2026") : QStringLiteral("31/05/2026")));
    }
    GLIndexReparation = -1;
}

TEST_F(ExpensesTest, TheEditorDeletesASlotAndCopiesAnotherVehiclesCosts)
{
    parKm(frais(1, 1, kVidange), 10000, 15000, 90);
    parKm(frais(1, 2, kPneus), 10000, 40000, 90);
    parKm(frais(1, 3, kCourroie), 0, 120000, 90);
    parKm(frais(2, 1, kPneus), 50000, 40000, 90);
    parKm(frais(2, 2, kCourroie), 50000, 120000, 90);
    GLLesVehicules[2].frais[2].idEntretien = kCourroie;
    GLIndexReparation = 1;
    frmEntretien e;
    e.Form_Load();
    ASSERT_EQ(e.lstEntretien->topLevelItemCount(), 3);
    e.lstEntretien->setCurrentItem(e.lstEntretien->topLevelItem(1));
    repond(6);
    e.cmdSupprimer_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(93) + QStringLiteral("Pneus ?"));
    EXPECT_EQ(e.lstEntretien->topLevelItemCount(), 2);
    EXPECT_EQ(GLLesVehicules[1].frais[2].idEntretien, kCourroie); // closed up
    EXPECT_EQ(GLLesVehicules[1].frais[3].idEntretien, 0);
    EXPECT_EQ(BaseModifiee, -1);

    Modal::queueHandler(QStringLiteral("frmCopier"), [](QDialog &d) {
        auto &chooser = static_cast<frmCopier &>(d);
        // The target is not offered as its own source.
        EXPECT_EQ(chooser.lstVehicule->findItems(QStringLiteral("Clio (AB-123)"), Qt::MatchExactly).size(), 0);
        const QList<QListWidgetItem *> source =
            chooser.lstVehicule->findItems(QStringLiteral("Kangoo (CD-456)"), Qt::MatchExactly);
        EXPECT_EQ(source.size(), 1);
        if (!source.isEmpty())
            source.front()->setSelected(true);
        chooser.cmdValider_Click();
        return chooser.result();
    });
    repond(1); // the report of what was copied
    e.cmdCopier_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(62) + QStringLiteral("\r\n- Pneus\r\n"));
    EXPECT_EQ(e.lstEntretien->topLevelItemCount(), 3);
    EXPECT_EQ(GLLesVehicules[1].frais[3].idEntretien, kPneus);
    EXPECT_EQ(GLLesVehicules[1].frais[3].debutKm, 10000); // the target's own reading
    GLIndexReparation = -1;
}

TEST_F(ExpensesTest, ADoubleClickedDueCostIsRecordedAndTheListFollows)
{
    GrilleFactice principale;
    tEntretienVehicule &pneus = frais(1, 1, kPneus);
    pneus.declencheurDate = -1;
    pneus.montant = 300;
    pneus.datesSpecifiques[1] = Ole::addDays(Ole::today(), -1);
    GLControleAutomatique = -1;
    frmControleEntretien w;
    w.Form_Load();
    w.cboVehicule->setEditText(GLLibelleTousVehicules);
    w.Form_Activate();
    ASSERT_FALSE(w.Decharge());
    ASSERT_EQ(w.lstViewEntretiensAFaire->topLevelItemCount(), 1);
    w.lstViewEntretiensAFaire->setCurrentItem(w.lstViewEntretiensAFaire->topLevelItem(0));
    repond(6); // record it as an expense
    Modal::queueHandler(QStringLiteral("frmReparation"), [](QDialog &d) {
        auto &f = static_cast<frmReparation &>(d);
        EXPECT_EQ(f.MSFlexOperation->TextMatrix(1, 1), QStringLiteral("Pneus"));
        EXPECT_EQ(f.ZebCbDate1->Value(), Ole::addDays(Ole::today(), -1));
        f.txtKilometrage->setText(QStringLiteral("0"));
        f.cmdValider_Click();
        return f.result();
    });
    w.lstView_dblClick(w.lstViewEntretiensAFaire);
    EXPECT_EQ(GLNbReparations, 1);
    EXPECT_EQ(pneus.datesSpecifiques[1], 0.0);
    // Nothing left to do: the window opened by the program closes.
    EXPECT_TRUE(w.Decharge());
    EXPECT_EQ(principale.controles, 0); // no second due check from the expense window
    EXPECT_EQ(Modal::pendingAnswers(), 0);
}

TEST_F(ExpensesTest, AHiddenStartEndsOnlyOnceItsBookingsAreSaved)
{
    QTemporaryDir dossier;
    InitMotDePasseDefaut();
    Backup = 0;
    int fins = 0;
    expensesLink.finDemarrageCache = [&fins] { ++fins; };
    GLDemarrageCache = -1;
    GLLancerWindows = 1;
    const auto controle = [] {
        frmControleEntretien w;
        w.Form_Load();
        w.cboVehicule->setEditText(GLLibelleTousVehicules);
        w.Form_Activate();
        return w.Decharge();
    };
    // Changes that cannot be written (no file yet): the program stays.
    BaseModifiee = -1;
    GLCheminBase = QStringLiteral("Inconnu");
    EXPECT_TRUE(controle());
    EXPECT_EQ(fins, 0);
    // Written to the open file first, then the end.
    GLCheminBase = dossier.path();
    GLNomBase = QStringLiteral("cache.vkd");
    EXPECT_TRUE(controle());
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("cache.vkd"))));
    GLDemarrageCache = 0;
    GLLancerWindows = 0;
    Backup = 1;
}

// An invoice line takes any number of single precision, negative ones
// included (a credit, a part returned); a number beyond that range is no
// number for it, rather than being kept as another.
TEST_F(ExpensesTest, AnInvoiceLineTakesAnyNumberItCanHold)
{
    const QString horsLimites = QStringLiteral("1") + QString(40, u'0');
    const struct
    {
        QString prix, quantite;
        int message; // 0: the line is written
        const char *total;
    } cas[] = {
        {QStringLiteral("-150"), QStringLiteral("2"), 0, "-300,00"},
        {QStringLiteral("12,5"), QStringLiteral("-2"), 0, "-25,00"},
        {horsLimites, QStringLiteral("1"), 117, ""},
        {QStringLiteral("10"), horsLimites, 634, ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.prix.toStdString() + " * " + c.quantite.toStdString());
        frmReparation f;
        f.Form_Load();
        Modal::queueHandler(QStringLiteral("frmFacture"), [&](QDialog &d) {
            auto &facture = static_cast<frmFacture &>(d);
            facture.cboFacture->setEditText(QStringLiteral("Vidange"));
            facture.txtMontant->setText(c.prix);
            facture.txtQuantite->setText(c.quantite);
            if (c.message)
                repond(1);
            facture.cmdValider_Click();
            return facture.result();
        });
        f.MSFlexOperation_DblClick();
        EXPECT_EQ(f.MSFlexOperation->TextMatrix(1, 5), QString::fromUtf8(c.total));
        if (c.message) {
            EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("\r\n") + Msg(c.message));
        }
    }
}

// From the keyboard, Enter in the invoice grid opens the current line as a
// double-click does; it does not press Valider, the window's default button.
TEST_F(ExpensesTest, EnterInTheInvoiceGridOpensTheCurrentLine)
{
    GrilleFactice principale;
    frmReparation f;
    f.Form_Load();
    saisitLigne(f, QStringLiteral("Vidange"), QStringLiteral("10"));
    saisitLigne(f, QStringLiteral("Pneus"), QStringLiteral("80"));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.MSFlexOperation->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.MSFlexOperation);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QString ouverte;
    Modal::queueHandler(QStringLiteral("frmFacture"), [&ouverte](QDialog &d) {
        ouverte = static_cast<frmFacture &>(d).cboFacture->currentText();
        return 0;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ouverte, QStringLiteral("Pneus"));
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_EQ(GLNbReparations, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.cmdValider->isDefault());
}
