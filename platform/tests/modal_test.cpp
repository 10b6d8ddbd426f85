/*
 * Runs dialogs without a user. The first tests queue an answer or a handler under a prompt's kind
 * or a dialog's object name, then make the call that consumes it; a prompt with no answer queued,
 * or one queued for another kind, must show up as a test failure. The last test shows a real file
 * dialog instead and reads its detail view, under a translator and a locale that it puts back at
 * the end.
 */
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Modal, QueuedAnswersInOrder)
{
    Modal::queueAnswer(QStringLiteral("MsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("InputBox"), QStringLiteral("12"));
    EXPECT_EQ(Modal::msgBox(QStringLiteral("Enregistrer ?"), Modal::YesNoCancel), Modal::Yes);
    EXPECT_EQ(Modal::inputBox(QStringLiteral("Combien ?")), QStringLiteral("12"));
    // An exact list, in order: a prompt recorded before this test and still kept would break it.
    EXPECT_EQ(Modal::shownPrompts(), (QStringList{QStringLiteral("Enregistrer ?"), QStringLiteral("Combien ?")}));
}

TEST(Modal, HandlerDrivesTheDialog)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmTest"));
    auto *edit = new QLineEdit(&dialog);
    // The handler plays the user while exec() runs. result() is read after accept(), which sets it
    // to Accepted; read before, it would still be Rejected.
    Modal::queueHandler(QStringLiteral("frmTest"), [edit](QDialog &d) {
        edit->setText(QStringLiteral("ok"));
        d.accept();
        return d.result();
    });
    EXPECT_EQ(Modal::exec(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("ok"));
}

TEST(Modal, CancelledFileDialogRaises32755)
{
    // The null path plays the user cancelling: openFileName must throw rather than return an empty
    // name, so going past the call is the failure.
    Modal::queueAnswer(QStringLiteral("OpenFile"), QString());
    try {
        Modal::openFileName(nullptr, QStringLiteral("Ouvrir"), {}, {});
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kCancel);
    }
}

TEST(Modal, UnqueuedPromptFailsInsteadOfBlocking)
{
    int answer = 0;
    // The macro swallows the failure it expects and passes only if exactly one is raised with this
    // text. The answer starts at 0 so that Cancel can only come from the call.
    EXPECT_NONFATAL_FAILURE(answer = Modal::msgBox(QStringLiteral("Personne ne répond")), "Unexpected prompt");
    EXPECT_EQ(answer, Modal::Cancel);

    Modal::queueAnswer(QStringLiteral("InputBox"), QStringLiteral("x"));
    EXPECT_NONFATAL_FAILURE(Modal::msgBox(QStringLiteral("Mauvaise réponse")), "queued for InputBox");
}

// Qt's own file dialog in French: a folder's type in French, a file's size
// and date as the user's locale writes them, also on a system without one,
// every column as wide as its title and its contents, and all in sight.
TEST(Modal, FileDialogReadsInTheProgramsLanguage)
{
    QTranslator francais;
    ASSERT_TRUE(francais.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&francais);
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("Sauvegardes")));
    QFile carnet(dossier.filePath(QStringLiteral("Carnet.vkd")));
    ASSERT_TRUE(carnet.open(QIODevice::WriteOnly));
    // 225208 / 1024 = 219.93, so the size shown has decimals and the French comma counts.
    carnet.write(QByteArray(225208, 'x'));
    carnet.close();
    {
        QFileDialog dialog(nullptr, QStringLiteral("Ouvrir"), dossier.path());
        dialog.setViewMode(QFileDialog::Detail);
        Modal::prepareFileDialog(dialog);
        dialog.show();
        auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        QModelIndex sous, fichier;
        // The file system model lists the folder from another thread, and its rows arrive only as
        // the event loop turns: up to 200 waits of 10 ms, ended once both entries are found.
        for (int essai = 0; essai < 200 && !(sous.isValid() && fichier.isValid()); ++essai) {
            QTest::qWait(10);
            const QModelIndex racine = details->rootIndex();
            for (int i = 0; i < details->model()->rowCount(racine); ++i) {
                const QString nom = details->model()->index(i, 0, racine).data().toString();
                if (nom == QStringLiteral("Sauvegardes"))
                    sous = details->model()->index(i, 2, racine);
                else if (nom == QStringLiteral("Carnet.vkd"))
                    fichier = details->model()->index(i, 0, racine);
            }
        }
        ASSERT_TRUE(sous.isValid());
        EXPECT_EQ(sous.data().toString(), QStringLiteral("Dossier"));
        ASSERT_TRUE(fichier.isValid());
        const QLocale fr = UserLocale::get();
        EXPECT_EQ(fichier.siblingAtColumn(1).data().toString(), fr.formattedDataSize(225208));
        EXPECT_EQ(fichier.siblingAtColumn(3).data().toString(),
                  fr.toString(QFileInfo(carnet).lastModified(), QLocale::ShortFormat));
        QHeaderView *entetes = details->header();
        for (int c = 1; c < entetes->count(); ++c) {
            // A hidden section has size 0 and would fail the width check.
            if (entetes->isSectionHidden(c))
                continue;
            const QString titre = details->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(entetes->sectionSize(c), entetes->fontMetrics().horizontalAdvance(titre)) << titre.toStdString();
            // The right edge of each column stays within the viewport, so nothing needs scrolling
            // sideways.
            EXPECT_LE(entetes->sectionViewportPosition(c) + entetes->sectionSize(c), details->viewport()->width())
                << titre.toStdString();
        }
        // The name column is held to a width of 20 average characters instead of its title.
        EXPECT_GE(entetes->sectionSize(0), entetes->fontMetrics().averageCharWidth() * 20);
    }
    // The dialog is already destroyed by the end of the block above; later tests must not inherit
    // the language or the locale.
    QCoreApplication::removeTranslator(&francais);
    UserLocale::reset();
}
