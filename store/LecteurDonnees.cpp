// The fill-ups and the expenses of a data file: one description of each
// record's fields in file order, walked by the reading pass and by the span
// pass that splits a large table into runs read on several threads.
#include "store/LecteurDonnees.h"

#include "core/GLString.h"
#include "platform/VbFormat.h"

#include <QFile>
#include <QHash>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include <unistd.h>

namespace {

// The smallest records the file can hold (no comment, no extra-field value,
// no line): a count that needs more bytes than are left is a cut file.
constexpr qint64 kPleinMin43 = 354;
constexpr qint64 kReparationMin43 = 298;
constexpr qint64 kReserveEnregistrement44 = 2 + 4 + 4 + 8;
constexpr int kLongueurCommentaire = 255;
// Distinct values remembered per field kind and per thread: a log book
// repeats the same few names and numbers thousands of times.
constexpr qsizetype kValeursRetenues = 1024;
// A run of records worth a thread of its own.
constexpr int kTrancheMin = 512;
// A part of a file worth a thread of its own.
constexpr qint64 kPartieFichierMin = 1024 * 1024;
constexpr int kPartiesFichierMax = 8;

// The extra-field definitions while records are read, and the values already
// decoded; a number field's value is written again as the user's locale
// writes it (the locale is only read while the file is).
class Champs
{
public:
    Champs(const std::vector<tChamp> &definitions, const QLocale &locale) : m_locale(locale)
    {
        for (const tChamp &c : definitions) {
            if (m_nb == NbMaxChamps)
                break;
            m_ids[static_cast<std::size_t>(m_nb)] = c.id;
            m_nombres[static_cast<std::size_t>(m_nb++)] = c.type == 0;
        }
    }

    // The kept value of field id, from its bytes without trailing blanks.
    QString valeur(int16_t id, QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return {};
        const bool nombre = estNombre(id);
        QHash<QByteArray, QString> &connues = nombre ? m_valeursNombres : m_valeursTextes;
        const auto found = connues.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (found != connues.cend())
            return *found;
        QString text = Cp1252::decode(bytes);
        if (nombre)
            text = VbFormat::str(valeurTexte(trimBlanks(text), m_locale), m_locale);
        if (connues.size() < kValeursRetenues)
            connues.insert(bytes.toByteArray(), text);
        return text;
    }

private:
    bool estNombre(int16_t id) const
    {
        for (int i = 0; i < m_nb; ++i)
            if (m_ids[static_cast<std::size_t>(i)] == id)
                return m_nombres[static_cast<std::size_t>(i)];
        return false;
    }

    QLocale m_locale;
    std::array<int16_t, NbMaxChamps> m_ids{};
    std::array<bool, NbMaxChamps> m_nombres{};
    int m_nb = 0;
    QHash<QByteArray, QString> m_valeursNombres;
    QHash<QByteArray, QString> m_valeursTextes;
};

// The reading pass: every field into its place in the record.
class Lecture
{
public:
    Lecture(Lecteur &in, Champs &champs, bool reserves) : m_in(in), m_champs(champs), m_reserves(reserves) {}

    bool reserves() const { return m_reserves; }
    template <typename T>
        requires std::is_arithmetic_v<T>
    void operator()(T &field)
    {
        field = m_in.valeur<T>();
    }
    template <int N> void operator()(FixedText<N> &field) { field = m_in.champ(N); }
    template <int N> void texte(FixedText<N> &field, const char *champ, int max) { field = m_in.texte(champ, max); }
    int16_t compte(const char *champ, int min, int max) { return m_in.compte(champ, min, max); }

    // The extra-field values of a record, elements 1..V; element 0 stays empty.
    void valeurs(GrowableArray<tLibelle30> &values)
    {
        const qint64 at = m_in.position();
        const int16_t count = m_in.compte("champs", 0, NbMaxChamps);
        m_in.place(count, 32, at);
        values.assign(static_cast<std::size_t>(count) + 1, tLibelle30{});
        for (int i = 1; i <= count; ++i) {
            tLibelle30 &value = values[i];
            value.id = m_in.integer();
            value.libelle = m_champs.valeur(value.id, m_in.sansBlancs(30));
        }
    }

private:
    Lecteur &m_in;
    Champs &m_champs;
    bool m_reserves;
};

// The span pass: steps over the fields, reading only the counts, to find
// where each record ends. It stops at the first count outside its bounds and
// at the end of the file; the reading pass meets that record's fault itself.
class Saut
{
public:
    Saut(QByteArrayView bytes, qint64 position, bool reserves) : m_bytes(bytes), m_pos(position), m_reserves(reserves)
    {
    }

