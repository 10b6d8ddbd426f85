// The control's public face: members, stored settings, layout.
#include "datecombo/ZebCbDate.h"

#include "datecombo/DateLocale.h"
#include "datecombo/DateMask.h"
#include "datecombo/ExitCheck.h"
#include "datecombo/ZebComboDate6.h"
#include "datecombo/ZebGlobals.h"
#include "datecombo/frmAbout.h"
#include "datecombo/frmCalendrier.h"
#include "platform/Modal.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <vector>

namespace {
constexpr double kTwipsPerPixel = 15.0;

// Rounds to the nearest pixel: 120 twips give 8, and 350 give 23 (23.33).
int px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Writing defaults of the stored settings that are system colours.
constexpr int32_t kWindowBackground = static_cast<int32_t>(0x80000005u);
// The high bit marks a system colour, so as a signed 32-bit number the value is negative; it must
// not be treated as plain red, green and blue.
constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012u);

// The fallback stands in for an entry that is absent or invalid. An entry of a type that cannot
// convert gives T's default value instead, as QVariant::value does.
template <typename T> T bagValue(const QVariantMap &bag, const char *name, const T &fallback)
{
    const auto it = bag.constFind(QLatin1String(name));
    if (it == bag.constEnd() || !it->isValid())
        return fallback;
    return it->value<T>();
}
} // namespace

ZebCbDate::ZebCbDate(QWidget *parent) : QWidget(parent)
{
    // Initialisation.
    m_version = ZebComboDate6::versionText();
    // This flag is a global shared by the controls of the process, not a member, so creating a
    // second control sets it again.
    gblnBoutonRelache = true;

    setObjectName(QStringLiteral("ZebCbDate"));
    // The box and the button must exist before UserControl_ReadProperties below, whose setters and
    // layout use both without testing for null.
    txtcombodate = new ZebTextBox(this, this);
    txtcombodate->setObjectName(QStringLiteral("txtcombodate"));
    cmdDrop = new ZebDropButton(this, this);
    cmdDrop->setObjectName(QStringLiteral("cmdDrop"));
    setFocusProxy(txtcombodate);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_picture = builtInPicture(1);
    // Copies of a QPixmap share one cache key, and applyButtonPictures relies on this to tell that
    // the picture shown is still the built-in one. It must be set before the settings are read,
    // since a missing Picture entry keeps m_picture.
    m_builtInPicture = m_picture;

    // An instance made at run time is loaded with no stored entries; the
    // window hands its own with UserControl_ReadProperties.
    UserControl_ReadProperties({});
}

// Cuts the ties that could lead back to this object: the calendar's signals, the two globals, and
// the owner pointers of the box and button.
ZebCbDate::~ZebCbDate()
{
    // End: the calendar goes with the control, telling it nothing more.
    if (frmCalendrier *calendar = m_calendar) {
        // Done first, because hiding the calendar could otherwise emit signals into a control
        // already being destroyed.
        disconnect(calendar, nullptr, this, nullptr);
        // One of its handlers may be what ends the window: it is then left
        // to go on its own once that handler returns.
        calendar->hide();
        // Without a parent the calendar is not deleted along with this widget's children. The
        // flags are passed on because setParent would reset them.
        calendar->setParent(nullptr, calendar->windowFlags());
        calendar->release();
        gblnCalendrierOuvert = false;
    }
    // Another control may have put itself in the globals since, so they are cleared only when they
    // still point here.
    if (gobjCbDate == this)
        gobjCbDate = nullptr;
    if (gobjTexte == txtcombodate)
        gobjTexte = nullptr;
    // The children are deleted by the QWidget destructor, after this class's members are gone. An
    // event reaching them in between must find no owner.
    txtcombodate->detach();
    cmdDrop->detach();
}

