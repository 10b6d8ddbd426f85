// The main window under the offscreen platform: loading, tabs, layout,
// progress bar and the data-file commands.
#include "FenetreFixture_test.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>

#include "expenses/ExpensesLink.h"
#include "mainwindow/RecordCommands.h"
#include "platform/Printer.h"
#include "platform/ZebButton6.h"
#include "statistics/StatistiquesLink.h"
#include "store/Fichier.h"
#include "store/MotDePasse.h"
#include "vehicles/VehiculesLink.h"

// Reads the window as it stands just after construction, then changes tab and filter by code, and
// finally builds a second window to see the start-up tab setting take effect.
TEST_F(FenetreTest, ChargementEtOnglets)
{
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 0);
    EXPECT_EQ(mainWindow(), fenetre.get());
    EXPECT_EQ(fenetre->cboVehiculeGroupe->count(), 2);
    EXPECT_EQ(fenetre->cboVehiculeGroupe->currentText(), Msg(544));
    EXPECT_EQ(fenetre->cboAffichageDepenses->text(), Msg(780));
    EXPECT_EQ(fenetre->mnuNouvelle_base->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(fenetre->mnuQuitter->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_TRUE(fenetre->mnuOuvrir_base->isEnabled());
    EXPECT_TRUE(fenetre->mnuStatistiques->isEnabled());
    EXPECT_TRUE(statistiquesLink.frmCouleur);
    EXPECT_TRUE(fenetre->Toolbar1->findChild<QAction *>(QStringLiteral("Statistiques"))->isEnabled());
    EXPECT_FALSE(fenetre->iconeXP(20).isNull());
    EXPECT_EQ(fenetre->findChild<QAction *>(QStringLiteral("mnuEnregistrer_base_sous")),
              fenetre->mnuEnregistrer_base_sous);
    // The store reaches the window through its link.
    EXPECT_EQ(mainWindowLink.cbovehicule, fenetre->cbovehicule);
    // The text goes through the link's hook, not the window pointer, so finding it in panel 8
    // shows that the loaded window has connected the hook to its status bar.
    MainWindowLink::call(mainWindowLink.message, QStringLiteral("Lecture..."));
    EXPECT_EQ(fenetre->StatusBar1->panelText(8), QStringLiteral("Lecture..."));

    // The third tab has no records to insert or copy, so those commands go grey while Modify stays
    // available; going back to tab 0 must enable the fill-up insertion but not the expense one.
    fenetre->TabClasseur->setCurrentIndex(2);
    for (QAction *a : {fenetre->mnuIncererPlein, fenetre->mnuIncererDepense, fenetre->mnuIncererRecette,
                       fenetre->mnuInverserDepenseRecette, fenetre->mnuCopier, fenetre->mnuDefinirFraisPeriodique})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(fenetre->mnuModifier->isEnabled());
    // isVisibleTo tells whether the control would show if the window did, so the check holds even
    // when the window itself is not on screen.
    EXPECT_FALSE(fenetre->cboAffichage->isVisibleTo(fenetre.get()));
    fenetre->TabClasseur->setCurrentIndex(0);
    EXPECT_TRUE(fenetre->mnuIncererPlein->isEnabled());
    EXPECT_FALSE(fenetre->mnuIncererDepense->isEnabled());
    EXPECT_EQ(fenetre->cboAffichage->count(), 3);

    // The display filter's mode is kept and its controls shown; the grid waits for the refresh.
    fenetre->cboAffichage->setCurrentIndex(2);
    // The handler is called by hand because a QComboBox emits its activated signal for a user's
    // choice, not for setCurrentIndex.
    fenetre->cboAffichage_click();
    EXPECT_EQ(GLAfficherPlein, 2);
    // Stops the test here if the date control was never created, since the next lines dereference
    // it.
    ASSERT_NE(fenetre->ZebCbDateAffichage[1], nullptr);
    EXPECT_TRUE(fenetre->ZebCbDateAffichage[1]->isVisibleTo(fenetre.get()));
    EXPECT_EQ(fenetre->ZebCbDateAffichage[1]->property("Value").toDouble(), GLDateFinPleinAfficher);
    fenetre->cboAffichage->setCurrentIndex(1);
    fenetre->cboAffichage_click();
    EXPECT_EQ(GLAfficherPlein, 1);
    EXPECT_FALSE(fenetre->ZebCbDateAffichage[1]->isVisibleTo(fenetre.get()));
    EXPECT_TRUE(fenetre->txtAffichageDernier->isVisibleTo(fenetre.get()));
    // The filter mode is a global that outlives the window, so it goes back to 0 before another
    // window is built.
    GLAfficherPlein = 0;

    // Any value but 1 opens the notebook on the expense tab.
    fenetre.reset();
    // The new window already shows the chosen tab when its constructor returns, so the setting
    // must be in place before make_unique. The old window is destroyed first so that two never
    // exist together.
    GLClasseurDefautPlein = 0;
    fenetre = std::make_unique<frmMain>();
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 1);
    EXPECT_TRUE(fenetre->mnuIncererDepense->isEnabled());
    GLClasseurDefautPlein = 1;
}

