/*
 * Reads numbers leniently from text, input boxes and variants, and offers a few text helpers. The
 * MyVal and MyIsNumeric overloads lead to lit, which cleans the text and reads the number at its
 * start; MyVal returns the value and MyIsNumeric whether a digit was found. Those given a control
 * go through litControle, which also rewrites the box. Their reading runs inside protege, so an
 * error is shown to the user and a fallback returned.
 */
#include "core/GLString.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

struct Lecture
{
    QString nettoye;   // the characters kept
    double valeur = 0; // the number they start with
    // Tells a real 0 from no number at all, since valeur is 0 in both cases.
    bool chiffres = false;
};

// Works in two passes: the first keeps usable characters up to the first foreign one, the second
// reads the number they start with. "1 234,50 kg" is cleaned to "1234.50" and gives 1234.5; "12-5"
// is kept whole but gives 12.
Lecture lit(const QString &text, const QLocale &locale = UserLocale::get())
{
    const QString decimal = locale.decimalPoint();
    Lecture l;
    for (const QChar c : text) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            l.nettoye += c;
        else if (c == u'+' || c == u'-')
            l.nettoye += c;
        else if (c == u',' || c == u'.' || (decimal.size() == 1 && c == decimal[0]))
            l.nettoye += u'.';
        else if (c == u' ' || c.unicode() == 0x00A0 || c.unicode() == 0x202F)
            continue; // thousands separators, the locale's narrow no-break space included
        else
            break;
    }
    // The longest leading sign, digits, "." and digits.
    qsizetype i = 0;
    const QString &s = l.nettoye;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    const qsizetype start = i;
    while (i < s.size() && s[i].isDigit())
        ++i;
    bool digits = i > start;
    if (i < s.size() && s[i] == u'.') {
        const qsizetype afterPoint = ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
        // Digits on either side of the point are enough: ".5" and "5." are numbers, "." or "-"
        // alone is not.
        digits = digits || i > afterPoint;
    }
    l.chiffres = digits;
    if (digits) {
        // Given a plain form before the conversion: "5." becomes "5" and "-.5" becomes "-0.5".
        QString number = s.left(i);
        if (number.endsWith(u'.'))
            number.chop(1);
        if (number.startsWith(u'.') || number.startsWith(QStringLiteral("-.")) ||
            number.startsWith(QStringLiteral("+.")))
            number.insert(number.indexOf(u'.'), u'0');
        l.valeur = number.toDouble();
    }
    return l;
}

// A null control or one of another type gives an empty text, as qobject_cast then returns null.
QString texteDe(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        return memo->toPlainText();
    return {};
}

// A QPlainTextEdit can be read by texteDe but is left unchanged here. Changing a box's text makes
// it emit its text-changed signals, so a handler that calls MyVal on the same box can be entered
// again.
void fixeTexte(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setEditText(text);
}

Lecture litControle(QWidget *control)
{
    const Lecture l = lit(texteDe(control));
    // Rewritten only once a number was read: a box holding only a sign keeps
    // what the user typed instead of turning into 0.
    if (l.chiffres)
        fixeTexte(control, VbFormat::str(l.valeur));
    return l;
}

template <typename Read> auto protege(const QString &label, auto fallback, Read read)
{
    // Holds the fallback until read has finished, so an error reported by GLTrap leaves it in
    // place.
    decltype(fallback) result = fallback;
    GLTrap(label, [&] { result = read(); });
    return result;
}

// Blanks only: line breaks at either end stay, as the original's Trim kept them.
QString sansBlancs(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

const QString kLabelMyVal = QStringLiteral("MyVal (Module GLString)");
const QString kLabelMyIsNumeric = QStringLiteral("MyIsNumeric (Module GLString)");

} // namespace

double MyVal(const QString &text)
{
    return protege(kLabelMyVal, 0.0, [&] { return lit(text).valeur; });
}

double valeurTexte(const QString &text, const QLocale &locale)
{
    // No trap here, and the locale is the caller's instead of the user's.
    return lit(text, locale).valeur;
}

