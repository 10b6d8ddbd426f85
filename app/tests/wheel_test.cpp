/*
 * Checks how wheel turns are handled: first the arithmetic of step and target row, then the hook
 * that passes a turn to a control. The second test sends wheel events through the application and
 * records what each control emits. Routing depends on the global GLCibleMolette, which the test
 * changes between turns and puts back to 0.
 */
#include "StartupFixture_test.h"
#include "core/WheelCtl.h"

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

TEST(Molette, StepsAndRowsOfOneNotch)
{
    struct Pas
    {
        int32_t n, pas;
    };
    // The expected steps depend on parity: (n + 1) / 2 for odd n, so 9 gives 5; n / 2 - 1, but at
    // least 1, for even n, so 10 gives 4.
    for (const Pas p : {Pas{1, 1}, Pas{2, 1}, Pas{3, 2}, Pas{4, 1}, Pas{5, 3}, Pas{6, 2}, Pas{9, 5}, Pas{10, 4}})
        EXPECT_EQ(pasMoletteSynthese(p.n), p.pas) << p.n;

    struct Ligne
    {
        int32_t row, delta, step, first, last, attendue;
    };
    const int32_t versLeHaut = 120 << 16;
    const int32_t versLeBas = -120 * 65536;
    // A delta of 0 counts as a downward turn (5 + 4 = 9), and the result is held between first and
    // last: 18 + 4 = 22 becomes 20.
    for (const Ligne l : {Ligne{5, versLeBas, 4, 1, 20, 9}, Ligne{5, 0, 4, 1, 20, 9}, Ligne{5, versLeHaut, 4, 1, 20, 1},
                          Ligne{18, versLeBas, 4, 1, 20, 20}, Ligne{1, versLeHaut, 4, 1, 1, 1}})
        EXPECT_EQ(ligneApresMolette(l.row, l.delta, l.step, l.first, l.last), l.attendue) << l.row << " " << l.delta;
}

namespace {
// One wheel turn as the platform delivers it.
void tourne(QWidget *over, int distance)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(105, 205), QPoint(), QPoint(0, distance), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(over, &wheel);
}

struct Recu
{
    QList<int32_t> deltas;
    // The connection captures this, so the object must stay in place while the control can still
    // emit.
    void ecoute(WheelCtl *control)
    {
        QObject::connect(control, &WheelCtl::WheelRotate, control,
                         [this](int32_t delta, int32_t, int32_t, int32_t) { deltas.append(delta); });
    }
};
} // namespace

TEST_F(Demarrage, TheHookHandsEachTurnToTheTargetWindowOnly)
{
    frmMain main;
    Recu principal;
    principal.ecoute(main.WheelCtl1);
    QWidget synthese;
    synthese.setObjectName(QStringLiteral("frmSynthese"));
    auto *wheelSynthese = new WheelCtl(&synthese);
    Recu secondaire;
    secondaire.ecoute(wheelSynthese);
    QWidget ailleurs;

    // The main window's own hook, installed when it loaded.
    ASSERT_NE(GLHandleHookMolette, 0);
    // The turn goes to an unrelated widget, so only the target decides who receives it: 1 is the
    // main window, 0 nobody.
    GLCibleMolette = 1;
    tourne(&ailleurs, 120);
    EXPECT_EQ(principal.deltas, QList<int32_t>{120 << 16});
    GLCibleMolette = 0;
    tourne(&ailleurs, -120);
    EXPECT_EQ(principal.deltas.size(), 1);

    // With the summary window's hook too, one notch reaches its control twice.
    wheelSynthese->Hook();
    GLCibleMolette = 2;
    tourne(&ailleurs, -120);
    EXPECT_EQ(secondaire.deltas, (QList<int32_t>{-120 * 65536, -120 * 65536}));
    EXPECT_EQ(principal.deltas.size(), 1);

    // Removed hooks hand nothing on; removing one twice does nothing.
    wheelSynthese->unHook();
    wheelSynthese->unHook();
    main.WheelCtl1->unHook();
    EXPECT_EQ(GLHandleHookMolette, 0);
    tourne(&ailleurs, 120);
    EXPECT_EQ(secondaire.deltas.size(), 2);
    GLCibleMolette = 0;
}
