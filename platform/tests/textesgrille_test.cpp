#include "platform/TextesGrille.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

QImage dessin(qreal ratio, const QFont &police, const std::function<void(QPainter &)> &trace)
{
    QImage image(QSize(120, 30) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 120, 30));
    painter.setFont(police);
    painter.setPen(Qt::darkBlue);
    trace(painter);
    return image;
}

} // namespace

// A text drawn from the kept layout, in any alignment and however it fits its
// cell, shows the very pixels the painter's own drawText gives; so does a text
// the grid leaves to the painter (read right to left, with a tab) and any text
// on a painter that scales.
TEST(TextesGrille, DrawsEveryTextAsThePainterDoes)
{
    const QStringList textes = {
        QStringLiteral("1 234,56"),
        QStringLiteral("1\u202F234,56"),
        QStringLiteral("12,5\u00A0€"),
        QStringLiteral("(1 250)"),
        QStringLiteral("12/03/2024"),
        QStringLiteral("Véhicule 3 (AB-3)"),
        QStringLiteral("W"),
        QStringLiteral(" blancs autour  "),
        QStringLiteral("Un commentaire bien plus long que la cellule"),
        QStringLiteral("שלום"),
        QStringLiteral("a\tb"),
    };
    const Qt::Alignment horizontales[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment verticales[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const QRect cellules[] = {QRect(3, 2, 9, 13), QRect(10, 4, 61, 16), QRect(0, 0, 118, 25)};
    for (const qreal ratio : {1.0, 2.0}) {
        for (const bool gras : {false, true}) {
            QFont police(QStringLiteral("Arial"));
            police.setPointSizeF(8);
            police.setBold(gras);
            TextesGrille textes_;
            for (const QString &texte : textes) {
                for (const Qt::Alignment h : horizontales) {
                    for (const Qt::Alignment v : verticales) {
                        for (const QRect &cellule : cellules) {
                            const QImage attendue = dessin(ratio, police, [&](QPainter &p) {
                                p.drawText(cellule, static_cast<int>(h | v | Qt::TextSingleLine), texte);
                            });
                            // Seen, then kept, then drawn from what was kept.
                            for (int fois = 1; fois <= 3; ++fois)
                                ASSERT_EQ(dessin(ratio, police,
                                                 [&](QPainter &p) { textes_.dessine(p, cellule, h | v, texte); }),
                                          attendue)
                                    << texte.toStdString() << " " << h << " " << v << " " << cellule.width() << " x"
                                    << ratio << " gras " << gras << " fois " << fois;
                        }
                    }
                }
            }
        }
    }
}
