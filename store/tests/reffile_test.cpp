/*
 * Exercises the reference file from end to end: its byte layout, the reading of older versions,
 * damaged or oversized content, the first start, and the choice of folder. In most tests the
 * globals are filled, EcrireFichierParcours writes them, resetRecordStore empties memory and
 * LireFichierParcours fills it again; without that reset the checks would see the old values.
 * Older files are built by hand in fichierAncien, so that reading them does not depend on the
 * current writer. Message boxes are answered from a queue, which has to be filled before the call
 * that shows them.
 */
#include "ReferenceFixture_test.h"
#include "core/Translate.h"
#include "platform/Cp1252.h"
#include "store/FichierCarte.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

// A reference file of another version, written field by field as older
// programs did: the 300-byte reserved block, and a usage log only in 4.3.
QByteArray fichierAncien(const QString &version, int16_t nbTypes, int16_t nbOperations)
{
    // Sections have no markers, so a reader relies on order and width alone. The lists open with
    // the next free id and a count, then give their records; integers take two bytes and texts are
    // padded to a fixed width.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter out(buffer);
    out.writeFixedText(version, 5);
    out.writeInteger(3); // trip types
    out.writeInteger(nbTypes);
    // With nbTypes at 0 the section is just its two integers, the case in which reading puts in
    // the default trip types.
    for (int16_t k = 1; k <= nbTypes; ++k) {
        out.writeInteger(k);
        out.writeFixedText(QStringLiteral("Type %1").arg(k), 20);
    }
    out.writeInteger(2); // fuels
    out.writeInteger(1);
    out.writeInteger(1);
    out.writeFixedText(QStringLiteral("Gazole"), 20);
    out.writeBytes(QByteArray(8, '\0'));
    out.writeInteger(2); // countries
    out.writeInteger(1);
    out.writeInteger(1);
    out.writeFixedText(QStringLiteral("France"), 30);
    out.writeInteger(2); // currencies
    out.writeInteger(1);
    out.writeInteger(1);
    out.writeFixedText(QStringLiteral("Euro"), 20);
    out.writeFixedText(QString(), 100);
    out.writeFixedText(QStringLiteral("EUR"), 3);
    out.writeInteger(5); // cities: an empty row of an old writer between two
    // One more than the three rows written below, because the count includes the blank next-free
    // row. The kinds further down follow the same rule: a count of 2 for one record.
    out.writeInteger(4);
    for (const auto &[dep, id, nom] : {std::tuple{14, 1, "Caen"}, std::tuple{0, 0, ""}, std::tuple{14, 4, "Bayeux"}}) {
        out.writeInteger(static_cast<int16_t>(dep));
        out.writeInteger(static_cast<int16_t>(id));
        out.writeFixedText(QString::fromUtf8(nom), 30);
        out.writeInteger(id ? 1 : 0);
    }
    out.writeInteger(3); // kinds
    out.writeInteger(2);
    out.writeInteger(1);
    out.writeFixedText(QStringLiteral("Vidange"), 30);
    out.writeBytes(QByteArray(300, ' '));
    out.writeInteger(0);
    out.writeInteger(1); // tanks
    out.writeInteger(0);
    // No operation records follow this count, so callers pass 0 or a negative number; a positive
    // one would make the reader take later bytes for operations.
    out.writeInteger(nbOperations);
    if (version == QLatin1String("4.3")) {
        out.writeInteger(1);
        for (const char *s : {"POSTE", "marie", "/home/marie/auto.vkd"}) {
            // The log's texts are stored scrambled, each after its length, as their size varies
            // unlike the padded texts above.
            const QByteArray b = crypterOctets(QByteArray(s), -1);
            out.writeInteger(static_cast<int16_t>(b.size()));
            out.writeBytes(b);
        }
        // Number of openings, then seconds, then the date, which closes the entry.
        out.writeLong(7);
        out.writeLong(3600);
        out.writeDate(45000.5);
    }
    return bytes;
}

} // namespace

