#pragma once

#include "platform/Twips.h"

#include <QAnyStringView>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QScrollArea;
class ZebButton6;
class ZebCbDate;

// The controls of the windows, laid out in twips as the original's screens
// gave them. Each is named: the language files and the tests find a control
// by its objectName.

// Lays out a window as its content above its row of buttons. The row stays
// at the window's bottom, always in view. The content lies in a scroll area
// that scrolls only on a screen lower than the content's least size: a long
// table or list scrolls in its own frame rather than growing the window.
QScrollArea *contenuDefilant(QWidget &fenetre, QLayout *contenu, QLayout *boutons);

// The least size of a window laid out by contenuDefilant that shows its
// whole content without scrolling it.
QSize tailleSansDefilement(const QWidget &fenetre);

// The frame of a fixed entry window: its title and close box only.
inline constexpr Qt::WindowFlags kCadreFixe =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// An entry window's name, caption and frame, the program's background behind
// it and its buttons, and the 8-point font of its controls.
void prepareFenetre(QWidget *fenetre, QAnyStringView name, const QString &caption, Qt::WindowFlags cadre = kCadreFixe);

// The control, named; for controls a layout places.
template <typename W> W *nomme(W *control, QAnyStringView name)
{
    control->setObjectName(name);
    return control;
}

// The control at (left, top), width x height.
template <typename W> W *place(W *control, int left, int top, int width, int height)
{
    control->setGeometry(px(left), py(top), px(width), py(height));
    return control;
}

// The control named and placed: place(new QComboBox(this), "cboCuve", 1560, 200, 2775, 315).
template <typename W> W *place(W *control, QAnyStringView name, int left, int top, int width, int height)
{
    return place(nomme(control, name), left, top, width, height);
}

// A label at (left, top), sized to its caption.
QLabel *etiquette(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top);
// A label of a given size.
QLabel *etiquette(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top, int width,
                  int height);
// A one-line text box; 285 twips is the height of the font the windows use.
QLineEdit *boite(QWidget *parent, QAnyStringView name, int left, int top, int width, int height = 285);
// A command button, of the windows' usual 1335 x 495 twips unless told.
ZebButton6 *bouton(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top, int width = 1335,
                   int height = 495);

// The original left a run of blanks in a caption for a field to sit in
// ("Dont          km fait avec l'autre réservoir"); blanks are no measure with
// today's fonts. The caption keeps what comes before them, the field follows
// it, and suite shows what comes after, greyed with the caption.
void coupeAuxBlancs(QAbstractButton *legende, QWidget *champ, QLabel *suite);

// A date control, made through the control registry as the forms name it;
// the class the program links serves when no registration gave it.
ZebCbDate *creeControleDate(QWidget *parent);

// A window whose layout names no default button: Enter in a box presses none,
// where the dialog would take the first button after the box as its default.
void aucunBoutonParDefaut(QWidget *fenetre);

// An entry ended by the keyboard disables or hides the box that had the
// focus, which leaves the window with none: the keyboard comes back to the
// given control, the list the user goes on from.
void rendLeClavier(QWidget *fenetre, QWidget *controle);

// Escape presses the window's cancel button: Annuler while an entry is made,
// Fermer otherwise. False for any other key, which the window handles.
bool echapPresseAnnulation(const QKeyEvent &event, QAbstractButton *annuler, QAbstractButton *fermer);

// The order of sorted lists: as the user reads them, letter case aside.
bool avantDansListe(const QString &a, const QString &b);
// A sorted combo's entries put in that order; the text shown is kept.
void trieCombo(QComboBox *combo);
// A list just filled shows no text until one is chosen.
void videTexteCombo(QComboBox *combo);
