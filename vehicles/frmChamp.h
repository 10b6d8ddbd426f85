#pragma once

#include "store/Tables.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class ZebButton6;

// The extra-field definitions: a preview on the right with one row per
// definition (its label and a value control as the entry windows show it),
// and on the left the editor of one definition. Nothing reaches the table
// before Valider; deleting a definition changes the records at once.
class frmChamp : public QDialog
{
    Q_OBJECT
public:
    explicit frmChamp(QWidget *parent = nullptr);

    int16_t IndexChampCourant = 0;
    bool AjoutEnCours = false;
    tChamp ChampCourant;
    QString AncienType;
    QString AncienneValeur;

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLineEdit *txtLabel;
    QComboBox *cboType;
    QListWidget *lstValeurs;
    QComboBox *cboDefaut;
    QLineEdit *txtValeur;
    ZebButton6 *cmdAjouterValeur;
    ZebButton6 *cmdAnnulerValeur;
    std::array<ZebButton6 *, 3> cmdValeurs{};
    ZebButton6 *cmdAjouter;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdOK;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;
    QTimer *Timer1;

    // The preview's control arrays; nullptr for an element not created.
    QLabel *lblChamp(int i) const;
    QLineEdit *txtChamp(int i) const;
    QComboBox *cboChamp(int i) const;

    void AfficheChamp(int i);
    void ActiveEditionChamp(bool enabled);
    void EffaceEditionChamp();
    void ActiveSaisieValeur(bool enabled);
    // The type the type combo's text names: 0 number, 3 date, 2 list, -1 none.
    int32_t typeChoisi() const;

public slots:
    void lblChamp_DblClick(int index);
    void cmdAjouter_Click();
    void cboType_Click();
    void Timer1_Timer();
    void cmdValeurs_Click(int index);
    void lstValeurs_DblClick();
    void cmdAjouterValeur_Click();
    void cmdAnnulerValeur_Click();
    void cboDefaut_Click();
    void cmdValider_Click();
    void cmdAnnuler_Click();
    void cmdSupprimer_Click();
    void cmdOK_Click();
    void cmdAide_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    // A modification is in progress (a stored definition is being edited).
    bool enModification() const;
    int hautLigne(int i) const;
    QLabel *creeLabel(int i);
    QLineEdit *creeTexte(int i);
    QComboBox *creeCombo(int i);
    void retireLigne(int i);
    void couleurLabel(int i, bool rouge);
    void notice(int message, int title = 1);
    void retireValeur(const QString &valeur);
    void videValeurs();

    // One more than the slots: an addition's row while all slots are used
    // cannot happen, but element NbMaxChamps + 1 keeps indexing safe.
    std::array<QLabel *, NbMaxChamps + 2> m_lblChamp{};
    std::array<QLineEdit *, NbMaxChamps + 2> m_txtChamp{};
    std::array<QComboBox *, NbMaxChamps + 2> m_cboChamp{};
    int m_hautModele = 0;
};
