// The export of the example data file, read back by the import with the
// default columns, gives the same records.
#include "store/tests/DataFileFixture_test.h"

#include "importexport/Exportation.h"
#include "importexport/Importation.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "store/FichierParcours.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Compares two truths: an expense has recette 0, so for Depenses false == false accepts it. Any
// kind other than Recettes selects expenses, so fill-ups must be handled before calling this.
bool duGenre(const tReparation &r, GenreImport genre)
{
    return (genre == GenreImport::Recettes) == (r.recette != 0);
}

// Returns copies in table order, which stay valid after retire has removed the originals.
std::vector<tPlein> pleinsDe(int16_t id)
{
    std::vector<tPlein> v;
    for (int i = 0; i < GLNbPleins; ++i)
        if (GLLesPleins[i].idVehicule == id)
            v.push_back(GLLesPleins[i]);
    return v;
}

std::vector<tReparation> reparationsDe(int16_t id, GenreImport genre)
{
    std::vector<tReparation> v;
    for (int i = 0; i < GLNbReparations; ++i)
        if (GLLesReparations[i].idVehicule == id && duGenre(GLLesReparations[i], genre))
            v.push_back(GLLesReparations[i]);
    return v;
}

// Removes only the vehicle's records of one kind; other vehicles and the other kind stay.
void retire(int16_t id, GenreImport genre)
{
    if (genre == GenreImport::Pleins) {
        // Runs from the last row down, so that if a removal moves later rows up, only rows already
        // examined change place.
        for (int i = GLNbPleins - 1; i >= 0; --i)
            if (GLLesPleins[i].idVehicule == id)
                supprimePlein(i);
    } else {
        for (int i = GLNbReparations - 1; i >= 0; --i)
            if (GLLesReparations[i].idVehicule == id && duGenre(GLLesReparations[i], genre))
                supprimeReparation(i);
    }
}

// A second is what the text keeps of a time.
constexpr double kSeconde = 1.0 / 86400;

} // namespace

// Each locale writes its own short date: "17/01/2022", "17 01 2022" (C),
// "2022. 01. 17." (hu), "2022. 1. 17." (ko), "2022/01/17" (ja).
class AllerRetour : public DataFileTest, public ::testing::WithParamInterface<const char *>
{
protected:
    // Loads the example file anew for each test and locale, because the tests remove and edit
    // records in the global tables.
    void SetUp() override
    {
        DataFileTest::SetUp();
        UserLocale::set(QLocale(QString::fromLatin1(GetParam())));
        okPour(3);
        InitFichierParcours();
        okPour(1);
        charger(QDir(Paths::programFolder()).filePath(QStringLiteral("Exemple de consommation.vkd")), 0);
        Modal::clearAnswers();
    }
    void TearDown() override
    {
        UserLocale::reset();
        DataFileTest::TearDown();
    }

    // Exports the vehicle's records of the kind, removes them and imports the file back.
    RapportImport allerRetour(int16_t id, GenreImport genre)
    {
        // Every column the kind offers.
        const ListesColonnes listes = colonnesParDefaut(genre);
        // The same list, in the same order, serves the export and the import, so each field is
        // read back under the column that wrote it.
        QStringList colonnes = listes.choisies + listes.disponibles;
        colonnes.removeAll(Colonne::Ignorer);
        const QString fichier = dossier.filePath(QStringLiteral("export.txt"));
        // The checks here are EXPECT because ASSERT needs a function that returns void, and this
        // one returns the report.
        EXPECT_TRUE(exporteVehicule(fichier, genre, id, colonnes));
        // Must come between the export and the import: earlier there would be nothing to write,
        // later the originals would stand beside the imported rows.
        retire(id, genre);
        QFile f(fichier);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lignes = lignesFichier(f.readAll());
        OptionsImport options;
        options.genre = genre;
        options.idVehicule = id;
        options.colonnes = colonnes;
        RapportImport rapport;
        EXPECT_EQ(
            importeLignes(lignes, std::vector<bool>(static_cast<std::size_t>(lignes.size()), true), options, rapport),
            FinImport::Terminee);
        return rapport;
    }
};

