/*
 * Checks that the settings survive being written and read again, and that damaged or missing ones
 * are replaced. A table of name, reader and changer for each global lets one loop treat settings
 * of different types alike, with every value compared as text. The usual path is lireOptions to
 * fill the globals, SauverOptions to write them, a change in memory, then lireOptions again. The
 * remaining tests cover column widths, column orders and a settings file that cannot be written.
 * The globals are shared by all tests, so some put back what they changed.
 */
#include "StartupFixture_test.h"
#include "platform/FlexGrid.h"
#include "platform/UserLocale.h"

#include <QTemporaryDir>
#include <functional>
#include <type_traits>

namespace {

// bool counts as an integral type in C++, so it is excluded here and gets its own overload, which
// gives "True" or "False" instead of 1 or 0.
template <typename T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)QString texte(T v)
{
    // Widening first makes the smallest integer types print as numbers rather than characters and
    // leaves one clear overload of QString::number.
    return QString::number(static_cast<int64_t>(v));
}
QString texte(float v)
{
    // Seven significant digits hide the rounding of a float: 6.55957f widens to about 6.5595698
    // and still prints "6.55957".
    return QString::number(static_cast<double>(v), 'g', 7);
}
QString texte(double v)
{
    // Twelve digits keep the time part of a day number: 45000.25 would lose its last digit with
    // the default of six.
    return QString::number(v, 'g', 12);
}
QString texte(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}
QString texte(const QString &v)
{
    return v;
}
template <typename T, size_t N> QString texte(const std::array<T, N> &v)
{
    // One string for the whole array lets it be compared like a single value: {3, 4, 5} gives
    // "3,4,5".
    QStringList parts;
    for (const T &x : v)
        parts << QString::number(x);
    return parts.join(QLatin1Char(','));
}

// Gives a value that differs from the one passed in, such as 13 for 10. bool is excluded because
// true + 3 converts back to true and would change nothing.
template <typename T>
requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)T autre(T v)
{
    // Small types are promoted to int by the addition, so the result is cast back to the setting's
    // own type.
    return static_cast<T>(v + 3);
}
QString autre(const QString &v)
{
    // Appending also works on an empty text, which becomes "x" and so differs from an empty
    // default.
    return v + QStringLiteral("x");
}
bool autre(bool v)
{
    return !v;
}
template <typename T, size_t N> std::array<T, N> autre(std::array<T, N> v)
{
    // v is a copy, so the caller's array changes only when the result is assigned back to it.
    for (T &x : v)
        x = static_cast<T>(x + 3);
    return v;
}

// Holds access to one global setting. The two functions hide its type, so settings of any type fit
// in one vector.
struct Reglage
{
    const char *nom;
    std::function<QString()> valeur;
    std::function<void()> change;
};

// Builds an entry from a variable: #var gives its name as text, and the type of var picks the
// texte and autre overloads. The lambdas capture nothing, which works only because the settings
// are globals.
#define REGLAGE(var)                                                                                                   \
    Reglage                                                                                                            \
    {                                                                                                                  \
#var, [] { return texte(var); }, [] { var = autre(var); }                                                      \
    }

