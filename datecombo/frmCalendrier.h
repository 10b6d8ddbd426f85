#pragma once

#include "datecombo/CalendarGrid.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QLineEdit;
class QMenu;
class QScrollBar;
class QTimer;
class ZebCbDate;

// The month calendar that the date combo drops down: a popup window painted
// here, six weeks of one month, moved through with the mouse and the keys.
// Every date reached is written into the control's text box and reported
// (published); closing is reported too (closed), and the control answers both
// without waiting in a loop.
class frmCalendrier : public QWidget
{
    Q_OBJECT
public:
    explicit frmCalendrier(ZebCbDate *control);
    ~frmCalendrier() override;

    // The short-date text of the chosen date; "" while nothing is chosen.
    QString mstrdatechoisie;
    // The short-date text last published; "" when nothing was published.
    QString mstrdatesCourtes;

    // Done with: deleted once no handler of the calendar is running. A date
    // it publishes, or the focus it takes, may make the host raise a prompt,
    // and the prompt's events close the calendar while its handler waits.
    void release();

    void Affiche_Date();
    void ChoisirDate(const QDate &date);
    QString TexteAujourdhui();
    void AfficheJoursSemaine();

    CalendarDay currentDay() const { return {m_year, m_month, m_day}; }
    const CalendarGrid &grid() const { return m_grid; }
    bool yearEditorOpen() const;
    QString todayLine() const { return m_todayLine; }
    QString weekDay(int column) const { return m_weekDays[column - 1]; }
    // Places on the window, in pixels.
    QRect cellRect(int index) const;
    QRect arrowRect(int arrow) const;
    QRect monthLabelRect() const;
    QRect yearLabelRect() const;
    QRect todayRect() const;

    QLineEdit *txtYear = nullptr;
    QScrollBar *VscrlYear = nullptr;
    QMenu *mnumois = nullptr;
    QTimer *Timer1 = nullptr;

signals:
    void published();
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Running;

    QDate currentDate() const;
    void mesure();
    int dx(double twips) const;
    int dy(double twips) const;
    QRect tw(int left, int top, int width, int height) const;
    void openYearEditor();
    void leaveYearEditor();
    void monthStep(int direction);
    void startRepeat(int arrow);
    void stopRepeat();
    void moveTo(const CalendarDay &day);
    void handleKey(QKeyEvent *event);
    int cellAt(const QPoint &position) const;
    bool cellAllowed(int index) const;
    void pressCell(int index);
    void abandonPress();
    void choosePressed();
    QRect dayArea() const;
    void beep() const;

    QPointer<ZebCbDate> m_control;
    int m_year = 2000, m_month = 1, m_day = 1;
    int m_minYear = 1980, m_maxYear = 2107;
    CalendarGrid m_grid;
    QDate m_today;
    QString m_todayLine;
    QString m_weekDays[7];
    QString m_tips[2];
    bool m_changed = false;
    bool m_closed = false;
    int m_running = 0;
    bool m_released = false;

    // Press on the days.
    int m_pressedCell = -1;
    int m_pressedKind = CalendarCell::Shown;
    int m_dayBeforePress = 0;
    bool m_outside = false;
    bool m_yearEditorClick = false;
    bool m_pressSeen = false;
    QSet<int> m_keysDown;

    // Month arrows held down.
    bool m_repeatActive = false;
    int m_repeatArrow = 0;

    QColor m_back, m_fore, m_selectDay, m_header, m_monthYear, m_weekDaysColour, m_selectDayBack, m_daysBack, m_dateNow,
        m_beforeAfter, m_selectNow;
    int m_selectBorderStyle = 0;
    QFont m_font, m_bold;
    // How much wider and taller than designed today's font makes the window.
    double m_sx = 1, m_sy = 1;
};
