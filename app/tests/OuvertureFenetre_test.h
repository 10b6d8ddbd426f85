#pragma once

// Windows opened offscreen on the example file, as their openers open them.

#include "StartupFixture_test.h"

#include "mainwindow/Grille.h"
#include "platform/UserLocale.h"
#include "store/Tables.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

// The example file open for a French user, the windows' own language, with
// the grids' columns as a new process has them (no slot shown yet). Prompts
// raised while a window loads are no concern of these tests.
class FenetresSurLExemple : public Demarrage
{
protected:
    void SetUp() override
    {
        Demarrage::SetUp();
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        initOrdresColonnes();
        Modal::setFailureReporter([](const QString &) {});
        // The reference lists as the start-up builds them: the example's
        // kinds, trip types and countries by name.
        if (!FichierParcoursExiste())
            InitFichierParcours();
        LireFichierParcours();
        charger(Paths::programFolder() + QStringLiteral("/Exemple de consommation.vkd"), 0);
    }
    void TearDown() override
    {
        Modal::clearAnswers();
        Modal::setFailureReporter([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
        UserLocale::reset();
        Demarrage::TearDown();
    }
};

// A window on screen, in front, with the keyboard; the test closes it.
inline void montreAuClavier(QWidget &fenetre)
{
    fenetre.setAttribute(Qt::WA_DeleteOnClose, false);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    QApplication::processEvents();
}

// A window's own loading, and what it does as it comes to the front.
template <typename W> void charge(W &w)
{
    if constexpr (requires { w.Form_Load(); })
        w.Form_Load();
    if constexpr (requires { w.Form_Activate(); })
        w.Form_Activate();
}

// Whatever the opener sets before the window loads, the window made, then
// loaded.
template <typename W>
std::function<std::unique_ptr<QWidget>()> fenetre(std::function<void()> avant = {}, std::function<void(W &)> apres = {})
{
    return [avant, apres] {
        if (avant)
            avant();
        auto w = std::make_unique<W>();
        if (apres)
            apres(*w);
        charge(*w);
        return std::unique_ptr<QWidget>(std::move(w));
    };
}

// A window that works on one vehicle's periodic costs, opened for the first
// vehicle as its callers do.
template <typename W> std::function<std::unique_ptr<QWidget>()> fenetrePourUnVehicule()
{
    return [] {
        GLIndexReparation = 1;
        auto w = fenetre<W>()();
        GLIndexReparation = -1;
        return w;
    };
}
