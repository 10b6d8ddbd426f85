// The main window's vehicle and group selector and the display filter's
// inputs: the drop-down check lists, their shared buttons, N and the dates.
#include "FenetreFixture_test.h"

#include "datecombo/ZebCbDate.h"
#include "platform/ZebButton6.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <functional>

namespace {

class SelectionTest : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        GLLibelleTousVehicules = Msg(30);
        GLLibelleSelectionMultiple = Msg(254);
        GLIgnorerFocusVehicule = 0;
        GLNombrePleinAfficher = 10;
        GLNombreDepenseAfficher = 10;
    }
    void TearDown() override
    {
        GLIgnorerFocusVehicule = 0;
        GLAfficherPlein = 0;
        GLAfficherDepense = 0;
        FenetreTest::TearDown();
    }

    // Clio (2 fill-ups, 1 expense), Kangoo (1 and 1) and, from three on, Twingo with none.
    void vehicules(int nombre)
    {
        resetRecordStore();
        vehicule(1, 1, QStringLiteral("Clio"));
        if (nombre >= 2)
            vehicule(2, 2, QStringLiteral("Kangoo"));
        if (nombre >= 3)
            vehicule(3, 3, QStringLiteral("Twingo"));
        ajoutePleins(
            {plein(1, jour(2024, 1, 1), 1000), plein(2, jour(2024, 1, 5), 5000), plein(1, jour(2024, 2, 1), 1500)});
        ajouteDepenses({depense(1, jour(2024, 1, 10)), depense(2, jour(2024, 3, 1))});
        RefreshGrille(-1);
        RefreshGrille(0);
    }

    QListWidget *liste() const { return fenetre->lstVehicule; }
    int ligne(const QString &debut) const
    {
        for (int i = 0; i < liste()->count(); ++i)
            if (liste()->item(i)->text().startsWith(debut))
                return i;
        return -1;
    }
    void coche(const QString &debut, bool etat) { setItemSelected(liste(), ligne(debut), etat); }
    bool estCoche(const QString &debut) const { return isItemSelected(liste(), ligne(debut)); }
    bool ouverte(QWidget *w) const { return !w->isHidden(); }

    void deuxGroupes()
    {
        GLLesGroupes[1].nom = QStringLiteral("Utilitaires");
        GLLesGroupes[1].idVehicules[1] = 2;
        GLLesGroupes[2].nom = QStringLiteral("Citadines");
        GLLesGroupes[2].idVehicules[1] = 1;
    }
    void montre()
    {
        fenetre->show();
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    }
};

TEST_F(SelectionTest, ResumeDuChoixEtGrilles)
{
    struct Cas
    {
        int vehicules;
        std::vector<bool> coches; // Clio, Kangoo, Twingo
        QString resume;
        int lignesPleins;
        int lignesDepenses;
    };
    const Cas cas[] = {
        {2, {true, true}, Msg(30), 4, 3},
        {1, {true}, Msg(30), 3, 2},
        {2, {true, false}, QStringLiteral("Clio (AB-1)"), 3, 2},
        {3, {true, true, false}, Msg(254), 4, 3},
        {2, {false, false}, QString(), 1, 1},
    };
    const QString noms[] = {QStringLiteral("Clio"), QStringLiteral("Kangoo"), QStringLiteral("Twingo")};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.resume.toStdString() + " / " + std::to_string(c.vehicules));
        vehicules(c.vehicules);
        fenetre->cboVehicule_GotFocus();
        ASSERT_EQ(fenetre->listeOuverte, 1);
        ASSERT_TRUE(ouverte(liste()));
        for (ZebButton6 *b :
             {fenetre->cmdAnnuler, fenetre->cmdOK, fenetre->cmdSelectionner, fenetre->cmdDeselectionner}) {
            EXPECT_TRUE(ouverte(b)) << b->objectName().toStdString();
            // Nothing of the display filter covers a button: a click reaches it.
            const QObjectList freres = b->parentWidget()->children();
            for (qsizetype i = freres.indexOf(b) + 1; i < freres.size(); ++i) {
                auto *w = qobject_cast<QWidget *>(freres[i]);
                if (w && !w->isHidden()) {
                    EXPECT_FALSE(w->geometry().contains(b->geometry().center()))
                        << w->objectName().toStdString() << " covers " << b->objectName().toStdString();
                }
            }
        }
        // The buttons stand at the right edge of the summary box.
        EXPECT_EQ(fenetre->cmdOK->x(), fenetre->cbovehicule->geometry().right() + 1);
        for (std::size_t i = 0; i < c.coches.size(); ++i)
            coche(noms[i], c.coches[i]);
        fenetre->cmdOK_Click();
        EXPECT_EQ(fenetre->cbovehicule->text(), c.resume);
        EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), c.lignesPleins);
        EXPECT_EQ(fenetre->MSFlexGridReparation->Rows(), c.lignesDepenses);
        EXPECT_EQ(fenetre->listeOuverte, 0);
        EXPECT_FALSE(ouverte(liste()));
        EXPECT_FALSE(ouverte(fenetre->cmdOK));
        EXPECT_FALSE(ouverte(fenetre->cmdAnnuler));
    }
}

