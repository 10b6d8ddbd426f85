// The fill-up window driven as a user would, under the offscreen platform,
// with a small stand-in for the main window's fill-up grid.
#include "FillupsFixture_test.h"
#include "platform/Twips.h"

#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "datecombo/frmCalendrier.h"
#include "fillups/PieceJointe.h"
#include "fillups/frmPlein.h"
#include "platform/FlexGrid.h"
#include "platform/ZebButton6.h"
#include "platform/testing/PromptTakesActivation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// What the main window gives the fill-up window: a grid of one line per
// shown fill-up (column 0 the line, 1 the record number, 2 the odometer),
// the vehicle selector showing every vehicle, and the notebook.
class GrilleFactice
{
public:
    GrilleFactice()
    {
        grille.setCols(4);
        grille.setRows(1);
        grille.setFixedRows(1);
        selection.setText(GLLibelleTousVehicules);
        onglets.addTab(new QWidget, QStringLiteral("Pleins"));
        onglets.addTab(new QWidget, QStringLiteral("Dépenses"));
        onglets.setCurrentIndex(1);
        mainWindowLink.cbovehicule = &selection;
        mainWindowLink.cboVehiculeGroupe = &mode;
        mainWindowLink.lstVehicule = &liste;
        mainWindowLink.TabClasseur = &onglets;
        mainWindowLink.chercheLigneGrille = [this](int32_t numero, int16_t) -> int16_t {
            for (int32_t r = 1; r < grille.Rows(); ++r)
                if (grille.TextMatrix(r, 1).toInt() == numero)
                    return static_cast<int16_t>(r);
            return 0;
        };
        mainWindowLink.rempliLigneGrillePlein = [this](int index, int ligne) {
            grille.setTextMatrix(ligne + 1, 0, QString::number(ligne + 1));
            grille.setTextMatrix(ligne + 1, 1, QString::number(index + 1));
            grille.setTextMatrix(ligne + 1, 2, QString::number(GLLesPleins[index].kilometrage));
        };
        mainWindowLink.trieParNumeroEnregistrement = [this](int16_t) {
            grille.setRow(1);
            grille.setCol(1);
            grille.setColSel(1);
            grille.setSort(FlexGrid::kSortNumericAscending);
        };
        mainWindowLink.MSFlexGridCarnet = &grille;
        // As the main window does: the lines below a removed one are renumbered.
        mainWindowLink.retireLigneGrillePlein = [this](int16_t ligne) {
            if (grille.Rows() - grille.FixedRows() <= 1) {
                grille.setRows(grille.FixedRows());
                return;
            }
            grille.RemoveItem(ligne);
            for (int32_t r = ligne; r < grille.Rows(); ++r) {
                grille.setTextMatrix(r, 0, QString::number(r));
                grille.setTextMatrix(r, 1, QString::number(grille.TextMatrix(r, 1).toInt() - 1));
            }
        };
        mainWindowLink.RefreshGrille = [this](int16_t) {
            ++reconstructions;
            remplit();
        };
        mainWindowLink.controleEntretien = [this] { ++controles; };
    }

    void remplit()
    {
        grille.setRows(1);
        for (int i = 0; i < GLNbPleins; ++i) {
            grille.AddItem(QString());
            mainWindowLink.rempliLigneGrillePlein(i, grille.Rows() - 2);
        }
    }

    QStringList numeros() const
    {
        QStringList n;
        for (int32_t r = 1; r < grille.Rows(); ++r)
            n << grille.TextMatrix(r, 1);
        return n;
    }

    FlexGrid grille;
    QLineEdit selection;
    QComboBox mode;
    QListWidget liste;
    QTabWidget onglets;
    int reconstructions = 0;
    int controles = 0;
};

