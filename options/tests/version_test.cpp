/*
 * Tests the start-up checks for a new version and for the message of the day, from the parsing of
 * the published texts to the windows shown. The Verifications fixture sends the requests to a
 * local server and collects the status texts in etats. checkVersion and checkMessage return before
 * their downloads end, so a test sets the server's answers and queues the dialog answers first,
 * calls the checks, then lets attendsFin turn the event loop until no request is left. A local
 * file, when present, takes the place of the download.
 */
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

// Points the support site at its own server, states that a connection exists and records the
// status texts; TearDown puts the site, the message number and the hooks back.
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
        // The count covers the requests of the whole program, so this waits for both checks when
        // both were started.
        EXPECT_TRUE(attendsQue([] { return HttpClient::enCours() == 0; }));
    }
    static void fichierLocal(const char *nom, const QByteArray &contenu)
    {
        QFile f(Paths::writableDataFile(QString::fromLatin1(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f is destroyed, so the check called next reads it whole.
        f.write(contenu);
    }
    // New for each test, so its list of requests starts empty.
    ServeurLocal serveur;
    QString site;
    int16_t numero = 0;
    QStringList etats;
};

// Shifts the first number only: 4.4.5 with a delta of 1 gives 5.4.5.
QString versionDecalee(int delta)
{
    QStringList n = versionProgramme().split(QLatin1Char('.'));
    n[0] = QString::number(n[0].toInt() + delta);
    return n.join(QLatin1Char('.'));
}

} // namespace

TEST(VersionNumeros, AdresseDeLInstallateur)
{
    EXPECT_EQ(adresseInstallateur(QStringLiteral("4.4.5")).section(QLatin1Char('/'), -1),
              QStringLiteral("setup_Odomia_4_4_5.exe"));
}

TEST(VersionNumeros, FichierDeMessageEtNotes)
{
    const MessageDuJour m = litMessage(QStringLiteral("8\r\nBonjour\r\nà tous\r\n"));
    EXPECT_EQ(m.numero, 8);
    EXPECT_EQ(m.texte, QStringLiteral("Bonjour\r\nà tous\r\n"));
    // The first line may end in CR LF, LF or CR alone, and its number stops at the first character
    // that is not a digit: "12abc" reads as 12.
    EXPECT_EQ(litMessage(QStringLiteral("9\nLigne seule")).numero, 9);
    EXPECT_EQ(litMessage(QStringLiteral("12abc\rTexte")).numero, 12);
    // Two different failures: a first line without digits gives 0, a number with no text after it
    // gives -1.
    EXPECT_EQ(litMessage(QStringLiteral("sans numéro\nTexte")).numero, 0);
    EXPECT_EQ(litMessage(QStringLiteral("7\r\n")).numero, -1);
    // A number beyond 16 bits is no message.
    for (const char *trop : {"99999\nTrop", "32768\nTrop", "-40000\nTrop"})
        EXPECT_EQ(litMessage(QString::fromLatin1(trop)).numero, -1) << trop;
    EXPECT_EQ(litMessage(QStringLiteral("32767\nJuste")).numero, 32767);
    // The exponent is not read: the number stops before the "e".
    EXPECT_EQ(litMessage(QStringLiteral("1e99\nSon nombre est 1")).numero, 1);
    // The first line is a title and is dropped; the others each end in CR LF, even the last one,
    // which had no line end.
    EXPECT_EQ(notesDeVersion(QStringLiteral("titre\nun\ndeux")), QStringLiteral("un\r\ndeux\r\n"));
}

TEST_F(Verifications, LeMessageNApparaitQuUneFoisParNumero)
{
    // Number 7 counts as already seen, so the local file bearing it is deleted without a box.
    GLNumeroMessageInternet = 7;
    fichierLocal("message_local.txt", "7\r\nDéjà vu\r\n");
    checkMessage();
    attendsFin();
    EXPECT_FALSE(QFile::exists(Paths::writableDataFile(QStringLiteral("message_local.txt"))));
    // A number without a text is no message, and the stored number stays 7.
    fichierLocal("message_local.txt", "8\r\n");
    checkMessage();
    attendsFin();
    EXPECT_EQ(GLNumeroMessageInternet, 7);
    // A number beyond 16 bits: nothing shown, no error, the file deleted.
    fichierLocal("message_local.txt", "40000\r\nTrop grand\r\n");
    // The results are checked without attendsFin: a local file is dealt with within the call
    // itself.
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
    // One request for each of the last two checks, the second showing nothing as 8 is already
    // stored. The three checks with a local file asked the server for nothing.
    EXPECT_EQ(serveur.requetes.size(), 2);
}

// The published text counts by its digits, "," and "." alone. Any text
// other than this version is offered, an older one too (a withdrawn
// release); only the same text says the program is current.
TEST_F(Verifications, UneVersionPublieeDifferenteEstProposee)
{
    // A filled proposee means that the update window must open with that version; otherwise etat
    // is the number of the last status expected.
    struct Cas
    {
        QByteArray publiee;
        int etat;
        QString proposee;
    };
    const QByteArray courante = versionProgramme().toLatin1();
    // Other characters are dropped before the comparison, so "1e308" becomes "1308" and is
    // offered. "abc" and the empty text leave nothing and end in 257. The HTML page leaves the
    // last status at 511, the one already posted when a check starts.
    const Cas cas[] = {
        {courante, 256, {}},
        {" v" + courante + "\r\n", 256, {}},
        {versionDecalee(-1).toLatin1() + "\r\n", 0, versionDecalee(-1)},
        {"v" + versionDecalee(1).toLatin1(), 0, versionDecalee(1)},
        {courante + ".0", 0, QString::fromLatin1(courante + ".0")},
        {"4,4,5", 0, QStringLiteral("4,4,5")},
        {"4..4", 0, QStringLiteral("4..4")},
        {"1e308", 0, QStringLiteral("1308")},
        {"abc", 257, {}},
        {"", 257, {}},
        {"<html>erreur</html>", 511, {}},
    };
    serveur.repond("/Odomia/release_note.txt", {"Odomia\nCartes plus rapides\nCorrections"});
    for (const Cas &c : cas) {
        serveur.repond("/Odomia/version.txt", {c.publiee});
        etats.clear();
        QString notes;
        QString adresse;
        QString libelle;
        if (!c.proposee.isEmpty())
            Modal::queueHandler(QStringLiteral("frmMiseAJour"), [&](QDialog &d) {
                // Copied while the window is open, since the dialog belongs to checkVersion and
                // cannot be read after it closes.
                notes = static_cast<frmMiseAJour &>(d).Text1->toPlainText();
                libelle = static_cast<frmMiseAJour &>(d).Label[0]->text();
                adresse = d.property("Tag").toString();
                return 0;
            });
        checkVersion();
        attendsFin();
        // The handler is used up only if the window really opened.
        EXPECT_EQ(Modal::pendingAnswers(), 0) << c.publiee.constData();
        if (!c.proposee.isEmpty()) {
            // The notes lose their title line, and the text widget gives back plain line feeds.
            EXPECT_EQ(notes, QStringLiteral("Cartes plus rapides\nCorrections\n"));
            EXPECT_TRUE(libelle.endsWith(c.proposee)) << libelle.toStdString();
            EXPECT_EQ(adresse, adresseInstallateur(c.proposee));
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
    // Port 1 of the local machine, where normally nothing listens: the connection fails at once.
    GLSiteSupport = QStringLiteral("http://127.0.0.1:1");
    checkVersion();
    checkMessage();
    attendsFin();
    // 511 comes when the version check starts and 257 when it fails; the message check adds no
    // status of its own.
    EXPECT_EQ(etats, (QStringList{Msg(511), Msg(257)}));
    connexionInternet = [] { return false; };
    etats.clear();
    // Without a connection the check ends before posting even its first status.
    checkVersion();
    EXPECT_TRUE(etats.isEmpty());
}

// A support site that never answers: both checks return at once, the event
// loop turns while they wait, and their end changes nothing but the status.
TEST_F(Verifications, UnSiteMuetNeRetientPasLeProgramme)
{
    const HttpClient::Reglages avant = HttpClient::reglages;
    // Half a second, so that the silent requests end soon; the static settings are put back at the
    // end of the test.
    HttpClient::reglages.delaiMs = 500;
    for (const char *chemin : {"/Odomia/version.txt", "/Odomia/message.txt"})
        serveur.repond(chemin, {"", -1, 200, ServeurHttpEssai::Conduite::Muette});
    GLNumeroMessageInternet = 3;
    Metronome metronome;
    checkVersion();
    checkMessage();
    // The event loop has not turned yet, so only the starting status is there.
    EXPECT_EQ(etats, QStringList{Msg(511)});
    // Both requests reach the server although neither gets an answer: one does not wait for the
    // other.
    EXPECT_TRUE(attendsQue([&] { return serveur.requetes.size() == 2; }));
    attendsFin();
    // Below the 500 ms delay: a check that blocked the loop while waiting would leave a longer
    // gap.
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
    // The version comes slowly and the message at once, which puts the message's file first.
    serveur.repond("/Odomia/version.txt",
                   {versionDecalee(1).toLatin1(), -1, 200, ServeurHttpEssai::Conduite::Lente, 50});
    serveur.repond("/Odomia/release_note.txt", {"Odomia\nNotes"});
    serveur.repond("/Odomia/message.txt", {"12\nBonjour\n"});
    GLNumeroMessageInternet = 11;
    // The first round shows the message after the window; in the second, the program ends while
    // the window is open.
    for (const bool fin : {false, true}) {
        Modal::queueHandler(QStringLiteral("frmMiseAJour"), [&](QDialog &) {
            // The message's file is in by now, and waits.
            EXPECT_TRUE(serveur.requetes.contains("/Odomia/message.txt"));
            // Set from inside the window, when the message is already waiting: it must be dropped
            // then, not only before a check starts.
            programmeTermine = fin;
            return 0;
        });
        // No answer is queued for the ending round, where no message box is expected.
        if (!fin)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        checkVersion();
        checkMessage();
        attendsFin();
        EXPECT_EQ(GLNumeroMessageInternet, fin ? 11 : 12);
        if (!fin) {
            // The list of prompts grows from round to round, so only its last two entries are
            // compared.
            EXPECT_EQ(Modal::shownPrompts().mid(Modal::shownPrompts().size() - 2),
                      (QStringList{QStringLiteral("frmMiseAJour"), QStringLiteral("Bonjour\r\n")}));
            // Back to 11, so that message 12 is new again and only the end of the program can hold
            // it back.
            GLNumeroMessageInternet = 11;
        } else {
            EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("frmMiseAJour"));
        }
    }
    // A global flag: left set, it would hold back the messages of later tests.
    programmeTermine = false;
}
