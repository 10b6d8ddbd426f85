#include "core/GLAPI.h"
#include "core/Translate.h"
#include "platform/FlexGrid.h"
#include "platform/SettingsStore.h"
#include "platform/ZebButton6.h"
#include "reports/SyntheseImpression.h"
#include "reports/frmSynthese.h"
#include "reports/tests/RapportFixture_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class FenetreSyntheseTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        for (const char *s : {"synthese", "Position"})
            SettingsStore::deleteSection(QString::fromLatin1(s));
        GLLibelleTousVehicules = QStringLiteral("Tous les véhicules");
        GLLibelleSelectionMultiple = QStringLiteral("Sélection multiple");
        GLLesEntretiens.assign(4, tLibelle30{});
        GLLesEntretiens[1] = {1, QStringLiteral("Vidange")};
        GLLesEntretiens[2] = {2, QStringLiteral("Pneus")};
        GLNbEntretiens = 3;
        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-1"), 0, jour(2006, 1, 1));
        vehicule(2, 2, QStringLiteral("Zoe"), QStringLiteral("CD-2"), 0, jour(2006, 1, 1));
        plein(1, jour(2006, 1, 20), 1000, 50, 60);
        depense(1, jour(2007, 1, 2), 120, false, 5000, 2, 120);
        depense(1, jour(2007, 3, 3), 80, false, 9000, 2, 80);
        depense(2, jour(2007, 2, 2), 40, false, 100, 1, 40);
        selecteurPrincipal({0, 1});
    }

    // A window of that mode, shown (its first activation computes).
    frmSynthese *ouvre(const QString &tag)
    {
        auto *f = new frmSynthese;
        f->Tag = tag;
        f->show();
        fenetres.emplace_back(f);
        return f;
    }

    std::vector<QPointer<frmSynthese>> fenetres;

public:
    ~FenetreSyntheseTest() override
    {
        for (auto &f : fenetres)
            delete f.data();
    }
};

TEST_F(FenetreSyntheseTest, PremiereActivationCalculeUneFois)
{
    frmSynthese *f = ouvre(QStringLiteral("SYNTHESE"));
    EXPECT_TRUE(f->dejaActive);
    EXPECT_EQ(f->cbovehicule->text(), GLLibelleTousVehicules);
    ASSERT_EQ(f->MSFlexGrid1->Rows(), 19);
    ASSERT_EQ(f->MSFlexGrid1->Cols(), 3);
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(0, 1), QStringLiteral("Clio"));
    EXPECT_EQ(f->windowTitle(), Msg(697));
    // Unticking the purchase box computes again; a second activation does not.
    f->MSFlexGrid1->setTextMatrix(8, 1, QStringLiteral("x"));
    f->Form_Activate();
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(8, 1), QStringLiteral("x"));
    f->chkPrixAchatVehicule->setChecked(false);
    EXPECT_NE(f->MSFlexGrid1->TextMatrix(8, 1), QStringLiteral("x"));
}

TEST_F(FenetreSyntheseTest, ChoixDesVehiculesEtAnnuler)
{
    frmSynthese *f = ouvre(QStringLiteral("PERIODE"));
    f->cboVehiculeGotFocus(true);
    setItemSelected(f->lstVehicule, 1, false);
    f->cmdAnnuler_Click();
    EXPECT_TRUE(isItemSelected(f->lstVehicule, 1));
    f->cboVehiculeGotFocus(true);
    setItemSelected(f->lstVehicule, 1, false);
    f->cmdOK_Click();
    EXPECT_EQ(f->cbovehicule->text(), QStringLiteral("Clio (AB-1)"));
    EXPECT_EQ(f->MSFlexGrid1->Cols(), 4);
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(2, 0), QStringLiteral("Pneus"));
}

// The export of the periodicity grid: a 26-character first column, 20 for
// the others, centred, joined by " ; ".
TEST_F(FenetreSyntheseTest, ExportTexteDeLaGrille)
{
    frmSynthese *f = ouvre(QStringLiteral("PERIODE"));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("synthese.txt"));
    Modal::queueAnswer(QStringLiteral("SaveFile"), chemin);
    f->cmdTexte_Click();
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = fichier.readAll().split('\n');
    ASSERT_GE(lignes.size(), 5);
    EXPECT_EQ(lignes[2], QByteArray(26, ' ') + " ; " + QByteArray(8, ' ') + "Clio" + QByteArray(8, ' ') + " ; " +
                             QByteArray(8, ' ') + "Clio" + QByteArray(8, ' ') + " ; " + QByteArray(8, ' ') + "Clio" +
                             QByteArray(8, ' ') + " ; " + QByteArray(8, ' ') + "Zoe" + QByteArray(9, ' ') + " ; " +
                             QByteArray(8, ' ') + "Zoe" + QByteArray(9, ' ') + " ; " + QByteArray(8, ' ') + "Zoe" +
                             QByteArray(9, ' ') + "\r");
    EXPECT_TRUE(lignes[4].startsWith("          Pneus            ; "));
}

