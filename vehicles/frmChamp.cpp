/*
 * Edits the extra-field definitions held in GLLesChamps: Frame1 holds the field being edited,
 * Frame2 previews the fields as rows of a label with a text box or a combo. IndexChampCourant is 0
 * when nothing is edited, and AjoutEnCours tells an addition from a change. An edit starts in
 * cmdAjouter_Click or lblChamp_DblClick and ends in cmdValider_Click, cmdAnnuler_Click or
 * cmdSupprimer_Click. Until Valider the changes live in the widgets alone, so Annuler can rebuild
 * the row from the table. In a field's valeurs, element 0 is the default and the list proper
 * starts at 1.
 */
#include "vehicles/frmChamp.h"

#include "core/CHelp.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/DateLocale.h"
#include "platform/VbError.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"
#include "vehicles/Champs.h"
#include "vehicles/OutilsFenetres.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <limits>

namespace {
constexpr int kHaut = 22;
constexpr int kGaucheValeur = 215; // after a caption such as "Température extérieure (°C)"

template <typename Widget> Widget *element(QWidget *parent, const char *name, int index)
{
    // Widgets of one family share their objectName, and the "index" property tells them apart. The
    // parent owns the widget.
    auto *w = new Widget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty("index", index);
    return w;
}

QLabel *etiquette(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, 66, kHaut);
    return label;
}
} // namespace

