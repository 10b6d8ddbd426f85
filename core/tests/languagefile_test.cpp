#include "platform/Cp1252.h"
#include "platform/Paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Many changes add texts to the French file at once: a number given twice
// would silently show only its first text.
TEST(FrenchFile, EveryKeyOnceInItsSection)
{
    QFile file(Paths::programFolder() + QStringLiteral("/langages/francais.lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = Cp1252::decode(file.readAll()).split(QStringLiteral("\r\n"));
    QString section;
    QSet<QString> seen;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            section = line.trimmed().toLower();
            EXPECT_FALSE(seen.contains(section)) << "section twice: " << line.toStdString();
            seen.insert(section);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = section + QLatin1Char('|') + line.left(equals).trimmed().toLower();
        EXPECT_FALSE(seen.contains(key)) << "key twice: " << key.toStdString();
        seen.insert(key);
    }
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^\\[MSG\\]"))).isEmpty());
}

// A blank is written "_" only where a text begins or ends; elsewhere the "_"
// would show as it stands ("Fichier :_/chemin").
TEST(FrenchFile, BlanksWrittenAsUnderscoreOnlyAtTheEnds)
{
    QFile file(Paths::programFolder() + QStringLiteral("/langages/francais.lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Message 665 is part of a file name, not a sentence.
    const QSet<QString> nomsDeFichier = {QStringLiteral("m665")};
    bool messages = false;
    for (const QString &line : Cp1252::decode(file.readAll()).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('['))) {
            messages = line.trimmed().compare(QStringLiteral("[MSG]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!messages || equals <= 0 || nomsDeFichier.contains(line.left(equals)))
            continue;
        QString text = line.mid(equals + 1);
        if (text.startsWith(QLatin1Char('_')))
            text.remove(0, 1);
        if (text.endsWith(QLatin1Char('_')))
            text.chop(1);
        EXPECT_FALSE(text.contains(QLatin1Char('_'))) << line.toStdString();
    }
}
