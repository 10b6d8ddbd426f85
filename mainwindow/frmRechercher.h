#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class ZebButton6;

namespace Remplacement {
struct Bilan;
}

// Search and replace beside the log book: each "Rechercher" finds the next
// fill-up or expense whose chosen field matches, in the order of the record
// table, and selects its cell in the main window's grid; "Remplacer" rewrites
// the field of the hit, or of every hit. Shown without blocking, owned by the
// main window; closing it drops its state.
class frmRechercher : public QDialog
{
    Q_OBJECT
public:
    explicit frmRechercher(QWidget *parent = nullptr);

    // Index (from 0) of the next record of the searched table to examine;
    // after a hit, the hit's record number. 0 once the end was reached.
    int16_t positionRecherche = 0;
    // Grid column of the field of the last hit; 0 for none or a hidden column.
    int16_t colonneTrouvee = 0;
    // Id of the extra field chosen in cboChamp, 0 for none.
    int16_t idChampRecherche = 0;
    // Records changed by the current replace command.
    int16_t nbRemplacements = 0;

    void activeRemplacer(bool enabled);

    QLabel *Label1;
    QComboBox *txtRechercher;
    QLabel *Label2;
    QComboBox *txtRemplacer;
    QGroupBox *Frame2;
    QRadioButton *optDesPleins;
    QRadioButton *optDesReparations;
    QGroupBox *Frame3;
    QRadioButton *optElement;
    QRadioButton *optTout;
    QGroupBox *Frame1;
    std::array<QRadioButton *, 9> optRecherche{};
    QComboBox *cboChamp;
    QCheckBox *chkCasse;
    ZebButton6 *cmdAppliquer;
    ZebButton6 *cmdRemplacer;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

public slots:
    void optDesPleins_Click();
    void optDesReparations_Click();
    void optRecherche_Click(int index);
    void cboChamp_Click();
    void txtRechercher_Click();
    void txtRemplacer_Click();
    void cmdAppliquer_Click();
    void cmdRemplacer_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    // The search kind selected, 8 when none is.
    int16_t genreRecherche() const;
    bool desPleins() const;
    // One search; true when it selected a hit in the grid.
    bool chercheSuivant();
    // A hit the replacement can act on: its field's column, or the chosen
    // extra field, which is found and replaced whether its column is shown.
    bool toucheRemplacable() const;
    // Replaces the field of the current hit; true when the record changed.
    bool remplacer(Remplacement::Bilan &bilan);
};

// "&Edition" > "&Rechercher / Remplacer ...": opens the search window, or
// brings the open one to the front with its state.
void mnuRechercher_Click();
// The search window while it is open.
frmRechercher *rechercheOuverte();
