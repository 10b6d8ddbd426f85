/*
 * Checks the language window against a temporary program folder, and Qt's own translations apart
 * from it. The fixture writes small language files and points GLCheminProgramme at them; the tests
 * then drive frmLangage and read the globals it changes. A language applies as soon as it is
 * chosen, while units wait for OK. Those globals outlive each window, so the order of the steps
 * within a test matters.
 */
#include "StartupFixture_test.h"
#include "app/frmLangage.h"
#include "core/CHelp.h"
#include "platform/Cp1252.h"
#include "platform/ZebButton6.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Writes text as a Windows-1252 file with CR LF line ends. Callers pass bare \n: "a\nb" is stored
// as "a\r\nb". The replacement works on a copy because replace() changes its string in place. A
// failed open ends this function only, not the test that called it.
void ecrit(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Cp1252::encode(QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
}

// A program folder with French, English, a supplement that names its own
// language and a file that names none.
class Langues : public Demarrage
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so that the program folder set at the end of this method is
        // the one that stays.
        Demarrage::SetUp();
        const QString langages = m_programme.path() + QStringLiteral("/langages");
        QDir().mkpath(langages);
        QFile::copy(Paths::programFolder() + QStringLiteral("/langages/francais.lng"),
                    langages + QStringLiteral("/francais.lng"));
        ecrit(langages + QStringLiteral("/english.lng"),
              QStringLiteral("[LANGUAGE]\nlanguage=English\n[AUTHOR]\nname=Jane Doe\nsiteMsg=Jane's page\n"
                             "[MSG]\nm517=litres (en)\n[frmLangage]\nfrmLangage.Caption=Choose your language\n"));
        ecrit(langages + QStringLiteral("/deutsch_1.lng"), QStringLiteral("[LANGUAGE]\nlanguage=Deutsch\n"));
        ecrit(langages + QStringLiteral("/brouillon.lng"), QStringLiteral("[MSG]\nm1=rien\n"));
        GLCheminProgramme = m_programme.path();
    }
    QTemporaryDir m_programme;
};

QStringList elements(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Selects the entry, then calls the handler directly. findText() gives -1 for a language not in
// the list, which would leave the box without a selection.
void choisit(frmLangage &f, const QString &langue)
{
    f.cboLangage->setCurrentIndex(f.cboLangage->findText(langue));
    f.cboLangage_Click();
}
} // namespace

TEST_F(Langues, TheChooserListsTheLanguageFilesAndAppliesAChoiceAtOnce)
{
    frmLangage f;
    // Four files give three entries: brouillon.lng has no [LANGUAGE] section.
    EXPECT_EQ(elements(f.cboLangage), (QStringList{"Deutsch", "English", "Français"}));
    EXPECT_EQ(f.cboLangage->currentText(), QStringLiteral("Français"));
    EXPECT_EQ(GLDossierLangue, QStringLiteral("francais"));
    EXPECT_FALSE(f.lblTraducteur->isVisibleTo(&f));

    // A marker in the message table: choosing the language already in use must not reload the
    // messages, so it survives.
    GLLesMessages[1] = QStringLiteral("en cache");
    choisit(f, QStringLiteral("Français"));
    EXPECT_EQ(GLLesMessages[1], QStringLiteral("en cache"));

    choisit(f, QStringLiteral("English"));
    EXPECT_EQ(GLLangage, QStringLiteral("English"));
    EXPECT_EQ(GLDossierLangue, QStringLiteral("english"));
    // english.lng defines no m1, so an empty entry proves that the old table was cleared and not
    // just overwritten.
    EXPECT_TRUE(GLLesMessages[1].isEmpty());
    EXPECT_EQ(GLLesMessages[517], QStringLiteral("litres (en)"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Choose your language"));
    EXPECT_TRUE(f.lblTraducteur->isVisibleTo(&f));
    EXPECT_EQ(f.lblTraducteur->text(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(f.lblSiteTraducteur->text(), QStringLiteral("Jane's page"));
    EXPECT_TRUE(appHelpFile.endsWith(QStringLiteral("/langages/english/Odomia.chm")));

    // A language whose file gives no author shows empty labels.
    choisit(f, QStringLiteral("Deutsch"));
    EXPECT_TRUE(f.lblTraducteur->isVisibleTo(&f));
    EXPECT_TRUE(f.lblTraducteur->text().isEmpty());
}

TEST_F(Langues, UnitsTakeEffectOnlyThroughOK)
{
    {
        // The inner block destroys the cancelled window before the next one is built.
        frmLangage f;
        f.optMille->setChecked(true);
        f.optGallon->setChecked(true);
        f.reject();
    }
    EXPECT_EQ(GLUniteDistanceKM, 0);
    EXPECT_EQ(GLUniteVolumeL, 0);
    frmLangage f;
    f.optMille->setChecked(true);
    f.optGallon->setChecked(true);
    f.show();
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    EXPECT_EQ(GLUniteDistanceKM, 1);
    EXPECT_EQ(GLUniteVolumeL, 1);
    // The window opens on the units in use.
    frmLangage suivante;
    // A new window can only know these choices from the globals that OK has just written.
    EXPECT_TRUE(suivante.optMille->isChecked());
    EXPECT_TRUE(suivante.optGallon->isChecked());
}

// Qt's own dialogs (open, save, print) speak the program's language.
TEST(TraductionQt, QtsDialogsSpeakTheProgramsLanguage)
{
    GLDossierLangue = QStringLiteral("francais");
    chargeTraductionQt();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Voir dans :"));
    // A language that names no Qt translation takes Qt's own back.
    GLDossierLangue = QStringLiteral("sans traduction");
    // The French translation must be withdrawn here, or "Annuler" would still come back.
    chargeTraductionQt();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Put back because the global is shared with the tests that run later.
    GLDossierLangue = QStringLiteral("francais");
}
