/*
 * Runs the import on small tab-separated texts, then checks the global tables, the report's
 * counters and messages, and the modification flags. Most tests hand a whole text to importe;
 * those that need a line selection or a progress callback cut it with lignesFichier and call
 * importeLignes. The tables are globals, so a second import in one test meets the records of the
 * first, and loops over cases reload them before each case. Fill-ups and expenses are stored from
 * row 0, while cities and kinds start at row 1, so their counts run one above the number of
 * entries.
 */
#include "ImportFixture_test.h"

#include <QRandomGenerator>

namespace {

// The first list is taken by value, so appending leaves the caller's list as it was. Order matters
// to the tests: the nth name describes the nth field of a line.
QStringList avec(QStringList colonnes, const QStringList &autres)
{
    return colonnes << autres;
}

} // namespace

using Import = ImportTest;

TEST_F(Import, LesChampsSeLisentAvecOuSansTabulationFinale)
{
    // The first line ends on its comment, the second on a tab that leaves the comment empty; both
    // must give a record without an error.
    RapportImport r;
    importe(options(GenreImport::Pleins, avec(colonnesPlein(), {Colonne::Commentaire})),
            "12/03/2018\t45230\t60,5\t40\tx\r\n13/03/2018\t45500\t30\t20\t\r\n", r);
    ASSERT_EQ(GLNbPleins, 2);
    EXPECT_EQ(GLLesPleins[0].datePlein, jour(2018, 3, 12));
    EXPECT_EQ(GLLesPleins[0].kilometrage, 45230);
    EXPECT_FLOAT_EQ(GLLesPleins[0].montant, 60.5f);
    EXPECT_FLOAT_EQ(GLLesPleins[0].quantite, 40);
    EXPECT_EQ(GLLesPleins[0].commentaire.trimmed(), QStringLiteral("x"));
    // The vehicle comes from the options: no column of the text holds it.
    EXPECT_EQ(GLLesPleins[1].idVehicule, 1);
    EXPECT_TRUE(r.erreurs.isEmpty()) << r.erreurs.join('\n').toStdString();
    EXPECT_EQ(r.enregistrements, 2);
    // The flag is an integer whose set value is -1, not 1.
    EXPECT_EQ(BaseModifiee, -1);
    // The spare row stays cleared.
    EXPECT_EQ(GLLesPleins[GLNbPleins].datePlein, 0);
}

TEST_F(Import, LaConsommationMarqueLePleinPartielEtSesBornesSontSignalees)
{
    // In this column -1 marks a partial fill-up, and the bounds 3 and 15 belong to the accepted
    // range. 2,5 lies below it and is reported with both bounds, but the column is optional, so
    // the fourth record is kept and the count stays at 4.
    RapportImport r;
    importe(options(GenreImport::Pleins, avec(colonnesPlein(), {Colonne::Consommation})),
            "01/03/2018\t2000\t60\t40\t-1\r\n"
            "02/03/2018\t2100\t60\t40\t3\r\n"
            "03/03/2018\t2200\t60\t40\t15\r\n"
            "04/03/2018\t2300\t60\t40\t2,5\r\n",
            r);
    ASSERT_EQ(GLNbPleins, 4);
    EXPECT_EQ(GLLesPleins[0].pleinPartiel, -1);
    EXPECT_EQ(GLLesPleins[1].pleinPartiel, 0);
    ASSERT_EQ(r.erreurs.size(), 1) << r.erreurs.join('\n').toStdString();
    EXPECT_EQ(r.erreurs[0], Msg(122) + "4" + Msg(123) + "2,5" + Msg(124) + "Min=3, Max=15");
    EXPECT_TRUE(r.constats);
}

