#pragma once

#include <QMainWindow>
#include <QString>

class FlexGrid;
class QLabel;
class QStatusBar;
class QTabWidget;
class WheelCtl;

// The main window of the log book.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Words a load leaves for its callers ("STOP_LOAD", "INIT").
    QString Tag;

    // The notebook of the three log-book grids.
    QTabWidget *TabClasseur;
    FlexGrid *MSFlexGridCarnet;
    FlexGrid *MSFlexGridReparation;
    FlexGrid *MSFlexGridCuve;
    // Nine panels, numbered from 1: date, time, printer, file state, access
    // rights, crude price, exchange rate, information, "lt".
    QStatusBar *StatusBar1;
    QLabel *Panels(int index) const;
    // Hands the wheel turns meant for the grids to this window.
    WheelCtl *WheelCtl1;

public slots:
    void mnuQuitter_Click();
    // Save As: the backup folder is refused; a cancelled dialog changes nothing.
    void mnuEnregistrer_base_sous_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    QList<QLabel *> m_panels;
};

// The loaded main window, nullptr while none is loaded.
frmMain *mainWindow();
