/*
 * Exercises the ways the program can end and checks what the user is asked, what reaches the disk
 * and whether the program really goes. Each test sets global state such as BaseModifiee or
 * GLCheminBase, queues replies in Modal, calls Quitter or something that leads to it, then reads
 * programmeTermine, the settings store and the files. Replies must be queued before the call,
 * because the windows open and are answered inside it. Quitter(0) lets the state decide what to
 * ask, while Quitter(-1) ends without a question even when changes are pending.
 */
#include "StartupFixture_test.h"
#include "core/WheelCtl.h"
#include "platform/ZlibTool.h"
#include "store/Fichier.h"
#include "store/FichierParcours.h"
#include "store/MotDePasse.h"
#include "store/Sauvegarde.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {
// Drives a quit window: shows it, clicks one of its buttons, and gives back
// what the window ended with (0 while it is still open).
Modal::DialogHandler clique(const QString &bouton, std::function<void(QDialog &)> ensuite = {})
{
    // Both arguments are captured by value, because the handler runs later, when the queued window
    // opens, and clique's references may be gone by then.
    return [bouton, ensuite](QDialog &d) {
        d.show();
        QTest::mouseClick(d.findChild<QAbstractButton *>(bouton), Qt::LeftButton);
        // Without a follow-up step the std::function is empty; calling it unchecked would throw
        // std::bad_function_call.
        if (ensuite)
            ensuite(d);
        // Read after ensuite, so a second click made there counts: cmdSauver may leave the result
        // at 0 and cmdContinuer, clicked in ensuite, then ends the window.
        return d.result();
    };
}
} // namespace

TEST_F(Demarrage, QuitAsksWhatTheStateCallsForAndWritesOnlyWhenItGoes)
{
    struct Cas
    {
        // Both are flags where -1 means changed and 0 means nothing to save.
        int16_t base, parcours;
        int32_t confirmer;
        // An empty fenetre means that no window may open at all.
        QString fenetre, bouton;
        bool quitte;
    };
    const QString sauvegarde = QStringLiteral("frmGLDemandeEnregistrementQuitter");
    const QString confirmation = QStringLiteral("frmGLQuitter");
    // Either flag at -1 brings the save question, even with confirmer at 0 as in the second row.
    // The plain confirmation needs both flags at 0 and confirmer at 1. With all three at 0 the
    // program goes without a window.
    const Cas cas[] = {
        {-1, 0, 1, sauvegarde, QStringLiteral("cmdContinuer"), false},
        {-1, 0, 0, sauvegarde, QStringLiteral("cmdNon"), true},
        // Only the reference lists changed: still the save question.
        {0, -1, 1, sauvegarde, QStringLiteral("cmdNon"), true},
        {0, 0, 1, confirmation, QStringLiteral("cmdContinuer"), false},
        {0, 0, 1, confirmation, QStringLiteral("cmdQuitter"), true},
        {0, 0, 0, QString(), QString(), true},
    };
    for (const Cas &c : cas) {
        // Each row needs a clean start: the third row ends the program and writes "Deutsch", yet
        // the fourth expects a running program and no stored language.
        remiseAZero();
        Modal::clearAnswers();
        BaseModifiee = c.base;
        GLParcoursModifie = c.parcours;
        GLConfirmQuitter = c.confirmer;
        GLLangage = QStringLiteral("Deutsch");
        if (!c.fenetre.isEmpty())
            Modal::queueHandler(c.fenetre, clique(c.bouton));

        Quitter(0);

        const std::string nom = (c.fenetre + QLatin1Char(' ') + c.bouton).toStdString();
        // Comparing the whole list also catches a second window opening after the expected one.
        EXPECT_EQ(Modal::shownPrompts(), c.fenetre.isEmpty() ? QStringList() : QStringList{c.fenetre}) << nom;
        EXPECT_EQ(programmeTermine, c.quitte) << nom;
        EXPECT_EQ(GLQuitterConfirme, c.quitte ? -1 : 0) << nom;
        // The settings are written when the program goes, and only then.
        EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("GLLangage")),
                  c.quitte ? QStringLiteral("Deutsch") : QString())
            << nom;
        // The file is expected after each row that quits, also where parcours is 0, so its
        // presence does not depend on that flag.
        EXPECT_EQ(QFileInfo::exists(Paths::userDataFolder() + QStringLiteral("/parcours.dat")), c.quitte) << nom;
    }
}