TEST_F(SelectionTest, AnnulerRemetLesCoches)
{
    vehicules(2);
    fenetre->cboVehicule_GotFocus();
    EXPECT_EQ(fenetre->selectionVehiculesAvant, (std::vector<bool>{true, true}));
    // Tout désélectionner acts on the open list.
    fenetre->cmdDeselectionner_Click();
    EXPECT_FALSE(estCoche(QStringLiteral("Clio")));
    coche(QStringLiteral("Kangoo"), true);
    fenetre->cmdAnnuler_Click();
    EXPECT_TRUE(estCoche(QStringLiteral("Clio")));
    EXPECT_TRUE(estCoche(QStringLiteral("Kangoo")));
    EXPECT_EQ(fenetre->cbovehicule->text(), Msg(30));
    EXPECT_EQ(fenetre->listeOuverte, 0);
    EXPECT_FALSE(ouverte(liste()));
    EXPECT_FALSE(ouverte(fenetre->cmdSelectionner));
    // The grids were not rebuilt.
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 4);

    // A second opening with one box checked remembers that state.
    fenetre->cboVehicule_GotFocus();
    coche(QStringLiteral("Kangoo"), false);
    fenetre->cmdOK_Click();
    fenetre->cboVehicule_GotFocus();
    fenetre->cmdSelectionner_Click();
    fenetre->cmdAnnuler_Click();
    EXPECT_TRUE(estCoche(QStringLiteral("Clio")));
    EXPECT_FALSE(estCoche(QStringLiteral("Kangoo")));
}

TEST_F(SelectionTest, GroupesChoixUniqueEtChangementDeMode)
{
    vehicules(2);
    deuxGroupes();
    // The list is open (with Annuler) when the mode changes: it reopens for
    // the new mode, without Annuler nor the select-all buttons.
    fenetre->cboVehicule_GotFocus();
    setComboText(fenetre->cboVehiculeGroupe, Msg(545));
    fenetre->cboVehiculeGroupe_Click();
    EXPECT_EQ(fenetre->cbovehicule->text(), QString());
    ASSERT_EQ(liste()->count(), 2);
    EXPECT_FALSE(estCoche(QStringLiteral("Utilitaires")));
    EXPECT_FALSE(estCoche(QStringLiteral("Citadines")));
    EXPECT_EQ(fenetre->listeOuverte, 1);
    EXPECT_TRUE(ouverte(liste()));
    EXPECT_TRUE(ouverte(fenetre->cmdOK));
    EXPECT_FALSE(ouverte(fenetre->cmdAnnuler));
    EXPECT_FALSE(ouverte(fenetre->cmdSelectionner));
    EXPECT_FALSE(ouverte(fenetre->cmdDeselectionner));
    // The grids keep the old choice until OK.
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 4);

    // One group at a time; unchecking it leaves none.
    coche(QStringLiteral("Citadines"), true);
    coche(QStringLiteral("Utilitaires"), true);
    EXPECT_FALSE(estCoche(QStringLiteral("Citadines")));
    coche(QStringLiteral("Utilitaires"), false);
    EXPECT_FALSE(estCoche(QStringLiteral("Utilitaires")));
    EXPECT_FALSE(estCoche(QStringLiteral("Citadines")));
    coche(QStringLiteral("Utilitaires"), true);
    fenetre->cmdOK_Click();
    EXPECT_EQ(fenetre->cbovehicule->text(), QStringLiteral("Utilitaires"));
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 2);
    EXPECT_EQ(fenetre->MSFlexGridReparation->Rows(), 2);

    // Annuler checks the group the summary names again.
    fenetre->cboVehicule_GotFocus();
    EXPECT_TRUE(ouverte(fenetre->cmdAnnuler));
    coche(QStringLiteral("Citadines"), true);
    fenetre->cmdAnnuler_Click();
    EXPECT_TRUE(estCoche(QStringLiteral("Utilitaires")));
    EXPECT_FALSE(estCoche(QStringLiteral("Citadines")));
    // With no group named, none stays checked.
    fenetre->cboVehicule_GotFocus();
    coche(QStringLiteral("Utilitaires"), false);
    fenetre->cmdOK_Click();
    EXPECT_EQ(fenetre->cbovehicule->text(), QString());
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 1);
    fenetre->cboVehicule_GotFocus();
    coche(QStringLiteral("Citadines"), true);
    fenetre->cmdAnnuler_Click();
    EXPECT_FALSE(estCoche(QStringLiteral("Citadines")));
}

