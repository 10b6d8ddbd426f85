#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class LabelCliquable;
class QFrame;
class QGroupBox;
class QLineEdit;
class ZebButton6;

// The colour dialog: the graph colours of the vehicles, the trip types and
// the report and statistics curves, and the line width of standard graphs.
// Only OK writes them into the settings variables.
class frmCouleur : public QDialog
{
    Q_OBJECT
public:
    explicit frmCouleur(QWidget *parent = nullptr);

    static constexpr int kLignes = 16;
    std::array<LabelCliquable *, kLignes> lblVehicule{}, lblParcours{};
    std::array<QFrame *, kLignes> LineVehicule{}, LineParcours{};
    LabelCliquable *lblSomme, *lblMoyenne, *lblMoyenneNormal;
    QFrame *LineSomme, *LineMoyenne, *LineMoyenneNormale, *LineGraphiqueStandard;
    QLineEdit *txtGraphiqueStandard;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    ZebButton6 *cmdOk, *cmdAnnuler, *cmdAide;

    // The width check of txtGraphiqueStandard (also run once at load).
    void txtGraphiqueStandard_LostFocus();

public slots:
    void cmdOk_Click();
    void cmdAide_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void montre(LabelCliquable *label, QFrame *ligne, int32_t couleur);
    // The colour chosen from colour; the same one when the choice is cancelled.
    int32_t choisit(int32_t couleur);

    int32_t somme = 0, moyenne = 0, moyenneNormale = 0;
    std::array<int32_t, 11> parcours{};
    std::array<int32_t, 11> vehicules{};
    int16_t largeur = 1;
};

// Opens the colour dialog modally over parent (the report and statistics
// windows redraw afterwards); true when the user confirmed new colours.
bool choisitCouleurs(QWidget *parent);