// The path is cmdSauver, a file name inside the backup folder, the refusal, a second file window
// that is cancelled, and the still open quit window, which cmdContinuer then closes.
TEST_F(Demarrage, SavingANeverSavedFileRefusesTheBackupFolderAndCancellingKeepsTheWindow)
{
    QTemporaryDir archives;
    GLCheminSauvegarde = archives.path();
    BaseModifiee = -1;
    Modal::queueHandler(
        QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdSauver"), [](QDialog &d) {
            // Cancelled: back at the three buttons.
            EXPECT_TRUE(d.isVisible());
            // A result of 0 shows that the failed save has not ended the window; the next click
            // has to do it.
            EXPECT_EQ(d.result(), 0);
            QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("cmdContinuer")), Qt::LeftButton);
        }));
    Modal::queueAnswer(QStringLiteral("SaveFile"), archives.filePath(QStringLiteral("auto.vkd")));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    // SaveFile answers are used in the order queued: first the path in the backup folder, then
    // this empty one, which cancels.
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());

    Quitter(0);

    EXPECT_TRUE(montre(Msg(689)));
    EXPECT_FALSE(programmeTermine);
    EXPECT_EQ(GLQuitterConfirme, 0);
    // Nothing was written, so the changes must still count as unsaved.
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(Demarrage, AForcedQuitWritesTheReferenceFileAndTheSettingsAndRemovesTheHooks)
{
    auto *main = new frmMain;
    QWidget synthese;
    synthese.setObjectName(QStringLiteral("frmSynthese"));
    auto *wheel = new WheelCtl(&synthese);
    wheel->Hook();
    // Counted relative to what is there, as other hooks may exist. At least two are needed for the
    // drop by two below: with avant at 2, none may remain.
    const int avant = nombreHooksMolette();
    ASSERT_GE(avant, 2);
    // With both flags at -1, Quitter(0) would ask the save question; the forced quit must show no
    // window and still write the reference file.
    BaseModifiee = -1;
    GLParcoursModifie = -1;

    Quitter(-1);

    EXPECT_TRUE(programmeTermine);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Paths::userDataFolder() + QStringLiteral("/parcours.dat")));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("CurrentVersion")), versionProgramme());
    EXPECT_EQ(nombreHooksMolette(), avant - 2);
    EXPECT_FALSE(main->isVisible());
}

// A backup still being made when the program ends is finished first: the
// program never leaves it half-written nor without its side file.
TEST_F(Demarrage, TheEndWaitsForTheBackupBeingMade)
{
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("Voiture.vkd"));
    QByteArray octets;
    // Makes a little over a megabyte of varied text, to keep the compression busy while Quitter is
    // called. The product stays within an int: 199999 * 7919 is 1583792081. At i = 13, 102947 %
    // 100003 gives 2944.
    for (int i = 0; i < 200000; ++i)
        octets += QByteArray::number(i * 7919 % 100003) + ';';
    QFile f(base);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
    // Closing flushes the buffered bytes, so the file on disk is complete before the backup is
    // asked for.
    f.close();
    EcrireFichierParcours();
    GLCheminSauvegarde = dossier.filePath(QStringLiteral("archives"));
    QDir().mkpath(GLCheminSauvegarde);
    GLNomBase = QStringLiteral("Voiture.vkd");
    Backup = 1;
    SauvegardeCompressee(base, octets);
    Quitter(-1);
    Backup = 0;

    // The backup's name comes from the file name and the day, so it can be rebuilt here without
    // asking the backup code.
    const QString sauvegarde = NomSauvegarde(GLNomBase, QDate::currentDate());
    EXPECT_TRUE(QFileInfo::exists(sauvegarde + QStringLiteral(".dat")));
    ZlibTool zlib;
    zlib.InputFile = sauvegarde;
    zlib.OutputFile = dossier.filePath(QStringLiteral("relue"));
    // Unpacking and comparing every byte proves the backup whole; the file merely existing would
    // not show a truncated one.
    ASSERT_EQ(zlib.Decompress(), ZlibTool::Ok);
    QFile relue(zlib.OutputFile);
    ASSERT_TRUE(relue.open(QIODevice::ReadOnly));
    EXPECT_EQ(relue.readAll(), octets);
}

