#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/Grille.h"
#include "mainwindow/frmMain.h"
#include "platform/Paths.h"
#include "store/Tables.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odomia"));
    GLCheminProgramme = Paths::programFolder();
    GLLibelleTousVehicules = Msg(30);
    frmMain window;
    lireLargeursColonnes();
    initGrille(-1, 0);
    initGrille(0, 0);
    initGrille(0, -1);
    window.show();
    const int code = app.exec();
    ecrireLargeursColonnes();
    return code;
}
