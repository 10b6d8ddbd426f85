#include "platform/Modal.h"
#include "platform/VbError.h"

#include <QDialog>
#include <QLineEdit>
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