// Every general setting; the folder of the backups is left out, as it must
// name a folder that exists.
std::vector<Reglage> reglages()
{
    // The entries read their globals when called, not when the list is built, so the list can be
    // rebuilt before and after a change. A new setting needs a line here and one in the table of
    // expected defaults below.
    return {
        REGLAGE(GLLangage),
        REGLAGE(GLUniteDistanceKM),
        REGLAGE(GLUniteVolumeL),
        REGLAGE(GLChargeImageBouton),
        REGLAGE(GLAfficheChargementSplash),
        REGLAGE(GLClasseurDefautPlein),
        REGLAGE(Backup),
        REGLAGE(ControleEntretien),
        REGLAGE(AutoSave),
        REGLAGE(AutoSaveValue),
        REGLAGE(AutoLoad),
        REGLAGE(AutoLoadValue),
        REGLAGE(GLLancerWindows),
        REGLAGE(GLRechercheInconnu),
        REGLAGE(GLCurrentFormatDate),
        REGLAGE(GLParcoursInfDef),
        REGLAGE(GLParcoursMilieuDef),
        REGLAGE(GLParcoursSupDef),
        REGLAGE(GLDepartementDef),
        REGLAGE(GLPaysDef),
        REGLAGE(GLImpressionDef),
        REGLAGE(GLParcoursInfJour),
        REGLAGE(GLParcoursMilieuJour),
        REGLAGE(GLCouleurMoyenneNormal),
        REGLAGE(GLCouleurMoyenne),
        REGLAGE(GLCouleurSomme),
        REGLAGE(GLMonnaiePrincipaleDef),
        REGLAGE(GLMonnaieSecondaireDef),
        REGLAGE(GLTauxConversion),
        REGLAGE(GLNombreDigitMontant),
        REGLAGE(GLNombreDigitMontantPompe),
        REGLAGE(GLNumeroMessageInternet),
        REGLAGE(GLLesCouleursParcours),
        Reglage{"GLLesCouleursVehicules", [] { return texte(GLLesCouleursVehicules); },
                [] {
                    // Slot 0 is no vehicle's.
                    for (size_t i = 1; i < GLLesCouleursVehicules.size(); ++i)
                        GLLesCouleursVehicules[i] += 3;
                }},
        REGLAGE(ColPlein),
        REGLAGE(ColDepense),
        REGLAGE(ColCuve),
        REGLAGE(GLCouleurPleinStat),
        REGLAGE(GLCouleurPlein),
        REGLAGE(GLCouleurPleinGPL),
        REGLAGE(GLCouleurRecette),
        REGLAGE(GLCouleurDepense),
        REGLAGE(GLCouleurPleinSecondCarburant),
        REGLAGE(GLCouleurPleinPartiel),
        REGLAGE(GLVilleDef),
        REGLAGE(GLLegendeCamenbertValue),
        REGLAGE(GLNombrePleinAfficher),
        REGLAGE(GLNombreDepenseAfficher),
        REGLAGE(GLDateDebutPleinAfficher),
        REGLAGE(GLDateFinPleinAfficher),
        REGLAGE(GLDateDebutDepenseAfficher),
        REGLAGE(GLDateFinDepenseAfficher),
        REGLAGE(GLAfficherPlein),
        REGLAGE(GLAfficherDepense),
        REGLAGE(GLTailleTraitGraphiqueStandard),
        REGLAGE(GLCalculatrice),
        REGLAGE(GLConfirmQuitter),
        REGLAGE(GLAfficheChampSupplementaire),
        REGLAGE(GLSymboleRetourChariotCommentaire),
        REGLAGE(GLAffiche_immatriculation_avec_nom_dans_grille),
        REGLAGE(GLiNbLigneParCran),
        REGLAGE(GLHauteurLigneGille),
        REGLAGE(GLImpression_stat_legende),
        REGLAGE(GLImpression_stat_graph_principal),
        REGLAGE(GLImpression_stat_graph_parcours),
        REGLAGE(GLImpression_stat_graph_frais),
        REGLAGE(GLImpression_rapport_legende),
        REGLAGE(GLImpression_rapport_graph),
        REGLAGE(GLImpression_rapport_listing),
        REGLAGE(GLLastBlocNoteFile),
        REGLAGE(GLImprimerPlein),
        REGLAGE(GLImprimerDepense),
        REGLAGE(GLImprimerTout),
        REGLAGE(GLDownloadInternet),
        REGLAGE(GLCouleurVehiculeGrille),
        REGLAGE(GLHoteCoursBaril),
        REGLAGE(GLSiteSupport),
        REGLAGE(GLHoteCoursMonnaies),
    };
}

QMap<QString, QString> releve()
{
    // Takes a snapshot of all settings as text, so that two states can be compared with a single
    // ==.
    QMap<QString, QString> valeurs;
    for (const Reglage &r : reglages())
        valeurs.insert(QString::fromLatin1(r.nom), r.valeur());
    return valeurs;
}

