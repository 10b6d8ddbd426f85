#include "core/GLFichier.h"
#include "core/Icones.h"
#include "core/Settings.h"
#include "core/frmORVMsgBox.h"
#include "platform/ZebButton6.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A drawn picture: opaque pixels in more than one colour (a blank or
// single-colour square is no picture).
bool estDessinee(const QIcon &icone)
{
    const QImage image = icone.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    QSet<QRgb> couleurs;
    int opaques = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 128) {
                ++opaques;
                couleurs.insert(p);
            }
        }
    }
    return opaques > 20 && couleurs.size() > 1;
}

// The theme is process-wide: each test leaves it as it found it.
class Icones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepareThemeIcones();
        theme = QIcon::themeName();
        secours = QIcon::fallbackThemeName();
    }
    void TearDown() override
    {
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(secours);
    }
    QString theme;
    QString secours;
};
} // namespace

TEST_F(Icones, EveryNameHasAThemeIconOrOneOfOurDrawings)
{
    ASSERT_FALSE(nomsIcones().isEmpty());
    for (const QString &nom : nomsIcones()) {
        SCOPED_TRACE(nom.toStdString());
        const QString source = sourceIcone(nom);
        if (source.startsWith(QLatin1String("theme:")))
            EXPECT_TRUE(QIcon::hasThemeIcon(source.mid(6)));
        else
            EXPECT_EQ(source, dessinIcone(nom));
        // Our drawing exists and renders, whatever the theme holds.
        EXPECT_TRUE(QFile::exists(dessinIcone(nom)));
        EXPECT_TRUE(estDessinee(QIcon(dessinIcone(nom))));
        EXPECT_TRUE(estDessinee(icone(nom)));
    }
    EXPECT_TRUE(icone(QStringLiteral("pas_une_image")).isNull());
    EXPECT_TRUE(sourceIcone(QStringLiteral("pas_une_image")).isEmpty());
}

TEST_F(Icones, StandardCommandsComeFromTheInstalledTheme)
{
    // The theme that the installation script provides, found without a desktop.
    for (const char *nom : {"nouveau", "ouvrir", "sauver", "imprimer", "rechercher", "aide"})
        EXPECT_TRUE(sourceIcone(QString::fromLatin1(nom)).startsWith(QLatin1String("theme:"))) << nom;
    EXPECT_EQ(sourceIcone(QStringLiteral("plein")), QStringLiteral(":/icones/plein.svg"));
}

TEST_F(Icones, AMissingThemeFallsBackOnOurDrawings)
{
    QIcon::setThemeName(QStringLiteral("ThemeAbsent"));
    QIcon::setFallbackThemeName(QStringLiteral("ThemeAbsent"));
    EXPECT_EQ(sourceIcone(QStringLiteral("sauver")), QStringLiteral(":/icones/disquette.svg"));
    EXPECT_TRUE(estDessinee(icone(QStringLiteral("sauver"))));
    EXPECT_TRUE(estDessinee(icone(QStringLiteral("imprimer"))));
}

TEST_F(Icones, ButtonWithoutPictureFileKeepsItsCaptionAndShowsOurPicture)
{
    QTemporaryDir dossier;
    const QString avant = GLCheminProgramme;
    GLCheminProgramme = dossier.path();

    ZebButton6 large(QStringLiteral("Annuler"));
    large.resize(120, 33);
    ChargeImageBouton(&large, QStringLiteral("annuler"));
    EXPECT_EQ(large.Caption(), QStringLiteral("Annuler"));
    EXPECT_TRUE(large.Picture().isNull());
    EXPECT_TRUE(estDessinee(large.CommandIcon()));
    large.grab();
    EXPECT_TRUE(large.commandIconShown());
    EXPECT_FALSE(large.icon().isNull());

    // Too narrow for picture and caption: the caption stays whole.
    ZebButton6 etroit(QStringLiteral("Sélectionner tout"));
    etroit.resize(90, 33);
    ChargeImageBouton(&etroit, QStringLiteral("oui"));
    etroit.grab();
    EXPECT_FALSE(etroit.commandIconShown());
    EXPECT_TRUE(etroit.icon().isNull());
    etroit.resize(400, 33);
    etroit.grab();
    EXPECT_TRUE(etroit.commandIconShown());

    // A button without caption shows its picture as soon as the picture fits.
    ZebButton6 carre;
    carre.resize(25, 25);
    ChargeImageBouton(&carre, QStringLiteral("actualiser"));
    carre.grab();
    EXPECT_TRUE(carre.commandIconShown());

    // A button sized by its layout is given room for picture and caption,
    // whatever the width of the font that the machine gives for Arial.
    for (const int pixels : {9, 11, 16}) {
        QWidget fenetre;
        auto *range = new QHBoxLayout(&fenetre);
        auto *appliquer = new ZebButton6(QStringLiteral("Appliquer les changements"), &fenetre);
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPixelSize(pixels);
        large.setLetterSpacing(QFont::PercentageSpacing, 120);
        appliquer->setFont(large);
        range->addWidget(appliquer);
        range->addStretch();
        ChargeImageBouton(appliquer, QStringLiteral("appliquer"));
        fenetre.resize(fenetre.sizeHint().width() + 10, 60);
        fenetre.grab();
        EXPECT_TRUE(appliquer->commandIconShown()) << pixels;
        // Showing the picture does not make the layout take the room away again.
        fenetre.layout()->activate();
        fenetre.grab();
        EXPECT_TRUE(appliquer->commandIconShown()) << pixels;
        EXPECT_GE(appliquer->width(), appliquer->sizeHint().width()) << pixels;
    }

    ZebButton6 inconnu(QStringLiteral("+"));
    ChargeImageBouton(&inconnu, QStringLiteral("calendrier_plus"));
    EXPECT_TRUE(inconnu.CommandIcon().isNull());
    GLCheminProgramme = avant;
}

TEST_F(Icones, MessageBoxButtonsShowTheirPictures)
{
    QTemporaryDir dossier;
    const QString avant = GLCheminProgramme;
    const auto images = GLChargeImageBouton;
    GLCheminProgramme = dossier.path();
    GLChargeImageBouton = 1;
    {
        frmORVMsgBox boite;
        for (const auto &[bouton, nom] : {std::pair{boite.cmdOK, "oui"}, {boite.cmdAnnuler, "annuler"}}) {
            bouton->resize(120, 33);
            bouton->grab();
            EXPECT_TRUE(bouton->commandIconShown()) << nom;
            EXPECT_EQ(bouton->CommandIcon().pixmap(22).toImage(), icone(QString::fromLatin1(nom)).pixmap(22).toImage());
        }
    }
    // Pictures switched off in the options: captions only.
    GLChargeImageBouton = 0;
    {
        frmORVMsgBox boite;
        EXPECT_TRUE(boite.cmdOK->CommandIcon().isNull());
    }
    GLChargeImageBouton = images;
    GLCheminProgramme = avant;
}
