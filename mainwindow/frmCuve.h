#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class ZebButton6;

// The home tanks: the list of the tanks and the detail of the one chosen,
// added, changed or deleted.
class frmCuve : public QDialog
{
    Q_OBJECT
public:
    explicit frmCuve(QWidget *parent = nullptr);

    QGroupBox *fraListe;
    QListWidget *lstCuve;
    QGroupBox *fraDetail;
    QLabel *lblNom;
    QLineEdit *txtNom;
    QLabel *lblCarburant;
    QComboBox *cboCarburant;
    QLabel *lblCapacite;
    QLineEdit *txtCapacite;
    QLabel *lblAlerte;
    QLineEdit *txtAlerte;
    QLabel *lblNiveau;
    QLineEdit *txtNiveau;
    QLabel *lblUnite[3];
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAjouter;
    ZebButton6 *cmdModifier;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdFermer;

    // The slot being changed (0 while a new tank is entered), -1 while browsing.
    int slotEdite = -1;

public slots:
    void lstCuve_Click();
    void cmdAjouter_Click();
    void cmdModifier_Click();
    void cmdValider_Click();
    void cmdSupprimer_Click();
    void cmdAnnuler_Click();
    void cmdFermer_Click();
    void cmdAide_Click();

private:
    void Form_Load();
    void remplitListe(const QString &choisie);
    void afficheCuve(int slot);
    void modeEdition(bool edition);
    int slotChoisi() const;
};