QPixmap ZebCbDate::builtInPicture(double ratio)
{
    // A black triangle pointing down on a transparent ground: rows of 5, 3
    // and 1 pixels at 16 x 16, smooth at a device pixel ratio.
    QPixmap picture(QSize(16, 16) * ratio);
    // Set before painting starts, so the coordinates below stay in the 16 x 16 space at any ratio:
    // at ratio 2 the pixmap has 32 x 32 pixels and the same polygon fills twice as many each way.
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before the triangle is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, ratio != 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({QPointF(4.5, 6), QPointF(10.5, 6), QPointF(7.5, 9)}));
    return picture;
}

// --- Members ---------------------------------------------------------------

void ZebCbDate::setBackColor(int32_t colour)
{
    // The number is kept as given and converted just for the palette, so a system colour is read
    // back, and stored, as the same system colour.
    m_backColor = colour;
    VbColor::setInputColour(txtcombodate, QPalette::Base, VbColor::toQColor(colour));
}

void ZebCbDate::setForeColor(int32_t colour)
{
    m_foreColor = colour;
    VbColor::setInputColour(txtcombodate, QPalette::Text, VbColor::toQColor(colour));
}

void ZebCbDate::setEnabledValue(bool enabled)
{
    // The state goes to the two children; the QWidget's own enabled flag is left alone, so
    // isEnabled() does not answer for this setting.
    m_enabled = enabled;
    txtcombodate->setEnabled(enabled);
    cmdDrop->setEnabled(enabled);
}

QFont ZebCbDate::Font() const
{
    return txtcombodate->font();
}

void ZebCbDate::setFontValue(const QFont &font)
{
    txtcombodate->setFont(font);
    // The height follows the font, so the layout comes before the width is fitted to the text.
    layoutControl();
    fitWidth();
    txtcombodate->update();
}

void ZebCbDate::Refresh()
{
    txtcombodate->update();
}

void ZebCbDate::setLocked(bool locked)
{
    m_locked = locked;
    // Read-only stops typing handled by the line edit itself; setText still works, so a date set
    // by code shows in a locked control.
    txtcombodate->setReadOnly(locked);
}

void ZebCbDate::ShowAboutBox()
{
    frmAbout about(this);
    Modal::exec(about);
}

void ZebCbDate::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    applyButtonPictures();
}

void ZebCbDate::setDisabledPicture(const QPixmap &picture)
{
    m_disabledPicture = picture;
    applyButtonPictures();
}

void ZebCbDate::setDownPicture(const QPixmap &picture)
{
    m_downPicture = picture;
    applyButtonPictures();
}

// Builds the whole icon again from the three pictures, so each setter can call it in any order.
void ZebCbDate::applyButtonPictures()
{
    QIcon icon;
    // The built-in triangle also comes drawn at the usual device pixel
    // ratios, sharp on a high-density screen; a picture given shows as it is.
    std::vector<QPixmap> triangles;
    for (const double ratio : {1.5, 2.0, 3.0})
        triangles.push_back(builtInPicture(ratio));
    // A null picture adds nothing to its mode. The sharper copies go in just when the cache key
    // matches, so a picture given by the window is not mixed with triangles.
    const auto add = [&](const QPixmap &picture, QIcon::Mode mode, QIcon::State state) {
        if (picture.isNull())
            return;
        icon.addPixmap(picture, mode, state);
        if (picture.cacheKey() == m_builtInPicture.cacheKey())
            for (const QPixmap &triangle : triangles)
                icon.addPixmap(triangle, mode, state);
    };
    // With no pressed picture the normal one serves for both states.
    const QPixmap &down = m_downPicture.isNull() ? m_picture : m_downPicture;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
        add(m_picture, mode, QIcon::Off);
        add(down, mode, QIcon::On);
    }
    // When this picture is null, QIcon greys the normal one for a disabled button by itself.
    for (const QIcon::State state : {QIcon::Off, QIcon::On})
        add(m_disabledPicture, QIcon::Disabled, state);
    cmdDrop->setIcon(icon);
}

