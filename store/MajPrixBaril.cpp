// The crude price and exchange rate of the fill-ups, from the price history.
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "core/ValeursLocales.h"
#include "platform/Cp1252.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "store/Fichier.h"
#include "store/Tables.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The lines of a file, its last line without a line break included.
template <typename Ligne> void parLigne(const QString &texte, Ligne ligne)
{
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = texte.indexOf(u'\n', debut);
        if (fin < 0)
            fin = texte.size();
        QStringView l = QStringView(texte).mid(debut, fin - debut);
        if (l.endsWith(u'\r'))
            l.chop(1);
        ligne(l);
        debut = fin + 1;
    }
}

// For each fill-up date, the first entry that encloses it: entry h with the
// date of entry h - 1 strictly before it and its own strictly after. Each
// rising pair of entries, in file order, takes the dates between its two that
// no earlier pair took, so every entry and every date is seen a bounded
// number of times.
std::vector<std::size_t> premiersEncadrants(const std::vector<LigneBaril> &entries, const std::vector<OleDate> &dates)
{
    constexpr std::size_t kAucune = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> encadrant(dates.size(), kAucune);
    // suivante[k]: the first date at k or after it that no pair took yet.
    std::vector<std::size_t> suivante(dates.size() + 1);
    std::iota(suivante.begin(), suivante.end(), std::size_t(0));
    const auto libre = [&](std::size_t k) {
        std::size_t racine = k;
        while (suivante[racine] != racine)
            racine = suivante[racine];
        while (suivante[k] != racine)
            k = std::exchange(suivante[k], racine);
        return racine;
    };
    for (std::size_t h = 1; h < entries.size(); ++h) {
        const OleDate avant = entries[h - 1].date;
        const OleDate apres = entries[h].date;
        if (!(avant < apres))
            continue;
        const auto debut = std::upper_bound(dates.begin(), dates.end(), avant) - dates.begin();
        const auto fin = std::lower_bound(dates.begin(), dates.end(), apres) - dates.begin();
        for (std::size_t k = libre(static_cast<std::size_t>(debut)); k < static_cast<std::size_t>(fin);
             k = libre(k + 1)) {
            encadrant[k] = h;
            suivante[k] = k + 1;
        }
    }
    return encadrant;
}

} // namespace

std::vector<LigneBaril> litHistoriqueBaril(const QByteArray &contenu)
{
    // A line that does not give a date, a price and a rate is skipped (a
    // price of 0 would spoil the means), and so is a value that is not a
    // number a fill-up can hold: "nan", "inf" or beyond single precision.
    std::vector<LigneBaril> entries;
    const ValeursLocales valeurs;
    parLigne(Cp1252::decode(contenu), [&](QStringView ligne) {
        const auto champs = ligne.split(u';');
        if (champs.size() != 3)
            return;
        const auto d = valeurs.date(champs[0]);
        const auto prix = valeurs.simple(champs[1]);
        const auto taux = valeurs.simple(champs[2]);
        if (d && prix && taux)
            entries.push_back({*d, *prix, *taux});
    });
    return entries;
}

int32_t remplitPrixBaril(const std::vector<LigneBaril> &entries, bool overwrite)
{
    // The first entry of each date, and the dates of the fill-ups to fill.
    std::unordered_map<OleDate, std::size_t> premiere;
    for (std::size_t h = 0; h < entries.size(); ++h)
        premiere.try_emplace(entries[h].date, h);
    std::vector<OleDate> dates;
    for (int row = 0; row < GLNbPleins; ++row) {
        const tPlein &p = std::as_const(GLLesPleins)[row];
        if (overwrite || p.prixBaril == 0 || p.tauxChange == 0)
            dates.push_back(p.datePlein);
    }
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    const std::vector<std::size_t> encadrant = premiersEncadrants(entries, dates);

    int32_t compteur = 0;
    for (int row = 0; row < GLNbPleins; ++row) {
        tPlein &p = GLLesPleins[row];
        if (p.prixBaril != 0 && p.tauxChange != 0 && !overwrite)
            continue;
        // The first entry in file order that fits: its own date, or enclosing it.
        const auto exacte = premiere.find(p.datePlein);
        const std::size_t h = exacte != premiere.end() ? exacte->second : std::numeric_limits<std::size_t>::max();
        const std::size_t k =
            static_cast<std::size_t>(std::lower_bound(dates.begin(), dates.end(), p.datePlein) - dates.begin());
        const std::size_t e = k < dates.size() ? encadrant[k] : std::numeric_limits<std::size_t>::max();
        double prix, taux;
        if (h <= e && h < entries.size()) {
            prix = entries[h].prix;
            taux = entries[h].taux;
        } else if (e < entries.size()) {
            prix = (entries[e - 1].prix + entries[e].prix) / 2;
            taux = (entries[e - 1].taux + entries[e].taux) / 2;
        } else {
            continue;
        }
        if (p.prixBaril == 0 || overwrite)
            p.prixBaril = static_cast<float>(prix);
        if (p.tauxChange == 0 || overwrite)
            p.tauxChange = static_cast<float>(taux);
        ++compteur;
    }
    return compteur;
}

void MajPrixBaril(bool overwrite)
{
    QFile file(Paths::readableDataFile(QStringLiteral("Baril.csv")));
    const std::vector<LigneBaril> entries =
        file.open(QIODevice::ReadOnly) ? litHistoriqueBaril(file.readAll()) : std::vector<LigneBaril>{};
    const int32_t compteur = remplitPrixBaril(entries, overwrite);
    if (compteur > 0)
        BaseModifiee = -1;
    OrvMesgBox(Msg(777, QString::number(compteur), QString::number(GLNbPleins)), 64, QStringLiteral("Message"));
}
