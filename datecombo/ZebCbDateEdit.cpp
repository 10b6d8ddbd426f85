// Editing behaviour of the control: keys, mouse and focus routed to the mask
// objects, free typing, the check on exit and the drop-down calendar.
#include "datecombo/ZebCbDate.h"

#include "datecombo/CalendarGrid.h"
#include "datecombo/DateLocale.h"
#include "datecombo/DateMask.h"
#include "datecombo/ExitCheck.h"
#include "datecombo/ZebGlobals.h"
#include "datecombo/frmCalendrier.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// Hides the caret by giving it no width while a date part is selected.
class CaretStyle : public QProxyStyle
{
public:
    // Read at each metric query, so changing it takes effect only at the next repaint;
    // setCaretVisible calls update() for that reason.
    bool hidden = false;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth && hidden)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Turns a Qt key into the numeric key code that the handlers and masks work with, or 0 for a key
// that has none. boxKeyPress relies on that 0: Shift alone gives it, and so doesn't end a run of
// typed digits.
int16_t vbKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // The keypad has to be tested first, because Qt reports the same key() for both rows of digits
    // and only the modifier tells them apart. Keypad 5 gives 96 + 5 = 101, while 5 on the main row
    // gives 53. Keypad keys not listed here, such as its arrows, fall through to the general
    // switch.
    if (keypad) {
        switch (key) {
        case Qt::Key_Plus:
            return VbKey::kAdd;
        case Qt::Key_Minus:
            return VbKey::kSubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VbKey::kDecimal;
        case Qt::Key_Slash:
            return VbKey::kDivide;
        case Qt::Key_Asterisk:
            return 106;
        default:
            if (key >= Qt::Key_0 && key <= Qt::Key_9)
                return static_cast<int16_t>(96 + key - Qt::Key_0);
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return VbKey::kBack;
    case Qt::Key_Tab:
        return VbKey::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VbKey::kReturn;
    case Qt::Key_Escape:
        return VbKey::kEscape;
    case Qt::Key_PageUp:
        return VbKey::kPageUp;
    case Qt::Key_PageDown:
        return VbKey::kPageDown;
    case Qt::Key_End:
        return VbKey::kEnd;
    case Qt::Key_Home:
        return VbKey::kHome;
    case Qt::Key_Left:
        return VbKey::kLeft;
    case Qt::Key_Up:
        return VbKey::kUp;
    case Qt::Key_Right:
        return VbKey::kRight;
    case Qt::Key_Down:
        return VbKey::kDown;
    case Qt::Key_Delete:
        return VbKey::kDelete;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Space:
        return 32;
    default:
        break;
    }
    // The function keys are consecutive in Qt as well, so an offset is enough: F4 gives 112 + 3 =
    // 115.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<int16_t>(112 + key - Qt::Key_F1);
    // Qt's values for digits and letters are the character codes of the digits and capitals, so
    // they pass unchanged. Key_A is 65 whether or not Shift is held.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<int16_t>(key);
    return 0;
}

int16_t vbShift(Qt::KeyboardModifiers modifiers)
{
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= VbKey::kShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= VbKey::kCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= VbKey::kAltMask;
    return shift;
}

// The character a key types, as the key-press handlers see it: printable
// characters and Backspace; none with Ctrl or Alt held.
int16_t vbKeyAscii(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    // Must come before the text test: Backspace types the control character 8, which the test for
    // characters below 32 would reject.
    if (event->key() == Qt::Key_Backspace)
        return VbKey::kBack;
    const QString text = event->text();
    if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    return static_cast<int16_t>(text.at(0).unicode());
}

// Keys the text box would use to move its caret: in part mode the control's
// selection stands instead.
bool isNavigationKey(int16_t code)
{
    switch (code) {
    case VbKey::kLeft:
    case VbKey::kRight:
    case VbKey::kUp:
    case VbKey::kDown:
    case VbKey::kHome:
    case VbKey::kEnd:
    case VbKey::kPageUp:
    case VbKey::kPageDown:
    case VbKey::kF4:
        return true;
    default:
        return false;
    }
}

// The keypad's +, -, decimal point and /: they act on key down (step, move).
bool isKeypadOperator(int16_t code, const QKeyEvent *event)
{
    return (event->modifiers() & Qt::KeypadModifier) &&
           (code == VbKey::kAdd || code == VbKey::kSubtract || code == VbKey::kDecimal || code == VbKey::kDivide);
}

