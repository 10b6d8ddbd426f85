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
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

const QString kDeuxDecimales = QStringLiteral("#0.00");

// What a cell shows: a text (none: the cell keeps its own) and an alignment
// (none: the grid's).
struct Cellule
{
    std::optional<QString> texte;
    std::optional<int16_t> alignement;
};

Cellule centre(const QString &texte)
{
    return {texte, FlexGrid::kAlignCenterCenter};
}

QString manquant()
{
    return Msg(156);
}

QString nomVehicule(int16_t slot)
{
    const tVehicule &v = GLLesVehicules[slot];
    QString nom = v.nom.trimmed();
    if (GLAffiche_immatriculation_avec_nom_dans_grille == 1)
        nom += QStringLiteral(" (") + v.immatriculation.trimmed() + QLatin1Char(')');
    return nom;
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
    if (idVille > 0) {
        const int16_t ligne = IndexVilleId(idVille);
        if (ligne == 0)
            return manquant();
        const tVille &ville = GLLesVilles[ligne];
        const int16_t pays = IndexPaysId(ville.idPays);
        return pays > 0 ? nomDepartement(pays, ville.departement) : manquant();
    }
    const int16_t pays = IndexPaysId(idPays);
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
template <int N> QString texteCommentaire(const FixedText<N> &commentaire)
{
    return GLSymboleRetourChariot(commentaire.texte(), GLSymboleRetourChariotCommentaire);
}

QString nomCarburant(int16_t id)
{
    const int16_t slot = IndexCarburantId(id);
    return slot > 0 ? GLLesCarburants[slot].nom.trimmed() : QString();
}

// The value of an extra field in a record's value entries, left-aligned, as stored.
Cellule valeurChamp(int16_t code, const GrowableArray<tLibelle30> &champs)
{
    if (const tLibelle30 *entree = entreeChamp(champs, GLLesChamps[code - kCodeChamp].id))
        return {entree->libelle.value(), FlexGrid::kAlignLeftCenter};
    return {};
}

Cellule cellulePlein(int16_t code, const tPlein &p, int16_t v)
{
    switch (code) {
    case 5:
        return {GLFormatDate(p.datePlein), {}};
    case 6:
        if (v == 0)
            return {{}, FlexGrid::kAlignCenterCenter};
        return centre(nomVehicule(v));
    case 7:
        if (v == 0)
            return {};
        return {VbFormat::format(p.kilometrage, FormatNombre(p.idVehicule, -1)), {}};
    case 8: {
        if (v == 0)
            return {};
        QString s = VbFormat::format(p.distance + p.distanceReportee, FormatNombre(p.idVehicule, -1));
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
        return {VbFormat::format(p.prixUnitaire, FormatMontantPompe()), {}};
    case 11: {
        QString s = VbFormat::format(p.montant, FormatMontant());
        if (p.coutAdditif > 0)
            s += QStringLiteral(" (") + VbFormat::format(p.coutAdditif, FormatMontant()) + QLatin1Char(')');
        return {s, {}};
    }
    case 12:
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
        return {texteCommentaire(p.commentaire), FlexGrid::kAlignLeftCenter};
    case 501: {
        QString n;
        if (p.idAutreCarburant > 0)
            n = nomCarburant(p.idAutreCarburant);
        else if (v != 0)
            n = nomCarburant(GLLesVehicules[v].idCarburant);
        if (p.pleinSecondReservoir != 0)
            n = p.distanceAutreReservoir > 0 ? Msg(502) + QStringLiteral(" + ") + n : Msg(502);
        return centre(n);
    }
    default:
        if (code > kCodeChamp)
            return valeurChamp(code, p.champs);
        return {};
    }
}

Cellule celluleReparation(int16_t code, const tReparation &r, int16_t v)
{
    switch (code) {
    case 5:
        return {GLFormatDate(r.dateReparation), {}};
    case 6:
        if (v == 0)
            return {{}, FlexGrid::kAlignCenterCenter};
        return centre(nomVehicule(v));
    case 7:
        if (v == 0 || r.kilometrage <= 0)
            return {};
        return {VbFormat::format(r.kilometrage, FormatNombre(r.idVehicule, -1)), {}};
    case 18:
        return {VbFormat::format(r.montant, FormatMontant()), {}};
    case 19: {
        QStringList noms;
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
        return {texteCommentaire(r.commentaire), FlexGrid::kAlignLeftCenter};
    default:
        if (code > kCodeChamp)
            return valeurChamp(code, r.champs);
        return {};
    }
}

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
        return {texteCommentaire(o.commentaire), FlexGrid::kAlignLeftCenter};
    default:
        return {};
    }
}

void ecrit(FlexGrid *g, const Cellule &c)
{
    if (c.alignement)
        g->setCellAlignment(*c.alignement);
    if (c.texte)
        g->setText(*c.texte);
}

std::optional<int32_t> couleurVehicule(int16_t idVehicule)
{
    const int16_t slot = IndexVehicule(idVehicule);
    if (slot == 0)
        return std::nullopt;
    return GLLesCouleursVehicules.at(static_cast<std::size_t>(slot));
}

// n in decimal, as QString::number writes it, without the locale's
// machinery: a grid writes two per row.
QString texteEntier(int n)
{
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
    g->setRow(ligne + 1);
    g->setTextMatrix(ligne + 1, 0, texteEntier(ligne + 1));
    if (numero)
        g->setTextMatrix(ligne + 1, 1, texteEntier(index + 1));
    g->setRowHeight(ligne + 1, GLHauteurLigneGille);
}

} // namespace