TEST_F(ReferenceTest, AllerRetourDuFichierDeReference)
{
    GLLesTypesParcours[1] = libelle20(1, QStringLiteral("Autoroute"));
    // Slot 5 with id 9 leaves three free slots before it. Just the used slots are written, so it
    // comes back in slot 2, still with id 9.
    GLLesTypesParcours[5] = libelle20(9, QStringLiteral("Ville"));
    GLProchainIdTypeParcours = 10;
    GLLesCarburants[3] = libelle20(3, QStringLiteral("GPL"));
    GLProchainIdCarburant = 4;
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    GLProchainIdPays = 2;
    GLLesMonnaies[2].id = 2;
    GLLesMonnaies[2].nom = QStringLiteral("Franc suisse");
    GLLesMonnaies[2].url = QStringLiteral("https://quotes.example/q?s=USDCHF=X");
    GLLesMonnaies[2].code = QStringLiteral("CHF");
    GLProchainIdMonnaie = 3;
    // Cities and kinds with a gap left in memory.
    AjouteVille(QStringLiteral("Caen"), 14, 1);
    AjouteVille(QStringLiteral("Évreux"), 28, 1);
    AjouteVille(QStringLiteral("Bayeux"), 14, 1);
    // Blanking the name leaves the row in place with no rebuild, so the writer itself has to skip
    // it. Bayeux, id 3, then comes back in row 2.
    GLLesVilles[2].nom = QString();
    AjouteEntretien(QStringLiteral("Vidange"));
    AjouteEntretien(QStringLiteral("Pneus"));
    AjouteEntretien(QStringLiteral("Péage"));
    GLLesEntretiens[1].libelle = QString();
    GLLesCuves[2] = tCuve{4, QStringLiteral("Cuve du garage"), 3, 3000, 500, 1200};
    GLProchainIdCuve = 5;
    // Operations start at index 0 and the table has one spare row: 3 rows for 2 operations. The
    // log below starts at index 1, so its 3 rows hold 2 entries as well.
    GLLesOperationsCuve.assign(3, tOperationCuve{});
    GLLesOperationsCuve[0] = tOperationCuve{jour(2024, 3, 5),
                                            800.5f,
                                            950.25f,
                                            1.187f,
                                            4,
                                            QStringLiteral("  Livraison  "),
                                            QStringLiteral("/factures/fuel.pdf"),
                                            1200};
    GLLesOperationsCuve[1] = tOperationCuve{jour(2024, 4, 1), -40, 0, 0, 4, QString(), QString(), 1160};
    GLNbOperationsCuve = 2;
    GLLesOuvertures.assign(3, tJournalOuverture{});
    GLLesOuvertures[1] = tJournalOuverture{
        QStringLiteral("POSTE-1"), QStringLiteral("marie"), QStringLiteral("/home/marie/Voiture ÿ.vkd"), 3, 120,
        jour(2024, 1, 2)};
    GLLesOuvertures[2] = tJournalOuverture{
        QStringLiteral("POSTE-1"), QStringLiteral("paul"), QStringLiteral("/home/paul/moto.vkd"), 1, 0,
        jour(2024, 2, 2)};
    GLNbOuvertures = 2;
    // Entry 2 belongs to the running session. It has 0 stored seconds, and the write has to add
    // the time elapsed since the session began.
    GLOuvertureCourante = 2;
    // Dates count in days, so 40 / 86400 of a day is 40 seconds.
    GLDebutSession = Ole::now() - 40.0 / 86400;
    GLParcoursModifie = -1;

    EcrireFichierParcours();
    EXPECT_EQ(GLParcoursModifie, 0);
    const QByteArray bytes = lisFichier(cheminParcours());
    EXPECT_EQ(bytes.left(5), QByteArray("4.4  "));
    // Section by section: version, 2 + 1 trip and fuel records of 22 bytes,
    // reserved 8, a country of 32, a currency of 125, 2 cities of 36, 2 kinds
    // of 32, the 306-byte reserved block, a tank of 46, 2 operations of 288
    // plus their comments, the usage log with its three strings each.
    const int journal = 2 + 2 * (6 + 16) + (7 + 5 + 25) + (7 + 4 + 18);
    // In the log, the 16 bytes of an entry are two 4-byte numbers and an 8-byte date, and the 6
    // bytes are the lengths of its three texts.
    EXPECT_EQ(bytes.size(),
              5 + 4 + 44 + 4 + 22 + 8 + 4 + 32 + 4 + 125 + 4 + 72 + 4 + 64 + 306 + 4 + 46 + 2 + 576 + 10 + journal);
    // The memory entry keeps its stored seconds.
    EXPECT_EQ(GLLesOuvertures[2].secondes, 0);

    // Memory is emptied so that what follows can come only from the file.
    resetRecordStore();
    LireFichierParcours();
    EXPECT_EQ(GLLesTypesParcours[2], libelle20(9, QStringLiteral("Ville")));
    EXPECT_TRUE(GLLesTypesParcours[5].nom.isBlank());
    EXPECT_EQ(GLProchainIdTypeParcours, 10);
    EXPECT_EQ(GLLesCarburants[1], libelle20(3, QStringLiteral("GPL")));
    // Departments are not in the file, where a country is 2 bytes of id and 30 of name; reading
    // takes them from the country's map.
    EXPECT_EQ(GLLesPays[1].departements[14].trimmed(), QStringLiteral("Calvados"));
    EXPECT_EQ(GLLesMonnaies[1].code.trimmed(), QStringLiteral("CHF"));
    EXPECT_EQ(GLLesMonnaies[1].url.trimmed(), QStringLiteral("https://quotes.example/q?s=USDCHF=X"));
    // Two cities and the blank row. Évreux is gone, yet the next id stays 4, so its id 2 is not
    // given again.
    ASSERT_EQ(GLNbVilles, 3);
    EXPECT_EQ(GLLesVilles[1].nom.trimmed(), QStringLiteral("Caen"));
    EXPECT_EQ(GLLesVilles[2].nom.trimmed(), QStringLiteral("Bayeux"));
    EXPECT_EQ(GLLesVilles[2].id, 3);
    EXPECT_EQ(GLLesVilles[2].departement, 14);
    EXPECT_EQ(GLProchainIdVille, 4);
    ASSERT_EQ(GLNbEntretiens, 3);
    EXPECT_EQ(GLLesEntretiens[1].libelle.trimmed(), QStringLiteral("Pneus"));
    EXPECT_EQ(GLLesEntretiens[2].id, 3);
    EXPECT_EQ(GLProchainIdEntretien, 4);
    EXPECT_EQ(GLLesCuves[1].nom.trimmed(), QStringLiteral("Cuve du garage"));
    EXPECT_EQ(GLLesCuves[1].niveau, 1200);
    EXPECT_EQ(GLProchainIdCuve, 5);
    ASSERT_EQ(GLNbOperationsCuve, 2);
    EXPECT_EQ(GLLesOperationsCuve[0].commentaire.trimmed(), QStringLiteral("Livraison"));
    EXPECT_FLOAT_EQ(GLLesOperationsCuve[0].quantite, 800.5f);
    EXPECT_EQ(GLLesOperationsCuve[0].pieceJointe.trimmed(), QStringLiteral("/factures/fuel.pdf"));
    EXPECT_EQ(GLLesOperationsCuve[1].niveau, 1160);
    EXPECT_EQ(GLLesOperationsCuve[1].dateOperation, jour(2024, 4, 1));
    ASSERT_EQ(GLNbOuvertures, 2);
    EXPECT_EQ(GLLesOuvertures[1].fichier.trimmed(), QStringLiteral("/home/marie/Voiture ÿ.vkd"));
    EXPECT_EQ(GLLesOuvertures[1].secondes, 120);
    EXPECT_EQ(GLLesOuvertures[2].utilisateur.trimmed(), QStringLiteral("paul"));
    EXPECT_GE(GLLesOuvertures[2].secondes, 40);
    // One second of margin, for the time that passes between setting the start and writing.
    EXPECT_LE(GLLesOuvertures[2].secondes, 41);
}

