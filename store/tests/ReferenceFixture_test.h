#pragma once

// A clean record store with the reference file, map and backup state of a
// fresh start, in the test process's own per-user folders.

#include "StoreFixture_test.h"
#include "core/Settings.h"
#include "platform/BinaryIO.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "store/AccesBase.h"
#include "store/FichierParcours.h"
#include "store/ReferencesLink.h"
#include "store/Sauvegarde.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class ReferenceTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // A program folder of its own whose only map is France's, so that
        // these tests see the same countries whatever maps ship; the texts
        // are the real program folder's.
        m_programmeReel = Paths::programFolder();
        QDir(m_programme.path()).mkpath(QStringLiteral("cartes"));
        QFile::copy(m_programmeReel + QStringLiteral("/cartes/france.dat"),
                    m_programme.filePath(QStringLiteral("cartes/france.dat")));
        QFile::link(m_programmeReel + QStringLiteral("/langages"), m_programme.filePath(QStringLiteral("langages")));
        Paths::setProgramFolder(m_programme.path());
        resetFichierParcours();
        resetSauvegardes();
        referencesLink = ReferencesLink{};
        QDir(Paths::userDataFolder()).removeRecursively();
        // No missing map has been told yet.
        SettingsStore::deleteSection(QStringLiteral("Cartes"));
        GLCheminSauvegarde = m_dir.filePath(QStringLiteral("sauvegardes"));
        Backup = 1;
    }

    QString dossierTest() const { return m_dir.path(); }
    static QString cartesUtilisateur()
    {
        QDir().mkpath(Paths::userDataFolder() + QStringLiteral("/cartes"));
        return Paths::userDataFolder() + QStringLiteral("/cartes");
    }

    // Answers the next n boxes of the program with OK.
    static void okPour(int n)
    {
        for (int i = 0; i < n; ++i)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    }

    void TearDown() override
    {
        // The reference folder may name this test's own folder, gone after
        // it, as may the data file the test saved.
        resetFichierParcours();
        // The hooks a test set may name its own variables, gone by now.
        mainWindowLink = MainWindowLink{};
        libereBaseOuverte();
        Paths::setProgramFolder(m_programmeReel);
        StoreTest::TearDown();
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_programme;
    QString m_programmeReel;
};

// Where the reference file is written.
inline QString cheminParcours()
{
    return Paths::writableDataFile(QStringLiteral("parcours.dat"));
}

inline tLibelle20 libelle20(int16_t id, const QString &nom)
{
    tLibelle20 e;
    e.id = id;
    e.nom = nom;
    return e;
}

inline QByteArray lisFichier(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void ecrisFichier(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A complete map file: 6,635 bytes, the given departments from number 1.
inline QByteArray fichierCarte(const QString &nom, const QStringList &departements,
                               const QString &version = QStringLiteral("4.4"))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter out(buffer);
    out.writeFixedText(version, 5);
    out.writeFixedText(nom, 30);
    for (int d = 1; d <= kNbDepartements; ++d) {
        out.writeFixedText(d <= departements.size() ? departements[d - 1] : QString(), 30);
        out.writeSingle(120.0f * d);
        out.writeSingle(240.0f);
        out.writeInteger(d <= departements.size() ? 1 : 0);
        out.writeLong(d <= departements.size() ? static_cast<int32_t>(0x80000005u) : 0);
    }
    return bytes;
}
