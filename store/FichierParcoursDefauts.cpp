// The default reference lists of a first start.
#include "core/Translate.h"
#include "store/FichierCarte.h"
#include "store/FichierParcours.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <array>

namespace {

// The host of the exchange-rate quotes of the default currencies.
const QString kHoteCotations = QStringLiteral("https://finance.yahoo.com");

struct VilleDefaut
{
    const char *nom;
    int16_t departement; // position in the country's map, not an official code
    int16_t idPays;
};

// 43 French cities (country 1) and 2 Swiss ones (country 4). In the French
// map departments 1 to 19 keep their code, Corsica takes 20 and 21, and the
// codes from 21 on are one more than their number.
// The first one is the default place of a new record (GLVilleDef 1): it lies
// in the default department, GLDepartementDef 14.
constexpr std::array<VilleDefaut, 45> kVilles = {{
    {"Caen", 14, 1},
    {"Marseille", 13, 1},
    {"Lyon", 70, 1},
    {"Toulouse", 32, 1},
    {"Nice", 6, 1},
    {"Nantes", 45, 1},
    {"Strasbourg", 68, 1},
    {"Montpellier", 35, 1},
    {"Bordeaux", 34, 1},
    {"Lille", 60, 1},
    {"Rennes", 36, 1},
    {"Reims", 52, 1},
    {"Le Havre", 77, 1},
    {"Saint-Étienne", 43, 1},
    {"Toulon", 84, 1},
    {"Grenoble", 39, 1},
    {"Dijon", 22, 1},
    {"Angers", 50, 1},
    {"Nîmes", 31, 1},
    {"Clermont-Ferrand", 64, 1},
    {"Le Mans", 73, 1},
    {"Aix-en-Provence", 13, 1},
    {"Brest", 30, 1},
    {"Tours", 38, 1},
    {"Amiens", 81, 1},
    {"Limoges", 88, 1},
    {"Annecy", 75, 1},
    {"Perpignan", 67, 1},
    {"Metz", 58, 1},
    {"Besançon", 26, 1},
    {"Orléans", 46, 1},
    {"Rouen", 77, 1},
    {"Mulhouse", 69, 1},
    {"Paris", 76, 1},
    {"Nancy", 55, 1},
    {"Avignon", 85, 1},
    {"Poitiers", 87, 1},
    {"La Rochelle", 17, 1},
    {"Pau", 65, 1},
    {"Calais", 63, 1},
    {"Cherbourg-en-Cotentin", 51, 1},
    {"Bayeux", 14, 1},
    {"Digne-les-Bains", 4, 1},
    {"Genève", 25, 4},
    {"Lausanne", 22, 4},
}};

const std::array<const char *, 4> kPays = {"France", "France (DOM)", "Québec", "Suisse"};

tLibelle20 libelle20(int16_t id, int message)
{
    tLibelle20 e;
    e.id = id;
    e.nom = Msg(message);
    return e;
}

} // namespace

void carburantsParDefaut()
{
    EffaceCarburants();
    for (int16_t k = 1; k <= 4; ++k)
        GLLesCarburants[k] = libelle20(k, 423 + k);
    GLProchainIdCarburant = 5;
}

void typesParcoursParDefaut()
{
    EffaceTypesParcours();
    // Ids 1, 4 and 6 are the fill-up window's default trip-type proposals.
    const std::array<int, 6> messages = {419, 420, 421, 14, 422, 423};
    for (int16_t k = 1; k <= 6; ++k)
        GLLesTypesParcours[k] = libelle20(k, messages[k - 1]);
    GLProchainIdTypeParcours = 7;
}

void monnaiesParDefaut()
{
    EffaceMonnaies();
    const std::array<QString, 4> pages = {kHoteCotations + QStringLiteral("/q?s=USDEUR=X"), QString(),
                                          kHoteCotations + QStringLiteral("/q?s=USDCAD=X"),
                                          kHoteCotations + QStringLiteral("/q?s=USDCHF=X")};
    for (int16_t k = 1; k <= 4; ++k) {
        tMonnaie &m = GLLesMonnaies[k];
        m.id = k;
        m.nom = Msg(470 + k);
        m.url = pages[k - 1];
        m.code = QString();
    }
    GLProchainIdMonnaie = 5;
}

void InitFichierParcours()
{
    carburantsParDefaut();
    typesParcoursParDefaut();
    EffaceCuves();

    EffacePays();
    {
        const RecueilCartesAbsentes recueil;
        for (int16_t k = 1; k <= static_cast<int16_t>(kPays.size()); ++k) {
            GLLesPays[k].id = k;
            GLLesPays[k].nom = QString::fromUtf8(kPays[k - 1]);
            QString carte = CheminCarte(GLLesPays[k].nom);
            LireFichierCarte(carte, GLLesPays[k]);
        }
    }
    GLProchainIdPays = 5;

    monnaiesParDefaut();

    GLLesVilles.assign(47, tVille{});
    GLNbVilles = 46;
    GLProchainIdVille = 46;
    for (int16_t row = 1; row <= 45; ++row) {
        const VilleDefaut &d = kVilles[row - 1];
        tVille &v = GLLesVilles[row];
        v.id = row;
        v.nom = QString::fromUtf8(d.nom);
        v.departement = d.departement;
        v.idPays = d.idPays;
    }
    EffaceVille(46);

    GLNbEntretiens = 45;
    GLProchainIdEntretien = 44;
    GLLesEntretiens.assign(46, tLibelle30{});
    for (int16_t row = 1; row <= 43; ++row) {
        GLLesEntretiens[row].id = row;
        GLLesEntretiens[row].libelle = Msg(427 + row);
    }
    // The vehicle's purchase: its id stays the largest whatever is added.
    GLLesEntretiens[44].id = 32767;
    GLLesEntretiens[44].libelle = Msg(549);
    EffaceEntretien(45);

    EcrireFichierParcours();
}
