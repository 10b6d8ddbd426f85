// The fill-up window's apply: the checks in their order, the conversion of
// the amounts, the home-tank levels, a new city, the extra-field values, the
// store with its sort and recomputation and the grid that follows; closing
// after a store; deleting the fill-ups of a range of grid lines.
#include "fillups/frmPlein.h"

#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "fillups/FillupsLink.h"
#include "fillups/PieceJointe.h"
#include "fillups/ValeursChamps.h"
#include "platform/FlexGrid.h"
#include "platform/ZebButton6.h"
#include "store/FichierParcours.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <set>

namespace {

const QString kSautLigne = QStringLiteral("\r\n");

// The program's notices: information icon, title message 2 (notice) or 1.
void notice(const QString &text, const QString &title = Msg(2))
{
    OrvMesgBox(text, 64, title);
}

// The grid line (from 1) showing record number numero, 0 when none.
int16_t ligneGrille(int32_t numero)
{
    if (mainWindowLink.chercheLigneGrille)
        return mainWindowLink.chercheLigneGrille(numero, -1);
    return 0;
}

// The fill-up grid once the store moved its record from row de to row vers;
// de is -1 when the sort moved other rows too: the grid is rebuilt.
void grilleApresDeplacement(int16_t de, int16_t vers)
{
    if (de >= 0 && mainWindowLink.deplaceLigneGrillePlein)
        mainWindowLink.deplaceLigneGrillePlein(de, vers);
    else
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(-1));
}

} // namespace

// ---------------------------------------------------------------------------
// Apply and Validate

void frmPlein::cmdAppliquer_Click()
{
    parcoursChoisi = 0;
    pleinEnregistre = 0;
    GLTrap(QStringLiteral("cmdAppliquer_Click"), [this] {
        bool montantManquant = false;
        if (verifications(montantManquant))
            enregistre();
    });
}

void frmPlein::cmdValider_Click()
{
    cmdAppliquer_Click();
    FermerPlein();
}

void frmPlein::FermerPlein()
{
    if (pleinEnregistre == 0)
        return;
    GLControleAutomatique = -1;
    MainWindowLink::call(mainWindowLink.controleEntretien);
    GLControleAutomatique = 0;
    Unload();
}

