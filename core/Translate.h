#pragma once

#include <QString>
#include <array>

class QWidget;

// Texts by number from the language file of the chosen language:
// GLCheminProgramme + "/langages/" + GLDossierLangue + ".lng", and for a key
// it does not give, its supplement "<same name>_1.lng". In a text "|" is a
// line break, one leading and one trailing "_" a blank, and the first two
// "%s" take the arguments (an empty argument removes its marker).

// The message cache of section "MSG", slots 0 to 900; an empty slot is not
// cached. Slots 517 to 524 hold the unit words. Emptied on a language change.
inline std::array<QString, 901> GLLesMessages;

// The path of the language file (main file; the supplement is beside it).
QString CheminFichierLangue();

// One value of the language file with the text rules applied; defaultText
// (also given the rules) when neither file gives any character. marker, when
// given, tells whether the text held a "%s".
QString LitLangue(const QString &section, const QString &key, const QString &defaultText, const QString &first = {},
                  const QString &second = {}, bool *marker = nullptr);
// Message number (0..900; another number raises error 9) of section "MSG",
// unit words swapped, cached unless it held "%s".
QString Msg(int number, const QString &first = {}, const QString &second = {});
// General message of section "GMSG": read at every call, never unit-swapped.
QString GMsg(int number, const QString &first = {}, const QString &second = {});
// Swaps the unit words in text when the user counts in gallons or miles.
QString RemplaceUnites(QString &text);

// Translates a window from its section (named after the window's objectName):
// its caption, and the caption and tip of every named control and menu entry.
// A control array element is a control whose objectName is "name(index)"
// (e.g. "lblChamp(3)"), or one named "name" with an integer dynamic property
// "index"; its keys are "name(index).Caption" and "name(index).ToolTipText".
// Captions are a window's title, a label's or button's text, a group box's or
// menu's title, a menu entry's text; controls without one are skipped.
void TraduireFeuille(QWidget *window);
