/*
 * Drives the whole date combo as a host window would: keys, clicks and focus changes go in through
 * Qt's test calls, and the text box, the value, the signals and the drop-down calendar are read
 * back. ControlFixture builds the control through the registry in a shown, active window and
 * deletes it after the test. The locale, the registry, the queued prompt answers and the
 * calendar's globals belong to the process and outlive a single test. A closed calendar is deleted
 * later, so tests flush the DeferredDelete events before they expect it gone.
 */
#include "MaskTestBox.h"
#include "datecombo/General.h"
#include "datecombo/ZebCbDate.h"
#include "datecombo/ZebComboDate6.h"
#include "datecombo/ZebGlobals.h"
#include "datecombo/frmAbout.h"
#include "datecombo/frmCalendrier.h"
#include "platform/ControlRegistry.h"
#include "platform/Modal.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/testing/PromptTakesActivation.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window holding one date combo made through the registry, shown and
// active, with a second field to take the focus away.
class ControlFixture : public ::testing::Test
{
protected:
    // The locale is set before the control is made because a new control writes today's date in it
    // at once. A failed assertion here keeps the test body from running, but TearDown still runs.
    void SetUp() override
    {
        DateLocale::setCurrent(frenchLocale());
        ControlRegistry::addLibrary(&ZebComboDate6RegisterControls);
        window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        QWidget *made = ControlRegistry::create(QStringLiteral("ZebComboDate6.ZebCbDate"), window);
        control = qobject_cast<ZebCbDate *>(made);
        ASSERT_NE(control, nullptr);
        other = new QLineEdit(window);
        layout->addWidget(control);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        // Qt gives the keyboard focus only within the active window, so the focus tests mean
        // nothing until activation has really happened.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        box = control->textBox();
    }
    // The window goes first, then the deletions it left pending, while the French locale is still
    // in force. Resetting the locale last keeps it from leaking into the next test.
    void TearDown() override
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DateLocale::setCurrent(std::nullopt);
    }
    // Goes through the other field first, so the box gets a fresh focus-in even when it already
    // had the focus. The events are processed so that anything the focus change posted is done
    // before the test goes on.
    void focusControl()
    {
        other->setFocus(Qt::TabFocusReason);
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QDate value() const { return Ole::toDate(control->Value()); }
    // The open calendar, or null when no popup is open or the active popup is of another class.
    // The pointer may dangle once the calendar has closed; tests that look at it afterwards hold
    // it in a QPointer.
    frmCalendrier *calendar() const { return qobject_cast<frmCalendrier *>(QApplication::activePopupWidget()); }

    QWidget *window = nullptr;
    ZebCbDate *control = nullptr;
    QLineEdit *other = nullptr;
    QLineEdit *box = nullptr;
};

// Stands for a host's message box. The object name is what links the dialog to the answer queued
// with Modal::queueHandler, so both must use the same text.
void raisePrompt()
{
    QDialog prompt;
    prompt.setObjectName(QStringLiteral("Invite"));
    Modal::exec(prompt);
}

} // namespace

// Runs without the fixture, so it sets and resets the locale itself. The registry is emptied
// first: the class must then be found and registered by create() alone.
TEST(ControlRegistry, CreatesTheRegisteredClassOrFails)
{
    DateLocale::setCurrent(frenchLocale());
    ControlRegistry::clear();
    QWidget parent;
    // Found in the program folder and registered there on first use.
    QWidget *made = ControlRegistry::create(QStringLiteral("ZebComboDate6.ZebCbDate"), &parent);
    EXPECT_NE(qobject_cast<ZebCbDate *>(made), nullptr);
    EXPECT_EQ(made->parentWidget(), &parent);
    EXPECT_TRUE(ControlRegistry::isRegistered(QStringLiteral("ZebComboDate6.ZebCbDate")));
    try {
        ControlRegistry::create(QStringLiteral("ZebComboDate6.Absent"), &parent);
        // Reached only if create() returned instead of throwing. ADD_FAILURE does not stop the
        // test, so the clean-up at the end is still done.
        ADD_FAILURE() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 429);
    }
    DateLocale::setCurrent(std::nullopt);
}

TEST_F(ControlFixture, NewInstanceShowsToday)
{
    EXPECT_EQ(box->text(), frenchLocale().shortText(QDate::currentDate()));
    EXPECT_EQ(control->Version(), QStringLiteral("V1.0.0"));
    EXPECT_EQ(control->MinYear(), QVariant(1980));
    EXPECT_EQ(control->MaxYear(), 2107);
    EXPECT_TRUE(control->Locked());
    EXPECT_FALSE(control->Picture().isNull()) << "the built-in triangle";
    EXPECT_EQ(control->property("CalendarHeaderColor").toInt(), 255);
    // With its top bit set this colour is negative as a signed int, which is how the property
    // holds it; without the cast the comparison would be against a large unsigned number.
    EXPECT_EQ(control->property("CalendarBackColor").toInt(), static_cast<int>(0x80000005u));
    // At 15 twips to the pixel, 120 twips are the 8 pixels added here.
    EXPECT_EQ(control->height(), box->fontMetrics().height() + 8) << "text height + 120 twips";
}

