/*
 * Shows a popup month calendar for a date control and writes the chosen date to its text box. The
 * current day is held as year, month and day numbers; keys, arrows, month menu and year editor
 * change them, Affiche_Date rebuilds the grid and ChoisirDate publishes the result. A click on a
 * day or the today line changes the numbers and closes the window, leaving hideEvent to publish.
 * Places are given in twips and scaled by factors that mesure derives from the fonts. Running
 * guards keep the object alive until its outermost handler has returned.
 */
#include "datecombo/frmCalendrier.h"

#include "datecombo/APIbas.h"
#include "datecombo/DateLocale.h"
#include "datecombo/ZebCbDate.h"
#include "datecombo/ZebGlobals.h"
#include "platform/VbColor.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QToolTip>
#include <cmath>

namespace {
constexpr double kTwipsPerPixel = 15.0;
constexpr int kOuterWidth = 2820; // twips, with the single border
constexpr int kOuterHeight = 2355;
constexpr int kRepeatMs = 350;

// Rounds to the nearest pixel: 230 twips are 15.33 pixels and give 15.
int px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

struct TodayWords
{
    int language;
    const char16_t *today;
    const char16_t *previous; // nullptr: the arrows get no tip
    const char16_t *next;
};

// Keyed by the value of gintLangue. A language not listed keeps the English words set in
// TexteAujourdhui.
constexpr TodayWords kTodayWords[] = {
    {7, u"Heute", u"Voriger monat", u"Nächster monat"},
    {10, u"Hoy", nullptr, nullptr},
    {12, u"Aujourd'hui", u"Mois précédent", u"Mois suivant"},
    {16, u"Oggi", nullptr, nullptr},
    {19, u"Vandaag", u"Vorige maand", u"Volgende maand"},
    {22, u"Hoje", nullptr, nullptr},
    {29, u"Idag", nullptr, nullptr},
};
} // namespace

// Held while a handler of the calendar runs; the last one out deletes a
// calendar released meanwhile.
class frmCalendrier::Running
{
public:
    // Handlers nest, for example when a key press closes the window and hideEvent runs inside it,
    // so this is a count and not a flag.
    explicit Running(frmCalendrier *calendar) : m_calendar(calendar) { ++m_calendar->m_running; }
    ~Running()
    {
        // Only the outermost guard sees zero. deleteLater leaves the deletion to the event loop,
        // after the handler's remaining code has run.
        if (--m_calendar->m_running == 0 && m_calendar->m_released)
            m_calendar->deleteLater();
    }
    // A copy would lower the count a second time without having raised it.
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    frmCalendrier *m_calendar;
};

