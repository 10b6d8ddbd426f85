/*
 * Checks how the record tables are sorted, shortened and rebuilt, and how the sort mark in the
 * column headers follows. Records are added through the fixture's helpers or written straight into
 * the global tables; a record whose nouveau is -1 is the one TriPlein follows, and the sort
 * returns its new row and clears the mark. The tables keep a spare element after the last counted
 * row, which must stay a cleared record and never enter the sort. Headers and re-sorting go
 * through hooks that the last test replaces with its own.
 */
#include "StoreFixture_test.h"

#include "platform/Modal.h"

#include <QMap>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

using TriEtRebuild = StoreTest;

TEST_F(TriEtRebuild, TriPleinRendLaLigneDuNouveauPlein)
{
    EXPECT_EQ(TriPlein(), -1); // empty table
    vehicule(1, 1, QStringLiteral("Berline"));
    pleins({plein(1, jour(2024, 1, 1), 100, 10), plein(1, jour(2024, 2, 1), 200, 10),
            plein(1, jour(2024, 3, 1), 300, 10)});

    // Dated after all others: nothing moves, -1, and the mark does not linger.
    ajoutePlein(plein(1, jour(2024, 4, 1), 400, 10));
    // -1 means that no row changed place, so a caller cannot take it as the row of the new record.
    EXPECT_EQ(TriPlein(), -1);
    EXPECT_EQ(GLLesPleins[3].nouveau, 0);

    // Dated before the last one: it moves and its row comes back.
    ajoutePlein(plein(1, jour(2024, 1, 15), 150, 10));
    // 15 January falls between 1 January and 1 February, so the record goes from row 4 to row 1.
    EXPECT_EQ(TriPlein(), 1);
    EXPECT_DOUBLE_EQ(GLLesPleins[1].kilometrage, 150);
    // The bound is inclusive so that the spare element is checked for a leftover mark too.
    for (int i = 0; i <= GLNbPleins; ++i)
        EXPECT_EQ(GLLesPleins[i].nouveau, 0) << i;
}

TEST_F(TriEtRebuild, MemeDateOrdreTotalEtStable)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    vehicule(2, 2, QStringLiteral("Coupé"));
    const OleDate d = jour(2024, 5, 1);
    // With one date for the four records, the vehicle decides first, then the mileage: c at 200,
    // then b and x at 300, then a of vehicle 2. Since b and x are equal on every key, their
    // comments tell whether they kept the order in which they were added.
    tPlein a = plein(2, d, 500, 1), b = plein(1, d, 300, 1), c = plein(1, d, 200, 1);
    tPlein x = plein(1, d, 300, 1);
    b.commentaire = QStringLiteral("premier");
    x.commentaire = QStringLiteral("second");
    pleins({a, b, x, c});
    TriPlein();
    EXPECT_EQ(GLLesPleins[0].idVehicule, 1);
    EXPECT_DOUBLE_EQ(GLLesPleins[0].kilometrage, 200);
    EXPECT_EQ(GLLesPleins[1].commentaire.trimmed(), QStringLiteral("premier"));
    EXPECT_EQ(GLLesPleins[2].commentaire.trimmed(), QStringLiteral("second"));
    EXPECT_EQ(GLLesPleins[3].idVehicule, 2);
}

