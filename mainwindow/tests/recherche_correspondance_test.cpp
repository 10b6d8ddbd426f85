// Which records a search finds, and in which field, for every search kind.
#include "core/Translate.h"
#include "mainwindow/Recherche.h"
#include "mainwindow/RechercheEnregistrements.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QDate>
#include <gtest/gtest.h>

#include <vector>

using namespace Recherche;

namespace {

constexpr int16_t kIdCouleur = 5;

// Holds a small hand-made store plus four fill-ups and three expenses that are passed straight to
// the match functions and never stored in the global tables. Each record covers a different mix of
// known, absent and dangling references, so a search can be checked for both what it finds and
// what it leaves out.
class RechercheCorrespondance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Numbers and dates are matched as the locale writes them, so cases such as "12,5" depend
        // on French being set here.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        GLLesMessages.fill(QString());
        resetRecordStore();

        // Fuels and trip types number their ids from 0.
        libelle(GLLesCarburants[1], 0, "Gazole");
        libelle(GLLesCarburants[2], 1, "SP95");
        libelle(GLLesCarburants[3], 2, "GPL");
        libelle(GLLesTypesParcours[1], 0, "Ville");
        libelle(GLLesTypesParcours[2], 1, "Autoroute");
        // The last argument is a fuel id, not a slot: the Clio runs on id 0, Gazole, and the
        // Kangoo on id 1, SP95.
        vehicule(1, 1, "Clio", "AB-1", 0);
        vehicule(2, 2, "Kangoo", "CD-2", 1);
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        // Departments are numbered within their country, so number 1 is Ain in France and Namur in
        // Belgium. A department number means nothing without the country id beside it.
        GLLesPays[1].departements[1] = QStringLiteral("Ain");
        GLLesPays[1].departements[2] = QStringLiteral("Aisne");
        GLLesPays[2].id = 2;
        GLLesPays[2].nom = QStringLiteral("Belgique");
        GLLesPays[2].departements[1] = QStringLiteral("Namur");
        // The id is given by AjouteVille, so the records below read it back from GLLesVilles[1]
        // instead of assuming a number.
        AjouteVille(QStringLiteral("Bourg"), 1, 1);
        AjouteEntretien(QStringLiteral("Vidange"));
        AjouteEntretien(QStringLiteral("Pneus"));
        GLLesChamps[1].id = kIdCouleur;
        GLLesChamps[1].nom = QStringLiteral("Couleur");
        GLLesChamps[1].type = 2;
        GLNbChamps = 1;

        // 0: Clio, every place known, every plain column filled.
        tPlein p0 = plein(1, 0, 1, 1, GLLesVilles[1].id);
        p0.datePlein = Ole::fromDate(QDate(2024, 3, 12));
        // Written in lower case so that "Bretagne" finds it when case is ignored and misses it
        // when case counts.
        p0.commentaire = QStringLiteral("vacances en bretagne");
        p0.kilometrage = 12345;
        p0.quantite = 12.5f;
        p0.montant = 20.5f;
        p0.prixUnitaire = 1.64f;
        p0.consommation = 6.2f;
        p0.champs[1] = tLibelle30{kIdCouleur, QStringLiteral("Rouge vif")};
        // 1: Kangoo in a country without department or city, on its other fuel.
        tPlein p1 = plein(2, 1, 2, 0, 0);
        // Fuel 2 is GPL while the Kangoo's own fuel is SP95, so this record must answer to GPL and
        // not to SP95.
        p1.idAutreCarburant = 2;
        p1.champs[1] = tLibelle30{kIdCouleur, QStringLiteral("Rouge")};
        // 2: every reference missing; another fuel that no list holds.
        tPlein p2 = plein(9, 7, 0, 0, 0);
        p2.idAutreCarburant = 42;
        // Although marked as a second tank, this record is not found by the Msg(502) entry: its
        // other fuel 42 is in no list, so it answers to the unknown fuel entry instead.
        p2.pleinSecondReservoir = -1;
        // 3: Kangoo's second tank, in a department whose city is gone.
        tPlein p3 = plein(2, 0, 1, 2, 99);
        p3.pleinSecondReservoir = -1;
        p3.distanceAutreReservoir = 150.4;
        // The order matters: the position here is the column of the expected results in the test
        // tables.
        pleins = {p0, p1, p2, p3};

