/*
 * Lists the tanks and lets the user add, change or delete one in the table GLLesCuves, whose slots
 * run from 1 to kNbCuves and are free when their name is blank. slotEdite holds the state: -1
 * while browsing, 0 for a new tank, otherwise the slot being changed. The list is sorted, so a row
 * is tied to its slot by the tank's name, which makes unique names essential. Validation checks
 * every box before it touches the table, then marks the data modified and refills the list, which
 * in turn refills the detail boxes.
 */
#include "mainwindow/frmCuve.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/OperationsCuve.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"
#include "store/dataBase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

void avertit(int message, QWidget *focus)
{
    OrvMesgBox(QStringLiteral("\r\n") + Msg(message), 48, Msg(39));
    if (focus)
        focus->setFocus();
}

// A whole number of litres, 0 or more.
bool volume(QLineEdit *box, int32_t &valeur)
{
    if (!MyIsNumeric(box))
        return false;
    const double v = MyVal(box->text());
    // Checked before the cast, which is undefined for a value beyond the int32_t range.
    if (v < 0 || v > 2147483647.0)
        return false;
    // The cast cuts the decimals: 12.7 gives 12 and 0.5 gives 0, so a capacity of 0.5 is then
    // refused as zero.
    valeur = static_cast<int32_t>(v);
    return true;
}

} // namespace

frmCuve::frmCuve(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCuve"));
    setWindowTitle(QStringLiteral("cuve"));
    appliqueFondFenetre(this);
    QFont police = font();
    police.setPointSizeF(8);
    setFont(police);
    setFixedSize(px(8400), py(4440));

    fraListe = place(new QGroupBox(QStringLiteral("liste cuve"), this), "fraListe", 120, 120, 2775, 3495);
    lstCuve = place(new QListWidget(fraListe), "lstCuve", 120, 300, 2535, 3075);
    // Sorting breaks any link between row and slot number; slotChoisi goes through the name for
    // that reason.
    lstCuve->setSortingEnabled(true);

    fraDetail = place(new QGroupBox(QStringLiteral("detail"), this), "fraDetail", 3000, 120, 5280, 3495);
    lblNom = etiquette(fraDetail, "lblNom", QStringLiteral("Nom:"), 120, 420);
    txtNom = boite(fraDetail, "txtNom", 1920, 360, 3135);
    txtNom->setMaxLength(30);
    lblCarburant = etiquette(fraDetail, "lblCarburant", QStringLiteral("Carburant:"), 120, 900);
    cboCarburant = place(new QComboBox(fraDetail), "cboCarburant", 1920, 840, 2175, 315);
    lblCapacite = etiquette(fraDetail, "lblCapacite", QStringLiteral("Capacité:"), 120, 1380);
    txtCapacite = boite(fraDetail, "txtCapacite", 1920, 1320, 1215);
    lblAlerte = etiquette(fraDetail, "lblAlerte", QStringLiteral("Niveau d'alerte:"), 120, 1860);
    txtAlerte = boite(fraDetail, "txtAlerte", 1920, 1800, 1215);
    lblNiveau = etiquette(fraDetail, "lblNiveau", QStringLiteral("Volume:"), 120, 2340);
    txtNiveau = boite(fraDetail, "txtNiveau", 1920, 2280, 1215);
    // The tops come to 1380, 1860 and 2340, level with the capacity, alert and volume labels.
    for (int i = 0; i < 3; ++i)
        lblUnite[i] =
            etiquette(fraDetail, QStringLiteral("lblUnite(%1)").arg(i), QStringLiteral("litres"), 3240, 1380 + 480 * i);

    // Shares its place with cmdAjouter, as cmdAnnuler does with cmdFermer below. modeEdition shows
    // one of each pair and hides the other.
    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 120, 3840);
    cmdAjouter = bouton(this, "cmdAjouter", QStringLiteral("Ajouter"), 120, 3840);
    cmdModifier = bouton(this, "cmdModifier", QStringLiteral("Modifier"), 1560, 3840);
    cmdSupprimer = bouton(this, "cmdSupprimer", QStringLiteral("Supprimer"), 3000, 3840);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 4440, 3840);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 6945, 3840);
    cmdFermer = bouton(this, "cmdFermer", QStringLiteral("Fermer"), 6945, 3840);

    connect(lstCuve, &QListWidget::itemClicked, this, &frmCuve::lstCuve_Click);
    // Covers moves made with the keyboard, which give no click; a click on another row runs the
    // handler twice, to the same effect.
    connect(lstCuve, &QListWidget::currentRowChanged, this, &frmCuve::lstCuve_Click);
    connect(cmdAjouter, &QPushButton::clicked, this, &frmCuve::cmdAjouter_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmCuve::cmdModifier_Click);
    connect(cmdValider, &QPushButton::clicked, this, &frmCuve::cmdValider_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmCuve::cmdSupprimer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmCuve::cmdAnnuler_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmCuve::cmdFermer_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmCuve::cmdAide_Click);

    Form_Load();
}