// The window's controls by name.
template <typename W> W *ctl(QWidget &w, const char *name)
{
    W *c = w.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void saisit(frmPlein &f, OleDate date, const QString &km, const QString &litres, const QString &prix,
            const QString &montant)
{
    f.ZebCbDate1->setValue(date);
    f.txtKilometrage->setText(km);
    f.txtLitre->setText(litres);
    f.txtPrix->setText(prix);
    f.txtMontant->setText(montant);
}

QString dernierMessage()
{
    const QStringList shown = Modal::shownPrompts();
    return shown.isEmpty() ? QString() : shown.last();
}

bool aLeFocus(frmPlein &f, QWidget *w)
{
    QWidget *focus = f.focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

class FenetrePleinTest : public FillupsTest
{
protected:
    // Four fill-ups of the Clio a month apart, 400 km each, recomputed.
    void quatrePleins()
    {
        ajoute(1, jour(2024, 1, 1), 10400, 30);
        ajoute(1, jour(2024, 2, 1), 10800, 32);
        ajoute(1, jour(2024, 3, 1), 11200, 36);
        ajoute(1, jour(2024, 4, 1), 11600, 40);
        updatePlein(0, GLNbPleins - 1);
    }
};

} // namespace

TEST_F(FenetrePleinTest, NouveauPleinTrieAvecSaConsommation)
{
    GrilleFactice main;
    ajoute(1, jour(2024, 1, 1), 10400, 30);
    ajoute(1, jour(2024, 3, 1), 11200, 40);
    updatePlein(0, 1);
    main.remplit();

    Modal::queueHandler(QStringLiteral("frmPlein"), [](QDialog &d) {
        auto &f = static_cast<frmPlein &>(d);
        EXPECT_EQ(f.windowTitle(), Msg(839, QStringLiteral("3")));
        EXPECT_EQ(f.cboVehicule->currentText(), QStringLiteral("Clio (AB-123)"));
        EXPECT_EQ(f.cboPays->currentText(), QStringLiteral("France"));
        EXPECT_EQ(f.cboDepartement->currentText(), QStringLiteral("Calvados"));
        EXPECT_EQ(f.cboVille->currentText(), QStringLiteral("Caen"));
        saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QStringLiteral("1,5"),
               QStringLiteral("48"));
        f.cmdValider_Click();
        EXPECT_TRUE(f.Decharge());
        return 0;
    });
    frmPlein::Afficher(nullptr);

    ASSERT_EQ(GLNbPleins, 3);
    const tPlein &nouveau = GLLesPleins[1];
    EXPECT_DOUBLE_EQ(nouveau.kilometrage, 10800);
    EXPECT_DOUBLE_EQ(nouveau.distance, 400);
    EXPECT_FLOAT_EQ(nouveau.consommation, 8.0f);
    EXPECT_EQ(nouveau.idVille, 1);
    EXPECT_EQ(nouveau.nouveau, 0);
    // Its next fill-up now counts from it.
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distance, 400);
    EXPECT_FLOAT_EQ(GLLesPleins[2].consommation, 10.0f);
    // The grid was rebuilt, its line selected, the fill-up tab shown.
    EXPECT_EQ(main.numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(main.grille.Row(), 2);
    EXPECT_EQ(main.onglets.currentIndex(), 0);
    EXPECT_EQ(main.controles, 1);
    EXPECT_EQ(GLIndexPlein, -1);
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(FenetrePleinTest, PleinDuJourAjouteALaFinDeLaGrille)
{
    GrilleFactice main;
    ajoute(1, jour(2024, 1, 1), 10400, 30);
    main.remplit();
    frmPlein f;
    f.Form_Load();
    saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QStringLiteral("1,5"),
           QStringLiteral("48"));
    f.txtKilometrage_LostFocus();
    EXPECT_EQ(f.lblConsommation->text(), QStringLiteral("8,00") + Msg(239));
    f.cmdAppliquer_Click();
    // Apply keeps the window open for the next fill-up, its boxes emptied.
    EXPECT_FALSE(f.Decharge());
    EXPECT_TRUE(f.txtKilometrage->text().isEmpty());
    EXPECT_EQ(f.lblDenierKilometrage->text(), QStringLiteral("10800") + Msg(88));
    ASSERT_EQ(GLNbPleins, 2);
    EXPECT_FLOAT_EQ(GLLesPleins[1].consommation, 8.0f);
    EXPECT_EQ(main.reconstructions, 0);
    EXPECT_EQ(main.numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(main.grille.Row(), 2);

    // Valider with a failing check leaves the window open, even after a store.
    repondOk();
    f.txtKilometrage->setText(QStringLiteral("abc"));
    f.cmdValider_Click();
    EXPECT_FALSE(f.Decharge());
    saisit(f, jour(2024, 3, 1), QStringLiteral("11200"), QStringLiteral("40"), QStringLiteral("1,5"),
           QStringLiteral("60"));
    f.cmdAppliquer_Click();
    ASSERT_EQ(GLNbPleins, 3);
    // The close box is Cancel: the store brings the due check.
    f.close();
    EXPECT_TRUE(f.Decharge());
    EXPECT_EQ(main.controles, 1);
    EXPECT_EQ(GLIndexPlein, -1);
}

TEST_F(FenetrePleinTest, ChangerLaDateRecalculeLesAnciensEtNouveauxVoisins)
{
    GrilleFactice main;
    quatrePleins();
    main.remplit();
    // The second fill-up moves after the last one.
    GLIndexPlein = 1;
    frmPlein f;
    f.Form_Load();
    EXPECT_EQ(f.windowTitle(), Msg(258, QStringLiteral("2")));
    EXPECT_TRUE(f.cmdAppliquer->isHidden());
    EXPECT_FALSE(f.cmdSupprimer->isHidden());
    EXPECT_EQ(f.txtKilometrage->text(), QStringLiteral("10800"));
    f.ZebCbDate1->setValue(jour(2024, 5, 1));
    f.txtKilometrage->setText(QStringLiteral("12000"));
    f.cmdValider_Click();
    EXPECT_TRUE(f.Decharge());

    ASSERT_EQ(GLNbPleins, 4);
    EXPECT_DOUBLE_EQ(GLLesPleins[3].kilometrage, 12000);
    // Its old next now follows the first fill-up; its new previous is the last one.
    EXPECT_DOUBLE_EQ(GLLesPleins[1].kilometrage, 11200);
    EXPECT_DOUBLE_EQ(GLLesPleins[1].distance, 800);
    EXPECT_FLOAT_EQ(GLLesPleins[1].consommation, 4.5f);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distance, 400);
    EXPECT_DOUBLE_EQ(GLLesPleins[3].distance, 400);
    EXPECT_FLOAT_EQ(GLLesPleins[3].consommation, 8.0f);
    EXPECT_EQ(main.reconstructions, 1);
    EXPECT_EQ(main.grille.Row(), 4);
}