frmCalendrier::frmCalendrier(ZebCbDate *control) : QWidget(control, Qt::Popup), m_control(control)
{
    setObjectName(QStringLiteral("frmCalendrier"));
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button held as well, since mouseMoveEvent resets gblnBoutonRelache
    // on each of them.
    setMouseTracking(true);

    m_font = QApplication::font();
    m_font.setPointSizeF(8);
    m_bold = m_font;
    m_bold.setBold(true);
    setFont(m_font);

    // The date, the bounds and the colours come from the control.
    const QDate value = control ? Ole::toDate(control->Value()) : QDate();
    // A control without a valid date opens the calendar on today.
    const QDate start = value.isValid() ? value : QDate::currentDate();
    m_year = start.year();
    m_month = start.month();
    m_day = start.day();
    if (control) {
        m_maxYear = control->MaxYear();
        m_minYear = control->minYearNumber();
        m_back = VbColor::toQColor(control->CalendarBackColor());
        m_fore = VbColor::toQColor(control->CalendarForeColor());
        m_beforeAfter = VbColor::toQColor(control->CalendarDaysBeforeAfterColor());
        m_selectDayBack = VbColor::toQColor(control->CalendarSelectDayBackColor());
        m_selectBorderStyle = control->CalendarSelectDayBorderStyle();
        m_monthYear = VbColor::toQColor(control->CalendarMonthYearColor());
        m_header = VbColor::toQColor(control->CalendarHeaderColor());
        m_selectNow = VbColor::toQColor(control->CalendarSelectNowColor());
        m_daysBack = VbColor::toQColor(control->CalendarDaysBackColor());
        m_dateNow = VbColor::toQColor(control->CalendarDateNowColor());
        m_weekDaysColour = VbColor::toQColor(control->CalendarWeekDaysColor());
        m_selectDay = VbColor::toQColor(control->CalendarSelectDayColor());
        applyVbPointer(this, control->CalendarMousePointer());
    }

    m_today = QDate::currentDate();
    // The today line and the weekday names must be ready before mesure, which takes their widths,
    // and mesure before setFixedSize, which uses its factors.
    m_todayLine = TexteAujourdhui() + QStringLiteral(" : ") + DateLocale::current().shortText(m_today);
    AfficheJoursSemaine();
    mesure();
    setFixedSize(dx(kOuterWidth), dy(kOuterHeight));
    Affiche_Date();

    // The year editor, hidden until the year is clicked.
    txtYear = new QLineEdit(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    // Read-only: the year changes through the scroll bar, and a key pressed here closes the editor
    // (see eventFilter).
    txtYear->setReadOnly(true);
    txtYear->setMaxLength(4);
    txtYear->setFont(m_bold);
    txtYear->setFrame(false);
    QPalette editPalette = txtYear->palette();
    editPalette.setColor(QPalette::Base, palette().color(QPalette::Button));
    txtYear->setPalette(editPalette);
    txtYear->hide();
    txtYear->installEventFilter(this);
    VscrlYear = new QScrollBar(Qt::Vertical, this);
    VscrlYear->setObjectName(QStringLiteral("VscrlYear"));
    // Set before valueChanged is connected, so the value the bar takes from its new range does not
    // reach the year box.
    VscrlYear->setRange(m_minYear, m_maxYear);
    VscrlYear->setInvertedAppearance(true); // the upper bound at the top: the up arrow raises the year
    VscrlYear->setInvertedControls(true);
    VscrlYear->hide();
    VscrlYear->installEventFilter(this);
    // The bar does not touch m_year itself: it writes the box, whose textChanged handler below
    // takes the year over.
    connect(VscrlYear, &QScrollBar::valueChanged, this, [this](int year) {
        const Running running(this);
        txtYear->setText(QString::number(year));
    });
    connect(txtYear, &QLineEdit::textChanged, this, [this](const QString &text) {
        const Running running(this);
        bool ok = false;
        const int year = text.toInt(&ok);
        // Text that is no number, or a year below 100, leaves m_year alone. The grid is not
        // rebuilt here but when the editor closes.
        if (ok && year >= 100) {
            m_year = year;
            m_changed = true;
        }
    });

    mnumois = new QMenu(QStringLiteral("Mois"), this);
    mnumois->setObjectName(QStringLiteral("mnumois"));
    const DateLocale locale = DateLocale::current();
    for (int m = 1; m <= 12; ++m) {
        // Only the month name is formatted, so the year and the day are arbitrary.
        QAction *action = mnumois->addAction(locale.format(QDate(1997, m, 1), QStringLiteral("MMMM")));
        action->setObjectName(QStringLiteral("mnumonth%1").arg(m));
        action->setData(m);
    }
    connect(mnumois, &QMenu::triggered, this, [this](QAction *action) {
        const Running running(this);
        const int month = action->data().toInt();
        // Choosing the month already shown publishes nothing and does not count as a change.
        if (month == m_month)
            return;
        m_month = month;
        // Affiche_Date comes first because it can replace m_day with the day the grid selected;
        // ChoisirDate then publishes the day that is shown.
        Affiche_Date();
        ChoisirDate(currentDate());
        m_changed = true;
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRepeatMs);
    connect(Timer1, &QTimer::timeout, this, [this] {
        const Running running(this);
        // Repeats the step of the held arrow at each timeout; stopRepeat clears the flag and stops
        // the timer.
        if (m_repeatActive)
            monthStep(m_repeatArrow == 0 ? -1 : 1);
    });
}

frmCalendrier::~frmCalendrier()
{
    // Destroyed with its control: nothing more is reported.
    m_closed = true;
}

// Gives the calendar up for deletion. With no handler running the deletion is queued at once;
// otherwise the outermost Running queues it when it ends, so code still on the stack keeps a live
// object.
void frmCalendrier::release()
{
    m_released = true;
    if (m_running == 0)
        deleteLater();
}

QDate frmCalendrier::currentDate() const
{
    return dateSerial(m_year, m_month, m_day);
}

bool frmCalendrier::yearEditorOpen() const
{
    return txtYear && txtYear->isVisible();
}

void frmCalendrier::beep() const
{
    QApplication::beep();
}

// --- Texts and the grid ----------------------------------------------------------

QString frmCalendrier::TexteAujourdhui()
{
    // English stands unless the table has an entry for the language.
    QString today = QStringLiteral("Today");
    m_tips[0] = QStringLiteral("Previous month");
    m_tips[1] = QStringLiteral("Next month");
    for (const TodayWords &words : kTodayWords) {
        if (words.language != gintLangue)
            continue;
        today = QString::fromUtf16(words.today);
        // An entry without arrow words clears the English tips, and event then shows none for the
        // arrows instead of mixing two languages.
        if (words.previous) {
            m_tips[0] = QString::fromUtf16(words.previous);
            m_tips[1] = QString::fromUtf16(words.next);
        } else {
            m_tips[0].clear();
            m_tips[1].clear();
        }
    }
    return today;
}

void frmCalendrier::AfficheJoursSemaine()
{
    const DateLocale locale = DateLocale::current();
    // Starts the row at the locale's first day and wraps round: with firstDayOfWeek 1 the columns
    // take names 1, 2, 3, 4, 5, 6 and 0.
    for (int column = 0; column < 7; ++column)
        m_weekDays[column] = locale.dayShortNames.value((locale.firstDayOfWeek + column) % 7);
}

// Rebuilds the grid from the current numbers and asks for a repaint. It publishes nothing; callers
// follow it with ChoisirDate when the date has to go out.
void frmCalendrier::Affiche_Date()
{
    m_grid = buildCalendarGrid(m_year, m_month, m_day, DateLocale::current().firstDayOfWeek, QDate::currentDate());
    // The grid has the last word on the day, so m_day always agrees with the cell drawn as
    // selected.
    m_day = m_grid.selectedDay;
    // The constructor calls this before the scroll bar exists. A year outside the bar's range is
    // skipped, as setValue would clamp it to a bound.
    if (VscrlYear && m_year >= VscrlYear->minimum() && m_year <= VscrlYear->maximum()) {
        // Without the blocker the bar would write the year box, whose handler marks the date as
        // changed.
        const QSignalBlocker quiet(VscrlYear);
        VscrlYear->setValue(m_year);
    }
    update();
}

// Publishes a date: first the shared gDateChoisie, then the text box, in long or short form as the
// control asks, and last the signal. Receivers of the signal therefore find the other two already
// up to date, and one of them may close the calendar before this returns.
void frmCalendrier::ChoisirDate(const QDate &date)
{
    const DateLocale locale = DateLocale::current();
    mstrdatesCourtes = locale.shortText(date);
    gDateChoisie = {static_cast<int16_t>(date.day()), static_cast<int16_t>(date.month()),
                    static_cast<int16_t>(date.year())};
    mstrdatechoisie = mstrdatesCourtes;
    if (gobjTexte)
        gobjTexte->setText(m_control && m_control->DateFormat() == ZebCbDate::LongDate ? locale.longText(date)
                                                                                       : mstrdatechoisie);
    emit published();
}

// --- Places ------------------------------------------------------------------------

// The window was laid out in twips for a font narrower than today's: it
// widens, and its rows grow, as far as the weekday names, the days, the month
// with its year between the arrows and the today line need.
void frmCalendrier::mesure()
{
    const QFontMetrics normal(m_font), gras(m_bold);
    const DateLocale locale = DateLocale::current();
    // A column must hold two digits with 8 pixels to spare, or the widest weekday name with 6.
    double colonne = normal.horizontalAdvance(QStringLiteral("28")) + 8;
    for (const QString &jour : m_weekDays)
        colonne = std::max<double>(colonne, normal.horizontalAdvance(jour) + 6);
    int mois = 0;
    for (int m = 1; m <= 12; ++m)
        mois = std::max(mois, gras.horizontalAdvance(locale.format(QDate(2000, m, 1), QStringLiteral("MMMM"))));
    const double legende = mois + gras.horizontalAdvance(QStringLiteral(" 0000")) + 12;
    // The widest need sets one factor for all horizontal places, never below 1. A column is 360 /
    // 15 = 24 pixels, so a weekday name of 30 pixels needs 36 and gives 1.5. The gap between the
    // arrows, 1860 / 15 = 124 pixels, and the today line's 2310 / 15 = 154 are compared in the
    // same way.
    m_sx = std::max({1.0, colonne / (360 / kTwipsPerPixel), legende / ((2325 - 465) / kTwipsPerPixel),
                     (gras.horizontalAdvance(m_todayLine) + 6) / ((kOuterWidth - 450 - 60) / kTwipsPerPixel)});
    // Rows are 230 / 15 = 15.33 pixels apart; a font 21 pixels high needs 23 and gives a factor of
    // 1.5.
    m_sy = std::max(1.0, (std::max(normal.height(), gras.height()) + 2) / (230 / kTwipsPerPixel));
}

// Scales before rounding: with a factor of 1.5, 360 twips become 540 and then 36 pixels.
int frmCalendrier::dx(double twips) const
{
    return px(twips * m_sx);
}

int frmCalendrier::dy(double twips) const
{
    return px(twips * m_sy);
}

// A place given in twips of the client area (inside the one-pixel border).
QRect frmCalendrier::tw(int left, int top, int width, int height) const
{
    return {1 + dx(left), 1 + dy(top), dx(width), dy(height)};
}

QRect frmCalendrier::cellRect(int index) const
{
    // Cells count row by row from the top left: index 16 is row 2, column 2, at 840 twips from the
    // left and 1120 from the top.
    const int row = index / 7, column = index % 7;
    // The height is 10 twips more than the row distance, so neighbouring rows can share a line of
    // pixels. Unscaled, row 0 covers y 45 to 60 and row 1 starts at 60.
    return tw(120 + 360 * column, 660 + 230 * row, 360, 240);
}

QRect frmCalendrier::arrowRect(int arrow) const
{
    return tw(arrow == 0 ? 165 : 2325, 135, 300, 225);
}

QRect frmCalendrier::monthLabelRect() const
{
    const QFontMetrics metrics(m_bold);
    const QString name = DateLocale::current().format(QDate(m_year, m_month, 1), QStringLiteral("MMMM"));
    // The month and its year together, centred between the arrows.
    const int largeur = metrics.horizontalAdvance(name) + 2;
    // Month width, gap and year width, each text with 2 pixels to spare. Names of 40 and 28 pixels
    // unscaled give 42 + 2 + 30 = 74, so the month starts 37 pixels left of the middle.
    const int ensemble = largeur + dx(30) + metrics.horizontalAdvance(QString::number(m_year)) + 2;
    // Only the top of this place is used; the left edge comes from the centring.
    const QRect place = tw(1095, 135, 0, 0);
    const int milieu = (arrowRect(0).right() + arrowRect(1).left()) / 2;
    return {QPoint(milieu - ensemble / 2, place.top()), QSize(largeur, metrics.height())};
}

QRect frmCalendrier::yearLabelRect() const
{
    const QFontMetrics metrics(m_bold);
    const QRect month = monthLabelRect();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. The year follows the
    // month label, so it shifts with the length of the month's name.
    return {QPoint(month.right() + 1 + dx(30), month.top()),
            QSize(metrics.horizontalAdvance(QString::number(m_year)) + 2, metrics.height())};
}

QRect frmCalendrier::todayRect() const
{
    const QFontMetrics metrics(m_bold);
    const QRect label3 = tw(450, 2100, 0, 0);
    const QRect text(label3.topLeft(), QSize(metrics.horizontalAdvance(m_todayLine) + 2, metrics.height()));
    // The clickable place joins the text with an area at its left, so a click beside the words
    // counts too.
    return text.united(tw(60, 2145, 390, 270));
}

QRect frmCalendrier::dayArea() const
{
    // Slightly larger than the cells: seven columns take 2520 of the 2550 twips. A drag into that
    // margin keeps the pressed day, while one beyond it gives the press up.
    return tw(120, 660, kOuterWidth - 150 - 120, kOuterHeight - 300 - 660);
}

int frmCalendrier::cellAt(const QPoint &position) const
{
    // The first match wins, so a pixel line shared by two rows belongs to the upper one. Returns
    // -1 between or outside the cells.
    for (int index = 0; index < 42; ++index)
        if (cellRect(index).contains(position))
            return index;
    return -1;
}

// Refuses the cells that would lead out of the year bounds: those of the month before when January
// of the lowest year is shown, and those of the month after in December of the highest. It also
// takes cellAt's -1 and refuses it.
bool frmCalendrier::cellAllowed(int index) const
{
    if (index < 0)
        return false;
    const int kind = m_grid.cells[index].kind;
    if (kind == CalendarCell::Previous && m_month == 1 && m_year == m_minYear)
        return false;
    if (kind == CalendarCell::Next && m_month == 12 && m_year == m_maxYear)
        return false;
    return true;
}

// --- Painting ----------------------------------------------------------------------

void frmCalendrier::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_back);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    // Header band with the arrows and the month and year captions.
    p.fillRect(tw(75, 30, 2640, 405), m_header);
    p.fillRect(tw(600, 105, 1605, 240), m_header);
    for (int arrow = 0; arrow < 2; ++arrow) {
        const QRect box = arrowRect(arrow);
        // A held arrow swaps its light and dark edges and moves its triangle by one pixel, which
        // makes it look pushed in.
        const bool down = m_repeatActive && m_repeatArrow == arrow;
        p.fillRect(box, palette().color(QPalette::Button));
        p.setPen(palette().color(down ? QPalette::Dark : QPalette::Light));
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(palette().color(down ? QPalette::Light : QPalette::Dark));
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
        const QPoint c = box.center() + (down ? QPoint(1, 1) : QPoint());
        const int d = arrow == 0 ? -1 : 1;
        // Each arrow points the way it moves: back to the left, on to the right.
        const QPolygon triangle({c + QPoint(-3 * d, -4), c + QPoint(-3 * d, 4), c + QPoint(3 * d, 0)});
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::ButtonText));
        p.drawPolygon(triangle);
    }
    p.setFont(m_bold);
    p.setPen(m_monthYear);
    p.drawText(monthLabelRect(), Qt::AlignLeft | Qt::AlignVCenter,
               DateLocale::current().format(QDate(m_year, m_month, 1), QStringLiteral("MMMM")));
    // The open editor stands in the caption's place.
    if (!yearEditorOpen())
        p.drawText(yearLabelRect(), Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_year));

    // Weekday header and the day area.
    p.setFont(m_font);
    p.setPen(m_weekDaysColour);
    for (int column = 0; column < 7; ++column)
        p.drawText(tw(120 + 360 * column, 420, 360, 210), Qt::AlignHCenter | Qt::AlignBottom, m_weekDays[column]);
    const QRect area = tw(120, 630, 2550, 1425);
    p.fillRect(area, m_daysBack);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0, 0, -1, -1));

    p.setRenderHint(QPainter::Antialiasing);
    // Taken from the grid and not from m_day: while a cell is pressed the filled ellipse stays on
    // the old day and only the focus frame moves.
    const QRect selected = cellRect(m_grid.selectedIndex);
    p.setBrush(m_selectDayBack);
    p.setPen(m_selectBorderStyle == ZebCbDate::FixedSingle ? QPen(Qt::black) : QPen(Qt::NoPen));
    p.drawEllipse(QRect(selected.left() + dx(40), selected.top() + dy(10), selected.width() - dx(40),
                        selected.height() - dy(30)));
    // A negative index means that today is not in the grid, and no ring is drawn.
    if (m_grid.todayIndex >= 0) {
        const QRect today = cellRect(m_grid.todayIndex);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_selectNow, 2));
        p.drawEllipse(
            QRect(today.left() + dx(50), today.top() + dy(10), today.width() - dx(40), today.height() - dy(40)));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int index = 0; index < 42; ++index) {
        const CalendarCell &cell = m_grid.cells[index];
        // The month is tested first, so a cell of an adjacent month keeps its own colour whatever
        // the selection is.
        const QColor colour = cell.kind != CalendarCell::Shown ? m_beforeAfter
                              : index == m_grid.selectedIndex  ? m_selectDay
                                                               : m_fore;
        p.setPen(colour);
        p.drawText(cellRect(index), Qt::AlignCenter, QString::number(cell.day));
    }
    // The frame disappears while the pointer is off the pressed cell, but the press itself stays.
    if (m_pressedCell >= 0 && !m_outside) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = cellRect(m_pressedCell);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }

    // The today line.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_selectNow, 2));
    p.drawEllipse(tw(60, 2100, 315, 180));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(m_bold);
    p.setPen(m_dateNow);
    p.drawText(QRect(tw(450, 2100, 0, 0).topLeft(), QSize(width(), QFontMetrics(m_bold).height())),
               Qt::AlignLeft | Qt::AlignTop, m_todayLine);
}

