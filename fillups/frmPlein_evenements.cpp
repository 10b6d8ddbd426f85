// The fill-up window while the user types: the computed fields, the checks on
// leaving a box, the date check, the vehicle, trip-type and place lookups, the
// fuel, tank and partial options, the currency and the extra-field panel.
#include "fillups/frmPlein.h"
#include "platform/Ecran.h"
#include "platform/Twips.h"

#include "core/ApplicationLink.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/FillupsLink.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbFormat.h"
#include "platform/ZebButton6.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <cmath>

namespace {

// The calendar day of a date as yyyymmdd, so that times of day do not count.
int jourCalendaire(OleDate date)
{
    // Year, month and day go into one int with two digits each for month and day, so comparing two
    // results with < or > gives calendar order. Day 5 of month 3 adds 305 to the year times 10000,
    // and two moments on the same day give the same number.
    const QDate d = Ole::toDate(date);
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QString texteDate(OleDate date)
{
    return UserLocale::get().toString(Ole::toDate(date), QLocale::ShortFormat);
}

// Undoes the red that the completion gives a text matching no entry.
void fondNormal(QComboBox *combo)
{
    VbColor::setInputColour(combo, QPalette::Base);
}

bool rempli(const QString &text)
{
    // A text made of blanks counts as empty, so the checks below let it through without a message.
    return !trimBlanks(text).isEmpty();
}

// The first entry of a list just filled, or nothing.
void premierElement(QComboBox *combo)
{
    // Index -1 is Qt's "no selection". The edit text is set as well, so that an empty list leaves
    // an empty box and not a name from the list shown before.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    combo->setEditText(combo->count() > 0 ? combo->itemText(0) : QString());
}

} // namespace

// ---------------------------------------------------------------------------
// Computed fields

void frmPlein::calcul_conso()
{
    // The boxes are copied into one input record, the calculation works on that record alone, and
    // afficheResultatConso puts the outcome back into the form. The vehicle and the index of its
    // previous fill-up come from the last successful VerifieVehicule, so that check has to run
    // before this when the vehicle changes.
    GLTrap(QStringLiteral("calcul_conso"), [this] {
        EntreeConso e;
        e.modeSaisie = ModeSaisie;
        e.indexPlein = GLIndexPlein;
        e.vehicule = vehicule;
        e.indexPleinPrecedent = indexPleinPrecedent;
        e.texteVehicule = cboVehicule->currentText();
        e.kilometrage = txtKilometrage->text();
        e.kmAutreReservoir = chkKmPremierReservoir->isChecked();
        e.distanceAutreReservoir = txtKmPremierCarburant->text();
        e.option = optionCarburant();
        e.partiel = optPleinPartiel->isChecked();
        e.quantite = txtLitre->text();
        e.chargee = chargee != 0;
        e.distanceReportee = plein.distanceReportee;
        afficheResultatConso(CalculConso(e));
    });
}

// Each part of the result has its own flag. A part that was not calculated leaves both the stored
// value and its label as they were, so an earlier distance can stay on screen beside a new
// message.
void frmPlein::afficheResultatConso(const ResultatConso &r)
{
    if (r.distanceCalculee) {
        // Both distances are stored because display_cout adds them up for the cost. The label gets
        // distanceAffichee, which the calculation supplies separately.
        plein.distance = r.distance;
        plein.distanceReportee = r.distanceReportee;
        lblDistance->setText(texteNombreCalcule(r.distanceAffichee) + uniteDistance(vehicule));
        lblDistance->adjustSize();
    }
    if (r.consommationCalculee) {
        plein.consommation = r.consommation;
        lblConsommation->setText(r.texteConsommation);
        lblConsommation->adjustSize();
    }
    for (std::size_t i = 0; i < r.messages.size(); ++i) {
        // The control to return to is passed with the last message alone, so that the messages
        // before it do not move the focus. With three messages, the first two get a null control
        // and the third gets the one named in the result, if there is one.
        const bool dernier = i + 1 == r.messages.size();
        messageVerification(r.messages[i], dernier && !r.focus.isEmpty() ? controleParNom(r.focus) : nullptr);
    }
    if (r.horsBornes)
        OrvMesgBox(QStringLiteral("\r\n") + Msg(296, VbFormat::str(r.consoMin), VbFormat::str(r.consoMax)), 48, Msg(1));
}

void frmPlein::display_cout()
{
    GLTrap(QStringLiteral("display_cout"), [this] {
        // Without a calculated distance or a numeric amount there is nothing to divide, and the
        // cost label keeps its present text. cboVehicule_Click puts kPasDeValeur in the distance
        // label to bring about this state.
        if (lblDistance->text() == kPasDeValeur || !MyIsNumeric(txtMontant->text()))
            return;
        // The cost is worked out in the main currency, so amounts typed in the secondary one are
        // divided by the rate. With a rate of 2, an amount of 50 and an additive of 4 give 25 + 2
        // = 27. In the main currency the divisor is 1 and the total is 54.
        const double taux = optMonnaieSecondaire->isChecked() ? static_cast<double>(GLTauxConversion) : 1.0;
        double montant = MyVal(txtMontant->text()) / taux;
        // The additive is optional: a text that is not numeric adds nothing and does not stop the
        // calculation.
        if (MyIsNumeric(txtAdditif->text()))
            montant += MyVal(txtAdditif->text()) / taux;
        // The cost is taken from the distance the consumption used, not read
        // back from the label's text.
        const TexteCout cout = CoutParDistance(montant, plein.distance + plein.distanceReportee, vehicule,
                                               nomMonnaiePrincipale, nomMonnaieSecondaire);
        lblCout->setText(cout.texte);
        lblCout->setToolTip(cout.bulle);
        lblCout->adjustSize();
    });
}

void frmPlein::calcul_dernier_champ()
{
    GLTrap(QStringLiteral("calcul_dernier_champ"), [this] {
        // The three texts are read before any box is written, so a value filled in below cannot
        // influence the others in the same pass. Each result is optional, and a box without one
        // keeps what the user typed.
        const ResultatDernierChamp r = CalculDernierChamp(txtLitre->text(), txtPrix->text(), txtMontant->text());
        if (r.incoherent)
            OrvMesgBox(Msg(592, Msg(9) + QLatin1Char('-') + Msg(10) + QLatin1Char('-') + Msg(11)), 64, Msg(2));
        if (r.prix)
            txtPrix->setText(*r.prix);
        if (r.montant)
            txtMontant->setText(*r.montant);
        if (r.quantite)
            txtLitre->setText(*r.quantite);
    });
}

void frmPlein::calculParcours()
{
    GLTrap(QStringLiteral("calculParcours"), [this] {
        // cboParcours_Click sets this flag, and from then on no proposal replaces the user's trip
        // type.
        if (parcoursChoisi != 0)
            return;
        // The vehicle and day are recorded before the lookup, even if it finds nothing to propose.
        // ZebCbDate1_LostFocus compares against them and would otherwise repeat the same search
        // each time the date box is left.
        retientPourParcours();
        const int16_t id = ParcoursParJours(JoursDepuisDernierPlein(cboVehicule->currentText(), ZebCbDate1->Value()));
        // Id 0 would find the first free slot, which names no trip type.
        const int16_t slot = id != 0 ? IndexTypeParcoursId(id) : int16_t(0);
        if (slot > 0)
            fixeTexteCombo(cboParcours, GLLesTypesParcours[slot].nom.trimmed());
    });
}

void frmPlein::retientPourParcours()
{
    parcoursVehicule = cboVehicule->currentText();
    // A date that is not finite has no calendar day, so -1 stands for it. No day number of an
    // ordinary date equals -1, so the first valid date entered afterwards counts as a change and
    // brings a new proposal.
    parcoursJour = std::isfinite(ZebCbDate1->Value()) ? jourCalendaire(ZebCbDate1->Value()) : -1;
}

// ---------------------------------------------------------------------------
// Checks on leaving a box

void frmPlein::txtKilometrage_LostFocus()
{
    calcul_conso();
}

void frmPlein::txtKmPremierCarburant_LostFocus()
{
    calcul_conso();
}

void frmPlein::txtLitre_LostFocus()
{
    // An empty quantity is accepted because calcul_dernier_champ may fill it in from the price and
    // the amount. Text that is not a number stops here, before it reaches either calculation.
    if (rempli(txtLitre->text()) && !MyIsNumeric(txtLitre)) {
        messageVerification(237, txtLitre);
        return;
    }
    calcul_dernier_champ();
    calcul_conso();
}

void frmPlein::txtMontant_LostFocus()
{
    if (!valeurManquante(txtMontant->text()) && !MyIsNumeric(txtMontant)) {
        messageVerification(245, txtMontant);
        return;
    }
    // This comes first because it may change the quantity, the price or the amount, which the cost
    // and consumption calculations then read from the boxes.
    calcul_dernier_champ();
    display_cout();
    calcul_conso();
}

void frmPlein::txtPrix_LostFocus()
{
    GLTrap(QStringLiteral("txtPrix_LostFocus"), [this] {
        if (!valeurManquante(txtPrix->text()) && !MyIsNumeric(txtPrix)) {
            messageVerification(246, txtPrix);
            return;
        }
        // A missing price passes the check above but ends here, so emptying the price box starts
        // no calculation. A missing quantity or amount, in contrast, goes on to
        // calcul_dernier_champ.
        if (!MyIsNumeric(txtPrix->text()))
            return;
        calcul_dernier_champ();
        display_cout();
        calcul_conso();
    });
}

void frmPlein::txtAdditif_LostFocus()
{
    if (rempli(txtAdditif->text()) && !MyIsNumeric(txtAdditif)) {
        messageVerification(694, txtAdditif);
        return;
    }
    // The additive counts in the cost but is not part of the input of calcul_conso, so the
    // consumption is not recalculated.
    display_cout();
}

void frmPlein::txtBaril_LostFocus()
{
    txtBaril->setText(VbFormat::str(MyVal(txtBaril->text())));
    if (rempli(txtBaril->text()) && !MyIsNumeric(txtBaril->text()))
        messageVerification(767, txtBaril);
}

void frmPlein::txtChange_LostFocus()
{
    txtChange->setText(VbFormat::str(MyVal(txtChange->text())));
    if (rempli(txtChange->text()) && !MyIsNumeric(txtChange->text()))
        messageVerification(768, txtChange);
}

void frmPlein::txtChamp_LostFocus(int index)
{
    // Extra fields count from 1, and a slot can hold a null box or label, so both are tested
    // before use.
    if (index < 1 || index >= static_cast<int>(txtChamp.size()) || !txtChamp[index] || !lblChamp[index])
        return;
    // The label carries the id of its field definition in its Tag property. Index 0 means that no
    // definition has this id, and type 0 is the one whose text must be a number; other types leave
    // without a check.
    const int16_t definition = IndexChampId(static_cast<int16_t>(lblChamp[index]->property("Tag").toInt()));
    if (definition == 0 || GLLesChamps[definition].type != 0)
        return;
    if (rempli(txtChamp[index]->text()) && !MyIsNumeric(txtChamp[index]))
        messageVerification(238, txtChamp[index]);
}

void frmPlein::ZebCbDate1_LostFocus()
{
    GLTrap(QStringLiteral("ZebCbDate1_LostFocus"), [this] {
        // This copy is what the user entered. The checks further down that follow a possible
        // correction read the control again, because the date may have been replaced by then.
        const OleDate date = ZebCbDate1->Value();
        if (!std::isfinite(date)) {
            messageVerification(225, ZebCbDate1);
            return;
        }
        // Tabbing through the date of a stored fill-up must not replace its
        // trip type with a proposal measured from the vehicle's last fill-up.
        if (cboVehicule->currentText() != parcoursVehicule || jourCalendaire(date) != parcoursJour)
            calculParcours();
        // In this entry mode the date is not compared with the purchase or with other fill-ups.
        // The trip-type proposal above still takes place.
        if (ModeSaisie == 2)
            return;
        // The purchase date is taken from the vehicle list, with the form's own copy as the
        // fallback when the id is not found there.
        const int16_t slot = IndexVehicule(vehicule.id);
        const OleDate achat = slot > 0 ? GLLesVehicules[slot].dateAchat : vehicule.dateAchat;
        // This check just warns: unlike the comparisons with other fill-ups, it leaves the date in
        // the box.
        const auto controleAchat = [&] {
            if (jourCalendaire(ZebCbDate1->Value()) < jourCalendaire(achat))
                OrvMesgBox(Msg(228) + texteDate(achat), 48, Msg(1));
        };
        // A negative index means a new fill-up. It is compared with the vehicle's last one, or
        // with the purchase date if the vehicle has none. The same day is accepted; an earlier day
        // is replaced by today's date.
        if (GLIndexPlein < 0) {
            if (indexPleinPrecedent < 0) {
                controleAchat();
                return;
            }
            const OleDate precedente = GLLesPleins[indexPleinPrecedent].datePlein;
            if (jourCalendaire(date) < jourCalendaire(precedente)) {
                OrvMesgBox(Msg(230) + texteDate(precedente) + QStringLiteral("\r\n") + Msg(231), 48, Msg(39));
                ZebCbDate1->setValue(Ole::today());
            }
            return;
        }
        // A stored fill-up has to stay between its neighbours, and a date outside them is moved to
        // the nearer limit. With neighbours on days 10 and 20 of a month, day 5 becomes 10 and day
        // 25 becomes 20, while 10 and 20 themselves are kept.
        const int16_t precedent = PleinPrecedentVehicule(GLIndexPlein, vehicule.id);
        if (precedent < 0) {
            controleAchat();
        } else {
            const OleDate precedente = GLLesPleins[precedent].datePlein;
            if (jourCalendaire(ZebCbDate1->Value()) < jourCalendaire(precedente)) {
                OrvMesgBox(Msg(226) + texteDate(precedente) + QStringLiteral("\r\n") + Msg(227), 48, Msg(39));
                ZebCbDate1->setValue(precedente);
            }
        }
        const int16_t suivant = PleinSuivantVehicule(GLIndexPlein, vehicule.id);
        if (suivant >= 0) {
            const OleDate suivante = GLLesPleins[suivant].datePlein;
            // The control is read again so that a date just moved to the previous fill-up is the
            // one compared with the next.
            if (jourCalendaire(ZebCbDate1->Value()) > jourCalendaire(suivante)) {
                OrvMesgBox(Msg(229) + texteDate(suivante) + QStringLiteral("\r\n") + Msg(227), 48, Msg(39));
                ZebCbDate1->setValue(suivante);
            }
        }
    });
}

// ---------------------------------------------------------------------------
// Vehicle, trip type and place

bool frmPlein::VerifieVehicule(const QString &text)
{
    // Slot 0 means that no vehicle matches the text. The form then keeps the vehicle and previous
    // fill-up it had, and the caller gets false.
    const int16_t slot = IndexVehiculeNomImmat(text);
    if (slot == 0) {
        messageVerification(241, nullptr);
        return false;
    }
    vehicule = GLLesVehicules[slot];
    // This must follow the assignment above, since the lookup for a stored fill-up uses the new
    // vehicle's id. A new fill-up follows the vehicle's last one, while a stored one follows the
    // one before it. A negative result means there is none, and the odometer shown is then the
    // vehicle's own.
    indexPleinPrecedent =
        GLIndexPlein < 0 ? DernierPleinVehicule(slot) : PleinPrecedentVehicule(GLIndexPlein, vehicule.id);
    const QString unite = uniteDistance(vehicule);
    if (indexPleinPrecedent < 0) {
        lblDernierPlein->setText(Msg(240));
        lblDenierKilometrage->setText(VbFormat::str(vehicule.kilometrage) + unite);
    } else {
        const tPlein &precedent = GLLesPleins[indexPleinPrecedent];
        lblDernierPlein->setText(texteDate(precedent.datePlein));
        lblDenierKilometrage->setText(VbFormat::str(precedent.kilometrage) + unite);
    }
    lblDernierPlein->adjustSize();
    lblDenierKilometrage->adjustSize();
    return true;
}

bool frmPlein::VerifieParcours(const QString &text)
{
    const int16_t slot = IndexTypeParcours(trimBlanks(text));
    if (slot == 0) {
        messageVerification(242, cboParcours);
        return false;
    }
    typeParcours = GLLesTypesParcours[slot];
    return true;
}

bool frmPlein::VerifieDepartement(const QString &pays, const QString &departementTexte)
{
    const int16_t slot = IndexPays(pays);
    if (slot == 0) {
        messageVerification(244, cboPays);
        return false;
    }
    // The country is stored before the department is searched, so it stays set even when the
    // search fails.
    idPays = GLLesPays[slot].id;
    const QString cherche = trimBlanks(departementTexte);
    // An empty text is not searched, because it would equal the first entry whose name is blank
    // and pass as a department.
    if (!cherche.isEmpty()) {
        for (int d = 1; d <= kNbDepartements; ++d) {
            if (GLLesPays[slot].departements[d].trimmed() == cherche) {
                departement = static_cast<int16_t>(d);
                return true;
            }
        }
    }
    messageVerification(243, cboDepartement);
    return false;
}

void frmPlein::cboVehicule_Click()
{
    GLTrap(QStringLiteral("cboVehicule_Click (Feuille frmPlein)"), [this] {
        // This comes first because everything below depends on the vehicle it loads: the enabled
        // boxes, fuels, units and extra fields.
        VerifieVehicule(cboVehicule->currentText());
        // The limits on the date belong to the vehicle, so a change of vehicle on a loaded fill-up
        // has the date checked again.
        if (chargee != 0)
            ZebCbDate1_LostFocus();
        const bool avecCarburant = vehicule.sansCarburant == 0;
        for (QWidget *w : std::initializer_list<QWidget *>{lblLitre,
                                                           txtLitre,
                                                           lblPrix,
                                                           txtPrix,
                                                           lblMontant,
                                                           txtMontant,
                                                           Frame2,
                                                           OptMonnaiePrincipale,
                                                           optMonnaieSecondaire,
                                                           frmCarburant,
                                                           optCarburantPrincipal,
                                                           optCarburantSecondaire,
                                                           lblCarburant,
                                                           cboCarburant,
                                                           optPleinPartiel,
                                                           optPleinSecondReservoir,
                                                           chkKmPremierReservoir,
                                                           txtKmPremierCarburant,
                                                           Label6,
                                                           txtAdditif,
                                                           cmdActualiser,
                                                           Label12,
                                                           txtBaril,
                                                           Label13,
                                                           txtChange,
                                                           chkCuve})
            w->setEnabled(avecCarburant);
        // Zeros stand in for the quantities of a vehicle without fuel. OptionsCarburant is left
        // out on this path, as it would enable again some of the controls just disabled.
        if (!avecCarburant) {
            txtLitre->setText(QStringLiteral("0"));
            txtPrix->setText(QStringLiteral("0"));
            txtMontant->setText(QStringLiteral("0"));
        } else {
            // Clearing is limited to a form with no fill-up loaded; otherwise the loaded values
            // would be lost on a change of vehicle. The main fuel is selected before
            // OptionsCarburant runs, because that method reads the selected option.
            if (chargee == 0) {
                for (QLineEdit *box : {txtLitre, txtPrix, txtMontant, txtKilometrage, txtAdditif, txtBaril, txtChange})
                    box->clear();
                ChargeCarburants(vehicule.idCarburant);
                for (QLabel *label : {lblDistance, lblConsommation, lblCout}) {
                    label->setText(kPasDeValeur);
                    label->adjustSize();
                }
                optCarburantPrincipal->setChecked(true);
            }
            // The loop above enabled all the fuel controls; this narrows them to those that suit
            // the fuel option and the vehicle's tanks, then recalculates the consumption.
            OptionsCarburant();
        }
        LibellesUnite();
        champsDuVehicule();
    });
}

void frmPlein::champsDuVehicule()
{
    for (int i = 1; i <= GLNbChamps && i < static_cast<int>(lblChamp.size()); ++i) {
        QLabel *label = lblChamp[i];
        if (!label)
            continue;
        const int16_t id = static_cast<int16_t>(label->property("Tag").toInt());
        const tLibelle30 *choix = nullptr;
        for (const tLibelle30 &c : vehicule.champsPlein) {
            // Ids of 0 or less are passed over. A label without a Tag reads as id 0 and would
            // otherwise match an unused entry of the vehicle.
            if (c.id > 0 && c.id == id) {
                choix = &c;
                break;
            }
        }
        const bool applique = choix != nullptr;
        label->setEnabled(applique);
        const int32_t type = GLLesChamps[i].type;
        const QString defaut = applique ? choix->libelle.trimmed() : QString();
        if (type == 2 && cboChamp[i]) {
            cboChamp[i]->setEnabled(applique);
            // The vehicle's default text replaces what the box holds, but a blank default leaves
            // it alone. The same holds for the text boxes below.
            if (!defaut.isEmpty())
                cboChamp[i]->setEditText(defaut);
        } else if ((type == 0 || type == 3) && txtChamp[i]) {
            txtChamp[i]->setEnabled(applique);
            if (!defaut.isEmpty())
                txtChamp[i]->setText(defaut);
        }
    }
}

void frmPlein::cboParcours_Click()
{
    // Any value but 0 stops the proposals of calculParcours. It is set before the check, so it
    // counts even if the text names no trip type.
    parcoursChoisi = -1;
    VerifieParcours(cboParcours->currentText());
    fondNormal(cboParcours);
}

void frmPlein::cboPays_Click()
{
    // The order matters: the departments are filled and sorted and the first is selected, and only
    // then are the towns loaded, because rempliCBOVille is given the department box.
    RempliDepartements(cboPays, cboDepartement);
    trieCombo(cboDepartement);
    premierElement(cboDepartement);
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    trieCombo(cboVille);
    premierElement(cboVille);
    fondNormal(cboPays);
}

void frmPlein::cboDepartement_Click()
{
    VerifieDepartement(cboPays->currentText(), cboDepartement->currentText());
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    trieCombo(cboVille);
    premierElement(cboVille);
    fondNormal(cboDepartement);
}

// ---------------------------------------------------------------------------
// Fuel, tank and partial options

void frmPlein::OptionsCarburant()
{
    const bool secondReservoir = vehicule.secondReservoir != 0;
    switch (optionCarburant()) {
    case OptionCarburant::Principal:
    case OptionCarburant::Autre: {
        const bool autre = optionCarburant() == OptionCarburant::Autre;
        lblCarburant->setEnabled(autre);
        cboCarburant->setEnabled(autre);
        optPleinPartiel->setEnabled(true);
        // A change of fuel option drops the partial and other-tank choices, so that neither
        // carries over to the new option. The controls for the second tank open up only if the
        // vehicle has one.
        optPleinPartiel->setChecked(false);
        optPleinSecondReservoir->setEnabled(secondReservoir);
        chkKmPremierReservoir->setEnabled(secondReservoir);
        chkKmPremierReservoir->setChecked(false);
        txtKmPremierCarburant->setEnabled(false);
        break;
    }
    case OptionCarburant::SecondReservoir:
        lblCarburant->setEnabled(false);
        cboCarburant->setEnabled(false);
        // A fill-up of the second tank cannot be marked partial. chkKmPremierReservoir_Click
        // respects this by leaving the partial option disabled while this tank is selected.
        optPleinPartiel->setEnabled(false);
        optPleinPartiel->setChecked(false);
        chkKmPremierReservoir->setEnabled(true);
        chkKmPremierReservoir->setChecked(false);
        txtKmPremierCarburant->setEnabled(false);
        break;
    }
    // The calculation reads the options reset above, so it has to come last.
    calcul_conso();
}

void frmPlein::chkKmPremierReservoir_Click()
{
    if (chkKmPremierReservoir->isChecked()) {
        txtKmPremierCarburant->setEnabled(true);
        txtKmPremierCarburant->clear();
        // The other-tank distance and the partial option exclude each other: here the first locks
        // the second, and optPleinPartiel_Click does the reverse.
        optPleinPartiel->setEnabled(false);
    } else {
        txtKmPremierCarburant->setEnabled(false);
        txtKmPremierCarburant->clear();
        if (!optPleinSecondReservoir->isChecked()) {
            optPleinPartiel->setChecked(false);
            optPleinPartiel->setEnabled(true);
        }
    }
    calcul_conso();
}

void frmPlein::optPleinPartiel_Click()
{
    if (optPleinPartiel->isChecked()) {
        chkKmPremierReservoir->setEnabled(false);
        chkKmPremierReservoir->setChecked(false);
        txtKmPremierCarburant->setEnabled(false);
        // The distance is cleared along with its tick, so that an old figure does not reappear
        // when the box is enabled again. For a vehicle with one tank, clearing the partial option
        // leaves these controls disabled, as OptionsCarburant set them.
        txtKmPremierCarburant->clear();
    } else if (vehicule.secondReservoir != 0) {
        chkKmPremierReservoir->setEnabled(true);
        chkKmPremierReservoir->setChecked(false);
        txtKmPremierCarburant->setEnabled(false);
        txtKmPremierCarburant->clear();
    }
    calcul_conso();
}

void frmPlein::chkCuve_Click()
{
    if (chkCuve->isChecked()) {
        // With a storage tank in use, the fuel follows from the tank, so the user's fuel choice is
        // locked.
        cboCuve->setEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{optCarburantPrincipal, optCarburantSecondaire, lblCarburant,
                                                           cboCarburant})
            w->setEnabled(false);
    } else {
        cboCuve->setEnabled(false);
        // OptionsCarburant does not touch the two fuel buttons, so they are enabled here. It then
        // decides whether the fuel list opens, according to the button selected.
        optCarburantPrincipal->setEnabled(true);
        optCarburantSecondaire->setEnabled(true);
        OptionsCarburant();
    }
}

