#pragma once

#include "datecombo/APIbas.h"
#include "datecombo/DateLocale.h"

#include <QDate>
#include <QList>
#include <memory>

// A mask object: the editing engine of one date format. The control makes a
// fresh one for every event, sets its inputs, calls one method and reads the
// outputs back; nothing is kept between events.
class DateMask
{
public:
    explicit DateMask(DateLocale locale) : m_locale(std::move(locale)) {}
    virtual ~DateMask() = default;

    int16_t PosSelection = 0;
    int16_t LngSelection = 0;
    QString Text;
    QDate dates;
    MaskTextBox *TextHwnd = nullptr;
    bool DateChange = false;
    int16_t min_Year = 0;
    int16_t max_Year = 0;

    // Where each part of a text stands, in the text's order.
    struct Part
    {
        int start = 0;
        int length = 0;
    };
    virtual QList<Part> partsOf(const QString &text) = 0;

    // x in pixels within the text box; y is not used.
    virtual void MouseDown(double x, double y, MaskTextBox *window, const QString &text) = 0;
    virtual void KeyDown(int16_t &KeyCode, int16_t &Shift) = 0;
    virtual void KeyPress(int16_t &KeyAscii) = 0;
    virtual void Key_Up() = 0;

    const DateLocale &locale() const { return m_locale; }

protected:
    void beep() const
    {
        if (TextHwnd)
            TextHwnd->beep();
    }
    void replaceSelection(const QString &text) const
    {
        if (TextHwnd)
            TextHwnd->replaceSelection(text);
    }

    DateLocale m_locale;
};

// The retyping rule of a day or month: a digit typed into a one-digit value
// is appended when the result stays within the limit, and starts a new value
// otherwise; a digit typed into a two-digit value starts a new value; a 0
// never makes the value 0. zero is "0" when the part is written with a
// leading zero.
QString retypeDayOrMonth(int value, int digit, int limit, const QString &zero);

// The mask object of a date format (0 short, 1 long); none for another.
std::unique_ptr<DateMask> newDateMask(int dateFormat, const DateLocale &locale);
