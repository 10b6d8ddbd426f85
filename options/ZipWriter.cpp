/*
 * Builds a ZIP archive wholly in memory, then saves it in one go. For each entry archiveZip
 * appends a local header, the name and the compressed data to one buffer, while a second buffer
 * collects the matching directory records. The directory goes after the last entry, followed by
 * the end record that tells a reader where it starts. Offsets are taken from the buffer's current
 * size, so the order of the appends is part of the format.
 */
#include "options/ZipWriter.h"

#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

namespace {

// ZIP numbers are little-endian whatever the machine, hence the explicit conversion.
void u16(QByteArray &b, quint16 v)
{
    char t[2];
    qToLittleEndian(v, t);
    b.append(t, 2);
}

void u32(QByteArray &b, quint32 v)
{
    char t[4];
    qToLittleEndian(v, t);
    b.append(t, 4);
}

QByteArray deflateBrut(const QByteArray &donnees)
{
    z_stream flux{};
    // Raw deflate (no zlib header), as the ZIP method 8 stores it.
    if (deflateInit2(&flux, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the largest possible result, so a single deflate call with Z_FINISH has
    // room to reach the end of the stream.
    QByteArray sortie(static_cast<qsizetype>(deflateBound(&flux, static_cast<uLong>(donnees.size()))),
                      Qt::Uninitialized);
    flux.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(donnees.constData()));
    flux.avail_in = static_cast<uInt>(donnees.size());
    flux.next_out = reinterpret_cast<Bytef *>(sortie.data());
    flux.avail_out = static_cast<uInt>(sortie.size());
    const int r = deflate(&flux, Z_FINISH);
    sortie.resize(static_cast<qsizetype>(flux.total_out));
    deflateEnd(&flux);
    return r == Z_STREAM_END ? sortie : QByteArray();
}

quint16 heureDos(const QTime &t)
{
    // Seconds are kept in steps of two to fit 5 bits: 13:45:30 gives 26624 + 1440 + 15 = 28079.
    return static_cast<quint16>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

quint16 dateDos(const QDate &d)
{
    // Years count from 1980 and earlier ones are raised to it: 15 March 2024 gives 22528 + 96 + 15
    // = 22639.
    return static_cast<quint16>(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
}

} // namespace

QByteArray archiveZip(const std::vector<EntreeZip> &entrees, const QDateTime &moment)
{
    QByteArray archive;
    QByteArray central;
    for (const EntreeZip &e : entrees) {
        const QByteArray nom = e.nom.toUtf8();
        const QByteArray compresse = deflateBrut(e.contenu);
        const quint32 crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef *>(e.contenu.constData()), static_cast<uInt>(e.contenu.size())));
        // Taken before the local header is appended, since the directory record must point at that
        // header's first byte.
        const quint32 position = static_cast<quint32>(archive.size());
        // Both headers hold these fields in this same order, so one function writes them and they
        // cannot disagree.
        auto champsCommuns = [&](QByteArray &b) {
            u16(b, 20);     // version needed: 2.0
            u16(b, 0x0800); // names in UTF-8
            u16(b, 8);      // deflate
            u16(b, heureDos(moment.time()));
            u16(b, dateDos(moment.date()));
            u32(b, crc);
            u32(b, static_cast<quint32>(compresse.size()));
            u32(b, static_cast<quint32>(e.contenu.size()));
            u16(b, static_cast<quint16>(nom.size()));
            u16(b, 0); // extra field
        };
        u32(archive, 0x04034b50);
        champsCommuns(archive);
        archive += nom;
        archive += compresse;

        u32(central, 0x02014b50);
        u16(central, 0x0314); // made by: Unix, 2.0
        champsCommuns(central);
        u16(central, 0); // comment
        u16(central, 0); // disk
        u16(central, 0); // internal attributes
        // The upper 16 bits carry the Unix mode: a regular file, readable by all and writable by
        // its owner.
        u32(central, 0100644u << 16);
        u32(central, position);
        central += nom;
    }
    const quint32 debutCentral = static_cast<quint32>(archive.size());
    archive += central;
    u32(archive, 0x06054b50);
    u16(archive, 0);
    u16(archive, 0);
    // The count is written twice, for this disk and for the whole archive, which are the same
    // here.
    u16(archive, static_cast<quint16>(entrees.size()));
    u16(archive, static_cast<quint16>(entrees.size()));
    u32(archive, static_cast<quint32>(central.size()));
    u32(archive, debutCentral);
    u16(archive, 0);
    return archive;
}

bool ecritZip(const QString &chemin, const std::vector<EntreeZip> &entrees)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    const QByteArray octets = archiveZip(entrees);
    // Without a successful commit, QSaveFile drops its temporary file and leaves a file already at
    // chemin as it was.
    return fichier.write(octets) == octets.size() && fichier.commit();
}
