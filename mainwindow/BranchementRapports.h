#pragma once

class frmMain;

// Opens the report and summary windows from the main window's menus and
// toolbar, and fills in what those windows ask of the main window.
void brancheRapports(frmMain &fenetre);
