/*
 * Builds a dialog of two framed lists above a centred OK button. The constructor creates the
 * widgets, lays them out and runs Form_Load last. Since Form_Load empties both lists, a caller
 * adds its lines to the public list members after construction.
 */
#include "importexport/frmImportErreur.h"

#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/ZebButton6.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Installs a layout on the frame, so the frame must not have one yet: Qt keeps the first layout
// and ignores a second.
QListWidget *liste(QGroupBox *cadre, const char *name)
{
    auto *l = nomme(new QListWidget(cadre), name);
    l->setMinimumSize(px(8500), px(2200));
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(cadre);
    layout->addWidget(l);
    return l;
}

} // namespace

frmImportErreur::frmImportErreur(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmImportErreur"));
    setWindowTitle(QStringLiteral("Erreurs d'importation"));
    appliqueFondFenetre(this);

    fraErreur = nomme(new QGroupBox(QStringLiteral("Liste des erreurs"), this), "fraErreur");
    lstErreur = liste(fraErreur, "lstErreur");
    Frame1 = nomme(new QGroupBox(QStringLiteral("Liste des avertissements"), this), "Frame1");
    lstAvertissement = liste(Frame1, "lstAvertissement");
    cmdOK = nomme(new ZebButton6(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setMinimumSize(px(1335), px(495));
    // As the default button, OK also answers the Enter key.
    cmdOK->setDefault(true);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdOK);
    boutons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraErreur);
    layout->addWidget(Frame1);
    layout->addLayout(boutons);

    connect(cmdOK, &QPushButton::clicked, this, &frmImportErreur::cmdOK_Click);
    Form_Load();
}

// Uses both lists and cmdOK, so it can run only once the constructor has created them.
void frmImportErreur::Form_Load()
{
    lstErreur->clear();
    lstAvertissement->clear();
    if (GLChargeImageBouton)
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
    // Comes last, when the title and captions it works on are already set.
    TraduireFeuille(this);
}

void frmImportErreur::cmdOK_Click()
{
    accept();
}