double MyVal(double value)
{
    return MyVal(VbFormat::str(value));
}

// Twelve significant digits drop the noise of binary arithmetic: 0.1 + 0.2, held as
// 0.30000000000000004, is written as 0.3.
QString texteNombreCalcule(double value)
{
    // Rounded through its decimal text, then written as any number is: the
    // platform's form and the locale's separator stay the exports' own.
    return VbFormat::str(QString::number(value, 'g', 12).toDouble());
}

double MyVal(QLineEdit *control)
{
    return protege(kLabelMyVal, 0.0, [&] { return litControle(control).valeur; });
}

double MyVal(QComboBox *control)
{
    return protege(kLabelMyVal, 0.0, [&] { return litControle(control).valeur; });
}

QVariant MyVal(const QVariant &value)
{
    // An absent value stays absent instead of becoming 0.
    if (!value.isValid() || value.isNull())
        return {};
    // Types not listed here, strings among them, are read through their text.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Short)
        return MyVal(value.toDouble());
    return MyVal(value.toString());
}

bool MyIsNumeric(const QString &text)
{
    return protege(kLabelMyIsNumeric, false, [&] { return lit(text).chiffres; });
}

bool MyIsNumeric(QLineEdit *control)
{
    return protege(kLabelMyIsNumeric, false, [&] { return litControle(control).chiffres; });
}

bool MyIsNumeric(QComboBox *control)
{
    return protege(kLabelMyIsNumeric, false, [&] { return litControle(control).chiffres; });
}

bool MyIsNumeric(QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    return protege(kLabelMyIsNumeric, false, [&] {
        // Decided before value is replaced, because afterwards it holds a number in every case:
        // "abc" returns false and leaves 0 in value. Anything but a string counts as numeric.
        const bool numeric = value.typeId() == QMetaType::QString ? lit(value.toString()).chiffres : true;
        value = MyVal(value);
        return numeric;
    });
}

// Only warns: the text is not cut, and exactly maxLength characters are accepted. The keys let
// through first do not bring the warning up again on a box that is already too long.
void VerifieLongueur(int16_t keyCode, QWidget *control, int16_t maxLength)
{
    if (keyCode == 13 || keyCode == 27 || (keyCode >= 37 && keyCode <= 40))
        return;
    if (texteDe(control).size() > maxLength)
        OrvMesgBox(GMsg(11, QString::number(maxLength)), 48, Msg(1), 0, QString());
}

void GLImprimeTexteIncline(QPainter &target, const QString &text, double size, double angle, const QString &fontName,
                           double x, double y)
{
    QFont font(fontName);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // Qt accepts only point sizes above 0.
    font.setPointSizeF(size > 0 ? size : 1);
    target.save();
    target.setFont(font);
    // Moved before it is turned, so the text pivots around (x, y). Qt turns clockwise for positive
    // angles; the minus sign makes a positive angle slope upwards.
    target.translate(x, y);
    target.rotate(-angle);
    // drawText places the baseline, so going down by the ascent puts the top of the text at the
    // origin.
    target.drawText(QPointF(0, target.fontMetrics().ascent()), text);
    target.restore();
}

QString GLSymboleRetourChariot(const QString &text, QString &symbol)
{
    // A blank symbol becomes one space for the caller too, since symbol is a reference.
    if (sansBlancs(symbol).isEmpty())
        symbol = QStringLiteral(" ");
    QString result = sansBlancs(text);
    // sansBlancs leaves line breaks at the ends, so those become symbols as well. Only the pair is
    // replaced; a lone "\n" stays.
    result.replace(QStringLiteral("\r\n"), symbol);
    return result;
}

QString CoupeNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// Signs and blanks are dropped and the separators kept as typed: "-12,5 kg" gives "12,5".
QString GLGardeChiffres(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if ((c.unicode() >= '0' && c.unicode() <= '9') || c == u',' || c == u'.')
            kept += c;
    return kept;
}
