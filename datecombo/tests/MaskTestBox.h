#pragma once

#include "datecombo/APIbas.h"
#include "datecombo/DateLocale.h"

#include <QLocale>

// A text box for the mask objects without a widget: characters 10 pixels
// wide, beeps counted.
class FakeBox : public MaskTextBox
{
public:
    QString text;
    int start = 0;
    int length = 0;
    int beeps = 0;

    int selStart() const override { return start; }
    int selLength() const override { return length; }
    void setSelection(int s, int l) override
    {
        start = s;
        length = l;
    }
    void replaceSelection(const QString &t) override
    {
        text.replace(start, length, t);
        start += static_cast<int>(t.size());
        length = 0;
    }
    int charX(int index) const override { return index < 0 || index > text.size() ? -1 : index * 10; }
    void beep() override { ++beeps; }
};

// Day-month-year with "/" and leading zeros, French names, Monday first.
inline DateLocale frenchLocale()
{
    return DateLocale::fromQLocale(QLocale(QLocale::French, QLocale::France));
}
