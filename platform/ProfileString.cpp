/*
 * Reads profile text through one line walker, parcourt, which hands each entry it accepts to a
 * callback. get ends the walk at the first match, while Table lets it run to the end and keeps the
 * entries in a hash for later lookups. Both clean values with valueOf, so blanks and quotation
 * marks are treated alike. The views passed to the callback point into the decoded text, so
 * whatever must outlive the walk is copied into a QString.
 */
#include "platform/ProfileString.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QSet>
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

QStringView valueOf(QStringView raw)
{
    QStringView value = trimmedBlanks(raw);
    // A lone quotation mark is kept, as it cannot be both ends of a pair. Blanks are trimmed
    // before the marks come off, so those inside the marks survive.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

// A key may itself hold "]": the first one still ends the section, so two different pairs cannot
// share an entry.
QString cleEntree(QStringView section, QStringView key)
{
    QString cle;
    cle.reserve(section.size() + 1 + key.size());
    cle.append(section).append(u']').append(key);
    return cle.toCaseFolded();
}

// Walks the entries of the first section of each name, in file order; visit
// returns true to stop.
template <typename Visit> void parcourt(const QString &text, Visit visit)
{
    QStringView section;
    // False until a header is met, so entries above the first section are skipped.
    bool premiere = false;
    QSet<QString> vues;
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
            const qsizetype close = trimmed.indexOf(u']');
            // For "[abc]" close is 4 and three characters are taken; without a closing bracket the
            // name runs to the end of the line.
            section = trimmedBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1));
            // Only the first section of that name counts.
            const qsizetype avant = vues.size();
            vues.insert(section.toString().toCaseFolded());
            // A repeated name leaves the set's size unchanged, and the entries below it are
            // skipped.
            premiere = vues.size() != avant;
            continue;
        }
        if (!premiere)
            continue;
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals < 0)
            continue;
        if (visit(section, trimmedBlanks(trimmed.first(equals)), trimmed.mid(equals + 1)))
            return;
    }
}

} // namespace

namespace ProfileString {

QString get(const QString &path, const QString &section, const QString &key, const QString &defaultValue)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    QString found = defaultValue;
    parcourt(Cp1252::decode(file.readAll()), [&](QStringView s, QStringView k, QStringView raw) {
        if (s.compare(section, Qt::CaseInsensitive) != 0 || k.compare(key, Qt::CaseInsensitive) != 0)
            return false;
        found = valueOf(raw).toString();
        return true;
    });
    return found;
}

Table::Table(const QByteArray &bytes, qsizetype longueurMax)
{
    parcourt(Cp1252::decode(bytes), [&](QStringView s, QStringView k, QStringView raw) {
        if (longueurMax >= 0 && (s.size() > longueurMax || k.size() > longueurMax))
            return false;
        // The first key of that name wins.
        const qsizetype avant = m_valeurs.size();
        // The lookup creates a missing entry, so a grown table marks a new key; an empty first
        // value still wins over a later one.
        QString &valeur = m_valeurs[cleEntree(s, k)];
        if (m_valeurs.size() != avant) {
            const QStringView lue = valueOf(raw);
            valeur = (longueurMax >= 0 ? lue.left(longueurMax) : lue).toString();
        }
        return false;
    });
    m_valeurs.squeeze();
}

QString Table::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    // No section of the file has "]" in its name.
    if (section.contains(u']'))
        return defaultValue;
    const auto v = m_valeurs.constFind(cleEntree(section, key));
    return v == m_valeurs.cend() ? defaultValue : *v;
}

} // namespace ProfileString
