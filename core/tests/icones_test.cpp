/*
 * Checks where icons come from and how buttons and message boxes show them. sourceIcone names the
 * origin of an icon, a "theme:" entry or one of the program's own drawings, icone gives the
 * matching QIcon, and ChargeImageBouton hands it to a button when GLCheminProgramme holds no
 * picture file for it. The icon theme, GLCheminProgramme and GLChargeImageBouton belong to the
 * whole process, so the fixture and the tests save them and put them back. Whether a button shows
 * its icon depends on its size, so it is drawn with grab() before being asked.
 */
#include "core/GLFichier.h"
#include "core/Icones.h"
#include "core/Settings.h"
#include "core/frmORVMsgBox.h"
#include "platform/ZebButton6.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A drawn picture: opaque pixels in more than one colour (a blank or
// single-colour square is no picture).
bool estDessinee(const QIcon &icone)
{
    const QImage image = icone.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
    // A null icon ends here, so an unknown name counts as not drawn.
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
    // Of up to 22 x 22 = 484 pixels, at least 21 must be more than half opaque, with two different
    // values among them.
    return opaques > 20 && couleurs.size() > 1;
}

// The theme is process-wide: each test leaves it as it found it.
class Icones : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before the state is saved; otherwise TearDown would bring back the theme from
        // before this preparation.
        prepareThemeIcones();
        theme = QIcon::themeName();
        secours = QIcon::fallbackThemeName();
        chemins = QIcon::themeSearchPaths();
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(chemins);
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(secours);
    }
    QString theme;
    QString secours;
    QStringList chemins;
};

