#pragma once

// How this program holds the open data file against the other programs that
// may reach it: another running copy of the program (here, or on another
// computer through a shared folder), a sync tool, an editor.
//
// The copy that opens a data file takes its lock and keeps it until the file
// is closed, another is opened or the program ends. A file another copy
// holds, or one beside which no lock can be written, opens read-only: the
// data may be changed and saved under another name, never under its own.
// Before a save under its own name, the file on disk must still be the one
// this program read or last wrote, or the user says what to do.

#include "store/Verrou.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <sys/stat.h>

// Why the open data file is read-only here: 0 it is not, 1 another running
// copy of the program holds it, 2 no lock can be written beside it (or the
// file itself cannot be written).
inline int16_t GLLectureSeule = 0;

// What a file was when this program read or wrote it: which file, how long,
// when last written and last changed. Any write or replacement since gives
// another one, and telling so takes no read of the file: a large log book is
// never read again, nor hashed, to be opened or saved.
struct Empreinte
{
    bool connue = false;
    dev_t appareil = 0;
    ino_t inode = 0;
    off_t taille = 0;
    timespec modifie{};
    timespec change{};
};
// The file at path now; unknown when it cannot be read.
Empreinte empreinteDe(const QString &path);
bool memeEmpreinte(const Empreinte &a, const Empreinte &b);

struct AccesBase
{
    std::shared_ptr<Verrou> verrou; // empty: no lock held
    int16_t lectureSeule = 0;
};

// Before the file at path is read to be opened: its lock, or the reason it
// opens read-only, told to the user (who holds it and since when, and the
// question whether to open it read-only). Empty when the user declines.
std::optional<AccesBase> accesPourOuvrir(const QString &path);
// path is the open file now, as it was read or has just been written.
void prendBaseOuverte(const QString &path, AccesBase acces, const Empreinte &empreinte);
// No data file is open any more: its lock goes.
void libereBaseOuverte();

// What a save under path may do.
struct ControleEcriture
{
    enum Decision { Ecrire, AutreNom, Refusee } decision = Refusee;
    AccesBase acces; // what the file written becomes held by
};
// The open file read-only, or changed on disk since this program read or
// wrote it (the user answers: replace, another name or cancel); another
// file held by another copy of the program.
ControleEcriture controleEcriture(const QString &path);

// The automatic save copy (".auto") is no data file of its own: it takes no
// lock and changes nothing of how the open file is held.
bool estCopieAutomatique(const QString &path);
