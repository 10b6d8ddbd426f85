// The row fillers of the three main grids: texts, alignments and colours of
// the cells of one record.
#include "mainwindow/Grille.h"

#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLString.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/Etape.h"
#include "mainwindow/GrilleInterne.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/VbColor.h"
#include "platform/VbFormat.h"
#include "store/Formats.h"
#include "store/dataBase.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <span>

namespace {

// Quantities, consumption and tank levels use this fixed mask. Amounts and pump prices take theirs
// from the settings, which is why those masks are in EtatAffichage and this one is not.
const QString kDeuxDecimales = QStringLiteral("#0.00");

// What the fillers read besides the record: the settings, the columns and
// the vehicles' own data, as they stand when a row is filled. A row that the
// grid keeps as its record is made with the state of its fill, so that it
// reads as the fill wrote it, whatever settings changed since.
struct EtatAffichage
{
    struct Vehicule
    {
        FixedText<30> nom;
        FixedText<15> immatriculation;
        QString masque;
        int16_t idCarburant = 0;
        int32_t couleur = 0;
        bool operator==(const Vehicule &) const = default;
    };
    // Indexed by vehicle slot from 1. Slot 0 keeps its default values, because the code reads 0 as
    // "vehicle not found".
    std::array<Vehicule, NbMaxVehicules + 1> vehicules;
    // Grid column col (from 2) shows codes[col - 2]; an extra field the value
    // of the definition idsChamps[col - 2].
    std::vector<int16_t> codes;
    // Same length as codes, with 0 for a column that is not an extra field, so that one index i
    // serves both vectors.
    std::vector<int16_t> idsChamps;
    QString masqueMontant;
    QString masquePompe;
    QString symbole;
    int16_t formatDate = 0;
    int32_t immatriculation = 0;
    int32_t couleurParVehicule = 0;
    int32_t couleurPlein = 0;
    int32_t couleurGPL = 0;
    int32_t couleurSecondCarburant = 0;
    int32_t couleurPartiel = 0;
    int32_t couleurStat = 0;
    int32_t couleurDepense = 0;
    int32_t couleurRecette = 0;
    // prepareSource relies on this member-by-member comparison to tell whether rows already kept
    // can go on using their state. A new setting read by cellulePlein, celluleReparation or the
    // colour functions has to become a member here and be filled in etatCourant; otherwise kept
    // rows follow it at once while rows written as text do not.
    bool operator==(const EtatAffichage &) const = default;
};

EtatAffichage etatCourant(int16_t plein)
{
    EtatAffichage e;
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        const tVehicule &v = GLLesVehicules[slot];
        e.vehicules[static_cast<std::size_t>(slot)] = {v.nom, v.immatriculation, FormatNombre(0, v.nbDecimales),
                                                       v.idCarburant,
                                                       GLLesCouleursVehicules.at(static_cast<std::size_t>(slot))};
    }
    const std::span<const int16_t> ordre = plein != 0 ? std::span<const int16_t>(ColPlein) : ColDepense;
    for (std::size_t slot = 2; slot < ordre.size(); ++slot) {
        const int16_t code = ordre[slot];
        // A skipped code takes no grid column, so the columns after it close up. If slots 2, 3 and
        // 4 hold 5, a code that is not displayed, and 9, codes becomes {5, 9} and code 9 lands in
        // grid column 3, not 4.
        if (!estCodeAffiche(code))
            continue;
        e.codes.push_back(code);
        // The definition's id is kept rather than its position in GLLesChamps, since valeurChamp
        // searches the record's entries by id.
        e.idsChamps.push_back(code > kCodeChamp ? GLLesChamps[code - kCodeChamp].id : int16_t(0));
    }
    e.masqueMontant = FormatMontant();
    e.masquePompe = FormatMontantPompe();
    e.symbole = GLSymboleRetourChariotCommentaire;
    e.formatDate = GLCurrentFormatDate;
    e.immatriculation = GLAffiche_immatriculation_avec_nom_dans_grille;
    e.couleurParVehicule = GLCouleurVehiculeGrille;
    e.couleurPlein = GLCouleurPlein;
    e.couleurGPL = GLCouleurPleinGPL;
    e.couleurSecondCarburant = GLCouleurPleinSecondCarburant;
    e.couleurPartiel = GLCouleurPleinPartiel;
    e.couleurStat = GLCouleurPleinStat;
    e.couleurDepense = GLCouleurDepense;
    e.couleurRecette = GLCouleurRecette;
    return e;
}

