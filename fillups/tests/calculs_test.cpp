// The fill-up computations without a window.
#include "FillupsFixture_test.h"

#include "core/Translate.h"
#include "fillups/PleinCalculs.h"
#include "platform/Paths.h"
#include "statistics/Statistiques.h"
#include "store/Fichier.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

EntreeConso entree(const QString &km, const QString &litres)
{
    EntreeConso e;
    e.vehicule = GLLesVehicules[1];
    e.texteVehicule = QStringLiteral("Clio (AB-123)");
    e.indexPleinPrecedent = DernierPleinVehicule(1);
    e.kilometrage = km;
    e.quantite = litres;
    return e;
}

} // namespace

TEST_F(FillupsTest, ConsommationDuPleinSaisi)
{
    // Previous full fill-up at 10,000; 40 litres over 500 km.
    ajoute(1, jour(2024, 1, 1), 10000, 35);
    ResultatConso r = CalculConso(entree(QStringLiteral("10500"), QStringLiteral("40")));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_DOUBLE_EQ(r.distance, 500);
    EXPECT_DOUBLE_EQ(r.distanceAffichee, 500);
    EXPECT_FLOAT_EQ(r.consommation, 8.0f);
    EXPECT_EQ(r.texteConsommation, QStringLiteral("8,00") + Msg(239));

    // A partial one of 20 litres at 10,300 before it: the run carries 300 km and 20 litres.
    resetRecordStore();
    SetUp();
    ajoute(1, jour(2024, 1, 1), 10000, 35);
    tPlein &partiel = ajoute(1, jour(2024, 1, 5), 10300, 20, -1);
    partiel.distance = 300;
    r = CalculConso(entree(QStringLiteral("10500"), QStringLiteral("40")));
    EXPECT_DOUBLE_EQ(r.distance, 200);
    EXPECT_DOUBLE_EQ(r.distanceReportee, 300);
    EXPECT_DOUBLE_EQ(r.distanceAffichee, 500);
    EXPECT_FLOAT_EQ(r.consommation, 12.0f);

    // The fill-up typed as partial: no consumption, "??" with the unit.
    EntreeConso e = entree(QStringLiteral("10500"), QStringLiteral("40"));
    e.partiel = true;
    r = CalculConso(e);
    EXPECT_FLOAT_EQ(r.consommation, -1);
    EXPECT_EQ(r.texteConsommation, QStringLiteral("??") + Msg(239));

    // Insert mode computes nothing.
    e.partiel = false;
    e.modeSaisie = 2;
    r = CalculConso(e);
    EXPECT_FALSE(r.distanceCalculee);
    EXPECT_FALSE(r.consommationCalculee);
}

TEST_F(FillupsTest, ConsommationCompteurHoraire)
{
    GLLesVehicules[1].compteurDistance = 0;
    GLLesVehicules[1].kilometrage = 100;
    const ResultatConso r = CalculConso(entree(QStringLiteral("104"), QStringLiteral("12")));
    EXPECT_FLOAT_EQ(r.consommation, 3.0f);
    EXPECT_EQ(r.texteConsommation, QStringLiteral("3,00") + Msg(574));
    EXPECT_EQ(uniteDistance(GLLesVehicules[1]), QString());
}

