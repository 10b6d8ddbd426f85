#pragma once

#include "datecombo/DateMask.h"

// Editing of a date in the locale's short format: three parts of digits in
// the locale's order, divided by the locale's separator. The part is told by
// the selection start the control keeps; arrows move between the parts or
// step the selected one, digits retype it.
class ShortDatecls : public DateMask
{
public:
    explicit ShortDatecls(DateLocale locale) : DateMask(std::move(locale)) {}

    int16_t LastPos = 0;

    void MouseDown(double x, double y, MaskTextBox *window, const QString &text) override;
    void KeyDown(int16_t &KeyCode, int16_t &Shift) override;
    void KeyPress(int16_t &KeyAscii) override;
    void Key_Up() override;
    QList<Part> partsOf(const QString &text) override;

private:
    enum Kind { None, Day, Month, Year };
    struct Separators
    {
        int s1 = 0; // 1-based position of the first separator, 0 when none
        int s2 = 0; // 1-based position of the next one
    };
    Separators separatorsOf(const QString &text) const;
    // The part (1..3) at a selection start, 0 where the table lists none.
    int partAt(int pos, const Separators &s) const;
    Kind kindOf(int part) const;
    int partStart(int part, const Separators &s) const;
    int partLength(int part, const Separators &s, const QString &text) const;
    void selectPart(int part, const Separators &s, const QString &text);
    // Left or Right: the previous or next part, the date applied again when
    // the text no longer shows it.
    void moveToPart(bool left, int part, const Separators &s);
};
