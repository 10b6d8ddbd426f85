/*
 * Drives the message box and what is built on it: the reports of GLAfficheErreur and GLFileErrors
 * and the cancel question of the progress window. OrvMesgBox turns a flags number into an icon,
 * buttons and the answers for Enter and Escape, shows frmORVMsgBox and leaves the answer in the
 * global GLReponseMsgBox. In place of a user, an answer or a handler is queued in Modal under the
 * form's name before the call; a handler gets the dialog, can inspect it and press keys, and
 * returns the result. As the answer is global, it has to be read before another box opens.
 */
#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "core/frmORVMsgBox.h"
#include "core/frmProgression.h"
#include "platform/Modal.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Asks isHidden() and not isVisible(), because the handler looks before the dialog is shown, when
// no child counts as visible yet. All five buttons must exist under these object names, since the
// result of the lookup is used unchecked.
QStringList shownButtons(QDialog &d)
{
    QStringList names;
    for (const char *name : {"cmdOK", "cmdOui", "cmdNon", "cmdAnnuler", "cmdModifier"})
        if (!d.findChild<ZebButton6 *>(QString::fromLatin1(name))->isHidden())
            names << QString::fromLatin1(name);
    return names;
}

// The names are joined without a separator, so two icons shown at once give a text that matches no
// expected name.
QString shownIcon(QDialog &d)
{
    QString icon;
    for (const char *name : {"picVbQuestion", "picVbInformation", "picVbExclamation", "picVbCritical"})
        if (!d.findChild<QLabel *>(QString::fromLatin1(name))->isHidden())
            icon += QString::fromLatin1(name);
    return icon;
}

// What one box showed. The handler writes here through a reference, so the object has to outlive
// the OrvMesgBox call.
struct Seen
{
    QString icon;
    QStringList buttons;
    QString title;
};

// Queues a handler that notes what the box shows and answers with a key.
void answerWithKey(Qt::Key key, Seen &seen)
{
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [key, &seen](QDialog &d) {
        seen = {shownIcon(d), shownButtons(d), d.windowTitle()};
        d.show();
        QTest::keyClick(&d, key);
        // The key has settled the result by now, and the handler passes it on as the box's answer.
        return d.result();
    });
}

} // namespace

TEST(OrvMesgBox, FlagsGiveIconButtonsDefaultAndEscape)
{
    struct Case
    {
        int16_t flags;
        QString icon;
        QStringList buttons;
        int16_t enter, escape;
    };
    // The flags add up an icon (16 critical, 32 question, 48 exclamation, 64 information) and a
    // set of buttons: 36 = 32 + 4 is a question with Oui and Non, and 38 = 32 + 6 has Modifier as
    // well, whose answer is 8. Enter gives the first button's answer and Escape the last one's,
    // which is OK again when it stands alone.
    const Case cases[] = {
        {36, "picVbQuestion", {"cmdOui", "cmdNon"}, 6, 7},
        {35, "picVbQuestion", {"cmdOui", "cmdNon", "cmdAnnuler"}, 6, 2},
        {38, "picVbQuestion", {"cmdOui", "cmdNon", "cmdModifier"}, 6, 8},
        {10, "", {"cmdOK"}, 1, 1},
        {17, "picVbCritical", {"cmdOK", "cmdAnnuler"}, 1, 2},
        {48, "picVbExclamation", {"cmdOK"}, 1, 1},
        {68, "picVbInformation", {"cmdOui", "cmdNon"}, 6, 7},
    };
    for (const Case &c : cases) {
        Seen seen;
        answerWithKey(Qt::Key_Escape, seen);
        OrvMesgBox(QStringLiteral("Question ?"), c.flags, QStringLiteral("Titre"));
        EXPECT_EQ(GLReponseMsgBox, c.escape) << c.flags;
        EXPECT_EQ(seen.icon, c.icon) << c.flags;
        EXPECT_EQ(seen.buttons, c.buttons) << c.flags;
        EXPECT_EQ(seen.title, QStringLiteral("Titre"));

        // Each queued handler serves one box, so the second key needs a handler and a call of its
        // own.
        answerWithKey(Qt::Key_Return, seen);
        OrvMesgBox(QStringLiteral("Question ?"), c.flags, QStringLiteral("Titre"));
        EXPECT_EQ(GLReponseMsgBox, c.enter) << c.flags;
    }
    EXPECT_EQ(Modal::shownPrompts().last(), QStringLiteral("Question ?"));
}

