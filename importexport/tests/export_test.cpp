/*
 * Exercises the writing side of the import/export module: one fill turned into a line of text, a
 * vehicle's records written to a file, and the file name made for a vehicle. Records go straight
 * into the global arrays and their counters, the export calls read them from there, and the
 * resulting bytes are compared whole. The reference names come from the inherited fixture, as does
 * the French form of numbers and dates. One line is also read back through the import, to tie both
 * directions together.
 */
#include "ImportFixture_test.h"

#include "importexport/Exportation.h"
#include "platform/VbError.h"

#include <QFile>
#include <QTemporaryDir>

using Export = ImportTest;

TEST_F(Export, ChaqueColonneChoisieDonneUnChampMemeVide)
{
    tPlein p;
    // Half a day after midnight is noon, so the date must come out with its time, 12:00:00.
    p.datePlein = jour(2018, 3, 12) + 0.5;
    p.kilometrage = 45230.5;
    p.montant = 60.5f;
    p.quantite = 40;
    p.prixUnitaire = 1.5125f;
    p.consommation = 6.25f;
    // Ids, not names: the expected line shows them looked up as Autoroute, France, Calvados and
    // Caen.
    p.idTypeParcours = 4;
    p.idPays = 1;
    p.departement = 14;
    p.idVille = 1;
    p.commentaire = QStringLiteral("deux\r\nlignes\tet une tabulation");
    const FormeRegionale forme;
    const QStringList tout = {Colonne::Date,        Colonne::Kilometrage,  Colonne::PrixPlein,   Colonne::NombreLitres,
                              Colonne::PrixLitre,   Colonne::Consommation, Colonne::Parcours,    Colonne::Pays,
                              Colonne::Departement, Colonne::Ville,        Colonne::Commentaire, Colonne::Ignorer,
                              Colonne::Depense};
    // Each field is closed by a tab, the last one too, so 13 columns give 13 tabs. The last two,
    // the ignored column and an expense column that a fill has no value for, stay empty but keep
    // their place; dropping them would shift the columns on reading.
    EXPECT_EQ(lignePlein(p, tout, forme), QStringLiteral("12/03/2018 12:00:00\t45230,5\t60,5\t40\t1,5125\t6,25\t"
                                                         "Autoroute\tFrance\tCalvados\tCaen\t"
                                                         "deux lignes et une tabulation\t\t\t"));
    // Nothing to name writes nothing; an id no entry has writes its message.
    p.idTypeParcours = 0;
    // The department stays 14, which was found under country 1. Under the unknown country 9 it
    // gets its own message, so a department is looked up within its country.
    p.idPays = 9;
    p.idVille = 0;
    // A partial fill writes -1 as its consumption, whatever the stored 6.25.
    p.pleinPartiel = -1;
    const QStringList suite = {Colonne::Consommation, Colonne::Parcours, Colonne::Pays, Colonne::Departement,
                               Colonne::Ville};
    EXPECT_EQ(lignePlein(p, suite, forme), "-1\t\t" + Msg(74) + "\t" + Msg(73) + "\t\t");
    // With the partial mark gone, a stored consumption of -1 leaves the field empty, so the two
    // cases stay distinct in the file.
    p.pleinPartiel = 0;
    p.consommation = -1;
    EXPECT_EQ(lignePlein(p, {Colonne::Consommation}, forme), QStringLiteral("\t"));

    // Read back, the unknown country and department are reported.
    RapportImport r;
    importe(options(GenreImport::Pleins, QStringList(colonnesPlein()) << Colonne::Pays << Colonne::Departement),
            "01/03/2018\t2000\t60\t40\t" + Msg(74) + "\t" + Msg(73) + "\t\r\n", r);
    EXPECT_EQ(r.erreurs, QStringList({Msg(122) + "1" + Msg(126) + "5 " + Msg(16) + " <" + Msg(74) + Msg(127),
                                      Msg(122) + "1" + Msg(126) + "6 " + Msg(15) + " <" + Msg(73) + Msg(127)}));
    EXPECT_EQ(GLNbPleins, 1);
}