// True when the focus moves only because a popup opened or the active window changed. The user has
// not left the field then, so boxFocusOut keeps the selection and runs no exit check.
bool focusStaysInWindowChange(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

// --- The text box ----------------------------------------------------------------

ZebTextBox::ZebTextBox(ZebCbDate *owner, QWidget *parent) : QLineEdit(parent), m_owner(owner)
{
    // setStyle() does not take ownership of the style, so the text box is made its parent and
    // deletes it.
    auto *style = new CaretStyle;
    style->setParent(this);
    m_caretStyle = style;
    setStyle(style);
}

void ZebTextBox::setCaretVisible(bool visible)
{
    m_caretVisible = visible;
    // The cast holds because the constructor stores nothing but a CaretStyle in m_caretStyle.
    static_cast<CaretStyle *>(m_caretStyle)->hidden = !visible;
    update();
}

// Falls back on the cursor position because selectionStart() gives -1 when nothing is selected.
// Together with selLength() this describes a caret as a selection of length 0.
int ZebTextBox::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int ZebTextBox::selLength() const
{
    return hasSelectedText() ? selectionLength() : 0;
}

void ZebTextBox::setSelection(int start, int length)
{
    // Out-of-range requests are cut down, not refused: on a text of 10 characters, start 8 and
    // length 5 select the last 2. The start is clamped first so that the upper limit for the
    // length can't be negative.
    start = std::clamp(start, 0, static_cast<int>(text().size()));
    length = std::clamp(length, 0, static_cast<int>(text().size()) - start);
    if (length == 0) {
        deselect();
        setCursorPosition(start);
    } else {
        QLineEdit::setSelection(start, length);
    }
}

void ZebTextBox::replaceSelection(const QString &replacement)
{
    // Written whatever the locked state, as a program's edit message is.
    const int start = selStart();
    QString t = text();
    t.replace(start, selLength(), replacement);
    // setText() drops the selection and sends the cursor to the end, which is why the start was
    // read beforehand and the cursor is then put just after the inserted text.
    setText(t);
    setCursorPosition(start + static_cast<int>(replacement.size()));
}

// Gives the x position, in the box's own coordinates, of the left edge of the character at index.
// An index equal to the text length is valid and gives the end of the text; beyond that, or below
// 0, the result is -1.
int ZebTextBox::charX(int index) const
{
    if (index < 0 || index > text().size())
        return -1;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    contents = contents.marginsRemoved(textMargins());
    constexpr int kHorizontalMargin = 2; // the line edit's own inset
    return contents.x() + kHorizontalMargin + fontMetrics().horizontalAdvance(text().left(index));
}

void ZebTextBox::beep()
{
    QApplication::beep();
}

void ZebTextBox::keyPressEvent(QKeyEvent *event)
{
    // The control sees each key first. True means it has dealt with the key; on false QLineEdit
    // edits the text as usual. Releases follow the same rule.
    if (m_owner && m_owner->boxKeyPress(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void ZebTextBox::keyReleaseEvent(QKeyEvent *event)
{
    if (m_owner && m_owner->boxKeyRelease(event))
        return;
    QLineEdit::keyReleaseEvent(event);
}

void ZebTextBox::focusInEvent(QFocusEvent *event)
{
    // The base class goes first because QLineEdit selects the whole text when focus arrives by
    // Tab; the control's selection of the first part must come after that to stand.
    QLineEdit::focusInEvent(event);
    if (m_owner)
        m_owner->boxFocusIn(event);
}

void ZebTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_owner)
        m_owner->boxFocusOut(event);
}

void ZebTextBox::mousePressEvent(QMouseEvent *event)
{
    // Remembers who took the press, so that the matching release goes to the same side and
    // QLineEdit never gets a release for a press it was not shown.
    m_pressTaken = m_owner && m_owner->txtcombodate_MouseDown(event->button(), event->position().x());
    if (!m_pressTaken)
        QLineEdit::mousePressEvent(event);
}

void ZebTextBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_owner && m_owner->txtcombodate_MouseMove(event->buttons()))
        return;
    QLineEdit::mouseMoveEvent(event);
}

void ZebTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The control hears of each left release, even when QLineEdit took the press: this is how a
    // click in an empty box reaches txtcombodate_MouseUp.
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->txtcombodate_MouseUp();
    if (!m_pressTaken)
        QLineEdit::mouseReleaseEvent(event);
    m_pressTaken = false;
}

void ZebTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_owner) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // Not passed on to QLineEdit, whose own double click would select a word and replace the
    // control's selection.
    if (event->button() == Qt::LeftButton)
        m_owner->txtcombodate_DblClick();
}

// --- The drop-down button ------------------------------------------------------------

ZebDropButton::ZebDropButton(ZebCbDate *owner, QWidget *parent) : QToolButton(parent), m_owner(owner)
{
    // The checked state serves as the pressed look. The mouse handlers below don't call the base
    // class, so a click doesn't toggle it by itself; the control sets it through setChecked().
    setCheckable(true);
    // Clicking the button must not take the focus from the text box, which would count as leaving
    // it.
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void ZebDropButton::mousePressEvent(QMouseEvent *event)
{
    if (m_owner)
        m_owner->cmdDrop_MouseDown(event->button());
}

void ZebDropButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a quick pair as a double click. Treating it as a press makes
    // two fast clicks toggle the drop-down twice.
    mousePressEvent(event);
}

void ZebDropButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_owner)
        m_owner->cmdDrop_MouseMove(event->buttons(), event->position().toPoint());
}

void ZebDropButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_owner)
        m_owner->cmdDrop_MouseUp(event->button());
}

// --- Mask objects ------------------------------------------------------------------

std::unique_ptr<DateMask> ZebCbDate::newMask() const
{
    // Each event gets a fresh mask for the current format and locale, so nothing survives in a
    // mask between events: the date, the position and the lengths live in the control. Callers
    // test for null and then leave the event without effect.
    return newDateMask(m_dateFormat, DateLocale::current());
}

// Loads a new mask with the control's state: year bounds, text, date and start of the selected
// part. It must run before the mask handles a key. TextHwnd is not set here; a caller that needs
// it sets it separately.
void ZebCbDate::prime(DateMask &mask) const
{
    mask.min_Year = static_cast<int16_t>(minYearNumber());
    mask.max_Year = m_maxYear;
    mask.Text = txtcombodate->text();
    mask.dates = valueDate();
    mask.PosSelection = mintPosSelection;
}

// The start is always mintPosSelection; the length is passed in because callers hold it in
// different places: mintLngSelection, mintLngSauvee or the mask.
void ZebCbDate::selectStored(int length)
{
    txtcombodate->setSelection(mintPosSelection, length);
}

// The new position and length must be stored before this call, since they are what gets selected
// again.
void ZebCbDate::assignFromMask(const QDate &date)
{
    setValue(date);
    // The whole text was written again: the part stays selected.
    selectStored(mintLngSelection);
}

void ZebCbDate::locateFirstPart(int &start, int &length) const
{
    start = 0;
    length = 0;
    auto mask = newMask();
    if (!mask)
        return;
    // Simulates a click at x = 0 so that the mask itself says which part comes first and how long
    // it is. Without a mask both results stay 0.
    mask->MouseDown(0, 0, txtcombodate, txtcombodate->text());
    start = mask->PosSelection;
    length = mask->LngSelection;
}

void ZebCbDate::startFreeTyping()
{
    m_typedRun.clear();
    txtcombodate->selectAll();
    txtcombodate->setCaretVisible(true);
    // From here the key handlers return early and keys go straight to QLineEdit. The text is read
    // as a date again only by the exit check.
    mblnSaisieLibre = true;
    txtcombodate->unsetCursor();
    mintPosSelection = 0;
    mintLngSelection = static_cast<int16_t>(txtcombodate->text().size());
}

// --- Keys ----------------------------------------------------------------------------