TEST_F(FenetrePleinTest, SupprimerUnePlageDeLignes)
{
    GrilleFactice main;
    ajoute(1, jour(2024, 1, 1), 10400, 30);
    // A fill-up whose vehicle no longer exists stays where it is.
    ajoute(9, jour(2024, 1, 15), 500, 20);
    ajoute(1, jour(2024, 2, 1), 10800, 32);
    ajoute(1, jour(2024, 3, 1), 11200, 36);
    ajoute(1, jour(2024, 4, 1), 11600, 40);
    ajoute(1, jour(2024, 5, 1), 12000, 40);
    recalculeChaine(1, 0);
    main.remplit();
    // The user sorted the grid the other way round: lines 2 to 4 show records 5, 4 and 3.
    GLColonneTriPlein = 2;
    GLTriCroissant = 0;
    main.grille.setRow(1);
    main.grille.setCol(1);
    main.grille.setColSel(1);
    main.grille.setSort(FlexGrid::kSortNumericDescending);

    ModeSaisie = 1;
    GLIndexPlein = 3;
    GLIndexReparation = 1;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    frmPlein f;
    f.Form_Load();
    EXPECT_TRUE(f.Decharge());
    EXPECT_EQ(dernierMessage(), Msg(611, QStringLiteral("2"), QStringLiteral("4")));
    EXPECT_EQ(main.controles, 0);

    ASSERT_EQ(GLNbPleins, 3);
    EXPECT_DOUBLE_EQ(GLLesPleins[0].kilometrage, 10400);
    EXPECT_EQ(GLLesPleins[1].idVehicule, 9);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].kilometrage, 12000);
    // The fill-up after the deleted ones counts from the one before them.
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distance, 1600);
    EXPECT_FLOAT_EQ(GLLesPleins[2].consommation, 2.5f);
    // The grid is back in record order and renumbered.
    EXPECT_EQ(main.numeros(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(FenetrePleinTest, SupprimerLaDerniereLigneEtLePleinOuvert)
{
    GrilleFactice main;
    ajoute(1, jour(2024, 1, 1), 10400, 30);
    ajoute(1, jour(2024, 2, 1), 10800, 30);
    main.remplit();

    // The delete button of the open fill-up asks for its line only.
    GLIndexPlein = 1;
    frmPlein ouvert;
    ouvert.Form_Load();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    ouvert.cmdSupprimer_Click();
    EXPECT_EQ(dernierMessage(), Msg(247) + QStringLiteral("2"));
    EXPECT_TRUE(ouvert.Decharge());
    ASSERT_EQ(GLNbPleins, 1);

    // The grid's last line goes too: the grid keeps only its header.
    ModeSaisie = 1;
    GLIndexPlein = 0;
    GLIndexReparation = 0;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    frmPlein f;
    f.Form_Load();
    EXPECT_EQ(GLNbPleins, 0);
    EXPECT_EQ(main.grille.Rows(), 1);

    // Without a data line there is nothing to ask.
    GLIndexPlein = -1;
    GLIndexReparation = -1;
    frmPlein vide;
    vide.Form_Load();
    EXPECT_TRUE(vide.Decharge());
}

TEST_F(FenetrePleinTest, OrdreDesVerifications)
{
    GLLesVehicules[1].secondReservoir = -1;
    struct Cas
    {
        const char *nom;
        std::function<void(frmPlein &)> prepare;
        int message;
        const char *focus;
    };
    const std::vector<Cas> cas = {
        {"vehicule", [](frmPlein &f) { f.cboVehicule->setEditText(QString()); }, 248, "cboVehicule"},
        {"parcours", [](frmPlein &f) { f.cboParcours->setEditText(QStringLiteral("  ")); }, 249, "cboParcours"},
        {"kilometrage avant quantite",
         [](frmPlein &f) {
             f.txtKilometrage->setText(QStringLiteral("abc"));
             f.txtLitre->setText(QStringLiteral("x"));
         },
         234, "txtKilometrage"},
        {"autre reservoir",
         [](frmPlein &f) {
             f.chkKmPremierReservoir->setChecked(true);
             f.txtKmPremierCarburant->setText(QStringLiteral("0"));
         },
         490, "txtKmPremierCarburant"},
        {"autre carburant", [](frmPlein &f) { f.optCarburantSecondaire->setChecked(true); }, 500, "cboCarburant"},
        {"quantite", [](frmPlein &f) { f.txtLitre->setText(QStringLiteral("x")); }, 237, "txtLitre"},
        {"montant", [](frmPlein &f) { f.txtMontant->setText(QStringLiteral("abc")); }, 245, "txtMontant"},
        {"prix", [](frmPlein &f) { f.txtPrix->setText(QStringLiteral("abc")); }, 246, "txtPrix"},
        {"additif", [](frmPlein &f) { f.txtAdditif->setText(QStringLiteral("z")); }, 694, "txtAdditif"},
        {"pays", [](frmPlein &f) { f.cboPays->setEditText(QStringLiteral("Nulle part")); }, 244, "cboPays"},
        {"departement", [](frmPlein &f) { f.cboDepartement->setEditText(QStringLiteral("Nord")); }, 243,
         "cboDepartement"},
        {"vehicule inconnu", [](frmPlein &f) { f.cboVehicule->setEditText(QStringLiteral("Twingo (ZZ)")); }, 241,
         nullptr},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        frmPlein f;
        f.Form_Load();
        saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QStringLiteral("1,5"),
               QStringLiteral("48"));
        c.prepare(f);
        Modal::clearAnswers();
        repondOk();
        f.cmdAppliquer_Click();
        EXPECT_EQ(dernierMessage(), QStringLiteral("\r\n") + Msg(c.message));
        if (c.focus) {
            EXPECT_TRUE(aLeFocus(f, f.findChild<QWidget *>(QString::fromLatin1(c.focus))));
        }
        EXPECT_EQ(GLNbPleins, 0);
        EXPECT_EQ(f.pleinEnregistre, 0);
    }
}

TEST_F(FenetrePleinTest, MontantManquantEnregistreAZeroApresAccord)
{
    frmPlein f;
    f.Form_Load();
    saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QString(), QStringLiteral("48"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdAppliquer_Click();
    EXPECT_EQ(dernierMessage(), QStringLiteral("\r\n") + Msg(251));
    EXPECT_EQ(GLNbPleins, 0);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.txtPrix->setText(QStringLiteral("?.??"));
    f.cmdAppliquer_Click();
    ASSERT_EQ(GLNbPleins, 1);
    EXPECT_FLOAT_EQ(GLLesPleins[0].prixUnitaire, 0);
    EXPECT_FLOAT_EQ(GLLesPleins[0].montant, 48);
}

TEST_F(FenetrePleinTest, MonnaieSecondaireEtNouvelleVille)
{
    frmPlein f;
    f.Form_Load();
    EXPECT_EQ(f.OptMonnaiePrincipale->text(), QStringLiteral("Euro"));
    EXPECT_EQ(f.optMonnaieSecondaire->text(), QStringLiteral("Franc"));
    saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QStringLiteral("3,125"),
           QStringLiteral("100"));
    f.optMonnaieSecondaire->setChecked(true);
    f.cboVille->setEditText(QStringLiteral(" Bayeux "));
    f.cmdAppliquer_Click();
    ASSERT_EQ(GLNbPleins, 1);
    EXPECT_NEAR(GLLesPleins[0].montant, 15.2449, 1e-4);
    EXPECT_NEAR(GLLesPleins[0].prixUnitaire, 3.125 / 6.55957, 1e-5);
    EXPECT_EQ(GLLesPleins[0].idVille, 2);
    EXPECT_EQ(GLLesVilles[2].nom.trimmed(), QStringLiteral("Bayeux"));
    EXPECT_EQ(GLProchainIdVille, 3);
    EXPECT_EQ(GLLesPleins[0].prixBaril, 0);
    EXPECT_EQ(f.txtBaril->text(), QStringLiteral("0"));
    // The list takes in the city just added.
    EXPECT_GE(f.cboVille->findText(QStringLiteral("Bayeux")), 0);
}

TEST_F(FenetrePleinTest, CuveDebiteeEtRemboursee)
{
    GLLesCuves[1] = {7, QStringLiteral("Cuve A"), 1, 1000, 5, 40};
    {
        frmPlein f;
        f.Form_Load();
        saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("40,6"), QStringLiteral("1"),
               QStringLiteral("40,6"));
        f.chkCuve->setChecked(true);
        f.cboCuve->setEditText(QStringLiteral("Cuve A (40 )"));
        repondOk();
        f.cmdAppliquer_Click();
        EXPECT_EQ(dernierMessage(), Msg(739, QStringLiteral("40")));
        EXPECT_EQ(GLNbPleins, 0);
        EXPECT_EQ(GLLesCuves[1].niveau, 40);

        // 40.5 rounds to 40: a level of 41 becomes 1, below the alert level.
        GLLesCuves[1].niveau = 41;
        f.txtLitre->setText(QStringLiteral("40,5"));
        repondOk();
        f.cmdAppliquer_Click();
        ASSERT_EQ(GLNbPleins, 1);
        EXPECT_EQ(GLLesCuves[1].niveau, 1);
        EXPECT_EQ(GLLesPleins[0].idCuve, 7);
        EXPECT_EQ(dernierMessage(), Msg(742, QStringLiteral("1"), QStringLiteral("Cuve A")));
        EXPECT_EQ(f.cboCuve->currentText(), QStringLiteral("Cuve A (1 )"));
        EXPECT_EQ(GLParcoursModifie, -1);
    }
    // Changing that fill-up to 41.4 litres takes only the difference (1), which the level holds.
    GLLesPleins[0].quantite = 40;
    GLIndexPlein = 0;
    frmPlein f;
    f.Form_Load();
    EXPECT_TRUE(f.chkCuve->isChecked());
    f.txtLitre->setText(QStringLiteral("41,4"));
    repondOk(); // the level, now 0, is below the alert level
    f.cmdAppliquer_Click();
    EXPECT_EQ(GLLesCuves[1].niveau, 0);
    EXPECT_FLOAT_EQ(GLLesPleins[0].quantite, 41.4f);
}

