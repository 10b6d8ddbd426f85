#include "ImportFixture_test.h"

#include "core/frmProgression.h"
#include "importexport/frmImport.h"
#include "importexport/frmImportErreur.h"
#include "platform/SettingsStore.h"
#include "platform/ZebButton6.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>
#include <vector>

namespace {

QStringList textes(const QListWidget *l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

void choisit(QListWidget *l, const QString &texte)
{
    l->clearSelection();
    const auto items = l->findItems(texte, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << texte.toStdString();
    items.front()->setSelected(true);
}

} // namespace

class FenetreImport : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        SettingsStore::deleteSection(QStringLiteral("Position"));
        ASSERT_TRUE(dossier.isValid());
    }
    void TearDown() override
    {
        fenetre.reset();
        SettingsStore::deleteSection(QStringLiteral("Position"));
        ImportTest::TearDown();
    }
    frmImport &ouvre()
    {
        fenetre = std::make_unique<frmImport>();
        return *fenetre;
    }
    // The window on a file of the scratch folder, its lines in the preview.
    void fichier(const QString &nom, const QByteArray &octets)
    {
        chemin = dossier.filePath(nom);
        ecrit(chemin, octets);
        fenetre->txtFichierImporter->setText(chemin);
        fenetre->ChargeFichier();
    }
    // Applies the window, the error window and the closing message answered;
    // the error lines it showed.
    static QStringList appliqueEtLitErreurs(frmImport &f)
    {
        QStringList erreurs;
        Modal::queueHandler(QStringLiteral("frmImportErreur"), [&](QDialog &d) {
            erreurs = textes(static_cast<frmImportErreur &>(d).lstErreur);
            return 1;
        });
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
        QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
        EXPECT_EQ(Modal::pendingAnswers(), 0);
        return erreurs;
    }
    static QString dernierMessage()
    {
        const QStringList montres = Modal::shownPrompts();
        return montres.isEmpty() ? QString() : montres.last();
    }

    QTemporaryDir dossier;
    QString chemin;
    std::unique_ptr<frmImport> fenetre;
};

TEST_F(FenetreImport, LOrdreDesColonnesSeChoisitEtSeRetrouve)
{
    frmImport &f = ouvre();
    EXPECT_EQ(textes(f.lstImporter), colonnesParDefaut(GenreImport::Pleins).choisies);
    EXPECT_TRUE(f.txtFichierImporter->text().endsWith(QStringLiteral("/") + Msg(159)));
    EXPECT_EQ(f.lstVehicule->count(), 2);

    // Up on the first entry and down on the last do nothing.
    f.lstImporter->setCurrentRow(0);
    f.cmdUp_Click();
    f.lstImporter->setCurrentRow(f.lstImporter->count() - 1);
    f.cmdDown_Click();
    EXPECT_EQ(textes(f.lstImporter), colonnesParDefaut(GenreImport::Pleins).choisies);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    EXPECT_EQ(f.lstImporter->item(0)->text(), Colonne::Consommation);

    // "Ignorer ce champ" chosen twice stays available; taken back, it is not listed twice.
    f.lstChamps->setCurrentRow(f.lstChamps->count() - 1);
    f.lstChamps_DblClick();
    f.lstChamps_DblClick();
    EXPECT_EQ(textes(f.lstImporter).count(Colonne::Ignorer), 2);
    EXPECT_EQ(textes(f.lstChamps).count(Colonne::Ignorer), 1);
    f.lstImporter->setCurrentRow(f.lstImporter->count() - 1);
    f.lstImporter_DblClick();
    EXPECT_EQ(textes(f.lstChamps).count(Colonne::Ignorer), 1);
    f.lstChamps->setCurrentRow(0);
    f.lstChamps_DblClick();
    EXPECT_EQ(f.lstImporter->item(f.lstImporter->count() - 1)->text(), Colonne::PrixLitre);
    const QStringList choisies = textes(f.lstImporter);

    // Applied with no vehicle: the order is kept all the same.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_EQ(dernierMessage(), Msg(139));
    frmImport &g = ouvre();
    EXPECT_EQ(textes(g.lstImporter), choisies);
    EXPECT_EQ(textes(g.lstChamps), QStringList({Colonne::Parcours, Colonne::Pays, Colonne::Departement, Colonne::Ville,
                                                Colonne::Commentaire, Colonne::Ignorer}));

    // Another kind: its own lists and file.
    g.optRecette->setChecked(true);
    EXPECT_EQ(textes(g.lstImporter), colonnesParDefaut(GenreImport::Recettes).choisies);
    EXPECT_TRUE(g.txtFichierImporter->text().endsWith(QStringLiteral("/") + Msg(160)));
}

