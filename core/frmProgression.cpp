#include "core/frmProgression.h"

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
    setFixedSize(px(5775), px(1110));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(px(120), px(240), px(5520), px(300));
    cmdAnnuler = new ZebButton6(QStringLiteral("Annuler"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    cmdAnnuler->setGeometry(px(2220), px(600), px(1335), px(375));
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
    OrvMesgBox(Msg(672), 36, QStringLiteral("Message"), 0, QString());
    if (GLReponseMsgBox == 6)
        GLAnnulerProgression = -1;
}