// Builds and connects the controls first and loads last, because Form_Load works on nearly all of
// them. They are children of the window or of its frames, so Qt deletes them with it.
frmChamp::frmChamp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmChamp"));
    setWindowTitle(QStringLiteral("champs supplementaire"));
    appliqueFondFenetre(this);
    setFixedSize(696, 364);

    Frame1 = new QGroupBox(QStringLiteral("Champ courant "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 8, 300, 304);
    Label2 = etiquette(Frame1, "Label2", QStringLiteral("Label"), 10, 24);
    txtLabel = new QLineEdit(Frame1);
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    txtLabel->setGeometry(80, 24, 206, kHaut);
    Label1 = etiquette(Frame1, "Label1", QStringLiteral("Type"), 10, 52);
    cboType = new QComboBox(Frame1);
    cboType->setObjectName(QStringLiteral("cboType"));
    // Editable so that setEditText can show an empty type or put a refused change back; NoInsert
    // keeps typed text out of the list.
    cboType->setEditable(true);
    cboType->setInsertPolicy(QComboBox::NoInsert);
    cboType->setGeometry(80, 52, 206, kHaut);
    Label3 = etiquette(Frame1, "Label3", QStringLiteral("Valeurs"), 10, 80);
    lstValeurs = new QListWidget(Frame1);
    lstValeurs->setObjectName(QStringLiteral("lstValeurs"));
    lstValeurs->setGeometry(80, 80, 170, 104);
    const char *signes[3] = {"+", "-", "x"};
    // The position in signes is the index that cmdValeurs_Click acts on: 0 adds, 1 removes one
    // value, 2 empties the list. k is captured by value, so each button keeps its own.
    for (int k = 0; k < 3; ++k) {
        cmdValeurs[k] = nouveauBouton(Frame1, QStringLiteral("cmdValeurs"), QString::fromLatin1(signes[k]));
        cmdValeurs[k]->setProperty("index", k);
        cmdValeurs[k]->setGeometry(258, 80 + k * 28, 28, kHaut + 2);
        connect(cmdValeurs[k], &QPushButton::clicked, this, [this, k] { cmdValeurs_Click(k); });
    }
    Label5 = etiquette(Frame1, "Label5", QStringLiteral("Valeur"), 10, 194);
    txtValeur = new QLineEdit(Frame1);
    txtValeur->setObjectName(QStringLiteral("txtValeur"));
    txtValeur->setGeometry(80, 194, 170, kHaut);
    cmdAjouterValeur = nouveauBouton(Frame1, QStringLiteral("cmdAjouterValeur"), QStringLiteral("Valide"));
    cmdAjouterValeur->setGeometry(80, 222, 82, 28);
    cmdAnnulerValeur = nouveauBouton(Frame1, QStringLiteral("cmdAnnulerValeur"), QStringLiteral("Annuler"));
    cmdAnnulerValeur->setGeometry(168, 222, 82, 28);
    Label4 = etiquette(Frame1, "Label4", QStringLiteral("Défaut"), 10, 262);
    cboDefaut = new QComboBox(Frame1);
    cboDefaut->setObjectName(QStringLiteral("cboDefaut"));
    cboDefaut->setEditable(true);
    cboDefaut->setInsertPolicy(QComboBox::NoInsert);
    cboDefaut->setGeometry(80, 262, 206, kHaut);

    Frame2 = new QGroupBox(QStringLiteral("Champs supplémentaires"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(316, 8, 372, 304);
    m_hautModele = py(560);
    // Index 0 is a hidden model row. The creeLabel, creeTexte and creeCombo methods copy its x and
    // width, and hautLigne counts from its top, so it must outlive the real rows.
    m_lblChamp[0] = element<QLabel>(Frame2, "lblChamp", 0);
    m_lblChamp[0]->setText(QStringLiteral("Label Ref"));
    m_lblChamp[0]->setGeometry(px(240), m_hautModele, kGaucheValeur - px(240) - 4, kHaut);
    m_txtChamp[0] = element<QLineEdit>(Frame2, "txtChamp", 0);
    m_txtChamp[0]->setGeometry(kGaucheValeur, m_hautModele, 140, kHaut);
    m_cboChamp[0] = element<QComboBox>(Frame2, "cboChamp", 0);
    m_cboChamp[0]->setGeometry(kGaucheValeur, m_hautModele, 140, kHaut);
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblChamp[0], m_txtChamp[0], m_cboChamp[0]})
        w->hide();

    cmdAjouter = nouveauBouton(this, QStringLiteral("cmdAjouter"), QStringLiteral("Ajouter"));
    cmdValider = nouveauBouton(this, QStringLiteral("cmdValider"), QStringLiteral("Valider"));
    cmdOK = nouveauBouton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdAnnuler = nouveauBouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler"));
    cmdSupprimer = nouveauBouton(this, QStringLiteral("cmdSupprimer"), QStringLiteral("Supprimer"));
    cmdAide = nouveauBouton(this, QStringLiteral("cmdAide"), QStringLiteral("Aide"));
    // Ajouter and Valider share one place, as do OK and Annuler; ActiveEditionChamp shows one of
    // each pair at a time.
    cmdAjouter->setGeometry(8, 320, 110, 36);
    cmdValider->setGeometry(8, 320, 110, 36);
    cmdOK->setGeometry(126, 320, 110, 36);
    cmdAnnuler->setGeometry(126, 320, 110, 36);
    cmdSupprimer->setGeometry(244, 320, 110, 36);
    cmdAide->setGeometry(578, 320, 110, 36);
    cmdSupprimer->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is started solely by a refused type change in cboType_Click.
    Timer1->setInterval(200);

    connect(cmdAjouter, &QPushButton::clicked, this, &frmChamp::cmdAjouter_Click);
    connect(cmdValider, &QPushButton::clicked, this, &frmChamp::cmdValider_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmChamp::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmChamp::cmdAnnuler_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmChamp::cmdSupprimer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmChamp::cmdAide_Click);
    connect(cmdAjouterValeur, &QPushButton::clicked, this, &frmChamp::cmdAjouterValeur_Click);
    connect(cmdAnnulerValeur, &QPushButton::clicked, this, &frmChamp::cmdAnnulerValeur_Click);
    // activated reports the user's choices and not changes made in code, so lblChamp_DblClick and
    // Timer1_Timer can set the type without running cboType_Click.
    connect(cboType, &QComboBox::activated, this, &frmChamp::cboType_Click);
    connect(cboDefaut, &QComboBox::activated, this, &frmChamp::cboDefaut_Click);
    connect(lstValeurs, &QListWidget::itemDoubleClicked, this, &frmChamp::lstValeurs_DblClick);
    connect(Timer1, &QTimer::timeout, this, &frmChamp::Timer1_Timer);
    // Lets eventFilter see the key releases that carry the typed name over to the preview label.
    txtLabel->installEventFilter(this);

    GLTrap(QStringLiteral("Form_Load (Feuille frmChamp)"), [this] { Form_Load(); });
}

