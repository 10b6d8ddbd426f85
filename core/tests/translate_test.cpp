/*
 * Checks how texts are read from a language file and its supplement, cached, filled with arguments
 * and put on windows. The fixture writes both files to a temporary folder and points the program's
 * globals at them, so Msg, GMsg, LitLangue and TraduireFeuille read known texts. These calls share
 * the message cache GLLesMessages and the two unit flags, which the fixture clears before and
 * after each test. The unit words live in that same cache, so a test that expects miles or gallons
 * must call loadUnitWords first.
 */
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Cp1252.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A program folder of its own with a small language file and its supplement.
class LanguageFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("langages"));
        // Saved before the lines below overwrite them; TearDown gives them back to the other tests
        // of the program.
        savedProgramme = GLCheminProgramme;
        savedDossier = GLDossierLangue;
        GLCheminProgramme = folder.path();
        GLDossierLangue = QStringLiteral("essai");
        GLUniteDistanceKM = 0;
        GLUniteVolumeL = 0;
        // A text cached by an earlier test would otherwise be returned without a look at this
        // test's file.
        GLLesMessages.fill({});
        write(QStringLiteral("essai.lng"), mainFile());
        // Three cases for the supplement: m30 is empty in the main file, m31 has a text in both,
        // and m32 exists here alone. The section is in small letters here and in capitals in the
        // main file, so its case must not matter.
        write(QStringLiteral("essai_1.lng"),
              QStringLiteral("[msg]\nm30=du supplément\nm31=supplément\nm32=seul ici\n"));
    }

    void TearDown() override
    {
        GLCheminProgramme = savedProgramme;
        GLDossierLangue = savedDossier;
        GLUniteDistanceKM = 0;
        GLUniteVolumeL = 0;
        GLLesMessages.fill({});
    }

    // The two parameters let a test rewrite the file with other texts for m10 and m16 while the
    // rest stays the same. One arg() call fills the three markers in a single pass, so a marker
    // inside a value isn't filled in turn, and each %s stays for Msg to replace.
    static QString mainFile(const QString &m10 = QStringLiteral("un|deux"),
                            const QString &m16 = QStringLiteral("A %s et %s"))
    {
        return QStringLiteral("[LANGUAGE]\nlanguage=Essai\n"
                              "[MSG]\n"
                              "m0=zéro\n"
                              "m10=%1\n"
                              "m11=fin|\n"
                              "m12=_début\n"
                              "m13=fin_\n"
                              "m14=_\n"
                              "m15=__x__\n"
                              "m16=%2\n"
                              "m17=%s-%s-%s\n"
                              "M18 =   \"  entre guillemets  \"  \n"
                              "m20=Distance en km, 3 litres, 12 kilomètres, Kilométrage\n"
                              "m21=Trajet %s\n"
                              "m30=\n"
                              "m31=principal\n"
                              "m40=%3\n"
                              "m517=litres\nm518=gallons\nm519=km\nm520=mi\nm521=kilomètres\nm522=miles\n"
                              "m523=Kilométrage\nm524=Millage\n"
                              "[GMSG]\n"
                              "m1=Général %s en km\n"
                              "[frmTest]\n"
                              "frmTest.Caption=Fenêtre en km\n"
                              "lblA.Caption=Libellé A\n"
                              "lblB(2).Caption=Élément 2\n"
                              "lblC(4).Caption=Élément 4\n"
                              "lblC(4).ToolTipText=Bulle 4\n"
                              "cmdB.Caption=Valider en km\n"
                              "mnuQuitter.Caption=Quitter\n"
                              "[frmLangage]\n"
                              "lblUnite.Caption=En km\n"
                              "lblUnite.ToolTipText=Bulle en km\n")
            .arg(m10, m16, QString(300, u'x'));
    }

    // Texts are written here with plain line feeds and stored as Windows-1252 with CR LF, so the
    // accents in the expected results also check the decoding. An existing file of that name is
    // replaced.
    void write(const QString &name, const QString &text)
    {
        QString crlf = text;
        crlf.replace(u'\n', QStringLiteral("\r\n"));
        QFile file(folder.path() + QStringLiteral("/langages/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cp1252::encode(crlf));
    }

    // What the start-up does before the first message is needed.
    static void loadUnitWords()
    {
        // The words go in pairs, the metric one first: 517 litres and 518 gallons, 519 km and 520
        // mi, and so on to 524. LitLangue is called directly and its result stored in the cache.
        for (int n = 517; n <= 524; ++n)
            GLLesMessages[n] = LitLangue(QStringLiteral("MSG"), QStringLiteral("m%1").arg(n), QString());
    }

    QTemporaryDir folder;
    QString savedProgramme;
    QString savedDossier;
};

} // namespace

