#include "platform/TextesGrille.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace {

// Texts kept per font, and fonts kept: enough for the rows of a few screens
// in a grid's plain and bold fonts.
constexpr qsizetype kTextesRetenus = 4096;
constexpr std::size_t kPolicesRetenues = 4;

// Whether the text lays out on one line, left to right, in the font's own
// glyphs: its line then has the font's height, and QStaticText lays it out as
// the painter's drawText does.
bool texteSimple(const QString &texte, const QFontMetricsF &metriques)
{
    for (const QChar c : texte) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c.isSurrogate())
            return false;
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirNSM:
        case QChar::DirBN:
        case QChar::DirWS:
        case QChar::DirON:
            break;
        default:
            return false;
        }
        if (!metriques.inFont(c))
            return false;
    }
    return true;
}

} // namespace

bool TextesGrille::auPixel(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

TextesGrille::Police &TextesGrille::police(const QPainter &painter)
{
    const QFont &font = painter.font();
    const int resolution = painter.device()->logicalDpiY();
    for (Police &p : m_polices)
        if (p.resolution == resolution && p.police == font)
            return p;
    if (m_polices.size() == kPolicesRetenues)
        m_polices.erase(m_polices.begin());
    Police &p = m_polices.emplace_back();
    p.police = font;
    p.resolution = resolution;
    p.hauteur = QFontMetricsF(font, painter.device()).height();
    return p;
}

std::optional<TextesGrille::Glyphes> TextesGrille::metEnPage(const QPainter &painter, const QString &texte)
{
    const QFontMetricsF metriques(painter.font(), painter.device());
    if (!texteSimple(texte, metriques))
        return std::nullopt;
    Glyphes g;
    g.texte.setText(texte);
    g.texte.setTextFormat(Qt::PlainText);
    g.texte.prepare(QTransform(), painter.font());
    g.avance = metriques.horizontalAdvance(texte);
    g.largeur = g.texte.size().width();
    return g;
}

void TextesGrille::dessine(QPainter &painter, const QRect &rect, Qt::Alignment alignement, const QString &texte)
{
    const auto dessinParLePeintre = [&] {
        painter.drawText(rect, static_cast<int>(alignement | Qt::TextSingleLine), texte);
    };
    if (!auPixel(painter))
        return dessinParLePeintre();
    Police &p = police(painter);
    Entree *entree = nullptr;
    if (const auto it = p.entrees.find(texte); it != p.entrees.end()) {
        entree = &*it;
    } else {
        if (p.entrees.size() >= kTextesRetenus)
            p.entrees.clear();
        entree = &p.entrees[texte];
    }
    if (!entree->vue || entree->refusee) {
        entree->vue = true;
        return dessinParLePeintre();
    }
    if (!entree->glyphes) {
        entree->glyphes = metEnPage(painter, texte);
        entree->refusee = !entree->glyphes;
        if (entree->refusee)
            return dessinParLePeintre();
    }
    const Glyphes &g = *entree->glyphes;

    // Where drawText puts the line: aligned by the width its glyphs cover to
    // tell whether it overflows the rect, then by its advance to draw it.
    qreal haut = 0;
    if (alignement & Qt::AlignBottom)
        haut = rect.height() - p.hauteur;
    else if (alignement & Qt::AlignVCenter)
        haut = (rect.height() - p.hauteur) / 2;
    const auto gauche = [&](qreal largeur) {
        if (alignement & Qt::AlignRight)
            return rect.width() - largeur;
        if (alignement & Qt::AlignHCenter)
            return (rect.width() - largeur) / 2;
        return qreal(0);
    };
    const QRectF occupe(rect.x() + gauche(g.largeur), rect.y() + haut, g.largeur, p.hauteur);
    const bool deborde = !QRectF(rect).contains(occupe);
    if (deborde) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawStaticText(QPointF(rect.x() + gauche(g.avance), rect.y() + haut), g.texte);
    if (deborde)
        painter.restore();
}