QLabel *frmChamp::lblChamp(int i) const
{
    // The arrays have one row more than NbMaxChamps. The result is null out of range or when the
    // row has no such widget, so callers test it; index 0 gives the hidden model. The two
    // accessors below follow the same rules.
    return i >= 0 && i <= NbMaxChamps + 1 ? m_lblChamp[i] : nullptr;
}
QLineEdit *frmChamp::txtChamp(int i) const
{
    return i >= 0 && i <= NbMaxChamps + 1 ? m_txtChamp[i] : nullptr;
}
QComboBox *frmChamp::cboChamp(int i) const
{
    return i >= 0 && i <= NbMaxChamps + 1 ? m_cboChamp[i] : nullptr;
}

int frmChamp::hautLigne(int i) const
{
    // Row 1 stands one step below the model, row 2 two steps.
    return m_hautModele + i * py(350);
}

void frmChamp::Form_Load()
{
    ChampCourant = tChamp{};
    AncienType.clear();
    ActiveEditionChamp(false);
    // Must precede the first AfficheChamp, since hautLigne measures from this value. Only the
    // model's label moves with it, because the other two models lend just their x and width.
    m_hautModele -= py(200);
    m_lblChamp[0]->move(m_lblChamp[0]->x(), m_hautModele);
    cboType->clear();
    // typeChoisi recognises the type by comparing the combo's text with these same messages, so
    // both places must use the same numbers.
    cboType->addItems({Msg(579), Msg(586), Msg(580)});
    // Filling an empty combo selects its first entry; this clears the text so that no type appears
    // chosen.
    cboType->setEditText(QString());
    cmdValider->hide();
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdValider, QStringLiteral("oui"));
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        ChargeImageBouton(cmdAjouter, QStringLiteral("modifier"));
        ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
    }
    TraduireFeuille(this);
    // The rows are made after the translation has run, so the users' own field names are not in
    // the window yet when it does.
    for (int i = 1; i <= GLNbChamps; ++i)
        AfficheChamp(i);
    // At these access levels nothing can be stored. The setting lasts because ActiveEditionChamp
    // changes the visibility of these buttons and not their enabled state.
    if (GLNiveauAcces == 1 || GLNiveauAcces == 2) {
        for (ZebButton6 *b : {cmdValider, cmdSupprimer, cmdAjouter})
            b->setEnabled(false);
    }
}

bool frmChamp::enModification() const
{
    return !AjoutEnCours && IndexChampCourant > 0;
}

int32_t frmChamp::typeChoisi() const
{
    // The combo accepts typed text, so it may name none of the three types; -1 then stands for no
    // type, and callers must allow for it.
    const QString texte = cboType->currentText();
    if (texte == Msg(579))
        return kTypeNombre;
    if (texte == Msg(586))
        return kTypeDate;
    if (texte == Msg(580))
        return kTypeListe;
    return -1;
}

QLabel *frmChamp::creeLabel(int i)
{
    // A label that exists is reused, so the event filter is installed once per label. The position
    // is set again on each call, and showing the label is left to the caller.
    if (!m_lblChamp[i]) {
        m_lblChamp[i] = element<QLabel>(Frame2, "lblChamp", i);
        m_lblChamp[i]->installEventFilter(this);
    }
    QLabel *label = m_lblChamp[i];
    label->setGeometry(m_lblChamp[0]->x(), hautLigne(i), m_lblChamp[0]->width(), kHaut);
    label->setToolTip(Msg(593));
    return label;
}

QLineEdit *frmChamp::creeTexte(int i)
{
    if (!m_txtChamp[i])
        m_txtChamp[i] = element<QLineEdit>(Frame2, "txtChamp", i);
    m_txtChamp[i]->setGeometry(m_txtChamp[0]->x(), hautLigne(i), m_txtChamp[0]->width(), kHaut);
    return m_txtChamp[i];
}

QComboBox *frmChamp::creeCombo(int i)
{
    if (!m_cboChamp[i]) {
        m_cboChamp[i] = element<QComboBox>(Frame2, "cboChamp", i);
        // Editable so that the default can be shown as text, even when it is not an entry of the
        // list.
        m_cboChamp[i]->setEditable(true);
        m_cboChamp[i]->setInsertPolicy(QComboBox::NoInsert);
    }
    m_cboChamp[i]->setGeometry(m_cboChamp[0]->x(), hautLigne(i), m_cboChamp[0]->width(), kHaut);
    return m_cboChamp[i];
}

