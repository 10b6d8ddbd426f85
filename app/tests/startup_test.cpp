/*
 * Runs the program's start-up under varied stored settings and command lines, then looks at which
 * windows were shown, which file is open and whether the program goes on or ends. A test fills
 * SettingsStore, queues answers in Modal and may replace entries of neighbourServices, all before
 * Main is called, because Main reads and uses them as it runs. Files are prepared with the real
 * save code, and memory is cleared before the start so that what appears afterwards comes from
 * disk. The splash window, the title and the placing of windows on the screen are tested directly,
 * without Main.
 */
#include "StartupFixture_test.h"
#include "app/frmSplash.h"
#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "platform/Ecran.h"
#include "platform/HelpViewer.h"
#include "store/Fichier.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The notice of a small screen, when the test's screen is one.
void ecranSuffisant()
{
    // Queued only if the notice will come: on a larger screen the spare answer would go to another
    // message box and shift the replies.
    if (!GLEcranSuffisant(1024, 768))
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
}
} // namespace

// With no stored language, the order is the language window, the offer of the example file, the
// main window and the help. The test then quits through the menu, to see that the first choices
// reach the store.
TEST_F(Demarrage, AFirstStartChoosesTheLanguageCreatesTheReferenceFileAndShowsTheMainWindow)
{
    GLLangage.clear();
    QStringList langues;
    // The checks inside run while Main is waiting on this window, the only moment at which they
    // can show that nothing else has opened.
    Modal::queueHandler(QStringLiteral("frmLangage"), [&langues](QDialog &d) {
        // Nothing of the program is on screen yet.
        EXPECT_EQ(mainWindow(), nullptr);
        EXPECT_FALSE(splashVisible());
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("cboLangage"));
        // Collected here and checked after Main, as the combo box belongs to the window and may be
        // gone by then.
        for (int i = 0; i < combo->count(); ++i)
            langues << combo->itemText(i);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Français"));
        EXPECT_FALSE(d.findChild<QLabel *>(QStringLiteral("lblTraducteur"))->isVisible());
        // Only the distance unit is changed: GLUniteDistanceKM must become 1 while GLUniteVolumeL
        // stays 0.
        d.findChild<QRadioButton *>(QStringLiteral("optMille"))->setChecked(true);
        d.show();
        QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        return d.result();
    });
    // The example file is offered; the user declines.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 7);
    ecranSuffisant();

    Main();

    EXPECT_TRUE(langues.contains(QStringLiteral("Français")));
    EXPECT_TRUE(montre(Msg(22)));
    EXPECT_FALSE(programmeTermine);
    EXPECT_EQ(GLLangage, QStringLiteral("Français"));
    EXPECT_EQ(GLUniteDistanceKM, 1);
    EXPECT_EQ(GLUniteVolumeL, 0);
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(splashCharge(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(Paths::userDataFolder() + QStringLiteral("/parcours.dat")));
    EXPECT_EQ(mainWindow()->windowTitle(),
              QStringLiteral("Odomia V") + versionProgramme() + QStringLiteral(" [Vide] "));
    // "Inconnu/Vide" is the folder and name used when no file is open, joined like a real path.
    EXPECT_EQ(AutoLoadValue, QStringLiteral("Inconnu/Vide"));
    EXPECT_EQ(mainWindow()->Panels(3)->text(), QStringLiteral("PDF"));
    // Only the first 16 codes are compared; in the default order the entries after them are 0.
    EXPECT_TRUE(std::equal(ColPlein.begin(), ColPlein.begin() + 16, GLOrdreDefautPlein.begin()));
    // A first run opens the program's help at the page of the changes.
    EXPECT_NE(GLHandleAide, 0);

    // Quitting from the main window: confirmed, settings written.
    Modal::queueHandler(QStringLiteral("frmGLQuitter"), [](QDialog &d) {
        d.show();
        QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("cmdQuitter")), Qt::LeftButton);
        return d.result();
    });
    // The menu takes the same road as Quitter(0): nothing is modified, so the plain confirmation
    // opens and not the save question.
    mainWindow()->mnuQuitter_Click();
    EXPECT_TRUE(programmeTermine);
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("GLUniteDistanceKM")), QStringLiteral("1"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("AutoLoadValue")),
              QStringLiteral("Inconnu/Vide"));
    // The help opened by the first start must be closed when the program ends.
    EXPECT_EQ(GLHandleAide, 0);
}

