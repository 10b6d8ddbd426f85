/*
 * Starts the program, or answers a command-line option on the console and stops. Options that need
 * no window are handled under a QCoreApplication, before any QApplication exists; unknown ones are
 * looked for after it. Main then does the start-up, and the event loop runs unless that already
 * ended the program.
 */
#include "app/Bureau.h"
#include "app/MOD_MAIN.h"
#include "app/OptionsLigneDeCommande.h"
#include "core/Icones.h"
#include "mainwindow/frmMain.h"
#include "platform/PoolDeFils.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {
int repondsSurLaConsole(const OptionDemandee &demande, const char *programme)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return repondsALOption(demande, QFileInfo(QString::fromLocal8Bit(programme)).fileName(), out, err);
}
} // namespace

int main(int argc, char **argv)
{
    prepareLeTas();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The usage and the version are printed without a display.
    if (const OptionDemandee demande = optionSansFenetre(arguments); demande.option != OptionLigneDeCommande::Aucune) {
        QCoreApplication console(argc, argv);
        return repondsSurLaConsole(demande, argv[0]);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odomia"));
    preparePoolDeFils();
    if (const OptionDemandee demande = optionInconnue(argumentsDuProgramme());
        demande.option != OptionLigneDeCommande::Aucune)
        return repondsSurLaConsole(demande, argv[0]);
    prepareIdentiteBureau();
    // The program ends through its own quit path, not when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    prepareThemeIcones();
    Main();
    int code = 0;
    // With quitting on the last window turned off, exec would wait for a quit that has already
    // gone by.
    if (!programmeTermine)
        code = app.exec();
    // Widgets must be destroyed while the QApplication still exists.
    delete mainWindow();
    return code;
}
