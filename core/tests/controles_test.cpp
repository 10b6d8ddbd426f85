/*
 * Checks the helpers that create, name and place controls, prepare a window's look and create the
 * date control. The windows are built but never shown; each test reads back names, geometry,
 * palette or parentage. Expected positions go through the same px and py conversion as the
 * helpers' twips, so they do not depend on the screen's resolution.
 */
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
    // Calls that leave out a size check the defaults: 1335 by 495 for a button and 285 high for an
    // input box. The others check that a given size replaces them.
    const Cas cas[] = {
        {bouton(&fenetre, "cmdOK", QStringLiteral("OK"), 120, 3840), "cmdOK", {px(120), py(3840), px(1335), py(495)}},
        {bouton(&fenetre, "cmdAide", QStringLiteral("Aide"), 4433, 3000, 1215, 375), "cmdAide", {px(4433), py(3000), px(1215), py(375)}},
        {boite(&fenetre, "txtNom", 1920, 360, 3135), "txtNom", {px(1920), py(360), px(3135), py(285)}},
        {boite(&fenetre, "txtChamp(0)", 2880, 240, 2535, 315), "txtChamp(0)", {px(2880), py(240), px(2535), py(315)}},
        {etiquette(&fenetre, "Label1", QStringLiteral("Rechercher:"), 120, 120, 1215, 255), "Label1", {px(120), py(120), px(1215), py(255)}},
        {place(new QGroupBox(&fenetre), "Frame1", 240, 720, 2340, 1095), "Frame1", {px(240), py(720), px(2340), py(1095)}},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(c.control->objectName(), QLatin1String(c.nom));
        EXPECT_EQ(c.control->geometry(), c.attendu) << c.nom;
        // The parent also deletes the control, so one without it would leak.
        EXPECT_EQ(c.control->parentWidget(), &fenetre) << c.nom;
    }
    // Relies on the OK button staying first in the table.
    EXPECT_EQ(qobject_cast<ZebButton6 *>(cas[0].control)->text(), QStringLiteral("OK"));
}

TEST(Controles, EtiquetteALaTailleDeSonTexte)
{
    QWidget fenetre;
    // Covers a name built at run time; the next label covers a literal one.
    QLabel *court = etiquette(&fenetre, QStringLiteral("lblUnite(%1)").arg(2), QStringLiteral("l"), 3240, 2340);
    QLabel *longue = etiquette(&fenetre, "lblLong", QStringLiteral("Niveau d'alerte de la cuve:"), 3240, 2340);
    EXPECT_EQ(court->objectName(), QStringLiteral("lblUnite(2)"));
    EXPECT_EQ(court->pos(), QPoint(px(3240), py(2340)));
    // With no size given, the label takes exactly the size its text asks for.
    EXPECT_EQ(court->size(), court->sizeHint());
    EXPECT_EQ(longue->size(), longue->sizeHint());
    // Rules out one fixed size for every label.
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
        // Masked with the requested flags, because Qt may add others of its own.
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
    // Exactly one direct child: the date control itself, with no container or spare control left
    // beside it.
    EXPECT_EQ(fenetre.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
}
