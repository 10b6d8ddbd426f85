// The search and replace window beside the main window: opening, the scan
// through the record table, and the replace command's checks.
#include "FenetreFixture_test.h"

#include "mainwindow/Recherche.h"
#include "mainwindow/frmRechercher.h"
#include "vehicles/Champs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/ZebButton6.h"

namespace {

class RechercherTest : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        donnees();
        RefreshGrille(-1);
        RefreshGrille(0);
    }
    void TearDown() override
    {
        delete rechercheOuverte();
        FenetreTest::TearDown();
    }

    frmRechercher *ouvre()
    {
        mnuRechercher_Click();
        return rechercheOuverte();
    }

    // One click on "Rechercher" answered by the message box when it shows.
    void cherche(frmRechercher *w, bool message = false)
    {
        if (message)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        w->cmdAppliquer->click();
    }

    static QString dernierMessage() { return Modal::shownPrompts().value(Modal::shownPrompts().size() - 1); }

    static QStringList entrees(const QComboBox *combo)
    {
        QStringList l;
        for (int i = 0; i < combo->count(); ++i)
            l << combo->itemText(i);
        return l;
    }
};

} // namespace

TEST_F(RechercherTest, OuvertureEtEtat)
{
    // Opened over the home-tank tab: the expenses are searched and shown.
    fenetre->TabClasseur->setCurrentIndex(2);
    ASSERT_TRUE(fenetre->mnuRechercher->isEnabled());
    fenetre->mnuRechercher->trigger();
    frmRechercher *w = rechercheOuverte();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parent(), fenetre.get());
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->optDesReparations->isChecked());
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 1);
    EXPECT_TRUE(w->optRecherche[2]->isEnabled());
    EXPECT_FALSE(w->optRecherche[1]->isEnabled());
    EXPECT_FALSE(w->optRecherche[6]->isEnabled());
    EXPECT_TRUE(w->optRecherche[8]->isChecked());
    EXPECT_TRUE(w->chkCasse->isEnabled());
    EXPECT_FALSE(w->cboChamp->isEnabled());
    EXPECT_FALSE(w->Frame3->isEnabled());
    EXPECT_TRUE(w->optElement->isChecked());
    // Captions come from the language file, the kinds by their index.
    EXPECT_EQ(w->optRecherche[7]->text(), QStringLiteral("Un champ supplémentaire"));

    // The lists of a kind: its names, its unknown entry and its own extra
    // entries, sorted; the replacement list holds the names alone.
    GLLesCarburants[1] = tLibelle20{0, QStringLiteral("SP95")};
    GLLesCarburants[2] = tLibelle20{1, QStringLiteral("gazole")};
    w->optDesPleins->setChecked(true);
    w->optRecherche[6]->setChecked(true);
    EXPECT_EQ(entrees(w->txtRechercher), (QStringList{Recherche::entreeInconnue(608), QStringLiteral("gazole"),
                                                      Msg(502), QStringLiteral("SP95")}));
    EXPECT_EQ(entrees(w->txtRemplacer), (QStringList{QStringLiteral("gazole"), QStringLiteral("SP95")}));
    EXPECT_FALSE(w->chkCasse->isEnabled());
    w->optRecherche[5]->setChecked(true);
    EXPECT_TRUE(entrees(w->txtRechercher)
                    .contains(Msg(156) + QStringLiteral(" * ") + Msg(15) + QStringLiteral(" * ") + Msg(16)));
    EXPECT_TRUE(entrees(w->txtRechercher).contains(Recherche::entreeInconnue(75)));
    EXPECT_TRUE(entrees(w->txtRemplacer).isEmpty());

    // Opened again while open: the same window with its state.
    w->positionRecherche = 2;
    EXPECT_EQ(ouvre(), w);
    EXPECT_EQ(w->positionRecherche, 2);

    // Closed, it is loaded anew with a fresh state.
    w->cmdAnnuler->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rechercheOuverte(), nullptr);
    fenetre->TabClasseur->setCurrentIndex(0);
    w = ouvre();
    EXPECT_EQ(w->positionRecherche, 0);
    EXPECT_TRUE(w->optDesPleins->isChecked());
    EXPECT_TRUE(w->optRecherche[8]->isChecked());
}

