// The main window's vehicle and group selector and the display filter's
// inputs: the drop-down check lists (vehicles or groups, expense kinds) with
// their shared OK, Annuler and select-all buttons, N and the date range.
#include "mainwindow/frmMain.h"

#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "mainwindow/Etape.h"
#include "mainwindow/Grille.h"
#include "platform/FlexGrid.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/ListControls.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Hands the events of some controls to a function of the window.
class FiltreEvenements : public QObject
{
public:
    FiltreEvenements(QObject *parent, std::function<bool(QObject *, QEvent *)> traite)
        : QObject(parent), m_traite(std::move(traite))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_traite(watched, event) || QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QObject *, QEvent *)> m_traite;
};

// Another window coming up (a message box, a menu) or the window coming
// back is no move of the focus between the window's controls.
bool changeDeFenetre(const QEvent *event)
{
    const Qt::FocusReason raison = static_cast<const QFocusEvent *>(event)->reason();
    return raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason;
}

// A hidden or disabled control cannot take the focus.
void donneFocus(QWidget *w)
{
    if (!w || !w->isVisible() || !w->isEnabled())
        throw VbError(VbErr::kInvalidCall);
    w->setFocus(Qt::OtherFocusReason);
}

// Hides a control of a closing list. Where the focus sits in it, it is taken
// away first: left to itself it would move on to the next control, which may
// be one of the selection boxes and open a list again.
void cache(QWidget *w)
{
    if (QWidget *focus = QApplication::focusWidget(); focus && (focus == w || w->isAncestorOf(focus)))
        focus->clearFocus();
    w->hide();
}

std::vector<bool> coches(const QListWidget *liste)
{
    std::vector<bool> etats(static_cast<std::size_t>(liste->count()));
    for (int i = 0; i < liste->count(); ++i)
        etats[static_cast<std::size_t>(i)] = isItemSelected(liste, i);
    return etats;
}

void restaureCoches(QListWidget *liste, const std::vector<bool> &etats)
{
    for (int i = 0; i < liste->count(); ++i) {
        // An item added since the list opened has no stored check.
        etape([&] { setItemSelected(liste, i, etats.at(static_cast<std::size_t>(i))); });
    }
}

void cocheTout(QListWidget *liste, bool coche)
{
    for (int i = 0; i < liste->count(); ++i)
        setItemSelected(liste, i, coche);
}

// The vehicle list as wide as its longest entry, so that no name is cut. Its
// buttons stand right of its box, so it grows to the left, under the
// selection row, and never past the row's start.
void largeurSelonNoms(QListWidget *liste, const QWidget *boite, int gaucheMin)
{
    const int cadre = 2 * liste->frameWidth();
    int voulue = liste->sizeHintForColumn(0) + cadre;
    if (liste->count() > 0 && liste->sizeHintForRow(0) * liste->count() > liste->height() - cadre)
        voulue += liste->verticalScrollBar()->sizeHint().width();
    const int droite = boite->x() + boite->width();
    const int largeur = std::max(boite->width(), std::min(voulue, droite - gaucheMin));
    liste->setGeometry(droite - largeur, liste->y(), largeur, liste->height());
}

// Dates the platform can hold: 1 January 100 to 31 December 9999.
bool estDate(OleDate valeur)
{
    return std::isfinite(valeur) && valeur >= -657434.0 && valeur < 2958466.0;
}

} // namespace