void frmPlein::cboCuve_Click()
{
    if (trimBlanks(cboCuve->currentText()).isEmpty())
        return;
    const int16_t slot = slotCuveChoisie();
    if (slot == 0)
        return;
    const tCuve &cuve = GLLesCuves[slot];
    // The tank's fuel id decides the option. If the vehicle uses fuel 1, a tank with fuel 1
    // selects the main option, while a tank with fuel 3 selects the secondary one and puts the
    // name of fuel 3 in the list.
    if (cuve.idCarburant == vehicule.idCarburant) {
        selectionneOption(optCarburantPrincipal);
    } else {
        selectionneOption(optCarburantSecondaire);
        const int16_t carburant = IndexCarburantId(cuve.idCarburant);
        // Id 0 would find the first free fuel slot: a tank without fuel has none.
        if (carburant == 0 || cuve.idCarburant == 0) {
            OrvMesgBox(QStringLiteral("\r\n") + Msg(883, cuve.nom.trimmed()), 48, Msg(39));
            return;
        }
        fixeTexteCombo(cboCarburant, GLLesCarburants[carburant].nom.trimmed());
    }
    // The lock comes last because OptionsCarburant enables the fuel list when the other fuel is
    // selected.
    for (QWidget *w :
         std::initializer_list<QWidget *>{optCarburantPrincipal, optCarburantSecondaire, lblCarburant, cboCarburant})
        w->setEnabled(false);
}

