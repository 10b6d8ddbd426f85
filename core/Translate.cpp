#include "core/Translate.h"

// Placeholder until the language file reader lands: the number stands in for the text.
QString LitLangue(const QString &, const QString &, const QString &defaultText, const QString &, const QString &)
{
    return defaultText;
}

QString Msg(int number, const QString &first, const QString &second)
{
    return QStringLiteral("m%1 %2 %3").arg(number).arg(first, second).trimmed();
}

QString GMsg(int number, const QString &first, const QString &second)
{
    return QStringLiteral("g%1 %2 %3").arg(number).arg(first, second).trimmed();
}

QString RemplaceUnites(QString &text)
{
    return text;
}

void TraduireFeuille(QWidget *)
{
}
