/*
 * Names the program's help file and opens a help topic, offering the online manual instead when
 * the HTML page that stands in for the compiled file is missing.
 */
#include "core/CHelp.h"

#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/HelpViewer.h"
#include "platform/Paths.h"

namespace {
QString pageAide(const QString &file)
{
    const QString compiled = QStringLiteral(".chm");
    if (file.endsWith(compiled, Qt::CaseInsensitive))
        return file.left(file.size() - compiled.size()) + QStringLiteral(".html");
    return file;
}
} // namespace

QString FichierAideProgramme()
{
    const QString programme = GLCheminProgramme.isEmpty() ? Paths::programFolder() : GLCheminProgramme;
    return programme + QStringLiteral("/langages/") + GLDossierLangue + QStringLiteral("/Odomia.chm");
}

void CHelp::Show(const QString &NewFile, const QString &WindowPane, std::optional<int32_t> ContextID)
{
    const QString page = pageAide(NewFile);
    if (FileExists(page)) {
        // The viewer is given the HTML page to open, but the name is still built on the .chm file:
        // a.chm with pane main gives a.chm>main.
        const QString name =
            WindowPane.isEmpty() ? NewFile : NewFile.trimmed() + QStringLiteral(">") + WindowPane.trimmed();
        GLHandleAide = HelpViewer::showTopic(page, name, ContextID.value_or(0));
        return;
    }
    OrvMesgBox(Msg(624), 68, Msg(1), 0, QString());
    // Only answer 6 opens the manual; on this path GLHandleAide keeps its earlier value.
    if (GLReponseMsgBox == 6)
        OpenUrl(GLSiteSupport + QStringLiteral("/Odomia/manuel.html"));
}
