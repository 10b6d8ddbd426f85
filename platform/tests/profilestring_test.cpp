#include "platform/Cp1252.h"
#include "platform/ProfileString.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProfileString, LookupRulesOfTheOriginalReader)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/essai.lng");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Cp1252::encode(QStringLiteral("; commentaire\r\n"
                                             "[Autre]\r\n"
                                             "cle=ailleurs\r\n"
                                             "  [ Msg ]  \r\n"
                                             "  M1  =   valeur à blancs   \r\n"
                                             "m2=\"  entre guillemets  \"\r\n"
                                             "m3='simples'\r\n"
                                             "m4=\"dépareillés'\r\n"
                                             "m5=\"\r\n"
                                             "m1=deuxième\r\n"
                                             "m6=\r\n"
                                             "sans egal\r\n"
                                             "[MSG]\r\n"
                                             "m7=second section\r\n"
                                             "[Fin]\r\n"
                                             "m8=a=b")));
    file.close();
    struct Case
    {
        QString section, key, expected;
    };
    const Case cases[] = {
        {"msg", "m1", "valeur à blancs"},
        {"MSG", "m2", "  entre guillemets  "},
        {"Msg", "M3", "simples"},
        {"MSG", "m4", "\"dépareillés'"},
        {"MSG", "m5", "\""},
        {"MSG", "m6", ""},
        {"MSG", "m7", "défaut"},
        {"MSG", "cle", "défaut"},
        {"autre", "CLE", "ailleurs"},
        {"Fin", "m8", "a=b"},
        {"Absente", "m1", "défaut"},
    };
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The table parsed once answers as the reader that reads at every call.
    const ProfileString::Table table(file.readAll());
    for (const Case &c : cases) {
        EXPECT_EQ(ProfileString::get(path, c.section, c.key, QStringLiteral("défaut")), c.expected)
            << c.section.toStdString() << "/" << c.key.toStdString();
        EXPECT_EQ(table.value(c.section, c.key, QStringLiteral("défaut")), c.expected)
            << "table " << c.section.toStdString() << "/" << c.key.toStdString();
    }
    EXPECT_EQ(ProfileString::get(folder.path() + QStringLiteral("/absent.lng"), "MSG", "m1", "d"), QStringLiteral("d"));
}
