// The shared main of every test executable: a QApplication on the offscreen
// platform, per-user folders in a fresh temporary folder, and modal prompts
// answered from the test's queue instead of blocking.
#include "platform/HttpClient.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/PoolDeFils.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class ModalQueueCheck : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { Modal::clearAnswers(); }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        EXPECT_EQ(Modal::pendingAnswers(), 0) << "answers were queued for prompts that never came";
        Modal::clearAnswers();
        // A transfer a test left running never answers into the next one.
        HttpClient::arreteTout();
    }
};
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir userHome;
    if (!userHome.isValid())
        return 2;
    const QByteArray home = userHome.path().toLocal8Bit();
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" ODOMIA_ECRAN_TEST, 0);
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").constData(), 1);

    QApplication app(argc, argv);
    // The pool as the program runs it: its tasks must fit its threads' stacks.
    preparePoolDeFils();
    Paths::setProgramFolder(QStringLiteral(ODOMIA_BIN_DIR));
    Modal::setTestMode(true);
    Modal::setFailureReporter([](const QString &what) { ADD_FAILURE() << what.toStdString(); });

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalQueueCheck);
    return RUN_ALL_TESTS();
}
