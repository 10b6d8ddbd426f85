/*
 * Lets the user tick, for one vehicle, which extra fields go with its fill-ups and which with its
 * expenses, and set a value for each field. The constructor lays out hidden template widgets, then
 * Form_Load builds one row per field definition, fills it from the vehicle's stored slots and
 * widens the columns to fit the texts. The ticks found at loading are kept beside the rows, so
 * that lignes() can hand both the old and the new state to the routines cmdOK_Click calls. Rows,
 * definitions and arrays count from 1; element 0 is the template.
 */
#include "vehicles/frmChampVehicule.h"

#include "core/CHelp.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"
#include "vehicles/OutilsFenetres.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {
constexpr int kGaucheLabel = 12;
constexpr int kGaucheValeur = 170;
constexpr int kGauchePlein = 312;
constexpr int kGaucheDepense = 400;
constexpr int kHaut = 22;

// Makes one element of a control array: elements share the object name and differ by the "index"
// property. The parent widget owns the result, so nothing here deletes it.
template <typename Widget> Widget *element(QWidget *parent, const char *name, int index)
{
    auto *w = new Widget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty("index", index);
    return w;
}
// The width at which an editable box shows its text and each entry whole:
// its frame and arrow around the widest text and the edit's own margins.
int largeurPourTextes(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect champ =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    int texte = combo->fontMetrics().horizontalAdvance(combo->currentText());
    for (int k = 0; k < combo->count(); ++k)
        texte = std::max(texte, combo->fontMetrics().horizontalAdvance(combo->itemText(k)));
    // Width minus edit field is what the frame and arrow take, and it stays the same when the box
    // grows. A box 130 wide with a field of 104 and a widest text of 180 needs 130 - 104 + 180 + 4
    // = 210.
    return combo->width() - champ.width() + texte + 4;
}
} // namespace