bool ZebCbDate::boxKeyPress(QKeyEvent *event)
{
    // In free typing, or when disabled, the key belongs to the text box. Otherwise one Qt event is
    // played as a key down, then a key press if it types a character, then typedRun, in that
    // order.
    if (!m_enabled || mblnSaisieLibre)
        return false;
    int16_t code = vbKeyCode(event), shift = vbShift(event->modifiers());
    // The handlers take the code by reference, so the original is kept for the tests that follow.
    const int16_t pressed = code;
    UserControl_KeyDown(code, shift);
    // F4 or Ctrl+Down has just opened the calendar. The flag is used up here and the key goes no
    // further, as the selection now belongs to the calendar's opening.
    if (m_keyOpenedCalendar) {
        m_keyOpenedCalendar = false;
        return true;
    }
    if (mblnSaisieLibre)
        return false; // Delete started free typing: the box deletes
    if (isKeypadOperator(pressed, event)) {
        // Its character is no typing: the key down moved or stepped already.
        // The keypad's / moves on, as a typed separator does.
        typedRun(pressed == VbKey::kDivide ? QChar(u'/') : QChar());
        return true;
    }
    int16_t ascii = vbKeyAscii(event);
    if (ascii != 0) {
        // Copied before the call, because a mask can set ascii to 0 to swallow the character while
        // typedRun still needs to know what was typed. A character left non-zero goes on to
        // QLineEdit.
        const QChar typed(ascii);
        UserControl_KeyPress(ascii);
        typedRun(typed);
        return ascii == 0;
    }
    if (pressed != 0)
        typedRun(QChar()); // a key that acts; Shift or AltGr alone does not
    return isNavigationKey(pressed);
}

// Collects the digits and separators typed across the parts, and after each one tries to read them
// as a whole date. Any other character, or the null QChar that callers pass for an acting key,
// empties the run. With / as separator, 31/12/2024 is kept as typed, but a third / clears it.
void ZebCbDate::typedRun(QChar typed)
{
    const DateLocale locale = DateLocale::current();
    const bool separator = locale.isTypedSeparator(typed);
    if (!typed.isDigit() && !separator) {
        m_typedRun.clear();
        return;
    }
    // A separator typed first, twice in a row or after the year starts no
    // date: the next digits start one.
    if (separator && (m_typedRun.isEmpty() || locale.isTypedSeparator(m_typedRun.back()) ||
                      std::count_if(m_typedRun.cbegin(), m_typedRun.cend(),
                                    [&](QChar c) { return locale.isTypedSeparator(c); }) == 2)) {
        m_typedRun.clear();
        return;
    }
    m_typedRun += typed;
    // The parts, retyped one by one, may have given another date (a day
    // typed before its month is held to the month shown): the whole date
    // typed stands. Out of the year bounds, the year's own rule stands.
    const auto whole = locale.readTypedDate(m_typedRun);
    // Nothing to correct when the run is not yet a full date, falls outside the year bounds, or
    // agrees with the date already held.
    if (!whole || whole->year() < minYearNumber() || whole->year() > m_maxYear || *whole == valueDate())
        return;
    auto mask = newMask();
    if (!mask)
        return;
    // The selected part is remembered by its index, not its position, because setValue can change
    // the lengths: going from 1/2/2024 to 12/2/2024 moves the month from position 2 to 3. If no
    // part starts at the stored position the last one is taken; with no parts the index is -1 and
    // the check after setValue stops there.
    const auto before = mask->partsOf(txtcombodate->text());
    qsizetype index = before.size() - 1;
    for (qsizetype p = 0; p < before.size(); ++p)
        if (before[p].start == mintPosSelection)
            index = p;
    setValue(*whole);
    const auto after = mask->partsOf(txtcombodate->text());
    if (index < 0 || index >= after.size())
        return;
    mintPosSelection = static_cast<int16_t>(after[index].start);
    mintLngSelection = static_cast<int16_t>(after[index].length);
    // Kept equal to the selection, since UserControl_KeyPress selects by this length before the
    // next character.
    mintLngSauvee = mintLngSelection;
    selectStored(mintLngSelection);
}

bool ZebCbDate::boxKeyRelease(QKeyEvent *event)
{
    // A held key sends repeated releases on some platforms; only the real one may run the key-up
    // step.
    if (event->isAutoRepeat())
        return false;
    int16_t code = vbKeyCode(event), shift = vbShift(event->modifiers());
    if (!m_enabled || mblnSaisieLibre)
        return false;
    UserControl_KeyUp(code, shift);
    return isNavigationKey(code);
}