TEST_F(FillupsTest, ConsommationArretsEtMessages)
{
    ajoute(1, jour(2024, 1, 1), 10000, 35);
    struct Cas
    {
        QString km, litres;
        bool chargee;
        std::vector<int> messages;
        QString focus;
    };
    const Cas cas[] = {
        {QStringLiteral("abc"), QStringLiteral("40"), true, {234}, QStringLiteral("txtKilometrage")},
        {QStringLiteral("9000"), QStringLiteral("40"), true, {236}, QStringLiteral("txtKilometrage")},
        // While the window loads, the computation goes on past a distance of 0 or less.
        {QStringLiteral("9000"), QStringLiteral("40"), false, {236}, QString()},
        {QStringLiteral("10500"), QStringLiteral("x"), true, {237}, QStringLiteral("txtLitre")},
    };
    for (const Cas &c : cas) {
        EntreeConso e = entree(c.km, c.litres);
        e.chargee = c.chargee;
        const ResultatConso r = CalculConso(e);
        EXPECT_EQ(r.messages, c.messages) << c.km.toStdString();
        EXPECT_EQ(r.focus, c.focus) << c.km.toStdString();
    }
    // The other tank's distance, typed with either separator, leaves no distance.
    EntreeConso e = entree(QStringLiteral("10500"), QStringLiteral("40"));
    e.kmAutreReservoir = true;
    e.distanceAutreReservoir = QStringLiteral("600.5");
    EXPECT_EQ(CalculConso(e).messages, std::vector<int>{491});
    e.distanceAutreReservoir = QStringLiteral("100,5");
    const ResultatConso r = CalculConso(e);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_DOUBLE_EQ(r.distance, 399.5);
}

TEST_F(FillupsTest, ConsommationHorsBornesEtSansDistance)
{
    ajoute(1, jour(2024, 1, 1), 10000, 35);
    ResultatConso r = CalculConso(entree(QStringLiteral("10100"), QStringLiteral("40")));
    EXPECT_TRUE(r.horsBornes);
    EXPECT_FLOAT_EQ(r.consoMax, 15);
    // No distance at all during the loading: no consumption, and "??" rather than -1.
    EntreeConso e = entree(QStringLiteral("10000"), QStringLiteral("40"));
    e.chargee = false;
    r = CalculConso(e);
    EXPECT_FLOAT_EQ(r.consommation, -1);
    EXPECT_TRUE(r.texteConsommation.startsWith(QStringLiteral("??")));
    EXPECT_FALSE(r.horsBornes);
}

TEST_F(FillupsTest, CoutParDistanceEnDoublePrecision)
{
    const tVehicule &v = GLLesVehicules[1];
    TexteCout c = CoutParDistance(52, 400, v, QStringLiteral("Euro"), QStringLiteral("Franc"));
    EXPECT_EQ(c.texte, QStringLiteral("0,13 Euro") + Msg(259));
    EXPECT_EQ(c.bulle, QStringLiteral("0,85 Franc") + Msg(259));
    // Beyond a 16-bit distance the cost is still right.
    c = CoutParDistance(100, 40000, v, QStringLiteral("Euro"), QStringLiteral("Franc"));
    EXPECT_EQ(c.texte, QStringLiteral("0,00 Euro") + Msg(259));
    c = CoutParDistance(5000, 40000, v, QStringLiteral("Euro"), QStringLiteral("Franc"));
    EXPECT_EQ(c.texte, QStringLiteral("0,13 Euro") + Msg(259));
    EXPECT_EQ(CoutParDistance(52, 0, v, QStringLiteral("Euro"), QStringLiteral("Franc")).texte, QStringLiteral("??"));
}