TEST_F(ReferenceTest, LeTempsDeLaSessionCompteUneFois)
{
    GLLesOuvertures.assign(2, tJournalOuverture{});
    GLLesOuvertures[1] =
        tJournalOuverture{QStringLiteral("PC"), QStringLiteral("u"), QStringLiteral("/a.vkd"), 1, 0, 0};
    GLNbOuvertures = 1;
    GLOuvertureCourante = 1;
    const OleDate ouverture = Ole::now();
    const auto secondesStockees = [] {
        const QByteArray bytes = lisFichier(cheminParcours());
        // The log ends the file, and its last entry ends with 4 bytes of seconds and 8 of date, so
        // the seconds start 12 bytes from the end.
        return qFromLittleEndian<int32_t>(bytes.constData() + bytes.size() - 12);
    };
    GLDebutSession = ouverture - 40.0 / 86400;
    EcrireFichierParcours();
    EXPECT_NEAR(secondesStockees(), 40, 1);
    // The start is moved back to make the session 100 seconds long. The file must then say 100:
    // had the first write added its 40 to the entry in memory, this one would give 140.
    GLDebutSession = ouverture - 100.0 / 86400;
    EcrireFichierParcours();
    EXPECT_NEAR(secondesStockees(), 100, 1);
}

TEST_F(ReferenceTest, VersionsAnciennesCopieesPuisReecrites)
{
    // No message box is expected: moving from an old version is silent.
    okPour(0);
    // 4.3: usage log read; the copy replaces an older one of that name.
    ecrisFichier(cheminParcours(), fichierAncien(QStringLiteral("4.3"), 2, -3));
    ecrisFichier(cheminParcours() + QStringLiteral(".4.3"), "old copy");
    // Taken before the read, because reading an older version rewrites the file as 4.4. The copy
    // must hold these bytes, not the rewritten ones nor the older copy's.
    const QByteArray original = lisFichier(cheminParcours());
    LireFichierParcours();
    EXPECT_EQ(lisFichier(cheminParcours() + QStringLiteral(".4.3")), original);
    EXPECT_EQ(lisFichier(cheminParcours()).left(5), QByteArray("4.4  "));
    EXPECT_EQ(GLLesTypesParcours[2].nom.trimmed(), QStringLiteral("Type 2"));
    EXPECT_EQ(GLNbOperationsCuve, 0); // a negative count reads as none
    ASSERT_EQ(GLNbVilles, 3);         // the empty row is dropped
    EXPECT_EQ(GLLesVilles[2].nom.trimmed(), QStringLiteral("Bayeux"));
    ASSERT_EQ(GLNbOuvertures, 1);
    EXPECT_EQ(GLLesOuvertures[1].utilisateur.trimmed(), QStringLiteral("marie"));
    EXPECT_EQ(GLLesOuvertures[1].fichier.trimmed(), QStringLiteral("/home/marie/auto.vkd"));
    EXPECT_EQ(GLLesOuvertures[1].secondes, 3600);
    // The rewrite has already stored the lists, so nothing is left to save.
    EXPECT_EQ(GLParcoursModifie, 0);

    // Another version: no usage log in it, an empty trip-type section gets
    // the defaults, and the log in memory is written back.
    resetRecordStore();
    // Filled after the reset, so this entry exists in memory alone. The 4.1 file has no log, and
    // reading it must not wipe the entry.
    GLLesOuvertures.assign(2, tJournalOuverture{});
    GLLesOuvertures[1].ordinateur = QStringLiteral("ICI");
    GLNbOuvertures = 1;
    ecrisFichier(cheminParcours(), fichierAncien(QStringLiteral("4.1"), 0, 0));
    LireFichierParcours();
    EXPECT_TRUE(QFileInfo::exists(cheminParcours() + QStringLiteral(".4.1")));
    EXPECT_EQ(GLLesTypesParcours[4].nom.trimmed(), Msg(14));
    // Six default types take ids 1 to 6, so the counter moves to 7, replacing the 3 that the file
    // gave.
    EXPECT_EQ(GLProchainIdTypeParcours, 7);
    ASSERT_EQ(GLNbOuvertures, 1);
    EXPECT_EQ(GLLesOuvertures[1].ordinateur.trimmed(), QStringLiteral("ICI"));
    EXPECT_EQ(lisFichier(cheminParcours()).left(5), QByteArray("4.4  "));
}

