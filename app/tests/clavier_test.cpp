// Enter and Escape in the windows, as a keyboard user presses them.
#include "OuvertureFenetre_test.h"

#include "expenses/frmEntretien.h"
#include "fillups/frmPlein.h"
#include "importexport/frmImport.h"
#include "options/frmOptions.h"
#include "references/References.h"
#include "references/frmDefinitionCarte.h"
#include "references/frmParcours.h"
#include "reports/frmRapport.h"
#include "statistics/frmStatistiques.h"
#include "vehicles/frmVehicule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class Clavier : public FenetresSurLExemple
{
};

// The buttons of a window that a click reaches, by name, as they are clicked.
QStringList *notesClics(QWidget &fenetre)
{
    auto *clics = new QStringList;
    for (QAbstractButton *b : fenetre.findChildren<QAbstractButton *>())
        QObject::connect(b, &QAbstractButton::clicked, &fenetre, [clics, b] { clics->append(b->objectName()); });
    QObject::connect(&fenetre, &QObject::destroyed, [clics] { delete clics; });
    return clics;
}

} // namespace

// A window with no default button answers Enter in a box with nothing: the
// fill-up window fetched the crude price over what the user had typed, the
// options opened a folder chooser, the statistics ticked every vehicle.
TEST_F(Clavier, EntreeDansUneBoiteNePresseAucunBoutonSansBoutonParDefaut)
{
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> fenetres = {
        {"frmPlein", fenetre<frmPlein>()},
        {"frmOptions", fenetre<frmOptions>()},
        {"frmStatistiques", fenetre<frmStatistiques>()},
        {"frmRapport", fenetre<frmRapport>()},
        {"frmDefinitionCarte", fenetre<frmDefinitionCarte>()},
        {"frmImport", fenetre<frmImport>()},
    };
    for (const auto &[nom, ouvre] : fenetres) {
        const std::unique_ptr<QWidget> w = ouvre();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        const QStringList *clics = notesClics(*w);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << nom;
        if (!qobject_cast<QAbstractButton *>(focus))
            QTest::keyClick(focus, Qt::Key_Return);
        for (QLineEdit *boite : w->findChildren<QLineEdit *>()) {
            if (!boite->isVisible() || !boite->isEnabled() || boite->isReadOnly())
                continue;
            boite->setFocus();
            QTest::keyClick(boite, Qt::Key_Return);
        }
        EXPECT_TRUE(clics->isEmpty()) << nom << ": " << clics->join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(w->isVisible()) << nom;
    }
}

// While an entry is being made, Escape is its Annuler: the entry is dropped
// and the window stays for the next one, the keyboard in it; browsing,
// Escape closes it.
TEST_F(Clavier, EchapAnnuleLaSaisieAvantDeFermer)
{
    {
        const std::unique_ptr<QWidget> w = fenetrePourUnVehicule<frmEntretien>()();
        auto &entretien = static_cast<frmEntretien &>(*w);
        entretien.setAttribute(Qt::WA_DeleteOnClose, false);
        entretien.show();
        QApplication::setActiveWindow(&entretien);
        entretien.cmdAjouter_Click();
        ASSERT_NE(entretien.EtatSaisie, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(entretien.EtatSaisie, 0);
        EXPECT_TRUE(entretien.isVisible());
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, &entretien);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(entretien.isVisible());
    }
    {
        const std::unique_ptr<QWidget> w = fenetre<frmParcours>([] { ListeReference = 2; })();
        auto &parcours = static_cast<frmParcours &>(*w);
        parcours.setAttribute(Qt::WA_DeleteOnClose, false);
        parcours.show();
        QApplication::setActiveWindow(&parcours);
        parcours.cmdAjouter_Click();
        ASSERT_NE(parcours.ModeAction, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(parcours.ModeAction, 0);
        EXPECT_TRUE(parcours.isVisible());
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, &parcours);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(parcours.isVisible());
    }
    {
        const std::unique_ptr<QWidget> w = fenetre<frmVehicule>()();
        auto &vehicule = static_cast<frmVehicule &>(*w);
        vehicule.setAttribute(Qt::WA_DeleteOnClose, false);
        vehicule.show();
        QApplication::setActiveWindow(&vehicule);
        vehicule.cmdAjouter_Click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(vehicule.isVisible());
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, &vehicule);
    }
}
