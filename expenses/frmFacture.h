#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class ZebButton6;
class frmReparation;

// One invoice line of the expense window, entered, changed or deleted on
// the row the window's grid had current when the dialog opened.
class frmFacture : public QDialog
{
    Q_OBJECT
public:
    frmFacture(frmReparation *reparation, int ligne);

    QLabel *Label1;
    QComboBox *cboFacture;
    QLabel *Label2;
    QLineEdit *txtMontant;
    QLabel *Label3;
    QLineEdit *txtQuantite;
    QLabel *Label4;
    QLineEdit *txtRemise;
    QLabel *lblTotal;
    QLabel *lblMontantValue;
    QLabel *lblInfo;
    ZebButton6 *cmdFraisPeriodique;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;

    void AfficheInfoAchat();
    // The line total from the three boxes, "0" when they cannot be used.
    void CalculLigne();

public slots:
    void cmdValider_Click();
    void cmdSupprimer_Click();
    void cmdFraisPeriodique_Click();
    void cmdAide_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmReparation *m_reparation;
    int m_ligne;
};