// A name holding a control character names nothing and adds nothing: the
// C0 controls, DEL, and the C1 controls that the bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as. "Ca\x81en\x9d" is no
// second Caen.
TEST_F(Import, UnNomAvecUnCaractereDeControleNeNommeRien)
{
    struct Cas
    {
        // Raw bytes as the file would hold them, not yet decoded.
        QByteArray ville;
        // Also the number by which GLNbVilles must grow.
        int ajoutees;
        const char *montre; // the name as the error line shows it; none when read
    };
    // Some literals are split because a hex escape takes every hex digit that follows it: the a of
    // "ances" or the e of "en" would otherwise join the escape.
    const Cas cas[] = {
        {"Caen", 0, nullptr},
        {"Bayeux", 1, nullptr},
        {"Cr\xe9"
         "ances",
         1, nullptr},
        {"\x80-Caen", 1, nullptr}, // the euro sign is a character like any other
        {"Ca\x01"
         "en",
         0, "Ca?en"},
        {"Ca\x7f"
         "en",
         0, "Ca?en"},
        {"Ca\x81"
         "en\x9d",
         0, "Ca?en?"},
        {"\x8d"
         "Caen\x8f\x90",
         0, "?Caen??"},
    };
    const QStringList lieux = avec(colonnesPlein(), {Colonne::Pays, Colonne::Departement, Colonne::Ville});
    for (const Cas &c : cas) {
        // Traced in hex, since control characters would not show in the test output.
        SCOPED_TRACE(c.ville.toHex().toStdString());
        // The test framework runs SetUp once per test, not once per case. Without this pair,
        // Bayeux added by one case would still be there for the next and the counts would drift.
        resetRecordStore();
        SetUp();
        const QStringList lignes = lignesFichier("01/03/2018\t2000\t60\t40\tFrance\tCalvados\t" + c.ville + "\r\n");
        RapportImport r;
        importeLignes(lignes, {true}, options(GenreImport::Pleins, lieux), r);
        EXPECT_EQ(r.villesAjoutees, c.ajoutees);
        // The loaded table holds one city and counts 2.
        EXPECT_EQ(GLNbVilles, 2 + c.ajoutees);
        // The city column is optional, so a refused name costs the record its city and nothing
        // else.
        ASSERT_EQ(GLNbPleins, 1);
        if (c.montre) {
            EXPECT_EQ(GLLesPleins[0].idVille, 0);
            // The whole list is compared, so a second message would fail too. The city is field 7:
            // four fill-up columns, then country and department.
            EXPECT_EQ(r.erreurs, QStringList{Msg(122) + "1" + Msg(126) + "7 (" + Colonne::Ville + Msg(129) + Msg(128) +
                                             Msg(130) + c.montre + ">"});
        } else {
            EXPECT_GT(GLLesPleins[0].idVille, 0);
            EXPECT_EQ(r.erreurs, QStringList());
        }
    }
}

TEST_F(Import, LesLieuxSeCherchentDansLOrdreDesColonnes)
{
    // Each place is looked up inside the one read before it, so country, department and city must
    // come in that order.
    const QStringList lieux = avec(colonnesPlein(), {Colonne::Pays, Colonne::Departement, Colonne::Ville});
    RapportImport r;
    importe(options(GenreImport::Pleins, lieux),
            "01/03/2018\t2000\t60\t40\tFrance\tCalvados\tBayeux\r\n"
            "02/03/2018\t2100\t60\t40\tFrance\tCalvados\tbayeux\r\n"
            "03/03/2018\t2200\t60\t40\tFrance\tParis\tCaen\r\n",
            r);
    // New cities raise this flag as well as the records' own.
    EXPECT_EQ(GLParcoursModifie, -1);
    const int16_t bayeux = IndexVille(QStringLiteral("Bayeux"), 14, 1);
    ASSERT_GT(bayeux, 0);
    // A record stores the city's id, not its row, hence the detour through the table. The second
    // line writes bayeux in lower case and must find the city that the first line added.
    EXPECT_EQ(GLLesPleins[0].idVille, GLLesVilles[bayeux].id);
    EXPECT_EQ(GLLesPleins[1].idVille, GLLesVilles[bayeux].id);
    EXPECT_EQ(GLLesPleins[2].departement, 75);
    // Caen is a city of Calvados, not of Paris: added there as a new city.
    EXPECT_EQ(r.villesAjoutees, 2);
    EXPECT_TRUE(r.erreurs.isEmpty());

    // No country column: the city cannot be placed. The department before
    // the country finds no country yet.
    for (const QStringList &colonnes :
         {avec(colonnesPlein(), {Colonne::Ville}), avec(colonnesPlein(), {Colonne::Departement, Colonne::Pays})}) {
        RapportImport r2;
        // The last column tells the two cases apart: Ville alone, or Departement placed before
        // Pays.
        const bool ville = colonnes.last() == Colonne::Ville;
        importe(options(GenreImport::Pleins, colonnes),
                ville ? "05/03/2018\t2400\t60\t40\tLisieux\r\n" : "06/03/2018\t2500\t60\t40\tCalvados\tFrance\r\n", r2);
        // Exactly one error: the field that cannot be placed, number 5 in both cases. In the
        // second case the country that follows is still read without complaint.
        ASSERT_EQ(r2.erreurs.size(), 1);
        EXPECT_EQ(r2.erreurs[0], Msg(122) + "1" + Msg(126) + "5 " + Msg(ville ? 14 : 15) +
                                     (ville ? " <Lisieux" : " <Calvados") + Msg(127));
        EXPECT_EQ(r2.enregistrements, 1);
    }
}

