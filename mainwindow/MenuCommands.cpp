/*
 * Runs the main window's menu and toolbar commands. Many of them build a window on the stack, with
 * the main window as parent, and run it through Modal::exec, while the notepad lives on between
 * clicks behind a guarded pointer. Status texts go to the main window through its message hook.
 * The version check ends after its click has returned: the transfer's callback prepares the text,
 * and conclusVersion judges it once no modal window is open. The settings reset and the language
 * chooser are only passed on through the application's hooks.
 */
#include "mainwindow/MenuCommands.h"

#include "core/ApplicationLink.h"
#include "core/CHelp.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "core/mTavCommon.h"
#include "importexport/frmImport.h"
#include "mainwindow/ImprimerTableau.h"
#include "mainwindow/frmBlocNote.h"
#include "mainwindow/frmCuveNiveau.h"
#include "mainwindow/frmImprimerMain.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmPropriete.h"
#include "options/OutilsFenetres.h"
#include "platform/HttpClient.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "statistics/frmStatistiques.h"
#include "store/Impression.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "store/frmRestaurer.h"

#include <QApplication>
#include <QPointer>

namespace {

// Becomes null by itself when the window is destroyed, so blocNoteOuvert never returns a dangling
// pointer and the next notepad command creates a new window.
QPointer<frmBlocNote> blocNote;

void message(const QString &text)
{
    MainWindowLink::call(mainWindowLink.message, text);
}

// The hourglass of a long command, and the pending events let through once
// so that it shows.
struct Sablier
{
    Sablier()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
    }
    ~Sablier() { restaure(); }
    // What else the command puts back when it ends.
    void restaureAvant(std::function<void()> action) { avant = std::move(action); }
    void restaure()
    {
        // The command may call this early, and the destructor calls it again. Override cursors
        // form a stack in Qt, so a second pass would remove one that another piece of code had
        // set.
        if (!actif)
            return;
        actif = false;
        if (avant)
            avant();
        QApplication::restoreOverrideCursor();
    }
    bool actif = true;
    std::function<void()> avant;
};

QString cheminProgramme()
{
    return GLCheminProgramme.isEmpty() ? Paths::programFolder() : GLCheminProgramme;
}

} // namespace

frmBlocNote *blocNoteOuvert()
{
    return blocNote.data();
}

namespace {
// Both archive commands open the same window and differ only in the Tag, which has to be set
// before the window runs.
void ouvreArchives(const QString &tag)
{
    frmRestaurer fenetre(mainWindow());
    fenetre.Tag = tag;
    Modal::exec(fenetre);
}
} // namespace

void mnuRestaure_Click()
{
    ouvreArchives(QStringLiteral("RESTAURE"));
}

void mnuSupprimerArchive_Click()
{
    ouvreArchives(QStringLiteral("SUPPRIMER"));
}

void mnuImporter_Click()
{
    if (NombreVehicules() <= 0) {
        OrvMesgBox(Msg(161), 64, Msg(1));
        return;
    }
    frmImport fenetre(mainWindow());
    Modal::exec(fenetre);
}

void mnuImprimer_Click()
{
    frmImprimerMain fenetre(mainWindow());
    Modal::exec(fenetre);
}

void mnuImprimerTableau_Click(Printer &p)
{
    // Sent before the Sablier is built, because its constructor lets pending events through and
    // the text can then appear together with the hourglass.
    message(Msg(164, p.DeviceName()));
    Sablier sablier;
    sablier.restaureAvant([&] { message(QString()); });
    // What already went to the printer is not withdrawn; the pointer is back
    // before an error is told.
    imprimeJob(
        QStringLiteral("mnuImprimerTableau_Click"), p,
        [&] {
            try {
                imprimeTableauVierge(p);
            } catch (...) {
                sablier.restaure();
                throw;
            }
        },
        SurErreur::Envoie);
    sablier.restaure();
}

void mnuProprietes_Click()
{
    frmPropriete fenetre(mainWindow());
    Modal::exec(fenetre);
}

void mnuBlocNotes_Click()
{
    if (!blocNote)
        blocNote = new frmBlocNote();
    montreDevant(blocNote);
}

void mnuNiveauCuve_Click()
{
    frmCuveNiveau fenetre(mainWindow());
    Modal::exec(fenetre);
}

void mnuStatistiques_Click()
{
    frmStatistiques::Afficher(mainWindow());
}

void mnuFAQ_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10041);
}

void mnuMiseAJour_Click()
{
    CHelp().Show(cheminProgramme() + QStringLiteral("/langages/") + GLDossierLangue + QStringLiteral("/MiseAjour.chm"),
                 QString());
}

namespace {

// The version file's text came (or not): what it says of ours.
void conclusVersion(const QString &texte)
{
    GLTrap(QStringLiteral("mnuVerificationVersion_Click (Feuille frmMain)"), [&] {
        // An empty text stands for a failed transfer as well as for an empty file; both are told
        // in a box.
        if (texte.isEmpty()) {
            message(Msg(257));
            OrvMesgBox(Msg(755), 64, Msg(1));
            return;
        }
        const QString distante = GLGardeChiffres(texte);
        if (distante.isEmpty()) {
            message(Msg(257));
            return;
        }
        // The test is for equality, not order: any difference between the two texts leads to the
        // question, whichever version is the higher.
        if (distante == versionProgramme()) {
            message(Msg(256));
            return;
        }
        OrvMesgBox(Msg(497, distante, GLSiteSupport), 68, Msg(1));
        if (GLReponseMsgBox == 6)
            OpenUrl(GLSiteSupport + QStringLiteral("/Odomia/telecharger.html"));
        message(QString());
    });
}

} // namespace

void mnuVerificationVersion_Click()
{
    // One check at a time; the window stays usable while the file comes.
    static QPointer<HttpClient::Transfert> enCours;
    // The guarded pointer is set for as long as the transfer object exists, so a second click
    // during that time does nothing.
    if (enCours)
        return;
    message(Msg(511));
    enCours = HttpClient::get(QUrl(GLSiteSupport + QStringLiteral("/Odomia/version.txt")), nullptr,
                              [](const HttpClient::Reponse &r) {
                                  // The version file's lines, joined without their line breaks.
                                  QString texte = r.ok ? QString::fromUtf8(r.body) : QString();
                                  // Lines are joined with nothing between them: "1", line break,
                                  // "2" becomes "12".
                                  texte.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
                                  // The answer may arrive while a dialog is open, so the
                                  // conclusion waits. The text is captured by value because the
                                  // response is only lent to this callback.
                                  quandAucuneFenetreModale([texte] { conclusVersion(texte); });
                              });
}

void mnuRegistre_Click()
{
    ApplicationLink::call(applicationLink.reinitialiseReglages);
}

void langue_Click()
{
    ApplicationLink::call(applicationLink.frmLangage);
}
