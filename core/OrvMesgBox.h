#pragma once

#include <QString>
#include <cstdint>

// The answer of the last message box: 1 OK, 2 Annuler, 6 Oui, 7 Non, 8 Modifier.
inline int16_t GLReponseMsgBox = 0;

// The program's own modal message box; the answer is left in GLReponseMsgBox.
void OrvMesgBox(const QString &text, int16_t flags, const QString &title, int16_t delay = 0,
                const QString &key = {});