TEST_F(FenetreTest, DispositionEtProgression)
{
    fenetre->show();
    // Asks for less than the minimum, which the window must enforce. The bounds are in twips, 1440
    // to the inch: at 96 dots per inch, 11505 by 7080 makes 767 by 472 pixels.
    fenetre->resize(300, 200);
    EXPECT_GE(fenetre->width(), px(11505));
    EXPECT_GE(fenetre->height(), py(7080));
    fenetre->resize(1000, 700);
    // Pending layout and resize events have to be delivered before geometry is read, otherwise the
    // old positions could be measured.
    QApplication::processEvents();
    const QRect grille = fenetre->MSFlexGridCarnet->geometry();
    EXPECT_GT(grille.width(), 500);
    EXPECT_GT(grille.height(), 200);
    // The grid's geometry is relative to the page that holds it, so its bottom edge is mapped to
    // window coordinates before it is compared with the status bar.
    EXPECT_LE(fenetre->MSFlexGridCarnet->mapTo(fenetre.get(), QPoint(0, grille.height())).y(),
              fenetre->StatusBar1->y());

    fenetre->UpdateProgress(40);
    EXPECT_EQ(fenetre->picProgress->value(), 40);
    // Values outside 0 to 100 are ignored, not clamped: after 150 and -1 the bar still shows 40,
    // and no error message appears.
    fenetre->UpdateProgress(150);
    fenetre->UpdateProgress(-1);
    EXPECT_EQ(fenetre->picProgress->value(), 40);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

// A round trip: tables are filled and saved by the store, emptied, reopened through the menu,
// changed, saved from the toolbar and read back. The last step merges a file that does not exist.
TEST_F(FenetreTest, OuvreAfficheBasculeEtEnregistre)
{
    // A data file written by the store from tables filled here.
    InitMotDePasseDefaut();
    // With these three options off, the only answers the test has to queue are for the file
    // dialogs and the message about the absent file. They go back to 1 at the end.
    Backup = 0;
    ControleEntretien = 0;
    GLRechercheInconnu = 0;
    donnees();
    RempliListeVehicules();
    const QString chemin = dossier.filePath(QStringLiteral("voitures.vkd"));
    sauver(chemin);
    ASSERT_TRUE(QFile::exists(chemin));
    // Emptying the tables before opening means that the three fill-ups counted afterwards can only
    // come from the file.
    resetRecordStore();
    GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
    RempliListeVehicules();
    RefreshGrille(-1);
    RefreshGrille(0);
    // One row is the header alone, the starting point for the row counts after opening.
    ASSERT_EQ(fenetre->MSFlexGridCarnet->Rows(), 1);

    Modal::queueAnswer(QStringLiteral("OpenFile"), chemin);
    fenetre->mnuOuvrir_base->trigger();
    EXPECT_EQ(GLIgnorerFocusVehicule, -1);
    EXPECT_EQ(fenetre->StatusBar1->panelText(8), QString());
    EXPECT_EQ(GLNomBase, QStringLiteral("voitures.vkd"));
    EXPECT_EQ(GLNbPleins, 3);
    // Three fill-ups and the header make 4 rows; in the expense grid, two expenses and the header
    // make 3.
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 4);
    EXPECT_EQ(fenetre->MSFlexGridReparation->Rows(), 3);
    EXPECT_EQ(fenetre->MSFlexGridCarnet->TextMatrix(3, 1), QStringLiteral("3"));
    EXPECT_EQ(fenetre->MSFlexGridCarnet->TextMatrix(2, colonneGrillePlein(3)), QStringLiteral("Kangoo"));
    // A rebuild hides the grids while it works, so they must be shown again afterwards and the
    // progress bar put away. isHidden reads the widget's own flag, whatever the state of the
    // window.
    EXPECT_FALSE(fenetre->MSFlexGridCarnet->isHidden());
    EXPECT_TRUE(fenetre->picProgress->isHidden());
    EXPECT_TRUE(fenetre->windowTitle().contains(QStringLiteral("voitures")));

    fenetre->TabClasseur->setCurrentIndex(1);
    EXPECT_EQ(fenetre->cboAffichage->itemText(0), Msg(835, Msg(271)));

    // Save writes the open file again; the store reads back what it wrote.
    GLLesPleins[0].quantite = 12.5f;
    // -1 marks the data as modified and 0 as saved; the toolbar's save must bring it back to 0.
    BaseModifiee = -1;
    // Other tests look at the calls recorded in sauvegardes; here the hook runs the store's own
    // save, so that the new quantity really reaches the file.
    fenetre->sauverFichier = [](const QString &c) { sauver(c); };
    fenetre->Toolbar1_ButtonClick(QStringLiteral("Enregistrer"));
    EXPECT_EQ(BaseModifiee, 0);
    // Without this reset, the 12.5 read below could be the value still in memory instead of the
    // one in the file.
    resetRecordStore();
    charger(chemin, 0);
    ASSERT_EQ(GLNbPleins, 3);
    EXPECT_FLOAT_EQ(GLLesPleins[0].quantite, 12.5f);

    // A name that does not exist: message 28, nothing loaded.
    Modal::queueAnswer(QStringLiteral("OpenFile"), dossier.filePath(QStringLiteral("absent.vkd")));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    fenetre->mnuFusionner->trigger();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(28, dossier.filePath(QStringLiteral("absent.vkd"))));
    // The three records are those charger has just read: the failed merge neither adds to them nor
    // clears them.
    EXPECT_EQ(GLNbPleins, 3);
    Backup = 1;
    ControleEntretien = 1;
    GLRechercheInconnu = 1;
}

