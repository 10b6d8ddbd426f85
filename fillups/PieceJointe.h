#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QWidget;

// Attachments of the entry windows: a path to one of the user's files. A file
// named in a data file is only opened once the user has seen its path, and
// never when it would run something.

// True for a program or a launcher: a file whose name ends as one (".exe",
// ".desktop", ".sh", ...), or an executable file that starts as a program
// does ("#!", an ELF or a Windows header).
bool PieceJointeExecutable(const QString &path);

// Left click on an attachment link: refuses a program or a launcher (message
// 628 with the path), else asks with the path (message 627) and on Yes opens
// the file with the program the desktop associates with it.
void OuvrePieceJointe(const QString &path);

// A mouse press on an entry window's attachment link, whose text is the path
// or message 637 when there is none: the left button opens the attachment or
// picks a file to attach, the right button offers to remove it. ecritLien
// sets the new path ("" removes it).
void ClicLienPieceJointe(QWidget *owner, int16_t button, const QString &lien,
                         const std::function<void(const QString &)> &ecritLien);

// An entry window's attachment link: the path, underlined in blue, or
// message 637 in black when there is none ("").
void ecritLienPieceJointe(QLabel *lien, const QString &chemin);
// The path an attachment link shows, "" when there is none.
QString cheminPieceJointe(const QLabel *lien);
// A mouse press on the attachment link lien, which the answer rewrites.
void ClicLienPieceJointe(QWidget *owner, int16_t button, QLabel *lien);
