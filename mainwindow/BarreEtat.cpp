/*
 * Builds a status bar out of labels and keeps its date and time current. Callers number the panels
 * from 1 while the labels are stored from 0; panel() converts and checks the number for all the
 * accessors. A one-second timer drives rafraichitDateHeure, and an event filter on each label
 * turns a mouse press into PanelClick.
 */
#include "mainwindow/BarreEtat.h"

#include "platform/UserLocale.h"
#include "platform/VbError.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
// Indexed from 0 in panel order; entry 2 is also the starting text of its panel.
const char *const kBulles[BarreEtat::kNbPanneaux] = {"Date courante",
                                                     "Heure courante",
                                                     "Pas d'imprimante",
                                                     "Etat de la base de données",
                                                     "Droits d'accès sur la base",
                                                     "Cours du baril",
                                                     "Taux de change du dollars",
                                                     "Zone d'information sur une action"};
} // namespace

BarreEtat::BarreEtat(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    for (int i = 0; i < kNbPanneaux; ++i) {
        // The bar is the parent and deletes the labels; m_panneaux only points to them.
        auto *panneau = new QLabel(this);
        panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panneau->setToolTip(QString::fromUtf8(kBulles[i]));
        panneau->setMinimumWidth(i == 3 ? 24 : 60);
        panneau->setAlignment(i == 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // QLabel has no click signal, so the bar watches the events of its labels.
        panneau->installEventFilter(this);
        m_panneaux[i] = panneau;
        // The information panel takes the width the others leave.
        addWidget(panneau, i == kNbPanneaux - 1 ? 1 : 0);
    }
    m_panneaux[2]->setText(QString::fromUtf8(kBulles[2]));
    // Called once by hand, or both panels would stay blank until the first tick.
    rafraichitDateHeure();
    m_horloge.setInterval(1000);
    connect(&m_horloge, &QTimer::timeout, this, &BarreEtat::rafraichitDateHeure);
    m_horloge.start();
}

// Accepts 1 to kNbPanneaux and throws on anything else, so the accessors below throw too.
QLabel *BarreEtat::panel(int panneau) const
{
    if (panneau < 1 || panneau > kNbPanneaux)
        throw VbError(35600, QStringLiteral("Index out of bounds"));
    return m_panneaux[static_cast<std::size_t>(panneau - 1)];
}

QString BarreEtat::panelText(int panneau) const
{
    return panel(panneau)->text();
}

void BarreEtat::setPanelText(int panneau, const QString &text)
{
    panel(panneau)->setText(text);
}

QString BarreEtat::panelToolTip(int panneau) const
{
    return panel(panneau)->toolTip();
}

void BarreEtat::setPanelToolTip(int panneau, const QString &tip)
{
    panel(panneau)->setToolTip(tip);
}

QPixmap BarreEtat::panelPicture(int panneau) const
{
    return panel(panneau)->pixmap();
}

// A QLabel shows either text or a picture: setting one replaces the other.
void BarreEtat::setPanelPicture(int panneau, const QPixmap &picture)
{
    panel(panneau)->setPixmap(picture);
}

// Measured from the left edge of the bar, the label's parent.
int BarreEtat::panelLeft(int panneau) const
{
    return panel(panneau)->geometry().left();
}

void BarreEtat::rafraichitDateHeure()
{
    // One reading serves both panels, so they cannot disagree around midnight.
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QLocale locale = UserLocale::get();
    const QString date = locale.toString(maintenant.date(), QLocale::ShortFormat);
    const QString heure = locale.toString(maintenant.time(), QLocale::ShortFormat);
    // The timer fires every second but the text rarely changes; comparing first avoids needless
    // updates.
    if (m_panneaux[0]->text() != date)
        m_panneaux[0]->setText(date);
    if (m_panneaux[1]->text() != heure)
        m_panneaux[1]->setText(heure);
}

bool BarreEtat::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kNbPanneaux; ++i) {
            if (watched == m_panneaux[i]) {
                // Numbered from 1, as panel() expects.
                emit PanelClick(i + 1);
                break;
            }
        }
    }
    // The press is reported but not consumed, so the label still receives it.
    return QStatusBar::eventFilter(watched, event);
}
