/*
 * Builds a list that pairs a window's class name with a function that opens it. Building the list
 * opens nothing: a window is made only when its function is called, and each call makes a new one,
 * owned by the caller. Most entries come from fenetre, which makes the window and loads it through
 * charge; the rest prepare what their window needs by hand or through fenetrePourUnVehicule. The
 * windows are opened on the global record store, so the example file must be loaded before the
 * functions are called.
 */
#pragma once

// Every window of the program, opened offscreen on the example file as its
// openers open it: for the tests that go through all of them.

#include "OuvertureFenetre_test.h"

#include "app/frmGLDemandeEnregistrementQuitter.h"
#include "app/frmGLQuitter.h"
#include "app/frmLangage.h"
#include "app/frmSplash.h"
#include "core/frmImprimer.h"
#include "core/frmORVMsgBox.h"
#include "core/frmProgression.h"
#include "expenses/frmControleEntretien.h"
#include "expenses/frmEntretien.h"
#include "expenses/frmFacture.h"
#include "expenses/frmModifierMiseAJourEntretien.h"
#include "expenses/frmReparation.h"
#include "fillups/frmPlein.h"
#include "importexport/frmImport.h"
#include "importexport/frmImportErreur.h"
#include "mainwindow/frmAllerA.h"
#include "mainwindow/frmBlocNote.h"
#include "mainwindow/frmCuve.h"
#include "mainwindow/frmCuveNiveau.h"
#include "mainwindow/frmCuveRemplissage.h"
#include "mainwindow/frmImprimerMain.h"
#include "mainwindow/frmPropriete.h"
#include "mainwindow/frmRechercher.h"
#include "options/frmAboutCredits.h"
#include "options/frmCouleur.h"
#include "options/frmDependance.h"
#include "options/frmDescriptionBug.h"
#include "options/frmMiseAJour.h"
#include "options/frmOptions.h"
#include "references/frmDefinitionCarte.h"
#include "references/frmInconnu.h"
#include "references/frmParcours.h"
#include "references/frmVille.h"
#include "reports/frmRapport.h"
#include "reports/frmSynthese.h"
#include "statistics/frmStatistiques.h"
#include "store/frmAskPassword.h"
#include "store/frmRestaurer.h"
#include "vehicles/frmChamp.h"
#include "vehicles/frmChampVehicule.h"
#include "vehicles/frmCopier.h"
#include "vehicles/frmVehicule.h"

#include <utility>
#include <vector>

using OuvreFenetre = std::function<std::unique_ptr<QWidget>()>;

// What charge runs is settled at compile time: where Form_Load is private and run by the
// constructor, as in frmLangage and frmSplash, charge skips it, so it does not run twice. For
// frmChampVehicule, GLIndexReparation is set when the entry is called, just before the window is
// made, not while the list is built. A new window that can be made without arguments needs one
// line here, under its class name.
inline std::vector<std::pair<const char *, OuvreFenetre>> toutesLesFenetres()
{
    return {
        {"frmGLDemandeEnregistrementQuitter", fenetre<frmGLDemandeEnregistrementQuitter>()},
        {"frmGLQuitter", fenetre<frmGLQuitter>()},
        {"frmLangage", fenetre<frmLangage>()},
        {"frmSplash", fenetre<frmSplash>()},
        {"frmImprimer", fenetre<frmImprimer>()},
        {"frmORVMsgBox",
         [] {
             // Prepare takes the place of charge here, which is not called for this window.
             auto m = std::make_unique<frmORVMsgBox>();
             m->Prepare(QStringLiteral("|Voulez-vous enregistrer ?"), 3 + 32, QStringLiteral("Odomia"), 0,
                        QStringLiteral("Question"));
             // The move hands ownership to the caller, and QWidget's virtual destructor still
             // destroys the real class through the base pointer.
             return std::unique_ptr<QWidget>(std::move(m));
         }},
        {"frmProgression", fenetre<frmProgression>()},
        {"frmControleEntretien", fenetre<frmControleEntretien>()},
        {"frmEntretien", fenetrePourUnVehicule<frmEntretien>()},
        {"frmReparation", fenetre<frmReparation>()},
        {"frmFacture",
         [] {
             auto r = std::make_unique<frmReparation>();
             // r is loaded before the second window is built on it.
             charge(*r);
             // The new pointer is not kept here: the window is given r as its first argument, and
             // r is what the caller receives. The entry's name is thus that of the second window,
             // while the pointer returned is the frmReparation.
             new frmFacture(r.get(), 0);
             return std::unique_ptr<QWidget>(std::move(r));
         }},
        {"frmModifierMiseAJourEntretien",
         [] {
             auto r = std::make_unique<frmReparation>();
             charge(*r);
             // As for frmFacture, the caller receives the frmReparation, not the window made here.
             new frmModifierMiseAJourEntretien(r.get());
             return std::unique_ptr<QWidget>(std::move(r));
         }},
        {"frmPlein", fenetre<frmPlein>()},
        {"frmImport", fenetre<frmImport>()},
        {"frmImportErreur", fenetre<frmImportErreur>()},
        {"frmAllerA", fenetre<frmAllerA>()},
        {"frmBlocNote", fenetre<frmBlocNote>()},
        {"frmCuve", fenetre<frmCuve>()},
        {"frmCuveNiveau", fenetre<frmCuveNiveau>()},
        {"frmCuveRemplissage", fenetre<frmCuveRemplissage>()},
        {"frmImprimerMain", fenetre<frmImprimerMain>()},
        {"frmPropriete", fenetre<frmPropriete>()},
        {"frmRechercher", fenetre<frmRechercher>()},
        {"frmAboutCredits", fenetre<frmAboutCredits>()},
        {"frmCouleur", fenetre<frmCouleur>()},
        {"frmDependance", fenetre<frmDependance>()},
        {"frmDescriptionBug", fenetre<frmDescriptionBug>()},
        {"frmMiseAJour", fenetre<frmMiseAJour>()},
        {"frmOptions", fenetre<frmOptions>()},
        {"frmDefinitionCarte", fenetre<frmDefinitionCarte>()},
        {"frmInconnu", fenetre<frmInconnu>()},
        {"frmParcours", fenetre<frmParcours>()},
        {"frmVille", fenetre<frmVille>()},
        {"frmRapport", fenetre<frmRapport>()},
        {"frmSynthese", fenetre<frmSynthese>()},
        {"frmStatistiques", fenetre<frmStatistiques>()},
        {"frmAskPassword", fenetre<frmAskPassword>()},
        {"frmRestaurer", fenetre<frmRestaurer>()},
        {"frmChamp", fenetre<frmChamp>()},
        {"frmChampVehicule", fenetre<frmChampVehicule>([] { GLIndexReparation = 1; })},
        {"frmCopier", fenetre<frmCopier>()},
        {"frmVehicule", fenetre<frmVehicule>()},
    };
}
