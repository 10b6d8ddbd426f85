#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

class QComboBox;
class QWidget;
class ZebButton6;

// Type-ahead prefix shared by every combo box that completes as the user types.
inline QString GLPrefixeSaisi;

// A file time: 100-nanosecond intervals since 1 January 1601, universal time.
using FileTime = int64_t;

// A calendar record; day of week 0 = Sunday to 6 = Saturday.
struct SystemTime
{
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// Gives the button the pictures name.gif and name_d.gif (pointed) of
// "langages/common" when they exist; a picture empties the caption. A file
// that exists but is no picture raises error 481. Without a picture file the
// button shows the picture of that name (core/Icones.h) beside its caption.
void ChargeImageBouton(ZebButton6 *button, const QString &name);
// Tab, Shift, Ctrl or Alt: keys that pass the focus or go with another key,
// typing nothing into the box where they are released.
bool toucheDePassage(int16_t keyCode);
// Type-ahead completion, from the key-release handler of an editable combo box.
void AutoCompleteCombo(int16_t keyCode, int16_t shift, QComboBox *combo);
// The completion, and whether it chose an entry as a click on the list
// would: the text is now an entry's whole text and the key typed something.
bool AutoCompleteChoisit(int16_t keyCode, int16_t shift, QComboBox *combo);
// True when a window of that objectName (letter case ignored) exists, shown or hidden.
bool FeuilleChargee(const QString &name);
// A folder from the folder browser, "" when cancelled.
QString GLChoisirDossier(QWidget *owner);
// True when the screen is at least width x height pixels.
bool GLEcranSuffisant(int16_t width, int16_t height);
// True when text holds any of the characters.
bool ContientCaractere(const QString &text, const QString &characters);
// text shortened to exactly n characters with "..." in its middle (shorter texts as they are).
QString GLTexteAbrege(const QString &text, int16_t n);
// text padded or cut to exactly width characters (alignment 0 left, 1 right,
// 2 centred); a text too long with a non-empty fill becomes that fill's first
// character repeated. The result is also stored back into text.
QString GLPadTexte(QString &text, int16_t width, int32_t alignment, const QString &fill);
FileTime fileTimeFromDateTime(const QDateTime &moment);
// The file time in local time.
SystemTime GLFileTimeToSystemTime(FileTime fileTime);
// Mode 0 "dddd dd/mm/yyyy à hh:mm:ss", 1 "dddd dd/mm/yyyy", 2 "dd/mm/yyyy-hh:mm:ss".
QString GLFormatDateFichier(const SystemTime &record, int16_t mode);
// a divided by b rounded down (a >= 0, b > 0); b = 0 raises error 11.
int16_t GLDivisionArrondie(int16_t a, int16_t b);

// The background colour every window of the program shares.
void appliqueFondFenetre(QWidget *window);
// Shows a modeless window, or brings it to the front when it is already shown.
void montreDevant(QWidget *window);
