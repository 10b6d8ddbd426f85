#pragma once

#include "importexport/CLBHScroll.h"
#include "importexport/Colonnes.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class ZebButton6;

// The import and export window: the direction, the kind of records, the
// currency of imported amounts, the file, the vehicles, the columns in file
// order and, for an import, the lines of the file to read. Apply saves the
// column order and imports or exports; the window stays open.
class frmImport : public QDialog
{
    Q_OBJECT
public:
    explicit frmImport(QWidget *parent = nullptr);

    QGroupBox *Frame6;
    QRadioButton *optPlein;
    QRadioButton *optFrais;
    QRadioButton *optRecette;
    QGroupBox *Frame5;
    QRadioButton *OptEuro;
    QRadioButton *optFranc;
    QGroupBox *Frame8;
    QRadioButton *optImporter;
    QRadioButton *optExporter;
    QGroupBox *Frame2;
    QLineEdit *txtFichierImporter;
    ZebButton6 *cmdChoisirFichierImporter;
    QGroupBox *Frame1;
    QListWidget *lstVehicule;
    QGroupBox *Frame3;
    QListWidget *lstImporter;
    ZebButton6 *cmdUp;
    ZebButton6 *cmdDown;
    QListWidget *lstChamps;
    QGroupBox *Frame7;
    QListWidget *lstImport;
    ZebButton6 *cmdSelectionner;
    ZebButton6 *cmdDeselectionner;
    QCheckBox *chkDuplication;
    QCheckBox *chkErreur;
    ZebButton6 *cmdAppliquer;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

    void RempliChamps();
    void ChargeFichier();
    void LancerImport();
    void Importer(const QString &fichier);
    void Exporter();

public slots:
    void optPlein_Click();
    void optFrais_Click();
    void optRecette_Click();
    void optImporter_Click();
    void optExporter_Click();
    void cmdChoisirFichierImporter_Click();
    void cmdSelectionner_Click();
    void cmdDeselectionner_Click();
    void lstImport_MouseUp();
    void lstChamps_DblClick();
    void lstImporter_DblClick();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdAppliquer_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

private:
    void creeControles();
    void disposeControles();
    void ajusteTaille();
    void connecteControles();
    void Form_Load();
    GenreImport genre() const;
    void changeGenre(int fichierDefaut);
    void selectionneTout(bool selection);
    void legendeApercu();
    QStringList colonnesChoisies() const;
    // The vehicle slots of the selected entries of lstVehicule, in list
    // order; empty when one names no vehicle.
    std::vector<int16_t> vehiculesChoisis(int messageIntrouvable) const;

    CLBHScroll m_apercu;
};
