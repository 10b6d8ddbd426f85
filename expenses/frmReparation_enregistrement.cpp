// The expense window's apply: the checks in their order, the record write,
// the count, the renewal of periodic costs, the spreads, the sort and the
// grid that follows; the question of a renewal; deleting records.
#include "expenses/frmReparation.h"

#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "expenses/ControlesSaisie.h"
#include "expenses/ExpensesLink.h"
#include "expenses/Reparations.h"
#include "expenses/frmModifierMiseAJourEntretien.h"
#include "fillups/PieceJointe.h"
#include "fillups/ValeursChamps.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/VbFormat.h"
#include "platform/ZebButton6.h"
#include "store/FichierParcours.h"
#include "store/Formats.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTime>

#include <set>

namespace {

const QString kSautLigne = QStringLiteral("\r\n");

// Maps a one-based record number to the grid row showing it. The callers treat 0 as "not in the
// grid", which is also the answer while the main window has not set the hook.
int16_t ligneGrille(int32_t numero)
{
    return mainWindowLink.chercheLigneGrille ? mainWindowLink.chercheLigneGrille(numero, 0) : int16_t(0);
}

// The id of a kind by name, 0 for a name no kind holds: kinds are made in
// the invoice-line dialog, not by storing.
int16_t idEntretienPourNom(const QString &nom)
{
    // The lookup uses the trimmed name, so stray blanks around it don't turn a known kind into id
    // 0.
    const QString texte = nom.trimmed();
    if (texte.isEmpty())
        return 0;
    const int16_t ligne = IndexEntretien(texte);
    return ligne > 0 ? GLLesEntretiens[ligne].id : int16_t(0);
}

} // namespace

// ---------------------------------------------------------------------------
// Apply and Validate

void frmReparation::cmdAppliquer_Click()
{
    // Reset before the trap, so that a failed check or an early return in enregistre leaves 0 and
    // cmdValider_Click keeps the window open.
    SaisieValidee = 0;
    GLTrap(QStringLiteral("cmdAppliquer_Click (Feuille frmReparation)"), [this] {
        if (verifications())
            enregistre();
    });
}

// Apply reports back through SaisieValidee rather than a return value: enregistre sets it to -1
// once the record is written, counted and sorted, and any other value means the user still has
// something to correct.
void frmReparation::cmdValider_Click()
{
    cmdAppliquer_Click();
    if (SaisieValidee == -1)
        fermeApresEnregistrement();
}

void frmReparation::fermeApresEnregistrement()
{
    Unload();
    // A stored expense may have renewed or paid a periodic cost: the due
    // check looks again, as after fill-ups, unless it is what opened us.
    if (m_stocke && SaisieAutomatique == 0 && !FeuilleChargee(QStringLiteral("frmControleEntretien"))) {
        // The flag is raised just for the duration of the call, so it has to be put back to 0
        // right after it.
        GLControleAutomatique = -1;
        MainWindowLink::call(mainWindowLink.controleEntretien);
        GLControleAutomatique = 0;
    }
}

// Runs the checks in order and stops at the first failure, so the user sees one message at a time.
// Nothing is written to the record table here; enregistre runs when this returns true.
bool frmReparation::verifications()
{
    for (int i = 1; i <= GLNbChamps; ++i) {
        QLabel *label = lblChamp[i];
        if (!label || !label->isEnabled() || !txtChamp[i])
            continue;
        // The label's Tag holds the id of the extra field shown in that row. An id that no longer
        // resolves gives 0, and the row is skipped instead of blocking the store.
        const int16_t k = IndexChampId(static_cast<int16_t>(label->property("Tag").toInt()));
        if (k == 0)
            continue;
        int message = 0;
        if (GLLesChamps[k].type == 0 && !MyIsNumeric(txtChamp[i])) {
            message = 588;
        } else if (GLLesChamps[k].type == 3) {
            // A blank time is filled in as zero before the test, so leaving the field empty is
            // accepted and the box shows what will be stored.
            if (txtChamp[i]->text().trimmed().isEmpty())
                txtChamp[i]->setText(QStringLiteral("00:00:00"));
            if (!estDateTexte(txtChamp[i]->text()))
                message = 590;
        }
        if (message != 0) {
            OrvMesgBox(Msg(message), 64, Msg(2));
            // The button is switched on and its handler run before the focus moves, so the user
            // lands on the field at fault with the extra fields opened.
            if (!cmdPlus->isChecked()) {
                cmdPlus->setChecked(true);
                cmdPlus_Click();
            }
            txtChamp[i]->setFocus();
            return false;
        }
    }
    if (cboVehicule->currentText().trimmed().isEmpty()) {
        saisie::avertit(248, cboVehicule);
        return false;
    }
    if (!MyIsNumeric(txtKilometrage)) {
        saisie::avertit(234, txtKilometrage);
        return false;
    }
    if (ZebCbDate1->Value() == 0) {
        saisie::avertit(250, ZebCbDate1);
        return false;
    }
    // Amounts typed in the second currency are divided by the rate: a rate
    // of 0 would store infinities.
    if (optMonnaieSecondaire->isChecked() && GLTauxConversion == 0) {
        saisie::avertit(50, optMonnaieSecondaire);
        return false;
    }
    // A zero total is allowed but must be confirmed; answer 7 goes back to the window. An
    // automatic booking skips the question, as nobody is there to answer it.
    if (SaisieAutomatique == 0 && MyVal(lblMontantValue->text()) == 0) {
        OrvMesgBox(kSautLigne + Msg(315), 52, Msg(1));
        if (GLReponseMsgBox == 7)
            return false;
    }
    if (!VerifiePaysDepartement())
        return false;
    return ChargeVehicule(cboVehicule->currentText());
}

