/*
 * Checks the calls of mTavCommon.h through the shared library they bind to: the usual one first,
 * then an absent, a partial and an unloadable one. A failure reaches the caller as a VbError,
 * which errorNumberOf turns into a number to compare. The OtherLibrary fixture swaps the library
 * and puts the usual one back for the tests that follow. Downloads talk to a small HTTP server in
 * this process, and opened links land in a catcher instead of a mail program or browser. Tests
 * that change HOME, a locale or the URL handlers set them back, since the whole process shares
 * them.
 */
#include "core/GLError.h"
#include "core/mTavCommon.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/UserLocale.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <clocale>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {
// Gives 0 when the body ends without an error, so a comparison with a number fails both on a
// missing error and on a wrong one. Exceptions of other types pass through to the test.
template <typename Body> int errorNumberOf(Body &&body)
{
    try {
        body();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

// Points the bindings at another library (or folder) and back afterwards.
class OtherLibrary : public ::testing::Test
{
protected:
    // Runs even after a failed ASSERT in the test body. The folder goes back before the bindings
    // are reset, the same order as in use().
    void TearDown() override
    {
        Paths::setProgramFolder(m_programFolder);
        resetTavCommonBindings();
    }
    void use(const QString &folder, const QString &fileName)
    {
        Paths::setProgramFolder(folder);
        resetTavCommonBindings(fileName);
    }

private:
    // Read while the fixture is built, before a test body can call use(), so it holds the folder
    // to go back to.
    QString m_programFolder = Paths::programFolder();
};

// Answers every HTTP request on 127.0.0.1: 200 with a body for
// /rapport.txt, 404 for anything else.
class LocalHttpServer
{
public:
    // Listens on a port the system picks, which url() reads back. The handlers run in this
    // thread's event loop, so a call that waits for an answer must let that loop turn.
    LocalHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal can stand for several waiting sockets, hence the loop until
            // none is left.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Each connection gathers its own request. The readyRead handler outlives this
                // loop step and shares ownership of the buffer, which goes away with the socket's
                // connection.
                auto request = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request] {
                    *request += socket->readAll();
                    // TCP may deliver the headers in pieces; the answer waits for the blank line
                    // that ends them.
                    if (!request->contains("\r\n\r\n"))
                        return;
                    // The space after the path is part of the match, so a longer name such as
                    // /rapport.txt2 gets the 404.
                    const bool known = request->startsWith("GET /rapport.txt ");
                    const QByteArray body = known ? QByteArray("Prix du baril\r\n") : QByteArray("absent");
                    socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                                  QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    // Closes after the written bytes have gone out; abort() would drop what is
                    // still buffered.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    bool listening() const { return m_server.isListening(); }

private:
    QTcpServer m_server;
};

// QDesktopServices calls a handler by its slot's name, so open must stay a slot of a Q_OBJECT
// class, and the .moc include at the end of the file must stay with it.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened += url; }
};
} // namespace

TEST(TavCommonBindings, TextCrossesUnchanged)
{
    EXPECT_EQ(GetFileName(QStringLiteral("C:\\Données\\Été.vkd")), QStringLiteral("Été.vkd"));
    // A zero character in the middle shows that the text crosses with its length: read as a C
    // string, it would stop after the "a".
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("Été");
    EXPECT_EQ(GetFileName(QStringLiteral("/Données/") + withNul), withNul);
    EXPECT_EQ(GetPath(QStringLiteral("/Données/Été.vkd")), QStringLiteral("/Données"));
    EXPECT_EQ(GetExtension(QStringLiteral("/Données/Été.vkd")), QStringLiteral("vkd"));
    EXPECT_EQ(StrWithoutExt(QStringLiteral("/Données/Été.vkd")), QStringLiteral("/Données/Été"));
    EXPECT_EQ(StringSansAccent(QStringLiteral("Évry")), QStringLiteral("evry"));
    // Positions count from 1: the dots of "a.b.c" are at 2 and 4, and the last one is wanted.
    EXPECT_EQ(LastSubStrInStr(1, QStringLiteral("a.b.c"), QStringLiteral(".")), 4);
}