TEST_F(FillupsTest, DernierChampEtTolerance)
{
    struct Cas
    {
        int decimales;
        double tolerance;
    };
    for (const Cas c :
         {Cas{0, 0.2}, Cas{1, 0.02}, Cas{2, 0.005}, Cas{3, 0.0002}, Cas{4, 0.00002}, Cas{5, 0.000004}, Cas{6, 0}})
        EXPECT_DOUBLE_EQ(toleranceMontant(c.decimales), c.tolerance) << c.decimales;

    // 40 x 1.5 = 60.00 within 60.2 +- 0.301; 61 is off.
    EXPECT_FALSE(CalculDernierChamp(QStringLiteral("40"), QStringLiteral("1,5"), QStringLiteral("60,2")).incoherent);
    EXPECT_TRUE(CalculDernierChamp(QStringLiteral("40"), QStringLiteral("1,5"), QStringLiteral("61")).incoherent);

    ResultatDernierChamp r = CalculDernierChamp(QStringLiteral("40"), QString(), QStringLiteral("60"));
    ASSERT_TRUE(r.prix);
    EXPECT_EQ(*r.prix, QStringLiteral("1,500"));
    EXPECT_FALSE(r.montant || r.quantite);
    r = CalculDernierChamp(QStringLiteral("40"), QStringLiteral("1.5"), QString());
    ASSERT_TRUE(r.montant);
    EXPECT_EQ(*r.montant, QStringLiteral("60,00"));
    r = CalculDernierChamp(QString(), QStringLiteral("1,5"), QStringLiteral("60"));
    ASSERT_TRUE(r.quantite);
    EXPECT_EQ(*r.quantite, QStringLiteral("40,00"));
    // A price of 0 with no quantity completes nothing.
    r = CalculDernierChamp(QString(), QStringLiteral("0"), QStringLiteral("60"));
    EXPECT_FALSE(r.quantite || r.prix || r.montant);
}

TEST_F(FillupsTest, ParcoursProposeParJours)
{
    struct Cas
    {
        double jours;
        int16_t id;
    };
    for (const Cas c : {Cas{1, 1}, Cas{2, 6}, Cas{7, 6}, Cas{8, 4}})
        EXPECT_EQ(ParcoursParJours(c.jours), c.id) << c.jours;
    GLParcoursInfJour = 10;
    GLParcoursMilieuJour = 5;
    EXPECT_EQ(ParcoursParJours(6), 4);
    EXPECT_EQ(ParcoursParJours(4), 1);

    // Days from the fill-up with the highest odometer, else from the purchase date.
    EXPECT_DOUBLE_EQ(JoursDepuisDernierPlein(QStringLiteral("Clio (AB-123)"), jour(2020, 1, 9)), 8);
    ajoute(1, jour(2024, 3, 1), 11000, 30);
    ajoute(1, jour(2024, 2, 1), 10500, 30);
    EXPECT_DOUBLE_EQ(JoursDepuisDernierPlein(QStringLiteral("Clio (AB-123)"), jour(2024, 3, 3)), 2);
}

TEST_F(FillupsTest, ConversionDesMontants)
{
    Montants m = ConvertitMontants(QStringLiteral("1,5"), QStringLiteral("100"), QStringLiteral("2"), true);
    EXPECT_NEAR(m.montant, 15.2449, 1e-4);
    EXPECT_NEAR(m.prixUnitaire, 1.5 / 6.55957, 1e-6);
    EXPECT_NEAR(m.coutAdditif, 2 / 6.55957, 1e-6);
    m = ConvertitMontants(QStringLiteral("?.??"), QString(), QStringLiteral("3.5"), false);
    EXPECT_FLOAT_EQ(m.prixUnitaire, 0);
    EXPECT_FLOAT_EQ(m.montant, 0);
    EXPECT_FLOAT_EQ(m.coutAdditif, 3.5f);
}

