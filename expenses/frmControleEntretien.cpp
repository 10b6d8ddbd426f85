// The due-check window: activation with its bookings and its closing rules,
// the vehicle choice, the double-click, the sorting and the printing.
#include "expenses/frmControleEntretien.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "expenses/ControlesSaisie.h"
#include "expenses/ExpensesLink.h"
#include "expenses/frmEntretien.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ZebButton6.h"
#include "store/Fichier.h"
#include "store/Impression.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Shows which periodic costs are due and which are still to come, and can book expenses while
// checking. calcul replaces Resultat and remplitListes builds both lists from it. Each item keeps
// an index into Resultat.lignes, which ligneDe resolves for sorting, double-clicks and printing,
// so the lists must be refilled whenever Resultat changes. Afficher loads the window, sets the
// vehicle, then runs the activation, which may close the window before it is ever shown.
QTreeWidget *listeControle(QWidget *parent, const char *name, int top)
{
    auto *l = place(new QTreeWidget(parent), name, 120, top, 12855, 1935);
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without clickable sections the header emits no sectionClicked, and trieColonne would not
    // run. Qt's own sorting is not turned on, as the order comes from the rows behind the items.
    l->header()->setSectionsClickable(true);
    return l;
}

} // namespace

frmControleEntretien::frmControleEntretien(QWidget *parent) : QDialog(parent)
{
    prepareFenetre(this, "frmControleEntretien", QStringLiteral("Frais périodique à faire et futurs"));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0xC6, 0xC7, 0xD7));
    setPalette(fond);
    setModal(true);
    Label5 = etiquette(this, "Label5", QStringLiteral("Véhicule(s) à controler"), 120, 150, 2400, 285);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboVehicule = saisie::combo(this, "cboVehicule", 2640, 120, 3615);
    Label1 = etiquette(this, "Label1", QStringLiteral("Liste des frais périodiques à faire:"), 120, 600);
    lstViewEntretiensAFaire = listeControle(this, "lstViewEntretiensAFaire", 840);
    // Only the list of due costs is shown in red.
    QPalette rouge = lstViewEntretiensAFaire->palette();
    rouge.setColor(QPalette::Text, Qt::red);
    lstViewEntretiensAFaire->setPalette(rouge);
    Label2 = etiquette(this, "Label2", QStringLiteral("Liste des frais périodiques futurs:"), 120, 2880);
    lstViewEntretiensFuturs = listeControle(this, "lstViewEntretiensFuturs", 3120);
    cmdOK = bouton(this, "cmdOK", QStringLiteral("OK"), 8640, 5280);
    cmdImprimer = bouton(this, "cmdImprimer", QStringLiteral("Imprimer"), 10080, 5280);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 11520, 5280);
    cmdOK->setDefault(true);
    setFixedSize(px(13200), py(6000));

    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdImprimer, &QPushButton::clicked, this, &frmControleEntretien::cmdImprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmControleEntretien::cmdAide_Click);
    // activated is emitted for a choice by the user, not for a text set by code, so filling the
    // combo in Form_Load does not start a check.
    connect(cboVehicule, &QComboBox::activated, this, &frmControleEntretien::cboVehicule_Click);
    for (QTreeWidget *l : {lstViewEntretiensAFaire, lstViewEntretiensFuturs}) {
        connect(l, &QTreeWidget::itemDoubleClicked, this, [this, l] { lstView_dblClick(l); });
        connect(l->header(), &QHeaderView::sectionClicked, this, [this, l](int c) { trieColonne(l, c); });
    }
}

void frmControleEntretien::Afficher(QWidget *parent, const QString &choixVehicule)
{
    frmControleEntretien fenetre(parent);
    fenetre.Form_Load();
    // Must follow Form_Load, which fills the combo and sets the main window's selection, and
    // precede the activation, which checks the vehicle shown.
    if (!choixVehicule.isEmpty())
        saisie::fixeTexteCombo(fenetre.cboVehicule, choixVehicule);
    fenetre.Form_Activate();
    // A done() called before the dialog runs does not keep a later exec from showing it, so the
    // flag set by Unload is tested here.
    if (!fenetre.Decharge())
        Modal::exec(fenetre);
}

void frmControleEntretien::Unload()
{
    // Unload can be reached from the OK button and from the activation; the flag lets done() run
    // once.
    if (m_decharge)
        return;
    m_decharge = true;
    done(QDialog::Accepted);
}

