#pragma once

#include "core/FenetreSaisie.h"

#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ZebButton6;
class ZebCbDate;

// The filling of a home tank: a new operation with the entry state at rest,
// the operation of row GLIndexPlein otherwise, or, with ModeSaisie 1, the
// deletion of that operation without the window being shown.
class frmCuveRemplissage : public FenetreSaisie
{
    Q_OBJECT
public:
    explicit frmCuveRemplissage(QWidget *parent = nullptr);

    // Loads the window for the entry state and shows it modally unless the
    // loading closed it (delete mode).
    static void Afficher(QWidget *parent);
    void Form_Load();

    QLabel *lblCuve;
    QComboBox *cboCuve;
    QLabel *lblDate;
    ZebCbDate *ZebCbDate1;
    QLabel *lblLitre;
    QLineEdit *txtLitre;
    QLabel *lblPrix;
    QLineEdit *txtPrix;
    QLabel *lblMontant;
    QLineEdit *txtMontant;
    QLabel *lblCommentaire;
    QPlainTextEdit *txtCommentaire;
    QLabel *lblPieceJointe;
    QLabel *lblURL;
    QLabel *lblDernier;
    QLabel *lblDernierRemplissage;
    QLabel *lblRestant;
    QLabel *lblVolumeRestant;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

public slots:
    void cboCuve_Click();
    void cmdValider_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();
    void txtQuantites_LostFocus();
    void lblURL_MouseDown(int16_t Button);

protected:
    void annule() override { cmdAnnuler_Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void supprime();
};