qlonglong ZebCbDate::hWnd() const
{
    // Gives the id of the nearest native window, which may be an ancestor's and so shared with
    // sibling widgets. Asking for it does not force a native window on the control, unlike
    // winId().
    return static_cast<qlonglong>(effectiveWinId());
}

void ZebCbDate::setVersion(const QString &)
{
    throw VbError(393, QStringLiteral("Get not supported at run time"), QStringLiteral("ZebCbDate"));
}

void ZebCbDate::setButtonWidth(float twips)
{
    // The least width is 100 twips, 7 pixels after rounding. The control keeps its total width;
    // layoutControl moves the button and the text margin.
    m_buttonWidth = twips < 100 ? 100 : twips;
    layoutControl();
}

QPixmap ZebCbDate::CalendarMouseIcon() const
{
    throw VbError(393, QStringLiteral("Get not supported at run time"), QStringLiteral("ZebCbDate"));
}

void ZebCbDate::setDateFormat(int16_t format)
{
    // Only two formats have a mask object to edit them: refusing the others
    // keeps every key handler working.
    if (format != shortdate && format != LongDate)
        throw VbError(VbErr::kInvalidPropertyValue, {}, QStringLiteral("ZebCbDate"));
    // Setting the same format again returns early and so leaves the text and selection as they
    // are.
    if (format == m_dateFormat)
        return;
    m_dateFormat = format;
    // The order matters: fitWidth measures the text in the box, so the date must be written in the
    // new format first. The saved selection length belonged to the old text and is dropped.
    MajTexteValeur();
    fitWidth();
    mintLngSauvee = 0;
    layoutControl();
}

int ZebCbDate::minYearNumber() const
{
    return yearOf(m_minYear, 1980);
}

QDate ZebCbDate::valueDate() const
{
    return Ole::toDate(m_value);
}

namespace {
// A date, a date and time, a date number or a date text in the user's format.
std::optional<OleDate> toOleDate(const QVariant &value)
{
    // An empty result means "not a date", which setValue turns into an error and
    // UserControl_ReadProperties into today. Types not listed, a bool or an unset variant among
    // them, end there too.
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return Ole::fromDate(value.toDate());
        return std::nullopt;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return Ole::fromDateTime(value.toDateTime());
        return std::nullopt;
    case QMetaType::QString:
        if (const auto read = DateLocale::current().readDate(value.toString()))
            return Ole::fromDate(*read);
        return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Numbers are taken as date numbers without a range check, and any fraction stays as the
        // time of day.
        return value.toDouble();
    default:
        return std::nullopt;
    }
}
} // namespace

void ZebCbDate::setValue(const QVariant &value)
{
    // Converted before anything is touched, so a value that is refused leaves the date and text as
    // they were.
    const auto date = toOleDate(value);
    if (!date)
        throw VbError(VbErr::kTypeMismatch, {}, QStringLiteral("ZebCbDate"));
    // The same date is ignored only while mblnSortie is set; otherwise it rewrites the text and
    // emits the signal again.
    if (*date == m_value && mblnSortie)
        return;
    // Stored before the text is written and the signal sent, so that a handler reading Value()
    // gets the new date.
    m_value = *date;
    MajTexteValeur();
    emit DateChange(m_value);
}

void ZebCbDate::MajTexteValeur()
{
    // The locale is asked for at each call, so a change in the user's settings shows the next time
    // the text is written.
    const DateLocale locale = DateLocale::current();
    if (m_dateFormat == shortdate)
        txtcombodate->setText(locale.shortText(valueDate()));
    else if (m_dateFormat == LongDate)
        txtcombodate->setText(locale.longText(valueDate()));
}

QLineEdit *ZebCbDate::textBox() const
{
    return txtcombodate;
}

QAbstractButton *ZebCbDate::dropButton() const
{
    return cmdDrop;
}

// --- Layout ------------------------------------------------------------------