frmChampVehicule::frmChampVehicule(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmChampVehicule"));
    setWindowTitle(QStringLiteral("Selection des champs supplementaire"));
    appliqueFondFenetre(this);
    setFixedSize(512, 352);

    Frame1 = new QGroupBox(QStringLiteral("Champs supplémentaires"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 8, 496, 292);
    // The templates, element 0 of each array; rows are made from them.
    m_hautModele = py(560);
    m_lblChamp[0] = element<QLabel>(Frame1, "lblChamp", 0);
    m_lblChamp[0]->setText(QStringLiteral("Nom Champ"));
    m_lblChamp[0]->setGeometry(kGaucheLabel, m_hautModele, 150, kHaut);
    m_txtChamp[0] = element<QLineEdit>(Frame1, "txtChamp", 0);
    m_txtChamp[0]->setGeometry(kGaucheValeur, m_hautModele, 130, kHaut);
    m_cboChamp[0] = element<QComboBox>(Frame1, "cboChamp", 0);
    m_cboChamp[0]->setGeometry(kGaucheValeur, m_hautModele, 130, kHaut);
    m_chkPlein[0] = element<QCheckBox>(Frame1, "chkPlein", 0);
    m_chkPlein[0]->setText(QStringLiteral("Plein"));
    m_chkPlein[0]->setGeometry(kGauchePlein, m_hautModele, 84, kHaut);
    m_chkDepense[0] = element<QCheckBox>(Frame1, "chkDepense", 0);
    m_chkDepense[0]->setText(QStringLiteral("Dépense"));
    m_chkDepense[0]->setGeometry(kGaucheDepense, m_hautModele, 90, kHaut);
    // The templates are never shown; rows take their positions, widths and check box captions from
    // them.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_lblChamp[0], m_txtChamp[0], m_cboChamp[0], m_chkPlein[0], m_chkDepense[0]})
        w->hide();

    cmdOK = nouveauBouton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setGeometry(8, 308, 110, 36);
    cmdAnnuler = nouveauBouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler"));
    cmdAnnuler->setGeometry(126, 308, 110, 36);
    cmdAide = nouveauBouton(this, QStringLiteral("cmdAide"), QStringLiteral("Aide"));
    cmdAide->setGeometry(394, 308, 110, 36);
    connect(cmdOK, &QPushButton::clicked, this, &frmChampVehicule::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmChampVehicule::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmChampVehicule::cmdAide_Click);

    // Runs last because loading uses the templates, Frame1 and the three buttons created above.
    GLTrap(QStringLiteral("Form_Load (Feuille frmChampVehicule)"), [this] { Form_Load(); });
}

// This accessor and the four below return nullptr both for an index out of range and for an
// element that was not created, such as the text box of a list field.
QLabel *frmChampVehicule::lblChamp(int i) const
{
    return i >= 0 && i <= NbMaxChamps ? m_lblChamp[i] : nullptr;
}
QLineEdit *frmChampVehicule::txtChamp(int i) const
{
    return i >= 0 && i <= NbMaxChamps ? m_txtChamp[i] : nullptr;
}
QComboBox *frmChampVehicule::cboChamp(int i) const
{
    return i >= 0 && i <= NbMaxChamps ? m_cboChamp[i] : nullptr;
}
QCheckBox *frmChampVehicule::chkPlein(int i) const
{
    return i >= 0 && i <= NbMaxChamps ? m_chkPlein[i] : nullptr;
}
QCheckBox *frmChampVehicule::chkDepense(int i) const
{
    return i >= 0 && i <= NbMaxChamps ? m_chkDepense[i] : nullptr;
}

// Row 1 lies one step below the template height, so the result depends on m_hautModele having its
// final value before any row is placed.
int frmChampVehicule::hautLigne(int i) const
{
    return m_hautModele + i * py(350);
}

void frmChampVehicule::Form_Load()
{
    // Must come before the rows are built, since hautLigne reads it. The text and combo templates
    // need not follow: rows use only their x and width.
    m_hautModele -= py(200);
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblChamp[0], m_chkPlein[0], m_chkDepense[0]})
        w->move(w->x(), m_hautModele);
    // The captions are set before the rows exist because each new check box copies the text of
    // element 0.
    m_chkPlein[0]->setText(Msg(298));
    m_chkDepense[0]->setText(Msg(271));

    const tVehicule &v = GLLesVehicules[GLIndexReparation];
    // Zero in the two "Avant" arrays means the field was not ticked when the window opened.
    for (int i = 1; i <= GLNbChamps; ++i) {
        AfficheChampVehicule(i);
        ChampsPleinAvant[i] = 0;
        ChampsDepenseAvant[i] = 0;
    }
    for (int i = 1; i <= GLNbChamps; ++i) {
        const int16_t id = static_cast<int16_t>(m_lblChamp[i]->property("Tag").toString().toInt());
        // A stored value replaces the definition's default already shown in the row; an empty one
        // leaves that default in place. A field whose type has no value control is passed over.
        const auto valeur = [&](const tLibelle30 &choix) {
            const QString defaut = choix.libelle.trimmed();
            if (defaut.isEmpty())
                return;
            if (m_txtChamp[i])
                m_txtChamp[i]->setText(defaut);
            else if (m_cboChamp[i])
                m_cboChamp[i]->setEditText(defaut);
        };
        // The vehicle's slots need not follow the order of the rows, so they are matched by id,
        // and an id of 0 or less marks an unused slot. A row has one value box for both uses: if
        // id 7 is in champsPlein[1] with "A" and in champsDepense[3] with "B", both boxes are
        // ticked and "B" is shown, the last one read.
        for (int j = 1; j <= NbMaxChamps; ++j) {
            if (v.champsPlein[j].id > 0 && v.champsPlein[j].id == id) {
                ChampsPleinAvant[i] = id;
                m_chkPlein[i]->setChecked(true);
                valeur(v.champsPlein[j]);
            }
            if (v.champsDepense[j].id > 0 && v.champsDepense[j].id == id) {
                ChampsDepenseAvant[i] = id;
                m_chkDepense[i]->setChecked(true);
                valeur(v.champsDepense[j]);
            }
        }
    }
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
    }
    TraduireFeuille(this);
    // Comes after the values and the translation, as it measures the texts finally displayed.
    ajusteColonnes();
    if (GLNiveauAcces == 1 || GLNiveauAcces == 2)
        cmdOK->setEnabled(false);
}

