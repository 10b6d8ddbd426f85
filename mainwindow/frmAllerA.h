#pragma once

#include <QDialog>

class FlexGrid;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class ZebButton6;

// Moves the fill-up or expense grid of the main window to a display line or
// to the row of a record number, and brings that grid's tab to the front.
// A tool window beside the main window: it stays open after each jump.
class frmAllerA : public QDialog
{
    Q_OBJECT
public:
    explicit frmAllerA(QWidget *parent = nullptr);

    QGroupBox *fraAllerA;
    QRadioButton *optLigne;
    QLineEdit *txtLigne;
    QRadioButton *optPlein;
    QLineEdit *txtPlein;
    QGroupBox *fraOnglet;
    QRadioButton *optDesPleins;
    QRadioButton *optDesReparations;
    ZebButton6 *cmdAppliquer;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

public slots:
    void optLigne_Click();
    void optPlein_Click();
    void cmdAppliquer_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

private:
    void Form_Load();
    void allerALaLigne(FlexGrid *grille, int16_t plein);
    void allerAuNumero(FlexGrid *grille, int16_t plein);
};

// "&Edition" > "&Aller à ...": opens the go-to window over the main window,
// or brings it to the front when it is already open.
void mnuAller_a_Click();
// The go-to window, while it is open.
frmAllerA *allerAOuvert();
