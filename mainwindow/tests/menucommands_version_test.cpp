#include "core/Settings.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "mainwindow/MenuCommands.h"
#include "platform/HttpClient.h"
#include "platform/Modal.h"
#include "platform/testing/ServeurHttpEssai.h"
#include "store/MainWindowLink.h"

#include <gtest/gtest.h>

namespace {

// The support site on 127.0.0.1, publishing one version file.
class ServeurVersion : public ServeurHttpEssai
{
public:
    explicit ServeurVersion(QByteArray corps) { repond("/Odomia/version.txt", {std::move(corps)}); }
};

class VerificationVersion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = GLSiteSupport;
        mainWindowLink.message = [this](const QString &t) { etats << t; };
    }
    void TearDown() override
    {
        GLSiteSupport = site;
        mainWindowLink = {};
    }
    // The check runs beside the event loop, which turns until its end.
    static void verifie()
    {
        mnuVerificationVersion_Click();
        EXPECT_TRUE(attendsQue([] { return HttpClient::enCours() == 0; }));
    }
    QString site;
    QStringList etats;
};

} // namespace

TEST_F(VerificationVersion, SiteUnreachable)
{
    // Nothing listens on port 1 of this computer.
    GLSiteSupport = QStringLiteral("http://127.0.0.1:1");
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    verifie();
    EXPECT_EQ(etats, (QStringList{Msg(511), Msg(257)}));
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(755));
}

TEST_F(VerificationVersion, SameOrOtherVersion)
{
    {
        ServeurVersion serveur("Version \r\n" + versionProgramme().toLatin1() + "\r\n");
        GLSiteSupport = serveur.adresse();
        verifie();
        EXPECT_EQ(etats.last(), Msg(256));
    }
    // An older version is offered like a newer one.
    ServeurVersion serveur("1.0.9");
    GLSiteSupport = serveur.adresse();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    verifie();
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(497, QStringLiteral("1.0.9"), serveur.adresse()));
    EXPECT_TRUE(etats.last().isEmpty());
}