TEST_F(FillupsTest, NiveauxDesCuves)
{
    GLLesCuves[1] = {7, QStringLiteral("Cuve A"), 1, 1000, 5, 41};
    GLLesCuves[2] = {8, QStringLiteral("Cuve B"), 1, 1000, 5, 100};
    // A tank with operations has the level of its last one.
    GLLesOperationsCuve.assign(2, tOperationCuve{});
    GLLesOperationsCuve[0].idCuve = 8;
    GLLesOperationsCuve[0].niveau = 200;
    GLNbOperationsCuve = 1;
    EXPECT_EQ(niveauCuve(1), 41);
    EXPECT_EQ(niveauCuve(2), 200);

    // New fill-up: 40.5 rounds to 40 (halves to even).
    tPlein aucun;
    PlanCuve plan = PlanifieCuve(false, aucun, 1, 40.5);
    EXPECT_EQ(plan.idCuve, 7);
    ASSERT_EQ(plan.niveaux.size(), 1u);
    EXPECT_EQ(plan.niveaux[0].niveau, 1);
    EXPECT_EQ(DebitCuve(false, aucun, 1, 40.6), 41);

    // Changed fill-up that kept its tank: only the difference, 30 -> 35.
    tPlein ancien;
    ancien.idCuve = 7;
    ancien.quantite = 30;
    plan = PlanifieCuve(true, ancien, 1, 35);
    ASSERT_EQ(plan.niveaux.size(), 1u);
    EXPECT_EQ(plan.niveaux[0].niveau, 41 - 5);
    EXPECT_EQ(DebitCuve(true, ancien, 1, 35), 5);
    // Moved to another tank: the new one loses 35, the old one regains 30.
    plan = PlanifieCuve(true, ancien, 2, 35);
    EXPECT_EQ(plan.idCuve, 8);
    ASSERT_EQ(plan.niveaux.size(), 2u);
    EXPECT_EQ(plan.niveaux[0].slot, 2);
    EXPECT_EQ(plan.niveaux[0].niveau, 165);
    EXPECT_EQ(plan.niveaux[1].slot, 1);
    EXPECT_EQ(plan.niveaux[1].niveau, 71);
    EXPECT_EQ(plan.slotAlerte, 2);
    // Box unchecked: the old tank gets the quantity back and raises the alert check.
    plan = PlanifieCuve(true, ancien, 0, 35);
    EXPECT_EQ(plan.idCuve, 0);
    ASSERT_EQ(plan.niveaux.size(), 1u);
    EXPECT_EQ(plan.niveaux[0].niveau, 71);
    EXPECT_EQ(plan.slotAlerte, 1);

    // Writing a level goes to the last operation when there is one.
    EXPECT_TRUE(AppliqueCuve(PlanifieCuve(false, aucun, 2, 50)));
    EXPECT_EQ(GLLesOperationsCuve[0].niveau, 150);
    EXPECT_EQ(GLLesCuves[2].niveau, 100);
}

TEST_F(FillupsTest, MoyennesRemontentLesAnnees)
{
    const int annee = QDate::currentDate().year();
    // Nothing this year nor last year: the averages come from two years back.
    tPlein &a = ajoute(1, jour(annee - 2, 3, 1), 10500, 40);
    a.distance = 500;
    tPlein &b = ajoute(1, jour(annee - 2, 4, 1), 11100, 30);
    b.distance = 600;
    b.montant = 0;
    SelectionMoyennes s;
    s.texteVehicule = QStringLiteral("Clio (AB-123)");
    s.annee = annee;
    EXPECT_EQ(MoyennesPleins(s).distance, kPasDeMoyenne);
    s.annee = annee - 2;
    const Moyennes m = MoyennesPleins(s);
    EXPECT_EQ(m.distance, QStringLiteral("550,00"));
    EXPECT_EQ(m.quantite, QStringLiteral("35,000"));
    EXPECT_EQ(m.montant, QStringLiteral("60,000"));
    EXPECT_EQ(m.prix, QStringLiteral("1,500"));
    // Fill-ups of the second tank are left out unless asked for.
    b.pleinSecondReservoir = -1;
    EXPECT_EQ(MoyennesPleins(s).quantite, QStringLiteral("40,000"));
    // An unknown vehicle has no averages.
    s.texteVehicule = QStringLiteral("Autre (X)");
    EXPECT_EQ(MoyennesPleins(s).distance, kPasDeMoyenne);
}

