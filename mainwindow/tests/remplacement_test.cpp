// The replacement of one found field per record, and the end of a replace
// command: the re-sort, the recomputed chains and the owed messages.
#include "GrilleFixture_test.h"

#include "core/OrvMesgBox.h"
#include "core/frmORVMsgBox.h"
#include "mainwindow/Remplacement.h"
#include "platform/Modal.h"

#include <QLabel>

namespace {

using Remplacement::Bilan;
using Remplacement::Demande;

// A message box as the user saw it.
struct Boite
{
    QString texte;
    QString titre;
    // Object name of the picture label left visible, such as "picVbCritical"; it stays empty if
    // all four are hidden.
    QString icone;
};

// The box shows this text after a line break, so the checks compare with u'\n' in front of it.
const QString kMessageDate = QStringLiteral("La nouvelle expression doit être une date !");

// Fixture for calling Remplacement directly on the global tables. A test builds a Demande, passes
// it to remplacer with the shared bilan, and then lets termine settle what the bilan says is still
// owed. Googletest builds a new fixture object for each test, so boites and bilan start empty,
// whereas the GL tables are globals and are filled again in SetUp.
class RemplacementTest : public GrilleTest
{
protected:
    void SetUp() override
    {
        GrilleTest::SetUp();
        // Cleared so that the -1 seen after termine can only come from the test's own commands.
        BaseModifiee = 0;
        vehicule(1, 1, QStringLiteral("Clio"));
        vehicule(2, 2, QStringLiteral("Kangoo"));
        GLLesVehicules[1].idCarburant = 1;
        GLLesCarburants[1] = {1, QStringLiteral("Gazole")};
        GLLesCarburants[2] = {2, QStringLiteral("SP95")};
        GLLesCarburants[3] = {3, QStringLiteral("E85")};
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLLesPays[1].departements[14] = QStringLiteral("Calvados");
        GLLesPays[1].departements[75] = QStringLiteral("Paris");
        GLLesPays[2].id = 2;
        GLLesPays[2].nom = QStringLiteral("Belgique");
        GLLesPays[2].departements[1] = QStringLiteral("Liège");
        // Slot 0 stays blank and entries start at 1. The counts here are one more than the named
        // entries: 2 for Caen alone, and 4 below for the three kinds of expense. Caen has id 7 in
        // slot 1, so a mix-up between id and slot would show.
        GLLesVilles.assign(3, tVille{});
        GLLesVilles[1] = {7, QStringLiteral("Caen"), 14, 1};
        GLNbVilles = 2;
        GLLesEntretiens.assign(5, tLibelle30{});
        GLLesEntretiens[1] = {1, QStringLiteral("Vidange")};
        GLLesEntretiens[2] = {2, QStringLiteral("Pneus")};
        GLLesEntretiens[3] = {3, QStringLiteral("Freins")};
        GLNbEntretiens = 4;
        // The extra field has id 5 but sits in slot 1; records and idChampRecherche refer to it by
        // the id.
        GLLesChamps[1].id = 5;
        GLLesChamps[1].nom = QStringLiteral("Garage");
        GLNbChamps = 1;
    }
    void TearDown() override
    {
        BaseModifiee = 0;
        GrilleTest::TearDown();
    }

    // The next message box is answered OK and recorded.
    void attendBoite()
    {
        // One call answers one box, so a test queues as many as it expects, before the command
        // that opens them. The handler keeps a pointer to the fixture and must therefore be used
        // up within the test.
        Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [this](QDialog &d) {
            auto &box = static_cast<frmORVMsgBox &>(d);
            QString icone;
            for (QLabel *pic : {box.picVbQuestion, box.picVbInformation, box.picVbExclamation, box.picVbCritical}) {
                // isHidden reads the label's own state, so the result does not depend on the
                // dialog being on screen, as it would with isVisible.
                if (!pic->isHidden())
                    icone = pic->objectName();
            }
            boites.append({box.lblMsg->text(), d.windowTitle(), icone});
            return 1;
        });
    }

    // Builds a request on record index, counted from 0, of the fill-ups (pleins true) or the
    // expenses. As used in these tests, genre is 0 vehicle, 1 trip type, 2 kind of expense, 3
    // country, 4 department, 5 city, 6 fuel, 7 extra field and 8 part of a cell's text. champ is
    // the column number, which differs between the two record types: 11 is the city of a fill-up
    // but an extra field of an expense. idChampRecherche keeps its default, so genre 7 requests
    // must set it themselves.
    static Demande demande(bool pleins, int16_t genre, int index, int16_t champ, const QString &recherche,
                           const QString &remplacement)
    {
        Demande d;
        d.pleins = pleins;
        d.genre = genre;
        d.index = index;
        d.champ = champ;
        d.texteRecherche = recherche;
        d.texteRemplacement = remplacement;
        return d;
    }

