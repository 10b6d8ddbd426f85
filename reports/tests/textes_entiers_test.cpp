/*
 * Opens the report window and the summary window in each of its three modes and checks that no
 * caption is wider than its widget. A vehicle and a fill-up are entered first, so the windows have
 * data to show.
 */
#include "reports/frmRapport.h"
#include "reports/frmSynthese.h"
#include "reports/tests/RapportFixture_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

namespace {

// Every shown caption of a label or button has the width its text needs.
void textesEntiers(QWidget &fenetre)
{
    for (QWidget *w : fenetre.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&fenetre))
            continue;
        QString texte;
        // A wrapping label may use several lines, so its full length says nothing about the width;
        // its text stays empty and it is skipped below.
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap())
            texte = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            texte = b->text();
        if (texte.isEmpty())
            continue;
        EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(texte))
            << fenetre.objectName().toStdString() << " " << w->objectName().toStdString();
    }
}

} // namespace

TEST_F(RapportTest, TextesEntiersDesFenetres)
{
    vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123-CD"), 0, jour(2006, 1, 1));
    plein(1, jour(2006, 1, 20), 1000, 50, 60);
    selecteurPrincipal({0});
    {
        frmRapport f;
        f.show();
        QApplication::processEvents();
        textesEntiers(f);
    }
    for (const char *tag : {"SYNTHESE", "RAPPORT", "PERIODE"}) {
        frmSynthese f;
        // The mode is set before the window is shown.
        f.Tag = QString::fromLatin1(tag);
        f.show();
        QApplication::processEvents();
        textesEntiers(f);
        // Captions are measured again after the vehicle list's focus handler has run.
        f.cboVehiculeGotFocus(true);
        textesEntiers(f);
    }
}
