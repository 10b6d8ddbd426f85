#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The options a Linux user may give besides a data file and /hide: the usage
// and the version, answered without a window, and any other argument that
// starts with "-", refused rather than opened as a data file.

enum class OptionLigneDeCommande { Aucune, Aide, Version, Inconnue };

struct OptionDemandee
{
    OptionLigneDeCommande option = OptionLigneDeCommande::Aucune;
    QString texte; // the argument as given
};

// --help or --version anywhere among the arguments, help first: they need
// no display, so they are looked for before the windows' platform starts.
OptionDemandee optionSansFenetre(const QStringList &arguments);

// The first argument that starts with "-", once the windows' platform has
// taken its own options (-platform, -style, ...) off the command line.
OptionDemandee optionInconnue(const QStringList &arguments);

// Writes what the option asks, in the language file's language (the usage
// and the version on out, an unknown option on err), and gives the exit
// status: 0 for the usage and the version, 2 for an unknown option.
int repondsALOption(const OptionDemandee &demande, const QString &programme, QTextStream &out, QTextStream &err);
