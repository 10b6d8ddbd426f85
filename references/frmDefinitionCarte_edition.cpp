// The map window's label editor (definition mode): naming, placing and
// colouring a department's label, removing it, and saving the map.
#include "references/frmDefinitionCarte.h"

#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/ZebButton6.h"
#include "references/References.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

// Switches between choosing a department and editing one. The lists are locked during an edit so
// that the map and DepartementCourant cannot change under it. As the name is cleared and
// cmdSupprimer disabled either way, callers fill in the name and enable the button afterwards.
void frmDefinitionCarte::ActiveDefinition(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{fraDefinition, lblNom, txtNom, cmdSuite, cmdAnnuler})
        w->setEnabled(on);
    txtNom->clear();
    cmdSupprimer->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, lstPays, Frame2, lstDepartement})
        w->setEnabled(!on);
}

// The colour controls are enabled only once the label has been placed, in state 4.
void frmDefinitionCarte::ActiveCouleur(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Frame3, Label1, optTransparent, optCouleur, Label2, cmdCouleur})
        w->setEnabled(on);
}

void frmDefinitionCarte::lstDepartement_DblClick()
{
    const int n = lstDepartement->currentRow() + 1;
    // With no row selected, currentRow() is -1, so n is 0 and is refused. An edit can begin here
    // only from state 0.
    if (n < 1 || n > kNbDepartements || EtatDefinition != 0)
        return;
    GLTrap(QStringLiteral("lstDepartement_dblClick"), [&] {
        ActiveDefinition(true);
        DepartementCourant = static_cast<int16_t>(n);
        const tDepartementCarte &d = DepartementsCarte[n];
        if (nomDepartementCarte(d).isEmpty()) {
            lblAction->setText(Msg(72));
            EtatDefinition = 1;
            // The value 2 is neither transparent (0) nor coloured (1), so image1_Click falls to
            // its last branch and keeps the look the new label already has.
            FondSauve = 2;
            return;
        }
        lblAction->setText(Msg(70));
        txtNom->setText(nomDepartementCarte(d));
        // The saved values must be taken from the table, because the label is painted white with
        // red text just below and its properties no longer hold the original colour.
        FondSauve = d.fond;
        CouleurSauvee = d.couleur;
        if (QLabel *label = lblref[n]) {
            label->setProperty("rouge", true);
            appliqueFond(label, 1, VbColor::rgb(255, 255, 255));
        }
        EtatDefinition = 2;
        cmdSupprimer->setEnabled(true);
    });
}

// Moves the edit forward by one state: naming (1) or chosen (2) leads to placing (3), placing to
// colouring (4), and colouring back to idle (0). A refused name leaves the state unchanged.
void frmDefinitionCarte::cmdSuite_Click()
{
    GLTrap(QStringLiteral("cmdSuite_Click"), [this] {
        const int n = DepartementCourant;
        if (EtatDefinition == 1 || EtatDefinition == 2) {
            const QString nom = trimBlanks(txtNom->text());
            if (ContientCaractere(nom, caracteresInterdits()) || nom.isEmpty()) {
                const QString texte = nom.isEmpty() ? Msg(68) : Msg(66, caracteresInterdits()) + QStringLiteral("\r\n");
                OrvMesgBox(texte, 48, Msg(39));
                txtNom->setFocus();
                return;
            }
            lstDepartement->item(n - 1)->setText(nom);
            DepartementsCarte[n].nom = nom;
            if (EtatDefinition == 1) {
                QLabel *label = creeEtiquette(n);
                label->raise();
                label->setToolTip(nom);
                label->setProperty("rouge", true);
                // A new label starts transparent at a fixed spot, then follows the mouse as soon
                // as state 3 is set.
                appliqueFond(label, 0, kCouleurFenetre);
                label->move(px(9030), px(4095));
                label->show();
                optTransparent->setChecked(true);
                appliqueFond(Label2, 0, kCouleurFenetre);
            } else {
                if (lblref[n])
                    lblref[n]->setToolTip(nom);
                // Removal is offered only in state 2, before the name is confirmed.
                cmdSupprimer->setEnabled(false);
            }
            EtatDefinition = 3;
            lblAction->setText(Msg(67));
            setCursor(Qt::SizeAllCursor);
        } else if (EtatDefinition == 3) {
            image1_Click();
        } else if (EtatDefinition == 4) {
            tDepartementCarte &d = DepartementsCarte[n];
            if (QLabel *label = lblref[n]) {
                // Colours reach the table only at this step, from the label's properties; the name
                // was stored in state 1 or 2 and the position by image1_Click.
                d.fond = static_cast<int16_t>(label->property("fond").toInt());
                d.couleur = label->property("couleur").toInt();
            }
            CarteModifiee = true;
            ActiveDefinition(false);
            ActiveCouleur(false);
            lblAction->setText(Msg(69));
            EtatDefinition = 0;
        }
    });
}