TEST_F(FenetrePleinTest, PanneauDesChampsSupplementaires)
{
    GLLesChamps[1].id = 1;
    GLLesChamps[1].nom = QStringLiteral("Pression");
    GLLesChamps[1].type = 0;
    GLLesChamps[2].id = 2;
    GLLesChamps[2].nom = QStringLiteral("Station");
    GLLesChamps[2].type = 2;
    GLLesChamps[2].valeurs = GrowableArray<FixedText<30>>(3);
    GLLesChamps[2].valeurs[0] = QStringLiteral("Total");
    GLLesChamps[2].valeurs[1] = QStringLiteral("Total");
    GLLesChamps[2].valeurs[2] = QStringLiteral("Esso");
    GLLesChamps[3].id = 3;
    GLLesChamps[3].nom = QStringLiteral("Heure");
    GLLesChamps[3].type = 3;
    GLNbChamps = 3;
    GLLesVehicules[1].champsPlein[1] = {1, QStringLiteral("2,5")};
    GLLesVehicules[1].champsPlein[2] = {2, QString()};
    GLAfficheChampSupplementaire = 1;

    frmPlein f;
    f.Form_Load();
    EXPECT_TRUE(f.cmdPlus->isChecked());
    EXPECT_EQ(f.width(), f.largeurInitiale + f.fraChampSupplementaire->width() + px(150));
    EXPECT_EQ(f.lblChamp[1]->y(), py(390));
    EXPECT_EQ(f.lblChamp[2]->y(), py(740));
    EXPECT_EQ(f.lblChamp[3]->y(), py(1090));
    ASSERT_NE(f.cboChamp[2], nullptr);
    EXPECT_EQ(f.cboChamp[2]->count(), 2);
    EXPECT_EQ(f.cboChamp[2]->itemText(0), QStringLiteral("Esso"));
    ASSERT_NE(f.txtChamp[3], nullptr);
    EXPECT_EQ(f.txtChamp[1]->text(), QStringLiteral("2,5"));
    EXPECT_FALSE(f.lblChamp[3]->isEnabled());

    // A list value the definition lacks joins it when the fill-up is stored.
    saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QStringLiteral("1,5"),
           QStringLiteral("48"));
    f.cboChamp[2]->setEditText(QStringLiteral("Shell"));
    f.cmdAppliquer_Click();
    ASSERT_EQ(GLNbPleins, 1);
    ASSERT_EQ(GLLesPleins[0].champs.ubound(), 2);
    EXPECT_EQ(GLLesPleins[0].champs[1].libelle.trimmed(), QStringLiteral("2,5"));
    EXPECT_EQ(GLLesPleins[0].champs[2].libelle.trimmed(), QStringLiteral("Shell"));
    EXPECT_EQ(GLLesChamps[2].valeurs.ubound(), 3);

    f.cmdPlus->setChecked(false);
    f.cmdPlus_Click();
    EXPECT_EQ(f.width(), f.largeurInitiale);

    // Opened near the right edge, the wider window stays whole on the screen.
    const QRect zone = f.screen()->availableGeometry();
    f.move(zone.right() - f.width(), zone.top());
    f.cmdPlus->setChecked(true);
    f.cmdPlus_Click();
    EXPECT_TRUE(zone.contains(f.geometry())) << f.x() << " " << f.width() << " " << zone.width();
}

TEST_F(FenetrePleinTest, UnChampNumeriqueVideNeBloquePasLePlein)
{
    GLLesChamps[1].id = 1;
    GLLesChamps[1].nom = QStringLiteral("Température extérieure (°C)");
    GLLesChamps[1].type = 0;
    GLNbChamps = 1;
    GLLesVehicules[1].champsPlein[1] = {1, QString()};

    frmPlein f;
    f.Form_Load();
    saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QStringLiteral("1,5"),
           QStringLiteral("48"));
    // A letter in the field is refused with the field's name...
    f.txtChamp[1]->setText(QStringLiteral("doux"));
    repondOk();
    f.cmdAppliquer_Click();
    EXPECT_EQ(GLNbPleins, 0);
    EXPECT_EQ(dernierMessage(), QStringLiteral("« Température extérieure (°C) » : ") + Msg(588));
    // ...an empty one is no value at all.
    f.txtChamp[1]->clear();
    f.cmdAppliquer_Click();
    ASSERT_EQ(GLNbPleins, 1);
    EXPECT_EQ(GLLesPleins[0].champs[1].libelle.trimmed(), QString());
}

TEST_F(FenetrePleinTest, ModeInsertionEtModeDuChercheur)
{
    GrilleFactice main;
    ajoute(1, jour(2024, 1, 1), 10400, 30);
    main.remplit();
    ModeSaisie = 2;
    {
        frmPlein f;
        f.Form_Load();
        saisit(f, jour(2024, 2, 1), QStringLiteral("10800"), QStringLiteral("32"), QStringLiteral("1,5"),
               QStringLiteral("48"));
        f.txtKilometrage_LostFocus();
        // Nothing is computed while typing in insert mode.
        EXPECT_EQ(f.lblConsommation->text(), QStringLiteral("??"));
        f.cmdAppliquer_Click();
    }
    ASSERT_EQ(GLNbPleins, 2);
    EXPECT_FLOAT_EQ(GLLesPleins[1].consommation, 8.0f);
    EXPECT_EQ(main.reconstructions, 1);

    ModeSaisie = 4;
    GLIndexPlein = 1;
    frmPlein f;
    f.Form_Load();
    EXPECT_TRUE(f.cmdAppliquer->isHidden());
    EXPECT_FALSE(f.cmdSupprimer->isEnabled());
    EXPECT_EQ(f.lblDistance->text(), QStringLiteral("400") + Msg(88));
    EXPECT_EQ(f.lblCout->text(), QStringLiteral("0,12 Euro") + Msg(259));
}

