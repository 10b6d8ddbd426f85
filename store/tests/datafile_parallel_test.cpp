#include "DataFileFixture_test.h"

#include <random>
#include <thread>

// A large file is read by several threads in runs of records: what comes of
// it must be what reading the records one after the other gives.

namespace {

struct Appel
{
    int table;
    int row;
    int total;
    std::thread::id fil;
    friend bool operator==(const Appel &, const Appel &) = default;
};

struct Lecture
{
    std::optional<ContenuFichierDonnees> contenu;
    std::optional<ErreurFichierDonnees> erreur;
    std::vector<Appel> appels;
};

Lecture lit(const QByteArray &bytes, int fils)
{
    Lecture l;
    try {
        l.contenu = lireFichierDonnees(
            bytes, [&](int table, int row, int total) { l.appels.push_back({table, row, total, std::this_thread::get_id()}); },
            fils);
    } catch (const ErreurFichierDonnees &e) {
        l.erreur = e;
    }
    return l;
}

// The same records, or the same fault at the same place.
void memeLecture(const QByteArray &bytes, const std::string &cas)
{
    const Lecture suivie = lit(bytes, 1);
    for (const int fils : {2, 8}) {
        const Lecture partagee = lit(bytes, fils);
        ASSERT_EQ(suivie.erreur.has_value(), partagee.erreur.has_value()) << cas << ", " << fils << " threads";
        if (suivie.erreur) {
            EXPECT_EQ(partagee.erreur->genre, suivie.erreur->genre) << cas;
            EXPECT_EQ(partagee.erreur->position, suivie.erreur->position) << cas;
            EXPECT_EQ(partagee.erreur->champ, suivie.erreur->champ) << cas;
            EXPECT_EQ(partagee.erreur->valeur, suivie.erreur->valeur) << cas;
            continue;
        }
        EXPECT_TRUE(partagee.contenu->pleins == suivie.contenu->pleins) << cas;
        EXPECT_TRUE(partagee.contenu->reparations == suivie.contenu->reparations) << cas;
        EXPECT_EQ(partagee.contenu->groupes.size(), suivie.contenu->groupes.size()) << cas;
        EXPECT_EQ(partagee.contenu->selection, suivie.contenu->selection) << cas;
        // Progress: from the calling thread, rows rising to the last of each table.
        std::map<int, int> dernier;
        for (const Appel &a : partagee.appels) {
            EXPECT_EQ(a.fil, std::this_thread::get_id()) << cas;
            EXPECT_GT(a.row, dernier.contains(a.table) ? dernier[a.table] : -1) << cas;
            dernier[a.table] = a.row;
        }
        EXPECT_EQ(dernier[0], static_cast<int>(suivie.contenu->pleins.size()) - 1) << cas;
        EXPECT_EQ(dernier[1], static_cast<int>(suivie.contenu->reparations.size()) - 1) << cas;
    }
}

class LectureParallele : public DataFileTest
{
protected:
    // The base data set and enough records of every shape for both tables
    // to be shared out: comments of every length, values of both kinds or
    // none, invoice lines from none to all fifty.
    QByteArray grandFichier()
    {
        remplitBase();
        constexpr int kPleins = 3000;
        constexpr int kReparations = 1500;
        GLLesPleins.assign(kPleins + 1, tPlein{});
        for (int i = 0; i < kPleins; ++i) {
            tPlein &p = GLLesPleins[i];
            p = plein(i % 2 == 0 ? 1 : 4, jour(2000, 1, 1) + i, 1000 + i * 100.0, 30 + i % 17);
            p.commentaire = QString(i % 256, QChar(u'a' + i % 26)) + (i % 5 == 0 ? QStringLiteral("é€") : QString());
            p.pieceJointe = i % 7 == 0 ? QStringLiteral("/tmp/%1.pdf").arg(i) : QString();
            p.reserve4 = i;
            if (i % 3 != 0) {
                p.champs.assign(i % 3 + 1, tLibelle30{});
                p.champs[1] = tLibelle30{3, i % 2 ? QStringLiteral("Paul") : QStringLiteral("Marie-Hélène")};
                if (i % 3 == 2)
                    p.champs[2] = tLibelle30{5, QString::number(i % 40) + QStringLiteral(",5")};
            }
        }
        GLNbPleins = kPleins;
        GLLesReparations.assign(kReparations + 1, tReparation{});
        for (int i = 0; i < kReparations; ++i) {
            tReparation &r = GLLesReparations[i];
            r = depense(i % 2 == 0 ? 1 : 4, jour(2000, 1, 1) + i, 10 + i);
            for (int l = 1; l <= i % (kNbLignesReparation + 1); ++l)
                r.lignes[l] = tLigneReparation{12, 1, static_cast<float>(l), 0};
            r.commentaire = i % 4 ? QStringLiteral("Garage %1").arg(i) : QString();
            if (i % 5 == 0) {
                r.champs.assign(2, tLibelle30{});
                r.champs[1] = tLibelle30{5, QString::number(i)};
            }
        }
        GLNbReparations = kReparations;
        return fichierCourant();
    }

