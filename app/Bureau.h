#pragma once

// What the desktop knows the program by: the name of its desktop entry, so
// that the taskbar and the window switcher find its entry and icon, and the
// icon every window shows.
void prepareIdentiteBureau();
