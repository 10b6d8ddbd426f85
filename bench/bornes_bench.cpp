// Bounded work on the files the program reads: the import of new city names,
// an import of bad lines (time and memory), the price history and its join
// to the fill-ups, the crude prices joined to a long exchange-rate history,
// and the language file. Prints min and median at 1,000 and 32,000 records,
// the cost per record and the 32k/1k ratio from the mins (1.00 is linear).
// An argument (villes, lignes, baril, brut, langue) runs one part alone.
#include "bench/Chrono.h"
#include "importexport/Colonnes.h"
#include "importexport/Importation.h"
#include "importexport/TexteTabule.h"
#include "options/DonneesInternet.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "platform/UserLocale.h"
#include "store/Fichier.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

using chrono_bench::Mesure;

constexpr int kPetit = 1000;
// Must stay within 32767, because the fill-up count GLNbPleins is an int16_t.
constexpr int kGrand = 32000;

// Resident or peak memory of the process, in MB, from /proc.
double memoireMo(const char *cle)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &ligne : f.readAll().split('\n'))
        if (ligne.startsWith(cle))
            return ligne.mid(static_cast<int>(qstrlen(cle))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts a new peak from the present resident memory.
void remetLePicAZero()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The cost per record comes from the min, turned from ms into ns: 32 ms over 32,000 records is
// 1,000 ns.
void ligneResultat(const char *quoi, int n, const Mesure &m)
{
    std::printf("  %-34s %8d   min %10.2f ms   median %10.2f ms   %9.0f ns/record\n", quoi, n, m.min, m.median,
                m.min * 1e6 / n);
}

// Each min is divided by its own record count before the two are compared: 2 ms at 1,000 and 64 ms
// at 32,000 give 1.00, while 128 ms would give 2.00.
void rapport(const char *quoi, const Mesure &petit, const Mesure &grand)
{
    ligneResultat(quoi, kPetit, petit);
    ligneResultat(quoi, kGrand, grand);
    std::printf("  %-34s 32k/1k per record from the mins: %.2f\n\n", quoi, (grand.min / kGrand) / (petit.min / kPetit));
}

// A vehicle and a country of 95 departments; no city yet.
void monde()
{
    resetRecordStore();
    tVehicule &v = GLLesVehicules[1];
    v.id = 1;
    v.nom = QStringLiteral("Berline");
    v.immatriculation = QStringLiteral("AB-123");
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    for (int d = 1; d <= 95; ++d)
        GLLesPays[1].departements[d] = QStringLiteral("Département %1").arg(d);
}

// The order must match the seven tab-separated fields written by lignesVillesNouvelles and
// lignesMauvaises.
QStringList colonnesLieux()
{
    return {Colonne::Date, Colonne::Kilometrage, Colonne::PrixPlein, Colonne::NombreLitres,
            Colonne::Pays, Colonne::Departement, Colonne::Ville};
}

// n fill-up lines, each in a city the list does not hold.
QStringList lignesVillesNouvelles(int n)
{
    QStringList lignes;
    const QDate debut(1990, 1, 1);
    for (int i = 0; i < n; ++i)
        lignes << QStringLiteral("%1\t%2\t60\t40\tFrance\tDépartement %3\tVille %4")
                      .arg(debut.addDays(i).toString(QStringLiteral("dd/MM/yyyy")))
                      .arg(1000 + 500 * i)
                      .arg(1 + i % 95)
                      .arg(i);
    return lignes;
}

// Imports into vehicle 1, the one monde creates, with one true flag for each line. The caller owns
// the report and reads the counts and errors from it afterwards.
void importe(const QStringList &lignes, const QStringList &colonnes, RapportImport &rapport)
{
    OptionsImport options;
    options.idVehicule = 1;
    options.colonnes = colonnes;
    options.exclureDoublons = false;
    importeLignes(lignes, std::vector<bool>(static_cast<std::size_t>(lignes.size()), true), options, rapport);
}

void villesNouvelles()
{
    std::printf("Import of fill-ups each in a new city (the list grows by one a line)\n");
    Mesure m[3];
    const int tailles[3] = {kPetit, 10000, kGrand};
    for (int t = 0; t < 3; ++t) {
        // The lines are built before the timing starts, so only the import itself is measured.
        const QStringList lignes = lignesVillesNouvelles(tailles[t]);
        m[t] = chrono_bench::mesure(
            5,
            [&] {
                RapportImport rapport;
                importe(lignes, colonnesLieux(), rapport);
                // A count that differs from the number of lines means the run did not do the work
                // being timed, so it is reported beside the figures.
                if (rapport.villesAjoutees != tailles[t])
                    std::printf("  %d cities added of %d\n", rapport.villesAjoutees, tailles[t]);
            },
            monde);
    }
    // The middle size is printed alone, since rapport labels its two rows with kPetit and kGrand.
    ligneResultat("new cities", tailles[1], m[1]);
    rapport("new cities", m[0], m[2]);
}

// The date and the numbers can't be parsed and the three place fields are empty, but each line
// still has the seven fields of colonnesLieux.
QStringList lignesMauvaises(int n)
{
    QStringList lignes;
    for (int i = 0; i < n; ++i)
        lignes << QStringLiteral("pas une date\tpas un nombre\t?\t?\t\t\t");
    return lignes;
}

void lignesRefusees()
{
    std::printf("Import of bad lines (three error lines each)\n");
    Mesure m[2];
    const int tailles[2] = {kPetit, kGrand};
    for (int t = 0; t < 2; ++t) {
        const QStringList lignes = lignesMauvaises(tailles[t]);
        m[t] = chrono_bench::mesure(
            5,
            [&] {
                RapportImport rapport;
                importe(lignes, colonnesLieux(), rapport);
            },
            monde);
    }
    rapport("bad lines", m[0], m[1]);

    // The whole path of the window: the file's bytes, its lines, the import
    // and the lines the error window shows.
    const int n = 200000;
    // Each line takes 33 bytes plus the line ending, so 200,000 of them make 7,000,000 bytes,
    // shown as 6.7 MB. They are built before the baseline is read and so stay out of the memory
    // figure.
    QByteArray fichier;
    for (const QString &l : lignesMauvaises(n))
        fichier += Cp1252::encode(l) + "\r\n";
    monde();
    // The peak is reset after the data is set up and just before the baseline is read; otherwise
    // the peak of the setup or of the timed runs above could hide that of the import.
    remetLePicAZero();
    const double avant = memoireMo("VmRSS:");
    qsizetype affichees = 0;
    // Run once only. The lines and the report are freed when the lambda ends, but VmHWM keeps
    // their peak, so it can be read afterwards.
    const double ms = chrono_bench::tourNs([&] {
                          const QStringList lignes = lignesFichier(fichier);
                          RapportImport rapport;
                          importe(lignes, colonnesLieux(), rapport);
                          affichees = lignesAffichees(rapport.erreurs, rapport.erreursOmises).size();
                      }) /
                      1e6;
    std::printf("  %d bad lines (%.1f MB of file): %.0f ms, peak memory %.1f MB above the %.1f MB before, "
                "%lld lines for the error window\n\n",
                n, fichier.size() / 1048576.0, ms, memoireMo("VmHWM:") - avant, avant,
                static_cast<long long>(affichees));
}

// An n-line price history, newest day first as the download writes it.
QByteArray historique(int n)
{
    // Dates and prices are written in the user's locale, so main must set it before this runs.
    const QLocale locale = UserLocale::get();
    QByteArray texte;
    const QDate dernier(2024, 12, 31);
    for (int i = 0; i < n; ++i)
        texte += Cp1252::encode(locale.toString(dernier.addDays(-i), QLocale::ShortFormat) + QStringLiteral(";") +
                                locale.toString(60.0 + i % 40) + QStringLiteral(";0,9\r\n"));
    return texte;
}

// Fill-ups spread over the n days of the history, 32,000 at most.
void pleinsSurLaPeriode(int n)
{
    resetRecordStore();
    GLLesVehicules[1].id = 1;
    // The cap keeps the count within int16_t. With n = 1,000,000 the 32,000 fill-ups lie 31.25
    // days apart; with n = 1,000 they lie one day apart.
    const int pleins = std::min(n, kGrand);
    GLLesPleins.assign(static_cast<std::size_t>(pleins) + 1, tPlein{});
    const OleDate premier = Ole::fromDate(QDate(2024, 12, 31).addDays(-n + 1));
    for (int i = 0; i < pleins; ++i) {
        GLLesPleins[i].idVehicule = 1;
        // The product is computed as a double because i * n would overflow an int: 31,999 *
        // 1,000,000 is far beyond its range.
        GLLesPleins[i].datePlein = premier + static_cast<double>(i) * n / pleins;
    }
    GLNbPleins = static_cast<int16_t>(pleins);
}

void prixBaril()
{
    std::printf("Price history Baril.csv: reading, and the fill-ups filled from it\n");
    Mesure lecture[2], remplissage[2];
    const int tailles[2] = {kPetit, kGrand};
    for (int t = 0; t < 2; ++t) {
        const QByteArray texte = historique(tailles[t]);
        std::vector<LigneBaril> entries;
        lecture[t] = chrono_bench::mesure(5, [&] { entries = litHistoriqueBaril(texte); });
        // Uses the entries left by the last reading run, so the reading has to come first. The
        // fill-ups are rebuilt before each run, so that none still holds a price from the run
        // before.
        remplissage[t] = chrono_bench::mesure(
            5, [&] { remplitPrixBaril(entries, true); }, [&] { pleinsSurLaPeriode(tailles[t]); });
    }
    rapport("reading Baril.csv", lecture[0], lecture[1]);
    rapport("filling the fill-ups", remplissage[0], remplissage[1]);
    const int n = 1000000;
    const QByteArray texte = historique(n);
    std::vector<LigneBaril> entries;
    const double lu = chrono_bench::tourNs([&] { entries = litHistoriqueBaril(texte); }) / 1e6;
    pleinsSurLaPeriode(n);
    const double rempli = chrono_bench::tourNs([&] { remplitPrixBaril(entries, true); }) / 1e6;
    std::printf("  %d lines: read in %.0f ms, %d fill-ups filled in %.0f ms\n\n", n, lu, GLNbPleins, rempli);
}

void jointureBrut()
{
    std::printf("Crude prices joined to a history of 1,000,000 exchange-rate days\n");
    const int jours = 1000000;
    std::vector<JourMarche> modele;
    modele.reserve(jours);
    const QDate dernier(2024, 12, 31);
    for (int i = 0; i < jours; ++i)
        modele.push_back({dernier.addDays(-i), 0, 1});
    // The history has the same length at both sizes, so a cost that depends on it alone is spread
    // over 32 times more lines at the large size and can pull the ratio below 1.00.
    Mesure m[2];
    const int tailles[2] = {kPetit, kGrand};
    for (int t = 0; t < 2; ++t) {
        QString texte;
        for (int l = 0; l < tailles[t]; ++l) {
            const QDate d = dernier.addDays(-((l * 37) % jours));
            texte += QStringLiteral("%1/%2/%3;%4,5\r\n").arg(d.month()).arg(d.day()).arg(d.year()).arg(50 + l % 50);
        }
        std::vector<JourMarche> copie;
        // The join works on copie, so each run gets a fresh copy of the model, made outside the
        // timing.
        m[t] = chrono_bench::mesure(
            5, [&] { joinPrixBaril(copie, texte); }, [&] { copie = modele; });
    }
    rapport("crude lines joined", m[0], m[1]);
}

QByteArray fichierLangue(int sections)
{
    QByteArray texte;
    for (int i = 0; i < sections; ++i)
        texte += "[frmFenetre" + QByteArray::number(i) + "]\r\ncmdOK.Caption=Valider la fen\xeatre " +
                 QByteArray::number(i) + "\r\n";
    return texte;
}

void langue()
{
    std::printf("Language file of one-key sections\n");
    Mesure m[2];
    const int tailles[2] = {kPetit, kGrand};
    for (int t = 0; t < 2; ++t) {
        const QByteArray texte = fichierLangue(tailles[t]);
        m[t] = chrono_bench::mesure(5, [&] { const ProfileString::Table table(texte, 254); });
    }
    rapport("sections parsed", m[0], m[1]);
    const int n = 1000000;
    const QByteArray texte = fichierLangue(n);
    remetLePicAZero();
    const double avant = memoireMo("VmRSS:");
    double garde = 0;
    const double ms = chrono_bench::tourNs([&] {
                          const ProfileString::Table table(texte, 254);
                          // Read while the table is still alive, since it is destroyed at the end
                          // of the lambda. The peak printed below also covers what the parsing
                          // used and then released.
                          garde = memoireMo("VmRSS:") - avant;
                      }) /
                      1e6;
    std::printf("  %d sections (%.0f MB): %.0f ms, table %.0f MB, peak %.0f MB above the %.0f MB before\n\n", n,
                texte.size() / 1048576.0, ms, garde, memoireMo("VmHWM:") - avant, avant);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is built, which is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    // The messages of the error lines come from the program folder's language file.
    Paths::setProgramFolder(QStringLiteral(ODOMIA_BIN_DIR));
    const std::pair<const char *, void (*)()> parties[] = {
        {"villes", villesNouvelles}, {"lignes", lignesRefusees}, {"baril", prixBaril},
        {"brut", jointureBrut},      {"langue", langue},
    };
    // Without an argument all the parts run in this order. With one, only the part of exactly that
    // name runs, and an unknown name runs none.
    for (const auto &[nom, partie] : parties)
        if (argc < 2 || qstrcmp(argv[1], nom) == 0)
            partie();
    return 0;
}