// The drop button's triangle on a high-density screen is drawn at the
// screen's resolution, its slanted edges blended over single device pixels,
// not the 16-pixel picture blown up; the Picture property stays that picture.
TEST_F(ControlFixture, TheBuiltInTriangleIsDrawnAtTheScreensResolution)
{
    // At 16 x 16: rows of 5, 3 and 1 black pixels.
    const QImage image = control->Picture().toImage();
    // Asserted rather than expected, since the loop below reads pixels up to 15,15 and needs an
    // image that large.
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The 9 black pixels of the triangle, pointing down. Everything else must be fully
            // transparent, so that the button's own background shows through.
            const bool noir = (y == 6 && x >= 5 && x <= 9) || (y == 7 && x >= 6 && x <= 8) || (y == 8 && x == 7);
            EXPECT_EQ(image.pixel(x, y), noir ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0)) << x << "," << y;
        }
    // The button's icon is a separate thing from the Picture property: it is asked for 16 logical
    // pixels at several screen ratios and must answer with 24, 32 and 48 device pixels.
    const QIcon icone = control->dropButton()->icon();
    for (const double rapport : {1.5, 2.0, 3.0}) {
        const QImage vu = icone.pixmap(QSize(16, 16), rapport).toImage();
        EXPECT_EQ(vu.size(), QSize(16, 16) * rapport) << rapport;
        // Counts partly transparent pixels. The 16-pixel picture has alpha 0 or 255 alone, so
        // repeating its pixels would give none; blended ones show that the edges were drawn at the
        // larger size.
        int fondus = 0;
        for (int y = 0; y < vu.height(); ++y)
            for (int x = 0; x < vu.width(); ++x)
                if (const int a = qAlpha(vu.pixel(x, y)); a > 0 && a < 255)
                    ++fondus;
        EXPECT_GT(fondus, 2) << rapport;
    }
}

TEST_F(ControlFixture, ValueTakesADateOrADateText)
{
    // The spy is made after the control has set its first date, so its counts start with the calls
    // below.
    QSignalSpy changes(control, &ZebCbDate::DateChange);
    control->setValue(QStringLiteral("14/07/2001"));
    EXPECT_EQ(value(), QDate(2001, 7, 14));
    EXPECT_EQ(box->text(), QStringLiteral("14/07/2001"));
    ASSERT_EQ(changes.count(), 1);
    // The signal carries the date as an OLE date number, so the expected date is converted the
    // same way before comparing.
    EXPECT_EQ(changes.at(0).at(0).toDouble(), Ole::fromDate(QDate(2001, 7, 14)));
    control->setValue(QDate(2001, 7, 14));
    EXPECT_EQ(changes.count(), 2) << "the same date again is announced again";
    // The same setter reached by name through Qt's property system, the way stored or generic code
    // sets it.
    EXPECT_TRUE(control->setProperty("Value", QDate(2002, 1, 2)));
    EXPECT_EQ(value(), QDate(2002, 1, 2));
    try {
        control->setValue(QStringLiteral("pas une date"));
        ADD_FAILURE() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kTypeMismatch);
    }
    // The refused text must leave the date set before it, 2 January 2002, in place.
    EXPECT_EQ(value(), QDate(2002, 1, 2));
}

TEST_F(ControlFixture, MembersWithRules)
{
    control->setValue(QDate(2001, 7, 14));
    // Measured in the short format; the long text needs more room, so the size hint must grow with
    // the format.
    const int shortWidth = control->sizeHint().width();
    control->setDateFormat(ZebCbDate::LongDate);
    EXPECT_EQ(box->text(), QStringLiteral("samedi 14 juillet 2001"));
    EXPECT_GT(control->sizeHint().width(), shortWidth);
    try {
        control->setDateFormat(2);
        ADD_FAILURE() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kInvalidPropertyValue);
    }
    // The refused format 2 must not replace the long format already set.
    EXPECT_EQ(control->DateFormat(), ZebCbDate::LongDate);

    control->setButtonWidth(50);
    // A width below the minimum is not an error: 50 is raised to 100.
    EXPECT_EQ(control->ButtonWidth(), 100.0f);
    try {
        control->setVersion(QStringLiteral("V9"));
        ADD_FAILURE() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 393);
    }
    EXPECT_EQ(control->Version(), QStringLiteral("V1.0.0"));
    // Reading alone is enough to throw here, unlike Version, which can be read but not set.
    EXPECT_THROW(control->CalendarMouseIcon(), VbError);
}

