// The main window's grids driven from the keyboard alone: the Menu key and
// Shift+F10 open the popup menu on the current row, Enter opens that row's
// record, as the right button and the double-click do.
#include "FenetreFixture_test.h"

#include "mainwindow/OperationsCuve.h"
#include "mainwindow/RecordCommands.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>

namespace {

// The window a command opened, and the entry state it was opened with.
struct Ouverture
{
    QString fenetre;
    int16_t mode = -1;
    int16_t indexPlein = -1;
    int16_t indexReparation = -1;
};

class ClavierGrillesTest : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        GLChargeImageBouton = 0;
        donnees();
        GLLesCuves[1].id = 7;
        GLLesCuves[1].nom = QStringLiteral("Maison");
        for (float quantite : {100.0f, 50.0f}) {
            tOperationCuve op;
            op.idCuve = 7;
            op.quantite = quantite;
            op.dateOperation = jour(2024, 1, 1);
            ajouteOperationCuve(op);
        }
        RefreshGrille(-1);
        RefreshGrille(0);
        rafraichitGrilleCuve();
        fenetre->show();
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    }
    void TearDown() override
    {
        ModeSaisie = 0;
        GLIndexPlein = -1;
        GLIndexReparation = -1;
        FenetreTest::TearDown();
    }

    // The next entry window the main window opens is noted, not shown.
    void noteOuverture(const QString &nom)
    {
        vu = {};
        Modal::queueHandler(nom, [this](QDialog &d) {
            vu = {d.objectName(), ModeSaisie, GLIndexPlein, GLIndexReparation};
            return 0;
        });
    }

    // The grid of the tab, with the keyboard, on its second data row.
    FlexGrid *surLaDeuxiemeLigne(int onglet)
    {
        fenetre->TabClasseur->setCurrentIndex(onglet);
        FlexGrid *grilles[] = {fenetre->MSFlexGridCarnet, fenetre->MSFlexGridReparation, fenetre->MSFlexGridCuve};
        grilles[onglet]->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), grilles[onglet]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(grilles[onglet]->Row(), 2);
        return grilles[onglet];
    }

    Ouverture vu;
};

struct CasOnglet
{
    int onglet;
    const char *fenetre;
    QStringList actives; // the popup entries offered on the tab
};

const CasOnglet kOnglets[] = {
    {0, "frmPlein", {"mnuIncererPlein", "mnuModifier", "mnuSupprimer"}},
    {1,
     "frmReparation",
     {"mnuInverserDepenseRecette", "mnuIncererDepense", "mnuDefinirFraisPeriodique", "mnuIncererRecette", "mnuCopier",
      "mnuModifier", "mnuSupprimer"}},
    {2, "frmCuveRemplissage", {"mnuModifier", "mnuSupprimer"}},
};

// The record row the second data row of the tab's grid opens: the second
// fill-up and the second expense by date, the second tank operation.
int16_t indexOuvert(const Ouverture &o, int onglet)
{
    return onglet == 1 ? o.indexReparation : o.indexPlein;
}

} // namespace

TEST_F(ClavierGrillesTest, ToucheMenuEtMajF10OuvrentLeMenuDeLaLigneCouranteASaCellule)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> touches[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                                 {Qt::Key_F10, Qt::ShiftModifier}};
    QMenu *menu = fenetre->mnuPopup;
    for (const auto &[touche, modificateurs] : touches) {
        for (const CasOnglet &c : kOnglets) {
            SCOPED_TRACE(testing::Message() << "onglet " << c.onglet << ", touche " << touche);
            FlexGrid *grille = surLaDeuxiemeLigne(c.onglet);
            QTest::keyClick(QApplication::focusWidget(), touche, modificateurs);
            ASSERT_TRUE(menu->isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), menu);
            QStringList actives;
            for (const QAction *a : menu->actions())
                if (a->isEnabled())
                    actives << a->objectName();
            EXPECT_EQ(actives, c.actives);

            // Placed in the current cell: a right click at that place finds
            // the cell and puts the menu at the same place.
            const QPoint coin = menu->pos();
            menu->hide();
            QTest::mouseClick(grille->viewport(), Qt::RightButton, Qt::NoModifier,
                              grille->viewport()->mapFromGlobal(coin));
            EXPECT_EQ(grille->MouseRow(), 2);
            EXPECT_EQ(grille->MouseCol(), grille->Col());
            ASSERT_TRUE(menu->isVisible());
            EXPECT_EQ(menu->pos(), coin);
            menu->hide();

            // Modifier, the last entry but one, chosen from the keyboard,
            // opens the record of the current row.
            QTest::keyClick(QApplication::focusWidget(), touche, modificateurs);
            noteOuverture(QString::fromLatin1(c.fenetre));
            for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return})
                QTest::keyClick(QApplication::activePopupWidget(), k);
            EXPECT_FALSE(menu->isVisible());
            EXPECT_EQ(vu.fenetre, QString::fromLatin1(c.fenetre));
            EXPECT_EQ(vu.mode, 3);
            EXPECT_EQ(indexOuvert(vu, c.onglet), 1);
            EXPECT_EQ(ModeSaisie, 0);
            EXPECT_EQ(QApplication::focusWidget(), grille);
        }
    }
}

TEST_F(ClavierGrillesTest, EntreeOuvreLEnregistrementDeLaLigneCommeLeDoubleClic)
{
    for (const CasOnglet &c : kOnglets) {
        SCOPED_TRACE(c.onglet);
        FlexGrid *grille = surLaDeuxiemeLigne(c.onglet);
        noteOuverture(QString::fromLatin1(c.fenetre));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(vu.fenetre, QString::fromLatin1(c.fenetre));
        EXPECT_EQ(vu.mode, 0);
        EXPECT_EQ(indexOuvert(vu, c.onglet), 1);
        EXPECT_EQ(Modal::pendingAnswers(), 0);
        EXPECT_EQ(GLIndexPlein, -1);
        EXPECT_EQ(GLIndexReparation, -1);
        EXPECT_EQ(QApplication::focusWidget(), grille);
        EXPECT_EQ(grille->Row(), 2);
    }
}
