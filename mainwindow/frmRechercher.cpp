/*
 * Runs a search and replace window over two record tables, fill-ups or expenses, and shows each
 * hit in the matching grid. Option buttons choose the table and the kind of value; selecting a
 * kind reloads both text lists. chercheSuivant checks the text, scans on from positionRecherche
 * and leaves behind the position and grid column of the hit. remplacer uses these to address the
 * record, so a replacement needs a search before it. Choosing or typing a search text starts again
 * from the first record.
 */
#include "mainwindow/frmRechercher.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/Grille.h"
#include "mainwindow/Recherche.h"
#include "mainwindow/RechercheEnregistrements.h"
#include "mainwindow/Remplacement.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/Champs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// The dialog deletes itself on closing, and QPointer then turns null by itself. A plain pointer
// would make the next menu call use a dead window.
QPointer<frmRechercher> ouverte;

QComboBox *listeTriee(QWidget *parent, const char *nom, int left, int top, int width, int height)
{
    auto *combo = place(new QComboBox(parent), nom, left, top, width, height);
    combo->setEditable(true);
    // Typed text is something to search for or to put in, not a new entry, so Enter must not add
    // it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The completer of Qt would fight the program's own type-ahead.
    combo->setCompleter(nullptr);
    return combo;
}

// The entries of a sorted list in their place; the box is left with no
// text, as a list just filled is.
void trie(QComboBox *combo)
{
    trieCombo(combo);
    videTexteCombo(combo);
}

void vide(QComboBox *combo)
{
    combo->clear();
    combo->clearEditText();
}

// -1 stands for the grid of the fill-ups and 0 for that of the expenses. chercheSuivant passes the
// same pair to its own grid calls, so both places must change together.
FlexGrid *grille(bool pleins)
{
    return grillePrincipale(pleins ? -1 : 0);
}

void montreOnglet(int onglet)
{
    if (QTabWidget *tab = mainWindowLink.TabClasseur)
        tab->setCurrentIndex(onglet);
}

} // namespace