TEST_F(FenetrePleinTest, PieceJointe)
{
    QTemporaryDir dossier;
    const QString script = dossier.path() + QStringLiteral("/lancer.desktop");
    const QString programme = dossier.path() + QStringLiteral("/outil");
    const QString document = dossier.path() + QStringLiteral("/facture.pdf");
    const QString texte = dossier.path() + QStringLiteral("/notes.txt");
    for (const QString &chemin : {script, programme, document, texte}) {
        QFile file(chemin);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(chemin == programme ? "#!/bin/sh\necho\n" : "donnees");
    }
    QFile(programme).setPermissions(QFile::permissions(programme) | QFileDevice::ExeOwner);
    QFile(texte).setPermissions(QFile::permissions(texte) | QFileDevice::ExeOwner);
    EXPECT_TRUE(PieceJointeExecutable(script));
    EXPECT_TRUE(PieceJointeExecutable(programme));
    EXPECT_FALSE(PieceJointeExecutable(document));
    // A file of a Windows disk has the execute bit without being a program.
    EXPECT_FALSE(PieceJointeExecutable(texte));

    ajoute(1, jour(2024, 1, 1), 10400, 30).pieceJointe = programme;
    GLIndexPlein = 0;
    frmPlein f;
    f.Form_Load();
    EXPECT_EQ(f.lblURL->text(), programme);
    EXPECT_TRUE(f.lblURL->font().underline());
    repondOk();
    f.lblURL_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(dernierMessage(), Msg(628, programme));

    // A document is opened only once the user has seen its path.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    GLLesPleins[0].pieceJointe = document;
    GLIndexPlein = 0;
    frmPlein g;
    g.Form_Load();
    g.lblURL_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(dernierMessage(), Msg(627, document));

    // Right button: removed after a Yes.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    g.lblURL_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(g.lblURL->text(), Msg(637));
    EXPECT_FALSE(g.lblURL->font().underline());

    // Left button without one: the chosen file becomes the attachment.
    Modal::queueAnswer(QStringLiteral("OpenFile"), document);
    g.lblURL_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(g.lblURL->text(), document);
}

TEST_F(FenetrePleinTest, MoyennesEtCalculatrice)
{
    frmPlein f;
    f.Form_Load();
    // Without any fill-up: message 232 only.
    repondOk();
    f.cmdMoyenne_Click();
    EXPECT_EQ(dernierMessage(), Msg(232));

    const int annee = QDate::currentDate().year();
    tPlein &a = ajoute(1, jour(annee - 1, 3, 1), 10500, 40);
    a.distance = 500;
    frmPlein g;
    g.Form_Load();
    EXPECT_EQ(g.lblDenierKilometrage->text(), QStringLiteral("10500") + Msg(88));
    g.cmdMoyenne_Click();
    EXPECT_EQ(g.txtKilometrage->text(), QStringLiteral("11000"));
    EXPECT_EQ(g.txtLitre->text(), QStringLiteral("40,000"));
    EXPECT_EQ(g.txtPrix->text(), QStringLiteral("1,500"));
    EXPECT_EQ(g.lblConsommation->text(), QStringLiteral("8,00") + Msg(239));

    GLCalculatrice = QStringLiteral("/nulle/part/calculatrice");
    repondOk();
    g.cmdCalc_Click();
    EXPECT_EQ(dernierMessage(), Msg(233));
}

// The averages' odometer less the previous one leaves binary noise past the
// decimals; the distance is shown without it, as is a stored distance.
TEST_F(FenetrePleinTest, DistanceSansBruitDeCalcul)
{
    struct Cas
    {
        double precedent;
        double moyenne;
        QString distance;
    };
    const Cas cas[] = {
        {115191, 809.82, QStringLiteral("809,82")},
        {98765.5, 303.77, QStringLiteral("303,77")},
        {10500, 500, QStringLiteral("500")},
        {20000.25, 300.5, QStringLiteral("300,5")},
    };
    const int annee = QDate::currentDate().year();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.distance.toStdString());
        GLNbPleins = 0;
        GLLesPleins.assign(1, tPlein{});
        ajoute(1, jour(annee - 1, 3, 1), c.precedent, 40).distance = c.moyenne;
        frmPlein f;
        f.Form_Load();
        f.cmdMoyenne_Click();
        EXPECT_EQ(f.lblDistance->text(), c.distance + Msg(88));
    }

    // A stored distance worked out from two readings kept to two decimals.
    GLLesVehicules[1].nbDecimales = 2;
    GLNbPleins = 0;
    GLLesPleins.assign(1, tPlein{});
    ajoute(1, jour(annee - 1, 3, 1), 115191, 40);
    ajoute(1, jour(annee - 1, 4, 1), 116000.82, 40);
    updatePlein(0, GLNbPleins - 1);
    GLIndexPlein = 1;
    frmPlein f;
    f.Form_Load();
    EXPECT_EQ(f.lblDistance->text(), QStringLiteral("809,82") + Msg(88));
}

TEST_F(FenetrePleinTest, SaisieAuClavierDansLesListes)
{
    frmPlein f;
    f.Form_Load();
    f.parcoursChoisi = 0;
    // Typing completes from the list, which is a choice of the trip type.
    f.cboParcours->setEditText(QString());
    QTest::keyClicks(f.cboParcours, QStringLiteral("mi"));
    EXPECT_EQ(f.cboParcours->currentText(), QStringLiteral("Mixte"));
    EXPECT_EQ(f.parcoursChoisi, -1);
    EXPECT_EQ(f.typeParcours.id, 6);
    // A later date change proposes nothing any more.
    f.ZebCbDate1->setValue(jour(2020, 1, 2));
    f.ZebCbDate1_LostFocus();
    EXPECT_EQ(f.cboParcours->currentText(), QStringLiteral("Mixte"));

    // The city and the comment warn as they pass their lengths, not before.
    const struct
    {
        QWidget *boite;
        int longueur;
    } limites[] = {{f.cboVille, 30}, {f.txtCommentaire, 255}};
    for (const auto &l : limites) {
        Modal::clearAnswers();
        if (auto *ville = qobject_cast<QComboBox *>(l.boite))
            ville->setEditText(QString(l.longueur - 1, QLatin1Char('a')));
        else
            f.txtCommentaire->setPlainText(QString(l.longueur - 1, QLatin1Char('a')));
        QTest::keyClick(l.boite, Qt::Key_End);
        QTest::keyClick(l.boite, Qt::Key_B);
        EXPECT_TRUE(Modal::shownPrompts().isEmpty()) << l.longueur;
        repondOk();
        QTest::keyClick(l.boite, Qt::Key_C);
        EXPECT_EQ(dernierMessage(), GMsg(11, QString::number(l.longueur))) << l.longueur;
    }
}

