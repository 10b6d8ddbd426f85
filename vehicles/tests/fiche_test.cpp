/*
 * Checks the vehicle sheet first as lists of text lines, then as printed pages.
 * LignesFicheVehicule builds the whole sheet from a stored vehicle and a set of labels, while
 * LignesCommentaire and LignesFraisPeriodiques are tested on their own for wrapping and for
 * schedules. The vehicle from berline is the common starting point, and each test changes the
 * fields it is about. The printing test goes through frmVehicule and the chooser, with queued
 * handlers playing the user, and counts the pages of the resulting PDF.
 */
#include "VehiculesFixture_test.h"

#include "core/GLDate.h"
#include "core/Translate.h"
#include "datecombo/DateLocale.h"
#include "platform/Printer.h"
#include "vehicles/FicheVehicule.h"
#include "vehicles/frmCopier.h"
#include "vehicles/frmVehicule.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

// Labels differ from one another so that a line built with the wrong one shows up. Some bring
// their own colon, as "Carburant:" does, while for others, such as "Compteur", the sheet adds it.
LibellesFiche libelles()
{
    LibellesFiche l;
    l.Frame2 = QStringLiteral("Compteur");
    l.optDistance = QStringLiteral("Distance");
    l.opthoraire = QStringLiteral("Horaire");
    l.Label5 = QStringLiteral("Acquisition");
    l.chkSansCarburant = QStringLiteral("Sans carburant");
    l.lblCarburant = QStringLiteral("Carburant:");
    l.lblKilometrage = QStringLiteral("Départ");
    l.Label1 = QStringLiteral("Prix plein");
    l.Label3 = QStringLiteral("Vol1");
    l.Label4 = QStringLiteral("Vol2");
    l.lblConsoMin = QStringLiteral("Cmin");
    l.lblConsoMax = QStringLiteral("Cmax");
    l.lblService = QStringLiteral("Service");
    l.lblDate = QStringLiteral("Achat le");
    l.lblAchat = QStringLiteral("Prix achat");
    l.Label2 = QStringLiteral("Vendu le");
    l.lblVente = QStringLiteral("Prix vente");
    l.Label7 = QStringLiteral("Commentaire:");
    return l;
}

// Stores the vehicle in slot 1 and returns a reference to it, so a change made through the result
// reaches the sheet. The one decimal applies to the counters: 1000 prints as "1000,0" and 900 as
// "900,0".
tVehicule &berline()
{
    tVehicule &v = vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-1"), 1000, 1);
    v.kmAcquisition = 900;
    v.nbDecimales = 1;
    v.prixPleinDepart = 55.5f;
    v.volumePrincipal = 50;
    v.dateService = jour(2020, 1, 1);
    v.dateAchat = jour(2020, 1, 2);
    v.prixAchat = 10000;
    return v;
}

// Goes through the current locale, so the expected text does not depend on one date format.
QString date(int y, int m, int d)
{
    return DateLocale::current().shortText(QDate(y, m, d));
}

} // namespace

TEST_F(VehiculesTest, LesLignesDeLaFicheSuiventLeVehicule)
{
    const QStringList fuel = {
        QStringLiteral("\tCarburant: Gazole"), QStringLiteral("\tDépart 1000,0"), QStringLiteral("\tPrix plein 55,5"),
        QStringLiteral("\tVol1 50"),           QStringLiteral("\tCmin 5"),        QStringLiteral("\tCmax 10")};
    const QStringList debut = {Msg(6) + QStringLiteral(": Berline"),
                               QStringLiteral("\t") + Msg(363) + QStringLiteral("AB-1"),
                               QStringLiteral("\tCompteur: Distance"), QStringLiteral("\tAcquisition: 900,0")};
    const QStringList achat = {QStringLiteral("\tService ") + date(2020, 1, 1),
                               QStringLiteral("\tAchat le ") + date(2020, 1, 2), QStringLiteral("\tPrix achat 10000")};
    struct Cas
    {
        const char *quoi;
        std::function<void(tVehicule &)> change;
        QStringList attendu;
    };
    QStringList secondVolume = fuel;
    // Index 4 lies just after the main tank's volume and before the lowest consumption.
    secondVolume.insert(4, QStringLiteral("\tVol2 20"));
    QStringList inconnu = fuel;
    // Fuel 7 does not exist, so a message takes the place of its name.
    inconnu[0] = QStringLiteral("\tCarburant: ") + Msg(156);
    // The expected lists show the structure: the opening lines and the purchase lines stay, a
    // vehicle without fuel has one line in place of the whole fuel block, and a sold one gets two
    // more lines at the end.
    const Cas cas[] = {
        {"avec carburant", [](tVehicule &) {}, debut + fuel + achat},
        {"second réservoir", [](tVehicule &v) { v.volumeSecond = 20; }, debut + secondVolume + achat},
        {"carburant inconnu", [](tVehicule &v) { v.idCarburant = 7; }, debut + inconnu + achat},
        {"sans carburant", [](tVehicule &v) { v.sansCarburant = -1; },
         debut + QStringList{QStringLiteral("\t") + Msg(6) + QStringLiteral(": Sans carburant")} + achat},
        {"vendu",
         [](tVehicule &v) {
             v.prixVente = 8000;
             v.dateVente = jour(2023, 5, 1);
         },
         debut + fuel + achat +
             QStringList{QStringLiteral("\tVendu le ") + date(2023, 5, 1), QStringLiteral("\tPrix vente 8000")}},
    };
    for (const Cas &c : cas) {
        // Must come before berline, which stores the vehicle in the fresh state.
        SetUp();
        c.change(berline());
        EXPECT_EQ(LignesFicheVehicule(1, libelles()), c.attendu) << c.quoi;
    }
}