// An icon theme in dossier whose message icons are squares of one colour.
void ecritTheme(const QString &dossier, const QString &nom, const QColor &couleur)
{
    QDir(dossier).mkpath(nom + QStringLiteral("/scalable"));
    QFile index(dossier + QLatin1Char('/') + nom + QStringLiteral("/index.theme"));
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // Qt knows a theme by its index.theme and searches the folders listed under Directories. The
    // range from 8 to 512 lets the single 48-pixel picture serve the sizes a message box asks for.
    index.write("[Icon Theme]\nName=" + nom.toUtf8() +
                "\nDirectories=scalable\n\n[scalable]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    QImage carre(48, 48, QImage::Format_ARGB32);
    carre.fill(couleur);
    for (const char *icone : {"dialog-information", "dialog-question", "dialog-warning", "dialog-error"})
        ASSERT_TRUE(carre.save(dossier + QLatin1Char('/') + nom + QStringLiteral("/scalable/") +
                               QString::fromLatin1(icone) + QStringLiteral(".png")));
}

// One pixel is enough to tell the test themes apart, since their icons are plain squares.
QColor centre(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

TEST_F(Icones, EveryNameHasAThemeIconOrOneOfOurDrawings)
{
    // An empty list would skip the loop and let the test pass without checking a single icon.
    ASSERT_FALSE(nomsIcones().isEmpty());
    for (const QString &nom : nomsIcones()) {
        SCOPED_TRACE(nom.toStdString());
        const QString source = sourceIcone(nom);
        // The prefix "theme:" has six characters, hence mid(6) for the bare icon name.
        if (source.startsWith(QLatin1String("theme:")))
            EXPECT_TRUE(QIcon::hasThemeIcon(source.mid(6)));
        else
            EXPECT_EQ(source, dessinIcone(nom));
        // Our drawing exists and renders, whatever the theme holds.
        EXPECT_TRUE(QFile::exists(dessinIcone(nom)));
        EXPECT_TRUE(estDessinee(QIcon(dessinIcone(nom))));
        EXPECT_TRUE(estDessinee(icone(nom)));
    }
    // An unknown name gives a null icon and no source instead of an error.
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
    // Both names have to point to a theme that does not exist: with the first alone changed, the
    // fallback theme could still supply the icon.
    QIcon::setThemeName(QStringLiteral("ThemeAbsent"));
    QIcon::setFallbackThemeName(QStringLiteral("ThemeAbsent"));
    // The drawing's file name differs from the icon's: "sauver" is drawn by disquette.svg.
    EXPECT_EQ(sourceIcone(QStringLiteral("sauver")), QStringLiteral(":/icones/disquette.svg"));
    EXPECT_TRUE(estDessinee(icone(QStringLiteral("sauver"))));
    EXPECT_TRUE(estDessinee(icone(QStringLiteral("imprimer"))));
}

TEST_F(Icones, ButtonWithoutPictureFileKeepsItsCaptionAndShowsOurPicture)
{
    QTemporaryDir dossier;
    const QString avant = GLCheminProgramme;
    // The folder is empty, so no picture file is found and the buttons get icons instead.
    GLCheminProgramme = dossier.path();

    ZebButton6 large(QStringLiteral("Annuler"));
    large.resize(120, 33);
    ChargeImageBouton(&large, QStringLiteral("annuler"));
    EXPECT_EQ(large.Caption(), QStringLiteral("Annuler"));
    // The icon goes to CommandIcon and leaves Picture null: a picture from a file would take the
    // caption's place, while this one stands beside it.
    EXPECT_TRUE(large.Picture().isNull());
    EXPECT_TRUE(estDessinee(large.CommandIcon()));
    large.grab();
    EXPECT_TRUE(large.commandIconShown());
    EXPECT_FALSE(large.icon().isNull());

    // Too narrow for picture and caption: the caption stays whole.
    ZebButton6 etroit(QStringLiteral("Sélectionner tout"));
    // At 90 pixels the button has its icon but does not show it. Widened to 400 it shows it
    // without a second load, so the choice is made anew for the current width.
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
        // Three sizes and letters spaced to 120 % vary the caption's width, so a size hint built
        // on fixed figures would fail here.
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

    // No icon goes by the name "calendrier_plus": the button simply stays without one, and no
    // error is raised.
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
    // Set before the box is built, because the box gives its buttons their pictures on creation.
    // The block destroys this box before the setting changes below.
    GLChargeImageBouton = 1;
    {
        frmORVMsgBox boite;
        for (const auto &[bouton, nom] : {std::pair{boite.cmdOK, "oui"}, {boite.cmdAnnuler, "annuler"}}) {
            bouton->resize(120, 33);
            bouton->grab();
            EXPECT_TRUE(bouton->commandIconShown()) << nom;
            // Comparing the pixels proves that it is the right icon and not just some icon.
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

// The icons are looked up once, yet a box built after the theme changed shows
// the icons the style gives for the new theme: its own when the theme has none.
TEST_F(Icones, MessageBoxIconsFollowTheIconTheme)
{
    QTemporaryDir dossier;
    // A folder without index.theme is no theme for Qt, so this name provides no icons at all.
    QDir(dossier.path()).mkpath(QStringLiteral("EssaiVide"));
    ecritTheme(dossier.path(), QStringLiteral("EssaiRouge"), Qt::red);
    ecritTheme(dossier.path(), QStringLiteral("EssaiBleu"), Qt::blue);
    QIcon::setThemeSearchPaths(QStringList{dossier.path()} + chemins);
    // An existing fallback theme could fill in for EssaiVide and hide the style's own icons.
    QIcon::setFallbackThemeName(QStringLiteral("ThemeAbsent"));
    // EssaiVide and EssaiRouge return after other themes, so an icon kept from an earlier round
    // would show up as a wrong colour.
    const std::pair<const char *, QColor> themes[] = {
        {"EssaiVide", {}}, {"EssaiRouge", Qt::red}, {"EssaiBleu", Qt::blue}, {"EssaiVide", {}}, {"EssaiRouge", Qt::red}};
    for (const auto &[nom, couleur] : themes) {
        SCOPED_TRACE(nom);
        QIcon::setThemeName(QString::fromLatin1(nom));
        frmORVMsgBox boite;
        for (const auto &[icone, quelle] : {std::pair{boite.picVbInformation, QStyle::SP_MessageBoxInformation},
                                            {boite.picVbQuestion, QStyle::SP_MessageBoxQuestion},
                                            {boite.picVbExclamation, QStyle::SP_MessageBoxWarning},
                                            {boite.picVbCritical, QStyle::SP_MessageBoxCritical}}) {
            SCOPED_TRACE(icone->objectName().toStdString());
            const QPixmap montree = icone->pixmap();
            EXPECT_EQ(montree.toImage(), boite.style()->standardIcon(quelle).pixmap(montree.size()).toImage());
            // An invalid colour marks the theme without icons, where it is enough that the middle
            // pixel is not the red of EssaiRouge.
            if (couleur.isValid())
                EXPECT_EQ(centre(montree), couleur);
            else
                EXPECT_NE(centre(montree), QColor(Qt::red));
        }
    }
}
