#pragma once

#include "options/Options.h"

#include <QDialog>
#include <array>
#include <vector>

class LabelCliquable;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTimer;
class ZebButton6;

// The options dialog: the program's general settings on six tabs, copied in
// at load and back by Apply once the whole entry has passed its checks.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptions(QWidget *parent = nullptr);

    // Checks the whole entry and applies it; false (the warning shown and the
    // focus on its control) when a check failed and nothing was applied.
    bool Apply();
    void rempliColonnes();
    void memoriseColonneTmp(bool plein);
    void afficheParcoursJours();
    void majDemarrerWindows();
    // The values of the controls and working copies, as Apply reads them.
    SaisieOptions saisie() const;

    QTabWidget *SSTab1;
    QTimer *Timer1;
    ZebButton6 *cmdOK, *cmdAnnuler, *cmdAppliquer, *cmdAide;
    // Disque
    QCheckBox *chkCopieSauvegarde, *chkEnregistrement, *chkChargement, *chkControle, *chkDemarrerWindows;
    QCheckBox *chkChargeImage, *chkAfficheChargementSplash, *chkRechercheInconnu;
    QLabel *Label6, *lblSauvegarde, *Label1, *lblNextSave, *lblNextSaveVal, *lblParcoursDatPath;
    ZebButton6 *cmdChoisir, *cmdChoisirParcoursDat;
    QLineEdit *txtTemps;
    QGroupBox *Frame8;
    // Défaut
    QComboBox *cboVehicule, *cboPays, *cboDepartement, *cboVille;
    QLineEdit *txtParcoursInfJour, *txtParcoursMilieuMaxJour;
    QLabel *lblMilieuJour, *lblSupJour, *Label17;
    QComboBox *cboParcoursInf, *cboParcoursMilieu, *cboParcoursSup;
    QCheckBox *chkImpression, *chkConfirmQuitter, *chkAfficheChampSupplementaire, *chkClasseurPlein;
    QLineEdit *Text1;
    ZebButton6 *cmdChoisirCalculatrice;
    // Date, monnaie et affichage
    QComboBox *cboFormatDate, *cboMonnaiePrincipale, *cboMonnaieSecondaire;
    QLineEdit *txtTaux, *txtMolette;
    QLabel *lblDecimale, *lblDecimalePompe;
    ZebButton6 *cmdDecMoins, *cmdDecPlus, *cmdDecMoinsPompe, *cmdDecPlusPompe;
    // Les grilles
    QRadioButton *optPlein, *optDepense;
    QListWidget *lstAfficher, *lstDisponible;
    ZebButton6 *cmdUp, *cmdDown, *cmdHauteurLigne, *cmdReziseGrille, *cmdCouleur;
    QCheckBox *chkImmat_grille, *chkCouleurVehiculeGrille;
    QLineEdit *txtSymboleRetourChariotCommentaire, *txtHauteurLigne;
    std::array<LabelCliquable *, kNbCouleursGrille> lblCouleurs{};
    // securite
    std::array<QCheckBox *, 4> chkUseMdp{};
    std::array<ZebButton6 *, 3> chmChangeMdp{};
    QLabel *lblSecuteInfo, *lblSecuriteRegle, *lblSecuriteExplication;
    // internet
    QCheckBox *chkInternet, *chkForcerUpdatePlein;
    QLineEdit *txtBaril;
    ZebButton6 *cmdUpdateDataInternet, *cmdUpdatePlein;
    QLabel *lblStatusDownload;

public slots:
    void cmdOK_Click();
    void cmdAppliquer_Click();
    void cmdAide_Click();
    void cmdChoisir_Click();
    void cmdChoisirParcoursDat_Click();
    void cmdChoisirCalculatrice_Click();
    void cmdHauteurLigne_Click();
    void cmdReziseGrille_Click();
    void cmdCouleur_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void optPlein_Click();
    void optDepense_Click();
    void cboPays_Click();
    void cboDepartement_Click();
    void cboFormatDate_Click();
    void txtParcoursJour_Change(QLineEdit *box);
    void lblCouleur_Click(int index);
    void Timer1_Timer();
    void cmdUpdateDataInternet_Click();
    void cmdUpdatePlein_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construit();
    QWidget *ongletDisque();
    QWidget *ongletDefaut();
    QWidget *ongletAffichage();
    QWidget *ongletGrilles();
    QWidget *ongletSecurite();
    QWidget *ongletInternet();
    void Form_Load();
    void chargeVehicule();
    void chargeLieux();
    void chargeMonnaies();
    void avertit(int message, const QString &controle);

    // Working copies between load and apply.
    int16_t formatDate = 1;
    std::vector<int16_t> ordrePlein, ordreDepense;
    std::array<int32_t, kNbCouleursGrille> couleurs{};
    QString cheminSauvegarde, cheminParcoursDat;
    EtatChargement etat;
    // The grid whose columns the lists show (the one of the last switch).
    bool listesDuPlein = true;
};

// Loads the options dialog and shows it modally (the Options menu and key).
void mnuOptions_Click();
