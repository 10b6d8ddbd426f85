// The program that main() builds sets the hooks of every link structure:
// each window test injects its own fakes, so only this test sees the real
// wiring.
#include "StartupFixture_test.h"

#include "core/ApplicationLink.h"
#include "core/GLFichier.h"
#include "core/NeighbourServices.h"
#include "expenses/ExpensesLink.h"
#include "fillups/FillupsLink.h"
#include "mainwindow/Grille.h"
#include "mainwindow/RecordCommands.h"
#include "options/OptionsLink.h"
#include "references/InconnusLink.h"
#include "reports/RapportsLink.h"
#include "statistics/StatistiquesLink.h"
#include "store/Impression.h"
#include "store/MainWindowLink.h"
#include "store/ReferencesLink.h"
#include "vehicles/VehiculesLink.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <functional>
#include <iostream>
#include <set>

namespace {

// A hook is provided once its subsystem has landed; until then it may stay
// empty. A subsystem that lands moves its hooks from "a venir" to
// "doit etre branche" (and the test says so when it forgets).
enum class Statut { DoitEtreBranche, AVenir };

// One row of the table that crochets() returns. The names serve messages and the comparison with
// the headers, while the function reads the hook itself, so the test can ask about any hook
// without knowing its signature.
struct Crochet
{
    QString structure;
    QString membre;
    // Asks at call time whether the hook holds a target. A plain bool would freeze the state at
    // the moment the table is built, so the order of crochets() and Main() would matter.
    std::function<bool()> branche;
    Statut statut;
    const char *sousSysteme; // who provides it, for the hooks still to come
};

// Builds a row from one spelling of the names: # turns Type and membre into text, and the lambda
// reads instance.membre. A misspelt member therefore fails to compile instead of giving a wrong
// row. The lambda needs no capture because instance is a global; a local variable would not
// compile here.
#define CROCHET(Type, instance, membre, statut, sousSysteme)                                                           \
    Crochet                                                                                                            \
    {                                                                                                                  \
        QStringLiteral(#Type), QStringLiteral(#membre), [] { return static_cast<bool>(instance.membre); },             \
            Statut::statut, sousSysteme                                                                                \
    }
// The empty string stands in for the subsystem because the test prints that field for AVenir rows
// only.
#define BRANCHE(Type, instance, membre) CROCHET(Type, instance, membre, DoitEtreBranche, "")
#define A_VENIR(Type, instance, membre, sousSysteme) CROCHET(Type, instance, membre, AVenir, sousSysteme)

// Every hook of every link structure. A hook whose subsystem has not landed
// yet is listed as A_VENIR(Type, instance, hook, "subsystem"); every
// subsystem has landed today, so none is.
std::vector<Crochet> crochets()
{
    // The structure is part of the identity of a hook: frmEntretien occurs in both VehiculesLink
    // and FenetresEntree, and gives two distinct names, "VehiculesLink.frmEntretien" and
    // "FenetresEntree.frmEntretien". A structure added here must also be emptied at the start of
    // the test below.
    return {
        BRANCHE(ApplicationLink, applicationLink, getInternetData),
        BRANCHE(ApplicationLink, applicationLink, Quitter),
        BRANCHE(ApplicationLink, applicationLink, reinitialiseReglages),
        BRANCHE(ApplicationLink, applicationLink, frmLangage),
        BRANCHE(ApplicationLink, applicationLink, SauverOptions),

        BRANCHE(NeighbourServices, neighbourServices, initGrille),
        BRANCHE(NeighbourServices, neighbourServices, InitMonnaies),
        BRANCHE(NeighbourServices, neighbourServices, checkVersion),
        BRANCHE(NeighbourServices, neighbourServices, checkMessage),
        BRANCHE(NeighbourServices, neighbourServices, ExtraireValeurPage),

        BRANCHE(MainWindowLink, mainWindowLink, message),
        BRANCHE(MainWindowLink, mainWindowLink, updateTitre),
        BRANCHE(MainWindowLink, mainWindowLink, cboAffichage_click),
        BRANCHE(MainWindowLink, mainWindowLink, retireLigneGrillePlein),
        BRANCHE(MainWindowLink, mainWindowLink, retireLignesGrillePlein),
        BRANCHE(MainWindowLink, mainWindowLink, chercheLigneGrille),
        BRANCHE(MainWindowLink, mainWindowLink, rempliLigneGrillePlein),
        BRANCHE(MainWindowLink, mainWindowLink, reinitialiseGrilles),
        BRANCHE(MainWindowLink, mainWindowLink, enTeteColonne),
        BRANCHE(MainWindowLink, mainWindowLink, setEnTeteColonne),
        BRANCHE(MainWindowLink, mainWindowLink, trieParNumeroEnregistrement),
        BRANCHE(MainWindowLink, mainWindowLink, prepareGrilleCuve),
        BRANCHE(MainWindowLink, mainWindowLink, rempliLigneGrilleCuve),
        BRANCHE(MainWindowLink, mainWindowLink, montreGrilleCuve),
        BRANCHE(MainWindowLink, mainWindowLink, nouveauVehicule),
        BRANCHE(MainWindowLink, mainWindowLink, progressionOuvre),
        BRANCHE(MainWindowLink, mainWindowLink, progressionEtape),
        BRANCHE(MainWindowLink, mainWindowLink, progressionFerme),
        BRANCHE(MainWindowLink, mainWindowLink, panneauAcces),
        BRANCHE(MainWindowLink, mainWindowLink, sablier),
        BRANCHE(MainWindowLink, mainWindowLink, prepareGrilles),
        BRANCHE(MainWindowLink, mainWindowLink, montreGrilles),
        BRANCHE(MainWindowLink, mainWindowLink, RefreshGrille),
        BRANCHE(MainWindowLink, mainWindowLink, deplaceLigneGrillePlein),
        BRANCHE(MainWindowLink, mainWindowLink, afficheProgression),
        BRANCHE(MainWindowLink, mainWindowLink, UpdateProgress),
        BRANCHE(MainWindowLink, mainWindowLink, splashVisible),
        BRANCHE(MainWindowLink, mainWindowLink, AfficheSplashMessage),
        BRANCHE(MainWindowLink, mainWindowLink, AfficheSplashPourcent),
        BRANCHE(MainWindowLink, mainWindowLink, controleEntretien),
        BRANCHE(MainWindowLink, mainWindowLink, rechercheInconnu),

        BRANCHE(ReferencesLink, referencesLink, legendeInconnus),

        BRANCHE(FillupsLink, fillupsLink, carte),
        BRANCHE(FillupsLink, fillupsLink, ville),

        BRANCHE(VehiculesLink, vehiculesLink, cmdActualiserAffichage_Click),
        BRANCHE(VehiculesLink, vehiculesLink, frmEntretien),

        BRANCHE(FenetresEntree, fenetresEntree, frmReparation),
        BRANCHE(FenetresEntree, fenetresEntree, frmEntretien),
        BRANCHE(FenetresEntree, fenetresEntree, frmControleEntretien),

        BRANCHE(GrillesPrincipales, grillesPrincipales, UpdateProgress),

        BRANCHE(ImpressionLink, impressionLink, ColPlein),
        BRANCHE(ImpressionLink, impressionLink, ColDepense),
        BRANCHE(ImpressionLink, impressionLink, afficheProgression),
        BRANCHE(ImpressionLink, impressionLink, UpdateProgress),

        BRANCHE(InconnusLink, inconnusLink, mnuNouveauPlein_Click),
        BRANCHE(InconnusLink, inconnusLink, mnuReparation_Click),

        BRANCHE(OptionsLink, optionsLink, ordreColonnes),
        BRANCHE(OptionsLink, optionsLink, setOrdreColonnes),
        BRANCHE(OptionsLink, optionsLink, ordreDefaut),
        BRANCHE(OptionsLink, optionsLink, RefreshDate),
        BRANCHE(OptionsLink, optionsLink, appliqueHauteurLignes),
        BRANCHE(OptionsLink, optionsLink, memeLargeurColonnes),

        BRANCHE(StatistiquesLink, statistiquesLink, frmCouleur),

        BRANCHE(ExpensesLink, expensesLink, finDemarrageCache),
        BRANCHE(ExpensesLink, expensesLink, rempliLigneGrilleReparation),

        BRANCHE(RapportsLink, rapportsLink, iconeXP),
    };
}

// The body of struct type in text, "" when the file defines no such struct.
QString corpsStructure(const QString &text, const QString &type)
{
    // The brace must follow the name, with nothing but white space between, so a forward
    // declaration "struct X;" does not match, nor does a struct with a base class. The type comes
    // from a \w capture and needs no escaping.
    const QRegularExpression debut(QStringLiteral("\\bstruct\\s+%1\\s*\\{").arg(type));
    const QRegularExpressionMatch m = debut.match(text);
    if (!m.hasMatch())
        return {};
    // The match has already consumed the opening brace, hence a start at 1. For "struct A { int
    // n{0}; };" the depth goes 1, 2, 1, 0, and the text returned is " int n{0}; ": the inner pair
    // does not end the body early.
    int profondeur = 1;
    for (qsizetype i = m.capturedEnd(); i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{'))
            ++profondeur;
        else if (text[i] == QLatin1Char('}') && --profondeur == 0)
            return text.mid(m.capturedEnd(), i - m.capturedEnd());
    }
    // Braces that never balance give the same empty result as a missing struct, so the caller
    // finds no hook in either case.
    return {};
}

// "Structure.membre" of every std::function member of a structure that a
// header of the program's folders instantiates at namespace scope
// ("inline Type instance;"): the link structures as the sources declare them.
std::set<QString> crochetsDesSources()
{
    // A set, so that a name met twice counts once and the test can look names up directly.
    std::set<QString> trouves;
    const QDir racine(QStringLiteral(ODOMIA_SOURCE_DIR));
    // Compared with the top-level folder names only, by exact match; a folder of the same name
    // deeper in the tree is still scanned. Build folders are recognised by their prefix instead,
    // so "build-debug" is left out too.
    const QStringList horsProgramme = {QStringLiteral("platform"), QStringLiteral("tools"),
                                       QStringLiteral("bench"),    QStringLiteral("cmake"),
                                       QStringLiteral("scripts"),  QStringLiteral("resources")};
    // MultilineOption lets ^ match at the start of each line rather than only at the start of the
    // file. The capital letter rules out "inline constexpr", and the semicolon right after the
    // name rules out functions and initialised variables.
    const QRegularExpression instance(QStringLiteral("^inline\\s+([A-Z]\\w*)\\s+\\w+\\s*;"),
                                      QRegularExpression::MultilineOption);
    const QRegularExpression commentaire(QStringLiteral("//[^\\n]*"));
    // [^;]* keeps the match inside one declaration but lets it run over line ends and nested
    // templates: "std::function<QList<int>()> ordre;" yields "ordre". The name must be followed by
    // the semicolon, so a hook is declared without an initialiser to be found.
    const QRegularExpression membre(QStringLiteral("std::function<[^;]*>\\s*(\\w+)\\s*;"));
    for (const QString &dossier : racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (horsProgramme.contains(dossier) || dossier.startsWith(QLatin1String("build")))
            continue;
        QDirIterator it(racine.filePath(dossier), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            // Headers in the test folders may define structures of their own, which are not part
            // of the program's wiring.
            if (chemin.contains(QLatin1String("/tests/")))
                continue;
            QFile fichier(chemin);
            // A header that cannot be opened does not go unnoticed: its listed hooks are then
            // reported as declared by no structure.
            if (!fichier.open(QIODevice::ReadOnly))
                continue;
            // Comments go first, so that a hook that is commented out is not counted and a brace
            // in a comment does not upset corpsStructure(). The pattern stops before the line end,
            // which keeps the line starts that the instance pattern relies on.
            const QString texte = QString::fromUtf8(fichier.readAll()).remove(commentaire);
            for (auto m = instance.globalMatch(texte); m.hasNext();) {
                const QString type = m.next().captured(1);
                // The body is sought in the header that holds the instance, so both must stay
                // together. A match such as "inline QString nom;" does no harm: the header defines
                // no struct QString, the body is empty and nothing is inserted.
                for (auto f = membre.globalMatch(corpsStructure(texte, type)); f.hasNext();)
                    trouves.insert(type + QLatin1Char('.') + f.next().captured(1));
            }
        }
    }
    return trouves;
}

} // namespace

TEST_F(Demarrage, TheProgramThatMainBuildsSetsEveryHookOfTheSubsystemsThatLanded)
{
    // Nothing left by another test: only what the start-up sets counts.
    applicationLink = ApplicationLink{};
    // The instances are globals shared by the tests of this executable. Assigning a fresh value
    // empties their hooks; a structure forgotten here could pass thanks to a fake from an earlier
    // test.
    neighbourServices = NeighbourServices{};
    mainWindowLink = MainWindowLink{};
    referencesLink = ReferencesLink{};
    fillupsLink = FillupsLink{};
    vehiculesLink = VehiculesLink{};
    fenetresEntree = FenetresEntree{};
    grillesPrincipales = GrillesPrincipales{};
    impressionLink = ImpressionLink{};
    inconnusLink = InconnusLink{};
    optionsLink = OptionsLink{};
    statistiquesLink = StatistiquesLink{};
    expensesLink = ExpensesLink{};
    rapportsLink = RapportsLink{};
    // Saved before Main() is called, so that the start-up finds a language, a version equal to the
    // running one and a load value already in the store.
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("AutoLoadValue"), QStringLiteral("Inconnu/Vide"));
    // The answer is queued ahead of Main(), and only when 1024 x 768 is judged insufficient.
    if (!GLEcranSuffisant(1024, 768))
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);