TEST_F(Demarrage, AnEndBeforeTheEventLoopRunsLeavesLaterLocalLoopsWorking)
{
    // The start-up can end the program before main() runs the event loop;
    // the waits that come later in this process (a download, a modal
    // window) must still wait for their own end.
    Quitter(-1);
    ASSERT_TRUE(programmeTermine);
    QEventLoop boucle;
    // The zero timer can fire only once the loop runs. The 7 is a value that a loop cut short
    // would not return, so getting it back proves the timer ended the loop.
    QTimer::singleShot(0, &boucle, [&boucle] { boucle.exit(7); });
    EXPECT_EQ(boucle.exec(), 7);
}

TEST_F(Demarrage, ASettingsResetAsksTheSaveQuestionFirst)
{
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Deutsch"));
    SettingsStore::save(QStringLiteral("Position"), QStringLiteral("Top"), 10);
    SettingsStore::save(QStringLiteral("Impression"), QStringLiteral("GLImprimerTout"), true);
    SettingsStore::save(QStringLiteral("DialogBox"), QStringLiteral("initPrinter"), QStringLiteral("initPrinter"));
    // Stays at -1 through all three rounds, since neither Continuer nor Non saves anything, so
    // each round meets the save question again.
    BaseModifiee = -1;

    // Continuer at the save question: nothing is reset.
    Modal::queueHandler(QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdContinuer")));
    reinitialiseReglages();
    EXPECT_FALSE(programmeTermine);
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("GLLangage")), QStringLiteral("Deutsch"));

    // Non, then No to the reset itself: the program goes on.
    Modal::queueHandler(QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdNon")));
    // 7 is the No of a message box and 6, used below, its Yes. The box opens only after the save
    // question has been answered.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 7);
    reinitialiseReglages();
    EXPECT_FALSE(programmeTermine);
    // The Non given to the save question must not linger as a confirmed quit once the reset is
    // declined.
    EXPECT_EQ(GLQuitterConfirme, 0);

    // Non, then Yes: the sections go, the silenced questions stay, the program ends.
    Modal::queueHandler(QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdNon")));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 6);
    reinitialiseReglages();
    EXPECT_TRUE(programmeTermine);
    // An ordinary quit writes the settings. After a reset the end must not do so, or these
    // sections would be filled again from memory.
    for (const char *section : {"Options", "Position", "Impression"})
        EXPECT_TRUE(SettingsStore::allOf(QString::fromLatin1(section)).isEmpty()) << section;
    EXPECT_EQ(SettingsStore::get(QStringLiteral("DialogBox"), QStringLiteral("initPrinter")),
              QStringLiteral("initPrinter"));
}

TEST_F(Demarrage, SauverWritesTheDataFileAndQuitsUnlessTheSaveIsRefused)
{
    QTemporaryDir dossier;
    Backup = 0;
    InitMotDePasseDefaut();
    const QString fichier = dossier.filePath(QStringLiteral("essai.vkd"));

    // Read-only access: the save is refused with its own message, and the
    // program stays open with the changes still to save.
    GLCheminBase = dossier.path();
    // Folder and name are both known, so cmdSauver writes straight to essai.vkd and no SaveFile
    // answer is needed.
    GLNomBase = QStringLiteral("essai.vkd");
    BaseModifiee = -1;
    GLNiveauAcces = 1;
    Modal::queueHandler(
        QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdSauver"), [](QDialog &d) {
            // The refusal leaves the window open, so a second click is needed to close it.
            EXPECT_EQ(d.result(), 0);
            QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("cmdContinuer")), Qt::LeftButton);
        }));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    Quitter(0);
    EXPECT_TRUE(montre(Msg(709) + QStringLiteral("\r\n") + Msg(710)));
    EXPECT_FALSE(programmeTermine);
    EXPECT_FALSE(QFileInfo::exists(fichier));
    EXPECT_EQ(BaseModifiee, -1);

    // With the rights, the file is written and the program ends.
    GLNiveauAcces = 0;
    Modal::queueHandler(QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdSauver")));
    Quitter(0);
    EXPECT_TRUE(programmeTermine);
    EXPECT_TRUE(QFileInfo::exists(fichier));
    // Only a successful write clears the flag; after the refusal above it was still -1.
    EXPECT_EQ(BaseModifiee, 0);
    Backup = 1;
}

