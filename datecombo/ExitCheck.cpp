#include "datecombo/ExitCheck.h"

int yearOf(const QVariant &bound, int fallback)
{
    bool ok = false;
    const int year = bound.typeId() == QMetaType::QString ? bound.toString().trimmed().toInt(&ok) : bound.toInt(&ok);
    return ok ? year : fallback;
}

QString BorneAnnee(const QString &texte, int minYear, int maxYear, const DateLocale &locale)
{
    const auto date = locale.readDate(texte);
    if (!date)
        return texte;
    int year = date->year();
    if (year < minYear)
        year = minYear;
    if (year > maxYear)
        year = maxYear;
    return locale.shortText(dateSerial(year, date->month(), date->day()));
}

ExitCheckResult checkOnExit(const QString &text, int dateFormat, const QDate &held, int minYear, int maxYear,
                            const DateLocale &locale)
{
    auto accepted = [&](const QString &shortText) {
        const QString bounded = BorneAnnee(shortText, minYear, maxYear, locale);
        const auto value = locale.readDate(bounded);
        return ExitCheckResult{dateFormat == 1 ? locale.longText(*value) : locale.shortText(*value), value, false};
    };
    if (dateFormat != 1) {
        if (!locale.readDate(text))
            return {locale.shortText(held), std::nullopt, true};
        return accepted(text);
    }

    if (locale.readDate(text))
        return accepted(text);
    // A long date is read without its weekday and its quoted words: each of
    // the first two places where the literal (" de ") stands is cut down to
    // its first character, then everything up to the first blank or comma
    // goes.
    QString rest = text;
    const QString literal = locale.longLiteral();
    if (!literal.isEmpty()) {
        qsizetype at = rest.indexOf(literal);
        for (int n = 0; n < 2 && at >= 0; ++n) {
            rest.remove(at + 1, literal.size() - 1);
            at = rest.indexOf(literal, at + 1);
        }
    }
    qsizetype cut = -1;
    for (qsizetype i = 0; i < rest.size() && cut < 0; ++i)
        if (rest.at(i) == u' ' || rest.at(i) == u',')
            cut = i;
    rest = cut < 0 ? QString() : rest.mid(cut + 1);
    if (const auto date = locale.readDate(rest))
        return accepted(locale.shortText(*date));
    return {locale.longText(held), std::nullopt, true};
}