TEST_F(FillupsTest, RetraitExactEtChaineRecalculee)
{
    ajoute(1, jour(2024, 1, 1), 10100, 30);
    ajoute(3, jour(2024, 1, 2), 500, 30); // a record whose vehicle is gone
    ajoute(1, jour(2024, 1, 3), 10500, 40);
    ajoute(1, jour(2024, 1, 4), 11000, 40);
    retirePlein(0);
    ASSERT_EQ(GLNbPleins, 3);
    EXPECT_EQ(GLLesPleins[0].idVehicule, 3);
    EXPECT_EQ(GLLesPleins[3].idVehicule, 0);
    recalculeChaine(1, 0);
    recalculeChaine(3, 0); // no vehicle 3: nothing to recompute, no error
    EXPECT_DOUBLE_EQ(GLLesPleins[1].distance, 500);
    EXPECT_FLOAT_EQ(GLLesPleins[1].consommation, 8.0f);
    EXPECT_DOUBLE_EQ(GLLesPleins[2].distance, 500);
    EXPECT_EQ(premierPleinApres(1, jour(2024, 1, 3), 10500, -1), 1);
    EXPECT_EQ(premierPleinApres(1, jour(2024, 1, 3), 10500, 1), 2);
    EXPECT_EQ(premierPleinApres(1, jour(2025, 1, 1), 0, -1), -1);
}

namespace {

// Two vehicles interleaved, runs of partial fill-ups, every value computed.
void chaineMelangee()
{
    const char *partiels = "FFPFPPFFFPPPFFPFFFFPFF";
    const auto ajoute = [](int16_t id, OleDate date, double km, float quantite, bool partiel) {
        tPlein p;
        p.idVehicule = id;
        p.datePlein = date;
        p.kilometrage = km;
        p.quantite = quantite;
        p.pleinPartiel = partiel ? -1 : 0;
        p.idTypeParcours = 1;
        ajoutePlein(p);
    };
    for (int k = 0; partiels[k] != '\0'; ++k) {
        ajoute(1, jour(2024, 1, 1) + 2 * k, 10000 + 400.0 * k + 13 * (k % 4), 30 + float(k % 5), partiels[k] == 'P');
        ajoute(2, jour(2024, 1, 1) + 2 * k + 1, 50000 + 500.0 * k, 40 + float(k % 3), partiels[k + 1] == 'P');
    }
    updatePlein(0, GLNbPleins - 1);
}

struct Valeurs
{
    double kilometrage, distance, distanceReportee;
    float consommation;
    bool operator==(const Valeurs &) const = default;
};

std::vector<Valeurs> valeurs()
{
    std::vector<Valeurs> v;
    for (int r = 0; r < GLNbPleins; ++r) {
        const tPlein &p = GLLesPleins[r];
        v.push_back({p.kilometrage, p.distance, p.distanceReportee, p.consommation});
    }
    return v;
}

// Recomputes the chain after an edit of row alone; how many rows it recomputed.
int rangsRecalcules(int16_t idVehicule, int row)
{
    int recalcules = 0;
    mainWindowLink.chercheLigneGrille = [&](int32_t, int16_t) -> int16_t {
        ++recalcules;
        return 0;
    };
    recalculeChaineDepuis(idVehicule, row, row);
    mainWindowLink = MainWindowLink{};
    return recalcules;
}

} // namespace

TEST_F(FillupsTest, UneModificationRecalculeSeulementTantQueLesValeursChangent)
{
    // Each edit, recomputed as far as values change, gives what the whole
    // rest of the chain recomputed gives; the early stop leaves later rows alone.
    struct Cas
    {
        const char *quoi;
        int row;
        std::function<void(tPlein &)> modifie;
    };
    const Cas cas[] = {
        {"quantité", 12, [](tPlein &p) { p.quantite += 7; }},
        {"kilométrage", 14, [](tPlein &p) { p.kilometrage += 90; }},
        {"devient partiel", 16, [](tPlein &p) { p.pleinPartiel = -1; }},
        {"devient complet", 9, [](tPlein &p) { p.pleinPartiel = 0; }},
        {"dans une série de partiels", 19, [](tPlein &p) { p.quantite = 5; }},
        {"kilométrage dans une série de partiels", 20, [](tPlein &p) { p.kilometrage += 60; }},
        {"premier d'une série de partiels", 16, [](tPlein &p) { p.quantite = 12; }},
    };
    for (const Cas &c : cas) {
        resetRecordStore();
        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123"), 10000);
        vehicule(2, 2, QStringLiteral("Kangoo"), QStringLiteral("CD-456"), 50000);
        chaineMelangee();
        c.modifie(GLLesPleins[c.row]);
        const GrowableArray<tPlein> avant = GLLesPleins;
        updatePlein(0, GLNbPleins - 1);
        const std::vector<Valeurs> attendu = valeurs();
        GLLesPleins = avant;
        const int recalcules = rangsRecalcules(GLLesPleins[c.row].idVehicule, c.row);
        EXPECT_EQ(valeurs(), attendu) << c.quoi;
        EXPECT_LT(recalcules, GLNbPleins - c.row) << c.quoi;
    }
}

