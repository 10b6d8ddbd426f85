#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The control library's about window: its file name and version, a mail and
// a web link.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *lblControlInfo;
    QLabel *lblEmail;
    QLabel *lblUrl;
    QPushButton *cmdOk;

public slots:
    void lblEmail_Click();
    void lblUrl_Click();
    void cmdOk_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