void ZebCbDate::UserControl_KeyDown(int16_t &KeyCode, int16_t &Shift)
{
    m_keyOpenedCalendar = false;
    if (!m_enabled || mblnSaisieLibre)
        return;
    // Only the mode changes here. The selection stays, boxKeyPress returns false, and QLineEdit
    // then deletes the selected part itself.
    if (KeyCode == VbKey::kDelete && !m_locked) {
        mblnSaisieLibre = true;
        txtcombodate->setCaretVisible(true);
        return;
    }
    auto mask = newMask();
    if (!mask)
        return;
    prime(*mask);
    mask->TextHwnd = txtcombodate;
    selectStored(mintLngSelection);
    txtcombodate->setCaretVisible(false);
    mblnSaisieLibre = false;
    mask->KeyDown(KeyCode, Shift);

    // Tested after the mask has seen the key, but its result is dropped: opening the calendar
    // resets the position, and closing it selects the first part afresh.
    if (KeyCode == VbKey::kF4 || (KeyCode == VbKey::kDown && (Shift & VbKey::kCtrlMask))) {
        m_keyOpenedCalendar = true;
        AfficheCalendrier(false);
        return;
    }
    // The mask's selection is stored before its date is written, because assignFromMask rewrites
    // the text and then selects from these fields.
    mintPosSelection = mask->PosSelection;
    mintLngSelection = mask->LngSelection;
    selectStored(mintLngSelection);
    if (mask->DateChange || mask->dates != valueDate())
        assignFromMask(mask->dates);
    txtcombodate->update();
}

void ZebCbDate::UserControl_KeyPress(int16_t &KeyAscii)
{
    if (!m_enabled || mblnSaisieLibre)
        return;
    auto mask = newMask();
    if (!mask)
        return;
    mask->min_Year = static_cast<int16_t>(minYearNumber());
    mask->max_Year = m_maxYear;
    // Puts back the length saved by the previous event before the mask acts, in case the box's
    // selection has changed since.
    selectStored(mintLngSauvee);
    mask->Text = txtcombodate->text();
    mask->dates = valueDate();
    mask->TextHwnd = txtcombodate;
    mask->PosSelection = mintPosSelection;
    mask->KeyPress(KeyAscii);

    mintPosSelection = mask->PosSelection;
    mintLngSelection = mask->LngSelection;
    selectStored(mintLngSelection);
    // Read back from the box rather than copied: setSelection cuts the length to the text, so this
    // can be shorter than what the mask asked for.
    mintLngSauvee = static_cast<int16_t>(txtcombodate->selLength());
    txtcombodate->update();
    if (mask->DateChange || mask->dates != valueDate())
        assignFromMask(mask->dates);
}

void ZebCbDate::UserControl_KeyUp(int16_t &KeyCode, int16_t &)
{
    if (!m_enabled || mblnSaisieLibre)
        return;
    if (KeyCode == VbKey::kDelete && !m_locked)
        return;
    auto mask = newMask();
    if (!mask)
        return;
    prime(*mask);
    mask->Key_Up();
    // Only the length comes from the mask; the start remains mintPosSelection. The clamped length
    // is then stored in both fields, ready for the next key.
    selectStored(mask->LngSelection);
    mintLngSelection = static_cast<int16_t>(txtcombodate->selLength());
    mintLngSauvee = mintLngSelection;
}

// --- Focus and mouse ------------------------------------------------------------------

void ZebCbDate::boxFocusIn(QFocusEvent *event)
{
    // The calendar giving the focus back, or the window coming back to the
    // front with a part still selected, is no new entry into the control.
    if (event->reason() == Qt::PopupFocusReason ||
        (event->reason() == Qt::ActiveWindowFocusReason && mintLngSelection != 0))
        return;
    txtcombodate_GotFocus();
}

void ZebCbDate::boxFocusOut(QFocusEvent *event)
{
    if (focusStaysInWindowChange(event->reason()))
        return;
    // A click on the open calendar gives it the focus: the calendar is this
    // control's own window, the date is not left.
    const QWidget *next = QApplication::focusWidget();
    if (m_calendar && next && (next == m_calendar || m_calendar->isAncestorOf(next)))
        return;
    txtcombodate_LostFocus();
    // The focus went to another child of this control: the text box gives up its selection, but
    // the control is not left, so there is no exit check and no signal.
    if (next && isAncestorOf(next))
        return;
    // Comes before the signal, so that a listener reads the checked date and text.
    UserControl_ExitFocus();
    emit LostFocus();
}

void ZebCbDate::txtcombodate_GotFocus()
{
    m_typedRun.clear();
    // The first part is selected whole, wherever the last edit left off.
    int start = 0, length = 0;
    locateFirstPart(start, length);
    mintPosSelection = static_cast<int16_t>(start);
    mintLngSauvee = static_cast<int16_t>(length);
    selectStored(mintLngSauvee);
    mintLngSelection = mintLngSauvee;
    // A part shorter than the text means part mode, with the caret hidden. When the lengths are
    // equal, for instance both 0 in an empty box, the caret and the typing mode stay as they were.
    if (mintLngSauvee != txtcombodate->text().size()) {
        txtcombodate->setCaretVisible(false);
        mblnSaisieLibre = false;
    }
}

