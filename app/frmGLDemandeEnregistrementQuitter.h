#pragma once

#include <QDialog>

class QLabel;
class ZebButton6;

// Asks whether the changed data are saved before the program ends; the
// answer is left in GLQuitterConfirme (-1 quit, 0 stay).
class frmGLDemandeEnregistrementQuitter : public QDialog
{
    Q_OBJECT
public:
    explicit frmGLDemandeEnregistrementQuitter(QWidget *parent = nullptr);

    QLabel *Picture1;
    QLabel *Label1;
    ZebButton6 *cmdSauver;
    ZebButton6 *cmdNon;
    ZebButton6 *cmdContinuer;

public slots:
    void cmdSauver_Click();
    void cmdNon_Click();
    void cmdContinuer_Click();

private:
    void Form_Load();
};

// Shared by both quit windows: a minimised main window comes back first.
void restaureFenetrePrincipale();