frmRechercher::frmRechercher(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmRechercher"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rechercher"));
    appliqueFondFenetre(this);
    setFixedSize(px(5610), py(5040));

    Label1 = etiquette(this, "Label1", QStringLiteral("Rechercher:"), 120, 120, 1215, 255);
    txtRechercher = listeTriee(this, "txtRechercher", 1440, 120, 3975, 315);
    Label2 = etiquette(this, "Label2", QStringLiteral("Remplacer par:"), 120, 600, 1335, 255);
    txtRemplacer = listeTriee(this, "txtRemplacer", 1440, 600, 3975, 315);

    // Radio buttons exclude each other within one parent, so each of the three frames forms a
    // separate group with its own choice.
    Frame2 = place(new QGroupBox(QStringLiteral("Onglet "), this), "Frame2", 120, 960, 2415, 1095);
    optDesPleins = place(new QRadioButton(QStringLiteral("Des pleins"), Frame2), "optDesPleins", 240, 360, 1815, 195);
    optDesReparations =
        place(new QRadioButton(QStringLiteral("Des dépenses"), Frame2), "optDesReparations", 240, 720, 1815, 195);

    Frame3 = place(new QGroupBox(QStringLiteral("Remplacer ..."), this), "Frame3", 2640, 960, 2775, 1095);
    optElement =
        place(new QRadioButton(QStringLiteral("Elément sélectionné"), Frame3), "optElement", 240, 360, 2295, 195);
    optTout = place(new QRadioButton(QStringLiteral("Toutes les occurences"), Frame3), "optTout", 240, 720, 2295, 195);
    optElement->setChecked(true);

    Frame1 = place(new QGroupBox(QStringLiteral("Je recherche ..."), this), "Frame1", 120, 2160, 5295, 2175);
    struct Option
    {
        const char *caption;
        int left, top, width;
    };
    // The row number becomes the index in optRecherche, the argument of optRecherche_Click and the
    // result of genreRecherche. The order must therefore follow the Recherche constants, which
    // index the same array.
    static const Option options[] = {
        {"Un véhicule", 240, 360, 1335},
        {"Un parcours", 1680, 360, 1695},
        {"Une dépense", 3600, 360, 1455},
        {"Un pays", 240, 720, 1335},
        {"Un département", 1680, 720, 1815},
        {"Une ville", 3600, 720, 1455},
        {"Un carburant", 240, 1080, 1335},
        {"champs supplementaires", 240, 1440, 2295},
        {"Dans toutes autres colonnes", 240, 1800, 2775},
    };
    for (int i = 0; i < 9; ++i) {
        const Option &o = options[i];
        auto *option =
            place(new QRadioButton(QString::fromUtf8(o.caption), Frame1), "optRecherche", o.left, o.top, o.width, 195);
        // The nine buttons share one object name; this property tells them apart.
        option->setProperty("index", i);
        optRecherche[static_cast<std::size_t>(i)] = option;
    }
    cboChamp = place(new QComboBox(Frame1), "cboChamp", 2640, 1320, 2535, 315);
    cboChamp->setEditable(true);
    cboChamp->setInsertPolicy(QComboBox::NoInsert);
    cboChamp->setCompleter(nullptr);
    cboChamp->setEnabled(false);
    chkCasse = place(new QCheckBox(QStringLiteral("respecter la casse"), Frame1), "chkCasse", 3000, 1800, 2175, 255);
    // Checked before the signals are connected, so optRecherche_Click does not run for it. The
    // controls already stand as its default branch would leave them: lists empty, cboChamp off,
    // chkCasse on.
    optRecherche[Recherche::kAutresColonnes]->setChecked(true);

    cmdAppliquer = bouton(this, "cmdAppliquer", QStringLiteral("Rechercher"), 120, 4440);
    cmdRemplacer = bouton(this, "cmdRemplacer", QStringLiteral("Remplacer"), 1440, 4440);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 2760, 4440);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 4080, 4440);

    // An option's click is its selection, by the user or by the program.
    connect(optDesPleins, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires for the button that goes off. Without this test, a change of option
        // would run the handlers of both buttons.
        if (on)
            optDesPleins_Click();
    });
    connect(optDesReparations, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optDesReparations_Click();
    });
    for (int i = 0; i < 9; ++i) {
        connect(optRecherche[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optRecherche_Click(static_cast<int16_t>(i));
        });
    }
    connect(cboChamp, &QComboBox::activated, this, &frmRechercher::cboChamp_Click);
    connect(txtRechercher, &QComboBox::activated, this, &frmRechercher::txtRechercher_Click);
    connect(txtRemplacer, &QComboBox::activated, this, &frmRechercher::txtRemplacer_Click);
    // Typed keys arrive at the combo, not at its edit box.
    txtRechercher->installEventFilter(this);
    txtRemplacer->installEventFilter(this);
    connect(cmdAppliquer, &QPushButton::clicked, this, &frmRechercher::cmdAppliquer_Click);
    connect(cmdRemplacer, &QPushButton::clicked, this, &frmRechercher::cmdRemplacer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmRechercher::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmRechercher::cmdAide_Click);

    // Must follow the connections: its setChecked calls reach optDesPleins_Click or
    // optDesReparations_Click through them, and those enable the matching kinds of search.
    Form_Load();
}

void frmRechercher::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load (Feuille frmRechercher)"), [this] {
        positionRecherche = 0;
        // Without a tab widget the fill-ups are chosen. An index other than 0 selects the
        // expenses, whose handler shows tab 1, so opening the window from tab 2 also changes the
        // tab.
        const QTabWidget *tab = mainWindowLink.TabClasseur;
        // The home-tank tab has no search: the expenses are searched instead.
        if (!tab || tab->currentIndex() == 0)
            optDesPleins->setChecked(true);
        else
            optDesReparations->setChecked(true);
        activeRemplacer(false);
        if (GLChargeImageBouton) {
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAppliquer, QStringLiteral("rechercher"));
            ChargeImageBouton(cmdRemplacer, QStringLiteral("remplacer"));
        }
        TraduireFeuille(this);
        // The fields are sorted once added, so a place in this list is not a slot in GLLesChamps.
        // cboChamp_Click therefore looks the field up by name.
        cboChamp->clear();
        for (int i = 1; i <= GLNbChamps; ++i)
            cboChamp->addItem(GLLesChamps[i].nom.value());
        trie(cboChamp);
    });
}

// Governs the choice between one hit and all of them. The checked option keeps its state while
// disabled, and cmdRemplacer stays enabled, so cmdRemplacer_Click has to test the replacement text
// itself.
void frmRechercher::activeRemplacer(bool enabled)
{
    Frame3->setEnabled(enabled);
    optElement->setEnabled(enabled);
    optTout->setEnabled(enabled);
}