void frmChamp::retireLigne(int i)
{
    // Keeps the model row from being deleted, and lets cmdAnnuler_Click pass an index of 0.
    if (i < 1 || i > NbMaxChamps + 1)
        return;
    delete m_lblChamp[i];
    delete m_txtChamp[i];
    delete m_cboChamp[i];
    // The pointers are cleared so that the next call for this row builds new widgets, and
    // eventFilter and the accessors find no deleted ones.
    m_lblChamp[i] = nullptr;
    m_txtChamp[i] = nullptr;
    m_cboChamp[i] = nullptr;
}

void frmChamp::couleurLabel(int i, bool rouge)
{
    if (QLabel *label = lblChamp(i))
        label->setStyleSheet(rouge ? QStringLiteral("color: red;") : QString());
}

void frmChamp::notice(int message, int title)
{
    OrvMesgBox(Msg(message), 64, Msg(title));
}

void frmChamp::AfficheChamp(int i)
{
    const tChamp &champ = GLLesChamps[i];
    QLabel *label = creeLabel(i);
    label->setText(champ.nom.trimmed());
    couleurLabel(i, false);
    // Valeurs holding "Rouge", "Bleu", "Rouge" mean the default "Rouge" and the list "Bleu",
    // "Rouge". A table without elements has an upper bound below 0 and gives an empty default.
    const QString defaut = champ.valeurs.ubound() >= 0 ? champ.valeurs[0].trimmed() : QString();
    if (champ.type == kTypeNombre || champ.type == kTypeDate) {
        QLineEdit *texte = creeTexte(i);
        texte->setText(defaut);
        texte->show();
    } else if (champ.type == kTypeListe) {
        QComboBox *combo = creeCombo(i);
        // The combo may be one that creeCombo reused, so its old entries go first.
        videListe(combo, true);
        for (int k = 1; k <= champ.valeurs.ubound(); ++k)
            ajouteTrie(combo, champ.valeurs[k].trimmed());
        // Set after the entries, so the text shown is the default and not what filling the list
        // left there.
        combo->setEditText(defaut);
        combo->show();
    }
    label->show();
}

void frmChamp::ActiveEditionChamp(bool enabled)
{
    // The value entry (Label5, txtValeur and its two buttons) is left out: it opens through
    // ActiveSaisieValeur, when a value is added or changed.
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Label1, cboType, Label2, lstValeurs, Label3, cboDefaut,
                                                       Label4, txtLabel, cmdValeurs[0], cmdValeurs[1], cmdValeurs[2]})
        w->setEnabled(enabled);
    cmdValider->setVisible(enabled);
    cmdAnnuler->setVisible(enabled);
    cmdAjouter->setVisible(!enabled);
    cmdOK->setVisible(!enabled);
    // Depends on IndexChampCourant and AjoutEnCours. They must be set before an edit is opened,
    // and reset only after it is closed, or Supprimer would keep its former state.
    if (enModification())
        cmdSupprimer->setVisible(enabled);
    if (!enabled)
        ActiveSaisieValeur(false);
}

void frmChamp::EffaceEditionChamp()
{
    ActiveEditionChamp(false);
    txtLabel->clear();
    cboType->setEditText(QString());
    // An empty AncienType means that no type is chosen yet: cmdValider_Click then refuses to
    // store, and cboType_Click accepts the next choice without asking.
    AncienType.clear();
    lstValeurs->clear();
    videListe(cboDefaut, true);
}

void frmChamp::ActiveSaisieValeur(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label5, txtValeur, cmdAjouterValeur, cmdAnnulerValeur})
        w->setEnabled(enabled);
}

void frmChamp::cmdAjouter_Click()
{
    if (GLNbChamps >= NbMaxChamps) {
        OrvMesgBox(Msg(366, QString::number(NbMaxChamps)), 64, Msg(1));
        return;
    }
    // Set before ActiveEditionChamp, which would otherwise take this for a change and show
    // Supprimer.
    AjoutEnCours = true;
    // The row after the last field: with 3 fields the new one is edited as 4. GLNbChamps rises
    // only in cmdValider_Click, so cancelling has no count to restore.
    IndexChampCourant = static_cast<int16_t>(GLNbChamps + 1);
    ActiveEditionChamp(true);
    txtLabel->setText(Msg(578, QString::number(IndexChampCourant)));
    QLabel *label = creeLabel(IndexChampCourant);
    label->setText(txtLabel->text());
    label->show();
}