bool frmPlein::verifications(bool &montantManquant)
{
    // 1. Extra fields of the chosen vehicle.
    for (int i = 1; i <= GLNbChamps && i < static_cast<int>(lblChamp.size()); ++i) {
        QLabel *label = lblChamp[i];
        if (!label || !label->isEnabled() || !txtChamp[i])
            continue;
        const int16_t definition = IndexChampId(static_cast<int16_t>(label->property("Tag").toInt()));
        if (definition == 0)
            continue;
        const int32_t type = GLLesChamps[definition].type;
        int message = 0;
        // An empty number field holds no value: only a typed one must read.
        if (type == 0 && !trimBlanks(txtChamp[i]->text()).isEmpty() && !MyIsNumeric(txtChamp[i])) {
            message = 588;
        } else if (type == 3) {
            if (trimBlanks(txtChamp[i]->text()).isEmpty())
                txtChamp[i]->setText(QStringLiteral("00:00:00"));
            if (!estDateTexte(txtChamp[i]->text()))
                message = 590;
        }
        if (message != 0) {
            // Several fields may be shown: the notice names the one refused.
            notice(QStringLiteral("« %1 » : %2").arg(GLLesChamps[definition].nom.trimmed(), Msg(message)));
            if (!cmdPlus->isChecked()) {
                cmdPlus->setChecked(true);
                cmdPlus_Click();
            }
            txtChamp[i]->setFocus();
            return false;
        }
    }
    // 2 to 4. Vehicle, trip type, odometer.
    if (trimBlanks(cboVehicule->currentText()).isEmpty()) {
        messageVerification(248, cboVehicule);
        return false;
    }
    if (trimBlanks(cboParcours->currentText()).isEmpty()) {
        messageVerification(249, cboParcours);
        return false;
    }
    if (!MyIsNumeric(txtKilometrage)) {
        messageVerification(234, txtKilometrage);
        return false;
    }
    // 5. Fuel, quantity, amount and price, for a vehicle that takes fuel.
    bool prixManquant = false;
    montantManquant = false;
    if (vehicule.sansCarburant == 0) {
        if (chkKmPremierReservoir->isChecked() &&
            !(MyIsNumeric(txtKmPremierCarburant) && MyVal(txtKmPremierCarburant->text()) > 0)) {
            messageVerification(490, txtKmPremierCarburant);
            return false;
        }
        if (optCarburantSecondaire->isChecked() &&
            (trimBlanks(cboCarburant->currentText()).isEmpty() || IndexCarburant(cboCarburant->currentText()) == 0)) {
            messageVerification(500, cboCarburant);
            return false;
        }
        if (!MyIsNumeric(txtLitre)) {
            messageVerification(237, txtLitre);
            return false;
        }
        // "?.??" is what the averages leave where they have no value: missing.
        if (valeurManquante(txtMontant->text()))
            montantManquant = true;
        else if (!MyIsNumeric(txtMontant)) {
            messageVerification(245, txtMontant);
            return false;
        }
        if (valeurManquante(txtPrix->text()))
            prixManquant = true;
        else if (!MyIsNumeric(txtPrix)) {
            messageVerification(246, txtPrix);
            return false;
        }
    }
    // 6. Additive cost, for every vehicle.
    if (!trimBlanks(txtAdditif->text()).isEmpty() && !MyIsNumeric(txtAdditif)) {
        messageVerification(694, txtAdditif);
        return false;
    }
    // 7. Place.
    if (!VerifieDepartement(cboPays->currentText(), cboDepartement->currentText()))
        return false;
    // 8. A missing amount or price is stored as 0 once the user agrees.
    if (montantManquant || prixManquant) {
        OrvMesgBox(kSautLigne + Msg(251), 52, Msg(1));
        if (GLReponseMsgBox != 6)
            return false;
        if (prixManquant)
            txtPrix->setText(QStringLiteral("0"));
        if (montantManquant)
            txtMontant->setText(QStringLiteral("0"));
    }
    // 9. Home tank.
    if (chkCuve->isChecked()) {
        if (trimBlanks(cboCuve->currentText()).isEmpty()) {
            notice(Msg(737));
            return false;
        }
        const int16_t slot = slotCuveChoisie();
        if (slot == 0) {
            notice(Msg(738));
            cboCuve->setFocus();
            return false;
        }
        // A changed fill-up that already drew from this tank only takes the difference.
        const bool modifie = GLIndexPlein >= 0 && GLIndexPlein < GLNbPleins;
        const tPlein ancien = modifie ? GLLesPleins[GLIndexPlein] : tPlein{};
        const int32_t niveau = niveauCuve(slot);
        if (niveau - DebitCuve(modifie, ancien, slot, MyVal(txtLitre->text())) < 0) {
            notice(Msg(739, QString::number(niveau)));
            txtLitre->setFocus();
            return false;
        }
    }
    // 10. Vehicle and trip type looked up again; both report their failure.
    const bool vehiculeTrouve = VerifieVehicule(cboVehicule->currentText());
    const bool parcoursTrouve = VerifieParcours(cboParcours->currentText());
    return vehiculeTrouve && parcoursTrouve;
}

