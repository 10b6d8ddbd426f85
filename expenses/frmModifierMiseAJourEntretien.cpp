/*
 * Asks for a new odometer reading and a new date for the start of a period and passes them to the
 * expense window it was opened from. Valider writes both straight into that window's own controls,
 * so m_reparation, which is also the Qt parent, must outlive the dialog. Annuler only rejects and
 * changes nothing there.
 */
#include "expenses/frmModifierMiseAJourEntretien.h"

#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "expenses/ControlesSaisie.h"
#include "expenses/frmReparation.h"
#include "platform/ZebButton6.h"

#include <QLabel>
#include <QLineEdit>

frmModifierMiseAJourEntretien::frmModifierMiseAJourEntretien(frmReparation *reparation)
    : QDialog(reparation), m_reparation(reparation)
{
    saisie::prepareFenetre(this, "frmModifierMiseAJourEntretien", QStringLiteral("Modifier la période d'un frais"));
    Label1 = etiquette(this, "Label1", QStringLiteral("Début de la période kilométrique:"), 120, 240);
    txtKm = boite(this, "txtKm", 3240, 240, saisie::kLargeurDate);
    Label2 = etiquette(this, "Label2", QStringLiteral("Début de la période de temps:"), 120, 720);
    ZebCbDate1 = saisie::controleDate(this, "ZebCbDate1", 3240, 720, saisie::kLargeurDate);
    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 840, 1320);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 2400, 1320);
    cmdValider->setDefault(true);
    setFixedSize(px(4920), px(2040));
    connect(cmdValider, &QPushButton::clicked, this, &frmModifierMiseAJourEntretien::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    if (GLChargeImageBouton != 0) {
        ChargeImageBouton(cmdValider, QStringLiteral("oui"));
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
    }
    TraduireFeuille(this);
}

void frmModifierMiseAJourEntretien::cmdValider_Click()
{
    // Confirmation is reported through the same global that the message boxes answer in, with the
    // value 6 that callers test for. Annuler leaves the global alone, so its earlier value
    // remains.
    GLReponseMsgBox = 6;
    m_reparation->txtKilometrage->setText(txtKm->text());
    m_reparation->ZebCbDate1->setValue(ZebCbDate1->Value());
    accept();
}