TEST_F(FenetreImport, LesErreursAuDelaDesPremieresSontSeulementComptees)
{
    frmImport &f = ouvre();
    fichier(QStringLiteral("erreurs.txt"), QByteArray("xx\tyy\t60\t40\r\n").repeated(600));
    choisit(f.lstVehicule, QStringLiteral("Clio (AB-123)"));
    const QStringList erreurs = appliqueEtLitErreurs(f);
    // Three errors a line: the kept ones, then how many more there were.
    ASSERT_EQ(erreurs.size(), RapportImport::kLignesGardees + 1);
    EXPECT_EQ(erreurs.last(), Msg(727, UserLocale::get().toString(3 * 600 - RapportImport::kLignesGardees)));
    EXPECT_EQ(BaseModifiee, 0);
}

TEST_F(FenetreImport, LesLignesChoisiesSImportentEtLesErreursSeMontrent)
{
    frmImport &f = ouvre();
    fichier(QStringLiteral("pleins.txt"), "01/03/2018\t2000\t60\t40\t6\r\n"
                                          "02/03/2018\t2100\t60\t40\t6\r\n"
                                          "03/03/2018\tdeux\t60\t40\t6\r\n");
    EXPECT_EQ(f.Frame7->title(), Msg(604, "3", "3"));
    f.lstImport->item(1)->setSelected(false);
    EXPECT_EQ(f.Frame7->title(), Msg(604, "2", "3"));
    choisit(f.lstVehicule, QStringLiteral("Kangoo (CD-456)"));

    const QStringList erreurs = appliqueEtLitErreurs(f);
    ASSERT_EQ(GLNbPleins, 1);
    EXPECT_EQ(GLLesPleins[0].idVehicule, 2);
    EXPECT_EQ(erreurs.size(), 2);
    EXPECT_EQ(dernierMessage(), Msg(134) + "\r\n");

    // Errors not to be shown: only the closing message. Deselected, none.
    f.chkErreur->setChecked(true);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_EQ(GLNbPleins, 1);
    QTest::mouseClick(f.cmdDeselectionner, Qt::LeftButton);
    EXPECT_EQ(f.Frame7->title(), Msg(604, "0", "3"));
}

