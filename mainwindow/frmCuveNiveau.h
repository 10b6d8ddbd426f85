#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class FlexGrid;
class ZebButton6;

// One row of the tank levels: a defined tank slot and what its row shows.
struct NiveauCuve
{
    int slot = 0;
    QString nom;
    QString capacite;
    QString niveau;
    QString taux;        // "#0.00 %", or message 156 for a tank of capacity 0
    int32_t couleur = 0; // levels: red below the alert level, else green
    int32_t fond = 0;    // capacity to rate: shaded for an odd slot, else white
};

// The current level of a tank slot: after its last operation, else its own.
int32_t niveauActuelCuve(int slot);
// The rows of the defined tanks, in slot order.
std::vector<NiveauCuve> NiveauxCuves();

// The levels of the home tanks, read only.
class frmCuveNiveau : public QDialog
{
    Q_OBJECT
public:
    explicit frmCuveNiveau(QWidget *parent = nullptr);

    FlexGrid *MSFlexGrid1;
    ZebButton6 *cmdOK;
    ZebButton6 *cmdAide;

public slots:
    void cmdOK_Click();
    void cmdAide_Click();

private:
    void Form_Load();
};
