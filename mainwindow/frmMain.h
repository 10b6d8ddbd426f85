#pragma once

#include "mainwindow/EcheanceSauvegarde.h"
#include "store/MainWindowLink.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class BarreEtat;
class FlexGrid;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolBar;
class WheelCtl;
class ZebButton6;

// The main window of the log book: the menus, the toolbar, the vehicle
// selector and display filter above a notebook of three grids (fill-ups,
// expenses and income, home-tank operations), the status bar with its
// progress bar, and the one-second timer that writes the automatic save copy.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Words other windows leave for the main window: "STOP_LOAD" (password
    // prompt cancelled), "INIT" (a load's silent scan), the vehicle chooser's
    // answer. The record store reads and writes it as mainWindowLink.Tag.
    QString &Tag = mainWindowLink.Tag;

    // --- Menus -------------------------------------------------------------------
    QMenu *mnuFichier;
    QAction *mnuNouvelle_base;
    QAction *mnuOuvrir_base;
    QAction *mnuFusionner;
    QAction *mnuEnregistrer_base;
    QAction *mnuEnregistrer_base_sous;
    QMenu *mnuArchive;
    QAction *mnuRestaure;
    QAction *mnuSupprimerArchive;
    QAction *mnuOptions;
    QAction *mnuProprietes;
    QAction *mnuMise_en_page;
    QAction *mnuImprimer;
    QAction *mnuImprimerTableau;
    QAction *mnuImporter;
    QAction *mnuQuitter;

    QMenu *mnuEdition;
    QAction *mnuAller_a;
    QAction *mnuRechercher;
    QAction *mnuInconnu;
    QAction *mnuBlocNotes;

    QMenu *mnuAdministration;
    QAction *mnuVehicule;
    QAction *mnuChamps;
    QAction *mnuCarburant;
    QAction *mnuParcours;
    QAction *mnuPays;
    QAction *mnuVille;
    QAction *mnuMonnaie;
    QAction *mnuFrais;
    QAction *mnGroupe;
    QAction *mnuCuve;
    QAction *mnuRegistre;

    QMenu *mnuCarnet;
    QAction *mnuNouveauPlein;
    QAction *mnuReparation;
    QAction *mnuRecette;
    QAction *mnuCuveRemplissage;
    QAction *mnuStatistiques;
    QAction *mnuRapport;
    QAction *mnuSynthese;
    QAction *mnuRapportGeneral;
    QAction *mnuPeriodicite;
    QAction *mnuCartePleins;
    QAction *mnuControleEntretiens;
    QAction *mnuNiveauCuve;

    QMenu *mnuHelp;
    QAction *mnuAide;
    QAction *mnuFAQ;
    QAction *mnuMiseAJour;
    QAction *mnuVerificationVersion;
    QAction *mnuReporterBug;
    QAction *mnuAbout;

    // The grids' popup menu.
    QMenu *mnuPopup;
    QAction *mnuInverserDepenseRecette;
    QAction *mnuIncererDepense;
    QAction *mnuDefinirFraisPeriodique;
    QAction *mnuIncererPlein;
    QAction *mnuIncererRecette;
    QAction *mnuCopier;
    QAction *mnuModifier;
    QAction *mnuSupprimer;

    // --- Controls ----------------------------------------------------------------
    QToolBar *Toolbar1;
    QComboBox *cboVehiculeGroupe;
    QLineEdit *cbovehicule;
    QListWidget *lstVehicule;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdOK;
    ZebButton6 *cmdSelectionner;
    ZebButton6 *cmdDeselectionner;
    QComboBox *cboAffichage;
    QLineEdit *txtAffichageDernier;
    // Start and end of the display filter's date range (date combo controls;
    // null when the control library cannot be loaded).
    QWidget *ZebCbDateAffichage[2] = {nullptr, nullptr};
    QLineEdit *cboAffichageDepenses;
    QListWidget *lstAffichageDepenses;
    ZebButton6 *cmdActualiserAffichage;
    QTabWidget *TabClasseur;
    FlexGrid *MSFlexGridCarnet;
    FlexGrid *MSFlexGridReparation;
    FlexGrid *MSFlexGridCuve;
    QFrame *page;
    QFrame *Shape1;
    QProgressBar *picProgress;
    BarreEtat *StatusBar1;
    QTimer *Timer1;
    // Hands the wheel turns meant for the grids to this window.
    WheelCtl *WheelCtl1;

    // Which drop-down list of the selector or the display filter is open:
    // 0 none, 1 the vehicle or group list, 2 the expense-kind list.
    int16_t listeOuverte = 0;
    // Set by the refresh: the next arrival of the focus in the expense-kind
    // box passes it on to the expense grid.
    int16_t ignorerFocusDepenses = 0;
    // The checks of the vehicle or group list and of the expense-kind list
    // when they were opened, for Annuler.
    std::vector<bool> selectionVehiculesAvant;
    std::vector<bool> selectionDepensesAvant;

    // Opens the vehicle or group list, with Annuler only when tousBoutons is set.
    void cboVehiculeGotFocus(int16_t &tousBoutons);

    // Panel 1 to 8 of the status bar (error 35600 for another index).
    QLabel *Panels(int index) const;
    // The state of the data for panel 4: green, or red once modified, at the
    // screen's device pixel ratio.
    QPixmap imageEtat(bool modifie) const;

    // A picture of the shared set of the menus and the toolbar.
    QIcon iconeXP(int numero) const;

    // Moves the progress bar (shown by the caller); a value outside 0..100 is ignored.
    void UpdateProgress(int16_t pourcentage);

    // The clock of the automatic save copy (tests set their own).
    std::function<QDateTime()> horloge = [] { return QDateTime::currentDateTime(); };
    // Writes a data file: the record store's save, unless a test watches it.
    std::function<void(const QString &)> sauverFichier;

