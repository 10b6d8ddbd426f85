// A data file open in two places: the lock beside it, the file changed on
// disk before a save, a folder where nothing can be written.
#include "DataFileFixture_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSysInfo>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Where the program keeps the lock of a data file: hidden, beside it.
QString verrouDe(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

// Whether the lock of path is free for another program now.
bool libre(const QString &path)
{
    QLockFile essai(verrouDe(path));
    essai.setStaleLockTime(0);
    return essai.tryLock();
}

// A process number no process has: the kernel gives them below pid_max.
qint64 pidSansProcessus()
{
    QFile max(QStringLiteral("/proc/sys/kernel/pid_max"));
    bool ok = false;
    const qint64 pid = max.open(QIODevice::ReadOnly) ? max.readAll().trimmed().toLongLong(&ok) : 0;
    return ok ? pid : 4194304;
}

// The file permissions hold for this thread while one lives, also for root,
// who otherwise writes through them: root's override of them is set aside.
class DroitsAppliques
{
public:
    DroitsAppliques()
    {
        if (geteuid() != 0 || syscall(SYS_capget, &m_entete, m_avant) != 0)
            return;
        __user_cap_data_struct sans[2] = {m_avant[0], m_avant[1]};
        sans[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_change = syscall(SYS_capset, &m_entete, sans) == 0;
    }
    ~DroitsAppliques()
    {
        if (m_change)
            syscall(SYS_capset, &m_entete, m_avant);
    }
    // True when nothing can be created in dossier now.
    static bool protege(const QString &dossier)
    {
        QFile essai(dossier + QStringLiteral("/essai"));
        if (!essai.open(QIODevice::WriteOnly))
            return true;
        essai.remove();
        return false;
    }

private:
    __user_cap_header_struct m_entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_avant[2]{};
    bool m_change = false;
};

} // namespace

class AccesConcurrent : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        mainWindowLink.panneauAcces = [this](const QString &text) { panneau = text; };
    }

    // The data file of remplitBase, written as another program left it.
    QString fichierDonnees(const QString &path)
    {
        remplitBase();
        ecrit(path, fichierCourant());
        resetRecordStore();
        return path;
    }

    QString panneau;
};

TEST_F(AccesConcurrent, UnFichierTenuAilleursSOuvreEnLectureSeuleOuPasDuTout)
{
    const QString path = fichierDonnees(chemin(QStringLiteral("Voiture.vkd")));
    const QByteArray avant = octets(path);
    QLockFile autre(verrouDe(path));
    autre.setStaleLockTime(0);
    ASSERT_TRUE(autre.tryLock());

    // Declined: nothing is opened. The question says who holds it.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    charger(path, 0);
    const QString question = dernierMessage();
    EXPECT_TRUE(question.contains(path)) << question.toStdString();
    EXPECT_TRUE(question.contains(QSysInfo::machineHostName())) << question.toStdString();
    EXPECT_TRUE(question.contains(QString::number(QCoreApplication::applicationPid()))) << question.toStdString();
    EXPECT_EQ(GLNomBase, QStringLiteral("Vide"));
    EXPECT_EQ(GLNbPleins, 0);

    // Read-only: opened, and said so in the status bar.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    charger(path, 0);
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture.vkd"));
    EXPECT_EQ(GLNbPleins, 3);
    EXPECT_EQ(panneau, Msg(717));

    // Saving under its own name is refused; the other program's file stays.
    GLLesPleins[0].montant = 99;
    BaseModifiee = -1;
    okPour(1);
    sauver(path);
    EXPECT_EQ(dernierMessage(), Msg(529, path));
    EXPECT_EQ(octets(path), avant);
    EXPECT_EQ(BaseModifiee, -1);

    // Under another name it is saved, and that file is held now.
    const QString copie = chemin(QStringLiteral("Voiture 2.vkd"));
    sauver(copie);
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture 2.vkd"));
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_EQ(panneau, QString());
    EXPECT_FALSE(libre(copie));

    // A file held by another program is not written over by a Save As.
    okPour(1);
    sauver(path);
    EXPECT_TRUE(dernierMessage().startsWith(Msg(530, path, QString()).left(40))) << dernierMessage().toStdString();
    EXPECT_EQ(octets(path), avant);
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture 2.vkd"));
}

TEST_F(AccesConcurrent, LeVerrouVaQuandLaBaseSeFermeOuQuUneAutreSOuvre)
{
    const QString voiture = fichierDonnees(chemin(QStringLiteral("Voiture.vkd")));
    const QString moto = chemin(QStringLiteral("Moto.vkd"));
    QFile::copy(voiture, moto);
    charger(voiture, 0);
    EXPECT_FALSE(libre(voiture));
    // Opening it again keeps it, with no question.
    charger(voiture, 0);
    EXPECT_FALSE(libre(voiture));
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    // Merging a file reads it without holding it (its vehicles come renamed).
    okPour(2);
    charger(moto, -1);
    EXPECT_TRUE(libre(moto));
    charger(moto, 0);
    EXPECT_TRUE(libre(voiture));
    EXPECT_FALSE(libre(moto));
    NouvelleBase(0);
    EXPECT_TRUE(libre(moto));
    EXPECT_FALSE(QFileInfo::exists(verrouDe(moto)));
}

