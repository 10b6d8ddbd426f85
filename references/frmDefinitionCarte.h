#pragma once

#include "references/CarteData.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

class Printer;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class ZebButton6;

// The department map window, in the mode GLModeCarte gives when it loads:
// 0 statistics (shares and rankings, printing), 1 pick (a double-click on a
// label writes the place into Appelant, the entry window that opened it),
// country slot + 2 the definition of that country's map (the label editor).
class frmDefinitionCarte : public QDialog
{
    Q_OBJECT
public:
    explicit frmDefinitionCarte(QWidget *parent = nullptr);

    enum Mode { Statistiques, Choix, Definition };
    Mode mode = Statistiques;
    int16_t slotDefinition = 0;
    QPointer<QWidget> Appelant;

    TableCarte DepartementsCarte;
    QString NomCarte;
    bool CarteModifiee = false;
    bool ModeChoixDepartement = false;
    int16_t IndexVehiculeCarte = 0;
    // Label editor: 0 idle, 1 naming, 2 chosen, 3 placing, 4 colouring.
    int16_t EtatDefinition = 0;
    int16_t DepartementCourant = 0;
    int16_t FondSauve = 0;
    int32_t CouleurSauvee = 0;

    QLabel *Image1;
    std::array<QLabel *, kNbDepartements + 1> lblref{};
    QLabel *lblMessage;
    QGroupBox *Frame1;
    QListWidget *lstPays;
    QGroupBox *Frame6;
    QComboBox *cboVehicule;
    QCheckBox *chkZero;
    QGroupBox *Frame7;
    QRadioButton *optPLein;
    QRadioButton *optFrais;
    QGroupBox *Frame4;
    QRadioButton *optDepartement;
    QRadioButton *optVille;
    QListWidget *lstTopDepartement;
    QGroupBox *Frame5;
    QListWidget *lstAutreDepartement;
    QGroupBox *Frame2;
    QListWidget *lstDepartement;
    QGroupBox *fraDefinition;
    QLabel *lblNom;
    QLineEdit *txtNom;
    QGroupBox *Frame3;
    QLabel *Label1;
    QRadioButton *optTransparent;
    QRadioButton *optCouleur;
    QLabel *Label2;
    ZebButton6 *cmdCouleur;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdSuite;
    ZebButton6 *cmdAnnuler;
    QLabel *lblAction;
    ZebButton6 *cmdOk;
    ZebButton6 *cmdImprimer;
    ZebButton6 *cmdSauver;
    ZebButton6 *cmdAide;

    void afficheCarte(const QString &name);
    void update_carte();
    void AfficheAttente(bool show);
    void ActiveDefinition(bool on);
    void ActiveCouleur(bool on);
    // The closing sequence: saves a modified map, reloads the countries'
    // departments after a definition. False when the save failed (the window
    // stays open so that nothing is lost).
    bool fermeture();

public slots:
    void lstPays_DblClick();
    void lblref_DblClick(int n);
    void lstDepartement_DblClick();
    void cmdSuite_Click();
    void cmdSupprimer_Click();
    void cmdAnnuler_Click();
    void cmdCouleur_Click();
    void optTransparent_Click();
    void optCouleur_Click();
    void image1_Click();
    void image1_MouseMove(const QPoint &pos);
    void cmdOk_Click();
    void cmdSauver_Click();
    void cmdAide_Click();
    void cboVehicule_Click();
    void cmdImprimer_Click();
    void imprimeCarte(Printer &p);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void creeControles();
    void Form_Load();
    void chargeStatistiques();
    void chargeChoix();
    void chargeDefinition();
    QLabel *creeEtiquette(int n);
    void retireEtiquette(int n);
    void appliqueFond(QLabel *label, int16_t fond, int32_t couleur);
    void ecritChoix(int n);
    bool m_ferme = false;
};