// What a cell shows: a text (none: the cell keeps its own) and an alignment
// (none: the grid's).
struct Cellule
{
    // An empty string is not the same as no text: ecrit and applique write the first over the cell
    // and leave the cell alone for the second.
    std::optional<QString> texte;
    std::optional<int16_t> alignement;
};

Cellule centre(const QString &texte)
{
    return {texte, FlexGrid::kAlignCenterCenter};
}

// Stands in wherever a record refers to a town, country, fuel-independent trip type or maintenance
// kind that its table does not hold.
QString manquant()
{
    return Msg(156);
}

QString nomVehicule(const EtatAffichage &e, int16_t slot)
{
    // The slot must not be 0 here: at() would accept it and give the empty default vehicle.
    // Callers test for 0 first.
    const EtatAffichage::Vehicule &v = e.vehicules.at(static_cast<std::size_t>(slot));
    QString nom = v.nom.trimmed();
    if (e.immatriculation == 1)
        nom += QStringLiteral(" (") + v.immatriculation.trimmed() + QLatin1Char(')');
    return nom;
}

QString masqueVehicule(const EtatAffichage &e, int16_t slot)
{
    return e.vehicules.at(static_cast<std::size_t>(slot)).masque;
}

QString nomDepartement(int16_t slotPays, int departement)
{
    return GLLesPays[slotPays].departements[departement].trimmed();
}

QString texteVille(int32_t idVille)
{
    if (idVille <= 0)
        return manquant();
    const int16_t ligne = IndexVilleId(idVille);
    return ligne > 0 ? GLLesVilles[ligne].nom.trimmed() : manquant();
}

QString texteDepartement(int32_t idVille, int16_t idPays, int16_t departement)
{
    // A town takes precedence: department and country then come from the town's own entry, and
    // idPays and departement of the record are ignored. textePays follows the same order, so the
    // two columns of a row agree.
    if (idVille > 0) {
        const int16_t ligne = IndexVilleId(idVille);
        if (ligne == 0)
            return manquant();
        const tVille &ville = GLLesVilles[ligne];
        const int16_t pays = IndexPaysId(ville.idPays);
        return pays > 0 ? nomDepartement(pays, ville.departement) : manquant();
    }
    const int16_t pays = IndexPaysId(idPays);
    // Departments are numbered from 1, so a lower number means none was entered and must not reach
    // the array.
    if (pays == 0 || departement < 1)
        return manquant();
    return nomDepartement(pays, departement);
}

QString textePays(int32_t idVille, int16_t idPays)
{
    if (idVille > 0) {
        const int16_t ligne = IndexVilleId(idVille);
        if (ligne == 0)
            return manquant();
        const int16_t pays = IndexPaysId(GLLesVilles[ligne].idPays);
        return pays > 0 ? GLLesPays[pays].nom.trimmed() : manquant();
    }
    const int16_t pays = IndexPaysId(idPays);
    return pays > 0 ? GLLesPays[pays].nom.trimmed() : manquant();
}

// The kept text: the padding blanks the field holds would be trimmed at once.
template <int N> QString texteCommentaire(const FixedText<N> &commentaire, QString symbole)
{
    return GLSymboleRetourChariot(commentaire.texte(), symbole);
}

QString nomCarburant(int16_t id)
{
    const int16_t slot = IndexCarburantId(id);
    return slot > 0 ? GLLesCarburants[slot].nom.trimmed() : QString();
}

// The value of an extra field in a record's value entries, left-aligned, as stored.
Cellule valeurChamp(int16_t idChamp, const GrowableArray<tLibelle30> &champs)
{
    // A record without an entry for this field gives a Cellule with neither text nor alignment, so
    // the cell is left as it stands.
    if (const tLibelle30 *entree = entreeChamp(champs, idChamp))
        return {entree->libelle.value(), FlexGrid::kAlignLeftCenter};
    return {};
}