// The data file the program holds is free for another program once it ends.
TEST_F(Demarrage, TheEndReleasesTheDataFileItHolds)
{
    QTemporaryDir dossier;
    Backup = 0;
    InitMotDePasseDefaut();
    sauver(dossier.filePath(QStringLiteral("essai.vkd")));
    QLockFile autre(dossier.filePath(QStringLiteral(".essai.vkd.lock")));
    // A stale time of 0 means the lock is never judged abandoned by its age, so tryLock tells only
    // whether someone holds it.
    autre.setStaleLockTime(0);
    // tryLock without a timeout returns at once. It fails here because sauver left the data file
    // locked, and succeeds after Quitter.
    EXPECT_FALSE(autre.tryLock());
    Quitter(-1);
    EXPECT_TRUE(autre.tryLock());
    Backup = 1;
}

// A first save typed without the extension still gives a file that the next
// start opens.
TEST_F(Demarrage, SauverANeverSavedFileAddsTheDataFileExtension)
{
    QTemporaryDir dossier;
    Backup = 0;
    InitMotDePasseDefaut();
    // "Inconnu" and "Vide" together stand for no file yet, which makes cmdSauver ask for a name.
    GLCheminBase = QStringLiteral("Inconnu");
    GLNomBase = QStringLiteral("Vide");
    BaseModifiee = -1;
    Modal::queueHandler(QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdSauver")));
    Modal::queueAnswer(QStringLiteral("SaveFile"), dossier.filePath(QStringLiteral("carnet")));
    Quitter(0);
    EXPECT_TRUE(programmeTermine);
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("carnet.vkd"))));
    // The extension must be part of the name before the file is created: "carnet" becomes
    // "carnet.vkd" and no bare "carnet" is left behind.
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("carnet"))));
    EXPECT_EQ(GLNomBase, QStringLiteral("carnet.vkd"));
    Backup = 1;
}

TEST_F(Demarrage, ClosingTheMainWindowWithUnsavedDataAsksAndCancelKeepsItOpen)
{
    QTemporaryDir dossier;
    Backup = 0;
    InitMotDePasseDefaut();
    GLCheminBase = dossier.path();
    GLNomBase = QStringLiteral("essai.vkd");
    const QString fichier = dossier.filePath(GLNomBase);
    auto *main = new frmMain;
    main->show();
    BaseModifiee = -1;

    // The close box: Continuer keeps the window and the data.
    Modal::queueHandler(QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdContinuer")));
    // false refuses the close, so the window stays; true, further down, lets it go.
    EXPECT_FALSE(main->Form_QueryUnload(false));
    EXPECT_EQ(Modal::shownPrompts(), QStringList{QStringLiteral("frmGLDemandeEnregistrementQuitter")});
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(programmeTermine);
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_FALSE(QFileInfo::exists(fichier));

    // Sauver: the data file is written, then the program ends.
    Modal::queueHandler(QStringLiteral("frmGLDemandeEnregistrementQuitter"), clique(QStringLiteral("cmdSauver")));
    EXPECT_TRUE(main->Form_QueryUnload(false));
    EXPECT_TRUE(programmeTermine);
    EXPECT_TRUE(QFileInfo::exists(fichier));
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_FALSE(main->isVisible());
    Backup = 1;
}

TEST_F(Demarrage, TheMainWindowsLanguageKeyAndSettingsResetReachTheRealWindows)
{
    frmMain main;
    QAction *langue = main.Toolbar1->findChild<QAction *>(QStringLiteral("Langue"));
    ASSERT_NE(langue, nullptr);
    ASSERT_TRUE(langue->isEnabled());
    ASSERT_TRUE(main.mnuRegistre->isEnabled());

    // Queued before trigger(), which opens the window and returns only after it is answered.
    Modal::queueAnswer(QStringLiteral("frmLangage"), int(QDialog::Rejected));
    langue->trigger();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    main.mnuRegistre->trigger();
    // The list holds a window's name for a form but the text for a message box, hence the two
    // kinds of entry. No save question stands between them.
    EXPECT_EQ(Modal::shownPrompts(), (QStringList{QStringLiteral("frmLangage"), Msg(753) + Msg(754)}));
    EXPECT_FALSE(programmeTermine);
}