void frmChamp::lblChamp_DblClick(int index)
{
    // One edit at a time: a double click during another edit is ignored. The limit GLNbChamps also
    // leaves out a row that is not stored yet.
    if (AjoutEnCours || IndexChampCourant != 0 || index < 1 || index > GLNbChamps)
        return;
    // The index comes before ActiveEditionChamp, which needs it to show Supprimer.
    IndexChampCourant = static_cast<int16_t>(index);
    couleurLabel(index, true);
    ChampCourant = GLLesChamps[index];
    ActiveEditionChamp(true);
    txtLabel->setText(ChampCourant.nom.trimmed());
    int position = -1;
    if (ChampCourant.type == kTypeNombre)
        position = cboType->findText(Msg(579));
    else if (ChampCourant.type == kTypeListe)
        position = cboType->findText(Msg(580));
    else if (ChampCourant.type == kTypeDate)
        position = cboType->findText(Msg(586));
    if (position >= 0)
        cboType->setCurrentIndex(position);
    // Set by hand, because setCurrentIndex does not run cboType_Click. Choosing another type later
    // is then recognised as a change.
    AncienType = cboType->currentText();
    lstValeurs->clear();
    videListe(cboDefaut, true);
    // Starts at 1: element 0 is the default and goes into the text of cboDefaut once its list is
    // filled.
    for (int k = 1; k <= ChampCourant.valeurs.ubound(); ++k) {
        const QString valeur = ChampCourant.valeurs[k].trimmed();
        ajouteTrie(lstValeurs, valeur);
        ajouteTrie(cboDefaut, valeur);
    }
    cboDefaut->setEditText(ChampCourant.valeurs.ubound() >= 0 ? ChampCourant.valeurs[0].trimmed() : QString());
}

void frmChamp::cboType_Click()
{
    GLTrap(QStringLiteral("cboType_Click (Feuille frmChamp)"), [this] {
        const QString choisi = cboType->currentText();
        // Asks only when a type was already chosen and the new one differs, because the values
        // entered for the old type are about to be dropped.
        if (!AncienType.isEmpty() && choisi != AncienType) {
            OrvMesgBox(Msg(584), 36, Msg(1));
            if (GLReponseMsgBox != 6) {
                // Any answer but 6 refuses the change. AncienType is left as it was, and
                // Timer1_Timer puts it back in the combo after this handler has returned.
                Timer1->start();
                return;
            }
        }
        AncienType = choisi;
        const int i = IndexChampCourant;
        // The old values go from the preview row and from the edit frame together. The stored
        // field is not touched, so Annuler still brings them back.
        if (QComboBox *combo = cboChamp(i))
            videListe(combo, true);
        if (QLineEdit *texte = txtChamp(i))
            texte->clear();
        lstValeurs->clear();
        videListe(cboDefaut, true);
        if (i < 1)
            return;
        const int32_t type = typeChoisi();
        if (type == kTypeNombre || type == kTypeDate) {
            // The text box and the combo of a row occupy the same place, so showing one goes with
            // hiding the other.
            creeTexte(i)->show();
            if (QComboBox *combo = cboChamp(i))
                combo->hide();
            txtValeur->setToolTip(type == kTypeDate ? Msg(589) : QString());
        } else if (type == kTypeListe) {
            creeCombo(i)->show();
            if (QLineEdit *texte = txtChamp(i))
                texte->hide();
        }
    });
}

void frmChamp::Timer1_Timer()
{
    // setEditText does not emit activated, so restoring the text does not ask the question again.
    cboType->setEditText(AncienType);
    // The timer repeats by itself; stopping it makes this a single shot.
    Timer1->stop();
}

