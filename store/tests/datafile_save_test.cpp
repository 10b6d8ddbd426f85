/*
 * Checks what sauver leaves behind when it refuses, fails or succeeds. BaseModifiee and GLNomBase
 * serve as witnesses: a save that did not happen must leave the modified mark at -1 and the open
 * file's name as it was, while a successful one clears the mark and takes the new name. Answers to
 * message boxes are queued before the call that shows them.
 */
#include "DataFileFixture_test.h"

#include "store/Sauvegarde.h"

#include <QDir>

using Enregistrement = DataFileTest;

TEST_F(Enregistrement, LesRefusNEcriventRien)
{
    remplitBase();
    BaseModifiee = -1;
    // One refused save: the target, the access level and restored flag in force, and the message
    // expected.
    struct Cas
    {
        QString path;
        int16_t niveau;
        int16_t restauration;
        QString message;
    };
    const QString exemple = chemin(QStringLiteral("Cas1-2.vkd"));
    const QString autre = chemin(QStringLiteral("Autre.vkd"));
    // Each case meets one refusal: a network path, a sample's name, access level 1, and a file
    // marked as restored.
    for (const Cas &c :
         {Cas{QStringLiteral("\\\\serveur\\partage\\a.vkd"), 0, 0, Msg(852)}, Cas{exemple, 0, 0, Msg(707)},
          Cas{autre, 1, 0, Msg(709) + QStringLiteral("\r\n") + Msg(710)}, Cas{autre, 0, -1, Msg(668, autre)}}) {
        GLNiveauAcces = c.niveau;
        GLRestaurationFaite = c.restauration;
        // A restored file is not written over; Save As is declined here.
        GLFichiersRestaures = c.restauration ? QStringList{QDir::cleanPath(autre)} : QStringList{};
        if (c.restauration) {
            // The restored file is there: it must come out as it went in.
            ecrit(c.path, "restaure");
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
        } else if (!c.message.isEmpty())
            okPour(1);
        // The list of prompts grows across the cases, so each one is measured from its own
        // starting count.
        const qsizetype before = Modal::shownPrompts().size();
        sauver(c.path);
        EXPECT_EQ(Modal::shownPrompts().size(), before + (c.message.isEmpty() ? 0 : 1));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dernierMessage(), c.message);
        }
        EXPECT_EQ(BaseModifiee, -1);
        EXPECT_EQ(GLNomBase, QStringLiteral("Vide"));
        if (c.restauration) {
            EXPECT_EQ(octets(c.path), QByteArray("restaure"));
            // Removed so that the listing after the loop is empty unless a save wrote something.
            QFile::remove(c.path);
        }
    }
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Enregistrement, UnEchecGardeLAncienFichierEtLesModifications)
{
    remplitBase();
    const QString path = chemin(QStringLiteral("Voiture.vkd"));
    sauver(path);
    const QByteArray ancien = octets(path);
    ASSERT_FALSE(ancien.isEmpty());

    // A folder that cannot be made: its parent is a file.
    GLLesPleins[0].montant = 99;
    BaseModifiee = -1;
    // An ordinary file takes the name that the save below needs as a folder.
    ecrit(chemin(QStringLiteral("fichier.txt")), "x");
    okPour(1);
    sauver(chemin(QStringLiteral("fichier.txt/Voiture.vkd")));
    EXPECT_TRUE(dernierMessage().contains(QStringLiteral("PROC SAUVER"))) << dernierMessage().toStdString();
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture.vkd"));
    EXPECT_EQ(GLCheminBase, dossier.path());

    // A write that fails midway leaves the previous file whole.
    GLNbChamps = NbMaxChamps + 1;
    okPour(1);
    sauver(path);
    EXPECT_TRUE(dernierMessage().contains(QStringLiteral("9"))) << dernierMessage().toStdString();
    EXPECT_EQ(octets(path), ancien);
    EXPECT_EQ(BaseModifiee, -1);
    QStringList fichiers = QDir(dossier.path()).entryList(QDir::Files);
    // The sort is case-sensitive, so the capital V comes before the small f. Exactly two names
    // also means the failed save left no partial file in the listing.
    fichiers.sort();
    EXPECT_EQ(fichiers, QStringList({QStringLiteral("Voiture.vkd"), QStringLiteral("fichier.txt")}));

    // Back to the real number of fields, so the same path can be saved again.
    GLNbChamps = 2;
    sauver(path);
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_NE(octets(path), ancien);
}

TEST_F(Enregistrement, UnExempleSOuvreMaisSEnregistreSousUnAutreNom)
{
    remplitBase();
    const QString exemple = chemin(QStringLiteral("Exemple de consommation.vkd"));
    // Written directly, because sauver refuses a sample's name.
    ecrit(exemple, fichierCourant());
    okPour(1);
    charger(exemple, 0);
    EXPECT_EQ(dernierMessage(), Msg(707));
    EXPECT_EQ(GLNomBase, QStringLiteral("Exemple de consommation.vkd"));
    EXPECT_TRUE(EstFichierExemple(exemple));
    // The same name with a small first letter is not a sample: the match respects case.
    EXPECT_FALSE(EstFichierExemple(chemin(QStringLiteral("exemple de consommation.vkd"))));

    const QString autre = chemin(QStringLiteral("Mes pleins.vkd"));
    sauver(autre);
    EXPECT_EQ(GLNomBase, QStringLiteral("Mes pleins.vkd"));
    EXPECT_TRUE(QFile::exists(autre));
}