void ZebCbDate::txtcombodate_LostFocus()
{
    m_typedRun.clear();
    // Zero marks that no part is selected. txtcombodate_MouseDown then treats the next click as
    // choosing a part, and boxFocusIn treats a window activation as a new entry.
    mintLngSelection = 0;
    txtcombodate->setSelection(txtcombodate->selStart(), 0);
    mblnSaisieLibre = false;
}

bool ZebCbDate::txtcombodate_MouseDown(Qt::MouseButton button, double x)
{
    // An empty text has no part to choose, so the press is left to QLineEdit.
    if (button != Qt::LeftButton || txtcombodate->text().isEmpty())
        return false;
    m_typedRun.clear();
    // With no part selected, or when locked, the click selects the part under x. With a part
    // already selected and the control unlocked, it opens the whole text to free typing instead.
    if (mintLngSelection == 0 || m_locked) {
        auto mask = newMask();
        if (!mask)
            return false;
        mask->MouseDown(x, 0, txtcombodate, txtcombodate->text());
        mintPosSelection = mask->PosSelection;
        mintLngSelection = mask->LngSelection;
        selectStored(mintLngSelection);
        txtcombodate->setCaretVisible(false);
        mblnSaisieLibre = false;
    } else {
        startFreeTyping();
        txtcombodate_DblClick();
    }
    mintLngSauvee = mintLngSelection;
    return true;
}

bool ZebCbDate::txtcombodate_MouseMove(Qt::MouseButtons buttons)
{
    if (mblnSaisieLibre)
        return false;
    txtcombodate->setCursor(Qt::ArrowCursor);
    // The move is consumed in part mode and the stored selection applied again, so dragging can't
    // stretch it over several parts.
    if (buttons & Qt::LeftButton)
        selectStored(mintLngSelection);
    return true;
}

void ZebCbDate::txtcombodate_MouseUp()
{
    // A selection covering the whole text leads to free typing. An empty box passes too when the
    // stored length is 0, so the caret shows there and the user can type.
    if (mintLngSelection == txtcombodate->text().size()) {
        txtcombodate->setCaretVisible(true);
        mblnSaisieLibre = true;
    }
}

void ZebCbDate::txtcombodate_DblClick()
{
    if (m_locked)
        selectStored(mintLngSauvee);
    else if (mintLngSelection != 0)
        startFreeTyping();
}

void ZebCbDate::UserControl_Paint()
{
    selectStored(mintLngSelection);
    txtcombodate->setCaretVisible(false);
    mblnSaisieLibre = false;
}

// --- Check on exit --------------------------------------------------------------------

QString ZebCbDate::BorneAnnee(const QString &texte) const
{
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes a single argument.
    return ::BorneAnnee(texte, minYearNumber(), m_maxYear, DateLocale::current());
}

void ZebCbDate::UserControl_ExitFocus()
{
    const ExitCheckResult check =
        checkOnExit(txtcombodate->text(), m_dateFormat, valueDate(), minYearNumber(), m_maxYear, DateLocale::current());
    if (check.beep)
        QApplication::beep();
    // The text is written even when the check returns no value; in that case the date held by the
    // control is left alone.
    txtcombodate->setText(check.text);
    if (check.value) {
        // Raised only while setValue runs, so that code reached from it can tell this write from
        // others.
        mblnSortie = true;
        setValue(*check.value);
        mblnSortie = false;
    }
    mblnSaisieLibre = false;
}

// --- Drop-down ----------------------------------------------------------------------------

void ZebCbDate::cmdDrop_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    gblnBoutonRelache = !gblnBoutonRelache;
    const bool wasDropped = mblnDeroule;
    mblnDeroule = !mblnDeroule;
    // A press while the calendar is dropped only updates the two flags; nothing is opened again.
    if (wasDropped)
        return; // the open calendar closes as it loses the mouse
    cmdDrop->setChecked(true);
    mblnSortie = false;
    AfficheCalendrier(true);
}

