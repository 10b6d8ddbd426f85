// The helper buttons of the fill-up window: averages, attachment link, map,
// calculator and city.
#include "fillups/frmPlein.h"

#include "core/GLAPI.h"
#include "core/GLError.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "fillups/FillupsLink.h"
#include "fillups/PieceJointe.h"
#include "platform/Modal.h"
#include "platform/VbFormat.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Fills the entry boxes with averages for the chosen vehicle, fuel and tank, taken from the latest
// year that gives a distance. Nothing is stored until cmdAppliquer_Click.
void frmPlein::cmdMoyenne_Click()
{
    const bool ok = GLTrap(QStringLiteral("cmdMoyenne_Click"), [this] {
        if (GLNbPleins < 1) {
            OrvMesgBox(Msg(232), 64, Msg(1));
            return;
        }
        setCursor(Qt::WaitCursor);
        SelectionMoyennes selection;
        selection.texteVehicule = cboVehicule->currentText();
        selection.annee = QDate::currentDate().year();
        selection.autreCarburant = optCarburantSecondaire->isChecked();
        selection.nomCarburant = cboCarburant->currentText();
        selection.secondReservoir = optPleinSecondReservoir->isChecked();
        Moyennes moyennes = MoyennesPleins(selection);
        // The year is tested before it is lowered, so 1989 is the last one asked for: at 1990 the
        // loop still runs once more.
        while (moyennes.distance == kPasDeMoyenne && selection.annee > 1989) {
            --selection.annee;
            moyennes = MoyennesPleins(selection);
        }
        if (moyennes.distance != kPasDeMoyenne) {
            QString dernier = lblDenierKilometrage->text();
            // The label then ends with the text of message 88, which must go before the number is
            // read. A last reading of 45000 and an average distance of 600 propose 45600.
            if (vehicule.compteurDistance != 0)
                dernier.chop(Msg(88).size());
            // Either decimal separator: the average is written in the user's form.
            txtKilometrage->setText(VbFormat::str(MyVal(dernier) + MyVal(moyennes.distance)));
            txtLitre->setText(moyennes.quantite);
            txtMontant->setText(moyennes.montant);
            txtPrix->setText(moyennes.prix);
            calcul_conso();
            display_cout();
        } else {
            OrvMesgBox(Msg(255), 64, Msg(1));
        }
        unsetCursor();
    });
    // A failure inside the trap can skip the reset above, which would leave the wait cursor on the
    // window.
    if (!ok)
        unsetCursor();
}

void frmPlein::lblURL_MouseDown(int16_t Button, int16_t, float, float)
{
    GLTrap(QStringLiteral("lblURL_MouseDown (Feuille frmPlein)"), [this, Button] {
        ClicLienPieceJointe(this, Button, lblURL);
    });
}

void frmPlein::cmdCarte_Click()
{
    // GLPaysDef is shared, so it holds the chosen country only during the map call and then gets
    // its former value back.
    const int16_t paysSauve = GLPaysDef;
    const int16_t slot = IndexPays(cboPays->currentText());
    if (slot > 0 && fillupsLink.carte) {
        GLPaysDef = GLLesPays[slot].id;
        fillupsLink.carte(this);
    }
    GLPaysDef = paysSauve;
}

void frmPlein::cmdCalc_Click()
{
    GLTrap(QStringLiteral("cmdCalc_Click"), [] { LanceCalculatrice(); });
}

// The city hook gets the country as displayed text, where cmdCarte_Click passes an id through
// GLPaysDef.
void frmPlein::cmdVille_Click()
{
    FillupsLink::call(fillupsLink.ville, static_cast<QDialog *>(this), QStringLiteral("plein"), cboPays->currentText());
}