TEST_F(FillupsTest, UneModificationDansUnVehiculeToutEnPartielsResteLocale)
{
    // No full fill-up ends the run: the rest of it keeps its values, so an
    // edit recomputes a few rows, not every row after it.
    resetRecordStore();
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123"), 10000);
    for (int k = 0; k < 400; ++k) {
        tPlein p;
        p.idVehicule = 1;
        p.datePlein = jour(2024, 1, 1) + k;
        p.kilometrage = 10100 + 300.0 * k;
        p.quantite = 20;
        p.pleinPartiel = -1;
        ajoutePlein(p);
    }
    updatePlein(0, GLNbPleins - 1);
    for (const auto &[row, km] : {std::pair{150, 0.0}, std::pair{150, 120.0}, std::pair{399, 50.0}}) {
        GLLesPleins[row].quantite += 3;
        GLLesPleins[row].kilometrage += km;
        const GrowableArray<tPlein> avant = GLLesPleins;
        updatePlein(0, GLNbPleins - 1);
        const std::vector<Valeurs> attendu = valeurs();
        GLLesPleins = avant;
        const int recalcules = rangsRecalcules(1, row);
        EXPECT_EQ(valeurs(), attendu) << row << " " << km;
        EXPECT_LE(recalcules, 3) << row << " " << km;
    }
}

TEST_F(FillupsTest, RetirerPlusieursPleinsDUnCoupCommeUnParUn)
{
    // Removing rows at once and recomputing each chain from where it changed
    // ends as removing them one by one from the highest, each followed by
    // the recompute of the rest of its chain.
    for (const std::vector<int> &rows : {std::vector<int>{5}, std::vector<int>{3, 4, 10, 17}, std::vector<int>{0, 1, 2},
                                         std::vector<int>{40, 43}, std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}}) {
        resetRecordStore();
        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123"), 10000);
        vehicule(2, 2, QStringLiteral("Kangoo"), QStringLiteral("CD-456"), 50000);
        chaineMelangee();
        const GrowableArray<tPlein> avant = GLLesPleins;
        const int16_t nombre = GLNbPleins;
        std::vector<int> descendant = rows;
        std::sort(descendant.rbegin(), descendant.rend());
        for (const int row : descendant) {
            const int16_t id = GLLesPleins[row].idVehicule;
            const int16_t suivant = PleinSuivant(row);
            retirePlein(row);
            if (suivant >= 0)
                recalculeChaine(id, suivant - 1);
        }
        const std::vector<Valeurs> attendu = valeurs();

        GLLesPleins = avant;
        GLNbPleins = nombre;
        const std::vector<RepriseChaine> reprises = reprisesApresRetrait(rows);
        retirePleins(rows);
        for (const RepriseChaine &r : reprises)
            recalculeChaineDepuis(r.idVehicule, r.row, r.derniere - 1);
        ASSERT_EQ(GLNbPleins, nombre - static_cast<int>(rows.size()));
        EXPECT_EQ(valeurs(), attendu) << rows.front();
        if (!reprises.empty()) {
            EXPECT_EQ(reprises.back().idVehicule, avant[rows.front()].idVehicule);
        }
    }
}

