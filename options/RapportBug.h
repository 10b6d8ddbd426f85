#pragma once

// The bug report: a text of system facts and the user's description, and the
// files the user chose, in one ZIP archive in the documents folder, then a
// mail to the support address that names it.

#include "options/ZipWriter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct LigneDependance;

// Which of the user's files go into the archive (the user ticks them).
struct ContenuRapport
{
    bool parcours = true;
    bool base = true;
    bool reglages = true;
};

// The files each choice adds: the reference file, the open data file, the settings.
QString cheminParcoursRapport();
QString cheminBaseRapport();
QString cheminReglagesRapport();

// dossier + "/rapport_bug_Odomia_" + yyyyMMdd + "_" + hhmmss + ".zip".
QString nomArchiveBug(const QString &dossier, const QDateTime &moment);
// A hardware address ("00:1a:2b:...") as six upper-case pairs joined by "-";
// "" when it is not six bytes.
QString formateMac(const QString &adresseMaterielle);
// The hardware address of the adapter that holds the IPv4 address (the local
// address when empty, written back); "Adresse MAC inconnue" when none does.
QString GetMacAdress(QString &adresse);
// The information file's lines, in order.
QStringList lignesInformation(const QString &description, const std::vector<LigneDependance> &dependances);
// The archive's entries, in order: reference file, data file, settings,
// information; a chosen file that does not exist is left out.
std::vector<EntreeZip> entreesRapport(const ContenuRapport &choix, const QString &information);
// The names of what the archive will hold, as the user is shown them.
QStringList contenuAnnonce(const ContenuRapport &choix);

// Builds the archive in dossier; its path, or "" (after the message) when it
// could not be written.
QString reportBug(const QString &description, const ContenuRapport &choix, const QString &dossier);
