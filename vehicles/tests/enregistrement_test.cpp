/*
 * Exercises adding and modifying vehicles through frmVehicule, without a user, by filling its
 * widgets and calling its click handlers. A test usually stores vehicles and fill-ups first,
 * builds the window, opens a row with ouvre or starts a new vehicle, and then validates. The
 * results are read back from the shared arrays GLLesVehicules and GLLesPleins, from flags such as
 * BaseModifiee, and from the window's own list. Some tests also check what a save does outside the
 * window: fill-ups recalculated, grids refreshed, the main window's selection restored.
 */
#include "VehiculesFixture_test.h"

#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "store/ListControls.h"
#include "vehicles/frmVehicule.h"

#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Opens for modification the vehicle whose row reads exactly like texte, "name (registration)".
// The row is made current before the click because the command works on the current row. A failed
// ASSERT leaves this helper but not the test that called it, so later failures in that test may
// just follow from this one.
void ouvre(frmVehicule &f, const QString &texte)
{
    const QList<QListWidgetItem *> items = f.lstVehicule->findItems(texte, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << texte.toStdString();
    f.lstVehicule->setCurrentItem(items.front());
    f.cmdModifier_Click();
}

} // namespace

TEST_F(VehiculesTest, SansCarburantStockeDesZerosEtLePremierCarburant)
{
    frmVehicule f;
    f.cmdAjouter_Click();
    f.txtNom->setText(QStringLiteral("Tracteur"));
    // Spaces around the registration and its small letters are deliberate: it must come out as
    // "AB-1".
    f.txtImmatriculation->setText(QStringLiteral(" ab-1 "));
    f.txtKmAcquisition->setText(QStringLiteral("1500"));
    // These fuel values are typed before the box is ticked, so the zeros checked below show that
    // the save drops them and not that they were never entered.
    f.txtPleinDepart->setText(QStringLiteral("99"));
    f.txtConsommationMin->setText(QStringLiteral("7"));
    f.chkGPL->setChecked(true);
    f.txtVolumeSecond->setText(QStringLiteral("30"));
    f.chkSansCarburant->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand after the box has its new
    // state.
    f.chkSansCarburant_Click();
    // isEnabledTo also counts a disabled container between the combo and the window, which the
    // combo's own flag alone would not tell.
    EXPECT_FALSE(f.cboCarburant->isEnabledTo(&f));
    f.cmdValider_Click();

    const tVehicule &v = GLLesVehicules[1];
    EXPECT_EQ(v.nom.trimmed(), QStringLiteral("Tracteur"));
    EXPECT_EQ(v.immatriculation.trimmed(), QStringLiteral("AB-1"));
    EXPECT_EQ(v.id, 1);
    EXPECT_EQ(GLDernierIdVehicule, 1);
    // Flags are stored as -1 for true and 0 for false, here as in BaseModifiee.
    EXPECT_EQ(v.sansCarburant, -1);
    EXPECT_EQ(v.idCarburant, 2) << "the alphabetically first fuel";
    // No starting counter was typed, so it takes the acquisition reading of 1500.
    EXPECT_EQ(v.kilometrage, 1500);
    EXPECT_EQ(v.kmAcquisition, 1500);
    for (const float zero :
         {v.prixPleinDepart, v.volumePrincipal, v.volumeSecond, v.consommationMin, v.consommationMax})
        EXPECT_EQ(zero, 0.0f);
    EXPECT_EQ(v.secondReservoir, 0);
    EXPECT_EQ(v.dateVente, 0) << "no sale price, no sale date";
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(f.ActionEnCours, kActionConsultation);
    ASSERT_EQ(f.lstVehicule->count(), 1);
    EXPECT_EQ(f.lstVehicule->item(0)->text(), QStringLiteral("Tracteur (AB-1)"));
    EXPECT_TRUE(f.txtNom->text().isEmpty());
}

