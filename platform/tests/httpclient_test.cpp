#include "platform/HttpClient.h"
#include "platform/testing/ServeurHttpEssai.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <unistd.h>

// Under AddressSanitizer freed blocks wait in a quarantine and the resident
// size grows with them: the allocator's own count is what the transfer holds.
#if defined(__SANITIZE_ADDRESS__)
#define ODOMIA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ODOMIA_ASAN 1
#endif
#endif
#ifdef ODOMIA_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Conduite = ServeurHttpEssai::Conduite;
using HttpClient::Echec;

// Short bounds, so that the failures come quickly; restored afterwards.
class Transferts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        avant = HttpClient::reglages;
        HttpClient::reglages.delaiMs = 300;
        HttpClient::reglages.dureeMaxPageMs = 8000;
        HttpClient::reglages.limitePage = 256 * 1024;
        HttpClient::reglages.limiteFichier = 512 * 1024;
    }
    void TearDown() override { HttpClient::reglages = avant; }

    // Starts a GET, checks that it answers later and never inside the call,
    // and turns the event loop until it does.
    HttpClient::Reponse page(const QUrl &url, const QByteArray &entete = {})
    {
        std::optional<HttpClient::Reponse> reponse;
        HttpClient::get(
            url, nullptr, [&](const HttpClient::Reponse &r) { reponse = r; }, entete);
        EXPECT_FALSE(reponse) << "answered inside the call";
        EXPECT_TRUE(attendsQue([&] { return reponse.has_value(); }));
        return reponse.value_or(HttpClient::Reponse{});
    }

    HttpClient::Reglages avant;
    ServeurHttpEssai serveur;
};

