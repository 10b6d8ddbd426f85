/*
 * Downloads an installer over HTTP and checks its SHA-256 digest, first through the free functions
 * and then through the update window, against a local server whose answers each test sets
 * beforehand. The work is asynchronous: the free functions report through a callback that
 * attendsIssue awaits, while the window tests poll the window's state with attendsQue. The window
 * gets its address from the "Tag" property, and the tests look for the file in dossierMisesAJour()
 * under the last part of that address. Answers to message boxes must be queued before the click
 * that leads to them.
 */
#include "OptionsFixture_test.h"

#include "options/frmMiseAJour.h"
#include "platform/ZebButton6.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <optional>

namespace {

// Turns the event loop until the callback of an asynchronous step came.
template <typename Demarre> std::optional<bool> attendsIssue(Demarre demarre)
{
    // Empty until the callback comes. An empty optional equals neither true nor false, so a step
    // that never reports fails both kinds of expectation.
    std::optional<bool> issue;
    demarre([&issue](bool ok) { issue = ok; });
    attendsQue([&] { return issue.has_value(); });
    return issue;
}

// The window in French, as its texts are checked.
class FenetreMiseAJour : public OptionsTest
{
};

} // namespace

TEST(MiseAJour, TelechargementCompletSeulementEtEmpreinteVerifiee)
{
    ServeurLocal serveur;
    const QByteArray installateur(1024 * 3, 'x');
    const QByteArray empreinte = QCryptographicHash::hash(installateur, QCryptographicHash::Sha256).toHex();
    serveur.repond("/Odomia/setup_Odomia_5_0_0.exe", {installateur});
    // Digest, two spaces and file name, as sha256sum writes them: the check has to pick the digest
    // out of the line.
    serveur.repond("/Odomia/setup_Odomia_5_0_0.exe.sha256", {empreinte + "  setup_Odomia_5_0_0.exe\n"});
    // Sends 1000 bytes but announces 3072; the -2 of the next answer means that no size is
    // announced.
    serveur.repond("/tronque.exe", {installateur.left(1000), installateur.size()});
    serveur.repond("/sans_longueur.exe", {installateur, -2});
    serveur.repond("/autre.exe", {installateur});
    // Sixty-four hexadecimal digits, so well formed, but not the digest of the body: the refusal
    // comes from the comparison, not from the parsing.
    serveur.repond("/autre.exe.sha256", {QByteArray(64, 'a')});
    QTemporaryDir dossier;
    const QString cible = dossier.filePath(QStringLiteral("setup.exe"));
    const QString url = serveur.adresse() + QStringLiteral("/Odomia/setup_Odomia_5_0_0.exe");

    std::vector<double> etapes;
    EXPECT_EQ(attendsIssue(
                  [&](auto fini) { DownloadFile(url, cible, nullptr, fini, [&](double p) { etapes.push_back(p); }); }),
              true);
    // Stops the test here when no progress came, as back() on an empty vector is undefined.
    ASSERT_FALSE(etapes.empty());
    EXPECT_TRUE(std::is_sorted(etapes.begin(), etapes.end()));
    EXPECT_EQ(etapes.back(), 100.0);
    EXPECT_TRUE(serveur.derniereRequete.contains("Range: bytes=0-"));
    // The same downloaded file is checked each time. Only the published digest changes: the right
    // one, a different one, then none at all, which must count as a failure too.
    const auto verifie = [&](const QString &adresse) {
        return attendsIssue([&](auto fini) { verifieEmpreinte(cible, adresse, nullptr, fini); });
    };
    EXPECT_EQ(verifie(url), true);
    EXPECT_EQ(verifie(serveur.adresse() + QStringLiteral("/autre.exe")), false);
    EXPECT_EQ(verifie(serveur.adresse() + QStringLiteral("/sans_empreinte.exe")), false);

    // A body shorter than announced, or no announced size: failed, nothing kept.
    const QString autre = dossier.filePath(QStringLiteral("autre.exe"));
    for (const char *chemin : {"/tronque.exe", "/sans_longueur.exe"})
        EXPECT_EQ(attendsIssue([&](auto fini) {
                      DownloadFile(serveur.adresse() + QLatin1String(chemin), autre, nullptr, fini);
                  }),
                  false)
            << chemin;
    // Both failed downloads aimed at this one path, so a single look covers them.
    EXPECT_FALSE(QFile::exists(autre));

    EXPECT_EQ(NomFichierUrl(url), QStringLiteral("setup_Odomia_5_0_0.exe"));
    EXPECT_EQ(NomFichierUrl(QStringLiteral("sans_barre")), QString());
    // A text that holds no digest gives an empty array.
    EXPECT_EQ(empreintePubliee("pas d'empreinte"), QByteArray());
}