TEST_F(RechercherTest, ParcoursDeLaTable)
{
    frmRechercher *w = ouvre();
    FlexGrid *g = fenetre->MSFlexGridCarnet;
    w->txtRechercher->setEditText(QStringLiteral("2024"));

    // Each click goes on after the last hit, selects its cell and shows its tab.
    fenetre->TabClasseur->setCurrentIndex(1);
    for (int numero = 1; numero <= 3; ++numero) {
        cherche(w);
        EXPECT_EQ(w->positionRecherche, numero);
        EXPECT_EQ(w->colonneTrouvee, colonneGrillePlein(2));
        EXPECT_EQ(g->TextMatrix(g->Row(), 1), QString::number(numero));
        EXPECT_EQ(g->Col(), w->colonneTrouvee);
    }
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 0);
    // The end of the table is said, and the next click starts again.
    cherche(w, true);
    EXPECT_TRUE(dernierMessage().contains(Msg(35)));
    EXPECT_EQ(w->positionRecherche, 0);
    cherche(w);
    EXPECT_EQ(w->positionRecherche, 1);

    // A record the grid does not show is passed over.
    fenetre->cbovehicule->setText(libelleVehicule(1));
    for (int i = 0; i < fenetre->lstVehicule->count(); ++i)
        setItemSelected(fenetre->lstVehicule, i, fenetre->lstVehicule->item(i)->text() == libelleVehicule(1));
    RefreshGrille(-1);
    ASSERT_EQ(g->Rows(), 3);
    w->txtRechercher_Click();
    EXPECT_EQ(w->positionRecherche, 0);
    cherche(w);
    EXPECT_EQ(w->positionRecherche, 1);
    cherche(w);
    EXPECT_EQ(w->positionRecherche, 3);
    EXPECT_EQ(g->TextMatrix(g->Row(), 1), QStringLiteral("3"));

    // Records deleted meanwhile: the position beyond the end ends the scan.
    supprimePlein(2);
    supprimePlein(1);
    RefreshGrille(-1);
    cherche(w, true);
    EXPECT_TRUE(dernierMessage().contains(Msg(35)));
    EXPECT_EQ(w->positionRecherche, 0);
    cherche(w);
    EXPECT_EQ(w->positionRecherche, 1);

    // A refused text leaves the position; changing the kind keeps it too.
    w->optRecherche[4]->setChecked(true);
    EXPECT_EQ(w->positionRecherche, 1);
    w->txtRechercher->setEditText(QStringLiteral("Ain"));
    cherche(w, true);
    EXPECT_TRUE(dernierMessage().contains(Msg(489)));
    w->txtRechercher->setEditText(QStringLiteral("  "));
    cherche(w, true);
    EXPECT_TRUE(dernierMessage().contains(Msg(181)));
    EXPECT_EQ(w->positionRecherche, 1);

    // A kind left selected while it does not apply to the table finds nothing.
    w->optRecherche[1]->setChecked(true);
    w->optDesReparations->setChecked(true);
    EXPECT_FALSE(w->optRecherche[1]->isEnabled());
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 1);
    w->txtRechercher->setEditText(QStringLiteral("a"));
    cherche(w, true);
    EXPECT_TRUE(dernierMessage().contains(Msg(180)));
    EXPECT_EQ(w->positionRecherche, 0);
}