void frmControleEntretien::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load"), [this] {
        RempliVehicules(cboVehicule, true);
        cboVehicule->addItem(GLLibelleTousVehicules);
        const MainWindowLink &link = mainWindowLink;
        // Without a main window, the check covers all vehicles.
        const QString selection = link.cbovehicule ? link.cbovehicule->text() : GLLibelleTousVehicules;
        const bool parGroupe = link.cboVehiculeGroupe && comboText(link.cboVehiculeGroupe) == Msg(545);
        // A group or a multiple selection in the main window names no single vehicle, so both
        // become the entry for all vehicles.
        saisie::fixeTexteCombo(
            cboVehicule, parGroupe || selection == GLLibelleSelectionMultiple ? GLLibelleTousVehicules : selection);
        const int largeurs[] = {2500, 2000, 2500, 2100, 2500, 900};
        const QStringList tetes = {Msg(58), Msg(6), Msg(59), Msg(60), Msg(61), Msg(18)};
        for (QTreeWidget *l : {lstViewEntretiensAFaire, lstViewEntretiensFuturs}) {
            l->setColumnCount(6);
            l->setHeaderLabels(tetes);
            for (int c = 0; c < 6; ++c)
                l->setColumnWidth(c, px(largeurs[c]));
        }
        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdOK, QStringLiteral("oui"));
            ChargeImageBouton(cmdImprimer, QStringLiteral("imprimer"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        }
        TraduireFeuille(this);
    });
}

int frmControleEntretien::calcul()
{
    // Declared outside the trapped body, so that 0 is returned if the body stops before the count
    // is known.
    int n = 0;
    GLTrap(QStringLiteral("calcul"), [this, &n] {
        const bool reserve = GLComptabilisationAuto != 0;
        // The booking function is passed only while GLComptabilisationAuto is on; otherwise an
        // empty one goes in and the check only lists.
        Resultat = ::calcul(cboVehicule->currentText(), Ole::today(),
                            reserve ? Comptabilisation(&frmReparation::Comptabilise) : Comptabilisation());
        // Kept as -1 or 0, the VB form of true and false, which Form_Activate tests.
        FraisAFaire = Resultat.fraisAFaire ? -1 : 0;
        n = Resultat.comptabilises();
        // The lists are filled before the message about slots in error, so the rows are already up
        // to date while it is open.
        remplitListes();
        if (!Resultat.slotsEnErreur.isEmpty())
            OrvMesgBox(Msg(47) + QStringLiteral("\r\n") + Resultat.slotsEnErreur.join(QStringLiteral("\r\n")), 48,
                       Msg(1));
    });
    return n;
}

void frmControleEntretien::remplitListes()
{
    for (QTreeWidget *l : {lstViewEntretiensAFaire, lstViewEntretiensFuturs})
        l->clear();
    for (std::size_t i = 0; i < Resultat.lignes.size(); ++i) {
        const LigneControle &ligne = Resultat.lignes[i];
        QTreeWidget *l = ligne.aFaire ? lstViewEntretiensAFaire : lstViewEntretiensFuturs;
        auto *item = new QTreeWidgetItem(l);
        for (int c = 0; c < 6; ++c)
            item->setText(c, ligne.colonnes[c]);
        // The index refers to Resultat.lignes, not to the position in the list, so it stays right
        // when trieColonne moves the items.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    for (int k = 0; k < 2; ++k) {
        QTreeWidget *l = k == 0 ? lstViewEntretiensAFaire : lstViewEntretiensFuturs;
        // -1 means the list was never sorted and keeps the order of the check.
        if (m_tri[k].colonne >= 0) {
            // trieColonne flips the direction itself, so it is flipped here first to keep the
            // user's choice: ascending becomes descending here, then ascending again in the call.
            m_tri[k].croissant = !m_tri[k].croissant;
            trieColonne(l, m_tri[k].colonne);
        }
    }
}

const LigneControle *frmControleEntretien::ligneDe(const QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    // The pointer leads into Resultat.lignes and must not be used after the next calcul. A missing
    // item or an index outside the rows gives null.
    return i >= 0 && i < static_cast<int>(Resultat.lignes.size()) ? &Resultat.lignes[static_cast<std::size_t>(i)]
                                                                  : nullptr;
}

void frmControleEntretien::Form_Activate()
{
    // Keeps the activation from running inside itself while a check or message box is open, and
    // from running on a closed window.
    if (m_activation || m_decharge)
        return;
    m_activation = true;
    const int n = calcul();
    if (n > 0 && GLComptabilisationAuto != 0) {
        // Must be cleared before the second calcul, which then lists the rows left after the
        // bookings without booking again. The message still gives the count of the first run.
        GLComptabilisationAuto = 0;
        const QString texte = Msg(695, QString::number(n));
        calcul();
        OrvMesgBox(texte, 64, Msg(1));
    }
    // FraisAFaire comes from the latest calcul, so costs that were just booked no longer count
    // unless they are still due.
    if (FraisAFaire == 0 && GLDemarrageCache != 0 && GLLancerWindows != 0) {
        // Bookings of a hidden start are written before the program ends;
        // a file that could not be written keeps the program running.
        bool sauve = BaseModifiee == 0;
        if (!sauve && GLCheminBase != QStringLiteral("Inconnu")) {
            GLTrap(QStringLiteral("sauver"), [] { sauver(QDir(GLCheminBase).filePath(GLNomBase)); });
            // Success is read from BaseModifiee having returned to 0. With an unknown path nothing
            // is written, and sauve stays false if there were changes.
            sauve = BaseModifiee == 0;
        }
        // The window closes whether or not the file was written; only the end of the program
        // depends on sauve.
        Unload();
        if (sauve)
            ExpensesLink::call(expensesLink.finDemarrageCache);
    } else if (GLControleAutomatique == -1 && FraisAFaire == 0) {
        // An automatic check with nothing due closes the window. When called through Afficher, the
        // user never sees it.
        Unload();
    }
    m_activation = false;
}