// The colours a window gives the box hold while it takes input; switched off,
// by itself or with its frame, it looks as disabled as the boxes beside it.
TEST_F(ControlFixture, DisabledLooksDisabled)
{
    // The colours are set while enabled and checked in the Active group first. That proves they
    // took effect, so the disabled checks below are not passed by colours that were ignored.
    control->setBackColor(VbColor::rgb(255, 255, 192));
    control->setForeColor(VbColor::rgb(0, 0, 128));
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 128));
    // Two ways to be switched off: by the control's own property, then through the window, whose
    // disabled state Qt passes down to its children.
    for (const bool parDuCadre : {false, true}) {
        if (parDuCadre)
            window->setEnabled(false);
        else
            control->setEnabledValue(false);
        // The application's palette for this kind of field, taken as the standard for how a plain
        // disabled text box looks.
        const QPalette style = QApplication::palette(other);
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
            EXPECT_EQ(box->palette().color(QPalette::Disabled, role), style.color(QPalette::Disabled, role))
                << parDuCadre << " " << role;
        // Both switches are put back whichever one was used, so the second pass starts from an
        // enabled control.
        window->setEnabled(true);
        control->setEnabledValue(true);
    }
}

TEST_F(ControlFixture, StoredSettings)
{
    // Defaults are left out: the built-in picture and our version text stay.
    QVariantMap bag = control->UserControl_WriteProperties();
    // QVariantMap keeps its keys sorted, so the list can be compared in a fixed order.
    EXPECT_EQ(QStringList(bag.keys()), (QStringList{QStringLiteral("Picture"), QStringLiteral("Version")}));

    // A stored year out of range is brought into range while loading.
    QSignalSpy changes(control, &ZebCbDate::DateChange);
    // Replaces the written bag with one holding just four settings; a key left out must not
    // disturb the load. The year 1975 lies below the default minimum of 1980.
    bag = {{QStringLiteral("Value"), QDate(1975, 6, 3)},
           {QStringLiteral("CalendarBackColor"), 14141382},
           {QStringLiteral("ButtonWidth"), 50.0f},
           {QStringLiteral("Locked"), false}};
    control->UserControl_ReadProperties(bag);
    // Just the year is moved: 3 June 1975 becomes 3 June 1980.
    EXPECT_EQ(value(), QDate(1980, 6, 3));
    EXPECT_EQ(box->text(), QStringLiteral("03/06/1980"));
    EXPECT_EQ(changes.count(), 1);
    // Loading keeps a stored 50, where setButtonWidth(50) would give 100, so saved layouts come
    // back as they were saved.
    EXPECT_EQ(control->ButtonWidth(), 50.0f) << "no minimum when loading";
    EXPECT_FALSE(control->Locked());
    // Written again, the loaded values must come back, with the corrected year and not the stored
    // one.
    const QVariantMap written = control->UserControl_WriteProperties();
    EXPECT_EQ(written.value(QStringLiteral("CalendarBackColor")).toInt(), 14141382);
    EXPECT_EQ(written.value(QStringLiteral("Value")).toDate(), QDate(1980, 6, 3));
    EXPECT_EQ(written.value(QStringLiteral("Locked")), QVariant(false));
}

