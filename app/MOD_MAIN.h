#pragma once

// The column orders (GLOrdreDefaut*, ColPlein, ...) belong to the grid module.
#include "mainwindow/Grille.h"

// The program's entry and start-up sequence, the command line, the splash
// window's messages and the small services that write into the main window's
// frame (status panels, title, printer, internet values).

#include "core/ApplicationLink.h"
#include "core/Settings.h"
#include "core/VersionProgramme.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

// --- The running program's version -------------------------------------------

int versionMajeure();
int versionMineure();
int versionRevision();

// --- Start-up ----------------------------------------------------------------

// First thing in main(): a start with a large log book fills tens of
// megabytes of fresh memory, and most of its time went in faulting it in one
// small page at a time. The heap now grows in steps the system can back with
// huge pages, and large blocks come from it and stay for their next use.
void prepareLeTas();

// The program's arguments as the system gave them, the program's name left
// out: each one whole, blanks and quotes included.
QStringList argumentsDuProgramme();

// Fills in what the windows ask of the program's top (core/ApplicationLink.h).
// A subsystem's hooks that no window of its own sets (core/NeighbourServices.h
// and the like) are set here too, on the start-up's path: the hooks test
// builds the program as main() does and checks them.
void brancheApplication();

// Prepares everything and shows the main window; the caller then runs the
// event loop unless programmeTermine was set meanwhile. The arguments are the
// program's own unless others, or a command line as one text, are given.
void Main(const QStringList &arguments = argumentsDuProgramme());
void Main(const QString &commandLine);

// Reads at most maxArguments arguments: "/HIDE" (any case) starts hidden,
// anything else names a data file to open, by its path or its file://
// address.
void GetCommandLine(int16_t maxArguments, const QStringList &arguments);
// The same of a command line as one text, split at blanks and tabs outside
// double quotes; the quotes around a whole argument go.
void GetCommandLine(int16_t maxArguments, const QString &commandLine);
QStringList decoupeLigneDeCommande(int16_t maxArguments, const QString &commandLine);

// The full path a data-file argument names: a path from the current folder,
// or a file:// address of this machine, decoded; another host's address as
// given.
QString cheminDeLArgument(const QString &argument);

// Installs Qt's translation that the language file names (LANGUAGE, qt),
// so that Qt's own dialogs speak the program's language.
void chargeTraductionQt();

// The unit words (messages 517 to 524) into the message cache, as the
// language file gives them.
void ChargeMotsUnites();

// The splash window's message and percentage; they load the window, hidden,
// when it is not loaded.
void AfficheSplashMessage(const QString &text);
void AfficheSplashPourcent(int16_t percent);

// The built-in column orders and the default palette of the trip-type and
// vehicle colours (entry i of 16).
void initOrdresDefaut();
int32_t couleurPaletteDefaut(int index);

// Puts back what a column order needs to be shown (the two fixed columns of
// both grids, and at least one other column); tells the user when it does.
void repareOrdresColonnes();

// A remembered data file in the backup folder: the user saves it elsewhere,
// or it is closed.
void conflitDossierSauvegarde();

// Ends the program at once: the windows go, the event loop is left, and no
// handler of any window runs afterwards.
void finProgramme();

// --- Status bar, title and internet values -----------------------------------

// Text of the information panel; "" clears it.
void message(const QString &text);
// The title from the open data file; rewrites AutoLoadValue.
void updateTitre();
// The current printer in status panel 3.
void AffichePrinter();
// Starts the fetch of the crude-oil price and the main currency's exchange
// rate; each value goes to its status panel (6 and 7) as it arrives. With
// avertir non-zero, says so when not connected. fini runs once both answers
// are in (or at once when nothing is fetched); a request made while a fetch
// is under way waits for that one's answers.
void getInternetData(int16_t avertir, std::function<void()> fini = {});
void AvertissementBoutonsWin9x();

// Applies the stored column widths to the three grids of the main window.
void get_colonn_width();

// Start-up state back to what a fresh process has (tests).
void reinitialiseDemarrage();
