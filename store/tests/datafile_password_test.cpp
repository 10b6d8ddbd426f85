/*
 * Checks the password slots of a data file and the window that asks for them: which level a typed
 * text opens, how a check runs in the background, and how opening, saving and deleting depend on
 * the result. NiveauAccesPour maps a text to level 3, 2 or 1 for slot 1, 2 or 3, and to 0 when
 * nothing opens. The first tests call such functions directly, the next drive the window itself,
 * and the last go through charger, with a handler queued beforehand to type into the window it
 * opens.
 */
#include "DataFileFixture_test.h"

#include "platform/ZebButton6.h"
#include "store/frmAskPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>

namespace {

// Slots built from what a test says: "" empty, "L:text" legacy, "S:text" safe.
MotsDePasse emplacementsDe(std::initializer_list<const char *> forms)
{
    MotsDePasse m;
    int slot = 1;
    for (const char *form : forms) {
        const QString f = QString::fromUtf8(form);
        // Not const, because crypt_mdp pads the string it is given in place.
        QString text = f.mid(2);
        if (f.isEmpty())
            m[slot] = MotDePasseDefaut();
        else if (f.startsWith(QLatin1String("L:")))
            m[slot] = crypt_mdp(text);
        else
            m[slot] = FormeSureMotDePasse(text, 1000);
        ++slot;
    }
    return m;
}

// Types text into the password window and presses OK.
Modal::DialogHandler tape(const QString &text)
{
    // The text is captured by value: the handler runs later, when the window is shown, and by then
    // the caller's string may be gone.
    return [text](QDialog &d) { return tapeMotDePasse(static_cast<frmAskPassword &>(d), text); };
}

} // namespace

using MotDePasse = DataFileTest;

TEST_F(MotDePasse, LeMarqueurEtLeBrouillageAncien)
{
    const QString marqueur = MotDePasseDefaut();
    EXPECT_EQ(marqueur.size(), 20);
    EXPECT_EQ(ConstruitMotDePasseDefaut(), marqueur);
    QString court = QStringLiteral("abc");
    const QString brouille = crypt_mdp(court);
    // A short password is filled up to 20 characters with the tail of the marker, in the caller's
    // own string. A longer one, as below, keeps its 21 characters.
    EXPECT_EQ(court, QStringLiteral("abc") + marqueur.mid(3));
    EXPECT_EQ(brouille.size(), 20);
    EXPECT_NE(brouille, marqueur);
    QString encore = QStringLiteral("abc");
    EXPECT_EQ(crypt_mdp(encore), brouille);
    QString long21 = QString(21, QLatin1Char('x'));
    // With 20 characters of code 255, the first goes down to 235 (eb). The second would be 275 and
    // comes back as 20 (14), so the wrap takes off 255, not 256.
    EXPECT_EQ(crypt_mdp(long21).size(), 21);
    // Each code moves by the length: odd positions down, even ones up, within 0..255.
    QString vingt = QString(20, QChar(0xFF));
    EXPECT_EQ(Cp1252::encode(crypt_mdp(vingt)).toHex(), QByteArray("eb14eb14eb14eb14eb14eb14eb14eb14eb14eb14"));
}

TEST_F(MotDePasse, TableDesNiveaux)
{
    struct Cas
    {
        std::initializer_list<const char *> emplacements;
        const char *tape;
        int16_t niveau;
    };
    // In these rows a blank entry opens the first empty slot that comes after the last password:
    // slot 2, level 2, behind a password in slot 1; slot 3, level 1, behind one in slot 2. With a
    // password in slot 3 it opens nothing, and with no password at all it gives 3.
    for (const Cas &c : {
             Cas{{"L:tout", "", ""}, "", 2}, // blank: the empty user slot
             Cas{{"L:tout", "", ""}, "tout", 3},
             Cas{{"L:tout", "", ""}, "autre", 0},
             Cas{{"L:tout", "", ""}, " tout", 0}, // typed as is, not trimmed
             Cas{{"S:tout", "", ""}, "tout", 3},
             Cas{{"S:tout", "", ""}, "", 2},
             Cas{{"", "S:user", ""}, "", 1}, // a blank entry never outranks a password
             Cas{{"", "S:user", ""}, "user", 2},
             Cas{{"", "L:user", "L:lu"}, "", 0},
             Cas{{"", "L:user", "L:lu"}, "lu", 1},
             Cas{{"L:x", "", "S:x"}, "x", 3}, // the highest match wins
             Cas{{"", "", ""}, "", 3},
             Cas{{"", "", ""}, "x", 0},
         }) {
        const MotsDePasse m = emplacementsDe(c.emplacements);
        QList<int> legacy;
        EXPECT_EQ(NiveauAccesPour(m, QString::fromUtf8(c.tape), &legacy), c.niveau) << c.tape;
    }
    QList<int> legacy;
    // The list receives the slots that matched in the old form, even after slot 1 has opened. Slot
    // 2 matches as well but is already in the safe form, so only 1 and 3 are listed.
    NiveauAccesPour(emplacementsDe({"L:x", "S:x", "L:x"}), QStringLiteral("x"), &legacy);
    EXPECT_EQ(legacy, QList<int>({1, 3}));
}