    Main();
    // Fatal, unlike the checks below: without a main window, the list of unset hooks would only
    // hide the real failure.
    ASSERT_NE(mainWindow(), nullptr);

    // Filled with names in the "Structure.membre" form that crochetsDesSources() uses, since the
    // two sets are compared as text.
    std::set<QString> listes;
    for (const Crochet &c : crochets()) {
        const QString nom = c.structure + QLatin1Char('.') + c.membre;
        listes.insert(nom);
        const bool branche = c.branche();
        std::cout << (branche ? "  set    " : "  unset  ") << nom.toStdString()
                  << (c.statut == Statut::AVenir ? std::string(" (still to come: ") + c.sousSysteme + ")" : "") << '\n';
        // The two states fail in opposite directions: a provided hook must be set, and one still
        // to come must be empty. These checks are not fatal, so one run reports each hook that is
        // wrong.
        if (c.statut == Statut::DoitEtreBranche)
            EXPECT_TRUE(branche) << nom.toStdString() << " is provided but the program leaves it unset";
        else
            EXPECT_FALSE(branche) << nom.toStdString() << " is set now: move it to the hooks that must be set";
    }

    // Every hook the sources declare is in the list above, and only those.
    const std::set<QString> declares = crochetsDesSources();
    // Catches a hook added to a header without a row in crochets(), which the loop above could not
    // notice.
    for (const QString &nom : declares)
        EXPECT_TRUE(listes.count(nom)) << nom.toStdString() << " is declared but not listed in hooks_test.cpp";
    // A listed member exists, or its row would not compile. A failure here therefore means that
    // the scan did not see the declaration: its form does not fit the patterns, or its folder is
    // left out.
    for (const QString &nom : listes)
        EXPECT_TRUE(declares.count(nom)) << nom.toStdString() << " is listed but no link structure declares it";
}
