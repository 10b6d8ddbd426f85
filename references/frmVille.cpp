/*
 * Lets the user pick a city from the file of a country and hands the choice back to the combo
 * boxes of the calling window. Choosing a country reads its file into Villes, refills the
 * departments and then the city list; choosing a department only filters the entries already in
 * memory. Typing in the city box completes the name from the rows shown. Appelant and Tag tell the
 * dialog whom to answer, and montreModal must be used to open it, because it loads the data first
 * and gives up if the file cannot be read.
 */
#include "references/frmVille.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/Modal.h"
#include "platform/ZebButton6.h"
#include "references/FiltreTouches.h"
#include "references/ListesTriees.h"
#include "store/ListControls.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Wait cursor for the length of a scope, restored on early returns too. Qt stacks override
// cursors, so cboPays_Click can hold one while rempliVille sets its own.
struct Sablier
{
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmVille::frmVille(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmVille"));
    setWindowTitle(QStringLiteral("Sélectionner une ville"));
    appliqueFondFenetre(this);
    setFixedSize(px(5880), py(5595));
    lblPays = etiquette(this, "lblPays", QStringLiteral("Pays:"), 120, 120, 1335, 315);
    cboPays = place(new QComboBox(this), "cboPays", 1560, 120, 4215, 315);
    lblDepartement = etiquette(this, "lblDepartement", QStringLiteral("Département"), 120, 480, 1335, 315);
    cboDepartement = place(new QComboBox(this), "cboDepartement", 1560, 480, 4215, 315);
    for (QComboBox *c : {cboPays, cboDepartement}) {
        // Editable so that text can be typed and completed, with NoInsert so that typed text does
        // not become an entry. It must come before the key filter below, as a combo box has no
        // lineEdit() until it is editable.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    lblVille = etiquette(this, "lblVille", QStringLiteral("Ville"), 120, 960, 1335, 315);
    for (QLabel *l : {lblPays, lblDepartement, lblVille})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtVille = boite(this, "txtVille", 1560, 840, 4215, 375);
    lstView = place(new QTreeWidget(this), "lstView", 120, 1320, 5655, 3615);
    lstView->setRootIsDecorated(false);
    lstView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 473, 5040);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 2281, 5040);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 4073, 5040);

    connect(cmdValider, &QPushButton::clicked, this, &frmVille::cmdValider_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmVille::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmVille::cmdAide_Click);
    // activated is emitted for a choice made by the user and not for a change made by code, so
    // filling the boxes does not start these handlers again.
    connect(cboPays, &QComboBox::activated, this, [this] { cboPays_Click(); });
    connect(cboDepartement, &QComboBox::activated, this, [this] { cboDepartement_Click(); });
    connect(lstView, &QTreeWidget::itemDoubleClicked, this, [this] { lstView_DblClick(); });
    connect(lstView->header(), &QHeaderView::sectionClicked, this, &frmVille::lstView_ColumnClick);
    FiltreTouches::installe(txtVille, this, [this](int key) { rechercheVille(key); });
    FiltreTouches::installe(cboDepartement->lineEdit(), this,
                            [this](int key) { AutoCompleteCombo(static_cast<int16_t>(key), 0, cboDepartement); });
    Form_Load();
}

void frmVille::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load (Feuille frmVille)"), [this] {
        if (GLChargeImageBouton) {
            ChargeImageBouton(cmdValider, QStringLiteral("oui"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        }
        TraduireFeuille(this);
        lstView->setHeaderLabels({Msg(14), Msg(15)});
        lstView->setColumnWidth(0, px(2700));
        lstView->setColumnWidth(1, px(2300));
        cboDepartement->addItem(Msg(557));
    });
}

int frmVille::montreModal()
{
    Form_Activate();
    // The data is loaded before the modal loop exists, so the reject() made on an unreadable file
    // has no loop to end; this flag keeps the window from opening.
    if (Decharge)
        return QDialog::Rejected;
    return Modal::exec(*this);
}

void frmVille::Form_Activate()
{
    // Marks the first load, in which the department is taken from the calling window instead of
    // being reset to "all departments".
    m_activation = true;
    cboPays_Click();
    m_activation = false;
}

// Gives null when there is no caller or it has no combo box of that name, so each result is tested
// before use.
QComboBox *frmVille::boiteAppelant(const char *name) const
{
    return Appelant ? Appelant->findChild<QComboBox *>(QString::fromLatin1(name)) : nullptr;
}

void frmVille::cboPays_Click()
{
    Sablier sablier;
    GLTrap(QStringLiteral("cboPays_Click (Feuille frmVille)"), [this] {
        const QString chemin = CheminFichierVilles(comboText(cboPays));
        // Read first, since both fills below depend on the chosen country: the department box is
        // set next, and rempliVille then filters on its text.
        Villes = LitFichierVilles(chemin);
        if (Villes.entreeIllisible > 0) {
            // A file that cannot be read closes the picker: nothing is written back.
            OrvMesgBox(Msg(536, QString::number(Villes.entreeIllisible), chemin) + Msg(603, Villes.ligneIllisible), 64,
                       Msg(2));
            Decharge = true;
            reject();
            return;
        }
        if (Villes.lignesIgnorees > 0)
            qWarning("%d ligne(s) illisible(s) dans %s", Villes.lignesIgnorees, qUtf8Printable(chemin));
        rempliDepartementCBO();
        rempliVille();
    });
}

