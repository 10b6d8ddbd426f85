#pragma once

#include <QMainWindow>
#include <QString>

// The main window of the log book.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Words a load leaves for its callers ("STOP_LOAD", "INIT").
    QString Tag;
};

// The loaded main window, nullptr while none is loaded.
frmMain *mainWindow();
