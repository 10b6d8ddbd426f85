#include "core/Settings.h"
#include "core/Translate.h"
#include "mainwindow/frmBlocNote.h"
#include "platform/Modal.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BlocNote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        GLLastBlocNoteFile.clear();
    }
    void TearDown() override { GLLastBlocNoteFile.clear(); }

    QString chemin(const char *nom) const { return dossier.filePath(QString::fromLatin1(nom)); }
    static void ecris(const QString &path, const QByteArray &octets)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    static QByteArray lis(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dossier;
};

constexpr int kOui = 6;
constexpr int kNon = 7;
constexpr int kAnnuler = 2;

} // namespace

// A Windows-1252 file read and saved again keeps its bytes, line ends
// included, however often it is saved; the window remembers its path.
TEST_F(BlocNote, RoundTripKeepsTheBytes)
{
    const QByteArray octets("Plein \xE0 Lyon : 45,30 \x80\r\nPneus\xA0hiver\r\n\r\nfin");
    const QString fichier = chemin("notes - copie.txt");
    ecris(fichier, octets);
    GLLastBlocNoteFile = fichier;
    auto *f = new frmBlocNote;
    EXPECT_EQ(f->txtBlocNote->toPlainText().left(11), QStringLiteral("Plein à Lyo"));
    EXPECT_FALSE(f->TexteModifie);
    EXPECT_EQ(f->windowTitle(), Msg(613) + QStringLiteral(" - ") + fichier);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f->EnregistrerTexte());
        EXPECT_EQ(lis(fichier), octets) << i;
    }
    EXPECT_EQ(f->fichierCourant(), fichier);

    // Typed text goes out in Windows-1252 with the file's line ends.
    f->txtBlocNote->setPlainText(QStringLiteral("été\n€"));
    EXPECT_TRUE(f->TexteModifie);
    EXPECT_TRUE(f->EnregistrerTexte());
    EXPECT_EQ(lis(fichier), QByteArray("\xE9t\xE9\r\n\x80"));
    EXPECT_FALSE(f->TexteModifie);
    f->close();
    EXPECT_EQ(GLLastBlocNoteFile, fichier);
}

// A UTF-8 file shows its accents and is saved back in UTF-8; a new file is
// UTF-8, as other Linux programs expect.
TEST_F(BlocNote, Utf8FilesStayUtf8AndANewFileIsUtf8)
{
    const QString fichier = chemin("utf8.txt");
    ecris(fichier, QByteArray("pr\xC3\xA9vue\n"));
    GLLastBlocNoteFile = fichier;
    auto *f = new frmBlocNote;
    EXPECT_EQ(f->txtBlocNote->toPlainText(), QStringLiteral("prévue\n"));
    f->txtBlocNote->setPlainText(QStringLiteral("été €"));
    EXPECT_TRUE(f->EnregistrerTexte());
    EXPECT_EQ(lis(fichier), QStringLiteral("été €").toUtf8());

    f->NouveauTexte();
    f->txtBlocNote->setPlainText(QStringLiteral("à"));
    const QString nouveau = chemin("nouveau.txt");
    Modal::queueAnswer(QStringLiteral("SaveFile"), nouveau);
    EXPECT_TRUE(f->EnregistrerTexte());
    EXPECT_EQ(lis(nouveau), QByteArray("\xC3\xA0"));
    f->TexteModifie = false;
    f->close();
}

TEST_F(BlocNote, OpenRefusesFilesOverTheLimit)
{
    const QString juste = chemin("juste.txt");
    const QString trop = chemin("trop.txt");
    ecris(juste, QByteArray(frmBlocNote::kTailleMax, 'a'));
    ecris(trop, QByteArray(frmBlocNote::kTailleMax + 1, 'b'));
    auto *f = new frmBlocNote;
    Modal::queueAnswer(QStringLiteral("OpenFile"), trop);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f->OuvrirFichierTexte();
    EXPECT_TRUE(Modal::shownPrompts().last().contains(Msg(616)));
    EXPECT_TRUE(f->fichierCourant().isEmpty());
    Modal::queueAnswer(QStringLiteral("OpenFile"), juste);
    f->OuvrirFichierTexte();
    EXPECT_EQ(f->fichierCourant(), juste);
    EXPECT_EQ(f->txtBlocNote->toPlainText().size(), frmBlocNote::kTailleMax);
    f->close();
}

// Before a changed text is lost the user saves it, drops it or stays.
TEST_F(BlocNote, ChangedTextIsSavedDroppedOrKept)
{
    auto *f = new frmBlocNote;
    QPointer<frmBlocNote> garde(f);
    f->txtBlocNote->setPlainText(QStringLiteral("brouillon"));

    // New, Cancel: the text stays.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), kAnnuler);
    f->NouveauTexte();
    EXPECT_EQ(f->txtBlocNote->toPlainText(), QStringLiteral("brouillon"));

    // Closing, Yes, Save dialog cancelled: the window stays open with its text.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), kOui);
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    EXPECT_FALSE(f->close());
    ASSERT_TRUE(garde);
    EXPECT_TRUE(f->TexteModifie);

    // Closing, Yes, a name given: saved, then closed.
    const QString fichier = chemin("brouillon.txt");
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), kOui);
    Modal::queueAnswer(QStringLiteral("SaveFile"), fichier);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(lis(fichier), QByteArray("brouillon"));
    EXPECT_EQ(GLLastBlocNoteFile, fichier);

    // A new window reopens it; New, No: the changes are dropped.
    auto *g = new frmBlocNote;
    EXPECT_EQ(g->fichierCourant(), fichier);
    g->txtBlocNote->setPlainText(QStringLiteral("autre chose"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), kNon);
    g->NouveauTexte();
    EXPECT_TRUE(g->txtBlocNote->toPlainText().isEmpty());
    EXPECT_EQ(g->windowTitle(), Msg(613) + QStringLiteral(" - ") + Msg(614));
    EXPECT_EQ(GLLastBlocNoteFile, Msg(614));
    EXPECT_EQ(lis(fichier), QByteArray("brouillon"));
    EXPECT_TRUE(g->close());
}

// A remembered file deleted meanwhile is reported; the window keeps its
// name, and Save writes it again.
TEST_F(BlocNote, RememberedFileGoneIsWrittenAgain)
{
    const QString fichier = chemin("disparu.txt");
    GLLastBlocNoteFile = fichier;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    auto *f = new frmBlocNote;
    EXPECT_TRUE(Modal::shownPrompts().last().contains(fichier));
    EXPECT_EQ(f->fichierCourant(), fichier);
    f->txtBlocNote->setPlainText(QStringLiteral("retrouvé"));
    EXPECT_TRUE(f->EnregistrerTexte());
    // Written anew, it is a new file: UTF-8.
    EXPECT_EQ(lis(fichier), QStringLiteral("retrouvé").toUtf8());
    f->close();
}
