/*
 * Checks the lists that records refer to, such as fuels, countries, cities, kinds of expense,
 * groups and tanks: finding an entry, adding one, closing gaps, and telling whether an entry is
 * still in use. Lookups give a row, while records hold ids, so the tests follow both: a rebuild
 * may move a row but must leave its id alone. Some lists have fixed slots and others grow, with a
 * blank row kept after the last entry. The in-use test empties the store before each case, so that
 * one planted reference alone decides the answer.
 */
#include "StoreFixture_test.h"

#include "platform/Modal.h"

#include <functional>

using References = StoreTest;

namespace {
// Writes the slot directly, which lets a test leave gaps; the next-id counter is not moved.
void carburant(int slot, int16_t id, const QString &nom)
{
    GLLesCarburants[slot].id = id;
    GLLesCarburants[slot].nom = nom;
}
} // namespace

TEST_F(References, RecherchesParNomEtCasse)
{
    carburant(1, 1, QStringLiteral("Gazole"));
    // Slot 2 stays free between the two fuels, and is the row a blank name must find below.
    carburant(3, 3, QStringLiteral("Sans plomb 95 E10 super"));
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    // A department is known by its position in the country's array, here 14, and cities store that
    // number.
    GLLesPays[1].departements[14] = QStringLiteral("Calvados");
    GLLesGroupes[2].nom = QStringLiteral("Famille");
    AjouteEntretien(QStringLiteral("Élagage"));
    AjouteVille(QStringLiteral("Caen"), 14, 1);
    GLNbChamps = 1;
    GLLesChamps[1].id = 1;
    GLLesChamps[1].nom = QStringLiteral("Conducteur");

    EXPECT_EQ(GLLesCarburants[3].nom.trimmed(), QStringLiteral("Sans plomb 95 E10 su")); // cut to 20
    struct Cas
    {
        const char *quoi;
        std::function<int16_t()> recherche;
        int16_t attendu;
    };
    // Case counts for fuels and countries but not for groups, kinds or cities, accented capitals
    // included. A city must also match its department and country. A field name is compared at its
    // full padded width, so the trimmed text finds nothing. For groups, an empty string gives 0
    // while blanks give the first free slot.
    const Cas cas[] = {
        {"carburant exact", [] { return IndexCarburant(QStringLiteral("  Gazole ")); }, 1},
        {"carburant autre casse", [] { return IndexCarburant(QStringLiteral("gazole")); }, 0},
        {"carburant vide = premier libre", [] { return IndexCarburant(QStringLiteral("  ")); }, 2},
        {"pays autre casse", [] { return IndexPays(QStringLiteral("FRANCE")); }, 0},
        {"département", [] { return IndexDepartement(1, QStringLiteral("Calvados ")); }, 14},
        {"groupe autre casse", [] { return IndexGroupe(QStringLiteral("FAMILLE")); }, 2},
        {"groupe texte vide", [] { return IndexGroupe(QString()); }, 0},
        {"groupe de blancs = premier libre", [] { return IndexGroupe(QStringLiteral("  ")); }, 1},
        {"type accentué", [] { return IndexEntretien(QStringLiteral("élagage")); }, 1},
        {"ville en capitales", [] { return IndexVille(QStringLiteral("CAEN"), 14, 1); }, 1},
        {"ville autre département", [] { return IndexVille(QStringLiteral("Caen"), 15, 1); }, 0},
        {"champ pleine largeur", [] { return IndexChamp(GLLesChamps[1].nom.value()); }, 1},
        {"champ sans les blancs", [] { return IndexChamp(QStringLiteral("Conducteur")); }, 0},
        {"ville id 0", [] { return IndexVilleId(0); }, 0},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(c.recherche(), c.attendu) << c.quoi;
    EXPECT_TRUE(VilleExiste(0)); // the empty next-free row
    EffaceCuves();
    // Id 0 finds the first cleared tank, unlike the city lookup by id above, which gives 0.
    EXPECT_EQ(IndexCuveId(0), 1);
}

TEST_F(References, TablesFixesEtExtensibles)
{
    carburant(1, 1, QStringLiteral("Gazole"));
    carburant(3, 3, QStringLiteral("GPL"));
    EXPECT_EQ(NombreCarburants(), 2);
    EXPECT_EQ(PremierCarburantLibre(), 2);

    // The count includes the blank next-free row: 1 for no city, 2 once Caen is in. The array has
    // 3 elements then, as index 0 exists too.
    EXPECT_EQ(GLNbVilles, 1);
    AjouteVille(QStringLiteral("  Caen "), 14, 1);
    AjouteVille(QStringLiteral("   "), 14, 1); // an empty name adds nothing
    EXPECT_EQ(GLNbVilles, 2);
    EXPECT_EQ(GLLesVilles.size(), 3u);
    EXPECT_EQ(GLLesVilles[1].nom.trimmed(), QStringLiteral("Caen"));
    EXPECT_EQ(GLLesVilles[1].id, 1);
    EXPECT_TRUE(GLLesVilles[2].nom.isBlank());
    EXPECT_EQ(PremiereVilleLibre(), 2);

    // Two gaps in a row and one before the last city: each city keeps its
    // id, department and country, in its order.
    for (const char *nom : {"Bayeux", "Lisieux", "Vire", "Falaise", "Honfleur"})
        AjouteVille(QString::fromLatin1(nom), 14, 1);
    // Vire, in row 4, gets a department of its own, so a rebuild that moved names without the
    // other fields would show.
    GLLesVilles[4].departement = 61;
    for (const int row : {2, 3, 5})
        EffaceVille(row);
    // Erasing blanks the rows but leaves the count at 7, six cities and the free row; closing the
    // gaps is the rebuild's work.
    ASSERT_EQ(GLNbVilles, 7);
    RebuildVille();
    // 7 less the three erased rows. Vire goes from row 4 to 2 and Honfleur from 6 to 3, with ids 4
    // and 6 unchanged, and row 4 becomes the blank one.
    EXPECT_EQ(GLNbVilles, 4);
    EXPECT_EQ(GLLesVilles.size(), 5u);
    const QStringList noms = {"Caen", "Vire", "Honfleur"};
    const int16_t ids[] = {1, 4, 6};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(GLLesVilles[row].nom.trimmed(), noms[row - 1]) << row;
        EXPECT_EQ(GLLesVilles[row].id, ids[row - 1]) << row;
        EXPECT_EQ(GLLesVilles[row].idPays, 1) << row;
    }
    EXPECT_EQ(GLLesVilles[2].departement, 61);
    EXPECT_TRUE(GLLesVilles[4].nom.isBlank());
    EXPECT_EQ(GLLesVilles[4].id, 0);
    EXPECT_EQ(PremiereVilleLibre(), 4);

    for (const char *nom : {"A", "B", "C", "D"})
        AjouteEntretien(QString::fromLatin1(nom));
    EffaceEntretien(2);
    EffaceEntretien(3);
    RebuildEntretien();
    EXPECT_EQ(GLNbEntretiens, 3);
    EXPECT_EQ(GLLesEntretiens[1].libelle.trimmed(), QStringLiteral("A"));
    EXPECT_EQ(GLLesEntretiens[2].libelle.trimmed(), QStringLiteral("D"));
    EXPECT_EQ(GLLesEntretiens[2].id, 4);
    EXPECT_TRUE(GLLesEntretiens[3].libelle.isBlank());
    // The counter does not go back after deletions, so ids 2 and 3 are not given out again.
    EXPECT_EQ(GLProchainIdEntretien, 5);

    GLLesGroupes[1].idVehicules[1] = 4;
    GLLesGroupes[1].idVehicules[2] = 0;
    GLLesGroupes[1].idVehicules[3] = 5;
    // Members 4, 0, 5 count as one: the entry after the zero is not counted.
    EXPECT_EQ(NombreVehiculesGroupe(1), 1);
    GLLesGroupes[3].nom = QStringLiteral("G3");
    GLLesGroupes[5].nom = QStringLiteral("G5");
    // Slot 1 has members but no name, so it is free and G3 moves into it.
    RebuildGroupe();
    EXPECT_EQ(GLLesGroupes[1].nom.trimmed(), QStringLiteral("G3"));
    EXPECT_EQ(GLLesGroupes[2].nom.trimmed(), QStringLiteral("G5"));
    EXPECT_EQ(NombreGroupes(), 2);

    GLLesCuves[2].id = 8;
    GLLesCuves[2].nom = QStringLiteral("Cuve");
    // The argument is the tank's slot, 2, while operations name the tank by its id, 8. Operations
    // start at index 0, so "none" has to be -1.
    EXPECT_EQ(DerniereOperationCuve(2), -1);
    GLNbOperationsCuve = 8;
    GLLesOperationsCuve.redimPreserve(8);
    GLLesOperationsCuve[3].idCuve = 8;
    GLLesOperationsCuve[7].idCuve = 8;
    EXPECT_EQ(DerniereOperationCuve(2), 7);

    ajouteReparation(depense(1, jour(2024, 1, 1)));
    GLLesReparations[0].lignes[2].idEntretien = 1;
    GLLesReparations[0].lignes[5].idEntretien = 4;
    EXPECT_EQ(NombreLignesReparation(0), 2);
}

