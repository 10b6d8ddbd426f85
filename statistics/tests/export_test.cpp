// The text export: its blocks per series, its point lines and its file.
#include "StatsFixture_test.h"

#include "platform/VbError.h"
#include "statistics/ExportStat.h"

#include <QFile>
#include <QTemporaryDir>

TEST_F(StatsTest, ExportParVehiculeFichierAttendu)
{
    plein(1, jour(2024, 1, 10), 500, 40, 8);
    plein(2, jour(2024, 1, 11), 600, 42, 7);
    plein(1, jour(2024, 2, 10) + 0.5, 450, 36, 8);
    SelectionStat s = selection({QStringLiteral("Clio (AB-123)"), QStringLiteral("Kangoo (CD-456)")});
    const PointsGraphique g = pointsGraphique(s);
    const QStringList lignes = lignesExport(s, g);
    ASSERT_EQ(lignes.size(), 11);
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("# ") + Msg(676) + QStringLiteral(" ODOMIA")));
    const QStringList attendu = {
        QString(),
        QStringLiteral("# Véhicule: Clio (Consommation)"),
        QStringLiteral("Date;Consommation"),
        QStringLiteral("10/01/2024;8"),
        QStringLiteral("10/02/2024 12:00:00;8"),
        QString(),
        QStringLiteral("# Véhicule: Kangoo (Consommation)"),
        QStringLiteral("Date;Consommation"),
        QStringLiteral("11/01/2024;7"),
    };
    EXPECT_EQ(lignes.mid(2), attendu);

    // Written whole, with CR LF line ends, in the Windows code page.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("stat.txt"));
    ecritExport(chemin, lignes);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    EXPECT_TRUE(octets.endsWith("11/01/2024;7\r\n"));
    EXPECT_TRUE(octets.contains("# V\xe9hicule: Clio"));
    // A folder that does not exist: an error in the program's words (not the
    // system's English ones), and nothing written.
    try {
        ecritExport(dossier.filePath(QStringLiteral("absent/stat.txt")), lignes);
        ADD_FAILURE() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kPathFileAccess);
        EXPECT_EQ(e.description(), VbError::standardDescription(VbErr::kPathFileAccess));
    }
}

// A distance is a difference of two readings: it is written as the windows
// show it, without the noise of the subtraction (809,8199999999924).
TEST_F(StatsTest, ExportDesDistancesSansBruitDeCalcul)
{
    plein(1, jour(2024, 1, 10), 100810.29 - 100000.47, 40, 8);
    SelectionStat s = selection();
    s.choixGraphique = Msg(565);
    const QStringList lignes = lignesExport(s, pointsGraphique(s));
    ASSERT_EQ(lignes.size(), 6);
    EXPECT_EQ(lignes.last(), QStringLiteral("10/01/2024;809,82"));
}

// A distance keeps the decimals its readings had: an odometer read to the
// metre, a distance carried from a partial fill-up.
TEST_F(StatsTest, ExportDesDistancesAvecToutesLeursDecimales)
{
    plein(1, jour(2024, 1, 10), 1000.1234, 40, 8).distanceReportee = 234.4444;
    plein(1, jour(2024, 1, 20), 101000.125 - 100000, 40, 8);
    SelectionStat s = selection();
    s.choixGraphique = Msg(565);
    const QStringList lignes = lignesExport(s, pointsGraphique(s));
    ASSERT_EQ(lignes.size(), 7);
    EXPECT_EQ(lignes[5], QStringLiteral("10/01/2024;1234,5678"));
    EXPECT_EQ(lignes[6], QStringLiteral("20/01/2024;1000,125"));
}

TEST_F(StatsTest, ExportParParcoursTranchesEtAutonomie)
{
    plein(1, jour(2024, 1, 1), 3000, 180, 6).idTypeParcours = 1;
    plein(1, jour(2024, 1, 2), 3000, 180, 6).idTypeParcours = 4;
    tPlein &partiel = plein(1, jour(2024, 1, 3), 2000, 100, -1);
    partiel.pleinPartiel = -1;
    partiel.idTypeParcours = 1;
    plein(1, jour(2024, 1, 4), 3000, 0, 0).idTypeParcours = 1;
    SelectionStat s = selection();
    for (LigneCochee &l : s.parcours)
        l.cochee = l.texte == QStringLiteral("Ville") || l.texte == QStringLiteral("Autoroute");
    // Range: the partial fill-up has no line, a consumption of 0 gives 9999.
    s.choixGraphique = Msg(567);
    QStringList lignes = lignesExport(s, pointsGraphique(s));
    EXPECT_EQ(lignes.mid(2), (QStringList{QString(), QStringLiteral("# Type de parcours: Ville (Clio)"),
                                          QStringLiteral("Date;") + Msg(567), QStringLiteral("01/01/2024;833,3333"),
                                          QStringLiteral("04/01/2024;9999"), QString(),
                                          QStringLiteral("# Type de parcours: Autoroute (Clio)"),
                                          QStringLiteral("Date;") + Msg(567), QStringLiteral("02/01/2024;833,3333")}));
    // Slices of 5000: each line starts with the distance at the slice's end.
    s.choixGraphique = Msg(701);
    plein(1, jour(2024, 1, 5), 4000, 200, 5);
    lignes = lignesExport(s, pointsGraphique(s));
    ASSERT_GE(lignes.size(), 7);
    EXPECT_TRUE(lignes[5].startsWith(QStringLiteral("5000;")));
    EXPECT_TRUE(lignes[6].startsWith(QStringLiteral("10000;")));
    // A chart without lines of its own: headings only; no point: the header only.
    s.choixGraphique = Msg(778);
    lignes = lignesExport(s, pointsGraphique(s));
    EXPECT_EQ(lignes.size(), 2 + 2 * 3);
    s.vehicules.clear();
    EXPECT_EQ(lignesExport(s, pointsGraphique(s)).size(), 2);
}
