/*
 * Works out what a map shows: each label's share of the selected records, and rankings of places
 * by count. The selected records are first reduced to places, a listed city overriding the
 * record's own country and department. Shares are then counted for the country that bears the
 * map's name, while the rankings cover all countries and are split between the map's own and the
 * others. The reference lists and records are read from the global tables and left unchanged.
 */
#include "references/PartsDepartements.h"

#include "core/Translate.h"
#include "platform/VbFormat.h"
#include "store/dataBase.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace {

// Where a record took place: its city's place when the city is listed,
// else its own.
struct Lieu
{
    int16_t paysSlot = 0;
    int16_t departement = 0;
    int16_t villeRow = 0;
    // A department number means something only within a country, so without one it is not valid.
    bool departementValide() const { return paysSlot > 0 && departement >= 1 && departement <= kNbDepartements; }
};

Lieu lieu(int32_t idVille, int16_t idPays, int16_t departement)
{
    Lieu l;
    l.villeRow = IndexVilleId(idVille);
    // A record that names one country but whose listed city lies in another counts for the city's
    // country.
    if (l.villeRow > 0) {
        idPays = GLLesVilles[l.villeRow].idPays;
        departement = GLLesVilles[l.villeRow].departement;
    }
    // The id 0 means no country; looked up, it would find a free slot.
    l.paysSlot = idPays > 0 ? IndexPaysId(idPays) : int16_t(0);
    l.departement = departement;
    return l;
}

QList<Lieu> lieuxSelectionnes(const SelectionCarte &s, int &total)
{
    QList<Lieu> lieux;
    const bool tous = s.tousVehicules;
    const int16_t idVehicule = s.vehicule >= 1 ? GLLesVehicules[s.vehicule].id : int16_t(0);
    // With no vehicle slot chosen and not all vehicles asked for, nothing is kept, not even
    // records whose vehicle id is 0.
    auto retenu = [&](int16_t id) { return tous || (s.vehicule >= 1 && id == idVehicule); };
    if (s.pleins) {
        for (int i = 0; i < GLNbPleins; ++i) {
            const tPlein &p = GLLesPleins[i];
            if (retenu(p.idVehicule))
                lieux.append(lieu(p.idVille, p.idPays, p.departement));
        }
    } else {
        for (int i = 0; i < GLNbReparations; ++i) {
            const tReparation &r = GLLesReparations[i];
            if (retenu(r.idVehicule))
                lieux.append(lieu(r.idVille, r.idPays, r.departement));
        }
    }
    // Records whose place is unknown are included, so the shares on the map may add up to less
    // than 100.
    total = static_cast<int>(lieux.size());
    return lieux;
}

bool commenceParNul(const QString &s)
{
    return !s.isEmpty() && s.at(0) == QChar(u'\0');
}

struct Entree
{
    QString pays;
    QString lieu;
    int compte = 0;
};

void classements(const QString &nomCarte, const QList<Lieu> &lieux, const SelectionCarte &s, PartsCarte &out)
{
    QList<Entree> entrees;
    for (const Lieu &l : lieux) {
        const QString pays = l.paysSlot > 0 ? GLLesPays[l.paysSlot].nom.value() : Msg(74);
        const QString dep = l.departementValide() ? GLLesPays[l.paysSlot].departements[l.departement].value() : Msg(73);
        QString place;
        if (s.parDepartement) {
            place = dep;
        } else {
            place = (l.villeRow > 0 ? GLLesVilles[l.villeRow].nom.trimmed() : Msg(75)) + QStringLiteral(" (") +
                    (l.departementValide() ? trimBlanks(dep) : Msg(73)) + QStringLiteral(")");
        }
        // Entries are merged by their texts, not by ids: two cities with the same name, department
        // and country are counted together.
        auto it = std::find_if(entrees.begin(), entrees.end(),
                               [&](const Entree &e) { return e.pays == pays && e.lieu == place; });
        if (it != entrees.end())
            ++it->compte;
        else
            entrees.append({pays, place, 1});
    }
    // Stable, so places with equal counts stay in the order in which the records first named them.
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](const Entree &a, const Entree &b) { return a.compte > b.compte; });
    for (const Entree &e : std::as_const(entrees)) {
        const QString &cle = s.parDepartement ? e.pays : e.lieu;
        if (s.zerosInvisibles ? e.compte < 1 : (cle.isEmpty() || commenceParNul(cle)))
            continue;
        // The count is padded with zeros to four digits: 7 gives "0007 ".
        QString texte = QStringLiteral("%1 ").arg(e.compte, 4, 10, QLatin1Char('0'));
        if (s.parDepartement)
            texte += commenceParNul(e.pays) ? Msg(73) : trimBlanks(e.lieu);
        else
            texte += commenceParNul(e.lieu) ? Msg(75) : e.lieu;
        if (trimBlanks(e.pays) == nomCarte)
            out.classement << texte;
        else
            out.autres << texte + QStringLiteral(" (") + trimBlanks(e.pays) + QStringLiteral(")");
    }
}

} // namespace

PartsCarte CalculeParts(const QString &nomCarte, const TableCarte &carte, const SelectionCarte &selection)
{
    PartsCarte out;
    const QString nom = trimBlanks(nomCarte);
    if (nom.isEmpty())
        return out;
    int total = 0;
    const QList<Lieu> lieux = lieuxSelectionnes(selection, total);
    int16_t slotCarte = 0;
    // The first slot that bears the name wins, as the loop stops once slotCarte is set.
    for (int slot = 1; slot <= kNbPays && slotCarte == 0; ++slot) {
        if (GLLesPays[slot].nom.trimmed().compare(nom, Qt::CaseInsensitive) == 0 && !GLLesPays[slot].nom.isBlank())
            slotCarte = static_cast<int16_t>(slot);
    }
    out.paysTrouve = slotCarte > 0;
    if (slotCarte > 0) {
        for (int n = 1; n <= kNbDepartements; ++n) {
            // A department without a label keeps the default, invisible etiquette.
            if (nomDepartementCarte(carte[n]).isEmpty())
                continue;
            const auto compte = std::count_if(lieux.begin(), lieux.end(), [&](const Lieu &l) {
                return l.paysSlot == slotCarte && l.departement == n;
            });
            // Rounded to two decimals: 1 record of 3 gives 33.33. With no records the share is 0,
            // which avoids a division by zero.
            const double part = total == 0 ? 0.0 : std::round(compte * 100.0 / total * 100.0) / 100.0;
            EtiquetteCarte &e = out.etiquettes[n];
            // The rounded share decides, not the count: 1 record of 30000 rounds to 0 and is
            // hidden along with the true zeros.
            e.visible = !selection.zerosInvisibles || part > 0;
            if (!e.visible)
                continue;
            e.texte = VbFormat::str(part) + QStringLiteral(" %");
            e.bulle = GLLesPays[slotCarte].departements[n].trimmed() + QStringLiteral(" - ") + QString::number(compte) +
                      Msg(selection.pleins ? 494 : 495);
        }
    }
    const int nbEnregistrements = selection.pleins ? GLNbPleins : GLNbReparations;
    // The rankings need a vehicle slot even when all vehicles are counted; the labels above do
    // not. They are also made when no country bears the map's name.
    if (nbEnregistrements > 0 && selection.vehicule >= 1)
        classements(nom, lieux, selection, out);
    return out;
}