    QList<Boite> boites;
    // Adds up over successive calls to remplacer: the count, the vehicles to recompute and the
    // missing separator flag.
    Bilan bilan;
};

// Compares the fill-ups from index 0 with the expected vehicle, distance and consumption, in
// stored order, so it checks the sort as well as the chains. Records beyond the list are not
// looked at.
void attendDistances(std::initializer_list<std::tuple<int16_t, double, float>> attendus)
{
    int r = 0;
    for (const auto &[vehicule, distance, conso] : attendus) {
        SCOPED_TRACE(r);
        EXPECT_EQ(GLLesPleins[r].idVehicule, vehicule);
        EXPECT_DOUBLE_EQ(GLLesPleins[r].distance, distance);
        EXPECT_FLOAT_EQ(GLLesPleins[r].consommation, conso);
        ++r;
    }
}

} // namespace

TEST_F(RemplacementTest, AnneeRemplaceeDeplaceLePleinEtRecalculeSaChaine)
{
    // A fill-up typed with last year's date sits first, and its neighbours' chain is wrong.
    ajoutePleins({plein(1, jour(2022, 3, 10), 2000, 25), plein(1, jour(2023, 1, 10), 1000, 40),
                  plein(1, jour(2023, 2, 10), 1500, 30)});
    // Computes the chain in the wrong order first, so the right figures below can only come from a
    // new computation.
    updatePlein(0, GLNbPleins - 1);

    // The year is replaced inside the displayed date, "10/03/2022", and the result is read back as
    // a date. The returned text is the cell's new content.
    EXPECT_EQ(Remplacement::remplacer(demande(true, 8, 0, 2, QStringLiteral("2022"), QStringLiteral("2023")), bilan),
              QStringLiteral("10/03/2023"));
    EXPECT_EQ(bilan.nbRemplacements, 1);
    // remplacer changes the record only; the database is marked as modified by termine, once the
    // whole command is over.
    EXPECT_EQ(BaseModifiee, 0);

    Remplacement::termine(true, bilan);
    EXPECT_EQ(GLLesPleins[2].datePlein, jour(2023, 3, 10));
    // Sorted by date, the odometer reads 1000, 1500 and 2000. The distances are then 1000, 500 and
    // 500 km, and 40, 30 and 25 litres give 4, 6 and 5 litres per 100 km.
    attendDistances({{1, 1000, 4}, {1, 500, 6}, {1, 500, 5}});
    // The heading row and three fill-ups.
    EXPECT_EQ(carnet->Rows(), 4);
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(RemplacementTest, VehiculeRemplaceRecalculeLAncienneEtLaNouvelleChaine)
{
    // The 15 February fill-up belongs to the Kangoo but was entered for the Clio.
    ajoutePleins({plein(1, jour(2023, 1, 10), 1000, 40), plein(2, jour(2023, 1, 20), 5000, 20),
                  plein(1, jour(2023, 2, 15), 5500, 30), plein(1, jour(2023, 3, 10), 2000, 25),
                  plein(2, jour(2023, 3, 20), 6000, 40)});
    updatePlein(0, GLNbPleins - 1);

    // The replacement is given as the list shows it, with the plate in brackets, while the
    // returned cell text is the name alone. The search ignores case.
    EXPECT_EQ(
        Remplacement::remplacer(demande(true, 0, 2, 3, QStringLiteral("clio"), QStringLiteral("Kangoo (AB-2)")), bilan),
        QStringLiteral("Kangoo"));
    Remplacement::termine(true, bilan);
    // The moved fill-up leaves the Clio with 2000 - 1000 = 1000 km and 25 litres, so 2.5, and
    // gives the Kangoo 5500 - 5000 = 500 km and 30 litres, so 6. The Kangoo's last one now counts
    // from 5500 instead of 5000, which makes 500 km and 8. Recomputing only one of the two
    // vehicles would leave the other wrong.
    attendDistances({{1, 1000, 4}, {2, 5000, 0.4f}, {2, 500, 6}, {1, 1000, 2.5f}, {2, 500, 8}});
}

TEST_F(RemplacementTest, DateInvalideNeChangeRien)
{
    ajoutePleins({plein(1, jour(2023, 3, 10))});
    attendBoite();
    // The text becomes "10/13/2023", and there is no month 13. EXPECT_FALSE on the returned
    // optional means that no value came back, not that the text is empty.
    EXPECT_FALSE(
        Remplacement::remplacer(demande(true, 8, 0, 2, QStringLiteral("/03/"), QStringLiteral("/13/")), bilan));
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].texte, u'\n' + kMessageDate);
    EXPECT_EQ(boites[0].titre, QStringLiteral("Erreur !"));
    EXPECT_EQ(boites[0].icone, QStringLiteral("picVbCritical"));
    EXPECT_EQ(GLLesPleins[0].datePlein, jour(2023, 3, 10));
    EXPECT_EQ(bilan.nbRemplacements, 0);
    // A date written in another format than the user's is no date either.
    attendBoite();
    EXPECT_FALSE(Remplacement::remplacer(
        demande(true, 8, 0, 2, QStringLiteral("10/03/2023"), QStringLiteral("2023-03-11")), bilan));
    EXPECT_EQ(boites.size(), 2);
}