TEST_F(References, AjoutRefuseQuandLeCompteurDeborde)
{
    // The largest int16_t: advancing the counter after this add would overflow it, so the add must
    // throw and leave list and counter as they were.
    GLProchainIdVille = 32767;
    EXPECT_THROW(AjouteVille(QStringLiteral("Caen"), 14, 1), VbError);
    EXPECT_EQ(GLNbVilles, 1);
    EXPECT_EQ(GLProchainIdVille, 32767);
}

TEST_F(References, ReferencesEnUsageParGenre)
{
    // One id serves for the different lists, since the store is emptied between cases.
    const int16_t id = 5;
    tLibelle20 libelle20;
    libelle20.id = id;
    tPays pays;
    pays.id = id;
    tChamp champ;
    champ.id = id;
    struct Cas
    {
        const char *quoi;
        std::function<void()> reference;
        std::function<bool()> utilise;
    };
    const auto unPlein = [](const std::function<void(tPlein &)> &regle) {
        vehicule(1, 1, QStringLiteral("Berline"));
        tPlein p = plein(1, jour(2024, 1, 1), 100, 10);
        // The trip type is cleared so that the fill-up names just what the case sets.
        p.idTypeParcours = 0;
        regle(p);
        ajoutePlein(p);
    };
    const auto uneDepense = [](const std::function<void(tReparation &)> &regle) {
        tReparation r = depense(1, jour(2024, 1, 1));
        regle(r);
        ajouteReparation(r);
    };
    const auto unFrais = [](const std::function<void(tEntretienVehicule &)> &regle) {
        vehicule(1, 1, QStringLiteral("Berline"));
        // Kind 9 marks the periodic cost as in use without naming the id looked for, 5. The last
        // check of the test shows why it is needed: with kind 0 the slot is ignored.
        GLLesVehicules[1].frais[1].idEntretien = 9;
        regle(GLLesVehicules[1].frais[1]);
    };
    const auto carburantUtilise = [&] { return CarburantUtilise(libelle20); };
    const auto paysUtilise = [&] { return PaysUtilise(pays); };
    const auto villeUtilisee = [&] { return VilleUtilisee(id); };
    const auto entretienUtilise = [&] { return EntretienUtilise(id); };
    const Cas cas[] = {
        {"carburant du véhicule", [&] { GLLesVehicules[4].idCarburant = id; }, carburantUtilise},
        {"carburant d'une cuve libre", [&] { GLLesCuves[9].idCarburant = id; }, carburantUtilise},
        {"autre carburant d'un plein", [&] { unPlein([&](tPlein &p) { p.idAutreCarburant = id; }); }, carburantUtilise},
        {"type de parcours", [&] { unPlein([&](tPlein &p) { p.idTypeParcours = id; }); },
         [&] { return TypeParcoursUtilise(libelle20); }},
        {"pays d'un plein", [&] { unPlein([&](tPlein &p) { p.idPays = id; }); }, paysUtilise},
        {"pays d'une dépense", [&] { uneDepense([&](tReparation &r) { r.idPays = id; }); }, paysUtilise},
        {"pays d'une ville", [&] { AjouteVille(QStringLiteral("Caen"), 14, id); }, paysUtilise},
        {"pays d'un frais périodique", [&] { unFrais([&](tEntretienVehicule &f) { f.idPays = id; }); }, paysUtilise},
        {"ville du plein le plus ancien", [&] { unPlein([&](tPlein &p) { p.idVille = id; }); }, villeUtilisee},
        {"ville d'une dépense", [&] { uneDepense([&](tReparation &r) { r.idVille = id; }); }, villeUtilisee},
        {"ville d'un frais périodique", [&] { unFrais([&](tEntretienVehicule &f) { f.idVille = id; }); },
         villeUtilisee},
        {"type d'un frais périodique", [&] { GLLesVehicules[2].frais[20].idEntretien = id; }, entretienUtilise},
        {"type d'une ligne", [&] { uneDepense([&](tReparation &r) { r.lignes[50].idEntretien = id; }); },
         entretienUtilise},
        {"type parent d'un frais dépendant",
         [&] {
             // The parent kind is given together with the dependant flag, where -1 stands for
             // true.
             unFrais([&](tEntretienVehicule &f) {
                 f.dependant = -1;
                 f.idEntretienParent = id;
             });
         },
         entretienUtilise},
        {"valeur d'un champ",
         [&] {
             uneDepense([&](tReparation &r) {
                 // The array has to reach index 2 before the value is stored there. The value
                 // counts as used when both the field's id and the text match.
                 r.champs.redimPreserve(2);
                 r.champs[2] = tLibelle30{id, QStringLiteral("Paul")};
             });
         },
         [&] { return ValeurChampUtilisee(champ, QStringLiteral("Paul")); }},
    };
    for (const Cas &c : cas) {
        resetRecordStore();
        // Asked before the reference is planted, so the later true can come only from that
        // reference.
        EXPECT_FALSE(c.utilise()) << c.quoi << " (store empty)";
        c.reference();
        EXPECT_TRUE(c.utilise()) << c.quoi;
    }
    // A parent kind left in a freed slot names nothing.
    resetRecordStore();
    unFrais([&](tEntretienVehicule &f) {
        f.dependant = -1;
        f.idEntretienParent = id;
        f.idEntretien = 0;
    });
    EXPECT_FALSE(EntretienUtilise(id));
}
