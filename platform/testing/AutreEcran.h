#pragma once

#include <QProcessEnvironment>
#include <QString>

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
