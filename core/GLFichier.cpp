/*
 * Gathers helpers for windows, combo boxes, text and file times. Combo completion keeps its state
 * in GLPrefixeSaisi, which AutoCompleteCombo updates at each key release and AutoCompleteChoisit
 * relies on through it. File times go from fileTimeFromDateTime to GLFileTimeToSystemTime, which
 * changes to local time, and then to GLFormatDateFichier for display. The cutting and padding of
 * texts share arrondi, whose rounding decides where an odd character goes.
 */
#include "core/GLFichier.h"

#include "core/Icones.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <cmath>

namespace {

// The original's "Invalid picture".
constexpr int kImageInvalide = 481;

QString dossierImages()
{
    const QString programme = GLCheminProgramme.isEmpty() ? Paths::programFolder() : GLCheminProgramme;
    return programme + QStringLiteral("/langages/common/");
}

QPixmap chargeImage(const QString &path)
{
    QPixmap picture;
    // ChargeImageBouton checks that the file exists first, so a failure here normally means a file
    // that cannot be read as a picture.
    if (!picture.load(path))
        throw VbError(kImageInvalide, QStringLiteral("Invalid picture"));
    return picture;
}

QString deuxChiffres(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Halves to the even neighbour, as the original rounded.
int arrondi(double value)
{
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
constexpr FileTime kDebutUnix = 116444736000000000LL;

// The arrows move in the box; Tab and its modifiers' release lands in a box
// the focus has just entered with its whole text selected, where a
// completion would turn an empty prefix into the list's first entry.
bool toucheSansSaisie(int16_t keyCode)
{
    return (keyCode >= 37 && keyCode <= 40) || toucheDePassage(keyCode);
}

} // namespace

bool toucheDePassage(int16_t keyCode)
{
    return keyCode == 9 || (keyCode >= 16 && keyCode <= 18);
}

void ChargeImageBouton(ZebButton6 *button, const QString &name)
{
    if (!button)
        return;
    const QString picture = dossierImages() + name + QStringLiteral(".gif");
    if (FileExists(picture)) {
        // Loaded before the caption is cleared, so a picture that raises the error leaves the
        // button with its text.
        const QPixmap image = chargeImage(picture);
        button->setCaption(QString());
        button->setPicture(image);
    }
    const QString pointed = dossierImages() + name + QStringLiteral("_d.gif");
    if (FileExists(pointed))
        button->setOverPicture(chargeImage(pointed));
    // Without a picture file the button keeps its caption and shows our own
    // small picture beside it.
    if (button->Picture().isNull())
        button->setCommandIcon(icone(name));
}

// Completes what was typed with the first entry that starts with it, ignoring case, and selects
// the added part so that the next key replaces it. With "Paris" in the list and "Pa" typed, the
// box shows "Paris" with "ris" selected; typing "r" leaves "Par", which becomes the new prefix.
void AutoCompleteCombo(int16_t keyCode, int16_t, QComboBox *combo)
{
    if (!combo || toucheSansSaisie(keyCode))
        return;
    QLineEdit *edit = combo->lineEdit();
    const QString text = combo->currentText();
    // Backspace only removes the selected completion from the box, so the prefix is shortened from
    // its stored value. Taken from the text it would stay "Pa", and the same entry would come
    // straight back.
    if (keyCode == 8) {
        if (!GLPrefixeSaisi.isEmpty())
            GLPrefixeSaisi.chop(1);
    } else {
        const qsizetype selected = edit ? edit->selectedText().size() : 0;
        GLPrefixeSaisi = text.left(text.size() - selected);
    }
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (item.left(GLPrefixeSaisi.size()).compare(GLPrefixeSaisi, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            combo->setEditText(item);
            break;
        }
    }
    // The length reaches past the end on purpose or not at no cost: QLineEdit stops the selection
    // at the last character.
    if (edit)
        edit->setSelection(static_cast<int>(GLPrefixeSaisi.size()), static_cast<int>(edit->text().size()));
    // The box shows an item of its list only when its text is that item's.
    const bool selected = combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == combo->currentText();
    // An empty list never turns the box red, since there is no entry the text could match.
    VbColor::setInputColour(combo, QPalette::Base, combo->count() > 0 && !selected ? QColor(255, 0, 0) : QColor());
}

bool AutoCompleteChoisit(int16_t keyCode, int16_t shift, QComboBox *combo)
{
    AutoCompleteCombo(keyCode, shift, combo);
    const bool choisi = combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == combo->currentText();
    // An arrow or Tab released on a box that already shows an entry is not a new choice, hence the
    // second test. The combo must exist here, as it is read after the completion.
    return choisi && !toucheSansSaisie(keyCode);
}

bool FeuilleChargee(const QString &name)
{
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString GLChoisirDossier(QWidget *owner)
{
    try {
        return Modal::folderName(owner, Msg(170), QString());
    } catch (const VbError &e) {
        // Only a cancel becomes an empty path; other errors go on to the caller.
        if (e.number() == VbErr::kCancel)
            return {};
        throw;
    }
}

bool GLEcranSuffisant(int16_t width, int16_t height)
{
    return GetScreenWidth() >= width && GetScreenHeight() >= height;
}

bool ContientCaractere(const QString &text, const QString &characters)
{
    for (const QChar c : characters)
        if (text.contains(c, Qt::CaseSensitive))
            return true;
    return false;
}

QString GLTexteAbrege(const QString &text, int16_t n)
{
    if (text.size() < n)
        return text;
    // The dots take 3 of the n characters: n = 10 keeps 3 + 4, n = 11 keeps 4 + 4. A text of
    // exactly n characters is shortened as well.
    const int head = arrondi(n / 2.0 - 2);
    const int tail = arrondi(n / 2.0 - 1);
    // Small n makes these counts negative, and left or right would then return the whole text;
    // held at 0, they leave just the dots.
    return text.left(std::max(head, 0)) + QStringLiteral("...") + text.right(std::max(tail, 0));
}

QString GLPadTexte(QString &text, int16_t width, int32_t alignment, const QString &fill)
{
    const qsizetype w = std::max<int16_t>(width, 0);
    const qsizetype length = text.size();
    QString result = text;
    // The fill matters only for a text that is too long, and comes before the alignment: "12345"
    // on 3 with "*" gives "***". Padding is done with blanks.
    if (length > w) {
        if (!fill.isEmpty())
            result = QString(w, fill[0]);
        else if (alignment == 1)
            result = text.right(w);
        else if (alignment == 2)
            result = text.mid(arrondi((length - w) / 2.0), w);
        else
            result = text.left(w);
    } else if (alignment == 0) {
        result = text + QString(w - length, u' ');
    } else if (alignment == 1) {
        result = QString(w - length, u' ') + text;
    } else if (alignment == 2) {
        // An odd blank goes where arrondi sends it: 7 characters on 10 give 1.5, so 2 before and 1
        // after.
        const qsizetype before = arrondi((w - length) / 2.0);
        result = QString(before, u' ') + text + QString(w - length - before, u' ');
    }
    text = result;
    return result;
}

FileTime fileTimeFromDateTime(const QDateTime &moment)
{
    // One millisecond is 10000 intervals of 100 nanoseconds.
    return kDebutUnix + moment.toMSecsSinceEpoch() * 10000;
}

SystemTime GLFileTimeToSystemTime(FileTime fileTime)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch((fileTime - kDebutUnix) / 10000).toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    SystemTime record;
    record.wYear = static_cast<uint16_t>(d.year());
    record.wMonth = static_cast<uint16_t>(d.month());
    // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the others
    // alone. GLFormatDateFichier turns it back for dayName.
    record.wDayOfWeek = static_cast<uint16_t>(d.dayOfWeek() % 7);
    record.wDay = static_cast<uint16_t>(d.day());
    record.wHour = static_cast<uint16_t>(t.hour());
    record.wMinute = static_cast<uint16_t>(t.minute());
    record.wSecond = static_cast<uint16_t>(t.second());
    record.wMilliseconds = static_cast<uint16_t>(t.msec());
    return record;
}

QString GLFormatDateFichier(const SystemTime &record, int16_t mode)
{
    QString day = deuxChiffres(record.wDay);
    if (mode == 0 || mode == 1) {
        const int dayOfWeek = record.wDayOfWeek == 0 ? 7 : record.wDayOfWeek;
        day = UserLocale::get().dayName(dayOfWeek, QLocale::LongFormat) + u' ' + day;
    }
    // Modes other than 0, 1 and 2 end up with this bare date. The slashes are fixed and do not
    // follow the locale.
    QString text = day + u'/' + deuxChiffres(record.wMonth) + u'/' + QString::number(record.wYear);
    const QString time =
        deuxChiffres(record.wHour) + u':' + deuxChiffres(record.wMinute) + u':' + deuxChiffres(record.wSecond);
    if (mode == 0)
        text += QStringLiteral(" à ") + time;
    else if (mode == 2)
        text += u'-' + time;
    return text;
}

int16_t GLDivisionArrondie(int16_t a, int16_t b)
{
    // Tested by hand because the division below is done in double, where a zero divisor raises no
    // error.
    if (b == 0)
        throw VbError(VbErr::kDivisionByZero);
    return static_cast<int16_t>(std::floor(static_cast<double>(a) / b));
}

void appliqueFondFenetre(QWidget *window)
{
    // Without this, a child widget would not paint the palette's Window colour itself.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0xC6, 0xC7, 0xD7));
    window->setPalette(palette);
}

void montreDevant(QWidget *window)
{
    // show changes nothing for a window already visible, so raise and activateWindow bring it
    // forward and give it the focus.
    window->show();
    window->raise();
    window->activateWindow();
}