bool frmCalendrier::event(QEvent *event)
{
    // Handled without a guard: this event deletes the object, and the guard's destructor would
    // then write to freed memory.
    if (event->type() == QEvent::DeferredDelete)
        return QWidget::event(event);
    // Mouse, key, paint and hide handlers are all called from QWidget::event, so this one guard
    // covers them. Signal handlers and eventFilter are entered by other ways and hold their own.
    const Running running(this);
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        for (int arrow = 0; arrow < 2; ++arrow)
            if (arrowRect(arrow).contains(help->pos()) && !m_tips[arrow].isEmpty()) {
                QToolTip::showText(help->globalPos(), m_tips[arrow], this, arrowRect(arrow));
                return true;
            }
        // Anywhere but on an arrow with a tip, a tip still showing is taken away.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// --- Year editor -------------------------------------------------------------------

void frmCalendrier::openYearEditor()
{
    const QRect year = yearLabelRect();
    const QFontMetrics gras(m_bold);
    txtYear->setGeometry(year.left(), year.top() - dy(50),
                         std::max(dx(495), gras.horizontalAdvance(QStringLiteral("0000")) + 6),
                         std::max(dy(200), gras.height() + 2));
    VscrlYear->setGeometry(txtYear->geometry().right() + 1 + dx(10), txtYear->y(), dx(220), dy(280));
    {
        // Opening the editor is no change of date. Unblocked, either setter could end in the
        // textChanged handler and set m_changed. A year outside the range leaves the bar where it
        // was, while the box shows the year itself.
        const QSignalBlocker quiet(VscrlYear);
        if (m_year >= VscrlYear->minimum() && m_year <= VscrlYear->maximum())
            VscrlYear->setValue(m_year);
    }
    {
        const QSignalBlocker quiet(txtYear);
        txtYear->setText(QString::number(m_year));
    }
    txtYear->show();
    VscrlYear->show();
    txtYear->setFocus();
    update();
}

// Closes the editor, takes its year if it is a number from 100 up, then redraws and publishes. The
// editor is hidden before the repaint, so that paintEvent draws the year caption again.
void frmCalendrier::leaveYearEditor()
{
    bool ok = false;
    const int year = txtYear->text().toInt(&ok);
    if (ok && year >= 100)
        m_year = year;
    txtYear->hide();
    VscrlYear->hide();
    Affiche_Date();
    ChoisirDate(currentDate());
    // The mouse press that closed the editor is still held: the flag makes its moves and its
    // release do nothing. The next pressCell clears it.
    m_yearEditorClick = true;
    setFocus();
}

bool frmCalendrier::eventFilter(QObject *watched, QEvent *event)
{
    const Running running(this);
    if ((watched == txtYear || watched == VscrlYear) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // leaveYearEditor moves the focus to the calendar. The key is noted first, so that its
        // release is recognised there as one pressed here.
        m_keysDown.insert(key->key());
        leaveYearEditor();
        // The key is not lost on closing the editor: Page Up, for example, also moves the date,
        // starting from the year just taken over.
        handleKey(key);
        return true;
    }
    if ((watched == txtYear || watched == VscrlYear) && event->type() == QEvent::KeyRelease) {
        keyReleaseEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- Mouse -------------------------------------------------------------------------

void frmCalendrier::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) {
        // A press outside closes the calendar. On the drop button that
        // opened it, the press only closes it: it must not open another.
        if (m_control && m_control->droppedByButton()) {
            const QAbstractButton *button = m_control->dropButton();
            const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (buttonRect.contains(event->globalPosition().toPoint()))
                setAttribute(Qt::WA_NoMouseReplay);
        }
        // The base class closes a popup when the press lies outside its rectangle.
        QWidget::mousePressEvent(event);
        return;
    }
    // Goes back one level: out of the year editor if it is open, otherwise out of the calendar.
    if (event->button() == Qt::RightButton) {
        if (yearEditorOpen())
            leaveYearEditor();
        else
            close();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // This click only closes the editor, even when it falls on a day or an arrow.
    if (yearEditorOpen()) {
        leaveYearEditor();
        return;
    }
    m_pressSeen = true;
    for (int arrow = 0; arrow < 2; ++arrow)
        if (arrowRect(arrow).contains(at)) {
            startRepeat(arrow);
            return;
        }
    if (monthLabelRect().contains(at)) {
        // Marks the month shown in the menu; actions count from 0 and months from 1.
        mnumois->setDefaultAction(mnumois->actions().value(m_month - 1));
        const QRect arrow = arrowRect(0);
        mnumois->popup(mapToGlobal(QPoint(arrow.left(), arrow.bottom() + 1 + dy(10))));
        return;
    }
    if (yearLabelRect().contains(at)) {
        openYearEditor();
        return;
    }
    if (todayRect().contains(at)) {
        const QDate today = QDate::currentDate();
        m_year = today.year();
        m_month = today.month();
        m_day = today.day();
        // No redraw or publish is needed here: closing leads to hideEvent, which publishes because
        // m_changed is set.
        m_changed = true;
        close();
        return;
    }
    const int cell = cellAt(at);
    if (cell >= 0)
        pressCell(cell);
}

void frmCalendrier::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Each click of a double click on an arrow steps once.
    const QPoint at = event->position().toPoint();
    // Qt sends this event in place of the second press. It is not passed on to mousePressEvent, so
    // away from the arrows the second press does nothing.
    if (event->button() == Qt::LeftButton && !yearEditorOpen())
        for (int arrow = 0; arrow < 2; ++arrow)
            if (arrowRect(arrow).contains(at))
                startRepeat(arrow);
}

void frmCalendrier::pressCell(int index)
{
    if (!cellAllowed(index))
        return;
    // Kept from the first cell of a drag only. With the 15th selected, pressing the 20th and
    // dragging to the 21st still remembers 15, which abandonPress puts back.
    if (m_pressedCell < 0)
        m_dayBeforePress = m_day;
    m_pressedCell = index;
    m_pressedKind = m_grid.cells[index].kind;
    // Only the day number changes for now. For a cell of an adjacent month, choosePressed corrects
    // the month and the year on release.
    m_day = m_grid.cells[index].day;
    m_outside = false;
    m_yearEditorClick = false;
    update();
}

void frmCalendrier::abandonPress()
{
    // The day shown selected stays the current day: a later publish must not
    // give the number of an adjacent month's cell in the shown month.
    if (m_pressedCell >= 0)
        m_day = m_dayBeforePress;
    m_pressedCell = -1;
    m_pressedKind = CalendarCell::Shown;
    m_outside = false;
    update();
}

void frmCalendrier::mouseMoveEvent(QMouseEvent *event)
{
    gblnBoutonRelache = true;
    const QPoint at = event->position().toPoint();
    // Leaving the held arrow ends the repeat; coming back does not start it again.
    if (m_repeatActive && !arrowRect(m_repeatArrow).contains(at))
        stopRepeat();
    if (!(event->buttons() & Qt::LeftButton) || m_yearEditorClick || yearEditorOpen())
        return;
    // Out of the day area the press is given up. With the button still held, a move back onto a
    // cell starts a new one.
    if (!dayArea().contains(at)) {
        if (m_pressedCell >= 0)
            abandonPress();
        return;
    }
    const int cell = cellAt(at);
    // Dragging moves the press from cell to cell. Over a refused cell or the margin the last
    // allowed cell stays pressed, and m_outside merely hides its frame.
    if (cell >= 0 && cell != m_pressedCell && cellAllowed(cell)) {
        pressCell(cell);
    } else if (m_pressedCell >= 0 && !cellRect(m_pressedCell).contains(at) && !m_outside) {
        m_outside = true;
        update();
    } else if (m_pressedCell >= 0 && cellRect(m_pressedCell).contains(at) && m_outside) {
        m_outside = false;
        update();
    }
}

void frmCalendrier::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Tested before the cells, so releasing an arrow never chooses a day.
    if (m_repeatActive) {
        stopRepeat();
        return;
    }
    const QPoint at = event->position().toPoint();
    if (m_yearEditorClick || m_pressedCell < 0) {
        // The release of the press that opened the calendar, or of the one
        // that closed the year editor, chooses nothing.
        m_pressedCell = -1;
        return;
    }
    // A release anywhere in the day area chooses the cell pressed last, even if the pointer is no
    // longer on it.
    if (dayArea().contains(at))
        choosePressed();
    else
        abandonPress();
}

