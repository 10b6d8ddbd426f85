/*
 * Checks the rules behind the options dialog without opening it: counters and bounds, the passage
 * between a grid's column order and its two lists, the validation of an entry and its application
 * to the global settings. An entry is a SaisieOptions; controleOptions returns the refusal, if
 * there is one, and appliqueOptions writes the globals and calls the hooks. The OptionsApply
 * fixture puts recorders behind those hooks, so a test sees which refresh, fetch or save took
 * place. saisieValide fills the global tables as well as the entry, and the tests then alter
 * single fields of its result.
 */
#include "OptionsFixture_test.h"

#include "core/ApplicationLink.h"
#include "core/NeighbourServices.h"
#include "options/BranchementOptions.h"
#include "options/Options.h"
#include "options/OptionsLink.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

namespace {

// The built-in fill-up order: titles 3 to 17 and 501, then the extra fields.
std::vector<int16_t> defautPlein()
{
    // The sixteen titles take slots 0 to 15, from 3 in slot 0 to 501 in slot 15. Extra field c is
    // written 10000 + c, so field 2 is 10002.
    std::vector<int16_t> d;
    for (int16_t m = 3; m <= 17; ++m)
        d.push_back(m);
    d.push_back(501);
    for (int16_t c = 1; c <= NbMaxChamps; ++c)
        d.push_back(static_cast<int16_t>(10000 + c));
    return d;
}

// The built-in expense order: eleven titles, which are not in rising order, then the extra fields
// numbered as for the fill-ups.
std::vector<int16_t> defautDepense()
{
    std::vector<int16_t> d = {3, 4, 5, 6, 7, 18, 19, 14, 15, 16, 17};
    for (int16_t c = 1; c <= NbMaxChamps; ++c)
        d.push_back(static_cast<int16_t>(10000 + c));
    return d;
}

// A valid entry of the dialog, on a store with three trip types, a country,
// a city and two currencies.
SaisieOptions saisieValide()
{
    // The identifiers differ from the positions: slot 2 holds 12, so a test can tell whether a
    // setting keeps the identifier or the index. The two currencies have the same number for both.
    GLLesTypesParcours[1] = tLibelle20{11, QStringLiteral("Ville")};
    GLLesTypesParcours[2] = tLibelle20{12, QStringLiteral("Mixte")};
    GLLesTypesParcours[3] = tLibelle20{13, QStringLiteral("Route")};
    GLLesPays[1].id = 5;
    GLLesPays[1].nom = QStringLiteral("France");
    GLLesPays[1].departements[14] = QStringLiteral("Calvados");
    GLLesMonnaies[1] = tMonnaie{1, QStringLiteral("Euro"), QString(), QStringLiteral("EUR")};
    GLLesMonnaies[2] = tMonnaie{2, QStringLiteral("Dollar"), QString(), QStringLiteral("USD")};
    SaisieOptions s;
    s.periode = QStringLiteral("15");
    s.parcoursInf = QStringLiteral("Ville");
    s.parcoursMilieu = QStringLiteral("Mixte");
    s.parcoursSup = QStringLiteral("Route");
    s.pays = QStringLiteral("France");
    s.departement = QStringLiteral("Calvados");
    s.monnaiePrincipale = QStringLiteral("Euro");
    s.monnaieSecondaire = QStringLiteral("Dollar");
    s.taux = QStringLiteral("1,08");
    s.lignesParCran = QStringLiteral("4");
    // Equal to the orders the fixture puts in force, so an unaltered entry asks for no column
    // change.
    s.colPlein = defautPlein();
    s.colDepense = defautDepense();
    s.decimales = 2;
    s.decimalesPompe = 3;
    // The date format and the colours come from the current settings, so applying the entry leaves
    // them as they are.
    s.formatDate = GLCurrentFormatDate;
    s.couleurs = {GLCouleurPlein,     GLCouleurPleinSecondCarburant,
                  GLCouleurPleinGPL,  GLCouleurPleinPartiel,
                  GLCouleurPleinStat, GLCouleurDepense,
                  GLCouleurRecette};
    return s;
}

// Replaces the hooks with recorders and keeps five global settings to put back, since applying an
// entry overwrites globals that outlive the test.
class OptionsApply : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        // Emptied after the base setup, so that only the hooks assigned below are in place during
        // the test.
        optionsLink = OptionsLink{};
        mainWindowLink = MainWindowLink{};
        applicationLink = ApplicationLink{};
        enVigueurPlein = defautPlein();
        enVigueurDepense = defautDepense();
        // The two vectors play the part of the grids: the order written by one hook is the order
        // the other gives back at the next application.
        optionsLink.ordreColonnes = [this](bool plein) { return plein ? enVigueurPlein : enVigueurDepense; };
        optionsLink.setOrdreColonnes = [this](bool plein, const std::vector<int16_t> &o) {
            (plein ? enVigueurPlein : enVigueurDepense) = o;
        };
        mainWindowLink.RefreshGrille = [this](int16_t plein) { rafraichies.push_back(plein); };
        // The function passed in is not called: a fetch is counted and goes no further.
        applicationLink.getInternetData = [this](int16_t, const std::function<void()> &) { ++recuperations; };
        applicationLink.SauverOptions = [this] { ++ecritures; };
        // TearDown restores by index, so both lists must keep the same order.
        sauve = {GLMonnaiePrincipaleDef, GLMonnaieSecondaireDef, GLVilleDef, AutoSaveValue, GLiNbLigneParCran};
    }
    void TearDown() override
    {
        GLMonnaiePrincipaleDef = sauve[0];
        GLMonnaieSecondaireDef = sauve[1];
        GLVilleDef = sauve[2];
        AutoSaveValue = sauve[3];
        GLiNbLigneParCran = sauve[4];
        // The hooks capture this fixture and must go before it is destroyed.
        optionsLink = OptionsLink{};
        mainWindowLink = MainWindowLink{};
        applicationLink = ApplicationLink{};
        OptionsTest::TearDown();
    }
    std::vector<int16_t> enVigueurPlein, enVigueurDepense;
    std::vector<int16_t> rafraichies;
    int recuperations = 0;
    int ecritures = 0;
    std::array<int16_t, 5> sauve{};
};

} // namespace

