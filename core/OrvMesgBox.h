#pragma once

#include <QString>
#include <cstdint>

// The answer of the last message box: 1 OK, 2 Annuler, 6 Oui, 7 Non, 8 Modifier.
inline int16_t GLReponseMsgBox = 0;

// The program's own modal message box (window frmORVMsgBox); the answer is
// left in GLReponseMsgBox. flags: an icon (16 critical, 32 question, 48
// exclamation, 64 information) plus a button set (0 OK, 1 OK Annuler, 3 Oui
// Non Annuler, 4 Oui Non, 6 Oui Non Modifier). delay: seconds during which
// the buttons stay disabled. key: shows "Ne plus afficher", which writes the
// key in section "DialogBox"; the caller reads that setting before asking.
//
// A box asked for while another is open is shown over it, so every caller
// reads the answer to its own question.
//
// Tests answer it through the modal helper, by the window's name:
//   Modal::queueAnswer("frmORVMsgBox", Modal::Yes);   // 1, 2, 6, 7 or 8
// or drive the window: Modal::queueHandler("frmORVMsgBox", [](QDialog &d) {...}).
// An answer that no shown button gives counts as Escape. Modal::shownPrompts()
// records the box's text.
void OrvMesgBox(const QString &text, int16_t flags, const QString &title, int16_t delay = 0, const QString &key = {});