void ZebCbDate::cmdDrop_MouseMove(Qt::MouseButtons buttons, const QPoint &position)
{
    // Once the calendar is open the button keeps its pressed look, whatever the mouse does. Before
    // that, dragging off the button releases it and dragging back presses it again, unless
    // gblnBoutonRelache is set.
    if (!(buttons & Qt::LeftButton) || m_calendar)
        return;
    if (!cmdDrop->rect().contains(position))
        cmdDrop->setChecked(false);
    else if (!gblnBoutonRelache)
        cmdDrop->setChecked(true);
}

void ZebCbDate::cmdDrop_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    gblnBoutonRelache = true;
    // With the calendar open the button stays pressed; calendarClosed releases it.
    if (!m_calendar)
        cmdDrop->setChecked(false);
}

void ZebCbDate::AfficheCalendrier(bool depuisBouton)
{
    // One calendar at a time: m_calendar stays non-null from here until calendarClosed clears it.
    if (m_calendar)
        return;
    m_typedRun.clear();
    gobjTexte = txtcombodate;
    const QRect box(txtcombodate->mapToGlobal(QPoint(0, 0)), txtcombodate->size());
    const QScreen *screen = txtcombodate->screen() ? txtcombodate->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a square of 32768 pixels stands in, so the placement still has bounds to
    // work with.
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);

    // Whatever was typed is checked and turned into a date before the calendar is created.
    UserControl_ExitFocus();
    gobjCbDate = this;
    txtcombodate->setSelection(0, 0);

    // The calendar is a popup of its own: it reports what it publishes and
    // its closing through signals, and goes with the control if the window
    // closes meanwhile.
    m_calendar = new frmCalendrier(this);
    m_calendar->move(calendarPlacement(box, screenRect, m_calendar->size()));
    connect(m_calendar, &frmCalendrier::published, this, &ZebCbDate::calendarPublished);
    connect(m_calendar, &frmCalendrier::closed, this, &ZebCbDate::calendarClosed);
    m_calendarFromButton = depuisBouton;
    gblnCalendrierOuvert = true;
    // Emptied before the calendar shows: calendarPublished takes an empty string to mean that
    // nothing has been chosen.
    m_calendar->mstrdatechoisie.clear();
    mintPosSelection = 0;
    if (depuisBouton)
        cmdDrop->setChecked(true);
    m_calendar->show();
}

void ZebCbDate::calendarPublished()
{
    if (!m_calendar || m_calendar->mstrdatechoisie.trimmed().isEmpty())
        return;
    // The string only tells that a choice was made; the date itself is taken from the shared
    // gDateChoisie.
    setValue(dateSerial(gDateChoisie.Annee, gDateChoisie.Mois, gDateChoisie.Jour));
    // Tested again because calendarClosed, if it runs during setValue, sets the pointer to null.
    if (m_calendar)
        mblnSortie = true;
}

void ZebCbDate::calendarClosed()
{
    frmCalendrier *calendar = m_calendar;
    if (!calendar)
        return;
    gobjTexte = nullptr;
    gblnCalendrierOuvert = false;
    // Done while m_calendar is still set. This focus reason counts as an entry in boxFocusIn, but
    // nothing happens if the box already has the focus, so the caret and mode are reset explicitly
    // afterwards.
    txtcombodate->setFocus(Qt::OtherFocusReason);
    txtcombodate->setCaretVisible(false);
    mblnSaisieLibre = false;
    // If the calendar's short date can't be read, the control keeps the date it had.
    if (DateLocale::current().readDate(calendar->mstrdatesCourtes))
        setValue(dateSerial(gDateChoisie.Annee, gDateChoisie.Mois, gDateChoisie.Jour));
    // Disconnected before the release, so that no late signal from the calendar comes back here.
    disconnect(calendar, nullptr, this, nullptr);
    calendar->release();
    m_calendar = nullptr;
    // The global is shared between controls, so it is cleared only if it still points to this one.
    if (gobjCbDate == this)
        gobjCbDate = nullptr;
    int start = 0, length = 0;
    // Located after setValue, because a new date can change the length of the first part.
    locateFirstPart(start, length);
    mintPosSelection = static_cast<int16_t>(start);
    mintLngSelection = static_cast<int16_t>(length);
    mintLngSauvee = mintLngSelection;
    selectStored(mintLngSelection);
    // Only a press on the button sets mblnDeroule, so a calendar opened by key has no button state
    // to undo.
    if (m_calendarFromButton) {
        mblnDeroule = false;
        mblnSortie = false;
        cmdDrop->setChecked(false);
    }
}
