#include "mainwindow/Recherche.h"

#include "core/Translate.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace Recherche {

QString normaliseTexte(const QString &text, bool casse)
{
    const QString t = text.trimmed();
    return casse ? t : t.toLower();
}

QString entreeInconnue(int message)
{
    return QStringLiteral("*** ") + Msg(message) + QStringLiteral(" ***");
}

std::optional<QStringList> partiesLieu(const QString &text, int parts)
{
    const QString separateur = QStringLiteral(" * ");
    QStringList resultat;
    qsizetype debut = 0;
    for (int i = 1; i < parts; ++i) {
        const qsizetype position = text.indexOf(separateur, debut);
        if (position < 0)
            return std::nullopt;
        resultat << text.mid(debut, position - debut);
        debut = position + separateur.size();
    }
    resultat << text.mid(debut);
    return resultat;
}

QString texteDate(OleDate date)
{
    // The day and the time of day are written apart: as a moment of the
    // local time zone they cost a look-up of its rules, for every record a
    // search reads, and give back the same day and time.
    const QLocale locale = UserLocale::get();
    QString text = locale.toString(Ole::toDate(date), QLocale::ShortFormat);
    const QTime heure = Ole::toTime(date);
    if (heure != QTime(0, 0))
        text += u' ' + locale.toString(heure, QStringLiteral("HH:mm:ss"));
    return text;
}

bool peutEtreDansUnNombre(const QString &texte)
{
    const QString point = UserLocale::get().decimalPoint();
    return std::all_of(texte.cbegin(), texte.cend(), [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'E' || point.contains(c);
    });
}

bool peutEtreDansUneDate(const QString &texte)
{
    const QLocale locale = UserLocale::get();
    if (locale.zeroDigit() != QStringLiteral("0"))
        return true;
    // The characters between the fields of the short date, and those of the
    // time of day; a field written in words (a month's or a day's name) can
    // hold any.
    QString autorises = QStringLiteral("0123456789 :");
    const QString forme = locale.dateFormat(QLocale::ShortFormat);
    bool cite = false;
    for (qsizetype i = 0; i < forme.size(); ++i) {
        const QChar c = forme[i];
        if (c == u'\'') {
            cite = !cite;
            autorises += c;
            continue;
        }
        if (!cite && c.isLetter()) {
            qsizetype fin = i;
            while (fin < forme.size() && forme[fin] == c)
                ++fin;
            if (!QStringLiteral("dMy").contains(c) || (c != u'y' && fin - i >= 3))
                return true;
            i = fin - 1;
            continue;
        }
        autorises += c;
    }
    return std::all_of(texte.cbegin(), texte.cend(), [&](QChar c) { return autorises.contains(c); });
}

QString texteNombre(double value)
{
    return VbFormat::str(value);
}

QString texteNombre(float value)
{
    return VbFormat::str(value);
}

std::optional<OleDate> lireDate(const QString &text)
{
    const QLocale locale = UserLocale::get();
    const QString t = text.trimmed();
    const QString forme = locale.dateFormat(QLocale::ShortFormat);
    const QDate date = locale.toDate(t, forme);
    if (date.isValid())
        return Ole::fromDate(date);
    for (const QString &heure : {QStringLiteral(" HH:mm:ss"), QStringLiteral(" HH:mm")}) {
        const QDateTime moment = locale.toDateTime(t, forme + heure);
        if (moment.isValid())
            return Ole::fromDateTime(moment);
    }
    return std::nullopt;
}

std::optional<double> lireNombre(const QString &text)
{
    QLocale locale = UserLocale::get();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace Recherche
