#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// The shared set of pictures of the main window's menus and toolbar,
// numbered as the menu entries and toolbar buttons refer to them (1 new data
// file, 2 open, ... 48 bug report). A number without a picture gives a null icon.
QIcon iconeXP(int numero);

// The picture name (core/Icones.h) behind a number; empty for none.
QString nomIconeXP(int numero);

// Every number that has a picture.
QList<int> numerosIconesXP();
