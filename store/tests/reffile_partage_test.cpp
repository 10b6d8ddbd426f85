// The reference file shared by every running copy of the program: a write
// by one keeps what another wrote since it was read.
#include "ReferenceFixture_test.h"
#include "core/Translate.h"
#include "store/Fichier.h"
#include "store/FichierDonnees.h"
#include "store/Verrou.h"

#include <QLockFile>

#include <functional>

namespace {

int16_t ligneVille(const QString &nom)
{
    return IndexVille(nom, 14, 1);
}

int16_t idVille(const QString &nom)
{
    const int16_t ligne = ligneVille(nom);
    return ligne > 0 ? GLLesVilles[ligne].id : int16_t(0);
}

int16_t idEntretien(const QString &nom)
{
    const int16_t ligne = IndexEntretien(nom);
    return ligne > 0 ? GLLesEntretiens[ligne].id : int16_t(0);
}

tOperationCuve operation(OleDate date, float quantite, int32_t niveau)
{
    tOperationCuve o;
    o.dateOperation = date;
    o.quantite = quantite;
    o.idCuve = 1;
    o.niveau = niveau;
    return o;
}

void ajouteOperation(const tOperationCuve &o, int32_t niveau)
{
    GLLesOperationsCuve.redimPreserve(GLNbOperationsCuve + 1);
    GLLesOperationsCuve[GLNbOperationsCuve++] = o;
    GLLesCuves[1].niveau = niveau;
}

} // namespace

class PartageTest : public ReferenceTest
{
protected:
    void SetUp() override
    {
        ReferenceTest::SetUp();
        // Lists as two copies of the program read them at their start.
        GLLesTypesParcours[1] = libelle20(1, QStringLiteral("Route"));
        GLLesTypesParcours[2] = libelle20(2, QStringLiteral("Ville"));
        GLProchainIdTypeParcours = 3;
        GLLesCarburants[1] = libelle20(1, QStringLiteral("Gazole"));
        GLLesCarburants[2] = libelle20(2, QStringLiteral("Essence"));
        GLProchainIdCarburant = 3;
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLProchainIdPays = 2;
        GLLesMonnaies[1].id = 1;
        GLLesMonnaies[1].nom = QStringLiteral("Euro");
        GLProchainIdMonnaie = 2;
        AjouteVille(QStringLiteral("Caen"), 14, 1);
        AjouteVille(QStringLiteral("Vire"), 14, 1);
        AjouteVille(QStringLiteral("Falaise"), 14, 1);
        AjouteEntretien(QStringLiteral("Vidange"));
        AjouteEntretien(QStringLiteral("Lavage"));
        AjouteEntretien(QStringLiteral("Parking"));
        GLLesCuves[1] = tCuve{1, QStringLiteral("Cuve"), 1, 3000, 300, 1000};
        GLProchainIdCuve = 2;
        GLLesOperationsCuve.assign(2, tOperationCuve{});
        GLLesOperationsCuve[0] = operation(jour(2024, 1, 10), 1000, 1000);
        GLNbOperationsCuve = 1;
        GLLesOuvertures.assign(2, tJournalOuverture{});
        GLLesOuvertures[1] = tJournalOuverture{
            QStringLiteral("PC"), QStringLiteral("marie"), QStringLiteral("/home/marie/auto.vkd"), 4, 600,
            jour(2024, 1, 2)};
        GLNbOuvertures = 1;
        EcrireFichierParcours();
        relit();
    }
    void TearDown() override
    {
        GLVilleDef = 1;
        ReferenceTest::TearDown();
    }

    // This program's start: the lists as the file holds them.
    static void relit()
    {
        resetRecordStore();
        LireFichierParcours();
    }

    // Another running copy of the program that read the file when this one
    // did changes its lists and writes them; this one has the file as it
    // read it, the other's write then on disk, with the other files it wrote.
    static void unAutreProgrammeEcrit(const std::function<void()> &change,
                                      const std::function<void()> &autresFichiers = {})
    {
        const QByteArray lu = lisFichier(cheminParcours());
        change();
        EcrireFichierParcours();
        const QByteArray autre = lisFichier(cheminParcours());
        ecrisFichier(cheminParcours(), lu);
        relit();
        if (autresFichiers)
            autresFichiers();
        ecrisFichier(cheminParcours(), autre);
    }
};

