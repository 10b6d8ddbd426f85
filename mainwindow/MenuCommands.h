#pragma once

// Menu commands of the main window that open other windows or print, for the
// main window (and its toolbar) to connect:
//   "&Fichier" > "archives" > "restaurer une archive"   mnuRestaure_Click
//   "&Fichier" > "archives" > "supprimer des archives"  mnuSupprimerArchive_Click
//   "&Fichier" > "&Exporter / Importer..."   mnuImporter_Click
//   "&Fichier" > "&Imprimer..."              mnuImprimer_Click  (toolbar "Imprimer")
//   "&Fichier" > "Imprimer un &tableau"       mnuImprimerTableau_Click
//   "&Fichier" > "&Propriétés ..."            mnuProprietes_Click   (toolbar "Proprietes")
//   "&Edition" > "&Bloc-notes"                mnuBlocNotes_Click    (toolbar "editeur")
//   "&Carnet de bord" > "niveau cuve"         mnuNiveauCuve_Click   (toolbar "niveau_cuve")
//   "&Carnet de bord" > "&Statistiques..."    mnuStatistiques_Click (toolbar "Statistiques")
//   "&?" > "faq"                              mnuFAQ_Click
//   "&?" > "Mise à &jour"                     mnuMiseAJour_Click
//   "&?" > "Verification de votre version"    mnuVerificationVersion_Click
//   "&Administration" > "registre"            mnuRegistre_Click
// and the toolbar key "Langue" (langue_Click).

#include "platform/Printer.h"

class frmBlocNote;

void mnuRestaure_Click();
void mnuSupprimerArchive_Click();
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
// The settings reset of the program's top (its save question first).
void mnuRegistre_Click();
// The language chooser of the program's top.
void langue_Click();

// The notepad, while it is open.
frmBlocNote *blocNoteOuvert();
