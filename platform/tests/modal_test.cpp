#include "platform/Modal.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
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
    EXPECT_EQ(Modal::shownPrompts(), (QStringList{QStringLiteral("Enregistrer ?"), QStringLiteral("Combien ?")}));
}

TEST(Modal, HandlerDrivesTheDialog)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmTest"));
    auto *edit = new QLineEdit(&dialog);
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
    EXPECT_NONFATAL_FAILURE(answer = Modal::msgBox(QStringLiteral("Personne ne répond")), "Unexpected prompt");
    EXPECT_EQ(answer, Modal::Cancel);

    Modal::queueAnswer(QStringLiteral("InputBox"), QStringLiteral("x"));
    EXPECT_NONFATAL_FAILURE(Modal::msgBox(QStringLiteral("Mauvaise réponse")), "queued for InputBox");
}

// Qt's own file dialog in French: a folder's type in French and every
// column as wide as its title and its contents.
TEST(Modal, FileDialogReadsInTheProgramsLanguage)
{
    QTranslator francais;
    ASSERT_TRUE(francais.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&francais);
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("Sauvegardes")));
    {
        QFileDialog dialog(nullptr, QStringLiteral("Ouvrir"), dossier.path());
        dialog.setViewMode(QFileDialog::Detail);
        Modal::prepareFileDialog(dialog);
        dialog.show();
        auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        QModelIndex sous;
        for (int essai = 0; essai < 200 && !sous.isValid(); ++essai) {
            QTest::qWait(10);
            const QModelIndex racine = details->rootIndex();
            for (int i = 0; i < details->model()->rowCount(racine); ++i)
                if (details->model()->index(i, 0, racine).data().toString() == QStringLiteral("Sauvegardes"))
                    sous = details->model()->index(i, 2, racine);
        }
        ASSERT_TRUE(sous.isValid());
        EXPECT_EQ(sous.data().toString(), QStringLiteral("Dossier"));
        QHeaderView *entetes = details->header();
        for (int c = 1; c < entetes->count(); ++c) {
            if (entetes->isSectionHidden(c))
                continue;
            const QString titre = details->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(entetes->sectionSize(c), entetes->fontMetrics().horizontalAdvance(titre)) << titre.toStdString();
        }
    }
    QCoreApplication::removeTranslator(&francais);
}
