#pragma once

// Strings: accent-free comparison form, last occurrence, fields of a text.

#include <QString>
#include <cstdint>

namespace mString {
QString stringSansAccent(const QString &text);
int16_t lastSubStrInStr(int16_t start, const QString &text, const QString &searched);
QString trimNull(const QString &text);

// The number of fields of a text cut at a separator (0 for an empty text).
int16_t CountSubStr(const QString &text, const QString &separator);
// Field `column` (columns 0), else `row * columns + column`, counted from 0;
// "" beyond the last field.
QString GetField(const QString &text, const QString &separator, int32_t row, int32_t columns, int32_t column);
} // namespace mString