TEST_F(PartageTest, UneEcritureGardeCeQuUnAutreProgrammeAEcritEntreTemps)
{
    // A new map among them.
    const auto carte = [] {
        ecrisFichier(cartesUtilisateur() + QStringLiteral("/Belgique.dat"),
                     fichierCarte(QStringLiteral("Belgique"), {QStringLiteral("Anvers"), QStringLiteral("Liège")}));
    };
    unAutreProgrammeEcrit(
        [] {
            AjouteVille(QStringLiteral("Bayeux"), 14, 1);
            AjouteEntretien(QStringLiteral("Pneus"));
            GLLesCarburants[3] = libelle20(3, QStringLiteral("GPL"));
            GLProchainIdCarburant = 4;
            GLLesPays[2].id = 2;
            GLLesPays[2].nom = QStringLiteral("Belgique");
            GLProchainIdPays = 3;
            GLLesTypesParcours[1].nom = QStringLiteral("Route nationale");
            ajouteOperation(operation(jour(2024, 2, 1), -100, 900), 900);
            ++GLLesOuvertures[1].nbOuvertures;
            GLLesOuvertures[1].secondes += 60;
        },
        carte);
    const int16_t bayeux = 4;

    // This program's own changes meanwhile, two of them new entries whose
    // ids the other program gave to its own, used by the open data.
    AjouteVille(QStringLiteral("Lisieux"), 14, 1);
    AjouteEntretien(QStringLiteral("Freins"));
    const int16_t lisieuxAvant = idVille(QStringLiteral("Lisieux"));
    ASSERT_EQ(lisieuxAvant, bayeux);
    tPlein p;
    p.idVille = lisieuxAvant;
    p.idPays = 1;
    ajoutePlein(p);
    tReparation r;
    r.lignes[1].idEntretien = idEntretien(QStringLiteral("Freins"));
    ajouteReparation(r);
    GLVilleDef = lisieuxAvant;
    GLLesCarburants[2].nom = QStringLiteral("Sans plomb 95");
    ajouteOperation(operation(jour(2024, 2, 3), 500, 1500), 1500);
    GLOuvertureCourante = 1;
    GLDebutSession = Ole::now() - 30.0 / 86400;
    BaseModifiee = 0;

    // The write, as an entry window makes it for a new city.
    const int32_t honfleur = idVilleSaisie(QStringLiteral("Honfleur"), 14, 1);

    const auto verifie = [&](bool enMemoire) {
        SCOPED_TRACE(enMemoire ? "in memory" : "read back");
        EXPECT_EQ(idVille(QStringLiteral("Bayeux")), bayeux);
        const int16_t lisieux = idVille(QStringLiteral("Lisieux"));
        EXPECT_GT(lisieux, 0);
        EXPECT_NE(lisieux, bayeux);
        EXPECT_EQ(idVille(QStringLiteral("Honfleur")), honfleur);
        EXPECT_NE(honfleur, lisieux);
        EXPECT_NE(honfleur, bayeux);
        EXPECT_GT(GLProchainIdVille, std::max({lisieux, bayeux, static_cast<int16_t>(honfleur)}));
        EXPECT_NE(idEntretien(QStringLiteral("Pneus")), idEntretien(QStringLiteral("Freins")));
        EXPECT_GT(idEntretien(QStringLiteral("Pneus")), 0);
        EXPECT_EQ(GLLesCarburants[IndexCarburant(QStringLiteral("GPL"))].id, 3);
        EXPECT_GT(IndexCarburant(QStringLiteral("Sans plomb 95")), 0);
        EXPECT_EQ(GLProchainIdCarburant, 4);
        EXPECT_EQ(GLLesTypesParcours[1].nom.trimmed(), QStringLiteral("Route nationale"));
        const int16_t belgique = IndexPays(QStringLiteral("Belgique"));
        ASSERT_GT(belgique, 0);
        EXPECT_EQ(GLLesPays[belgique].departements[2].trimmed(), QStringLiteral("Liège"));
        ASSERT_EQ(GLNbOperationsCuve, 3);
        EXPECT_EQ(GLLesCuves[1].niveau, 1400);
        EXPECT_EQ(GLLesOuvertures[1].nbOuvertures, 5);
        if (enMemoire) {
            // The open data and the settings follow the city and kind that
            // took other ids, and the data are to save again.
            EXPECT_EQ(GLLesPleins[0].idVille, lisieux);
            EXPECT_EQ(GLLesReparations[0].lignes[1].idEntretien, idEntretien(QStringLiteral("Freins")));
            EXPECT_EQ(GLVilleDef, lisieux);
            EXPECT_EQ(BaseModifiee, -1);
            EXPECT_EQ(GLLesOuvertures[1].secondes, 660);
        } else {
            EXPECT_NEAR(GLLesOuvertures[1].secondes, 690, 1);
        }
    };
    verifie(true);
    relit();
    verifie(false);
}

