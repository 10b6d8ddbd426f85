#pragma once

#include "reports/SyntheseCalculs.h"

#include <QDialog>
#include <QString>
#include <vector>

class FlexGrid;
class VbError;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QRadioButton;
class WheelCtl;
class ZebButton6;

// The summary window, in the mode its opener writes into Tag before showing
// it: "SYNTHESE" (summary per vehicle), "RAPPORT" (general report per
// period) or "PERIODE" (periodicity of expenses). Shown modeless over the
// main window; it computes on its first activation.
class frmSynthese : public QDialog
{
    Q_OBJECT
public:
    explicit frmSynthese(QWidget *parent = nullptr);
    ~frmSynthese() override;

    QString Tag;

    QComboBox *cboVehiculeGroupe;
    QLineEdit *cbovehicule;
    QFrame *panneauListe;
    QListWidget *lstVehicule;
    ZebButton6 *cmdAnnuler, *cmdOK, *cmdSelectionner, *cmdDeselectionner;
    QRadioButton *optPeriode1, *optPeriode2;
    QComboBox *cboAnnee, *cboMois;
    QCheckBox *chkPrixAchatVehicule, *chkInterpoler;
    FlexGrid *MSFlexGrid1;
    WheelCtl *WheelCtl1;
    ZebButton6 *cmdFermer, *cmdTexte, *cmdImprimer, *cmdAide;

    std::vector<int16_t> idVehiculesSelection; // the chosen vehicle ids, in order
    bool dejaActive = false;

    void ListeVehiculesSynthese();
    void CacheListeVehicule();
    void cboVehiculeGotFocus(bool tousLesBoutons);
    void syntheseMain();
    void rapportGeneral(bool interpolationSeule);
    void periodicite();
    // The mode's period text for the printed title of the general report.
    QString periodeTitre() const;

public slots:
    void Form_Activate();
    void cmdOK_Click();
    void cmdAnnuler_Click();
    void cmdFermer_Click();
    void cmdTexte_Click();
    void cmdImprimer_Click();
    void cmdAide_Click();
    void cboVehiculeGroupe_Click();
    void WheelCtl1_WheelRotate(int32_t delta, int32_t shift, int32_t x, int32_t y);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void creeControles();
    void connecte();
    void Form_Load();
    void lstVehicule_ItemCheck(int index);
    bool groupes() const;
    // Runs a filling with the progress window, the busy pointer and the
    // guard against a second run inside the first.
    void calcule(const std::function<ModeleGrille(const EtapeProgression &)> &remplissage, bool garderConsommations);
    void appliqueModele(const ModeleGrille &modele, bool garderConsommations);
    void erreurCalcul(const VbError &e);

    std::vector<bool> etatsCoches;
    bool verrouCoche = false;
    bool calculEnCours = false;
    int decalageGrille = 0;
};

// Opens the summary window in a mode, modeless over owner; a summary window
// already open is closed first (its settings unsaved).
void ouvreSynthese(const QString &tag, QWidget *owner);