void frmCuve::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load (Feuille frmCuve)"), [this] {
        RempliCarburants(cboCarburant);
        trieCombo(cboCarburant);
        for (QLabel *unite : lblUnite) {
            unite->setText(Msg(517));
            unite->adjustSize();
        }
        remplitListe(QString());
        modeEdition(false);
        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdValider, QStringLiteral("oui"));
            ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
            ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
            // Adding, changing and closing carry their pictures as in the other lists.
            ChargeImageBouton(cmdAjouter, QStringLiteral("cuve"));
            ChargeImageBouton(cmdModifier, QStringLiteral("modifier"));
            ChargeImageBouton(cmdFermer, QStringLiteral("oui"));
        }
        TraduireFeuille(this);
    });
}

void frmCuve::remplitListe(const QString &choisie)
{
    // Clearing the list and moving its current row would otherwise run lstCuve_Click on a
    // half-filled list. The details are refreshed once, at the end.
    lstCuve->blockSignals(true);
    lstCuve->clear();
    // The whole range is scanned because deletions leave free slots between used ones.
    for (int slot = 1; slot <= kNbCuves; ++slot)
        if (!GLLesCuves[slot].nom.isBlank())
            lstCuve->addItem(GLLesCuves[slot].nom.trimmed());
    lstCuve->setCurrentRow(-1);
    // Names are compared trimmed, as they were added. An empty choisie matches no row, since blank
    // names are not listed, and leaves nothing selected.
    for (int i = 0; i < lstCuve->count(); ++i)
        if (lstCuve->item(i)->text() == choisie)
            lstCuve->setCurrentRow(i);
    lstCuve->blockSignals(false);
    afficheCuve(slotChoisi());
}

int frmCuve::slotChoisi() const
{
    const QListWidgetItem *item = lstCuve->currentItem();
    // 0 means no selection, which slots numbered from 1 leave free for that use.
    return item ? IndexCuve(item->text()) : 0;
}

void frmCuve::afficheCuve(int slot)
{
    if (slot <= 0) {
        for (QLineEdit *box : {txtNom, txtCapacite, txtAlerte, txtNiveau})
            box->clear();
        cboCarburant->setCurrentIndex(-1);
        return;
    }
    const tCuve &cuve = GLLesCuves[slot];
    txtNom->setText(cuve.nom.trimmed());
    // The tank stores the fuel's id, not its index, so the name is found in two steps. A tank
    // without a fuel, or whose id is not found, shows an empty choice.
    const int16_t carburant = cuve.idCarburant > 0 ? IndexCarburantId(cuve.idCarburant) : int16_t(0);
    cboCarburant->setCurrentIndex(carburant > 0 ? cboCarburant->findText(GLLesCarburants[carburant].nom.trimmed())
                                                : -1);
    txtCapacite->setText(QString::number(cuve.capacite));
    txtAlerte->setText(QString::number(cuve.niveauAlerte));
    txtNiveau->setText(QString::number(cuve.niveau));
}

// Switches between browsing and editing. Leaving edit mode also resets slotEdite, whereas entering
// it does not set it: the caller does so just after. The selection must be up to date beforehand,
// since it decides whether the change and delete buttons are enabled.
void frmCuve::modeEdition(bool edition)
{
    fraDetail->setEnabled(edition);
    lstCuve->setEnabled(!edition);
    cmdValider->setVisible(edition);
    cmdAnnuler->setVisible(edition);
    cmdAjouter->setVisible(!edition);
    cmdFermer->setVisible(!edition);
    cmdAjouter->setEnabled(NombreCuves() < kNbCuves);
    cmdModifier->setEnabled(!edition && slotChoisi() > 0);
    cmdSupprimer->setEnabled(!edition && slotChoisi() > 0);
    if (!edition)
        slotEdite = -1;
}

void frmCuve::lstCuve_Click()
{
    // While a tank is being edited, a list signal must not overwrite what is typed in the boxes.
    if (slotEdite >= 0)
        return;
    afficheCuve(slotChoisi());
    modeEdition(false);
}