// How far the memory this process holds rose above its level at the start,
// at its peak while this lives. Sampled from a thread of its own: an event
// loop flooded by a transfer would not turn a timer when it matters.
class CroissanceMemoire
{
public:
    CroissanceMemoire()
        : m_depart(residente()), m_releve([this] {
              while (!m_fin) {
                  m_max = std::max<qint64>(m_max, residente());
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~CroissanceMemoire() { arrete(); }
    qint64 octets()
    {
        arrete();
        return std::max<qint64>(m_max - m_depart, 0);
    }

private:
    static qint64 residente()
    {
#ifdef ODOMIA_ASAN
        return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
#endif
    }
    void arrete()
    {
        m_fin = true;
        if (m_releve.joinable())
            m_releve.join();
    }
    const qint64 m_depart;
    std::atomic<qint64> m_max{0};
    std::atomic<bool> m_fin{false};
    std::thread m_releve;
};

} // namespace

TEST_F(Transferts, APageComesBackAndFailuresSayWhy)
{
    serveur.repond("/cours", {"<span>81,25</span>"});
    const HttpClient::Reponse r = page(serveur.url("/cours"), "X-Odomia: 4.4");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("<span>81,25</span>"));
    EXPECT_EQ(r.annonces, r.body.size());
    EXPECT_TRUE(serveur.derniereRequete.contains("\r\nX-Odomia: 4.4\r\n"));

    const HttpClient::Reponse absent = page(serveur.url("/absent"));
    EXPECT_FALSE(absent.ok);
    EXPECT_EQ(absent.status, 404);
    EXPECT_EQ(absent.echec, Echec::Statut);
    EXPECT_EQ(page(QUrl(QStringLiteral("/bourse/cours"))).echec, Echec::Adresse);
    // Nothing listens on port 1 of this computer.
    EXPECT_EQ(page(QUrl(QStringLiteral("http://127.0.0.1:1/x"))).echec, Echec::Connexion);

    const QString fichier = HttpClient::fichierTemporaire("contenu");
    QFile copie(fichier);
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    EXPECT_EQ(copie.readAll(), QByteArray("contenu"));
    EXPECT_EQ(copie.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    copie.remove();
    EXPECT_EQ(HttpClient::enCours(), 0);
}

// Each way a server goes wrong ends the fetch with its reason, while the
// event loop keeps turning: a timer ticking every 50 ms never misses long.
TEST_F(Transferts, ABadServerNeverHoldsTheEventLoop)
{
    struct Cas
    {
        const char *chemin;
        ServeurHttpEssai::Reponse reponse;
        int delaiMs;
        int dureeMaxPageMs;
        bool ok;
        Echec echec;
        QByteArray corps;
    };
    const Cas cas[] = {
        {"/muet", {"", -1, 200, Conduite::Muette}, 300, 8000, false, Echec::Delai, ""},
        // A byte a second: within the idle bound it comes whole; past the
        // bound on the whole page it is given up.
        {"/lent", {"81", -1, 200, Conduite::Lente, 1000}, 1500, 8000, true, Echec::Aucun, "81"},
        {"/lent", {"81,25", -1, 200, Conduite::Lente, 1000}, 1500, 1200, false, Echec::Delai, ""},
        {"/ferme", {"", -1, 200, Conduite::FermeAussitot}, 300, 8000, false, Echec::Connexion, ""},
        {"/sans_fin", {"", -2, 200, Conduite::SansFin}, 300, 8000, false, Echec::TropGrand, ""},
        {"/annonce_trop", {"petit", 100 * 1024 * 1024}, 300, 8000, false, Echec::TropGrand, ""},
    };
    for (const Cas &c : cas) {
        serveur.repond(c.chemin, c.reponse);
        HttpClient::reglages.delaiMs = c.delaiMs;
        HttpClient::reglages.dureeMaxPageMs = c.dureeMaxPageMs;
        Metronome metronome;
        const HttpClient::Reponse r = page(serveur.url(c.chemin));
        EXPECT_EQ(r.ok, c.ok) << c.chemin;
        EXPECT_EQ(r.echec, c.echec) << c.chemin;
        EXPECT_EQ(r.body, c.corps) << c.chemin;
        EXPECT_LE(r.recus, HttpClient::reglages.limitePage) << c.chemin;
        EXPECT_LT(metronome.ecartMaxMs(), 400) << c.chemin;
    }
    EXPECT_EQ(HttpClient::enCours(), 0);
}

// A body that never ends, with or without chunks: neither a page nor a file
// ever holds more than its bound and the reply's buffer, and the event loop
// keeps turning while it pours in.
TEST_F(Transferts, AnEndlessBodyNeverFillsTheMemory)
{
    HttpClient::reglages.delaiMs = 2000;
    HttpClient::reglages.limitePage = 2 * 1024 * 1024;
    HttpClient::reglages.limiteFichier = 32 * 1024 * 1024;
    HttpClient::reglages.tamponLecture = 1024 * 1024;
    // What the rest of the process may take meanwhile: the socket's and the
    // allocator's own buffers.
    const qint64 marge = 16 * 1024 * 1024;
    QTemporaryDir dossier;
    for (const Conduite conduite : {Conduite::SansFin, Conduite::SansFinMorcele})
        for (const bool fichier : {false, true}) {
            serveur.repond("/sans_fin", {"", -2, 200, conduite});
            std::optional<HttpClient::Reponse> reponse;
            const auto fin = [&](const HttpClient::Reponse &r) { reponse = r; };
            Metronome metronome;
            CroissanceMemoire memoire;
            if (fichier)
                HttpClient::telecharge(serveur.url("/sans_fin"), dossier.filePath(QStringLiteral("f")), nullptr, fin);
            else
                HttpClient::get(serveur.url("/sans_fin"), nullptr, fin);
            EXPECT_TRUE(attendsQue([&] { return reponse.has_value(); }, 60000));
            const std::string cas =
                std::string(fichier ? "file" : "page") + (conduite == Conduite::SansFinMorcele ? ", chunked" : "");
            EXPECT_EQ(reponse.value_or(HttpClient::Reponse{}).echec, Echec::TropGrand) << cas;
            // A file's bytes go to the disk as they come; a page's are kept.
            const qint64 garde = fichier ? 0 : HttpClient::reglages.limitePage;
            EXPECT_LE(memoire.octets(), garde + HttpClient::reglages.tamponLecture + marge) << cas;
            // The server thread pours as fast as it can and shares the
            // machine's cores with the client: the bound looks for a loop held
            // for seconds, as an unbounded buffer did, not for scheduling noise.
            EXPECT_LT(metronome.ecartMaxMs(), 2000) << cas;
        }
    EXPECT_EQ(HttpClient::enCours(), 0);
}

TEST_F(Transferts, AFileStreamsToItsPlaceAndOnlyAWholeOneReplacesIt)
{
    QTemporaryDir dossier;
    const QString cible = dossier.filePath(QStringLiteral("setup.exe"));
    const auto telecharge = [&](const char *chemin, bool longueurExigee, QList<qint64> *etapes = nullptr) {
        std::optional<HttpClient::Reponse> reponse;
        HttpClient::Transfert *t = HttpClient::telecharge(
            serveur.url(chemin), cible, nullptr, [&](const HttpClient::Reponse &r) { reponse = r; }, "Range: bytes=0-",
            longueurExigee);
        if (etapes)
            QObject::connect(t, &HttpClient::Transfert::progression, [etapes, &cible](qint64 recus, qint64) {
                *etapes << recus;
                // Nothing shows at the destination before the whole file came.
                EXPECT_FALSE(QFile::exists(cible));
            });
        EXPECT_TRUE(attendsQue([&] { return reponse.has_value(); }));
        return reponse.value_or(HttpClient::Reponse{});
    };
    const auto contenu = [&] {
        QFile f(cible);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    };

    // Slowly, a byte at a time: the progress moves with every byte.
    serveur.repond("/setup.exe", {"abc", -1, 206, Conduite::Lente, 100});
    QList<qint64> etapes;
    const HttpClient::Reponse r = telecharge("/setup.exe", true, &etapes);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_EQ(etapes, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(contenu(), QByteArray("abc"));
    EXPECT_TRUE(serveur.derniereRequete.contains("Range: bytes=0-"));

    // Short of its announced length, without one when one is needed, past
    // the bound, or from a server gone silent: the file in place stays.
    struct Cas
    {
        const char *chemin;
        ServeurHttpEssai::Reponse reponse;
        bool longueurExigee;
        Echec echec;
    };
    const Cas cas[] = {
        {"/court.exe", {"12345", 10}, true, Echec::Connexion},
        {"/sans_longueur.exe", {"12345", -2}, true, Echec::Incomplet},
        {"/sans_fin.exe", {"", -2, 200, Conduite::SansFin}, false, Echec::TropGrand},
        {"/muet.exe", {"", -1, 200, Conduite::Muette}, false, Echec::Delai},
    };
    for (const Cas &c : cas) {
        serveur.repond(c.chemin, c.reponse);
        const HttpClient::Reponse echec = telecharge(c.chemin, c.longueurExigee);
        EXPECT_FALSE(echec.ok) << c.chemin;
        // A body cut short by the server comes back as a broken connection
        // or as an incomplete file, depending on when the cut is seen.
        if (c.echec == Echec::Connexion)
            EXPECT_TRUE(echec.echec == Echec::Connexion || echec.echec == Echec::Incomplet) << c.chemin;
        else
            EXPECT_EQ(echec.echec, c.echec) << c.chemin;
        EXPECT_EQ(contenu(), QByteArray("abc")) << c.chemin;
    }
    // Without the need of a length, a body ended by the closed connection is whole.
    EXPECT_TRUE(telecharge("/sans_longueur.exe", false).ok);
    EXPECT_EQ(contenu(), QByteArray("12345"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("setup.exe")});
}

TEST_F(Transferts, CancelledDroppedOrEndedWithTheProgramNoTransferLingers)
{
    serveur.repond("/muet", {"", -1, 200, Conduite::Muette});
    QTemporaryDir dossier;
    const QString cible = dossier.filePath(QStringLiteral("setup.exe"));

    // Cancelled: the answer comes at once, and no file is left.
    std::optional<HttpClient::Reponse> annulee;
    HttpClient::Transfert *t = HttpClient::telecharge(serveur.url("/muet"), cible, nullptr,
                                                      [&](const HttpClient::Reponse &r) { annulee = r; });
    ASSERT_TRUE(attendsQue([&] { return serveur.requetes.size() == 1; }));
    t->annule();
    ASSERT_TRUE(annulee);
    EXPECT_EQ(annulee->echec, Echec::Annule);

    // A caller that goes, or the end of the program: no answer at all.
    int appels = 0;
    auto contexte = std::make_unique<QObject>();
    HttpClient::get(serveur.url("/muet"), contexte.get(), [&](const HttpClient::Reponse &) { ++appels; });
    HttpClient::telecharge(serveur.url("/muet"), cible, nullptr, [&](const HttpClient::Reponse &) { ++appels; });
    ASSERT_TRUE(attendsQue([&] { return serveur.requetes.size() == 3; }));
    EXPECT_EQ(HttpClient::enCours(), 2);
    contexte.reset();
    EXPECT_EQ(HttpClient::enCours(), 1);
    HttpClient::arreteTout();
    EXPECT_EQ(HttpClient::enCours(), 0);
    QTest::qWait(HttpClient::reglages.delaiMs + 200);
    EXPECT_EQ(appels, 0);
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