void frmMain::installeEvenementsSelection()
{
    m_modeValide = Msg(544);
    // The mode combo takes typing but offers only its two modes.
    cboVehiculeGroupe->setInsertPolicy(QComboBox::NoInsert);
    // Whoever sets the mode (a choice, the completion, a data file being
    // loaded) leaves a text that names it; a typed text that names none is
    // put back to the last one that did.
    connect(cboVehiculeGroupe, &QComboBox::editTextChanged, this, [this](const QString &texte) {
        if (texte == Msg(544) || texte == Msg(545))
            m_modeValide = texte;
    });

    // The open list's parts: the list, its buttons and its box, which keeps
    // the focus when clicked again with the list open.
    const auto partieDeListe = [this](const QObject *o) {
        const bool vehicules = listeOuverte == 1;
        return o == (vehicules ? lstVehicule : lstAffichageDepenses) ||
               o == (vehicules ? cbovehicule : cboAffichageDepenses) || o == cmdAnnuler || o == cmdOK ||
               o == cmdSelectionner || o == cmdDeselectionner;
    };
    // The box whose focus came with a click that is still to be delivered.
    auto focusParClic = std::make_shared<QObject *>(nullptr);
    auto *filtre = new FiltreEvenements(this, [this, focusParClic, partieDeListe](QObject *watched, QEvent *event) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (changeDeFenetre(event))
                break;
            *focusParClic = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason ? watched : nullptr;
            if (watched == cbovehicule)
                cboVehicule_GotFocus();
            else if (watched == cboAffichageDepenses)
                cboAffichageDepenses_GotFocus();
            break;
        case QEvent::MouseButtonPress:
            // The click that brought the focus has been answered by its
            // arrival; a click into a box that already had the focus opens
            // the list as well.
            if (*focusParClic == watched) {
                *focusParClic = nullptr;
                break;
            }
            if (watched == cbovehicule && cbovehicule->hasFocus())
                cboVehicule_GotFocus();
            else if (watched == cboAffichageDepenses && cboAffichageDepenses->hasFocus())
                cboAffichageDepenses_GotFocus();
            break;
        case QEvent::FocusOut:
            if (*focusParClic == watched)
                *focusParClic = nullptr;
            if (changeDeFenetre(event))
                break;
            if (watched == txtAffichageDernier)
                txtAffichageDernier_LostFocus();
            else if (watched == cboVehiculeGroupe || watched == cboVehiculeGroupe->lineEdit())
                modeSelecteur();
            break;
        case QEvent::KeyPress:
            // Escape among an open list's parts is its Annuler.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
                static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && listeOuverte != 0 &&
                !cmdAnnuler->isHidden() && partieDeListe(watched)) {
                cmdAnnuler_Click();
                return true;
            }
            break;
        case QEvent::KeyRelease:
            // The combo holds the focus and hands its keys on to its edit
            // box unseen; a key sent to the box itself stays there.
            if (watched == cboVehiculeGroupe || watched == cboVehiculeGroupe->lineEdit()) {
                const auto *touche = static_cast<QKeyEvent *>(event);
                cboVehiculeGroupe_KeyUp(VbInput::keyCode(*touche), VbInput::shift(touche->modifiers()));
            }
            break;
        default:
            break;
        }
        return false;
    });
    for (QObject *o : std::initializer_list<QObject *>{
             cbovehicule, cboAffichageDepenses, txtAffichageDernier, cboVehiculeGroupe, cboVehiculeGroupe->lineEdit(),
             lstVehicule, lstAffichageDepenses, cmdAnnuler, cmdOK, cmdSelectionner, cmdDeselectionner}) {
        if (o)
            o->installEventFilter(filtre);
    }
}

QString frmMain::modeSelecteur()
{
    const QString texte = comboText(cboVehiculeGroupe);
    if (texte == Msg(544) || texte == Msg(545))
        return texte;
    const QString mode = m_modeValide.isEmpty() ? Msg(544) : m_modeValide;
    setComboText(cboVehiculeGroupe, mode);
    // The completion coloured the box for a text that matched no mode.
    VbColor::setInputColour(cboVehiculeGroupe, QPalette::Base);
    return mode;
}

void frmMain::cacheBoutonsListe()
{
    for (ZebButton6 *b : {cmdAnnuler, cmdOK, cmdSelectionner, cmdDeselectionner})
        etape([&] { cache(b); });
}

void frmMain::placeBoutonsListe(int gauche)
{
    for (ZebButton6 *b : {cmdAnnuler, cmdOK, cmdSelectionner, cmdDeselectionner})
        b->move(gauche, b->y());
}

// --- Vehicle and group list ----------------------------------------------------------

// The vehicle list becomes the open one: an open kind list is cancelled, and
// the shared buttons stand to the right of the selection box.
void frmMain::prendListeVehicules()
{
    if (listeOuverte == 2)
        etape([&] { annuleListeDepenses(); });
    listeOuverte = 1;
    etape([&] { placeBoutonsListe(cbovehicule->geometry().right() + 1); });
}

void frmMain::cboVehicule_GotFocus()
{
    prendListeVehicules();
    int16_t tousBoutons = -1;
    cboVehiculeGotFocus(tousBoutons);
}

