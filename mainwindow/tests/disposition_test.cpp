#include "FenetreFixture_test.h"
#include "mainwindow/BarreEtat.h"
#include "platform/Twips.h"

#include "platform/ZebButton6.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QTest>

// The notebook and its grid follow the window: at the size a restart gives
// it, and after every resize, the grid reaches down to the notebook's bottom
// and its last row shows whole above the horizontal scroll bar.
TEST_F(FenetreTest, LeClasseurEtLaGrilleSuiventLaFenetre)
{
    donnees();
    RefreshGrille(-1);
    for (const QSize taille : {QSize(1200, 900), QSize(900, 650), QSize(1280, 1000)}) {
        SCOPED_TRACE(taille.width());
        fenetre->resize(taille);
        fenetre->show();
        QApplication::processEvents();
        FlexGrid *grille = fenetre->MSFlexGridCarnet;
        const QRect page = fenetre->TabClasseur->currentWidget()->rect();
        const QRect zone = grille->geometry();
        EXPECT_GT(zone.height(), page.height() * 3 / 4);
        EXPECT_LE(zone.bottom(), page.bottom());
        EXPECT_LE(zone.right(), page.right());
    }
}

// At its smallest, the window still shows the whole display filter of the
// expense tab with its date range, the kind list and the refresh button.
TEST_F(FenetreTest, ALaTailleMinimaleLeFiltreResteEntier)
{
    fenetre->TabClasseur->setCurrentIndex(1);
    fenetre->cboAffichage->setCurrentIndex(2);
    fenetre->cboAffichage_click();
    fenetre->resize(fenetre->minimumSize());
    fenetre->show();
    QApplication::processEvents();
    const int largeur = fenetre->centralWidget()->width();
    EXPECT_LE(fenetre->cboAffichageDepenses->geometry().right(), largeur);
    EXPECT_LE(fenetre->cmdActualiserAffichage->geometry().right(), largeur);
}

// A row the search or go-to window shows is marked in the grid although
// the other window keeps the activation.
TEST_F(FenetreTest, LaLigneMontreeResteMarquee)
{
    donnees();
    RefreshGrille(-1);
    fenetre->resize(1000, 700);
    fenetre->show();
    QWidget recherche;
    recherche.show();
    recherche.activateWindow();
    QApplication::processEvents();

    montreCellule(-1, 2, 1);
    QApplication::processEvents();
    FlexGrid *grille = fenetre->MSFlexGridCarnet;
    const QImage image = grille->viewport()->grab().toImage();
    // A cell of the shown row other than the current one, and one of another row.
    const int y = [&] {
        int haut = 0;
        for (int r = 0; r < 2; ++r)
            haut += py(grille->RowHeight(r));
        return haut + py(grille->RowHeight(2)) / 2;
    }();
    // Just inside the odometer column: its figures stand on the right.
    const int x = [&] {
        int gauche = 0;
        for (int c = 0; c < 4; ++c)
            gauche += px(grille->ColWidth(c));
        return gauche + 3;
    }();
    const QColor marquee = image.pixelColor(x, y);
    const QColor autre = image.pixelColor(x, y + py(grille->RowHeight(2)));
    const QColor surlignage = grille->palette().color(QPalette::Highlight);
    const auto proche = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    EXPECT_TRUE(proche(marquee, surlignage)) << marquee.name().toStdString();
    EXPECT_FALSE(proche(autre, surlignage)) << autre.name().toStdString();
}

// While long work runs, its progress bar leaves the panels and the start of
// the information text readable.
TEST_F(FenetreTest, LaProgressionLaisseLesPanneauxLisibles)
{
    fenetre->resize(1100, 700);
    fenetre->show();
    QApplication::processEvents();
    fenetre->picProgress->show();
    fenetre->resize(1120, 700); // the bar takes its place with the window's
    QApplication::processEvents();
    const QRect barre = fenetre->picProgress->geometry();
    ASSERT_GT(barre.width(), 0);
    for (int panneau = 1; panneau < BarreEtat::kNbPanneaux; ++panneau) {
        QLabel *p = fenetre->StatusBar1->panel(panneau);
        const QRect zone(p->mapTo(fenetre.get(), QPoint(0, 0)), p->size());
        EXPECT_FALSE(barre.intersects(zone)) << panneau;
    }
    QLabel *information = fenetre->StatusBar1->panel(BarreEtat::kNbPanneaux);
    EXPECT_GE(barre.left(), information->mapTo(fenetre.get(), QPoint(0, 0)).x() + information->width() / 3);
}
