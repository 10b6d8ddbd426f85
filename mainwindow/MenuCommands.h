#pragma once

// Menu commands of the main window that open other windows or print, for the
// main window (and its toolbar) to connect:
//   "&Fichier" > "&Exporter / Importer..."   mnuImporter_Click
//   "&Fichier" > "&Imprimer..."              mnuImprimer_Click
//   "&Fichier" > "Imprimer un &tableau"       mnuImprimerTableau_Click
//   "&Fichier" > "&Propriétés ..."            mnuProprietes_Click   (toolbar "Proprietes")
//   "&Edition" > "&Bloc-notes"                mnuBlocNotes_Click    (toolbar "editeur")
//   "&Carnet de bord" > "niveau cuve"         mnuNiveauCuve_Click   (toolbar "niveau_cuve")
//   "&Carnet de bord" > "&Statistiques..."    mnuStatistiques_Click (toolbar "Statistiques")
//   "&?" > "faq"                              mnuFAQ_Click
//   "&?" > "Mise à &jour"                     mnuMiseAJour_Click
//   "&?" > "Verification de votre version"    mnuVerificationVersion_Click
//   "&Administration" > "registre"            mnuRegistre_Click

#include "platform/Printer.h"

#include <functional>

class frmBlocNote;

void mnuImporter_Click();
void mnuImprimer_Click();
void mnuImprimerTableau_Click(Printer &p = printer());
void mnuProprietes_Click();
void mnuBlocNotes_Click();
void mnuNiveauCuve_Click();
void mnuStatistiques_Click();
void mnuFAQ_Click();
void mnuMiseAJour_Click();
void mnuVerificationVersion_Click();
// Deletes the settings sections and ends the program at once (fin, when
// given, instead of ending it).
void mnuRegistre_Click(const std::function<void()> &fin = {});

// The notepad, while it is open.
frmBlocNote *blocNoteOuvert();