TEST_F(RechercherTest, CommandeRemplacer)
{
    frmRechercher *w = ouvre();
    QComboBox *remplacement = w->txtRemplacer;

    // The replace options follow the replacement text as it is typed.
    QTest::keyClicks(remplacement, QStringLiteral("x"));
    EXPECT_TRUE(w->Frame3->isEnabled());
    EXPECT_TRUE(w->optTout->isEnabled());
    QTest::keyClick(remplacement, Qt::Key_Backspace);
    EXPECT_FALSE(w->optElement->isEnabled());

    w->txtRemplacer->setEditText(QStringLiteral("   "));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    EXPECT_TRUE(dernierMessage().contains(Msg(304)));

    // Nothing found yet.
    w->txtRemplacer->setEditText(QStringLiteral("Zzz (ZZ-9)"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    EXPECT_TRUE(dernierMessage().contains(Msg(302)));

    // A hit whose replacement names no vehicle: no change, nothing said,
    // the hit stays for the next search.
    w->optRecherche[0]->setChecked(true);
    w->txtRechercher->setEditText(QStringLiteral("Clio"));
    w->txtRemplacer->setEditText(QStringLiteral("Zzz (ZZ-9)"));
    cherche(w);
    ASSERT_EQ(w->positionRecherche, 1);
    const QStringList avant = Modal::shownPrompts();
    w->cmdRemplacer->click();
    EXPECT_EQ(Modal::shownPrompts(), avant);
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_EQ(w->positionRecherche, 1);
    EXPECT_EQ(w->nbRemplacements, 0);

    // Every occurrence: the search runs to the end of the table, then the count.
    w->optTout->setChecked(true);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    const QStringList vus = Modal::shownPrompts();
    ASSERT_GE(vus.size(), 2);
    EXPECT_TRUE(vus[vus.size() - 2].contains(Msg(35)));
    EXPECT_TRUE(vus.last().contains(Msg(303, QStringLiteral("0"))));
    EXPECT_EQ(w->positionRecherche, 0);
    EXPECT_EQ(BaseModifiee, 0);
}

TEST_F(RechercherTest, RemplacementDeToutesLesOccurences)
{
    frmRechercher *w = ouvre();
    // Three fill-ups of 2024, the Kangoo's not shown.
    fenetre->cbovehicule->setText(libelleVehicule(1));
    for (int i = 0; i < fenetre->lstVehicule->count(); ++i)
        setItemSelected(fenetre->lstVehicule, i, fenetre->lstVehicule->item(i)->text() == libelleVehicule(1));
    RefreshGrille(-1);
    w->txtRechercher->setEditText(QStringLiteral("2024"));
    w->txtRemplacer->setEditText(QStringLiteral("2023"));
    w->optTout->setChecked(true);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    const QStringList vus = Modal::shownPrompts();
    ASSERT_GE(vus.size(), 2);
    EXPECT_TRUE(vus[vus.size() - 2].contains(Msg(35)));
    EXPECT_TRUE(vus.last().contains(Msg(303, QStringLiteral("2"))));
    EXPECT_EQ(w->nbRemplacements, 2);
    EXPECT_EQ(BaseModifiee, -1);
    // Sorted again: the two Clio fill-ups now come first.
    EXPECT_EQ(GLLesPleins[0].datePlein, jour(2023, 1, 1));
    EXPECT_EQ(GLLesPleins[1].datePlein, jour(2023, 2, 1));
    EXPECT_EQ(GLLesPleins[2].datePlein, jour(2024, 1, 5));

    // The selected hit alone, announced once it changed.
    BaseModifiee = 0;
    w->optElement->setChecked(true);
    w->txtRechercher->setEditText(QStringLiteral("2023"));
    w->txtRemplacer->setEditText(QStringLiteral("2022"));
    w->txtRechercher_Click();
    cherche(w);
    ASSERT_EQ(w->positionRecherche, 1);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    EXPECT_TRUE(dernierMessage().contains(Msg(300)));
    EXPECT_EQ(GLLesPleins[0].datePlein, jour(2022, 1, 1));
    EXPECT_EQ(BaseModifiee, -1);
}

// The extra fields' columns are not shown until the user adds them: a value
// found in such a field is still replaced, one hit or all of them, and the
// cell the search selected (the line number) keeps its text.
TEST_F(RechercherTest, UnChampSupplementaireSansColonneSeRemplace)
{
    GLLesChamps[1].id = 5;
    GLLesChamps[1].nom = QStringLiteral("Conducteur");
    GLLesChamps[1].type = kTypeListe;
    GLLesChamps[1].valeurs.assign(3, FixedText<30>());
    GLLesChamps[1].valeurs[1] = QStringLiteral("Claire");
    GLLesChamps[1].valeurs[2] = QStringLiteral("Julien");
    GLNbChamps = 1;
    for (int r = 0; r < GLNbPleins; ++r) {
        GLLesPleins[r].champs.assign(2, tLibelle30{});
        GLLesPleins[r].champs[1] = {5, QStringLiteral("Julien")};
    }
    RefreshGrille(-1);
    frmRechercher *w = ouvre();
    w->optRecherche[7]->setChecked(true);
    w->optRecherche_Click(7);
    w->cboChamp->setCurrentIndex(0);
    w->cboChamp_Click();
    ASSERT_EQ(w->idChampRecherche, 5);

    w->txtRechercher->setEditText(QStringLiteral("Julien"));
    w->txtRemplacer->setEditText(QStringLiteral("Claire"));
    cherche(w);
    ASSERT_EQ(w->positionRecherche, 1);
    ASSERT_EQ(w->colonneTrouvee, 0);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    EXPECT_TRUE(dernierMessage().contains(Msg(300)));
    EXPECT_EQ(GLLesPleins[0].champs[1].libelle.trimmed(), QStringLiteral("Claire"));
    EXPECT_EQ(fenetre->MSFlexGridCarnet->TextMatrix(1, 0), QStringLiteral("1"));

    w->optTout->setChecked(true);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    w->cmdRemplacer->click();
    EXPECT_TRUE(dernierMessage().contains(Msg(303, QString::number(GLNbPleins - 1))));
    for (int r = 0; r < GLNbPleins; ++r)
        EXPECT_EQ(GLLesPleins[r].champs[1].libelle.trimmed(), QStringLiteral("Claire")) << r;
}

// The release of Ctrl+F, or of the Tab that brings the focus into the
// search box, edits nothing: the search and the grid stay where they were.
TEST_F(RechercherTest, UneToucheDePassageNeRelancePasLaRecherche)
{
    frmRechercher *w = ouvre();
    w->txtRechercher->setEditText(QStringLiteral("2024"));
    cherche(w);
    ASSERT_EQ(w->positionRecherche, 1);
    fenetre->MSFlexGridCarnet->setRow(2);
    for (const Qt::Key touche : {Qt::Key_Control, Qt::Key_Tab, Qt::Key_Shift, Qt::Key_Alt}) {
        QTest::keyRelease(w->txtRechercher, touche);
        EXPECT_EQ(w->positionRecherche, 1) << touche;
        EXPECT_EQ(fenetre->MSFlexGridCarnet->Row(), 2) << touche;
    }
    QTest::keyRelease(w->txtRechercher, Qt::Key_X);
    EXPECT_EQ(w->positionRecherche, 0) << "a typed key starts the search again";
}
