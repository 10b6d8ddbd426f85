#pragma once

#include <QString>

#include <algorithm>
#include <utility>

// The blanks-only trim of the original's Trim: tabs, line breaks and NULs stay.
inline QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    if (first == 0 && last == text.size())
        return text;
    return text.mid(first, last - first);
}

// A fixed-width text field of a record: a longer text is cut to N characters,
// a shorter one padded with blanks. Only the cut text is kept in memory (the
// padding is all blanks, so nothing is lost); value() gives the full width that
// the files hold.
template <int N> class FixedText
{
public:
    static constexpr int kWidth = N;

    FixedText() = default;
    FixedText(const QString &text) { assign(text); }
    FixedText(const char *text) { assign(QString::fromUtf8(text)); }
    FixedText &operator=(const QString &text)
    {
        assign(text);
        return *this;
    }
    FixedText &operator=(QString &&text)
    {
        assign(std::move(text));
        return *this;
    }

    // The field as stored: exactly N characters, padded with blanks.
    QString value() const { return m_text + QString(N - m_text.size(), QLatin1Char(' ')); }
    operator QString() const { return value(); }

    // The kept text: the field without its trailing blanks.
    const QString &texte() const { return m_text; }

    // What comparisons, counts and displays use.
    QString trimmed() const { return trimBlanks(m_text); }
    bool isBlank() const { return trimmed().isEmpty(); }

    friend bool operator==(const FixedText &, const FixedText &) = default;

private:
    void assign(QString text)
    {
        qsizetype end = std::min<qsizetype>(text.size(), N);
        while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
            --end;
        m_text = end == text.size() ? std::move(text) : text.left(end);
    }

    QString m_text;
};