TEST(TavCommonBindings, FilesAndSystemFacts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Été.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("un\r\ndeux\r\n");
    file.close();
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("absent"))));
    // Two lines, each closed by a line end; the last line end doesn't open a third.
    EXPECT_EQ(NumberLineInFile(path), 2);
    EXPECT_TRUE(GetTempDir().endsWith(QLatin1Char('/')));
    {
        // The documents folder when the account has one, the home folder otherwise.
        QTemporaryDir home;
        const QByteArray avant = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        // Documents doesn't exist yet in this new home, so the home folder itself is the answer.
        // Once the folder is made, the same call must give it, so the result can't be kept from
        // the first call.
        EXPECT_EQ(CheminDossier(5), home.path());
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        EXPECT_EQ(CheminDossier(5), home.filePath(QStringLiteral("Documents")));
        qputenv("HOME", avant);
    }
    EXPECT_EQ(CheminDossier(12345), QString());

    int32_t platformId = 0;
    const QString version = GetWindowsVersion(platformId);
    EXPECT_EQ(platformId, 2);
    EXPECT_FALSE(version.isEmpty());
    EXPECT_FALSE(version.contains(QChar(0)));
    // The kernel's own name and release close the text.
    utsname systeme{};
    ASSERT_EQ(uname(&systeme), 0);
    EXPECT_TRUE(version.endsWith(QString::fromLocal8Bit(systeme.sysname) + QLatin1Char(' ') +
                                 QString::fromLocal8Bit(systeme.release)))
        << version.toStdString();
    EXPECT_EQ(GetVersionInformation(QStringLiteral("libTavCommon.so")), QStringLiteral("4.4.0.0"));
    // The name is compared with the account of the effective user id, not with an environment
    // variable.
    const passwd *utilisateur = getpwuid(geteuid());
    ASSERT_NE(utilisateur, nullptr);
    EXPECT_EQ(GetUsername(), QString::fromLocal8Bit(utilisateur->pw_name));
    EXPECT_GT(GetScreenWidth(), 0);
    EXPECT_GT(GetScreenHeight(), 0);
    EXPECT_EQ(TavIs64bits(), 1);
    EXPECT_FALSE(TavGetSystemDirectory().isEmpty());

    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The running test is the process to find. The spaces around the name and the .exe ending must
    // not prevent the match.
    EXPECT_GT(GetProcesses(QStringLiteral(" ") + self + QStringLiteral(".exe ")), 0);
    EXPECT_EQ(GetProcesses(QStringLiteral("pas-un-programme.exe")), 0);
}

TEST(TavCommonBindings, DoubleToUnitInTheUsersLocaleLeavesTheValue)
{
    double value = 1536;
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    // 1536 / 1024 = 1.5, shown with three decimals; the user's locale decides between comma and
    // point.
    EXPECT_EQ(DoubleToUnit(value), QStringLiteral("1,500 K"));
    UserLocale::set(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(DoubleToUnit(value), QStringLiteral("1.500 K"));
    UserLocale::reset();
    EXPECT_EQ(value, 1536);
}

TEST(TavCommonBindings, StartWithTheSystem)
{
    const QString entry = Registry::autostartFolder() + QStringLiteral("/Odomia.desktop");
    LancerAvecWindows();
    // The second call must leave one entry, not add another: Exec= is counted below.
    LancerAvecWindows();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count(QStringLiteral("Exec=")), 1);
    // The program that runs, wherever it was installed, with its own icon.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + Paths::executable() + QStringLiteral("\" /hide\n")))
        << qPrintable(text);
    // The line ends on both sides make this match a whole line of the entry, not a part of one.
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=org.odomia.Odomia\n"))) << qPrintable(text);
    file.close();

    NePasLancerAvecWindows();
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_NO_THROW(NePasLancerAvecWindows());
}

TEST(TavCommonBindings, MailLinkIsEncoded)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    OpenMail(QStringLiteral("support@odomia.fr"));
    OpenMail(QStringLiteral("a@b.fr?bcc=c@d.fr"));
    OpenUrl(QStringLiteral("https://odomia.fr/aide"));
    // The handlers go before the first ASSERT can leave the test, as Qt would otherwise keep
    // pointing at a catcher that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    ASSERT_EQ(catcher.opened.size(), 3);
    // arg() fills the lowest-numbered marker first, so the three calls take %1, %2 and %3 and
    // leave the %20 of the encoded space alone. A fourth arg() would overwrite it.
    const QString subject = QStringLiteral("Odomia%20v%1.%2.%3")
                                .arg(ODOMIA_VERSION_MAJOR)
                                .arg(ODOMIA_VERSION_MINOR)
                                .arg(ODOMIA_VERSION_PATCH);
    EXPECT_EQ(catcher.opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:support@odomia.fr?subject=") + subject);
    // The question mark belongs to the path here. Read as the start of the query, it would turn
    // bcc into a header of the mail.
    EXPECT_EQ(catcher.opened[1].path(), QStringLiteral("a@b.fr?bcc=c@d.fr")) << "the address stays one address";
    // The version is written out here, so this text has to change together with the ODOMIA_VERSION
    // macros.
    EXPECT_EQ(catcher.opened[1].query(QUrl::FullyDecoded), QStringLiteral("subject=Odomia v4.4.0"));
    EXPECT_EQ(catcher.opened[2], QUrl(QStringLiteral("https://odomia.fr/aide")));
}