public slots:
    // Notebook: lays out the notebook and the current grid and refills the display filter.
    void TabClasseur_Click(int ongletPrecedent);
    void ImageOnglet(int onglet, bool selectionne);
    void Form_Resize();
    // Places the current tab's grid inside its page.
    void placeGrilleCourante();

    // "&Fichier"
    void mnuNouvelle_base_Click();
    void mnuOuvrir_base_Click();
    void mnuFusionner_Click();
    void mnuEnregistrer_base_Click();
    void mnuEnregistrer_base_sous_Click();
    void mnuMise_en_page_Click();
    void mnuQuitter_Click();
    // "&?"
    void mnuAide_Click();

    void Toolbar1_ButtonClick(const QString &key);
    // Whether the window may close: parCode when the program's own code
    // closes it (no question), else the user asked (the quit path decides).
    bool Form_QueryUnload(bool parCode);
    void StatusBar1_PanelClick(int panneau);
    void Timer1_Timer();
    // Lays out the display filter for its chosen mode.
    void cboAffichage_click();
    // Refills the display filter and rebuilds the grid of the current tab.
    void cmdActualiserAffichage_Click();
    void mnuVehicule_Click();
    void mnuChamps_Click();
    // Vehicle and group selector.
    void cboVehicule_GotFocus();
    void cboVehiculeGroupe_Click();
    void cboVehiculeGroupe_KeyUp(int16_t KeyCode, int16_t Shift);
    void lstVehicule_ItemCheck(int Item);
    // OK, Annuler and the select-all buttons act on the list that is open.
    void cmdOK_Click();
    void cmdAnnuler_Click();
    void cmdSelectionner_Click();
    void cmdDeselectionner_Click();
    // Display filter: N, the date range and the expense-kind list.
    void txtAffichageDernier_LostFocus();
    void ZebCbDateAffichage_LostFocus(int Index);
    void cboAffichageDepenses_GotFocus();

    // Grids: a header click sorts the grid's rows, F5 recomputes every
    // fill-up, the focus tells the wheel hook which window to serve.
    void MSFlexGridCarnet_Click();
    void MSFlexGridReparation_Click();
    void MSFlexGridCarnet_KeyDown(int16_t KeyCode, int16_t Shift);
    void MSFlexGridCarnet_GotFocus();
    void MSFlexGridCarnet_LostFocus();
    void MSFlexGridReparation_GotFocus();
    void MSFlexGridReparation_LostFocus();
    void WheelCtl1_WheelRotate(int32_t delta, int32_t shift, int32_t x, int32_t y);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void creeMenus();
    void creeBarreOutils();
    void creeControles();
    void Form_Load();
    void lieFenetre();
    void delieFenetre();
    void placeProgression();
    QAction *entree(QMenu *menu, const char *name, const QString &caption, int icone = 0);
    // The data-file dialogs; a cancelled dialog raises the cancel error.
    QString choisitFichier(bool enregistrer);
    bool enregistreSiModifie(int message);
    void ouvre(int16_t fusion);
    void copieAutomatique();
    void afficheEtat();
    void ecritTitre();
    void afficheImprimante();
    void trieSurEnTete(int16_t plein);
    void retiensMoletteGrilles();
    // The selector's and the kind list's events Qt has no signal for.
    void installeEvenementsSelection();
    QString modeSelecteur();
    void placeBoutonsListe(int gauche);
    void cacheBoutonsListe();
    void prendListeVehicules();
    void annuleListeVehicules();
    void annuleListeDepenses();

    bool m_dansOnglet = false;
    int m_ongletCourant = 0;
    // The last file chosen in a file dialog: the next one starts from it.
    QString m_dernierFichier;
    int16_t m_etatMemorise = 0;
    bool m_copieEnCours = false;
    QElapsedTimer m_dessinProgression;
    EcheanceSauvegarde m_echeance;
    // The single-choice rule of the groups list is at work.
    bool m_dansItemCheck = false;
    // The last mode text that named a mode (message 544 or 545).
    QString m_modeValide;
};

// The loaded main window, nullptr while none is loaded.
frmMain *mainWindow();
