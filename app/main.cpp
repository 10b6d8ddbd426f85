#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/Grille.h"
#include "mainwindow/frmMain.h"
#include "platform/Paths.h"
#include "store/FichierParcours.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odomia"));
    GLCheminProgramme = Paths::programFolder();
    GLLibelleTousVehicules = Msg(30);
    GLLibelleSelectionMultiple = Msg(254);
    InitMotDePasseDefaut();
    frmMain window;
    lireLargeursColonnes();
    initGrille(-1, 0);
    initGrille(0, 0);
    initGrille(0, -1);
    if (FichierParcoursExiste())
        LireFichierParcours();
    else
        InitFichierParcours();
    window.show();
    const int code = app.exec();
    if (GLParcoursModifie != 0)
        EcrireFichierParcours();
    ecrireLargeursColonnes();
    return code;
}
