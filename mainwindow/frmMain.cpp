#include "mainwindow/frmMain.h"

namespace {
frmMain *loaded = nullptr;
}

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Odomia"));
    resize(800, 600);
    loaded = this;
}

frmMain::~frmMain()
{
    if (loaded == this)
        loaded = nullptr;
}

frmMain *mainWindow()
{
    return loaded;
}