TEST_F(VehiculesTest, AjouterEffaceToutLeVehiculePrecedent)
{
    tVehicule &v = vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    v.commentaire = QStringLiteral("ligne 1\r\nligne 2");
    v.secondReservoir = -1;
    v.volumeSecond = 20;
    v.compteurDistance = 0;
    v.aImage = -1;
    v.image = QImage(10, 10, QImage::Format_RGB32);
    v.image.fill(Qt::red);
    frmVehicule f;
    // The vehicle is opened first so that the window is full; the three ASSERTs prove there is
    // something for cmdAjouter_Click to clear. A compteurDistance of 0 selects the hour meter,
    // which is why opthoraire is checked here and optDistance after the reset.
    ouvre(f, QStringLiteral("Berline (AB-1)"));
    ASSERT_EQ(f.txtCommentaire->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
    ASSERT_TRUE(f.ImagePresente);
    ASSERT_TRUE(f.opthoraire->isChecked());

    f.cmdAjouter_Click();
    EXPECT_TRUE(f.txtCommentaire->toPlainText().isEmpty());
    EXPECT_TRUE(f.txtConsommationMin->text().isEmpty());
    EXPECT_TRUE(f.txtConsommationMax->text().isEmpty());
    EXPECT_FALSE(f.chkGPL->isChecked());
    EXPECT_FALSE(f.txtVolumeSecond->isEnabledTo(&f));
    EXPECT_FALSE(f.chkSansCarburant->isChecked());
    EXPECT_TRUE(f.optDistance->isChecked());
    EXPECT_EQ(f.lblKilometrage->text(), Msg(7));
    EXPECT_FALSE(f.ImagePresente);
    EXPECT_EQ(f.ZebCbDate1->Value(), Ole::today());
    EXPECT_FALSE(f.ZebCbDate2->Enabled());
    // The commands on a vehicle of the detail wait until one is stored.
    EXPECT_FALSE(f.cmdMore->isEnabled());
    EXPECT_FALSE(f.cmdSupprimerPlein->isEnabled());
    EXPECT_FALSE(f.cmdEntretien->isEnabled());
}

TEST_F(VehiculesTest, UnChangementDeCarburantMarqueSeulementLesPleinsSansAutreCarburant)
{
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"), 1000, 1);
    vehicule(2, 2, QStringLiteral("Citadine"), QStringLiteral("CD-2"), 1000, 1);
    // One fill-up for each outcome: the vehicle's own with no other fuel named, another vehicle's,
    // and one of the same vehicle that already names fuel 2.
    pleins({plein(1, jour(2024, 1, 1), 1500, 40), plein(2, jour(2024, 1, 2), 1500, 30),
            plein(1, jour(2024, 1, 3), 2000, 30, 2)});
    frmVehicule f;
    ouvre(f, QStringLiteral("Berline (AB-1)"));
    // Fuel 2; the vehicle is stored with fuel 1.
    f.cboCarburant->setEditText(QStringLiteral("Essence"));

    // Answering No must leave everything as it was: fuel, fill-ups and the modified flag. The
    // window stays in modification with the focus back on the fuel, so the same window can be
    // validated again below.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.cmdValider_Click();
    EXPECT_EQ(messagesAffiches().value(0), Msg(844).trimmed());
    EXPECT_EQ(GLLesVehicules[1].idCarburant, 1);
    EXPECT_EQ(GLLesPleins[0].idAutreCarburant, 0);
    EXPECT_EQ(f.ActionEnCours, kActionModification);
    // focusWidget gives the child that last asked for the focus, so this works even when the
    // window is not the active one.
    EXPECT_EQ(f.focusWidget(), f.cboCarburant);
    EXPECT_EQ(BaseModifiee, 0);

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdValider_Click();
    EXPECT_EQ(GLLesVehicules[1].idCarburant, 2);
    // The old fuel is written into the fill-up because 0 means "the vehicle's main fuel", and that
    // has just become another one.
    EXPECT_EQ(GLLesPleins[0].idAutreCarburant, 1) << "made with the former main fuel";
    EXPECT_EQ(GLLesPleins[1].idAutreCarburant, 0) << "another vehicle";
    EXPECT_EQ(GLLesPleins[2].idAutreCarburant, 2) << "already named its own fuel";
    EXPECT_EQ(f.ActionEnCours, kActionConsultation);
}

TEST_F(VehiculesTest, UnNouveauCompteurDeDepartRecalculeLePremierPlein)
{
    struct Cas
    {
        int16_t compteurDistance;
        const char *depart;
        double distance;
        float consommation;
    };
    // From 1100 to the first fill-up at 1500 is 400. With 40 litres that gives 40 / 400 * 100 = 10
    // for a distance counter and 40 / 400 = 0.1 per hour for an hour meter. Starting at 1500
    // leaves a distance of 0, and -1 stands for a consumption that cannot be worked out.
    for (const Cas c : {Cas{-1, "1100", 400, 10.0f}, Cas{0, "1100", 400, 0.1f}, Cas{-1, "1500", 0, -1.0f}}) {
        // Each case starts from a fresh fixture, as the one before has changed the vehicle and its
        // fill-ups.
        SetUp();
        tVehicule &v = vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"), 1000);
        v.compteurDistance = c.compteurDistance;
        pleins({plein(1, jour(2024, 1, 1), 1500, 40), plein(1, jour(2024, 2, 1), 2000, 30)});
        // Works out the distances from the old start of 1000, so the first fill-up holds 500
        // before the save and the expected 400 or 0 must come from the save itself.
        updatePlein(0, GLNbPleins - 1, 0);
        frmVehicule f;
        ouvre(f, QStringLiteral("Berline (AB-1)"));
        f.txtKilometrage->setText(QString::fromLatin1(c.depart));
        f.cmdValider_Click();
        EXPECT_EQ(GLLesVehicules[1].kilometrage, QString::fromLatin1(c.depart).toDouble()) << c.depart;
        EXPECT_EQ(GLLesPleins[0].distance, c.distance) << c.depart;
        EXPECT_NEAR(GLLesPleins[0].consommation, c.consommation, 1e-6) << c.depart;
        EXPECT_EQ(GLLesPleins[1].distance, 500) << "the next fill-up keeps its distance";
    }
}

TEST_F(VehiculesTest, SeulUnNomChangeRafraichitLesGrilles)
{
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    QList<int16_t> grilles;
    // Records the grid number of each refresh, in order.
    mainWindowLink.RefreshGrille = [&](int16_t g) { grilles << g; };
    frmVehicule f;
    ouvre(f, QStringLiteral("Berline (AB-1)"));
    f.txtImmatriculation->setText(QStringLiteral("AB-2"));
    // Registration and decimals both change here, and still no refresh is expected.
    f.cmdDecPlus_Click();
    f.cmdValider_Click();
    EXPECT_TRUE(grilles.isEmpty());
    EXPECT_EQ(GLLesVehicules[1].nbDecimales, 1);
    // The row's text follows the new registration, so the vehicle has to be looked up under it.
    ouvre(f, QStringLiteral("Berline (AB-2)"));
    f.txtNom->setText(QStringLiteral("Break"));
    f.cmdValider_Click();
    EXPECT_EQ(grilles, (QList<int16_t>{0, -1}));
    EXPECT_EQ(f.lstVehicule->item(0)->text(), QStringLiteral("Break (AB-2)"));
}

TEST_F(VehiculesTest, LesDecimalesTournentEtReformatentLesCompteurs)
{
    frmVehicule f;
    f.cmdAjouter_Click();
    f.txtKmAcquisition->setText(QStringLiteral("1234,5678"));
    f.txtKilometrage->setText(QStringLiteral("abc"));
    // A new vehicle starts with 0 decimals and the count runs from 0 to 3, so one step down wraps
    // to 3 and one step up from there returns to 0. The counters are reformatted at each step:
    // 1234,5678 becomes 1234,568 and then 1235. Text that is not a number stays as typed.
    f.cmdDecMoins_Click();
    EXPECT_EQ(f.lblDecimale->text(), QStringLiteral("3"));
    EXPECT_EQ(f.txtKmAcquisition->text(), QStringLiteral("1234,568"));
    EXPECT_EQ(f.txtKilometrage->text(), QStringLiteral("abc"));
    f.cmdDecPlus_Click();
    EXPECT_EQ(f.lblDecimale->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtKmAcquisition->text(), QStringLiteral("1235"));
}

TEST_F(VehiculesTest, LaSelectionDeLaFenetrePrincipaleRevientApresUnEnregistrement)
{
    for (int slot = 1; slot <= 3; ++slot)
        vehicule(slot, static_cast<int16_t>(slot), QStringLiteral("V%1").arg(slot), QStringLiteral("I%1").arg(slot));
    SelecteurPrincipal selecteur;
    QListWidget &liste = selecteur.liste;
    const QLineEdit &selection = selecteur.resume;
    int actualisations = 0;
    vehiculesLink.cmdActualiserAffichage_Click = [&] { ++actualisations; };
    // The list has to be filled and selected before frmVehicule is built, because its constructor
    // is what remembers the selection.
    RempliVehicules(&liste, false);
    setItemSelected(&liste, 0, true);
    setItemSelected(&liste, 2, true);

    frmVehicule f;
    // Rows 0 and 2 are remembered as vehicles 1 and 3, not as row numbers.
    EXPECT_EQ(f.SelectionMemorisee, (QList<int16_t>{1, 3}));
    ouvre(f, QStringLiteral("V2 (I2)"));
    // Saving the unselected V2 must not add it to the selection, and the display is refreshed
    // once, not once for each restored row.
    f.cmdValider_Click();
    EXPECT_TRUE(isItemSelected(&liste, 0));
    EXPECT_FALSE(isItemSelected(&liste, 1));
    EXPECT_TRUE(isItemSelected(&liste, 2));
    EXPECT_EQ(selection.text(), GLLibelleSelectionMultiple);
    EXPECT_EQ(actualisations, 1);
}

// Every vehicle shown, a new log book's empty list included: a vehicle added
// is shown with the others, not left out of the grids.
TEST_F(VehiculesTest, UnVehiculeAjouteEstAfficheQuandTousLeSont)
{
    SelecteurPrincipal selecteur;
    QListWidget &liste = selecteur.liste;
    QLineEdit &selection = selecteur.resume;
    selection.setText(GLLibelleTousVehicules);
    // The first vehicle joins an empty list, the second a list whose single row is selected; both
    // must end with all rows selected.
    for (const QString &nom : {QStringLiteral("Tracteur"), QStringLiteral("Remorque")}) {
        frmVehicule f;
        f.cmdAjouter_Click();
        f.txtNom->setText(nom);
        f.txtImmatriculation->setText(nom.left(3));
        f.txtKmAcquisition->setText(QStringLiteral("10"));
        // Without fuel, the fuel fields need no input for the save to be accepted.
        f.chkSansCarburant->setChecked(true);
        f.chkSansCarburant_Click();
        f.cmdValider_Click();
        // Back in consultation means the save went through. Had it been refused, the list could be
        // empty and the loop below would check nothing.
        ASSERT_EQ(f.ActionEnCours, kActionConsultation) << nom.toStdString();
        for (int i = 0; i < liste.count(); ++i)
            EXPECT_TRUE(isItemSelected(&liste, i)) << liste.item(i)->text().toStdString();
        EXPECT_EQ(selection.text(), GLLibelleTousVehicules);
    }
    EXPECT_EQ(liste.count(), 2);
}

TEST_F(VehiculesTest, LaSaisieDuCarburantSeCompleteDepuisLaListe)
{
    vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"), 1000, 1);
    frmVehicule f;
    ouvre(f, QStringLiteral("Berline (AB-1)"));
    // Keys typed into the combo, where the keyboard sends them.
    f.cboCarburant->setEditText(QString());
    QTest::keyClicks(f.cboCarburant, QStringLiteral("es"));
    EXPECT_EQ(f.cboCarburant->currentText(), QStringLiteral("Essence"));
}

TEST_F(VehiculesTest, ModifierGardeLesFraisPeriodiquesLesChoixDeChampsEtLesReserves)
{
    // What the vehicle window does not show must come out of a modification
    // as it went in.
    tVehicule &v = vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"));
    v.frais[1].idEntretien = 12;
    v.frais[1].periodeKm = 15000;
    v.frais[1].commentaire = QStringLiteral("Vidange");
    v.frais[1].datesSpecifiques[2] = jour(2025, 6, 1);
    v.frais[20].idEntretien = 14;
    v.frais[20].idEntretienParent = 12;
    v.champsPlein[1] = tLibelle30{3, QStringLiteral("Paul")};
    v.champsDepense[2] = tLibelle30{5, QStringLiteral("12")};
    v.reserve3 = 77;
    v.reserve5 = -5;
    // A copy, not a reference: v refers to the stored vehicle itself, which the save rewrites, so
    // comparing through v would compare the result with itself.
    const tVehicule avant = v;

    frmVehicule f;
    ouvre(f, QStringLiteral("Berline (AB-1)"));
    // Two visible fields are changed so that the checks below follow a save that really wrote
    // something.
    f.txtNom->setText(QStringLiteral("Break"));
    f.txtConsommationMax->setText(QStringLiteral("12"));
    f.cmdValider_Click();

    const tVehicule &apres = GLLesVehicules[1];
    ASSERT_EQ(apres.nom.trimmed(), QStringLiteral("Break"));
    EXPECT_EQ(apres.consommationMax, 12.0f);
    EXPECT_EQ(apres.id, avant.id);
    // Slots are counted from 1, as are the custom fields below.
    for (int s = 1; s <= kNbFraisVehicule; ++s)
        EXPECT_TRUE(apres.frais[s] == avant.frais[s]) << s;
    for (int j = 1; j <= NbMaxChamps; ++j) {
        EXPECT_EQ(apres.champsPlein[j].id, avant.champsPlein[j].id) << j;
        // Labels are compared trimmed, so padding added by the save does not count as a change.
        EXPECT_EQ(apres.champsPlein[j].libelle.trimmed(), avant.champsPlein[j].libelle.trimmed()) << j;
        EXPECT_EQ(apres.champsDepense[j].id, avant.champsDepense[j].id) << j;
        EXPECT_EQ(apres.champsDepense[j].libelle.trimmed(), avant.champsDepense[j].libelle.trimmed()) << j;
    }
    EXPECT_EQ(apres.reserve3, 77);
    EXPECT_EQ(apres.reserve5, -5);
}