    bool reserves() const { return m_reserves; }
    template <typename T>
        requires std::is_arithmetic_v<T>
    void operator()(T &)
    {
        m_pos += static_cast<qint64>(sizeof(T));
    }
    template <int N> void operator()(FixedText<N> &) { m_pos += N; }
    template <int N> void texte(FixedText<N> &, const char *champ, int max) { m_pos += compte(champ, 0, max); }
    int16_t compte(const char *, int min, int max)
    {
        // The bytes ahead are on their way while this record is walked:
        // the pass waits on memory, not on the records' few counts.
        for (; m_prefetch < m_pos + kAvance; m_prefetch += 64)
            __builtin_prefetch(m_bytes.data() + std::min<qint64>(m_prefetch, m_bytes.size() - 1));
        if (m_arret || m_pos + 2 > m_bytes.size()) {
            m_arret = true;
            return 0;
        }
        const auto n = qFromLittleEndian<int16_t>(m_bytes.data() + m_pos);
        m_pos += 2;
        if (n < min || n > max) {
            m_arret = true;
            return 0;
        }
        return n;
    }
    void valeurs(GrowableArray<tLibelle30> &) { m_pos += 32 * compte("champs", 0, NbMaxChamps); }

    // Whether every record passed so far lies whole within the file.
    bool entier() const { return !m_arret && m_pos <= m_bytes.size(); }
    qint64 position() const { return m_pos; }

private:
    QByteArrayView m_bytes;
    qint64 m_pos;
    bool m_reserves;
    bool m_arret = false;
    static constexpr qint64 kAvance = 4096;
    qint64 m_prefetch = m_pos;
};

// The fields of each record kind in file order, for either pass. Both kinds
// end alike: extra-field values, then the reserved fields.
template <typename Passe, typename Record> void parcourtFin(Passe &in, Record &r)
{
    in.valeurs(r.champs);
    if (in.reserves()) {
        in(r.reserve1);
        in(r.reserve2);
        in(r.reserve3);
        in(r.reserve4);
    }
}

template <typename Passe> void parcourt(Passe &in, tPlein &p)
{
    in(p.datePlein);
    in(p.kilometrage);
    in(p.quantite);
    in(p.montant);
    in(p.idTypeParcours);
    in(p.prixUnitaire);
    in(p.idVehicule);
    in(p.consommation);
    in(p.departement);
    in(p.idPays);
    in(p.idVille);
    in.texte(p.commentaire, "tPlein.commentaire", kLongueurCommentaire);
    in(p.horsCalcul);
    in(p.pleinSecondReservoir);
    in(p.idAutreCarburant);
    in(p.distanceAutreReservoir);
    in(p.pleinPartiel);
    in(p.distanceReportee);
    in(p.distance);
    in(p.pieceJointe);
    in(p.coutAdditif);
    in(p.idCuve);
    in(p.prixBaril);
    in(p.tauxChange);
    parcourtFin(in, p);
}

template <typename Passe> void parcourt(Passe &in, tReparation &r)
{
    in(r.dateReparation);
    in(r.kilometrage);
    in(r.montant);
    in(r.idVehicule);
    const int16_t lines = in.compte("tReparation.lignes", 0, kNbLignesReparation);
    for (int l = 1; l <= lines; ++l) {
        tLigneReparation &line = r.lignes[l];
        in(line.idEntretien);
        in(line.prixUnitaire);
        in(line.quantite);
        in(line.remise);
    }
    in(r.departement);
    in(r.idPays);
    in(r.idVille);
    in.texte(r.commentaire, "tReparation.commentaire", kLongueurCommentaire);
    in(r.recette);
    in(r.pieceJointe);
    parcourtFin(in, r);
}

// The work shared between this thread and the pool's threads: runs of
// records read into their rows as soon as their bounds are known, by whichever
// thread is free; that thread builds the run's rows first, so that no thread
// builds a whole table before any can be read. However the block that made it
// ends, it waits for the pool's threads (none may outlive what they read and
// write) and builds the rows of the runs none took.
class Chantier
{
public:
    Chantier(QByteArrayView fichier, const OptionsLecture &options) : m_fichier(fichier), m_options(options) {}
    Chantier(const Chantier &) = delete;
    Chantier &operator=(const Chantier &) = delete;
    ~Chantier()
    {
        std::unique_lock verrou(m_verrou);
        m_abandon = true;
        m_fini = true;
        m_travail.notify_all();
        m_fait.wait(verrou, [&] { return m_actifs == 0; });
        for (; m_suivante < m_tranches.size(); ++m_suivante)
            m_tranches[m_suivante].batit();
    }

