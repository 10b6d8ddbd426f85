#include "FillupsFixture_test.h"
#include "fillups/ValeursChamps.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// A number field (1) and a list field (2) listing "Esso", each with its row.
struct LignesChamps
{
    QWidget cadre;
    std::vector<QLabel *> labels{nullptr, new QLabel(&cadre), new QLabel(&cadre)};
    std::vector<QLineEdit *> textes{nullptr, new QLineEdit(&cadre), nullptr};
    std::vector<QComboBox *> listes{nullptr, nullptr, new QComboBox(&cadre)};

    LignesChamps()
    {
        GLLesChamps[1].id = 7;
        GLLesChamps[1].type = 0;
        GLLesChamps[2].id = 9;
        GLLesChamps[2].type = 2;
        GLLesChamps[2].valeurs = GrowableArray<FixedText<30>>(2);
        GLLesChamps[2].valeurs[1] = QStringLiteral("Esso");
        GLNbChamps = 2;
        labels[1]->setProperty("Tag", QStringLiteral("7"));
        labels[2]->setProperty("Tag", QStringLiteral("9"));
        listes[2]->setEditable(true);
        listes[2]->addItem(QStringLiteral("Esso"));
    }
};
} // namespace

TEST_F(FillupsTest, LesValeursDesChampsSuiventLesLignesActives)
{
    LignesChamps l;
    l.textes[1]->setText(QStringLiteral("2,5"));
    struct Cas
    {
        QString texte;
        int valeursListe;
    };
    // A known value, blanks aside, and an empty text join nothing; a new one joins once.
    for (const Cas &c : {Cas{QStringLiteral("Esso "), 1}, Cas{QString(), 1}, Cas{QStringLiteral("Shell"), 2},
                        Cas{QStringLiteral("Shell"), 2}}) {
        GrowableArray<tLibelle30> champs(1);
        l.listes[2]->setEditText(c.texte);
        ecritValeursChamps(champs, l.labels, l.textes, l.listes);
        ASSERT_EQ(champs.ubound(), 2) << c.texte.toStdString();
        EXPECT_EQ(champs[1], (tLibelle30{7, QStringLiteral("2,5")}));
        EXPECT_EQ(champs[2], (tLibelle30{9, c.texte}));
        EXPECT_EQ(GLLesChamps[2].valeurs.ubound(), c.valeursListe) << c.texte.toStdString();
        EXPECT_EQ(l.listes[2]->count(), c.valeursListe);
    }

    // A disabled row is left out; with none enabled the record keeps its values.
    l.labels[1]->setEnabled(false);
    GrowableArray<tLibelle30> champs(1);
    ecritValeursChamps(champs, l.labels, l.textes, l.listes);
    ASSERT_EQ(champs.ubound(), 1);
    EXPECT_EQ(champs[1].id, 9);
    l.labels[2]->setEnabled(false);
    ecritValeursChamps(champs, l.labels, l.textes, l.listes);
    EXPECT_EQ(champs.ubound(), 1);

    // No field defined: the single placeholder.
    GLNbChamps = 0;
    ecritValeursChamps(champs, l.labels, l.textes, l.listes);
    EXPECT_EQ(champs.ubound(), 0);
}

TEST_F(FillupsTest, LesValeursEnregistreesVontALaLigneDeLeurChamp)
{
    LignesChamps l;
    GrowableArray<tLibelle30> champs(1);
    // In the record's order, not the rows'; an id without a row is skipped.
    champs.push_back({9, QStringLiteral("Shell  ")});
    champs.push_back({4, QStringLiteral("perdu")});
    champs.push_back({7, QStringLiteral(" 2,5")});
    afficheValeursChamps(champs, l.labels, l.textes, l.listes);
    EXPECT_EQ(l.textes[1]->text(), QStringLiteral("2,5"));
    EXPECT_EQ(l.listes[2]->currentText(), QStringLiteral("Shell"));
}
