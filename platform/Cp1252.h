#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of every file the program shares with the
// original platform. A character the code page lacks is written as "?".
namespace Cp1252 {
QString decode(QByteArrayView bytes);
QByteArray encode(const QString &text);
// Appends the code-page bytes of text to out; with n >= 0, cut or padded
// with blanks to exactly n bytes.
void appendEncoded(QByteArray &out, QStringView text, qsizetype n = -1);

// A record's fixed-width text: cut or padded with blanks to n code-page bytes.
QByteArray encodeFixed(const QString &text, int n);
// The in-memory value of a fixed-width field: cut or padded to n characters.
QString fixed(const QString &text, int n);
} // namespace Cp1252
