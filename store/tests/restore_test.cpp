/*
 * Checks the backup window and the functions behind it on real files in a test folder: the purge
 * plan, the list and its sort, restoring, deleting and purging. Backups come from sauvegarde,
 * which compresses a small source and can add a side file; the window or the free functions then
 * work on them, and the checks read back the files, the list and the prompts shown. Dialogs take
 * their answers from a queue, so the answers are queued before the call that opens them and in the
 * order of the prompts. Global state such as the backup folder, the open database and the access
 * level is set before the window is created.
 */
#include "ReferenceFixture_test.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/ZebButton6.h"
#include "platform/ZlibTool.h"
#include "store/frmRestaurer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A backup of contents under name and date, with its side file.
void sauvegarde(const QString &nom, const QString &date, const QByteArray &contenu, const QList<int16_t> &comptes)
{
    QDir().mkpath(GLCheminSauvegarde);
    // The uncompressed source sits in the backup folder itself, so it has to be removed again
    // below; otherwise fichiersSauvegarde would list it among the backups.
    const QString source = GLCheminSauvegarde + QStringLiteral("/source.tmp");
    ecrisFichier(source, contenu);
    // The name carries the date as eight digits, as in Voiture.vkd_20240305.zlib, which the
    // window's list shows as 05/03/2024.
    const QString cible =
        GLCheminSauvegarde + QLatin1Char('/') + nom + QLatin1Char('_') + date + QStringLiteral(".zlib");
    ZlibTool zlib;
    zlib.InputFile = source;
    zlib.OutputFile = cible;
    // A fatal assertion in a helper leaves this helper and not the test that called it, so the
    // test goes on without the backup.
    ASSERT_EQ(zlib.Compress(), ZlibTool::Ok);
    QFile::remove(source);
    // An empty list of counts means no side file at all, which gives a backup whose version and
    // count columns stay blank in the window.
    if (!comptes.isEmpty())
        EcrireResumeSauvegarde(cible + QStringLiteral(".dat"), QStringLiteral("4.4.0"),
                               static_cast<int32_t>(contenu.size()), comptes);
}

// Reads the column in the order of the rows, so comparing the result with a list checks the sort
// as well as the texts.
QStringList colonne(QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// Matches the date as the list displays it, such as 01/03/2024, not the digits of the file name.
// When no row matches nothing is selected and nothing fails here.
void selectionne(QTreeWidget *list, const QString &nom, const QString &date)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->text(0) == nom && item->text(1) == date)
            item->setSelected(true);
    }
}

