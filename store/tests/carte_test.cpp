#include "ReferenceFixture_test.h"
#include "core/Translate.h"
#include "store/FichierCarte.h"

#include <QFileInfo>

namespace {
void pays(int slot, int16_t id, const QString &nom)
{
    GLLesPays[slot].id = id;
    GLLesPays[slot].nom = nom;
}
} // namespace

TEST_F(ReferenceTest, LaCarteLivreeDeLaFrance)
{
    const QString chemin = Paths::programFolder() + QStringLiteral("/cartes/france.dat");
    EXPECT_EQ(QFileInfo(chemin).size(), kTailleFichierCarte);
    EXPECT_EQ(LireNomCarte(chemin), QStringLiteral("France") + QString(24, QLatin1Char(' ')));
    pays(1, 1, QStringLiteral("France"));
    QString carte = CheminCarte(QStringLiteral("France"));
    LireFichierCarte(carte, GLLesPays[1]);
    EXPECT_EQ(GLLesPays[1].departements[1].trimmed(), QStringLiteral("Ain"));
    EXPECT_EQ(GLLesPays[1].departements[20].trimmed(), QStringLiteral("Corse-du-Sud"));
    EXPECT_EQ(GLLesPays[1].departements[96].trimmed(), QStringLiteral("Val-d'Oise"));
    EXPECT_EQ(GLLesPays[1].departements[100].trimmed(), QStringLiteral("La Réunion"));
    EXPECT_TRUE(GLLesPays[1].departements[102].isBlank());
}

TEST_F(ReferenceTest, LireFichierCarte)
{
    const QString dossier = cartesUtilisateur();
    const QByteArray carte = fichierCarte(QStringLiteral("Réunion"), {QStringLiteral("Nord"), QStringLiteral("Sud")});
    ASSERT_EQ(carte.size(), 6635);
    ecrisFichier(dossier + QStringLiteral("/reunion.dat"), carte);
    pays(3, 7, QStringLiteral("Réunion"));

    // Found under its accent-free name; the caller's path follows.
    QString chemin = dossier + QStringLiteral("/Réunion.dat");
    LireFichierCarte(chemin, GLLesPays[3]);
    EXPECT_EQ(GLLesPays[3].departements[2].trimmed(), QStringLiteral("Sud"));
    EXPECT_TRUE(GLLesPays[3].departements[3].isBlank());
    EXPECT_TRUE(chemin.endsWith(QStringLiteral("/Reunion.dat"), Qt::CaseInsensitive));

    // A missing map: the notice, and the departments stay.
    okPour(1);
    chemin = dossier + QStringLiteral("/Atlantide.dat");
    LireFichierCarte(chemin, GLLesPays[3]);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("atlantide.dat"), Qt::CaseInsensitive));
    EXPECT_EQ(GLLesPays[3].departements[1].trimmed(), QStringLiteral("Nord"));

    // A file cut short: a file error, and what was read stays.
    ecrisFichier(
        dossier + QStringLiteral("/coupe.dat"),
        fichierCarte(QStringLiteral("Coupe"), {QStringLiteral("Est"), QStringLiteral("Ouest")}).left(35 + 44 + 10));
    okPour(1);
    chemin = dossier + QStringLiteral("/coupe.dat");
    LireFichierCarte(chemin, GLLesPays[3]);
    EXPECT_EQ(GLLesPays[3].departements[1].trimmed(), QStringLiteral("Est"));
    EXPECT_EQ(GLLesPays[3].departements[2].trimmed(), QStringLiteral("Sud"));
}

