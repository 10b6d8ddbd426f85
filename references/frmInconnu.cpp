/*
 * Searches the records for references that no list holds, shows them as rows, and lets the user
 * open the record concerned or define the missing entry. Building the window runs the first search
 * at once, with the main window's tag deciding between filling the list and merely counting. Each
 * row keeps its four raw numbers as item data; a click copies them into Choisie, which the detail
 * and define buttons then act on. Defining goes through a modal frmParcours, and a Tag of VALIDER
 * found on its return starts a new search and refreshes the main grid.
 */
#include "references/frmInconnu.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/ZebButton6.h"
#include "references/InconnusLink.h"
#include "references/ListesTriees.h"
#include "references/References.h"
#include "references/frmParcours.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/OuvertureVehicules.h"

#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

// Numbers sort as text once padded: 8 blanks before, the last 9 characters kept.
QString nombreTriable(int32_t n)
{
    // 42 becomes seven blanks and 42, and 7 becomes eight blanks and 7, so 7 sorts before 42,
    // which plain text would reverse. Nine digits is the most that fits.
    return (QStringLiteral("        ") + QString::number(n)).right(9);
}

// Role under which column 0 carries the row's numbers; the visible cells hold translated or padded
// text that could not be read back reliably.
constexpr int kRoleLigne = Qt::UserRole;

} // namespace

frmInconnu::frmInconnu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInconnu"));
    setWindowTitle(QStringLiteral("inconnue"));
    appliqueFondFenetre(this);
    setMinimumSize(px(6800), px(5415) - px(600));
    // Qt holds the resize event back until the window is shown, so resizeEvent finds the controls
    // created below.
    resize(px(6800), px(5415) - px(600));
    lstInconnu = nomme(new QTreeWidget(this), "lstInconnu");
    lstInconnu->setRootIsDecorated(false);
    lstInconnu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProgressBar1 = nomme(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    cmdFermer = bouton(this, "cmdFermer", QStringLiteral("fermer"), 165, 3720);
    cmdActualiser = bouton(this, "cmdActualiser", QStringLiteral("actualiser"), 1725, 3720);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("aide"), 3285, 3720);
    cmdDetail = bouton(this, "cmdDetail", QStringLiteral("detail"), 4680, 120);
    cmdDefinir = bouton(this, "cmdDefinir", QStringLiteral("definir"), 4680, 600);
    connect(cmdFermer, &QPushButton::clicked, this, &frmInconnu::cmdFermer_Click);
    connect(cmdActualiser, &QPushButton::clicked, this, &frmInconnu::cmdActualiser_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmInconnu::cmdAide_Click);
    connect(cmdDetail, &QPushButton::clicked, this, &frmInconnu::cmdDetail_Click);
    connect(cmdDefinir, &QPushButton::clicked, this, &frmInconnu::cmdDefinir_Click);
    connect(lstInconnu, &QTreeWidget::itemClicked, this, [this] { lstInconnu_Click(); });
    // The first press of a double click has already fired itemClicked, so Choisie holds this row
    // when the detail opens.
    connect(lstInconnu, &QTreeWidget::itemDoubleClicked, this, [this] { cmdDetail_Click(); });
    connect(lstInconnu->header(), &QHeaderView::sectionClicked, this, &frmInconnu::lstInconnu_ColumnClick);
    // Comes last because the search it starts writes to the list and the progress bar.
    Form_Load();
}