void frmChamp::cmdValeurs_Click(int index)
{
    const int32_t type = typeChoisi();
    if (index == 0) {
        if (type == kTypeNombre || type == kTypeDate) {
            // A number or a date holds a single value, its default, so a second one is refused
            // with notice 581. A list takes as many as the user adds.
            if (lstValeurs->count() == 0)
                ActiveSaisieValeur(true);
            else
                notice(581);
        } else if (type == kTypeListe) {
            ActiveSaisieValeur(true);
        } else {
            notice(582);
        }
        return;
    }
    if (index == 1) {
        const QListWidgetItem *item = lstValeurs->currentItem();
        // An item can be current without being selected, and removal needs both. Nothing selected
        // gives an empty text and ends the call.
        const QString valeur = item && item->isSelected() ? trimBlanks(item->text()) : QString();
        if (valeur.isEmpty())
            return;
        OrvMesgBox(Msg(93) + valeur + QStringLiteral(" ?"), 36, Msg(94));
        if (GLReponseMsgBox != 6)
            return;
        retireValeur(valeur);
        return;
    }
    if (index == 2) {
        if (lstValeurs->count() == 0)
            return;
        // Asked once for the whole list; videValeurs then decides value by value which ones may
        // go.
        OrvMesgBox(Msg(591), 36, Msg(9));
        if (GLReponseMsgBox != 6)
            return;
        videValeurs();
    }
}

void frmChamp::retireValeur(const QString &valeur)
{
    const int i = IndexChampCourant;
    const int32_t type = typeChoisi();
    if (type == kTypeNombre || type == kTypeDate) {
        if (QLineEdit *texte = txtChamp(i))
            texte->clear();
    } else if (type == kTypeListe) {
        // A list value that ValeurChampUtilisee reports as used stays in every list. A field being
        // added lies beyond GLNbChamps and has no stored record to ask about, so its values go
        // freely.
        if (i >= 1 && i <= GLNbChamps && ValeurChampUtilisee(GLLesChamps[i], valeur)) {
            notice(402);
            return;
        }
        if (QComboBox *combo = cboChamp(i)) {
            const int16_t position = IndexDansListe(combo, valeur);
            if (position >= 0)
                retireDeListe(combo, position);
        }
    }
    // The value must leave the preview combo, cboDefaut and lstValeurs alike, or the lists would
    // no longer agree. IndexDansListe gives -1 where it is absent.
    const int16_t defaut = IndexDansListe(cboDefaut, valeur);
    if (defaut >= 0)
        retireDeListe(cboDefaut, defaut);
    const int16_t liste = IndexDansListe(lstValeurs, valeur);
    if (liste >= 0)
        delete lstValeurs->takeItem(liste);
}

void frmChamp::videValeurs()
{
    const int i = IndexChampCourant;
    const int32_t type = typeChoisi();
    if (type == kTypeNombre || type == kTypeDate) {
        if (QLineEdit *texte = txtChamp(i))
            texte->clear();
        return;
    }
    if (type != kTypeListe)
        return;
    // Kept aside because cboDefaut is emptied and refilled below.
    QString defaut = cboDefaut->currentText();
    bool gardees = false;
    // Backwards, because rows are taken out on the way. With A, B and C, B in use and C the
    // default, C and A go, B stays, and the default becomes empty.
    for (int k = lstValeurs->count() - 1; k >= 0; --k) {
        const QString valeur = lstValeurs->item(k)->text();
        if (i >= 1 && i <= GLNbChamps && ValeurChampUtilisee(GLLesChamps[i], valeur)) {
            gardees = true;
            continue;
        }
        if (QComboBox *combo = cboChamp(i)) {
            const int16_t position = IndexDansListe(combo, valeur);
            if (position >= 0)
                retireDeListe(combo, position);
        }
        delete lstValeurs->takeItem(k);
        if (valeur == trimBlanks(defaut))
            defaut.clear();
    }
    // Shown once after the loop, however many values had to stay.
    if (gardees)
        notice(585);
    // Rebuilt from what is left in lstValeurs, so both hold the same entries; then the default is
    // put back, unless its own value was removed.
    videListe(cboDefaut, true);
    for (int k = 0; k < lstValeurs->count(); ++k)
        ajouteTrie(cboDefaut, lstValeurs->item(k)->text());
    cboDefaut->setEditText(defaut);
}

void frmChamp::lstValeurs_DblClick()
{
    const QListWidgetItem *item = lstValeurs->currentItem();
    // A non-empty AncienneValeur is what makes cmdAjouterValeur_Click replace a value instead of
    // adding one.
    AncienneValeur = item ? item->text() : QString();
    ActiveSaisieValeur(true);
    txtValeur->setText(AncienneValeur);
}