// The averages the fill-up window proposes, against figures worked out by
// hand from the example's fill-ups: per vehicle and year, the main tank's
// fill-ups not excluded from the statistics; each fill-up's own distance
// (a full fill-up less the partial ones it carries), the quantity, the amount
// and the unit price, averaged over the fill-ups that have one.
TEST_F(FillupsTest, MoyennesProposeesSurLExemple)
{
    repondOk(); // the notice that the example file is opened
    charger(Paths::programFolder() + QStringLiteral("/Exemple de consommation.vkd"), 0);
    ASSERT_GT(GLNbPleins, 0);
    struct Cas
    {
        const char *vehicule;
        int annee;
        const char *distance, *quantite, *montant, *prix;
    };
    const Cas cas[] = {
        {"Peugeot 308 SW (FG-482-KL)", 2022, "799,91", "40,522", "80,895", "1,999"},
        {"Peugeot 308 SW (FG-482-KL)", 2023, "783,26", "40,192", "74,452", "1,847"},
        {"Peugeot 308 SW (FG-482-KL)", 2024, "809,82", "40,981", "71,339", "1,741"},
        // The second tank's (LPG) fill-ups are left out.
        {"Dacia Sandero ECO-G (GK-731-PB)", 2022, "474,50", "33,175", "63,975", "1,928"},
        {"Dacia Sandero ECO-G (GK-731-PB)", 2023, "470,00", "33,145", "63,255", "1,909"},
        {"Dacia Sandero ECO-G (GK-731-PB)", 2024, "470,50", "33,055", "59,930", "1,813"},
        {"Renault Kangoo (DL-918-XA)", 2022, "701,63", "44,230", "87,081", "1,977"},
        {"Renault Kangoo (DL-918-XA)", 2023, "727,56", "46,278", "84,809", "1,833"},
        {"Renault Kangoo (DL-918-XA)", 2024, "754,63", "47,390", "81,664", "1,721"},
        // A year without fill-ups has nothing to propose.
        {"Renault Kangoo (DL-918-XA)", 2021, "?.??", "?.??", "?.??", "?.??"},
    };
    for (const Cas &c : cas) {
        SelectionMoyennes s;
        s.texteVehicule = QString::fromUtf8(c.vehicule);
        s.annee = c.annee;
        const Moyennes m = MoyennesPleins(s);
        const std::string ou = std::string(c.vehicule) + " " + std::to_string(c.annee);
        EXPECT_EQ(m.distance, QString::fromUtf8(c.distance)) << ou;
        EXPECT_EQ(m.quantite, QString::fromUtf8(c.quantite)) << ou;
        EXPECT_EQ(m.montant, QString::fromUtf8(c.montant)) << ou;
        EXPECT_EQ(m.prix, QString::fromUtf8(c.prix)) << ou;
    }
}

TEST_F(FillupsTest, LeVehiculeDUneNouvelleSaisieSuitLaSelectionDeLaFenetrePrincipale)
{
    const int16_t courant = GLIdVehiculeCourant;
    GLIdVehiculeCourant = -1;
    EXPECT_FALSE(vehiculePreselectionne().has_value());
    // All vehicles shown: the current one, when it has a slot.
    GLIdVehiculeCourant = 2;
    EXPECT_EQ(vehiculePreselectionne(), libelleVehicule(2));
    GLIdVehiculeCourant = 99;
    EXPECT_FALSE(vehiculePreselectionne().has_value());
    // One vehicle shown: that one, even blank.
    QLineEdit selection;
    mainWindowLink.cbovehicule = &selection;
    for (const QString &texte : {libelleVehicule(1), QString()}) {
        selection.setText(texte);
        EXPECT_EQ(vehiculePreselectionne(), texte);
    }
    mainWindowLink.cbovehicule = nullptr;
    GLIdVehiculeCourant = courant;
}
