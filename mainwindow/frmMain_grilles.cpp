// The main window's record grids: sorting by a header click, F5 on the
// fill-up grid, the focus flags of the wheel hook and the wheel itself.
#include "mainwindow/frmMain.h"

#include "core/GLAPI.h"
#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/WheelCtl.h"
#include "mainwindow/Grille.h"
#include "mainwindow/TriGrille.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QEvent>
#include <QTabWidget>

namespace {

constexpr int16_t kToucheF5 = 116;

// While the hook serves the grids, a wheel turn over a grid moves its
// current row (WheelCtl1_WheelRotate); the grid must not scroll on its own
// as well, or the row just brought into view would leave it again.
class MoletteGrilles : public QObject
{
public:
    explicit MoletteGrilles(frmMain *fenetre) : QObject(fenetre), m_fenetre(fenetre) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::Wheel && GLCibleMolette == 1 && m_fenetre->WheelCtl1 &&
               m_fenetre->WheelCtl1->hookHandle() != 0;
    }

private:
    frmMain *m_fenetre;
};

} // namespace

void frmMain::retiensMoletteGrilles()
{
    auto *filtre = new MoletteGrilles(this);
    for (FlexGrid *g : {MSFlexGridCarnet, MSFlexGridReparation})
        g->viewport()->installEventFilter(filtre);
}

void frmMain::MSFlexGridCarnet_Click()
{
    trieSurEnTete(-1);
}

void frmMain::MSFlexGridReparation_Click()
{
    trieSurEnTete(0);
}

void frmMain::trieSurEnTete(int16_t plein)
{
    FlexGrid *g = plein != 0 ? MSFlexGridCarnet : MSFlexGridReparation;
    const int32_t colonne = g->MouseCol();
    // Only a title of a field column sorts; any other click keeps the grid's own selection.
    if (g->MouseRow() != 0 || colonne < 2)
        return;
    const QString label = plein != 0 ? QStringLiteral("MSFlexGridCarnet_Click (Feuille frmMain)")
                                     : QStringLiteral("MSFlexGridReparation_Click (Feuille frmMain)");
    GLTrap(label, [&] {
        int16_t &colonneTri = plein != 0 ? GLColonneTriPlein : GLColonneTriFrais;
        g->setRow(0);
        if (colonneTri >= 0 && colonneTri < g->Cols()) {
            g->setCol(colonneTri);
            g->setText(enTeteSansMarque(g->Text()));
        }

        g->setCol(colonne);
        const QString titre = enTeteSansMarque(g->Text());
        const TriColonne tri = classeTriEnTete(plein, titre, codeColonne(plein, colonne));
        // The direction turns at every click that sorts, whichever grid.
        if (tri.classe != ClasseTri::Aucune) {
            GLTriCroissant = GLTriCroissant != 0 ? 0 : -1;
            const bool croissant = GLTriCroissant != 0;
            if (tri.classe == ClasseTri::CommeLu)
                g->setSort(croissant ? FlexGrid::kSortGenericAscending : FlexGrid::kSortGenericDescending);
            else
                g->sortRowsByKeys(clesTriGrille(plein, tri.code, *g), !croissant);
            invalideIndexGrille(plein);
        }

        // A title nothing matched still becomes the sorted column.
        colonneTri = static_cast<int16_t>(colonne);
        g->setCol(colonne);
        g->setText(titre + marqueTri(GLTriCroissant != 0));
    });
}

void frmMain::MSFlexGridCarnet_KeyDown(int16_t KeyCode, int16_t)
{
    if (TabClasseur->currentIndex() != 0 || KeyCode != kToucheF5)
        return;
    OrvMesgBox(Msg(684), 36, QStringLiteral("Message"));
    if (GLReponseMsgBox != Modal::Yes)
        return;
    setCursor(Qt::WaitCursor);
    TriPlein();
    // The grid is rebuilt once, from the recomputed values, instead of
    // rebuilt from the old ones and then refilled row by row.
    int dernier = -1;
    {
        const RecalculSansGrille sansGrille;
        updatePlein(0, GLNbPleins - 1, -1);
        dernier = sansGrille.dernierRecalcule();
    }
    RefreshGrille(-1);
    // The refill of the last row puts the current cell where the refill of
    // each row in turn left it.
    if (dernier >= 0)
        rafraichitLignePlein(dernier);
    unsetCursor();
    BaseModifiee = -1;
}

void frmMain::MSFlexGridCarnet_GotFocus()
{
    GLCibleMolette = 1;
}

void frmMain::MSFlexGridCarnet_LostFocus()
{
    GLCibleMolette = 0;
}

void frmMain::MSFlexGridReparation_GotFocus()
{
    GLCibleMolette = 1;
}

void frmMain::MSFlexGridReparation_LostFocus()
{
    GLCibleMolette = 0;
}

void frmMain::WheelCtl1_WheelRotate(int32_t delta, int32_t, int32_t, int32_t)
{
    if (GLCibleMolette != 1)
        return;
    const int onglet = TabClasseur->currentIndex();
    // The tank grid has no part in the wheel, even with a stale focus flag.
    if (onglet != 0 && onglet != 1)
        return;
    FlexGrid *g = onglet == 0 ? MSFlexGridCarnet : MSFlexGridReparation;
    try {
        // Within the data rows: the grid would refuse a row beyond them.
        const int32_t derniere = g->Rows() - 1;
        if (derniere < 1)
            return;
        const int32_t ligne = ligneApresMolette(g->Row(), delta, GLiNbLigneParCran, 1, derniere);
        g->setRow(ligne);
        if (delta > 0 && ligne < g->TopRow())
            g->setTopRow(ligne);

        // One row at a time, until the row shows.
        const bool versLeBas = ligne > g->TopRow();
        while (!g->RowIsVisible(ligne)) {
            const int32_t haut = g->TopRow();
            const int32_t suivant = versLeBas ? haut + 1 : haut - 1;
            if (suivant < 1 || suivant > derniere)
                break;
            g->setTopRow(suivant);
            if (g->TopRow() == haut)
                break;
        }

        g->setCol(2);
        g->setColSel(g->Cols() - 1);
    } catch (const VbError &e) {
        if (e.number() == VbErr::kGridError)
            return;
        WheelCtl1->unHook();
        GLAfficheErreur(e, QStringLiteral("wheelctl1_wheelrotate (Feuille frmMain)"));
    } catch (const std::exception &e) {
        WheelCtl1->unHook();
        GLAfficheErreur(toVbError(e), QStringLiteral("wheelctl1_wheelrotate (Feuille frmMain)"));
    }
}