// Gives the index of the checked option, with kAutresColonnes as the answer should none be
// checked.
int16_t frmRechercher::genreRecherche() const
{
    for (int i = 0; i < 9; ++i) {
        if (optRecherche[static_cast<std::size_t>(i)]->isChecked())
            return static_cast<int16_t>(i);
    }
    return Recherche::kAutresColonnes;
}

bool frmRechercher::desPleins() const
{
    return optDesPleins->isChecked();
}

void frmRechercher::optDesPleins_Click()
{
    optRecherche[Recherche::kParcours]->setEnabled(true);
    optRecherche[Recherche::kCarburant]->setEnabled(true);
    optRecherche[Recherche::kDepense]->setEnabled(false);
    // The position counts records of one table and means nothing in the other, so a change of
    // table starts the search over.
    positionRecherche = 0;
    montreOnglet(0);
}

void frmRechercher::optDesReparations_Click()
{
    optRecherche[Recherche::kDepense]->setEnabled(true);
    optRecherche[Recherche::kParcours]->setEnabled(false);
    optRecherche[Recherche::kCarburant]->setEnabled(false);
    positionRecherche = 0;
    montreOnglet(1);
}

// Switches off what depends on the kind of search, then lets the branch for index switch its own
// part back on: cboChamp for an added field, chkCasse for free text.
void frmRechercher::optRecherche_Click(int index)
{
    GLTrap(QStringLiteral("optRecherche_Click (Feuille frmRechercher)"), [&] {
        using namespace Recherche;
        chkCasse->setEnabled(false);
        cboChamp->setEnabled(false);
        activeRemplacer(false);
        switch (index) {
        case kVehicule:
            RempliVehicules(txtRechercher, false);
            // This entry goes into the search list only: it can be looked for but is not offered
            // as a replacement. The extra entries of the other branches follow the same pattern.
            txtRechercher->addItem(entreeInconnue(609));
            RempliVehicules(txtRemplacer, false);
            break;
        case kParcours:
            RempliTypesParcours(txtRechercher);
            txtRechercher->addItem(entreeInconnue(155));
            RempliTypesParcours(txtRemplacer);
            break;
        case kDepense:
            Rempli_nom_entretien(txtRechercher);
            txtRechercher->addItem(entreeInconnue(610));
            Rempli_nom_entretien(txtRemplacer);
            break;
        case kPays:
            RempliPays(txtRechercher);
            txtRechercher->addItem(entreeInconnue(74));
            RempliPays(txtRemplacer);
            break;
        case kDepartement:
            RempliDepartementsPays(txtRechercher);
            txtRechercher->addItem(entreeInconnue(73));
            RempliDepartementsPays(txtRemplacer);
            break;
        case kVille:
            RempliVilles(txtRechercher);
            txtRechercher->addItem(entreeInconnue(75));
            txtRechercher->addItem(Msg(156) + QStringLiteral(" * ") + Msg(15) + QStringLiteral(" * ") + Msg(16));
            RempliVilles(txtRemplacer);
            break;
        case kCarburant:
            RempliCarburants(txtRechercher);
            txtRechercher->addItem(entreeInconnue(608));
            txtRechercher->addItem(Msg(502));
            RempliCarburants(txtRemplacer);
            break;
        case kChampSupplementaire:
            // Both lists stay empty until a field is picked; cboChamp_Click then fills them if
            // that field has a list of values.
            cboChamp->setEnabled(true);
            vide(txtRechercher);
            vide(txtRemplacer);
            break;
        default:
            vide(txtRechercher);
            vide(txtRemplacer);
            ListTarget(txtRechercher).setWindowBackground();
            ListTarget(txtRemplacer).setWindowBackground();
            chkCasse->setEnabled(true);
            break;
        }
        // Sorting comes last so that the entries added by hand take their place among the others.
        // It also leaves the replacement box without text, which agrees with the options of Frame3
        // being disabled above.
        trie(txtRechercher);
        trie(txtRemplacer);
    });
}

void frmRechercher::cboChamp_Click()
{
    GLTrap(QStringLiteral("cboChamp_Click (Feuille frmRechercher)"), [this] {
        const int16_t slot = IndexChamp(cboChamp->currentText());
        // Slot 0 means that no field bears this name; real fields start at 1. The remembered id is
        // cleared so that an earlier choice does not linger.
        if (slot == 0) {
            idChampRecherche = 0;
            return;
        }
        const tChamp &champ = GLLesChamps[slot];
        idChampRecherche = champ.id;
        // A field of list type offers its values on both sides, while the other types leave the
        // boxes empty for typing.
        if (champ.type == kTypeListe) {
            RempliValeursChamp(txtRechercher, champ.id);
            RempliValeursChamp(txtRemplacer, champ.id);
            trie(txtRechercher);
            trie(txtRemplacer);
        } else {
            vide(txtRechercher);
            vide(txtRemplacer);
        }
    });
}