void frmVille::rempliDepartementCBO()
{
    GLTrap(QStringLiteral("rempliDepartementCBO (Feuille frmVille)"), [this] {
        cboDepartement->clear();
        // An unknown country gives slot 0: no department is listed and only the "all departments"
        // entry remains.
        const int16_t slot = IndexPays(comboText(cboPays));
        if (slot > 0) {
            for (const FixedText<30> &d : GLLesPays[slot].departements) {
                if (!d.isBlank())
                    cboDepartement->addItem(d.trimmed());
            }
        }
        cboDepartement->addItem(Msg(557));
        trieCombo(cboDepartement);
        if (m_activation) {
            const QComboBox *appelant = boiteAppelant("cboDepartement");
            setComboText(cboDepartement, appelant ? comboText(appelant) : QString());
        } else {
            setComboText(cboDepartement, Msg(557));
        }
    });
}

void frmVille::rempliVille()
{
    Sablier sablier;
    const int16_t slot = IndexPays(comboText(cboPays));
    lstView->clear();
    const QString departement = comboText(cboDepartement);
    const bool tous = departement == Msg(557);
    // The department number comes from the file, so its range is checked before it is used as an
    // index; a number outside 1 to kNbDepartements gives an empty name.
    auto nomDepartement = [slot](int16_t d) {
        return slot > 0 && d >= 1 && d <= kNbDepartements ? GLLesPays[slot].departements[d].trimmed() : QString();
    };
    int lignes = 0;
    for (const EntreeVille &v : std::as_const(Villes.entrees)) {
        if (v.nom.isEmpty())
            continue;
        const QString nomDep = nomDepartement(v.departement);
        // With "all departments", a city without a valid department is listed with an empty second
        // column; with a department chosen, only exact matches of its name remain.
        if (!tous && (v.departement < 1 || nomDep != departement))
            continue;
        new LigneTriee(lstView, {v.nom, nomDep});
        ++lignes;
    }
    // The header shows the number of rows kept after filtering, for example "(12)" after the
    // column's title.
    lstView->headerItem()->setText(0, Msg(14) + QStringLiteral(" (") + QString::number(lignes) + QStringLiteral(")"));
    if (lignes > 0) {
        lstView->setCurrentItem(lstView->topLevelItem(0));
        lstView->scrollToItem(lstView->topLevelItem(0));
    }
}

// Completes the typed text with the first matching row. After "par" with a row "Paris", the box
// shows "Paris" with "is" selected, so the next key replaces the completed part. An empty prefix
// matches the first row.
void frmVille::rechercheVille(int keyCode)
{
    if (keyCode >= 37 && keyCode <= 40)
        return;
    if (keyCode == 8) {
        // The key itself removes only the selected completion, and the same prefix would bring it
        // straight back. Shortening the stored prefix, "par" to "pa", makes the deletion move on.
        m_prefixe.chop(1);
    } else {
        m_prefixe = txtVille->text().left(txtVille->text().size() - txtVille->selectedText().size());
    }
    const QString cle = StringSansAccent(m_prefixe);
    QTreeWidgetItem *trouve = nullptr;
    for (int i = 0; i < lstView->topLevelItemCount() && !trouve; ++i) {
        QTreeWidgetItem *item = lstView->topLevelItem(i);
        // The row's name is cut to the prefix length before accents are removed, so that both
        // sides are compared over the same number of typed characters.
        if (StringSansAccent(item->text(0).left(m_prefixe.size())) == cle)
            trouve = item;
    }
    if (trouve) {
        txtVille->setText(trouve->text(0));
        txtVille->setStyleSheet(QString());
        txtVille->setFocus();
        lstView->setCurrentItem(trouve);
        lstView->scrollToItem(trouve);
    } else {
        txtVille->setStyleSheet(QStringLiteral("background: red;"));
    }
    // Selects from the end of the prefix onwards; the length may exceed what is left, as Qt stops
    // the selection at the end of the text.
    txtVille->setSelection(static_cast<int>(m_prefixe.size()), static_cast<int>(txtVille->text().size()));
}

void frmVille::cboDepartement_Click()
{
    rempliVille();
}

void frmVille::lstView_DblClick()
{
    if (const QTreeWidgetItem *item = lstView->currentItem())
        txtVille->setText(item->text(0));
}

void frmVille::lstView_ColumnClick(int column)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One direction serves both columns and flips on each click, even when the click is on the
    // other column.
    m_croissant = !m_croissant;
    trieParColonne(lstView, column, m_croissant);
    QApplication::restoreOverrideCursor();
}

void frmVille::cmdValider_Click()
{
    QComboBox *pays = boiteAppelant("cboPays");
    QComboBox *departement = boiteAppelant("cboDepartement");
    QComboBox *ville = boiteAppelant("cboVille");
    const bool appelantConnu =
        Tag == QLatin1String("plein") || Tag == QLatin1String("entretien") || Tag == QLatin1String("reparation");
    if (appelantConnu && pays && departement && ville) {
        // The "all departments" entry names no department.
        const QString dep = comboText(cboDepartement);
        // The order matters: the departments are filled from the country and the cities from both,
        // so each box is set before the next list is built. The city is taken from the text box,
        // whether or not it matches a row.
        setComboText(pays, comboText(cboPays));
        if (IndexPays(comboText(pays)) > 0)
            RempliDepartements(pays, departement);
        setComboText(departement, dep == Msg(557) ? QString() : dep);
        rempliCBOVille(ville, pays, departement);
        setComboText(ville, txtVille->text());
    }
    // The dialog closes as accepted even when the caller's Tag or boxes were not recognised; in
    // that case nothing is written.
    accept();
}

void frmVille::cmdAnnuler_Click()
{
    reject();
}

void frmVille::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10027);
}
