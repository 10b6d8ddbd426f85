#pragma once

// The data-file reader's cursor, and the reading of the two large tables
// (fill-ups, expenses and income), shared by the reader of the whole file.

#include "platform/BinaryIO.h"
#include "platform/Cp1252.h"
#include "store/FichierDonnees.h"
#include "store/Tables.h"

#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

// The reader's cursor over the file's bytes. A read past the end raises
// VbError 62 with the cursor still where the field began: the reader turns
// it into the cut-file fault at that offset (enTronque).
class Lecteur
{
public:
    explicit Lecteur(QByteArrayView bytes, qint64 debut = 0) : m_reader(bytes, debut) {}

    QByteArrayView fichier() const { return m_reader.bytes(); }
    qint64 position() const { return m_reader.pos(); }
    qint64 reste() const { return m_reader.remaining(); }
    void va(qint64 position) { m_reader.seek(position); }

    template <typename T> T valeur() { return m_reader.read<T>(); }
    int16_t integer() { return valeur<int16_t>(); }
    int32_t longInt() { return valeur<int32_t>(); }
    float single() { return valeur<float>(); }
    double dbl() { return valeur<double>(); }
    OleDate date() { return dbl(); }
    uint8_t octet() { return valeur<uint8_t>(); }
    int64_t reserve8() { return valeur<int64_t>(); }
    QByteArray octets(qint64 n) { return m_reader.readBytes(n).toByteArray(); }
    QString fixe(int n) { return m_reader.readFixedText(n); }

    // A record's fixed-width text without its trailing blanks, which are
    // dropped before decoding so that a blank field costs nothing.
    QByteArrayView sansBlancs(int n)
    {
        const QByteArrayView bytes = m_reader.readBytes(n);
        const char *debut = bytes.data();
        const char *fin = debut + bytes.size();
        // Most fields are mostly blanks: 32 at a time first, then eight.
        static constexpr char kBlancs[33] = "                                ";
        while (fin - debut >= 32 && std::memcmp(fin - 32, kBlancs, 32) == 0)
            fin -= 32;
        while (fin - debut >= 8 && std::memcmp(fin - 8, kBlancs, 8) == 0)
            fin -= 8;
        while (fin != debut && fin[-1] == ' ')
            --fin;
        return QByteArrayView(debut, fin);
    }
    // The same field as it is kept.
    QString champ(int n) { return Cp1252::decode(sansBlancs(n)); }

    // A count announced before its entries, within [min, max].
    int16_t compte(const char *champ, int min, int max)
    {
        const qint64 at = position();
        const int16_t n = integer();
        if (n < min || n > max) [[unlikely]]
            throw ErreurFichierDonnees(ErreurFichierDonnees::HorsLimites, at, QString::fromLatin1(champ), n);
        return n;
    }

    // A count of records of at least size bytes each must fit in what is left.
    void place(qint64 count, qint64 size, qint64 at) const
    {
        if (count * size > reste()) [[unlikely]]
            throw ErreurFichierDonnees(ErreurFichierDonnees::Tronque, at);
    }

    // A counted text: its Integer length, at most max bytes.
    QString texte(const char *champ, int max)
    {
        const int16_t length = compte(champ, 0, max);
        return fixe(length);
    }

private:
    SpanReader m_reader;
};

// Runs lire, turning a field cut by the end of the file into the cut-file
// fault at that field.
template <typename Lire> decltype(auto) enTronque(Lecteur &in, Lire &&lire)
{
    try {
        return lire();
    } catch (const VbError &e) {
        if (e.number() == VbErr::kInputPastEnd)
            throw ErreurFichierDonnees(ErreurFichierDonnees::Tronque, in.position());
        throw;
    }
}

// What reading the records needs besides the cursor.
struct OptionsLecture
{
    bool reserves = true; // the records end with their reserved fields (not in "4.3")
    const std::vector<tChamp> *definitions = nullptr;
    const ProgressionFichier *progress = nullptr;
    int fils = 1; // threads that may share the work
    // The user's locale, for number fields: read once by the calling thread.
    QLocale locale;
};

// Reads the fill-ups, then the expenses and income, each table after its
// count, leaving the cursor after the last record. Large tables are read by
// several threads, in runs of records whose bounds a quick first pass finds;
// the records, the fault raised and its offset are those of reading the
// records one after the other. Progress comes from this thread, a run at a
// time for a shared table.
void lireEnregistrements(Lecteur &in, Table<tPlein> &pleins, Table<tReparation> &reparations,
                         const OptionsLecture &options);