TEST_F(AccesConcurrent, UnVerrouAbandonneEstReprisCeluiDUnAutrePosteNon)
{
    const QString path = fichierDonnees(chemin(QStringLiteral("Voiture.vkd")));
    const auto verrou = [&](const QString &poste, const QByteArray &idPoste) {
        ecrit(verrouDe(path), QByteArray::number(pidSansProcessus()) + "\nOdomia\n" + poste.toUtf8() + '\n' + idPoste +
                                  '\n' + QSysInfo::bootUniqueId() + '\n');
    };

    // Left by a program that ended here without releasing it: taken over.
    verrou(QSysInfo::machineHostName(), QSysInfo::machineUniqueId());
    charger(path, 0);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture.vkd"));
    qint64 pid = 0;
    EXPECT_TRUE(QLockFile(verrouDe(path)).getLockInfo(&pid, nullptr, nullptr));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    NouvelleBase(0);

    // Held on another computer, whose processes cannot be seen from here.
    verrou(QStringLiteral("poste-de-paul"), "une-autre-machine");
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    charger(path, 0);
    EXPECT_TRUE(dernierMessage().contains(QStringLiteral("poste-de-paul"))) << dernierMessage().toStdString();
    EXPECT_EQ(GLNomBase, QStringLiteral("Vide"));
}

namespace {
// Another program writes the file as editors and sync tools do: a new copy
// put in its place. Written in place within the same clock tick as the
// save, with the same size, a change could not be told from the file's
// times; a new copy is always another file.
void remplacePar(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
}
} // namespace

TEST_F(AccesConcurrent, UnFichierChangeSurLeDisqueNEstRemplaceQueSurReponse)
{
    remplitBase();
    const QString path = chemin(QStringLiteral("Voiture.vkd"));
    sauver(path);
    const QByteArray autre = FichierAncien(kVersionDonneesCourante).construit();
    remplacePar(path, autre);
    GLLesPleins[0].montant = 12;
    BaseModifiee = -1;

    // Cancel: nothing is written.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Cancel);
    sauver(path);
    EXPECT_EQ(dernierMessage(), Msg(531, path));
    EXPECT_EQ(octets(path), autre);
    EXPECT_EQ(BaseModifiee, -1);

    // Another name: the file changed on disk stays as it is; the data go to
    // the new file, which becomes the open file. An existing one is replaced
    // only on the user's word.
    const QString copie = chemin(QStringLiteral("Voiture copie.vkd"));
    remplacePar(copie, "ancienne copie");
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    Modal::queueAnswer(QStringLiteral("SaveFile"), copie);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    sauver(path);
    EXPECT_EQ(Modal::lastFileDialogStart(), dossier.path());
    EXPECT_EQ(octets(path), autre);
    EXPECT_EQ(octets(copie), fichierCourant());
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture copie.vkd"));
    EXPECT_EQ(BaseModifiee, 0);

    // Replace: on the answer No, which Enter does not give.
    remplacePar(copie, autre);
    BaseModifiee = -1;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    sauver(copie);
    EXPECT_EQ(dernierMessage(), Msg(531, copie));
    EXPECT_EQ(octets(copie), fichierCourant());
    EXPECT_EQ(BaseModifiee, 0);

    // Read by another program, the file is the same; written again, even with
    // its own bytes, it is another one, and the user is asked.
    const auto questions = Modal::shownPrompts().size();
    EXPECT_FALSE(octets(copie).isEmpty());
    sauver(copie);
    EXPECT_EQ(Modal::shownPrompts().size(), questions);
    remplacePar(copie, octets(copie));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    sauver(copie);
    EXPECT_EQ(dernierMessage(), Msg(531, copie));
    EXPECT_EQ(Modal::shownPrompts().size(), questions + 1);

    // The automatic save copy is written as ever, whatever the file holds.
    remplacePar(copie, autre);
    const QString auto_ = chemin(QStringLiteral("Voiture copie.auto"));
    sauver(auto_);
    EXPECT_EQ(Modal::shownPrompts().size(), questions + 1);
    EXPECT_EQ(octets(auto_), fichierCourant());
    EXPECT_EQ(octets(copie), autre);
}

TEST_F(AccesConcurrent, UnDossierOuRienNeSEcritOuvreEnLectureSeuleEnDisantPourquoi)
{
    const QString cle = chemin(QStringLiteral("cle-usb"));
    ASSERT_TRUE(QDir().mkpath(cle));
    const QString path = fichierDonnees(cle + QStringLiteral("/Voiture.vkd"));
    const auto droits = QFile::permissions(cle);
    QFile::setPermissions(cle, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::ExeOther);
    struct Remet
    {
        QString dossier;
        QFileDevice::Permissions droits;
        ~Remet() { QFile::setPermissions(dossier, droits); }
    } remet{cle, droits};
    const DroitsAppliques appliques;
    if (!DroitsAppliques::protege(cle))
        GTEST_SKIP() << "folder permissions are not enforced for this process";

    okPour(1);
    charger(path, 0);
    EXPECT_EQ(dernierMessage(), Msg(528, path));
    EXPECT_EQ(GLNomBase, QStringLiteral("Voiture.vkd"));
    EXPECT_EQ(panneau, Msg(717));

    BaseModifiee = -1;
    okPour(1);
    sauver(path);
    EXPECT_EQ(dernierMessage(), Msg(529, path));
    EXPECT_EQ(BaseModifiee, -1);

    // Saved elsewhere, the data are held and saved as any file.
    const QString ailleurs = chemin(QStringLiteral("Voiture.vkd"));
    sauver(ailleurs);
    EXPECT_EQ(GLCheminBase, dossier.path());
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_EQ(panneau, QString());
    EXPECT_FALSE(libre(ailleurs));
}