QStringList fichiersSauvegarde()
{
    QStringList names = QDir(GLCheminSauvegarde).entryList(QDir::Files);
    // Case is ignored so that the expected lists read alphabetically: parcours.dat comes before
    // Voiture.vkd, where a case-sensitive sort would put the capital V first.
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

TEST_F(ReferenceTest, PlanDePurge)
{
    // The sizes in fichiers feed the totals checked after the loop; trouves counts the dated
    // backups recognised, which can be fewer than the files given.
    struct Cas
    {
        QList<QPair<QString, qint64>> fichiers;
        int trouves;
        QStringList gardes;
        QStringList aSupprimer;
    };
    // In the first case Voiture.vkd has backups of 1 and 5 March, so the older one goes, while
    // parcours.dat keeps its single backup. The .dat side file is neither counted nor listed for
    // deletion, hence three found out of four names.
    const QList<Cas> cas = {
        {{{QStringLiteral("Voiture.vkd_20240301.zlib"), 100},
          {QStringLiteral("Voiture.vkd_20240305.zlib"), 120},
          {QStringLiteral("parcours.dat_20240305.zlib"), 50},
          {QStringLiteral("Voiture.vkd_20240301.zlib.dat"), 22}},
         3,
         {QStringLiteral("Voiture.vkd_20240305.zlib"), QStringLiteral("parcours.dat_20240305.zlib")},
         {QStringLiteral("Voiture.vkd_20240301.zlib")}},
        // Names too short to carry a date are no dated backups: left alone.
        {{{QStringLiteral("a.zlib"), 1},
          {QStringLiteral("x_1.zlib"), 1},
          {QStringLiteral("Moto.vkd_20230101.zlib"), 5}},
         1,
         {QStringLiteral("Moto.vkd_20230101.zlib")},
         {}},
        {{}, 0, {}, {}},
    };
    // The last case is an empty folder, which must give an empty plan.
    for (const Cas &c : cas) {
        const PlanPurge plan = planifiePurge(c.fichiers);
        EXPECT_EQ(plan.trouves, c.trouves);
        EXPECT_EQ(plan.gardes, c.gardes);
        EXPECT_EQ(plan.aSupprimer, c.aSupprimer);
    }
    const PlanPurge plan = planifiePurge(cas[0].fichiers);
    // 100 + 120 + 50: the 22 bytes of the side file are left out.
    EXPECT_EQ(plan.tailleTotale, 270);
    // 120 + 50, the two backups kept; the difference of 100 from the total is what the purge would
    // free.
    EXPECT_EQ(plan.tailleGardes, 170);
}

TEST_F(ReferenceTest, ListeDesSauvegardesEtTri)
{
    // The side files hold more numbers than the list shows, and the name of the file saved decides
    // which are used: a .vkd shows the first three, here 2, 150 and 40, parcours.dat the fifth and
    // sixth, here 45 and 44, and notes.txt none, not even the version.
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240305"), "v2", {2, 150, 40, 1, 3});
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20231220"), "v1", {});
    sauvegarde(QStringLiteral("parcours.dat"), QStringLiteral("20240101"), "p", {6, 4, 4, 4, 45, 44, 0, 0});
    sauvegarde(QStringLiteral("notes.txt"), QStringLiteral("20240202"), "n", {1, 2, 3, 4, 5});
    frmRestaurer window;
    window.Tag = QStringLiteral("RESTAURE");
    QTreeWidget *list = window.lstRestaure;
    ASSERT_EQ(list->topLevelItemCount(), 4);
    // The (+) mark on the name column shows that the list opens sorted by it in ascending order.
    EXPECT_EQ(list->headerItem()->text(0), Msg(660) + QStringLiteral(" (+)"));
    EXPECT_EQ(window.LabelInfo->text(), Msg(838, GLCheminSauvegarde));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Rows are recognised by name, then by date for the two Voiture.vkd backups, so these checks
    // do not depend on the order of the list.
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // Column 3 is left out of the comparison, so a change in its content would not be noticed
        // here.
        const QStringList ligne = {item->text(0), item->text(1), item->text(2), item->text(4),
                                   item->text(5), item->text(6), item->text(7), item->text(8)};
        // The version comes back padded with spaces to eight characters, which the expected text
        // has to include.
        if (item->text(0) == QLatin1String("parcours.dat"))
            EXPECT_EQ(ligne, (QStringList{"parcours.dat", "01/01/2024", "4.4.0   ", "45", "44", "", "", ""}));
        else if (item->text(0) == QLatin1String("notes.txt"))
            EXPECT_EQ(ligne, (QStringList{"notes.txt", "02/02/2024", "", "", "", "", "", ""}));
        else if (item->text(1) == QLatin1String("05/03/2024"))
            EXPECT_EQ(ligne, (QStringList{"Voiture.vkd", "05/03/2024", "4.4.0   ", "", "", "2", "150", "40"}));
        else
            EXPECT_EQ(ligne, (QStringList{"Voiture.vkd", "20/12/2023", "", "", "", "", "", ""}));
    }

    // The first click on another column sorts it in ascending order, the second reverses it. The
    // dates must be compared as dates: as text, 01/01/2024 would come before 20/12/2023.
    window.lstRestaure_ColumnClick(1);
    EXPECT_EQ(colonne(list, 1), (QStringList{"20/12/2023", "01/01/2024", "02/02/2024", "05/03/2024"}));
    EXPECT_EQ(list->headerItem()->text(1), Msg(5) + QStringLiteral(" (+)"));
    // The mark has left the name column, so a single column carries it.
    EXPECT_EQ(list->headerItem()->text(0), Msg(660));
    window.lstRestaure_ColumnClick(1);
    EXPECT_EQ(colonne(list, 1), (QStringList{"05/03/2024", "02/02/2024", "01/01/2024", "20/12/2023"}));
    EXPECT_EQ(list->headerItem()->text(1), Msg(5) + QStringLiteral(" (-)"));
}