void frmControleEntretien::cboVehicule_Click()
{
    // Runs the check alone, not Form_Activate, so choosing a vehicle with nothing due does not
    // close the window.
    calcul();
}

void frmControleEntretien::lstView_dblClick(QTreeWidget *liste)
{
    GLTrap(QStringLiteral("lstView_dblClick"), [this, liste] {
        if (liste->topLevelItemCount() == 0)
            return;
        const LigneControle *ligne = ligneDe(liste->currentItem());
        if (!ligne)
            return;
        // 35 is a question with Yes, No and Cancel. The answer arrives in GLReponseMsgBox: 6 for
        // Yes, 7 for No, 2 for Cancel.
        OrvMesgBox(Msg(56), 35, Msg(57));
        // Taken from the row before any other window opens, since ligne points into Resultat and
        // is no longer valid once Form_Activate has run the check again.
        const std::optional<ParametreFrais> p = RecupereParametre(*ligne);
        if (GLReponseMsgBox == 2 || !p)
            return;
        if (GLReponseMsgBox == 6) {
            frmReparation::Afficher(this, *p);
        } else if (GLReponseMsgBox == 7) {
            // GLIndexReparation hands the vehicle slot to frmEntretien, which reads it while
            // loading and does not open for a value below 1.
            GLIndexReparation = IndexVehicule(p->idVehicule);
            if (GLIndexReparation > 0) {
                ParametresEntretien parametres;
                parametres.idEntretien = p->idEntretien;
                frmEntretien::Afficher(this, parametres);
            }
            // Put back to -1 once the editor has closed, so the slot is not left selected for
            // other code.
            GLIndexReparation = -1;
        }
        // The expense or schedule may have changed what is due, so the check and the closing rules
        // run again, and the window may close here.
        Form_Activate();
    });
}

void frmControleEntretien::trieColonne(QTreeWidget *liste, int colonne)
{
    liste->setCursor(Qt::WaitCursor);
    const int k = liste == lstViewEntretiensAFaire ? 0 : 1;
    // The direction belongs to the list, not to the column. It starts as false, so the first click
    // sorts ascending and the next one descending, even on another column.
    m_tri[k].croissant = !m_tri[k].croissant;
    m_tri[k].colonne = colonne;
    std::vector<QTreeWidgetItem *> items;
    // takeTopLevelItem removes items without deleting them, so they belong to this vector until
    // they are added back below.
    while (liste->topLevelItemCount() > 0)
        items.push_back(liste->takeTopLevelItem(0));
    const bool croissant = m_tri[k].croissant;
    // A stable sort keeps equal rows in their previous order, so sorting by one column and then
    // another keeps the first order within ties.
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const LigneControle *la = ligneDe(a);
        const LigneControle *lb = ligneDe(b);
        if (!la || !lb)
            return false;
        // Descending swaps the two rows instead of negating the result: a negated test would put
        // equal rows before each other, which std::stable_sort does not allow.
        return croissant ? avantDansColonne(*la, *lb, colonne) : avantDansColonne(*lb, *la, colonne);
    });
    for (QTreeWidgetItem *item : items)
        liste->addTopLevelItem(item);
    QTreeWidgetItem *tete = liste->headerItem();
    // The old mark is removed from every header before the new one is added, so that marks do not
    // pile up and only the sorted column has one.
    for (int c = 0; c < 6; ++c)
        tete->setText(c, enTeteSansMarque(tete->text(c)));
    tete->setText(colonne, tete->text(colonne) + marqueTri(croissant));
    liste->unsetCursor();
}

void frmControleEntretien::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10013);
}

void frmControleEntretien::cmdImprimer_Click()
{
    Printer &p = printer();
    // Reads the rows in the order shown, so the printout follows the user's sorting.
    const auto enOrdre = [this](const QTreeWidget *liste) {
        std::vector<const LigneControle *> lignes;
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            if (const LigneControle *l = ligneDe(liste->topLevelItem(i)))
                lignes.push_back(l);
        return lignes;
    };
    MainWindowLink::call(mainWindowLink.message,
                         QStringLiteral("Impression sur ") + p.DeviceName() + QStringLiteral(" en cours ..."));
    setCursor(Qt::WaitCursor);
    // Without a printer the lists go to a file; not choosing one gives up quietly.
    imprimeJob(QStringLiteral("cmdImprimer_Click"), p, [&] {
        const int16_t monnaie = IndexMonnaieId(GLMonnaiePrincipaleDef);
        // If the main currency is not found, the index is below 1 and currency 1 gives the name.
        ImprimeControle(p, enOrdre(lstViewEntretiensAFaire), enOrdre(lstViewEntretiensFuturs),
                        GLLesMonnaies[monnaie > 0 ? monnaie : 1].nom.trimmed());
    });
    MainWindowLink::call(mainWindowLink.message, QString());
    unsetCursor();
}