class Reglages : public Demarrage
{
protected:
    void SetUp() override
    {
        Demarrage::SetUp();
        // A fixed locale keeps the results independent of the machine; French writes decimals with
        // a comma.
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        // Set before lireOptions runs, since the value already in the global is what an empty
        // store is expected to give for this setting.
        GLCalculatrice = QStringLiteral("/usr/bin/calculatrice");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp.
        UserLocale::reset();
        Demarrage::TearDown();
    }
    // A folder that exists, as the one for the backups must. It is removed with the fixture.
    QTemporaryDir m_dossier;
};

} // namespace

TEST_F(Reglages, AnEmptyStoreGivesEveryDefaultAndAWriteReadsBackTheSame)
{
    // The argument is the backup folder to use when the store names none, as checked further down.
    lireOptions(m_dossier.path());
    const QMap<QString, QString> lus = releve();
    const double aujourdhui = Ole::today();
    // addMonths stays within the shorter month: one month before 31 March is the last day of
    // February.
    const double moisDernier = Ole::fromDate(Ole::toDate(aujourdhui).addMonths(-1));
    // Keys are the names made by REGLAGE and values are in the form texte gives, so numbers need
    // its exact spelling, such as "2.5" or "True".
    const QMap<QString, QString> attendus = {
        {"GLLangage", ""},
        {"GLUniteDistanceKM", "0"},
        {"GLUniteVolumeL", "0"},
        {"GLChargeImageBouton", "1"},
        {"GLAfficheChargementSplash", "0"},
        {"GLClasseurDefautPlein", "1"},
        {"Backup", "1"},
        {"ControleEntretien", "1"},
        {"AutoSave", "0"},
        {"AutoSaveValue", "10"},
        {"AutoLoad", "1"},
        {"AutoLoadValue", ""},
        {"GLLancerWindows", "0"},
        {"GLRechercheInconnu", "1"},
        {"GLCurrentFormatDate", "1"},
        {"GLParcoursInfDef", "1"},
        {"GLParcoursMilieuDef", "6"},
        {"GLParcoursSupDef", "4"},
        {"GLDepartementDef", "14"},
        {"GLPaysDef", "1"},
        {"GLImpressionDef", "0"},
        {"GLParcoursInfJour", "2"},
        {"GLParcoursMilieuJour", "7"},
        {"GLCouleurMoyenneNormal", "16776960"},
        {"GLCouleurMoyenne", "16776960"},
        {"GLCouleurSomme", "0"},
        {"GLMonnaiePrincipaleDef", "1"},
        {"GLMonnaieSecondaireDef", "2"},
        {"GLTauxConversion", "6.55957"},
        {"GLNombreDigitMontant", "2"},
        {"GLNombreDigitMontantPompe", "3"},
        {"GLNumeroMessageInternet", "0"},
        {"GLLesCouleursParcours", "5255730,255,25600,16711680,16711935,52736,16744448,33023,8355711,4569731,16711808"},
        {"GLLesCouleursVehicules", "0,255,25600,16711680,16711935,52736,16744448,33023,8355711,4569731,16711808"},
        {"ColPlein", "3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,501,0,0,0,0,0,0,0,0,0,0"},
        {"ColDepense", "3,4,5,6,7,18,19,14,15,16,17,0,0,0,0,0,0,0,0,0,0"},
        {"ColCuve", "4,5,733,9,10,11,734,17"},
        {"GLCouleurPleinStat", "8421504"},
        {"GLCouleurPlein", "0"},
        {"GLCouleurPleinGPL", "32768"},
        {"GLCouleurRecette", "8388608"},
        {"GLCouleurDepense", "0"},
        {"GLCouleurPleinSecondCarburant", "8388608"},
        {"GLCouleurPleinPartiel", "128"},
        {"GLVilleDef", "1"},
        {"GLLegendeCamenbertValue", "2.5"},
        {"GLNombrePleinAfficher", "10"},
        {"GLNombreDepenseAfficher", "10"},
        {"GLDateDebutPleinAfficher", texte(moisDernier)},
        {"GLDateFinPleinAfficher", texte(aujourdhui)},
        {"GLDateDebutDepenseAfficher", texte(moisDernier)},
        {"GLDateFinDepenseAfficher", texte(aujourdhui)},
        {"GLAfficherPlein", "0"},
        {"GLAfficherDepense", "0"},
        {"GLTailleTraitGraphiqueStandard", "1"},
        {"GLCalculatrice", "/usr/bin/calculatrice"},
        {"GLConfirmQuitter", "1"},
        {"GLAfficheChampSupplementaire", "0"},
        {"GLSymboleRetourChariotCommentaire", ""},
        {"GLAffiche_immatriculation_avec_nom_dans_grille", "0"},
        {"GLiNbLigneParCran", "4"},
        {"GLHauteurLigneGille", "240"},
        {"GLImpression_stat_legende", "1"},
        {"GLImpression_stat_graph_principal", "1"},
        {"GLImpression_stat_graph_parcours", "1"},
        {"GLImpression_stat_graph_frais", "1"},
        {"GLImpression_rapport_legende", "1"},
        {"GLImpression_rapport_graph", "1"},
        {"GLImpression_rapport_listing", "1"},
        {"GLLastBlocNoteFile", Msg(614)},
        {"GLImprimerPlein", "1"},
        {"GLImprimerDepense", "1"},
        {"GLImprimerTout", "True"},
        {"GLDownloadInternet", "0"},
        {"GLCouleurVehiculeGrille", "0"},
        {"GLHoteCoursBaril", "https://www.boursorama.com"},
        {"GLHoteCoursMonnaies", "https://fr.finance.yahoo.com"},
        {"GLSiteSupport", "https://odomia.example.org"},
    };
    for (auto it = attendus.begin(); it != attendus.end(); ++it)
        EXPECT_EQ(lus.value(it.key()), it.value()) << it.key().toStdString();
    // The loop above walks the expected names only, and a missing name reads as an empty text. The
    // equal sizes show that no setting lacks an expected value.
    EXPECT_EQ(lus.size(), attendus.size());
    EXPECT_EQ(GLCheminSauvegarde, m_dossier.path());
    // If the text were empty, the check of GLLastBlocNoteFile would pass without proving that a
    // default was set.
    EXPECT_FALSE(Msg(614).isEmpty());

    // Written at exit and read at the next start, every value comes back.
    SauverOptions();
    // Every value is altered in memory after the write, so a match after the next read can come
    // only from the store.
    for (const Reglage &r : reglages())
        r.change();
    // A different default folder on purpose: had the stored folder been ignored,
    // GLCheminSauvegarde would become "/ailleurs".
    lireOptions(QStringLiteral("/ailleurs"));
    EXPECT_EQ(releve(), lus);
    EXPECT_EQ(CurrentVersion, versionProgramme());
    EXPECT_EQ(GLCheminSauvegarde, m_dossier.path());

    // And values other than the defaults survive the trip as well.
    for (const Reglage &r : reglages())
        r.change();
    // Taken before writing, as the reference for the second trip; AutoSaveValue is now 13 and
    // GLImprimerTout "False".
    const QMap<QString, QString> changes = releve();
    SauverOptions();
    lireOptions(m_dossier.path());
    EXPECT_EQ(releve(), changes);
}

