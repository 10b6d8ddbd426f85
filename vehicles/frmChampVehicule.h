#pragma once

#include "store/Tables.h"
#include "vehicles/Champs.h"

#include <QDialog>
#include <QList>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ZebButton6;

// The extra fields of one vehicle (the slot in GLIndexReparation): which
// fields its fill-ups and its expenses carry, with the vehicle's default.
// Row i is the definition in slot i; element 0 of each array is the hidden
// template.
class frmChampVehicule : public QDialog
{
    Q_OBJECT
public:
    explicit frmChampVehicule(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    ZebButton6 *cmdOK;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

    // The elements of the control arrays; nullptr for one not created.
    QLabel *lblChamp(int i) const;
    QLineEdit *txtChamp(int i) const;
    QComboBox *cboChamp(int i) const;
    QCheckBox *chkPlein(int i) const;
    QCheckBox *chkDepense(int i) const;

    std::array<int16_t, NbMaxChamps + 1> ChampsPleinAvant{};
    std::array<int16_t, NbMaxChamps + 1> ChampsDepenseAvant{};

    void AfficheChampVehicule(int i);
    // The rows as they stand, for the confirmation.
    QList<LigneChampVehicule> lignes() const;

public slots:
    void cmdOK_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    int hautLigne(int i) const;
    void ajusteColonnes();

    std::array<QLabel *, NbMaxChamps + 1> m_lblChamp{};
    std::array<QLineEdit *, NbMaxChamps + 1> m_txtChamp{};
    std::array<QComboBox *, NbMaxChamps + 1> m_cboChamp{};
    std::array<QCheckBox *, NbMaxChamps + 1> m_chkPlein{};
    std::array<QCheckBox *, NbMaxChamps + 1> m_chkDepense{};
    int m_hautModele = 0; // top of the template row, pixels
};
