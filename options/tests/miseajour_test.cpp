#include "OptionsFixture_test.h"

#include "options/frmMiseAJour.h"
#include "platform/ZebButton6.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

TEST(MiseAJour, TelechargementCompletSeulementEtEmpreinteVerifiee)
{
    ServeurLocal serveur;
    const QByteArray installateur(1024 * 3, 'x');
    const QByteArray empreinte = QCryptographicHash::hash(installateur, QCryptographicHash::Sha256).toHex();
    serveur.repond("/Odomia/setup_Odomia_5_0_0.exe", {installateur});
    serveur.repond("/Odomia/setup_Odomia_5_0_0.exe.sha256", {empreinte + "  setup_Odomia_5_0_0.exe\n"});
    serveur.repond("/tronque.exe", {installateur.left(1000), installateur.size()});
    serveur.repond("/sans_longueur.exe", {installateur, -2});
    serveur.repond("/autre.exe", {installateur});
    serveur.repond("/autre.exe.sha256", {QByteArray(64, 'a')});
    QTemporaryDir dossier;
    const QString cible = dossier.filePath(QStringLiteral("setup.exe"));
    const QString url = serveur.adresse() + QStringLiteral("/Odomia/setup_Odomia_5_0_0.exe");

    std::vector<int> etapes;
    ASSERT_TRUE(DownloadFile(url, cible, [&](int p) { etapes.push_back(p); }));
    EXPECT_EQ(etapes.back(), 100);
    EXPECT_EQ(etapes.size(), 3u);
    EXPECT_TRUE(verifieEmpreinte(cible, url));
    EXPECT_FALSE(verifieEmpreinte(cible, serveur.adresse() + QStringLiteral("/autre.exe")));
    EXPECT_FALSE(verifieEmpreinte(cible, serveur.adresse() + QStringLiteral("/sans_empreinte.exe")));

    // A body shorter than announced, or no announced size: failed, nothing kept.
    const QString autre = dossier.filePath(QStringLiteral("autre.exe"));
    EXPECT_FALSE(DownloadFile(serveur.adresse() + QStringLiteral("/tronque.exe"), autre));
    EXPECT_FALSE(DownloadFile(serveur.adresse() + QStringLiteral("/sans_longueur.exe"), autre));
    EXPECT_FALSE(QFile::exists(autre));
    EXPECT_TRUE(serveur.requetes.contains("/Odomia/setup_Odomia_5_0_0.exe"));

    EXPECT_EQ(NomFichierUrl(url), QStringLiteral("setup_Odomia_5_0_0.exe"));
    EXPECT_EQ(NomFichierUrl(QStringLiteral("sans_barre")), QString());
    EXPECT_EQ(empreintePubliee("pas d'empreinte"), QByteArray());
}

TEST(MiseAJour, UnInstallateurNonConformeNEstNiGardeNiLance)
{
    ServeurLocal serveur;
    serveur.repond("/Odomia/setup_Odomia_9_0_0.exe", {QByteArray(2000, 'y')});
    serveur.repond("/Odomia/setup_Odomia_9_0_0.exe.sha256", {QByteArray(64, 'b')});
    frmMiseAJour f;
    f.setProperty("Tag", serveur.adresse() + QStringLiteral("/Odomia/setup_Odomia_9_0_0.exe"));
    const QString cible = dossierMisesAJour() + QStringLiteral("/setup_Odomia_9_0_0.exe");
    QFile::remove(cible);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdSuivant_Click();
    EXPECT_TRUE(f.installateurPret().isEmpty());
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_TRUE(f.cmdSuivant->isHidden());
    EXPECT_EQ(QFile::permissions(dossierMisesAJour()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}