// The cell of grid column 2 + i.
Cellule cellulePlein(const EtatAffichage &e, std::size_t i, const tPlein &p, int16_t v)
{
    // Here v is the vehicle's slot, 0 when the record's vehicle is not found. Name, odometer and
    // distance then get no text, because the name and the number mask both belong to the vehicle,
    // while the other columns are still made. The names of towns, countries, fuels and trip types
    // come from their tables at the moment the cell is made, not from e.
    const int16_t code = e.codes.at(i);
    switch (code) {
    case 5:
        return {GLFormatDate(p.datePlein, e.formatDate), {}};
    case 6:
        if (v == 0)
            return {{}, FlexGrid::kAlignCenterCenter};
        return centre(nomVehicule(e, v));
    case 7:
        if (v == 0)
            return {};
        return {VbFormat::format(p.kilometrage, masqueVehicule(e, v)), {}};
    case 8: {
        if (v == 0)
            return {};
        // The figure shown already includes the carried-over distance, which is then repeated
        // after a plus sign. A partial fill-up of 450 with 50 carried over shows 500 in brackets,
        // then the 50 in brackets of its own. The first brackets must be added before the suffixes
        // so that they enclose the total alone.
        QString s = VbFormat::format(p.distance + p.distanceReportee, masqueVehicule(e, v));
        if (p.pleinPartiel != 0)
            s = QLatin1Char('(') + s + QLatin1Char(')');
        if (p.distanceReportee > 0)
            s += QStringLiteral(" (+") + texteNombreCalcule(p.distanceReportee) + QLatin1Char(')');
        if (p.distanceAutreReservoir > 0)
            s += QStringLiteral(" (-") + VbFormat::str(p.distanceAutreReservoir) + QLatin1Char(')');
        return {s, {}};
    }
    case 9:
        return {VbFormat::format(p.quantite, kDeuxDecimales), {}};
    case 10:
        return {VbFormat::format(p.prixUnitaire, e.masquePompe), {}};
    case 11: {
        QString s = VbFormat::format(p.montant, e.masqueMontant);
        // The extra cost is shown beside the amount and not added to it: 60 with an extra 5 reads
        // as 60 followed by 5 in brackets, not as 65.
        if (p.coutAdditif > 0)
            s += QStringLiteral(" (") + VbFormat::format(p.coutAdditif, e.masqueMontant) + QLatin1Char(')');
        return {s, {}};
    }
    case 12:
        // A negative consumption means there is no value to show; zero is a value and is written
        // with its two decimals.
        return {p.consommation >= 0 ? VbFormat::format(p.consommation, kDeuxDecimales) : manquant(),
                FlexGrid::kAlignRightCenter};
    case 13: {
        const int16_t slot = IndexTypeParcoursId(p.idTypeParcours);
        return centre(slot > 0 ? GLLesTypesParcours[slot].nom.trimmed() : manquant());
    }
    case 14:
        return centre(texteVille(p.idVille));
    case 15:
        return centre(texteDepartement(p.idVille, p.idPays, p.departement));
    case 16:
        return centre(textePays(p.idVille, p.idPays));
    case 17:
        return {texteCommentaire(p.commentaire, e.symbole), FlexGrid::kAlignLeftCenter};
    case 501: {
        QString n;
        // A different fuel named by the record wins over the vehicle's usual one. With neither a
        // named fuel nor a known vehicle, n stays empty.
        if (p.idAutreCarburant > 0)
            n = nomCarburant(p.idAutreCarburant);
        else if (v != 0)
            n = nomCarburant(e.vehicules.at(static_cast<std::size_t>(v)).idCarburant);
        // For the second tank, message 502 replaces the fuel name. The name is kept after a plus
        // sign only when a distance was also driven on the other tank.
        if (p.pleinSecondReservoir != 0)
            n = p.distanceAutreReservoir > 0 ? Msg(502) + QStringLiteral(" + ") + n : Msg(502);
        return centre(n);
    }
    default:
        if (code > kCodeChamp)
            return valeurChamp(e.idsChamps.at(i), p.champs);
        return {};
    }
}

