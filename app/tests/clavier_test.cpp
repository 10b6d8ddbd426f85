// Enter and Escape in the windows, as a keyboard user presses them.
#include "ToutesLesFenetres_test.h"
#include "references/References.h"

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
    const std::vector<std::pair<const char *, OuvreFenetre>> fenetres = {
        {"frmPlein", fenetre<frmPlein>()},
        {"frmOptions", fenetre<frmOptions>()},
        {"frmStatistiques", fenetre<frmStatistiques>()},
        {"frmRapport", fenetre<frmRapport>()},
        {"frmDefinitionCarte", fenetre<frmDefinitionCarte>()},
        {"frmImport", fenetre<frmImport>()},
    };
    for (const auto &[nom, ouvre] : fenetres) {
        const std::unique_ptr<QWidget> w = ouvre();
        montreAuClavier(*w);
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
    const struct
    {
        const char *nom;
        OuvreFenetre ouvre;
        std::function<void(QWidget &)> commence;
        std::function<bool(QWidget &)> enSaisie;
    } fenetres[] = {
        {"frmEntretien", fenetrePourUnVehicule<frmEntretien>(),
         [](QWidget &w) { static_cast<frmEntretien &>(w).cmdAjouter_Click(); },
         [](QWidget &w) { return static_cast<frmEntretien &>(w).EtatSaisie != 0; }},
        {"frmParcours", fenetre<frmParcours>([] { ListeReference = 2; }),
         [](QWidget &w) { static_cast<frmParcours &>(w).cmdAjouter_Click(); },
         [](QWidget &w) { return static_cast<frmParcours &>(w).ModeAction != 0; }},
        {"frmVehicule", fenetre<frmVehicule>(), [](QWidget &w) { static_cast<frmVehicule &>(w).cmdAjouter_Click(); },
         [](QWidget &w) { return static_cast<frmVehicule &>(w).ActionEnCours != 0; }},
    };
    for (const auto &f : fenetres) {
        const std::unique_ptr<QWidget> w = f.ouvre();
        montreAuClavier(*w);
        f.commence(*w);
        ASSERT_TRUE(f.enSaisie(*w)) << f.nom;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(f.enSaisie(*w)) << f.nom;
        EXPECT_TRUE(w->isVisible()) << f.nom;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, w.get()) << f.nom;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << f.nom;
    }
}