        tReparation r0 = depense(1, 1, 1, GLLesVilles[1].id, {GLLesEntretiens[1].id, GLLesEntretiens[2].id});
        r0.commentaire = QStringLiteral("Garage Martin");
        r0.champs[1] = tLibelle30{kIdCouleur, QStringLiteral("Rouge vif")};
        // One unknown kind, 99, beside a known one: the record must be found both by "vidange" and
        // by the unknown kind entry.
        tReparation r1 = depense(2, 2, 1, 0, {99, GLLesEntretiens[1].id});
        // No kind at all, which is not the same as an unknown one: the unknown kind entry must not
        // find it.
        tReparation r2 = depense(1, 0, 0, 0, {});
        depenses = {r0, r1, r2};
    }
    void TearDown() override { UserLocale::reset(); }

    static void libelle(tLibelle20 &e, int16_t id, const char *nom)
    {
        e.id = id;
        e.nom = QString::fromUtf8(nom);
    }
    static void vehicule(int slot, int16_t id, const char *nom, const char *immat, int16_t carburant)
    {
        GLLesVehicules[slot].id = id;
        GLLesVehicules[slot].nom = QString::fromUtf8(nom);
        GLLesVehicules[slot].immatriculation = QString::fromUtf8(immat);
        GLLesVehicules[slot].idCarburant = carburant;
    }
    // Builds a fill-up whose plain values stay out of the way of the cases. Of these, the date
    // 01/01/2023 alone holds a 2, while 5000, 40, 60, 1,5 and 5 do not, so a search for "2"
    // reports the date field for the records that keep them.
    static tPlein plein(int16_t vehicule, int16_t parcours, int16_t pays, int16_t departement, int32_t ville)
    {
        tPlein p;
        p.idVehicule = vehicule;
        p.idTypeParcours = parcours;
        p.idPays = pays;
        p.departement = departement;
        p.idVille = ville;
        p.datePlein = Ole::fromDate(QDate(2023, 1, 1));
        p.kilometrage = 5000;
        p.quantite = 40;
        p.montant = 60;
        p.prixUnitaire = 1.5f;
        p.consommation = 5;
        // Makes slot 1 available, which the callers then fill with the extra field's value.
        p.champs.redimPreserve(1);
        return p;
    }
    static tReparation depense(int16_t vehicule, int16_t pays, int16_t departement, int32_t ville,
                               std::initializer_list<int16_t> genres)
    {
        tReparation r;
        r.idVehicule = vehicule;
        r.idPays = pays;
        r.departement = departement;
        r.idVille = ville;
        r.dateReparation = Ole::fromDate(QDate(2023, 6, 1));
        r.kilometrage = 7000;
        r.montant = 80;
        // Expense lines are filled from slot 1, so slot 0 stays at its default.
        int i = 1;
        for (const int16_t g : genres)
            r.lignes[i++].idEntretien = g;
        r.champs.redimPreserve(1);
        return r;
    }

    std::vector<tPlein> pleins;
    std::vector<tReparation> depenses;
};

// One search with the result expected for each record. The list in attendu needs as many entries
// as there are records, because the loops index it without a check.
struct Cas
{
    int16_t genre;
    QString texte;
    std::vector<int16_t> attendu; // field number per record, 0 for no match
    bool casse = false;
    // Names the extra field to look in. Left at 0, an extra field search finds nothing, as the
    // second "Rouge" case of the fill-ups shows.
    int16_t idChamp = 0;
};

QString no(int message)
{
    return entreeInconnue(message);
}

} // namespace