void frmCalendrier::choosePressed()
{
    const int kind = m_pressedKind;
    m_pressedCell = -1;
    if (kind != CalendarCell::Shown) {
        // In January the month before is number 0, and in December the month after is 13:
        // dateSerial has to carry these into the neighbouring year. Day 1 is used because it
        // exists in every month; m_day keeps the number of the chosen cell.
        const QDate first = dateSerial(m_year, m_month + (kind == CalendarCell::Previous ? -1 : 1), 1);
        m_year = first.year();
        m_month = first.month();
    }
    m_changed = true;
    // hideEvent publishes the date, so it goes out once.
    close();
}

// --- Month arrows ------------------------------------------------------------------

void frmCalendrier::monthStep(int direction)
{
    const auto next = calendarMonthStep(currentDay(), direction, m_minYear, m_maxYear);
    // An empty result means there is no step to take within the year bounds: the date stays and a
    // beep tells the user.
    if (!next) {
        beep();
        return;
    }
    m_year = next->year;
    m_month = next->month;
    m_day = next->day;
    Affiche_Date();
    ChoisirDate(currentDate());
    m_changed = true;
}

void frmCalendrier::startRepeat(int arrow)
{
    m_repeatActive = true;
    m_repeatArrow = arrow;
    // The first step comes with the press itself; further ones follow every 350 ms while the arrow
    // is held.
    monthStep(arrow == 0 ? -1 : 1);
    // hideEvent has already stopped the timer by then; starting it now would keep it stepping on a
    // hidden calendar.
    if (m_closed)
        return; // the step's date closed it (a prompt of the host)
    Timer1->start();
    update();
}