// Walks through the answers to the question about unsaved changes: cancel, save but give up in the
// file dialog, save for good, and discard.
TEST_F(FenetreTest, DonneesModifieesAvantOuvrirOuNouvelle)
{
    BaseModifiee = -1;
    // Annuler: nothing happens.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Cancel);
    // No file answer is queued here, because Cancel must end the command before the open dialog is
    // reached.
    fenetre->mnuOuvrir_base->trigger();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(163));

    // Oui, but the save is cancelled: the data stay, no file is asked for.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    // An empty path is how a cancelled file dialog answers. The data are then still unsaved, so
    // opening must stop there and no save may be recorded.
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    fenetre->mnuOuvrir_base->trigger();
    EXPECT_TRUE(sauvegardes.empty());

    // Oui and a save that works: the open dialog follows.
    effetSauvegarde = [](const QString &) { BaseModifiee = 0; };
    // The effect set above plays the part of a successful save by returning BaseModifiee to 0,
    // which lets the command go on to the open dialog. That one is cancelled, so nothing is
    // loaded.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("SaveFile"), dossier.filePath(QStringLiteral("a.vkd")));
    Modal::queueAnswer(QStringLiteral("OpenFile"), QString());
    fenetre->mnuOuvrir_base->trigger();
    EXPECT_EQ(sauvegardes.size(), 1u);

    // Non drops the changes and goes on.
    BaseModifiee = -1;
    // Fills the tables so that the count of 0 below shows the new data file has really emptied
    // them.
    donnees();
    // Answers under one name are used in the order queued: this No discards the changes, the next
    // one declines the first vehicle.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No); // NouvelleBase offers a first vehicle
    fenetre->mnuNouvelle_base->trigger();
    EXPECT_EQ(GLNbPleins, 0);
    EXPECT_EQ(GLNomBase, QStringLiteral("Vide"));
    EXPECT_TRUE(Modal::shownPrompts().contains(Msg(166)));
}