// A keyboard user who moves to another button with Tab and presses Enter
// gives that button's answer, not the default one: "Non" to a deletion
// deletes nothing.
TEST(OrvMesgBox, EnterOnTheFocusedButtonGivesItsAnswer)
{
    // Four cases focus a button other than the default; the last one focuses the default itself,
    // Oui.
    const struct
    {
        int16_t flags;
        const char *bouton;
        int16_t reponse;
    } cases[] = {
        {36, "cmdNon", 7}, {35, "cmdAnnuler", 2}, {38, "cmdModifier", 8}, {1, "cmdAnnuler", 2}, {36, "cmdOui", 6},
    };
    for (const auto &c : cases) {
        Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [&c](QDialog &d) {
            d.show();
            auto *bouton = d.findChild<ZebButton6 *>(QString::fromLatin1(c.bouton));
            bouton->setFocus();
            QTest::keyClick(bouton, Qt::Key_Return);
            return d.result();
        });
        OrvMesgBox(QStringLiteral("Supprimer ?"), c.flags, QStringLiteral("t"));
        EXPECT_EQ(GLReponseMsgBox, c.reponse) << c.flags << " " << c.bouton;
    }
}

TEST(OrvMesgBox, QueuedAnswerIsTheAnswerWhenABoxShowsIt)
{
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    OrvMesgBox(QStringLiteral("Supprimer ?"), 36, QStringLiteral("t"));
    // The queued answer arrives as the number of the matching button, 7 for Non.
    EXPECT_EQ(GLReponseMsgBox, 7);
    // An answer no shown button gives counts as Escape.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    // Flags 1 show OK and Annuler, so Yes fits neither and the result is Annuler's 2.
    OrvMesgBox(QStringLiteral("Enregistrer ?"), 1, QStringLiteral("t"));
    EXPECT_EQ(GLReponseMsgBox, 2);
}

TEST(OrvMesgBox, NarrowTextWidensTheWindowForItsButtons)
{
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [](QDialog &d) {
        auto *ok = d.findChild<ZebButton6 *>(QStringLiteral("cmdOK"));
        auto *annuler = d.findChild<ZebButton6 *>(QStringLiteral("cmdAnnuler"));
        // 2 x 1215 + 500 = 2930 twips: gaps of (2930 - 2430) / 3 = 167 twips.
        EXPECT_NEAR(ok->x(), px(167), 1);
        // The second button starts after two gaps and one button: 2 x 167 + 1215 = 1549 twips. One
        // pixel is allowed for rounding.
        EXPECT_NEAR(annuler->x(), px(2 * 167 + 1215), 1);
        return 1;
    });
    OrvMesgBox(QStringLiteral("Oui"), 1, QString());
}

// The longest line ends as far from the right edge as the icon starts from
// the left one, with or without an icon, whichever line is the longest.
TEST(OrvMesgBox, TheTextKeepsTheLeftMarginOnTheRight)
{
    const struct
    {
        int16_t flags;
        QString text;
    } cases[] = {
        {48, QStringLiteral("Le dossier de restauration n'existe pas.")},
        {36, QStringLiteral("Restaurer la sauvegarde Exemple.vkd (17/12/2026 23:26) ?\r\n\r\nCourt")},
        {0, QStringLiteral("Court\r\nUne ligne plus longue que la première, et que la dernière\r\nFin")},
    };
    for (const auto &c : cases) {
        Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [](QDialog &d) {
            auto &box = static_cast<frmORVMsgBox &>(d);
            const QString shown = box.lblMsg->text();
            // The label may be wider than its text, so the end comes from the measured text;
            // size() breaks at line feeds and returns the width of the longest line.
            const int fin = box.lblMsg->x() + box.lblMsg->fontMetrics().size(0, shown).width();
            // Without an icon the left margin is 240 twips; when one is shown, its own position
            // replaces this value below.
            int gauche = px(240);
            for (const QLabel *icone : {box.picVbQuestion, box.picVbExclamation})
                if (!icone->isHidden())
                    gauche = icone->x();
            EXPECT_NEAR(d.width() - fin, gauche, 1) << shown.toStdString();
            return 1;
        });
        OrvMesgBox(c.text, c.flags, QStringLiteral("Message"));
    }
}

