/*
 * Checks the tank level summary first as computed lines, then as the grid that displays them. The
 * test fills the global tank and operation tables, and NiveauxCuves takes each tank's level from
 * its last operation, or from the tank itself without one. The window reads the same tables when
 * it is built, so they must be filled beforehand.
 */
#include "core/Translate.h"
#include "mainwindow/frmCuveNiveau.h"
#include "platform/FlexGrid.h"
#include "platform/UserLocale.h"
#include "store/Tables.h"

#include <gtest/gtest.h>

namespace {

void cuve(int slot, int16_t id, const char *nom, int32_t capacite, int32_t alerte, int32_t niveau)
{
    tCuve &c = GLLesCuves[slot];
    c.id = id;
    c.nom = QString::fromUtf8(nom);
    c.capacite = capacite;
    c.niveauAlerte = alerte;
    c.niveau = niveau;
}

// Colours keep red in the low byte: 255 is pure red and 32768 (0x8000) a medium green.
constexpr int32_t kRouge = 255;
constexpr int32_t kVert = 32768;

} // namespace

TEST(frmCuveNiveau, LevelsColoursAndRates)
{
    resetRecordStore();
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    // The trailing spaces must be gone from the displayed name, and the level 900 gives way to the
    // 250 of the last operation.
    cuve(1, 1, "Maison  ", 1000, 250, 900);
    cuve(3, 3, "Garage", 500, 100, 600);
    cuve(4, 4, "Sans capacité", 0, 0, 0);
    // Tank 1 at its alert level after its last operation; tank 3 one unit below.
    GLNbOperationsCuve = 3;
    GLLesOperationsCuve.resize(4);
    GLLesOperationsCuve[0].idCuve = 1;
    GLLesOperationsCuve[0].niveau = 100;
    GLLesOperationsCuve[1].idCuve = 3;
    GLLesOperationsCuve[1].niveau = 99;
    GLLesOperationsCuve[2].idCuve = 1;
    GLLesOperationsCuve[2].niveau = 250;

    const std::vector<NiveauCuve> lignes = NiveauxCuves();
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0].nom, QStringLiteral("Maison"));
    EXPECT_EQ(lignes[0].niveau, QStringLiteral("250"));
    EXPECT_EQ(lignes[0].taux, QStringLiteral("25,00 %"));
    // Being at the alert level is still green, only below it is red: 250 against 250, then 99
    // against 100. The rates are 250 / 1000 and 99 / 500.
    EXPECT_EQ(lignes[0].couleur, kVert);
    EXPECT_EQ(lignes[1].niveau, QStringLiteral("99"));
    EXPECT_EQ(lignes[1].couleur, kRouge);
    EXPECT_EQ(lignes[1].taux, QStringLiteral("19,80 %"));
    // A tank of capacity 0 shows the missing-value text, not a division by zero.
    EXPECT_EQ(lignes[2].taux, Msg(156));
    // Shading follows the slot: 1 and 3 are odd, 4 even.
    EXPECT_EQ(lignes[0].fond, lignes[1].fond);
    EXPECT_EQ(lignes[2].fond, 0xFFFFFF);

    frmCuveNiveau f;
    FlexGrid &g = *f.MSFlexGrid1;
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(0, 0), Msg(733));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("Garage"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("500"));
    g.setRow(2);
    g.setCol(3);
    EXPECT_EQ(g.CellForeColor(), kRouge);
    EXPECT_EQ(g.CellBackColor(), lignes[1].fond);
    g.setCol(0);
    EXPECT_EQ(g.CellForeColor(), 0);
    EXPECT_EQ(g.ColWidth(3), 1960);

    // With no tank left, only the header row remains.
    resetRecordStore();
    frmCuveNiveau vide;
    EXPECT_EQ(vide.MSFlexGrid1->Rows(), 1);
    UserLocale::reset();
}