TEST_F(ReferenceTest, RestaurerLeFichierDeReference)
{
    // The reference file in place, and a backup of another state of it.
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    EcrireFichierParcours();
    // Read before the restore, because these bytes are what the copy of the replaced file is
    // compared with at the end.
    const QByteArray enPlace = lisFichier(CheminLectureParcours());
    sauvegarde(QStringLiteral("parcours.dat"), QStringLiteral("20240101"), "ancien parcours", {});
    // The window must propose this folder in txtRestaure, so it is set before the window is
    // created.
    GLCheminBase = dossierTest();
    GLNomBase = QStringLiteral("Voiture.vkd");
    BaseModifiee = -1;

    frmRestaurer window;
    window.Tag = QStringLiteral("RESTAURE");
    okPour(1); // message 882, once per opening
    // Two activations with a single OK queued: the second must not ask again. The Tag set above
    // chooses the title and hides the delete button.
    window.Form_Activate();
    window.Form_Activate();
    EXPECT_EQ(window.windowTitle(), Msg(669));
    EXPECT_TRUE(window.cmdSupprimer->isHidden());
    EXPECT_EQ(window.txtRestaure->text(), dossierTest());
    // The reference file goes to its own folder whatever the restore folder.
    window.txtRestaure->setText(GLCheminSauvegarde);
    selectionne(window.lstRestaure, QStringLiteral("parcours.dat"), QStringLiteral("01/01/2024"));
    // Two prompts follow: the question whether to restore, answered Yes, then the message giving
    // the result.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    okPour(1);
    window.cmdRestaurer_Click();
    const QStringList vus = Modal::shownPrompts();
    // The question is the last prompt but one, since the result message comes after it.
    EXPECT_TRUE(vus[vus.size() - 2].contains(Msg(663, QStringLiteral("parcours.dat"))));
    EXPECT_EQ(vus.last(), Msg(666));
    EXPECT_EQ(lisFichier(CheminLectureParcours()), QByteArray("ancien parcours"));
    // The file replaced is kept under the name the question gave.
    const QStringList copies = QDir(GetPath(CheminLectureParcours()))
                                   .entryList({QStringLiteral("parcours.dat.") + Msg(665) + QStringLiteral("_*")});
    // Fatal, because copies[0] is read below and would be out of range in an empty list.
    ASSERT_EQ(copies.size(), 1);
    // The question announces the suffix of the copy before the restore is made, so that text and
    // the name really used on disk must agree.
    EXPECT_TRUE(vus[vus.size() - 2].contains(Msg(662, copies[0].mid(QStringLiteral("parcours.dat.").size()))));
    EXPECT_EQ(lisFichier(GetPath(CheminLectureParcours()) + QLatin1Char('/') + copies[0]), enPlace);
    // The restore folder was set to the backup folder above, so a file here would mean that the
    // reference file had followed that field.
    EXPECT_FALSE(QFileInfo::exists(GLCheminSauvegarde + QStringLiteral("/parcours.dat")));
    EXPECT_EQ(GLRestaurationFaite, -1);

    // Nothing overwrites it until the next start.
    GLParcoursModifie = -1;
    // Even with GLParcoursModifie raised, this call must leave the restored file as it is.
    EcrireFichierParcours();
    EXPECT_EQ(lisFichier(CheminLectureParcours()), QByteArray("ancien parcours"));
}

