/*
 * Declares a date box made of three cooperating widgets: the control, which holds the date and
 * settings, and a line edit and a drop button that pass their events to it. The control hands
 * editing to a DateMask, which reaches the line edit through the MaskTextBox interface. A new date
 * goes through setValue, which stores it, rewrites the text in the chosen format and then emits
 * DateChange. Settings enter and leave through a property map, and reading it also completes
 * construction. Both children point back to the control without owning it and must be detached
 * before it goes.
 */
#pragma once

#include "datecombo/APIbas.h"
#include "platform/OleDate.h"

#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <memory>

class DateMask;
class frmCalendrier;
class ZebCbDate;
class QProxyStyle;

// The text box of the control: a line edit whose keys, clicks and focus go
// to the control first, and whose caret the control hides while a date part
// is selected.
class ZebTextBox : public QLineEdit, public MaskTextBox
{
    Q_OBJECT
public:
    // The owner gets the events and the parent owns the memory; the control passes itself as both.
    ZebTextBox(ZebCbDate *owner, QWidget *parent);
    // Called from the control's destructor. The box outlives that part of the control for a
    // moment, so code that uses m_owner has to allow for null.
    void detach() { m_owner = nullptr; }
    void setCaretVisible(bool visible);
    bool caretVisible() const { return m_caretVisible; }

    // These overrides are the view a mask has of the box, which lets it edit without knowing about
    // QLineEdit. Positions are 0-based character indexes.
    int selStart() const override;
    int selLength() const override;
    void setSelection(int start, int length) override;
    // A mask calls this with the retyped part, then zeroes the key so the digit is not inserted a
    // second time.
    void replaceSelection(const QString &text) override;
    // Must be in the same coordinates as the x of a mouse press, since a mask compares the two to
    // find the part clicked.
    int charX(int index) const override;
    void beep() override;

protected:
    // The base class would edit the text freely, so keys have to be offered to the control before
    // QLineEdit sees them.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Not owned, and null after detach().
    ZebCbDate *m_owner;
    QProxyStyle *m_caretStyle;
    bool m_caretVisible = true;
    bool m_pressTaken = false;
};