// Order matters here: the record is written, then counted, then used for renewals, then spread,
// and sorted last. Until the sort, a new record is still the last one in the table, which the
// steps in between rely on.
void frmReparation::enregistre()
{
    MarqueTriFrais(-1);
    // Taken now because GLIndexReparation is set to -1 further down. Index 0 is a valid record,
    // hence the test on >= 0.
    const bool modifie = GLIndexReparation >= 0;
    appliqueFacture();
    if (modifie) {
        // Record indexes count from 0 while the grid shows numbers from 1, hence the + 1. The fill
        // routine takes the line without the header row, hence the - 1.
        const int16_t ligne = ligneGrille(GLIndexReparation + 1);
        if (ligne > 0)
            ExpensesLink::call(expensesLink.rempliLigneGrilleReparation, static_cast<int>(GLIndexReparation),
                               static_cast<int>(ligne - 1));
    } else if (!ajouteEnregistrement()) {
        return;
    }
    // The expense is counted before it renews anything: a store that fails
    // renews nothing, and a renewal never waits on a record not yet kept.
    if (!modifie && EstRecette == 0) {
        // A copy of the record just counted, taken before TriReparation can move it away from the
        // last position. Incomes and changed records renew nothing.
        const tReparation depense = GLLesReparations[GLNbReparations - 1];
        MiseAJourEntretiens(IndexVehicule(VehiculeChoisi.id), depense, DateSpecifique,
                            [this](int slot) { return demande_application(slot); });
    }
    const bool annee = chkrepartir->isChecked();
    if (annee || chkrepartirMois->isChecked()) {
        // With -1, appliqueFacture writes to the spare element, so each spread date becomes a new
        // record even when the window was changing an existing one.
        GLIndexReparation = -1;
        const std::vector<OleDate> dates =
            annee ? datesRepartitionAnnee(ZebCbDate1->Value()) : datesRepartitionMois(ZebCbDate1->Value());
        for (const OleDate date : dates) {
            // appliqueFacture reads the date from the box, so the box is the way to pass each date
            // in. The list of dates was computed beforehand and is not affected by these changes.
            ZebCbDate1->setValue(date);
            appliqueFacture();
            if (!ajouteEnregistrement())
                return;
        }
    }
    // A result of 0 or more is the zero-based place of the record after sorting. Records may then
    // have new numbers, so the whole grid is refreshed before a line is selected.
    const int16_t trie = TriReparation();
    if (trie >= 0)
        MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
    selectionneGrille(trie);

    // Cleared after selectionneGrille, which still reads it when the sort returned a negative
    // value. Left set, the next Apply would overwrite this record instead of adding one.
    GLIndexReparation = -1;
    if (mainWindowLink.TabClasseur)
        mainWindowLink.TabClasseur->setCurrentIndex(1);
    SaisieValidee = -1;
    m_stocke = true;
    BaseModifiee = -1;
    // The typed city is saved first because refilling the list would lose it; it is put back once
    // the list is sorted.
    const QString ville = cboVille->currentText();
    rempliCBOVille(cboVille, cboPays, cboDepartement);
    trieCombo(cboVille);
    saisie::fixeTexteCombo(cboVille, ville);
    reinitialise();
}

