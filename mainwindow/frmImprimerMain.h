#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;
class ZebButton6;

// The print window of the main grids: which grids, all rows or the
// selection. Printing closes it.
class frmImprimerMain : public QDialog
{
    Q_OBJECT
public:
    explicit frmImprimerMain(QWidget *parent = nullptr);

    QCheckBox *chkPlein;
    QCheckBox *chkDepense;
    QRadioButton *optTout;
    QRadioButton *optSelection;
    ZebButton6 *cmdImprimer;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

public slots:
    void cmdImprimer_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();
    void imprimeGrilles();

private:
    void Form_Load();
    // Set once printing starts, so that a second click does not print again.
    bool m_occupe = false;
};