void frmCalendrier::stopRepeat()
{
    m_repeatActive = false;
    Timer1->stop();
    update();
}

// --- Keys --------------------------------------------------------------------------

void frmCalendrier::keyPressEvent(QKeyEvent *event)
{
    // Noted before anything else, also for keys that handleKey ignores, so their release publishes
    // too.
    m_keysDown.insert(event->key());
    if (yearEditorOpen())
        leaveYearEditor();
    handleKey(event);
}

void frmCalendrier::keyReleaseEvent(QKeyEvent *event)
{
    // Only a key pressed here: the release of the key that opened the
    // calendar publishes nothing.
    if (event->isAutoRepeat() || !m_keysDown.remove(event->key()))
        return;
    ChoisirDate(currentDate());
    m_changed = true;
}

void frmCalendrier::handleKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    CalendarKey key;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Escape is no cancel: it closes like Enter, and the moves already made stay published.
        close();
        return;
    case Qt::Key_Left:
        key = CalendarKey::Left;
        break;
    case Qt::Key_Right:
        key = CalendarKey::Right;
        break;
    case Qt::Key_Up:
        key = CalendarKey::Up;
        break;
    case Qt::Key_Down:
        key = CalendarKey::Down;
        break;
    case Qt::Key_Home:
        key = CalendarKey::Home;
        break;
    case Qt::Key_End:
        key = CalendarKey::End;
        break;
    case Qt::Key_PageUp:
        key = ctrl ? CalendarKey::CtrlPageUp : CalendarKey::PageUp;
        break;
    case Qt::Key_PageDown:
        key = ctrl ? CalendarKey::CtrlPageDown : CalendarKey::PageDown;
        break;
    default:
        return;
    }
    // An empty result leaves the date alone, without the beep that monthStep gives.
    if (const auto next = calendarMove(currentDay(), key, m_minYear, m_maxYear))
        moveTo(*next);
}

// Takes over the day a key led to, then redraws before publishing, in the same order as monthStep.
void frmCalendrier::moveTo(const CalendarDay &day)
{
    m_year = day.year;
    m_month = day.month;
    m_day = day.day;
    Affiche_Date();
    ChoisirDate(currentDate());
    m_changed = true;
}

// --- Closing ---------------------------------------------------------------------------

void frmCalendrier::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Closing is handled once; a later hide event changes and reports nothing.
    if (m_closed)
        return;
    // Set before the publish below, so a receiver that hides the calendar again does not start a
    // second round, and startRepeat can see that it has closed.
    m_closed = true;
    Timer1->stop();
    // Cleared before publishing, so receivers of the last date already find the calendar marked as
    // closed.
    gblnCalendrierOuvert = false;
    // A calendar opened and closed without a change leaves the control's text untouched.
    if (m_changed)
        ChoisirDate(currentDate());
    gblnBoutonRelache = true;
    // Comes last, after the final date has been published and the shared flags reset.
    emit closed();
}