TEST_F(FenetrePleinTest, OptionsDeCarburantEtDeCuve)
{
    GLLesVehicules[1].secondReservoir = -1;
    GLLesCuves[1] = {7, QStringLiteral("Fioul maison"), 1, 1000, 5, 400};
    GLLesCuves[2] = {8, QStringLiteral("Citerne"), 5, 1000, 5, 400}; // a fuel no list holds
    frmPlein f;
    f.Form_Load();
    // The partial box and the other-tank box exclude each other.
    f.optPleinPartiel->setChecked(true);
    EXPECT_FALSE(f.chkKmPremierReservoir->isEnabled());
    f.optPleinPartiel->setChecked(false);
    EXPECT_TRUE(f.chkKmPremierReservoir->isEnabled());
    f.chkKmPremierReservoir->setChecked(true);
    EXPECT_FALSE(f.optPleinPartiel->isEnabled());
    EXPECT_TRUE(f.txtKmPremierCarburant->isEnabled());
    // The second tank: no partial fill-up.
    f.optPleinSecondReservoir->setChecked(true);
    EXPECT_FALSE(f.optPleinPartiel->isEnabled());
    EXPECT_FALSE(f.chkKmPremierReservoir->isChecked());

    // A tank of the vehicle's own fuel selects and locks the main fuel.
    f.chkCuve->setChecked(true);
    f.cboCuve->setCurrentIndex(f.cboCuve->findText(QStringLiteral("Fioul maison (400 )")));
    f.cboCuve_Click();
    EXPECT_TRUE(f.optCarburantPrincipal->isChecked());
    EXPECT_FALSE(f.optCarburantPrincipal->isEnabled());
    // A tank whose fuel is not in the list: message 883, the options stay enabled.
    f.chkCuve->setChecked(false);
    f.chkCuve->setChecked(true);
    f.optCarburantPrincipal->setEnabled(true);
    f.optCarburantSecondaire->setEnabled(true);
    f.cboCuve->setCurrentIndex(f.cboCuve->findText(QStringLiteral("Citerne (400 )")));
    repondOk();
    f.cboCuve_Click();
    EXPECT_EQ(dernierMessage(), QStringLiteral("\r\n") + Msg(883, QStringLiteral("Citerne")));
    EXPECT_TRUE(f.optCarburantSecondaire->isChecked());
    EXPECT_TRUE(f.optCarburantPrincipal->isEnabled());

    // A vehicle without fuel: 0 in the three boxes, the fuel controls off.
    GLLesVehicules[2].sansCarburant = -1;
    f.cboVehicule->setEditText(QStringLiteral("Kangoo (CD-456)"));
    f.cboVehicule_Click();
    EXPECT_EQ(f.txtLitre->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtMontant->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.frmCarburant->isEnabled());
    EXPECT_FALSE(f.txtPrix->isEnabled());
}

// Passing through the tank box of a stored fill-up chooses nothing: the
// partial mark and the other options stay as stored.
TEST_F(FenetrePleinTest, TraverserLaCuveNeLaChoisitPas)
{
    GLLesCuves[1] = {7, QStringLiteral("Fioul maison"), 1, 1000, 5, 400};
    GLLesCuves[2] = {8, QStringLiteral("Abri"), 1, 1000, 5, 300}; // listed first
    ajoute(1, jour(2024, 1, 1), 10400, 30);
    ajoute(1, jour(2024, 2, 1), 10800, 20, -1).idCuve = 7;
    updatePlein(0, GLNbPleins - 1);
    GLIndexPlein = 1;
    frmPlein f;
    f.Form_Load();
    ASSERT_EQ(f.cboCuve->currentText(), QStringLiteral("Fioul maison (400 )"));
    ASSERT_TRUE(f.optPleinPartiel->isChecked());
    f.cboCuve->lineEdit()->editingFinished(); // the box loses the focus
    EXPECT_TRUE(f.optPleinPartiel->isChecked());
}

// Passing through the date of a stored fill-up keeps its trip type: the
// proposal, measured from the vehicle's last fill-up, is for a date or a
// vehicle the user changes.
TEST_F(FenetrePleinTest, TraverserLaDateGardeLeParcoursEnregistre)
{
    quatrePleins();
    GLLesPleins[2].idTypeParcours = 6;
    GLIndexPlein = 2;
    frmPlein f;
    f.Form_Load();
    ASSERT_EQ(f.cboParcours->currentText(), QStringLiteral("Mixte"));
    f.ZebCbDate1_LostFocus();
    EXPECT_EQ(f.cboParcours->currentText(), QStringLiteral("Mixte"));
    // A day before the vehicle's last fill-up: a town trip.
    f.ZebCbDate1->setValue(jour(2024, 3, 31));
    f.ZebCbDate1_LostFocus();
    EXPECT_EQ(f.cboParcours->currentText(), QStringLiteral("Ville"));
}

// The Enter key that closes a message comes up in the box that had the focus
// before it: that is no typing there, and must not choose the entry again and
// so bring the same message back, again and again.
TEST_F(FenetrePleinTest, LaToucheQuiFermeUnMessageNeRejouePasLeChoix)
{
    GLLesCuves[1] = {8, QStringLiteral("Citerne"), 5, 1000, 5, 400}; // a fuel no list holds
    frmPlein f;
    f.Form_Load();
    f.chkCuve->setChecked(true);
    f.cboCuve->setCurrentIndex(f.cboCuve->findText(QStringLiteral("Citerne (400 )")));
    repondOk();
    QKeyEvent relachee(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.cboCuve, &relachee);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    // A key typed in the box still completes and chooses.
    QTest::keyClick(f.cboCuve, Qt::Key_End);
    EXPECT_EQ(dernierMessage(), QStringLiteral("\r\n") + Msg(883, QStringLiteral("Citerne")));
    // So do keys that overlap, as they do under quick fingers.
    f.parcoursChoisi = 0;
    f.cboParcours->setEditText(QString());
    QTest::keyPress(f.cboParcours, Qt::Key_M);
    QTest::keyPress(f.cboParcours, Qt::Key_I);
    QTest::keyRelease(f.cboParcours, Qt::Key_M);
    QTest::keyRelease(f.cboParcours, Qt::Key_I);
    EXPECT_EQ(f.cboParcours->currentText(), QStringLiteral("Mixte"));
    EXPECT_EQ(f.parcoursChoisi, -1);
}

