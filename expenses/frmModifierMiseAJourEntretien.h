#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class ZebButton6;
class ZebCbDate;
class frmReparation;

// The new start of a periodic cost's period, asked while an expense renews
// it: Valider writes the odometer and the date back into the expense window.
class frmModifierMiseAJourEntretien : public QDialog
{
    Q_OBJECT
public:
    explicit frmModifierMiseAJourEntretien(frmReparation *reparation);

    QLabel *Label1;
    QLineEdit *txtKm;
    QLabel *Label2;
    ZebCbDate *ZebCbDate1;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;

public slots:
    void cmdValider_Click();

private:
    frmReparation *m_reparation;
};
