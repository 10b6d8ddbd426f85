#pragma once

#include "store/Tables.h"
#include "vehicles/FicheVehicule.h"
#include "vehicles/Vehicules.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class ZebButton6;
class ZebCbDate;

// The vehicle window: the list of the data file's vehicles and the detail of
// one, for adding (ActionEnCours 1) or changing (2); browsing is 0. Shown
// modally; with ModeSaisie 4 it opens the entry the caller selected.
class frmVehicule : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit frmVehicule(QWidget *parent = nullptr);
    ~frmVehicule() override;

    // Form_Activate, then the window shown modally.
    int montreModal();

    QString Tag;

    int16_t ActionEnCours = kActionConsultation;
    int16_t IndexVehiculeModifie = 0;
    tLibelle20 CarburantChoisi;
    bool ImagePresente = false;
    QList<int16_t> SelectionMemorisee;
    // The main window showed every vehicle: it goes on showing every one,
    // a vehicle added here included.
    bool TousVehiculesAffiches = false;

    QGroupBox *Frame1;
    QListWidget *lstVehicule;
    QGroupBox *frmDetail;
    QLabel *lblNom;
    QLineEdit *txtNom;
    QLabel *lblImat;
    QLineEdit *txtImmatriculation;
    QGroupBox *Frame2;
    QRadioButton *optDistance;
    QRadioButton *opthoraire;
    QLabel *Label5;
    QLineEdit *txtKmAcquisition;
    QLabel *lblNbDecimale;
    QLabel *lblDecimale;
    ZebButton6 *cmdDecMoins;
    ZebButton6 *cmdDecPlus;
    QCheckBox *chkSansCarburant;
    QLabel *lblCarburant;
    QComboBox *cboCarburant;
    QLabel *lblKilometrage;
    QLineEdit *txtKilometrage;
    QLabel *Label1;
    QLineEdit *txtPleinDepart;
    QCheckBox *chkGPL;
    QLabel *Label3;
    QLineEdit *txtVolumePrincipal;
    QLabel *Label4;
    QLineEdit *txtVolumeSecond;
    QLabel *lblConsoMin;
    QLineEdit *txtConsommationMin;
    QLabel *lblConsoMax;
    QLineEdit *txtConsommationMax;
    QLabel *lblService;
    ZebCbDate *ZebCbDate3;
    QLabel *lblDate;
    ZebCbDate *ZebCbDate1;
    QLabel *lblAchat;
    QLineEdit *txtAchat;
    QLabel *Label2;
    ZebCbDate *ZebCbDate2;
    QLabel *lblVente;
    QLineEdit *txtVente;
    QLabel *Label7;
    QPlainTextEdit *txtCommentaire;
    ZebButton6 *cmdCalc;
    ZebButton6 *cmdEntretien;
    ZebButton6 *cmdMore;
    ZebButton6 *cmdSupprimerPlein;
    ZebButton6 *cmdSupprimerReparation;
    QLabel *lblAction;
    QLabel *lblActionVal;
    PictureBox *picture1;
    ZebButton6 *cmdDeleteAllPicture;
    ZebButton6 *cmdImprimer;
    ZebButton6 *cmdAjouter;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdModifier;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;
    ZebButton6 *cmdFermer;
    ZebButton6 *cmdAnnuler;

    void ActiveSaisieVehicule(bool active);
    void placeSecondeColonne();
    bool VerifieCarburant();
    void MemoriseSelectionVehicules();
    void RestaureSelectionVehicules();
    // What the detail holds, as a store reads it.
    SaisieVehicule saisie() const;
    // The captions that title the lines of the vehicle sheet.
    LibellesFiche libellesFiche() const;

public slots:
    void Form_Activate();
    void cmdAjouter_Click();
    void cmdModifier_Click();
    void lstVehicule_DblClick();
    void cmdValider_Click();
    void cmdAnnuler_Click();
    void cmdFermer_Click();
    void cmdAide_Click();
    void cmdCalc_Click();
    void cmdEntretien_Click();
    void cmdMore_Click();
    void cmdSupprimer_Click();
    void cmdSupprimerPlein_Click();
    void cmdSupprimerReparation_Click();
    void cmdImprimer_Click();
    void cmdDeleteAllPicture_Click();
    void Picture1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void chkSansCarburant_Click();
    void chkGPL_Click();
    void optDistance_Click();
    void opthoraire_Click();
    void cmdDecPlus_Click();
    void cmdDecMoins_Click();
    void txtVente_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape answers as the cancel button of the state does; the close box
    // closes the window whatever the state.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void construit();
    // The per-vehicle commands act on the vehicle shown in the detail: enabled
    // only while one is being changed.
    void activeCommandesVehicule();
    // The slot the per-vehicle commands act on; 0 (and notice 348) when none.
    int16_t vehiculeDuDetail();
    void afficheVehicule(int16_t slot);
    void videImage();
    void choisitImage();
    void reformateCompteurs();
    void rempliListe();
    void refusSaisie(const RefusVehicule &refus);
    void rempliSelectionPrincipale();
    void supprimeEnregistrementsVehicule(bool pleins);
    void finSaisie();

    bool m_charge = false;
};
