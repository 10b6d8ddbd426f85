#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

// Our stand-in for the compiled HTML help viewer: a help file is one HTML
// page whose topics are anchors named after their context ids
// (<a name="10014">). Each named help window is one window, reused by later
// calls; it lives on its own, apart from the program's windows.
namespace HelpViewer {
// Shows the page, at the topic of contextId (> 0) or at its top, in the
// window named windowName; returns the window's handle (never 0).
int32_t showTopic(const QString &htmlFile, const QString &windowName, int32_t contextId = 0);
// Closes the help window of that handle, if it is still open.
void closeWindow(int32_t handle);
// What the window of that handle shows (page and topic), empty when closed.
QUrl shownSource(int32_t handle);
} // namespace HelpViewer
