#include "OptionsFixture_test.h"

#include "options/frmAboutCredits.h"
#include "options/frmDependance.h"
#include "platform/testing/AutreEcran.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>

TEST(Credits, BalisesLuesEtHeritees)
{
    const std::vector<LigneCredits> l =
        ParseCredits(QStringLiteral("Titre\r\n<AR><F10></B>Droite <B>\r\nsuite\r\n<PL><I><P><AL>x<I>\r\n"));
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].alignement, 2);
    EXPECT_TRUE(l[0].gras);
    EXPECT_EQ(l[0].taille, 12);
    // <B> and </B> on one line: <B> wins; the untagged line inherits all.
    EXPECT_EQ(l[1].texte, QStringLiteral("Droite "));
    EXPECT_EQ(l[1].alignement, 1);
    EXPECT_EQ(l[1].taille, 10);
    EXPECT_TRUE(l[1].gras);
    EXPECT_EQ(l[2].alignement, 1);
    EXPECT_EQ(l[2].taille, 10);
    EXPECT_FALSE(l[2].pause);
    EXPECT_EQ(l[3].texte, QStringLiteral("x"));
    EXPECT_TRUE(l[3].memeLigne && l[3].pause && l[3].italique);
    EXPECT_EQ(l[3].alignement, 0);

    QString ligne = QStringLiteral("<P>a<P>b");
    EXPECT_TRUE(RetireBalise(ligne, QStringLiteral("<P>")));
    EXPECT_EQ(ligne, QStringLiteral("ab"));
    EXPECT_FALSE(RetireBalise(ligne, QStringLiteral("<P>")));
    // Every built-in line's size tag has its two digits.
    for (bool francais : {true, false})
        for (const LigneCredits &c : ParseCredits(TexteCredits(francais)))
            EXPECT_GE(c.taille, 8);
}

TEST(Credits, FonduAuxBordsEtDefilementQuiRecommence)
{
    EXPECT_DOUBLE_EQ(CalculFondu(9, 185), 12.75);
    EXPECT_DOUBLE_EQ(CalculFondu(-10, 185), 255);
    EXPECT_DOUBLE_EQ(CalculFondu(90, 185), 0);
    EXPECT_DOUBLE_EQ(CalculFondu(185, 185), 30 * 255 / 20.0);
    EXPECT_EQ(Borne255(300), 255);
    EXPECT_EQ(Borne255(-4), 0);
    EXPECT_EQ(Borne255(150), 150);

    QImage buffer(403, 185, QImage::Format_RGB32);
    const std::vector<LigneCredits> lignes = ParseCredits(QStringLiteral("un\r\ndeux"));
    EXPECT_EQ(dessineCredits(buffer, lignes, 50).decalage, 49);
    // The last line more than its height + 10 above the top: back below the bottom.
    EXPECT_EQ(dessineCredits(buffer, lignes, -200).decalage, 185 + 10);
    // A pause line in the middle holds the scroll for a second.
    const std::vector<LigneCredits> pause = ParseCredits(QStringLiteral("<P><F12>milieu"));
    bool tenu = false;
    for (int32_t d = 0; d < 185 && !tenu; ++d)
        tenu = dessineCredits(buffer, pause, d).intervalle == 1000;
    EXPECT_TRUE(tenu);
}

// Each line of the credits below the one before it, the large title too.
TEST(Credits, LignesLesUnesSousLesAutres)
{
    QImage buffer(403, 185, QImage::Format_RGB32);
    for (const bool francais : {true, false}) {
        const ImageCredits image = dessineCredits(buffer, ParseCredits(TexteCredits(francais)), 10);
        for (std::size_t i = 1; i < image.lignes.size(); ++i)
            EXPECT_GE(image.lignes[i].top(), image.lignes[i - 1].bottom() + 1) << francais << " line " << i;
    }
}

// The scrolling credits on a high-density screen: the buffer holds the
// screen's device pixels, the offsets and places stay in logical pixels.
TEST(Credits, BufferAuRapportDeLEcran)
{
    QImage buffer(806, 370, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(2);
    const std::vector<LigneCredits> lignes = ParseCredits(QStringLiteral("un\r\ndeux"));
    EXPECT_EQ(dessineCredits(buffer, lignes, -200).decalage, 185 + 10);
    const ImageCredits image = dessineCredits(buffer, ParseCredits(QStringLiteral("<AR><F10>droite")), 90);
    ASSERT_EQ(image.lignes.size(), 1u);
    EXPECT_EQ(image.lignes[0].right() + 1, 403 - 5);
    // The dark edges span the whole buffer, top and bottom rows included.
    EXPECT_LT(buffer.pixelColor(400, 0).lightness(), 10);
    EXPECT_GT(buffer.pixelColor(400, 185).lightness(), 200);
    EXPECT_LT(buffer.pixelColor(400, 369).lightness(), 10);
}

TEST_F(OptionsTest, LaFenetreAProposDefileAuRapportDeLEcran)
{
    if (relanceAuRapport(2))
        return;
    frmAboutCredits apropos;
    apropos.lignes = ParseCredits(TexteCredits(true));
    apropos.decalage = 20;
    apropos.ReDrawTimer_Timer();
    const QPixmap vu = apropos.picBuffer->pixmap();
    EXPECT_EQ(vu.devicePixelRatio(), 2.0);
    EXPECT_EQ(vu.size(), QSize(806, 370));
    EXPECT_EQ(apropos.decalage, 19);
}

TEST_F(OptionsTest, DependancesChargeesAvecLeursVersions)
{
    const QString maps = QStringLiteral("7f00-7f01 r-xp 00000000 08:01 1 /usr/lib/x86_64-linux-gnu/libz.so.1.2.13\n"
                                        "7f01-7f02 r--p 00001000 08:01 1 /usr/lib/x86_64-linux-gnu/libz.so.1.2.13\n"
                                        "7f02-7f03 r-xp 00000000 08:01 2 /opt/odomia/libTavCommon.so\n"
                                        "7f03-7f04 r-xp 00000000 08:01 3 /usr/lib/locale/locale-archive\n"
                                        "7f04-7f05 rw-p 00000000 00:00 0 [heap]\n"
                                        "7f05-7f06 r-xp 00000000 08:01 4 /opt/odomia/libSansVersion.so\n");
    const std::vector<LigneDependance> l =
        bibliothequesChargees(maps, [](const QString &nom) { return nom + QStringLiteral("-4.4"); });
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].nom, QStringLiteral("libz.so.1.2.13"));
    EXPECT_EQ(l[0].version, QStringLiteral("1.2.13"));
    EXPECT_EQ(l[1].version, QStringLiteral("libTavCommon.so-4.4"));
    EXPECT_EQ(l[2].version, QStringLiteral("Version Inconnue"));
    EXPECT_EQ(texteDependances(l).count(QStringLiteral("\r\n")), 3);

    // The window lists the system first, then what this process loaded, and copies it.
    frmDependance f;
    ASSERT_GT(f.lstDependance->topLevelItemCount(), 2);
    EXPECT_EQ(f.lstDependance->topLevelItem(0)->text(0), Msg(884));
    bool qt = false;
    for (const LigneDependance &d : f.lignes())
        qt |= d.nom.startsWith(QLatin1String("libQt6Core.so")) && d.version.startsWith(QLatin1String("6."));
    EXPECT_TRUE(qt);
    f.cmdPressePapier_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), texteDependances(f.lignes()));
}
