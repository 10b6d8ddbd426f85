#include "OptionsFixture_test.h"

#include "core/ApplicationLink.h"
#include "core/VersionProgramme.h"
#include "options/DonneesInternet.h"
#include "options/VersionMessage.h"
#include "options/frmMiseAJour.h"
#include "platform/HttpClient.h"
#include "store/MainWindowLink.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

class Verifications : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        site = GLSiteSupport;
        numero = GLNumeroMessageInternet;
        GLSiteSupport = serveur.adresse();
        connexionInternet = [] { return true; };
        mainWindowLink.message = [this](const QString &t) { etats << t; };
    }
    void TearDown() override
    {
        GLSiteSupport = site;
        GLNumeroMessageInternet = numero;
        connexionInternet = nullptr;
        mainWindowLink = MainWindowLink{};
        OptionsTest::TearDown();
    }
    // The checks run beside the event loop, which turns until they are over.
    static void attendsFin()
    {
        EXPECT_TRUE(attendsQue([] { return HttpClient::enCours() == 0; }));
    }
    static void fichierLocal(const char *nom, const QByteArray &contenu)
    {
        QFile f(Paths::writableDataFile(QString::fromLatin1(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    ServeurLocal serveur;
    QString site;
    int16_t numero = 0;
    QStringList etats;
};

QString versionDecalee(int delta)
{
    QStringList n = versionProgramme().split(QLatin1Char('.'));
    n[0] = QString::number(n[0].toInt() + delta);
    return n.join(QLatin1Char('.'));
}

} // namespace

TEST(VersionNumeros, ComparaisonNombreParNombre)
{
    using C = ComparaisonVersion;
    struct Cas
    {
        const char *publiee;
        const char *courante;
        C attendu;
    };
    for (const Cas c :
         {Cas{"4.10.0", "4.9.9", C::PlusRecente}, Cas{"4.4.4", "4.4.4", C::Egale}, Cas{"4.4", "4.4.0", C::Egale},
          Cas{"4.3.9", "4.4.0", C::PlusAncienne}, Cas{"4..4", "4.4.0", C::Invalide}, Cas{"", "4.4.0", C::Invalide},
          Cas{"4,4,5", "4.4.0", C::Invalide}, Cas{"4.4.5.", "4.4.0", C::Invalide}})
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.publiee), QString::fromLatin1(c.courante)), c.attendu)
            << c.publiee << " / " << c.courante;
    EXPECT_EQ(adresseInstallateur(QStringLiteral("4.4.5")).section(QLatin1Char('/'), -1),
              QStringLiteral("setup_Odomia_4_4_5.exe"));
    // Only digits and dots make a published version.
    for (const char *texte : {"1e308", "4.4.5a", "v4.4.5", "4,4,5", "-4.4", "4.4\n5"})
        EXPECT_EQ(versionPubliee(QString::fromLatin1(texte)), QString()) << texte;
    EXPECT_EQ(versionPubliee(QStringLiteral(" 4.4.5\n")), QStringLiteral("4.4.5"));
}

TEST(VersionNumeros, FichierDeMessageEtNotes)
{
    const MessageDuJour m = litMessage(QStringLiteral("8\r\nBonjour\r\nà tous\r\n"));
    EXPECT_EQ(m.numero, 8);
    EXPECT_EQ(m.texte, QStringLiteral("Bonjour\r\nà tous\r\n"));
    EXPECT_EQ(litMessage(QStringLiteral("9\nLigne seule")).numero, 9);
    EXPECT_EQ(litMessage(QStringLiteral("12abc\rTexte")).numero, 12);
    EXPECT_EQ(litMessage(QStringLiteral("sans numéro\nTexte")).numero, 0);
    EXPECT_EQ(litMessage(QStringLiteral("7\r\n")).numero, -1);
    // A number beyond 16 bits is no message.
    for (const char *trop : {"99999\nTrop", "32768\nTrop", "-40000\nTrop"})
        EXPECT_EQ(litMessage(QString::fromLatin1(trop)).numero, -1) << trop;
    EXPECT_EQ(litMessage(QStringLiteral("32767\nJuste")).numero, 32767);
    EXPECT_EQ(litMessage(QStringLiteral("1e99\nSon nombre est 1")).numero, 1);
    EXPECT_EQ(notesDeVersion(QStringLiteral("titre\nun\ndeux")), QStringLiteral("un\r\ndeux\r\n"));
}

TEST_F(Verifications, LeMessageNApparaitQuUneFoisParNumero)
{
    GLNumeroMessageInternet = 7;
    fichierLocal("message_local.txt", "7\r\nDéjà vu\r\n");
    checkMessage();
    attendsFin();
    EXPECT_FALSE(QFile::exists(Paths::writableDataFile(QStringLiteral("message_local.txt"))));
    fichierLocal("message_local.txt", "8\r\n");
    checkMessage();
    attendsFin();
    EXPECT_EQ(GLNumeroMessageInternet, 7);
    // A number beyond 16 bits: nothing shown, no error, the file deleted.
    fichierLocal("message_local.txt", "40000\r\nTrop grand\r\n");
    checkMessage();
    EXPECT_EQ(GLNumeroMessageInternet, 7);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    EXPECT_FALSE(QFile::exists(Paths::writableDataFile(QStringLiteral("message_local.txt"))));

    // From the support site: number 8 shows once and is kept.
    serveur.repond("/Odomia/message.txt", {"8\nNouvelle version des cartes, été\n"});
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    checkMessage();
    attendsFin();
    EXPECT_EQ(GLNumeroMessageInternet, 8);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("Nouvelle version des cartes, été")));
    checkMessage();
    attendsFin();
    EXPECT_EQ(serveur.requetes.size(), 2);
}

