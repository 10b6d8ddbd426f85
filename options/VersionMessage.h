#pragma once

// The message of the day and the version check that end the start-up, from
// the support site (GLSiteSupport) or from a local file that replaces it.

#include <QString>
#include <QStringList>
#include <cstdint>

// A message file: its number (line 1) and its text (the further lines, each
// followed by CR LF); numero is -1 when the file holds no text line or a
// number beyond 16 bits.
struct MessageDuJour
{
    int32_t numero = -1;
    QString texte;
};
MessageDuJour litMessage(const QString &contenu);

// The release notes as the update window shows them: every LF-separated line
// after the first, each followed by CR LF.
QString notesDeVersion(const QString &texte);

// The installer's address on the support site for a version "a.b.c".
QString adresseInstallateur(const QString &version);

void checkVersion();
void checkMessage();