void frmInconnu::Form_Load()
{
    if (Tag.isEmpty()) {
        if (GLChargeImageBouton) {
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            ChargeImageBouton(cmdFermer, QStringLiteral("oui"));
            ChargeImageBouton(cmdActualiser, QStringLiteral("actualiser"));
            ChargeImageBouton(cmdDetail, QStringLiteral("rechercher"));
            ChargeImageBouton(cmdDefinir, QStringLiteral("oui"));
        }
        TraduireFeuille(this);
        // The third header borrows the window title, so it is taken after the translation and
        // before trouve_inconnu replaces the title with the count. The marker on the first column
        // matches the starting sort, column 0 ascending.
        lstInconnu->setHeaderLabels({Msg(655) + marqueTri(true), Msg(4), windowTitle(), QStringLiteral("Id")});
        const int largeurs[] = {1000, 1000, 2000, 800};
        // Each header shows whole, its sort marker included.
        for (int c = 0; c < 4; ++c) {
            // The marker is removed and added back so that column 0, which already shows one, is
            // not measured with two, while the others keep room for theirs.
            const QString titre = enTeteSansMarque(lstInconnu->headerItem()->text(c)) + marqueTri(false);
            lstInconnu->setColumnWidth(
                c, std::max(px(largeurs[c]), lstInconnu->fontMetrics().horizontalAdvance(titre) + 16));
        }
        // Access levels other than 0 and 3 can still search and open records, but not add the
        // missing entry.
        if (GLNiveauAcces != 0 && GLNiveauAcces != 3)
            cmdDefinir->setEnabled(false);
    }
    trouve_inconnu(mainWindowLink.Tag);
}

// Compte is updated in both modes, but a silent search leaves the rows, the progress bar and the
// title untouched.
void frmInconnu::trouve_inconnu(const QString &mode)
{
    const bool interactif = mode.isEmpty();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (interactif) {
        ProgressBar1->show();
        lstInconnu->clear();
        ProgressBar1->setRange(0, GLNbPleins + GLNbReparations + NbMaxVehicules);
        ProgressBar1->setValue(0);
    }
    const QList<LigneInconnue> lignes = ChercheInconnus([&] {
        if (interactif)
            ProgressBar1->setValue(ProgressBar1->value() + 1);
    });
    Compte = static_cast<int>(lignes.size());
    if (interactif) {
        // Rows go in unsorted and are sorted once at the end, not at every insertion.
        lstInconnu->setSortingEnabled(false);
        for (const LigneInconnue &l : lignes) {
            // The tree given as parent owns the item, and clear() deletes it at the next search.
            auto *item = new QTreeWidgetItem(
                lstInconnu, {Msg(l.typeLigne), nombreTriable(l.numero), Msg(l.typeReference), nombreTriable(l.id)});
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            item->setData(
                0, kRoleLigne,
                QVariant::fromValue(QList<int>{l.typeLigne, l.numero, l.typeReference, static_cast<int>(l.id)}));
        }
        // Uses the column and direction last chosen, so a refresh keeps the user's order.
        lstInconnu->sortItems(m_colonneTri, m_croissant ? Qt::AscendingOrder : Qt::DescendingOrder);
        setWindowTitle(Msg(657, QString::number(Compte)));
        ProgressBar1->hide();
    }
    QApplication::restoreOverrideCursor();
    // Shown after the cursor is restored, so the notice does not appear under the wait cursor. A
    // silent search that finds nothing says nothing.
    if (!interactif && Compte > 0)
        OrvMesgBox(Msg(858, QString::number(Compte)), 64, Msg(857));
}

void frmInconnu::lstInconnu_Click()
{
    const QTreeWidgetItem *item = lstInconnu->currentItem();
    if (!item)
        return;
    const QList<int> v = item->data(0, kRoleLigne).value<QList<int>>();
    // A row without its four numbers gives a list of another size and leaves the previous choice
    // in place. The order here must match the one used when the row was built.
    if (v.size() == 4)
        Choisie = {v[0], v[1], v[2], v[3]};
}

void frmInconnu::lstInconnu_ColumnClick(int column)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_colonneTri = column;
    // The direction flips at each click, even on another column; as it starts ascending, the first
    // click sorts descending.
    m_croissant = !m_croissant;
    trieParColonne(lstInconnu, column, m_croissant);
    QApplication::restoreOverrideCursor();
}