TEST_F(ReferenceTest, FichierEndommageNEstPasReecritSansDemander)
{
    // The cut falls inside the currency record. Version 5, trip types 48, fuels 26, reserved 8,
    // countries 36 and the currency header 4 bring that record's start to byte 127, and it is 125
    // bytes long; the sections before it are whole.
    ecrisFichier(cheminParcours(), fichierAncien(QStringLiteral("4.3"), 2, 0).left(200));
    okPour(1); // the error report
    LireFichierParcours();
    ASSERT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_TRUE(Modal::shownPrompts().first().contains(QStringLiteral("LireFichierParcours")));
    // What was read so far stays, consistent.
    EXPECT_EQ(GLLesTypesParcours[1].nom.trimmed(), QStringLiteral("Type 1"));
    // Remembers that memory holds only part of the file, which makes the next write ask first.
    EXPECT_EQ(parcoursIncomplet, -1);

    const QByteArray abime = lisFichier(cheminParcours());
    // With No the damaged file must stay byte for byte, since it may still hold entries that
    // memory lacks.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    EcrireFichierParcours(); // quitting, for example
    EXPECT_EQ(lisFichier(cheminParcours()), abime);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(cheminParcours()));

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    EcrireFichierParcours();
    EXPECT_EQ(lisFichier(cheminParcours()).left(5), QByteArray("4.4  "));
    // Once the user has agreed and the file is whole again, later writes need not ask.
    EXPECT_EQ(parcoursIncomplet, 0);
}