// Field numbers are those of a fill-up, where the country is 13; an expense reports it as 9. A
// result therefore has a meaning only together with the kind of record it came from.
TEST_F(RechercheCorrespondance, Pleins)
{
    // This entry stands for a known country without a known city. It finds records 1 and 3 but not
    // 2, whose country is missing too, whereas the plain unknown city entry finds all three.
    const QString sansVille = Msg(156) + QStringLiteral(" * ") + Msg(15) + QStringLiteral(" * ") + Msg(16);
    const Cas cas[] = {
        {kVehicule, QStringLiteral("clio (ab-1)"), {3, 0, 0, 0}},
        {kVehicule, QStringLiteral(" CD-2 "), {0, 3, 0, 3}},
        {kVehicule, no(609), {0, 0, 3, 0}},
        // The trip type with id 0 is a real one.
        {kParcours, QStringLiteral("VILLE"), {10, 0, 0, 10}},
        {kParcours, no(155), {0, 0, 10, 0}},
        // Expense kinds do not apply to fill-ups.
        {kDepense, QStringLiteral("Vidange"), {0, 0, 0, 0}},
        {kPays, QStringLiteral("fran"), {13, 0, 0, 13}},
        {kPays, no(74), {0, 0, 13, 0}},
        {kDepartement, QStringLiteral("Ain * France"), {12, 0, 0, 0}},
        {kDepartement, QStringLiteral("ais * FRA"), {0, 0, 0, 12}},
        // A known country without department: only the unknown entry finds it.
        {kDepartement, QStringLiteral("Namur * Belgique"), {0, 0, 0, 0}},
        {kDepartement, no(73), {0, 12, 12, 0}},
        {kVille, QStringLiteral("bourg * Ain * France"), {11, 0, 0, 0}},
        // The department part keeps its letter case.
        {kVille, QStringLiteral("Bourg * ain * France"), {0, 0, 0, 0}},
        {kVille, sansVille, {0, 11, 0, 11}},
        {kVille, no(75), {0, 11, 11, 11}},
        {kCarburant, QStringLiteral("gazole"), {15, 0, 0, 0}},
        // Another fuel is found by its own name, not by the vehicle's.
        {kCarburant, QStringLiteral("GPL"), {0, 15, 0, 0}},
        {kCarburant, QStringLiteral("SP95"), {0, 0, 0, 15}},
        {kCarburant, Msg(502), {0, 0, 0, 15}},
        {kCarburant, no(608), {0, 0, 15, 0}},
        // An extra field on fill-ups is found by its whole text.
        {kChampSupplementaire, QStringLiteral("rouge"), {0, 16, 0, 0}, false, kIdCouleur},
        {kChampSupplementaire, QStringLiteral("Rouge"), {0, 0, 0, 0}},
        // Stored values as the user's locale writes them.
        {kAutresColonnes, QStringLiteral("12,5"), {6, 0, 0, 0}},
        // Date, consumption, odometer, quantity and amount of the first hold
        // a 2: the last in check order decides; the others have it in their date only.
        {kAutresColonnes, QStringLiteral("2"), {8, 2, 2, 2}},
        {kAutresColonnes, QStringLiteral("Bretagne"), {14, 0, 0, 0}},
        {kAutresColonnes, QStringLiteral("Bretagne"), {0, 0, 0, 0}, true},
    };
    for (const Cas &c : cas) {
        Critere critere;
        // The check also fills the criterion that the match function reads, so a refused text has
        // to stop the test before the inner loop.
        ASSERT_EQ(verifieTexteRecherche(c.texte, c.genre, c.casse, c.idChamp, critere), 0) << c.texte.toStdString();
        for (std::size_t i = 0; i < pleins.size(); ++i)
            EXPECT_EQ(champTrouvePlein(pleins[i], critere), c.attendu[i])
                << "genre " << c.genre << " \"" << c.texte.toStdString() << "\" plein " << i;
    }
}

// The same search kinds run on expenses, with their own field numbers. A record matches a kind
// when any of its lines does: "PNEU" finds record 0 through its second line. The search for "80"
// finds the amount of all three records, since the helper gives them the same one.
TEST_F(RechercheCorrespondance, Depenses)
{
    const Cas cas[] = {
        {kVehicule, QStringLiteral("kangoo"), {0, 3, 0}},
        {kDepense, QStringLiteral("vidange"), {6, 6, 0}},
        {kDepense, QStringLiteral("PNEU"), {6, 0, 0}},
        {kDepense, no(610), {0, 6, 0}},
        // Trip types and fuels do not apply to expenses.
        {kParcours, QStringLiteral("Ville"), {0, 0, 0}},
        {kCarburant, QStringLiteral("Gazole"), {0, 0, 0}},
        {kPays, no(74), {0, 0, 9}},
        {kDepartement, QStringLiteral("Namur * Belgique"), {0, 8, 0}},
        {kVille, QStringLiteral("Bourg * Ain * France"), {7, 0, 0}},
        // On expenses a part of an extra field's text is enough.
        {kChampSupplementaire, QStringLiteral("rouge"), {11, 0, 0}, false, kIdCouleur},
        {kAutresColonnes, QStringLiteral("martin"), {10, 0, 0}},
        {kAutresColonnes, QStringLiteral("80"), {5, 5, 5}},
    };
    for (const Cas &c : cas) {
        Critere critere;
        ASSERT_EQ(verifieTexteRecherche(c.texte, c.genre, c.casse, c.idChamp, critere), 0) << c.texte.toStdString();
        for (std::size_t i = 0; i < depenses.size(); ++i)
            EXPECT_EQ(champTrouveReparation(depenses[i], critere), c.attendu[i])
                << "genre " << c.genre << " \"" << c.texte.toStdString() << "\" depense " << i;
    }
}