TEST_F(VehiculesTest, LeCommentaireEstCoupeAuxRetoursEtAQuatreVingtCinqCaracteres)
{
    const QString t2 = QStringLiteral("\t\t");
    // A line's own indent after a break stays; an empty piece is an empty indented line.
    EXPECT_EQ(
        LignesCommentaire(QStringLiteral("un  \r\n deux\r\n\r\ntrois\r")),
        (QStringList{t2 + QStringLiteral("un"), t2 + QStringLiteral(" deux"), t2, t2 + QStringLiteral("trois"), t2}));

    const QString mots = QStringLiteral("abcdefghi ").repeated(7); // 70 characters
    const QString ligne85 = mots + QString(13, QLatin1Char('z'));  // with the tabs: 85
    EXPECT_EQ(LignesCommentaire(ligne85), QStringList{t2 + ligne85});
    const QString ligne86 = mots + QString(14, QLatin1Char('z'));
    // One character over the limit sends the text through the word-by-word path. Each word is
    // added with a space after it, which makes 87 with the tabs, and passing 85 opens a new line
    // that stays empty.
    EXPECT_EQ(LignesCommentaire(ligne86), (QStringList{t2 + ligne86 + QLatin1Char(' '), t2}));

    // Words go on a new line once a line passes 85 characters.
    const QString douze = QStringLiteral("abcdefghi ").repeated(12).trimmed();
    // The length is tested after a word is added: with two tabs, eight words of ten make 82 and
    // the ninth makes 92, so the first line takes nine and the second the remaining three.
    const QStringList coupe = LignesCommentaire(douze);
    ASSERT_EQ(coupe.size(), 2);
    EXPECT_EQ(coupe[0], t2 + QStringLiteral("abcdefghi ").repeated(9));
    EXPECT_EQ(coupe[1], t2 + QStringLiteral("abcdefghi ").repeated(3));
}

TEST_F(VehiculesTest, LesFraisPeriodiquesDeLaFiche)
{
    // Fills the month names, which the start date of a yearly schedule is printed with.
    GLInitMois();
    GLLesEntretiens.assign(3, tLibelle30{});
    GLLesEntretiens[1] = tLibelle30{5, QStringLiteral("Vidange")};
    GLNbEntretiens = 2;
    tVehicule &v = berline();
    // A free first slot: no schedule at all, whatever the later slots hold.
    v.frais[2].idEntretien = 5;
    EXPECT_FALSE(LignesFicheVehicule(1, libelles()).join(QString()).contains(QStringLiteral("Vidange")));

    v.frais[1].idEntretien = 5;
    v.frais[1].declencheurKm = -1;
    v.frais[1].periodeKm = 15000;
    v.frais[1].debutKm = 10000;
    // The alarm is a percentage of the period: 10000 + 90 % of 15000 = 23500.
    v.frais[1].alarmeKm = 90;
    v.frais[2].declencheurDate = -1; // no period, two specific dates
    // Dates 2 and 4 are set and the ones between and around them left free, so the free ones must
    // be skipped without ending the list.
    v.frais[2].datesSpecifiques[2] = jour(2025, 6, 1);
    v.frais[2].datesSpecifiques[4] = jour(2026, 6, 1);
    v.frais[3].idEntretien = 5;
    v.frais[3].declencheurDate = -1;
    // The period is stored as a time of day whose minutes count months and whose seconds count
    // years: 6 * 60 + 1 seconds is 00:06:01.
    v.frais[3].periodeDate = (6 * 60 + 1) / 86400.0; // one year and six months
    v.frais[3].debutDate = jour(2024, 3, 15);
    // From 15 March 2024 to 15 September 2025 is 549 days; half of that is 274.5, which falls on
    // 14 December 2024.
    v.frais[3].alarmeDate = 50;

    const QString t3 = QStringLiteral("\t\t\t");
    const QString km = QLatin1Char(' ') + Msg(519);
    const QStringList lignes = LignesFraisPeriodiques(1);
    const QStringList attendu = {
        QStringLiteral("\t\tVidange:"),
        t3 + Msg(370) + QStringLiteral("15000") + km,
        t3 + Msg(371) + QStringLiteral("10000") + km,
        t3 + Msg(372) + QStringLiteral("23500") + km,
        QStringLiteral("\t\tVidange:"),
        t3 + QStringLiteral("Dates spécifiques:"),
        t3 + QStringLiteral("\t") + date(2025, 6, 1),
        t3 + QStringLiteral("\t") + date(2026, 6, 1),
        QStringLiteral("\t\tVidange:"),
        t3 + Msg(370) + QStringLiteral("01") + Msg(373) + Msg(293) + QStringLiteral(" 06") + Msg(86),
        t3 + Msg(374) + GLLesMois[3].nom + QStringLiteral(" 2024"),
        t3 + Msg(375) + GLFormatDate(jour(2024, 12, 14)),
    };
    EXPECT_EQ(lignes, attendu);
    const QStringList fiche = LignesFicheVehicule(1, libelles());
    // The heading and the schedule lines are the last of the sheet, hence the count from the end
    // with one more for the heading.
    EXPECT_EQ(fiche.mid(fiche.size() - attendu.size() - 1),
              QStringList{QStringLiteral("\r\n\t\t") + Msg(369)} + attendu);
}

