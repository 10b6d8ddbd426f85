// The automatic save copy of the one-second timer, on a clock of the test's.
#include "FenetreFixture_test.h"

#include "store/AccesBase.h"
#include "store/Fichier.h"
#include "store/FichierParcours.h"
#include "store/MotDePasse.h"
#include "store/Sauvegarde.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

class SauvegardeAutoTest : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        fenetre->horloge = [this] { return maintenant; };
        GLCheminBase = dossier.path();
        GLNomBase = QStringLiteral("d.vkd");
        AutoSave = 1;
        AutoSaveValue = 10;
        Backup = 1;
        GLNiveauAcces = 0;
        BaseModifiee = -1;
        MainWindowLink::call(mainWindowLink.updateTitre);
    }
    void TearDown() override
    {
        resetSauvegardes();
        AutoSave = 0;
        Backup = 1;
        FenetreTest::TearDown();
    }

    // The file is opened (its schedule starts) at that moment.
    void ouvertLe(const QDateTime &moment)
    {
        maintenant = moment;
        GLHeureProchaineSauvegarde = GLProchaineSauvegarde(AutoSaveValue, moment.time());
    }
    // Ticks at that moment; true when a copy was written.
    bool tic(const QDateTime &moment)
    {
        const size_t avant = sauvegardes.size();
        maintenant = moment;
        fenetre->Timer1_Timer();
        return sauvegardes.size() > avant;
    }

    QDateTime maintenant;
};

namespace {
QDateTime le(int jour, int h, int m, int s = 0)
{
    return QDateTime(QDate(2024, 6, jour), QTime(h, m, s));
}
} // namespace

TEST_F(SauvegardeAutoTest, CopieSousLeNomAutoSansSauvegardeCompressee)
{
    const QString titre = fenetre->windowTitle();
    ouvertLe(le(3, 14, 0));
    EXPECT_FALSE(tic(le(3, 14, 5)));
    EXPECT_FALSE(tic(le(3, 14, 10)));
    ASSERT_TRUE(tic(le(3, 14, 10, 1)));
    EXPECT_EQ(sauvegardes[0].chemin, dossier.filePath(QStringLiteral("d.auto")));
    EXPECT_EQ(sauvegardes[0].nomBase, QStringLiteral("d.auto"));
    EXPECT_EQ(sauvegardes[0].backup, 0);
    // The open file is still d.vkd, modified, titled as before.
    EXPECT_EQ(GLNomBase, QStringLiteral("d.vkd"));
    EXPECT_EQ(Backup, 1);
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(fenetre->windowTitle(), titre);
    // The next copy a whole period later.
    EXPECT_FALSE(tic(le(3, 14, 20, 1)));
    EXPECT_TRUE(tic(le(3, 14, 20, 2)));
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());

    // A manual save restarts the period and is a real one.
    fenetre->mnuEnregistrer_base_Click();
    EXPECT_EQ(sauvegardes.back().chemin, dossier.filePath(QStringLiteral("d.vkd")));
    EXPECT_EQ(sauvegardes.back().backup, 1);
}

TEST_F(SauvegardeAutoTest, EcheanceApresMinuitUneSeuleFois)
{
    ouvertLe(le(3, 23, 55));
    ASSERT_EQ(GLHeureProchaineSauvegarde.passeMinuit, -1);
    for (const QDateTime &t : {le(3, 23, 56), le(3, 23, 59, 59), le(4, 0, 0, 1), le(4, 0, 4, 59)})
        EXPECT_FALSE(tic(t)) << t.toString().toStdString();
    EXPECT_TRUE(tic(le(4, 0, 5, 1)));
    EXPECT_FALSE(tic(le(4, 0, 5, 2)));
    EXPECT_FALSE(tic(le(4, 0, 15, 1)));
    EXPECT_TRUE(tic(le(4, 0, 15, 2)));
    EXPECT_EQ(sauvegardes.size(), 2u);
}

