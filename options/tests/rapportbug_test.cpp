/*
 * Follows a bug report from its parts to the finished archive: file name, hardware address,
 * information text, choice of entries, the window's confirmation and the zip itself. The archive
 * is read back with Python's zipfile, a reader independent of the code that wrote it, so python3
 * must be installed. The data file and its folder are globals, pointed at a temporary folder
 * during the archive test and put back at its end.
 */
#include "OptionsFixture_test.h"

#include "options/RapportBug.h"
#include "options/frmDependance.h"
#include "options/frmDescriptionBug.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// What Python's zipfile finds in the archive: "name:size" per entry, and
// "OK" when every entry's CRC checks.
QStringList contenuSelonPython(const QString &archive)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n"
                            "print('OK' if z.testzip() is None else 'KO')\n"
                            "[print(i.filename+':'+str(i.file_size)) for i in z.infolist()]"),
             archive});
    // Waits 30 seconds at most. If python3 cannot start, the list is empty and the caller's size
    // check fails.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(RapportBug, NomsEtAdresseMaterielle)
{
    // Date and time parts are padded with zeros: 9:05:07 becomes 090507.
    EXPECT_EQ(nomArchiveBug(QStringLiteral("/home/u/Documents"), QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7))),
              QStringLiteral("/home/u/Documents/rapport_bug_Odomia_20260304_090507.zip"));
    EXPECT_EQ(formateMac(QStringLiteral("00:1a:2b:3c:4d:5e")), QStringLiteral("00-1A-2B-3C-4D-5E"));
    // Three groups instead of six give an empty text, not a partial address.
    EXPECT_EQ(formateMac(QStringLiteral("00:1a:2b")), QString());
    EXPECT_EQ(formateMac(QString()), QString());
    // This address lies in a range reserved for documentation, so no machine is expected to answer
    // for it.
    QString adresse = QStringLiteral("192.0.2.77");
    EXPECT_EQ(GetMacAdress(adresse), QStringLiteral("Adresse MAC inconnue"));
}

TEST_F(OptionsTest, LArchiveNeContientQueCeQueLUtilisateurAChoisi)
{
    QTemporaryDir dossier;
    const QString base = GLCheminBase;
    const QString nom = GLNomBase;
    GLCheminBase = dossier.path();
    GLNomBase = QStringLiteral("voiture.vkd");
    QFile donnees(dossier.filePath(GLNomBase));
    ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
    // Fifteen bytes, the size expected for this entry when the archive is read back.
    donnees.write("donnees privees");
    donnees.close();

    const QString information =
        lignesInformation(QStringLiteral("ligne 1\r\nligne 2"), {{QStringLiteral("libz.so.1"), QStringLiteral("1.2")}})
            .join(QStringLiteral("\r\n"));
    EXPECT_TRUE(information.startsWith(QStringLiteral("Odomia v")));
    EXPECT_TRUE(information.contains(
        QStringLiteral("\r\nDependances:\r\n  libz.so.1 : 1.2\r\nDescription:\r\nligne 1\r\nligne 2")));

    // With nothing chosen, the information file still goes in, alone.
    const std::vector<EntreeZip> sans = entreesRapport({false, false, false}, information);
    ASSERT_EQ(sans.size(), 1u);
    EXPECT_EQ(sans[0].nom, QStringLiteral("Odomia.dat"));
    // The second flag adds the data file, which comes before Odomia.dat.
    const std::vector<EntreeZip> avec = entreesRapport({false, true, false}, information);
    ASSERT_EQ(avec.size(), 2u);
    EXPECT_EQ(avec[0].nom, QStringLiteral("voiture.vkd"));

    // The window asks with the list of what goes in, then writes the archive.
    frmDescriptionBug f;
    f.dossier = dossier.path();
    EXPECT_TRUE(f.chkBase->isChecked());
    f.chkParcours->setChecked(false);
    f.chkReglages->setChecked(false);
    // Nine characters lead to a box answered by Ok, and the result stays 0. The longer text
    // further down gets as far as the list of files to confirm.
    f.txtDescription->setPlainText(QStringLiteral("123456789"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.cmdOK_Click();
    EXPECT_EQ(f.result(), 0);
    f.txtDescription->setPlainText(QStringLiteral("Le plein ne s'enregistre pas"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdOK_Click();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("voiture.vkd")));
    // Answering No after the list must leave no archive in the folder.
    EXPECT_TRUE(QDir(dossier.path()).entryList({QStringLiteral("*.zip")}).isEmpty());

    const QString archive =
        reportBug(QStringLiteral("Le plein ne s'enregistre pas"), {false, true, false}, dossier.path());
    ASSERT_TRUE(QFile::exists(archive));
    const QStringList contenu = contenuSelonPython(archive);
    // The verdict line and two entries; the assertion also protects the indexes below.
    ASSERT_EQ(contenu.size(), 3) << contenu.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(contenu[0], QStringLiteral("OK"));
    EXPECT_EQ(contenu[1], QStringLiteral("voiture.vkd:15"));
    EXPECT_TRUE(contenu[2].startsWith(QStringLiteral("Odomia.dat:")));

    GLCheminBase = base;
    GLNomBase = nom;
}
