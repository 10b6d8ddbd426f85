#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

// Our stand-in for the compiled HTML help viewer. A help file is an HTML
// page, its default topic, with the other topics as pages of their own. The
// context ids map to their topics through the alias list beside the page
// ("Odomia.alias" beside "Odomia.html"): one "10014 = aide/plein.html" a
// line, the topic relative to the list, with an optional "#anchor"; a line
// starting with '#' is a remark. An id that the list does not map is an
// anchor of the page itself (<a name="10014">). Each named help window is one
// window, reused by later calls; it lives on its own, apart from the
// program's windows.
namespace HelpViewer {
// Shows the page, at the topic of contextId (> 0) or at its top, in the
// window named windowName; returns the window's handle (never 0).
int32_t showTopic(const QString &htmlFile, const QString &windowName, int32_t contextId = 0);
// Closes the help window of that handle, if it is still open.
void closeWindow(int32_t handle);
// What the window of that handle shows (page and topic), empty when closed.
QUrl shownSource(int32_t handle);
// The title of the topic the window of that handle shows, empty when closed.
QString shownTitle(int32_t handle);
// Where the topic of contextId (> 0) is, or the page itself without one.
QUrl topicSource(const QString &htmlFile, int32_t contextId);
} // namespace HelpViewer
