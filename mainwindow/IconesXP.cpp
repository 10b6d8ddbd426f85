/*
 * Turns the numbers used by menus and toolbar buttons into icons, through a fixed table from
 * number to picture name. An icon request looks in a cache first and loads the picture by its name
 * only on the first request for that number. The listing of numbers reads the same table, so a new
 * entry there reaches all three functions.
 */
#include "mainwindow/IconesXP.h"

#include "core/Icones.h"

#include <QHash>

namespace {
const QHash<int, QString> &noms()
{
    // Numbers may have gaps (15, 40, 41 and 44 have no entry), and two numbers may share a
    // picture, as 14 and 35 do.
    static const QHash<int, QString> table = {
        {1, QStringLiteral("nouveau")},      {2, QStringLiteral("ouvrir")},
        {3, QStringLiteral("fusionner")},    {4, QStringLiteral("archive")},
        {5, QStringLiteral("sauver")},       {6, QStringLiteral("options")},
        {7, QStringLiteral("proprietes")},   {8, QStringLiteral("mise_en_page")},
        {9, QStringLiteral("imprimer")},     {10, QStringLiteral("importexport")},
        {11, QStringLiteral("supprimer")},   {12, QStringLiteral("bloc_notes")},
        {13, QStringLiteral("aide")},        {14, QStringLiteral("mise_a_jour")},
        {16, QStringLiteral("carte")},       {17, QStringLiteral("plein")},
        {18, QStringLiteral("rechercher")},  {19, QStringLiteral("statistiques")},
        {20, QStringLiteral("synthese")},    {21, QStringLiteral("rapport")},
        {22, QStringLiteral("frais")},       {23, QStringLiteral("vehicule")},
        {24, QStringLiteral("depense")},     {25, QStringLiteral("monnaie")},
        {26, QStringLiteral("entretien")},   {27, QStringLiteral("sauver_sous")},
        {28, QStringLiteral("tableau")},     {29, QStringLiteral("aller_a")},
        {30, QStringLiteral("inconnu")},     {31, QStringLiteral("carburant")},
        {32, QStringLiteral("ville")},       {33, QStringLiteral("groupe")},
        {34, QStringLiteral("parcours")},    {35, QStringLiteral("mise_a_jour")},
        {36, QStringLiteral("recette")},     {37, QStringLiteral("champs")},
        {38, QStringLiteral("langue")},      {39, QStringLiteral("periodicite")},
        {42, QStringLiteral("cuve")},        {43, QStringLiteral("remplissage_cuve")},
        {45, QStringLiteral("niveau_cuve")}, {46, QStringLiteral("registre")},
        {47, QStringLiteral("faq")},         {48, QStringLiteral("bug")},
    };
    return table;
}
} // namespace

QString nomIconeXP(int numero)
{
    return noms().value(numero);
}

QIcon iconeXP(int numero)
{
    static QHash<int, QIcon> cache;
    auto it = cache.find(numero);
    // The insertion returns an iterator to the new entry, so both paths end at the same return. A
    // number without a name is cached too, and its lookup is not repeated.
    if (it == cache.end())
        it = cache.insert(numero, icone(nomIconeXP(numero)));
    return *it;
}

QList<int> numerosIconesXP()
{
    // QHash gives its keys in no fixed order, hence the sort.
    QList<int> numeros = noms().keys();
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}