QFont ZebCbDate::surfaceFont() const
{
    // Texts are measured on the surface: its own face at the box's size.
    QFont surface = font();
    const QFont box = txtcombodate->font();
    // A font sized in pixels reports a point size of -1, so its pixel size has to be copied
    // instead.
    if (box.pointSizeF() > 0)
        surface.setPointSizeF(box.pointSizeF());
    else
        surface.setPixelSize(box.pixelSize());
    return surface;
}

QFont ZebCbDate::ambientFont() const
{
    // This is the default for the Font setting on both reading and writing: a control whose font
    // equals its container's stores none and takes the container's font when loaded.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void ZebCbDate::layoutControl()
{
    const QFontMetrics metrics(surfaceFont());
    // One line of text plus 8 pixels; the control does not keep another height.
    const int wanted = metrics.height() + px(120);
    if (height() != wanted || m_fitHeight != wanted) {
        // Set before resize, which can come back here through resizeEvent. The inner call then
        // finds both heights equal and just places the children, so the recursion ends.
        m_fitHeight = wanted;
        resize(width(), wanted);
        updateGeometry();
    }
    const int w = width(), h = height();
    txtcombodate->setGeometry(0, 0, w, h);
    const double boxWidthTwips = w * kTwipsPerPixel, boxHeightTwips = h * kTwipsPerPixel;
    // At 100 x 21 pixels and 210 twips, the button lies at x 84 (1265 / 15, rounded), y 2, and is
    // 14 wide and 17 high, leaving 2 pixels free on its right.
    cmdDrop->setGeometry(px(boxWidthTwips - m_buttonWidth - 25), px(35), px(m_buttonWidth), px(boxHeightTwips - 60));
    // The right margin keeps the text off the button: the high half of
    // 111111 times half the button's width in pixels (11 for 210 twips).
    const double buttonPixels = m_buttonWidth / kTwipsPerPixel;
    // For 210 twips: 14 pixels, half is 7, the product 777777, and 777777 / 65536 leaves 11 after
    // the shift.
    const auto product = static_cast<int32_t>(std::nearbyint(111111.0 * (buttonPixels / 2.0)));
    const QMargins margins = txtcombodate->textMargins();
    txtcombodate->setTextMargins(margins.left(), margins.top(), product >> 16, margins.bottom());
}

void ZebCbDate::fitWidth()
{
    const QFontMetrics metrics(surfaceFont());
    // Room beyond the text and button: 73 pixels for a long date, 23 for a short one. A short text
    // 70 pixels wide with the default button makes 70 + 14 + 23 = 107.
    const int extra = m_dateFormat == LongDate ? 1100 : 350;
    m_fitWidth = metrics.horizontalAdvance(txtcombodate->text()) + px(m_buttonWidth) + px(extra);
    resize(m_fitWidth, height());
    updateGeometry();
    layoutControl();
}

QSize ZebCbDate::sizeHint() const
{
    // Both numbers are cached by layoutControl and fitWidth, so those must have run for a layout
    // to get a useful size.
    return {m_fitWidth, m_fitHeight};
}

QSize ZebCbDate::minimumSizeHint() const
{
    return {px(m_buttonWidth) + px(350), m_fitHeight};
}

void ZebCbDate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A height imposed from outside is put back to the font's height here, while the width given
    // is accepted.
    layoutControl();
}

void ZebCbDate::changeEvent(QEvent *event)
{
    // Ambient change: the language and the layout follow the container.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) {
        // The low byte of the language id is the language without its country: 0x040C gives 0x0C.
        gintLangue = static_cast<int16_t>(DateLocale::current().languageId & 0xFF);
        layoutControl();
    }
    QWidget::changeEvent(event);
}

void ZebCbDate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown: the box and the button take the tip the window gave the control.
    if (!toolTip().isEmpty()) {
        // The tips are copied only on showing, so a tip changed while the control is visible
        // reaches the children the next time it is shown.
        txtcombodate->setToolTip(toolTip());
        cmdDrop->setToolTip(txtcombodate->toolTip());
    }
    UserControl_Paint();
}

