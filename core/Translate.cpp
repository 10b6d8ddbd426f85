/*
 * Looks up texts in the language file and puts them on windows. Msg, GMsg and TraduireFeuille go
 * through LitLangue, which asks tableLangue for the main file, then for the supplement, and hands
 * the result or the default to appliqueRegles. Two stores are shared: the parsed files kept by
 * tableLangue, which follow the disk, and GLLesMessages, which keeps finished messages until its
 * slots are emptied. RemplaceUnites reads the unit words straight from GLLesMessages, so slots 517
 * to 524 have to be filled through Msg before any swap takes effect.
 */
#include "core/Translate.h"

#include "core/Settings.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

#include <map>
#include <sys/stat.h>

namespace {

// The original read values into a 255-character buffer.
constexpr qsizetype kLongueurMaxValeur = 254;

QString cheminProgramme()
{
    // Before start-up has set it (tests, tools), the program folder is the executable's.
    return GLCheminProgramme.isEmpty() ? Paths::programFolder() : GLCheminProgramme;
}

// A language file parsed once and kept until it changes on disk: every
// message and window caption is looked up in memory. A change is told by the
// file's identity, size and modification time, so an edited or replaced file
// is read again at the next lookup.
struct FichierLangue
{
    bool existe = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t taille = 0;
    timespec modifie{};
    ProfileString::Table table;

    // A record without a loaded file matches nothing, so the first lookup of a path leads to a
    // read.
    bool memeQue(const struct stat &st) const
    {
        return existe && dev == st.st_dev && ino == st.st_ino && taille == st.st_size &&
               modifie.tv_sec == st.st_mtim.tv_sec && modifie.tv_nsec == st.st_mtim.tv_nsec;
    }
};

// The returned reference points into the static map. Adding another path leaves it valid, but a
// later call for the same path may replace the table behind it.
const ProfileString::Table &tableLangue(const QString &path)
{
    static std::map<QString, FichierLangue> fichiers;
    FichierLangue &f = fichiers[path];
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // The file has gone: its old texts are dropped, and the caller gets an empty table that
        // makes LitLangue fall back.
        if (f.existe)
            f = FichierLangue{};
        return f.table;
    }
    if (f.memeQue(st))
        return f.table;
    QFile file(path);
    // Cleared before the open, so a file that cannot be opened leaves existe false and is tried
    // again at the next lookup.
    f = FichierLangue{};
    if (!file.open(QIODevice::ReadOnly))
        return f.table;
    f.table = ProfileString::Table(file.readAll(), kLongueurMaxValeur);
    f.existe = true;
    // The stamp comes from the stat made before the read. If the file changes in between, the
    // older stamp will not match next time and the file is read again.
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.taille = st.st_size;
    f.modifie = st.st_mtim;
    return f.table;
}

// Turns "x.lng" into "x_1.lng"; a path without that ending just gets "_1.lng" added.
QString cheminSupplement(const QString &main)
{
    QString path = main;
    if (path.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive))
        path.chop(4);
    return path + QStringLiteral("_1.lng");
}

// The arguments go in last, so a "|" or an edge "_" inside them stays as it is. marker is set to
// true here but not reset, so the caller must start it at false.
QString appliqueRegles(QString text, const QString &first, const QString &second, bool &marker)
{
    text.replace(u'|', QStringLiteral("\r\n"));
    if (text.startsWith(u'_'))
        text[0] = u' ';
    if (text.endsWith(u'_'))
        text[text.size() - 1] = u' ';
    const QString kMarker = QStringLiteral("%s");
    const qsizetype at = text.indexOf(kMarker);
    // "%s - %s" with "A" and "B" becomes "A - B"; with a single marker second goes unused.
    if (at >= 0) {
        marker = true;
        text.replace(at, kMarker.size(), first);
        const qsizetype next = text.indexOf(kMarker, at);
        if (next >= 0)
            text.replace(next, kMarker.size(), second);
    }
    return text;
}

// Reads the cache slots without loading them. The match is case-sensitive and also hits inside
// longer words.
void remplaceMot(QString &text, int from, int to)
{
    const QString &word = GLLesMessages[from];
    // An empty search word would match at every position and insert the new word throughout the
    // text.
    if (!word.isEmpty())
        text.replace(word, GLLesMessages[to], Qt::CaseSensitive);
}

// Caption of a control, as far as it has one.
struct Legende
{
    // Tells a control that has no caption from one whose caption is blank.
    bool exists = false;
    QString text;
};

Legende legendeDe(QObject *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return {true, button->text()};
    if (auto *label = qobject_cast<QLabel *>(control)) {
        // A label that shows a picture has no caption to translate.
        if (label->text().isEmpty() && !label->pixmap().isNull())
            return {};
        return {true, label->text()};
    }
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return {true, group->title()};
    if (auto *menu = qobject_cast<QMenu *>(control))
        return {true, menu->title()};
    if (auto *action = qobject_cast<QAction *>(control))
        return {true, action->text()};
    return {};
}

// Handles the same types as legendeDe and ignores others. Setting a label's text removes its
// picture, which is why legendeDe reports picture labels as having no caption.
void fixeLegende(QObject *control, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
}

QString bulleDe(QObject *control)
{
    if (auto *widget = qobject_cast<QWidget *>(control))
        return widget->toolTip();
    // Qt derives a tip from the action's text when none was set, so a tip equal to the text counts
    // as none.
    if (auto *action = qobject_cast<QAction *>(control))
        return action->toolTip() == action->text() ? QString() : action->toolTip();
    return {};
}