TEST_F(Demarrage, ALaterStartOfTheSameVersionAsksNothing)
{
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    // A stored version equal to the running one is what marks this as a later start; the help then
    // stays closed.
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), QStringLiteral("Inconnu/Vide"));
    ecranSuffisant();

    Main();

    EXPECT_FALSE(programmeTermine);
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(GLHandleAide, 0);
    // Only this window is ruled out, since a small screen may still add its own notice to the
    // list.
    EXPECT_FALSE(Modal::shownPrompts().contains(QStringLiteral("frmLangage")));
}

TEST_F(Demarrage, AFailingStepIsReportedWithItsNumberAndNothingIsLeftWithoutAWayOut)
{
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    // Makes one step of the start-up fail in the way a bad index would, without needing damaged
    // data.
    neighbourServices.InitMonnaies = [] { throw VbError(VbErr::kSubscriptOutOfRange); };
    QString rapport;
    // The text is read while the box is open. rapport is captured by reference and outlives the
    // call to Main, so it can be checked afterwards.
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [&rapport](QDialog &d) {
        rapport = d.findChild<QLabel *>(QStringLiteral("lblMsg"))->text();
        return 1;
    });

    Main();

    // The report names the procedure, its module and the number of the step that failed, which is
    // how a user's report can be traced to the code.
    EXPECT_TRUE(rapport.contains(QStringLiteral("Main (Module MOD_MAIN) ligne 470"))) << rapport.toStdString();
    // Before the main window loads, the program ends.
    EXPECT_EQ(mainWindow(), nullptr);
    // With no main window there would be nothing left to close, so the error must end the program
    // rather than only be reported.
    EXPECT_TRUE(programmeTermine);
}

TEST_F(Demarrage, AProgramEndedByTheVersionCheckStopsTheStartUp)
{
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), QStringLiteral("Inconnu/Vide"));
    bool message = false;
    // Ends the program from inside the start-up, as a version check that decides to stop would do.
    neighbourServices.checkVersion = [] {
        GLQuitterConfirme = -1;
        Quitter(GLQuitterConfirme);
    };
    // This step comes after the version check, so the flag shows whether Main went on although the
    // program had ended.
    neighbourServices.checkMessage = [&message] { message = true; };
    ecranSuffisant();

    Main();

    EXPECT_TRUE(programmeTermine);
    EXPECT_FALSE(message);
}

TEST_F(Demarrage, ARememberedFileInTheBackupFolderMustBeSavedElsewhereOrIsClosed)
{
    QTemporaryDir archives;
    GLCheminSauvegarde = archives.path();
    // The remembered file lies directly in the backup folder, which is the conflict under test.
    AutoLoadValue = archives.filePath(QStringLiteral("auto.vkd"));
    GLNomBase = QStringLiteral("auto.vkd");
    GLCheminBase = archives.path();
    frmMain main;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    // Save As in the backup folder itself is refused, then cancelled.
    Modal::queueAnswer(QStringLiteral("SaveFile"), archives.filePath(QStringLiteral("copie.vkd")));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    // The four replies follow the windows in order: the first notice, the name in the backup
    // folder, its refusal, and this empty name as a cancel.
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());

    conflitDossierSauvegarde();

    EXPECT_EQ(Modal::shownPrompts().first(), Msg(690));
    EXPECT_TRUE(montre(Msg(689)));
    EXPECT_EQ(GLNomBase, QStringLiteral("Vide"));
    EXPECT_EQ(GLCheminBase, QStringLiteral("Inconnu"));
    // The file is closed, not left open with pending changes, so a later quit has nothing to ask
    // about it.
    EXPECT_EQ(BaseModifiee, 0);
    // The remembered path is cleared too; otherwise the next start would open the same file and
    // meet the conflict again.
    EXPECT_EQ(AutoLoadValue, QStringLiteral("Inconnu/Vide"));
}

