#include "app/MOD_MAIN.h"
#include "core/Icones.h"
#include "mainwindow/frmMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    prepareLeTas();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odomia"));
    // The program ends through its own quit path, not when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    prepareThemeIcones();
    Main();
    int code = 0;
    if (!programmeTermine)
        code = app.exec();
    delete mainWindow();
    return code;
}