TEST_F(Import, LesMontantsEnMonnaieSecondaireSontConvertisMaisPasLesLitres)
{
    // The amounts are divided by GLTauxConversion: 65,5957 must give 10 and 6,55957 must give 1,
    // so the loaded rate is 6.55957. The 40 litres are no amount of money and stay 40.
    OptionsImport o = options(GenreImport::Pleins, avec(colonnesPlein(), {Colonne::PrixLitre}));
    o.monnaieSecondaire = true;
    RapportImport r;
    importe(o, "01/03/2018\t2000\t65,5957\t40\t6,55957\r\n", r);
    ASSERT_EQ(GLNbPleins, 1);
    EXPECT_FLOAT_EQ(GLLesPleins[0].montant, 10);
    EXPECT_FLOAT_EQ(GLLesPleins[0].prixUnitaire, 1);
    EXPECT_FLOAT_EQ(GLLesPleins[0].quantite, 40);

    // A rate of 0 cannot divide: the required amount fails, the line goes.
    GLTauxConversion = 0;
    RapportImport r2;
    importe(o, "02/03/2018\t2100\t65\t40\r\n", r2);
    EXPECT_EQ(GLNbPleins, 1);
    // One error for the amount and one for the dropped line. The price column, still chosen but
    // absent from this text, adds none.
    EXPECT_EQ(r2.erreurs.size(), 2);
}

TEST_F(Import, UnChampObligatoireQuiEchoueNeLaissePasDEnregistrementAMoitieVide)
{
    // Three lines fail on a different required field each: an impossible date, an odometer in
    // words, a missing fourth field. Only the last line is complete.
    RapportImport r;
    importe(options(GenreImport::Depenses, colonnesDepense()),
            "32/13/2018\t2000\t80\tBougies\r\n"
            "01/03/2018\tdeux mille\t80\tBougies\r\n"
            "02/03/2018\t2000\t80\r\n"
            "03/03/2018\t2000\t80\tBougies\r\n",
            r);
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].dateReparation, jour(2018, 3, 3));
    // The kind was added once, by the record that stayed.
    EXPECT_EQ(r.entretiensAjoutes, 1);
    // Four before the import. The first two lines also name Bougies, but a refused line must not
    // leave its kind behind.
    EXPECT_EQ(GLNbEntretiens, 5);
    // Invoice lines are numbered from 1; element 0 is not the first operation.
    EXPECT_EQ(GLLesReparations[0].lignes[1].idEntretien, GLLesEntretiens[IndexEntretien("Bougies")].id);
    // Errors come in line order, each field error followed by Msg(872) for its line. The missing
    // field of the third line shows as an empty value.
    const QStringList attendues = {
        Msg(122) + "1" + Msg(126) + "1 (Date" + Msg(129) + Msg(5) + Msg(130) + "32/13/2018>",
        Msg(122) + "1" + Msg(872),
        Msg(122) + "2" + Msg(126) + "2 (" + Colonne::Kilometrage + Msg(129) + Msg(120) + Msg(130) + "deux mille>",
        Msg(122) + "2" + Msg(872),
        Msg(122) + "3" + Msg(126) + "4 (" + Colonne::Depense + Msg(129) + Msg(125) + Msg(130) + ">",
        Msg(122) + "3" + Msg(872),
    };
    EXPECT_EQ(r.erreurs, attendues);
}

