/*
 * Shows a frameless progress window whose cancel button only raises a flag. Creating the window
 * resets GLAnnulerProgression to 0, a confirmed cancel sets it to -1, and the computation must
 * watch it and stop by itself.
 */
#include "core/frmProgression.h"

#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"

#include <QLabel>

frmProgression::frmProgression(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmProgression"));
    appliqueFondFenetre(this);
    setFixedSize(px(5775), py(1110));

    Label1 = etiquette(this, "Label1", QString(), 120, 240, 5520, 300);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 2220, 600, 1335, 375);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmProgression::cmdAnnuler_Click);

    Form_Load();
}

void frmProgression::Form_Load()
{
    if (GLChargeImageBouton)
        ChargeImageBouton(cmdAnnuler, QStringLiteral("non"));
    TraduireFeuille(this);
    GLAnnulerProgression = 0;
}

void frmProgression::cmdAnnuler_Click()
{
    // 36 is 32 for the question icon plus 4 for Oui and Non. Only Oui answers 6, so Non or Escape
    // leaves the flag as it was.
    OrvMesgBox(Msg(672), 36, QStringLiteral("Message"), 0, QString());
    if (GLReponseMsgBox == 6)
        GLAnnulerProgression = -1;
}