// A changed or added record is moved alone into a sorted table; the order
// must be the one a stable sort of the whole table gives, ties included.
TEST_F(TriEtRebuild, UnSeulPleinDeplaceCommeUnTriStable)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    vehicule(2, 2, QStringLiteral("Coupé"));
    // A fixed seed gives the same tables at each run, so a failure can be found again from the
    // case number it prints.
    std::mt19937 hasard(22);
    // Two vehicles, four dates and three mileages make 24 possible keys.
    const auto cle = [&] {
        // Few distinct keys: many records compare equal.
        return plein(static_cast<int16_t>(1 + hasard() % 2), jour(2024, 1, 1 + static_cast<int>(hasard() % 4)),
                     100.0 * static_cast<double>(hasard() % 3), 10);
    };
    // The reference order, by date, then vehicle, then mileage, is written out here so that the
    // expected result does not depend on TriPlein.
    const auto avant = [](const tPlein &a, const tPlein &b) {
        return std::tuple(a.datePlein, a.idVehicule, a.kilometrage) <
               std::tuple(b.datePlein, b.idVehicule, b.kilometrage);
    };
    for (int cas = 0; cas < 300; ++cas) {
        resetRecordStore();
        vehicule(1, 1, QStringLiteral("Berline"));
        vehicule(2, 2, QStringLiteral("Coupé"));
        const int n = 1 + static_cast<int>(hasard() % 12);
        std::vector<tPlein> table;
        for (int i = 0; i < n; ++i)
            table.push_back(cle());
        // Sorted before the rows are numbered, so the numbers record the starting order and tell
        // apart records with equal keys.
        std::stable_sort(table.begin(), table.end(), avant);
        for (int i = 0; i < n; ++i)
            table[i].commentaire = QString::number(i);
        // One record changed in place, or one added at the end.
        const bool ajout = hasard() % 3 == 0;
        // An added record goes to row n, a changed one stays on a row from 0 to n - 1: with n = 5,
        // row 5 or one of rows 0 to 4.
        const int ligne = ajout ? n : static_cast<int>(hasard() % n);
        tPlein change = cle();
        change.commentaire = QStringLiteral("x");
        if (ajout)
            table.push_back(change);
        else
            table[ligne] = change;
        for (const tPlein &p : table)
            ajoutePlein(p);
        // Sets the marks afresh, whatever ajoutePlein left in them, so that exactly one row is
        // marked.
        for (int i = 0; i <= GLNbPleins; ++i)
            GLLesPleins[i].nouveau = i == ligne ? -1 : 0;
        // The expected order starts from the table with the change already in it, because a tie is
        // settled by the place the record held before the sort.
        std::vector<tPlein> attendu = table;
        std::stable_sort(attendu.begin(), attendu.end(), avant);

        // Starts at -2, which is neither a row nor the -1 for no move, so a call that failed to
        // write it would show.
        int16_t depuis = -2;
        const int16_t trie = TriPlein(&depuis);
        // Comparing the numbers and not the keys also catches two equal records that were swapped.
        for (int i = 0; i < GLNbPleins; ++i)
            ASSERT_EQ(GLLesPleins[i].commentaire.trimmed(), attendu[i].commentaire.trimmed()) << cas << " row " << i;
        const int arrivee = static_cast<int>(
            std::find_if(attendu.begin(), attendu.end(),
                         [](const tPlein &p) { return p.commentaire.trimmed() == QStringLiteral("x"); }) -
            attendu.begin());
        // A record changed on row 4 that lands on row 1 gives 1 here and 4 in depuis; one that
        // stays where it was gives -1 in both.
        EXPECT_EQ(trie, arrivee == ligne ? -1 : arrivee) << cas;
        EXPECT_EQ(depuis, arrivee == ligne ? -1 : ligne) << cas;
    }

    // Rows out of order besides the marked one: the whole table is sorted
    // and no single move is reported.
    resetRecordStore();
    vehicule(1, 1, QStringLiteral("Berline"));
    pleins({plein(1, jour(2024, 3, 1), 300, 10), plein(1, jour(2024, 1, 1), 100, 10),
            plein(1, jour(2024, 4, 1), 400, 10)});
    // The rows are now March, January and February, so moving the marked one alone could not put
    // them in order. The sort gives 100, 400, 300: the marked record is still reported on row 1,
    // but depuis is -1.
    GLLesPleins[2].datePlein = jour(2024, 2, 1);
    GLLesPleins[2].nouveau = -1;
    int16_t depuis = -2;
    EXPECT_EQ(TriPlein(&depuis), 1);
    EXPECT_EQ(depuis, -1);
    EXPECT_DOUBLE_EQ(GLLesPleins[0].kilometrage, 100);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].kilometrage, 300);
}

TEST_F(TriEtRebuild, TriEnEchecRendMoinsUn)
{
    // The count goes past the end of the table, so the sort fails inside. It must report that in a
    // message naming TriPlein and return -1, the same value as when nothing moved.
    GLNbPleins = 5; // the table holds one element only
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    EXPECT_EQ(TriPlein(), -1);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("TriPlein")));
}

TEST_F(TriEtRebuild, SuppressionParLElementDeReserve)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    for (int i = 0; i < 5; ++i)
        ajoutePlein(plein(1, jour(2024, 1, 1 + i), 100 * (i + 1), 10));
    // Set on the last record, whose old element becomes the spare one when the rows move up; the
    // attachment must not remain there.
    GLLesPleins[4].pieceJointe = QStringLiteral("/tmp/facture.pdf");
    // Rows count from 0, so this removes the record of 300 km.
    supprimePlein(2);
    ASSERT_EQ(GLNbPleins, 4);
    // Four rows and the spare element.
    EXPECT_EQ(GLLesPleins.size(), 5u);
    const double attendus[] = {100, 200, 400, 500};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(GLLesPleins[i].kilometrage, attendus[i]);
    EXPECT_EQ(GLLesPleins[4].idVehicule, 0);
    EXPECT_TRUE(GLLesPleins[4].pieceJointe.isBlank()); // the spare element is a cleared record
    // Sorting afterwards checks that the spare element stays outside the counted rows; a cleared
    // record among them would disturb the order.
    TriPlein();
    EXPECT_DOUBLE_EQ(GLLesPleins[0].kilometrage, 100); // no cleared record sorted into the rows
}