Cellule celluleReparation(const EtatAffichage &e, std::size_t i, const tReparation &r, int16_t v)
{
    // Works like cellulePlein on an expense record, with the same column indexing and the same
    // meaning of v. Codes common to both grids give the same kind of cell, except that an odometer
    // reading of zero or less is left without text here.
    const int16_t code = e.codes.at(i);
    switch (code) {
    case 5:
        return {GLFormatDate(r.dateReparation, e.formatDate), {}};
    case 6:
        if (v == 0)
            return {{}, FlexGrid::kAlignCenterCenter};
        return centre(nomVehicule(e, v));
    case 7:
        if (v == 0 || r.kilometrage <= 0)
            return {};
        return {VbFormat::format(r.kilometrage, masqueVehicule(e, v)), {}};
    case 18:
        return {VbFormat::format(r.montant, e.masqueMontant), {}};
    case 19: {
        QStringList noms;
        // This i counts the record's lines from 1 and hides the column index of the same name,
        // which this case no longer needs. Unused lines (id 0) are skipped, so ids 3, 0, 7 give
        // two labels joined by one plus sign; an id without an entry still takes its place with
        // the missing text.
        for (int i = 1; i <= kNbLignesReparation; ++i) {
            const int16_t id = r.lignes[i].idEntretien;
            if (id == 0)
                continue;
            const int16_t ligne = IndexEntretienId(id);
            noms << (ligne > 0 ? GLLesEntretiens[ligne].libelle.trimmed() : manquant());
        }
        return {noms.join(QLatin1Char('+')), {}};
    }
    case 14:
        return centre(texteVille(r.idVille));
    case 15:
        return centre(texteDepartement(r.idVille, r.idPays, r.departement));
    case 16:
        return centre(textePays(r.idVille, r.idPays));
    case 17:
        return {texteCommentaire(r.commentaire, e.symbole), FlexGrid::kAlignLeftCenter};
    default:
        if (code > kCodeChamp)
            return valeurChamp(e.idsChamps.at(i), r.champs);
        return {};
    }
}

// Reads the settings directly instead of taking an EtatAffichage: rows of this grid are written as
// texts straight away and never kept as records, so no later reading has to match the fill.
Cellule celluleCuve(int16_t code, const tOperationCuve &o)
{
    switch (code) {
    case 5:
        return {GLFormatDate(o.dateOperation), {}};
    case 733: {
        const int16_t slot = IndexCuveId(o.idCuve);
        if (slot == 0)
            return {{}, FlexGrid::kAlignCenterCenter};
        return centre(GLLesCuves[slot].nom.trimmed());
    }
    case 9:
        return {VbFormat::format(o.quantite, kDeuxDecimales), {}};
    case 10:
        return {VbFormat::format(o.prixUnitaire, FormatMontantPompe()), {}};
    case 11:
        return {VbFormat::format(o.montant, FormatMontant()), {}};
    case 734:
        return {VbFormat::format(o.niveau, kDeuxDecimales), {}};
    case 17:
        return {texteCommentaire(o.commentaire, GLSymboleRetourChariotCommentaire), FlexGrid::kAlignLeftCenter};
    default:
        return {};
    }
}

// Writes to the grid's current cell, so the caller must have set row and column beforehand.
void ecrit(FlexGrid *g, const Cellule &c)
{
    if (c.alignement)
        g->setCellAlignment(*c.alignement);
    if (c.texte)
        g->setText(*c.texte);
}

std::optional<int32_t> couleurVehicule(const EtatAffichage &e, int16_t idVehicule)
{
    // Without a slot there is no colour at all, and callers then leave the text colour of the cell
    // untouched.
    const int16_t slot = IndexVehicule(idVehicule);
    if (slot == 0)
        return std::nullopt;
    return e.vehicules.at(static_cast<std::size_t>(slot)).couleur;
}