TEST_F(Export, LesDepensesEtLesRecettesSeSeparentEtLesNomsAvecPlusSontSignales)
{
    GLLesReparations.assign(4, tReparation{});
    // Records 0 and 1 are expenses and record 2 is an income; record 1 is moved to vehicle 2
    // below. Each export for vehicle 1 therefore has exactly one record to pick and others to
    // leave out.
    for (int i = 0; i < 3; ++i) {
        tReparation &r = GLLesReparations[i];
        r.idVehicule = 1;
        r.dateReparation = jour(2018, 3, i + 1);
        r.kilometrage = 2000 + i;
        r.montant = 103;
        r.recette = i == 2 ? -1 : 0;
    }
    // Item id, quantity, unit price: 45.5 * 2 + 12 makes the 103 of the total. The text leaves out
    // a quantity of one, hence "Filtre+12" without "*1". Items start at index 1.
    GLLesReparations[0].lignes[1] = {2, 2, 45.5f, 0};
    GLLesReparations[0].lignes[2] = {1, 1, 12, 0};
    GLLesReparations[1].lignes[1] = {3, 1, 103, 0};
    GLLesReparations[1].idVehicule = 2;
    GLLesReparations[2].lignes[1] = {3, 1, 103, 0};
    GLNbReparations = 3;
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("depenses.txt"));
    EXPECT_TRUE(exporteVehicule(chemin, GenreImport::Depenses, 1, colonnesDepense()));
    EXPECT_EQ(lit(chemin), QByteArray("01/03/2018\t2000\t103\tVidange+45,5*2+Filtre+12\t\r\n"));
    EXPECT_TRUE(exporteVehicule(chemin, GenreImport::Recettes, 1,
                                {Colonne::Date, Colonne::Kilometrage, Colonne::MontantRecette, Colonne::Recette}));
    EXPECT_EQ(lit(chemin), QByteArray("03/03/2018\t2002\t103\tPneus+103\t\r\n"));
    // No fill exists, yet the export succeeds and leaves an empty file in place of the income just
    // written there.
    EXPECT_TRUE(exporteVehicule(chemin, GenreImport::Pleins, 1, colonnesPlein()));
    EXPECT_EQ(lit(chemin), QByteArray());

    EXPECT_TRUE(entretiensInexportables(GenreImport::Depenses, 1).isEmpty());
    // The plus sign separates names from prices in the item text, so a name holding one could not
    // be split again. Item 3 is used by the income of vehicle 1 and the expense of vehicle 2, and
    // only those two queries report it.
    GLLesEntretiens[3].libelle = QStringLiteral("Pneus+jantes");
    EXPECT_TRUE(entretiensInexportables(GenreImport::Depenses, 1).isEmpty());
    EXPECT_EQ(entretiensInexportables(GenreImport::Recettes, 1), QStringList({QStringLiteral("Pneus+jantes")}));
    EXPECT_EQ(entretiensInexportables(GenreImport::Depenses, 2), QStringList({QStringLiteral("Pneus+jantes")}));
}

TEST_F(Export, LeFichierNEstRemplaceQuEntier)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("consommation.txt"));
    EXPECT_EQ(nomFichierExport(chemin, QStringLiteral("Clio (AB-123-CD)")),
              dossier.filePath(QStringLiteral("consommation Clio (AB-123-CD).txt")));
    // Slashes, colon, star and question mark become underscores, so a vehicle name cannot lead to
    // another folder. With no extension, the name goes at the end.
    EXPECT_EQ(nomFichierExport(dossier.filePath(QStringLiteral("pleins")), QStringLiteral("../C:l*o? (A/B)")),
              dossier.filePath(QStringLiteral("pleins .._C_l_o_ (A_B)")));

    ecrit(chemin, "ancien");
    tPlein p;
    p.idVehicule = 1;
    p.datePlein = jour(2018, 3, 1);
    // Three slots but a count of two: only the first two are records.
    GLLesPleins.assign(3, p);
    GLNbPleins = 2;
    // Cancelled: the old file stays as it was.
    EXPECT_FALSE(exporteVehicule(chemin, GenreImport::Pleins, 1, colonnesPlein(), [](int p) { return p >= 50; }));
    EXPECT_EQ(lit(chemin), QByteArray("ancien"));
    // The reason is the program's own French text, not the system's, which a
    // machine without a locale gives in English.
    try {
        // A missing folder throws, whereas a cancelled export returns false, so a caller can tell
        // them apart.
        exporteVehicule(dossier.filePath(QStringLiteral("absent/x.txt")), GenreImport::Pleins, 1, colonnesPlein());
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kPathFileAccess);
        EXPECT_EQ(e.description(), VbError::standardDescription(VbErr::kPathFileAccess));
    }
}