TEST_F(FenetrePleinTest, ChangerDeVehiculeRecalculeLaChaineDeLAncien)
{
    GrilleFactice main;
    ajoute(1, jour(2024, 1, 1), 10400, 30);
    ajoute(2, jour(2024, 1, 15), 50500, 40);
    ajoute(1, jour(2024, 2, 1), 10800, 32);
    ajoute(1, jour(2024, 3, 1), 11200, 36);
    ajoute(2, jour(2024, 3, 15), 51500, 60);
    ajoute(1, jour(2024, 4, 1), 11600, 40);
    updatePlein(0, GLNbPleins - 1);
    main.remplit();
    ASSERT_DOUBLE_EQ(GLLesPleins[4].distance, 1000);

    // The Clio's fill-up of February was the Kangoo's.
    GLIndexPlein = 2;
    frmPlein f;
    f.Form_Load();
    f.txtKilometrage->setText(QStringLiteral("51000"));
    f.cboVehicule->setEditText(QStringLiteral("Kangoo (CD-456)"));
    f.cboVehicule_Click();
    f.cmdValider_Click();
    EXPECT_TRUE(f.Decharge());

    ASSERT_EQ(GLNbPleins, 6);
    EXPECT_EQ(GLLesPleins[2].idVehicule, 2);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distance, 500);
    EXPECT_FLOAT_EQ(GLLesPleins[2].consommation, 6.4f);
    // The Clio's next fill-up now counts from January...
    EXPECT_DOUBLE_EQ(GLLesPleins[3].distance, 800);
    EXPECT_FLOAT_EQ(GLLesPleins[3].consommation, 4.5f);
    EXPECT_DOUBLE_EQ(GLLesPleins[5].distance, 400);
    // ... and the Kangoo's from the moved one.
    EXPECT_DOUBLE_EQ(GLLesPleins[4].distance, 500);
    EXPECT_FLOAT_EQ(GLLesPleins[4].consommation, 12.0f);
}

TEST_F(FenetrePleinTest, DistancesDuSecondReservoirEtDeLAutreReservoirPendantLaSaisie)
{
    GrilleFactice main;
    GLLesVehicules[1].secondReservoir = -1;
    GLLesVehicules[1].consommationMax = 30;
    // A full main tank, then a full second tank of which 120 km ran on the main one.
    ajoute(1, jour(2024, 1, 1), 10000, 35);
    tPlein &second = ajoute(1, jour(2024, 1, 10), 10300, 20);
    second.pleinSecondReservoir = -1;
    second.distanceAutreReservoir = 120;
    main.remplit();

    frmPlein f;
    f.Form_Load();
    ASSERT_TRUE(f.optPleinSecondReservoir->isEnabled());
    saisit(f, jour(2024, 2, 1), QStringLiteral("10500"), QStringLiteral("40"), QStringLiteral("1,5"),
           QStringLiteral("60"));
    f.txtKilometrage_LostFocus();
    // The main tank's run: 200 km since the second tank's fill-up and the 120 km run on it before.
    EXPECT_EQ(f.lblDistance->text(), QStringLiteral("320") + Msg(88));
    EXPECT_EQ(f.lblConsommation->text(), QStringLiteral("12,50") + Msg(239));

    // 50 km of this run were on the other tank.
    f.chkKmPremierReservoir->setChecked(true);
    f.chkKmPremierReservoir_Click();
    f.txtKmPremierCarburant->setText(QStringLiteral("50"));
    f.txtKmPremierCarburant_LostFocus();
    EXPECT_EQ(f.lblDistance->text(), QStringLiteral("270") + Msg(88));
    EXPECT_EQ(f.lblConsommation->text(), QStringLiteral("14,81") + Msg(239));

    // More than the whole run on the other tank: message 491.
    repondOk();
    f.txtKmPremierCarburant->setText(QStringLiteral("250"));
    f.txtKmPremierCarburant_LostFocus();
    EXPECT_EQ(dernierMessage(), QStringLiteral("\r\n") + Msg(491));

    // A full second tank instead: its own run from the last second-tank fill-up.
    f.optPleinSecondReservoir->setChecked(true);
    f.OptionsCarburant();
    EXPECT_FALSE(f.chkKmPremierReservoir->isChecked());
    EXPECT_EQ(f.lblDistance->text(), QStringLiteral("200") + Msg(88));
    EXPECT_EQ(f.lblConsommation->text(), QStringLiteral("20,00") + Msg(239));
    // The spare record lent to the sum is left as it was.
    EXPECT_EQ(GLLesPleins[GLNbPleins].idVehicule, 0);
    EXPECT_EQ(GLLesPleins[GLNbPleins].pleinSecondReservoir, 0);
    f.cmdAnnuler_Click();
}

// A store that moves one fill-up hands the move to the main window, which
// changes only the grid rows that differ; the grid is not rebuilt.
TEST_F(FenetrePleinTest, UnPleinDeplaceVaALaGrilleSansReconstruction)
{
    GrilleFactice main;
    quatrePleins();
    main.remplit();
    std::vector<std::pair<int32_t, int32_t>> deplacements;
    mainWindowLink.deplaceLigneGrillePlein = [&](int32_t de, int32_t vers) {
        deplacements.emplace_back(de, vers);
        main.remplit();
    };
    const auto enregistre = [](OleDate date, const QString &km) {
        frmPlein f;
        f.Form_Load();
        saisit(f, date, km, QStringLiteral("30"), QStringLiteral("1,5"), QStringLiteral("45"));
        f.cmdAppliquer_Click();
    };
    // A new fill-up in the middle comes from the end of the table.
    enregistre(jour(2024, 2, 15), QStringLiteral("11000"));
    // The one of February dated in May.
    GLIndexPlein = 1;
    enregistre(jour(2024, 5, 1), QStringLiteral("12000"));
    // Insert mode: the grid follows even when the new fill-up stays last.
    ModeSaisie = 2;
    enregistre(jour(2024, 6, 1), QStringLiteral("12400"));
    ModeSaisie = 0;

    using D = std::pair<int32_t, int32_t>;
    EXPECT_EQ(deplacements, (std::vector<D>{D{4, 2}, D{1, 4}, D{5, 5}}));
    EXPECT_EQ(main.reconstructions, 0);
    ASSERT_EQ(GLNbPleins, 6);
    EXPECT_DOUBLE_EQ(GLLesPleins[1].kilometrage, 11000);
    EXPECT_DOUBLE_EQ(GLLesPleins[4].kilometrage, 12000);
}