bool frmReparation::ajouteEnregistrement()
{
    // The spare element that appliqueFacture just filled: with indexes from 0, the count is also
    // the index of the first free place. It is copied by value so that it doesn't depend on the
    // table while the record is being added.
    const tReparation record = GLLesReparations[GLNbReparations];
    ajouteReparation(record);
    FlexGrid *grille = expensesLink.MSFlexGridReparation;
    if (grille && isVehiculeSelected(cboVehicule->currentText())) {
        grille->AddItem(QString::number(GLNbReparations));
        // The added line is row Rows() - 1, and the fill routine counts without the header, so one
        // more is taken off. With a header and 3 lines, adding one gives 5 rows, and 5 - 2 = 3 is
        // the fourth line.
        ExpensesLink::call(expensesLink.rempliLigneGrilleReparation, static_cast<int>(GLNbReparations - 1),
                           static_cast<int>(grille->Rows() - 2));
    }
    return true;
}

void frmReparation::selectionneGrille(int16_t trie)
{
    FlexGrid *grille = expensesLink.MSFlexGridReparation;
    if (!grille)
        return;
    grille->setCol(0);
    int32_t ligne = 0;
    if (trie >= 0) {
        // First guess: record n sits on row n. When the display is limited, the records left out
        // at the start are subtracted: with 250 records, 100 shown and trie 200, the row is 201 -
        // 150 = 51.
        ligne = trie + 1;
        if (GLAfficherDepense == 1)
            ligne -= GLNbReparations - GLNombreDepenseAfficher;
        // The guess holds only if column 1 of that row shows the expected number. Otherwise, as
        // when the grid leaves out some records, the row is searched for.
        if (ligne <= 0 || ligne >= grille->Rows() || grille->TextMatrix(ligne, 1) != QString::number(trie + 1))
            ligne = ligneGrille(trie + 1);
    } else if (GLIndexReparation > 0) {
        if (GLIndexReparation < GLNbReparations)
            ligne = ligneGrille(GLIndexReparation + 1);
    } else if (GLNbReparations > 0 && grille->Rows() > 1) {
        ligne = grille->Rows() - 1;
    }
    // Row 0 is the header and also stands for "not found"; in both cases the current selection
    // stays.
    if (ligne > 0 && ligne < grille->Rows()) {
        grille->setRow(ligne);
        grille->setTopRow(ligne);
    }
}

// Prepares the window for the next entry. The total, the reading and the lines are cleared, while
// the date and comment stay for a series of similar entries.
void frmReparation::reinitialise()
{
    lblMontantValue->setText(QStringLiteral("0"));
    txtKilometrage->clear();
    chkIndependantKm->setChecked(false);
    for (int r = 1; r < MSFlexOperation->Rows(); ++r) {
        // Lines are filled from the top without gaps, so the first row with neither name nor total
        // ends the used part.
        if (MSFlexOperation->TextMatrix(r, 1).isEmpty() && MSFlexOperation->TextMatrix(r, 5).isEmpty())
            break;
        for (int c = 1; c <= 5; ++c)
            MSFlexOperation->setTextMatrix(r, c, QString());
    }
    ChargeVehicule(cboVehicule->currentText());
}

// ---------------------------------------------------------------------------
// One record write

