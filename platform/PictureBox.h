#pragma once

#include "platform/DrawSurface.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

// The original's picture box: a widget that draws into a persistent bitmap
// (its drawings survive repainting and hiding), with the drawing statements
// of DrawSurface in twips, pixels (15 twips each) or a user scale. A chart
// routine that takes a DrawSurface draws on it or on the Printer alike. On a
// high-density screen it shows its drawing at the screen's resolution, while
// sizes, positions and what it reads back stay in logical pixels.
class PictureBox : public QWidget, public DrawSurface
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Setting the background colour clears the drawing, as the original did.
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t colour);

    // Clears the drawing to the background (and the Picture, when one is
    // set); the current position goes back to (0, 0).
    void Cls();
    // Colour of the point (x, y) as a long; -1 outside the box.
    int32_t Point(double x, double y) const;

    // The background picture, drawn at the top left corner under every
    // drawing; setting it clears the drawing. A null image removes it.
    QImage Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // The persistent bitmap at the box's size: what is drawn, as shown.
    QImage Image() const;

    // Size in twips.
    double Width() const { return width() * 15.0; }
    double Height() const { return height() * 15.0; }

signals:
    // Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 ctrl, 4 alt; X and Y
    // in the box's scale.
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);

protected:
    QSizeF surfaceTwips() const override;
    double dotsPerTwip() const override;
    const QPaintDevice *measuringDevice() const override;
    void paint(const std::function<void(QPainter &)> &draw) override;
    void ouvreLot() override;
    void fermeLot() override;
    void traceLigne(const QPen &pen, const QPointF &from, const QPointF &to) override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void clearBitmap(const QSize &size);
    void growBitmap() const;
    // The screen's bitmap follows the box's device pixel ratio (a window
    // moved to another screen), from the logical one until the next drawing.
    void suitRapport() const;
    void ouvrePeintres() const;
    void fermePeintres() const;
    // Runs draw on each bitmap, with a fresh painter's state.
    void surChaqueImage(const std::function<void(QPainter &)> &draw) const;

    // What is drawn, one dot per logical pixel: what Point and Image read
    // and a picture stored from the box keeps, whatever the screen. Grows
    // with the box, also while hidden (a window draws before it shows).
    mutable QImage m_image;
    // The same drawing at the screen's device pixel ratio, what the box
    // shows; null on a screen of ratio 1, where m_image is shown.
    mutable QImage m_ecran;
    // Lines of one solid pen drawn in a row during a run, kept until the next
    // drawing of another kind or pen: the painter draws them in one call,
    // each as it would on its own.
    void traceLignesEnAttente() const;

    // The painters kept open on m_image and m_ecran during a run of drawings.
    mutable std::unique_ptr<QPainter> m_lot;
    mutable std::unique_ptr<QPainter> m_lotEcran;
    int m_profondeurLot = 0;
    mutable std::vector<QLineF> m_lignes;
    QPen m_penLignes;
    QImage m_picture;
    int32_t m_backColor;
};