// Slot 1 grants the most: tried first, the first slot that opens ends the
// costly derivations; only a password that opens nothing derives them all.
TEST_F(MotDePasse, LesDerivationsSArretentAuPremierEmplacementOuvert)
{
    const MotsDePasse m = emplacementsDe({"S:tout", "S:user", "S:lu"});
    struct Cas
    {
        const char *tape;
        int16_t niveau;
        int derivations;
    };
    for (const Cas c : {Cas{"tout", 3, 1}, Cas{"user", 2, 2}, Cas{"lu", 1, 3}, Cas{"faux", 0, 3}}) {
        // The counter is a running total, so each row counts from its own start. The slots were
        // built before this, which keeps their own derivations out of the count.
        const int avant = derivationsMotDePasse;
        EXPECT_EQ(NiveauAccesPour(m, QString::fromLatin1(c.tape)), c.niveau) << c.tape;
        EXPECT_EQ(derivationsMotDePasse - avant, c.derivations) << c.tape;
    }
}

// The check runs off the window's thread: the window says it is checking and
// takes no second OK meanwhile; a window closed before the answer takes none.
TEST_F(MotDePasse, LaFenetreVerifieSansSeFiger)
{
    // Without a call to setMotsDePasse the window checks against GLMotsDePasse and writes the
    // level to GLNiveauAcces.
    GLMotsDePasse = emplacementsDe({"S:tout", "", ""});
    GLNiveauAcces = 0;
    frmAskPassword fenetre;
    const QString libelle = fenetre.Label1->text();
    fenetre.txtMdp->setText(QStringLiteral("tout"));
    const int avant = derivationsMotDePasse;
    fenetre.cmdOK->click();
    ASSERT_TRUE(fenetre.verificationEnCours());
    EXPECT_EQ(fenetre.Label1->text(), Msg(728));
    EXPECT_FALSE(fenetre.cmdOK->isEnabled());
    EXPECT_FALSE(fenetre.txtMdp->isEnabled());
    EXPECT_TRUE(fenetre.cmdAnnuler->isEnabled());
    // Called directly because click() does nothing on a disabled button; the guard inside the
    // method is what is tried here.
    fenetre.cmdOK_Click(); // a second OK while checking: nothing more
    // Waiting this way keeps the event loop running, which the answer needs to reach the window. A
    // plain sleep would never see the check end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.verificationEnCours(); }, 60000));
    EXPECT_EQ(derivationsMotDePasse - avant, 1);
    EXPECT_EQ(GLNiveauAcces, 3);
    EXPECT_EQ(fenetre.result(), QDialog::Accepted);
    EXPECT_EQ(fenetre.Label1->text(), libelle);
    EXPECT_TRUE(fenetre.cmdOK->isEnabled());

    GLNiveauAcces = 0;
    auto *fermee = new frmAskPassword;
    fermee->txtMdp->setText(QStringLiteral("tout"));
    const int derivees = derivationsMotDePasse;
    fermee->cmdOK->click();
    delete fermee;
    // The count going up proves that the check ran to its end after the window was deleted, so the
    // level staying at 0 is not just a check that never took place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return derivationsMotDePasse == derivees + 1; }, 60000));
    QTest::qWait(100); // the answer, sent after the derivation, finds no window
    EXPECT_EQ(GLNiveauAcces, 0);
}

