#pragma once

// A printer that also records what it prints: every text and line drawn,
// with the page it lands on and its place in twips. The job itself still goes
// to the PDF file given to beginToPdf, so the page count can be read there.

#include "platform/Printer.h"

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <vector>

struct TexteEnregistre
{
    int page = 0;
    QString texte;
    QPointF position; // baseline start, twips
    QColor couleur;
    double taille = 0; // points
};

struct TraitEnregistre
{
    int page = 0;
    QLineF trait; // twips
};

class RecordingPrinter : public Printer
{
public:
    std::vector<TexteEnregistre> textes;
    std::vector<TraitEnregistre> traits;

    // The texts printed on a page (from 1), in printing order.
    QStringList textesPage(int page) const
    {
        QStringList list;
        for (const TexteEnregistre &t : textes)
            if (t.page == page)
                list << t.texte;
        return list;
    }

protected:
    void paint(const std::function<void(QPainter &)> &draw) override
    {
        const size_t textesAvant = textes.size();
        const size_t traitsAvant = traits.size();
        {
            m_device.engine.owner = this;
            m_device.engine.echelle = 1.0 / dotsPerTwip();
            QPainter recorder(&m_device);
            draw(recorder);
        }
        // The printer draws last, so that what the drawing measures on its
        // device is the printer's.
        Printer::paint(draw);
        for (size_t i = textesAvant; i < textes.size(); ++i)
            textes[i].page = pagesPrinted();
        for (size_t i = traitsAvant; i < traits.size(); ++i)
            traits[i].page = pagesPrinted();
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        RecordingPrinter *owner = nullptr;
        double echelle = 1;

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QLineF l = painter()->combinedTransform().map(lines[i]);
                owner->traits.push_back({0, QLineF(l.p1() * echelle, l.p2() * echelle)});
            }
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QPointF at = painter()->combinedTransform().map(p) * echelle;
            owner->textes.push_back({0, item.text(), at, painter()->pen().color(), item.font().pointSizeF()});
        }
        Type type() const override { return QPaintEngine::User; }
    };

    class Device : public QPaintDevice
    {
    public:
        mutable Engine engine;
        QPaintEngine *paintEngine() const override { return &engine; }

    protected:
        int metric(PaintDeviceMetric m) const override
        {
            switch (m) {
            case PdmWidth:
            case PdmHeight:
                return 100000;
            case PdmWidthMM:
            case PdmHeightMM:
                return 2116;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 1200;
            case PdmNumColors:
                return 1 << 24;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
            }
        }
    };

    Device m_device;
};