void frmPlein::enregistre()
{
    // Amounts in the main currency.
    const Montants montants =
        ConvertitMontants(txtPrix->text(), txtMontant->text(), txtAdditif->text(), optMonnaieSecondaire->isChecked());
    if (trimBlanks(txtChange->text()).isEmpty())
        txtChange->setText(QStringLiteral("0"));
    if (trimBlanks(txtBaril->text()).isEmpty())
        txtBaril->setText(QStringLiteral("0"));

    const bool nouveau = GLIndexPlein < 0;
    const int16_t ligneModifiee = GLIndexPlein;
    const tPlein ancien = nouveau ? tPlein{} : GLLesPleins[ligneModifiee];
    // The record is built whole before anything in the tables changes.
    tPlein r = nouveau ? GLLesPleins[GLNbPleins] : ancien;
    MarqueTriPlein(-1);

    r.datePlein = ZebCbDate1->Value();
    const double quantite = valeurManquante(txtLitre->text()) ? 0.0 : MyVal(txtLitre->text());
    const PlanCuve cuves =
        PlanifieCuve(!nouveau, ancien, chkCuve->isChecked() ? slotCuveChoisie() : int16_t(0), quantite);
    r.idCuve = cuves.idCuve;
    r.kilometrage = MyVal(txtKilometrage->text());
    r.quantite = static_cast<float>(quantite);
    r.montant = montants.montant;
    r.prixUnitaire = montants.prixUnitaire;
    r.coutAdditif = montants.coutAdditif;
    r.idTypeParcours = typeParcours.id;
    r.idVehicule = vehicule.id;
    r.consommation = plein.consommation;
    r.distance = plein.distance;
    r.distanceReportee = plein.distanceReportee;
    r.idPays = idPays;
    r.departement = departement;
    r.prixBaril = static_cast<float>(MyVal(txtBaril->text()));
    r.tauxChange = static_cast<float>(MyVal(txtChange->text()));
    r.commentaire = txtCommentaire->toPlainText();
    r.horsCalcul = chkHorsCalcul->isChecked() ? -1 : 0;
    r.idAutreCarburant = 0;
    if (optCarburantSecondaire->isChecked()) {
        const int16_t carburant = IndexCarburant(cboCarburant->currentText());
        r.idAutreCarburant = carburant > 0 ? GLLesCarburants[carburant].id : int16_t(0);
    }
    r.pleinSecondReservoir = optPleinSecondReservoir->isChecked() ? -1 : 0;
    r.distanceAutreReservoir = chkKmPremierReservoir->isChecked() ? MyVal(txtKmPremierCarburant->text()) : 0.0;
    r.pleinPartiel = optPleinPartiel->isChecked() ? -1 : 0;
    r.pieceJointe = cheminPieceJointe(lblURL);

    ecritValeursChamps(r.champs, lblChamp, txtChamp, cboChamp);

    // Every check has passed: the tanks, the city and the record are written.
    if (AppliqueCuve(cuves)) {
        const QString choisie =
            chkCuve->isChecked() && cuves.slotAlerte > 0 ? GLLesCuves[cuves.slotAlerte].nom.trimmed() : QString();
        ChargeCuves();
        if (!choisie.isEmpty() && chkCuve->isChecked())
            fixeTexteCombo(cboCuve, choisie + QStringLiteral(" (") + QString::number(niveauCuve(cuves.slotAlerte)) +
                                        QStringLiteral(" )"));
        GLParcoursModifie = -1;
    }
    r.idVille = idVilleSaisie(cboVille->currentText(), departement, idPays);

    const bool affiche = isVehiculeSelected(cboVehicule->currentText());
    FlexGrid *grille = mainWindowLink.MSFlexGridCarnet;
    if (nouveau) {
        r.nouveau = -1;
        GLLesPleins[GLNbPleins] = r;
        if (affiche && grille) {
            grille->AddItem(QString::number(GLNbPleins));
            MainWindowLink::call(mainWindowLink.rempliLigneGrillePlein, static_cast<int>(GLNbPleins),
                                 static_cast<int>(grille->Rows() - 2));
        }
        ajoutePlein(r);
    } else {
        r.nouveau = -1;
        GLLesPleins[ligneModifiee] = r;
    }

    // Sort, then the chains of every vehicle the store touched, from the
    // first row whose neighbours changed: the record's own row, and for a
    // changed record the row that followed it where it stood before.
    int16_t depuis = -1;
    const int16_t trie = TriPlein(&depuis);
    const int16_t ligneFinale = trie >= 0 ? trie : (nouveau ? int16_t(GLNbPleins - 1) : ligneModifiee);
    // The grid follows the move before the chains are recomputed: the
    // recompute refills the rows of the records it changes, found by number.
    if (trie >= 0)
        grilleApresDeplacement(depuis, trie);
    else if (nouveau && ModeSaisie == 2)
        grilleApresDeplacement(ligneFinale, ligneFinale);
    // Both rows must be recomputed: the record's values changed and the old
    // next has another previous; beyond them, only as far as values change.
    int depart = ligneFinale;
    int derniereModifiee = ligneFinale;
    if (!nouveau) {
        const int16_t ancienSuivant =
            premierPleinApres(ancien.idVehicule, ancien.datePlein, ancien.kilometrage, ligneFinale);
        if (ancien.idVehicule == r.idVehicule) {
            if (ancienSuivant >= 0) {
                depart = std::min<int>(depart, ancienSuivant);
                derniereModifiee = std::max<int>(derniereModifiee, ancienSuivant);
            }
        } else if (ancienSuivant >= 0) {
            recalculeChaineDepuis(ancien.idVehicule, ancienSuivant, ancienSuivant);
        }
    }
    recalculeChaineDepuis(r.idVehicule, depart, derniereModifiee);

    if (trie >= 0) {
        const int16_t precedent = PleinPrecedent(trie, 0, 0);
        const int16_t suivant = PleinSuivant(trie);
        const double km = GLLesPleins[trie].kilometrage;
        const double reference = precedent >= 0 ? GLLesPleins[precedent].kilometrage : vehicule.kilometrage;
        if (km < reference)
            messageVerification(236, nullptr);
        if (suivant >= 0 && km > GLLesPleins[suivant].kilometrage)
            messageVerification(235, nullptr);
    }

    if (affiche && grille)
        positionneGrille(trie, nouveau, ligneModifiee);

    GLIndexPlein = -1;
    if (mainWindowLink.TabClasseur)
        mainWindowLink.TabClasseur->setCurrentIndex(0);
    pleinEnregistre = -1;
    BaseModifiee = -1;
    // The list takes in a city just added; the city typed stays for the next fill-up.
    const QString villeAffichee = cboVille->currentText();
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    trieCombo(cboVille);
    fixeTexteCombo(cboVille, villeAffichee);
    for (QLineEdit *box : {txtMontant, txtAdditif, txtLitre, txtPrix, txtKilometrage})
        box->clear();
    VerifieVehicule(cboVehicule->currentText());
    if (cuves.slotAlerte > 0) {
        const tCuve &cuve = GLLesCuves[cuves.slotAlerte];
        const int32_t niveau = niveauCuve(cuves.slotAlerte);
        if (niveau < cuve.niveauAlerte)
            notice(Msg(742, QString::number(niveau), cuve.nom.trimmed()), Msg(1));
    }
}

