#pragma once

// What the record store asks of the main window and of the progress window.
// The main window fills this in when it loads and empties it when it closes;
// until then every service does nothing and every control is absent, so the
// store works without any window (start-up, tools, tests).

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class FlexGrid;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;

struct MainWindowLink
{
    // The main window itself: the owner of the windows opened over it.
    QWidget *fenetre = nullptr;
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

    // The fill-up grid, and the removal of its line ligne (the lines below it
    // renumbered; its last data line leaves the header alone).
    FlexGrid *MSFlexGridCarnet = nullptr;
    std::function<void(int16_t ligne)> retireLigneGrillePlein;
    // The same for several lines, renumbered once as one removal at a time would.
    std::function<void(std::vector<int32_t> lignes)> retireLignesGrillePlein;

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
    // confirmed the cancellation), and unloaded. A step's text is asked for
    // only when the window shows it.
    std::function<void()> progressionOuvre;
    std::function<bool(const std::function<QString()> &text)> progressionEtape;
    std::function<void()> progressionFerme;

    // Opening and saving a data file.
    // frmMain.Tag: the words a load and the password window leave for each
    // other ("STOP_LOAD" after a cancelled password, "INIT" while the load
    // counts the unknown references).
    QString Tag;
    // Panel 5 of the status bar: the access level ("" empties it).
    std::function<void(const QString &text)> panneauAcces;
    // The main window's mouse pointer: the hourglass while busy.
    std::function<void(bool busy)> sablier;
    // A load clears and hides the fill-up and expense grids and sets them up
    // again (initGrille of both, get_colonn_width); montreGrilles shows them.
    std::function<void()> prepareGrilles;
    std::function<void()> montreGrilles;
    // Rebuilds the fill-up grid (-1) or the expense grid (0) from the tables.
    std::function<void(int16_t fillUpGrid)> RefreshGrille;
    // The fill-up grid after one fill-up moved from table row de to row vers
    // (a new one from the end; de equal to vers when it stayed): as
    // RefreshGrille(-1) would leave it, changing only the rows that differ.
    std::function<void(int32_t de, int32_t vers)> deplaceLigneGrillePlein;
    // The progress bar picProgress: shown or hidden, and its value (0..100).
    std::function<void(bool visible)> afficheProgression;
    std::function<void(int16_t percent)> UpdateProgress;
    // The splash window of the start-up, while it exists.
    std::function<bool()> splashVisible;
    std::function<void(const QString &text)> AfficheSplashMessage;
    std::function<void(int16_t percent)> AfficheSplashPourcent;
    // After a load: the due check of periodic costs (frmControleEntretien
    // loaded, its cboVehicule set to GLLibelleTousVehicules, shown modally)
    // and the silent count of unknown references (frmInconnu loaded and
    // unloaded at once, with Tag "INIT").
    std::function<void()> controleEntretien;
    std::function<void()> rechercheInconnu;

    template <typename Hook, typename... Args> static void call(const Hook &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

inline MainWindowLink mainWindowLink;