TEST_F(Reglages, VerySmallAndLargeTypedValuesSurviveTheTrip)
{
    lireOptions(m_dossier.path());
    // Written with an exponent ("5E-05"), which the typed-number reading must not cut short.
    GLTauxConversion = 0.00005f;
    GLLegendeCamenbertValue = 2.5e7f;
    SauverOptions();
    // Both are overwritten with 1, so the values checked below must come from the store.
    GLTauxConversion = 1;
    GLLegendeCamenbertValue = 1;
    lireOptions(m_dossier.path());
    // Compared as floats with a small tolerance, because the value went through text on its way.
    EXPECT_FLOAT_EQ(GLTauxConversion, 0.00005f);
    EXPECT_FLOAT_EQ(GLLegendeCamenbertValue, 2.5e7f);
}

TEST_F(Reglages, ADamagedValueGivesItsDefaultAndTheOthersAreStillRead)
{
    struct Cas
    {
        const char *section;
        const char *cle;
        // The text put in the store, as it might look after damage or a hand edit.
        QString stocke;
        // A function, so that the setting is read after lireOptions and not when the table is
        // built.
        std::function<QString()> lu;
        QString attendu;
    };
    // The damage takes several forms: words for numbers, an empty text, an impossible date, a
    // folder that is gone. 40000 exceeds the 32767 of a signed 16-bit number and 300 the 255 of a
    // byte. A line thickness of 0 is readable but still replaced by 1. The last row guards the
    // opposite mistake: a valid 0 must be kept although the default is 1.
    const Cas cas[] = {
        {"Options", "AutoSaveValue", "dix", [] { return texte(AutoSaveValue); }, "10"},
        {"Options", "GLNombrePleinAfficher", "40000", [] { return texte(GLNombrePleinAfficher); }, "10"},
        {"Options", "GLiNbLigneParCran", "", [] { return texte(GLiNbLigneParCran); }, "4"},
        {"Options", "GLNombreDigitMontant", "300", [] { return texte(GLNombreDigitMontant); }, "2"},
        {"Options", "GLDateFinPleinAfficher", "32/13/2020", [] { return texte(GLDateFinPleinAfficher); },
         texte(Ole::today())},
        {"Impression", "GLImprimerTout", "peut-être", [] { return texte(GLImprimerTout); }, "True"},
        {"Position", "ColPlein2", "cinq", [] { return QString::number(ColPlein[2]); }, "5"},
        // Read as the user types numbers: either separator.
        {"Options", "GLTauxConversion", "1,5", [] { return texte(GLTauxConversion); }, "1.5"},
        {"Options", "GLLegendeCamenbertValue", "3.25", [] { return texte(GLLegendeCamenbertValue); }, "3.25"},
        {"Options", "GLTailleTraitGraphiqueStandard", "0", [] { return texte(GLTailleTraitGraphiqueStandard); }, "1"},
        {"Options", "GLCheminSauvegarde", "/dossier/disparu", [] { return GLCheminSauvegarde; }, "/defaut"},
        {"Options", "GLRechercheInconnu", "0", [] { return texte(GLRechercheInconnu); }, "0"},
    };
    for (const Cas &c : cas)
        SettingsStore::save(QString::fromLatin1(c.section), QString::fromLatin1(c.cle), c.stocke);
    // One read handles all the damaged entries together, so a bad one that stopped the reading
    // would show in the rows after it. "/defaut" need not exist: the fallback is taken as given.
    lireOptions(QStringLiteral("/defaut"));
    for (const Cas &c : cas)
        EXPECT_EQ(c.lu(), c.attendu) << c.cle;
}

