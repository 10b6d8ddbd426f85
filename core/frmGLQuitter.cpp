/*
 * Asks the user to confirm leaving the program. The constructor builds the controls with French
 * default texts, then Form_Load adds button pictures and translates them. The answer goes out
 * twice, as the dialog's result and in GLQuitterConfirme.
 */
#include "core/frmGLQuitter.h"

#include "core/Fichier.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/frmGLDemandeEnregistrementQuitter.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"

#include <QLabel>
#include <QStyle>

frmGLQuitter::frmGLQuitter(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // Names the section of the language file, and the children's object names form the keys, so
    // renaming one loses its translation.
    setObjectName(QStringLiteral("frmGLQuitter"));
    setWindowTitle(QStringLiteral("Quitter l'application"));
    setFixedSize(px(3525), px(1410));
    appliqueFondFenetre(this);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Picture1->setGeometry(px(120), px(120), px(480), px(480));
    lblLabel1 = new QLabel(QStringLiteral("Veuillez confirmer la sortie du logiciel."), this);
    lblLabel1->setObjectName(QStringLiteral("lblLabel1"));
    lblLabel1->setWordWrap(true);
    lblLabel1->setGeometry(px(720), px(120), px(2700), px(480));
    cmdQuitter = new ZebButton6(QStringLiteral("Quitter"), this);
    cmdQuitter->setObjectName(QStringLiteral("cmdQuitter"));
    cmdQuitter->setGeometry(px(240), px(720), px(1335), px(495));
    // Enter answers with this button unless another button has the focus.
    cmdQuitter->setDefault(true);
    cmdContinuer = new ZebButton6(QStringLiteral("Continuer"), this);
    cmdContinuer->setObjectName(QStringLiteral("cmdContinuer"));
    cmdContinuer->setGeometry(px(1920), px(720), px(1335), px(495));
    connect(cmdQuitter, &QPushButton::clicked, this, &frmGLQuitter::cmdQuitter_Click);
    connect(cmdContinuer, &QPushButton::clicked, this, &frmGLQuitter::cmdContinuer_Click);

    // Must come last: it uses both buttons, and the translation finds only children that already
    // exist.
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
    // -1 stands for yes and 0 for no; set before the dialog closes, so the answer is ready when
    // the caller resumes.
    GLQuitterConfirme = -1;
    accept();
}

void frmGLQuitter::cmdContinuer_Click()
{
    GLQuitterConfirme = 0;
    reject();
}
