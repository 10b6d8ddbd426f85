// The main grids sorted by a click on their headers, F5 on the fill-up grid,
// and the mouse wheel moving the current row.
#include "FenetreFixture_test.h"
#include "platform/Twips.h"

#include "core/GLAPI.h"
#include "core/WheelCtl.h"
#include "mainwindow/TriGrille.h"

#include <QApplication>
#include <QListWidget>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

namespace {

void definitChamp(int n, int16_t id, const QString &nom, int32_t type)
{
    GLLesChamps[n].id = id;
    GLLesChamps[n].nom = nom;
    GLLesChamps[n].type = type;
    GLNbChamps = static_cast<int16_t>(std::max<int>(GLNbChamps, n));
}

void valeurChamp(tPlein &p, int16_t id, const QString &valeur)
{
    p.champs.redimPreserve(p.champs.ubound() + 1);
    p.champs[p.champs.ubound()] = tLibelle30{id, valeur};
}

QStringList numeros(const FlexGrid *g)
{
    QStringList n;
    for (int32_t r = 1; r < g->Rows(); ++r)
        n << g->TextMatrix(r, 1);
    return n;
}

int colonneDuCode(int16_t plein, int16_t code)
{
    for (int c = 2; c < 40; ++c) {
        if (codeColonne(plein, c) == code)
            return c;
    }
    return -1;
}

// One wheel notch as the platform delivers it to the widget under the mouse.
void tourne(QWidget *sous, int distance)
{
    QWheelEvent wheel(QPointF(20, 40), QPointF(120, 240), QPoint(), QPoint(0, distance), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(sous, &wheel);
}

constexpr int32_t kHaut = 120 << 16;
constexpr int32_t kBas = -120 * 65536;

} // namespace

TEST_F(GrilleTest, ClasseDeTriDUnTitreEtMarque)
{
    definitChamp(1, 7, QStringLiteral("Pression"), 0);
    definitChamp(2, 8, QStringLiteral("Marque"), 2);
    definitChamp(3, 9, QStringLiteral("Révision"), 3);
    definitChamp(4, 10, QStringLiteral("Doublon"), 2);
    definitChamp(5, 11, QStringLiteral("Doublon"), 0);
    struct Cas
    {
        int16_t plein;
        const char *titre;
        int16_t indice; // preferred column code
        ClasseTri classe;
        int16_t code;
    };
    const Cas cas[] = {
        {-1, "Date", 0, ClasseTri::Nombres, 5},          {-1, "VÉHICULE", 0, ClasseTri::CommeLu, 6},
        {-1, "Carburant", 0, ClasseTri::CommeLu, 501},   {-1, "Montant", 0, ClasseTri::Nombres, 11},
        {-1, "Consommation", 0, ClasseTri::Nombres, 12}, {0, "montant", 0, ClasseTri::Nombres, 18},
        {0, "Opérations", 0, ClasseTri::CommeLu, 19},    {-1, "Opérations", 0, ClasseTri::Aucune, 0},
        {0, "Carburant", 0, ClasseTri::Aucune, 0},       {-1, "pression", 0, ClasseTri::Nombres, 10001},
        {0, "Marque", 0, ClasseTri::CommeLu, 10002},     {-1, "Révision", 0, ClasseTri::CommeLu, 10003},
        {-1, "Doublon", 0, ClasseTri::CommeLu, 10004},   {-1, "Doublon", 10005, ClasseTri::Nombres, 10005},
        {-1, "Date (+)", 0, ClasseTri::Aucune, 0},       {-1, "Mileage", 0, ClasseTri::Aucune, 0},
    };
    for (const Cas &c : cas) {
        const TriColonne tri = classeTriEnTete(c.plein, QString::fromUtf8(c.titre), c.indice);
        EXPECT_EQ(tri.classe, c.classe) << c.titre << " " << c.plein;
        EXPECT_EQ(tri.code, c.code) << c.titre << " " << c.plein;
    }

    // Only a marker that is there is cut.
    const std::pair<const char *, const char *> marques[] = {
        {"Date (+)", "Date"}, {"Date (-)", "Date"},         {"Date", "Date"},
        {"(+)", "(+)"},       {"Date (+) (-)", "Date (+)"}, {"", ""},
    };
    for (const auto &[avant, apres] : marques)
        EXPECT_EQ(enTeteSansMarque(QString::fromUtf8(avant)), QString::fromUtf8(apres)) << avant;
    EXPECT_EQ(marqueTri(true), QStringLiteral(" (+)"));
    EXPECT_EQ(marqueTri(false), QStringLiteral(" (-)"));
}

class TriTest : public FenetreTest
{
protected:
    void SetUp() override
    {
        FenetreTest::SetUp();
        GLiNbLigneParCran = 4;
        GLHauteurLigneGille = 240;
    }
    void TearDown() override
    {
        GLCibleMolette = 0;
        FenetreTest::TearDown();
    }