void frmReparation::appliqueFacture()
{
    GLTrap(QStringLiteral("appliqueFacture (Feuille frmReparation)"), [this] {
        const bool secondaire = optMonnaieSecondaire->isChecked();
        // Amounts are stored in the main currency. At a rate of 2, an amount of 50 typed in the
        // second currency is stored as 25.
        const double taux = secondaire ? static_cast<double>(GLTauxConversion) : 1.0;
        const QString texteTotal = lblMontantValue->text().trimmed();
        const double total = texteTotal.isEmpty() ? 0.0 : MyVal(texteTotal) / taux;
        const int cible = GLIndexReparation >= 0 ? GLIndexReparation : GLNbReparations;
        // The table is enlarged before the reference below is taken, since growing it could move
        // its elements.
        if (GLLesReparations.ubound() < cible)
            GLLesReparations.redimPreserve(cible);
        tReparation &r = GLLesReparations[cible];
        // Both spreads store a twelfth per record, the first record included: a total of 1200
        // gives 100 each.
        const int diviseur = chkrepartir->isChecked() || chkrepartirMois->isChecked() ? 12 : 1;

        // Old lines are wiped first, otherwise a changed record with fewer lines than before would
        // keep the surplus ones.
        for (tLigneReparation &ligne : r.lignes)
            ligne = tLigneReparation{};
        int n = 0;
        for (int row = 1; row < MSFlexOperation->Rows() && n < kNbLignesReparation; ++row) {
            if (MSFlexOperation->TextMatrix(row, 1).trimmed().isEmpty())
                break;
            // The index is raised before use, so stored lines start at 1 and element 0 stays
            // empty. The loop condition keeps n within kNbLignesReparation.
            tLigneReparation &ligne = r.lignes[++n];
            ligne.idEntretien = idEntretienPourNom(MSFlexOperation->TextMatrix(row, 1));
            // Only the unit price is divided for a spread, not the quantity or the discount, so
            // lines still match the total: 2 at 240 over 12 gives 2 x 20 = 40, and 480 / 12 = 40.
            ligne.prixUnitaire = static_cast<float>(MyVal(MSFlexOperation->TextMatrix(row, 2)) / taux / diviseur);
            ligne.quantite = static_cast<float>(MyVal(MSFlexOperation->TextMatrix(row, 3)));
            ligne.remise = static_cast<float>(remiseDepuisTexte(MSFlexOperation->TextMatrix(row, 4)));
        }
        r.nouveau = -1;
        r.dateReparation = ZebCbDate1->Value();
        r.kilometrage = MyVal(txtKilometrage->text());
        r.montant = static_cast<float>(total / diviseur);
        r.idVehicule = VehiculeChoisi.id;
        r.departement = DepartementChoisi;
        r.idPays = IdPaysChoisi;
        r.idVille = idVilleSaisie(cboVille->currentText(), DepartementChoisi, IdPaysChoisi);
        r.commentaire = txtCommentaire->toPlainText().left(255);
        r.recette = EstRecette != 0 ? -1 : 0;
        r.pieceJointe = cheminPieceJointe(lblURL);

        ecritValeursChamps(r.champs, lblChamp, txtChamp, cboChamp);
    });
}

// ---------------------------------------------------------------------------
// Renewal question

std::optional<DebutPeriode> frmReparation::demande_application(int slot)
{
    // Reads the boxes each time it is called, so every turn of the loop below proposes their
    // current content.
    const auto debut = [this]() {
        DebutPeriode d;
        // An expense without its own reading (distance-independent, or a
        // booking: the box leaves 0) says nothing of the odometer, and the
        // distance start stays, also when the 0 is confirmed in Modifier; a
        // start typed there is a reading, box or not.
        d.avecKm = MyVal(txtKilometrage->text()) > 0;
        // Rounded to a whole distance: 12345.6 becomes 12346.
        d.km = static_cast<int32_t>(std::nearbyint(MyVal(txtKilometrage->text())));
        d.date = ZebCbDate1->Value();
        return d;
    };
    // A booking without a window counts as a Yes (6) and takes the proposed start at once.
    if (SaisieAutomatique != 0) {
        GLReponseMsgBox = 6;
        return debut();
    }
    const int v = IndexVehicule(VehiculeChoisi.id);
    for (;;) {
        // Fetched again on each turn, so the question shows the slot as it stands after the
        // Modifier dialog.
        const tEntretienVehicule &f = GLLesVehicules[v].frais[slot];
        // The new start shown is the one a Yes applies: the reading as the
        // user typed it (a Yes stores it rounded), or without a reading the
        // slot's own start, which a Yes keeps.
        const DebutPeriode propose = debut();
        const QString nouveauKm = propose.avecKm ? txtKilometrage->text() : QString::number(f.debutKm);
        const int16_t sorte = IndexEntretienId(f.idEntretien);
        QString texte =
            Msg(306) + Msg(307) + (sorte > 0 ? GLLesEntretiens[sorte].libelle.trimmed() : QString()) + kSautLigne;
        // A slot can be due by distance, by date or both; only the parts whose trigger is on are
        // listed.
        if (f.declencheurKm != 0)
            texte += Msg(308) + kSautLigne + Msg(309) + QString::number(f.periodeKm) + kSautLigne + Msg(310) +
                     QString::number(f.debutKm) + kSautLigne + Msg(311) + VbFormat::str(f.alarmeKm) +
                     QStringLiteral(" % ") + kSautLigne + kSautLigne + Msg(312) + nouveauKm + kSautLigne + kSautLigne;
        if (f.declencheurDate != 0)
            texte += Msg(313) + kSautLigne + Msg(309) + textePeriodeQuestion(f.periodeDate) + kSautLigne + Msg(310) +
                     GLFormatDate(f.debutDate) + kSautLigne + Msg(311) + VbFormat::str(f.alarmeDate) +
                     QStringLiteral(" % ") + kSautLigne + kSautLigne + Msg(312) + GLFormatDate(propose.date) +
                     kSautLigne;
        OrvMesgBox(texte, 38, Msg(314));
        if (GLReponseMsgBox == 6)
            return propose;
        // 8 opens the Modifier dialog and asks again afterwards; any other answer leaves the cost
        // unrenewed.
        if (GLReponseMsgBox != 8)
            return std::nullopt;
        frmModifierMiseAJourEntretien dialogue(this);
        dialogue.ZebCbDate1->setValue(ZebCbDate1->Value());
        dialogue.txtKm->setText(txtKilometrage->text());
        Modal::exec(dialogue);
    }
}