TEST(OptionsRegles, DemarrageAvecLeSystemeSeulementQuandLesTroisCasesSontCochees)
{
    // Goes through the eight combinations; only 1, 1, 1 expects true.
    for (int chargement : {0, 1})
        for (int controle : {0, 1})
            for (int lancer : {0, 1})
                EXPECT_EQ(lancerAvecSysteme(chargement, controle, lancer), chargement && controle && lancer)
                    << chargement << controle << lancer;
}

TEST(OptionsRegles, CompteursBornesEtSeuils)
{
    // The counter runs from 0 to 5 and wraps at both ends: 5 + 1 gives 0, and 0 - 1 gives 5.
    EXPECT_EQ(decimaleSuivante(5, 1), 0);
    EXPECT_EQ(decimaleSuivante(0, -1), 5);
    EXPECT_EQ(decimaleSuivante(2, 1), 3);
    // Values outside 100 to 1000 are brought to the nearer bound, not refused.
    EXPECT_EQ(hauteurLigneBornee(50), 100);
    EXPECT_EQ(hauteurLigneBornee(5000), 1000);
    EXPECT_EQ(hauteurLigneBornee(300), 300);

    struct Cas
    {
        const char *texte;
        int message;
        int16_t jours;
    };
    // Two kinds of refusal: a number that is out of range or not whole gives 183, an empty text or
    // one that is no number gives 182. 0 and 100 are both accepted.
    for (const Cas c : {Cas{"7", 0, 7}, Cas{"0", 0, 0}, Cas{"100", 0, 100}, Cas{"150", 183, -1}, Cas{"-3", 183, -1},
                        Cas{"2,5", 183, -1}, Cas{"", 182, -1}, Cas{"abc", 182, -1}}) {
        // Starts at -1, so a refused text shows that the output was left untouched; 0 could not
        // serve, being a valid answer.
        int16_t jours = -1;
        EXPECT_EQ(controleJoursParcours(QString::fromUtf8(c.texte), jours), c.message) << c.texte;
        EXPECT_EQ(jours, c.jours) << c.texte;
    }
    for (const auto &[texte, ok] : std::vector<std::pair<const char *, bool>>{
             {"1", true}, {"10", true}, {"0", false}, {"11", false}, {"", false}, {"x", false}}) {
        int16_t largeur = 0;
        EXPECT_EQ(controleTailleTrait(QString::fromUtf8(texte), largeur), ok) << texte;
    }
}