TEST_F(SelectionTest, ModeSaisiAuClavier)
{
    vehicules(2);
    deuxGroupes();
    montre();
    // The keys go to the combo, which holds the focus.
    fenetre->cboVehiculeGroupe->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), fenetre->cboVehiculeGroupe);
    auto tape = [&](const QString &texte) {
        fenetre->cboVehiculeGroupe->lineEdit()->selectAll();
        QTest::keyClicks(fenetre->cboVehiculeGroupe, texte);
    };
    // The completion choosing the other mode changes the mode.
    tape(QStringLiteral("g"));
    EXPECT_EQ(fenetre->cboVehiculeGroupe->currentText(), Msg(545));
    EXPECT_EQ(fenetre->cbovehicule->text(), QString());
    ASSERT_EQ(liste()->count(), 2);
    EXPECT_TRUE(ouverte(liste()));
    EXPECT_FALSE(ouverte(fenetre->cmdAnnuler));
    coche(QStringLiteral("Citadines"), true);
    fenetre->cmdOK_Click();
    EXPECT_EQ(fenetre->cbovehicule->text(), QStringLiteral("Citadines"));
    // Completing to the mode in force changes nothing.
    fenetre->cboVehiculeGroupe->setFocus();
    tape(QStringLiteral("g"));
    EXPECT_EQ(fenetre->cbovehicule->text(), QStringLiteral("Citadines"));
    // A text naming no mode is put back to the mode in force once the box
    // is left; the choice stays.
    tape(QStringLiteral("x"));
    EXPECT_EQ(fenetre->cboVehiculeGroupe->currentText(), QStringLiteral("x"));
    QTest::mouseClick(fenetre->cbovehicule, Qt::LeftButton);
    EXPECT_EQ(fenetre->cboVehiculeGroupe->currentText(), Msg(545));
    EXPECT_EQ(fenetre->cbovehicule->text(), QStringLiteral("Citadines"));
    EXPECT_TRUE(estCoche(QStringLiteral("Citadines")));
    EXPECT_TRUE(ouverte(liste()));
    EXPECT_FALSE(ouverte(fenetre->cmdSelectionner));
}

TEST_F(SelectionTest, FocusIgnoreUneFoisPuisOuvertureEtOkSurLaCuve)
{
    vehicules(2);
    montre();
    // Finding a row leaves the flag set.
    ASSERT_GT(chercheLigneGrille(1, -1), 0);
    ASSERT_EQ(GLIgnorerFocusVehicule, -1);
    QTest::mouseClick(fenetre->cbovehicule, Qt::LeftButton);
    EXPECT_EQ(GLIgnorerFocusVehicule, 0);
    EXPECT_FALSE(ouverte(liste()));
    EXPECT_EQ(QApplication::focusWidget(), fenetre->MSFlexGridCarnet);
    QTest::mouseClick(fenetre->cbovehicule, Qt::LeftButton);
    EXPECT_TRUE(ouverte(liste()));
    EXPECT_TRUE(ouverte(fenetre->cmdAnnuler));
    EXPECT_EQ(QApplication::focusWidget(), liste());
    fenetre->cmdAnnuler_Click();
    // A click into the box that kept the focus opens the list again.
    fenetre->cbovehicule->setFocus();
    QTest::mouseClick(fenetre->cbovehicule, Qt::LeftButton);
    EXPECT_TRUE(ouverte(liste()));

    fenetre->cmdAnnuler_Click();

    // On the expense tab the fill-up grid cannot take the focus: the first
    // click still only clears the flag, the next one opens the list.
    fenetre->TabClasseur->setCurrentIndex(1);
    GLIgnorerFocusVehicule = -1;
    QTest::mouseClick(fenetre->cbovehicule, Qt::LeftButton);
    EXPECT_EQ(GLIgnorerFocusVehicule, 0);
    EXPECT_FALSE(ouverte(liste()));
    QTest::mouseClick(fenetre->cbovehicule, Qt::LeftButton);
    EXPECT_TRUE(ouverte(liste()));

    // OK on the tank tab rebuilds both record grids and focuses neither.
    fenetre->TabClasseur->setCurrentIndex(2);
    coche(QStringLiteral("Kangoo"), false);
    QTest::mouseClick(fenetre->cmdOK, Qt::LeftButton);
    EXPECT_EQ(fenetre->cbovehicule->text(), QStringLiteral("Clio (AB-1)"));
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 3);
    EXPECT_EQ(fenetre->MSFlexGridReparation->Rows(), 2);
    EXPECT_NE(QApplication::focusWidget(), fenetre->MSFlexGridCarnet);
    EXPECT_NE(QApplication::focusWidget(), fenetre->MSFlexGridReparation);
    EXPECT_FALSE(ouverte(liste()));
    EXPECT_FALSE(ouverte(fenetre->cmdOK));
    EXPECT_EQ(fenetre->listeOuverte, 0);
}