void frmMain::cboVehiculeGotFocus(int16_t &tousBoutons)
{
    if (GLIgnorerFocusVehicule != 0) {
        GLIgnorerFocusVehicule = 0;
        etape([&] { donneFocus(MSFlexGridCarnet); });
        return;
    }
    if (!lstVehicule->isHidden())
        return;
    const bool vehicules = modeSelecteur() != Msg(545);
    etape([&] { largeurSelonNoms(lstVehicule, cbovehicule, cboVehiculeGroupe->x()); });
    etape([&] { lstVehicule->show(); });
    if (vehicules) {
        etape([&] { cmdSelectionner->show(); });
        etape([&] { cmdDeselectionner->show(); });
    }
    if (tousBoutons != 0)
        etape([&] { cmdAnnuler->show(); });
    etape([&] { cmdOK->show(); });
    etape([&] { donneFocus(lstVehicule); });
    etape([&] { selectionVehiculesAvant = coches(lstVehicule); });
}

void frmMain::cboVehiculeGroupe_Click()
{
    etape([&] { cbovehicule->clear(); });
    const bool groupes = modeSelecteur() == Msg(545);
    etape([&] {
        if (groupes) {
            RempliGroupesSelection(lstVehicule);
        } else {
            lstVehicule->clear();
            RempliVehicules(lstVehicule, false);
        }
    });
    prendListeVehicules();
    // An open list is opened afresh: the previous choice and its Annuler are
    // gone, and the select-all buttons follow the new mode.
    for (QWidget *w : std::initializer_list<QWidget *>{lstVehicule, cmdAnnuler, cmdSelectionner, cmdDeselectionner})
        etape([&] { cache(w); });
    int16_t tousBoutons = 0;
    cboVehiculeGotFocus(tousBoutons);
}

void frmMain::cboVehiculeGroupe_KeyUp(int16_t KeyCode, int16_t Shift)
{
    const QString avant = m_modeValide;
    AutoCompleteCombo(KeyCode, Shift, cboVehiculeGroupe);
    // The completion choosing the other mode's item is a choice in the list.
    const QString texte = comboText(cboVehiculeGroupe);
    if (texte != avant && (texte == Msg(544) || texte == Msg(545)))
        cboVehiculeGroupe_Click();
}

void frmMain::lstVehicule_ItemCheck(int Item)
{
    if (m_dansItemCheck || lstVehicule->count() == 0 || modeSelecteur() != Msg(545))
        return;
    QListWidgetItem *choisi = lstVehicule->item(Item);
    if (!choisi || choisi->checkState() != Qt::Checked)
        return;
    m_dansItemCheck = true;
    etape([&] {
        for (int i = 0; i < lstVehicule->count(); ++i) {
            if (lstVehicule->item(i) != choisi)
                setItemSelected(lstVehicule, i, false);
        }
        choisi->setCheckState(Qt::Checked);
    });
    m_dansItemCheck = false;
}

void frmMain::annuleListeVehicules()
{
    if (modeSelecteur() != Msg(545)) {
        etape([&] { restaureCoches(lstVehicule, selectionVehiculesAvant); });
    } else {
        etape([&] {
            // The group the summary names is checked again, the others are
            // unchecked by the single-choice rule; with no group named none
            // stays checked, as the grids show none.
            const QString resume = cbovehicule->text();
            int nomme = -1;
            for (int i = 0; i < lstVehicule->count() && nomme < 0; ++i) {
                if (lstVehicule->item(i)->text() == resume)
                    nomme = i;
            }
            if (nomme >= 0)
                setItemSelected(lstVehicule, nomme, true);
            else
                cocheTout(lstVehicule, false);
        });
    }
    etape([&] { cache(lstVehicule); });
    cacheBoutonsListe();
    listeOuverte = 0;
}

void frmMain::cmdOK_Click()
{
    if (listeOuverte != 1) {
        // The expense-kind list: the grid of the current tab is rebuilt with its checks.
        etape([&] { cache(lstAffichageDepenses); });
        etape([&] { cmdActualiserAffichage_Click(); });
        cacheBoutonsListe();
        listeOuverte = 0;
        return;
    }
    etape([&] { cache(lstVehicule); });
    QString resume;
    etape([&] {
        bool toutCoche = modeSelecteur() != Msg(545);
        for (int i = 0; i < lstVehicule->count(); ++i) {
            if (!isItemSelected(lstVehicule, i))
                toutCoche = false;
            else
                resume = resume.isEmpty() ? lstVehicule->item(i)->text() : GLLibelleSelectionMultiple;
        }
        if (lstVehicule->count() > 0 && toutCoche)
            resume = GLLibelleTousVehicules;
    });
    etape([&] { cbovehicule->setText(resume); });
    etape([&] { MSFlexGridCarnet->hide(); });
    etape([&] { MSFlexGridReparation->hide(); });
    etape([&] { MSFlexGridCarnet->setTopRow(1); });
    etape([&] { MSFlexGridReparation->setTopRow(1); });
    etape([&] { RefreshGrille(-1); });
    etape([&] { RefreshGrille(0); });
    etape([&] {
        const int onglet = TabClasseur->currentIndex();
        if (onglet == 0)
            donneFocus(MSFlexGridCarnet);
        else if (onglet == 1)
            donneFocus(MSFlexGridReparation);
    });
    cacheBoutonsListe();
    listeOuverte = 0;
}