    bool reserves() const { return m_options.reserves; }
    // Whether a table of total records is worth sharing out, and in runs of how many.
    bool partage(int total) const { return m_options.fils > 1 && total >= 2 * kTrancheMin; }
    int taille(int total) const { return std::max(kTrancheMin, total / (4 * m_options.fils) + 1); }

    // Hands over the nombre records from debut, to be read into new rows at
    // the end of the table, which has room for them already: the table grows
    // here, on this thread only, and its rows never move.
    template <typename Record> void confie(Table<Record> &records, qint64 debut, int nombre, int table, int total)
    {
        Q_ASSERT(records.size() + static_cast<std::size_t>(nombre) <= records.capacity());
        Record *const rangs = records.data() + records.size();
        const auto batit = [rangs, nombre]() noexcept { std::uninitialized_value_construct_n(rangs, nombre); };
        const auto lire = [=, this](Champs &champs) {
            Lecteur lecteur(m_fichier, debut);
            Lecture lecture(lecteur, champs, m_options.reserves);
            enTronque(lecteur, [&] {
                for (int i = 0; i < nombre; ++i)
                    parcourt(lecture, rangs[i]);
            });
        };
        const int dernier = static_cast<int>(records.size()) + nombre - 1;
        ajoute(Tranche{table, dernier, total, batit, lire});
        // Within the room made beforehand: nothing is allocated, nothing can fail.
        const RangsDifferes<Record> differes;
        records.resize(records.size() + static_cast<std::size_t>(nombre));
    }

    // Waits for the runs in file order, with a progress call after each, and
    // raises the first fault. While a run is still being read, this thread
    // reads the next one nobody has taken.
    void termine()
    {
        std::optional<Champs> champs;
        std::unique_lock verrou(m_verrou);
        m_fini = true;
        m_travail.notify_all();
        for (Tranche &t : m_tranches) {
            while (!t.faite && m_suivante < m_tranches.size()) {
                if (!champs)
                    champs.emplace(*m_options.definitions, m_options.locale);
                lit(verrou, m_tranches[m_suivante++], *champs);
            }
            m_fait.wait(verrou, [&] { return t.faite; });
            if (t.erreur)
                std::rethrow_exception(t.erreur);
            verrou.unlock();
            if (*m_options.progress)
                (*m_options.progress)(t.table, t.dernier, t.total);
            verrou.lock();
        }
    }

private:
    struct Tranche
    {
        int table;
        int dernier; // the row of its last record
        int total;   // the table's
        std::function<void()> batit;
        std::function<void(Champs &)> lire;
        bool faite = false;
        std::exception_ptr erreur{};
    };

    // The pool's threads and this one together make the threads allowed.
    void ajoute(Tranche tranche)
    {
        const std::lock_guard verrou(m_verrou);
        m_tranches.push_back(std::move(tranche));
        for (; m_actifs < m_options.fils - 1; ++m_actifs)
            QThreadPool::globalInstance()->start([this] { travaille(); });
        m_travail.notify_one();
    }

    // Builds and reads a run taken under the lock, keeping what it raises.
    void lit(std::unique_lock<std::mutex> &verrou, Tranche &t, Champs &champs)
    {
        verrou.unlock();
        t.batit();
        try {
            t.lire(champs);
        } catch (...) {
            t.erreur = std::current_exception();
        }
        verrou.lock();
        t.faite = true;
        m_fait.notify_one();
    }

    // One thread of the pool: reads the next run until none is left. It keeps
    // the values it has decoded from one run to the next.
    void travaille()
    {
        Champs champs(*m_options.definitions, m_options.locale);
        std::unique_lock verrou(m_verrou);
        while (true) {
            m_travail.wait(verrou, [&] { return m_abandon || m_suivante < m_tranches.size() || m_fini; });
            if (m_abandon || m_suivante == m_tranches.size())
                break;
            lit(verrou, m_tranches[m_suivante++], champs);
        }
        --m_actifs;
        m_fait.notify_one();
    }