TEST_F(ControlFixture, KeysEditThePartsAndDigitsRetypeThem)
{
    control->setValue(QDate(2001, 7, 14));
    focusControl();
    EXPECT_EQ(box->selectedText(), QStringLiteral("14")) << "the focus selects the first part whole";
    QSignalSpy changes(control, &ZebCbDate::DateChange);

    // The arrow key acts on the selected part: day 14 becomes 15, and the part stays selected for
    // the next key.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(value(), QDate(2001, 7, 15));
    EXPECT_EQ(box->selectedText(), QStringLiteral("15"));
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(box->selectedText(), QStringLiteral("07"));
    // A digit is joined to the part's last one: 07 and 1 would make 71. The digit then starts the
    // part afresh as 01, and the following 2 makes 12.
    QTest::keyClick(box, Qt::Key_1); // 71 is no month: 01
    EXPECT_EQ(value(), QDate(2001, 1, 15));
    QTest::keyClick(box, Qt::Key_2);
    EXPECT_EQ(value(), QDate(2001, 12, 15));
    EXPECT_EQ(box->text(), QStringLiteral("15/12/2001"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Right);
    // Three digits do not finish a year, so the text shows 0201 while the held date keeps 2001.
    // The fourth digit gives 2010 and the date follows.
    QTest::keyClicks(box, QStringLiteral("201"));
    EXPECT_EQ(box->text(), QStringLiteral("15/12/0201")) << "an unfinished year shows as typed";
    EXPECT_EQ(value(), QDate(2001, 12, 15));
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(value(), QDate(2010, 12, 15));
    EXPECT_EQ(box->selectedText(), QStringLiteral("2010"));
    QTest::keyClick(box, Qt::Key_A); // refused, nothing changes
    EXPECT_EQ(box->text(), QStringLiteral("15/12/2010"));
    // The four are the Up key, month 01, month 12 and year 2010. Moving between parts, the
    // unfinished year and the refused letter announce nothing.
    EXPECT_EQ(changes.count(), 4);

    // Locked: Delete and a double-click keep the part mode.
    QTest::keyClick(box, Qt::Key_Delete);
    // The double-click lands near the left edge, over the day. Up must still raise the year from
    // 2010 to 2011, so neither it nor Delete has moved the selected part.
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(value(), QDate(2011, 12, 15));
    EXPECT_EQ(box->text(), QStringLiteral("15/12/2011"));

    control->setEnabledValue(false);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(value(), QDate(2011, 12, 15)) << "no key reaches a disabled control";
}

TEST_F(ControlFixture, CheckOnExitWhenTheFocusLeaves)
{
    // Free typing needs the control unlocked. While it is locked, Delete leaves the box in
    // part-by-part editing.
    control->setLocked(false);
    control->setValue(QDate(2001, 7, 14));
    focusControl();
    QSignalSpy changes(control, &ZebCbDate::DateChange);
    QSignalSpy left(control, &ZebCbDate::LostFocus);

    // Delete starts free typing while unlocked.
    QTest::keyClick(box, Qt::Key_Delete);
    // Selecting the whole text makes the typed date replace it instead of being inserted into it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("14/07/1975"));
    // The early year stands while it is being typed; the range is applied when the focus leaves,
    // as the next lines show.
    EXPECT_EQ(box->text(), QStringLiteral("14/07/1975"));
    other->setFocus(Qt::TabFocusReason);
    // The year is raised to the minimum of 1980 while the day and month are kept. The correction
    // and the typed date together are announced once.
    EXPECT_EQ(box->text(), QStringLiteral("14/07/1980"));
    EXPECT_EQ(value(), QDate(1980, 7, 14));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(left.count(), 1);

    // Leaving again without a change announces nothing; a text that is no
    // date gives the held date back.
    focusControl();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(changes.count(), 1);
    focusControl();
    QTest::keyClick(box, Qt::Key_Delete);
    // Set directly, past the keyboard handling, because 31 February has to reach the check on exit
    // as it is.
    box->setText(QStringLiteral("31/02/2001"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->text(), QStringLiteral("14/07/1980"));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ControlFixture, CalendarOpensWithF4AndClosesWithEscape)
{
    control->setValue(QDate(2001, 7, 14));
    focusControl();
    QSignalSpy changes(control, &ZebCbDate::DateChange);

    QTest::keyClick(box, Qt::Key_F4);
    frmCalendrier *shown = calendar();
    ASSERT_NE(shown, nullptr);
    // This flag tells the rest of the process that a calendar is open; it has to be true while it
    // shows and false again after every way of closing tried here.
    EXPECT_TRUE(gblnCalendrierOuvert);
    EXPECT_EQ(shown->currentDay(), (CalendarDay{2001, 7, 14}));
    EXPECT_EQ(shown->weekDay(1), QStringLiteral("lun.")) << "Monday first";
    EXPECT_GT(shown->y(), box->mapToGlobal(QPoint(0, 0)).y()) << "below the box";

    // Moving publishes as it goes; Escape keeps what was published.
    QTest::keyClick(shown, Qt::Key_Right);
    EXPECT_EQ(value(), QDate(2001, 7, 15));
    EXPECT_EQ(box->text(), QStringLiteral("15/07/2001"));
    // Page Up goes forward a month in this calendar: 15 July becomes 15 August.
    QTest::keyClick(shown, Qt::Key_PageUp);
    EXPECT_EQ(value(), QDate(2001, 8, 15));
    QTest::keyClick(shown, Qt::Key_Escape);
    // Closing merely schedules the deletion. Delivering the DeferredDelete events runs it now,
    // since the test has no event loop to return to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_FALSE(gblnCalendrierOuvert);
    EXPECT_EQ(value(), QDate(2001, 8, 15));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(box->selectedText(), QStringLiteral("15")) << "the first part is selected again";

    // Opened and closed without a move: nothing changes.
    QTest::keyClick(box, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_NE(calendar(), nullptr);
    QTest::keyClick(calendar(), Qt::Key_Escape);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ControlFixture, CalendarMouseAndButton)
{
    control->setValue(QDate(2005, 3, 14));
    QSignalSpy changes(control, &ZebCbDate::DateChange);
    QTest::mouseClick(control->dropButton(), Qt::LeftButton);
    frmCalendrier *shown = calendar();
    ASSERT_NE(shown, nullptr);
    // The button stays pressed in for as long as its calendar is open.
    EXPECT_TRUE(control->dropButton()->isChecked());

    // The month arrow steps once per press.
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->arrowRect(1).center());
    EXPECT_EQ(shown->currentDay(), (CalendarDay{2005, 4, 14}));
    EXPECT_EQ(value(), QDate(2005, 4, 14));

    // A press on a next-month cell dragged out of the day area chooses
    // nothing and leaves the day as it was.
    const int nextCell = 41;
    ASSERT_EQ(shown->grid().cells[nextCell].kind, CalendarCell::Next);
    QTest::mousePress(shown, Qt::LeftButton, {}, shown->cellRect(nextCell).center());
    // Built by hand so that the move carries the left button as held down, which makes it a drag.
    // At y 5 the pointer is above the days.
    QMouseEvent drag(QEvent::MouseMove, QPointF(shown->width() / 2.0, 5),
                     shown->mapToGlobal(QPointF(shown->width() / 2.0, 5)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(shown, &drag);
    QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(shown->width() / 2, 5));
    EXPECT_EQ(calendar(), shown) << "still open";
    EXPECT_EQ(shown->currentDay(), (CalendarDay{2005, 4, 14}));

    // A click on a day chooses it and closes the calendar.
    const int cell = shown->grid().selectedIndex + 2;
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->cellRect(cell).center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_EQ(value(), QDate(2005, 4, 16));
    EXPECT_FALSE(control->dropButton()->isChecked());
    // The arrow step and the chosen day count; the press that was dragged away does not.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ControlFixture, HostClosesWhileTheCalendarIsOpen)
{
    focusControl();
    QTest::keyClick(box, Qt::Key_F4);
    // A QPointer, because the point is to see the calendar destroyed: it becomes null when that
    // happens.
    QPointer<frmCalendrier> shown = calendar();
    ASSERT_FALSE(shown.isNull());
    delete window;
    // TearDown deletes window again, and deleting null does nothing; the stale pointer would be
    // deleted twice.
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_FALSE(gblnCalendrierOuvert);
    // The global pointer to the control must not outlive it either.
    EXPECT_TRUE(gobjCbDate.isNull());
}

TEST_F(ControlFixture, PropertyPageAndAboutBox)
{
    control->setValue(QDate(2001, 7, 14));
    control->setDateFormat(ZebCbDate::LongDate);
    General page;
    // Loads the page from the selected control. Loading fills the same fields a user edits, so
    // Changed() must still be false afterwards.
    page.SelectionChanged({control});
    EXPECT_EQ(page.Text1->text(), QStringLiteral("samedi 14 juillet 2001"));
    EXPECT_EQ(page.cmbDatesFormat->currentIndex(), 1);
    EXPECT_FALSE(page.Changed());
    // Index 0 is the short format and 1 the long one. The preview text follows the list at once,
    // while the control waits for ApplyChanges.
    page.cmbDatesFormat->setCurrentIndex(0);
    EXPECT_EQ(page.Text1->text(), QStringLiteral("14/07/2001"));
    EXPECT_EQ(control->DateFormat(), ZebCbDate::LongDate) << "nothing applied yet";
    page.txtButtonWidth->setText(QStringLiteral("60"));
    page.txtMinYear->setText(QStringLiteral("1990"));
    page.ApplyChanges();
    EXPECT_EQ(control->ButtonWidth(), 100.0f);
    // The property gives back the text as it was entered, and minYearNumber() gives its number for
    // calculation.
    EXPECT_EQ(control->MinYear(), QVariant(QStringLiteral("1990")));
    EXPECT_EQ(control->minYearNumber(), 1990);
    EXPECT_EQ(control->DateFormat(), ZebCbDate::shortdate);

    // A value that does not convert stops the apply there.
    page.txtMaxYear->setText(QStringLiteral("deux mille"));
    page.txtButtonWidth->setText(QStringLiteral("300"));
    EXPECT_THROW(page.ApplyChanges(), VbError);
    EXPECT_EQ(control->MaxYear(), 2107);
    EXPECT_EQ(control->ButtonWidth(), 100.0f);

    // Shown through the modal helper, OK applies.
    Modal::queueHandler(QStringLiteral("General"), [](QDialog &d) {
        auto &general = static_cast<General &>(d);
        general.txtMaxYear->setText(QStringLiteral("2050"));
        general.buttons->button(QDialogButtonBox::Ok)->click();
        return d.result();
    });
    EXPECT_EQ(General::showFor({control}, window), QDialog::Accepted);
    EXPECT_EQ(control->MaxYear(), 2050);

    QString info, title;
    // The texts are copied out inside the handler, while the About box still exists.
    Modal::queueHandler(QStringLiteral("frmAbout"), [&](QDialog &d) {
        info = d.findChild<QLabel *>(QStringLiteral("lblControlInfo"))->text();
        title = d.windowTitle();
        return 1;
    });
    control->ShowAboutBox();
    EXPECT_EQ(info, QStringLiteral("ZebComboDate6.ocx  V1.0.0"));
    EXPECT_EQ(title, QStringLiteral("À propos de ZebComboDate6"));
}

TEST_F(ControlFixture, SecondPressOnTheButtonOnlyCloses)
{
    QAbstractButton *button = control->dropButton();
    QTest::mouseClick(button, Qt::LeftButton);
    frmCalendrier *shown = calendar();
    ASSERT_NE(shown, nullptr);
    // The press reaches the open popup first, as the platform delivers it.
    const QPoint onButton = shown->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    QTest::mousePress(shown->windowHandle(), Qt::LeftButton, {}, onButton);
    // By now the popup has closed, so the release goes to the host's window. If the button took
    // the pair as a new click, the calendar would open again.
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_FALSE(control->droppedByButton());
    EXPECT_FALSE(button->isChecked());
}

// The host checks the date when the focus leaves the box and raises a prompt
// on a date too early, as the fill-up window does. A click on the open
// calendar gives the calendar the focus: that is no leaving of the box, so no
// prompt comes while the calendar is open (it used to, and the calendar,
// closed by the prompt, was deleted under the click).
TEST_F(ControlFixture, AClickOnTheOpenCalendarIsNoLeavingOfTheBox)
{
    // The limit lies two months back, so three steps on the previous-month arrow pass it whatever
    // today's date is.
    const QDate today = QDate::currentDate(), limit = today.addMonths(-2);
    int left = 0;
    QObject::connect(control, &ZebCbDate::LostFocus, control, [&] {
        ++left;
        if (value() < limit) {
            // The handler plays the host: it asks first and then puts today back, so the same date
            // does not raise the prompt again.
            raisePrompt();
            control->setValue(today);
        }
    });
    control->setValue(today);
    focusControl();
    // Entering the box through the other field may already have counted a leaving; the count
    // starts here.
    left = 0;
    QAbstractButton *button = control->dropButton();
    QTest::mouseClick(button, Qt::LeftButton);
    frmCalendrier *shown = calendar();
    ASSERT_NE(shown, nullptr);
    for (int step = 0; step < 3; ++step)
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->arrowRect(0).center());
    EXPECT_LT(value(), limit);
    QTest::keyClick(shown, Qt::Key_Escape);
    ASSERT_EQ(calendar(), nullptr);

    // An answer is queued although no prompt is expected yet. If one came too early, the test
    // would fail on the counts below instead of hanging in an open dialog.
    Modal::queueHandler(QStringLiteral("Invite"), promptTakesActivation);
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<frmCalendrier> reopened = calendar();
    ASSERT_FALSE(reopened.isNull());
    // The year label opens a text field inside the calendar, and that field takes the focus away
    // from the box. This is the focus change that must not be reported as LostFocus.
    QTest::mouseClick(reopened, Qt::LeftButton, {}, reopened->yearLabelRect().center());
    ASSERT_FALSE(reopened.isNull());
    EXPECT_TRUE(reopened->yearEditorOpen());
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());

    // Closed, and the box left: the host's check comes as it always did.
    QTest::keyClick(reopened, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reopened.isNull());
    // Closing hands the focus back to the box, so the move to the other field is the first real
    // leaving.
    EXPECT_TRUE(box->hasFocus());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Modal::shownPrompts(), QStringList{QStringLiteral("Invite")});
    EXPECT_EQ(value(), today);
}

// A host may raise a prompt on a date the calendar publishes as the user
// moves through it. The prompt closes the calendar; the calendar is deleted
// only once the handler that published has returned.
TEST_F(ControlFixture, APromptOnAPublishedDateLeavesTheCalendarToItsHandler)
{
    // Four ways to publish a date, each running in a different handler of the calendar. The month
    // menu is triggered through its action, without being shown, and the year editor needs the
    // label click made further down.
    const std::pair<const char *, std::function<void(frmCalendrier *)>> moves[] = {
        {"month arrow", [](frmCalendrier *c) { QTest::mousePress(c, Qt::LeftButton, {}, c->arrowRect(1).center()); }},
        {"arrow key", [](frmCalendrier *c) { QTest::keyClick(c, Qt::Key_Right); }},
        {"month menu", [](frmCalendrier *c) { c->mnumois->actions().value(5)->trigger(); }},
        {"year editor left",
         [](frmCalendrier *c) {
             c->txtYear->setText(QStringLiteral("2004"));
             QTest::mousePress(c, Qt::LeftButton, {}, c->cellRect(20).center());
         }},
    };
    for (const auto &[what, move] : moves) {
        control->setValue(QDate(2005, 3, 14));
        focusControl();
        QTest::mouseClick(control->dropButton(), Qt::LeftButton);
        QPointer<frmCalendrier> shown = calendar();
        ASSERT_FALSE(shown.isNull()) << what;
        // Compared as std::string, because comparing two const char pointers would compare
        // addresses and not the words.
        if (std::string(what) == "year editor left")
            QTest::mouseClick(shown, Qt::LeftButton, {}, shown->yearLabelRect().center());
        bool wholeAfterThePrompt = false;
        const auto connection = QObject::connect(control, &ZebCbDate::DateChange, control, [&] {
            // Once the prompt has closed the calendar, later announcements are let through.
            // Without this, a further date change could raise a second prompt and spoil the count
            // of one.
            if (!shown || !shown->isVisible())
                return;
            Modal::queueHandler(QStringLiteral("Invite"), promptTakesActivation);
            raisePrompt();
            // Read right after the prompt returns, still inside the calendar's publishing handler:
            // the object must be alive here even though it has been closed.
            wholeAfterThePrompt = !shown.isNull();
        });
        move(shown);
        // The lambda refers to variables of this pass, so it must be gone before they are, and
        // before the next pass sets a date.
        QObject::disconnect(connection);
        EXPECT_TRUE(wholeAfterThePrompt) << what;
        EXPECT_EQ(Modal::shownPrompts().size(), 1) << what;
        // Empties the answers and the record of prompts, so the next pass counts from zero.
        Modal::clearAnswers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull()) << what << ": deleted once its handler returned";
        EXPECT_EQ(calendar(), nullptr) << what;
        EXPECT_FALSE(control->dropButton()->isChecked()) << what;
        // Two of the moves press the mouse without releasing it. This release ends the press
        // before the next pass begins.
        QTest::mouseRelease(control->dropButton(), Qt::LeftButton);
    }
}