// Each case edits the displayed text of a number and reads it back with a decimal comma. For
// example "2,5" to "3,75" turns "12,5" into "13,75", whereas "," to "." gives "12.5", which is
// refused with a message. A text that is not found, or a result of equal value, is passed over
// silently.
TEST_F(RemplacementTest, NombresLusDansLeFormatDeLUtilisateur)
{
    struct Cas
    {
        int16_t champ;
        const char *recherche;
        const char *remplacement;
        double valeur;     // the field afterwards
        const char *texte; // the cell, nullptr when nothing changed
        bool message238;
        // True for the odometer (4) and the quantity (6), from which distance and consumption are
        // computed; price, amount and a typed consumption leave the chain alone.
        bool chaine; // the vehicle's chain is owed a recomputation
    };
    const Cas cas[] = {
        {6, "2,5", "3,75", 13.75, "13,75", false, true},
        {6, ",", ".", 12.5, nullptr, true, false},
        {6, "5", "x", 12.5, nullptr, true, false},
        {6, "12,5", "12,50", 12.5, nullptr, false, false}, // the same value
        {6, "99", "1", 12.5, nullptr, false, false},       // not in the field's text
        {4, "6,7", "6,9", 123456.9, "123456,9", false, true},
        {7, "1,8", "1,85", 1.85f, "1,85", false, false},
        {8, "22", "23", 23.5, "23,5", false, false},
        {9, "6,25", "7", 7, "7", false, false},
        {9, "6,25", "1e99", 6.25, nullptr, true, false}, // beyond single precision
    };
    // Reads the field a column number stands for. The default branch serves column 9, the only
    // other one in the table.
    const auto valeur = [](int16_t champ) -> double {
        const tPlein &p = GLLesPleins[0];
        switch (champ) {
        case 4:
            return p.kilometrage;
        case 6:
            return p.quantite;
        case 7:
            return p.prixUnitaire;
        case 8:
            return p.montant;
        default:
            return p.consommation;
        }
    };
    tPlein p = plein(1, jour(2023, 3, 10), 123456.7, 12.5f);
    p.prixUnitaire = 1.8f;
    p.montant = 22.5f;
    p.consommation = 6.25f;
    ajoutePleins({p});
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.recherche) + " -> " + c.remplacement);
        // Record, tally and boxes are reset for each case, so that none builds on the value left
        // by the one before.
        GLLesPleins[0] = p;
        bilan = Bilan{};
        boites.clear();
        if (c.message238)
            attendBoite();

        const auto texte = Remplacement::remplacer(
            demande(true, 8, 0, c.champ, QString::fromUtf8(c.recherche), QString::fromUtf8(c.remplacement)), bilan);
        // nullopt stands for "nothing changed", which differs from a cell that became empty.
        EXPECT_EQ(texte, c.texte ? std::optional<QString>(QString::fromUtf8(c.texte)) : std::nullopt);
        EXPECT_EQ(bilan.nbRemplacements, c.texte ? 1 : 0);
        // Both sides are narrowed to float, so the odometer too is checked to single precision
        // only.
        EXPECT_FLOAT_EQ(static_cast<float>(valeur(c.champ)), static_cast<float>(c.valeur));
        EXPECT_EQ(bilan.vehiculesARecalculer.contains(1), c.chaine);
        if (c.message238) {
            ASSERT_EQ(boites.size(), 1);
            EXPECT_EQ(boites[0].texte, u'\n' + Msg(238));
            EXPECT_EQ(boites[0].titre, Msg(2));
            EXPECT_EQ(boites[0].icone, QStringLiteral("picVbCritical"));
        }
    }
}

