// The pictures of the main window's toolbar and menus: every key and every
// entry with a picture number shows a theme icon or one of our drawings.
#include "FenetreFixture_test.h"

#include "core/Icones.h"
#include "mainwindow/IconesXP.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

namespace {
// Reduces an icon to the bytes of its 22 by 22 rendering, because QIcon has no equality operator.
// Two icons count as the same picture when these bytes match.
QByteArray empreinte(const QIcon &icone)
{
    // The fixed format gives four bytes per pixel whatever the source image used, so equal
    // pictures compare equal byte for byte.
    const QImage image = icone.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
    // This constructor copies the pixels, so the result outlives the local image.
    return QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

// The images of every picture that the program knows.
QSet<QByteArray> imagesConnues()
{
    // Pictures that render alike share one entry, so a match in this set proves that a picture is
    // known, not which name it has.
    QSet<QByteArray> images;
    for (const QString &nom : nomsIcones())
        images.insert(empreinte(icone(nom)));
    return images;
}
} // namespace

TEST(IconesXP, EveryNumberHasAPictureOfItsName)
{
    const QList<int> numeros = numerosIconesXP();
    // With an empty list the loop below would pass without checking a number.
    ASSERT_FALSE(numeros.isEmpty());
    for (int numero : numeros) {
        SCOPED_TRACE(numero);
        const QString nom = nomIconeXP(numero);
        EXPECT_FALSE(sourceIcone(nom).isEmpty());
        EXPECT_EQ(empreinte(iconeXP(numero)), empreinte(icone(nom)));
    }
    // A number without a picture must give a null icon, not a substitute.
    EXPECT_TRUE(iconeXP(15).isNull());
}

TEST_F(FenetreTest, ToolbarKeysAndMenuEntriesShowKnownPictures)
{
    const QSet<QByteArray> connues = imagesConnues();
    int touches = 0;
    for (QAction *action : fenetre->Toolbar1->actions()) {
        // Separators are actions of the toolbar too, but they carry no picture and stay out of the
        // count.
        if (action->isSeparator())
            continue;
        ++touches;
        SCOPED_TRACE(action->objectName().toStdString());
        ASSERT_FALSE(action->icon().isNull());
        EXPECT_TRUE(connues.contains(empreinte(action->icon())));
    }
    EXPECT_EQ(touches, 22);

    // The entries that carry a picture.
    const QStringList entrees =
        QStringLiteral("mnuNouvelle_base mnuOuvrir_base mnuFusionner mnuRestaure mnuEnregistrer_base mnuOptions "
                       "mnuProprietes mnuModifier mnuMise_en_page mnuImprimer mnuImporter mnuQuitter "
                       "mnuSupprimerArchive mnuSupprimer mnuBlocNotes mnuAide mnuVerificationVersion mnuPays "
                       "mnuCartePleins mnuNouveauPlein mnuIncererPlein mnuAbout mnuRechercher mnuStatistiques "
                       "mnuSynthese mnuRapport mnuFrais mnuVehicule mnuCopier mnuReparation mnuIncererDepense "
                       "mnuMonnaie mnuControleEntretiens mnuEnregistrer_base_sous mnuImprimerTableau "
                       "mnuRapportGeneral mnuAller_a mnuInconnu mnuCarburant mnuVille mnGroupe mnuParcours "
                       "mnuMiseAJour mnuRecette mnuIncererRecette mnuChamps mnuPeriodicite mnuCuve "
                       "mnuCuveRemplissage mnuNiveauCuve mnuRegistre mnuFAQ mnuReporterBug")
            .split(QLatin1Char(' '));
    for (const QString &nom : entrees) {
        SCOPED_TRACE(nom.toStdString());
        auto *action = fenetre->findChild<QAction *>(nom);
        // The lookup goes by object name, so a renamed entry stops the test here, before the
        // pointer is used.
        ASSERT_NE(action, nullptr);
        ASSERT_FALSE(action->icon().isNull());
        EXPECT_TRUE(connues.contains(empreinte(action->icon())));
    }
    EXPECT_TRUE(connues.contains(empreinte(fenetre->mnuArchive->icon())));
}