void frmChamp::cmdAjouterValeur_Click()
{
    txtValeur->setText(trimBlanks(txtValeur->text()));
    // An empty entry is ignored and the value entry stays open.
    if (txtValeur->text().isEmpty())
        return;
    const int i = IndexChampCourant;
    const int32_t type = typeChoisi();
    // A refused number or date returns with the focus on the field and AncienneValeur untouched,
    // so the user can correct it and still replace the same value. List values are free text.
    if (type == kTypeNombre) {
        if (!MyIsNumeric(txtValeur)) {
            notice(588, 2);
            txtValeur->setFocus();
            return;
        }
    } else if (type == kTypeDate) {
        if (!DateLocale::current().readDate(txtValeur->text())) {
            notice(590, 2);
            txtValeur->setFocus();
            return;
        }
    }
    const QString valeur = txtValeur->text();
    if (type == kTypeNombre || type == kTypeDate) {
        if (QLineEdit *texte = txtChamp(i))
            texte->setText(valeur);
        // Replacing the single value of a number or date empties both lists first, so the
        // additions at the end leave one entry.
        if (!AncienneValeur.isEmpty()) {
            lstValeurs->clear();
            videListe(cboDefaut, true);
        }
        // For a number or a date the value is itself the default, which cmdValider_Click reads
        // from this text.
        cboDefaut->setEditText(valeur);
    } else if (type == kTypeListe) {
        if (QComboBox *combo = cboChamp(i)) {
            ajouteTrie(combo, valeur);
            if (!AncienneValeur.isEmpty()) {
                const int16_t position = IndexDansListe(combo, AncienneValeur);
                if (position >= 0)
                    retireDeListe(combo, position);
            }
        }
        // When "Bleu" is changed to "Vert", "Bleu" leaves cboDefaut and lstValeurs here, and
        // "Vert" joins them through the additions below that serve all types.
        if (!AncienneValeur.isEmpty()) {
            const int16_t defaut = IndexDansListe(cboDefaut, AncienneValeur);
            if (defaut >= 0)
                retireDeListe(cboDefaut, defaut);
            const int16_t liste = IndexDansListe(lstValeurs, AncienneValeur);
            if (liste >= 0)
                delete lstValeurs->takeItem(liste);
        }
    }
    ajouteTrie(lstValeurs, valeur);
    ajouteTrie(cboDefaut, valeur);
    txtValeur->clear();
    // Forgotten so that the next value validated is added and does not replace this one.
    AncienneValeur.clear();
    ActiveSaisieValeur(false);
}

void frmChamp::cmdAnnulerValeur_Click()
{
    // Without this, a value entered after a cancelled change would replace the one double-clicked
    // earlier.
    AncienneValeur.clear();
    ActiveSaisieValeur(false);
}

void frmChamp::cboDefaut_Click()
{
    // Shows the chosen default in the preview row. Runs when an entry is picked from the list; a
    // typed default is read later by cmdValider_Click.
    if (QComboBox *combo = cboChamp(IndexChampCourant))
        combo->setEditText(cboDefaut->currentText());
}

void frmChamp::cmdValider_Click()
{
    if (AncienType.isEmpty()) {
        notice(587);
        return;
    }
    GLTrap(QStringLiteral("cmdValider_Click (Feuille frmChamp)"), [this] {
        const int i = IndexChampCourant;
        const bool ajout = AjoutEnCours;
        // Checked before anything is written: an id beyond the 16-bit range
        // would stop the store half-way.
        if (ajout && GLDernierIdChamp >= std::numeric_limits<int16_t>::max())
            throw VbError(VbErr::kOverflow);
        // In an addition this is the element just after the last field; it counts as a field once
        // GLNbChamps reaches it below.
        tChamp &champ = GLLesChamps[i];
        const QLabel *label = lblChamp(i);
        champ.nom = label ? label->text().left(30) : txtLabel->text().left(30);
        const int32_t type = typeChoisi();
        // A typed text that names no type leaves the type already in the record.
        if (type >= 0)
            champ.type = type;
        // One element more than the list, for the default in front: three values make four
        // elements, numbered 0 to 3.
        GrowableArray<FixedText<30>> valeurs(static_cast<std::size_t>(lstValeurs->count()) + 1);
        valeurs[0] = cboDefaut->currentText();
        for (int k = 0; k < lstValeurs->count(); ++k)
            valeurs[k + 1] = lstValeurs->item(k)->text();
        champ.valeurs = std::move(valeurs);
        // Comes after the values are read, because it empties lstValeurs and cboDefaut, and before
        // the index is reset, because hiding Supprimer depends on it.
        EffaceEditionChamp();
        couleurLabel(i, false);
        // The id and the count are given only now that the record is filled; a change keeps the
        // field's id.
        if (ajout) {
            champ.id = static_cast<int16_t>(GLDernierIdChamp + 1);
            GLDernierIdChamp = champ.id;
            GLNbChamps = static_cast<int16_t>(i);
        }
        ChampCourant = tChamp{};
        AjoutEnCours = false;
        BaseModifiee = -1;
        IndexChampCourant = 0;
    });
}

