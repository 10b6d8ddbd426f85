#pragma once

#include "platform/DrawSurface.h"

#include <QPageLayout>
#include <QPainter>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QWidget;

// The system printer as the original's Printer object: a page in twips whose
// default scale covers the printable area (ScaleWidth x ScaleHeight, origin at
// its top left corner), the drawing statements of DrawSurface, and the job
// statements NewPage, EndDoc and KillDoc. The job opens with the first output.
//
// The output goes to the system's printer (the default one, or the one chosen
// with ShowPrinter). With no printer installed, and always under test, it goes
// to a PDF file: the one given to beginToPdf, else one the user names when the
// job opens (a cancelled file dialog raises 32755).
class Printer : public DrawSurface
{
public:
    static constexpr int16_t kPortrait = 1;
    static constexpr int16_t kLandscape = 2;

    Printer();
    ~Printer() override;
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Size of the paper in twips.
    double Width() const;
    double Height() const;
    // 1 portrait, 2 landscape (380 otherwise). Set during a job, it applies
    // from the next page on.
    int16_t Orientation() const;
    void setOrientation(int16_t orientation);
    // The printer's name; "PDF" when the output goes to a file.
    QString DeviceName() const;
    // Number of the page being printed, from 1.
    int16_t Page() const { return m_page; }

    // Ends the page; the next output starts a new one, so that a page begun
    // and left empty before EndDoc is not printed.
    void NewPage();
    // Ends the job and sends it (writes the file).
    void EndDoc();
    // Abandons the job: nothing is printed (a PDF file is removed).
    void KillDoc();

    // The printer set-up dialog (through the modal helper, named
    // "PrintDialog"); cancel raises 32755.
    void ShowPrinter(QWidget *parent);
    static bool systemPrinterInstalled();

    // The next job goes to this PDF file, whatever printer is set.
    void beginToPdf(const QString &path);
    bool jobOpen() const { return m_device != nullptr; }
    // Pages of the job in progress, or of the last one.
    int pagesPrinted() const { return m_pagesPrinted; }
    // Pages of a PDF file written here; -1 when it cannot be read.
    static int pdfPageCount(const QString &path);

protected:
    QSizeF surfaceTwips() const override;
    double dotsPerTwip() const override;
    const QPaintDevice *measuringDevice() const override;
    void paint(const std::function<void(QPainter &)> &draw) override;

private:
    QPageLayout layout() const;
    void startJob();
    void closeJob();

    bool m_native = false;
    std::unique_ptr<QPrinter> m_system;
    QPageLayout m_pdfLayout;
    QString m_nextPdf;

    QPainter m_painter;
    QPagedPaintDevice *m_device = nullptr;
    std::unique_ptr<QPdfWriter> m_pdf;
    QString m_jobFile;
    bool m_pagePending = false;
    int16_t m_page = 1;
    int m_pagesPrinted = 0;
};

// The process-wide printer, as the original's global Printer object. A job
// still open when the application quits is ended then.
Printer &printer();