// The drop-down button: its presses go to the control.
class ZebDropButton : public QToolButton
{
    Q_OBJECT
public:
    ZebDropButton(ZebCbDate *owner, QWidget *parent);
    // Same rule as for the box: after this call a press has no control to go to.
    void detach() { m_owner = nullptr; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ZebCbDate *m_owner;
};

// The date combo control: a one-line box showing one date in the user's
// short or long format, edited part by part, with a drop-down calendar.
// Colours are the platform's longs (r + 256 g + 65536 b, or a system colour);
// sizes are twips, 15 to the pixel.
class ZebCbDate : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledValue)
    Q_PROPERTY(QFont Font READ Font WRITE setFontValue)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(int CalendarBackColor READ CalendarBackColor WRITE setCalendarBackColor)
    Q_PROPERTY(int CalendarForeColor READ CalendarForeColor WRITE setCalendarForeColor)
    Q_PROPERTY(int CalendarSelectDayColor READ CalendarSelectDayColor WRITE setCalendarSelectDayColor)
    Q_PROPERTY(int CalendarHeaderColor READ CalendarHeaderColor WRITE setCalendarHeaderColor)
    Q_PROPERTY(int CalendarMonthYearColor READ CalendarMonthYearColor WRITE setCalendarMonthYearColor)
    Q_PROPERTY(qlonglong hWnd READ hWnd)
    Q_PROPERTY(int CalendarWeekDaysColor READ CalendarWeekDaysColor WRITE setCalendarWeekDaysColor)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)
    Q_PROPERTY(float ButtonWidth READ ButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(QPixmap DisabledPicture READ DisabledPicture WRITE setDisabledPicture)
    Q_PROPERTY(QPixmap DownPicture READ DownPicture WRITE setDownPicture)
    Q_PROPERTY(short CalendarMousePointer READ CalendarMousePointer WRITE setCalendarMousePointer)
    Q_PROPERTY(QPixmap CalendarMouseIcon READ heldCalendarMouseIcon WRITE setCalendarMouseIcon)
    Q_PROPERTY(int CalendarSelectDayBackColor READ CalendarSelectDayBackColor WRITE setCalendarSelectDayBackColor)
    Q_PROPERTY(int CalendarSelectDayBorderStyle READ CalendarSelectDayBorderStyle WRITE setCalendarSelectDayBorderStyle)
    Q_PROPERTY(int CalendarDaysBackColor READ CalendarDaysBackColor WRITE setCalendarDaysBackColor)
    Q_PROPERTY(int CalendarDateNowColor READ CalendarDateNowColor WRITE setCalendarDateNowColor)
    Q_PROPERTY(int CalendarDaysBeforeAfterColor READ CalendarDaysBeforeAfterColor WRITE setCalendarDaysBeforeAfterColor)
    Q_PROPERTY(short DateFormat READ DateFormat WRITE setDateFormat)
    Q_PROPERTY(QVariant MinYear READ MinYear WRITE setMinYear)
    Q_PROPERTY(short MaxYear READ MaxYear WRITE setMaxYear)
    Q_PROPERTY(int CalendarSelectNowColor READ CalendarSelectNowColor WRITE setCalendarSelectNowColor)
    Q_PROPERTY(QVariant Value READ valueVariant WRITE setValue USER true)

public:
    // The numbers matter: they are stored in the property map and are the ones newDateMask uses to
    // choose a mask.
    enum DateFormatConstants { shortdate = 0, LongDate = 1 };
    Q_ENUM(DateFormatConstants)
    enum FormBorderStyleConstants { None = 0, FixedSingle = 1 };
    Q_ENUM(FormBorderStyleConstants)

    explicit ZebCbDate(QWidget *parent = nullptr);
    // Detaches the box, the button and an open calendar before the members go.
    ~ZebCbDate() override;

    // --- Members -----------------------------------------------------------
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t colour);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t colour);
    bool Enabled() const { return m_enabled; }
    // Enables or disables the box and button, not the widget itself.
    void setEnabledValue(bool enabled);
    QFont Font() const;
    // Changes the size of the control as well, since height follows the font and width the text.
    void setFontValue(const QFont &font);
    Q_INVOKABLE void Refresh();
    bool Locked() const { return m_locked; }
    // True by default, both in the member and when no entry is stored.
    void setLocked(bool locked);
    Q_INVOKABLE void ShowAboutBox();
    QPixmap Picture() const { return m_picture; }
    // A null picture leaves the button without one; it does not bring the built-in triangle back.
    void setPicture(const QPixmap &picture);
    int32_t CalendarBackColor() const { return m_calendarBackColor; }
    // The calendar settings are plain storage: their setters repaint nothing and do not tell an
    // open calendar.
    void setCalendarBackColor(int32_t colour) { m_calendarBackColor = colour; }
    int32_t CalendarForeColor() const { return m_calendarForeColor; }
    void setCalendarForeColor(int32_t colour) { m_calendarForeColor = colour; }
    int32_t CalendarSelectDayColor() const { return m_calendarSelectDayColor; }
    void setCalendarSelectDayColor(int32_t colour) { m_calendarSelectDayColor = colour; }
    int32_t CalendarHeaderColor() const { return m_calendarHeaderColor; }
    void setCalendarHeaderColor(int32_t colour) { m_calendarHeaderColor = colour; }
    int32_t CalendarMonthYearColor() const { return m_calendarMonthYearColor; }
    void setCalendarMonthYearColor(int32_t colour) { m_calendarMonthYearColor = colour; }
    // The id may belong to an ancestor window, so it does not identify one control among several.
    qlonglong hWnd() const;
    int32_t CalendarWeekDaysColor() const { return m_calendarWeekDaysColor; }
    void setCalendarWeekDaysColor(int32_t colour) { m_calendarWeekDaysColor = colour; }
    QString Version() const { return m_version; }
    // Every assignment fails with error 393 (run time) and changes nothing.
    void setVersion(const QString &version);
    float ButtonWidth() const { return m_buttonWidth; }
    // In twips; less than 100 is raised to 100.
    void setButtonWidth(float twips);
    QPixmap DisabledPicture() const { return m_disabledPicture; }
    void setDisabledPicture(const QPixmap &picture);
    QPixmap DownPicture() const { return m_downPicture; }
    void setDownPicture(const QPixmap &picture);
    int16_t CalendarMousePointer() const { return m_calendarMousePointer; }
    void setCalendarMousePointer(int16_t pointer) { m_calendarMousePointer = pointer; }
    // Reading it at run time fails with error 393; the stored settings and
    // the property system read the held picture.
    QPixmap CalendarMouseIcon() const;
    // The CalendarMouseIcon property is declared with this reader, because the member of that name
    // throws and would break code that walks the properties.
    QPixmap heldCalendarMouseIcon() const { return m_calendarMouseIcon; }
    void setCalendarMouseIcon(const QPixmap &picture) { m_calendarMouseIcon = picture; }
    int32_t CalendarSelectDayBackColor() const { return m_calendarSelectDayBackColor; }
    void setCalendarSelectDayBackColor(int32_t colour) { m_calendarSelectDayBackColor = colour; }
    int32_t CalendarSelectDayBorderStyle() const { return m_calendarSelectDayBorderStyle; }
    void setCalendarSelectDayBorderStyle(int32_t style) { m_calendarSelectDayBorderStyle = style; }
    int32_t CalendarDaysBackColor() const { return m_calendarDaysBackColor; }
    void setCalendarDaysBackColor(int32_t colour) { m_calendarDaysBackColor = colour; }
    int32_t CalendarDateNowColor() const { return m_calendarDateNowColor; }
    void setCalendarDateNowColor(int32_t colour) { m_calendarDateNowColor = colour; }
    int32_t CalendarDaysBeforeAfterColor() const { return m_calendarDaysBeforeAfterColor; }
    void setCalendarDaysBeforeAfterColor(int32_t colour) { m_calendarDaysBeforeAfterColor = colour; }
    int16_t DateFormat() const { return m_dateFormat; }
    // 0 short date, 1 long date; any other value raises error 380.
    void setDateFormat(int16_t format);
    QVariant MinYear() const { return m_minYear; }
    // Keeps the variant unchecked; minYearNumber turns it into a year. The date held is not tested
    // against the new bound at this point.
    void setMinYear(const QVariant &year) { m_minYear = year; }
    int16_t MaxYear() const { return m_maxYear; }
    void setMaxYear(int16_t year) { m_maxYear = year; }
    int32_t CalendarSelectNowColor() const { return m_calendarSelectNowColor; }
    void setCalendarSelectNowColor(int32_t colour) { m_calendarSelectNowColor = colour; }
    // The default member: the date held.
    OleDate Value() const { return m_value; }
    // Returns the date as a number, a form setValue accepts, so reading the property and writing
    // it back gives the same date and time.
    QVariant valueVariant() const { return m_value; }
    // Takes a date (QDate, QDateTime, an OleDate number) or a date text in
    // the user's format; anything else raises error 13 and keeps the date.
    void setValue(const QVariant &value);

    // --- Stored settings (the window's property bag) ------------------------
    void UserControl_ReadProperties(const QVariantMap &PropBag);
    // Has a side effect besides filling the map: it clears the global gobjCbDate when that points
    // to this control.
    QVariantMap UserControl_WriteProperties();

    // The held bounds as year numbers.
    int minYearNumber() const;
    // Gives the inner line edit, still owned by the control. Text set through it does not change
    // the date held.
    QLineEdit *textBox() const;
    QAbstractButton *dropButton() const;
    // True when the drop-down button opened the calendar now open.
    bool droppedByButton() const { return mblnDeroule; }

    // The height comes from the font and the width from the last fitted text, so both change when
    // the font or format does.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Sent after the date is stored and the text rewritten. It can repeat the date already held,
    // so a handler that sets Value itself has to guard against a loop.
    void DateChange(OleDate NewDate);
    // The focus left the control (after the check of the typed date).
    void LostFocus();