namespace {

// Ways into the box before typing: Tab, or a click on a part or right of
// the text while another field has the focus.
enum class Entry { Tab, DayClick, MonthClick, YearClick, RightOfText };

// Year-month-day text, so a failed comparison prints the date and does not depend on the locale
// under test.
std::string iso(const QDate &date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// Starts from the other field, so the box is entered afresh and not just clicked again. The click
// positions fit a short date with two-digit day and month: in 17/12/2026 the indexes 1, 4 and 8
// fall inside the day, the month and the year.
void enter(QLineEdit *box, QWidget *other, Entry entry)
{
    other->setFocus(Qt::TabFocusReason);
    if (entry == Entry::Tab) {
        box->setFocus(Qt::TabFocusReason);
        return;
    }
    // The cast is unchecked: the box passed in must be the control's own ZebTextBox, whose charX
    // gives a character's place in pixels.
    const auto *zeb = static_cast<const ZebTextBox *>(box);
    const int end = zeb->charX(static_cast<int>(box->text().size()));
    const int x = entry == Entry::DayClick     ? zeb->charX(1)
                  : entry == Entry::MonthClick ? zeb->charX(4)
                  : entry == Entry::YearClick  ? zeb->charX(8)
                                               : end + 6;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
}

} // namespace

// A whole date typed into the box becomes that date, with one- or two-digit
// days and months: a separator typed ends the part and the next one takes
// what follows. Digits typed into one part alone keep their rules.
TEST_F(ControlFixture, AWholeDateTypedBecomesThatDate)
{
    // A separator closes the part being typed. In the last cases it is missing, so the digit joins
    // the part shown: 1 after 01 gives 11, while 5 after 17 would give 75 and becomes 05. A year
    // of 1975 typed into the year part alone gives the first day of 1980, not the same day in
    // 1980.
    struct Case
    {
        Entry entry;
        QDate shown;
        const char *typed;
        QDate expected;
    } cases[] = {
        {Entry::Tab, {2026, 12, 17}, "01/01/2026", {2026, 1, 1}},
        {Entry::Tab, {2026, 12, 17}, "1/1/2026", {2026, 1, 1}},
        {Entry::Tab, {2026, 12, 1}, "1/1/2026", {2026, 1, 1}},    // a 1 typed into day 1 is no 11 here
        {Entry::Tab, {2026, 2, 17}, "31/01/2026", {2026, 1, 31}}, // the day before its month
        {Entry::Tab, {2026, 12, 17}, "1.1.2026", {2026, 1, 1}},
        {Entry::Tab, {2026, 12, 17}, "1-1-2026", {2026, 1, 1}},
        {Entry::DayClick, {2026, 12, 17}, "01/01/2026", {2026, 1, 1}},
        {Entry::RightOfText, {2026, 12, 17}, "01/01/2026", {2026, 1, 1}},
        {Entry::MonthClick, {2026, 12, 17}, "01/01/2026", {2026, 1, 1}},
        {Entry::YearClick, {2026, 12, 17}, "01/01/2026", {2026, 1, 1}},
        {Entry::MonthClick, {2026, 12, 17}, "3/2027", {2027, 3, 17}}, // the separator moves to the year
        // One part alone: today's rules.
        {Entry::Tab, {2026, 12, 1}, "1", {2026, 12, 11}},
        {Entry::Tab, {2026, 12, 17}, "5", {2026, 12, 5}},
        {Entry::YearClick, {2026, 12, 17}, "2027", {2027, 12, 17}},
        {Entry::YearClick, {2026, 12, 17}, "1975", {1980, 1, 1}},
    };
    for (const Case &c : cases) {
        control->setValue(c.shown);
        enter(box, other, c.entry);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // The focus leaves before the comparison, so the check on exit is included: it must accept
        // the typed date and not change it again.
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(iso(value()), iso(c.expected)) << c.typed << " entry " << static_cast<int>(c.entry);
        EXPECT_EQ(box->text().toStdString(), frenchLocale().shortText(c.expected).toStdString()) << c.typed;
    }
}

TEST_F(ControlFixture, TheBoxIsEnteredOnItsFirstPartAndASeparatorMovesOn)
{
    control->setValue(QDate(2026, 12, 17));
    enter(box, other, Entry::Tab);
    EXPECT_EQ(box->selectionStart(), 0);
    EXPECT_EQ(box->selectedText().toStdString(), "17");
    // A separator typed on a part selected whole moves on without altering it; the three kinds are
    // accepted though the French date shows slashes.
    QTest::keyClick(box, Qt::Key_Slash);
    EXPECT_EQ(box->selectedText().toStdString(), "12");
    QTest::keyClick(box, Qt::Key_Period);
    EXPECT_EQ(box->selectedText().toStdString(), "2026");
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->selectedText().toStdString(), "17") << "from the last part to the first";
    // The keypad's / moves once, as it always did.
    QTest::keyClick(box, Qt::Key_Slash, Qt::KeypadModifier);
    // Index 3 is where the month starts in 17/12/2026. Had the key been handled twice, the year at
    // index 6 would be selected.
    EXPECT_EQ(box->selectionStart(), 3);
    EXPECT_EQ(iso(value()), "2026-12-17");
    // A whole date typed on the keypad.
    enter(box, other, Entry::Tab);
    for (const QChar c : QStringLiteral("3/4/2025")) {
        if (c == u'/')
            QTest::keyClick(box, Qt::Key_Slash, Qt::KeypadModifier);
        else
            QTest::keyClick(box, c.toLatin1(), Qt::KeypadModifier);
    }
    EXPECT_EQ(iso(value()), "2025-04-03");
}

