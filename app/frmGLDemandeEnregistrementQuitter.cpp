/*
 * Asks what to do with changed data when the program is about to end, and leaves through one of
 * three buttons. The constructor builds the controls and ends with Form_Load, which brings the
 * main window back and translates the texts. Each button's handler sets GLQuitterConfirme before
 * it closes the dialog, so the answer is in place by then. Saving is the only choice that can
 * leave the dialog open: it goes on to quit only once BaseModifiee is back to 0.
 */
#include "app/frmGLDemandeEnregistrementQuitter.h"

#include "app/Fichier.h"
#include "app/MOD_MAIN.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/Icones.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "mainwindow/frmMain.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"
#include "store/Fichier.h"
#include "store/Tables.h"

#include <QFile>
#include <QLabel>
#include <QStyle>

void restaureFenetrePrincipale()
{
    if (frmMain *main = mainWindow())
        if (main->isMinimized())
            main->showNormal();
}

frmGLDemandeEnregistrementQuitter::frmGLDemandeEnregistrementQuitter(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmGLDemandeEnregistrementQuitter"));
    setWindowTitle(QStringLiteral("Sauvegarde"));
    setFixedSize(px(5385), py(1455));
    appliqueFondFenetre(this);

    Picture1 = place(new QLabel(this), "Picture1", 120, 120, 480, 480);
    Picture1->setPixmap(iconeStandard(style(), QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Label1 = etiquette(
        this, "Label1",
        QStringLiteral("La base de données a été modifiée. Voulez-vous la sauvegarder avant de quitter le programme ?"),
        720, 120, 4560, 600);
    Label1->setWordWrap(true);
    cmdSauver = bouton(this, "cmdSauver", QStringLiteral("Sauver"), 240, 840, 1575);
    cmdSauver->setDefault(true);
    cmdNon = bouton(this, "cmdNon", QStringLiteral("Non"), 1905, 840, 1575);
    cmdContinuer = bouton(this, "cmdContinuer", QStringLiteral("Continuer"), 3570, 840, 1575);
    connect(cmdSauver, &QPushButton::clicked, this, &frmGLDemandeEnregistrementQuitter::cmdSauver_Click);
    connect(cmdNon, &QPushButton::clicked, this, &frmGLDemandeEnregistrementQuitter::cmdNon_Click);
    connect(cmdContinuer, &QPushButton::clicked, this, &frmGLDemandeEnregistrementQuitter::cmdContinuer_Click);

    // Comes last because Form_Load works on the buttons and labels made above.
    Form_Load();
}

void frmGLDemandeEnregistrementQuitter::Form_Load()
{
    restaureFenetrePrincipale();
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdSauver, QStringLiteral("sauver"));
        ChargeImageBouton(cmdNon, QStringLiteral("non"));
        ChargeImageBouton(cmdContinuer, QStringLiteral("annuler"));
    }
    TraduireFeuille(this);
}

void frmGLDemandeEnregistrementQuitter::cmdContinuer_Click()
{
    GLQuitterConfirme = 0;
    reject();
}

void frmGLDemandeEnregistrementQuitter::cmdNon_Click()
{
    // The data are not saved on this path, yet the options still are.
    GLQuitterConfirme = -1;
    SauverOptions();
    accept();
}

void frmGLDemandeEnregistrementQuitter::cmdSauver_Click()
{
    // Read once, before sauver can run, so that a retry follows the same branch as the first
    // attempt.
    const bool jamaisSauvee = GLCheminBase == QStringLiteral("Inconnu");
    QString fichier;
    bool fichierChoisi = false;
    for (;;) {
        try {
            if (jamaisSauvee && !fichierChoisi) {
                message(GMsg(6));
                const QString filtre = GMsg(7, QStringLiteral("Odomia")) + QStringLiteral(" (*.vkd)");
                fichier = NomFichierDonnees(Modal::saveFileName(this, QString(), QString(), filtre));
                // A data file may not go into the backup folder: the user is told and asked again
                // until the path's folder differs from GLCheminSauvegarde.
                while (GetPath(fichier) == GLCheminSauvegarde) {
                    OrvMesgBox(Msg(689), 64, QStringLiteral("Message"));
                    fichier = NomFichierDonnees(Modal::saveFileName(this, QString(), QString(), filtre));
                }
                // A retry after a failed save keeps this path and does not ask for the name again;
                // an error raised before this point does ask again.
                fichierChoisi = true;
            } else if (!jamaisSauvee) {
                // With GLCheminBase at D:/autos and GLNomBase at essence.vkd, the file is
                // D:/autos/essence.vkd.
                fichier = GLCheminBase + QLatin1Char('/') + GLNomBase;
            }
            sauver(fichier);
            if (jamaisSauvee)
                message(QString());
            // A save that was refused (read-only access, an example file, a
            // disk that is not fixed) or that failed leaves the data marked as
            // changed: leaving now would lose them, so the window stays.
            if (BaseModifiee != 0)
                return;
            GLQuitterConfirme = -1;
            SauverOptions();
            accept();
            return;
        } catch (const VbError &e) {
            message(QString());
            // An answer of 6 removes the file and goes round the loop for another attempt; any
            // other answer leaves the dialog open with GLQuitterConfirme unchanged.
            if (GLFileErrors(e, fichier + QStringLiteral(" PROC: cmdSauver_Click")) != 6)
                return;
            QFile::remove(fichier);
        }
    }
}
