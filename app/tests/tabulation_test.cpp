// The keyboard gets out of every box of the entry windows: Tab moves on.
#include "OuvertureFenetre_test.h"

#include "expenses/frmEntretien.h"
#include "expenses/frmReparation.h"
#include "fillups/frmPlein.h"
#include "mainwindow/frmCuveRemplissage.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class Tabulation : public FenetresSurLExemple
{
};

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
