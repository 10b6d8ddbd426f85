#include "platform/Ecran.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QSize cadreConnu(const QWidget &w)
{
    return w.frameGeometry().size() - w.size();
}

bool sansCadre(const QWidget &w)
{
    const Qt::WindowType type = w.windowType();
    return !w.isWindow() || (w.windowFlags() & Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip ||
           type == Qt::SplashScreen;
}

} // namespace

QSize cadreFenetre(const QWidget &fenetre)
{
    if (sansCadre(fenetre))
        return QSize();
    if (const QSize cadre = cadreConnu(fenetre); !cadre.isNull())
        return cadre;
    for (const QWidget *autre : QApplication::topLevelWidgets())
        if (autre->isVisible() && !sansCadre(*autre))
            if (const QSize cadre = cadreConnu(*autre); !cadre.isNull())
                return cadre;
    // The borders and title bar Qt's dialogs assume when nothing tells them.
    return QSize(10, 40);
}

QSize placeSurEcran(const QWidget &fenetre)
{
    const QScreen *ecran = fenetre.screen();
    if (!ecran)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return ecran->availableGeometry().size() - cadreFenetre(fenetre);
}

void gardeSurEcran(QWidget &fenetre)
{
    // A place stored on a larger screen, or a window grown with the interface
    // font or a panel, must not leave part of the window out of reach.
    const QScreen *ecran = fenetre.screen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    const QSize cadre = cadreFenetre(fenetre);
    const QSize taille = fenetre.size().boundedTo(zone.size() - cadre);
    const QSize dehors = taille + cadre;
    // x() and y() are the frame's corner.
    const int gauche = std::clamp(fenetre.x(), zone.left(), std::max(zone.left(), zone.right() + 1 - dehors.width()));
    const int haut = std::clamp(fenetre.y(), zone.top(), std::max(zone.top(), zone.bottom() + 1 - dehors.height()));
    fenetre.resize(taille);
    fenetre.move(gauche, haut);
}
