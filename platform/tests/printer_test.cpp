/*
 * These tests run a Printer through whole jobs written to PDF, then read the result back from its
 * state and from the page count of the file. A job opens with beginToPdf or at the first Print,
 * takes drawing calls at a current position, and closes with EndDoc or KillDoc. Dialogs are
 * replaced by answers queued in Modal, which have to be queued before the call that opens the
 * dialog. Each test writes into its own temporary folder, removed at its end.
 */
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/VbError.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Printer, WritesThePagesOfAJobToPdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liste.pdf"));
    Printer p;
    p.setOrientation(Printer::kLandscape);
    p.beginToPdf(path);
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    p.setCurrentX(1000);
    p.setCurrentY(1000);
    p.Print(QStringLiteral("Carnet de bord\tpage 1"));
    p.Line(1000, 2000, 9000, 2000);
    p.Line(1000, 2500, 3000, 3500, 255, DrawSurface::Box::Filled);
    EXPECT_TRUE(p.jobOpen());
    EXPECT_EQ(p.Page(), 1);
    p.NewPage();
    p.Print(QStringLiteral("page 2"));
    p.PrintRotated(QStringLiteral("incliné"), 90, QStringLiteral("Arial"), 32);
    p.NewPage();
    EXPECT_EQ(p.Page(), 3);
    // The start angle is negative zero, which compares equal to 0, so only its sign bit sets it
    // apart from a plain zero.
    p.Circle(5000, 5000, 1000, 0, -0.0, -1.5);
    // A page begun and left empty before the end is not printed.
    p.NewPage();
    p.EndDoc();
    EXPECT_FALSE(p.jobOpen());
    // Four pages were begun; the fourth received nothing, so three are counted, both here and in
    // the file. Page() then goes back to 1 with the job closed.
    EXPECT_EQ(p.pagesPrinted(), 3);
    EXPECT_EQ(Printer::pdfPageCount(path), 3);
    EXPECT_EQ(p.Page(), 1);
}

TEST(Printer, PrintMovesToTheNextLine)
{
    QTemporaryDir folder;
    Printer p;
    p.beginToPdf(folder.filePath(QStringLiteral("lignes.pdf")));
    p.setFontSize(10);
    const double line = p.TextHeight(QStringLiteral("X"));
    EXPECT_GT(line, 150); // about 10 points of 20 twips, with leading
    EXPECT_LT(line, 300);
    p.setCurrentX(1000);
    p.setCurrentY(1000);
    p.Print(QStringLiteral("une ligne"));
    // Print ends its line: X returns to 0, the left edge, and not to the 1000 where the text
    // began.
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), 1000 + line, 0.01);
    // CR LF counts as one break, so this text takes two lines; with the one before, Y stands three
    // lines below 1000.
    p.Print(QStringLiteral("deux\r\nlignes"));
    EXPECT_NEAR(p.CurrentY(), 1000 + 3 * line, 0.01);
    p.Print();
    EXPECT_NEAR(p.CurrentY(), 1000 + 4 * line, 0.01);
    // A tab moves to the next indent step.
    EXPECT_GT(p.TextWidth(QStringLiteral("\tX")), p.TextWidth(QStringLiteral("    X")));
    p.EndDoc();
}

TEST(Printer, PageGeometryInTwips)
{
    Printer p;
    p.setOrientation(Printer::kPortrait);
    const double width = p.Width();
    const double height = p.Height();
    EXPECT_GT(height, width);
    EXPECT_DOUBLE_EQ(p.ScaleTop(), 0);
    EXPECT_LE(p.ScaleHeight(), height);
    p.setOrientation(Printer::kLandscape);
    EXPECT_EQ(p.Orientation(), Printer::kLandscape);
    EXPECT_DOUBLE_EQ(p.Width(), height);
    EXPECT_THROW(p.setOrientation(3), VbError);
    // The graph scale of the charts over the printable area, and back.
    const double inTwips = p.TextWidth(QStringLiteral("X"));
    p.Scale(-5, 160, 130, -20);
    // Extents are right minus left and bottom minus top: 130 - (-5) = 135 and -20 - 160 = -180.
    // The negative height means that Y grows upwards.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 135);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), -180);
    EXPECT_NEAR(p.TextWidth(QStringLiteral("X")), inTwips * 135 / p.Width(), 1e-9);
    p.Scale();
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), p.Width()); // a PDF page prints to its edges
}

// With no printer the user names the PDF file; cancelling raises 32755 and
// KillDoc leaves no file behind.
TEST(Printer, AsksForAFileWithoutPrinter)
{
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("rapport"));
    Printer p;
    EXPECT_EQ(p.DeviceName(), QStringLiteral("PDF"));
    // The first Print opens the job and asks for the file, so the answer must already be waiting.
    // The name has no extension, and the job adds ".pdf" to it.
    Modal::queueAnswer(QStringLiteral("SaveFile"), chosen);
    p.Print(QStringLiteral("Rapport"));
    p.EndDoc();
    EXPECT_EQ(Printer::pdfPageCount(chosen + QStringLiteral(".pdf")), 1);

    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    try {
        p.Print(QStringLiteral("Rapport"));
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kCancel);
    }
    EXPECT_FALSE(p.jobOpen());

    const QString abandoned = folder.filePath(QStringLiteral("abandon.pdf"));
    p.beginToPdf(abandoned);
    p.Print(QStringLiteral("Rapport"));
    p.KillDoc();
    EXPECT_FALSE(QFile::exists(abandoned));
    EXPECT_FALSE(p.jobOpen());
}

TEST(Printer, SetUpDialogGoesThroughTheModalHelper)
{
    Printer p;
    // The handler stands in for the user: the code it returns is taken as the dialog's result, and
    // a rejected dialog surfaces as the cancel error.
    Modal::queueHandler(QStringLiteral("PrintDialog"), [](QDialog &) { return int(QDialog::Rejected); });
    try {
        p.ShowPrinter(nullptr);
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kCancel);
    }
    Modal::queueHandler(QStringLiteral("PrintDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    p.ShowPrinter(nullptr);
    EXPECT_EQ(p.DeviceName(), QStringLiteral("PDF"));
}
