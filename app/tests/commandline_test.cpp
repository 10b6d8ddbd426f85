#include "StartupFixture_test.h"

TEST_F(Demarrage, CommandLineTakesAQuotedPathTheHiddenSwitchAndAtMostTenArguments)
{
    struct Cas
    {
        QString ligne;
        QString fichier;
        int16_t autoLoad;
        int16_t cache;
    };
    const QString onze = QStringLiteral("a1 a2 a3 a4 a5 a6 a7 a8 a9 a10 a11");
    const Cas cas[] = {
        {QStringLiteral("\"/home/moi/Mes données/auto.vkd\" /hide"), QStringLiteral("/home/moi/Mes données/auto.vkd"),
         1, -1},
        {QStringLiteral("/HiDe"), QString(), 0, -1},
        {QStringLiteral("/home/moi/auto.vkd"), QStringLiteral("/home/moi/auto.vkd"), 1, 0},
        // Blanks without quotes split the path: the last piece wins.
        {QStringLiteral("/home/moi/Mes données/auto.vkd"), QStringLiteral("données/auto.vkd"), 1, 0},
        {QStringLiteral("\t\"a b\"\tc\"d e\""), QStringLiteral("c\"d e\""), 1, 0},
        {onze, QStringLiteral("a10"), 1, 0},
        {onze + QStringLiteral(" /hide"), QStringLiteral("a10"), 1, 0},
        {QString(), QString(), 0, 0},
    };
    for (const Cas &c : cas) {
        AutoLoad = 0;
        AutoLoadValue.clear();
        GLDemarrageCache = 7;
        GetCommandLine(10, c.ligne);
        EXPECT_EQ(AutoLoadValue, c.fichier) << c.ligne.toStdString();
        EXPECT_EQ(AutoLoad, c.autoLoad) << c.ligne.toStdString();
        EXPECT_EQ(GLDemarrageCache, c.cache) << c.ligne.toStdString();
    }
}

TEST_F(Demarrage, ArgumentsTheShellKeptWholeStayWhole)
{
    GetCommandLine(10, ligneDeCommande({QStringLiteral("/home/moi/Mes données/auto.vkd"), QStringLiteral("/hide")}));
    EXPECT_EQ(AutoLoadValue, QStringLiteral("/home/moi/Mes données/auto.vkd"));
    EXPECT_EQ(GLDemarrageCache, -1);
}