std::optional<int32_t> couleurTextePlein(const EtatAffichage &e, const tPlein &p)
{
    // Colouring by vehicle overrides every other rule. Otherwise the tests below run from weakest
    // to strongest and each may replace the colour chosen before it, so their order is the
    // priority: a partial fill-up of the second tank takes the partial colour, and one that is
    // also horsCalcul takes couleurStat.
    if (e.couleurParVehicule != 0)
        return couleurVehicule(e, p.idVehicule);
    int32_t couleur = e.couleurPlein;
    if (p.pleinSecondReservoir != 0)
        couleur = e.couleurGPL;
    else if (p.idAutreCarburant > 0)
        couleur = e.couleurSecondCarburant;
    // When distance on the other tank is recorded, the colour is midway between the GPL colour and
    // that of the fuel used, whichever tank was filled.
    if (p.distanceAutreReservoir != 0)
        couleur = couleurMoyenne(e.couleurGPL, p.idAutreCarburant > 0 ? e.couleurSecondCarburant : e.couleurPlein);
    if (p.pleinPartiel != 0)
        couleur = e.couleurPartiel;
    if (p.horsCalcul != 0)
        couleur = e.couleurStat;
    return couleur;
}

std::optional<int32_t> couleurTexteReparation(const EtatAffichage &e, const tReparation &r)
{
    if (e.couleurParVehicule != 0)
        return couleurVehicule(e, r.idVehicule);
    return r.recette != 0 ? e.couleurRecette : e.couleurDepense;
}

// n in decimal, as QString::number writes it, without the locale's
// machinery: a grid writes two per row.
QString texteEntier(int n)
{
    // The longest 32-bit int, -2147483648, takes 11 characters. to_chars adds no terminator, so
    // the length comes from the pointer it returns.
    std::array<char, 12> chiffres{};
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), n).ptr;
    QString texte(static_cast<qsizetype>(fin - chiffres.data()), Qt::Uninitialized);
    std::copy(chiffres.data(), fin, texte.data());
    return texte;
}

// One step of the fill-up filler: a failing step leaves its cell as it was.
// Line number, record number and height of the row.
void debutLigne(FlexGrid *g, int index, int ligne, bool numero)
{
    // Both index and ligne count from 0, while grid row 0 is the header and record numbers start
    // at 1. Record index 41 on ligne 0 goes to grid row 1, with "1" in column 0 and "42" in column
    // 1. The tank grid passes numero false because its column 1 already holds data.
    g->setRow(ligne + 1);
    g->setTextMatrix(ligne + 1, 0, texteEntier(ligne + 1));
    if (numero)
        g->setTextMatrix(ligne + 1, 1, texteEntier(index + 1));
    g->setRowHeight(ligne + 1, GLHauteurLigneGille);
}

// Record data of a row, as the fill-up filler reads it once per row.
struct DonneesPlein
{
    // Stays null when the record could not be read; users test it before making any cell. It
    // points into GLLesPleins, so it is meant for immediate use and not to be kept while the table
    // may change.
    const tPlein *p = nullptr;
    int16_t v = 0;
    std::optional<int32_t> couleur;
};

DonneesPlein donneesPlein(const EtatAffichage &e, int index)
{
    // The assignments run in order of need: if working out the colour fails, p and v are already
    // set and the texts can still be made.
    DonneesPlein d;
    etape([&] {
        d.p = &GLLesPleins[index];
        d.v = IndexVehicule(d.p->idVehicule);
        d.couleur = couleurTextePlein(e, *d.p);
    });
    return d;
}

// Does for a cell handed over by the grid what ecrit does for the current cell, and so does not
// depend on or move the current row and column.
void applique(FlexGrid::Cell &cell, const Cellule &c)
{
    if (c.alignement)
        cell.setAlignment(*c.alignement);
    if (c.texte)
        cell.text = *c.texte;
}

