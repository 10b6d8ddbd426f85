#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <Qt>

#include <optional>
#include <vector>

class QPainter;
class QRect;

// The texts a grid draws in its cells, kept laid out. A grid repainted (after
// a rebuild, a scroll back, a change of focus) draws the same texts again, and
// laying a text out, glyph by glyph, costs more than drawing its glyphs. A
// text is kept the second time it is drawn in a font: a row drawn once costs
// what it cost before.
//
// Each text is drawn exactly as QPainter::drawText(rect, alignment |
// Qt::TextSingleLine, text) draws it: placed, aligned and clipped to the rect
// alike, pixel for pixel. Where that cannot be vouched for (a painter that
// scales, a text read right to left, with control characters or with
// characters its font lacks) the painter draws the text itself.
class TextesGrille
{
public:
    void dessine(QPainter &painter, const QRect &rect, Qt::Alignment alignement, const QString &texte);
    // Whether the painter puts pixels where a drawing made without it puts
    // them: it only moves them, by whole pixels.
    static bool auPixel(const QPainter &painter);

private:
    struct Glyphes
    {
        QStaticText texte;
        qreal avance = 0;  // how far the text advances, its trailing blanks included
        qreal largeur = 0; // the width its glyphs cover
    };
    // A text seen once, then kept laid out or left to the painter for good.
    struct Entree
    {
        bool vue = false;
        bool refusee = false;
        std::optional<Glyphes> glyphes;
    };
    // The texts kept in one font, on a device of one resolution.
    struct Police
    {
        QFont police;
        int resolution = 0;
        qreal hauteur = 0;
        QHash<QString, Entree> entrees;
    };

    Police &police(const QPainter &painter);
    static std::optional<Glyphes> metEnPage(const QPainter &painter, const QString &texte);

    std::vector<Police> m_polices;
};