void fixeBulle(QObject *control, const QString &tip)
{
    if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setToolTip(tip);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setToolTip(tip);
}

// The key prefix of a control: its name, or for an array element name(index).
QString nomDeCle(const QObject *control)
{
    const QString name = control->objectName();
    static const QRegularExpression element(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\(\\d+\\)$"));
    // A name such as "lblChamp(3)" already carries its index and must not get a second one.
    if (element.match(name).hasMatch())
        return name;
    bool ok = false;
    const int index = control->property("index").toInt(&ok);
    // "lblChamp" with index 3 gives "lblChamp(3)"; a missing or non-numeric index leaves the plain
    // name.
    if (ok && control->property("index").isValid())
        return QStringLiteral("%1(%2)").arg(name).arg(index);
    return name;
}

// The window a control belongs to: menus are windows of their own in Qt, but
// their entries belong to the window that holds the menu.
const QWidget *fenetreDe(const QObject *control)
{
    // The walk starts at the parent, so a menu or a dialog passed in is assigned to the window
    // that holds it, not to itself.
    for (const QObject *o = control->parent(); o; o = o->parent()) {
        const auto *widget = qobject_cast<const QWidget *>(o);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

QString CheminFichierLangue()
{
    // Built anew at each call, so a change of GLDossierLangue applies to the next lookup; messages
    // already in GLLesMessages stay until emptied.
    return cheminProgramme() + QStringLiteral("/langages/") + GLDossierLangue + QStringLiteral(".lng");
}

QString LitLangue(const QString &section, const QString &key, const QString &defaultText, const QString &first,
                  const QString &second, bool *marker)
{
    bool held = false;
    const QString main = CheminFichierLangue();
    QString read = tableLangue(main).value(section, key);
    // An empty value in the main file counts as missing, so the supplement can fill it.
    if (read.isEmpty())
        read = tableLangue(cheminSupplement(main)).value(section, key);
    read.truncate(kLongueurMaxValeur);
    // The length limit applies to the value read, before the rules: a default is not cut, and line
    // breaks or arguments may make the result longer.
    QString text = appliqueRegles(read.isEmpty() ? defaultText : read, first, second, held);
    if (marker)
        *marker = held;
    return text;
}

QString Msg(int number, const QString &first, const QString &second)
{
    if (number < 0 || number >= static_cast<int>(GLLesMessages.size()))
        throw VbError(VbErr::kSubscriptOutOfRange);
    // The arguments can be ignored here because a text that held "%s" is not stored.
    if (!GLLesMessages[number].isEmpty())
        return GLLesMessages[number];
    bool marker = false;
    QString text =
        LitLangue(QStringLiteral("MSG"), QStringLiteral("m%1").arg(number), QString(), first, second, &marker);
    RemplaceUnites(text);
    // A text with "%s" contains this call's arguments and would be wrong for the next. The stored
    // text has its units already swapped, so it keeps the unit settings of this moment.
    if (!marker)
        GLLesMessages[number] = text;
    return text;
}

QString GMsg(int number, const QString &first, const QString &second)
{
    // There is no range check: a number without an entry gives an empty text.
    return LitLangue(QStringLiteral("GMSG"), QStringLiteral("m%1").arg(number), QString(), first, second);
}

// Changes text in place and also returns it, so callers may use either. The distance pairs run in
// turn, each on the result of the one before.
QString RemplaceUnites(QString &text)
{
    if (GLUniteVolumeL > 0)
        remplaceMot(text, 517, 518);
    if (GLUniteDistanceKM > 0) {
        remplaceMot(text, 519, 520);
        remplaceMot(text, 521, 522);
        remplaceMot(text, 523, 524);
    }
    return text;
}

void TraduireFeuille(QWidget *window)
{
    if (!window)
        return;
    // The object name must be set before this call, since it selects the section.
    const QString section = window->objectName();
    QString caption = LitLangue(section, section + QStringLiteral(".Caption"), window->windowTitle());
    window->setWindowTitle(RemplaceUnites(caption));

    // The captions of this window's controls keep their unit words; its title and tips are still
    // swapped.
    const bool sansUnites = section.compare(QStringLiteral("frmLangage"), Qt::CaseInsensitive) == 0;
    for (QObject *control : window->findChildren<QObject *>()) {
        // Without a name there is no key to look up, and the "qt_" prefix marks children Qt
        // creates inside its own widgets.
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
            continue;
        // Windows owned by this one translate themselves from their own section.
        if (fenetreDe(control) != window)
            continue;
        auto *bouton = qobject_cast<ZebButton6 *>(control);
        if (bouton && GLCouleursReduites)
            bouton->setGradientBackColor(false);
        const QString cle = nomDeCle(control);

        const Legende legende = legendeDe(control);
        if (legende.exists) {
            QString text = LitLangue(section, cle + QStringLiteral(".Caption"), legende.text);
            if (!sansUnites)
                RemplaceUnites(text);
            if (text != legende.text)
                fixeLegende(control, text);
        }
        if (qobject_cast<QWidget *>(control) || qobject_cast<QAction *>(control)) {
            const QString ancienne = bulleDe(control);
            QString tip = LitLangue(section, cle + QStringLiteral(".ToolTipText"), ancienne);
            RemplaceUnites(tip);
            if (tip != ancienne)
                fixeBulle(control, tip);
        }
        // Comes after the caption is set, so a button without a tip shows the translated caption.
        if (bouton && bouton->toolTip().isEmpty())
            bouton->setToolTip(bouton->text());
    }
}