TEST_F(RemplacementTest, PaysDepartementEtVille)
{
    tPlein p = plein(1, jour(2023, 3, 10));
    p.idPays = 1;
    p.departement = 14;
    p.idVille = 7;
    ajoutePleins({p});
    // The searched text "x" occurs in none of these places and the replacements still go through:
    // for these three genres the new place is set whatever the search text.
    const auto remplace = [&](int16_t genre, int16_t champ, const char *texte) {
        return Remplacement::remplacer(demande(true, genre, 0, champ, QStringLiteral("x"), QString::fromUtf8(texte)),
                                       bilan);
    };
    const auto lieu = [] {
        return std::tuple(GLLesPleins[0].idPays, GLLesPleins[0].departement, GLLesPleins[0].idVille);
    };

    EXPECT_EQ(remplace(3, 13, "Belgique"), QStringLiteral("Belgique"));
    // The department and city belonged to the old country, so both are cleared to 0.
    EXPECT_EQ(lieu(), std::tuple(int16_t(2), int16_t(0), int32_t(0)));

    EXPECT_EQ(remplace(4, 12, "Paris * France"), QStringLiteral("Paris"));
    // The country comes from the text after the separator, and the city is cleared because Caen is
    // not in the new department.
    EXPECT_EQ(lieu(), std::tuple(int16_t(1), int16_t(75), int32_t(0)));

    // City names ignore case and surrounding blanks.
    EXPECT_EQ(remplace(5, 11, " caen * Calvados * France"), QStringLiteral("Caen"));
    // A city brings its department and country with it, here back from Paris to Calvados.
    EXPECT_EQ(lieu(), std::tuple(int16_t(1), int16_t(14), int32_t(7)));
    EXPECT_EQ(bilan.nbRemplacements, 3);

    // A department of another country, an unknown country, the same place,
    // and the field number of another column: nothing.
    EXPECT_FALSE(remplace(4, 12, "Liège * France"));
    EXPECT_FALSE(remplace(4, 12, "Calvados * Espagne"));
    EXPECT_FALSE(remplace(4, 12, " * France"));
    EXPECT_FALSE(remplace(5, 11, "Caen * Calvados * France"));
    EXPECT_FALSE(remplace(3, 12, "Belgique"));
    EXPECT_EQ(lieu(), std::tuple(int16_t(1), int16_t(14), int32_t(7)));
    // The refusals above had their separators, so they leave no message owed.
    EXPECT_FALSE(bilan.separateurManquant);

    // Missing separators on two hits: one message at the end of the command.
    EXPECT_FALSE(remplace(4, 12, "Paris France"));
    // A city needs two separators, for department and country; this text has only one.
    EXPECT_FALSE(remplace(5, 11, "Caen * Calvados"));
    EXPECT_TRUE(bilan.separateurManquant);
    EXPECT_EQ(lieu(), std::tuple(int16_t(1), int16_t(14), int32_t(7)));
    attendBoite();
    Remplacement::termine(true, bilan);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].texte, Msg(489));
    EXPECT_EQ(boites[0].titre, Msg(1));
    EXPECT_EQ(boites[0].icone, QStringLiteral("picVbExclamation"));
    Remplacement::termine(true, bilan); // owed once only
    EXPECT_EQ(boites.size(), 1);
}

// Fill-up 0 has no other fuel (id 0) and so runs on its vehicle's own, which cannot be replaced
// here: a box says so. Fill-up 1 has SP95 as its other fuel, and the partial search "sp" is enough
// to turn it into E85.
TEST_F(RemplacementTest, CarburantSeulementPourUnPleinDAutreCarburant)
{
    tPlein autre = plein(1, jour(2023, 3, 11));
    autre.idAutreCarburant = 2;
    ajoutePleins({plein(1, jour(2023, 3, 10)), autre});

    attendBoite();
    EXPECT_FALSE(
        Remplacement::remplacer(demande(true, 6, 0, 15, QStringLiteral("gazole"), QStringLiteral("E85")), bilan));
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0].texte, Msg(253));
    EXPECT_EQ(boites[0].titre, Msg(1));
    EXPECT_EQ(boites[0].icone, QStringLiteral("picVbInformation"));
    EXPECT_EQ(GLLesPleins[0].idAutreCarburant, 0);

    EXPECT_EQ(Remplacement::remplacer(demande(true, 6, 1, 15, QStringLiteral("sp"), QStringLiteral("E85")), bilan),
              QStringLiteral("E85"));
    EXPECT_EQ(GLLesPleins[1].idAutreCarburant, 3);
    // An unknown fuel changes nothing and says nothing.
    EXPECT_FALSE(Remplacement::remplacer(demande(true, 6, 1, 15, QStringLiteral("e8"), QStringLiteral("GPL")), bilan));
    EXPECT_EQ(bilan.nbRemplacements, 1);
}

