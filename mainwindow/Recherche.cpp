#include "mainwindow/Recherche.h"

#include "core/Translate.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"

#include <QDateTime>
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
    const QLocale locale = UserLocale::get();
    const QDateTime moment = Ole::toDateTime(date);
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0))
        text += u' ' + locale.toString(moment.time(), QStringLiteral("HH:mm:ss"));
    return text;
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
