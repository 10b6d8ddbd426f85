/*
 * Ties an attachment path to the label that shows it and to the file it opens. The label's own
 * text is the stored state, with message 637 standing for no path, so the code that writes it and
 * the code that reads it back must agree on that message. A press on the link either hands the
 * path to OuvrePieceJointe, which consults PieceJointeExecutable before asking the user, or sends
 * a new path through the ecritLien callback.
 */
#include "fillups/PieceJointe.h"
#include "platform/VbError.h"
#include "platform/Modal.h"

#include "core/OrvMesgBox.h"
#include "core/Translate.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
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
    // Only the text after the last dot counts, in upper or lower case: "notes.pdf.EXE" is judged
    // as "exe". The name is tested before the disk, so a launcher is recognised even when the file
    // does not exist.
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
    // Four bytes hold the longest signature, the ELF one. Its literal is split because "\x7fE"
    // would be read as one longer hex escape.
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
    // 6 is the Yes answer. It is read from a global, so no other box may come between the question
    // and this test.
    if (GLReponseMsgBox == 6)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ClicLienPieceJointe(QWidget *owner, int16_t button, const QString &lien,
                         const std::function<void(const QString &)> &ecritLien)
{
    const bool present = lien != Msg(637);
    if (button == 1) {
        if (present) {
            OuvrePieceJointe(lien);
            return;
        }
        QString fichier;
        try {
            fichier = Modal::openFileName(owner, QString(), QString(), Msg(638) + QStringLiteral("(*.*)"));
        } catch (const VbError &e) {
            // Cancelling the picker arrives as an error and leaves the link as it was; other
            // errors go on to the caller.
            if (e.number() != VbErr::kCancel)
                throw;
            return;
        }
        if (!fichier.isEmpty() && QFileInfo::exists(fichier))
            ecritLien(fichier);
    } else if (button == 2 && present) {
        OrvMesgBox(Msg(639), 36, Msg(1));
        if (GLReponseMsgBox == 6)
            ecritLien(QString());
    }
}

void ecritLienPieceJointe(QLabel *lien, const QString &chemin)
{
    // Font and palette are copies: the label changes only when they are set back below.
    QFont police = lien->font();
    QPalette palette = lien->palette();
    police.setUnderline(!chemin.isEmpty());
    palette.setColor(QPalette::WindowText, chemin.isEmpty() ? QColor(0, 0, 0) : QColor(0, 0, 255));
    lien->setText(chemin.isEmpty() ? Msg(637) : chemin);
    lien->setFont(police);
    lien->setPalette(palette);
}

QString cheminPieceJointe(const QLabel *lien)
{
    return lien->text() == Msg(637) ? QString() : lien->text();
}

void ClicLienPieceJointe(QWidget *owner, int16_t button, QLabel *lien)
{
    ClicLienPieceJointe(owner, button, lien->text(),
                        [lien](const QString &chemin) { ecritLienPieceJointe(lien, chemin); });
}
