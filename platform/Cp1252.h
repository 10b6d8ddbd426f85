#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of every file the program shares with the
// original platform. A character the code page lacks is written as "?".
namespace Cp1252 {
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// A record's fixed-width text: cut or padded with blanks to n code-page bytes.
QByteArray encodeFixed(const QString &text, int n);
// The in-memory value of a fixed-width field: cut or padded to n characters.
QString fixed(const QString &text, int n);
} // namespace Cp1252