// Every restore keeps the data it replaces in a copy of its own: what the
// file held before the first restore outlives the next ones.
TEST_F(ReferenceTest, ChaqueRestaurationGardeCeQuElleRemplace)
{
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240301"), "sauvegarde 1", {});
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240305"), "sauvegarde 2", {});
    const QString base = dossierTest() + QStringLiteral("/Voiture.vkd");
    ecrisFichier(base, "donnees du jour");
    // A copy named without any date or time. It must survive the restores below, which add their
    // own copies beside it.
    ecrisFichier(base + QLatin1Char('.') + Msg(665), "copie d'une restauration passee");
    // The moment is passed in because it names the copy; fixing it lets two restores fall in the
    // same second at will.
    const auto restaure = [&](const QString &date, const QString &cible, const QDateTime &moment) {
        return RestaureSauvegarde(GLCheminSauvegarde + QStringLiteral("/Voiture.vkd_") + date + QStringLiteral(".zlib"),
                                  cible, moment);
    };
    const QDateTime maintenant = QDateTime::currentDateTime();
    // The copies made in turn hold "donnees du jour", then "sauvegarde 1", then "sauvegarde 2".
    // The first two restores share one moment, so without a distinct name the second copy would
    // clash with the first.
    ASSERT_EQ(restaure(QStringLiteral("20240301"), base, maintenant), ZlibTool::Ok);
    ASSERT_EQ(restaure(QStringLiteral("20240305"), base, maintenant), ZlibTool::Ok);
    ASSERT_EQ(restaure(QStringLiteral("20240305"), base, maintenant.addSecs(1)), ZlibTool::Ok);
    EXPECT_EQ(lisFichier(base), QByteArray("sauvegarde 2"));
    QList<QByteArray> copies;
    // The dot before the star keeps the restored file itself out of the list, leaving its copies.
    for (const QFileInfo &f : QDir(dossierTest()).entryInfoList({QStringLiteral("Voiture.vkd.*")}, QDir::Files))
        copies << lisFichier(f.filePath());
    // Sorted by content, since the names depend on the current time and cannot be written in the
    // expected list.
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (QList<QByteArray>{"copie d'une restauration passee", "donnees du jour", "sauvegarde 1",
                                         "sauvegarde 2"}));

    // A copy is named by the moment of its restore; a second one in the same
    // second gets a name of its own.
    const QString autre = dossierTest() + QStringLiteral("/Autre.vkd");
    ecrisFichier(autre, "autre");
    const QDateTime moment(QDate(2024, 3, 10), QTime(14, 25, 1));
    const QString suffixe = Msg(665) + QStringLiteral("_20240310-142501");
    // Asking for the suffix creates nothing: the name stays free until the restore below uses it,
    // and the next call then answers with -2 added.
    EXPECT_EQ(SuffixeAvantRestauration(autre, moment), suffixe);
    ASSERT_EQ(restaure(QStringLiteral("20240301"), autre, moment), ZlibTool::Ok);
    EXPECT_EQ(SuffixeAvantRestauration(autre, moment), suffixe + QStringLiteral("-2"));
    ASSERT_EQ(restaure(QStringLiteral("20240305"), autre, moment), ZlibTool::Ok);
    // The plain suffix holds the content from before the first restore, and -2 holds what that
    // first restore had put in place.
    EXPECT_EQ(lisFichier(autre + QLatin1Char('.') + suffixe), QByteArray("autre"));
    EXPECT_EQ(lisFichier(autre + QLatin1Char('.') + suffixe + QStringLiteral("-2")), QByteArray("sauvegarde 1"));
}

