// The general report reads its figures from the report window as a user
// would see them: on the example file both give one figure per question.
#include "core/Translate.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "reports/SyntheseCalculs.h"
#include "reports/frmRapport.h"
#include "reports/tests/RapportFixture_test.h"
#include "store/Fichier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The total line of the report window's second listing, read as a number
// of the user's locale ("0.00" for a vehicle without any value reads as 0).
double totalAffiche(const frmRapport &f)
{
    const QString total = Msg(267);
    for (int i = f.lstDepenses->count() - 1; i >= 0; --i) {
        if (f.lstDepenses->item(i)->text().contains(total))
            return UserLocale::get().toDouble(f.lstDepenses->item(i)->text().remove(total));
    }
    return -1;
}

} // namespace

TEST_F(RapportTest, LeRapportGeneralDonneLesChiffresDeLaFenetreDuRapport)
{
    SettingsStore::deleteSection(QStringLiteral("Rapport"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1); // the example-file notice
    charger(Paths::programFolder() + QStringLiteral("/Exemple de consommation.vkd"), 0);
    ASSERT_GT(GLNbPleins, 0);
    selecteurPrincipal({});
    const EtapeProgression toujours = [](const QString &) { return true; };

    // Column of the general report, series of the report window.
    const std::pair<int, QRadioButton * frmRapport::*> colonnes[] = {{6, &frmRapport::optDepenseCarburant},
                                                                     {7, &frmRapport::optDepenseReparation},
                                                                     {5, &frmRapport::optRecette},
                                                                     {3, &frmRapport::optCarburant}};
    int comparees = 0;
    for (const bool interpoler : {true, false}) {
        frmRapport f;
        f.chkAnnee->setChecked(true);
        f.cboAnnee->setCurrentText(QStringLiteral("2023"));
        f.chkInterpoler->setChecked(interpoler);
        for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
            if (GLLesVehicules[slot].nom.isBlank())
                continue;
            const ModeleGrille g = rapportGeneral({GLLesVehicules[slot].id}, {false, QStringLiteral("2023"), {}},
                                                  interpoler, false, toujours);
            for (int i = 0; i < f.lstVehicule->count(); ++i)
                setItemSelected(f.lstVehicule, i, f.lstVehicule->item(i)->text() == libelleVehicule(slot));
            for (const auto &[colonne, option] : colonnes) {
                (f.*option)->setChecked(true);
                EXPECT_EQ(UserLocale::get().toDouble(g(1, colonne).texte), totalAffiche(f))
                    << libelleVehicule(slot).toStdString() << " column " << colonne << " interpolation " << interpoler;
                ++comparees;
            }
            // The Kangoo's 2023 fuel: its spread December share lies after
            // the last month with a fill-up, which the window does not list.
            if (GLLesVehicules[slot].nom.trimmed() == QLatin1String("Renault Kangoo")) {
                EXPECT_EQ(g(1, 6).texte, interpoler ? QStringLiteral("745,20") : QStringLiteral("763,28"));
            }
        }
        f.Tag = QStringLiteral("NO");
    }
    EXPECT_EQ(comparees, 24);
}