// Runs after a choice in the list and, through eventFilter, after a typed key. A new text makes
// the last hit meaningless, so column and position are cleared and the grid goes back to its first
// record row.
void frmRechercher::txtRechercher_Click()
{
    colonneTrouvee = 0;
    positionRecherche = 0;
    const bool pleins = desPleins();
    FlexGrid *g = grille(pleins);
    const int n = pleins ? GLNbPleins : GLNbReparations;
    // A grid whose records are all filtered out has no row 1 to go to.
    if (n > 0 && g && g->Rows() > 1) {
        g->setRow(1);
        g->setCol(0);
        g->setTopRow(1);
    }
}

void frmRechercher::txtRemplacer_Click()
{
    activeRemplacer(!txtRemplacer->currentText().isEmpty());
}

bool frmRechercher::eventFilter(QObject *watched, QEvent *event)
{
    // On release the edit box already contains the typed character, which the type-ahead needs.
    // The event still goes on to the base class afterwards, so the combo loses nothing.
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int16_t code = VbInput::keyCode(*key);
        const int16_t shift = VbInput::shift(key->modifiers());
        // The release of Ctrl+F or of Tab that brought the focus here edits
        // nothing: the search goes on from where it was.
        if (toucheDePassage(code))
            return QDialog::eventFilter(watched, event);
        if (watched == txtRechercher) {
            AutoCompleteCombo(code, shift, txtRechercher);
            txtRechercher_Click();
        } else if (watched == txtRemplacer) {
            AutoCompleteCombo(code, shift, txtRemplacer);
            txtRemplacer_Click();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRechercher::cmdAppliquer_Click()
{
    chercheSuivant();
}

// Moves to the next hit and returns true only once its cell has been shown. The lambda reports
// through touche, so a refused text, an empty table or the end of the table leaves it false.
bool frmRechercher::chercheSuivant()
{
    bool touche = false;
    GLTrap(QStringLiteral("cmdAppliquer_Click"), [&] {
        Recherche::Critere critere;
        // A result of 0 means that critere is filled and usable; another value is the number of
        // the message that explains the refusal.
        const int16_t refus = Recherche::verifieTexteRecherche(txtRechercher->currentText(), genreRecherche(),
                                                               chkCasse->isChecked(), idChampRecherche, critere);
        if (refus == 181) {
            OrvMesgBox(QStringLiteral("\r\n") + Msg(181), 48, Msg(1));
            return;
        }
        if (refus != 0) {
            OrvMesgBox(Msg(refus), 48, Msg(2));
            return;
        }
        const bool pleins = desPleins();
        if ((pleins ? GLNbPleins : GLNbReparations) <= 0)
            return;
        // Goes round again only for a hit that the grid does not show. Each round reads at least
        // one more record or reaches the end, so the loop finishes.
        for (;;) {
            // The tables are read afresh: records may have gone since the last click.
            const int n = pleins ? GLNbPleins : GLNbReparations;
            int16_t champ = 0;
            // positionRecherche is the index from 0 of the next record to read, and so also the
            // number from 1 of the last one read. A hit at index 4 leaves 5: the next search
            // begins at index 5, chercheLigneGrille receives 5, and remplacer goes back to 5 - 1 =
            // 4.
            while (champ == 0 && positionRecherche < n) {
                // Moved on before the record is read, so that a record that
                // cannot be read is not read again at the next click.
                const int i = positionRecherche++;
                champ = pleins ? Recherche::champTrouvePlein(GLLesPleins[i], critere)
                               : Recherche::champTrouveReparation(GLLesReparations[i], critere);
            }
            if (champ == 0) {
                // The next click thus starts again from the first record. The loop in
                // cmdRemplacer_Click also relies on this 0 to notice that the table has been gone
                // through.
                positionRecherche = 0;
                OrvMesgBox(QStringLiteral("\r\n") + Msg(pleins ? 35 : 180), 48, Msg(1));
                return;
            }
            colonneTrouvee = pleins ? colonneGrillePlein(champ) : colonneGrilleReparation(champ);
            const int16_t ligne = chercheLigneGrille(positionRecherche, pleins ? -1 : 0);
            // A record the grid does not show (filtered out) is passed over.
            if (ligne < 1)
                continue;
            montreCellule(pleins ? -1 : 0, ligne, colonneTrouvee);
            touche = true;
            return;
        }
    });
    return touche;
}

// Requires that a record has been read and that the hit has a grid column. A hit without a column
// is accepted only in a search on an added field.
bool frmRechercher::toucheRemplacable() const
{
    return positionRecherche > 0 && (colonneTrouvee > 0 || genreRecherche() == Recherche::kChampSupplementaire);
}

// Replaces in the record of the last hit and returns whether anything changed. The caller passes
// the same bilan for a whole run, so its count covers more than one call.
bool frmRechercher::remplacer(Remplacement::Bilan &bilan)
{
    const bool pleins = desPleins();
    Remplacement::Demande demande;
    demande.pleins = pleins;
    demande.genre = genreRecherche();
    demande.index = positionRecherche - 1;
    // Turns the grid column back into a field, the reverse of the conversion made in
    // chercheSuivant.
    demande.champ = pleins ? champGrillePlein(colonneTrouvee) : champGrilleReparation(colonneTrouvee);
    demande.texteRecherche = txtRechercher->currentText();
    demande.texteRemplacement = txtRemplacer->currentText();
    demande.idChampRecherche = idChampRecherche;
    demande.casse = chkCasse->isChecked();
    const std::optional<QString> texte = Remplacement::remplacer(demande, bilan);
    nbRemplacements = bilan.nbRemplacements;
    if (!texte)
        return false;
    // The new text is written to the grid's current cell, so the selection must still be the one
    // made by montreCellule. A hit without a column leaves the grid alone.
    FlexGrid *g = colonneTrouvee > 0 ? grille(pleins) : nullptr;
    if (g && g->Row() >= 1 && g->Row() < g->Rows() && g->Col() < g->Cols())
        g->setText(*texte);
    return true;
}

void frmRechercher::cmdRemplacer_Click()
{
    GLTrap(QStringLiteral("cmdRemplacer_Click"), [this] {
        // The text is trimmed for this test, so a replacement made of spaces alone is refused.
        if (txtRemplacer->currentText().trimmed().isEmpty()) {
            OrvMesgBox(QStringLiteral("\r\n") + Msg(304), 48, Msg(1));
            return;
        }
        nbRemplacements = 0;
        Remplacement::Bilan bilan;
        const bool pleins = desPleins();
        if (optElement->isChecked()) {
            const int n = pleins ? GLNbPleins : GLNbReparations;
            // Records may have been removed since the search, which would leave the position
            // beyond the end of the table.
            if (!toucheRemplacable() || positionRecherche > n) {
                OrvMesgBox(QStringLiteral("\r\n") + Msg(302), 48, Msg(1));
                return;
            }
            // Only a record really changed is announced and marks the data modified.
            if (remplacer(bilan))
                OrvMesgBox(QStringLiteral("\r\n") + Msg(300), 48, Msg(301));
            Remplacement::termine(pleins, bilan);
            return;
        }
        // Every hit from the first record on; the mark stops the loop once a
        // search went back to the start.
        positionRecherche = 0;
        // marque holds the furthest position reached. Hits at indexes 3 and 9 raise it to 4, then
        // 10; the next search falls back to 0, and 0 >= 10 ends the loop. With no hit at all,
        // marque goes from -1 to 0, and the second condition ends it.
        int marque = -1;
        while (positionRecherche >= marque && marque != 0) {
            if (chercheSuivant() && toucheRemplacable())
                remplacer(bilan);
            marque = std::max<int>(marque, positionRecherche);
        }
        // Called once for the whole run, after the last replacement, with the totals gathered in
        // bilan.
        Remplacement::termine(pleins, bilan);
        nbRemplacements = bilan.nbRemplacements;
        OrvMesgBox(QStringLiteral("\r\n") + Msg(303, QString::number(nbRemplacements)), 48, Msg(301));
    });
}

void frmRechercher::cmdAnnuler_Click()
{
    // Closing also deletes the window, because of WA_DeleteOnClose, and its search position goes
    // with it.
    close();
}

void frmRechercher::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10011);
}

// Keeps to one search window: one that is already open comes to the front with its texts and
// position intact, otherwise a new one is created.
void mnuRechercher_Click()
{
    if (!ouverte)
        ouverte = new frmRechercher(mainWindow());
    montreDevant(ouverte);
}

// Returns null when no search window is open, so callers have to test the result.
frmRechercher *rechercheOuverte()
{
    return ouverte;
}
