#pragma once

#include "statistics/Statistiques.h"

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class DrawSurface;
class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class ZebButton6;
class ZebCbDate;
class Printer;

// The statistics window: the selection of vehicles, trip types or list
// values, period, tank and fuel; the minimum, average and maximum table with
// the fill-up graph, the expense and income chart and the trip-type pie;
// printing and text export. It shows and asks; the figures come from
// Statistiques.h.
class frmStatistiques : public QDialog
{
    Q_OBJECT
public:
    explicit frmStatistiques(QWidget *parent = nullptr);
    ~frmStatistiques() override;

    // Opens the window modally over the main window, as its menu entry does.
    static void Afficher(QWidget *parent);

    // "hist=n", "NO" (closing writes no settings), "annuler" (a cancelled print).
    QString Tag;
    bool DisableEvents = false;

    // The selection as the controls hold it now.
    SelectionStat selectionCourante() const;
    // The last table and graph points computed.
    const TableauStat &tableau() const { return m_tableau; }
    const PointsGraphique &points() const { return m_points; }
    // The table as the printing lays it out above the graph, from the
    // current position of the page.
    void imprimeTableau(DrawSurface &p);

    // --- Controls -------------------------------------------------------------------
    QGroupBox *Frame1, *Frame2, *Frame8, *fraParcours, *Frame4;
    QLabel *lblNbVehicule, *lblNbPlein, *lblNbPleinVehicule;
    QComboBox *cboVehiculeGroupe, *cboTri;
    QListWidget *cboVehicule, *cboGroupe, *cboParcours, *lstFrais;
    QScrollArea *Picture1;
    QWidget *Picture2;
    PictureBox *picStat, *Pic1;
    std::array<QRadioButton *, 4> optPeriode{};
    QComboBox *cboAnnee, *cboMois;
    ZebButton6 *cmdAnneePlus, *cmdAnneeMoins, *cmdMoisPlus, *cmdMoisMoins;
    std::array<ZebCbDate *, 2> ZebCbDates{}; // the control array ZebCbDate(0..1)
    QTabWidget *SSTab1;
    QComboBox *cboChoixGraphique, *cboAutreCarburant;
    QCheckBox *chkAutreCarburant, *chkGPL, *chkNormale, *chkMoyenne, *chkAutoFit;
    ZebButton6 *cmdCouleur, *cmdActualiserPeriode;
    QRadioButton *optLignePlein, *optBarrePlein;
    QLabel *lblPeriodeKm;
    QLineEdit *txtPeriodeKm;
    QRadioButton *optDepense, *optRecette, *optRepartitionFraisMontant, *optRepartitionFraisNombre, *optCamenbert,
        *optBarre;
    QCheckBox *chkPrixAchatVehicule, *chkPlein, *chkPrixVenteVehicule, *chkLegendeCamenbert;
    QLineEdit *txtLegendeCamenbert;
    ZebButton6 *cmdChoisirFrais, *cmdSelectionner, *cmdDeselectionner, *cmdAnnuler;
    QLabel *Label14, *lblMontantTotal, *lblMessage, *lblPasGraphique;
    ZebButton6 *cmdOK, *cmdTexte, *cmdImprimer, *cmdAide;
    // The table: one row per measure, then one per number or time field.
    struct LigneLabels
    {
        QLabel *nom = nullptr, *min = nullptr, *minDate = nullptr, *moy = nullptr, *max = nullptr, *maxDate = nullptr;
    };
    LigneLabels lblConso, lblPrix, lblLitre, lblDist, lblMontant, lblTheorie, lblBaril;
    std::vector<LigneLabels> lblRef; // element j for the extra-field row j

public slots:
    void cboVehicule_Click();
    void TableauDesStatistiques();
    void cboTri_Click();
    void cboVehiculeGroupe_Click();
    void optPeriode_Click(int index);
    void cmdAnneePlus_Click();
    void cmdAnneeMoins_Click();
    void cmdMoisPlus_Click();
    void cmdMoisMoins_Click();
    void chkGPL_Click();
    void chkAutreCarburant_Click();
    void cboAutreCarburant_Click();
    void SSTab1_Click();
    void optLignePlein_Click();
    void optBarrePlein_Click();
    void cboChoixGraphique_Click();
    void cmdActualiserPeriode_Click();
    void cmdCouleur_Click();
    void optDepense_Click();
    void optRecette_Click();
    void optCamenbert_Click();
    void optBarre_Click();
    void chkLegendeCamenbert_Click();
    void txtLegendeCamenbert_LostFocus();
    void cmdChoisirFrais_Click();
    void cmdSelectionner_Click();
    void cmdDeselectionner_Click();
    void cmdAnnuler_Click();
    void cmdOK_Click();
    void cmdTexte_Click();
    void cmdImprimer_Click();
    void cmdAide_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construitControles();
    QWidget *construitColonneGauche();
    QWidget *construitColonneDroite();
    void construitTableau();
    void ajouteLigneTableau(LigneLabels &ligne, QLabel *nom, const QString &suffixe, int rang);
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void lisReglages();
    void ecritReglages();
    void AfficheAttente(bool attente);
    void AfficheLegendeCamenbert(bool visible);
    void afficheTableau();
    void dessineGraphique();
    void dessineFrais(bool testVehicule);
    void dessineParcours();
    void cboGroupe_Tick(QListWidgetItem *item);
    void coche(QListWidget *liste, bool on);
    void montreBoutonsListe(int liste, QWidget *ancre);
    bool imprimeStatistiques(Printer &p);

    TableauStat m_tableau;
    PointsGraphique m_points;
    bool CalculTableau = true;
    bool ChargementEnCours = false;
    // The window has been shown: before, its pictures have no size yet, and
    // the graph and the trip-type chart wait for the showing, which draws
    // them (drawn before, they were drawn again at once); what they show
    // beside them is worked out all the same.
    bool m_montree = false;
    bool PositionRestauree = false;
    bool m_ferme = false;
    int ListeSelectionnee = 0;
    QString NomMonnaiePrincipale, NomMonnaieSecondaire;
};
