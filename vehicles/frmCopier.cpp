/*
 * Lets the user pick one or several vehicles and hands the answer back as text in the tag of the
 * window that asked. The constructor builds and fills two lists over the same spot; montreModal()
 * then reads Tag through Form_Activate() to decide which of them is shown. cmdValider_Click()
 * turns the selection into text and writes it with ecritTagFenetre(). Tag must be set between
 * construction and montreModal(), since the later branches depend on the name copied there.
 */
#include "vehicles/frmCopier.h"

#include "core/CHelp.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/ZebButton6.h"
#include "store/dataBase.h"
#include "vehicles/OutilsFenetres.h"

#include <QLabel>
#include <QListWidget>

namespace {
const QString kEntretien = QStringLiteral("frmEntretien");
const QString kMain = QStringLiteral("GLfMainForm");
const QString kVehicule = QStringLiteral("frmVehicule");

void aucunChoix(int message)
{
    OrvMesgBox(QStringLiteral("\r\n") + Msg(message), 48, Msg(2));
}
} // namespace

frmCopier::frmCopier(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCopier"));
    setWindowTitle(QStringLiteral("Copie des frais périodiques"));
    appliqueFondFenetre(this);
    setFixedSize(px(4455), py(6255));

    Label1 = new QLabel(QStringLiteral("Sélectionnez le véhicule source"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(120), py(120), px(4215), py(375));
    Label1->setWordWrap(true);
    lstVehicule = new QListWidget(this);
    lstVehicule->setObjectName(QStringLiteral("lstVehicule"));
    lstVehicule->setGeometry(px(120), py(600), px(4215), py(4740));
    lstVehicule->setSelectionMode(QAbstractItemView::SingleSelection);
    lstVehicule2 = new QListWidget(this);
    lstVehicule2->setObjectName(QStringLiteral("lstVehicule2"));
    // Both lists occupy the same rectangle, and Form_Activate() swaps them when several choices
    // are allowed. They are filled alike at load; the selection mode is what differs.
    lstVehicule2->setGeometry(lstVehicule->geometry());
    lstVehicule2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstVehicule2->hide();
    cmdValider = nouveauBouton(this, QStringLiteral("cmdValider"), QStringLiteral("Valider"));
    cmdValider->setGeometry(px(120), py(5640), px(1335), py(495));
    cmdAnnuler = nouveauBouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler"));
    cmdAnnuler->setGeometry(px(1560), py(5640), px(1335), py(495));
    cmdAide = nouveauBouton(this, QStringLiteral("cmdAide"), QStringLiteral("Aide"));
    cmdAide->setGeometry(px(3000), py(5640), px(1335), py(495));

    connect(cmdValider, &QPushButton::clicked, this, &frmCopier::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmCopier::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmCopier::cmdAide_Click);

    Form_Load();
}

void frmCopier::Form_Load()
{
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdValider, QStringLiteral("oui"));
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
    }
    RempliVehicules(lstVehicule, false);
    trieListe(lstVehicule);
    RempliVehicules(lstVehicule2, false);
    trieListe(lstVehicule2);
    TraduireFeuille(this);
}

int frmCopier::montreModal()
{
    Form_Activate();
    return Modal::exec(*this);
}

void frmCopier::Form_Activate()
{
    // The caller's name is taken here rather than in the constructor, because Tag is still empty
    // while the constructor runs.
    NomAppelant = Tag;
    if (NomAppelant == kVehicule) {
        lstVehicule->hide();
        lstVehicule2->show();
    }
}

void frmCopier::cmdValider_Click()
{
    if (NomAppelant == kEntretien || NomAppelant == kMain) {
        const QList<QListWidgetItem *> choisis = lstVehicule->selectedItems();
        const QString texte = choisis.isEmpty() ? QString() : choisis.front()->text();
        if (!texte.isEmpty())
            ecritTagFenetre(NomAppelant, texte);
        else
            aucunChoix(NomAppelant == kEntretien ? 64 : 178);
    } else if (NomAppelant == kVehicule) {
        QString reponse;
        for (int i = 0; i < lstVehicule2->count(); ++i) {
            if (lstVehicule2->item(i)->isSelected())
                reponse += lstVehicule2->item(i)->text() + QLatin1Char('|');
        }
        if (!reponse.isEmpty())
            ecritTagFenetre(NomAppelant, reponse);
        else
            aucunChoix(846);
    }
    // The window closes after a notice too, with the caller's tag left as it was, so a caller
    // tells a missing answer by the tag and not by the dialog result.
    accept();
}

void frmCopier::cmdAnnuler_Click()
{
    // For frmVehicule the tag is not emptied on cancel; that caller clears its own Tag before
    // opening this window, or an earlier answer would be taken for a new one.
    if (NomAppelant == kEntretien || NomAppelant == kMain)
        ecritTagFenetre(NomAppelant, QString());
    reject();
}

void frmCopier::cmdAide_Click()
{
    if (NomAppelant == kEntretien || NomAppelant == kMain)
        CHelp().Show(appHelpFile, QString(), 10021);
}