    // The grids rebuilt from the tables, on screen, every column in view.
    void affiche()
    {
        RempliListeVehicules();
        RefreshGrille(-1);
        RefreshGrille(0);
        fenetre->show();
        fenetre->resize(1400, 900);
        QApplication::processEvents();
        for (FlexGrid *g : {fenetre->MSFlexGridCarnet, fenetre->MSFlexGridReparation}) {
            for (int32_t c = 0; c < g->Cols(); ++c)
                g->setColWidth(c, 600); // 40 pixels
        }
    }

    // A left click in the middle of a cell in view.
    static void clic(FlexGrid *g, int32_t ligne, int32_t colonne)
    {
        int x = 0;
        for (int32_t c = 0; c < colonne; ++c)
            x += px(g->ColWidth(c));
        x += px(g->ColWidth(colonne)) / 2;
        int y = py(g->RowHeight(0));
        if (ligne == 0) {
            y /= 2;
        } else {
            for (int32_t r = g->TopRow(); r < ligne; ++r)
                y += py(g->RowHeight(r));
            y += py(g->RowHeight(ligne)) / 2;
        }
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }

    FlexGrid *carnet() const { return fenetre->MSFlexGridCarnet; }
    FlexGrid *reparation() const { return fenetre->MSFlexGridReparation; }
};

TEST_F(TriTest, ClicsSurLesTitres)
{
    donnees();
    affiche();
    FlexGrid *g = carnet();
    const QString date = Msg(5), vehicule = Msg(6), km = Msg(7);
    ASSERT_EQ(g->TextMatrix(0, 2), date + QStringLiteral(" (+)"));
    ASSERT_EQ(g->TextMatrix(0, 3), vehicule);
    ASSERT_EQ(numeros(g), (QStringList{"1", "2", "3"}));

    // The date: by record, which is chronological, then its reverse; one marker.
    clic(g, 0, 2);
    EXPECT_EQ(GLTriCroissant, 0);
    EXPECT_EQ(numeros(g), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(g->TextMatrix(0, 2), date + QStringLiteral(" (-)"));
    clic(g, 0, 2);
    EXPECT_EQ(GLTriCroissant, -1);
    EXPECT_EQ(numeros(g), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(g->TextMatrix(0, 2), date + QStringLiteral(" (+)"));
    EXPECT_EQ(GLColonneTriPlein, 2);

    // Another column starts the other way from the last sort (as read, stable);
    // the marker moves with it.
    clic(g, 0, 3);
    EXPECT_EQ(numeros(g), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(g->TextMatrix(0, 2), date);
    EXPECT_EQ(g->TextMatrix(0, 3), vehicule + QStringLiteral(" (-)"));
    EXPECT_EQ(GLColonneTriPlein, 3);
    // The row numbers moved: the lookup of a record's row still finds it.
    EXPECT_EQ(chercheLigneGrille(2, -1), 1);

    // Clicks on the line or record number titles, or on data rows, sort nothing.
    for (const auto &[ligne, colonne] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 4}, std::pair{1, 3}}) {
        clic(g, ligne, colonne);
        EXPECT_EQ(numeros(g), (QStringList{"2", "1", "3"})) << ligne << "," << colonne;
        EXPECT_EQ(GLTriCroissant, 0);
        EXPECT_EQ(g->TextMatrix(0, 3), vehicule + QStringLiteral(" (-)"));
        EXPECT_EQ(GLColonneTriPlein, 3);
    }

    // One direction for both grids: the expense grid goes on from the fill-ups' last sort.
    fenetre->TabClasseur->setCurrentIndex(1);
    QApplication::processEvents();
    clic(reparation(), 0, 2);
    EXPECT_EQ(GLTriCroissant, -1);
    EXPECT_EQ(reparation()->TextMatrix(0, 2), date + QStringLiteral(" (+)"));
    EXPECT_EQ(GLColonneTriFrais, 2);
    fenetre->TabClasseur->setCurrentIndex(0);
    QApplication::processEvents();
    clic(g, 0, 4);
    EXPECT_EQ(GLTriCroissant, 0);
    EXPECT_EQ(numeros(g), (QStringList{"2", "3", "1"})); // 5000, 1500, 1000 km
    EXPECT_EQ(g->TextMatrix(0, 4), km + QStringLiteral(" (-)"));
    EXPECT_EQ(g->TextMatrix(0, 3), vehicule);

    // A title that is no column's (another language): nothing sorted, the
    // direction kept, yet the column is the sorted one with a marker.
    g->setTextMatrix(0, 5, QStringLiteral("Distance (mi)"));
    clic(g, 0, 5);
    EXPECT_EQ(numeros(g), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(GLTriCroissant, 0);
    EXPECT_EQ(GLColonneTriPlein, 5);
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("Distance (mi) (-)"));
    EXPECT_EQ(g->TextMatrix(0, 4), km);
    clic(g, 0, 5);
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("Distance (mi) (-)"));

    // A sorted column whose title lost its marker loses nothing more.
    g->setTextMatrix(0, 5, QStringLiteral("Distance (mi)"));
    clic(g, 0, 2);
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("Distance (mi)"));
    EXPECT_EQ(g->TextMatrix(0, 2), date + QStringLiteral(" (+)"));
    EXPECT_EQ(numeros(g), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

TEST_F(TriTest, LesNombresSeTrientSurLesValeursDesEnregistrements)
{
    donnees();
    definitChamp(1, 7, QStringLiteral("Pression"), 0);
    ColPlein[16] = static_cast<int16_t>(kCodeChamp + 1);
    valeurChamp(GLLesPleins[0], 7, QStringLiteral("10"));
    valeurChamp(GLLesPleins[1], 7, QStringLiteral("2,5"));
    const float montants[] = {99.5f, 1234.0f, 12.5f};
    const float consommations[] = {5.5f, -1.0f, 4.25f};
    for (int i = 0; i < 3; ++i) {
        GLLesPleins[i].montant = montants[i];
        GLLesPleins[i].consommation = consommations[i];
    }
    affiche();
    FlexGrid *g = carnet();
    const int montant = colonneDuCode(-1, 11);
    const int consommation = colonneDuCode(-1, 12);
    const int pression = colonneDuCode(-1, static_cast<int16_t>(kCodeChamp + 1));
    ASSERT_GT(pression, 0);
    ASSERT_EQ(g->TextMatrix(0, pression), QStringLiteral("Pression"));

    // Cells as the grid may show them: a currency, thousands, brackets.
    const char *const textes[] = {"99,50 €", "1 234,00 €", "12,50 €"};
    for (int r = 1; r <= 3; ++r)
        g->setTextMatrix(r, montant, QString::fromUtf8(textes[r - 1]));

    clic(g, 0, montant);
    EXPECT_EQ(numeros(g), (QStringList{"2", "1", "3"}));
    clic(g, 0, montant);
    EXPECT_EQ(numeros(g), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(g->TextMatrix(1, montant), QStringLiteral("12,50 €"));

    // No consumption sorts below every value.
    clic(g, 0, consommation);
    EXPECT_EQ(numeros(g), (QStringList{"1", "3", "2"}));

    // A number field by its value in the user's format; an empty one first.
    clic(g, 0, pression);
    EXPECT_EQ(GLTriCroissant, -1);
    EXPECT_EQ(numeros(g), (QStringList{"3", "2", "1"}));
    clic(g, 0, pression);
    EXPECT_EQ(numeros(g), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(g->TextMatrix(0, pression), QStringLiteral("Pression (-)"));
}

TEST_F(TriTest, F5RecalculeTousLesPleins)
{
    donnees();
    affiche();
    GLLesPleins[2].distance = 0; // Clio, 1500 km after 1000 km
    BaseModifiee = 0;

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    QTest::keyClick(carnet(), Qt::Key_F5);
    ASSERT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_EQ(Modal::shownPrompts().last(), Msg(684));
    EXPECT_EQ(GLLesPleins[2].distance, 0);
    EXPECT_EQ(BaseModifiee, 0);

    // Neither the expense grid nor the fill-up grid off its tab asks anything.
    QTest::keyClick(reparation(), Qt::Key_F5);
    fenetre->TabClasseur->setCurrentIndex(1);
    QTest::keyClick(carnet(), Qt::Key_F5);
    fenetre->TabClasseur->setCurrentIndex(0);
    QTest::keyClick(carnet(), Qt::Key_F4);
    EXPECT_EQ(Modal::shownPrompts().size(), 1);

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    QTest::keyClick(carnet(), Qt::Key_F5);
    EXPECT_EQ(GLLesPleins[2].distance, 500);
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_NE(fenetre->cursor().shape(), Qt::WaitCursor);
    const int distance = colonneDuCode(-1, 8);
    EXPECT_TRUE(carnet()->TextMatrix(chercheLigneGrille(3, -1), distance).startsWith(QStringLiteral("500")));
}

TEST_F(TriTest, F5ReconstruitLesLignesQuandLeTriDeplaceDesPleins)
{
    donnees();
    // The Kangoo's fill-up after the Clio's two: the table is out of date order.
    std::swap(GLLesPleins[1], GLLesPleins[2]);
    affiche();
    // Only the Clio shown: its records are numbers 1 and 2 until the sort.
    for (int i = 0; i < fenetre->lstVehicule->count(); ++i) {
        QListWidgetItem *item = fenetre->lstVehicule->item(i);
        item->setCheckState(item->text().startsWith(QStringLiteral("Kangoo")) ? Qt::Unchecked : Qt::Checked);
    }
    fenetre->cbovehicule->setText(Msg(254));
    RefreshGrille(-1);
    ASSERT_EQ(numeros(carnet()), (QStringList{"1", "2"}));

    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    QTest::keyClick(carnet(), Qt::Key_F5);
    // The sort put the Kangoo's fill-up second: the rows follow the Clio's records.
    EXPECT_EQ(GLLesPleins[1].idVehicule, 2);
    EXPECT_EQ(numeros(carnet()), (QStringList{"1", "3"}));
}

// F5 rebuilds the grid once from the recomputed values: the user sees what
// a rebuild followed by a refill of each recomputed row showed, current
// cell included, also when the sort moves records and some are hidden.
TEST_F(TriTest, F5MontreCeQueMontrentLesLignesRafraichiesUneAUne)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    vehicule(2, 2, QStringLiteral("Kangoo"));
    for (int i = 0; i < 40; ++i)
        ajoutePlein(plein(1 + i % 2, jour(2024, 1, 1) + i, 1000 + 150 * i + (i % 3) * 7));
    GLLesPleins[7].pleinPartiel = -1;
    std::swap(GLLesPleins[10], GLLesPleins[30]);
    // The last fill-ups, of the Kangoo, are not shown.
    GLLesPleins[38].idVehicule = 2;
    GLLesPleins[39].idVehicule = 2;
    affiche();
    for (int i = 0; i < fenetre->lstVehicule->count(); ++i) {
        QListWidgetItem *item = fenetre->lstVehicule->item(i);
        item->setCheckState(item->text().startsWith(QStringLiteral("Kangoo")) ? Qt::Unchecked : Qt::Checked);
    }
    fenetre->cbovehicule->setText(Msg(254));
    const auto avant = GLLesPleins;
    const int16_t nombre = GLNbPleins;

    TriPlein();
    RefreshGrille(-1);
    updatePlein(0, GLNbPleins - 1);
    const VueGrille attendue = instantane(*carnet());
    const std::pair<int32_t, int32_t> celluleAttendue{carnet()->Row(), carnet()->Col()};

    GLLesPleins = avant;
    GLNbPleins = nombre;
    RefreshGrille(-1);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    QTest::keyClick(carnet(), Qt::Key_F5);
    const VueGrille vue = instantane(*carnet());
    EXPECT_TRUE(vue == attendue) << premiereDifference(vue, attendue);
    EXPECT_EQ((std::pair{carnet()->Row(), carnet()->Col()}), celluleAttendue);
}

TEST_F(TriTest, LaMoletteDeplaceLaLigneCourante)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    for (int i = 0; i < 200; ++i)
        ajoutePlein(plein(1, jour(2020, 1, 1) + i, 1000 + 100 * i));
    ajouteDepenses({depense(1, jour(2024, 1, 10)), depense(1, jour(2024, 3, 1))});
    affiche();
    FlexGrid *g = carnet();
    const int32_t derniere = g->Rows() - 1;
    ASSERT_EQ(derniere, 200);

    // The focus of either record grid points the hook at this window.
    emit g->LostFocus();
    EXPECT_EQ(GLCibleMolette, 0);
    emit reparation()->GotFocus();
    EXPECT_EQ(GLCibleMolette, 1);
    emit reparation()->LostFocus();
    emit g->GotFocus();
    EXPECT_EQ(GLCibleMolette, 1);

    struct Cas
    {
        int32_t ligne, haut, delta, attendue;
    };
    const Cas cas[] = {
        {3, 1, kHaut, 1},
        {10, 1, kBas, 14},
        {10, 1, 0, 14},
        {derniere - 1, 150, kBas, derniere},
        {derniere, 1, kHaut, derniere - 4},
        {100, 120, kHaut, 96}, // above the view: it becomes the top row
    };
    for (const Cas &c : cas) {
        g->setTopRow(c.haut);
        g->setRow(c.ligne);
        fenetre->WheelCtl1->WheelMoved(c.delta, 0, 0, 0);
        EXPECT_EQ(g->Row(), c.attendue) << c.ligne;
        EXPECT_EQ(g->RowSel(), c.attendue) << c.ligne;
        EXPECT_TRUE(g->RowIsVisible(c.attendue)) << c.ligne;
        EXPECT_EQ(g->Col(), 2);
        EXPECT_EQ(g->ColSel(), g->Cols() - 1);
    }
    EXPECT_EQ(g->TopRow(), 96);

    // Nothing while the focus is elsewhere, nor on the tank tab.
    g->setRow(10);
    GLCibleMolette = 0;
    fenetre->WheelCtl1->WheelMoved(kBas, 0, 0, 0);
    EXPECT_EQ(g->Row(), 10);
    fenetre->TabClasseur->setCurrentIndex(2);
    GLCibleMolette = 1;
    reparation()->setRow(1);
    fenetre->WheelCtl1->WheelMoved(kBas, 0, 0, 0);
    EXPECT_EQ(g->Row(), 10);
    EXPECT_EQ(reparation()->Row(), 1);

    // The expense tab moves the expense grid.
    fenetre->TabClasseur->setCurrentIndex(1);
    GLCibleMolette = 1;
    fenetre->WheelCtl1->WheelMoved(kBas, 0, 0, 0);
    EXPECT_EQ(reparation()->Row(), 2);
    EXPECT_TRUE(Modal::shownPrompts().isEmpty());
}

TEST_F(TriTest, LaMoletteParLeHookEtSesErreurs)
{
    vehicule(1, 1, QStringLiteral("Clio"));
    for (int i = 0; i < 200; ++i)
        ajoutePlein(plein(1, jour(2020, 1, 1) + i, 1000 + 100 * i));
    ajouteDepenses({depense(1, jour(2024, 1, 10)), depense(1, jour(2024, 3, 1))});
    affiche();
    FlexGrid *g = carnet();
    ASSERT_NE(fenetre->WheelCtl1->hookHandle(), 0);

    // A real notch over the grid: the hook moves the row, the grid does not scroll as well.
    GLCibleMolette = 1;
    g->setTopRow(1);
    g->setRow(1);
    tourne(g->viewport(), -120);
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(g->TopRow(), 1);
    tourne(g->viewport(), 120);
    EXPECT_EQ(g->Row(), 1);

    // Any error but a row outside the grid removes the hook and is reported.
    fenetre->TabClasseur->setCurrentIndex(1);
    GLCibleMolette = 1;
    reparation()->setFixedCols(0);
    reparation()->setCols(2);
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    fenetre->WheelCtl1->WheelMoved(kBas, 0, 0, 0);
    ASSERT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("wheelctl1_wheelrotate (Feuille frmMain)")));
    EXPECT_TRUE(Modal::shownPrompts().last().contains(QStringLiteral("30010")));
    EXPECT_EQ(fenetre->WheelCtl1->hookHandle(), 0);
    EXPECT_EQ(GLHandleHookMolette, 0);
    // Without the hook the wheel no longer reaches the grids.
    fenetre->TabClasseur->setCurrentIndex(0);
    GLCibleMolette = 1;
    tourne(g->viewport(), -120);
    EXPECT_EQ(g->Row(), 1);
}
