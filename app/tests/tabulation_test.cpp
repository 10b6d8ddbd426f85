// The keyboard gets out of every box of the windows: Tab moves on.
#include "ToutesLesFenetres_test.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

class Tabulation : public FenetresSurLExemple
{
};

// The controls a keyboard user can reach with Tab: shown, enabled, taking Tab.
QList<QWidget *> atteignables(QWidget &fenetre)
{
    QList<QWidget *> controles;
    for (QWidget *c : fenetre.findChildren<QWidget *>()) {
        if (c->window() == &fenetre && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
            !c->focusProxy())
            controles << c;
    }
    return controles;
}

// Reaching a control: an option button reaches its whole set, which Tab
// stops on once and the arrows go through.
void atteint(QList<QWidget *> &restants, QWidget *controle)
{
    const auto *option = qobject_cast<QRadioButton *>(controle);
    restants.removeIf([&](QWidget *c) {
        const auto *autre = qobject_cast<QRadioButton *>(c);
        return c == controle ||
               (option && autre && option->autoExclusive() && autre->parentWidget() == option->parentWidget());
    });
}

// Tab from the control that has the focus when the window opens, round to it
// again; what stays unvisited, or the box where Tab got caught.
QStringList tourDesControles(QWidget &fenetre)
{
    QWidget *depart = QApplication::focusWidget();
    if (!depart)
        return {QStringLiteral("no focus at opening")};
    QList<QWidget *> restants = atteignables(fenetre);
    QWidget *courant = depart;
    for (int pas = 0; pas < 200; ++pas) {
        atteint(restants, courant);
        QTest::keyClick(courant, Qt::Key_Tab);
        QWidget *suivant = QApplication::focusWidget();
        if (!suivant)
            return {QStringLiteral("focus lost after ") + courant->objectName()};
        if (suivant == courant)
            return {QStringLiteral("caught in ") + courant->objectName()};
        if (suivant == depart)
            break;
        courant = suivant;
    }
    QStringList manquants;
    for (QWidget *c : restants)
        manquants << QStringLiteral("not reached: ") + c->objectName();
    return manquants;
}

} // namespace

// A comment is one line of the record and of the text export: Tab there
// moves to the next box, as everywhere else, instead of typing a tab
// character and keeping the keyboard in the comment for good.
TEST_F(Tabulation, TabQuitteLeCommentaire)
{
    const struct
    {
        const char *nom;
        std::function<std::unique_ptr<QWidget>()> ouvre;
    } fenetres[] = {
        {"frmPlein", fenetre<frmPlein>()},
        {"frmReparation", fenetre<frmReparation>()},
        {"frmEntretien", fenetrePourUnVehicule<frmEntretien>()},
        {"frmCuveRemplissage", fenetre<frmCuveRemplissage>()},
    };
    for (const auto &f : fenetres) {
        const std::unique_ptr<QWidget> w = f.ouvre();
        auto *commentaire = w->findChild<QPlainTextEdit *>(QStringLiteral("txtCommentaire"));
        ASSERT_NE(commentaire, nullptr) << f.nom;
        commentaire->setEnabled(true);
        for (QWidget *p = commentaire->parentWidget(); p; p = p->parentWidget())
            p->setEnabled(true);
        w->show();
        QApplication::setActiveWindow(w.get());
        commentaire->setFocus();
        commentaire->setPlainText(QStringLiteral("Pneus"));
        QTest::keyClick(commentaire, Qt::Key_Tab);
        EXPECT_FALSE(commentaire->hasFocus()) << f.nom;
        EXPECT_EQ(commentaire->toPlainText(), QStringLiteral("Pneus")) << f.nom;
    }
}

// Every control of every window is reached with Tab, and Tab gets out of each.
TEST_F(Tabulation, TabFaitLeTourDeChaqueFenetre)
{
    // The notepad is a text editor, where Tab is typed; the splash and the
    // progress window take no keys; the invoice-line dialogs are tried in
    // the expense window they belong to.
    const QStringList horsClavier = {QStringLiteral("frmBlocNote"), QStringLiteral("frmSplash"),
                                     QStringLiteral("frmProgression"), QStringLiteral("frmFacture"),
                                     QStringLiteral("frmModifierMiseAJourEntretien")};
    for (const auto &[nom, ouvre] : toutesLesFenetres()) {
        if (horsClavier.contains(QLatin1String(nom)))
            continue;
        const std::unique_ptr<QWidget> w = ouvre();
        montreAuClavier(*w);
        const QStringList fautes = tourDesControles(*w);
        EXPECT_TRUE(fautes.isEmpty()) << nom << ": " << fautes.join(QStringLiteral(", ")).toStdString();
        w->hide();
    }
}
