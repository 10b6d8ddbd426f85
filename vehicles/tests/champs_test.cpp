/*
 * Tests custom fields from three sides: the table of definitions, the fields a vehicle chooses,
 * and the values held by its fill-ups and expenses. The local builders write definitions and
 * values straight into the global tables; the tests then call the table functions or drive the
 * dialogs through their slots, and read the same tables back. A field's id links the three, while
 * a vehicle's choice also sits at the position of its definition's slot. Answers to message boxes
 * are queued before the click that asks for them.
 */
#include "VehiculesFixture_test.h"

#include "core/Translate.h"
#include "vehicles/Champs.h"
#include "vehicles/frmChamp.h"
#include "vehicles/frmChampVehicule.h"

#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Slots count from 1. The two counters are only ever raised, so definitions can be written in any
// slot order without lowering the count or the last id given.
void definition(int slot, int16_t id, const QString &nom, int32_t type, const QStringList &valeurs = {},
                const QString &defaut = {})
{
    tChamp &c = GLLesChamps[slot];
    c.id = id;
    c.nom = nom;
    c.type = type;
    // One entry more than the listed values, because entry 0 holds the default: two values give
    // three entries, with the values at 1 and 2.
    c.valeurs.assign(static_cast<std::size_t>(valeurs.size()) + 1, FixedText<30>());
    c.valeurs[0] = defaut;
    for (qsizetype k = 0; k < valeurs.size(); ++k)
        c.valeurs[static_cast<int>(k) + 1] = valeurs[k];
    if (GLNbChamps < slot)
        GLNbChamps = static_cast<int16_t>(slot);
    if (GLDernierIdChamp < id)
        GLDernierIdChamp = id;
}

GrowableArray<tLibelle30> valeurs(std::initializer_list<tLibelle30> entrees)
{
    // Starts with a blank entry 0, so that the first value given lands at index 1, where the
    // records' fields begin.
    GrowableArray<tLibelle30> champs(1);
    for (const tLibelle30 &e : entrees)
        champs.push_back(e);
    return champs;
}

// Reads from index 1, leaving out the blank entry 0; an array holding nothing else gives an empty
// list.
QList<int16_t> ids(const GrowableArray<tLibelle30> &champs)
{
    QList<int16_t> result;
    for (int j = 1; j <= champs.ubound(); ++j)
        result << champs[j].id;
    return result;
}

} // namespace

TEST_F(VehiculesTest, SupprimerUneDefinitionPurgeLesEnregistrementsEtDecaleLesChoix)
{
    definition(1, 11, QStringLiteral("Péage"), kTypeNombre);
    definition(2, 12, QStringLiteral("Conducteur"), kTypeListe, {QStringLiteral("Moi")});
    definition(3, 13, QStringLiteral("Contrôle"), kTypeDate);
    // A reference into the vehicle table, so the checks after the deletion see the updated
    // vehicle.
    tVehicule &v = vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    v.champsPlein[1] = {11, QStringLiteral("a")};
    v.champsPlein[2] = {12, QStringLiteral("b")};
    v.champsPlein[3] = {13, QStringLiteral("c")};
    v.champsDepense[3] = {13, QStringLiteral("d")};
    pleins({plein(1, jour(2024, 1, 1), 1500, 40)});
    GLLesPleins[0].champs =
        valeurs({{11, QStringLiteral("4")}, {12, QStringLiteral("Moi")}, {13, QStringLiteral("x")}});
    depenses({1});
    // The order differs from the slots and id 99 has no definition: the purge has to go by id, and
    // it drops the unknown field along with field 12.
    GLLesReparations[0].champs =
        valeurs({{13, QStringLiteral("y")}, {12, QStringLiteral("Moi")}, {99, QStringLiteral("?")}});

    // The argument is a slot, not an id: slot 2 holds id 12, and id 13 then moves down from slot
    // 3.
    SupprimeChamp(2);
    EXPECT_EQ(GLNbChamps, 2);
    EXPECT_EQ(GLLesChamps[1].id, 11);
    EXPECT_EQ(GLLesChamps[2].id, 13);
    // The slot left free at the end is blanked, its values cut back to the default entry alone.
    EXPECT_EQ(GLLesChamps[3].id, 0);
    EXPECT_EQ(GLLesChamps[3].valeurs.size(), 1u);
    EXPECT_EQ(GLDernierIdChamp, 13) << "ids are never given twice";
    EXPECT_EQ(ids(GLLesPleins[0].champs), (QList<int16_t>{11, 13}));
    EXPECT_EQ(ids(GLLesReparations[0].champs), (QList<int16_t>{13}));
    EXPECT_EQ(GLLesReparations[0].champs[1].libelle.trimmed(), QStringLiteral("y"));
    // Position i is the choice for the definition in slot i: the choices moved with the slots.
    EXPECT_EQ(v.champsPlein[1], (tLibelle30{11, QStringLiteral("a")}));
    EXPECT_EQ(v.champsPlein[2], (tLibelle30{13, QStringLiteral("c")}));
    EXPECT_EQ(v.champsPlein[3].id, 0);
    EXPECT_EQ(v.champsDepense[2], (tLibelle30{13, QStringLiteral("d")}));
    EXPECT_EQ(v.champsDepense[3].id, 0);
    EXPECT_EQ(BaseModifiee, -1);
}

