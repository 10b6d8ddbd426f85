#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The application's help file (set at start and after a language change):
// GLCheminProgramme + "/langages/" + GLDossierLangue + "/Odomia.chm".
inline QString appHelpFile;
// The help window last opened; 0 when none.
inline int32_t GLHandleAide = 0;

// The help file of the program in the current language.
QString FichierAideProgramme();

// Opens a topic of a help file. A compiled help file "name.chm" is stood in
// for by the HTML page "name.html" beside it, its default topic; the alias
// list "name.alias" leads each context id to its topic (HelpViewer.h). When
// that page is missing, offers the online manual.
class CHelp
{
public:
    void Show(const QString &NewFile, const QString &WindowPane, std::optional<int32_t> ContextID = std::nullopt);
};