TEST_F(Demarrage, TheSplashWindowFadesInStepByStep)
{
    struct Cas
    {
        int32_t chargement;
        // The opacity after loading, after an empty message and an empty percentage, and after one
        // more message.
        int16_t charge, apresEtiquettes, apresMessage;
    };
    // With chargement at 0 the opacity goes from 150 up by 16 and then by 15. With 1 it starts at
    // 50 and gains only 2 and then 1.
    for (const Cas c : {Cas{0, 150, 166, 181}, Cas{1, 50, 52, 53}}) {
        GLAfficheChargementSplash = c.chargement;
        frmSplash *splash = chargeSplash();
        EXPECT_EQ(splash->alpha, c.charge);
        splash->setMessage(QString());
        splash->setPourcent(QString());
        EXPECT_EQ(splash->alpha, c.apresEtiquettes);
        splash->setMessage(QStringLiteral("Chargement"));
        EXPECT_EQ(splash->alpha, c.apresMessage);
        // Even at one unit a call, 53 needs 202 calls to reach 255, so 300 go past the top and
        // show that the opacity stops there. The last call has i = 299 and leaves "99 %".
        for (int i = 0; i < 300; ++i)
            AfficheSplashPourcent(static_cast<int16_t>(i % 100));
        EXPECT_EQ(splash->alpha, 255);
        EXPECT_EQ(splash->lblPourcent->text(), QStringLiteral("99 %"));
        // Unloaded so that the next case loads a new window with its own starting opacity.
        dechargeSplash();
        EXPECT_EQ(splashCharge(), nullptr);
    }
    GLAfficheChargementSplash = 0;
    // A message loads the window, hidden, when it is not loaded.
    AfficheSplashMessage(QStringLiteral("Lecture"));
    ASSERT_NE(splashCharge(), nullptr);
    EXPECT_FALSE(splashVisible());
    EXPECT_EQ(splashCharge()->lblMessage->text(), QStringLiteral("Lecture"));
}