TEST_F(LanguageFile, TextRules)
{
    struct Case
    {
        int number;
        QString first, second, expected;
    };
    // A bar becomes a line end. One underscore at either end becomes a space, so "__x__" keeps its
    // inner two, and a lone "_" gives one space, not two. Quotes protect the spaces inside them.
    // An argument left out empties its %s, but a third %s has no argument and stays as written.
    // The third row for 16 follows one without arguments and must still get its "B". For 30 the
    // supplement fills in for an empty text, for 31 the main file wins.
    const Case cases[] = {
        {0, {}, {}, QStringLiteral("zéro")},
        {10, {}, {}, QStringLiteral("un\r\ndeux")},
        {11, {}, {}, QStringLiteral("fin\r\n")},
        {12, {}, {}, QStringLiteral(" début")},
        {13, {}, {}, QStringLiteral("fin ")},
        {14, {}, {}, QStringLiteral(" ")},
        {15, {}, {}, QStringLiteral(" _x_ ")},
        {16, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A B et C")},
        {16, {}, {}, QStringLiteral("A  et ")},
        {16, QStringLiteral("B"), {}, QStringLiteral("A B et ")},
        {17, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1-2-%s")},
        {18, {}, {}, QStringLiteral("  entre guillemets  ")},
        {30, {}, {}, QStringLiteral("du supplément")},
        {31, {}, {}, QStringLiteral("principal")},
        {32, {}, {}, QStringLiteral("seul ici")},
        {99, {}, {}, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Msg(c.number, c.first, c.second), c.expected) << c.number;
    // The file holds 300 characters for m40; a text is cut at 254.
    EXPECT_EQ(Msg(40).size(), 254);
    // The default text follows the same rules as one from the file: underscores, bar and argument
    // are all handled.
    EXPECT_EQ(
        LitLangue(QStringLiteral("MSG"), QStringLiteral("absent"), QStringLiteral("_a|b %s_"), QStringLiteral("x")),
        QStringLiteral(" a\r\nb x "));
    // The file has [LANGUAGE] and language=, the reverse of the case used here.
    EXPECT_EQ(LitLangue(QStringLiteral("language"), QStringLiteral("LANGUAGE"), QString()), QStringLiteral("Essai"));
}

TEST_F(LanguageFile, OnlyTextsWithoutArgumentsAreCached)
{
    EXPECT_EQ(Msg(10), QStringLiteral("un\r\ndeux"));
    EXPECT_EQ(Msg(16, QStringLiteral("B"), QStringLiteral("C")), QStringLiteral("A B et C"));
    // A text with arguments is not kept: the next caller may bring others.
    EXPECT_TRUE(GLLesMessages[16].isEmpty());
    write(QStringLiteral("essai.lng"), mainFile(QStringLiteral("changé"), QStringLiteral("Z %s")));
    // The file now says "changé", but the cache answers first. Message 16 below isn't cached and
    // shows the new file.
    EXPECT_EQ(Msg(10), QStringLiteral("un\r\ndeux"));
    EXPECT_EQ(Msg(16, QStringLiteral("B")), QStringLiteral("Z B"));
    // An empty text is read again next time.
    EXPECT_EQ(Msg(99), QString());
    EXPECT_TRUE(GLLesMessages[99].isEmpty());
}

TEST_F(LanguageFile, AFileReplacedOrRemovedIsReadAgain)
{
    EXPECT_EQ(Msg(16, QStringLiteral("B"), QStringLiteral("C")), QStringLiteral("A B et C"));
    // Same size, new content: the file's identity and time tell the change.
    write(QStringLiteral("essai.lng"), mainFile(QStringLiteral("un|deux"), QStringLiteral("Q %s et %s")));
    // "A" became "Q", so the length alone couldn't reveal the change.
    EXPECT_EQ(Msg(16, QStringLiteral("B"), QStringLiteral("C")), QStringLiteral("Q B et C"));
    QFile::remove(folder.path() + QStringLiteral("/langages/essai.lng"));
    EXPECT_EQ(Msg(16, QStringLiteral("B")), QString());
    // Message 31 hasn't been asked for yet in this test, so no cached "principal" hides the
    // supplement's text.
    EXPECT_EQ(Msg(31), QStringLiteral("supplément"));
    write(QStringLiteral("essai.lng"), mainFile());
    EXPECT_EQ(Msg(16, QStringLiteral("B")), QStringLiteral("A B et "));
}

TEST_F(LanguageFile, NumbersOutsideTheCacheRaiseError9)
{
    // One number past the end of the cache and one before its start. Msg must check both before it
    // uses the number as an index.
    for (int number : {901, -1}) {
        try {
            Msg(number);
            ADD_FAILURE() << number << " gave no error";
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), VbErr::kSubscriptOutOfRange);
        }
    }
}

TEST_F(LanguageFile, UnitWordsSwappedForMilesAndGallons)
{
    loadUnitWords();
    EXPECT_EQ(Msg(20), QStringLiteral("Distance en km, 3 litres, 12 kilomètres, Kilométrage"));
    // The cached text already has its metric words, so it must be emptied before the new units can
    // show. A change of units doesn't reach texts cached earlier.
    GLLesMessages[20].clear();
    GLUniteDistanceKM = 1;
    GLUniteVolumeL = 1;
    EXPECT_EQ(Msg(20), QStringLiteral("Distance en mi, 3 gallons, 12 miles, Millage"));
    // The swap comes after the arguments are put in, so the "km" brought by the argument changes
    // too. GMsg, below, leaves the units as they are.
    EXPECT_EQ(Msg(21, QStringLiteral("de 5 km")), QStringLiteral("Trajet de 5 mi"));
    EXPECT_EQ(GMsg(1, QStringLiteral("x")), QStringLiteral("Général x en km"));
    // Without unit words nothing is replaced.
    GLLesMessages.fill({});
    // Both unit flags are still 1, so the emptied cache entries alone stop the replacement.
    QString text = QStringLiteral("10 km");
    EXPECT_EQ(RemplaceUnites(text), QStringLiteral("10 km"));
}

TEST_F(LanguageFile, WindowTranslatesItselfByControlNames)
{
    loadUnitWords();
    GLUniteDistanceKM = 1;
    QWidget window;
    // The object name picks the section of the language file, here [frmTest]; the controls' names
    // pick the keys within it.
    window.setObjectName(QStringLiteral("frmTest"));
    window.setWindowTitle(QStringLiteral("design"));
    auto *lblA = new QLabel(QStringLiteral("a"), &window);
    lblA->setObjectName(QStringLiteral("lblA"));
    auto *element = new QLabel(QStringLiteral("b"), &window);
    element->setObjectName(QStringLiteral("lblB(2)"));
    auto *byProperty = new QLabel(QStringLiteral("c"), &window);
    byProperty->setObjectName(QStringLiteral("lblC"));
    // An index can come from the name, as in "lblB(2)", or from this property: "lblC" with 4 is
    // looked up as lblC(4).
    byProperty->setProperty("index", 4);
    auto *untranslated = new QLabel(QStringLiteral("reste en km"), &window);
    // The file has no entry for lblD: its own text stays, but the unit words in it are still
    // swapped.
    untranslated->setObjectName(QStringLiteral("lblD"));
    auto *cmdB = new ZebButton6(QStringLiteral("b"), &window);
    cmdB->setObjectName(QStringLiteral("cmdB"));
    auto *menu = new QAction(QStringLiteral("q"), &window);
    menu->setObjectName(QStringLiteral("mnuQuitter"));
    // A dialog owned by the window is a window of its own. Its label shares the name lblA, so a
    // search through all descendants would wrongly give it this window's text.
    auto *owned = new QWidget(&window, Qt::Dialog);
    owned->setObjectName(QStringLiteral("frmAutre"));
    auto *ownedLabel = new QLabel(QStringLiteral("en km"), owned);
    ownedLabel->setObjectName(QStringLiteral("lblA"));
    // A menu is a child of the window too, but unlike the dialog its actions belong to the window
    // and must be translated with it.
    auto *menuBar = new QMenu(&window);
    menuBar->setObjectName(QStringLiteral("mnuFichier"));
    auto *inMenu = new QAction(QStringLiteral("q"), menuBar);
    inMenu->setObjectName(QStringLiteral("mnuQuitter"));
    // Set around the one call; with reduced colours, the button must come out without its
    // gradient.
    GLCouleursReduites = -1;
    TraduireFeuille(&window);
    GLCouleursReduites = 0;

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fenêtre en mi"));
    EXPECT_EQ(lblA->text(), QStringLiteral("Libellé A"));
    EXPECT_EQ(element->text(), QStringLiteral("Élément 2"));
    EXPECT_EQ(byProperty->text(), QStringLiteral("Élément 4"));
    EXPECT_EQ(byProperty->toolTip(), QStringLiteral("Bulle 4"));
    EXPECT_EQ(untranslated->text(), QStringLiteral("reste en mi"));
    EXPECT_EQ(cmdB->text(), QStringLiteral("Valider en mi"));
    // The file has no tip for cmdB, so the button's translated caption serves as its tip.
    EXPECT_EQ(cmdB->toolTip(), QStringLiteral("Valider en mi"));
    EXPECT_FALSE(cmdB->GradientBackColor());
    EXPECT_EQ(menu->text(), QStringLiteral("Quitter"));
    EXPECT_EQ(inMenu->text(), QStringLiteral("Quitter"));
    EXPECT_EQ(ownedLabel->text(), QStringLiteral("en km"));

    // The language chooser keeps its captions' unit words; tips are swapped.
    QWidget chooser;
    chooser.setObjectName(QStringLiteral("frmLangage"));
    auto *lblUnite = new QLabel(&chooser);
    lblUnite->setObjectName(QStringLiteral("lblUnite"));
    // The unit flag and the words from the start of the test still hold, so the unchanged "km" in
    // the caption comes from the window's name and not from missing words.
    TraduireFeuille(&chooser);
    EXPECT_EQ(lblUnite->text(), QStringLiteral("En km"));
    EXPECT_EQ(lblUnite->toolTip(), QStringLiteral("Bulle en mi"));
}