TEST_F(FenetreTest, EnregistrerSous)
{
    GLCheminSauvegarde = dossier.filePath(QStringLiteral("archives"));
    const QString existant = dossier.filePath(QStringLiteral("existe.vkd"));
    QFile fichier(existant);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("garde");
    fichier.close();

    // The backup folder is refused; an existing file is asked about, and a
    // No brings the dialog back; cancelling then ends silently.
    Modal::queueAnswer(QStringLiteral("SaveFile"), GLCheminSauvegarde + QStringLiteral("/x.vkd"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    Modal::queueAnswer(QStringLiteral("SaveFile"), existant);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    // A single call uses all five answers: backup folder, its refusal, the existing file, No to
    // replacing it, then an empty path that ends the loop without a save.
    fenetre->mnuEnregistrer_base_sous_Click();
    EXPECT_TRUE(sauvegardes.empty());
    EXPECT_TRUE(Modal::shownPrompts().contains(Msg(689)));
    EXPECT_TRUE(Modal::shownPrompts().contains(GMsg(3, existant)));
    EXPECT_EQ(fenetre->StatusBar1->panelText(8), QString());

    // Oui replaces it through the save itself: the file is never deleted first.
    Modal::queueAnswer(QStringLiteral("SaveFile"), existant);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    // The check runs inside the save, the one moment when a file deleted beforehand would be
    // noticed. The count of one save below proves that it ran.
    effetSauvegarde = [](const QString &chemin) { EXPECT_TRUE(QFile::exists(chemin)); };
    fenetre->mnuEnregistrer_base_sous_Click();
    ASSERT_EQ(sauvegardes.size(), 1u);
    EXPECT_EQ(sauvegardes[0].chemin, existant);
}

// A name typed without the data files' extension gets it: the file saved is
// one that opening accepts, and the replace question is about that file.
TEST_F(FenetreTest, EnregistrerSousSansExtension)
{
    const QString existant = dossier.filePath(QStringLiteral("carnet.vkd"));
    QFile fichier(existant);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();

    // "carnet" becomes "carnet.vkd", which exists, so one replace question comes up. "neuf.txt"
    // gets the extension added after its own, giving "neuf.txt.vkd"; that file is new and needs no
    // answer.
    Modal::queueAnswer(QStringLiteral("SaveFile"), dossier.filePath(QStringLiteral("carnet")));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("SaveFile"), dossier.filePath(QStringLiteral("neuf.txt")));
    fenetre->mnuEnregistrer_base_sous_Click();
    fenetre->mnuEnregistrer_base_sous_Click();
    EXPECT_TRUE(Modal::shownPrompts().contains(GMsg(3, existant)));
    ASSERT_EQ(sauvegardes.size(), 2u);
    EXPECT_EQ(sauvegardes[0].chemin, existant);
    EXPECT_EQ(sauvegardes[1].chemin, dossier.filePath(QStringLiteral("neuf.txt.vkd")));
}

// The next dialog starts from the file saved, extension included: Enter
// there opens it.
TEST_F(FenetreTest, OuvrirProposeLeFichierEnregistreSousSansExtension)
{
    Modal::queueAnswer(QStringLiteral("SaveFile"), dossier.filePath(QStringLiteral("MonCarnet")));
    fenetre->mnuEnregistrer_base_sous_Click();
    ASSERT_EQ(sauvegardes.size(), 1u);
    Modal::queueAnswer(QStringLiteral("OpenFile"), QString());
    fenetre->mnuOuvrir_base->trigger();
    // The dialog was cancelled, but the path it was offered is kept and must be the completed
    // name, not the one typed.
    EXPECT_EQ(Modal::lastFileDialogStart(), dossier.filePath(QStringLiteral("MonCarnet.vkd")));
}

TEST_F(FenetreTest, ConfigurationDeLImprimante)
{
    const QString avant = fenetre->StatusBar1->panelText(3);
    // Rejecting the print dialog must leave the printer panel as it was; accepting it further down
    // writes the current printer's name there and in the tooltip.
    Modal::queueHandler(QStringLiteral("PrintDialog"), [](QDialog &) { return int(QDialog::Rejected); });
    fenetre->StatusBar1_PanelClick(3);
    EXPECT_EQ(fenetre->StatusBar1->panelText(3), avant);

    Modal::queueHandler(QStringLiteral("PrintDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    fenetre->mnuMise_en_page->trigger();
    EXPECT_EQ(fenetre->StatusBar1->panelText(3), printer().DeviceName());
    EXPECT_EQ(fenetre->StatusBar1->panelToolTip(3), Msg(34) + printer().DeviceName());
    // Two entries show that the panel click and the menu command both open the print dialog, once
    // each.
    EXPECT_EQ(Modal::shownPrompts(), QStringList({QStringLiteral("PrintDialog"), QStringLiteral("PrintDialog")}));
}

TEST_F(FenetreTest, ActualisationEtFenetreDesVehicules)
{
    donnees();
    RempliListeVehicules();
    // Mode 1 with a count of 1 keeps one fill-up per vehicle: two vehicles and the header give the
    // 3 rows expected below.
    GLAfficherPlein = 1;
    GLNombrePleinAfficher = 1;
    fenetre->cmdActualiserAffichage->click();
    // The newest fill-up of each vehicle.
    EXPECT_EQ(fenetre->MSFlexGridCarnet->Rows(), 3);
    EXPECT_EQ(fenetre->cboAffichage->currentIndex(), 1);
    EXPECT_EQ(fenetre->ignorerFocusDepenses, -1);
    GLAfficherPlein = 0;

    // The handler closes the vehicle window at once, since the test only needs to know that the
    // toolbar key opened it.
    Modal::queueHandler(QStringLiteral("frmVehicule"), [](QDialog &) { return 0; });
    fenetre->Toolbar1_ButtonClick(QStringLiteral("vehicule"));
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("frmVehicule"));
}

TEST_F(FenetreTest, LesFenetresDesDepensesSontBranchees)
{
    // Every hook the expense subsystem offers is set by the loaded window.
    EXPECT_TRUE(fenetresEntree.frmReparation);
    EXPECT_TRUE(fenetresEntree.frmEntretien);
    EXPECT_TRUE(fenetresEntree.frmControleEntretien);
    EXPECT_TRUE(mainWindowLink.controleEntretien);
    EXPECT_TRUE(vehiculesLink.frmEntretien);
    EXPECT_EQ(expensesLink.MSFlexGridReparation, fenetre->MSFlexGridReparation);
    EXPECT_TRUE(expensesLink.rempliLigneGrilleReparation);
    for (QAction *a : {fenetre->mnuReparation, fenetre->mnuRecette, fenetre->mnuControleEntretiens})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (const char *cle : {"Dépense", "Recette", "Entretien"}) {
        // The buttons are found by object name, and the accent in "Dépense" needs the UTF-8
        // conversion to match.
        const QAction *a = fenetre->Toolbar1->findChild<QAction *>(QString::fromUtf8(cle));
        ASSERT_NE(a, nullptr) << cle;
        EXPECT_TRUE(a->isEnabled()) << cle;
    }
    // Once the window is gone the grid is no longer offered.
    fenetre.reset();
    // The link outlives the window, so a pointer left in it would refer to a destroyed grid; the
    // window has to clear it when it goes.
    EXPECT_EQ(expensesLink.MSFlexGridReparation, nullptr);
}