// ---------------------------------------------------------------------------
// Deletion

void frmReparation::cmdSupprimer_Click()
{
    GLTrap(QStringLiteral("cmdSupprimer_Click (Feuille frmReparation)"), [this] { supprimeLignes(); });
}

// Works with two kinds of numbers: premiere and derniere are zero-based grid lines used in the
// question, numeros holds one-based record numbers, which are what gets deleted. The two differ as
// soon as the grid shows a subset of the records.
void frmReparation::supprimeLignes()
{
    FlexGrid *grille = expensesLink.MSFlexGridReparation;
    int premiere = 0;
    int derniere = 0;
    if (ModeSaisie == 1) {
        // The two ends of the selection may come in either order. A single negative end is raised
        // to 0; if both are negative, nothing is selected.
        premiere = std::max(0, static_cast<int>(std::min(GLIndexReparation, GLIndexPlein)));
        derniere = std::max(GLIndexReparation, GLIndexPlein);
        if (derniere < 0)
            return;
    } else {
        if (GLIndexReparation < 0 || GLIndexReparation >= GLNbReparations)
            return;
        const int16_t ligne = ligneGrille(GLIndexReparation + 1);
        // This position serves just for the question. If the record has no line in the grid, its
        // own number is shown instead.
        premiere = derniere = (ligne > 0 ? ligne : GLIndexReparation + 1) - 1;
    }

    // The records shown on those lines, as the user sees the grid now.
    std::vector<int> numeros;
    if (ModeSaisie != 1) {
        numeros.push_back(GLIndexReparation + 1);
    } else {
        for (int p = premiere; p <= derniere; ++p) {
            if (grille) {
                // Lines past the end of the grid are skipped, and so are lines whose first column
                // holds no valid record number.
                if (p + 1 >= grille->Rows())
                    continue;
                bool ok = false;
                const int numero = grille->TextMatrix(p + 1, 1).toInt(&ok);
                if (ok && numero >= 1 && numero <= GLNbReparations)
                    numeros.push_back(numero);
            } else if (p < GLNbReparations) {
                numeros.push_back(p + 1);
            }
        }
    }
    if (numeros.empty())
        return;

    if (premiere == derniere) {
        const bool recette = GLLesReparations[numeros.front() - 1].recette != 0;
        OrvMesgBox(Msg(305) + Msg(recette ? 150 : 146) + QStringLiteral(" n° ") + QString::number(premiere + 1), 36,
                   Msg(94));
    } else {
        OrvMesgBox(Msg(618, QString::number(premiere + 1), QString::number(derniere + 1)), 36, Msg(94));
    }
    if (GLReponseMsgBox != 6)
        return;

    MarqueTriFrais(-1);
    // The numbers go over in one call because they were read against the current table; deleting
    // one by one could shift those that follow.
    supprimeReparations(numeros);
    // The grid is rebuilt from the table: every line again shows its record.
    MainWindowLink::call(mainWindowLink.RefreshGrille, int16_t(0));
    BaseModifiee = -1;
    // Reached only after a confirmed deletion; a refusal returns earlier and leaves both the
    // records and the window as they were.
    cmdAnnuler_Click();
}