TEST_F(OptionsTest, ColonnesAllerRetourEtChampsInutilises)
{
    GLLesChamps[1].id = 1;
    GLLesChamps[1].nom = QStringLiteral("Péage");
    GLLesChamps[2].id = 2;
    GLLesChamps[2].nom = QStringLiteral("Parking");
    GLLesVehicules[1].nom = QStringLiteral("Clio");
    // The vehicle uses field 1 only; field 2 exists but belongs to no vehicle.
    GLLesVehicules[1].champsPlein[1] = tLibelle30{1, QString()};

    std::vector<int16_t> ordre = defautPlein();
    // Keeps titles 3 to 12 in slots 0 to 9 and empties the rest; 0 marks a free slot.
    std::fill(ordre.begin() + 10, ordre.end(), 0);
    ordre[10] = 10002; // in the order although no vehicle uses it
    const ListesColonnesGrille listes = rempliColonnes(ordre, defautPlein(), true);
    // Eleven slots are filled, but the first two are not offered in the lists, which leaves 9.
    EXPECT_EQ(listes.afficher.size(), 9);
    EXPECT_EQ(listes.afficher.last(), QStringLiteral("Parking"));
    EXPECT_TRUE(listes.disponibles.contains(QStringLiteral("Péage")));
    EXPECT_FALSE(listes.disponibles.contains(QStringLiteral("Parking")));
    // Of the sixteen titles, ten are in the order and six remain; "Péage", used by the vehicle but
    // not displayed, makes seven.
    EXPECT_EQ(listes.disponibles.size(), 16 - 10 + 1);

    // The lists back into the order give the same slots; every column moved
    // out leaves an order that keeps none.
    std::vector<int16_t> relu(ordre.size(), 0);
    // The lists do not carry the first two slots, so these are copied by hand before the rest is
    // rebuilt.
    relu[0] = ordre[0];
    relu[1] = ordre[1];
    memoriseColonneTmp(listes.afficher, relu, defautPlein());
    EXPECT_EQ(relu, ordre);
    EXPECT_TRUE(grilleGardeUneColonne(relu, true));
    memoriseColonneTmp({}, relu, defautPlein());
    EXPECT_FALSE(grilleGardeUneColonne(relu, true));
    const ListesColonnesGrille vides = rempliColonnes(relu, defautPlein(), true);
    EXPECT_TRUE(vides.afficher.isEmpty());
    // Titles 3 and 4 hold the two fixed slots, so title 5 is the first that can be moved.
    EXPECT_EQ(vides.disponibles.first(), Msg(5));
}

TEST_F(OptionsApply, UneSaisieRefuseeNAppliqueRien)
{
    // Each case spoils one part of a valid entry and gives the message number and the control the
    // refusal must name.
    struct Cas
    {
        void (*gate)(SaisieOptions &);
        int message;
        const char *controle;
    };
    // 99999 and 40000 exceed the 16-bit settings they are meant for. The column case empties slot
    // 2 onwards: the first two slots alone do not count as a kept column, and that refusal names
    // no control.
    const Cas cas[] = {
        {[](SaisieOptions &s) { s.periode = QStringLiteral("abc"); }, 118, "txtTemps"},
        {[](SaisieOptions &s) { s.periode = QStringLiteral("0"); }, 118, "txtTemps"},
        {[](SaisieOptions &s) { s.periode = QStringLiteral("99999"); }, 118, "txtTemps"},
        {[](SaisieOptions &s) { s.parcoursMilieu = QStringLiteral("Nulle part"); }, 172, "cboParcoursMilieu"},
        {[](SaisieOptions &s) { s.parcoursSup.clear(); }, 173, "cboParcoursSup"},
        {[](SaisieOptions &s) { s.taux = QStringLiteral("0"); }, 176, "txtTaux"},
        {[](SaisieOptions &s) { s.taux = QStringLiteral("-2"); }, 176, "txtTaux"},
        {[](SaisieOptions &s) { s.taux = QStringLiteral("beaucoup"); }, 176, "txtTaux"},
        {[](SaisieOptions &s) { std::fill(s.colDepense.begin() + 2, s.colDepense.end(), 0); }, 177, ""},
        {[](SaisieOptions &s) { s.lignesParCran = QStringLiteral("x"); }, 686, "txtMolette"},
        {[](SaisieOptions &s) { s.lignesParCran = QStringLiteral("40000"); }, 686, "txtMolette"},
    };
    for (const Cas &c : cas) {
        // A fresh entry each time, so the fault of one case does not reach the next.
        SaisieOptions s = saisieValide();
        c.gate(s);
        const RefusOptions refus = controleOptions(s);
        EXPECT_EQ(refus.message, c.message) << c.controle;
        EXPECT_EQ(refus.controle, QString::fromLatin1(c.controle));
    }
    // A refusal converts to bool; false means that the entry is accepted.
    EXPECT_FALSE(controleOptions(saisieValide()));
    // Both decimal separators read as the same rate.
    SaisieOptions point = saisieValide();
    point.taux = QStringLiteral("1.08");
    EXPECT_FALSE(controleOptions(point));
}