TEST_F(VehiculesTest, UnChampDesSeulesDepensesEstUtiliseParLeVehicule)
{
    definition(1, 11, QStringLiteral("Péage"), kTypeNombre);
    tVehicule &v = vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    EXPECT_FALSE(ChampUtiliseParVehicule(GLLesChamps[1]));
    // Position 4 does not match the definition's slot 1, and the value is empty: the id alone
    // makes the field count as used.
    v.champsDepense[4] = {11, QString()};
    EXPECT_TRUE(ChampUtiliseParVehicule(GLLesChamps[1]));

    // The deletion question says so.
    frmChamp f;
    f.lblChamp_DblClick(1);
    ASSERT_FALSE(f.cmdSupprimer->isHidden());
    // No leaves the definition in place, so the count checked below stays at 1.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdSupprimer_Click();
    EXPECT_TRUE(messagesAffiches().value(0).endsWith(Msg(595)));
    EXPECT_EQ(GLNbChamps, 1);
}

TEST_F(VehiculesTest, CocherUnChampAjouteSaValeurParDefautSansDoublon)
{
    definition(1, 11, QStringLiteral("Péage"), kTypeNombre, {}, QStringLiteral("0"));
    definition(2, 12, QStringLiteral("Conducteur"), kTypeListe, {QStringLiteral("Moi"), QStringLiteral("Toi")},
               QStringLiteral("Moi"));
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    vehicule(2, 2, QStringLiteral("Citadine"), QStringLiteral("CD-2"));
    // The middle fill-up belongs to vehicle 2 and must come through untouched.
    pleins({plein(1, jour(2024, 1, 1), 1500, 40), plein(2, jour(2024, 1, 2), 1500, 40),
            plein(1, jour(2024, 1, 3), 2000, 40)});
    GLLesPleins[0].champs = valeurs({{11, QStringLiteral("42")}});
    depenses({1});
    GLIndexReparation = 1;

    // Each call opens a new window, so a second call starts from the choices the first one stored.
    // The queued answer decides whether existing records receive the newly chosen fields.
    const auto confirme = [](bool ajoute) {
        frmChampVehicule f;
        f.chkPlein(1)->setChecked(true);
        f.chkPlein(2)->setChecked(true);
        f.chkDepense(2)->setChecked(true);
        // Replaces the definition's default of 0 for this vehicle. Field 2 is left alone and so
        // keeps the definition's "Moi".
        f.txtChamp(1)->setText(QStringLiteral("7"));
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), ajoute ? Modal::Yes : Modal::No);
        f.cmdOK_Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    };
    confirme(true);
    EXPECT_EQ(messagesAffiches(), QStringList{Msg(598).trimmed()});
    const tVehicule &v = GLLesVehicules[1];
    EXPECT_EQ(v.champsPlein[1], (tLibelle30{11, QStringLiteral("7")}));
    EXPECT_EQ(v.champsPlein[2], (tLibelle30{12, QStringLiteral("Moi")}));
    EXPECT_EQ(v.champsDepense[1].id, 0);
    EXPECT_EQ(v.champsDepense[2], (tLibelle30{12, QStringLiteral("Moi")}));
    // The fill-up that held the field keeps its value; the others take the defaults.
    EXPECT_EQ(ids(GLLesPleins[0].champs), (QList<int16_t>{11, 12}));
    EXPECT_EQ(GLLesPleins[0].champs[1].libelle.trimmed(), QStringLiteral("42"));
    EXPECT_EQ(ids(GLLesPleins[2].champs), (QList<int16_t>{11, 12}));
    EXPECT_EQ(GLLesPleins[2].champs[1].libelle.trimmed(), QStringLiteral("7"));
    EXPECT_TRUE(ids(GLLesPleins[1].champs).isEmpty()) << "another vehicle";
    EXPECT_EQ(ids(GLLesReparations[0].champs), (QList<int16_t>{12}));

    // Again: nothing is added twice.
    confirme(true);
    EXPECT_EQ(ids(GLLesPleins[0].champs), (QList<int16_t>{11, 12}));
    EXPECT_EQ(ids(GLLesPleins[2].champs), (QList<int16_t>{11, 12}));

    // The window opens with the vehicle's choice and its defaults.
    frmChampVehicule f;
    EXPECT_TRUE(f.chkPlein(1)->isChecked());
    EXPECT_FALSE(f.chkDepense(1)->isChecked());
    EXPECT_EQ(f.txtChamp(1)->text(), QStringLiteral("7"));
    EXPECT_EQ(f.ChampsPleinAvant[2], 12);

    // Unticking asks first; No changes nothing and keeps the window open.
    f.chkPlein(1)->setChecked(false);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdOK_Click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(GLLesVehicules[1].champsPlein[1].id, 11);
    // Yes: the fill-ups lose the field, the choice is cleared.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdOK_Click();
    EXPECT_EQ(GLLesVehicules[1].champsPlein[1].id, 0);
    EXPECT_EQ(ids(GLLesPleins[0].champs), (QList<int16_t>{12}));
    // The expense keeps field 12, since only the fill-up choice of field 1 was unticked.
    EXPECT_EQ(ids(GLLesReparations[0].champs), (QList<int16_t>{12}));
}