TEST_F(FenetreMiseAJour, UnInstallateurNonConformeNEstNiGardeNiLance)
{
    ServeurLocal serveur;
    // The 2000 bytes arrive whole, but the digest published below belongs to other content, so it
    // is the check that fails and not the transfer.
    serveur.repond("/Odomia/setup_Odomia_9_0_0.exe", {QByteArray(2000, 'y')});
    serveur.repond("/Odomia/setup_Odomia_9_0_0.exe.sha256", {QByteArray(64, 'b')});
    frmMiseAJour f;
    f.setProperty("Tag", serveur.adresse() + QStringLiteral("/Odomia/setup_Odomia_9_0_0.exe"));
    const QString cible = dossierMisesAJour() + QStringLiteral("/setup_Odomia_9_0_0.exe");
    // A file left by an earlier run would make the existence check at the end fail.
    QFile::remove(cible);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdSuivant_Click();
    // The queue is empty once both boxes, Ok then No, have been shown; that marks the end of the
    // failure path.
    EXPECT_TRUE(attendsQue([&] { return Modal::pendingAnswers() == 0; }));
    EXPECT_FALSE(f.telechargeEnCours());
    EXPECT_TRUE(f.installateurPret().isEmpty());
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_TRUE(f.cmdSuivant->isHidden());
    EXPECT_EQ(QFile::permissions(dossierMisesAJour()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

// The download runs beside the event loop: its bar moves while the bytes
// come, and "Annuler" ends it without a word and leaves no file.
TEST_F(FenetreMiseAJour, LaProgressionAvanceEtAnnulerArreteLeTelechargement)
{
    ServeurLocal serveur;
    // Ten bytes sent slowly: each is worth 10 %, so the label ends in ",0 %" at whatever step the
    // test looks.
    serveur.repond("/Odomia/setup_Odomia_9_1_0.exe", {"0123456789", -1, 200, ServeurHttpEssai::Conduite::Lente, 100});
    frmMiseAJour f;
    f.setProperty("Tag", serveur.adresse() + QStringLiteral("/Odomia/setup_Odomia_9_1_0.exe"));
    const QString cible = dossierMisesAJour() + QStringLiteral("/setup_Odomia_9_1_0.exe");
    QFile::remove(cible);
    // Read before the click, because the percentage is then added after this text.
    const QString prefixe = f.lbltelechargement->text();
    f.cmdSuivant_Click();
    EXPECT_TRUE(f.telechargeEnCours());
    EXPECT_FALSE(f.ProgressBar1->isHidden());
    // At least three of the ten bytes are in, so the cancellation below falls in the middle of a
    // transfer.
    ASSERT_TRUE(attendsQue([&] { return f.ProgressBar1->value() >= 30; }));
    EXPECT_LT(f.ProgressBar1->value(), 100);
    EXPECT_TRUE(f.lbltelechargement->text().startsWith(prefixe + QLatin1Char(' ')));
    EXPECT_TRUE(f.lbltelechargement->text().endsWith(QStringLiteral(",0 %")));

    // The state is checked right after the click, without turning the event loop: cancelling must
    // take effect within the call.
    f.cmdAnnuler->click();
    EXPECT_FALSE(f.telechargeEnCours());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_TRUE(f.ProgressBar1->isHidden());
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    EXPECT_FALSE(QFile::exists(cible));
    // Searches by version and includes hidden files, so a partial file kept under another name
    // that contains 9_1_0 is found as well.
    EXPECT_TRUE(
        QDir(dossierMisesAJour()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("9_1_0")).isEmpty());
}

// A download past the size bound stops there and says so.
TEST_F(FenetreMiseAJour, UnInstallateurSansFinEstArreteALaLimite)
{
    ServeurLocal serveur;
    serveur.repond("/Odomia/setup_Odomia_9_2_0.exe", {"", -2, 200, ServeurHttpEssai::Conduite::SansFin});
    const HttpClient::Reglages avant = HttpClient::reglages;
    // 262144 bytes, a bound the endless body soon reaches. The settings are static and outlive the
    // test, hence the copy put back at the end.
    HttpClient::reglages.limiteFichier = 256 * 1024;
    frmMiseAJour f;
    f.setProperty("Tag", serveur.adresse() + QStringLiteral("/Odomia/setup_Odomia_9_2_0.exe"));
    const QString cible = dossierMisesAJour() + QStringLiteral("/setup_Odomia_9_2_0.exe");
    QFile::remove(cible);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdSuivant_Click();
    EXPECT_TRUE(attendsQue([&] { return !f.telechargeEnCours(); }));
    // The order matters: the first box takes the queued Ok, the second the No.
    EXPECT_EQ(Modal::shownPrompts(), (QStringList{Msg(876), Msg(878)}));
    EXPECT_FALSE(QFile::exists(cible));
    HttpClient::reglages = avant;
}