// The cells of the rows that the fill-up and expense grids keep as their
// record: what the fillers below write on an empty row, made whenever the
// grid reads or paints the cell. A record that cannot be read leaves the
// cells it would have written empty; nothing is reported from a paint.
void celluleNumero(int32_t index, int32_t ligne, int32_t col, FlexGrid::Cell &cell)
{
    // The line number comes from where the row stands and the record number from the table, so
    // after a move a new key and line given through setRowKey are enough to correct both.
    cell.text = texteEntier(col == 0 ? ligne + 1 : index + 1);
}

void cellulePleinGardee(const EtatAffichage &e, int32_t index, int32_t ligne, int32_t col, FlexGrid::Cell &cell)
{
    if (col < 2) {
        celluleNumero(index, ligne, col, cell);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(col - 2);
    // Columns beyond those of the state stay as the grid supplied them, even if more columns are
    // displayed by now.
    if (i >= e.codes.size())
        return;
    // The record is looked up again for each cell, so a change to it shows at the next reading
    // without refilling the row.
    const DonneesPlein d = donneesPlein(e, index);
    cell.setBackColor(couleurFondLigne(ligne));
    if (d.couleur)
        cell.setForeColor(*d.couleur);
    if (d.p)
        etape([&] { applique(cell, cellulePlein(e, i, *d.p, d.v)); });
}

void celluleReparationGardee(const EtatAffichage &e, int32_t index, int32_t ligne, int32_t col, FlexGrid::Cell &cell)
{
    if (col < 2) {
        celluleNumero(index, ligne, col, cell);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(col - 2);
    if (i >= e.codes.size())
        return;
    // One step covers the whole cell, and the record is read before anything is set: if that
    // fails, not even the background is given. cellulePleinGardee sets the background whether or
    // not the record could be read.
    etape([&] {
        const tReparation &r = GLLesReparations[index];
        const std::optional<int32_t> couleur = couleurTexteReparation(e, r);
        cell.setBackColor(couleurFondLigne(ligne));
        if (couleur)
            cell.setForeColor(*couleur);
        applique(cell, celluleReparation(e, i, r, IndexVehicule(r.idVehicule)));
    });
}

// The state the rows a grid keeps as records are made with, shared with the
// grid's source of rows.
struct SourceLignes
{
    // Becomes null when the grid is destroyed, so a later grid created at the same address is not
    // taken for the one that received this source.
    QPointer<FlexGrid> grille;
    std::shared_ptr<EtatAffichage> etat;
};
// Entry 0 serves the fill-up grid and entry 1 the expense grid; sourceDe does the mapping, any
// non-zero plein meaning fill-ups.
std::array<SourceLignes, 2> sources;

SourceLignes &sourceDe(int16_t plein)
{
    return sources[plein != 0 ? 0 : 1];
}

// From now on the rows g keeps as records are made with state e; those kept
// under another state first take their cells, as that state made them.
void prepareSource(FlexGrid *g, int16_t plein, EtatAffichage e)
{
    SourceLignes &s = sourceDe(plein);
    if (s.grille == g && s.etat && *s.etat == e)
        return;
    // This must come before setRowSource: the cells of rows already kept have to be made by the
    // source still in place, with its old state.
    g->holdSourceCells();
    s.grille = g;
    // A new object is made rather than the old one overwritten, because the source still installed
    // shares the old one. The lambdas below hold the shared pointer, which keeps the state alive
    // as long as the grid keeps its source.
    s.etat = std::make_shared<EtatAffichage>(std::move(e));
    if (plein != 0)
        g->setRowSource([etat = s.etat](int32_t index, int32_t ligne, int32_t col, FlexGrid::Cell &cell) {
            cellulePleinGardee(*etat, index, ligne, col, cell);
        });
    else
        g->setRowSource([etat = s.etat](int32_t index, int32_t ligne, int32_t col, FlexGrid::Cell &cell) {
            celluleReparationGardee(*etat, index, ligne, col, cell);
        });
}

// A record's row is kept as the record and its line, not as texts, when it
// is filled on an empty row (or one keeping the same record on the same line
// in the same state), the record exists and the grid has every column the
// filler writes. The filler's other effects follow: the row current with its
// height, the record in the grid's index, the last column written current.
bool gardeLigne(FlexGrid *g, int16_t plein, int index, int ligne)
{
    const int32_t row = ligne + 1;
    const int count = plein != 0 ? GLNbPleins : GLNbReparations;
    const auto libre = [&] { return g->RowIsEmpty(row) || (g->RowKey(row) == index && g->RowLine(row) == ligne); };
    // The bounds are tested before libre(), so the grid is not asked about a row it does not have.
    // On false the caller writes the row out cell by cell.
    if (index < 0 || index >= count || row < 1 || row >= g->Rows() || !libre())
        return false;
    EtatAffichage e = etatCourant(plein);
    // Two number columns plus one per code: five codes need at least seven columns.
    const int32_t colonnes = 2 + static_cast<int32_t>(e.codes.size());
    if (g->Cols() < colonnes)
        return false;
    prepareSource(g, plein, std::move(e));
    // A row kept under another state now holds its texts: it is refilled as such.
    if (!libre())
        return false;
    g->setRowKey(row, index, ligne);
    g->setRow(row);
    g->setRowHeight(row, GLHauteurLigneGille);
    noteLigneGrille(plein, g, index + 1, row);
    // With no code to show, the text filler would not move the current column either, so it is
    // left alone.
    if (colonnes > 2)
        g->setCol(colonnes - 1);
    return true;
}

} // namespace

int32_t couleurFondLigne(int ligne)
{
    // Takes the line counted from 0, so the first data row is white and the second tinted. Callers
    // holding a grid row must subtract 1, as the renumbering code does.
    return ligne % 2 == 0 ? VbColor::rgb(255, 255, 255) : VbColor::rgb(234, 234, 240);
}

int32_t couleurMoyenne(int32_t a, int32_t b)
{
    const QColor ca = VbColor::toQColor(a);
    const QColor cb = VbColor::toQColor(b);
    // Dividing by 2.0 keeps the half, which nearbyint in its default mode rounds to the even
    // neighbour: 10 and 13 give 11.5, hence 12, while 10 and 11 give 10.5, hence 10.
    auto moyenne = [](int x, int y) { return static_cast<int>(std::nearbyint((x + y) / 2.0)); };
    return VbColor::rgb(moyenne(ca.red(), cb.red()), moyenne(ca.green(), cb.green()), moyenne(ca.blue(), cb.blue()));
}

std::optional<int32_t> couleurTextePlein(const tPlein &p)
{
    // Uses the colours set now, which may differ from those of rows kept under an earlier state.
    // Each call builds a complete state, vehicles included, which counts in a loop over many
    // records.
    return couleurTextePlein(etatCourant(-1), p);
}

std::optional<int32_t> couleurTexteReparation(const tReparation &r)
{
    return couleurTexteReparation(etatCourant(0), r);
}

void prendFormatDate(int16_t plein)
{
    const SourceLignes &s = sourceDe(plein);
    // The state is changed in place, and since the grid's source shares it, all rows kept as
    // records follow without being refilled. It also keeps the state equal to the current settings
    // as regards the date, so the next fill does not make the grid write those rows out for that
    // reason. Nothing here asks for a repaint.
    if (s.grille && s.grille == grillePrincipale(plein) && s.etat)
        s.etat->formatDate = GLCurrentFormatDate;
}

RemplissageLignes::RemplissageLignes(int16_t plein) : m_plein(plein), m_grille(grillePrincipale(plein))
{
    // m_differe stays false, so remplit goes to the row fillers, which do nothing without a grid.
    if (!m_grille)
        return;
    EtatAffichage e = etatCourant(plein);
    // The column count is read once, here, so the grid's columns must be set up before this object
    // is created. The state is also taken once for the whole rebuild, where gardeLigne takes it
    // anew for each row.
    m_differe = m_grille->Cols() >= 2 + static_cast<int32_t>(e.codes.size());
    if (m_differe)
        prepareSource(m_grille, plein, std::move(e));
}

void RemplissageLignes::remplit(int index, int ligne)
{
    const int count = m_plein != 0 ? GLNbPleins : GLNbReparations;
    const int32_t row = ligne + 1;
    // A row that already holds something goes to the ordinary filler, as does an index outside the
    // table. m_differe being true also implies that m_grille is not null.
    if (m_differe && index >= 0 && index < count && row < m_grille->Rows() && m_grille->RowIsEmpty(row)) {
        m_grille->setRowKey(row, index, ligne);
        m_grille->setRowHeight(row, GLHauteurLigneGille);
        noteLigneGrille(m_plein, m_grille, index + 1, row);
    } else if (m_plein != 0) {
        rempliLigneGrillePlein(index, ligne);
    } else {
        rempliLigneGrilleReparation(index, ligne);
    }
}

void rempliLigneGrillePlein(int index, int ligne)
{
    FlexGrid *g = grillesPrincipales.MSFlexGridCarnet;
    if (!g || gardeLigne(g, -1, index, ligne))
        return;
    etape([&] { debutLigne(g, index, ligne, true); });
    etape([&] { noteLigneGrille(-1, g, index + 1, ligne + 1); });

    const EtatAffichage e = etatCourant(-1);
    // After a failed read p is null and couleur empty: the loop then gives the cells their
    // background and nothing else.
    const auto [p, v, couleur] = donneesPlein(e, index);
    const int32_t fond = couleurFondLigne(ligne);
    for (std::size_t i = 0; i < e.codes.size(); ++i) {
        // Each operation is a step of its own, so a cell that fails costs neither its other
        // attributes nor the cells after it.
        etape([&] { g->setCol(static_cast<int32_t>(i) + 2); });
        etape([&] { g->setCellBackColor(fond); });
        if (couleur)
            etape([&] { g->setCellForeColor(*couleur); });
        if (p)
            etape([&] { ecrit(g, cellulePlein(e, i, *p, v)); });
    }
}

void rempliLigneGrilleReparation(int index, int ligne)
{
    FlexGrid *g = grillesPrincipales.MSFlexGridReparation;
    if (!g || gardeLigne(g, 0, index, ligne))
        return;
    // Unlike the fill-up filler, one trap surrounds the whole row: the first failure ends it, and
    // the cells further right are not written.
    GLTrap(QStringLiteral("rempliLigneGrilleReparation"), [&] {
        debutLigne(g, index, ligne, true);
        noteLigneGrille(0, g, index + 1, ligne + 1);
        const EtatAffichage e = etatCourant(0);
        const tReparation &r = GLLesReparations[index];
        const int16_t v = IndexVehicule(r.idVehicule);
        const std::optional<int32_t> couleur = couleurTexteReparation(e, r);
        const int32_t fond = couleurFondLigne(ligne);
        for (std::size_t i = 0; i < e.codes.size(); ++i) {
            g->setCol(static_cast<int32_t>(i) + 2);
            g->setCellBackColor(fond);
            if (couleur)
                g->setCellForeColor(*couleur);
            ecrit(g, celluleReparation(e, i, r, v));
        }
    });
}

void rempliLigneGrilleCuve(int index, int ligne)
{
    FlexGrid *g = grillesPrincipales.MSFlexGridCuve;
    if (!g)
        return;
    try {
        debutLigne(g, index, ligne, false);
        const tOperationCuve &o = GLLesOperationsCuve[index];
        const int32_t fond = couleurFondLigne(ligne);
        // The columns are taken straight from ColCuve, starting at 1 and with no code skipped, so
        // slot and grid column are the same number here.
        for (int col = 1; col <= kDernierSlotCuve; ++col) {
            g->setCol(col);
            g->setCellBackColor(fond);
            ecrit(g, celluleCuve(ColCuve[col], o));
        }
    } catch (const std::exception &e) {
        // A VbError keeps its own number and description; other exceptions are converted first so
        // that the message has both. Cells written before the failure stay in the row.
        const VbError *vb = dynamic_cast<const VbError *>(&e);
        const VbError erreur = vb ? *vb : toVbError(e);
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure rempliLigneGrilleCuve of Module Grille")
                          .arg(erreur.number())
                          .arg(erreur.description()),
                      Modal::OkOnly, QCoreApplication::applicationName());
    }
}
