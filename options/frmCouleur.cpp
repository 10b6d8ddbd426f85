/*
 * Lets the user pick graph colours and a line width on working copies held by the dialog, so the
 * global settings change on OK alone. The constructor builds the widgets and connects the clicks,
 * then Form_Load copies the globals into the members and paints the rows. A click on a row's label
 * passes the member's current colour through choisit, stores the result and repaints the row with
 * montre. cmdOk_Click writes the members back before accepting, while cancelling just drops them
 * with the dialog.
 */
#include "options/frmCouleur.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "options/LabelCliquable.h"
#include "options/Options.h"
#include "options/OutilsFenetres.h"
#include "platform/Modal.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"
#include "store/Tables.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Rows 0 to 10 of the trip types. It must not exceed the 11 entries of parcours, which is indexed
// by row in the click handler and in Form_Load.
constexpr int kParcoursMontres = 11;

// Makes a colour sample 3 pixels high. The background fill has to be on, because montre colours
// the sample through its palette's Window role and a plain child frame would otherwise not paint
// it.
QFrame *trait(QWidget *parent, const QString &nom)
{
    auto *ligne = nomme(new QFrame(parent), nom);
    ligne->setFixedSize(px(1200), 3);
    ligne->setAutoFillBackground(true);
    return ligne;
}

} // namespace