TEST_F(ReferenceTest, PaysAuDelaDuTrentiemeSignales)
{
    QByteArray bytes = fichierAncien(QStringLiteral("4.4"), 1, 0);
    // Put 31 countries in place of the one: France, then 30 without a map.
    QByteArray pays;
    QBuffer buffer(&pays);
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter out(buffer);
    out.writeInteger(32);
    out.writeInteger(31);
    for (int16_t k = 1; k <= 31; ++k) {
        out.writeInteger(k);
        out.writeFixedText(k == 1 ? QStringLiteral("France") : QStringLiteral("Pays %1").arg(k), 30);
    }
    // Start of the country section: version 5, trip types 4 + 22, fuels 4 + 22 and reserved 8 make
    // 65. The 36 bytes there, a header and one country, give way to a header and 31 countries, 996
    // bytes.
    const int debut = 5 + 4 + 22 + 4 + 22 + 8;
    bytes.replace(debut, 4 + 32, pays);
    // The place is counted from the end, so the longer country section does not shift it.
    bytes.insert(bytes.size() - 2, QByteArray(4, '\0')); // the 4.4 reserved block is 304 bytes
    ecrisFichier(cheminParcours(), bytes);
    okPour(1 + 1); // one box for the missing maps of slots 2 to 30, then the countries left out
    LireFichierParcours();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("31")));
    // The list has 30 slots: country 31 is left out and named in the message, and the rest of the
    // file is still read.
    EXPECT_EQ(NombrePays(), 30);
    EXPECT_EQ(GLLesPays[30].nom.trimmed(), QStringLiteral("Pays 30"));
}

TEST_F(ReferenceTest, CrypterChaineDansLesDeuxSens)
{
    // Each letter moves up by three and the order is reversed: abc becomes def, then fed. A second
    // argument of -1 or 1 scrambles, and 0 undoes it.
    EXPECT_EQ(CrypterChaine(QStringLiteral("abc"), -1), QStringLiteral("fed"));
    EXPECT_EQ(CrypterChaine(QStringLiteral("fed"), 0), QStringLiteral("abc"));
    const QString longue = QString(255, QLatin1Char('z'));
    // Covers the empty text, accented letters, character 255 alone and a text of 255 characters;
    // the length must not change, as it is stored beside the text.
    for (const QString &texte : {QString(), QStringLiteral("Poste de Zoé"), QStringLiteral("ÿ"),
                                 QStringLiteral("/home/ÿves/é€.vkd"), longue}) {
        const QString brouille = CrypterChaine(texte, 1);
        EXPECT_EQ(brouille.size(), texte.size());
        EXPECT_EQ(CrypterChaine(brouille, 0), texte) << texte.toStdString();
    }
    // Character 255 scrambles like a code 0 would.
    EXPECT_EQ(crypterOctets(QByteArray("\xff", 1), 1), QByteArray("\x01", 1));
}