TEST(OrvMesgBox, DelayKeepsButtonsDisabledUntilTheCountdownEnds)
{
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [](QDialog &d) {
        auto &box = static_cast<frmORVMsgBox &>(d);
        // A delay of 3 takes three ticks: after two the buttons are still disabled, and the third
        // enables them. Calling Timer_Timer directly spares the test the real wait.
        for (int tick = 0; tick < 2; ++tick) {
            box.Timer_Timer();
            EXPECT_FALSE(box.cmdOui->isEnabled());
            EXPECT_FALSE(box.cmdNon->isEnabled());
        }
        QTest::keyClick(&d, Qt::Key_Escape); // nothing while disabled
        EXPECT_EQ(d.result(), 0);
        box.Timer_Timer();
        EXPECT_TRUE(box.cmdOui->isEnabled());
        EXPECT_TRUE(box.cmdNon->isEnabled());
        box.cmdNon->click();
        return d.result();
    });
    OrvMesgBox(QStringLiteral("Attendre"), 4, QString(), 3);
    EXPECT_EQ(GLReponseMsgBox, 7);
}

TEST(OrvMesgBox, DontShowAgainWritesTheKeyAtOnce)
{
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [](QDialog &d) {
        auto &box = static_cast<frmORVMsgBox &>(d);
        EXPECT_FALSE(box.chkAfficher->isHidden());
        // Just above the buttons, clear of them.
        const int ecart = box.cmdOK->y() - box.chkAfficher->geometry().bottom() - 1;
        // bottom() is the last pixel row inside the check box, hence the 1 taken off above: with
        // bottom at 39 and the button at 40, the gap is 0 and the two touch without overlapping.
        EXPECT_GE(ecart, 0);
        EXPECT_LE(ecart, py(100));
        box.chkAfficher->click();
        // Read while the box is still open: ticking stores the key's own name under that key
        // without waiting for a button.
        EXPECT_EQ(SettingsStore::get(QStringLiteral("DialogBox"), QStringLiteral("initPrinter")),
                  QStringLiteral("initPrinter"));
        box.chkAfficher->click();
        box.cmdOK->click();
        return d.result();
    });
    OrvMesgBox(QStringLiteral("Imprimante"), 64, QString(), 0, QStringLiteral("initPrinter"));
    // Unticking empties the stored value but keeps the entry, otherwise the default "absent" would
    // come back.
    EXPECT_EQ(SettingsStore::get(QStringLiteral("DialogBox"), QStringLiteral("initPrinter"), QStringLiteral("absent")),
              QString());

    // Without a key there is nothing to store the choice under, so the check box stays hidden.
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [](QDialog &d) {
        EXPECT_TRUE(static_cast<frmORVMsgBox &>(d).chkAfficher->isHidden());
        return 1;
    });
    OrvMesgBox(QStringLiteral("Sans clé"), 64, QString());
}

TEST(OrvMesgBox, BoxAskedWhileAnotherIsOpenGetsItsOwnAnswer)
{
    int16_t inner = 0;
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [&inner](QDialog &d) {
        OrvMesgBox(QStringLiteral("Sauvegarde automatique ?"), 36, QString());
        // Copied at once, because the outer box puts its own answer in the same global when it
        // closes.
        inner = GLReponseMsgBox;
        static_cast<frmORVMsgBox &>(d).cmdAnnuler->click();
        return d.result();
    });
    // Queued second: the outer box takes the handler above, which leaves this Yes for the box
    // opened inside it.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    OrvMesgBox(QStringLiteral("Enregistrer ?"), 35, QString());
    EXPECT_EQ(inner, 6);
    EXPECT_EQ(GLReponseMsgBox, 2);
}

