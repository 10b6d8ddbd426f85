/*
 * Exercises the core's small helpers: reading and writing numbers and dates in the user's locale,
 * shortening and padding text, completing a combo box while the user types, and opening help,
 * button pictures and the calculator. Much of this works through process-wide state, such as the
 * UserLocale setting, GLPrefixeSaisi, GLHandleAide and GLCheminProgramme, so several tests save a
 * value, change it and put it back. Message boxes are answered from the Modal queue, which has to
 * be filled before the call that opens them; the list of shown prompts then tells whether a box
 * appeared.
 */
#include "core/CHelp.h"
#include "core/GLAPI.h"
#include "core/GLDate.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/Settings.h"
#include "platform/HelpViewer.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "platform/ZebButton6.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Fixes the user locale to French and resets it afterwards, so that decimal commas, day order and
// month names do not hang on the machine's settings. A test may switch the locale in its body,
// since TearDown resets it in the end.
class FrenchLocale : public ::testing::Test
{
protected:
    void SetUp() override { UserLocale::set(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { UserLocale::reset(); }
};
} // namespace

TEST_F(FrenchLocale, MyValReadsEitherSeparatorUpToTheFirstOtherCharacter)
{
    struct Case
    {
        QString text;
        double value;
        bool numeric;
    };
    // Blanks and no-break spaces between digits are skipped, and the first comma or point is the
    // decimal one: "1.234,5" stops at its second separator and gives 1.234. A minus after the
    // digits ends the number like a letter would, so "5-" is 5. Text without a digit gives 0 and
    // is not numeric.
    const Case cases[] = {
        {"12,5", 12.5, true},
        {"12.5", 12.5, true},
        {"1 234,5", 1234.5, true},
        {"1\u00A0234,5", 1234.5, true},
        {"1.234,5", 1.234, true},
        {"12,5 €", 12.5, true},
        {"", 0, false},
        {"abc", 0, false},
        {"-5", -5, true},
        {"5-", 5, true},
        {"-", 0, false},
        {",5", 0.5, true},
        {"+3", 3, true},
        {"7 km", 7, true},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(MyVal(c.text), c.value) << c.text.toStdString();
        EXPECT_EQ(MyIsNumeric(c.text), c.numeric) << c.text.toStdString();
    }
    // Under an English locale the comma still reads as a decimal separator, not as a thousands
    // mark.
    UserLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(MyVal(QStringLiteral("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(MyVal(QStringLiteral("12.5")), 12.5);
    // An invalid QVariant comes back invalid instead of turning into 0.
    EXPECT_FALSE(MyVal(QVariant()).isValid());
    QVariant value(QStringLiteral("3,25"));
    // QVariant's own conversion cannot read a decimal comma, so the 3.25 below shows that
    // MyIsNumeric has put the number it read back into value.
    EXPECT_TRUE(MyIsNumeric(value));
    EXPECT_DOUBLE_EQ(value.toDouble(), 3.25);
}

// Figures worked out from readings keep every decimal a reading holds and
// lose only the noise of binary arithmetic.
TEST_F(FrenchLocale, TexteNombreCalculeKeepsRealDecimalsAndDropsNoise)
{
    struct Case
    {
        double value;
        const char *french;
        const char *english;
    };
    // In binary, 101234.5678 - 100000 carries stray digits far behind the fourth decimal, and the
    // text must stop at 1234,5678. No thousands separator is written, and a whole number such as
    // 1500 gets no decimal part.
    const Case cases[] = {
        {101234.5678 - 100000, "1234,5678", "1234.5678"},
        {12345.6789 * 3, "37037,0367", "37037.0367"},
        {101000.125 - 100000, "1000,125", "1000.125"},
        {100810.29 - 100000.47, "809,82", "809.82"},
        {-(0.1 + 0.2), "-0,3", "-0.3"},
        {1500, "1500", "1500"},
    };
    for (const Case &c : cases) {
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(texteNombreCalcule(c.value), QLatin1String(c.french)) << c.french;
        UserLocale::set(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(texteNombreCalcule(c.value), QLatin1String(c.english)) << c.english;
    }
    // Without a locale fixed: the separator the platform's own number text uses.
    UserLocale::reset();
    EXPECT_EQ(texteNombreCalcule(101234.5678 - 100000), VbFormat::str(1234.5678));
}

TEST_F(FrenchLocale, MyValRewritesABoxOnlyWhenANumberWasRead)
{
    QLineEdit box(QStringLiteral("3,50 km"));
    // The number read is written back in plain form: the unit, the closing zero and the grouping
    // blank go, and a point becomes the French comma.
    EXPECT_DOUBLE_EQ(MyVal(&box), 3.5);
    EXPECT_EQ(box.text(), QStringLiteral("3,5"));
    box.setText(QStringLiteral("1 234.50"));
    EXPECT_TRUE(MyIsNumeric(&box));
    EXPECT_EQ(box.text(), QStringLiteral("1234,5"));
    // Text that gives no number stays in the box as typed, so the user's entry is not lost.
    for (const QString &text : {QStringLiteral("abc"), QStringLiteral("-")}) {
        box.setText(text);
        EXPECT_FALSE(MyIsNumeric(&box));
        EXPECT_EQ(box.text(), text);
    }
}

TEST(GLString, SmallTextHelpers)
{
    QString symbol;
    // The symbol is passed by reference: a default-constructed one comes back as a blank, which
    // also replaces the CR LF pair. Blanks around the text are trimmed.
    EXPECT_EQ(GLSymboleRetourChariot(QStringLiteral("  un\r\ndeux  "), symbol), QStringLiteral("un deux"));
    EXPECT_EQ(symbol, QStringLiteral(" "));
    symbol = QStringLiteral("¶");
    // Only the CR LF pair is replaced; a lone line feed stays.
    EXPECT_EQ(GLSymboleRetourChariot(QStringLiteral("un\r\ndeux\ntrois"), symbol), QStringLiteral("un¶deux\ntrois"));
    // Three letters and 17 null characters make a field of 20, cut at the first null.
    EXPECT_EQ(CoupeNul(QStringLiteral("Nom") + QString(17, QChar(0))), QStringLiteral("Nom"));
    // Digits, points and commas stay; letters and blanks drop out.
    EXPECT_EQ(GLGardeChiffres(QStringLiteral("Version 4.4,1 b")), QStringLiteral("4.4,1"));
}

TEST(GLFichier, TexteAbregeKeepsExactlyNCharacters)
{
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
    struct Case
    {
        int length, n;
        QString expected;
    };
    // With n = 28 the three dots leave 25 characters, 12 from the start and 13 from the end; with
    // n = 27 the remaining 24 split evenly. A text of exactly n characters is shortened too: only
    // a shorter one comes back whole.
    const Case cases[] = {
        {27, 28, alphabet.left(27)},
        {28, 28, alphabet.left(12) + "..." + alphabet.mid(15, 13)},
        {40, 28, alphabet.left(12) + "..." + alphabet.right(13)},
        {40, 27, alphabet.left(12) + "..." + alphabet.right(12)},
    };
    for (const Case &c : cases) {
        const QString result = GLTexteAbrege(alphabet.left(c.length), static_cast<int16_t>(c.n));
        EXPECT_EQ(result, c.expected) << c.length << " " << c.n;
        // The condition holds just when length is below n, and the text then keeps its own length;
        // otherwise the result has n characters.
        EXPECT_EQ(result.size(), std::min(c.length, c.n) == c.length && c.length < c.n ? c.length : c.n);
    }
}

TEST(GLFichier, PadTexteToExactWidth)
{
    struct Case
    {
        QString text;
        int width, alignment;
        QString fill, expected;
    };
    // Alignment 0 keeps the text at the left, 1 at the right and 2 in the middle, where half the
    // padding is rounded to an even number in front: 3 blanks split into 2 and 1, but 5 into 2 and
    // 3. A text that is too long loses its end, its start or both sides, unless a fill is given:
    // then the field holds nothing but the fill's first character. An unknown alignment such as 7
    // leaves the text unpadded.
    const Case cases[] = {
        {"abc", 6, 2, "", "  abc "},  {"abc", 8, 2, "", "  abc   "}, {"abc", 5, 0, "", "abc  "},
        {"abc", 5, 1, "", "  abc"},   {"abc", 5, 7, "", "abc"},      {"abcdef", 4, 0, "*-", "****"},
        {"abcdef", 4, 0, "", "abcd"}, {"abcdef", 4, 1, "", "cdef"},  {"abcdef", 4, 2, "", "bcde"},
        {"abc", -2, 0, "", ""},
    };
    for (const Case &c : cases) {
        // GLPadTexte changes its argument as well as returning the result, so each case needs a
        // copy to work on.
        QString text = c.text;
        EXPECT_EQ(GLPadTexte(text, static_cast<int16_t>(c.width), c.alignment, c.fill), c.expected)
            << c.text.toStdString() << " " << c.width << " " << c.alignment;
        EXPECT_EQ(text, c.expected);
    }
}

TEST(GLFichier, AutoCompleteSelectsTheFirstItemOfThePrefix)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Berlin"), QStringLiteral("Bordeaux"), QStringLiteral("Bordeaux-Sud")});
    combo.setEditText(QStringLiteral("bor"));
    // The match ignores case and takes the first entry with the prefix, Bordeaux before
    // Bordeaux-Sud. The added letters are selected, so the next character typed replaces them.
    AutoCompleteCombo(82, 0, &combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Bordeaux"));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("deaux"));
    EXPECT_NE(combo.palette().color(QPalette::Base), QColor(255, 0, 0));

    combo.setEditText(QStringLiteral("borx"));
    // No entry starts with "borx": the text stays as typed and the background turns red.
    AutoCompleteCombo(88, 0, &combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("borx"));
    EXPECT_EQ(combo.palette().color(QPalette::Base), QColor(255, 0, 0));

    AutoCompleteCombo(39, 0, &combo); // an arrow changes nothing
    EXPECT_EQ(GLPrefixeSaisi, QStringLiteral("borx"));
    // Backspace works on the prefix remembered in GLPrefixeSaisi, not on the box's text: "borx"
    // loses its last letter, "bor" completes again and the red goes. The steps of this test
    // therefore depend on their order.
    AutoCompleteCombo(8, 0, &combo);
    EXPECT_EQ(GLPrefixeSaisi, QStringLiteral("bor"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Bordeaux"));
    EXPECT_NE(combo.palette().color(QPalette::Base), QColor(255, 0, 0));

    // The colours are those of a box taking input: switched off after a
    // completion, red or not, the box looks as disabled as any other.
    const QColor eteint = QApplication::palette(combo.lineEdit()).color(QPalette::Disabled, QPalette::Base);
    for (const QString &texte : {QStringLiteral("borx"), QStringLiteral("bor")}) {
        combo.setEditText(texte);
        AutoCompleteCombo(88, 0, &combo);
        EXPECT_EQ(combo.lineEdit()->palette().color(QPalette::Disabled, QPalette::Base), eteint) << texte.toStdString();
    }
}

TEST(GLFichier, ACompletionToAWholeEntryIsAChoiceUnlessAnArrowMoved)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Berlin"), QStringLiteral("Bordeaux"), QStringLiteral("Bordeaux-Sud")});
    combo.setEditText(QStringLiteral("ber"));
    // "ber" completes to the whole entry Berlin, which counts as a choice; "borx" below completes
    // to nothing and does not.
    EXPECT_TRUE(AutoCompleteChoisit(82, 0, &combo));
    combo.setEditText(QStringLiteral("borx"));
    EXPECT_FALSE(AutoCompleteChoisit(88, 0, &combo));
    combo.setCurrentIndex(1);
    // The box holds the whole entry Bordeaux, but an arrow key brought it there, so it is not yet
    // chosen.
    EXPECT_FALSE(AutoCompleteChoisit(40, 0, &combo));
}

// Tab, Shift+Tab or Ctrl+Tab bring the focus into a box with its whole text
// selected, and the key's release arrives there: passing through a box
// keeps its entry and is no choice.
TEST(GLFichier, PasserParUneListeNeChangeNiNeChoisitSonEntree)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Ain"), QStringLiteral("Rhône"), QStringLiteral("Savoie")});
    for (const int16_t touche : {9, 16, 17, 18}) {
        combo.setCurrentIndex(1);
        combo.lineEdit()->selectAll();
        EXPECT_FALSE(AutoCompleteChoisit(touche, 0, &combo)) << touche;
        EXPECT_EQ(combo.currentText(), QStringLiteral("Rhône")) << touche;
    }
}

TEST(GLFichier, FileTimesAndDivision)
{
    const QDateTime sunday(QDate(2024, 3, 10), QTime(8, 5, 9));
    // The clock time has to survive the trip through file time and back, since the record is
    // printed below as 08:05:09. SystemTime counts Sunday as day 0.
    const SystemTime record = GLFileTimeToSystemTime(fileTimeFromDateTime(sunday));
    EXPECT_EQ(record.wDayOfWeek, 0);
    // This test has no locale fixture, so it sets the locale and resets it itself.
    UserLocale::set(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(GLFormatDateFichier(record, 0), QStringLiteral("dimanche 10/03/2024 à 08:05:09"));
    EXPECT_EQ(GLFormatDateFichier(record, 1), QStringLiteral("dimanche 10/03/2024"));
    EXPECT_EQ(GLFormatDateFichier(record, 2), QStringLiteral("10/03/2024-08:05:09"));
    UserLocale::reset();
    EXPECT_EQ(GLDivisionArrondie(7, 3), 2);
    // 225 / 150 is 1.5 and gives 1: a half is not rounded up.
    EXPECT_EQ(GLDivisionArrondie(225, 150), 1);
    EXPECT_THROW(GLDivisionArrondie(1, 0), VbError);
    EXPECT_TRUE(ContientCaractere(QStringLiteral("a/b"), QStringLiteral("\\/:*?<>|\"")));
    EXPECT_FALSE(ContientCaractere(QStringLiteral("ab"), QStringLiteral("\\/:*?<>|\"")));
}

TEST(GLDate, NextAutomaticSaveAcrossMidnight)
{
    struct Case
    {
        int16_t minutes;
        QTime now;
        QString heure;
        int16_t passeMinuit;
    };
    // passeMinuit is -1 when the next save falls on the following day: 23:55 plus 10 minutes is
    // 00:05. The 546 minutes are 9 h 06, so 20:00 leads to 05:06. Milliseconds are dropped, as
    // 12:30:15.900 shows.
    const Case cases[] = {
        {10, QTime(23, 55, 0), "00:05:00", -1},
        {10, QTime(10, 0, 0), "10:10:00", 0},
        {0, QTime(12, 30, 15, 900), "12:30:15", 0},
        {546, QTime(20, 0, 0), "05:06:00", -1},
    };
    for (const Case &c : cases) {
        const tProchaineSauvegarde next = GLProchaineSauvegarde(c.minutes, c.now);
        EXPECT_EQ(GLSecondesEnHeure(GLHeureEnSecondes(next.heure)), c.heure) << c.minutes;
        EXPECT_EQ(next.passeMinuit, c.passeMinuit) << c.minutes;
    }
    try {
        // The interval in seconds has to fit a signed 16-bit number: 546 x 60 = 32760 stays below
        // the limit of 32767, while 547 x 60 = 32820 passes it.
        GLProchaineSauvegarde(547, QTime(1, 0));
        ADD_FAILURE() << "547 minutes overflow 16 bits";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), VbErr::kOverflow);
    }
    EXPECT_EQ(GLSecondesEnHeure(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(GLSecondesEnHeure(3661), QStringLiteral("01:01:01"));
    EXPECT_EQ(GLSecondesEnHeure(86399), QStringLiteral("23:59:59"));
    // Hours do not wrap at 24: 90000 / 3600 is 25.
    EXPECT_EQ(GLSecondesEnHeure(90000), QStringLiteral("25:00:00"));
}

TEST_F(FrenchLocale, MonthsAndDatesInTheUsersFormat)
{
    // Fills GLLesMois before the lookups below read it. Months count from 1, so entry 2 is
    // February.
    GLInitMois();
    EXPECT_EQ(GLLesMois[2].nbJours, 28);
    EXPECT_EQ(GLNumeroMois(GLLesMois[4].nom), 4);
    // The lookup minds case and answers 0 for a name it does not find.
    EXPECT_EQ(GLNumeroMois(GLLesMois[4].nom.toUpper()), 0);
    // With true the call counts the days left in the month: 30 - 15 = 15 for 15 April, the same
    // figure as the day itself. For 29 February 2024 it gives 0, not the -1 that the table's 28
    // days would lead to.
    EXPECT_EQ(GLCalculNbJour(Ole::fromDate(QDate(2023, 4, 15)), false), 15);
    EXPECT_EQ(GLCalculNbJour(Ole::fromDate(QDate(2023, 4, 15)), true), 15);
    EXPECT_EQ(GLCalculNbJour(Ole::fromDate(QDate(2024, 2, 29)), true), 0);

    const OleDate date = Ole::fromDate(QDate(2024, 7, 4));
    const int16_t saved = GLCurrentFormatDate;
    const std::pair<int16_t, QString> formats[] = {
        {1, "04 juillet 2024"}, {2, "04 juil. 2024"}, {3, "04/07/2024"}, {0, ""}, {4, ""}};
    // The format is a global that GLFormatDate reads, so the value found at the start is put back
    // after the loop.
    for (const auto &[format, expected] : formats) {
        GLCurrentFormatDate = format;
        EXPECT_EQ(GLFormatDate(date), expected) << format;
    }
    GLCurrentFormatDate = saved;
}

TEST(CHelp, MissingHelpOffersTheManualAndAnExistingOneOpensTheTopic)
{
    QTemporaryDir empty;
    GLHandleAide = 0;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    // The folder holds no help file, so a box asks instead; the answer No opens nothing and leaves
    // the handle at 0.
    CHelp().Show(empty.path() + QStringLiteral("/Odomia.chm"), QString(), 10014);
    EXPECT_EQ(GLHandleAide, 0);
    EXPECT_EQ(Modal::shownPrompts().size(), 1);

    CHelp().Show(FichierAideProgramme(), QString(), 10014);
    ASSERT_NE(GLHandleAide, 0);
    EXPECT_TRUE(HelpViewer::shownSource(GLHandleAide).path().endsWith(QStringLiteral("/aide/plein.html")));
    // The next call opens another window and overwrites GLHandleAide, so the first handle is kept
    // here to close both windows at the end.
    const int32_t first = GLHandleAide;
    CHelp().Show(FichierAideProgramme(), QStringLiteral("fenetre"));
    EXPECT_NE(GLHandleAide, first);
    EXPECT_TRUE(HelpViewer::shownSource(GLHandleAide).fragment().isEmpty());
    EXPECT_TRUE(HelpViewer::shownSource(GLHandleAide).path().endsWith(QStringLiteral("/Odomia.html")));
    HelpViewer::closeWindow(first);
    HelpViewer::closeWindow(GLHandleAide);
}

TEST(GLString, LengthWarningWhileTheTextIsTooLong)
{
    QLineEdit box(QString(30, u'a'));
    // Exactly 30 characters are still within the limit.
    VerifieLongueur(65, &box, 30);
    box.setText(QString(31, u'a'));
    // The text is now one character too long, but an arrow or Enter brings no warning, so no
    // answer is queued yet.
    VerifieLongueur(37, &box, 30);
    VerifieLongueur(13, &box, 30);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    VerifieLongueur(65, &box, 30);
    ASSERT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_TRUE(Modal::shownPrompts().first().contains(QStringLiteral("30")));
    // The warning leaves the text alone: all 31 characters remain.
    EXPECT_EQ(box.text().size(), 31);
}

TEST(GLFichier, ButtonPicturesFromTheCommonFolder)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("langages/common"));
    const QString common = folder.path() + QStringLiteral("/langages/common/");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // PNG data under a .gif name: the picture has to load although its extension names another
    // format.
    ASSERT_TRUE(image.save(common + QStringLiteral("oui.gif"), "PNG"));
    QFile bad(common + QStringLiteral("non.gif"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("pas une image");
    bad.close();
    const QString saved = GLCheminProgramme;
    GLCheminProgramme = folder.path();

    ZebButton6 withPicture(QStringLiteral("OK"));
    // A picture loaded from a file takes the caption's place. There is no second file for
    // OverPicture, which stays null.
    ChargeImageBouton(&withPicture, QStringLiteral("oui"));
    EXPECT_TRUE(withPicture.Caption().isEmpty());
    EXPECT_FALSE(withPicture.Picture().isNull());
    EXPECT_TRUE(withPicture.OverPicture().isNull());

    ZebButton6 missing(QStringLiteral("Modifier"));
    ChargeImageBouton(&missing, QStringLiteral("modifier"));
    EXPECT_EQ(missing.Caption(), QStringLiteral("Modifier"));

    ZebButton6 broken(QStringLiteral("Non"));
    // A file that exists but holds no picture raises an error, whereas the missing file above just
    // leaves the caption.
    EXPECT_THROW(ChargeImageBouton(&broken, QStringLiteral("non")), VbError);
    GLCheminProgramme = saved;

    Modal::queueAnswer(QStringLiteral("Folder"), QString());
    EXPECT_EQ(GLChoisirDossier(nullptr), QString());
}

TEST(GLAPI, TheCalculatorStartsOnlyAsAProgramAndSaysSoOtherwise)
{
    const QString saved = GLCalculatrice;
    QTemporaryDir folder;
    const QString texte = folder.filePath(QStringLiteral("calc.txt"));
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // None of these can be started: no program set, an unknown name, a text file and a folder.
    // Each has to open exactly one box.
    for (const QString &programme : {QString(), QStringLiteral("pas-de-calculatrice-ici"), texte, folder.path()}) {
        GLCalculatrice = programme;
        // Drops answers left over from earlier, so that this round uses the one queued next.
        Modal::clearAnswers();
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        const auto avant = Modal::shownPrompts().size();
        LanceCalculatrice();
        EXPECT_EQ(Modal::shownPrompts().size(), avant + 1) << programme.toStdString();
    }
    // A program found on the path, the setting padded with blanks.
    GLCalculatrice = QStringLiteral(" true ");
    const auto avant = Modal::shownPrompts().size();
    // No answer is queued, because a program that starts opens no box.
    LanceCalculatrice();
    EXPECT_EQ(Modal::shownPrompts().size(), avant);
    GLCalculatrice = saved;
}

TEST_F(FrenchLocale, DateTextsAreDatesInTheUsersFormCommonNumericFormsOrTimesOfDay)
{
    // The right form is not enough: 31/02/2026 names a day that does not exist and 25:00 an hour
    // that does not. Blanks around the text are ignored and a two-digit year is accepted.
    const std::pair<QString, bool> cas[] = {
        {QStringLiteral("17/12/2026"), true}, {QStringLiteral(" 1/2/26 "), true}, {QStringLiteral("2026-12-17"), true},
        {QStringLiteral("17.12.2026"), true}, {QStringLiteral("08:30"), true},    {QStringLiteral("00:00:00"), true},
        {QStringLiteral("31/02/2026"), false}, {QStringLiteral("25:00"), false},  {QStringLiteral("demain"), false},
        {QStringLiteral("   "), false},        {QString(), false},
    };
    for (const auto &[texte, attendu] : cas)
        EXPECT_EQ(estDateTexte(texte), attendu) << texte.toStdString();
}
