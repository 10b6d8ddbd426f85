#include "StoreFixture_test.h"

#include <QRandomGenerator>

#include <algorithm>
#include <utility>

// The lookups by name answer from the index kept with the city and kind
// lists; they must answer as a walk over the rows does, whatever wrote the
// rows in between.
using ListeIndexee_ = StoreTest;

namespace {

int16_t villeParParcours(const QString &nom, int16_t departement, int16_t idPays)
{
    const QLocale locale = UserLocale::get();
    const QString cherche = locale.toUpper(trimBlanks(nom));
    for (int row = 1; row <= GLNbVilles && row <= std::as_const(GLLesVilles).ubound(); ++row) {
        const tVille &v = std::as_const(GLLesVilles)[row];
        if (v.departement == departement && v.idPays == idPays && locale.toUpper(trimBlanks(v.nom.texte())) == cherche)
            return static_cast<int16_t>(row);
    }
    return 0;
}

int16_t entretienParParcours(const QString &nom)
{
    const QLocale locale = UserLocale::get();
    const QString cherche = locale.toUpper(trimBlanks(nom));
    for (int row = 1; row <= GLNbEntretiens && row <= std::as_const(GLLesEntretiens).ubound(); ++row) {
        if (locale.toUpper(trimBlanks(std::as_const(GLLesEntretiens)[row].libelle.texte())) == cherche)
            return static_cast<int16_t>(row);
    }
    return 0;
}

const QStringList kNoms = {"Caen", "caen", "Évreux", "ÉVREUX", "Vire", "  Bayeux ", "", "Lisieux", "Sées"};

QString unNom(QRandomGenerator &alea)
{
    return kNoms[static_cast<qsizetype>(alea.bounded(kNoms.size()))];
}

} // namespace

TEST_F(ListeIndexee_, LesRecherchesRepondentCommeUnParcoursApresToutesLesEcritures)
{
    QRandomGenerator alea(38);
    const auto verifie = [&](int etape) {
        for (const QString &nom : kNoms) {
            for (int16_t d = 0; d <= 2; ++d)
                ASSERT_EQ(IndexVille(nom, d, 1), villeParParcours(nom, d, 1)) << etape << ' ' << nom.toStdString();
            ASSERT_EQ(IndexEntretien(nom), entretienParParcours(nom)) << etape << ' ' << nom.toStdString();
        }
    };
    for (int etape = 0; etape < 3000; ++etape) {
        const int derniere = std::max<int>(GLNbVilles - 1, 1);
        switch (alea.bounded(11)) {
        case 0:
        case 1:
            AjouteVille(unNom(alea), static_cast<int16_t>(alea.bounded(3)), 1);
            AjouteEntretien(unNom(alea));
            break;
        case 2: // renamed in place, as the list editor does
            GLLesVilles[1 + alea.bounded(derniere)].nom = unNom(alea);
            GLLesEntretiens[1 + alea.bounded(std::max<int>(GLNbEntretiens - 1, 1))].libelle = unNom(alea);
            break;
        case 3: // another department, the name unchanged
            GLLesVilles[1 + alea.bounded(derniere)].departement = static_cast<int16_t>(alea.bounded(3));
            break;
        case 4:
            EffaceVille(1 + alea.bounded(derniere));
            EffaceEntretien(1 + alea.bounded(std::max<int>(GLNbEntretiens - 1, 1)));
            break;
        case 5:
            RebuildVille();
            RebuildEntretien();
            break;
        case 6: { // a whole copy put back, as a cancelled import does
            const GrowableArray<tVille> copie(GLLesVilles.begin(), GLLesVilles.end());
            const int16_t n = GLNbVilles;
            AjouteVille(QStringLiteral("Provisoire"), 1, 1);
            GLLesVilles = copie;
            GLNbVilles = n;
            break;
        }
        case 7: // the rows reordered through the iterators
            std::reverse(GLLesVilles.begin() + 1, GLLesVilles.begin() + GLNbVilles);
            TriEntretien();
            break;
        case 8: // a count below the last row: the rows after it are not searched
            if (GLNbVilles > 2)
                --GLNbVilles;
            break;
        case 9: // rows that a reader reads without writing
            for (int row = 1; row < GLNbVilles; ++row)
                (void)GLLesVilles[row].id;
            break;
        case 10:
            if (GLLesVilles.size() > 40) {
                GLLesVilles.assign(2, tVille{});
                GLNbVilles = 1;
            }
            break;
        }
        verifie(etape);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(ListeIndexee_, LesMajusculesSontCellesDeLaLangueDeLUtilisateur)
{
    AjouteVille(QStringLiteral("istanbul"), 34, 1);
    AjouteEntretien(QStringLiteral("Élagage"));
    EXPECT_EQ(IndexVille(QStringLiteral("ISTANBUL"), 34, 1), 1);
    EXPECT_EQ(IndexEntretien(QStringLiteral("ÉLAGAGE")), 1);
    // In Turkish the capital of i is İ: the index follows the locale.
    UserLocale::set(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(IndexVille(QStringLiteral("ISTANBUL"), 34, 1), villeParParcours(QStringLiteral("ISTANBUL"), 34, 1));
    EXPECT_EQ(IndexVille(QStringLiteral("İSTANBUL"), 34, 1), villeParParcours(QStringLiteral("İSTANBUL"), 34, 1));
    EXPECT_EQ(IndexVille(QStringLiteral("istanbul"), 34, 1), 1);
}