TEST_F(RemplacementTest, TypesDeDepenseSurChaqueLigne)
{
    tReparation r = depense(1, jour(2023, 3, 10));
    r.lignes[1].idEntretien = 1;
    r.lignes[2].idEntretien = 2;
    r.lignes[3].idEntretien = 1;
    r.lignes[5].idEntretien = 1; // after the first unused line
    ajouteDepenses({r});

    EXPECT_EQ(
        Remplacement::remplacer(demande(false, 2, 0, 6, QStringLiteral(" vidange"), QStringLiteral("FREINS ")), bilan),
        QStringLiteral("Freins+Pneus+Freins"));
    const auto &lignes = GLLesReparations[0].lignes;
    EXPECT_EQ(std::vector<int16_t>(
                  {lignes[1].idEntretien, lignes[2].idEntretien, lignes[3].idEntretien, lignes[5].idEntretien}),
              std::vector<int16_t>({3, 2, 3, 1}));

    // No line holds the searched kind any more: nothing counts.
    EXPECT_FALSE(
        Remplacement::remplacer(demande(false, 2, 0, 6, QStringLiteral("Vidange"), QStringLiteral("Freins")), bilan));
    // Two lines changed, but the count is per record.
    EXPECT_EQ(bilan.nbRemplacements, 1);
}

TEST_F(RemplacementTest, TextesCommentairesEtChampsSupplementaires)
{
    tPlein p = plein(1, jour(2023, 3, 10));
    p.commentaire = QStringLiteral("  Vacances en Bretagne");
    p.champs.assign(2, tLibelle30{});
    p.champs[1] = {5, QStringLiteral("Pro")};
    ajoutePleins({p});
    tReparation r = depense(1, jour(2023, 3, 12));
    r.champs.assign(2, tLibelle30{});
    r.champs[1] = {5, QStringLiteral("Garage Dupont")};
    ajouteDepenses({r});

    // Found without regard to case, but substituted with an exact comparison.
    EXPECT_FALSE(
        Remplacement::remplacer(demande(true, 8, 0, 14, QStringLiteral("bretagne"), QStringLiteral("Alsace")), bilan));
    // The stored comment starts with two blanks; the returned text has lost them.
    EXPECT_EQ(
        Remplacement::remplacer(demande(true, 8, 0, 14, QStringLiteral("Bretagne"), QStringLiteral("Alsace")), bilan),
        QStringLiteral("Vacances en Alsace"));

    // The expense's extra field keeps the case of its stored value.
    EXPECT_EQ(
        Remplacement::remplacer(demande(false, 8, 0, 11, QStringLiteral("Dupont"), QStringLiteral("Martin")), bilan),
        QStringLiteral("Garage Martin"));
    EXPECT_EQ(GLLesReparations[0].champs[1].libelle.trimmed(), QStringLiteral("Garage Martin"));

    // Kind 7: a whole value of the searched field, whatever its case.
    Demande champ = demande(true, 7, 0, 0, QStringLiteral("pro "), QStringLiteral(" Perso "));
    EXPECT_FALSE(Remplacement::remplacer(champ, bilan)); // no field chosen
    champ.idChampRecherche = 5;
    EXPECT_EQ(Remplacement::remplacer(champ, bilan), QStringLiteral("Perso"));
    EXPECT_EQ(GLLesPleins[0].champs[1].libelle.trimmed(), QStringLiteral("Perso"));
    // On an expense, a value that only contains the search text stays.
    Demande partiel = demande(false, 7, 0, 0, QStringLiteral("martin"), QStringLiteral("Durand"));
    partiel.idChampRecherche = 5;
    // The field holds "Garage Martin"; genre 7 compares whole values, so "martin" alone is no
    // match.
    EXPECT_FALSE(Remplacement::remplacer(partiel, bilan));
    // Alsace, Garage Martin and Perso; the three refused requests do not count.
    EXPECT_EQ(bilan.nbRemplacements, 3);
}

