#include "core/Controles.h"
#include "datecombo/ZebCbDate.h"
#include "platform/ZebButton6.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

// Every window is laid out through these: a wrong name hides a control from
// its translation and a wrong default size moves every button of the program.
TEST(Controles, NommentEtPlacentEnTwips)
{
    QWidget fenetre;
    struct Cas
    {
        QWidget *control;
        const char *nom;
        QRect attendu;
    };
    const Cas cas[] = {
        {bouton(&fenetre, "cmdOK", QStringLiteral("OK"), 120, 3840), "cmdOK", {8, 256, 89, 33}},
        {bouton(&fenetre, "cmdAide", QStringLiteral("Aide"), 4433, 3000, 1215, 375), "cmdAide", {296, 200, 81, 25}},
        {boite(&fenetre, "txtNom", 1920, 360, 3135), "txtNom", {128, 24, 209, 19}},
        {boite(&fenetre, "txtChamp(0)", 2880, 240, 2535, 315), "txtChamp(0)", {192, 16, 169, 21}},
        {etiquette(&fenetre, "Label1", QStringLiteral("Rechercher:"), 120, 120, 1215, 255), "Label1", {8, 8, 81, 17}},
        {place(new QGroupBox(&fenetre), "Frame1", 240, 720, 2340, 1095), "Frame1", {16, 48, 156, 73}},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(c.control->objectName(), QLatin1String(c.nom));
        EXPECT_EQ(c.control->geometry(), c.attendu) << c.nom;
        EXPECT_EQ(c.control->parentWidget(), &fenetre) << c.nom;
    }
    EXPECT_EQ(qobject_cast<ZebButton6 *>(cas[0].control)->text(), QStringLiteral("OK"));
}

TEST(Controles, EtiquetteALaTailleDeSonTexte)
{
    QWidget fenetre;
    QLabel *court = etiquette(&fenetre, QStringLiteral("lblUnite(%1)").arg(2), QStringLiteral("l"), 3240, 2340);
    QLabel *longue = etiquette(&fenetre, "lblLong", QStringLiteral("Niveau d'alerte de la cuve:"), 3240, 2340);
    EXPECT_EQ(court->objectName(), QStringLiteral("lblUnite(2)"));
    EXPECT_EQ(court->pos(), QPoint(216, 156));
    EXPECT_EQ(court->size(), court->sizeHint());
    EXPECT_EQ(longue->size(), longue->sizeHint());
    EXPECT_GT(longue->width(), court->width());
    EXPECT_EQ(longue->text(), QStringLiteral("Niveau d'alerte de la cuve:"));
}

TEST(Controles, UneFenetreDeSaisiePrendSonCadreSonFondEtSaPolice)
{
    for (const Qt::WindowFlags cadre : {kCadreFixe, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint}) {
        QDialog fenetre;
        prepareFenetre(&fenetre, "frmEssai", QStringLiteral("Essai"), cadre);
        EXPECT_EQ(fenetre.objectName(), QStringLiteral("frmEssai"));
        EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Essai"));
        EXPECT_EQ(fenetre.windowFlags() & cadre, cadre);
        EXPECT_TRUE(fenetre.autoFillBackground());
        EXPECT_EQ(fenetre.palette().color(QPalette::Window), QColor(198, 199, 215));
        EXPECT_EQ(fenetre.palette().color(QPalette::Button), QColor(198, 199, 215));
        EXPECT_EQ(fenetre.font().pointSizeF(), 8);
    }
}

TEST(Controles, UnControleDateVientDuRegistreOuDeLaClasseLiee)
{
    QWidget fenetre;
    ZebCbDate *date = creeControleDate(&fenetre);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->parentWidget(), &fenetre);
    EXPECT_EQ(fenetre.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
}