// --- Stored settings -----------------------------------------------------------

void ZebCbDate::UserControl_ReadProperties(const QVariantMap &PropBag)
{
    // An absent entry takes its default, so reading a partial bag resets the other settings;
    // Picture alone keeps what is held.
    const QVariantMap &bag = PropBag;
    gintLangue = static_cast<int16_t>(DateLocale::current().languageId & 0xFF);

    setBackColor(bagValue<int32_t>(bag, "BackColor", 0x00FFFFFF));
    setForeColor(bagValue<int32_t>(bag, "ForeColor", 0));
    setEnabledValue(bagValue<bool>(bag, "Enabled", true));
    setLocked(bagValue<bool>(bag, "Locked", true));
    const auto format = bagValue<int16_t>(bag, "DateFormat", 0);
    // Assigned directly rather than through setDateFormat, which would throw on an unknown format
    // and would write the text before the value below is read.
    m_dateFormat = format == LongDate ? LongDate : shortdate;
    // A missing or unreadable value becomes today, so the control starts out with a date.
    m_value = toOleDate(bag.value(QStringLiteral("Value"))).value_or(Ole::today());
    setPicture(bag.contains(QStringLiteral("Picture")) ? bagValue<QPixmap>(bag, "Picture", QPixmap()) : m_picture);
    m_calendarBackColor = bagValue<int32_t>(bag, "CalendarBackColor", kWindowBackground);
    m_calendarForeColor = bagValue<int32_t>(bag, "CalendarForeColor", kButtonText);
    m_calendarSelectDayColor = bagValue<int32_t>(bag, "CalendarSelectDayColor", kWindowBackground);
    m_calendarHeaderColor = bagValue<int32_t>(bag, "CalendarHeaderColor", 255);
    m_calendarMonthYearColor = bagValue<int32_t>(bag, "CalendarMonthYearColor", kWindowBackground);
    m_calendarWeekDaysColor = bagValue<int32_t>(bag, "CalendarWeekDaysColor", 255);
    m_version = bagValue<QString>(bag, "Version", ZebComboDate6::versionText());
    m_buttonWidth = bagValue<float>(bag, "ButtonWidth", 210);
    setDisabledPicture(bagValue<QPixmap>(bag, "DisabledPicture", QPixmap()));
    setDownPicture(bagValue<QPixmap>(bag, "DownPicture", QPixmap()));
    m_mouseIcon = bagValue<QPixmap>(bag, "MouseIcon", QPixmap());
    m_mousePointer = bagValue<int16_t>(bag, "MousePointer", 0);
    applyVbPointer(this, m_mousePointer);
    m_calendarMousePointer = bagValue<int16_t>(bag, "CalendarMousePointer", 0);
    m_calendarMouseIcon = bagValue<QPixmap>(bag, "CalendarMouseIcon", QPixmap());
    m_calendarSelectDayBackColor = bagValue<int32_t>(bag, "CalendarSelectDayBackColor", 255);
    m_calendarSelectDayBorderStyle = bagValue<int32_t>(bag, "CalendarSelectDayBorderStyle", 0);
    m_calendarDaysBackColor = bagValue<int32_t>(bag, "CalendarDaysBackColor", 0x00FFFFFF);
    m_calendarDateNowColor = bagValue<int32_t>(bag, "CalendarDateNowColor", kButtonText);
    m_calendarDaysBeforeAfterColor = bagValue<int32_t>(bag, "CalendarDaysBeforeAfterColor", 8421504);
    m_calendarSelectNowColor = bagValue<int32_t>(bag, "CalendarSelectNowColor", 255);
    // Comes after the button width, which the layout and width fitting inside it need.
    setFontValue(bagValue<QFont>(bag, "Font", ambientFont()));
    layoutControl();
    m_minYear = bag.value(QStringLiteral("MinYear"), 1980);
    m_maxYear = bagValue<int16_t>(bag, "MaxYear", 2107);

    const DateLocale locale = DateLocale::current();
    const QDate held = valueDate();
    txtcombodate->setText(locale.shortText(held));
    gDateChoisie = {static_cast<int16_t>(held.day()), static_cast<int16_t>(held.month()),
                    static_cast<int16_t>(held.year())};

    // After loading: the year is brought into range (a change is announced)
    // and the first date part is selected.
    UserControl_ExitFocus();
    // Located after UserControl_ExitFocus, since the position of the first part depends on the
    // final text.
    int start = 0, length = 0;
    locateFirstPart(start, length);
    txtcombodate->setSelection(start, length);
    mintPosSelection = static_cast<int16_t>(start);
    mintLngSauvee = static_cast<int16_t>(length);
    mblnSaisieLibre = false;
    // A click on the button must not take the focus from the text box, because leaving the box
    // starts the check of the typed date.
    cmdDrop->setFocusPolicy(Qt::NoFocus);
}