TEST(TavCommonBindings, DownloadToAFreshPrivateFile)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    const QString first = DownloadToFile(server.url(QStringLiteral("/rapport.txt")));
    const QString second = DownloadToFile(server.url(QStringLiteral("/rapport.txt")));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(GetTempDir()));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("rapport-")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".txt")));
    // The mask keeps the group's read bit and the others' read and write bits; 0 means that none
    // of them is set.
    EXPECT_EQ(QFileInfo(first).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Prix du baril\r\n"));
    QFile::remove(first);
    QFile::remove(second);

    // The 404 answer has a body too, "absent", but it must not come back as a downloaded file.
    EXPECT_EQ(DownloadToFile(server.url(QStringLiteral("/absent.txt"))), QString());
}

TEST(TavCommonBindings, FailedDownloadGivesAnEmptyPath)
{
    quint16 port = 0;
    {
        // The probe obtains a free port and gives it up at the end of the block, so the download
        // meets a port where nobody listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    EXPECT_EQ(DownloadToFile(QStringLiteral("http://127.0.0.1:%1/rapport.txt").arg(port)), QString());
    EXPECT_EQ(DownloadToFile(QStringLiteral("pas une adresse")), QString());
}

TEST(TavCommonBindings, LibraryErrorsReachTheCaller)
{
    EXPECT_EQ(errorNumberOf([] { GetFileName(QStringLiteral("/") + QString(40000, QLatin1Char('a'))); }), 6);
    // Positions start at 1, so a start of 0 is an invalid argument, Visual Basic's error 5. The
    // overlong text above gives error 6, overflow.
    EXPECT_EQ(errorNumberOf([] { LastSubStrInStr(0, QStringLiteral("abc"), QStringLiteral("b")); }), 5);
    // The next call starts clean.
    EXPECT_EQ(GetFileName(QStringLiteral("/a/b")), QStringLiteral("b"));

    // The caller's own error report shows the library's error.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    // GLTrap reports the error in a prompt and returns false. The answer queued beforehand closes
    // that prompt, so nothing waits for a user.
    EXPECT_FALSE(GLTrap(QStringLiteral("ChargerLangue"), [] { StringSansAccent(QString(40000, QLatin1Char('a'))); }));
    ASSERT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_TRUE(Modal::shownPrompts().first().contains(QStringLiteral("Error 6")));
    EXPECT_TRUE(Modal::shownPrompts().first().contains(QStringLiteral("ChargerLangue")));
}

// In every language of the C library's messages, French ones included where
// the machine has that locale.
TEST_F(OtherLibrary, MissingLibraryIsFileNotFound)
{
    // Copied into a string because a later setlocale may overwrite the text the pointer leads to.
    const std::string before = setlocale(LC_MESSAGES, nullptr);
    for (const char *messages : {"C", "fr_FR.UTF-8"}) {
        if (!setlocale(LC_MESSAGES, messages))
            continue;
        // Reset in each round, so that the library is looked for again under the new message
        // language. The loader's message may be translated, but the error number must stay 53.
        use(Paths::programFolder(), QStringLiteral("libTavCommonAbsent.so"));
        EXPECT_EQ(errorNumberOf([] { StringSansAccent(QStringLiteral("Français")); }), 53) << messages;
    }
    setlocale(LC_MESSAGES, before.c_str());
}

TEST_F(OtherLibrary, MissingExportFailsOnlyItsCallers)
{
    // The stub exports TavGetPath and no other call. GetFileName therefore fails with 453, while
    // GetPath works both before and after that failure.
    use(QCoreApplication::applicationDirPath(), QStringLiteral("libTavCommonStub.so"));
    EXPECT_EQ(GetPath(QStringLiteral("/a/b")), QStringLiteral("stub"));
    EXPECT_EQ(errorNumberOf([] { GetFileName(QStringLiteral("/a/b")); }), 453);
    EXPECT_EQ(GetPath(QStringLiteral("/a/b")), QStringLiteral("stub"));
}

TEST_F(OtherLibrary, UnloadableLibrary)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("libTavCommon.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    use(dir.path(), QStringLiteral("libTavCommon.so"));
    // A file that exists but can't be loaded gives 48, unlike the 53 of an absent one.
    EXPECT_EQ(errorNumberOf([] { GetTempDir(); }), 48);
}

#include "tavcommon_test.moc"