    QByteArrayView m_fichier;
    const OptionsLecture &m_options;
    std::mutex m_verrou;
    std::condition_variable m_travail; // for the pool's threads
    std::condition_variable m_fait;    // for this thread
    std::deque<Tranche> m_tranches;    // a run keeps its place while more are added
    std::size_t m_suivante = 0;
    int m_actifs = 0;
    bool m_fini = false;
    bool m_abandon = false;
};

// Walks a table's records from the cursor on and hands them to the pool a run
// at a time. Stops before the first record whose bounds it cannot find, with
// the cursor at its first field; the table then holds the rows handed over.
template <typename Record> void etale(Chantier &chantier, Lecteur &in, Table<Record> &records, int table, int total)
{
    const int taille = chantier.taille(total);
    Saut saut(in.fichier(), in.position(), chantier.reserves());
    Record brouillon;
    int delimites = 0;
    int premier = 0;
    qint64 debut = in.position();
    const auto confie = [&] {
        if (delimites > premier)
            chantier.confie(records, debut, delimites - premier, table, total);
        premier = delimites;
        debut = in.position();
    };
    while (delimites < total) {
        parcourt(saut, brouillon);
        if (!saut.entier())
            break;
        ++delimites;
        in.va(saut.position());
        if (delimites - premier == taille)
            confie();
    }
    confie();
}

// The records of a table from the cursor on, one after the other, from the
// first row not read yet.
template <typename Record>
void lireSuite(Lecteur &in, Table<Record> &records, int table, int total, const OptionsLecture &options)
{
    Champs champs(*options.definitions, options.locale);
    Lecture lecture(in, champs, options.reserves);
    for (int i = static_cast<int>(records.size()); i < total; ++i) {
        parcourt(lecture, records.emplace_back());
        if (*options.progress)
            (*options.progress)(table, i, total);
    }
}

// A table's count: what the records take at the least must fit in what is left.
int16_t compteTable(Lecteur &in, const char *champ, qint64 minimum)
{
    const qint64 at = in.position();
    const int16_t total = in.compte(champ, 0, kMaxEnregistrements);
    in.place(total, minimum, at);
    return total;
}

} // namespace

void lireEnregistrements(Lecteur &in, Table<tPlein> &pleins, Table<tReparation> &reparations,
                         const OptionsLecture &options)
{
    const qint64 reserve = options.reserves ? kReserveEnregistrement44 : 0;
    Chantier chantier(in.fichier(), options);
    const int16_t nbPleins = compteTable(in, "GLNbPleins", kPleinMin43 + reserve);
    // One more: the open tables keep a spare element after the last record.
    pleins.reserve(static_cast<std::size_t>(nbPleins) + 1);
    int nbReparations = -1;
    if (chantier.partage(nbPleins)) {
        etale(chantier, in, pleins, 0, nbPleins);
        if (pleins.size() == static_cast<std::size_t>(nbPleins)) {
            nbReparations = compteTable(in, "GLNbReparations", kReparationMin43 + reserve);
            reparations.reserve(static_cast<std::size_t>(nbReparations) + 1);
            if (chantier.partage(nbReparations))
                etale(chantier, in, reparations, 1, nbReparations);
        }
    }
    chantier.termine();

    // What was not shared out, the records the span pass stopped at included.
    lireSuite(in, pleins, 0, nbPleins, options);
    if (nbReparations < 0) {
        nbReparations = compteTable(in, "GLNbReparations", kReparationMin43 + reserve);
        reparations.reserve(static_cast<std::size_t>(nbReparations) + 1);
    }
    lireSuite(in, reparations, 1, nbReparations, options);
}

QByteArray octetsFichier(QFile &file)
{
    const qint64 taille = file.size();
    const int parties = static_cast<int>(std::clamp<qint64>(taille / kPartieFichierMin, 1, kPartiesFichierMax));
    if (parties == 1) {
        file.seek(0);
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw VbError(VbErr::kDeviceIoError);
        return bytes;
    }
    // The kernel's copy from its cache is most of the cost: each thread
    // copies its own part, all through the handle already open, so that every
    // part comes from the same file even if another takes its name meanwhile.
    QByteArray bytes(taille, Qt::Uninitialized);
    const qint64 part = taille / parties + 1;
    const int handle = file.handle();
    const auto lit = [&](int k) {
        qint64 debut = k * part;
        const qint64 fin = std::min(debut + part, taille);
        while (debut < fin) {
            const ssize_t lus = ::pread(handle, bytes.data() + debut, static_cast<std::size_t>(fin - debut), debut);
            if (lus <= 0)
                return false;
            debut += lus;
        }
        return true;
    };
    std::atomic<int> echecs = 0;
    std::latch finies(parties - 1);
    for (int k = 1; k < parties; ++k)
        QThreadPool::globalInstance()->start([&, k] {
            if (!lit(k))
                ++echecs;
            finies.count_down();
        });
    if (!lit(0))
        ++echecs;
    finies.wait();
    if (echecs > 0)
        throw VbError(VbErr::kDeviceIoError);
    return bytes;
}
