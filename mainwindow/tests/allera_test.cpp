// The go-to window over the main window: jumps by display line and by record
// number, and what it refuses.
#include "FenetreFixture_test.h"

#include "mainwindow/frmAllerA.h"
#include "platform/ZebButton6.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class AllerATest : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        GLChargeImageBouton = 0;
        donnees();
        RefreshGrille(-1);
        RefreshGrille(0);
        // A view too short for a whole data row, so that any row can be the top one.
        for (FlexGrid *g : {fenetre->MSFlexGridCarnet, fenetre->MSFlexGridReparation})
            g->setMaximumHeight(1);
        fenetre->mnuAller_a->trigger();
        f = allerAOuvert();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        delete allerAOuvert();
        GLAfficherPlein = 0;
        GLNombrePleinAfficher = 10;
        FenetreTest::TearDown();
    }

    // The grid at its first data row, the other tab in front, the focus on
    // Appliquer: a jump shows in every one of them.
    void depart(FlexGrid *g, int autreOnglet)
    {
        g->setRow(1);
        g->setCol(2);
        g->setTopRow(1);
        fenetre->TabClasseur->setCurrentIndex(autreOnglet);
        f->cmdAppliquer->setFocus();
    }

    // Types text in the box and applies; a refusal is answered OK and its text returned.
    QString applique(QLineEdit *box, const QString &text, bool refuse)
    {
        box->setText(text);
        const qsizetype avant = Modal::shownPrompts().size();
        if (refuse)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        f->cmdAppliquer->click();
        const QStringList vus = Modal::shownPrompts();
        return vus.size() > avant ? vus.last() : QString();
    }

    // The grid row showing record numero, 0 when none.
    static int ligneDuNumero(FlexGrid *g, int numero)
    {
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, 1) == QString::number(numero))
                return r;
        }
        return 0;
    }

    frmAllerA *f = nullptr;
};

const QString kSaut = QStringLiteral("\r\n");

} // namespace

TEST_F(AllerATest, OuvertureUniqueNonModale)
{
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->parentWidget(), fenetre.get());
    EXPECT_TRUE(fenetre->mnuAller_a->isEnabled());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Aller à ..."));
    // Opened on the fill-up tab: the fill-up grid, by line number.
    EXPECT_TRUE(f->optDesPleins->isChecked());
    EXPECT_TRUE(f->optLigne->isChecked());
    EXPECT_TRUE(f->txtLigne->isEnabled());
    EXPECT_FALSE(f->txtPlein->isEnabled());
    f->optPlein->click();
    EXPECT_FALSE(f->txtLigne->isEnabled());
    EXPECT_TRUE(f->txtPlein->isEnabled());

    // Asked again while open: the same window.
    fenetre->mnuAller_a->trigger();
    EXPECT_EQ(allerAOuvert(), f);

    // Annuler unloads it; opened over the tank tab it chooses the expenses.
    f->cmdAnnuler->click();
    EXPECT_FALSE(f->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(allerAOuvert(), nullptr);
    fenetre->TabClasseur->setCurrentIndex(2);
    fenetre->mnuAller_a->trigger();
    f = allerAOuvert();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->optDesReparations->isChecked());
    EXPECT_FALSE(f->optDesPleins->isChecked());
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

TEST_F(AllerATest, ParNumeroDeLigne)
{
    FlexGrid *g = fenetre->MSFlexGridCarnet;
    ASSERT_EQ(g->Rows(), 4);
    const QString trop = kSaut + Msg(40, QStringLiteral("4"));
    struct Cas
    {
        const char *texte;
        int ligne; // 0: refused with message
        QString message;
    };
    const Cas cas[] = {
        {"douze", 0, kSaut + Msg(38)},
        {"", 0, kSaut + Msg(38)},
        {"4", 0, trop},
        {"0", 0, trop},
        {"-2", 0, trop},
        {"0,4", 0, trop},
        // Rounded before it addresses a row: 3.6 would be row 4, past the last.
        {"3,6", 0, trop},
        {"3", 3, {}},
        {"2,6", 3, {}},
        {"1.4", 1, {}},
        {"2", 2, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        depart(g, 1);
        const QString vu = applique(f->txtLigne, QString::fromUtf8(c.texte), c.ligne == 0);
        EXPECT_EQ(vu, c.message);
        if (c.ligne == 0) {
            EXPECT_EQ(f->focusWidget(), f->txtLigne);
            EXPECT_EQ(g->Row(), 1);
            EXPECT_EQ(g->TopRow(), 1);
            EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 1);
        } else {
            EXPECT_EQ(g->Row(), c.ligne);
            EXPECT_EQ(g->Col(), 0);
            EXPECT_EQ(g->TopRow(), c.ligne);
            EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 0);
        }
    }
    // The window stays open for the next jump.
    EXPECT_TRUE(f->isVisible());
}

