#pragma once

#include "reports/RapportGraphique.h"

#include <QDialog>
#include <QString>
#include <map>

class PictureBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class ZebButton6;

// The report window: one series per month or year for the chosen vehicles or
// group, with its summary, two listings and a graph; it prints and exports
// what it shows. Opened modally from the main window.
class frmRapport : public QDialog
{
    Q_OBJECT
public:
    explicit frmRapport(QWidget *parent = nullptr);

    // "annuler" after a cancelled print dialog; "NO" closes without saving
    // the settings.
    QString Tag;

    QGroupBox *FrameOptions, *FramePeriode, *FrameGraphique, *FrameRapport;
    QComboBox *cboVehiculeGroupe;
    QListWidget *lstVehicule, *lstGroupe;
    ZebButton6 *cmdSelectionner, *cmdDeselectionner;
    QCheckBox *chkToutPlein, *chkAnnee;
    QComboBox *cboAnnee;
    ZebButton6 *cmdAnneePlus, *cmdAnneeMoins;
    QRadioButton *optAnnee, *optMois;
    QTabWidget *SSTab1;
    QRadioButton *optKilometrage, *optCout, *optDepenseCarburant, *optDepense, *optDepenseReparation, *optRecette,
        *optAmortissement, *optKilometrageTotal, *optDepenseTotal, *optCarburant;
    QCheckBox *chkLog, *chkCarburantCumule, *chkInterpoler, *chkZero, *chkTotal;
    ZebButton6 *cmdCouleur;
    QLabel *Label1, *Label3, *Label5, *Label7, *lbldepenses, *lblCout, *lblCoutGlobal;
    std::map<QString, QLabel *> lblResume; // lblKm_min ... lblCout_max_vehicule
    QListWidget *lstKilometrage, *lstDepenses;
    PictureBox *Pic1;
    QLabel *lblMessage;
    ZebButton6 *cmdOk, *cmdTexte, *cmdImprimer, *cmdAide;

    // What the computations work on.
    TableRapport tabRapport;
    ResultatRapport resultat;
    PlageGraphique plage;
    QString nomMonnaie;

    ChoixRapport choixCourant() const;
    Serie serieCourante() const;
    // The caption of the selected series option.
    QString legendeSerie() const;

public slots:
    void nbDateRapport();
    void AfficheAttente(bool attente);
    // Draws the graph of the last computation again, on the screen.
    void afficher_graph();
    void cmdImprimer_Click();
    void cmdTexte_Click();
    void cmdCouleur_Click();
    void cmdAide_Click();
    void cmdSelectionner_Click();
    void cmdDeselectionner_Click();
    void cmdAnneePlus_Click();
    void cmdAnneeMoins_Click();
    void cboVehiculeGroupe_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void creeControles();
    QGroupBox *creeOptions();
    QGroupBox *creePeriode();
    QGroupBox *creeGraphique();
    QGroupBox *creeRapport();
    void connecte();
    void Form_Load();
    void litReglages();
    void ecritReglages();
    void copieSelection();

    // R: from the existing table; P: the table rebuilt first.
    void recalcule();
    void recalculeTout();
    void montreResultats();
    void serie_Click(QRadioButton *option);
    void optCarburant_Click();
    void chkToutPlein_Click();
    void chkAnnee_Click();
    void optAnnee_Click();
    void lstVehicule_Click();
    void lstGroupe_ItemCheck(int index);
    void changeAnnee(int delta);
    void cocheTout(bool oui);
    // The selected items of the vehicle list, with their places.
    std::vector<EntreeLegende> legende() const;
    void coche(QListWidget *liste, int i, bool oui);

    QButtonGroup *groupeSeries;
    QButtonGroup *groupePeriodes;
    bool selectionEnCours = false;
    bool pret = false; // the load has built its lists: handlers may compute
    bool calculEnCours = false;
    bool positionRestauree = false;
    bool fermee = false;
    QString dernierFichier;
};

// Opens the report window modally over owner, the owner's pointer busy
// while the window loads.
void ouvreRapport(QWidget *owner);
