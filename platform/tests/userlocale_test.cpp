// The suite runs once under LANG=C.UTF-8 and once under fr_FR.UTF-8: each
// run checks the side its system gives.
#include "platform/UserLocale.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(UserLocale, ASystemWithoutLocaleTakesTheLanguagesOwn)
{
    UserLocale::reset();
    const QLocale systeme = QLocale::system();
    if (systeme.language() == QLocale::C) {
        EXPECT_EQ(UserLocale::get(), QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(UserLocale::get().toString(QDate(2024, 9, 1), QStringLiteral("dd MMMM")),
                  QStringLiteral("01 septembre"));
        EXPECT_EQ(UserLocale::get().decimalPoint(), QStringLiteral(","));
        UserLocale::setLanguageLocale(QLocale(QStringLiteral("de")));
        EXPECT_EQ(UserLocale::get().language(), QLocale::German);
    } else {
        EXPECT_EQ(UserLocale::get(), systeme);
        UserLocale::setLanguageLocale(QLocale(QStringLiteral("de")));
        EXPECT_EQ(UserLocale::get(), systeme);
    }
    // A test's fixed locale wins over both.
    UserLocale::set(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(UserLocale::get().language(), QLocale::Japanese);
    UserLocale::reset();
    UserLocale::setLanguageLocale(QLocale(QLocale::French, QLocale::France));
}