// "SYNTHESE" prints a page per vehicle; "RAPPORT" numbers its pages by rows.
TEST_F(FenetreSyntheseTest, ImpressionParMode)
{
    QTemporaryDir dossier;
    for (const QString &tag : {QStringLiteral("SYNTHESE"), QStringLiteral("RAPPORT"), QStringLiteral("PERIODE")}) {
        frmSynthese *f = ouvre(tag);
        const QString chemin = dossier.filePath(tag + QStringLiteral(".pdf"));
        printer().beginToPdf(chemin);
        f->cmdImprimer_Click();
        const int pages = Printer::pdfPageCount(chemin);
        if (tag == QLatin1String("PERIODE")) {
            EXPECT_EQ(pages, 2) << tag.toStdString();
        } else {
            EXPECT_EQ(pages, std::max<int>(1, pagesSynthese(printer(), *f->MSFlexGrid1, tag))) << tag.toStdString();
        }
        if (tag == QLatin1String("SYNTHESE")) {
            EXPECT_EQ(pages, 2);
        }
    }
}

// With no printer the job asks for a file; cancelling that choice is the
// user's decision, not an error to report.
TEST_F(FenetreSyntheseTest, FichierDImpressionAnnuleSansMessage)
{
    for (const QString &tag : {QStringLiteral("SYNTHESE"), QStringLiteral("RAPPORT"), QStringLiteral("PERIODE")}) {
        frmSynthese *f = ouvre(tag);
        printer().beginToPdf(QString()); // no file named beforehand: the job asks
        Modal::queueAnswer(QStringLiteral("SaveFile"), QString());
        f->cmdImprimer_Click();
        EXPECT_EQ(Modal::pendingAnswers(), 0) << tag.toStdString();
        EXPECT_FALSE(Modal::shownPrompts().join(QLatin1Char('\n')).contains(QStringLiteral("32755")))
            << tag.toStdString();
        EXPECT_FALSE(printer().jobOpen()) << tag.toStdString();
    }
}

TEST_F(FenetreSyntheseTest, MoletteDeLaGrille)
{
    frmSynthese *f = ouvre(QStringLiteral("SYNTHESE"));
    GLiNbLigneParCran = 6; // two rows a notch
    GLCibleMolette = 2;
    f->MSFlexGrid1->setRow(3);
    f->WheelCtl1_WheelRotate(-120, 0, 0, 0);
    EXPECT_EQ(f->MSFlexGrid1->Row(), 5);
    f->WheelCtl1_WheelRotate(120 << 16, 0, 0, 0);
    EXPECT_EQ(f->MSFlexGrid1->Row(), 3);
    for (int i = 0; i < 20; ++i)
        f->WheelCtl1_WheelRotate(-120, 0, 0, 0);
    EXPECT_EQ(f->MSFlexGrid1->Row(), 18);
    EXPECT_EQ(f->MSFlexGrid1->ColSel(), f->MSFlexGrid1->Cols() - 1);
    GLCibleMolette = 0;
    GLiNbLigneParCran = 4;
}

// Fermer writes the settings; the close box does not.
TEST_F(FenetreSyntheseTest, ReglagesEcritsParFermer)
{
    frmSynthese *f = ouvre(QStringLiteral("SYNTHESE"));
    f->chkInterpoler->setChecked(false);
    f->close();
    EXPECT_TRUE(SettingsStore::allOf(QStringLiteral("synthese")).isEmpty());
    frmSynthese *g = ouvre(QStringLiteral("SYNTHESE"));
    g->chkInterpoler->setChecked(false);
    g->cmdFermer_Click();
    EXPECT_EQ(SettingsStore::get(QStringLiteral("synthese"), QStringLiteral("chkInterpoler")), QStringLiteral("0"));
}

