#pragma once

// Lock files beside the files that several running copies of the program
// may write: a data file is held by the copy that has it open, for as long as
// it has it open; the reference file only while one copy writes it.

#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

// The running program that holds a lock, as its lock file tells.
struct DetenteurVerrou
{
    QString poste;
    QString utilisateur; // the owner of the lock file
    qint64 processus = 0;
    QDateTime depuis;
};

// The file a path names, whatever path reaches it: its canonical path, or
// for a file not there yet its clean absolute path.
QString cheminReel(const QString &fichier);
// The hidden lock file of a file, in the same folder.
QString CheminVerrou(const QString &fichier);

class Verrou
{
public:
    enum Etat {
        Pris,
        TenuAilleurs, // by a program that still runs, here or on another computer
        Impossible,   // no lock file can be written in the folder
    };

    // Takes the lock of fichier, waiting up to attente ms while another
    // program holds it. A lock whose program has ended is taken over, and so
    // is one older than perime ms when perime is not 0 (a short hold that
    // was never released).
    Verrou(const QString &fichier, int attente, int perime);
    ~Verrou();
    Verrou(const Verrou &) = delete;
    Verrou &operator=(const Verrou &) = delete;

    Etat etat() const { return m_etat; }
    // Who holds it, when it is held elsewhere; what the lock file tells, the
    // fields it does not tell left empty.
    DetenteurVerrou detenteur() const;

private:
    std::unique_ptr<QLockFile> m_verrou;
    Etat m_etat = Impossible;
};

// The holder in the words of a message: computer, user, process and since when.
QString texteDetenteur(const DetenteurVerrou &detenteur);
