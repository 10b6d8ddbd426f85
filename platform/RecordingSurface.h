#pragma once

#include "platform/DrawSurface.h"

#include <QImage>

// A drawing surface of a given size in twips that keeps the statements it
// received (calls) beside the picture they make: chart routines are tested
// on it as they draw on the screen or on paper, without a window or printer.
class RecordingSurface : public DrawSurface
{
public:
    explicit RecordingSurface(double widthTwips = 7215, double heightTwips = 6735);

    std::vector<DrawCall> calls;
    const QImage &image() const { return m_image; }

    // A text as a reader sees it: its words and the box they cover, in twips
    // from the surface's top left corner.
    struct TexteDessine
    {
        QRectF rect;
        QString texte;
    };
    std::vector<TexteDessine> textes() const;
    // The whole surface, in the same twips.
    QRectF cadre() const;
    // Forgets the statements and clears the picture.
    void Cls();

protected:
    QSizeF surfaceTwips() const override;
    double dotsPerTwip() const override;
    const QPaintDevice *measuringDevice() const override;
    void paint(const std::function<void(QPainter &)> &draw) override;

private:
    QImage m_image;
};
