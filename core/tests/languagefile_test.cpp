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
