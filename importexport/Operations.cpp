#include "importexport/Operations.h"

#include "core/Translate.h"
#include "importexport/TexteTabule.h"
#include "store/dataBase.h"

#include <QStringList>

namespace {

struct Lecture
{
    LignesReparation &lignes;
    const FormeRegionale &forme;
    const TrouveEntretien &trouve;
    float part;
    int i = 1;

    // Line i takes the kind and the price; false on a 51st line or a name
    // that names no kind.
    bool ligne(const QString &nom, float prix, float quantite)
    {
        if (i > kNbLignesReparation)
            return false;
        const int16_t id = trouve(nom);
        if (id <= 0)
            return false;
        lignes[i] = {id, quantite, prix, 0};
        ++i;
        return true;
    }
};

enum class Prix { Aucun, Lu, HorsLimites };

// A unit price or quantity takes what the invoice window takes: a credit or
// a trade-in is a negative line.
Prix litValeur(const FormeRegionale &forme, const QString &texte, float &valeur)
{
    if (!forme.nombre(texte))
        return Prix::Aucun;
    const auto tenue = forme.simple(texte);
    if (!tenue)
        return Prix::HorsLimites;
    valeur = *tenue;
    return Prix::Lu;
}

} // namespace

bool analyseOperations(const QString &texte, float montant, LignesReparation &lignes, const FormeRegionale &forme,
                       const TrouveEntretien &trouve)
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return true;
    const QStringList items = t.split(u'+');
    const auto n = items.size();
    Lecture lecture{lignes, forme, trouve, montant / static_cast<float>(n)};
    // One name alone is taken whole, "*" included.
    if (n == 1)
        return lecture.ligne(t, lecture.part, 1);
    qsizetype k = 0;
    while (k < n) {
        float prix = 0;
        if (k == n - 1) {
            // A last item without a pair: a name of its own at the share; a
            // price here would follow a line that already has one.
            if (litValeur(forme, items[k], prix) != Prix::Aucun)
                return false;
            return lecture.ligne(items[k], lecture.part, 1);
        }
        const QString &second = items[k + 1];
        const qsizetype etoile = second.indexOf(u'*');
        const QString textePrix = etoile < 0 ? second : second.left(etoile);
        switch (litValeur(forme, textePrix, prix)) {
        case Prix::HorsLimites:
            return false;
        case Prix::Lu: {
            float quantite = 1;
            if (etoile >= 0 && litValeur(forme, second.mid(etoile + 1), quantite) == Prix::HorsLimites)
                return false;
            if (!lecture.ligne(items[k], prix, quantite))
                return false;
            break;
        }
        case Prix::Aucun:
            if (!lecture.ligne(items[k], lecture.part, 1) || !lecture.ligne(textePrix, lecture.part, 1))
                return false;
            break;
        }
        k += 2;
    }
    return true;
}

QString texteOperations(const LignesReparation &lignes, const FormeRegionale &forme)
{
    QStringList items;
    for (const tLigneReparation &l : lignes) {
        if (l.idEntretien < 1)
            break;
        const int16_t row = IndexEntretienId(l.idEntretien);
        QString item = row > 0 ? texteChamp(GLLesEntretiens[row].libelle.trimmed()) : Msg(156);
        item += u'+' + forme.texte(l.prixUnitaire);
        if (l.quantite != 1)
            item += u'*' + forme.texte(l.quantite);
        items << item;
    }
    return items.join(u'+');
}