protected:
    // Lays the children out again and restores the height the font asks for.
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Reacts to a changed locale or font, then passes the event on to QWidget.
    void changeEvent(QEvent *event) override;

private:
    // The box and the button forward their events to the private handlers below, so they need
    // access to them.
    friend class ZebTextBox;
    friend class ZebDropButton;

    // Layout and texts.
    void layoutControl();
    // Sets the width from the text now in the box and ends with layoutControl, so it must follow a
    // change of text, not precede it.
    void fitWidth();
    // Writes the held date into the box; it neither changes the date nor emits a signal.
    void MajTexteValeur();
    // Measuring uses the control's own face at the box's size, so widths need not match the text
    // as drawn in another face.
    QFont surfaceFont() const;
    QFont ambientFont() const;
    void applyButtonPictures();
    QDate valueDate() const;
    // The ratio is device pixels per logical pixel; the picture measures 16 x 16 logical pixels at
    // each ratio.
    static QPixmap builtInPicture(double ratio);

    // Editing.
    std::unique_ptr<DateMask> newMask() const;
    // A mask works on its own Text, dates, PosSelection and year bounds, so these have to be in
    // place before it is given a key or click.
    void prime(DateMask &mask) const;
    void selectStored(int length);
    void assignFromMask(const QDate &date);
    // Both results come back through the arguments. UserControl_ReadProperties uses them for the
    // first selection.
    void locateFirstPart(int &start, int &length) const;
    void startFreeTyping();
    void UserControl_KeyDown(int16_t &KeyCode, int16_t &Shift);
    // The key is passed by reference because a mask sets it to 0 once it has used it; a key left
    // as it was is still to be typed into the box.
    void UserControl_KeyPress(int16_t &KeyAscii);
    void UserControl_KeyUp(int16_t &KeyCode, int16_t &Shift);
    // Also called at the end of loading, so it must work on a control that has never been shown or
    // focused.
    void UserControl_ExitFocus();
    void UserControl_Paint();
    void txtcombodate_GotFocus();
    void txtcombodate_LostFocus();
    bool txtcombodate_MouseDown(Qt::MouseButton button, double x);
    bool txtcombodate_MouseMove(Qt::MouseButtons buttons);
    void txtcombodate_MouseUp();
    void txtcombodate_DblClick();
    void cmdDrop_MouseDown(Qt::MouseButton button);
    void cmdDrop_MouseMove(Qt::MouseButtons buttons, const QPoint &position);
    void cmdDrop_MouseUp(Qt::MouseButton button);
    void AfficheCalendrier(bool depuisBouton);
    void calendarPublished();
    void calendarClosed();
    QString BorneAnnee(const QString &texte) const;

    // Routed from the text box; true when the control took the event.
    bool boxKeyPress(QKeyEvent *event);
    bool boxKeyRelease(QKeyEvent *event);
    // Digits and separators typed in a row: once they make a whole date, the
    // box takes it. Anything else (a null character) ends the row.
    void typedRun(QChar typed);
    void boxFocusIn(QFocusEvent *event);
    void boxFocusOut(QFocusEvent *event);

    // Both children are created first thing in the constructor and deleted by Qt as children, so
    // the methods use them without a null test.
    ZebTextBox *txtcombodate;
    ZebDropButton *cmdDrop;
    // A QPointer turns null when the calendar is deleted elsewhere, so testing it tells whether
    // there is still a calendar to deal with.
    QPointer<frmCalendrier> m_calendar;

    // Red is in the low byte, so 0x00FFFFFF is white and 255, used further down, is pure red.
    int32_t m_backColor = 0x00FFFFFF;
    int32_t m_foreColor = 0;
    bool m_enabled = true;
    // The defaults here repeat those of UserControl_ReadProperties, which the constructor calls
    // and which overwrites them; keep the two in step.
    bool m_locked = true;
    QPixmap m_picture;
    // Kept for its cache key alone: while m_picture has the same key, the icon also gets the
    // sharper triangles.
    QPixmap m_builtInPicture;
    QPixmap m_disabledPicture;
    QPixmap m_downPicture;
    int32_t m_calendarBackColor = static_cast<int32_t>(0x80000005u);
    int32_t m_calendarForeColor = static_cast<int32_t>(0x80000012u);
    int32_t m_calendarSelectDayColor = static_cast<int32_t>(0x80000005u);
    int32_t m_calendarHeaderColor = 255;
    int32_t m_calendarMonthYearColor = static_cast<int32_t>(0x80000005u);
    int32_t m_calendarWeekDaysColor = 255;
    QString m_version;
    // In twips: 210 makes 14 pixels.
    float m_buttonWidth = 210;
    int16_t m_mousePointer = 0;
    QPixmap m_mouseIcon;
    int16_t m_calendarMousePointer = 0;
    QPixmap m_calendarMouseIcon;
    int32_t m_calendarSelectDayBackColor = 255;
    int32_t m_calendarSelectDayBorderStyle = 0;
    int32_t m_calendarDaysBackColor = 0x00FFFFFF;
    int32_t m_calendarDateNowColor = static_cast<int32_t>(0x80000012u);
    // 8421504 is 0x808080, a mid grey with 128 in each of the three colours.
    int32_t m_calendarDaysBeforeAfterColor = 8421504;
    int16_t m_dateFormat = 0;
    // A variant, unlike MaxYear, so it must go through minYearNumber before it is compared with a
    // year.
    QVariant m_minYear = 1980;
    int16_t m_maxYear = 2107;
    int32_t m_calendarSelectNowColor = 255;
    // May carry a time of day in its fraction; valueDate drops it.
    OleDate m_value = 0;
    // Last size worked out for the text and font. The size hints return it, and layoutControl
    // compares the height to know when to stop.
    int m_fitWidth = 0;
    int m_fitHeight = 21;

    // Editing state.
    int16_t mintPosSelection = 0;
    int16_t mintLngSelection = 0;
    // Reset to 0 when the date format changes, because a length from the old text means nothing in
    // the new one.
    int16_t mintLngSauvee = 0;
    bool mblnSaisieLibre = false;
    // While set, giving setValue the date already held does nothing; while clear, it announces the
    // date again.
    bool mblnSortie = false;
    bool mblnDeroule = false;
    bool m_calendarFromButton = false;
    bool m_keyOpenedCalendar = false;
    QString m_typedRun;
};
