/*
 * Sends drawings to the system's printer or, when there is none or beginToPdf() named a file, into
 * a PDF. The first drawing or NewPage() starts the job; EndDoc() finishes it and KillDoc() drops
 * it, both ending the painter before closeJob() resets the state. During a job m_device answers
 * for layout, resolution and text measuring. Outside one, m_system does when m_native is set, else
 * m_pdfLayout and the fixed PDF resolution. m_native is set only while m_system holds a printer.
 */
#include "platform/Printer.h"

#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr int kPdfResolution = 1200;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;

QPageLayout::Orientation toLayout(int16_t orientation)
{
    return orientation == Printer::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Texts measured for a PDF job before it opens: a bitmap at the PDF's
// resolution gives the same metrics.
const QPaintDevice *pdfMetrics()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(kPdfResolution / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

Printer::Printer() : DrawSurface(QStringLiteral("Arial"), 10, 0)
{
    const QPageSize paper(UserLocale::get().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                             : QPageSize::A4);
    // A PDF page is printable to its edges.
    m_pdfLayout = QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    if (!systemPrinterInstalled())
        return;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer the first one listed serves; value(0) gives an empty name if the
    // list is empty, where indexing would fail.
    if (info.isNull())
        info = QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().value(0));
    m_system = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    m_native = m_system->isValid();
    if (!m_native)
        m_system.reset();
}

Printer::~Printer()
{
    // The painter has to end while the device it draws on still exists, so before the members are
    // destroyed.
    if (m_painter.isActive())
        m_painter.end();
}

bool Printer::systemPrinterInstalled()
{
    // Tests never reach a real printer.
    if (Modal::testMode())
        return false;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPageLayout Printer::layout() const
{
    // A PDF job can be open while a system printer is in use, so the open device is asked before
    // m_native.
    if (m_device)
        return m_device->pageLayout();
    return m_native ? m_system->pageLayout() : m_pdfLayout;
}

double Printer::Width() const
{
    // Letter paper, 612 points wide, gives 12240 twips.
    return layout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
}
double Printer::Height() const
{
    return layout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

QSizeF Printer::surfaceTwips() const
{
    return layout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

double Printer::dotsPerTwip() const
{
    if (m_device)
        return m_device->logicalDpiX() / kTwipsPerInch;
    // At 1200 dots to the inch this is 1200 / 1440, about 0.83 dot per twip.
    return (m_native ? m_system->resolution() : kPdfResolution) / kTwipsPerInch;
}

const QPaintDevice *Printer::measuringDevice() const
{
    if (m_device)
        return m_device;
    return m_native ? static_cast<const QPaintDevice *>(m_system.get()) : pdfMetrics();
}

int16_t Printer::Orientation() const
{
    return layout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait;
}

void Printer::setOrientation(int16_t orientation)
{
    if (orientation != kPortrait && orientation != kLandscape)
        throw VbError(VbErr::kInvalidPropertyValue);
    const QPageLayout::Orientation wanted = toLayout(orientation);
    // The open device comes first: if it refuses, the error leaves the stored layout unchanged.
    // The stored one is set too, because a PDF writer goes away with its job and the next job
    // starts from m_system or m_pdfLayout.
    if (m_device && !m_device->setPageOrientation(wanted))
        throw VbError(VbErr::kInvalidPropertyValue);
    if (m_native)
        m_system->setPageOrientation(wanted);
    else
        m_pdfLayout.setOrientation(wanted);
}

QString Printer::DeviceName() const
{
    return m_native ? m_system->printerName() : QStringLiteral("PDF");
}

void Printer::beginToPdf(const QString &path)
{
    if (jobOpen())
        throw VbError(VbErr::kInvalidCall);
    // Serves one job, even when a system printer is installed: startJob() clears it.
    m_nextPdf = path;
}

void Printer::startJob()
{
    if (m_native && m_nextPdf.isEmpty()) {
        if (!m_painter.begin(m_system.get()))
            throw VbError(VbErr::kPrinterError);
        m_device = m_system.get();
    } else {
        QString path = m_nextPdf;
        if (path.isEmpty()) {
            // A cancelled dialog raises its error here, before any of the job's state has changed.
            path = Modal::saveFileName(nullptr, QString(), Paths::userFolder(QStandardPaths::DocumentsLocation),
                                       QStringLiteral("PDF (*.pdf)"));
            // "plan" becomes "plan.pdf", while "plan.txt" is kept as typed.
            if (QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".pdf");
        }
        m_nextPdf.clear();
        auto writer = std::make_unique<QPdfWriter>(path);
        writer->setResolution(kPdfResolution);
        writer->setCreator(QCoreApplication::applicationName());
        // m_device is still null, so layout() gives the stored layout, with the orientation chosen
        // before the job.
        writer->setPageLayout(layout());
        // The writer is still a local: if the file cannot be opened, the exception destroys it and
        // m_pdf, m_device and m_jobFile stay as they were.
        if (!m_painter.begin(writer.get()))
            throw VbError(VbErr::kPathFileAccess, {}, path);
        m_pdf = std::move(writer);
        m_device = m_pdf.get();
        m_jobFile = path;
    }
    m_pagesPrinted = 1;
    m_pagePending = false;
}

void Printer::paint(const std::function<void(QPainter &)> &draw)
{
    if (!jobOpen())
        startJob();
    // NewPage() only marks the page as pending; it begins when something is drawn on it. A
    // NewPage() followed directly by EndDoc() therefore adds no blank page.
    if (m_pagePending) {
        m_pagePending = false;
        if (!m_device->newPage())
            throw VbError(VbErr::kPrinterError);
        ++m_pagesPrinted;
    }
    // One painter serves the whole job, so a pen, font or transform set by one drawing must not
    // reach the next.
    m_painter.save();
    draw(m_painter);
    m_painter.restore();
}

void Printer::NewPage()
{
    if (!jobOpen())
        startJob();
    // A page already pending and still empty is printed blank.
    if (m_pagePending) {
        // A drawing, two NewPage() and EndDoc() print two pages, the second one blank:
        // m_pagesPrinted ends at 2, though m_page had reached 3.
        if (!m_device->newPage())
            throw VbError(VbErr::kPrinterError);
        ++m_pagesPrinted;
    }
    m_pagePending = true;
    ++m_page;
    setCurrentX(0);
    setCurrentY(0);
}

// The painter must have ended before this call, which frees the PDF writer. m_pagesPrinted is left
// alone and keeps the closed job's count until the next job starts.
void Printer::closeJob()
{
    m_device = nullptr;
    m_pdf.reset();
    m_jobFile.clear();
    m_pagePending = false;
    m_page = 1;
    setCurrentX(0);
    setCurrentY(0);
}

void Printer::EndDoc()
{
    if (!jobOpen())
        return;
    const bool sent = m_painter.end();
    // Closed before the error is raised, so that a failed end does not leave the job open.
    closeJob();
    if (!sent)
        throw VbError(VbErr::kPrinterError);
}

void Printer::KillDoc()
{
    if (!jobOpen())
        return;
    // The abort has to precede end(), which would otherwise complete the print job.
    if (m_device == m_system.get())
        m_system->abort();
    m_painter.end();
    // Copied because closeJob() clears m_jobFile, and the file is removed only once its writer is
    // gone. The name is empty for a job on the system printer, which leaves nothing to remove.
    const QString file = m_jobFile;
    closeJob();
    if (!file.isEmpty())
        QFile::remove(file);
}

void Printer::ShowPrinter(QWidget *parent)
{
    std::unique_ptr<QPrinter> pdfSetup;
    QPrinter *target = m_system.get();
    if (!m_native) {
        // Without a system printer the dialog works on a temporary QPrinter that starts as a PDF
        // one with the current layout.
        pdfSetup = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfSetup->setOutputFormat(QPrinter::PdfFormat);
        pdfSetup->setPageLayout(m_pdfLayout);
        target = pdfSetup.get();
    }
    QPrintDialog dialog(target, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (Modal::exec(dialog) != QDialog::Accepted)
        throw VbError(VbErr::kCancel);
    if (m_native)
        return;
    // The output format turns native when the user picked a real printer: the temporary object
    // then becomes m_system and later jobs go there. Otherwise only the page layout is kept.
    if (target->outputFormat() == QPrinter::NativeFormat && target->isValid()) {
        m_system = std::move(pdfSetup);
        m_native = true;
    } else {
        m_pdfLayout = target->pageLayout();
    }
}

int Printer::pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead leaves out "/Type /Pages", the nodes of the page tree, which are not pages
    // themselves.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    // Latin-1 turns each byte into one character, so the binary streams of the file cannot upset
    // the decoding.
    const QString text = QString::fromLatin1(file.readAll());
    int count = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

Printer &printer()
{
    // Never destroyed: it outlives the application object it prints with.
    static Printer *const instance = [] {
        auto *created = new Printer;
        if (QCoreApplication::instance()) {
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [created] {
                try {
                    // Finishes a job still open when the program quits. Its error is dropped here,
                    // since an exception must not pass through Qt's signal delivery.
                    created->EndDoc();
                } catch (const VbError &) {
                }
            });
        }
        return created;
    }();
    return *instance;
}