// Genre 8 edits a cell's text, which these columns do not allow. Vehicle (3) and kind of expense
// (6) are replaced through genres 0 and 2 instead. Each attempt shows its own box, hence three
// queued handlers.
TEST_F(RemplacementTest, ColonneNonRemplacable)
{
    ajoutePleins({plein(1, jour(2023, 3, 10))});
    ajouteDepenses({depense(1, jour(2023, 3, 10))});
    attendBoite();
    attendBoite();
    attendBoite();
    EXPECT_FALSE(Remplacement::remplacer(demande(true, 8, 0, 3, QStringLiteral("clio"), QStringLiteral("x")), bilan));
    EXPECT_FALSE(Remplacement::remplacer(demande(true, 8, 0, 16, QStringLiteral("a"), QStringLiteral("x")), bilan));
    EXPECT_FALSE(Remplacement::remplacer(demande(false, 8, 0, 6, QStringLiteral("a"), QStringLiteral("x")), bilan));
    ASSERT_EQ(boites.size(), 3);
    for (const Boite &b : boites) {
        EXPECT_EQ(b.texte, u'\n' + Msg(299));
        EXPECT_EQ(b.titre, Msg(1));
        EXPECT_EQ(b.icone, QStringLiteral("picVbExclamation"));
    }
    EXPECT_EQ(bilan.nbRemplacements, 0);
}

// Each request leads back to the value already stored, through a list entry or through edited
// text. None may count, nor leave a recomputation owed, even for the quantity, where "40,0" is
// written differently but equals 40.
TEST_F(RemplacementTest, MemeValeurNeComptePas)
{
    tPlein p = plein(1, jour(2023, 3, 10));
    p.idTypeParcours = 1;
    p.idPays = 1;
    p.idAutreCarburant = 2;
    GLLesTypesParcours[1] = {1, QStringLiteral("Ville")};
    p.commentaire = QStringLiteral("Route");
    ajoutePleins({p});
    const std::tuple<int16_t, int16_t, const char *, const char *> cas[] = {
        {0, 3, "clio", "Clio (AB-1)"}, {1, 10, "ville", "Ville"}, {3, 13, "fr", "France"},
        {6, 15, "sp", "SP95"},         {8, 14, "o", "o"},         {8, 2, "2023", "2023"},
        {8, 6, "40", "40,0"}};
    for (const auto &[genre, champ, recherche, remplacement] : cas)
        EXPECT_FALSE(Remplacement::remplacer(
            demande(true, genre, 0, champ, QString::fromUtf8(recherche), QString::fromUtf8(remplacement)), bilan))
            << remplacement;
    EXPECT_EQ(bilan.nbRemplacements, 0);
    EXPECT_TRUE(bilan.vehiculesARecalculer.isEmpty());
}

TEST_F(RemplacementTest, TermineSansChangementNeTrieRien)
{
    // Out of order on purpose: only a sort would move them.
    ajoutePleins({plein(1, jour(2023, 3, 10), 2000), plein(1, jour(2023, 1, 10), 1000)});
    ajouteDepenses({depense(1, jour(2023, 3, 10)), depense(1, jour(2023, 1, 10))});
    // The first argument selects the fill-ups (true) or the expenses (false). With an empty bilan
    // neither list is sorted and the database is not marked as modified.
    Remplacement::termine(true, bilan);
    Remplacement::termine(false, bilan);
    EXPECT_EQ(GLLesPleins[0].datePlein, jour(2023, 3, 10));
    EXPECT_EQ(GLLesReparations[0].dateReparation, jour(2023, 3, 10));
    EXPECT_EQ(BaseModifiee, 0);

    // An expense whose date changed is sorted back into place.
    EXPECT_EQ(Remplacement::remplacer(demande(false, 8, 1, 2, QStringLiteral("/01/"), QStringLiteral("/05/")), bilan),
              QStringLiteral("10/05/2023"));
    Remplacement::termine(false, bilan);
    EXPECT_EQ(GLLesReparations[0].dateReparation, jour(2023, 3, 10));
    EXPECT_EQ(GLLesReparations[1].dateReparation, jour(2023, 5, 10));
    EXPECT_EQ(BaseModifiee, -1);
}