// Cancelled while its check runs, the window takes no answer from it: no
// "wrong password" box after the cancel, no level, no slot changed, still
// rejected. The answer is let in only after the cancel, as the user's click
// comes before the event loop hands it over.
TEST_F(MotDePasse, UneVerificationAnnuleeNeRepondPlus)
{
    // Each text would leave a trace if its answer got through: "faux" the box 706, "secret" a
    // level and a slot rewritten in the safe form.
    for (const char *tape : {"faux", "secret"}) {
        MotsDePasse emplacements = emplacementsDe({"L:secret", "", ""});
        const MotsDePasse avant = emplacements;
        int16_t niveau = 0;
        frmAskPassword fenetre;
        // The window keeps pointers to these two locals. They are declared before it and so
        // outlive it.
        fenetre.setMotsDePasse(&emplacements, &niveau);
        fenetre.txtMdp->setText(QString::fromLatin1(tape));
        fenetre.cmdOK->click();
        ASSERT_TRUE(fenetre.verificationEnCours());
        fenetre.cmdAnnuler->click();
        EXPECT_EQ(mainWindowLink.Tag, QStringLiteral("STOP_LOAD"));
        mainWindowLink.Tag.clear();
        // waitForDone lets the derivation finish without running the event loop; sendPostedEvents
        // then delivers the answer it queued. In the other order the answer could arrive after the
        // checks below.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(Modal::shownPrompts().contains(Msg(706))) << tape;
        EXPECT_EQ(fenetre.result(), QDialog::Rejected) << tape;
        EXPECT_EQ(niveau, 0) << tape;
        EXPECT_EQ(emplacements, avant) << tape;
        EXPECT_FALSE(fenetre.verificationEnCours()) << tape;
        EXPECT_TRUE(fenetre.cmdOK->isEnabled()) << tape;
    }
}

TEST_F(MotDePasse, UnMotDePasseAncienTapeEstEnregistreSousLaFormeSure)
{
    MotsDePasse m = FichierAncien::vides();
    QString secret = QStringLiteral("secret");
    m[1] = crypt_mdp(secret);
    const QString path = chemin(QStringLiteral("Protege.vkd"));
    ecrit(path, FichierAncien(kVersionDonnees44).construit(m));
    QString panneau;
    mainWindowLink.panneauAcces = [&](const QString &text) { panneau = text; };

    Modal::queueHandler(QStringLiteral("frmAskPassword"), [](QDialog &d) {
        auto &fenetre = static_cast<frmAskPassword &>(d);
        // The wrong password brings up a box from inside the handler, so its answer is queued
        // before typing. Case counts: "Secret" fails, the window stays open and gives 0, and the
        // second entry succeeds.
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
        EXPECT_EQ(tapeMotDePasse(fenetre, QStringLiteral("Secret")), 0) << "a wrong password keeps the window open";
        return tapeMotDePasse(fenetre, QStringLiteral("secret"));
    });
    charger(path, 0);
    EXPECT_TRUE(Modal::shownPrompts().contains(Msg(706)));
    EXPECT_EQ(GLNiveauAcces, 3);
    EXPECT_EQ(panneau, Msg(719));
    // Typing the old password was enough to rewrite slot 1 in the safe form; the empty slots stay
    // empty.
    EXPECT_TRUE(MotDePasseSur(GLMotsDePasse[1]));
    EXPECT_TRUE(MotDePasseVide(GLMotsDePasse[2]));

    const QString nouveau = chemin(QStringLiteral("Nouveau.vkd"));
    sauver(nouveau);
    const ContenuFichierDonnees relu = lireFichierDonnees(octets(nouveau));
    EXPECT_TRUE(MotDePasseSur(relu.motsDePasse[1]));
    EXPECT_TRUE(MotDePasseVide(relu.motsDePasse[3]));

    resetRecordStore();
    // Opening the saved file with the same word shows that the rewritten slot still accepts it.
    Modal::queueHandler(QStringLiteral("frmAskPassword"), tape(QStringLiteral("secret")));
    charger(nouveau, 0);
    EXPECT_EQ(GLNiveauAcces, 3);
    EXPECT_EQ(GLNomBase, QStringLiteral("Nouveau.vkd"));

    // A blank entry opens the empty user slot.
    Modal::queueHandler(QStringLiteral("frmAskPassword"), tape(QString()));
    charger(nouveau, 0);
    EXPECT_EQ(GLNiveauAcces, 2);
    EXPECT_EQ(panneau, Msg(718));
}

