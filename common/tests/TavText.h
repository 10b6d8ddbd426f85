#pragma once

// Calling the exports directly: strings made and freed by the library.
#include "common/TavCommon.h"

#include <QString>
#include <utility>

class TavText
{
public:
    TavText() = default;
    explicit TavText(const QString &text)
        : m_text(TavAbi::TavAllocString(reinterpret_cast<const char16_t *>(text.utf16()), uint32_t(text.size())))
    {
    }
    ~TavText() { TavAbi::TavFreeString(m_text); }
    TavText(const TavText &) = delete;
    TavText &operator=(const TavText &) = delete;

    TavString get() const { return m_text; }
    TavString *ref() { return &m_text; }
    QString text() const
    {
        return m_text ? QString(reinterpret_cast<const QChar *>(m_text), tavStringLength(m_text)) : QString();
    }

private:
    TavString m_text = nullptr;
};

// A text result, freed once read.
inline QString taken(TavString result)
{
    TavText owner;
    *owner.ref() = result;
    return owner.text();
}

// The calling thread's error record: its number, and the record cleared.
inline int takenErrorNumber(QString *description = nullptr)
{
    TavText text;
    TavText source;
    const int number = TavAbi::TavTakeError(text.ref(), source.ref());
    if (description)
        *description = text.text();
    return number;
}
