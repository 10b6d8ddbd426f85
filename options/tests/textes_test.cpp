/*
 * Opens the windows of the options part and looks for labels and buttons smaller than their text
 * needs. textesCoupes shows a window, measures its visible widgets and returns the short ones as
 * "window.widget"; the test gathers these names, which then form its failure message.
 */
#include "OptionsFixture_test.h"

#include "options/frmAboutCredits.h"
#include "options/frmCouleur.h"
#include "options/frmDependance.h"
#include "options/frmDescriptionBug.h"
#include "options/frmMiseAJour.h"
#include "options/frmOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

namespace {

// The labels and buttons shown whole: each at least as large as its text needs.
QStringList textesCoupes(QWidget &fenetre)
{
    fenetre.show();
    // The layouts give their sizes while events are processed; measured earlier, the widgets might
    // not have their final ones.
    QApplication::processEvents();
    QStringList coupes;
    for (QWidget *w : fenetre.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        // A default QSize is invalid and stays so for widgets left out of the check: wrapped
        // labels, pictures and empty texts.
        QSize voulu;
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && l->pixmap().isNull() && !l->text().isEmpty())
            voulu = l->minimumSizeHint();
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
            voulu = b->minimumSizeHint();
        if (voulu.isValid() && (w->width() < voulu.width() || w->height() < voulu.height()))
            coupes << fenetre.objectName() + QLatin1Char('.') + w->objectName();
    }
    return coupes;
}

} // namespace

TEST_F(OptionsTest, ChaqueTexteSeLitEnEntier)
{
    QStringList coupes;
    {
        frmOptions f;
        // Widgets of a tab are visible only while it is the current one, so each tab is selected
        // and measured in turn.
        for (int onglet = 0; onglet < f.SSTab1->count(); ++onglet) {
            f.SSTab1->setCurrentIndex(onglet);
            coupes << textesCoupes(f);
        }
    }
    frmCouleur couleur;
    frmAboutCredits apropos;
    frmDependance dependance;
    frmDescriptionBug bug;
    frmMiseAJour maj;
    for (QWidget *f : std::initializer_list<QWidget *>{&couleur, &apropos, &dependance, &bug, &maj})
        coupes << textesCoupes(*f);
    EXPECT_TRUE(coupes.isEmpty()) << coupes.join(QLatin1Char(' ')).toStdString();
}