TEST_F(SelectionTest, NombreAAfficher)
{
    struct Cas
    {
        int onglet;
        QString texte;
        bool accepte;
        int16_t attendu;
    };
    const Cas cas[] = {
        {0, QStringLiteral("5"), true, 5},
        {0, QStringLiteral("7,5"), true, 8},
        {0, QStringLiteral("6.5"), true, 6},
        {1, QStringLiteral("-3"), true, -3},
        {1, QStringLiteral("32767"), true, 32767},
        {0, QStringLiteral("abc"), false, 10},
        {0, QString(), false, 10},
        {0, QStringLiteral("40000"), false, 10},
        {1, QStringLiteral("-32769"), false, 10},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        GLNombrePleinAfficher = 10;
        GLNombreDepenseAfficher = 10;
        fenetre->TabClasseur->setCurrentIndex(c.onglet);
        fenetre->txtAffichageDernier->setText(c.texte);
        const qsizetype avant = Modal::shownPrompts().size();
        if (!c.accepte)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
        fenetre->txtAffichageDernier_LostFocus();
        EXPECT_EQ(c.onglet == 0 ? GLNombrePleinAfficher : GLNombreDepenseAfficher, c.attendu);
        EXPECT_EQ(c.onglet == 0 ? GLNombreDepenseAfficher : GLNombrePleinAfficher, 10);
        if (c.accepte) {
            EXPECT_EQ(Modal::shownPrompts().size(), avant);
        } else {
            ASSERT_EQ(Modal::shownPrompts().size(), avant + 1);
            EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(748)));
            EXPECT_EQ(fenetre->txtAffichageDernier->text(), QStringLiteral("10"));
        }
    }
}

TEST_F(SelectionTest, NombreSaisiPuisActualiser)
{
    vehicules(2);
    GLAfficherPlein = 1;
    fenetre->cmdActualiserAffichage_Click();
    montre();
    ASSERT_TRUE(ouverte(fenetre->txtAffichageDernier));
    fenetre->txtAffichageDernier->setFocus();
    fenetre->txtAffichageDernier->selectAll();
    QTest::keyClicks(fenetre->txtAffichageDernier, QStringLiteral("1"));
    // The box loses the focus to the button before its click.
    QTest::mouseClick(fenetre->cmdActualiserAffichage, Qt::LeftButton);
    EXPECT_EQ(GLNombrePleinAfficher, 1);
    EXPECT_EQ(fenetre->cboAffichage->currentText(), Msg(746, QStringLiteral("1"), Msg(298)));
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 3);
}

