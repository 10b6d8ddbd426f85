#pragma once

#include <QIcon>
#include <QStyle>
#include <QString>
#include <QStringList>

// The pictures of menus, toolbar and buttons, by our own picture name
// ("plein", "sauver", "aide" ...). A standard command takes the icon of the
// desktop's icon theme (freedesktop names, Tango when the desktop has none);
// the program's own commands, and any standard one that no theme holds, take
// our own drawing compiled into the program.

// Where the picture of a name comes from: "theme:<icon name>", or the
// resource path of our drawing; empty for a name without a picture.
QString sourceIcone(const QString &nom);

// The picture of a name; a null icon for a name without a picture.
QIcon icone(const QString &nom);

// The style's own icon (a message box's, an arrow's ...), looked up once for
// each style and icon theme.
QIcon iconeStandard(const QStyle *style, QStyle::StandardPixmap quelle);

// Every name that has a picture.
QStringList nomsIcones();

// Our own drawing of a name, whatever the theme holds (empty for none).
QString dessinIcone(const QString &nom);

// Sets the theme and its search path once, so that a machine without a
// desktop still finds the theme's icons.
void prepareThemeIcones();