TEST_F(Reglages, WidthsFollowTheShownColumnsAndAMissingExtraFieldIsSkipped)
{
    frmMain main;
    // An id other than 0 means that the extra field is defined; field 2 is, field 3 is not.
    GLLesChamps[2].id = 7;
    GLLesChamps[3].id = 0;
    ColPlein.fill(0);
    // Extra field 3 has no definition, 99 lies beyond the last one and 5000
    // is no column code: none of them is a grid column.
    ColPlein[0] = 3;
    ColPlein[1] = 4;
    // Extra fields are coded as 10000 plus their index, so this is field 3 and 10002 further down
    // is field 2.
    ColPlein[2] = 10003;
    ColPlein[3] = 10099;
    ColPlein[4] = 5000;
    ColPlein[5] = 10002;
    ColPlein[6] = 9;
    ColPlein[7] = 12;
    ColPlein[8] = 13;
    // A stored width for slot 2, which will not be shown. It must be read before the grid is set
    // up and come out unchanged.
    SettingsStore::save(QStringLiteral("Position"), QStringLiteral("ColWidthPlein2"), QStringLiteral("777"));
    lireLargeursColonnes();
    initGrille(-1, 0);
    // The column number is part of the width, so each saved width tells which grid column it was
    // taken from.
    for (int c = 0; c < main.MSFlexGridCarnet->Cols(); ++c)
        main.MSFlexGridCarnet->setColWidth(c, 1000 + c);
    GLNumeroMessageInternet = 12;

    SauverOptions();

    // The "-" is returned for a missing key, which sets it apart from a width that was stored.
    const auto largeur = [](int i) {
        return SettingsStore::get(QStringLiteral("Position"), QStringLiteral("ColWidthPlein%1").arg(i), "-");
    };
    EXPECT_EQ(largeur(0), "1000");
    EXPECT_EQ(largeur(1), "1001");
    EXPECT_EQ(largeur(2), "777"); // not shown: the slot keeps its width
    // Slots 2, 3 and 4 have no column, so slot 5 is the third one shown and takes the width of
    // grid column 2. Reading grid column 5 instead would give 1005.
    EXPECT_EQ(largeur(5), "1002");
    EXPECT_EQ(largeur(6), "1003");
    EXPECT_EQ(largeur(7), "1004");
    EXPECT_EQ(largeur(8), "1005");
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("GLNumeroMessageInternet")), "12");
    // The grid set-up dropped the code of the field beyond the last one.
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Position"), QStringLiteral("ColPlein3")), "0");
    // GLLesChamps is global, so the field is undefined again for the tests that follow.
    GLLesChamps[2].id = 0;
}