TEST_F(ReferenceTest, PremierDemarrageConstruitLesListes)
{
    // "France" has its shipped map; the three other countries have none,
    // told in one box.
    okPour(1);
    InitFichierParcours();
    const QString avis = Modal::shownPrompts().last();
    // The message is compared without regard to case, so just the file names matter here.
    for (const char *carte : {"France (DOM).dat", "Quebec.dat", "Suisse.dat"})
        EXPECT_TRUE(avis.contains(QString::fromLatin1(carte), Qt::CaseInsensitive)) << carte;
    ASSERT_TRUE(FichierParcoursExiste());
    // Run twice, on the lists just built and on the same lists read back from the file, so both
    // must agree to the last entry.
    const auto verifie = [] {
        EXPECT_EQ(NombreCarburants(), 4);
        EXPECT_EQ(GLProchainIdCarburant, 5);
        EXPECT_EQ(NombreTypesParcours(), 6);
        EXPECT_EQ(GLLesTypesParcours[4].nom.trimmed(), Msg(14));
        EXPECT_EQ(GLLesTypesParcours[6].id, 6);
        EXPECT_EQ(GLProchainIdTypeParcours, 7);
        EXPECT_EQ(NombrePays(), 4);
        EXPECT_EQ(GLLesPays[3].nom.trimmed(), QStringLiteral("Québec"));
        EXPECT_EQ(GLProchainIdPays, 5);
        EXPECT_EQ(NombreMonnaies(), 4);
        EXPECT_TRUE(GLLesMonnaies[2].url.isBlank());
        EXPECT_TRUE(GLLesMonnaies[4].url.trimmed().endsWith(QStringLiteral("/q?s=USDCHF=X")));
        // 45 cities and the blank row. Their ids run up to 45, so the next id is 46 as well.
        EXPECT_EQ(GLNbVilles, 46);
        EXPECT_EQ(GLProchainIdVille, 46);
        EXPECT_EQ(GLLesVilles[45].id, 45);
        // A new record's default place is a city of the default department.
        EXPECT_EQ(GLLesVilles[GLVilleDef].departement, GLDepartementDef);
        EXPECT_EQ(GLLesVilles[GLVilleDef].idPays, GLPaysDef);
        EXPECT_EQ(GLNbEntretiens, 45);
        EXPECT_EQ(GLLesEntretiens[43].libelle.trimmed(), Msg(470));
        // The last default kind has the largest int16_t as its id. The counter must not be derived
        // from it, or the next new kind could not be added.
        EXPECT_EQ(GLLesEntretiens[44].id, 32767);
        EXPECT_EQ(GLLesEntretiens[44].libelle.trimmed(), Msg(549));
        EXPECT_EQ(NombreCuves(), 0);
        EXPECT_EQ(GLNbOperationsCuve, 0);
        EXPECT_EQ(GLNbOuvertures, 0);
        // The cities' departments are positions in their country's map.
        const tVille &caen = GLLesVilles[IndexVille(QStringLiteral("Caen"), 14, 1)];
        EXPECT_EQ(GLLesPays[1].departements[caen.departement].trimmed(), QStringLiteral("Calvados"));
        for (int row = 1; row <= 45; ++row) {
            EXPECT_GE(GLLesVilles[row].departement, 4);
            EXPECT_LE(GLLesVilles[row].departement, 91);
        }
    };
    verifie();
    EXPECT_FALSE(Msg(424).trimmed().isEmpty());

    // The next start reads it back as it stands, and does not tell the
    // missing maps again.
    resetRecordStore();
    // The number of boxes already shown, to prove that the second read adds none.
    const auto avant = Modal::shownPrompts().size();
    LireFichierParcours();
    EXPECT_EQ(Modal::shownPrompts().size(), avant);
    verifie();
    AjouteEntretien(QStringLiteral("Nouvelle nature"));
    // The new kind takes the row after the 44 defaults, but id 44: the ordinary ids stop at 43 and
    // the counter ignores 32767.
    EXPECT_EQ(GLLesEntretiens[45].id, 44);
}

