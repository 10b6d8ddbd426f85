/*
 * Checks both directions of an expense's operation list: analyseOperations turns a text such as
 * Vidange+45,5*2+Filtre+12 into invoice lines, and texteOperations writes such lines back. Pieces
 * are joined by +, a price follows its name, and * introduces a quantity. Names become ids through
 * a callback supplied by the test, which also decides whether an unknown name is added. Invoice
 * lines are numbered from 1, and those not filled keep their default value.
 */
#include "ImportFixture_test.h"

#include "importexport/Operations.h"

#include <tuple>
#include <vector>

namespace {

struct Ligne
{
    QString nom;
    float prix;
    float quantite;
};

struct Cas
{
    const char *texte;
    // Total of the expense, from which names without a price take their share.
    float montant;
    bool lu;
    // Lines that must be stored, even when the reading fails part-way.
    std::vector<Ligne> lignes;
    int ajoutes; // kinds added
};

// An id without a row gives "?", so a wrong id shows as a name mismatch instead of reading row 0.
QString nomDe(int16_t id)
{
    const int16_t row = IndexEntretienId(id);
    return row > 0 ? GLLesEntretiens[row].libelle.trimmed() : QStringLiteral("?");
}

} // namespace

using ListeOperations = ImportTest;

TEST_F(ListeOperations, LitLesNomsLesPrixLesQuantitesEtLesParts)
{
    // The share of a name without a price is the amount divided by the number of pieces between
    // the + signs, priced ones included. Filtre+12+Pneus with 90 has three pieces, so Pneus gets
    // 30, not the 78 left over. An unreadable quantity counts as 1, while a written 0 is kept.
    std::vector<Cas> cas = {
        {"Vidange", 80, true, {{"Vidange", 80, 1}}, 0},
        {"A+B", 100, true, {{"A", 50, 1}, {"B", 50, 1}}, 2},
        {"Vidange+45,5*2+Filtre+12", 103, true, {{"Vidange", 45.5f, 2}, {"Filtre", 12, 1}}, 0},
        {"A+12,5*2+B+7", 32, true, {{"A", 12.5f, 2}, {"B", 7, 1}}, 2},
        {" vidange + 10 ", 10, true, {{"Vidange", 10, 1}}, 0},
        {"Vidange+Vidange", 40, true, {{"Vidange", 20, 1}, {"Vidange", 20, 1}}, 0},
        {"A+B+C", 90, true, {{"A", 30, 1}, {"B", 30, 1}, {"C", 30, 1}}, 3},
        {"Filtre+12+Pneus", 90, true, {{"Filtre", 12, 1}, {"Pneus", 30, 1}}, 0},
        {"Filtre*2", 5, true, {{"Filtre*2", 5, 1}}, 1},
        {"Filtre+12*x", 12, true, {{"Filtre", 12, 1}}, 0},
        {"Filtre+3,5*0", 0, true, {{"Filtre", 3.5f, 0}}, 0},
        {"", 10, true, {}, 0},
        // A price with no kind of its own, an empty name, a price beyond a Single.
        {"A+B+5", 30, false, {{"A", 10, 1}, {"B", 10, 1}}, 2},
        {"+12", 12, false, {}, 0},
        {"Filtre++Pneus", 12, false, {{"Filtre", 4, 1}}, 0},
        {"Filtre+1E50", 12, false, {}, 0},
        {"Filtre+2*1E50", 12, false, {}, 0},
        // A credit, a part returned: negative as the invoice window takes them.
        {"Filtre+-3,5*1+Vidange+10", 0, true, {{"Filtre", -3.5f, 1}, {"Vidange", 10, 1}}, 0},
        {"Filtre+3,5*-2", 0, true, {{"Filtre", 3.5f, -2}}, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        resetRecordStore();
        SetUp();
        LignesReparation lignes;
        const FormeRegionale forme;
        const int16_t avant = GLNbEntretiens;
        // Returning 0 refuses the name, which ends the reading with false. A known name is found
        // again, so Vidange+Vidange adds no kind.
        const bool lu = analyseOperations(QString::fromUtf8(c.texte), c.montant, lignes, forme, [](const QString &n) {
            const QString nom = nomReference(n);
            if (nom.isEmpty())
                return int16_t(0);
            if (IndexEntretien(nom) == 0)
                AjouteEntretien(nom);
            return GLLesEntretiens[IndexEntretien(nom)].id;
        });
        EXPECT_EQ(lu, c.lu);
        EXPECT_EQ(GLNbEntretiens - avant, c.ajoutes);
        // Goes through every line, not just the expected ones, so a stray value after a failure is
        // caught.
        for (int i = 1; i <= kNbLignesReparation; ++i) {
            if (static_cast<std::size_t>(i) > c.lignes.size()) {
                EXPECT_EQ(lignes[i], tLigneReparation{}) << i;
                continue;
            }
            const Ligne &attendue = c.lignes[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(nomDe(lignes[i].idEntretien), attendue.nom) << i;
            EXPECT_FLOAT_EQ(lignes[i].prixUnitaire, attendue.prix) << i;
            EXPECT_FLOAT_EQ(lignes[i].quantite, attendue.quantite) << i;
        }
    }
}

TEST_F(ListeOperations, UneCinquanteEtUniemeLigneEchoueEtGardeLesCinquantePremieres)
{
    QStringList items;
    for (int i = 1; i <= 51; ++i)
        items << QStringLiteral("Filtre+%1").arg(i);
    LignesReparation lignes;
    const FormeRegionale forme;
    EXPECT_FALSE(analyseOperations(items.join(u'+'), 0, lignes, forme, [](const QString &) { return int16_t(1); }));
    EXPECT_FLOAT_EQ(lignes[50].prixUnitaire, 50);
    items.removeLast();
    LignesReparation cinquante;
    EXPECT_TRUE(analyseOperations(items.join(u'+'), 0, cinquante, forme, [](const QString &) { return int16_t(1); }));
    // The failed reading of 51 items must leave the same lines as a successful reading of the
    // first 50.
    EXPECT_EQ(cinquante, lignes);
}

TEST_F(ListeOperations, LeTexteEcritSeRelitEnLesMemesLignes)
{
    LignesReparation lignes;
    // Id 2, quantity 2, price 45.5; the last value does not appear in the text. A quantity of 1 is
    // left out, as in Filtre+12.
    lignes[1] = {2, 2, 45.5f, 10};
    lignes[2] = {1, 1, 12, 0};
    // No kind has the id 99, so Msg(156) takes the place of the name.
    lignes[3] = {99, 1, 3, 0};
    lignes[5] = {3, 1, 1, 0}; // after the first empty line: not written
    const FormeRegionale forme;
    EXPECT_EQ(texteOperations(lignes, forme), QStringLiteral("Vidange+45,5*2+Filtre+12+") + Msg(156) + "+3");
    EXPECT_EQ(texteOperations(LignesReparation{}, forme), QString());
}
