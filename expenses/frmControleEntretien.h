#pragma once

#include "expenses/ControleEntretien.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class ZebButton6;

// The periodic costs to do and to come, over the check's rows; a
// double-click records a due cost or opens its schedule.
class frmControleEntretien : public QDialog
{
    Q_OBJECT
public:
    explicit frmControleEntretien(QWidget *parent = nullptr);

    // Loads the window (with the vehicle choice when one is given), runs its
    // activation and shows it modally unless the activation closed it.
    static void Afficher(QWidget *parent, const QString &choixVehicule = {});

    int16_t FraisAFaire = 0;
    ResultatControle Resultat;

    QLabel *Label5;
    QComboBox *cboVehicule;
    QLabel *Label1;
    QTreeWidget *lstViewEntretiensAFaire;
    QLabel *Label2;
    QTreeWidget *lstViewEntretiensFuturs;
    ZebButton6 *cmdOK;
    ZebButton6 *cmdImprimer;
    ZebButton6 *cmdAide;

    void Form_Load();
    void Form_Activate();
    // Runs the check and fills both lists; returns how many expenses it booked.
    int calcul();
    bool Decharge() const { return m_decharge; }

public slots:
    void cboVehicule_Click();
    void lstView_dblClick(QTreeWidget *liste);
    void trieColonne(QTreeWidget *liste, int colonne);
    void cmdImprimer_Click();
    void cmdAide_Click();

private:
    void remplitListes();
    void Unload();
    const LigneControle *ligneDe(const QTreeWidgetItem *item) const;
    bool m_decharge = false;
    bool m_activation = false;
    struct Tri
    {
        int colonne = -1;
        bool croissant = false;
    };
    Tri m_tri[2];
};