TEST_F(SelectionTest, DatesDuFiltre)
{
    auto *debut = qobject_cast<ZebCbDate *>(fenetre->ZebCbDateAffichage[0]);
    auto *fin = qobject_cast<ZebCbDate *>(fenetre->ZebCbDateAffichage[1]);
    ASSERT_TRUE(debut && fin);
    GLDateDebutPleinAfficher = jour(2024, 1, 1);
    GLDateDebutDepenseAfficher = jour(2024, 1, 1);
    GLDateFinDepenseAfficher = jour(2024, 12, 31);
    fenetre->TabClasseur->setCurrentIndex(1);
    debut->setValue(jour(2024, 6, 1));
    fin->setValue(jour(2024, 2, 1));
    emit debut->LostFocus();
    emit fin->LostFocus();
    // On the expense tab only the expense range changes; start and end are not compared.
    EXPECT_EQ(GLDateDebutDepenseAfficher, jour(2024, 6, 1));
    EXPECT_EQ(GLDateFinDepenseAfficher, jour(2024, 2, 1));
    EXPECT_EQ(GLDateDebutPleinAfficher, jour(2024, 1, 1));

    // A value the platform cannot hold as a date is refused; the old date stays.
    fenetre->TabClasseur->setCurrentIndex(0);
    debut->setValue(1.0e7);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    fenetre->ZebCbDateAffichage_LostFocus(0);
    EXPECT_EQ(GLDateDebutPleinAfficher, jour(2024, 1, 1));
    ASSERT_FALSE(Modal::shownPrompts().isEmpty());
    EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(225)));
}

TEST_F(SelectionTest, ListeDesTypesDeDepenses)
{
    vehicules(2);
    GLNbEntretiens = 1;
    AjouteEntretien(QStringLiteral("Vidange"));
    AjouteEntretien(QStringLiteral("Pneus"));
    GLLesReparations[0].lignes[1].idEntretien = GLLesEntretiens[1].id;
    GLLesReparations[1].lignes[1].idEntretien = GLLesEntretiens[2].id;
    RempliEntretiensSelection(true, true);
    QListWidget *types = fenetre->lstAffichageDepenses;
    ASSERT_EQ(types->count(), 2);
    fenetre->TabClasseur->setCurrentIndex(1);

    // After a refresh the first arrival passes the focus on, the next opens the list.
    fenetre->cmdActualiserAffichage_Click();
    EXPECT_EQ(fenetre->MSFlexGridReparation->Rows(), 3);
    fenetre->cboAffichageDepenses_GotFocus();
    EXPECT_EQ(fenetre->ignorerFocusDepenses, 0);
    EXPECT_FALSE(ouverte(types));
    EXPECT_EQ(fenetre->listeOuverte, 0);

    // Opening the kind list cancels the open vehicle list's changes.
    fenetre->cboVehicule_GotFocus();
    coche(QStringLiteral("Clio"), false);
    fenetre->cboAffichageDepenses_GotFocus();
    EXPECT_TRUE(estCoche(QStringLiteral("Clio")));
    EXPECT_FALSE(ouverte(liste()));
    EXPECT_EQ(fenetre->listeOuverte, 2);
    EXPECT_TRUE(ouverte(types));
    for (ZebButton6 *b : {fenetre->cmdAnnuler, fenetre->cmdOK, fenetre->cmdSelectionner, fenetre->cmdDeselectionner}) {
        EXPECT_TRUE(ouverte(b)) << b->objectName().toStdString();
        EXPECT_EQ(b->x() + b->width(), fenetre->cboAffichageDepenses->x());
    }
    EXPECT_EQ(fenetre->selectionDepensesAvant, (std::vector<bool>{true, true}));

    // Annuler puts the checks back; the grid stays.
    fenetre->cmdDeselectionner_Click();
    EXPECT_FALSE(isItemSelected(types, 0));
    fenetre->cmdAnnuler_Click();
    EXPECT_TRUE(isItemSelected(types, 0) && isItemSelected(types, 1));
    EXPECT_FALSE(ouverte(types));
    EXPECT_FALSE(ouverte(fenetre->cmdOK));
    EXPECT_EQ(fenetre->listeOuverte, 0);

    // OK with one kind, then with none: the grid follows; the box keeps its text.
    fenetre->cboAffichageDepenses_GotFocus();
    setItemSelected(types, types->row(types->findItems(QStringLiteral("Pneus"), Qt::MatchExactly).first()), false);
    fenetre->cmdOK_Click();
    EXPECT_EQ(fenetre->MSFlexGridReparation->Rows(), 2);
    EXPECT_EQ(fenetre->listeOuverte, 0);
    EXPECT_FALSE(ouverte(types));
    EXPECT_EQ(fenetre->ignorerFocusDepenses, -1);
    fenetre->cboAffichageDepenses_GotFocus();
    fenetre->cboAffichageDepenses_GotFocus();
    fenetre->cmdDeselectionner_Click();
    fenetre->cmdOK_Click();
    EXPECT_EQ(fenetre->MSFlexGridReparation->Rows(), 1);
    EXPECT_EQ(fenetre->cboAffichageDepenses->text(), Msg(780));
    // The vehicle list was not touched by the kind list's buttons.
    EXPECT_TRUE(estCoche(QStringLiteral("Kangoo")));
}