void frmMain::cmdAnnuler_Click()
{
    if (listeOuverte == 1)
        annuleListeVehicules();
    else
        annuleListeDepenses();
}

void frmMain::cmdSelectionner_Click()
{
    cocheTout(listeOuverte == 1 ? lstVehicule : lstAffichageDepenses, true);
}

void frmMain::cmdDeselectionner_Click()
{
    cocheTout(listeOuverte == 1 ? lstVehicule : lstAffichageDepenses, false);
}

// --- Display filter --------------------------------------------------------------------

void frmMain::txtAffichageDernier_LostFocus()
{
    GLTrap(QStringLiteral("txtAffichageDernier_LostFocus (Feuille frmMain)"), [&] {
        const int onglet = TabClasseur->currentIndex();
        const QString texte = txtAffichageDernier->text();
        if (MyIsNumeric(texte)) {
            const double n = std::nearbyint(MyVal(texte));
            // N is a 16-bit setting: a number beyond it is refused like a text.
            if (n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max()) {
                if (onglet == 0)
                    GLNombrePleinAfficher = static_cast<int16_t>(n);
                else if (onglet == 1)
                    GLNombreDepenseAfficher = static_cast<int16_t>(n);
                return;
            }
        }
        OrvMesgBox(Msg(748), 48, Msg(39));
        etape([&] { donneFocus(txtAffichageDernier); });
        if (onglet == 0 || onglet == 1)
            txtAffichageDernier->setText(
                QString::number(onglet == 0 ? GLNombrePleinAfficher : GLNombreDepenseAfficher));
    });
}

void frmMain::ZebCbDateAffichage_LostFocus(int Index)
{
    GLTrap(QStringLiteral("ZebCbDateAffichage_LostFocus (Feuille frmMain)"), [&] {
        if (Index < 0 || Index > 1)
            return;
        auto *date = qobject_cast<ZebCbDate *>(ZebCbDateAffichage[Index]);
        if (!date)
            return;
        const OleDate valeur = date->Value();
        if (!estDate(valeur)) {
            OrvMesgBox(QStringLiteral("\r\n") + Msg(225), 48, Msg(39));
            etape([&] { donneFocus(date); });
            return;
        }
        switch (TabClasseur->currentIndex()) {
        case 0:
            (Index == 0 ? GLDateDebutPleinAfficher : GLDateFinPleinAfficher) = valeur;
            break;
        case 1:
            (Index == 0 ? GLDateDebutDepenseAfficher : GLDateFinDepenseAfficher) = valeur;
            break;
        default:
            break;
        }
    });
}

// --- Expense-kind list -----------------------------------------------------------------

void frmMain::cboAffichageDepenses_GotFocus()
{
    if (ignorerFocusDepenses != 0) {
        ignorerFocusDepenses = 0;
        etape([&] { donneFocus(MSFlexGridReparation); });
        return;
    }
    if (listeOuverte == 1)
        etape([&] { annuleListeVehicules(); });
    listeOuverte = 2;
    // The buttons stand to the left of the list.
    etape([&] { placeBoutonsListe(cboAffichageDepenses->x() - cmdAnnuler->width()); });
    if (!lstAffichageDepenses->isHidden())
        return;
    for (QWidget *w :
         std::initializer_list<QWidget *>{lstAffichageDepenses, cmdAnnuler, cmdOK, cmdSelectionner, cmdDeselectionner})
        etape([&] { w->show(); });
    etape([&] { donneFocus(lstAffichageDepenses); });
    etape([&] { selectionDepensesAvant = coches(lstAffichageDepenses); });
}

void frmMain::annuleListeDepenses()
{
    etape([&] { cache(lstAffichageDepenses); });
    etape([&] { restaureCoches(lstAffichageDepenses, selectionDepensesAvant); });
    cacheBoutonsListe();
    listeOuverte = 0;
}