// Tab enters on the first part; a click right of the text is a click past
// the last part's boundary and selects the last part, whether the box had
// the focus or not, in the short and the long date. The next key acts on
// the part selected.
TEST_F(ControlFixture, TabSelectsTheFirstPartAndAClickPastTheEndTheLast)
{
    // The third way clicks while the box already has the focus, where no focus-in comes to choose
    // a part.
    enum class Way { Tab, Click, TabThenClick };
    struct Case
    {
        const char *what;
        ZebCbDate::DateFormatConstants format;
        Way way;
        const char *selected;
        // Up tells which part is really active: the day goes to 18 from the first part, the year
        // to 2027 from the last. In the long date the first part is the weekday, and raising it
        // moves the date on by one day.
        QDate afterUp;
    } cases[] = {
        {"short, tab", ZebCbDate::shortdate, Way::Tab, "17", {2026, 12, 18}},
        {"short, click", ZebCbDate::shortdate, Way::Click, "2026", {2027, 12, 17}},
        {"short, tab then click", ZebCbDate::shortdate, Way::TabThenClick, "2026", {2027, 12, 17}},
        {"long, tab", ZebCbDate::LongDate, Way::Tab, "jeudi", {2026, 12, 18}},
        {"long, click", ZebCbDate::LongDate, Way::Click, "2026", {2027, 12, 17}},
        {"long, tab then click", ZebCbDate::LongDate, Way::TabThenClick, "2026", {2027, 12, 17}},
    };
    const auto *zeb = static_cast<const ZebTextBox *>(box);
    for (const Case &c : cases) {
        control->setDateFormat(c.format);
        control->setValue(QDate(2026, 12, 17));
        other->setFocus(Qt::TabFocusReason);
        if (c.way != Way::Click) {
            // A real Tab key sent to the focused field, so the tab order is tested too and not
            // just the focus reason.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), box) << c.what;
        }
        if (c.way != Way::Tab) {
            const int x = zeb->charX(static_cast<int>(box->text().size())) + 6;
            // The click has to land inside the box but right of the text; a box too narrow for
            // that would make the case meaningless.
            ASSERT_LT(x, box->width()) << c.what;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
            ASSERT_EQ(QApplication::focusWidget(), box) << c.what;
        }
        EXPECT_EQ(box->selectedText().toStdString(), c.selected) << c.what;
        // Sent to whatever has the focus, as a keyboard would, and not to the box by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(iso(value()), iso(c.afterUp)) << c.what;
    }
}

