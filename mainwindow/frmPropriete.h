#pragma once

#include "platform/OleDate.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QGroupBox;
class QLabel;
class QListWidget;
class ZebButton6;

// The colour of a fill level count / size: green below a third, orange below
// two thirds, dark red below full, red when full.
int32_t couleurRemplissage(int32_t count, int32_t size);
// The usage log of every data file as the properties window lists it, with
// the running session counted up to now.
QStringList lignesUtilisation(OleDate maintenant);

// What is known about the open data file, read only.
class frmPropriete : public QDialog
{
    Q_OBJECT
public:
    explicit frmPropriete(QWidget *parent = nullptr);

    // Shows count " / " size in the colour of its fill level.
    void AfficheValeur(int32_t count, int32_t size, QLabel *label);

    QGroupBox *fraFichierSource;
    QLabel *lblDBNomVal;
    QLabel *lblCheminVal;
    QLabel *lblTailleVal;
    QGroupBox *fraStatus;
    QLabel *lblModifieVal;
    QLabel *lblFichierCreeVal;
    QLabel *lblFichierModifieVal;
    QLabel *lblFichierAccesVal;
    QLabel *lblDroitVal;
    QGroupBox *fraContenu;
    QLabel *lblNbVehicule;
    QLabel *lblNbGroupe;
    QLabel *lblNbPlein;
    QLabel *lblNbDepense;
    QLabel *lblRemplissageCuve;
    QLabel *lblNbCarburant;
    QLabel *lblNbMonnaie;
    QLabel *lblNbParcours;
    QLabel *lblNbPays;
    QLabel *lblNbVille;
    QLabel *lblNbFrais;
    QLabel *lblNbChamps;
    QLabel *lblNbCuve;
    QGroupBox *fraStatistiques;
    QListWidget *lstStat;
    ZebButton6 *cmdOk;
    ZebButton6 *cmdAide;

public slots:
    void cmdOk_Click();
    void cmdAide_Click();

private:
    void Form_Load();
};
