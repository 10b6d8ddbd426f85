#pragma once

// Small builders and helpers shared by the windows of expense entry and of
// the periodic costs.

#include <QColor>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QWidget;
class ZebCbDate;

namespace saisie {

// The width of the date controls: a whole date in the windows' font.
constexpr int kLargeurDate = 1455;

// The background of the entry windows: RGB(198, 199, 215).
inline const QColor kFond(198, 199, 215);

// The window's background, font and flags of a fixed entry dialog.
void prepareFenetre(QWidget *fenetre, const char *name, const QString &caption);
// An editable combo that does not add what is typed to its list.
QComboBox *combo(QWidget *parent, const char *name, int left, int top, int width, int height = 315);
// A combo whose list stays open below it (the original's simple combo).
QListView *listeOuverte(QComboBox *combo, QWidget *parent, const char *name, int height);
QCheckBox *coche(QWidget *parent, const char *name, const QString &caption, int left, int top);
QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                 int height);
// The date control of an entry window, through the control registry.
ZebCbDate *controleDate(QWidget *parent, const char *name, int left, int top, int width);
// A combo's entry and text set together, without running its handlers.
void fixeTexteCombo(QComboBox *combo, const QString &text);
// The warning of an entry window: a line break and the message, title 39.
void avertit(int message, QWidget *focus = nullptr);

} // namespace saisie
