/*
 * Drives the vehicle chooser through its own handlers and checks the answer it leaves in the
 * caller's tag. A test puts the caller's name in Tag, calls Form_Activate, which shows one of the
 * two lists, selects rows and ends with the validate or cancel click. The multiple choice answers
 * with texts that each end in a bar. Copying an expense offers the single list and hands one text
 * over with no bar.
 */
#include "VehiculesFixture_test.h"

#include "core/Translate.h"
#include "vehicles/OuvertureVehicules.h"
#include "vehicles/frmCopier.h"

#include <QListWidget>

namespace {

// The caller as the chooser finds it: an open window of that name with a tag.
struct Appelant
{
    QDialog fenetre;
    explicit Appelant(const QString &nom, const QString &tag)
    {
        fenetre.setObjectName(nom);
        fenetre.setProperty("Tag", tag);
    }
    QString tag() const { return fenetre.property("Tag").toString(); }
};

void choisit(QListWidget *liste, const QStringList &textes)
{
    // Clicked in the reverse of list order: the answer keeps the list's order.
    for (qsizetype k = textes.size() - 1; k >= 0; --k)
        liste->findItems(textes[k], Qt::MatchExactly).front()->setSelected(true);
}

} // namespace

TEST_F(VehiculesTest, LeChoixMultipleRendChaqueVehiculeSuiviDUneBarreDansLOrdreDeLaListe)
{
    vehicule(1, 1, QStringLiteral("Zoé"), QStringLiteral("B-2"));
    tVehicule &vendu = vehicule(2, 2, QStringLiteral("Alpine"), QStringLiteral("A-1"));
    vendu.prixVente = 5000;
    vehicule(3, 3, QStringLiteral("mégane"), QStringLiteral("C-3"));

    Appelant appelant(QStringLiteral("frmVehicule"), QString());
    frmCopier choix;
    choix.Tag = QStringLiteral("frmVehicule");
    choix.Form_Activate();
    EXPECT_TRUE(choix.lstVehicule->isHidden());
    EXPECT_FALSE(choix.lstVehicule2->isHidden());
    ASSERT_EQ(choix.lstVehicule2->count(), 3) << "sold vehicles are offered too";
    // By character code a capital Z comes before a small m, so a case-sensitive sort would put Zoé
    // at index 1.
    EXPECT_EQ(choix.lstVehicule2->item(1)->text(), QStringLiteral("mégane (C-3)")) << "letter case ignored";

    choisit(choix.lstVehicule2, {QStringLiteral("Alpine (A-1)"), QStringLiteral("Zoé (B-2)")});
    choix.cmdValider_Click();
    EXPECT_EQ(appelant.tag(), QStringLiteral("Alpine (A-1)|Zoé (B-2)|"));
    EXPECT_EQ(choix.result(), QDialog::Accepted);
}

TEST_F(VehiculesTest, SansChoixLeChooserPrevientEtNEcritRien)
{
    struct Cas
    {
        const char *appelant;
        int message;
        // Tag expected once the chooser is cancelled: frmVehicule keeps what it had, frmEntretien
        // finds it emptied.
        const char *apresAnnuler;
    };
    for (const Cas c : {Cas{"frmVehicule", 846, "avant"}, Cas{"frmEntretien", 64, ""}}) {
        Appelant appelant(QString::fromLatin1(c.appelant), QStringLiteral("avant"));
        {
            frmCopier choix;
            choix.Tag = QString::fromLatin1(c.appelant);
            choix.Form_Activate();
            // Queued before the click, because the message box opens inside cmdValider_Click and
            // needs its answer waiting.
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
            choix.cmdValider_Click();
            EXPECT_EQ(messagesAffiches().value(0), Msg(c.message).trimmed()) << c.appelant;
            EXPECT_EQ(appelant.tag(), QStringLiteral("avant")) << c.appelant;
            Modal::clearAnswers();
        }
        // A new chooser for the cancel click. The caller is still the same window, its tag still
        // "avant", so the check below can tell a kept tag from an emptied one.
        frmCopier choix;
        choix.Tag = QString::fromLatin1(c.appelant);
        choix.Form_Activate();
        choix.cmdAnnuler_Click();
        EXPECT_EQ(appelant.tag(), QString::fromLatin1(c.apresAnnuler)) << c.appelant;
    }
}

TEST_F(VehiculesTest, LaCopieDUneDepenseNeProposePasLesVehiculesVendus)
{
    vehicule(1, 1, QStringLiteral("Zoé"), QStringLiteral("B-2"));
    vehicule(2, 2, QStringLiteral("Alpine"), QStringLiteral("A-1")).prixVente = 5000;
    // Queued first, since the handler runs while ouvreFrmCopierCopieDepense has the dialog open.
    Modal::queueHandler(QStringLiteral("frmCopier"), [](QDialog &d) {
        auto &choix = static_cast<frmCopier &>(d);
        EXPECT_EQ(choix.windowTitle(), Msg(756));
        EXPECT_FALSE(choix.lstVehicule->isHidden());
        // Alpine has a sale price of 5000, so one of the two vehicles is left.
        EXPECT_EQ(choix.lstVehicule->count(), 1);
        choix.lstVehicule->item(0)->setSelected(true);
        choix.cmdValider_Click();
        return d.result();
    });
    ouvreFrmCopierCopieDepense();
    EXPECT_EQ(mainWindowLink.Tag, QStringLiteral("Zoé (B-2)"));
}
