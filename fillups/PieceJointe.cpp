#include "fillups/PieceJointe.h"

#include "core/OrvMesgBox.h"
#include "core/Translate.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

bool PieceJointeExecutable(const QString &path)
{
    static const QStringList lanceurs = {
        QStringLiteral("exe"),         QStringLiteral("com"),    QStringLiteral("bat"),      QStringLiteral("cmd"),
        QStringLiteral("msi"),         QStringLiteral("scr"),    QStringLiteral("pif"),      QStringLiteral("lnk"),
        QStringLiteral("vbs"),         QStringLiteral("vbe"),    QStringLiteral("js"),       QStringLiteral("jse"),
        QStringLiteral("wsf"),         QStringLiteral("wsh"),    QStringLiteral("ps1"),      QStringLiteral("hta"),
        QStringLiteral("cpl"),         QStringLiteral("reg"),    QStringLiteral("jar"),      QStringLiteral("sh"),
        QStringLiteral("bash"),        QStringLiteral("csh"),    QStringLiteral("ksh"),      QStringLiteral("zsh"),
        QStringLiteral("run"),         QStringLiteral("bin"),    QStringLiteral("appimage"), QStringLiteral("desktop"),
        QStringLiteral("py"),          QStringLiteral("pl"),     QStringLiteral("rb"),       QStringLiteral("url"),
        QStringLiteral("application"), QStringLiteral("command")};
    const QFileInfo info(path);
    if (lanceurs.contains(info.suffix(), Qt::CaseInsensitive))
        return true;
    if (!info.isFile() || !info.isExecutable())
        return false;
    // Files on a Windows disk all carry the execute bit: only what starts as
    // a program counts.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray debut = file.read(4);
    return debut.startsWith("#!") ||
           debut.startsWith("\x7f"
                            "ELF") ||
           debut.startsWith("MZ");
}

void OuvrePieceJointe(const QString &path)
{
    if (PieceJointeExecutable(path)) {
        OrvMesgBox(Msg(628, path), 48, Msg(1));
        return;
    }
    OrvMesgBox(Msg(627, path), 36, Msg(1));
    if (GLReponseMsgBox == 6)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