TEST_F(TriEtRebuild, SupprimerUnVehiculeRetireSesEnregistrements)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    vehicule(2, 2, QStringLiteral("Coupé"));
    pleins({plein(1, jour(2024, 1, 1), 100, 10), plein(2, jour(2024, 1, 2), 100, 10),
            plein(1, jour(2024, 1, 3), 200, 10)});
    ajouteReparation(depense(2, jour(2024, 1, 1)));
    ajouteReparation(depense(1, jour(2024, 1, 2)));
    // Clearing the name and id is what deletes the vehicle here. Its records stay in the tables
    // until the two rebuilds below, one for each table.
    GLLesVehicules[2].nom = QString();
    GLLesVehicules[2].id = 0;
    RebuildPlein();
    RebuildReparation();
    ASSERT_EQ(GLNbPleins, 2);
    EXPECT_EQ(GLLesPleins[0].idVehicule, 1);
    EXPECT_EQ(GLLesPleins[1].idVehicule, 1);
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].idVehicule, 1);
    EXPECT_EQ(GLLesReparations.size(), 2u);
}

TEST_F(TriEtRebuild, TriReparationEtTriEntretien)
{
    vehicule(1, 1, QStringLiteral("Berline"));
    // The third argument is the amount, used to recognise each record: the two January ones come
    // first and keep the order in which they were added, so the amounts read 2, 3, 1.
    ajouteReparation(depense(1, jour(2024, 3, 1), 1));
    ajouteReparation(depense(1, jour(2024, 1, 1), 2));
    ajouteReparation(depense(1, jour(2024, 1, 1), 3));
    EXPECT_EQ(TriReparation(), 0); // the first marked record after the sort
    EXPECT_FLOAT_EQ(GLLesReparations[0].montant, 2);
    EXPECT_FLOAT_EQ(GLLesReparations[1].montant, 3);

    for (const char *nom : {"bougies", "Amortisseurs", "courroie"})
        AjouteEntretien(QString::fromUtf8(nom));
    TriEntretien();
    // Element 0 is a blank entry that the sort must leave in front; the real labels start at 1.
    EXPECT_TRUE(GLLesEntretiens[0].libelle.isBlank());
    EXPECT_EQ(GLLesEntretiens[1].libelle.trimmed(), QStringLiteral("Amortisseurs"));
    EXPECT_EQ(GLLesEntretiens[2].libelle.trimmed(), QStringLiteral("bougies"));
    EXPECT_EQ(GLLesEntretiens[3].libelle.trimmed(), QStringLiteral("courroie"));
}

TEST_F(TriEtRebuild, MarqueTriRemetLaColonneDeux)
{
    QMap<int, QString> entetes{{2, QStringLiteral("Date")}, {5, QStringLiteral("Litres (-)")}};
    int retris = 0;
    // The map stands in for the grid's headers, so marks written through the hooks can be read
    // back without a window.
    mainWindowLink.enTeteColonne = [&](int16_t, int col) { return entetes.value(col); };
    mainWindowLink.setEnTeteColonne = [&](int16_t, int col, const QString &t) { entetes[col] = t; };
    mainWindowLink.trieParNumeroEnregistrement = [&](int16_t grille) {
        EXPECT_EQ(grille, -1);
        ++retris;
    };
    GLColonneTriPlein = 5;
    GLTriCroissant = 0;
    // With 0, only the marks and the two sort variables go back to column 2 ascending: the (-)
    // leaves Litres, Date gains (+), and no re-sort is requested.
    MarqueTriPlein(0);
    EXPECT_EQ(entetes[5], QStringLiteral("Litres"));
    EXPECT_EQ(entetes[2], QStringLiteral("Date (+)"));
    EXPECT_EQ(GLColonneTriPlein, 2);
    EXPECT_EQ(GLTriCroissant, -1);
    EXPECT_EQ(retris, 0);
    MarqueTriPlein(-1); // already by column 2 ascending: nothing
    EXPECT_EQ(entetes[2], QStringLiteral("Date (+)"));
    // Column 5 is made current again, so this time -1 has something to undo and must request one
    // re-sort, the first counted in this test.
    GLColonneTriPlein = 5;
    MarqueTriPlein(-1);
    EXPECT_EQ(retris, 1);
}