// The sheet's alarm date is the one the periodic-cost editor shows and the
// due check uses: with "fin de mois" the last day of the alarm's month.
TEST_F(VehiculesTest, LAlerteDeLaFicheAppliqueLaFinDeMois)
{
    GLInitMois();
    GLLesEntretiens.assign(2, tLibelle30{});
    GLLesEntretiens[1] = tLibelle30{5, QStringLiteral("Vidange")};
    GLNbEntretiens = 2;
    tEntretienVehicule &f = berline().frais[1];
    f.idEntretien = 5;
    f.declencheurDate = -1;
    f.periodeDate = 2 / 86400.0; // two years
    f.debutDate = jour(2024, 5, 10);
    // The whole period runs before the alarm, so it falls on 10 May 2026, or on 31 May with the
    // end-of-month flag.
    f.alarmeDate = 100;
    for (const bool finDeMois : {false, true}) {
        SCOPED_TRACE(finDeMois);
        f.finDeMois = finDeMois ? 1 : 0;
        const QString alerte = QStringLiteral("\t\t\t") + Msg(375) + GLFormatDate(jour(2026, 5, finDeMois ? 31 : 10));
        EXPECT_EQ(LignesFraisPeriodiques(1).last(), alerte);
    }
}

TEST_F(VehiculesTest, LaFicheSImprimeUnVehiculeParPageAuMoins)
{
    QTemporaryDir dossier;
    berline();
    tVehicule &long_ = vehicule(2, 2, QStringLiteral("Citadine"), QStringLiteral("CD-2"));
    // Long enough to run over one page, so the second vehicle takes at least two.
    long_.commentaire = QStringLiteral("ligne\r\n").repeated(140);
    vehicule(3, 3, QStringLiteral("Autre"), QStringLiteral("EF-3"));

    frmVehicule f;
    // Prints the chosen vehicles into pdf and returns its page count. The handler must be queued
    // and the PDF begun before cmdImprimer_Click, which opens the chooser and prints before it
    // returns.
    const auto imprime = [&](const QStringList &choisis, const QString &pdf) {
        Modal::queueHandler(QStringLiteral("frmCopier"), [choisis](QDialog &d) {
            auto &choix = static_cast<frmCopier &>(d);
            EXPECT_EQ(choix.windowTitle(), Msg(843));
            // Sets each row both ways, so a selection the chooser might start with cannot add a
            // vehicle.
            for (int i = 0; i < choix.lstVehicule2->count(); ++i)
                choix.lstVehicule2->item(i)->setSelected(choisis.contains(choix.lstVehicule2->item(i)->text()));
            choix.cmdValider_Click();
            return d.result();
        });
        printer().beginToPdf(pdf);
        f.cmdImprimer_Click();
        return Printer::pdfPageCount(pdf);
    };
    // Three vehicles are stored and one is chosen, so a single page also shows that the others
    // were left out.
    EXPECT_EQ(imprime({QStringLiteral("Berline (AB-1)")}, dossier.filePath(QStringLiteral("un.pdf"))), 1);
    const int pages = imprime({QStringLiteral("Berline (AB-1)"), QStringLiteral("Citadine (CD-2)")},
                              dossier.filePath(QStringLiteral("deux.pdf")));
    // One page for Berline and two or more for Citadine.
    EXPECT_GE(pages, 3) << "a sheet of its own for each vehicle, the long one over pages";

    // Nothing chosen: nothing printed.
    Modal::queueHandler(QStringLiteral("frmCopier"), [](QDialog &d) {
        static_cast<frmCopier &>(d).cmdAnnuler_Click();
        return d.result();
    });
    f.cmdImprimer_Click();
    EXPECT_FALSE(printer().jobOpen());

    // No printer and the file choice given up: no error box.
    Modal::queueHandler(QStringLiteral("frmCopier"), [](QDialog &d) {
        auto &choix = static_cast<frmCopier &>(d);
        choix.lstVehicule2->item(0)->setSelected(true);
        choix.cmdValider_Click();
        return d.result();
    });
    Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
    f.cmdImprimer_Click();
    // Nothing left in the queue means the file question was really asked and used up the answer.
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_FALSE(printer().jobOpen());
}