// Other orders of the parts, and the long date: the date is typed in the
// short date's order, from the first part.
TEST_F(ControlFixture, AWholeDateTypedInOtherOrdersAndTheLongDate)
{
    // In the Swedish cases the year comes first, and a slash is accepted where the text shows
    // hyphens. A two-digit 26 is read as 2026. The long date begins with a weekday or a month
    // name, yet digits are taken in the short date's order.
    struct Case
    {
        QLocale locale;
        bool longDate;
        const char *typed;
        QDate expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), false, "1/15/2026", {2026, 1, 15}},
        {QLocale(QLocale::English, QLocale::UnitedStates), false, "1/5/26", {2026, 1, 5}},
        {QLocale(QLocale::Swedish, QLocale::Sweden), false, "2026-01-15", {2026, 1, 15}},
        {QLocale(QLocale::Swedish, QLocale::Sweden), false, "2026/1/5", {2026, 1, 5}},
        {QLocale(QLocale::French, QLocale::France), true, "01/01/2026", {2026, 1, 1}},
        {QLocale(QLocale::French, QLocale::France), true, "1/1/2026", {2026, 1, 1}},
        {QLocale(QLocale::English, QLocale::UnitedStates), true, "1/15/2026", {2026, 1, 15}},
    };
    for (const Case &c : cases) {
        const DateLocale locale = DateLocale::fromQLocale(c.locale);
        // The locale is switched before the format and the date are set, so both texts are built
        // in the new order of parts. TearDown clears it after the last case.
        DateLocale::setCurrent(locale);
        control->setDateFormat(c.longDate ? ZebCbDate::LongDate : ZebCbDate::shortdate);
        control->setValue(QDate(2026, 12, 17));
        enter(box, other, Entry::Tab);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(iso(value()), iso(c.expected)) << c.locale.name().toStdString() << " " << c.typed;
        // The text must return to the format chosen for the case, in this case's own locale, even
        // though the date was typed as a short one.
        EXPECT_EQ(box->text().toStdString(),
                  (c.longDate ? locale.longText(c.expected) : locale.shortText(c.expected)).toStdString())
            << c.typed;
    }
}