TEST_P(AllerRetour, LesPleinsReviennentInchanges)
{
    // Guards against an empty table, with which the loops below would pass without comparing
    // anything.
    ASSERT_GT(GLNbPleins, 100);
    int partiels = 0;
    for (const tVehicule &v : GLLesVehicules) {
        if (v.nom.isBlank())
            continue;
        SCOPED_TRACE(v.nom.trimmed().toStdString());
        // Taken before the round trip, which removes these records from the table.
        const std::vector<tPlein> avant = pleinsDe(v.id);
        const RapportImport rapport = allerRetour(v.id, GenreImport::Pleins);
        EXPECT_TRUE(rapport.erreurs.isEmpty()) << rapport.erreurs.join('\n').toStdString();
        const std::vector<tPlein> apres = pleinsDe(v.id);
        // Stops here on a different count, since the loop indexes both vectors by the same i.
        // Pairing by index also means the import must bring the records back in their former
        // order.
        ASSERT_EQ(apres.size(), avant.size());
        for (std::size_t i = 0; i < avant.size(); ++i) {
            EXPECT_NEAR(apres[i].datePlein, avant[i].datePlein, kSeconde) << i;
            EXPECT_EQ(apres[i].kilometrage, avant[i].kilometrage) << i;
            // Decimal text may not give back the identical float, so amounts may differ by a few
            // units in the last place.
            EXPECT_FLOAT_EQ(apres[i].montant, avant[i].montant) << i;
            EXPECT_FLOAT_EQ(apres[i].quantite, avant[i].quantite) << i;
            // Compares only zero against non-zero, so two different non-zero flags count as equal.
            EXPECT_EQ(apres[i].pleinPartiel != 0, avant[i].pleinPartiel != 0) << i;
            EXPECT_FLOAT_EQ(apres[i].prixUnitaire, avant[i].prixUnitaire) << i;
            EXPECT_EQ(apres[i].idTypeParcours, avant[i].idTypeParcours) << i;
            EXPECT_EQ(apres[i].idPays, avant[i].idPays) << i;
            EXPECT_EQ(apres[i].departement, avant[i].departement) << i;
            EXPECT_EQ(apres[i].idVille, avant[i].idVille) << i;
            EXPECT_EQ(apres[i].commentaire, avant[i].commentaire) << i;
            partiels += avant[i].pleinPartiel != 0;
        }
    }
    // Shows that the data held at least one partial fill-up, so the flag comparison was tested
    // with a set value too.
    EXPECT_GT(partiels, 0);
}

TEST_P(AllerRetour, LesDepensesEtLesRecettesReviennentInchangees)
{
    // A credit line and a returned part, as the invoice window takes them,
    // ahead of another line.
    const auto fin = GLLesReparations.begin() + GLNbReparations;
    const auto credit = std::find_if(GLLesReparations.begin(), fin, [](const tReparation &r) {
        return r.recette == 0 && r.lignes[2].idEntretien != 0;
    });
    ASSERT_NE(credit, fin);
    // The iterator points into the global table, so these edits are in place before the first
    // snapshot and go through the export. Price and quantity are both negative here: their product
    // is +25, so the signs survive only if the two values are kept separately.
    credit->lignes[1].prixUnitaire = -12.5f;
    credit->lignes[1].quantite = -2;
    credit->lignes[2].prixUnitaire = -credit->lignes[2].prixUnitaire;
    // Kept to show at the end that the import matched the existing kinds and added none.
    const int16_t nbEntretiens = GLNbEntretiens;
    int lignes = 0;
    for (const GenreImport genre : {GenreImport::Depenses, GenreImport::Recettes}) {
        for (const tVehicule &v : GLLesVehicules) {
            if (v.nom.isBlank())
                continue;
            SCOPED_TRACE(v.nom.trimmed().toStdString());
            // Holds one kind only, as retire spares the other: the income records stay in the
            // table while the expenses make their round trip.
            const std::vector<tReparation> avant = reparationsDe(v.id, genre);
            const RapportImport rapport = allerRetour(v.id, genre);
            EXPECT_TRUE(rapport.erreurs.isEmpty()) << rapport.erreurs.join('\n').toStdString();
            const std::vector<tReparation> apres = reparationsDe(v.id, genre);
            ASSERT_EQ(apres.size(), avant.size());
            for (std::size_t i = 0; i < avant.size(); ++i) {
                EXPECT_NEAR(apres[i].dateReparation, avant[i].dateReparation, kSeconde) << i;
                EXPECT_EQ(apres[i].kilometrage, avant[i].kilometrage) << i;
                EXPECT_FLOAT_EQ(apres[i].montant, avant[i].montant) << i;
                EXPECT_EQ(apres[i].commentaire, avant[i].commentaire) << i;
                // Income has no place columns.
                if (genre == GenreImport::Depenses) {
                    EXPECT_EQ(apres[i].idPays, avant[i].idPays) << i;
                    EXPECT_EQ(apres[i].departement, avant[i].departement) << i;
                    EXPECT_EQ(apres[i].idVille, avant[i].idVille) << i;
                }
                // Compares unused lines as well, so a line that came back in another position, or
                // an extra one, fails.
                for (int l = 1; l <= kNbLignesReparation; ++l) {
                    const tLigneReparation &a = avant[i].lignes[l];
                    const tLigneReparation &b = apres[i].lignes[l];
                    EXPECT_EQ(b.idEntretien, a.idEntretien) << i << " " << l;
                    EXPECT_FLOAT_EQ(b.prixUnitaire, a.prixUnitaire) << i << " " << l;
                    EXPECT_FLOAT_EQ(b.quantite, a.quantite) << i << " " << l;
                    // Counts the lines in use, so that the check after the loops fails if only
                    // empty lines were compared.
                    lignes += a.idEntretien != 0;
                }
            }
        }
    }
    EXPECT_GT(lignes, 0);
    EXPECT_EQ(GLNbEntretiens, nbEntretiens);
}

// Runs both tests under each of the seven locales, 14 runs in all. The locale string becomes the
// end of the test name, where only letters, digits and underscores are allowed: "fr_FR" works,
// "fr-FR" would not.
INSTANTIATE_TEST_SUITE_P(Regions, AllerRetour,
                         ::testing::Values("C", "fr_FR", "en_US", "de_DE", "hu_HU", "ko_KR", "ja_JP"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