TEST_F(MotDePasse, AnnulerLOuvertureVideLaBaseEtLaLectureSeuleEstAnnoncee)
{
    MotsDePasse m = FichierAncien::vides();
    QString lu = QStringLiteral("lu");
    m[3] = crypt_mdp(lu);
    QString tout = QStringLiteral("tout");
    m[1] = crypt_mdp(tout);
    const QString path = chemin(QStringLiteral("Protege.vkd"));
    ecrit(path, FichierAncien(kVersionDonnees44).construit(m));
    // The base is filled and named first, so that the emptiness checked after the cancel is the
    // work of charger. A cancelled merge, by contrast, keeps the open data.
    remplitBase();
    GLNomBase = QStringLiteral("Ouvert.vkd");

    Modal::queueHandler(QStringLiteral("frmAskPassword"), [](QDialog &d) {
        d.reject();
        return d.result();
    });
    okPour(1);
    charger(path, 0);
    EXPECT_EQ(dernierMessage(), Msg(705));
    EXPECT_EQ(GLNomBase, QStringLiteral("Vide"));
    EXPECT_EQ(GLNbPleins, 0);
    EXPECT_TRUE(GLLesVehicules[1].nom.isBlank());
    EXPECT_TRUE(mainWindowLink.Tag.isEmpty());

    Modal::queueHandler(QStringLiteral("frmAskPassword"), tape(QStringLiteral("lu")));
    okPour(1);
    charger(path, 0);
    EXPECT_EQ(dernierMessage(), Msg(709));
    EXPECT_EQ(GLNiveauAcces, 1);
    EXPECT_EQ(GLNomBase, QStringLiteral("Protege.vkd"));
    // The level stays with the file: this one opens without a password.
    okPour(1);
    // At level 1 the save is turned down with a box and no file appears. After the reset the same
    // call goes through.
    sauver(chemin(QStringLiteral("Libre.vkd")));
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("Libre.vkd"))));
    resetRecordStore();
    sauver(chemin(QStringLiteral("Libre.vkd")));
    // Put back to 1 by hand, so that the 0 at the end can only come from opening a file that has
    // no password.
    GLNiveauAcces = 1;
    charger(chemin(QStringLiteral("Libre.vkd")), 0);
    EXPECT_EQ(GLNiveauAcces, 0);
}

TEST_F(MotDePasse, LaVerificationAvantSuppression)
{
    GLMotsDePasse = emplacementsDe({"S:tout", "L:user", ""});
    struct Cas
    {
        const char *tag;
        const char *tape;
        const char *reponse;
    };
    // The number in the Tag is the slot to delete. Its own password or that of a higher level
    // allows it, so "user" may delete 2 but not 1; there is no slot 9, so even "tout" is turned
    // down. Only the refusals show a box.
    for (const Cas c : {Cas{"DELETE 2", "user", "DELETE"}, Cas{"DELETE 2", "tout", "DELETE"},
                        Cas{"DELETE 1", "user", "CANCEL"}, Cas{"DELETE 9", "tout", "CANCEL"}}) {
        frmAskPassword fenetre;
        fenetre.Tag = QString::fromLatin1(c.tag);
        if (QByteArray(c.reponse) == "CANCEL")
            okPour(1);
        tapeMotDePasse(fenetre, QString::fromLatin1(c.tape));
        EXPECT_EQ(fenetre.TagOptions, QString::fromLatin1(c.reponse)) << c.tag << ' ' << c.tape;
    }
    frmAskPassword annule;
    annule.Tag = QStringLiteral("DELETE 1");
    // Cancelling a deletion answers through TagOptions alone; the STOP_LOAD that a cancelled
    // opening leaves in the main window's Tag must not appear.
    annule.cmdAnnuler_Click();
    EXPECT_EQ(annule.TagOptions, QStringLiteral("CANCEL"));
    EXPECT_TRUE(mainWindowLink.Tag.isEmpty());
    // Slot 2 was opened by "user" in the first row and is still in the old form: a check before
    // deletion rewrites nothing.
    EXPECT_TRUE(MotDePasseLegacy(GLMotsDePasse[2]));
}
