#pragma once

#include <QPixmap>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <array>

class QLabel;

// The main window's status bar: eight panels numbered from 1 (date, time,
// printer, state of the data, access rights, crude-oil price, exchange rate,
// information), each with a text, a tip and a picture; the date and time
// panels keep themselves current; a click on a panel raises PanelClick.
class BarreEtat : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int kNbPanneaux = 8;

    explicit BarreEtat(QWidget *parent = nullptr);

    QString panelText(int panneau) const;
    void setPanelText(int panneau, const QString &text);
    QString panelToolTip(int panneau) const;
    void setPanelToolTip(int panneau, const QString &tip);
    QPixmap panelPicture(int panneau) const;
    void setPanelPicture(int panneau, const QPixmap &picture);
    // Left edge of a panel in the status bar's coordinates.
    int panelLeft(int panneau) const;
    QLabel *panel(int panneau) const;

    // Writes the current date and time into panels 1 and 2.
    void rafraichitDateHeure();

signals:
    void PanelClick(int panneau);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QLabel *, kNbPanneaux> m_panneaux{};
    QTimer m_horloge;
};