TEST_F(ReferenceTest, UneSauvegardeApresRestaurationEstRefuseeEtLeDit)
{
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240301"), "restauree", {});
    const QString base = dossierTest() + QStringLiteral("/Voiture.vkd");
    ecrisFichier(base, "en cours");
    // The folder and name together designate the open database, the file whose saving is refused
    // once it has been restored.
    GLCheminBase = dossierTest();
    GLNomBase = QStringLiteral("Voiture.vkd");
    EXPECT_FALSE(SauvegardeInterditeApresRestauration(base));
    ASSERT_EQ(RestaureSauvegarde(GLCheminSauvegarde + QStringLiteral("/Voiture.vkd_20240301.zlib"), base),
              ZlibTool::Ok);
    EXPECT_EQ(lisFichier(base), QByteArray("restauree"));
    EXPECT_TRUE(SauvegardeInterditeApresRestauration(base));
    // The same file spelled with a /./ in its path must be refused too, so comparing the two paths
    // as plain text would not be enough.
    EXPECT_TRUE(SauvegardeInterditeApresRestauration(dossierTest() + QStringLiteral("/./Voiture.vkd")));
    EXPECT_FALSE(SauvegardeInterditeApresRestauration(dossierTest() + QStringLiteral("/Autre.vkd")));

    // Declined: nothing to save to, and the user was told.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    // An empty string means that no file was chosen, the same answer as for a cancelled dialog
    // further down.
    EXPECT_EQ(ProposeEnregistrerSousApresRestauration(base), QString());
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(668, base));

    // Save As: the backup folder is refused, then the restored file itself,
    // then another file is given back.
    const QString autre = dossierTest() + QStringLiteral("/Voiture copie.vkd");
    // The two refusals do not lead back to the same place. After the backup folder, message 689 is
    // followed directly by the file dialog; after the restored file, the question is asked again
    // and needs its second Yes.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("SaveFile"), GLCheminSauvegarde + QStringLiteral("/x.vkd"));
    okPour(1); // message 689
    Modal::queueAnswer(QStringLiteral("SaveFile"), base);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("SaveFile"), autre);
    EXPECT_EQ(ProposeEnregistrerSousApresRestauration(base), autre);

    // A name typed without the extension is taken with it: the restored file
    // stays refused, and the file given back is one that opening accepts.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    // Voiture becomes Voiture.vkd, the restored file, so the question returns; Voiture copie then
    // becomes Voiture copie.vkd, which is accepted.
    Modal::queueAnswer(QStringLiteral("SaveFile"), dossierTest() + QStringLiteral("/Voiture"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("SaveFile"), dossierTest() + QStringLiteral("/Voiture copie"));
    EXPECT_EQ(ProposeEnregistrerSousApresRestauration(base), autre);

    // A cancelled dialog gives nothing.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    EXPECT_EQ(ProposeEnregistrerSousApresRestauration(base), QString());
}

TEST_F(ReferenceTest, RestaurationImpossible)
{
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240301"), "bonne", {});
    // The name is that of a valid dated backup, so the list offers it; the content is plain text
    // that cannot be decompressed.
    ecrisFichier(GLCheminSauvegarde + QStringLiteral("/Moto.vkd_20240301.zlib"), "pas du zlib");
    const QString base = dossierTest() + QStringLiteral("/Moto.vkd");
    ecrisFichier(base, "en place");
    frmRestaurer window;
    window.Tag = QStringLiteral("RESTAURE");

    // A restore folder that does not exist: message 679, nothing touched.
    window.txtRestaure->setText(dossierTest() + QStringLiteral("/absent"));
    selectionne(window.lstRestaure, QStringLiteral("Voiture.vkd"), QStringLiteral("01/03/2024"));
    // Just one OK is queued: the folder is checked before the restore question is asked.
    okPour(1);
    window.cmdRestaurer_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(679));

    // A damaged backup: message 677, the file in place unchanged.
    window.lstRestaure->clearSelection();
    window.txtRestaure->setText(dossierTest());
    selectionne(window.lstRestaure, QStringLiteral("Moto.vkd"), QStringLiteral("01/03/2024"));
    // Here the question comes first, since the damage shows up when the backup is read, after the
    // Yes.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    okPour(1);
    window.cmdRestaurer_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(677));
    EXPECT_EQ(lisFichier(base), QByteArray("en place"));

    // The file in place cannot be copied (the copy's name is too long for
    // the file system): the restore stops before anything is replaced.
    const QString nomLong = QString(226, u'v') + QStringLiteral(".vkd");
    // The name has 226 + 4 = 230 characters. The backup adds 14 and stays at 244, under the usual
    // limit of 255. The copy adds a dot, the text of Msg(665) and 16 characters of date and time,
    // so it is 247 plus that text that must pass the limit.
    sauvegarde(nomLong, QStringLiteral("20240301"), "sauvegarde", {});
    const QString cible = dossierTest() + QLatin1Char('/') + nomLong;
    ecrisFichier(cible, "en place");
    try {
        RestaureSauvegarde(GLCheminSauvegarde + QLatin1Char('/') + nomLong + QStringLiteral("_20240301.zlib"), cible);
        // Reached when nothing was thrown. The failure is not fatal, so the checks on the files
        // still run.
        ADD_FAILURE() << "restored without a copy of the file in place";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kPathFileAccess);
    }
    EXPECT_EQ(lisFichier(cible), QByteArray("en place"));
    // No partial copy may be left beside the file either.
    EXPECT_EQ(QDir(dossierTest()).entryList({nomLong + QStringLiteral(".*")}, QDir::Files), QStringList());
    // None of the three failed restores may set the flag that marks a restore as done.
    EXPECT_EQ(GLRestaurationFaite, 0);
}