void frmPlein::positionneGrille(int16_t ligneTriee, bool nouveau, int16_t ligneModifiee)
{
    FlexGrid *grille = mainWindowLink.MSFlexGridCarnet;
    grille->setCol(0);
    int32_t ligne = 0;
    if (ligneTriee >= 0)
        ligne = ligneGrille(ligneTriee + 1);
    else if (!nouveau && ligneModifiee < GLNbPleins)
        ligne = ligneGrille(ligneModifiee + 1);
    else if (nouveau && GLNbPleins > 0 && grille->Rows() >= 2)
        ligne = grille->Rows() - 1;
    if (ligne > 0 && ligne < grille->Rows()) {
        grille->setRow(ligne);
        grille->setTopRow(ligne);
    }
}

// ---------------------------------------------------------------------------
// Deletion

void frmPlein::cmdSupprimer_Click()
{
    GLTrap(QStringLiteral("cmdSupprimer_Click (Feuille frmPlein)"), [this] { supprimeLignes(); });
}

void frmPlein::supprimeLignes()
{
    FlexGrid *grille = mainWindowLink.MSFlexGridCarnet;
    int premiere = 0;
    int derniere = 0;
    std::vector<int> lignes; // grid lines from 0, or record rows without a grid
    if (ModeSaisie == 1) {
        const int b = std::max(GLIndexPlein, GLIndexReparation);
        // A command without a data line has nothing to delete; a selection
        // that reaches the header starts at the first line.
        if (b < 0)
            return;
        const int a = std::max(0, static_cast<int>(std::min(GLIndexPlein, GLIndexReparation)));
        for (int l = a; l <= b; ++l)
            lignes.push_back(l);
        premiere = a + 1;
        derniere = b + 1;
    } else {
        if (GLIndexPlein < 0 || GLIndexPlein >= GLNbPleins)
            return;
        const int16_t ligne = ligneGrille(GLIndexPlein + 1);
        premiere = derniere = ligne > 0 ? ligne : GLIndexPlein + 1;
    }

    if (premiere == derniere)
        OrvMesgBox(Msg(247) + QString::number(premiere), 36, Msg(94));
    else
        OrvMesgBox(Msg(611, QString::number(premiere), QString::number(derniere)), 36, Msg(94));
    if (GLReponseMsgBox != 6)
        return;

    // The records shown on those lines, as the grid shows them now.
    std::set<int, std::greater<int>> numeros;
    if (ModeSaisie != 1) {
        numeros.insert(GLIndexPlein + 1);
    } else if (grille) {
        for (const int l : lignes) {
            const int32_t row = l + 1;
            if (row < grille->FixedRows() || row >= grille->Rows())
                continue;
            bool ok = false;
            const int numero = grille->TextMatrix(row, 1).toInt(&ok);
            if (ok && numero >= 1 && numero <= GLNbPleins)
                numeros.insert(numero);
        }
    } else {
        for (const int l : lignes)
            if (l < GLNbPleins)
                numeros.insert(l + 1);
    }

    MarqueTriPlein(-1);
    // The lines are found while the grid still shows every record.
    std::vector<int> rows;
    std::vector<int32_t> lignesGrille;
    for (const int numero : numeros) {
        if (numero - 1 >= GLNbPleins)
            continue;
        rows.push_back(numero - 1);
        const int16_t ligne = grille ? ligneGrille(numero) : int16_t(0);
        if (grille && ligne > 0 && ligne < grille->Rows())
            lignesGrille.push_back(ligne);
    }
    const std::vector<RepriseChaine> reprises = reprisesApresRetrait(rows);
    retirePleins(rows);
    if (mainWindowLink.retireLignesGrillePlein) {
        mainWindowLink.retireLignesGrillePlein(lignesGrille);
    } else {
        for (const int32_t ligne : lignesGrille)
            MainWindowLink::call(mainWindowLink.retireLigneGrillePlein, static_cast<int16_t>(ligne));
    }
    // Every fill-up after the removed ones is as it was: each chain is
    // recomputed from its first fill-up that followed a removed one, as far
    // as values change.
    for (const RepriseChaine &r : reprises)
        recalculeChaineDepuis(r.idVehicule, r.row, r.derniere - 1);
    BaseModifiee = -1;
    cmdAnnuler_Click();
}