frmCouleur::frmCouleur(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCouleur"));
    setWindowTitle(QStringLiteral("Choix des couleurs"));
    appliqueFondFenetre(this);

    // Builds one row, label on the left and sample on the right. label and ligne are references to
    // the caller's pointers, so the call itself fills the member or array slot that later code
    // uses.
    auto rangee = [this](QGroupBox *cadre, QGridLayout *g, int r, const QString &nomLabel, const QString &nomLigne,
                         const QString &texte, LabelCliquable *&label, QFrame *&ligne) {
        label = nomme(new LabelCliquable(texte, cadre), nomLabel);
        label->setCursor(Qt::PointingHandCursor);
        ligne = trait(cadre, nomLigne);
        g->addWidget(label, r, 0);
        g->addWidget(ligne, r, 1, Qt::AlignVCenter);
    };

    Frame1 = nomme(new QGroupBox(QStringLiteral("Couleurs des véhicules Statistiques / Rapport"), this), "Frame1");
    auto *g1 = new QGridLayout(Frame1);
    for (int r = 0; r < kLignes; ++r)
        rangee(Frame1, g1, r, QStringLiteral("lblVehicule(%1)").arg(r), QStringLiteral("LineVehicule(%1)").arg(r),
               QStringLiteral("Véhicule %1").arg(r + 1), lblVehicule[r], LineVehicule[r]);
    Frame2 = nomme(new QGroupBox(QStringLiteral("Couleurs des graphiques du rapport"), this), "Frame2");
    auto *g2 = new QGridLayout(Frame2);
    rangee(Frame2, g2, 0, QStringLiteral("lblSomme"), QStringLiteral("LineSomme"),
           QStringLiteral("Graphique de la somme"), lblSomme, LineSomme);
    rangee(Frame2, g2, 1, QStringLiteral("lblMoyenne"), QStringLiteral("LineMoyenne"),
           QStringLiteral("Graphique de la moyenne"), lblMoyenne, LineMoyenne);
    Frame3 = nomme(new QGroupBox(QStringLiteral("Couleurs des parcours"), this), "Frame3");
    auto *g3 = new QGridLayout(Frame3);
    for (int r = 0; r < kLignes; ++r)
        rangee(Frame3, g3, r, QStringLiteral("lblParcours(%1)").arg(r), QStringLiteral("LineParcours(%1)").arg(r),
               r == 0 ? QStringLiteral("Parcours inconnu") : QStringLiteral("Parcours %1").arg(r), lblParcours[r],
               LineParcours[r]);
    Frame4 = nomme(new QGroupBox(QStringLiteral("Couleurs des graphiques des statistiques "), this), "Frame4");
    auto *g4 = new QGridLayout(Frame4);
    rangee(Frame4, g4, 0, QStringLiteral("lblMoyenneNormal"), QStringLiteral("LineMoyenneNormale"),
           QStringLiteral("Moyenne normale"), lblMoyenneNormal, LineMoyenneNormale);
    Frame5 = nomme(new QGroupBox(QStringLiteral("Taille des traits"), this), "Frame5");
    auto *g5 = new QGridLayout(Frame5);
    txtGraphiqueStandard = nomme(new QLineEdit(Frame5), "txtGraphiqueStandard");
    txtGraphiqueStandard->setFixedWidth(px(600));
    // The member is assigned before the filter goes in, since eventFilter compares the watched
    // object with it.
    txtGraphiqueStandard->installEventFilter(this);
    LineGraphiqueStandard = trait(Frame5, QStringLiteral("LineGraphiqueStandard"));
    g5->addWidget(nomme(new QLabel(QStringLiteral("Graphiques standards"), Frame5), "Label1"), 0, 0);
    g5->addWidget(txtGraphiqueStandard, 0, 1);
    g5->addWidget(LineGraphiqueStandard, 0, 2, Qt::AlignVCenter);

    // Only the vehicle slots there are and trip types 0 to 10 carry a colour.
    for (int r = NbMaxVehicules; r < kLignes; ++r) {
        lblVehicule[r]->hide();
        LineVehicule[r]->hide();
    }
    // The arrays have 16 slots but colours exist for 11 trip types, so rows 11 to 15 are built and
    // then hidden. Later loops can therefore run over all the slots without testing for null.
    for (int r = kParcoursMontres; r < kLignes; ++r) {
        lblParcours[r]->hide();
        LineParcours[r]->hide();
    }

    cmdOk = nomme(new ZebButton6(QStringLiteral("OK"), this), "cmdOk");
    cmdAnnuler = nomme(new ZebButton6(QStringLiteral("Annuler"), this), "cmdAnnuler");
    cmdAide = nomme(new ZebButton6(QStringLiteral("Aide"), this), "cmdAide");
    QHBoxLayout *boutons = rangeeBoutons({cmdOk, cmdAnnuler, cmdAide});
    auto *gauche = new QVBoxLayout;
    gauche->addWidget(Frame1);
    gauche->addWidget(Frame2);
    gauche->addWidget(Frame5);
    gauche->addStretch();
    auto *droite = new QVBoxLayout;
    droite->addWidget(Frame3);
    droite->addWidget(Frame4);
    droite->addStretch();
    auto *colonnes = new QHBoxLayout;
    colonnes->addLayout(gauche);
    colonnes->addLayout(droite);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(colonnes);
    principal->addLayout(boutons);
    // The window keeps following its layout's size hint, so it adapts when Form_Load later
    // replaces the row texts.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, &frmCouleur::cmdOk_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAide, &QPushButton::clicked, this, &frmCouleur::cmdAide_Click);
    for (int r = 0; r < kLignes; ++r) {
        connect(lblVehicule[r], &LabelCliquable::Click, this, [this, r] {
            // Vehicles count from 1 and rows from 0: row 2 edits vehicules[3]. Rows past
            // NbMaxVehicules are hidden, and the fallback to entry 1 keeps their index inside the
            // array.
            const int32_t c = choisit(vehicules[r + 1 <= NbMaxVehicules ? r + 1 : 1]);
            for (int i = 1; i <= NbMaxVehicules; ++i)
                if ((i - 1) % kLignes == r) {
                    vehicules[i] = c;
                    montre(lblVehicule[r], LineVehicule[r], c);
                }
        });
        if (r < kParcoursMontres)
            connect(lblParcours[r], &LabelCliquable::Click, this, [this, r] {
                parcours[r] = choisit(parcours[r]);
                montre(lblParcours[r], LineParcours[r], parcours[r]);
            });
    }
    // Pairs each curve's label with its sample and the member holding its colour. The handlers
    // below copy these pointers, so they stay valid after this local table is gone and for as long
    // as the dialog lives.
    const std::pair<LabelCliquable *, std::pair<QFrame *, int32_t *>> courbes[] = {
        {lblSomme, {LineSomme, &somme}},
        {lblMoyenne, {LineMoyenne, &moyenne}},
        {lblMoyenneNormal, {LineMoyenneNormale, &moyenneNormale}},
    };
    for (const auto &[label, cible] : courbes)
        connect(label, &LabelCliquable::Click, this, [this, label, cible] {
            *cible.second = choisit(*cible.second);
            montre(label, cible.first, *cible.second);
        });
    // Must come last: it writes to the labels, samples, buttons and width field created above.
    Form_Load();
}

