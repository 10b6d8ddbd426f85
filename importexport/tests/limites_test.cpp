#include "ImportFixture_test.h"

#include <algorithm>
#include <cmath>

using LimitesImport = ImportTest;

// The values a record may hold: an odometer reading that is a 32-bit whole
// number at most and never negative, fuel quantities and prices never
// negative, invoice lines what the invoice window takes. A value outside
// them is a conversion error of its field.
TEST_F(LimitesImport, LesValeursHorsLimitesSontRefuseesChampParChamp)
{
    struct Cas
    {
        const char *colonne;
        const char *texte;
        bool lu;
    };
    const QString colonnes[] = {Colonne::Kilometrage, Colonne::NombreLitres, Colonne::PrixLitre};
    const Cas cas[] = {
        {"Kilométrage général", "1e308", false},
        {"Kilométrage général", "-3,5e38", false},
        {"Kilométrage général", "-1", false},
        {"Kilométrage général", "2147483648", false},
        {"Kilométrage général", "2147483647", true},
        {"Kilométrage général", "0", true},
        {"Nombre de litres", "-0,5", false},
        {"Nombre de litres", "0", true},
        {"Prix au litre", "-1,5", false},
        {"Prix au litre", "1,5", true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.colonne) + " " + c.texte);
        resetRecordStore();
        SetUp();
        const QString colonne = QString::fromUtf8(c.colonne);
        ASSERT_TRUE(std::find(std::begin(colonnes), std::end(colonnes), colonne) != std::end(colonnes));
        QStringList choisies = colonnesPlein();
        QString valeurs[] = {QStringLiteral("01/03/2018"), QStringLiteral("2000"), QStringLiteral("60"),
                             QStringLiteral("40")};
        const qsizetype place = choisies.indexOf(colonne);
        if (place >= 0)
            valeurs[place] = QString::fromUtf8(c.texte);
        QString ligne = QStringList(std::begin(valeurs), std::end(valeurs)).join(u'\t');
        if (place < 0) {
            choisies << colonne;
            ligne += u'\t' + QString::fromUtf8(c.texte);
        }
        RapportImport r;
        importe(options(GenreImport::Pleins, choisies), ligne + QStringLiteral("\r\n"), r);
        const bool erreur = !r.erreurs.filter(Msg(129)).isEmpty();
        EXPECT_EQ(erreur, !c.lu) << r.erreurs.join('\n').toStdString();
        // A required column refused leaves no record; an optional one stays cleared.
        if (!c.lu && colonneObligatoire(GenreImport::Pleins, colonne)) {
            EXPECT_EQ(GLNbPleins, 0);
        } else {
            ASSERT_EQ(GLNbPleins, 1);
            EXPECT_TRUE(std::isfinite(GLLesPleins[0].kilometrage));
            EXPECT_GE(GLLesPleins[0].kilometrage, 0);
            EXPECT_GE(GLLesPleins[0].quantite, 0);
            EXPECT_GE(GLLesPleins[0].prixUnitaire, 0);
        }
    }

    // The same odometer rule for an expense; its operation prices and
    // quantities are numbers of single precision.
    for (const char *ligne : {"01/03/2018\t1e308\t80\tVidange\r\n", "01/03/2018\t2000\t80\tVidange+1e39\r\n",
                              "01/03/2018\t2000\t80\tVidange+80*-1e39\r\n"}) {
        SCOPED_TRACE(ligne);
        resetRecordStore();
        SetUp();
        RapportImport r;
        importe(options(GenreImport::Depenses, colonnesDepense()), QString::fromUtf8(ligne), r);
        EXPECT_EQ(GLNbReparations, 0);
        EXPECT_FALSE(r.erreurs.filter(Msg(129)).isEmpty());
    }
}

TEST_F(LimitesImport, UneImportationQuiNAjouteRienNeModifiePasLaBase)
{
    struct Cas
    {
        const char *nom;
        QString texte;
    };
    const Cas cas[] = {
        {"lignes vides", QString(QStringLiteral("\r\n")).repeated(1000)},
        {"lignes refusées", QString(QStringLiteral("xx\t2000\t60\t40\r\n")).repeated(100)},
        {"doublon", QStringLiteral("01/03/2018\t2000\t60\t40\r\n")},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        resetRecordStore();
        SetUp();
        if (QByteArray(c.nom) == "doublon") {
            RapportImport premier;
            importe(options(GenreImport::Pleins, colonnesPlein()), c.texte, premier);
            ASSERT_EQ(GLNbPleins, 1);
            BaseModifiee = 0;
        }
        const int16_t avant = GLNbPleins;
        RapportImport r;
        EXPECT_EQ(importe(options(GenreImport::Pleins, colonnesPlein()), c.texte, r), FinImport::Terminee);
        EXPECT_EQ(GLNbPleins, avant);
        EXPECT_EQ(r.enregistrements, 0);
        EXPECT_EQ(BaseModifiee, 0);
    }
}

