#include "platform/ProfileString.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QStringView>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString valueOf(QStringView raw)
{
    QStringView value = trimmedBlanks(raw);
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value.toString();
}

} // namespace

namespace ProfileString {

QString get(const QString &path, const QString &section, const QString &key, const QString &defaultValue)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const QString text = Cp1252::decode(file.readAll());

    bool inSection = false;
    bool sectionSeen = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = trimmedBlanks(line);
        if (trimmed.startsWith(u'[')) {
            if (sectionSeen)
                return defaultValue; // only the first section of that name counts
            const qsizetype close = trimmed.indexOf(u']');
            const QStringView name = trimmedBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1));
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            sectionSeen = inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals < 0)
            continue;
        if (trimmedBlanks(trimmed.first(equals)).compare(key, Qt::CaseInsensitive) == 0)
            return valueOf(trimmed.mid(equals + 1));
    }
    return defaultValue;
}

} // namespace ProfileString
