/*
 * Connects the rest of the program to the reference windows, through hooks and direct open
 * functions. The city, list and map windows are modal and live on the stack, so they are gone when
 * the call returns. The finder of unknown references stays open beside the others, and a single
 * instance is kept.
 */
#include "references/OuvertureReferences.h"

#include "core/Controles.h"
#include "core/GLFichier.h"
#include "fillups/FillupsLink.h"
#include "platform/Modal.h"
#include "references/References.h"
#include "references/frmDefinitionCarte.h"
#include "references/frmInconnu.h"
#include "references/frmParcours.h"
#include "references/frmVille.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/ReferencesLink.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>

namespace {

// Turns null by itself when the finder is deleted on closing, so the next call builds a new one.
QPointer<frmInconnu> finder;

QWidget *proprietaire(QWidget *owner)
{
    return owner ? owner : mainWindowLink.fenetre;
}

void ouvreFrmVille(QDialog *appelant, const QString &tag, const QString &pays)
{
    frmVille fenetre(appelant);
    fenetre.Tag = tag;
    fenetre.Appelant = appelant;
    RempliPays(fenetre.cboPays);
    trieCombo(fenetre.cboPays);
    // The country is chosen last, once the list is filled and sorted.
    setComboText(fenetre.cboPays, pays);
    fenetre.montreModal();
}

} // namespace

void installeLiensReferences()
{
    fillupsLink.ville = ouvreFrmVille;
    fillupsLink.carte = [](QDialog *appelant) {
        // The mode must be set before the window is built, and it can be reset right after because
        // the call returns once the window has closed.
        GLModeCarte = 1;
        ouvreFrmDefinitionCarte(appelant);
        GLModeCarte = 0;
    };
    referencesLink.legendeInconnus = [] {
        frmInconnu fenetre(mainWindowLink.fenetre);
        return fenetre.windowTitle();
    };
    mainWindowLink.rechercheInconnu = [] { frmInconnu fenetre(mainWindowLink.fenetre); };
}

void ouvreFrmParcours(int16_t liste, QWidget *owner)
{
    ListeReference = liste;
    frmParcours fenetre(proprietaire(owner));
    fenetre.montreModal();
}

void ouvreFrmDefinitionCarte(QWidget *owner)
{
    frmDefinitionCarte fenetre(proprietaire(owner));
    // The pick writes into the window that asked for it, and no other.
    fenetre.Appelant = owner;
    Modal::exec(fenetre);
}

void mnuCartePleins_Click(QWidget *owner)
{
    GLModeCarte = 0;
    ouvreFrmDefinitionCarte(proprietaire(owner));
}

void mnuInconnu_Click(QWidget *owner)
{
    if (!finder) {
        // The main window's Tag is empty while the finder is built, then gets its text back.
        const QString tag = mainWindowLink.Tag;
        mainWindowLink.Tag.clear();
        finder = new frmInconnu(proprietaire(owner));
        finder->setAttribute(Qt::WA_DeleteOnClose);
        mainWindowLink.Tag = tag;
    }
    montreDevant(finder);
}