TEST_F(Demarrage, TheSplashFadeLetsStartUpGoOn)
{
    GLAfficheChargementSplash = 0;
    frmSplash *splash = chargeSplash();
    splash->show();
    // The fade returns at once and runs from the event loop; the labels go
    // on raising the opacity meanwhile.
    fonduSplash(150);
    EXPECT_TRUE(splash->enFondu());
    AfficheSplashMessage(QStringLiteral("Lecture"));
    // This is the starting 150 plus the 16 of the labels, so the fade has not yet added anything
    // of its own.
    EXPECT_EQ(splash->alpha, 166);
    QElapsedTimer attente;
    attente.start();
    // The fade moves only while events are processed. Short turns of 20 ms let the condition be
    // checked often, and the limit of 10 seconds keeps a stuck fade from hanging the test.
    while (splash->enFondu() && !attente.hasExpired(10000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(splash->enFondu());
    // Unloaded during a fade, the window takes its fade with it.
    fonduSplash(150);
    dechargeSplash();
    // Delivers what the fade may have left waiting, which must not reach the window that is gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(splashCharge(), nullptr);
}

TEST_F(Demarrage, TheTitleNamesTheOpenFileAndRewritesTheRememberedPath)
{
    frmMain main;
    GLTitreVersion = QStringLiteral("Odomia V4.4.0");
    GLCheminBase = QStringLiteral("/home/moi");
    // The dots inside the name are there on purpose: only the last extension may be dropped, so
    // the title shows "ma.base.2024".
    GLNomBase = QStringLiteral("ma.base.2024.vkd");
    updateTitre();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Odomia V4.4.0 [ma.base.2024] "));
    // Unlike the title, the remembered path keeps the extension, since the next start has to open
    // that file.
    EXPECT_EQ(AutoLoadValue, QStringLiteral("/home/moi/ma.base.2024.vkd"));
    message(QStringLiteral("Tri en cours"));
    EXPECT_EQ(main.Panels(8)->text(), QStringLiteral("Tri en cours"));
}

TEST_F(Demarrage, AFileNamedOnTheCommandLineIsOpenedEvenWithAutomaticLoadingOff)
{
    QTemporaryDir dossier;
    Backup = 0;
    InitMotDePasseDefaut();
    const QString fichier = dossier.filePath(QStringLiteral("ligne de commande.vkd"));
    GLCheminBase = dossier.path();
    sauver(fichier);
    ASSERT_TRUE(QFileInfo::exists(fichier));
    // Empties the records in memory, so the file must really be read again by Main.
    resetRecordStore();
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoad"), QStringLiteral("0"));
    // A decoy: the file from the command line must win over the remembered one.
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), QStringLiteral("/ailleurs.vkd"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("ControleEntretien"), QStringLiteral("0"));
    // With these two settings at 0 the start needs no answer beyond the possible screen notice.
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLRechercheInconnu"), QStringLiteral("0"));
    ecranSuffisant();

    Main(QStringList{fichier});

    EXPECT_FALSE(programmeTermine);
    EXPECT_EQ(GLNomBase, QStringLiteral("ligne de commande.vkd"));
    EXPECT_EQ(GLCheminBase, dossier.path());
    // Naming a file turns automatic loading back on and replaces the remembered path, so the next
    // start opens the same file.
    EXPECT_EQ(AutoLoad, 1);
    EXPECT_EQ(AutoLoadValue, fichier);
    EXPECT_EQ(mainWindow()->windowTitle(),
              QStringLiteral("Odomia V") + versionProgramme() + QStringLiteral(" [ligne de commande] "));
    Backup = 1;
}

TEST_F(Demarrage, ASaveAsOutOfTheBackupFolderKeepsTheFileOpenThere)
{
    QTemporaryDir archives;
    QTemporaryDir ailleurs;
    Backup = 0;
    InitMotDePasseDefaut();
    GLCheminSauvegarde = archives.path();
    AutoLoadValue = archives.filePath(QStringLiteral("auto.vkd"));
    frmMain main;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    // The same file name in another folder: it is the folder that decides whether the save is
    // accepted.
    Modal::queueAnswer(QStringLiteral("SaveFile"), ailleurs.filePath(QStringLiteral("auto.vkd")));

    conflitDossierSauvegarde();

    EXPECT_EQ(GLCheminBase, ailleurs.path());
    EXPECT_EQ(GLNomBase, QStringLiteral("auto.vkd"));
    EXPECT_TRUE(QFileInfo::exists(ailleurs.filePath(QStringLiteral("auto.vkd"))));
    EXPECT_EQ(BaseModifiee, 0);
    Backup = 1;
}

TEST_F(Demarrage, AHiddenStartWithNothingDueEndsWithoutShowingTheMainWindow)
{
    QTemporaryDir dossier;
    const QString fichier = fichierEnregistre(dossier, QStringLiteral("auto.vkd"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), fichier);
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLancerWindows"), QStringLiteral("1"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLRechercheInconnu"), QStringLiteral("0"));
    // The real due check of the main window runs, with nothing due.
    bool message = false;
    // Replaced to record whether the start went past the due check; it must have ended before this
    // step.
    neighbourServices.checkMessage = [&message] { message = true; };

    Main(QStringLiteral("/HIDE"));

    EXPECT_TRUE(programmeTermine);
    EXPECT_FALSE(message);
    // The main window has to be loaded, as its due check runs, but it must never be shown.
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_FALSE(mainWindow()->isVisible());
    EXPECT_FALSE(splashVisible());
    // Ending a hidden start must not lose the remembered file.
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("AutoLoadValue")), fichier);
    Backup = 1;
}