void frmDefinitionCarte::image1_MouseMove(const QPoint &pos)
{
    QLabel *label = DepartementCourant > 0 ? lblref[DepartementCourant] : nullptr;
    // The position is relative to Image1 but the label moves in window coordinates. Its right edge
    // therefore lands left of the pointer by Image1's offset of 120, which keeps the pointer over
    // the picture, whose moves and click drive the placing.
    if (EtatDefinition == 3 && label)
        label->move(pos.x() - label->width(), pos.y() - px(100));
}

void frmDefinitionCarte::image1_Click()
{
    if (EtatDefinition != 3)
        return;
    GLTrap(QStringLiteral("image1_Click"), [this] {
        const int n = DepartementCourant;
        QLabel *label = lblref[n];
        tDepartementCarte &d = DepartementsCarte[n];
        // Pixels are converted back to twips, the unit in which afficheCarte reads the position.
        d.top = static_cast<float>(twips(label->y()));
        d.left = static_cast<float>(twips(label->x()));
        label->setProperty("rouge", false);
        if (FondSauve == 0) {
            optTransparent->setChecked(true);
            appliqueFond(label, 0, label->property("couleur").toInt());
            appliqueFond(Label2, 0, label->property("couleur").toInt());
        } else if (FondSauve == 1) {
            // The colour comes from CouleurSauvee because the label may be showing the temporary
            // white: one stored with colour 255 gets 255 back here.
            optCouleur->setChecked(true);
            appliqueFond(label, 1, CouleurSauvee);
            appliqueFond(Label2, 1, CouleurSauvee);
        } else {
            appliqueFond(label, static_cast<int16_t>(label->property("fond").toInt()),
                         label->property("couleur").toInt());
        }
        EtatDefinition = 4;
        lblAction->setText(Msg(71));
        unsetCursor();
        ActiveCouleur(true);
    });
}

// Changes the label and the Label2 sample together. The colour property is kept, so choosing a
// coloured background again brings the same colour back.
void frmDefinitionCarte::optTransparent_Click()
{
    if (QLabel *label = DepartementCourant > 0 ? lblref[DepartementCourant] : nullptr) {
        appliqueFond(label, 0, label->property("couleur").toInt());
        appliqueFond(Label2, 0, label->property("couleur").toInt());
    }
}

void frmDefinitionCarte::optCouleur_Click()
{
    if (QLabel *label = DepartementCourant > 0 ? lblref[DepartementCourant] : nullptr) {
        appliqueFond(label, 1, label->property("couleur").toInt());
        appliqueFond(Label2, 1, label->property("couleur").toInt());
    }
}

void frmDefinitionCarte::cmdCouleur_Click()
{
    QLabel *label = DepartementCourant > 0 ? lblref[DepartementCourant] : nullptr;
    if (!label)
        return;
    try {
        const int32_t couleur = Modal::colourChoice(this, label->property("couleur").toInt());
        // The background kind is kept: on a transparent label the chosen colour is only
        // remembered, and shows once optCouleur is clicked.
        const int16_t fond = static_cast<int16_t>(label->property("fond").toInt());
        appliqueFond(label, fond, couleur);
        appliqueFond(Label2, fond, couleur);
    } catch (const VbError &) {
        // A cancelled dialog changes nothing.
    }
}

void frmDefinitionCarte::cmdSupprimer_Click()
{
    GLTrap(QStringLiteral("CmdSupprimer_Click"), [this] {
        const int n = DepartementCourant;
        // The row goes back to its number instead of being deleted, which would shift the
        // departments after it.
        lstDepartement->item(n - 1)->setText(QString::number(n));
        retireEtiquette(n);
        DepartementsCarte[n] = tDepartementCarte{};
        EtatDefinition = 0;
        lblAction->setText(Msg(69));
        CarteModifiee = true;
        ActiveDefinition(false);
        ActiveCouleur(false);
    });
}

void frmDefinitionCarte::cmdAnnuler_Click()
{
    GLTrap(QStringLiteral("cmdAnnuler_Click"), [this] {
        ActiveDefinition(false);
        ActiveCouleur(false);
        const int n = DepartementCourant;
        if (n >= 1 && lblref[n]) {
            const tDepartementCarte &d = DepartementsCarte[n];
            lblref[n]->move(px(d.left), px(d.top));
            lblref[n]->setProperty("rouge", false);
            // The colours come from the table, which cmdSuite_Click updates only on leaving state
            // 4, so the ones tried on the label are dropped.
            appliqueFond(lblref[n], d.fond, d.couleur);
        }
        EtatDefinition = 0;
        lblAction->setText(Msg(69));
        unsetCursor();
    });
}

void frmDefinitionCarte::cmdSauver_Click()
{
    if (NomCarte.isEmpty())
        return;
    // If the save fails the flag stays set, and fermeture will try again when the window closes.
    CarteModifiee = !sauveDataCarte(NomCarte, DepartementsCarte);
}