TEST_F(VehiculesTest, UneDefinitionSAjouteAvecSesValeursEtSonDefaut)
{
    frmChamp f;
    f.cmdAjouter_Click();
    ASSERT_NE(f.lblChamp(1), nullptr);
    EXPECT_EQ(f.txtLabel->text(), Msg(578, QStringLiteral("1")));
    // The type is looked up by its caption, so the test does not depend on the order of the list.
    f.cboType->setCurrentIndex(f.cboType->findText(Msg(580)));
    f.cboType_Click();
    // Entered in reverse alphabetical order, so that the sorting checked below has something to
    // move.
    for (const QString &valeur : {QStringLiteral("Toi"), QStringLiteral("Moi")}) {
        f.cmdValeurs_Click(0);
        f.txtValeur->setText(valeur);
        f.cmdAjouterValeur_Click();
    }
    f.cboDefaut->setEditText(QStringLiteral("Moi"));
    f.cmdValider_Click();
    ASSERT_EQ(GLNbChamps, 1);
    const tChamp &c = GLLesChamps[1];
    EXPECT_EQ(c.id, 1);
    EXPECT_EQ(GLDernierIdChamp, 1);
    EXPECT_EQ(c.type, kTypeListe);
    // Two values after the default at entry 0. The assertion stops the test here if the array is
    // shorter, before the entries are read.
    ASSERT_EQ(c.valeurs.ubound(), 2);
    EXPECT_EQ(c.valeurs[0].trimmed(), QStringLiteral("Moi"));
    EXPECT_EQ(c.valeurs[1].trimmed(), QStringLiteral("Moi")) << "kept sorted";
    EXPECT_EQ(c.valeurs[2].trimmed(), QStringLiteral("Toi"));
    // Validating returns the window to its resting state: no current definition, and the add
    // button shown again.
    EXPECT_EQ(f.IndexChampCourant, 0);
    EXPECT_FALSE(f.cmdAjouter->isHidden());

    // A number field takes one value, and only a number.
    f.cmdAjouter_Click();
    f.cboType->setCurrentIndex(f.cboType->findText(Msg(579)));
    f.cboType_Click();
    f.cmdValeurs_Click(0);
    f.txtValeur->setText(QStringLiteral("douze"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.cmdAjouterValeur_Click();
    EXPECT_EQ(f.lstValeurs->count(), 0);
    f.txtValeur->setText(QStringLiteral("12"));
    f.cmdAjouterValeur_Click();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.cmdValeurs_Click(0);
    // Index 1 because the refusal of "douze" was the first message; accepting "12" showed none.
    EXPECT_EQ(messagesAffiches().value(1), Msg(581).trimmed());
    // Cancelling leaves the table as it was.
    f.cmdAnnuler_Click();
    EXPECT_EQ(GLNbChamps, 1);
    // The label made for the second definition goes away with the cancelled entry.
    EXPECT_EQ(f.lblChamp(2), nullptr);
}