// Any published version other than this one is offered, an older one too
// (a withdrawn release); only the same version says the program is current.
TEST_F(Verifications, UneVersionPublieeDifferenteEstProposee)
{
    struct Cas
    {
        QByteArray publiee;
        int etat;
        bool proposee;
    };
    const Cas cas[] = {
        {versionDecalee(0).toLatin1(), 256, false},
        {versionDecalee(-1).toLatin1() + "\r\n", 0, true},
        {"abc", 257, false},
        {"4..4", 257, false},
        {"", 257, false},
        {"<html>erreur</html>", 511, false},
        {"1e308", 257, false},
        {versionDecalee(1).toLatin1(), 0, true},
    };
    serveur.repond("/Odomia/release_note.txt", {"Odomia\nCartes plus rapides\nCorrections"});
    for (const Cas &c : cas) {
        serveur.repond("/Odomia/version.txt", {c.publiee});
        etats.clear();
        QString notes;
        QString adresse;
        QString libelle;
        if (c.proposee)
            Modal::queueHandler(QStringLiteral("frmMiseAJour"), [&](QDialog &d) {
                notes = static_cast<frmMiseAJour &>(d).Text1->toPlainText();
                libelle = static_cast<frmMiseAJour &>(d).Label[0]->text();
                adresse = d.property("Tag").toString();
                return 0;
            });
        checkVersion();
        attendsFin();
        EXPECT_EQ(Modal::pendingAnswers(), 0) << c.publiee.constData();
        if (c.proposee) {
            const QString version = QString::fromLatin1(c.publiee).trimmed();
            EXPECT_EQ(notes, QStringLiteral("Cartes plus rapides\nCorrections\n"));
            EXPECT_TRUE(libelle.endsWith(version)) << libelle.toStdString();
            EXPECT_EQ(adresse, adresseInstallateur(version));
            EXPECT_TRUE(adresse.startsWith(serveur.adresse() + QStringLiteral("/Odomia/setup_Odomia_")));
        } else {
            ASSERT_FALSE(etats.isEmpty()) << c.publiee.constData();
            EXPECT_EQ(etats.last(), Msg(c.etat)) << c.publiee.constData();
        }
    }
    // A local version file replaces the download and is deleted once read.
    fichierLocal("version_local.txt", versionProgramme().toLatin1());
    etats.clear();
    checkVersion();
    attendsFin();
    EXPECT_EQ(etats.last(), Msg(256));
    EXPECT_FALSE(QFile::exists(Paths::writableDataFile(QStringLiteral("version_local.txt"))));
}

TEST_F(Verifications, LaVerificationEchoueeAuDemarrageResteDiscrete)
{
    GLSiteSupport = QStringLiteral("http://127.0.0.1:1");
    checkVersion();
    checkMessage();
    attendsFin();
    EXPECT_EQ(etats, (QStringList{Msg(511), Msg(257)}));
    connexionInternet = [] { return false; };
    etats.clear();
    checkVersion();
    EXPECT_TRUE(etats.isEmpty());
}

// A support site that never answers: both checks return at once, the event
// loop turns while they wait, and their end changes nothing but the status.
TEST_F(Verifications, UnSiteMuetNeRetientPasLeProgramme)
{
    const HttpClient::Reglages avant = HttpClient::reglages;
    HttpClient::reglages.delaiMs = 500;
    for (const char *chemin : {"/Odomia/version.txt", "/Odomia/message.txt"})
        serveur.repond(chemin, {"", -1, 200, ServeurHttpEssai::Conduite::Muette});
    GLNumeroMessageInternet = 3;
    Metronome metronome;
    checkVersion();
    checkMessage();
    EXPECT_EQ(etats, QStringList{Msg(511)});
    EXPECT_TRUE(attendsQue([&] { return serveur.requetes.size() == 2; }));
    attendsFin();
    EXPECT_LT(metronome.ecartMaxMs(), 400);
    EXPECT_EQ(etats, (QStringList{Msg(511), Msg(257)}));
    EXPECT_EQ(GLNumeroMessageInternet, 3);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    HttpClient::reglages = avant;
}

// The message of the day comes after the update window, even when its file
// came first, and not at all once the program is ending.
TEST_F(Verifications, LeMessageAttendLaFenetreDeMiseAJour)
{
    serveur.repond("/Odomia/version.txt",
                   {versionDecalee(1).toLatin1(), -1, 200, ServeurHttpEssai::Conduite::Lente, 50});
    serveur.repond("/Odomia/release_note.txt", {"Odomia\nNotes"});
    serveur.repond("/Odomia/message.txt", {"12\nBonjour\n"});
    GLNumeroMessageInternet = 11;
    for (const bool fin : {false, true}) {
        Modal::queueHandler(QStringLiteral("frmMiseAJour"), [&](QDialog &) {
            // The message's file is in by now, and waits.
            EXPECT_TRUE(serveur.requetes.contains("/Odomia/message.txt"));
            programmeTermine = fin;
            return 0;
        });
        if (!fin)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        checkVersion();
        checkMessage();
        attendsFin();
        EXPECT_EQ(GLNumeroMessageInternet, fin ? 11 : 12);
        if (!fin) {
            EXPECT_EQ(Modal::shownPrompts().mid(Modal::shownPrompts().size() - 2),
                      (QStringList{QStringLiteral("frmMiseAJour"), QStringLiteral("Bonjour\r\n")}));
            GLNumeroMessageInternet = 11;
        } else {
            EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("frmMiseAJour"));
        }
    }
    programmeTermine = false;
}