TEST_F(ReferenceTest, GrilleDesCuvesRempliePendantLaLecture)
{
    GLLesCuves[1] = tCuve{1, QStringLiteral("Cuve"), 1, 1000, 100, 500};
    GLLesOperationsCuve.assign(4, tOperationCuve{});
    GLNbOperationsCuve = 3;
    for (int i = 0; i < 3; ++i)
        GLLesOperationsCuve[i].idCuve = 1;
    // An empty trip-type list would be given the defaults on reading, so the list has an entry.
    GLLesTypesParcours[1] = libelle20(1, QStringLiteral("Route"));
    GLLesCarburants[1] = libelle20(1, QStringLiteral("Gazole"));
    GLLesMonnaies[1].id = 1;
    GLLesMonnaies[1].nom = QStringLiteral("Euro");
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    EcrireFichierParcours();
    resetRecordStore();

    QStringList appels;
    mainWindowLink.prepareGrilleCuve = [&](int16_t n) { appels << QStringLiteral("prepare %1").arg(n); };
    // Reads the operation from the store during the call, which works only if the reader has put
    // it there before asking for its grid row.
    mainWindowLink.rempliLigneGrilleCuve = [&](int op, int row) {
        appels << QStringLiteral("ligne %1 %2 %3").arg(op).arg(row).arg(GLLesOperationsCuve[op].idCuve);
    };
    mainWindowLink.montreGrilleCuve = [&](int16_t n) { appels << QStringLiteral("montre %1").arg(n); };
    LireFichierParcours();
    // The grid is prepared once with the count, filled row by row in file order, and shown after
    // the last row.
    EXPECT_EQ(appels,
              (QStringList{QStringLiteral("prepare 3"), QStringLiteral("ligne 0 0 1"), QStringLiteral("ligne 1 1 1"),
                           QStringLiteral("ligne 2 2 1"), QStringLiteral("montre 3")}));
}

TEST_F(ReferenceTest, EcritureDansUnDossierAbsentSignalee)
{
    // The folder is not created, so the file cannot be opened for writing.
    GLCheminParcoursDat = dossierTest() + QStringLiteral("/absent");
    GLParcoursModifie = -1;
    okPour(1);
    EcrireFichierParcours();
    // The flag stays set after a failed write, so the changes still count as unsaved and a later
    // write can store them.
    EXPECT_EQ(GLParcoursModifie, -1);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(GLCheminParcoursDat));
    EXPECT_FALSE(FichierParcoursExiste());
}

TEST_F(ReferenceTest, ApresUneRestaurationRienNEstEcrit)
{
    // The restored file is in place; the lists in memory differ from it.
    GLLesPays[1].id = 1;
    GLLesPays[1].nom = QStringLiteral("France");
    // This write makes the file that plays the restored one; the name changed afterwards makes
    // memory differ from it.
    EcrireFichierParcours();
    const QByteArray restaure = lisFichier(cheminParcours());
    ASSERT_FALSE(restaure.isEmpty());
    GLLesPays[1].nom = QStringLiteral("Belgique");
    // With this flag set the write does nothing. Otherwise the lists still in memory, from before
    // the restoration, would replace the restored file.
    GLRestaurationFaite = -1;
    GLParcoursModifie = -1;
    EcrireFichierParcours();
    EXPECT_EQ(lisFichier(cheminParcours()), restaure);
    // Still to write at the next start.
    EXPECT_EQ(GLParcoursModifie, -1);
}

TEST_F(ReferenceTest, DossierDuFichierDeReference)
{
    // The program folder and the per-user folder both mean the per-user copy.
    for (const QString &dossier : {QString(), Paths::programFolder(), Paths::userDataFolder()}) {
        GLCheminParcoursDat = dossier;
        EXPECT_TRUE(dossierParcoursParDefaut());
        // Even when the program folder is the one set, writing goes to the per-user copy.
        EXPECT_EQ(CheminEcritureParcours(), cheminParcours());
    }
    // Until the user has a copy, the program folder's is read.
    GLCheminParcoursDat = Paths::programFolder();
    // No per-user copy exists in this test, so reading falls back on the program folder, while
    // writing would not.
    EXPECT_EQ(CheminLectureParcours(), Paths::programFolder() + QStringLiteral("/parcours.dat"));
    // A folder other than those two is taken as it is, for reading and writing alike, with no
    // fallback.
    GLCheminParcoursDat = dossierTest();
    EXPECT_EQ(CheminLectureParcours(), dossierTest() + QStringLiteral("/parcours.dat"));
    EXPECT_EQ(CheminEcritureParcours(), dossierTest() + QStringLiteral("/parcours.dat"));
}