void frmCouleur::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load"), [this] {
        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdOk, QStringLiteral("oui"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        }
        // Runs before the row texts are set below, so that the vehicle and trip names have the
        // last word.
        TraduireFeuille(this);
        somme = GLCouleurSomme;
        moyenne = GLCouleurMoyenne;
        moyenneNormale = GLCouleurMoyenneNormal;
        parcours = GLLesCouleursParcours;
        vehicules = GLLesCouleursVehicules;
        largeur = GLTailleTraitGraphiqueStandard;

        lblParcours[0]->setText(Msg(155));
        // Default texts first, for all 16 slots. The numbering differs: slot 3 reads trip 3 but
        // vehicle 4, as trip 0 is the unknown one and vehicles have no number 0.
        for (int r = 0; r < kLignes; ++r) {
            if (r > 0)
                lblParcours[r]->setText(Msg(13) + QString::number(r));
            lblVehicule[r]->setText(Msg(6) + QString::number(r + 1));
            lblParcours[r]->setToolTip(lblParcours[0]->toolTip());
            lblVehicule[r]->setToolTip(lblVehicule[0]->toolTip());
        }
        // A vehicle with a name replaces its default text with "name (registration)"; a blank name
        // leaves the numbered text in place.
        for (int i = 1; i <= NbMaxVehicules; ++i) {
            const int r = (i - 1) % kLignes;
            montre(lblVehicule[r], LineVehicule[r], vehicules[i]);
            const tVehicule &v = GLLesVehicules[i];
            if (!v.nom.trimmed().isEmpty())
                lblVehicule[r]->setText(v.nom.trimmed() + QStringLiteral(" (") + v.immatriculation.trimmed() +
                                        QLatin1Char(')'));
        }
        montre(lblSomme, LineSomme, somme);
        montre(lblMoyenne, LineMoyenne, moyenne);
        montre(lblMoyenneNormal, LineMoyenneNormale, moyenneNormale);
        // Trip 0 keeps the text of message 155 even if its type has a name, hence the test on r.
        for (int r = 0; r < kParcoursMontres; ++r) {
            montre(lblParcours[r], LineParcours[r], parcours[r]);
            if (r > 0 && !GLLesTypesParcours[r].nom.trimmed().isEmpty())
                lblParcours[r]->setText(GLLesTypesParcours[r].nom.trimmed());
        }
        txtGraphiqueStandard->setText(QString::number(GLTailleTraitGraphiqueStandard));
        // Setting the text by program raises no focus event, so the check is called by hand to
        // give the sample its height.
        txtGraphiqueStandard_LostFocus();
    });
}

// Shows one colour in both places, as the label's text and as the sample's fill.
void frmCouleur::montre(LabelCliquable *label, QFrame *ligne, int32_t couleur)
{
    couleurTexte(label, couleur);
    QPalette pl = ligne->palette();
    pl.setColor(QPalette::Window, VbColor::toQColor(couleur));
    ligne->setPalette(pl);
}

// A VbError from the colour choice gives back the colour passed in, so callers can assign the
// result without testing for a cancel.
int32_t frmCouleur::choisit(int32_t couleur)
{
    try {
        return Modal::colourChoice(this, couleur);
    } catch (const VbError &) {
        return couleur;
    }
}

void frmCouleur::txtGraphiqueStandard_LostFocus()
{
    // A separate variable, so a refused text leaves largeur at the last accepted width. With 2
    // accepted and then a refused entry, OK still stores 2.
    int16_t valeur = 0;
    if (!controleTailleTrait(txtGraphiqueStandard->text(), valeur)) {
        OrvMesgBox(Msg(507), 48, Msg(39));
        return;
    }
    largeur = valeur;
    // The sample takes the chosen width as its height in pixels, replacing the 3 set by trait.
    LineGraphiqueStandard->setFixedHeight(largeur);
}

// Runs the width check when the field loses focus, then passes the event on, so the field still
// does its own focus handling.
bool frmCouleur::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtGraphiqueStandard && event->type() == QEvent::FocusOut)
        txtGraphiqueStandard_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void frmCouleur::cmdOk_Click()
{
    GLCouleurSomme = somme;
    GLCouleurMoyenne = moyenne;
    GLCouleurMoyenneNormal = moyenneNormale;
    GLLesCouleursParcours = parcours;
    // Copied one by one from 1, which leaves entry 0 of the global array as it was.
    for (int i = 1; i <= NbMaxVehicules; ++i)
        GLLesCouleursVehicules[i] = vehicules[i];
    GLTailleTraitGraphiqueStandard = largeur;
    accept();
}

void frmCouleur::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10022);
}

// True means OK was pressed, even if no colour was changed; by then the globals are already
// written.
bool choisitCouleurs(QWidget *parent)
{
    frmCouleur fenetre(parent);
    return Modal::exec(fenetre) == QDialog::Accepted;
}