TEST_F(Import, LesLignesVidesEtNonSelectionneesNeDonnentRien)
{
    const QStringList lignes = lignesFichier("\r\n01/03/2018\t2000\t80\tVidange\r\n \t\t\r\n"
                                             "02/03/2018\t2100\t80\tVidange\r\n03/03/2018\tx\r\n");
    RapportImport r;
    // The selection goes by position and may be shorter than the lines. The second line is
    // deselected, and the fifth, whose odometer is unreadable, lies past the end of the selection,
    // so it counts as not selected and raises no error.
    importeLignes(lignes, {true, false, true, true}, options(GenreImport::Recettes, colonnesDepense()), r);
    EXPECT_TRUE(r.erreurs.isEmpty()) << r.erreurs.join('\n').toStdString();
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].dateReparation, jour(2018, 3, 2));
    // This kind of import fills the same table as expenses; the flag at -1 marks the record as a
    // receipt.
    EXPECT_EQ(GLLesReparations[0].recette, -1);

    // Nothing selected: the tables end as they were.
    RapportImport vide;
    EXPECT_EQ(importeLignes(lignes, {}, options(GenreImport::Pleins, colonnesPlein()), vide), FinImport::Terminee);
    EXPECT_EQ(GLNbPleins, 0);
    EXPECT_EQ(vide.enregistrements, 0);
}

TEST_F(Import, LesDoublonsSontExclusEtSignales)
{
    const QString texte = "01/03/2018\t2000\t60\t40\r\n02/03/2018\t2100\t60\t40\r\n02/03/2018\t2100\t60\t40\r\n";
    RapportImport r;
    importe(options(GenreImport::Pleins, colonnesPlein()), texte, r);
    EXPECT_EQ(GLNbPleins, 2);
    // The third line repeats the second, read in the same import.
    ASSERT_EQ(r.avertissements.filter(Msg(492, "2100")).size(), 1);
    EXPECT_TRUE(r.constats);

    RapportImport r2;
    importe(options(GenreImport::Pleins, colonnesPlein()), texte, r2);
    // All three lines now repeat stored readings: 2000 is warned about once, 2100 twice, and
    // nothing is added.
    EXPECT_EQ(GLNbPleins, 2);
    EXPECT_EQ(r2.avertissements.filter(Msg(492, "2000")).size(), 1);
    EXPECT_EQ(r2.avertissements.filter(Msg(492, "2100")).size(), 2);

    // Another vehicle's reading is no duplicate; without the check all come in.
    OptionsImport autre = options(GenreImport::Pleins, colonnesPlein());
    // For vehicle 2 the first two lines are new and the third repeats the second, so 2 records
    // become 4. With the check off all three lines enter, making 7.
    autre.idVehicule = 2;
    RapportImport r3;
    importe(autre, texte, r3);
    EXPECT_EQ(GLNbPleins, 4);
    autre.exclureDoublons = false;
    importe(autre, texte, r3);
    EXPECT_EQ(GLNbPleins, 7);
}

TEST_F(Import, UnAbandonOuUneTableTropPleineLaissentLesDonneesIntactes)
{
    const QStringList lieux = avec(colonnesDepense(), {Colonne::Pays, Colonne::Departement, Colonne::Ville});
    QString texte;
    // Each line brings its own new kind and new city, so an import that stopped without undoing
    // its work would show in both lists. The first arg fills every %1, the second fills %2.
    for (int i = 1; i <= 20; ++i)
        texte += QStringLiteral("%1/03/2018\t%2\t80\tNouveau%1\tFrance\tCalvados\tVille%1\r\n").arg(i).arg(2000 + i);
    const QStringList lignes = lignesFichier(texte.toLatin1());
    const std::vector<bool> toutes(20, true);
    // Copies, not references, so they keep the state from before the import.
    const auto villes = GLLesVilles;
    const auto entretiens = GLLesEntretiens;
    RapportImport r;
    // The callback receives the progress in percent, and returning true stops the import.
    EXPECT_EQ(importeLignes(lignes, toutes, options(GenreImport::Depenses, lieux), r,
                            [](int pourcent) { return pourcent >= 50; }),
              FinImport::Annulee);
    EXPECT_EQ(GLNbReparations, 0);
    EXPECT_EQ(GLNbVilles, 2);
    EXPECT_EQ(GLNbEntretiens, 4);
    // The next ids must go back as well, or a later addition would skip numbers.
    EXPECT_EQ(GLProchainIdVille, 2);
    EXPECT_EQ(GLProchainIdEntretien, 4);
    EXPECT_EQ(GLLesVilles.size(), villes.size());
    EXPECT_EQ(GLLesEntretiens, entretiens);
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_EQ(GLParcoursModifie, 0);

    // The table has one row more than the count, the spare row that follows the records. Ten
    // places remain below the limit, too few for the 20 lines.
    GLLesReparations.assign(kMaxEnregistrements - 9, tReparation{});
    GLNbReparations = static_cast<int16_t>(kMaxEnregistrements - 10);
    EXPECT_EQ(importeLignes(lignes, toutes, options(GenreImport::Depenses, lieux), r), FinImport::TropDEnregistrements);
    EXPECT_EQ(GLNbReparations, kMaxEnregistrements - 10);
    EXPECT_EQ(GLNbVilles, 2);
    EXPECT_EQ(GLLesEntretiens, entretiens);
    EXPECT_EQ(BaseModifiee, 0);
}

