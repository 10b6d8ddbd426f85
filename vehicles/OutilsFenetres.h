#pragma once

#include "core/Controles.h"
#include "core/GLFichier.h"
#include "platform/Twips.h"

// Small helpers the vehicle windows share: their look, sorted lists as the
// platform's sorted list and combo boxes kept them, and the window tags
// through which the vehicle chooser answers its callers.

#include <QString>
#include <cstdint>

class QComboBox;
class QListWidget;
class QWidget;
class ZebButton6;

// A gradient button with its objectName and caption.
ZebButton6 *nouveauBouton(QWidget *parent, const QString &name, const QString &caption);

// Sorted lists order their entries as avantDansListe (core/Controles) says.
void trieListe(QListWidget *list);
void ajouteTrie(QListWidget *list, const QString &text);
// Adds to a sorted combo's list; an editable combo keeps the text it shows.
void ajouteTrie(QComboBox *combo, const QString &text);
// Index of the first entry equal to text (case counts), -1 when none.
int16_t IndexDansListe(const QListWidget *list, const QString &text);
int16_t IndexDansListe(const QComboBox *combo, const QString &text);
// Removes an entry of a combo's list; an editable combo keeps its text.
void retireDeListe(QComboBox *combo, int index);
// Empties a combo's list; an editable combo keeps its text unless told.
void videListe(QComboBox *combo, bool texteAussi);

// A window's tag (its free text), by the window's objectName: "GLfMainForm"
// names the main window; any other name the open window of that name, whose
// "Tag" property receives the text. Nothing happens when none is open.
void ecritTagFenetre(const QString &name, const QString &text);
