/*
 * Finds command-line options and answers them as text. Two searches each turn the argument list
 * into an OptionDemandee, which repondsALOption turns into output and an exit status. The language
 * globals are set only there, just before the first translated message, so the searches depend on
 * nothing but their arguments.
 */
#include "app/OptionsLigneDeCommande.h"

#include "app/Fichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/Paths.h"
#include "store/VersionProgramme.h"

#include <QTextStream>

namespace {

// The language file of the user's language, French before a first start
// has chosen one.
void prepareLangue()
{
    GLCheminProgramme = Paths::programFolder();
    litOptionsLangue();
    GLDossierLangue = StringSansAccent(GLLangage.isEmpty() ? QStringLiteral("Français") : GLLangage);
}

void ecrisAide(const QString &programme, QTextStream &out)
{
    out << Msg(504, programme) << '\n' << Msg(508) << '\n' << Msg(516) << "\n\n";
    const std::pair<const char *, int> options[] = {{"/hide", 509}, {"--help", 512}, {"--version", 513}};
    // The negative width pads on the right: "--version" (9 characters) gets two blanks, so the
    // descriptions line up.
    for (const auto &[option, message] : options)
        out << QStringLiteral("  %1 %2\n").arg(QLatin1String(option), -11).arg(Msg(message));
}

} // namespace

OptionDemandee optionSansFenetre(const QStringList &arguments)
{
    // The options form the outer loop, so "--version --help" still gives Aide.
    for (const auto &[texte, option] : {std::pair{QStringLiteral("--help"), OptionLigneDeCommande::Aide},
                                        std::pair{QStringLiteral("--version"), OptionLigneDeCommande::Version}}) {
        // Whole, case-sensitive match: "--Help" is not found here, but optionInconnue would return
        // it.
        if (arguments.contains(texte))
            return {option, texte};
    }
    return {};
}

OptionDemandee optionInconnue(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        // A lone "-" matches too; "/hide" does not.
        if (argument.startsWith(QLatin1Char('-')))
            return {OptionLigneDeCommande::Inconnue, argument};
    }
    return {};
}

int repondsALOption(const OptionDemandee &demande, const QString &programme, QTextStream &out, QTextStream &err)
{
    switch (demande.option) {
    // This text is untranslated, so no language is prepared.
    case OptionLigneDeCommande::Version:
        out << QStringLiteral("Odomia ") << versionComplete() << '\n';
        return 0;
    case OptionLigneDeCommande::Aide:
        prepareLangue();
        ecrisAide(programme, out);
        return 0;
    case OptionLigneDeCommande::Inconnue:
        prepareLangue();
        err << Msg(514, programme, demande.texte) << '\n' << Msg(515, programme) << '\n';
        return 2;
    // Writes nothing and returns 0, the same status as an answered option.
    case OptionLigneDeCommande::Aucune:
        break;
    }
    return 0;
}