void frmChamp::cmdAnnuler_Click()
{
    GLTrap(QStringLiteral("cmdAnnuler_Click (Feuille frmChamp)"), [this] {
        const int i = IndexChampCourant;
        const bool ajout = AjoutEnCours;
        // Called while the index and AjoutEnCours still describe the edit, so that Supprimer is
        // hidden again.
        EffaceEditionChamp();
        // The row edited is rebuilt from its own slot, whatever its name.
        retireLigne(i);
        // A changed field gets its row back from the table, which the edit has not written to. For
        // an addition, removing the row is enough.
        if (!ajout && i >= 1 && i <= GLNbChamps)
            AfficheChamp(i);
        ChampCourant = tChamp{};
        IndexChampCourant = 0;
        AjoutEnCours = false;
    });
}

void frmChamp::cmdSupprimer_Click()
{
    const int i = IndexChampCourant;
    // A field being added is not stored yet, so there is nothing to delete.
    if (i < 1 || i > GLNbChamps)
        return;
    QString question = Msg(29) + GLLesChamps[i].nom.trimmed() + QStringLiteral(" ?");
    // The question gains a second line when a vehicle uses the field; the user may still go ahead.
    if (ChampUtiliseParVehicule(GLLesChamps[i]))
        question += QStringLiteral("\r\n") + Msg(595);
    OrvMesgBox(question, 36, Msg(94));
    if (GLReponseMsgBox != 6)
        return;
    GLTrap(QStringLiteral("cmdSupprimer_Click (Feuille frmChamp)"), [&] {
        // Taken before SupprimeChamp, which can lower GLNbChamps. Removing rows up to the old
        // count leaves no stale last row, and the rest are redrawn from the table under their new
        // indices.
        const int avant = GLNbChamps;
        SupprimeChamp(static_cast<int16_t>(i));
        for (int s = 1; s <= avant; ++s)
            retireLigne(s);
        for (int s = 1; s <= GLNbChamps; ++s)
            AfficheChamp(s);
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
    });
    EffaceEditionChamp();
    IndexChampCourant = 0;
    ChampCourant = tChamp{};
    AjoutEnCours = false;
    cmdSupprimer->hide();
}

void frmChamp::cmdOK_Click()
{
    accept();
}

void frmChamp::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10028);
}

bool frmChamp::eventFilter(QObject *watched, QEvent *event)
{
    // A QLabel has no double-click signal, so its event is caught here. Returning true ends the
    // handling of the event.
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Goes one past NbMaxChamps to cover the whole array; lblChamp_DblClick itself ignores
        // rows that are not stored.
        for (int i = 1; i <= NbMaxChamps + 1; ++i) {
            if (m_lblChamp[i] && watched == m_lblChamp[i]) {
                lblChamp_DblClick(i);
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyRelease && watched == txtLabel) {
        // On release the line edit has already taken the key, so its text includes the character
        // just typed.
        const auto *key = static_cast<QKeyEvent *>(event);
        // 30 is the length at which cmdValider_Click cuts the name, so the user sees the limit
        // while typing.
        VerifieLongueur(VbInput::keyCode(*key), txtLabel, 30);
        // Index 0 would reach the hidden model's label, so the text is copied only while a field
        // is being edited.
        if (QLabel *label = lblChamp(IndexChampCourant); label && IndexChampCourant > 0)
            label->setText(txtLabel->text().left(30));
    }
    return QDialog::eventFilter(watched, event);
}