TEST(GLAfficheErreur, StandardReportUnderTheLabel)
{
    QString title;
    QString icon;
    QStringList buttons;
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [&](QDialog &d) {
        title = d.windowTitle();
        icon = shownIcon(d);
        buttons = shownButtons(d);
        return 1;
    });
    GLAfficheErreur(VbError(11), QStringLiteral("calcul_pas (Feuille frmStatistiques)"));
    EXPECT_EQ(Modal::shownPrompts().last(),
              QStringLiteral("Error 11 (Division par zéro)\r\ndans la procédure calcul_pas (Feuille frmStatistiques)"));
    EXPECT_EQ(title, QStringLiteral("Erreur rencontrée"));
    EXPECT_EQ(icon, QStringLiteral("picVbInformation"));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("cmdOK")});

    // No answer is queued for these two calls, as numbers of 0 or less are expected to open no
    // box.
    GLAfficheErreur(VbError(0), QStringLiteral("rien"));
    GLAfficheErreur(VbError(-3), QStringLiteral("rien"));
}

TEST(GLFileErrors, TextIconAndResultByErrorNumber)
{
    const QString name = QStringLiteral("/tmp/a.vkd PROC SAUVER");
    struct Case
    {
        int number;
        QString text, icon;
        QStringList buttons;
        Qt::Key key;
        int result;
    };
    // 58 comes twice because its question can go both ways: Enter gives Oui, 6, and Escape gives
    // Non, 7. 75 has the question icon but just an OK button. 70 uses the general text, made of
    // the number and its description.
    const Case cases[] = {
        {53, GMsg(1, name), "picVbCritical", {"cmdOK"}, Qt::Key_Return, 1},
        {58, GMsg(3, name), "picVbQuestion", {"cmdOui", "cmdNon"}, Qt::Key_Return, 6},
        {58, GMsg(3, name), "picVbQuestion", {"cmdOui", "cmdNon"}, Qt::Key_Escape, 7},
        {75, GMsg(4, name), "picVbQuestion", {"cmdOK"}, Qt::Key_Return, 1},
        {70, GMsg(5, "70", VbError::standardDescription(70)), "picVbCritical", {"cmdOK"}, Qt::Key_Escape, 1},
    };
    for (const Case &c : cases) {
        Seen seen;
        answerWithKey(c.key, seen);
        EXPECT_EQ(GLFileErrors(VbError(c.number), name), c.result) << c.number;
        EXPECT_EQ(Modal::shownPrompts().last(), c.text);
        // The expected texts come from GMsg too, so a message that lost its placeholder would
        // match itself above; this check makes sure that the name or the description is really in
        // it.
        EXPECT_TRUE(c.text.contains(c.number == 70 ? QStringLiteral("Permission refusée") : name))
            << c.text.toStdString();
        EXPECT_EQ(seen.icon, c.icon) << c.number;
        EXPECT_EQ(seen.buttons, c.buttons) << c.number;
        EXPECT_EQ(seen.title, GMsg(2));
    }
    // A cancelled operation and a negative number give 0 without a box, which the unchanged count
    // proves.
    const qsizetype shown = Modal::shownPrompts().size();
    EXPECT_EQ(GLFileErrors(VbError(VbErr::kCancel), name), 0);
    EXPECT_EQ(GLFileErrors(VbError(-1), name), 0);
    EXPECT_EQ(Modal::shownPrompts().size(), shown);
}

TEST(frmProgression, ConfirmedCancelSetsTheFlagUntilTheNextWindow)
{
    {
        frmProgression progression;
        EXPECT_EQ(GLAnnulerProgression, 0);
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
        // The click only asks: No leaves the flag at 0, and Yes below sets it to -1.
        progression.cmdAnnuler->click();
        EXPECT_EQ(GLAnnulerProgression, 0);
        EXPECT_EQ(Modal::shownPrompts().last(), Msg(672));
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
        progression.cmdAnnuler->click();
        EXPECT_EQ(GLAnnulerProgression, -1);
    }
    // Building a window clears the flag; a cancel confirmed in the previous one would otherwise
    // count for this one too.
    frmProgression next;
    EXPECT_EQ(GLAnnulerProgression, 0);
}