TEST_F(SauvegardeAutoTest, FichiersQueLaSauvegardeRefuseraitSansMessage)
{
    GLNiveauAcces = 1;
    ouvertLe(le(3, 9, 0));
    EXPECT_FALSE(tic(le(3, 9, 10, 1)));
    // The period restarted: nothing is tried again at the next tick.
    EXPECT_FALSE(tic(le(3, 9, 10, 2)));
    GLNiveauAcces = 0;
    EXPECT_FALSE(tic(le(3, 9, 15)));
    EXPECT_TRUE(tic(le(3, 9, 20, 2)));

    // Nor a file opened read-only because another program holds it.
    GLLectureSeule = 1;
    EXPECT_FALSE(tic(le(3, 9, 30, 3)));
    GLLectureSeule = 0;

    GLNomBase = QStringLiteral("Exemple de consommation.vkd");
    EXPECT_FALSE(tic(le(3, 9, 40, 4)));
    GLNomBase = QStringLiteral("Vide");
    EXPECT_FALSE(tic(le(3, 10, 30)));

    // Switched off for hours and on again: the copy that fell due meanwhile
    // is written at once.
    GLNomBase = QStringLiteral("d.vkd");
    AutoSave = 0;
    EXPECT_FALSE(tic(le(3, 11, 0)));
    AutoSave = 1;
    EXPECT_TRUE(tic(le(3, 15, 0)));
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

TEST_F(SauvegardeAutoTest, PasDeCopiePendantUneBoiteDeMessage)
{
    ouvertLe(le(3, 9, 0));
    {
        QMessageBox boite(QMessageBox::Information, QStringLiteral("Message"), QStringLiteral("..."));
        boite.setModal(true);
        boite.show();
        EXPECT_FALSE(tic(le(3, 9, 10, 5)));
    }
    // Once the box is answered, the copy that was due is written.
    EXPECT_TRUE(tic(le(3, 9, 10, 6)));

    // A tick while the copy's own save waits for the user starts no second copy.
    int imbriquees = 0;
    effetSauvegarde = [&](const QString &) {
        if (imbriquees++ == 0)
            fenetre->Timer1_Timer();
    };
    maintenant = le(3, 9, 30);
    fenetre->Timer1_Timer();
    EXPECT_EQ(imbriquees, 1);
}

TEST_F(SauvegardeAutoTest, EtatDeLaBaseDansLaBarre)
{
    BaseModifiee = 0;
    AutoSave = 0;
    const QImage vert = fenetre->StatusBar1->panelPicture(4).toImage();
    fenetre->Timer1_Timer();
    EXPECT_EQ(fenetre->StatusBar1->panelPicture(4).toImage(), vert);
    GLParcoursModifie = -1;
    fenetre->Timer1_Timer();
    const QImage rouge = fenetre->StatusBar1->panelPicture(4).toImage();
    EXPECT_NE(rouge, vert);
    GLParcoursModifie = 0;
    fenetre->Timer1_Timer();
    EXPECT_EQ(fenetre->StatusBar1->panelPicture(4).toImage(), vert);
}

TEST_F(SauvegardeAutoTest, CopieEcriteParLaSauvegardeDuMagasin)
{
    InitMotDePasseDefaut();
    EcrireFichierParcours();
    const QString archives = dossier.filePath(QStringLiteral("archives"));
    ASSERT_TRUE(QDir().mkpath(archives));
    GLCheminSauvegarde = archives;
    fenetre->sauverFichier = [](const QString &chemin) { sauver(chemin); };
    donnees();
    BaseModifiee = -1;
    const QString titre = fenetre->windowTitle();

    ouvertLe(le(3, 14, 0));
    fenetre->Timer1_Timer();
    maintenant = le(3, 14, 10, 1);
    fenetre->Timer1_Timer();
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("d.auto"))));
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("d.vkd"))));
    EXPECT_TRUE(QDir(archives).isEmpty());
    EXPECT_EQ(GLNomBase, QStringLiteral("d.vkd"));
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(fenetre->windowTitle(), titre);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());

    // The save by hand writes the file and its backups.
    fenetre->mnuEnregistrer_base_Click();
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("d.vkd"))));
    EXPECT_EQ(BaseModifiee, 0);
    attendSauvegardes();
    EXPECT_FALSE(QDir(archives).isEmpty());
}