TEST_F(Demarrage, UnusableColumnOrdersAreRepairedWithOneNoticeEach)
{
    struct Cas
    {
        // Damages the default orders, which the loop restores before each case.
        std::function<void()> abime;
        QStringList notices;
        // What must stand in ColPlein[0], ColPlein[2], ColDepense[1] and ColDepense[2] after the
        // repair. The numbers are the same in each case, as the repair brings back the default
        // codes.
        int16_t plein0, plein2, depense1, depense2;
    };
    // This notice is shared by both grids: the second case damages a leading column in each and
    // still expects it once. The other two name one grid each.
    const QString deuxPremieres = Msg(20) + Msg(21);
    const QString pleinVide = Msg(20) + Msg(23) + Msg(24, Msg(5));
    const QString depenseVide = Msg(20) + Msg(27) + Msg(24, Msg(5));
    const Cas cas[] = {
        {[] {}, {}, 3, 5, 4, 5},
        {[] {
             ColPlein[0] = 0;
             ColDepense[1] = 0;
         },
         {deuxPremieres},
         3,
         5,
         4,
         5},
        {[] { std::fill(ColPlein.begin() + 2, ColPlein.end(), 0); }, {pleinVide}, 3, 5, 4, 5},
        {[] {
             ColPlein.fill(0);
             std::fill(ColDepense.begin() + 2, ColDepense.end(), 0);
         },
         {deuxPremieres, pleinVide, depenseVide},
         3,
         5,
         4,
         5},
    };
    for (const Cas &c : cas) {
        // The former case left its repaired arrays behind, so both start again from the defaults.
        ColPlein = GLOrdreDefautPlein;
        ColDepense = GLOrdreDefautDepense;
        c.abime();
        Modal::clearAnswers();
        // One answer for each expected notice, so none is left over for the next case.
        for (int i = 0; i < c.notices.size(); ++i)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
        repareOrdresColonnes();
        EXPECT_EQ(Modal::shownPrompts(), c.notices);
        EXPECT_EQ(ColPlein[0], c.plein0);
        EXPECT_EQ(ColPlein[2], c.plein2);
        EXPECT_EQ(ColDepense[1], c.depense1);
        EXPECT_EQ(ColDepense[2], c.depense2);
    }
}

TEST_F(Reglages, SettingsThatCannotBeWrittenAreReportedWithTheFile)
{
    // A folder where the settings file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(SettingsStore::filePath()));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    SauverOptions();
    // The notice must carry the path, so that the user knows which file could not be written.
    EXPECT_TRUE(montre(GMsg(5, QStringLiteral("70"), SettingsStore::filePath())));
    ASSERT_TRUE(QDir(SettingsStore::filePath()).removeRecursively());

    // Written again once the way is clear.
    SauverOptions();
    // A second save works without any reset in between, so the earlier failure does not block
    // later writes.
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("CurrentVersion")), versionProgramme());
}
