#pragma once

#include <QProcessEnvironment>
#include <QRect>
#include <QString>

class PictureBox;
class QImage;

// Runs the current test once more in a child process of the test program
// whose screen is the given configuration of platform/testing (as
// "ecran-1366x768.json"), with the same locale and fonts and the given
// variables added, and checks that the test passed there.
void relanceSurEcran(const QString &configuration, const QProcessEnvironment &ajouts = {});

// A test that needs a screen of another device pixel ratio (a high-density
// screen) calls this first. On a screen of another ratio it runs the test
// again on one of that ratio and the same 1280 x 1024 logical pixels
// (ecran-x<ratio>.json) and answers true: the test returns. On a screen of
// that ratio (the child) it answers false and the test goes on.
bool relanceAuRapport(double rapport, const QProcessEnvironment &ajouts = {});

// The 2 x 2 blocks of device pixels in the area (all of it by default) that
// are not all of one colour: a picture drawn in logical pixels and blown up
// to a ratio of 2 has none.
int blocsMelanges(const QImage &image, const QRect &zone = {});

// Checks what a picture box shows on a screen of ratio 2, as a window drew
// it: twice its logical size in device pixels, drawn at that resolution and
// not blown up, while its Image keeps the logical size.
void verifieImageNette(PictureBox &box);