// The return value is 0 for an accepted text and otherwise a message number: 181 for a blank text,
// 489 for a place with too few parts. A department needs two parts and a city three, while a
// country needs no separator.
TEST_F(RechercheCorrespondance, TexteVerifie)
{
    Critere critere;
    EXPECT_EQ(verifieTexteRecherche(QStringLiteral("   "), kAutresColonnes, false, 0, critere), 181);
    EXPECT_EQ(verifieTexteRecherche(QStringLiteral("Ain"), kDepartement, false, 0, critere), 489);
    EXPECT_EQ(verifieTexteRecherche(QStringLiteral("Bourg * Ain"), kVille, false, 0, critere), 489);
    EXPECT_EQ(verifieTexteRecherche(QStringLiteral("Ain"), kPays, false, 0, critere), 0);

    // The first two separators split the text and later ones stay in the country, which is why
    // "Pays * Bas" remains whole.
    ASSERT_EQ(verifieTexteRecherche(QStringLiteral("Bourg * Ain * Pays * Bas"), kVille, false, 0, critere), 0);
    EXPECT_EQ(critere.partieVille, QStringLiteral("Bourg"));
    EXPECT_EQ(critere.partieDepartement, QStringLiteral("Ain"));
    EXPECT_EQ(critere.partiePays, QStringLiteral("Pays * Bas"));
    EXPECT_FALSE(critere.inconnu);

    // The unknown entry needs no separator, in any letter case.
    ASSERT_EQ(verifieTexteRecherche(no(73).toUpper(), kDepartement, false, 0, critere), 0);
    EXPECT_TRUE(critere.inconnu);
    // For an unknown department the country part becomes the unknown country entry, not a piece of
    // the typed text.
    EXPECT_EQ(critere.partiePays, no(74));
}

// A comment holds the search text exactly when its normalised text holds the
// normalised search text, whatever letters either is written in.
TEST_F(RechercheCorrespondance, CommentairesCommeNormalises)
{
    // Chosen for letters that change under case conversion or have a twin: the sharp s, the long
    // s, the dotted capital I, the Kelvin sign and the micro sign beside the Greek mu. The blanks
    // around "Révision" test trimming.
    const QStringList commentaires = {
        QStringLiteral("Péage de l'A6"),    QStringLiteral("ÉTÉ chaud"),     QStringLiteral("Straße"),
        QStringLiteral("\u01C4 majuscule"), QStringLiteral("µ-mètre"),       QStringLiteral("  Révision\t"),
        QStringLiteral("\u017F long"),      QStringLiteral("\u0130stanbul"), QStringLiteral("KELVIN \u212A")};
    const QStringList cherches = {QStringLiteral("été"),      QStringLiteral("ÉTÉ"),      QStringLiteral("strasse"),
                                  QStringLiteral("straße"),   QStringLiteral("\u01C6"),   QStringLiteral("µ"),
                                  QStringLiteral("\u03BC"),   QStringLiteral("révision"), QStringLiteral("s long"),
                                  QStringLiteral("istanbul"), QStringLiteral("k"),        QStringLiteral("\u212A")};
    tPlein p;
    p.idVehicule = 1;
    for (const bool casse : {false, true}) {
        for (const QString &texte : cherches) {
            Critere critere;
            ASSERT_EQ(verifieTexteRecherche(texte, kAutresColonnes, casse, 0, critere), 0);
            for (const QString &commentaire : commentaires) {
                p.commentaire = commentaire;
                // The expected result is computed from normaliseTexte instead of being listed, so
                // the table need not say whether "strasse" finds "Straße". The match function must
                // agree with this plain method for all 108 pairs, with and without case.
                const bool attendu = normaliseTexte(commentaire, casse).contains(normaliseTexte(texte, casse));
                // Comparing with the comment field, and not just with 0, keeps a hit in another
                // column from passing as a comment match.
                EXPECT_EQ(champTrouvePlein(p, critere) == ChampPlein::kCommentaire, attendu)
                    << commentaire.toStdString() << " / " << texte.toStdString() << " casse " << casse;
            }
        }
    }
}
