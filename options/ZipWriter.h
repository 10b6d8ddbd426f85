#pragma once

// A small ZIP archive writer of our own on zlib: each file deflated, with its
// CRC-32, its local header, then the central directory. Enough for the bug
// report; no encryption, no ZIP64 (each file and the archive under 4 GB).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

struct EntreeZip
{
    QString nom; // the name inside the archive
    QByteArray contenu;
};

// The archive's bytes; the entries in the order given.
QByteArray archiveZip(const std::vector<EntreeZip> &entrees, const QDateTime &moment = QDateTime::currentDateTime());
// The archive written whole to chemin (temporary file, then renamed); false
// when it could not be written.
bool ecritZip(const QString &chemin, const std::vector<EntreeZip> &entrees);