TEST_F(Demarrage, AHiddenStartThatBooksADueCostSavesItBeforeEnding)
{
    QTemporaryDir dossier;
    Backup = 0;
    InitMotDePasseDefaut();
    const QString fichier = dossier.filePath(QStringLiteral("auto.vkd"));
    GLCheminBase = dossier.path();
    // One vehicle whose oil change fell due on a specific date, booked automatically.
    GLLesEntretiens.assign(3, tLibelle30{});
    GLLesEntretiens[1] = {10, QStringLiteral("Vidange")};
    GLNbEntretiens = 2;
    tVehicule &v = GLLesVehicules[1];
    v.id = 1;
    v.nom = QStringLiteral("Clio");
    v.immatriculation = QStringLiteral("AB-123");
    GLDernierIdVehicule = 1;
    tEntretienVehicule &f = v.frais[1];
    f.idEntretien = 10;
    // -1 switches on the trigger by date, which makes the dates in datesSpecifiques count.
    f.declencheurDate = -1;
    f.automatique = 1;
    f.montant = 80;
    // Three days ago, so the cost is already due whatever day the test runs.
    f.datesSpecifiques[1] = Ole::addDays(Ole::today(), -3);
    sauver(fichier);
    resetRecordStore();
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), fichier);
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLancerWindows"), QStringLiteral("1"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLRechercheInconnu"), QStringLiteral("0"));
    // Main reads the settings and would set Backup to its default of 1, so the 0 set in memory
    // above is not enough.
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("Backup"), QStringLiteral("0"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1); // the count of bookings

    Main(QStringLiteral("/HIDE"));

    EXPECT_TRUE(programmeTermine);
    // Memory is cleared and the file loaded again, so the booking found below was saved and not
    // merely made.
    resetRecordStore();
    charger(fichier, 0);
    // Stops the test here when nothing was booked, because the next lines read entry 0.
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].lignes[1].idEntretien, 10);
    EXPECT_FLOAT_EQ(GLLesReparations[0].montant, 80.0f);
    // The date is used up by the booking; had it stayed, the next start would book the same cost
    // again.
    EXPECT_EQ(GLLesVehicules[1].frais[1].datesSpecifiques[1], 0.0);
    Backup = 1;
}

TEST_F(Demarrage, TheOfferedExampleFileIsOpenedOnYes)
{
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("ControleEntretien"), QStringLiteral("0"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLRechercheInconnu"), QStringLiteral("0"));
    // The Yes to the offer. The queue is served in order, so it must come before the answer to the
    // example's own message.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 6);
    // The example file says it is one.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    ecranSuffisant();

    Main(QString());

    EXPECT_TRUE(montre(Msg(22)));
    EXPECT_EQ(GLNomBase, QStringLiteral("Exemple de consommation.vkd"));
    // Records must have been read; the file name alone would not show that.
    EXPECT_GT(GLNbPleins, 0);
    EXPECT_TRUE(mainWindow()->isVisible());
}

TEST_F(Demarrage, AFileOpenedFromTheMenuIsTheOneOpenedAtTheNextStart)
{
    QTemporaryDir dossier;
    const QString fichier = fichierEnregistre(dossier, QStringLiteral("ouvert.vkd"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    // The last run ended with no data file open.
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), QStringLiteral("Inconnu/Vide"));
    ecranSuffisant();
    Main(QString());
    ASSERT_NE(mainWindow(), nullptr);

    Modal::queueAnswer(QStringLiteral("OpenFile"), fichier);
    mainWindow()->mnuOuvrir_base->trigger();

    // The path is remembered as soon as the file is opened, before any settings are written.
    EXPECT_EQ(AutoLoadValue, fichier);
    EXPECT_EQ(mainWindow()->windowTitle(),
              QStringLiteral("Odomia V") + versionProgramme() + QStringLiteral(" [ouvert] "));
    // Does what the exit does with the settings, without ending the program.
    SauverOptions();
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), QString()), fichier);
    Backup = 1;
}

// A window placed past the screen's edge, or larger than the screen, comes
// back whole onto it.
TEST(Ecran, UneFenetreRevientEntiereSurLEcran)
{
    QWidget fenetre;
    // The part of the screen left free by task bars and docks, which is smaller than the whole
    // screen on many desktops.
    const QRect zone = fenetre.screen()->availableGeometry();
    struct Cas
    {
        QPoint place;
        QSize taille;
    };
    // The first case starts 100 pixels before the right edge with a width of 600, so 499 pixels
    // hang over. The second lies past the top left corner. The third is 200 pixels too large each
    // way, so moving is not enough and it must be made smaller.
    for (const Cas &c : {Cas{{zone.right() - 100, zone.bottom() - 100}, {600, 400}}, Cas{{-300, -200}, {600, 400}},
                         Cas{{10, 10}, zone.size() + QSize(200, 200)}}) {
        fenetre.resize(c.taille);
        fenetre.move(c.place);
        gardeSurEcran(fenetre);
        // contains accepts a window whose edges touch those of the zone, so one that fills it
        // exactly passes.
        EXPECT_TRUE(zone.contains(fenetre.geometry())) << c.place.x() << "," << c.place.y();
    }
}