TEST_F(AllerATest, ParNumeroDEnregistrement)
{
    struct Cas
    {
        bool pleins;
        const char *texte;
        int numero; // 0: refused with message
        QString message;
    };
    const QString pasUnNombre = kSaut + QStringLiteral("Le numéro de plein doit être un nombre !");
    const Cas cas[] = {
        {true, "x", 0, pasUnNombre},
        {true, "4", 0, kSaut + Msg(41, QStringLiteral("3"))},
        {true, "3,4", 0, kSaut + Msg(41, QStringLiteral("3"))},
        {true, "0", 0, kSaut + Msg(42)},
        {true, "-1", 0, kSaut + Msg(42)},
        {true, "0,4", 0, kSaut + Msg(42)},
        {true, "2", 2, {}},
        {true, "2,6", 3, {}},
        {false, "x", 0, pasUnNombre},
        {false, "3", 0, kSaut + Msg(43, QStringLiteral("2"))},
        {false, "0", 0, kSaut + Msg(44)},
        {false, "-5", 0, kSaut + Msg(44)},
        // From the fill-up tab, the expense tab comes to the front.
        {false, "2", 2, {}},
        {false, "1", 1, {}},
    };
    f->optPlein->click();
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.pleins ? "plein " : "depense ") + c.texte);
        FlexGrid *g = c.pleins ? fenetre->MSFlexGridCarnet : fenetre->MSFlexGridReparation;
        const int onglet = c.pleins ? 0 : 1;
        (c.pleins ? f->optDesPleins : f->optDesReparations)->click();
        depart(g, 1 - onglet);
        const QString vu = applique(f->txtPlein, QString::fromUtf8(c.texte), c.numero == 0);
        EXPECT_EQ(vu, c.message);
        if (c.numero == 0) {
            EXPECT_EQ(f->focusWidget(), f->txtPlein);
            EXPECT_EQ(g->Row(), 1);
            EXPECT_EQ(g->Col(), 2);
            EXPECT_EQ(g->TopRow(), 1);
            EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 1 - onglet);
        } else {
            const int ligne = ligneDuNumero(g, c.numero);
            ASSERT_GT(ligne, 0);
            EXPECT_EQ(g->Row(), ligne);
            EXPECT_EQ(g->Col(), 1);
            EXPECT_EQ(g->TopRow(), ligne);
            EXPECT_EQ(fenetre->TabClasseur->currentIndex(), onglet);
        }
    }

    // The text that is not a number has its own title.
    QString titre;
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [&](QDialog &d) {
        titre = d.windowTitle();
        return 1;
    });
    f->txtPlein->setText(QStringLiteral("?"));
    f->cmdAppliquer_Click();
    EXPECT_EQ(titre, QStringLiteral("Erreur de saisie !"));
    Modal::queueHandler(QStringLiteral("frmORVMsgBox"), [&](QDialog &d) {
        titre = d.windowTitle();
        return 1;
    });
    f->txtPlein->setText(QStringLiteral("9"));
    f->cmdAppliquer_Click();
    EXPECT_EQ(titre, Msg(39));
}

TEST_F(AllerATest, EnregistrementHorsDuFiltre)
{
    // The last fill-up of each vehicle only: the Clio's first is in the table but not in the grid.
    GLAfficherPlein = 1;
    GLNombrePleinAfficher = 1;
    RefreshGrille(-1);
    FlexGrid *g = fenetre->MSFlexGridCarnet;
    ASSERT_EQ(g->Rows(), 3);
    int cache = 0;
    for (int n = 1; n <= GLNbPleins; ++n) {
        if (ligneDuNumero(g, n) == 0)
            cache = n;
    }
    ASSERT_GT(cache, 0);

    f->optPlein->click();
    depart(g, 1);
    g->setTopRow(2);
    EXPECT_EQ(applique(f->txtPlein, QString::number(cache), true), kSaut + Msg(42));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->TopRow(), 2);
    EXPECT_EQ(fenetre->TabClasseur->currentIndex(), 1);
    EXPECT_EQ(f->focusWidget(), f->txtPlein);
}
