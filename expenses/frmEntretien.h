#pragma once

#include "expenses/ControlesSaisie.h"
#include "expenses/Entretiens.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QTreeWidget;
class ZebButton6;
class ZebCbDate;

// A periodic cost to propose for adding: a kind name and an amount, as typed.
struct FraisAAjouter
{
    QString nom;
    QString montant;
};

// What an opener hands the periodic-cost editor, field by field, so that no
// name typed by the user can shift another: with ModeSaisie 6 the place and
// the costs to add; from the due check the kind of the slot to open.
struct ParametresEntretien
{
    QString pays, departement, ville;
    std::vector<FraisAAjouter> frais;
    int16_t idEntretien = 0;
};

// The schedule of periodic costs of the vehicle in slot GLIndexReparation.
class frmEntretien : public QDialog
{
    Q_OBJECT
public:
    explicit frmEntretien(QWidget *parent = nullptr);

    // Loads the window, runs its first activation and shows it modally.
    static void Afficher(QWidget *parent, const ParametresEntretien &parametres = {});

    ParametresEntretien Parametres;
    int16_t EtatSaisie = 0;
    int16_t IndexFraisModifie = 0;
    QString NomMonnaie;
    int16_t IdPaysChoisi = 0;
    int16_t DepartementChoisi = 0;
    int vehicule = 0;

    QGroupBox *Frame1;
    QTreeWidget *lstEntretien;
    QGroupBox *Frame3;
    QLabel *Label1;
    QComboBox *cboEntretien;
    QListView *cboEntretienListe;
    QLabel *lblMontant;
    QLineEdit *txtMontant;
    QLabel *Label9;
    QComboBox *cboPays;
    QLabel *Label10;
    QComboBox *cboDepartement;
    ZebButton6 *cmdVille;
    QComboBox *cboVille;
    ZebButton6 *cmdCarte;
    QLabel *Label11;
    QPlainTextEdit *txtCommentaire;
    QCheckBox *chkKm;
    QLabel *Label2;
    QLineEdit *txtKm;
    QLabel *Label5;
    QLineEdit *txtKmDebut;
    QLabel *Label7;
    QComboBox *cboAlarmeKm;
    QLabel *lblAlarmeKm;
    QCheckBox *chkTemps;
    QLabel *Label3;
    QComboBox *cboAnnee;
    QLabel *Label4;
    QComboBox *cboMois;
    QLabel *Label6;
    ZebCbDate *ZebCbDate1;
    QCheckBox *chkFinMois;
    QLabel *Label8;
    QComboBox *cboAlarmeTemps;
    QLabel *lblAlarmeTemps;
    QCheckBox *chkPriseEnCompte;
    QLabel *lblDate;
    ZebCbDate *ZebCbDateSpecifique;
    QTreeWidget *lstDate;
    std::vector<ZebButton6 *> cmdDate;
    QCheckBox *chkDependant;
    QLabel *lblFraisParent;
    QComboBox *cboFraisParent;
    QLabel *lblFraisParentNb;
    QComboBox *cboFraisParentIteration;
    QLabel *lblFraisParentRestant;
    QComboBox *cboFraisParentIterationRestant;
    QLabel *lblAction;
    QLabel *lblActionVal;
    ZebButton6 *cmdAjouter;
    ZebButton6 *cmdCopier;
    ZebButton6 *cmdModifier;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;
    ZebButton6 *cmdFermer;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;
    QLabel *lblSelectFraisPeriodique;
    QComboBox *cboFraisPeriodiqueAAjouter;

    void Form_Load();
    void Form_Activate();
    void affiche_entretien(int slot);
    void ActiveSaisie(bool on);
    void AfficheDateAlarme();
    void AfficheAlarmeKm();
    // The place check on the window's country and department boxes.
    bool VerifiePaysDepartement();
    void TrieDates();
    void ajouteDate(OleDate date);
    // The list rebuilt from every used slot.
    void reconstruitListe();

public slots:
    void cmdAjouter_Click();
    void cmdAnnuler_Click();
    void cmdModifier_Click();
    void cmdSupprimer_Click();
    void cmdValider_Click();
    void cmdCopier_Click();
    void cmdDate_Click(int index);
    void cmdAide_Click();
    void chkKm_Click();
    void chkTemps_Click();
    void chkDependant_Click();
    void cboPays_Click();
    void cboDepartement_Click();
    void cboFraisPeriodiqueAAjouter_Click();
    void ZebCbDateSpecifique_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape answers as the cancel button of the state does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void construitControles();
    void placeDepuisParametres();
    // What an opened or stored slot shows of its own: its place and its start.
    void affichePlace(const tEntretienVehicule &f);
    void afficheDebut(const tEntretienVehicule &f);
    // The place check, when a place was given.
    bool verifiePlace();
    saisie::ChampsLieu lieu() const { return {cboPays, cboDepartement, cboVille}; }
    SaisieEntretien saisieCourante() const;
    bool m_active = false;
};
