/*
 * These tests pin down how a value is found in INI-style text by section and key, and what is
 * given back when it is not there. ProfileString::get reads the file by its path, while a Table is
 * built once from the bytes; the first test puts the same lookups to both and expects equal
 * answers. The second covers a Table of many sections and one built with a length limit. The text
 * is encoded in code page 1252 before it is read, so accented letters are single bytes.
 */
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
    // The close flushes the text to disk; get opens the file by its path and would otherwise miss
    // what is still buffered.
    file.close();
    struct Case
    {
        QString section, key, expected;
    };
    // Names match whatever their case and outer blanks, and the first match wins: M1 hides the
    // later m1, and m7 is not found because it sits in a second [MSG]. One pair of matching quotes
    // is removed after trimming, so m2 keeps its inner blanks, while the mismatched m4 and the
    // lone quote of m5 stay as they are. The m8 line splits at its first equals sign.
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

TEST(ProfileString, UneTableGardeCeQuUnLecteurABorneLiraitEtRienDePlus)
{
    // Many one-key sections, one repeated and one with a key that holds "]".
    QString texte;
    const int sections = 100000;
    for (int i = 0; i < sections; ++i)
        texte += QStringLiteral("[S%1]\r\nk=v%1\r\n").arg(i);
    texte += QStringLiteral("[s7]\r\nk=ignorée\r\n[Long]\r\ncourte=abcdefghij\r\nclé trop longue=x\r\n"
                            "[Section trop longue]\r\nk=x\r\n[a]\r\nb]c=crochet\r\n");
    const QByteArray octets = Cp1252::encode(texte);
    const ProfileString::Table entiere(octets);
    // With a limit of 10, a section or key name that is longer cannot be found, while a value of
    // exactly 10 characters such as "abcdefghij" is whole.
    const ProfileString::Table bornee(octets, 10);
    struct Case
    {
        QString section, key, entiere, bornee;
    };
    // The last two rows would clash if section and key were simply joined by "]": "a" with "b]c"
    // and "a]b" with "c" both give "a]b]c". Only the first pair exists in the text.
    const Case cases[] = {
        {"S0", "k", "v0", "v0"},
        {"s99999", "K", "v99999", "v99999"},
        {"S7", "k", "v7", "v7"}, // the first section of a name wins
        {"Long", "courte", "abcdefghij", "abcdefghij"},
        {"Section trop longue", "k", "x", "défaut"},
        {"Long", "clé trop longue", "x", "défaut"},
        {"a", "b]c", "crochet", "crochet"},
        {"a]b", "c", "défaut", "défaut"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(entiere.value(c.section, c.key, QStringLiteral("défaut")), c.entiere) << c.section.toStdString();
        EXPECT_EQ(bornee.value(c.section, c.key, QStringLiteral("défaut")), c.bornee) << c.section.toStdString();
    }
    // The limit applies after blanks and quotes are removed: the 12 letters are cut to 10. Cutting
    // first would have spent one of the ten places on the opening quote.
    const ProfileString::Table coupee(Cp1252::encode(QStringLiteral("[M]\r\nm1=  \"abcdefghijkl\"  \r\n")), 10);
    EXPECT_EQ(coupee.value(QStringLiteral("M"), QStringLiteral("m1")), QStringLiteral("abcdefghij"));
}
