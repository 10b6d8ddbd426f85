#pragma once

#include "expenses/ControlesSaisie.h"
#include "platform/OleDate.h"
#include "store/Tables.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QRadioButton;
class ZebButton6;
class ZebCbDate;

// The periodic cost an expense window is opened for by the due check: the
// vehicle and the cost kind by id, the specific date it fell due on (0 none)
// and whether it is booked at once without showing the window. Passed whole,
// so that no name typed by the user can shift a field.
struct ParametreFrais
{
    int16_t idVehicule = 0;
    int16_t idEntretien = 0;
    OleDate dateSpecifique = 0;
    bool automatique = false;
};

// The expense and income window: one record entered, opened, copied to
// another vehicle or deleted, as the entry state (ModeSaisie,
// GLIndexReparation, EstRecette) asks.
class frmReparation : public QDialog
{
    Q_OBJECT
public:
    explicit frmReparation(QWidget *parent = nullptr);
    ~frmReparation() override;

    // Loads the window for the entry state and shows it modally unless the
    // loading already closed it (delete mode). tag: for a copy, the target
    // vehicle slot as decimal text.
    static void Afficher(QWidget *parent, const QString &tag = {});
    // The window opened by the due check on a periodic cost.
    static void Afficher(QWidget *parent, const ParametreFrais &parametre);
    // Books the due cost as an expense without showing the window; true
    // when the record was stored.
    static bool Comptabilise(const ParametreFrais &parametre);

    bool Decharge() const { return m_decharge; }

    // --- Window state -------------------------------------------------------------
    QString Tag;
    std::optional<ParametreFrais> parametre;
    int16_t TagTraite = 0;
    tVehicule VehiculeChoisi;
    int16_t IdPaysChoisi = 0;
    int16_t DepartementChoisi = 0;
    int16_t SaisieValidee = 0;
    int16_t SaisieAutomatique = 0;
    OleDate DateSpecifique = 0;
    QString NomMonnaiePrincipale;
    QString NomMonnaieSecondaire;
    int LargeurInitiale = 0; // pixels

    // --- Controls -------------------------------------------------------------------
    QGroupBox *Frame1;
    QLabel *Label8;
    QComboBox *cboVehicule;
    QLabel *lblDate;
    ZebCbDate *ZebCbDate1;
    QLabel *lblKilometrage;
    QLineEdit *txtKilometrage;
    QCheckBox *chkIndependantKm;
    QLabel *Label1;
    QComboBox *cboPays;
    QLabel *Label5;
    QComboBox *cboDepartement;
    ZebButton6 *cmdVille;
    QComboBox *cboVille;
    QListView *cboVilleListe; // the list the city combo keeps open
    ZebButton6 *cmdCarte;
    ZebButton6 *cmdCalc;
    QLabel *Label7;
    QPlainTextEdit *txtCommentaire;
    QLabel *Label3;
    FlexGrid *MSFlexOperation;
    QGroupBox *Frame2;
    QRadioButton *OptMonnaiePrincipale;
    QRadioButton *optMonnaieSecondaire;
    QCheckBox *chkrepartir;
    QCheckBox *chkrepartirMois;
    QLabel *lblMontant;
    QLabel *lblMontantValue;
    QLabel *lblPieceJointe;
    QLabel *lblURL;
    QGroupBox *fraChampSupplementaire;
    // Control arrays: element 0 is the hidden template, 1..GLNbChamps the rows.
    std::vector<QLabel *> lblChamp;
    std::vector<QLineEdit *> txtChamp;
    std::vector<QComboBox *> cboChamp;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAppliquer;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;
    ZebButton6 *cmdPlus;

    // --- Operations --------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    bool ChargeVehicule(const QString &texte);
    void AfficheUniteKm();
    void place_champ(int index);
    // The place check on the window's country and department boxes.
    bool VerifiePaysDepartement();
    // Writes the window into one record (the row being changed, or the spare
    // element), neither counting nor sorting.
    void appliqueFacture();
    // The sum of the line totals, written into lblMontantValue.
    void CalculTotal();
    // The number of line rows of the operation grid.
    static constexpr int kLignesGrille = kNbLignesReparation;

public slots:
    void cmdAppliquer_Click();
    void cmdValider_Click();
    void cmdAnnuler_Click();
    void cmdSupprimer_Click();
    void cmdAide_Click();
    void cmdPlus_Click();
    void cmdCarte_Click();
    void cmdVille_Click();
    void cmdCalc_Click();
    void lblURL_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void cboVehicule_Click();
    void cboPays_Click();
    void cboDepartement_Click();
    void chkIndependantKm_Click();
    void ZebCbDate1_LostFocus();
    void MSFlexOperation_DblClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construitControles();
    void Unload();
    void prepareGrille();
    void monnaies();
    void titres();
    void preselectionVehicule();
    void placeParDefaut();
    void chargeEnregistrement();
    void afficheLigne(int row, const tLigneReparation &ligne);
    saisie::ChampsLieu lieu() const { return {cboPays, cboDepartement, cboVille}; }
    void fraisPeriodique(const ParametreFrais &p);
    void champsDuVehicule();
    void ecritLienPieceJointe(const QString &chemin);
    void surveille(QWidget *control);

    // The store, once the checks passed.
    bool verifications();
    void enregistre();
    bool ajouteEnregistrement();
    void selectionneGrille(int16_t trie);
    void reinitialise();
    std::optional<struct DebutPeriode> demande_application(int slot);
    void supprimeLignes();

    // Closes the window; after a store the due check looks again.
    void fermeApresEnregistrement();

    bool m_decharge = false;
    bool m_stocke = false;
};

// A text the platform reads as a date: a date in the user's form or a time of day.
bool estDateTexte(const QString &text);