TEST_F(ReferenceTest, SupprimerEtPurger)
{
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240301"), "1", {1, 1, 1, 1, 1});
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240305"), "2", {1, 1, 1, 1, 1});
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240310"), "3", {1, 1, 1, 1, 1});
    sauvegarde(QStringLiteral("parcours.dat"), QStringLiteral("20240305"), "p", {1, 1, 1, 1, 1, 1, 1, 1});
    // Too short to carry a date, this file is missing from the list counted below and must still
    // be there after the purge.
    ecrisFichier(GLCheminSauvegarde + QStringLiteral("/a.zlib"), "court");
    // While this returns a text, the purge begins with an additional notice, which takes the first
    // queued OK.
    referencesLink.legendeInconnus = [] { return QStringLiteral("2 références inconnues"); };

    frmRestaurer window;
    window.Tag = QStringLiteral("SUPPRIMER");
    window.Form_Activate();
    EXPECT_EQ(window.windowTitle(), Msg(670));
    EXPECT_TRUE(window.cmdRestaurer->isHidden());
    EXPECT_EQ(window.lstRestaure->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Delete the 10 March backup.
    selectionne(window.lstRestaure, QStringLiteral("Voiture.vkd"), QStringLiteral("10/03/2024"));
    // A deletion asks one question and shows no message afterwards, so the question with its count
    // of 1 is the last prompt.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    window.cmdSupprimer_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(667, QStringLiteral("1")));
    EXPECT_FALSE(fichiersSauvegarde().contains(QStringLiteral("Voiture.vkd_20240310.zlib")));
    EXPECT_FALSE(fichiersSauvegarde().contains(QStringLiteral("Voiture.vkd_20240310.zlib.dat")));
    // Four dated backups less the one deleted; a.zlib is not a row.
    EXPECT_EQ(window.lstRestaure->topLevelItemCount(), 3);

    // Purge: the notice of unknown references, the question, the result.
    okPour(1);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    okPour(1);
    window.cmdPurger_Click();
    // With 10 March gone, 5 March is the newest backup of Voiture.vkd, so the purge removes 1
    // March together with its side file.
    EXPECT_EQ(fichiersSauvegarde(),
              (QStringList{"a.zlib", "parcours.dat_20240305.zlib", "parcours.dat_20240305.zlib.dat",
                           "Voiture.vkd_20240305.zlib", "Voiture.vkd_20240305.zlib.dat"}));
    // Only the start of the message is compared, because its second argument is left empty here.
    EXPECT_TRUE(Modal::shownPrompts().last().startsWith(Msg(553, QStringLiteral("1"), QString()).left(10)));
    EXPECT_EQ(window.lstRestaure->topLevelItemCount(), 2);

    // Nothing left to purge.
    referencesLink.legendeInconnus = nullptr;
    // A single OK is enough: with nothing to delete, message 554 comes without any question.
    okPour(1);
    window.cmdPurger_Click();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(554));
}

TEST_F(ReferenceTest, DroitsLimitesSansActions)
{
    sauvegarde(QStringLiteral("Voiture.vkd"), QStringLiteral("20240301"), "1", {});
    // Set before the window is created, so the buttons are already disabled when they are checked.
    GLNiveauAcces = 2;
    frmRestaurer window;
    window.Tag = QStringLiteral("SUPPRIMER");
    EXPECT_FALSE(window.cmdPurger->isEnabled());
    EXPECT_FALSE(window.cmdRestaurer->isEnabled());
    EXPECT_FALSE(window.cmdSupprimer->isEnabled());
    // A double click is another way to start the action, which disabling the buttons does not
    // close. With a row selected it must still ask nothing and leave the backup on disk.
    window.lstRestaure->topLevelItem(0)->setSelected(true);
    window.lstRestaure_DblClick();
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    EXPECT_EQ(fichiersSauvegarde().size(), 1);
}
