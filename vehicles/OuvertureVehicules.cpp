/*
 * Builds vehicle windows on the stack and runs them modally, so a window is destroyed before its
 * opener returns. Openers that prepare a window do so between construction and the modal call, and
 * rely on its list being filled by then.
 */
#include "vehicles/OuvertureVehicules.h"

#include "core/Translate.h"
#include "platform/Modal.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"
#include "vehicles/frmChamp.h"
#include "vehicles/frmCopier.h"
#include "vehicles/frmVehicule.h"

#include <QLabel>
#include <QListWidget>

namespace {
QWidget *proprietaire(QWidget *owner)
{
    return owner ? owner : mainWindowLink.fenetre;
}
} // namespace

void installeLiensVehicules()
{
    mainWindowLink.nouveauVehicule = [] { ouvreFrmVehicule(); };
}

void ouvreFrmVehicule(QWidget *owner)
{
    frmVehicule fenetre(proprietaire(owner));
    fenetre.montreModal();
}

void ouvreFrmVehiculeSurVehicule(int16_t slot, QWidget *owner)
{
    // Set before the window is constructed, so the constructor already finds mode 4. The inner
    // block destroys the window before the mode returns to 0.
    ModeSaisie = 4;
    {
        frmVehicule fenetre(proprietaire(owner));
        // The range test keeps the table from being read outside 1..NbMaxVehicules.
        const QString texte = slot >= 1 && slot <= NbMaxVehicules ? libelleVehicule(slot) : QString();
        for (int i = 0; i < fenetre.lstVehicule->count(); ++i) {
            if (fenetre.lstVehicule->item(i)->text() == texte)
                fenetre.lstVehicule->item(i)->setSelected(true);
        }
        fenetre.montreModal();
    }
    ModeSaisie = 0;
}

void ouvreFrmChamp(QWidget *owner)
{
    frmChamp fenetre(proprietaire(owner));
    Modal::exec(fenetre);
}

void ouvreFrmCopierCopieDepense(QWidget *owner)
{
    frmCopier choix(proprietaire(owner));
    choix.Tag = QStringLiteral("GLfMainForm");
    choix.setWindowTitle(Msg(756));
    choix.Label1->setText(Msg(757));
    // Backwards, because removing a row shifts the rows after it.
    for (int i = choix.lstVehicule->count() - 1; i >= 0; --i) {
        const int16_t slot = IndexVehiculeNomImmat(choix.lstVehicule->item(i)->text());
        if (slot > 0 && GLLesVehicules[slot].prixVente > 0)
            delete choix.lstVehicule->takeItem(i);
    }
    choix.montreModal();
}
