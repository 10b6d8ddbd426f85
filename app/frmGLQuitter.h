#pragma once

#include <QDialog>

class QLabel;
class ZebButton6;

// Asks the user to confirm leaving the program; the answer is left in
// GLQuitterConfirme (-1 quit, 0 stay).
class frmGLQuitter : public QDialog
{
    Q_OBJECT
public:
    explicit frmGLQuitter(QWidget *parent = nullptr);

    QLabel *Picture1;
    QLabel *lblLabel1;
    ZebButton6 *cmdQuitter;
    ZebButton6 *cmdContinuer;

public slots:
    void cmdQuitter_Click();
    void cmdContinuer_Click();

private:
    void Form_Load();
};