// A file of bad lines keeps the first lines of the error list and counts the
// others; the window says how many it leaves out.
TEST_F(LimitesImport, LaListeDesErreursGardeLesPremieresEtCompteLesAutres)
{
    const int lignes = 3000;
    QString texte;
    for (int i = 0; i < lignes; ++i)
        texte += QStringLiteral("xx\tyy\t60\t40\r\n");
    RapportImport r;
    importe(options(GenreImport::Pleins, colonnesPlein()), texte, r);
    // Each line gives its date, its odometer and the line's own error.
    const int64_t toutes = 3 * lignes;
    EXPECT_EQ(r.erreurs.size(), RapportImport::kLignesGardees);
    EXPECT_EQ(r.erreursOmises, toutes - RapportImport::kLignesGardees);
    EXPECT_TRUE(r.erreurs.first().startsWith(Msg(122) + QStringLiteral("1")));
    const QStringList affichees = lignesAffichees(r.erreurs, r.erreursOmises);
    ASSERT_EQ(affichees.size(), RapportImport::kLignesGardees + 1);
    EXPECT_EQ(affichees.last(), Msg(727, UserLocale::get().toString(toutes - RapportImport::kLignesGardees)));
    EXPECT_EQ(lignesAffichees(QStringList{QStringLiteral("a")}, 0), QStringList{QStringLiteral("a")});

    // The duplicates' warnings, one per earlier fill-up of the same reading.
    RapportImport doublons;
    importe(options(GenreImport::Pleins, colonnesPlein()),
            QString(QStringLiteral("01/03/2018\t2000\t60\t40\r\n")).repeated(1200), doublons);
    EXPECT_EQ(GLNbPleins, 1);
    EXPECT_EQ(doublons.avertissements.size(), RapportImport::kLignesGardees);
    // The consistency check may add its own findings after them.
    EXPECT_GE(doublons.avertissementsOmis, 1199 - RapportImport::kLignesGardees);
    EXPECT_EQ(doublons.avertissements.filter(Msg(492, QStringLiteral("2000"))).size(), RapportImport::kLignesGardees);
}

// A list that cannot take one more name ends the import with nothing
// changed, saying in words which list is full and how many entries it holds.
TEST_F(LimitesImport, UneListePleineArreteLImportationEnLeDisant)
{
    struct Cas
    {
        const char *nom;
        QString ligne;
        int message;
    };
    const QStringList lieux = {Colonne::Date, Colonne::Kilometrage, Colonne::MontantDepense, Colonne::Depense,
                               Colonne::Pays, Colonne::Departement, Colonne::Ville};
    const Cas cas[] = {
        {"villes", QStringLiteral("01/03/2018\t2000\t80\tVidange\tFrance\tCalvados\tNouvelle\r\n"), 725},
        {"types de frais", QStringLiteral("01/03/2018\t2000\t80\tNouveau\tFrance\tCalvados\tCaen\r\n"), 726},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        resetRecordStore();
        SetUp();
        const int pleine = kMaxEnregistrements;
        if (c.message == 725) {
            GLLesVilles.assign(pleine + 1, tVille{});
            for (int row = 1; row < pleine; ++row)
                GLLesVilles[row] = {static_cast<int16_t>(row), QStringLiteral("V%1").arg(row), 14, 1};
            GLNbVilles = static_cast<int16_t>(pleine);
            GLProchainIdVille = static_cast<int16_t>(pleine);
        } else {
            GLLesEntretiens.assign(pleine + 1, tLibelle30{});
            GLLesEntretiens[1] = {1, QStringLiteral("Vidange")};
            for (int row = 2; row < pleine; ++row)
                GLLesEntretiens[row] = {static_cast<int16_t>(row), QStringLiteral("F%1").arg(row)};
            GLNbEntretiens = static_cast<int16_t>(pleine);
            GLProchainIdEntretien = static_cast<int16_t>(pleine);
        }
        const auto villes = GLLesVilles;
        const auto entretiens = GLLesEntretiens;
        RapportImport r;
        EXPECT_EQ(importe(options(GenreImport::Depenses, lieux), c.ligne, r), FinImport::ListePleine);
        EXPECT_EQ(r.listePleine, Msg(c.message, UserLocale::get().toString(pleine - 1)));
        EXPECT_EQ(GLNbReparations, 0);
        EXPECT_EQ(GLLesVilles, villes);
        EXPECT_EQ(GLLesEntretiens, entretiens);
        EXPECT_EQ(BaseModifiee, 0);
    }
    // Anywhere else, the error report carries the same words.
    try {
        AjouteEntretien(QStringLiteral("Encore"));
        ADD_FAILURE() << "the full list took one more kind";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kOverflow);
        EXPECT_EQ(e.description(), Msg(726, UserLocale::get().toString(kMaxEnregistrements - 1)));
    }
}
