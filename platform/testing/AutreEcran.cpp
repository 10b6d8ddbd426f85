/*
 * Helpers for tests that depend on the screen: they rerun the current test in a child process on
 * an offscreen display, and measure whether a picture was really drawn at double resolution. The
 * screen is fixed when the application starts, hence the new process. The child runs the same test
 * code, and the ratio check is what stops it from launching a child in turn.
 */
#include "platform/testing/AutreEcran.h"

#include "platform/PictureBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

void relanceSurEcran(const QString &configuration, const QProcessEnvironment &ajouts)
{
    // Null outside a running test, so this must be called from within one.
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"),
                         QStringLiteral("offscreen:configfile=" ODOMIA_ECRANS_TEST "/") + configuration);
    // A scale factor of the caller's would multiply the screen's own ratio.
    environnement.remove(QStringLiteral("QT_SCALE_FACTOR"));
    // Inserted last, so the caller's variables win over the settings above, including a scale
    // factor.
    environnement.insert(ajouts);
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2")
                         .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    const bool fini = processus.waitForFinished(10 * 60 * 1000);
    const QByteArray sortie = processus.readAll();
    // The exit code alone is not enough: a filter that matches nothing, or a skipped test, also
    // exits with 0 but does not report one passed test.
    EXPECT_TRUE(fini && processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0 &&
                sortie.contains("[  PASSED  ] 1 test."))
        << "on the screen of " << configuration.toStdString() << ":\n"
        << sortie.toStdString();
}

bool relanceAuRapport(double rapport, const QProcessEnvironment &ajouts)
{
    if (qFuzzyCompare(QGuiApplication::primaryScreen()->devicePixelRatio(), rapport))
        return false;
    // A ratio of 2 is written without decimals, giving ecran-x2.json; 1.5 gives ecran-x1.5.json.
    relanceSurEcran(QStringLiteral("ecran-x%1.json").arg(rapport), ajouts);
    return true;
}

int blocsMelanges(const QImage &image, const QRect &zone)
{
    const QRect dedans = (zone.isNull() ? image.rect() : zone) & image.rect();
    int melanges = 0;
    // Blocks start on even coordinates, to match the grid of a doubled picture; an odd start would
    // straddle two logical pixels and count false mixtures. Columns 3 to 8 give blocks at 2, 4 and
    // 6.
    for (int y = dedans.top() & ~1; y + 1 <= dedans.bottom(); y += 2)
        for (int x = dedans.left() & ~1; x + 1 <= dedans.right(); x += 2) {
            const QRgb coin = image.pixel(x, y);
            if (image.pixel(x + 1, y) != coin || image.pixel(x, y + 1) != coin || image.pixel(x + 1, y + 1) != coin)
                ++melanges;
        }
    return melanges;
}

void verifieImageNette(PictureBox &box)
{
    const QImage vu = box.grab().toImage();
    EXPECT_EQ(vu.size(), box.size() * 2) << box.objectName().toStdString();
    EXPECT_GT(blocsMelanges(vu), 50) << box.objectName().toStdString();
    EXPECT_EQ(box.Image().size(), box.size()) << box.objectName().toStdString();
}
