#pragma once

#include "core/Settings.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Compressed daily backups of the data file and of the reference file, in
// the backup folder GLCheminSauvegarde: "<file name>_<yyyymmdd>.zlib", one
// per file and day, each with a summary side file of the same name plus
// ".dat": Text(8) program version, Long size of the uncompressed file, then
// one Integer count per kind of record (5 for a data file, 8 for the
// reference file).

// GLRestaurationFaite (core/Settings.h) is set by the restore window once a
// backup is back in place; from then on the reference file is not written
// again, nor the restored files saved over, until the program starts anew.
// The files a restore put back in place this run, and the data file that was
// open then (full paths): the data they hold must not be overwritten by the
// data still in memory.
inline QStringList GLFichiersRestaures;

// The backup step at the end of a save of the data file at path: when Backup
// is on and the file exists, compresses it (octets: its bytes, when the
// caller still holds them) and the reference file into the day's backups
// with their side files. The files are read at once; their compression
// runs on a worker thread, each backup put in place whole and then its side
// file, and the status text stays until the last one is done. A compression
// that fails is reported (from the event loop) and leaves no side file; the
// other backup is still made. A backup folder that cannot be created is
// raised to the save.
void SauvegardeCompressee(const QString &path, const std::optional<QByteArray> &octets = std::nullopt);
// Waits for the backups still being made and reports how they ended: before
// the program ends, and before the backup folder is listed or changed.
void attendSauvegardes();
// The summary of a side file, "version|size|count|...", or "" when there is
// no file at path. A side file cut short raises the error to the caller.
QString LireSauvegardeBase(const QString &path);
QString LireSauvegardeParcours(const QString &path);

// The day's backup of a file named fileName (with its extension).
QString NomSauvegarde(const QString &fileName, const QDate &day);
// Writes a summary side file.
void EcrireResumeSauvegarde(const QString &path, const QString &version, int32_t size, const QList<int16_t> &counts);

// What follows target's name, after a ".", in the copy a restore at moment
// keeps of it: message 665, "_" and the moment as "yyyymmdd-hhmmss"; a name
// already taken (a second restore within the same second) gets "-2", "-3"...
// Each restore thus keeps the data it replaces, never over an earlier copy.
QString SuffixeAvantRestauration(const QString &target, const QDateTime &moment);
// Puts a backup back in place of target: a file already there is first
// copied to target + "." + SuffixeAvantRestauration (an error is raised when
// that copy cannot be made, and nothing is replaced). Answers the
// decompression's result, 0 for success, which sets GLRestaurationFaite and
// protects the restored file.
int RestaureSauvegarde(const QString &backup, const QString &target,
                       const QDateTime &moment = QDateTime::currentDateTime());

// The purge keeps the newest backup of each file. Names are grouped by what
// precedes their last 13 characters ("_yyyymmdd.zlib"); a name too short for
// that is no dated backup and is left alone.
struct PlanPurge
{
    int trouves = 0;
    double tailleTotale = 0;
    QStringList gardes;
    double tailleGardes = 0;
    QStringList aSupprimer;
};
// files: the names (with ".zlib") and sizes of the backup folder's backups.
PlanPurge planifiePurge(const QList<QPair<QString, qint64>> &files);

// A save of the data file at path after a restore: true when the path is a
// restored file or the file that was open then. sauver refuses it, says so
// and offers Save As (below) instead of writing.
bool SauvegardeInterditeApresRestauration(const QString &path);
// Says that the save of path is skipped because of the restore and offers to
// save under another name; returns the chosen path (neither the backup
// folder nor a protected file), or "" when the user declines or cancels.
QString ProposeEnregistrerSousApresRestauration(const QString &path);

// Back to the start-up state of this module (tests, start-up).
void resetSauvegardes();