TEST_F(OptionsApply, AppliquerPrendLesReglagesEtRafraichitCeQuiChange)
{
    // Differs from the city applied below, so that the store is seen to change.
    GLVilleDef = 0;
    // The city has the country (5) and the department (14) of the entry, which names it in lower
    // case and must still find it.
    GLLesVilles[1] = tVille{42, QStringLiteral("Caen"), 14, 5};
    SaisieOptions s = saisieValide();
    s.ville = QStringLiteral("caen");
    s.monnaiePrincipale = QStringLiteral("Dollar");
    // Going from 1 to 2 is a change of main currency, and one fetch is expected from it.
    GLMonnaiePrincipaleDef = 1;
    // The order in force still has title 6 in this slot, so the fill-up grid must be refreshed.
    s.colPlein[3] = 0;
    s.lignesParCran = QStringLiteral("7");
    s.periode = QStringLiteral("25");
    BaseModifiee = 0;

    // The vehicle and the colours passed are the current ones, so the expected refresh comes from
    // the entry itself.
    const EffetsOptions effets = appliqueOptions(s, EtatChargement{GLIdVehiculeCourant, GLLesCouleursVehicules});
    EXPECT_FALSE(effets.monnaieSecondaireInconnue);
    EXPECT_EQ(GLParcoursMilieuDef, 12);
    EXPECT_EQ(GLPaysDef, 5);
    EXPECT_EQ(GLDepartementDef, 14);
    EXPECT_EQ(GLVilleDef, 42);
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLMonnaiePrincipaleDef, 2);
    EXPECT_EQ(recuperations, 1);
    EXPECT_FLOAT_EQ(GLTauxConversion, 1.08f);
    EXPECT_EQ(GLiNbLigneParCran, 7);
    EXPECT_EQ(AutoSaveValue, 25);
    EXPECT_EQ(enVigueurPlein[3], 0);
    // One refresh, for the fill-ups alone: the expense order did not change.
    EXPECT_EQ(rafraichies, std::vector<int16_t>({-1}));
    // The settings reach the store at once.
    EXPECT_EQ(ecritures, 1);

    // The same entry again changes nothing: no refresh, no fetch.
    rafraichies.clear();
    // The comparison is now with the values the first call put in place, as the recorder kept the
    // new column order.
    appliqueOptions(s, EtatChargement{GLIdVehiculeCourant, GLLesCouleursVehicules});
    EXPECT_TRUE(rafraichies.empty());
    EXPECT_EQ(recuperations, 1);

    // An unknown secondary currency becomes the first one and is reported.
    s.monnaieSecondaire = QStringLiteral("Zloty");
    EXPECT_TRUE(
        appliqueOptions(s, EtatChargement{GLIdVehiculeCourant, GLLesCouleursVehicules}).monnaieSecondaireInconnue);
    EXPECT_EQ(GLMonnaieSecondaireDef, 1);
}

TEST(OptionsBranchement, LeDemarrageTrouveSesCrochetsRemplis)
{
    const NeighbourServices avant = neighbourServices;
    // Emptied first, so a hook found filled can only come from brancheOptions.
    neighbourServices = NeighbourServices{};
    brancheOptions();
    EXPECT_TRUE(neighbourServices.checkVersion);
    EXPECT_TRUE(neighbourServices.checkMessage);
    EXPECT_TRUE(neighbourServices.ExtraireValeurPage);
    neighbourServices = avant;
}