TEST_F(FenetreImport, UnVehiculeSeulDonneLeCheminPlusieursUnFichierChacun)
{
    GLLesPleins.assign(3, tPlein{});
    GLLesPleins[0] = {};
    GLLesPleins[0].idVehicule = 1;
    GLLesPleins[0].datePlein = jour(2018, 3, 1);
    GLLesPleins[0].kilometrage = 2000;
    GLLesPleins[0].montant = 60;
    GLLesPleins[0].quantite = 40;
    GLLesPleins[0].consommation = -1;
    GLLesPleins[1] = GLLesPleins[0];
    GLLesPleins[1].idVehicule = 2;
    GLNbPleins = 2;

    frmImport &f = ouvre();
    f.optExporter->setChecked(true);
    EXPECT_FALSE(f.Frame7->isVisibleTo(&f));
    chemin = dossier.filePath(QStringLiteral("consommation.txt"));
    f.txtFichierImporter->setText(chemin);

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_EQ(dernierMessage(), Msg(152));

    choisit(f.lstVehicule, QStringLiteral("Clio (AB-123)"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_EQ(dernierMessage(), Msg(157));
    EXPECT_EQ(lit(chemin), QByteArray("01/03/2018\t2000\t60\t40\t\t\r\n"));
    QFile::remove(chemin);

    f.lstVehicule->selectAll();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(chemin));
    EXPECT_EQ(lit(dossier.filePath(QStringLiteral("consommation Clio (AB-123).txt"))),
              QByteArray("01/03/2018\t2000\t60\t40\t\t\r\n"));
    EXPECT_EQ(lit(dossier.filePath(QStringLiteral("consommation Kangoo (CD-456).txt"))),
              QByteArray("01/03/2018\t2000\t60\t40\t\t\r\n"));

    // A required column missing: nothing is written.
    f.lstImporter->setCurrentRow(0);
    f.lstImporter_DblClick();
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_EQ(dernierMessage(), Msg(154) + "\r\n" + Msg(140) + "\r\n");
}

TEST_F(FenetreImport, UneImportationSansRienASignalerNeMontrePasLesErreurs)
{
    frmImport &f = ouvre();
    f.lstImporter->addItem(Colonne::PrixLitre);
    fichier(QStringLiteral("pleins.txt"), "01/03/2018\t2000\t60\t40\t6\t1,5\r\n");
    choisit(f.lstVehicule, QStringLiteral("Clio (AB-123)"));
    // Only the closing message: an error window would find no answer queued.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_EQ(GLNbPleins, 1);
    EXPECT_FALSE(Modal::shownPrompts().contains(QStringLiteral("frmImportErreur")));
}

namespace {
// A list on screen and the preview bound to it.
struct ApercuMontre
{
    QListWidget liste;
    CLBHScroll apercu;
    explicit ApercuMontre(QSize taille)
    {
        liste.resize(taille);
        liste.show();
        apercu.Init(&liste);
    }
};
} // namespace

TEST_F(FenetreImport, LApercuGardeSaLigneLaPlusLargeEtMontreLaDerniere)
{
    ApercuMontre montre(QSize(200, 80));
    QListWidget &liste = montre.liste;
    CLBHScroll &apercu = montre.apercu;
    const QFontMetrics mesure(liste.font());
    apercu.AddItem(QString(80, u'W'));
    const int large = apercu.largeurMax();
    EXPECT_EQ(large, mesure.horizontalAdvance(QString(80, u'W')));
    for (int i = 0; i < 30; ++i)
        apercu.AddItem(QStringLiteral("court"));
    EXPECT_EQ(apercu.largeurMax(), large);
    EXPECT_EQ(liste.verticalScrollBar()->value(), liste.verticalScrollBar()->maximum());
    EXPECT_GT(liste.verticalScrollBar()->maximum(), 0);
    // Bound again: the next line sets the width from its own.
    apercu.Init(&liste);
    EXPECT_EQ(liste.count(), 0);
    apercu.AddItem(QStringLiteral("court"));
    EXPECT_EQ(apercu.largeurMax(), mesure.horizontalAdvance(QStringLiteral("court")));
}

// A file's lines added at once end as added one by one: the same widest
// width, scroll range and line places, the last line shown.
TEST_F(FenetreImport, LApercuEnBlocFinitCommeLigneALigne)
{
    QStringList lignes;
    for (int i = 0; i < 2000; ++i)
        lignes << (i == 1700 ? QString(120, u'W') : QStringLiteral("01/03/2024    %1    Ville").arg(i));
    QListWidget uneAUne, enBloc;
    CLBHScroll a, b;
    for (QListWidget *l : {&uneAUne, &enBloc})
        l->resize(200, 120);
    a.Init(&uneAUne);
    for (const QString &l : lignes)
        a.AddItem(l);
    uneAUne.show();
    uneAUne.scrollToBottom();
    enBloc.show();
    b.Init(&enBloc);
    b.AddItems(lignes);
    // Shown at once, before every line is measured.
    EXPECT_EQ(enBloc.count(), lignes.size());
    EXPECT_EQ(enBloc.verticalScrollBar()->value(), enBloc.verticalScrollBar()->maximum());
    // The rest is measured between events.
    for (int i = 0; i < 300; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(b.largeurMax(), a.largeurMax());
    EXPECT_GT(uneAUne.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(enBloc.horizontalScrollBar()->maximum(), uneAUne.horizontalScrollBar()->maximum());
    EXPECT_EQ(enBloc.verticalScrollBar()->maximum(), uneAUne.verticalScrollBar()->maximum());
    EXPECT_EQ(enBloc.verticalScrollBar()->value(), enBloc.verticalScrollBar()->maximum());
    for (const int r : {0, 1, 1700, 1999})
        EXPECT_EQ(enBloc.visualItemRect(enBloc.item(r)), uneAUne.visualItemRect(uneAUne.item(r))) << r;
}

namespace {

// The sizes the preview's lines end with when measured one after the other:
// the widest so far and any line of another height keep their own size, the
// others the height of the first.
std::vector<QSize> taillesDeLaRegle(const QListWidget &liste, const QStringList &lignes)
{
    QListWidget sonde;
    sonde.setFont(liste.font());
    sonde.addItem(QString());
    const auto taille = [&](const QString &ligne) {
        sonde.item(0)->setText(ligne);
        return sonde.sizeHintForIndex(sonde.model()->index(0, 0));
    };
    const QSize provisoire(0, taille(lignes.front()).height());
    std::vector<QSize> tailles;
    int large = 0;
    for (const QString &ligne : lignes) {
        const QSize t = taille(ligne);
        tailles.push_back(t.width() > large || t.height() != provisoire.height() ? t : provisoire);
        large = std::max(large, t.width());
    }
    return tailles;
}

// Events handled until every line has the size the rule gives it, or long enough for that.
void attendLaMesure(const QListWidget &liste, const std::vector<QSize> &attendues)
{
    const auto mesurees = [&] {
        for (int i = 0; i < liste.count(); ++i)
            if (liste.item(i)->sizeHint() != attendues[static_cast<std::size_t>(i)])
                return false;
        return true;
    };
    for (int i = 0; i < 2000 && !mesurees(); ++i)
        QCoreApplication::processEvents();
}

// Lines in no order of width, with ties, a few of two lines and, when asked, a widest one late.
QStringList lignesMelees(int nombre, const QString &debut, bool largeALaFin = true)
{
    QStringList lignes;
    for (int i = 0; i < nombre; ++i) {
        QString l = debut + QString((i * 7919) % 61, u'x') + QString::number(i % 7);
        if (i % 997 == 500)
            l += QStringLiteral("\nsuite");
        if (largeALaFin && i == nombre - 300)
            l += QString(90, u'W');
        lignes << l;
    }
    return lignes;
}

} // namespace

// A long file's lines, measured apart on several threads, end as the rule
// measuring each one after the other gives them.
TEST_F(FenetreImport, LApercuDonneASesLignesLesTaillesDeLaRegle)
{
    ApercuMontre montre(QSize(300, 200));
    QListWidget &liste = montre.liste;
    CLBHScroll &apercu = montre.apercu;
    const QStringList lignes = lignesMelees(3000, QStringLiteral("01/03/2024 "));
    const std::vector<QSize> attendues = taillesDeLaRegle(liste, lignes);
    ASSERT_NE(std::set<int>({attendues[500].height(), attendues[0].height()}).size(), 1u);
    apercu.AddItems(lignes);
    attendLaMesure(liste, attendues);
    for (int i = 0; i < lignes.size(); ++i)
        ASSERT_EQ(liste.item(i)->sizeHint(), attendues[static_cast<std::size_t>(i)]) << i;
}

// Another file chosen while the lines of the one before are still being
// measured: the lines gone are left, the new ones measured.
TEST_F(FenetreImport, UnAutreFichierPendantLaMesureDuPrecedent)
{
    ApercuMontre montre(QSize(200, 80));
    QListWidget &liste = montre.liste;
    CLBHScroll &apercu = montre.apercu;
    apercu.AddItems(lignesMelees(20000, QStringLiteral("a"), false));
    liste.clear();
    // Each wider than every line of the first file.
    const QStringList lignes = lignesMelees(2000, QString(100, u'M'));
    const std::vector<QSize> attendues = taillesDeLaRegle(liste, lignes);
    apercu.AddItems(lignes);
    attendLaMesure(liste, attendues);
    ASSERT_EQ(liste.count(), lignes.size());
    for (int i = 0; i < lignes.size(); ++i)
        ASSERT_EQ(liste.item(i)->sizeHint(), attendues[static_cast<std::size_t>(i)]) << i;
}

TEST_F(FenetreImport, LeChoixDuFichierGardeLeCheminQuandLeFichierManque)
{
    frmImport &f = ouvre();
    fichier(QStringLiteral("pleins.txt"), "01/03/2018\t2000\t60\t40\r\n");
    const QString absent = dossier.filePath(QStringLiteral("absent.txt"));
    Modal::queueAnswer(QStringLiteral("OpenFile"), absent);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    f.cmdChoisirFichierImporter_Click();
    EXPECT_EQ(dernierMessage(), Msg(28, absent) + "\r\n" + Msg(137));
    EXPECT_EQ(f.txtFichierImporter->text(), chemin);
    EXPECT_EQ(f.lstImport->count(), 0);
    EXPECT_EQ(f.Frame7->title(), Msg(604, "0", "0"));

    Modal::queueAnswer(QStringLiteral("OpenFile"), chemin);
    f.cmdChoisirFichierImporter_Click();
    EXPECT_EQ(f.lstImport->count(), 1);

    // Cancelled: nothing said, nothing changed. For an export a new name is taken.
    const int montres = static_cast<int>(Modal::shownPrompts().size());
    Modal::queueAnswer(QStringLiteral("OpenFile"), QString());
    f.cmdChoisirFichierImporter_Click();
    EXPECT_EQ(Modal::shownPrompts().size(), montres + 1);
    EXPECT_EQ(f.txtFichierImporter->text(), chemin);
    f.optExporter->setChecked(true);
    Modal::queueAnswer(QStringLiteral("SaveFile"), absent);
    f.cmdChoisirFichierImporter_Click();
    EXPECT_EQ(f.txtFichierImporter->text(), absent);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
}

TEST_F(FenetreImport, UneImportationAnnuleeNeChangeRien)
{
    frmImport &f = ouvre();
    fichier(QStringLiteral("pleins.txt"), "01/03/2018\t2000\t60\t40\t6\r\n02/03/2018\t2100\t60\t40\t6\r\n");
    choisit(f.lstVehicule, QStringLiteral("Clio (AB-123)"));
    // The cancel button of the progress window, confirmed, at the first step.
    QTimer::singleShot(0, &f, [&f] {
        auto *progression = f.findChild<frmProgression *>();
        ASSERT_NE(progression, nullptr);
        EXPECT_FALSE(f.cmdAppliquer->isEnabled());
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
        progression->cmdAnnuler->click();
    });
    QTest::mouseClick(f.cmdAppliquer, Qt::LeftButton);
    EXPECT_EQ(Modal::pendingAnswers(), 0);
    EXPECT_EQ(GLNbPleins, 0);
    EXPECT_EQ(BaseModifiee, 0);
    EXPECT_TRUE(f.cmdAppliquer->isEnabled());
    EXPECT_EQ(f.findChild<frmProgression *>(), nullptr);
}

// A window taller than the screen (a larger font, a lower screen) comes up
// whole on it, its content scrolling above the buttons, which stay in view;
// the export, with no preview, takes the window back to the height of its
// content, at the same width.
TEST_F(FenetreImport, PlusHauteQueLEcranElleGardeSesBoutonsAccessibles)
{
    frmImport &f = ouvre();
    const QRect zone = f.screen()->availableGeometry();
    f.lstImport->setMinimumHeight(zone.height());
    f.show();
    f.optImporter_Click();
    EXPECT_TRUE(zone.contains(f.frameGeometry())) << f.frameGeometry().height() << " in " << zone.height();
    const QRect bouton(f.cmdAppliquer->mapTo(&f, QPoint(0, 0)), f.cmdAppliquer->size());
    EXPECT_TRUE(f.rect().contains(bouton)) << bouton.y() << " " << f.height();

    const int largeur = f.width();
    f.optExporter->setChecked(true);
    EXPECT_LT(f.height(), zone.height() / 2);
    EXPECT_EQ(f.width(), largeur);
    EXPECT_TRUE(zone.contains(f.frameGeometry()));
}