    // A file of an older layout whose one fill-up and one expense are repeated.
    static QByteArray ancienRepete(const QString &version, int16_t pleins, int16_t reparations)
    {
        FichierAncien fichier(version);
        const QByteArray un = fichier.construit();
        const qint64 p = fichier.position("GLNbPleins");
        const qint64 r = fichier.position("GLNbReparations");
        const qint64 g = fichier.position("NombreGroupes");
        QByteArray bytes = un.left(p);
        bytes += QByteArray(2, '\0') + un.mid(p + 2, r - p - 2).repeated(pleins);
        bytes = avecEntier(bytes, p, pleins);
        const qint64 r2 = bytes.size();
        bytes += QByteArray(2, '\0') + un.mid(r + 2, g - r - 2).repeated(reparations);
        bytes = avecEntier(bytes, r2, reparations);
        return bytes + un.mid(g);
    }
};

} // namespace

TEST_F(LectureParallele, LesTroisDispositionsDonnentLesMemesEnregistrements)
{
    memeLecture(grandFichier(), "current");
    memeLecture(ancienRepete(kVersionDonnees44, 2500, 1100), "4.4");
    memeLecture(ancienRepete(kVersionDonnees43, 2500, 1100), "4.3");
    // Too few records to share out: read one after the other whatever the threads.
    memeLecture(ancienRepete(kVersionDonnees44, 1000, 1000), "small");
    // Shared out indeed: one progress call per run, not per record.
    const Lecture l = lit(grandFichier(), 8);
    ASSERT_TRUE(l.contenu);
    EXPECT_LE(l.appels.size(), 10u);
    EXPECT_EQ(l.contenu->pleins.size(), 3000u);
    EXPECT_EQ(l.contenu->reparations.size(), 1500u);
    EXPECT_EQ(l.contenu->pleins[2999].commentaire.texte(), QString(2999 % 256, QChar(u'a' + 2999 % 26)));
}

TEST_F(LectureParallele, UneFauteTardiveEstLaMemeAuMemeEndroit)
{
    const QByteArray sain = grandFichier();
    // Where the records are: after the fill-ups' count, before the groups.
    const qsizetype debut = sain.size() / 20;
    const qsizetype fin = sain.size() - 200;
    // Cut anywhere: in the first runs, in the middle of a late one, in the expenses.
    for (qsizetype cut = debut; cut < fin; cut += (fin - debut) / 37)
        memeLecture(sain.left(cut), "cut at " + std::to_string(cut));
    memeLecture(sain.left(fin + 100), "cut in the groups");

    // Values just past the counts' bounds, written anywhere in the records:
    // where a count was, the file is refused; elsewhere a value changes.
    // (None of them makes a number unequal to itself.)
    std::mt19937 hasard(20250611);
    std::uniform_int_distribution<qsizetype> position(debut, sain.size() - 1);
    for (int essai = 0; essai < 60; ++essai) {
        const qsizetype at = position(hasard);
        for (const int16_t valeur : {int16_t(-300), int16_t(11), int16_t(51), int16_t(256), int16_t(32000)})
            memeLecture(avecEntier(sain, at, valeur), "value " + std::to_string(valeur) + " at " + std::to_string(at));
    }
}

TEST_F(LectureParallele, UnFichierLuEnPartiesEstLuEnEntierDepuisLeMemeFichier)
{
    std::mt19937 hasard(7);
    for (const qsizetype taille : {qsizetype(0), qsizetype(1000), qsizetype(5 * 1024 * 1024 + 3)}) {
        QByteArray contenu(taille, Qt::Uninitialized);
        for (char &c : contenu)
            c = static_cast<char>(hasard());
        const QString path = chemin(QStringLiteral("Gros.vkd"));
        ecrit(path, contenu);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // What is read after the version is the whole file again.
        file.read(5);
        // Another file taking the name meanwhile changes nothing for the one open.
        const QString autre = chemin(QStringLiteral("Autre.vkd"));
        ecrit(autre, QByteArray(taille, 'x'));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(autre, path));
        EXPECT_TRUE(octetsFichier(file) == contenu) << taille;
    }
}
