/*
 * Exercises the in-memory record store: emptying it for a new data file, clearing one fill-up,
 * finding vehicles, refusing a row past the limit, and putting off the building of table rows. The
 * store is a set of globals, so a fixture test fills slots and counters, calls a store function,
 * then reads the same globals back. Windows are stood in for by callbacks in mainWindowLink and by
 * answers that have to be queued in Modal before the call that asks. The last test works on local
 * tables and needs no fixture.
 */
#include "StoreFixture_test.h"

#include "platform/Modal.h"

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <memory>
#include <thread>

using Enregistrements = StoreTest;

TEST_F(Enregistrements, NouvelleBaseVideLeStoreEtGardeLesChamps)
{
    GLNbChamps = 1;
    GLLesChamps[1].id = 3;
    GLLesChamps[1].nom = QStringLiteral("Conducteur");
    vehicule(2, 7, QStringLiteral("Berline"));
    // Set to something other than -1, so the check below sees the reset write it.
    GLLesVehicules[2].compteurDistance = 0;
    pleins({plein(7, jour(2024, 1, 1), 100, 10)});
    ajouteReparation(depense(7, jour(2024, 1, 2)));
    GLLesGroupes[1].nom = QStringLiteral("Famille");
    GLMotDePasseDefaut = QStringLiteral("marqueur");
    QListWidget liste;
    QLineEdit selection;
    mainWindowLink.lstVehicule = &liste;
    mainWindowLink.cbovehicule = &selection;
    int grilles = 0, titres = 0, fenetres = 0;
    mainWindowLink.reinitialiseGrilles = [&] { ++grilles; };
    mainWindowLink.updateTitre = [&] { ++titres; };
    mainWindowLink.nouveauVehicule = [&] { ++fenetres; };

    // No only keeps the new-vehicle window closed: the records are emptied and the grids and title
    // refreshed whatever the answer.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    NouvelleBase(-1);
    EXPECT_EQ(fenetres, 0);
    EXPECT_EQ(GLNbPleins, 0);
    // An empty table still has one blank row, hence a count of 0 with a size of 1.
    EXPECT_EQ(GLLesPleins.size(), 1u);
    EXPECT_EQ(GLLesPleins[0].idVehicule, 0);
    EXPECT_EQ(GLLesPleins[0].champs.ubound(), 1); // one value per extra field
    EXPECT_EQ(GLNbReparations, 0);
    EXPECT_EQ(GLLesReparations.size(), 1u);
    for (const tVehicule &v : GLLesVehicules) {
        EXPECT_EQ(v.id, 0);
        EXPECT_EQ(v.compteurDistance, -1);
        EXPECT_TRUE(v.nom.isBlank());
    }
    EXPECT_TRUE(GLLesGroupes[1].nom.isBlank());
    EXPECT_EQ(GLLesChamps[1].id, 3);
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLCheminBase, QStringLiteral("Inconnu"));
    EXPECT_EQ(GLNomBase, QStringLiteral("Vide"));
    EXPECT_EQ(GLMotsDePasse[2], QStringLiteral("marqueur"));
    EXPECT_EQ(selection.text(), GLLibelleTousVehicules);
    EXPECT_EQ(grilles, 1);
    EXPECT_EQ(titres, 1);

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    NouvelleBase(-1);
    EXPECT_EQ(fenetres, 1);
}

TEST_F(Enregistrements, InitPleinLaisseLaPieceJointe)
{
    pleins({plein(1, jour(2024, 1, 1), 100, 10)});
    GLLesPleins[0].pieceJointe = QStringLiteral("/tmp/ticket.png");
    GLLesPleins[0].champs.redimPreserve(3);
    InitPlein(0);
    EXPECT_EQ(GLLesPleins[0].pieceJointe.trimmed(), QStringLiteral("/tmp/ticket.png"));
    EXPECT_EQ(GLLesPleins[0].champs.ubound(), 3); // no definitions: left as it is
    EXPECT_DOUBLE_EQ(GLLesPleins[0].kilometrage, 0);
}

TEST_F(Enregistrements, RecherchesDeVehicules)
{
    vehicule(2, 5, QStringLiteral("Berline"), QStringLiteral("AB-123-CD"));
    vehicule(4, 6, QStringLiteral("Coupé"), QStringLiteral("X"));
    // A name made of blanks leaves the slot free, so the count below is 2 and not 3.
    GLLesVehicules[3].nom = QStringLiteral("   ");
    struct Cas
    {
        QString texte;
        int16_t attendu;
    };
    // Blanks around the text are ignored, but case counts, and both name and plate must be given
    // as "name (plate)".
    for (const Cas &c :
         {Cas{QStringLiteral(" Berline (AB-123-CD) "), 2}, Cas{QStringLiteral("berline (AB-123-CD)"), 0},
          Cas{QStringLiteral("Berline"), 0}, Cas{QStringLiteral("(X)"), 0}, Cas{QStringLiteral("Coupé (X)"), 4}})
        EXPECT_EQ(IndexVehiculeNomImmat(c.texte), c.attendu) << c.texte.toStdString();
    EXPECT_EQ(IndexVehicule(6), 4);
    EXPECT_EQ(IndexVehicule(0), 1); // the first cleared slot
    EXPECT_EQ(NombreVehicules(), 2);
    EXPECT_EQ(PremierVehiculeLibre(), 1);
}

TEST_F(Enregistrements, TableDePleinsPleine)
{
    GLNbPleins = kMaxEnregistrements;
    GLLesPleins.redimPreserve(GLNbPleins);
    // The refusal has to come before the count or the table changes, as the next two checks show.
    EXPECT_THROW(ajoutePlein(plein(1, jour(2024, 1, 1), 1, 1)), VbError);
    EXPECT_EQ(GLNbPleins, kMaxEnregistrements);
    EXPECT_EQ(GLLesPleins.ubound(), kMaxEnregistrements);
}

// Deferring the building of new rows is this thread's, for this kind of
// record, while it is asked for: every other table is built as usual.
TEST(TablesDifferees, SeulsLesRangsDeCeFilEtDeCeTypeSontDifferes)
{
    auto construits = [](const GrowableArray<tPlein> &t) {
        return std::all_of(t.begin(), t.end(), [](const tPlein &p) { return p.champs.size() == 1; });
    };
    GrowableArray<tPlein> avant;
    avant.resize(50);
    EXPECT_TRUE(construits(avant));

    GrowableArray<tPlein> differee;
    differee.reserve(100);
    {
        // Deferral lasts as long as this object; the table resized after the block is built
        // normally.
        const RangsDifferes<tPlein> differes;
        GrowableArray<tReparation> autreType;
        autreType.resize(3);
        EXPECT_EQ(autreType[2].champs.size(), 1u);
        GrowableArray<tPlein> autreFil;
        // The thread runs while the deferral is in force here, and is joined before its table is
        // read.
        std::thread([&] { autreFil.resize(40); }).join();
        EXPECT_TRUE(construits(autreFil));

        differee.resize(100);
        // The resize left these 100 rows unbuilt, so they are constructed in place before their
        // fields are read.
        std::uninitialized_value_construct_n(differee.data(), 100);
    }
    EXPECT_TRUE(construits(differee));
    GrowableArray<tPlein> apres;
    apres.resize(60);
    EXPECT_TRUE(construits(apres));
}
