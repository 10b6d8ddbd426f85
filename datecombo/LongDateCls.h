#pragma once

#include "datecombo/DateMask.h"

#include <QList>

#include <optional>

// Editing of a date in the locale's long format. Its parts are the words of
// the text that stand for a day, month or year field of the long picture (a
// weekday name counts as a day part); a quoted word of the picture (the
// literal, " de " in Spanish) is never a part.
class LongDateCls : public DateMask
{
public:
    explicit LongDateCls(DateLocale locale);

    void MouseDown(double x, double y, MaskTextBox *window, const QString &text) override;
    void KeyDown(int16_t &KeyCode, int16_t &Shift) override;
    void KeyPress(int16_t &KeyAscii) override;
    void Key_Up() override;
    QList<Part> partsOf(const QString &text) override;

    // Exposed for the control's check on exit and for tests.
    QString literal() const { return m_literal; }
    const QList<QChar> &partLetters() const { return m_letters; }
    const QList<int> &starts() const { return m_starts; }
    const QList<int> &lengths() const { return m_lengths; }
    // Starts and lengths of the parts of a text written again in the long
    // format when it reads as a date.
    void measure(const QString &text);
    QString ParsableText(const QString &text) const;
    // The date a text reads as: the text itself, else its parsable text.
    std::optional<QDate> dateOfText(const QString &text) const;

    static bool isLetterOrDigit(QChar c);

private:
    void FindPartStarts(const QString &text);
    void MeasurePartLengths(const QString &text);
    int CurrentPartIndex() const;
    QList<bool> excludedStretches(const QString &text) const;
    void selectPart(int index);
    // Selects field next; a text that read as another date puts the date
    // back in it.
    void moveTo(int next, const std::optional<QDate> &textDate);

    QString m_picture;
    QString m_literal;
    QList<QChar> m_letters;
    QList<int> m_starts;
    QList<int> m_lengths;
    QChar m_letter;
};