void frmInconnu::cmdDetail_Click()
{
    // The records may have changed since the search: only a record that
    // still holds the orphan is opened.
    if (Choisie.typeLigne != 0 && InconnuToujoursPresent(Choisie)) {
        if (Choisie.typeLigne == 6) {
            ouvreFrmVehiculeSurVehicule(static_cast<int16_t>(Choisie.numero), this);
        } else if (Choisie.typeLigne == 656) {
            // ModeSaisie is 4 just for the duration of the call, so the handler must read it
            // before returning. The index is one below the record number: number 12 gives
            // GLIndexPlein 11.
            ModeSaisie = 4;
            GLIndexPlein = static_cast<int16_t>(Choisie.numero - 1);
            if (inconnusLink.mnuNouveauPlein_Click)
                inconnusLink.mnuNouveauPlein_Click();
            // Back to 0 so that a later entry opened from elsewhere does not inherit this mode.
            ModeSaisie = 0;
        } else {
            // Every type other than 6 and 656 is handled as a repair, with the same shift of one.
            ModeSaisie = 4;
            GLIndexReparation = static_cast<int16_t>(Choisie.numero - 1);
            if (inconnusLink.mnuReparation_Click)
                inconnusLink.mnuReparation_Click();
            ModeSaisie = 0;
        }
    }
    lstInconnu->setFocus();
}

void frmInconnu::cmdDefinir_Click()
{
    // Turns the reference type into the editor's list number, for example 14 into 5, the cities.
    // It must be done before frmParcours is built, since its constructor loads the list that
    // ListeReference names.
    switch (Choisie.typeReference) {
    case 13:
        ListeReference = 2;
        break;
    case 14:
        ListeReference = 5;
        break;
    case 59:
        ListeReference = 6;
        break;
    case 501:
        ListeReference = 1;
        break;
    case 16:
        ListeReference = 3;
        break;
    case 6:
        return; // a vehicle is defined in the vehicle window, not in a list
    default:
        break;
    }
    if (Choisie.id == 0) {
        OrvMesgBox(Msg(696), 36, Msg(1));
        // For an id of 0, a reply of 7 is the one answer that goes on to the editor.
        if (GLReponseMsgBox != 7)
            return;
    }
    {
        frmParcours editeur(this);
        // The Tag is set between construction and display: montreModal reads it to start the entry
        // straight away.
        editeur.Tag = QString::number(Choisie.id);
        editeur.montreModal();
    }
    // Cancelling the editor writes an empty Tag into this window, so a cancelled definition skips
    // the new search.
    if (Tag == QLatin1String("VALIDER")) {
        // The list is rebuilt: the defined id is gone from it.
        Tag.clear();
        trouve_inconnu(QString());
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
    }
}

void frmInconnu::cmdActualiser_Click()
{
    // Uses this window's own Tag, not the main window's, so an empty one makes the refresh
    // interactive.
    trouve_inconnu(Tag);
}

void frmInconnu::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10034);
}

void frmInconnu::cmdFermer_Click()
{
    close();
}

void frmInconnu::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    lstInconnu->setGeometry(px(100), px(100), w - cmdDetail->width() - px(300), h - px(1500) + px(600));
    ProgressBar1->setGeometry(px(100), h - px(800), w - px(300), px(200));
    const int bw = cmdFermer->width();
    // Four equal gaps surround the three buttons: a width of 460 with buttons of 100 gives gaps of
    // 40 and positions 40, 180 and 320.
    const int gap = (w - 3 * bw) / 4;
    for (int i = 0; i < 3; ++i) {
        ZebButton6 *b = i == 0 ? cmdFermer : i == 1 ? cmdActualiser : cmdAide;
        b->move(gap + i * (bw + gap), h - px(150) - b->height());
    }
    cmdDetail->move(w - cmdDetail->width() - px(150), cmdDetail->y());
    cmdDefinir->move(w - cmdDefinir->width() - px(150), cmdDefinir->y());
}