// The crude price and rate come later than the click: the boxes stay red
// until they are in, then take them; a click meanwhile asks nothing more.
TEST_F(FenetrePleinTest, ActualiserAttendLesValeursSansRetenirLaFenetre)
{
    std::vector<std::function<void()>> demandes;
    applicationLink.getInternetData = [&demandes](int16_t avertir, std::function<void()> fini) {
        EXPECT_EQ(avertir, -1);
        demandes.push_back(std::move(fini));
    };
    GLDernierPrixBaril = QStringLiteral("70,1");
    GLDernierTauxChange.clear();
    frmPlein f;
    f.Form_Load();
    const QColor fond = f.txtBaril->palette().color(QPalette::Base);
    f.cmdActualiser_Click();
    f.cmdActualiser_Click();
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(f.txtBaril->palette().color(QPalette::Base), QColor(255, 0, 0));

    GLDernierPrixBaril = QStringLiteral("81,25");
    GLDernierTauxChange = QStringLiteral("0,9214");
    demandes.front()();
    EXPECT_EQ(f.txtBaril->text(), QStringLiteral("81,25"));
    EXPECT_EQ(f.txtChange->text(), QStringLiteral("0,9214"));
    EXPECT_EQ(f.txtBaril->palette().color(QPalette::Base), fond);
    // A window closed before the answer is left alone.
    {
        frmPlein g;
        g.Form_Load();
        g.cmdActualiser_Click();
    }
    ASSERT_EQ(demandes.size(), 2u);
    demandes.back()();

    applicationLink = ApplicationLink{};
    GLDernierPrixBaril.clear();
    GLDernierTauxChange.clear();
}

// A date before the last fill-up is left in the date box from its calendar;
// the calendar, opened again, is clicked on its year. That click is no
// leaving of the date: no message comes while the calendar is open (it came,
// closed the calendar, which was deleted under the click, and the program
// ended). The date is checked when the box is left, as it always was.
TEST_F(FenetrePleinTest, UnClicDansLeCalendrierOuvertNeQuittePasLaDate)
{
    quatrePleins();
    frmPlein f;
    f.Form_Load();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ZebCbDate *date = f.ZebCbDate1;
    date->textBox()->setFocus(Qt::TabFocusReason);
    const auto calendrier = [] { return qobject_cast<frmCalendrier *>(QApplication::activePopupWidget()); };
    QTest::mouseClick(date->dropButton(), Qt::LeftButton);
    frmCalendrier *ouvert = calendrier();
    ASSERT_NE(ouvert, nullptr);
    for (int pas = 0; pas < 1000 && date->Value() >= jour(2024, 4, 1); ++pas)
        QTest::mouseClick(ouvert, Qt::LeftButton, {}, ouvert->arrowRect(0).center());
    const OleDate choisie = date->Value();
    ASSERT_LT(choisie, jour(2024, 4, 1));
    QTest::keyClick(ouvert, Qt::Key_Escape);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());

    // The message, when it comes, takes the activation: an open calendar
    // closes while it waits.
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), promptTakesActivation);
    QTest::mouseClick(date->dropButton(), Qt::LeftButton);
    QPointer<frmCalendrier> rouvert = calendrier();
    ASSERT_FALSE(rouvert.isNull());
    QTest::mouseClick(rouvert, Qt::LeftButton, {}, rouvert->yearLabelRect().center());
    ASSERT_FALSE(rouvert.isNull());
    EXPECT_TRUE(rouvert->yearEditorOpen());
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    EXPECT_EQ(date->Value(), choisie);

    QTest::keyClick(rouvert, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rouvert.isNull());
    f.txtKilometrage->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(dernierMessage().contains(Msg(230))) << dernierMessage().toStdString();
    EXPECT_EQ(date->Value(), Ole::today());
}

// A whole date typed into the date box, however the box was entered, is the
// fill-up's date: shown, checked against the last fill-up without a message,
// and stored.
TEST_F(FenetrePleinTest, UneDateTapeeEntiereEstLaDateDuPlein)
{
    GrilleFactice main;
    quatrePleins();
    main.remplit();
    enum class Entree { Tab, ClicJour, ClicMois, ClicAnnee, ClicApresLeTexte };
    struct Cas
    {
        Entree entree;
        const char *tape;
        QDate attendue;
    } cas[] = {
        {Entree::Tab, "01/05/2024", {2024, 5, 1}},      {Entree::Tab, "2/5/2024", {2024, 5, 2}},
        {Entree::ClicJour, "03/05/2024", {2024, 5, 3}}, {Entree::ClicApresLeTexte, "4/5/2024", {2024, 5, 4}},
        {Entree::ClicMois, "05/05/2024", {2024, 5, 5}}, {Entree::ClicAnnee, "6.5.2024", {2024, 5, 6}},
    };
    double km = 11600;
    for (const Cas &c : cas) {
        frmPlein f;
        f.Form_Load();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto *boite = static_cast<ZebTextBox *>(f.ZebCbDate1->textBox());
        f.cboParcours->setFocus(Qt::TabFocusReason);
        if (c.entree == Entree::Tab) {
            boite->setFocus(Qt::TabFocusReason);
        } else {
            const int x = c.entree == Entree::ClicJour    ? boite->charX(1)
                          : c.entree == Entree::ClicMois  ? boite->charX(4)
                          : c.entree == Entree::ClicAnnee ? boite->charX(8)
                                                          : boite->charX(static_cast<int>(boite->text().size())) + 6;
            QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(x, boite->height() / 2));
        }
        QTest::keyClicks(boite, QString::fromLatin1(c.tape));
        QTest::keyClick(boite, Qt::Key_Tab);
        EXPECT_FALSE(boite->hasFocus()) << c.tape;
        EXPECT_EQ(boite->text().toStdString(), c.attendue.toString(QStringLiteral("dd/MM/yyyy")).toStdString())
            << c.tape;
        EXPECT_TRUE(Modal::shownPrompts().isEmpty()) << c.tape << ": " << dernierMessage().toStdString();
        km += 400;
        f.txtKilometrage->setText(QString::number(km));
        f.txtLitre->setText(QStringLiteral("30"));
        f.txtPrix->setText(QStringLiteral("1,5"));
        f.txtMontant->setText(QStringLiteral("45"));
        f.cmdValider_Click();
        ASSERT_TRUE(f.Decharge()) << c.tape;
        EXPECT_EQ(Ole::toDate(GLLesPleins[GLNbPleins - 1].datePlein).toString(Qt::ISODate).toStdString(),
                  c.attendue.toString(Qt::ISODate).toStdString())
            << c.tape;
        EXPECT_DOUBLE_EQ(GLLesPleins[GLNbPleins - 1].kilometrage, km);
    }
}