// A field's name and its list values run to 30 characters: the name and
// value columns widen to the widest of them, the boxes and the window with them.
void frmChampVehicule::ajusteColonnes()
{
    // Starting from the template widths means the columns can widen but never shrink below the
    // designed layout.
    int largeurNom = m_lblChamp[0]->width();
    int largeurValeur = m_cboChamp[0]->width();
    for (int i = 1; i <= GLNbChamps; ++i) {
        if (m_lblChamp[i])
            largeurNom = std::max(largeurNom, m_lblChamp[i]->sizeHint().width());
        if (m_cboChamp[i])
            largeurValeur = std::max(largeurValeur, largeurPourTextes(m_cboChamp[i]));
    }
    // Both shifts are computed before the loop, which resizes the templates they are measured
    // against. If names need 180 instead of 150 and values 170 instead of 130, the value boxes
    // move by 30 and the check boxes by 30 + 40 = 70.
    const int decalageValeur = largeurNom - m_lblChamp[0]->width();
    const int decalageCoches = decalageValeur + largeurValeur - m_cboChamp[0]->width();
    for (int i = 0; i <= NbMaxChamps; ++i) {
        if (m_lblChamp[i])
            m_lblChamp[i]->resize(largeurNom, m_lblChamp[i]->height());
        for (QWidget *valeur : std::initializer_list<QWidget *>{m_txtChamp[i], m_cboChamp[i]}) {
            if (valeur)
                valeur->setGeometry(valeur->x() + decalageValeur, valeur->y(), largeurValeur, valeur->height());
        }
        for (QWidget *coche : std::initializer_list<QWidget *>{m_chkPlein[i], m_chkDepense[i]}) {
            if (coche)
                coche->move(coche->x() + decalageCoches, coche->y());
        }
    }
    // The frame, the help button and the window take the full shift, which keeps the right-hand
    // margins; OK and Annuler stay at the left.
    Frame1->resize(Frame1->width() + decalageCoches, Frame1->height());
    cmdAide->move(cmdAide->x() + decalageCoches, cmdAide->y());
    setFixedSize(width() + decalageCoches, height());
}

// Builds or refreshes row i, creating only the controls it lacks. Rows must be built in ascending
// order, because the label and the check boxes take their x from row i - 1.
void frmChampVehicule::AfficheChampVehicule(int i)
{
    const tChamp &champ = GLLesChamps[i];
    const int haut = hautLigne(i);
    if (!m_lblChamp[i])
        m_lblChamp[i] = element<QLabel>(Frame1, "lblChamp", i);
    QLabel *label = m_lblChamp[i];
    label->setText(champ.nom.trimmed());
    // The definition's id travels with the label as text; Form_Load and lignes() read it back from
    // there.
    label->setProperty("Tag", QString::number(champ.id));
    label->setGeometry(m_lblChamp[i - 1]->x(), haut, m_lblChamp[0]->width(), kHaut);
    // Element 0 of the values is the default and the list entries start at 1; with no values at
    // all the default is empty.
    const QString defaut = champ.valeurs.ubound() >= 0 ? champ.valeurs[0].trimmed() : QString();
    if (champ.type == kTypeNombre || champ.type == kTypeDate) {
        if (!m_txtChamp[i])
            m_txtChamp[i] = element<QLineEdit>(Frame1, "txtChamp", i);
        m_txtChamp[i]->setGeometry(m_txtChamp[0]->x(), haut, m_txtChamp[0]->width(), kHaut);
        m_txtChamp[i]->setText(defaut);
        m_txtChamp[i]->show();
    } else if (champ.type == kTypeListe) {
        if (!m_cboChamp[i]) {
            m_cboChamp[i] = element<QComboBox>(Frame1, "cboChamp", i);
            m_cboChamp[i]->setEditable(true);
            // Text typed by the user stays in the edit field and is not added to the entries.
            m_cboChamp[i]->setInsertPolicy(QComboBox::NoInsert);
            m_cboChamp[i]->installEventFilter(this);
        }
        QComboBox *combo = m_cboChamp[i];
        combo->setGeometry(m_cboChamp[0]->x(), haut, m_cboChamp[0]->width(), kHaut);
        videListe(combo, true);
        for (int k = 1; k <= champ.valeurs.ubound(); ++k)
            ajouteTrie(combo, champ.valeurs[k].trimmed());
        // Set after the entries, since the first item added to an empty combo box becomes its
        // current text.
        combo->setEditText(defaut);
        combo->show();
    }
    // The same steps serve both check box arrays; comparing the array's address picks the object
    // name.
    for (auto *arr : {&m_chkPlein, &m_chkDepense}) {
        auto &chk = *arr;
        if (!chk[i]) {
            chk[i] = element<QCheckBox>(Frame1, arr == &m_chkPlein ? "chkPlein" : "chkDepense", i);
            chk[i]->setText(chk[0]->text());
        }
        chk[i]->setGeometry(chk[i - 1]->x(), haut, chk[0]->width(), kHaut);
        chk[i]->show();
    }
    label->show();
}