void frmPlein::cboCuve_Change()
{
    fondNormal(cboCuve);
}

void frmPlein::OptMonnaie_Click()
{
    // Switching currency converts no box: the amount typed is just read in the other currency when
    // the cost is worked out.
    display_cout();
}

// ---------------------------------------------------------------------------
// Crude price and rate, extra-field panel

void frmPlein::cmdActualiser_Click()
{
    // The window stays usable while the values come; the boxes stay red
    // until they are in.
    if (actualisationEnCours)
        return;
    // The flag makes a second click do nothing. Without it, that click would save the red palettes
    // as the normal ones, and the boxes would stay red after the values came in.
    actualisationEnCours = true;
    setCursor(Qt::BusyCursor);
    const QPalette baril = txtBaril->palette();
    const QPalette change = txtChange->palette();
    for (QLineEdit *box : {txtBaril, txtChange}) {
        QPalette rouge = box->palette();
        rouge.setColor(QPalette::Base, QColor(255, 0, 0));
        box->setPalette(rouge);
    }
    // The answer may come after the window is gone, so the window is held through a QPointer,
    // which turns null when it is destroyed. The saved palettes are captured by value because this
    // function has returned by then.
    const auto fini = [fenetre = QPointer<frmPlein>(this), baril, change] {
        if (!fenetre)
            return;
        fenetre->unsetCursor();
        fenetre->txtBaril->setText(GLDernierPrixBaril);
        fenetre->txtChange->setText(GLDernierTauxChange);
        fenetre->txtBaril->setPalette(baril);
        fenetre->txtChange->setPalette(change);
        fenetre->actualisationEnCours = false;
    };
    if (applicationLink.getInternetData)
        applicationLink.getInternetData(int16_t(-1), fini);
    else
        fini();
}

void frmPlein::cmdPlus_Click()
{
    // Both widths start from the initial one, not the current one, so repeated toggling does not
    // add up. With an initial width of 600, a panel of 300 and a margin of 10 pixels, the window
    // goes to 910 and back to 600.
    const int largeur =
        cmdPlus->isChecked() ? largeurInitiale + fraChampSupplementaire->width() + px(150) : largeurInitiale;
    setFixedWidth(largeur);
    // This runs after the resize, as the wider window may reach past the edge of the screen.
    gardeSurEcran(*this);
}
