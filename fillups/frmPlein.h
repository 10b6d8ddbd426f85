#pragma once

#include "core/FenetreSaisie.h"
#include "fillups/PleinCalculs.h"
#include "store/Tables.h"

#include <QString>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QRadioButton;
class ZebButton6;
class ZebCbDate;

// The fill-up window: one fill-up entered, opened from its record, inserted
// or deleted, as the entry state (ModeSaisie, GLIndexPlein) asks.
class frmPlein : public FenetreSaisie
{
    Q_OBJECT
public:
    explicit frmPlein(QWidget *parent = nullptr);
    ~frmPlein() override;

    // Loads the window for the entry state and shows it modally unless the
    // loading already closed it (delete mode); the one way callers open it.
    static void Afficher(QWidget *parent);

    // --- Window state --------------------------------------------------------------
    int16_t chargee = 0;
    tPlein plein;
    tVehicule vehicule;
    int16_t indexPleinPrecedent = -1;
    tLibelle20 typeParcours;
    int16_t idPays = 0;
    int16_t departement = 0;
    QString nomMonnaiePrincipale;
    QString nomMonnaieSecondaire;
    int16_t pleinEnregistre = 0;
    int16_t parcoursChoisi = 0;
    // The vehicle and day the trip type shown was proposed for, or stored
    // with: passing through the date box proposes only for a new pair.
    QString parcoursVehicule;
    int32_t parcoursJour = -1;
    int largeurInitiale = 0;           // pixels
    bool actualisationEnCours = false; // the crude price and rate are on their way

    // --- Controls ----------------------------------------------------------------------
    QGroupBox *Frame1;
    QLabel *Label8;
    QComboBox *cboVehicule;
    QLabel *Label9;
    QComboBox *cboParcours;
    QLabel *lblDate;
    ZebCbDate *ZebCbDate1;
    QLabel *lblKilometrage;
    QLineEdit *txtKilometrage;
    QLabel *lblLitre;
    QLineEdit *txtLitre;
    QLabel *lblPrix;
    QLineEdit *txtPrix;
    QLabel *lblMontant;
    QLineEdit *txtMontant;
    QLabel *Label6;
    QLineEdit *txtAdditif;
    QGroupBox *Frame2;
    QRadioButton *OptMonnaiePrincipale;
    QRadioButton *optMonnaieSecondaire;
    ZebButton6 *cmdActualiser;
    QLabel *Label12;
    QLineEdit *txtBaril;
    QLabel *Label13;
    QLineEdit *txtChange;
    QLabel *Label10;
    QComboBox *cboPays;
    QLabel *Label5;
    QComboBox *cboDepartement;
    ZebButton6 *cmdCarte;
    ZebButton6 *cmdVille;
    QComboBox *cboVille;
    QListView *cboVilleListe; // the list the city combo keeps open
    QLabel *Label7;
    QPlainTextEdit *txtCommentaire;
    QGroupBox *frmCarburant;
    QRadioButton *optCarburantPrincipal;
    QRadioButton *optCarburantSecondaire;
    QLabel *lblCarburant;
    QComboBox *cboCarburant;
    QCheckBox *chkCuve;
    QComboBox *cboCuve;
    QCheckBox *optPleinPartiel;
    QRadioButton *optPleinSecondReservoir;
    QCheckBox *chkKmPremierReservoir;
    QLabel *lblKmAutreReservoir; // what the caption's blanks were followed by
    QLineEdit *txtKmPremierCarburant;
    std::vector<QFrame *> Line3D1;
    QCheckBox *chkHorsCalcul;
    ZebButton6 *cmdMoyenne;
    ZebButton6 *cmdCalc;
    QLabel *lblPieceJointe;
    QLabel *lblURL;
    QLabel *Label1;
    QLabel *lblDernierPlein;
    QLabel *Label2;
    QLabel *lblDenierKilometrage;
    QLabel *Label4;
    QLabel *lblDistance;
    QLabel *Label3;
    QLabel *lblConsommation;
    QLabel *Label11;
    QLabel *lblCout;
    QGroupBox *fraChampSupplementaire;
    // Control arrays: element 0 is the hidden template, 1..GLNbChamps the rows;
    // a row has a text box or a combo, the other element is null.
    std::vector<QLabel *> lblChamp;
    std::vector<QLineEdit *> txtChamp;
    std::vector<QComboBox *> cboChamp;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAppliquer;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;
    ZebButton6 *cmdPlus;

    // --- Loading and layout ----------------------------------------------------------
    void Form_Load();
    void ChargeCuves();
    void ChargeCarburants(int16_t idCarburant);
    void LibellesUnite();
    void place_champ(int index);

    // --- Checks, storing and deletion ----------------------------------------------------
    bool VerifieVehicule(const QString &text);
    bool VerifieParcours(const QString &text);
    bool VerifieDepartement(const QString &pays, const QString &departementTexte);
    void FermerPlein();

    // --- Computed fields ------------------------------------------------------------------
    void calcul_conso();
    void display_cout();
    void calcul_dernier_champ();
    void calculParcours();
    void retientPourParcours();
    void OptionsCarburant();

public slots:
    void cmdAppliquer_Click();
    void cmdValider_Click();
    void cmdSupprimer_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();
    void cmdPlus_Click();
    void cmdActualiser_Click();
    void cmdMoyenne_Click();
    void cmdCalc_Click();
    void cmdCarte_Click();
    void cmdVille_Click();
    void lblURL_MouseDown(int16_t Button, int16_t Shift, float X, float Y);

    void cboVehicule_Click();
    void cboParcours_Click();
    void cboPays_Click();
    void cboDepartement_Click();
    void cboCuve_Click();
    void cboCuve_Change();
    void chkCuve_Click();
    void chkKmPremierReservoir_Click();
    void optPleinPartiel_Click();
    void OptMonnaie_Click();

    void txtKilometrage_LostFocus();
    void txtKmPremierCarburant_LostFocus();
    void txtLitre_LostFocus();
    void txtMontant_LostFocus();
    void txtPrix_LostFocus();
    void txtAdditif_LostFocus();
    void txtBaril_LostFocus();
    void txtChange_LostFocus();
    void txtChamp_LostFocus(int index);
    void ZebCbDate1_LostFocus();

protected:
    void annule() override { cmdAnnuler_Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construitControles();
    void chargeNouveauPlein();
    void chargePleinEnregistre();
    void placeParDefaut();
    void preselectionVehicule();
    void champsDuVehicule();
    void afficheResultatConso(const ResultatConso &resultat);
    void messageVerification(int message, QWidget *focus);
    OptionCarburant optionCarburant() const;
    QWidget *controleParNom(const QString &name) const;
    void selectionneOption(QRadioButton *option);
    void fixeCoche(QCheckBox *box, bool checked);
    int16_t slotCuveChoisie() const;
    // Shows text with the entry of that text current, so that leaving the box
    // chooses nothing (Qt chooses the entry the text names when they differ).
    void fixeTexteCombo(QComboBox *combo, const QString &text);

    // The store of one fill-up, once the checks passed.
    bool verifications(bool &montantManquant);
    void enregistre();
    void positionneGrille(int16_t ligneTriee, bool nouveau, int16_t ligneModifiee);
    void supprimeLignes();
};