QVariantMap ZebCbDate::UserControl_WriteProperties()
{
    QVariantMap bag;
    // Only settings that differ from their default are written; reading fills in the rest. A
    // default changed here must be changed in UserControl_ReadProperties too, or an omitted entry
    // comes back as another value.
    auto write = [&bag](const char *name, const QVariant &value, const QVariant &defaultValue) {
        if (value != defaultValue)
            bag.insert(QLatin1String(name), value);
    };
    auto writePicture = [&bag](const char *name, const QPixmap &picture) {
        // Null is what reading assumes for a missing picture, so it needs no entry; for Picture
        // itself the built-in triangle is not null and is therefore written.
        if (!picture.isNull())
            bag.insert(QLatin1String(name), picture);
    };
    write("BackColor", m_backColor, 0x00FFFFFF);
    write("ForeColor", m_foreColor, 0);
    write("Enabled", m_enabled, true);
    write("CalendarBackColor", m_calendarBackColor, kWindowBackground);
    write("CalendarForeColor", m_calendarForeColor, kButtonText);
    write("CalendarSelectDayColor", m_calendarSelectDayColor, kWindowBackground);
    write("CalendarHeaderColor", m_calendarHeaderColor, 255);
    write("CalendarMonthYearColor", m_calendarMonthYearColor, kWindowBackground);
    write("CalendarWeekDaysColor", m_calendarWeekDaysColor, 255);
    write("Version", m_version, QStringLiteral("V2.0"));
    write("ButtonWidth", m_buttonWidth, 210.0f);
    write("MousePointer", m_mousePointer, int16_t(0));
    write("CalendarMousePointer", m_calendarMousePointer, int16_t(0));
    writePicture("CalendarMouseIcon", m_calendarMouseIcon);
    write("CalendarSelectDayBackColor", m_calendarSelectDayBackColor, 255);
    write("CalendarSelectDayBorderStyle", m_calendarSelectDayBorderStyle, 0);
    write("CalendarDaysBackColor", m_calendarDaysBackColor, 0x00FFFFFF);
    write("CalendarDateNowColor", m_calendarDateNowColor, kButtonText);
    write("CalendarDaysBeforeAfterColor", m_calendarDaysBeforeAfterColor, 8421504);
    write("DateFormat", m_dateFormat, int16_t(0));
    write("MinYear", m_minYear, 1980);
    write("MaxYear", m_maxYear, int16_t(2107));
    write("CalendarSelectNowColor", m_calendarSelectNowColor, 255);
    // Written as a day without its time. A control holding today's date stores nothing, so it
    // opens on the current day whenever it is loaded.
    write("Value", valueDate(), QDate::currentDate());
    write("Font", Font(), ambientFont());
    write("Locked", m_locked, true);
    writePicture("DisabledPicture", m_disabledPicture);
    writePicture("DownPicture", m_downPicture);
    writePicture("MouseIcon", m_mouseIcon);
    writePicture("Picture", m_picture);
    if (gobjCbDate == this)
        gobjCbDate = nullptr;
    return bag;
}
