#pragma once

#include <QIcon>

// The shared set of pictures of the main window's menus and toolbar,
// numbered as the menu entries and toolbar buttons refer to them (1 new data
// file, 2 open, ... 48 bug report). A number without a picture gives a null icon.
QIcon iconeXP(int numero);
