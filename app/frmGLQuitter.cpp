/*
 * Asks for a plain confirmation before the program ends; neither data nor options are saved here.
 * The constructor builds the controls, then Form_Load restores a minimised main window, sets the
 * button images if GLChargeImageBouton asks for them and translates the texts. Both button
 * handlers write GLQuitterConfirme before closing the dialog, so the answer is ready when it
 * returns.
 */
#include "app/frmGLQuitter.h"

#include "app/Fichier.h"
#include "app/frmGLDemandeEnregistrementQuitter.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/Icones.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"

#include <QLabel>
#include <QStyle>

frmGLQuitter::frmGLQuitter(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmGLQuitter"));
    setWindowTitle(QStringLiteral("Quitter l'application"));
    setFixedSize(px(3525), py(1410));
    appliqueFondFenetre(this);

    Picture1 = place(new QLabel(this), "Picture1", 120, 120, 480, 480);
    Picture1->setPixmap(iconeStandard(style(), QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblLabel1 =
        etiquette(this, "lblLabel1", QStringLiteral("Veuillez confirmer la sortie du logiciel."), 720, 120, 2700, 480);
    lblLabel1->setWordWrap(true);
    cmdQuitter = bouton(this, "cmdQuitter", QStringLiteral("Quitter"), 240, 720);
    cmdQuitter->setDefault(true);
    cmdContinuer = bouton(this, "cmdContinuer", QStringLiteral("Continuer"), 1920, 720);
    connect(cmdQuitter, &QPushButton::clicked, this, &frmGLQuitter::cmdQuitter_Click);
    connect(cmdContinuer, &QPushButton::clicked, this, &frmGLQuitter::cmdContinuer_Click);

    // Needs the buttons to exist already, as it may set their images.
    Form_Load();
}

void frmGLQuitter::Form_Load()
{
    restaureFenetrePrincipale();
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdQuitter, QStringLiteral("oui"));
        ChargeImageBouton(cmdContinuer, QStringLiteral("annuler"));
    }
    TraduireFeuille(this);
}

void frmGLQuitter::cmdQuitter_Click()
{
    // Set before accept, which ends a modal dialog's run with the code Accepted.
    GLQuitterConfirme = -1;
    accept();
}

void frmGLQuitter::cmdContinuer_Click()
{
    GLQuitterConfirme = 0;
    reject();
}
