#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPainter;
class QLocale;
class QWidget;

// A number typed by the user, whichever decimal separator ("," "." or the
// locale's) was used, thousands blanks skipped; the text is read up to the
// first other character, and a text without digits reads 0. A control's text
// is rewritten as the locale writes the number once a number was read.
double MyVal(const QString &text);
// The same reading with the given locale's decimal point and no error trap:
// for a thread that may neither read the application's settings nor show a box.
double valeurTexte(const QString &text, const QLocale &locale);
double MyVal(double value);
double MyVal(QLineEdit *control);
double MyVal(QComboBox *control);
// Null (an invalid or null QVariant) gives Null; any other value its number.
QVariant MyVal(const QVariant &value);

// A number the program worked out, written for the user as plain text: the
// difference or sum of readings carries binary noise far past the decimals
// anyone typed ("809,820000000007"), so it is written on 12 significant
// digits at most, more than a reading holds (1234,5678 stays whole), trailing
// zeros dropped, the locale's decimal separator.
QString texteNombreCalcule(double value);

// True when the text holds a number (a digit before any other character than
// signs, blanks and separators); false for an empty text or one without
// digits. A control's text is rewritten as for MyVal; a variant is replaced
// by its number.
bool MyIsNumeric(const QString &text);
bool MyIsNumeric(QLineEdit *control);
bool MyIsNumeric(QComboBox *control);
bool MyIsNumeric(QVariant &value);

// From a key-up handler: warns (general message 11) while the control's text
// is longer than maxLength; Enter, Escape and the arrow keys are ignored.
void VerifieLongueur(int16_t keyCode, QWidget *control, int16_t maxLength);

// Draws text rotated counter-clockwise by angle degrees with its top left at
// (x, y) in the painter's coordinates, in a sans-serif face of that name and
// size in points; the size is in points of the painted device, so a printer
// and the screen show it alike.
void GLImprimeTexteIncline(QPainter &target, const QString &text, double size, double angle, const QString &fontName,
                           double x, double y);

// text trimmed, each CR LF shown as symbol; an empty symbol becomes one blank
// (also in the caller's variable).
QString GLSymboleRetourChariot(const QString &text, QString &symbol);
// text up to its first NUL character.
QString CoupeNul(const QString &text);
// The digits, "," and "." of text, in order.
QString GLGardeChiffres(const QString &text);