TEST_F(PartageTest, UneSuppressionDeLAutreProgrammeTientSaufPourCeQuiSertIci)
{
    unAutreProgrammeEcrit([] {
        // Vire and Falaise deleted, Lavage renamed, Essence renamed.
        GLLesVilles[2].nom = QString();
        GLLesVilles[3].nom = QString();
        RebuildVille();
        GLLesEntretiens[IndexEntretien(QStringLiteral("Lavage"))].libelle = QStringLiteral("Lavage auto");
        GLLesCarburants[2].nom = QStringLiteral("SP95");
    });
    // Falaise still serves a fill-up here; this program deleted Lavage and
    // Parking, and renamed Essence too.
    tPlein p;
    p.idVille = idVille(QStringLiteral("Falaise"));
    ajoutePlein(p);
    for (const char *nom : {"Lavage", "Parking"})
        GLLesEntretiens[IndexEntretien(QString::fromLatin1(nom))].libelle = QString();
    RebuildEntretien();
    GLLesCarburants[2].nom = QStringLiteral("Super");
    GLParcoursModifie = -1;

    EcrireFichierParcours();
    relit();
    EXPECT_EQ(idVille(QStringLiteral("Vire")), 0);
    EXPECT_EQ(idVille(QStringLiteral("Falaise")), 3);
    EXPECT_EQ(IndexEntretien(QStringLiteral("Parking")), 0);
    EXPECT_EQ(idEntretien(QStringLiteral("Lavage auto")), 2);
    EXPECT_EQ(GLLesCarburants[2].nom.trimmed(), QStringLiteral("Super"));
    EXPECT_EQ(NombreCarburants(), 2);
}

TEST_F(PartageTest, UneListePleineDitCeQuiNeTientPlus)
{
    for (int16_t k = 3; k <= kNbCarburants - 1; ++k)
        GLLesCarburants[k] = libelle20(k, QStringLiteral("Carburant %1").arg(k));
    GLProchainIdCarburant = kNbCarburants;
    EcrireFichierParcours();
    relit();
    unAutreProgrammeEcrit(
        [] { GLLesCarburants[kNbCarburants] = libelle20(kNbCarburants, QStringLiteral("Hydrogène")); });
    GLLesCarburants[kNbCarburants] = libelle20(kNbCarburants, QStringLiteral("Électrique"));
    GLParcoursModifie = -1;

    // The box comes once the file is free again for the other program.
    bool libre = false;
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [&libre](QDialog &) {
        QLockFile verrou(CheminVerrou(cheminParcours()));
        libre = verrou.tryLock(0);
        return int(Modal::Ok);
    });
    EcrireFichierParcours();
    EXPECT_TRUE(libre);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    ASSERT_FALSE(Modal::shownPrompts().isEmpty());
    const QString avis = Modal::shownPrompts().last();
    EXPECT_TRUE(avis.contains(QStringLiteral("Électrique"))) << avis.toStdString();
    EXPECT_EQ(avis.left(20), Msg(532, QString()).left(20));
    relit();
    EXPECT_EQ(NombreCarburants(), kNbCarburants);
    EXPECT_GT(IndexCarburant(QStringLiteral("Hydrogène")), 0);
}

TEST_F(PartageTest, UnCarnetEnregistreNommeSesEntreesParLesIdsDeLaFusion)
{
    unAutreProgrammeEcrit([] { AjouteVille(QStringLiteral("Bayeux"), 14, 1); });
    // This program's new city has the id the other program gave Bayeux
    // meanwhile, and a fill-up names it.
    AjouteVille(QStringLiteral("Lisieux"), 14, 1);
    ASSERT_EQ(idVille(QStringLiteral("Lisieux")), 4);
    tPlein p;
    p.idVille = 4;
    p.idPays = 1;
    ajoutePlein(p);
    GLParcoursModifie = -1;
    Backup = 0;

    const QString carnet = dossierTest() + QStringLiteral("/carnet.vkd");
    sauver(carnet);
    // The saved fill-up names Lisieux by its new id, not Bayeux.
    const int16_t lisieux = idVille(QStringLiteral("Lisieux"));
    EXPECT_NE(lisieux, idVille(QStringLiteral("Bayeux")));
    EXPECT_EQ(GLLesPleins[0].idVille, lisieux);
    EXPECT_EQ(lisFichier(carnet), octetsFichierDonnees());
    EXPECT_EQ(BaseModifiee, 0);
}