// Groups mode: ticking a second group unticks the first; the computation
// works on the chosen group's members; the select-all buttons are not offered.
TEST_F(FenetreSyntheseTest, GroupesUnALaFois)
{
    GLLesGroupes[1].nom = QStringLiteral("Famille");
    GLLesGroupes[1].idVehicules[1] = 2;
    GLLesGroupes[2].nom = QStringLiteral("Travail");
    GLLesGroupes[2].idVehicules[1] = 1;
    GLLesGroupes[2].idVehicules[2] = 2;
    frmSynthese *f = ouvre(QStringLiteral("PERIODE"));
    f->cboVehiculeGroupe->setCurrentIndex(1);
    f->cboVehiculeGroupe_Click();
    EXPECT_FALSE(f->cmdSelectionner->isVisibleTo(f));
    ASSERT_EQ(f->lstVehicule->count(), 2);
    setItemSelected(f->lstVehicule, 0, true);
    setItemSelected(f->lstVehicule, 1, true);
    EXPECT_FALSE(isItemSelected(f->lstVehicule, 0));
    f->cmdOK_Click();
    EXPECT_EQ(f->cbovehicule->text(), QStringLiteral("Travail"));
    EXPECT_EQ(f->idVehiculesSelection, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(f->MSFlexGrid1->Cols(), 7);
}

// The general report on paper: every column's texts end before the next
// column starts, and the last column ends on the page, whatever the width of
// the window's font and the length of the figures.
TEST_F(FenetreSyntheseTest, ColonnesDuRapportGeneralImprimeSurLaPage)
{
    FlexGrid g;
    g.setCols(9);
    g.setRows(3);
    const QStringList entetes = {QString(),
                                 QStringLiteral("Conso. de l'année"),
                                 QStringLiteral("Conso. moyenne"),
                                 QStringLiteral("Carburant de l'année"),
                                 QStringLiteral("Carburant depuis le début"),
                                 QStringLiteral("Recettes"),
                                 QStringLiteral("Carburant (dépense)"),
                                 QStringLiteral("Autres dépenses"),
                                 QStringLiteral("Bilan")};
    for (int c = 0; c < 9; ++c) {
        g.setTextMatrix(0, c, entetes.at(c));
        g.setTextMatrix(1, c, c == 0 ? QStringLiteral("Dacia Sandero ECO-G") : QStringLiteral("1234,56"));
        g.setTextMatrix(2, c, c == 0 ? QStringLiteral("Moyenne ( Total )") : QStringLiteral("-1824,19 ( -5472,58 )"));
    }
    for (const double largeurX : {90.0, 120.0, 160.0}) {
        Printer p;
        p.setOrientation(Printer::kLandscape);
        const ColonnesRapport colonnes = colonnesRapport(p, g, largeurX);
        ASSERT_EQ(colonnes.x.size(), 9u);
        p.setFontName(QStringLiteral("MS Sans Serif"));
        p.setFontSize(colonnes.taille);
        for (int c = 0; c < 9; ++c) {
            const double fin = c + 1 < 9 ? colonnes.x[c + 1] : p.ScaleWidth();
            for (int r = 0; r < 3; ++r)
                EXPECT_LT(colonnes.x[c] + p.TextWidth(g.TextMatrix(r, c)), fin)
                    << "X " << largeurX << ", row " << r << ", column " << c;
        }
    }
}

// Escape, sent where the focus is, closes what is open: the check list as its
// Annuler does, wherever the focus went while it was open; a list opened by a
// change of mode has no Annuler and stays open; with no list open the window
// closes as Fermer does, writing its settings.
TEST_F(FenetreSyntheseTest, EchapFermeCeQuiEstOuvert)
{
    const QPointer<frmSynthese> f = ouvre(QStringLiteral("PERIODE"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const auto echap = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    struct Cas
    {
        const char *focus;
        std::function<void()> versLeFocus; // after the click that opened the list
    };
    const Cas cas[] = {
        {"la boîte", [] {}},
        {"un bouton de la liste", [&] { QTest::mouseClick(f->cmdDeselectionner, Qt::LeftButton); }},
        {"la grille", [&] { f->MSFlexGrid1->setFocus(); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.focus);
        QTest::mouseClick(f->cbovehicule, Qt::LeftButton);
        ASSERT_TRUE(f->lstVehicule->isVisible());
        setItemSelected(f->lstVehicule, 1, false);
        c.versLeFocus();
        echap();
        ASSERT_TRUE(f && f->isVisible());
        EXPECT_FALSE(f->lstVehicule->isVisible());
        EXPECT_TRUE(isItemSelected(f->lstVehicule, 0) && isItemSelected(f->lstVehicule, 1));
    }

    f->cboVehiculeGroupe->setCurrentIndex(1);
    f->cboVehiculeGroupe_Click();
    echap();
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_TRUE(f->lstVehicule->isVisible());
    f->cmdOK_Click();
    // The computation's progress window took the activation for a while.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));

    EXPECT_TRUE(SettingsStore::allOf(QStringLiteral("synthese")).isEmpty());
    echap();
    EXPECT_TRUE(!f || !f->isVisible());
    EXPECT_EQ(SettingsStore::get(QStringLiteral("synthese"), QStringLiteral("chkInterpoler")), QStringLiteral("1"));
}

// The window has no default button: Enter where the user types or reads
// starts nothing, least of all the text export's save dialog.
TEST_F(FenetreSyntheseTest, EntreeNeLancePasDeBouton)
{
    const QPointer<frmSynthese> f = ouvre(QStringLiteral("PERIODE"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    for (QWidget *w : std::initializer_list<QWidget *>{f->cboVehiculeGroupe, f->MSFlexGrid1}) {
        w->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(f && f->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(Modal::shownPrompts().isEmpty()) << Modal::shownPrompts().join(QLatin1Char('\n')).toStdString();
}