// Escape, wherever the focus is among the open list's parts (the list, its
// buttons, its box clicked a second time), is the list's Annuler; a list
// opened afresh by a mode change has no Annuler, and Escape leaves it open.
TEST_F(SelectionTest, EchapAnnuleLaListeOuverte)
{
    vehicules(2);
    GLNbEntretiens = 1;
    AjouteEntretien(QStringLiteral("Vidange"));
    AjouteEntretien(QStringLiteral("Pneus"));
    RempliEntretiensSelection(true, true);
    montre();
    fenetre->ignorerFocusDepenses = 0;
    const auto clic = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); };
    struct Cas
    {
        const char *focus;
        int onglet;
        QWidget *boite;
        QListWidget *liste;
        std::function<void()> versLeFocus; // after the click that opened the list
    };
    const Cas cas[] = {
        {"la liste", 0, fenetre->cbovehicule, liste(), [] {}},
        {"la boîte cliquée deux fois", 0, fenetre->cbovehicule, liste(), [&] { clic(fenetre->cbovehicule); }},
        {"un bouton", 0, fenetre->cbovehicule, liste(), [&] { clic(fenetre->cmdSelectionner); }},
        {"la liste des types", 1, fenetre->cboAffichageDepenses, fenetre->lstAffichageDepenses, [] {}},
        {"la boîte des types cliquée deux fois", 1, fenetre->cboAffichageDepenses, fenetre->lstAffichageDepenses,
         [&] { clic(fenetre->cboAffichageDepenses); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.focus);
        fenetre->TabClasseur->setCurrentIndex(c.onglet);
        clic(c.boite);
        ASSERT_TRUE(ouverte(c.liste));
        setItemSelected(c.liste, 0, false);
        c.versLeFocus();
        ASSERT_TRUE(ouverte(c.liste));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(isItemSelected(c.liste, 0));
        EXPECT_EQ(fenetre->listeOuverte, 0);
        EXPECT_FALSE(ouverte(c.liste));
        EXPECT_FALSE(ouverte(fenetre->cmdOK));
    }

    fenetre->TabClasseur->setCurrentIndex(0);
    setComboText(fenetre->cboVehiculeGroupe, Msg(545));
    fenetre->cboVehiculeGroupe_Click();
    ASSERT_TRUE(ouverte(liste()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(ouverte(liste()));
    EXPECT_EQ(fenetre->listeOuverte, 1);
}

// The vehicle list shows every name whole: it grows to the left under the
// selection row, its buttons staying right of its box.
TEST_F(SelectionTest, ListeAussiLargeQueSonPlusLongNom)
{
    vehicules(2);
    vehicule(3, 3, QStringLiteral("Dacia Sandero ECO-G 100 Stepway"));
    montre();
    fenetre->cboVehicule_GotFocus();
    ASSERT_TRUE(ouverte(liste()));
    const QRect boite = fenetre->cbovehicule->geometry();
    const QRect l = liste()->geometry();
    EXPECT_GE(liste()->viewport()->width(), liste()->sizeHintForColumn(0));
    EXPECT_GT(l.width(), boite.width());
    EXPECT_EQ(l.right(), boite.right());
    EXPECT_GE(l.left(), fenetre->cboVehiculeGroupe->x());
    EXPECT_LE(l.right(), fenetre->cmdAnnuler->x());
    fenetre->cmdAnnuler_Click();

    // Short names keep the box's width.
    vehicules(2);
    fenetre->cboVehicule_GotFocus();
    EXPECT_EQ(liste()->geometry().left(), boite.left());
    EXPECT_EQ(liste()->width(), boite.width());
}

// Closing the window with a wrong N still typed asks nothing.
TEST_F(SelectionTest, FermetureAvecSaisieEnCours)
{
    montre();
    fenetre->cboAffichage->setCurrentIndex(1);
    fenetre->cboAffichage_click();
    fenetre->txtAffichageDernier->setFocus();
    fenetre->txtAffichageDernier->setText(QStringLiteral("abc"));
    fenetre.reset();
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

} // namespace
