#pragma once

// Small builders and helpers shared by the windows of expense entry and of
// the periodic costs.

#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QListView;
class QWidget;
class ZebCbDate;

namespace saisie {

// The width of the date controls: a whole date in the windows' font.
constexpr int kLargeurDate = 1455;

// An editable combo that does not add what is typed to its list.
QComboBox *combo(QWidget *parent, const char *name, int left, int top, int width, int height = 315);
// A combo whose list stays open below it (the original's simple combo).
QListView *listeOuverte(QComboBox *combo, QWidget *parent, const char *name, int height);
QCheckBox *coche(QWidget *parent, const char *name, const QString &caption, int left, int top);
QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption, int left, int top, int width, int height);
// The date control of an entry window, through the control registry.
ZebCbDate *controleDate(QWidget *parent, const char *name, int left, int top, int width);
// The red bold text of a total or of the current action.
void rougeGras(QWidget *control);
// A combo's entry and text set together, without running its handlers.
void fixeTexteCombo(QComboBox *combo, const QString &text);
// The warning of an entry window: a line break and the message, title 39.
void avertit(int message, QWidget *focus = nullptr);

// The place fields of an entry window: country, department and city.
struct ChampsLieu
{
    QComboBox *pays = nullptr;
    QComboBox *departement = nullptr;
    QComboBox *ville = nullptr;

    // The default country, department and city of the settings.
    void parDefaut() const;
    // The place of a record or a slot: a known city brings its own country
    // and department; without a city, the country and department given.
    void affiche(int32_t idVille, int16_t idPays, int16_t departement) const;
    // No place: the three boxes blank, the department and city lists empty.
    void vide() const;
    // True when none of the three boxes holds a text.
    bool estVide() const;
    // The department list of country slot, sorted, without text.
    void departements(int paysSlot) const;
    // A country chosen: its first department and that department's first city.
    void paysChoisi() const;
    // The city list refilled for the country and department shown, its first entry shown.
    void premiereVille() const;
    // The place check: the country's id and the department's number, or a
    // warning (244 or 243) with the focus on the faulty box.
    bool verifie(int16_t &idPays, int16_t &departement) const;
    // The map of the country shown, for the entry window.
    void carte(QDialog *fenetre) const;
};

} // namespace saisie
