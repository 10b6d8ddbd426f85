/*
 * Checks the properties window by filling the global record store first and then constructing
 * frmPropriete, whose labels are ready as soon as it exists. One test gives it nothing but a fuel,
 * another a real file on disk with a usage log, and both compare label texts and text colours. The
 * fill colour rule and the usage lines are also called directly as free functions. Since the store
 * is global, both window tests begin with resetRecordStore, and the data must be in place before
 * the window is built.
 */
#include "core/Translate.h"
#include "mainwindow/frmPropriete.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "store/Tables.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Packs the label's text colour into the same integer form as VbColor::rgb, so it compares
// directly with the constants below.
int32_t couleur(const QLabel *label)
{
    return VbColor::fromQColor(label->palette().color(QPalette::WindowText));
}

constexpr int32_t kVert = VbColor::rgb(0, 128, 0);
constexpr int32_t kOrange = VbColor::rgb(255, 128, 0);
constexpr int32_t kRougeFonce = VbColor::rgb(192, 0, 0);
constexpr int32_t kRouge = VbColor::rgb(255, 0, 0);

} // namespace

TEST(frmPropriete, FillLevelThresholds)
{
    struct Cas
    {
        int32_t count, size, couleur;
    };
    // The colour steps lie near one third and two thirds: 33 of 100 is still green and 34 orange,
    // 66 still orange and 67 dark red. Pure red is kept for a full table, so 99 of 100 stays dark
    // red.
    const Cas cas[] = {{0, 10, kVert},         {3, 10, kVert},     {33, 100, kVert},       {34, 100, kOrange},
                       {5, 10, kOrange},       {66, 100, kOrange}, {67, 100, kRougeFonce}, {7, 10, kRougeFonce},
                       {99, 100, kRougeFonce}, {10, 10, kRouge},   {30, 30, kRouge}};
    for (const Cas &c : cas)
        EXPECT_EQ(couleurRemplissage(c.count, c.size), c.couleur) << c.count << "/" << c.size;
}

TEST(frmPropriete, WithoutDataFile)
{
    resetRecordStore();
    // One fuel and no vehicle, so the counters must read 1 / 10 and 0 / 10.
    GLLesCarburants[1].id = 1;
    GLLesCarburants[1].nom = QStringLiteral("Gazole");
    frmPropriete f;
    EXPECT_EQ(couleur(f.lblDBNomVal), kRouge);
    EXPECT_EQ(couleur(f.lblCheminVal), kRouge);
    for (QLabel *label : {f.lblTailleVal, f.lblFichierCreeVal, f.lblFichierModifieVal, f.lblFichierAccesVal}) {
        EXPECT_EQ(label->text(), Msg(260));
        EXPECT_EQ(couleur(label), kRouge);
    }
    EXPECT_EQ(f.lblNbVehicule->text(), QStringLiteral("0 / 10"));
    EXPECT_EQ(f.lblNbCarburant->text(), QStringLiteral("1 / 10"));
    EXPECT_EQ(f.lblNbPlein->text(), QStringLiteral("0"));
    EXPECT_EQ(f.lblDroitVal->text(), Msg(716));
    EXPECT_EQ(f.lblModifieVal->text(), Msg(263));
    // Without the marker file the usage list stays outside the window.
    EXPECT_EQ(f.width(), px(5670));
    EXPECT_EQ(f.lstStat->count(), 1);
}

TEST(frmPropriete, OpenDataFileAndUsageLog)
{
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    // The guard puts the locale back even when an ASSERT leaves the test early.
    const auto remise = qScopeGuard([] { UserLocale::reset(); });
    resetRecordStore();
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/un dossier au nom vraiment très long");
    ASSERT_TRUE(QDir().mkpath(chemin));
    QFile fichier(chemin + QStringLiteral("/flotte.vkd"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(QByteArray(2048, 'x'));
    fichier.close();
    GLCheminBase = chemin;
    GLNomBase = QStringLiteral("flotte.vkd");
    BaseModifiee = -1;
    GLNiveauAcces = 2;
    GLDateCreationBase = Ole::fromDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 30, 0)));
    GLNbOuvertures = 1;
    // Entries are numbered from 1, so a single one needs two slots.
    GLLesOuvertures.resize(2);
    GLLesOuvertures[1].fichier = chemin + QStringLiteral("/flotte.vkd");
    GLLesOuvertures[1].ordinateur = QStringLiteral("poste");
    GLLesOuvertures[1].utilisateur = QStringLiteral("anne");
    GLLesOuvertures[1].nbOuvertures = 4;
    GLLesOuvertures[1].secondes = 3600;
    GLOuvertureCourante = 1;
    GLDebutSession = Ole::now();

    frmPropriete f;
    EXPECT_EQ(f.lblDBNomVal->text(), QStringLiteral("flotte"));
    EXPECT_EQ(couleur(f.lblDBNomVal), 0);
    EXPECT_TRUE(f.lblTailleVal->text().endsWith(u'o'));
    EXPECT_TRUE(f.lblFichierCreeVal->text().contains(QStringLiteral("05/03/2024 à 08:30:00")));
    EXPECT_NE(f.lblFichierModifieVal->text(), QStringLiteral("Pas encore disponible"));
    // The label holds a path cut to 34 characters; the tooltip keeps it whole.
    EXPECT_EQ(f.lblCheminVal->text().size(), 34);
    EXPECT_EQ(f.lblCheminVal->toolTip(), chemin);
    EXPECT_EQ(f.lblModifieVal->text(), Msg(262));
    EXPECT_EQ(couleur(f.lblModifieVal), kRouge);
    EXPECT_EQ(f.lblDroitVal->text(), Msg(718));

    // Passing the moment in keeps the result independent of the clock. OLE dates count days, so 90
    // seconds is 90/86400; with the 3600 seconds already logged that gives 3690 seconds, or
    // 01:01:30.
    const QStringList lignes = lignesUtilisation(GLDebutSession + 90.0 / 86400);
    ASSERT_EQ(lignes.size(), 7);
    EXPECT_EQ(lignes[0], QStringLiteral("Base n°1"));
    EXPECT_EQ(lignes[2], QStringLiteral("  poste / anne"));
    EXPECT_EQ(lignes[4], QStringLiteral("  Durée d'utilisation de la base en cours d'utilisation: 01:01:30"));
    EXPECT_EQ(lignes[6], QStringLiteral("Durée totale d'utilisation de Odomia: 01:01:30"));
    resetRecordStore();
}
