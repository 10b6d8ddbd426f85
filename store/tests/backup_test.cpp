#include "ReferenceFixture_test.h"
#include "core/Translate.h"
#include "platform/ZlibTool.h"

#include <QFileInfo>

namespace {
QByteArray decompresse(const QString &backup, const QString &sortie)
{
    ZlibTool zlib;
    zlib.InputFile = backup;
    zlib.OutputFile = sortie;
    return zlib.Decompress() == ZlibTool::Ok ? lisFichier(sortie) : QByteArray("<failed>");
}
} // namespace

TEST_F(ReferenceTest, FichierResumeDUneBase)
{
    const QString resume = dossierTest() + QStringLiteral("/Voiture.vkd_20240305.zlib.dat");
    EcrireResumeSauvegarde(resume, QStringLiteral("4.4.12"), 123456, {2, 150, 40, 1, 3});
    const QByteArray attendu = QByteArray("4.4.12  ") + QByteArray::fromHex("40e20100") +
                               QByteArray::fromHex("0200"
                                                   "9600"
                                                   "2800"
                                                   "0100"
                                                   "0300");
    EXPECT_EQ(lisFichier(resume), attendu);
    EXPECT_EQ(LireSauvegardeBase(resume), QStringLiteral("4.4.12  |123456|2|150|40|1|3"));

    // The reference file's side file: 28 bytes, eight counts.
    const QString parcours = dossierTest() + QStringLiteral("/parcours.dat_20240305.zlib.dat");
    EcrireResumeSauvegarde(parcours, QStringLiteral("4.4.0"), 9000, {6, 4, 4, 4, 45, 44, 0, 0});
    EXPECT_EQ(lisFichier(parcours).size(), 28);
    EXPECT_EQ(LireSauvegardeParcours(parcours), QStringLiteral("4.4.0   |9000|6|4|4|4|45|44|0|0"));

    EXPECT_EQ(LireSauvegardeBase(dossierTest() + QStringLiteral("/absent.dat")), QString());
    // No trap of its own: a side file cut short raises to the caller.
    ecrisFichier(resume, attendu.left(15));
    EXPECT_THROW(LireSauvegardeBase(resume), VbError);
}

TEST_F(ReferenceTest, UneSauvegardeParFichierEtParJour)
{
    EXPECT_EQ(NomSauvegarde(QStringLiteral("Voiture.vkd"), QDate(2024, 3, 5)),
              GLCheminSauvegarde + QStringLiteral("/Voiture.vkd_20240305.zlib"));

    const QString base = dossierTest() + QStringLiteral("/Voiture.vkd");
    GLNomBase = QStringLiteral("Voiture.vkd");
    vehicule(1, 1, QStringLiteral("Clio"));
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    EcrireFichierParcours();
    ecrisFichier(base, "premier enregistrement");

    // The backup folder does not exist yet: announced, then created.
    QStringList messages;
    mainWindowLink.message = [&](const QString &t) { messages << t; };
    okPour(1);
    SauvegardeCompressee(base);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(GLCheminSauvegarde));
    // The status text stays while the backup is being made.
    EXPECT_EQ(messages.last(), Msg(659));
    attendSauvegardes();
    EXPECT_EQ(messages.last(), QString());

    ecrisFichier(base, "second enregistrement du jour");
    SauvegardeCompressee(base);
    // Saved again at once, while the first backups may still be running: the
    // last asked for is the one left in place.
    ecrisFichier(base, "troisieme enregistrement du jour");
    SauvegardeCompressee(base);
    attendSauvegardes();
    const QDate today = QDate::currentDate();
    const QString sauvegarde = NomSauvegarde(QStringLiteral("Voiture.vkd"), today);
    const QString parcours = NomSauvegarde(QStringLiteral("parcours.dat"), today);
    QStringList fichiers = QDir(GLCheminSauvegarde).entryList(QDir::Files);
    fichiers.sort(Qt::CaseInsensitive);
    EXPECT_EQ(
        fichiers,
        (QStringList{QFileInfo(parcours).fileName(), QFileInfo(parcours).fileName() + QStringLiteral(".dat"),
                     QFileInfo(sauvegarde).fileName(), QFileInfo(sauvegarde).fileName() + QStringLiteral(".dat")}));
    EXPECT_EQ(decompresse(sauvegarde, dossierTest() + QStringLiteral("/v")),
              QByteArray("troisieme enregistrement du jour"));
    EXPECT_EQ(decompresse(parcours, dossierTest() + QStringLiteral("/p")), lisFichier(CheminLectureParcours()));
    const QStringList champs = LireSauvegardeBase(sauvegarde + QStringLiteral(".dat")).split(QLatin1Char('|'));
    EXPECT_EQ(champs,
              (QStringList{QStringLiteral("4.4.0   "), QStringLiteral("32"), QStringLiteral("1"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(LireSauvegardeParcours(parcours + QStringLiteral(".dat")).split(QLatin1Char('|')).at(4),
              QStringLiteral("1"));

    // Backup off: nothing new.
    QDir(GLCheminSauvegarde).removeRecursively();
    QDir().mkpath(GLCheminSauvegarde);
    Backup = 0;
    SauvegardeCompressee(base);
    EXPECT_TRUE(QDir(GLCheminSauvegarde).isEmpty());
}

TEST_F(ReferenceTest, UneCompressionRateeEstSignaleeSansResume)
{
    QDir().mkpath(GLCheminSauvegarde);
    const QString base = dossierTest() + QStringLiteral("/Voiture.vkd");
    GLNomBase = QStringLiteral("Voiture.vkd");
    ecrisFichier(base, "donnees");
    // No reference file on disk: its compression fails.
    ASSERT_FALSE(FichierParcoursExiste());
    okPour(1);
    SauvegardeCompressee(base);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("parcours.dat")));
    // Every text the user reads is French, never the system's English.
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("introuvable ou illisible")));
    const QString parcours = NomSauvegarde(QStringLiteral("parcours.dat"), QDate::currentDate());
    EXPECT_FALSE(QFileInfo::exists(parcours + QStringLiteral(".dat")));
    EXPECT_FALSE(QFileInfo::exists(parcours));
    // The data file's own backup is made all the same.
    attendSauvegardes();
    EXPECT_TRUE(QFileInfo::exists(NomSauvegarde(GLNomBase, QDate::currentDate()) + QStringLiteral(".dat")));

    // A backup that cannot be written, found by the worker, is told once it
    // ends; neither it nor its side file is left.
    const QString bloquee = NomSauvegarde(GLNomBase, QDate::currentDate());
    QFile::remove(bloquee);
    QFile::remove(bloquee + QStringLiteral(".dat"));
    QDir().mkpath(bloquee);
    okPour(2);
    SauvegardeCompressee(base);
    attendSauvegardes();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("Voiture.vkd")));
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("ne peut pas être créé")));
    EXPECT_TRUE(QFileInfo(bloquee).isDir());
    EXPECT_FALSE(QFileInfo::exists(bloquee + QStringLiteral(".dat")));

    // A missing backup folder is made with its parents.
    GLCheminSauvegarde = dossierTest() + QStringLiteral("/manque/sauvegardes");
    okPour(2);
    SauvegardeCompressee(base);
    attendSauvegardes();
    EXPECT_TRUE(QFileInfo::exists(NomSauvegarde(GLNomBase, QDate::currentDate()) + QStringLiteral(".dat")));

    // One that cannot be made (a file stands in its way) fails the save's step.
    GLCheminSauvegarde = base + QStringLiteral("/sauvegardes");
    okPour(1);
    EXPECT_THROW(SauvegardeCompressee(base), VbError);
}