int32_t couleurFondLigne(int ligne)
{
    return ligne % 2 == 0 ? VbColor::rgb(255, 255, 255) : VbColor::rgb(234, 234, 240);
}

int32_t couleurMoyenne(int32_t a, int32_t b)
{
    const QColor ca = VbColor::toQColor(a);
    const QColor cb = VbColor::toQColor(b);
    auto moyenne = [](int x, int y) { return static_cast<int>(std::nearbyint((x + y) / 2.0)); };
    return VbColor::rgb(moyenne(ca.red(), cb.red()), moyenne(ca.green(), cb.green()), moyenne(ca.blue(), cb.blue()));
}

std::optional<int32_t> couleurTextePlein(const tPlein &p)
{
    if (GLCouleurVehiculeGrille != 0)
        return couleurVehicule(p.idVehicule);
    int32_t couleur = GLCouleurPlein;
    if (p.pleinSecondReservoir != 0)
        couleur = GLCouleurPleinGPL;
    else if (p.idAutreCarburant > 0)
        couleur = GLCouleurPleinSecondCarburant;
    if (p.distanceAutreReservoir != 0)
        couleur =
            couleurMoyenne(GLCouleurPleinGPL, p.idAutreCarburant > 0 ? GLCouleurPleinSecondCarburant : GLCouleurPlein);
    if (p.pleinPartiel != 0)
        couleur = GLCouleurPleinPartiel;
    if (p.horsCalcul != 0)
        couleur = GLCouleurPleinStat;
    return couleur;
}

std::optional<int32_t> couleurTexteReparation(const tReparation &r)
{
    if (GLCouleurVehiculeGrille != 0)
        return couleurVehicule(r.idVehicule);
    return r.recette != 0 ? GLCouleurRecette : GLCouleurDepense;
}

void rempliLigneGrillePlein(int index, int ligne)
{
    FlexGrid *g = grillesPrincipales.MSFlexGridCarnet;
    if (!g)
        return;
    etape([&] { debutLigne(g, index, ligne, true); });
    etape([&] { noteLigneGrille(-1, g, index + 1, ligne + 1); });

    const tPlein *p = nullptr;
    int16_t v = 0;
    std::optional<int32_t> couleur;
    etape([&] {
        p = &GLLesPleins[index];
        v = IndexVehicule(p->idVehicule);
        couleur = couleurTextePlein(*p);
    });
    const int32_t fond = couleurFondLigne(ligne);
    int col = 2;
    for (int slot = 2; slot <= kDernierSlotPlein; ++slot) {
        const int16_t code = ColPlein[slot];
        bool affiche = false;
        etape([&] { affiche = estCodeAffiche(code); });
        if (!affiche)
            continue;
        etape([&] { g->setCol(col); });
        ++col;
        etape([&] { g->setCellBackColor(fond); });
        if (couleur)
            etape([&] { g->setCellForeColor(*couleur); });
        if (p)
            etape([&] { ecrit(g, cellulePlein(code, *p, v)); });
    }
}

void rempliLigneGrilleReparation(int index, int ligne)
{
    FlexGrid *g = grillesPrincipales.MSFlexGridReparation;
    if (!g)
        return;
    GLTrap(QStringLiteral("rempliLigneGrilleReparation"), [&] {
        debutLigne(g, index, ligne, true);
        noteLigneGrille(0, g, index + 1, ligne + 1);
        const tReparation &r = GLLesReparations[index];
        const int16_t v = IndexVehicule(r.idVehicule);
        const std::optional<int32_t> couleur = couleurTexteReparation(r);
        const int32_t fond = couleurFondLigne(ligne);
        int col = 2;
        for (int slot = 2; slot <= kDernierSlotDepense; ++slot) {
            const int16_t code = ColDepense[slot];
            if (!estCodeAffiche(code))
                continue;
            g->setCol(col++);
            g->setCellBackColor(fond);
            if (couleur)
                g->setCellForeColor(*couleur);
            ecrit(g, celluleReparation(code, r, v));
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
        for (int col = 1; col <= kDernierSlotCuve; ++col) {
            g->setCol(col);
            g->setCellBackColor(fond);
            ecrit(g, celluleCuve(ColCuve[col], o));
        }
    } catch (const std::exception &e) {
        const VbError *vb = dynamic_cast<const VbError *>(&e);
        const VbError erreur = vb ? *vb : toVbError(e);
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure rempliLigneGrilleCuve of Module Grille")
                          .arg(erreur.number())
                          .arg(erreur.description()),
                      Modal::OkOnly, QCoreApplication::applicationName());
    }
}