void frmCuve::cmdAjouter_Click()
{
    if (NombreCuves() >= kNbCuves)
        return;
    // Empties the boxes but leaves the list's current row alone, so that cancelling can show that
    // tank again.
    afficheCuve(0);
    modeEdition(true);
    slotEdite = 0;
    txtNom->setFocus();
}

void frmCuve::cmdModifier_Click()
{
    const int slot = slotChoisi();
    if (slot <= 0)
        return;
    modeEdition(true);
    slotEdite = slot;
}

void frmCuve::cmdValider_Click()
{
    GLTrap(QStringLiteral("cmdValider_Click (Feuille frmCuve)"), [this] {
        if (slotEdite < 0)
            return;
        const QString nom = trimBlanks(txtNom->text());
        if (nom.isEmpty()) {
            avertit(735, txtNom);
            return;
        }
        const int16_t homonyme = IndexCuve(nom);
        // A tank may keep its own name: editing slot 3 and finding slot 3 is accepted, finding
        // slot 5 is refused. For a new tank slotEdite is 0, so any namesake is refused.
        if (homonyme > 0 && homonyme != slotEdite) {
            avertit(736, txtNom);
            return;
        }
        const int16_t carburant = IndexCarburant(cboCarburant->currentText());
        if (carburant == 0) {
            avertit(500, cboCarburant);
            return;
        }
        // The values are read into locals, so a refusal at any box leaves the table unchanged and
        // edit mode on.
        int32_t capacite = 0, alerte = 0, niveau = 0;
        if (!volume(txtCapacite, capacite) || capacite == 0) {
            avertit(741, txtCapacite);
            return;
        }
        if (!volume(txtAlerte, alerte)) {
            avertit(741, txtAlerte);
            return;
        }
        if (!volume(txtNiveau, niveau)) {
            avertit(741, txtNiveau);
            return;
        }
        int slot = slotEdite;
        if (slot == 0) {
            // Takes the lowest free slot: with 1 and 3 in use, the new tank goes into 2.
            for (int s = 1; s <= kNbCuves && slot == 0; ++s)
                if (GLLesCuves[s].nom.isBlank())
                    slot = s;
            if (slot == 0)
                return;
            GLLesCuves[slot] = tCuve{};
            // The id comes from a running counter, not from the slot, so a tank placed in a freed
            // slot does not take over the id of the one deleted there.
            GLLesCuves[slot].id = GLProchainIdCuve++;
        }
        tCuve &cuve = GLLesCuves[slot];
        cuve.nom = nom;
        cuve.idCarburant = GLLesCarburants[carburant].id;
        cuve.capacite = capacite;
        cuve.niveauAlerte = alerte;
        cuve.niveau = niveau;
        GLParcoursModifie = -1;
        slotEdite = -1;
        // Given the new name, the list selects the tank just saved. This must precede modeEdition,
        // which reads the selection to enable the buttons.
        remplitListe(nom);
        modeEdition(false);
        rafraichitGrilleCuve();
    });
}

void frmCuve::cmdSupprimer_Click()
{
    GLTrap(QStringLiteral("cmdSupprimer_Click (Feuille frmCuve)"), [this] {
        const int slot = slotChoisi();
        if (slot <= 0)
            return;
        const tCuve &cuve = GLLesCuves[slot];
        // Fill-ups and fillings keep the tank's id: a tank in use stays.
        if (CuveUtilisee(cuve.id)) {
            OrvMesgBox(QStringLiteral("\r\n") + Msg(721, cuve.nom.trimmed()), 48, Msg(1));
            return;
        }
        OrvMesgBox(Msg(720, cuve.nom.trimmed()), 36, Msg(94));
        // Any answer but 6 leaves the tank in place.
        if (GLReponseMsgBox != 6)
            return;
        // The slot is blanked, not closed up, so the other tanks keep their slot numbers.
        GLLesCuves[slot] = tCuve{};
        GLParcoursModifie = -1;
        remplitListe(QString());
        modeEdition(false);
    });
}

void frmCuve::cmdAnnuler_Click()
{
    slotEdite = -1;
    // Reloads the boxes from the table, which drops the typed values; nothing had been written to
    // it before validation.
    afficheCuve(slotChoisi());
    modeEdition(false);
}

void frmCuve::cmdFermer_Click()
{
    accept();
}

void frmCuve::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10037);
}