TEST_F(ReferenceTest, LeScanAjouteLesPaysDesNouvellesCartes)
{
    const QString dossier = cartesUtilisateur();
    ecrisFichier(dossier + QStringLiteral("/atlantide.dat"), fichierCarte(QStringLiteral("Atlantide"), {}));
    // Differs from a known country only by case: a country of its own.
    ecrisFichier(dossier + QStringLiteral("/suisse.dat"), fichierCarte(QStringLiteral("SUISSE"), {}));
    // A version the program does not read: refused, skipped.
    ecrisFichier(dossier + QStringLiteral("/vieille.dat"),
                 fichierCarte(QStringLiteral("Vieille"), {}, QStringLiteral("3.9")));
    pays(1, 1, QStringLiteral("France"));
    pays(2, 4, QStringLiteral("Suisse"));
    GLProchainIdPays = 8;

    Modal::queueAnswer(QStringLiteral("MsgBox"), Modal::Ok); // version 3.9
    okPour(1);                                               // the countries added
    ajoutePaysDesCartes();
    EXPECT_EQ(GLLesPays[3].nom.trimmed(), QStringLiteral("Atlantide"));
    EXPECT_EQ(GLLesPays[3].id, 8);
    EXPECT_EQ(GLLesPays[4].nom.trimmed(), QStringLiteral("SUISSE"));
    EXPECT_EQ(GLLesPays[4].id, 9);
    EXPECT_EQ(GLProchainIdPays, 10);
    EXPECT_EQ(NombrePays(), 4);
    EXPECT_EQ(GLParcoursModifie, -1);
    const QStringList vus = Modal::shownPrompts();
    ASSERT_EQ(vus.size(), 2);
    EXPECT_TRUE(vus[0].contains(QStringLiteral("vieille.dat")));
    EXPECT_TRUE(vus[1].contains(QStringLiteral("Atlantide")) && vus[1].contains(QStringLiteral("SUISSE")));

    // A full table: message 187 with 30, and the scan stops.
    for (int slot = 1; slot <= 30; ++slot)
        pays(slot, static_cast<int16_t>(slot), QStringLiteral("Pays %1").arg(slot));
    pays(1, 1, QStringLiteral("France"));
    okPour(1);
    ajoutePaysDesCartes();
    EXPECT_TRUE(Modal::shownPrompts().last().endsWith(QStringLiteral("30")));
    EXPECT_EQ(NombrePays(), 30);
}

TEST_F(ReferenceTest, UneNouvelleCarteDonneUnPaysAuDemarrage)
{
    // A reference file that knows France only.
    pays(1, 1, QStringLiteral("France"));
    GLProchainIdPays = 2;
    EcrireFichierParcours();
    resetRecordStore();
    ecrisFichier(cartesUtilisateur() + QStringLiteral("/atlantide.dat"),
                 fichierCarte(QStringLiteral("Atlantide"), {QStringLiteral("Poseidonis")}));

    okPour(1); // message 623
    LireFichierParcours();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("Atlantide")));
    EXPECT_EQ(GLLesPays[2].id, 2);
    EXPECT_EQ(GLLesPays[2].departements[1].trimmed(), QStringLiteral("Poseidonis"));
    EXPECT_EQ(GLParcoursModifie, 0);
    // The file now lists it, so the next start adds nothing.
    resetRecordStore();
    LireFichierParcours();
    EXPECT_EQ(NombrePays(), 2);
}

// A country or map name becomes part of a file name: whatever it comes from
// (typed, the reference file, the name a map file holds), a name that is no
// plain file name reaches no path.
TEST_F(ReferenceTest, UnNomQuiNEstPasUnNomDeFichierNAtteintAucunChemin)
{
    for (const char *nom : {"../../../x", "../cartes/x", "a/b", "a\\b", "c:x", "..", ".", "", "   ", "x?"})
        EXPECT_TRUE(CheminCarte(QString::fromUtf8(nom)).isEmpty()) << nom;
    EXPECT_TRUE(CheminCarte(QStringLiteral(" France ")).endsWith(QStringLiteral("/cartes/France.dat")));

    // A map that a climbing name would reach from the map folder.
    const QString dossier = cartesUtilisateur();
    ecrisFichier(dossier + QStringLiteral("/x.dat"), fichierCarte(QStringLiteral("x"), {QStringLiteral("Piège")}));
    // And a map whose own name climbs: the scan does not make it a country.
    ecrisFichier(dossier + QStringLiteral("/evasion.dat"), fichierCarte(QStringLiteral("../../evasion"), {}));
    pays(1, 1, QStringLiteral("France"));
    pays(2, 2, QStringLiteral("../cartes/x"));
    GLProchainIdPays = 3;
    EcrireFichierParcours();
    resetRecordStore();
    okPour(1); // the map "x" becomes a country of its own
    LireFichierParcours();
    EXPECT_EQ(GLLesPays[2].nom.trimmed(), QStringLiteral("../cartes/x"));
    EXPECT_TRUE(GLLesPays[2].departements[1].isBlank());
    for (int slot = 1; slot <= kNbPays; ++slot)
        EXPECT_FALSE(GLLesPays[slot].nom.trimmed().contains(QStringLiteral("evasion"))) << slot;
    for (const QString &vu : Modal::shownPrompts())
        EXPECT_FALSE(vu.contains(QStringLiteral("../"))) << vu.toStdString();
}
