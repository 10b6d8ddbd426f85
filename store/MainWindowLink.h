#pragma once

// What the record store asks of the main window and of the progress window.
// The main window fills this in when it loads and empties it when it closes;
// until then every service does nothing and every control is absent, so the
// store works without any window (start-up, tools, tests).

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

struct MainWindowLink
{
    // The vehicle selector: the locked text of the current selection, the
    // vehicles-or-groups mode combo and the check list of vehicles or groups.
    QLineEdit *cbovehicule = nullptr;
    QComboBox *cboVehiculeGroupe = nullptr;
    QListWidget *lstVehicule = nullptr;
    // The check list of kinds that filters the expense grid.
    QListWidget *lstAffichageDepenses = nullptr;
    // The display-filter combo and the notebook (tab 0 fill-ups, 1 expenses, 2 tanks).
    QComboBox *cboAffichage = nullptr;
    QTabWidget *TabClasseur = nullptr;

    // The information panel of the status bar ("" clears it).
    std::function<void(const QString &)> message;
    std::function<void()> updateTitre;
    std::function<void()> cboAffichage_click;

    // The grids; fillUpGrid is -1 for the fill-up grid, 0 for the expense grid.
    // The grid row (from 1) that shows record number recordNumber, 0 when none.
    std::function<int16_t(int32_t recordNumber, int16_t fillUpGrid)> chercheLigneGrille;
    // Refills grid row n + 1 of the fill-up grid from fill-up row.
    std::function<void(int row, int n)> rempliLigneGrillePlein;
    // Clears the three grids, gives them their rows from the counts and sets
    // up the fill-up and expense grids again (a new, empty data file).
    std::function<void()> reinitialiseGrilles;
    // The header text of a column of a grid's title row, read and written.
    std::function<QString(int16_t fillUpGrid, int col)> enTeteColonne;
    std::function<void(int16_t fillUpGrid, int col, const QString &text)> setEnTeteColonne;
    // Sorts the grid's data rows by column 1 (the record number), as numbers.
    std::function<void(int16_t fillUpGrid)> trieParNumeroEnregistrement;

    // The home-tank grid while the reference file is read: cleared, hidden,
    // set up with its columns and stored widths and given n + 1 rows; grid row
    // filled from tank operation; shown again with row n current and, when
    // n > 0, scrolled to the top.
    std::function<void(int16_t n)> prepareGrilleCuve;
    std::function<void(int operation, int row)> rempliLigneGrilleCuve;
    std::function<void(int16_t n)> montreGrilleCuve;

    // Opens the vehicle window modally to create the first vehicle.
    std::function<void()> nouveauVehicule;

    // The progress window: shown without waiting, written to step by step
    // (the step lets pending events run and answers true once the user has
    // confirmed the cancellation), and unloaded.
    std::function<void()> progressionOuvre;
    std::function<bool(const QString &text)> progressionEtape;
    std::function<void()> progressionFerme;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline MainWindowLink mainWindowLink;