// Takes a snapshot of the rows, with the ticks now and at loading. aValeur is set only when the
// row has a value control, which tells an empty value from a field that has none.
QList<LigneChampVehicule> frmChampVehicule::lignes() const
{
    QList<LigneChampVehicule> result;
    for (int i = 1; i <= GLNbChamps; ++i) {
        LigneChampVehicule l;
        l.id = static_cast<int16_t>(m_lblChamp[i]->property("Tag").toString().toInt());
        l.type = GLLesChamps[i].type;
        l.plein = m_chkPlein[i]->isChecked();
        l.depense = m_chkDepense[i]->isChecked();
        l.pleinAvant = ChampsPleinAvant[i];
        l.depenseAvant = ChampsDepenseAvant[i];
        if ((l.type == kTypeNombre || l.type == kTypeDate) && m_txtChamp[i]) {
            l.valeur = m_txtChamp[i]->text();
            l.aValeur = true;
        } else if (l.type == kTypeListe && m_cboChamp[i]) {
            l.valeur = m_cboChamp[i]->currentText();
            l.aValeur = true;
        }
        result << l;
    }
    return result;
}

void frmChampVehicule::cmdOK_Click()
{
    GLTrap(QStringLiteral("cmdOK_Click (Feuille frmChampVehicule) "), [this] {
        const int16_t slot = GLIndexReparation;
        const int16_t idVehicule = GLLesVehicules[slot].id;
        const QList<LigneChampVehicule> rows = lignes();
        ChangementsChamps changements;
        // The question is asked only when the new choice calls for a removal. Any answer other
        // than 6 leaves the lambda before anything is written, and the window stays open with its
        // ticks.
        if (RetraitChampsNecessaire(rows)) {
            OrvMesgBox(Msg(599), 36, Msg(1));
            if (GLReponseMsgBox != 6)
                return;
            RetireValeursChampsVehicule(idVehicule, rows, changements);
        }
        EcritChoixChampsVehicule(slot, rows);
        // The choice is already written at this point: refusing here skips only the adding of
        // values to the records, and the window still closes as accepted.
        OrvMesgBox(Msg(598), 36, Msg(1));
        if (GLReponseMsgBox == 6)
            AjouteValeursChampsVehicule(idVehicule, rows, changements);
        // The flags gather what the removal and the adding changed. Fill-ups and expenses are
        // refreshed separately, so both calls are made when both changed.
        if (changements.pleins) {
            BaseModifiee = -1;
            MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
        }
        if (changements.depenses) {
            BaseModifiee = -1;
            MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
        }
        accept();
    });
}

// Closes without writing: edits live only in the widgets until cmdOK_Click reads them.
void frmChampVehicule::cmdAnnuler_Click()
{
    reject();
}

void frmChampVehicule::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10029);
}

bool frmChampVehicule::eventFilter(QObject *watched, QEvent *event)
{
    // Completion waits for the key's release, when the typed character is already in the text. The
    // search starts at 1 because the filter is installed on the row combos, not on the template,
    // and the event then goes on to the base class instead of being consumed.
    if (event->type() == QEvent::KeyRelease) {
        for (int i = 1; i <= NbMaxChamps; ++i) {
            if (m_cboChamp[i] && watched == m_cboChamp[i]) {
                const auto *key = static_cast<QKeyEvent *>(event);
                AutoCompleteCombo(VbInput::keyCode(*key), VbInput::shift(key->modifiers()), m_cboChamp[i]);
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