// Whatever a file holds, each line is judged on its own and nothing crashes.
TEST_F(Import, UnFichierMalFormeDonneDesErreursLigneParLigne)
{
    QByteArray bruit(4096, '\0');
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator alea(7);
    for (char &c : bruit)
        c = static_cast<char>(alea.bounded(256));
    // 1 << 20 is 1,048,576 digits in a single field.
    const QByteArray megaOctet = QByteArray(1 << 20, '7');
    struct Cas
    {
        const char *nom;
        QByteArray contenu;
        // Records that must remain once the bad lines are dropped.
        int enregistrements;
    };
    // The NUL case passes a length because a plain char pointer would stop at the first zero byte,
    // and its literal is split because \0 followed by 00 would read as one octal escape. The lone
    // carriage returns check that each one ends a line.
    const std::vector<Cas> cas = {
        {"bruit", bruit, 0},
        {"ligne d'un mégaoctet", "01/03/2018\t" + megaOctet + "\t80\tVidange\r\n", 0},
        {"commentaire d'un mégaoctet", "01/03/2018\t2000\t80\tVidange\t" + megaOctet + "\r\n", 1},
        {"NUL",
         QByteArray("01/03/2018\t20\0"
                    "00\t80\tVidange\r\n02/03/2018\t2000\t80\tVid\0ange\r\n",
                    52),
         0},
        {"UTF-8", "01/03/2018\t2000\t80\tR\xc3\xa9vision\r\n02/03/2018\t2000\t80\tR\xe9vision\r\n", 1},
        {"dernière ligne tronquée", "01/03/2018\t2000\t80\tVidange\r\n02/03/2018\t21", 1},
        {"tabulations seules", "\t\t\t\t\r\n\t\r\n", 0},
        {"retours chariot seuls", "\r\r\r01/03/2018\t2000\t80\tVidange\r", 1},
        {"trop de champs", "01/03/2018\t2000\t80\tVidange\tx\ty\tz\tw\tv\r\n", 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        resetRecordStore();
        SetUp();
        const QStringList lignes = lignesFichier(c.contenu);
        RapportImport r;
        EXPECT_EQ(importeLignes(lignes, std::vector<bool>(static_cast<std::size_t>(lignes.size()), true),
                                options(GenreImport::Depenses, avec(colonnesDepense(), {Colonne::Commentaire})), r),
                  FinImport::Terminee);
        EXPECT_EQ(GLNbReparations, c.enregistrements);
        // Messages quote the faulty value, so the size bound makes sure that a field of a megabyte
        // is cut short.
        for (const QString &e : r.erreurs) {
            EXPECT_TRUE(e.startsWith(Msg(122))) << e.left(200).toStdString();
            EXPECT_LT(e.size(), 400);
        }
        // Every kept record has a date; every line that gave none is named.
        for (int i = 0; i < GLNbReparations; ++i)
            EXPECT_NE(GLLesReparations[i].dateReparation, 0);
        int nonVides = 0;
        for (const QString &l : lignes)
            nonVides += !l.trimmed().isEmpty();
        // Each line that is not blank is either kept or named by one of these two messages. The
        // truncated file has two such lines and one record, so one message; the line of tabs trims
        // to nothing and expects none.
        EXPECT_EQ(r.erreurs.filter(Msg(872)).size() + r.erreurs.filter(Msg(875)).size(), nonVides - c.enregistrements);
        // Nothing unreadable became a kind.
        EXPECT_LE(GLNbEntretiens, 5);
    }
}
