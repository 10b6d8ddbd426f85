/*
 * Checks how a start turns its arguments into a data file, a hidden start or an answer on the
 * console. GetCommandLine comes in two forms, one that splits a raw line itself and one for
 * arguments already split, and both leave their result in the globals AutoLoad, AutoLoadValue and
 * GLDemarrageCache. Options with dashes go another way: optionSansFenetre and optionInconnue
 * classify them, and repondsALOption writes the answer and gives the exit code. That path is tried
 * first on strings in memory, then by running the real program.
 */
#include "StartupFixture_test.h"

#include "app/OptionsLigneDeCommande.h"

#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTextStream>

TEST_F(Demarrage, CommandLineTakesAQuotedPathTheHiddenSwitchAndAtMostTenArguments)
{
    struct Cas
    {
        QString ligne;
        QString fichier;
        // 1 when a path was found, 0 when none was; the path itself goes to AutoLoadValue.
        int16_t autoLoad;
        // -1 when the hidden switch was read, in whatever case it is written, and 0 otherwise.
        int16_t cache;
    };
    // One argument more than the limit of ten passed below. The last one read wins, so the file is
    // /a10 and /a11 is ignored; a /hide added behind it comes twelfth and has no effect either.
    const QString onze = QStringLiteral("/a1 /a2 /a3 /a4 /a5 /a6 /a7 /a8 /a9 /a10 /a11");
    const Cas cas[] = {
        {QStringLiteral("\"/home/moi/Mes données/auto.vkd\" /hide"), QStringLiteral("/home/moi/Mes données/auto.vkd"),
         1, -1},
        {QStringLiteral("/HiDe"), QString(), 0, -1},
        {QStringLiteral("/home/moi/auto.vkd"), QStringLiteral("/home/moi/auto.vkd"), 1, 0},
        // Blanks without quotes split the path: the last piece wins.
        {QStringLiteral("/home/moi/Mes données/auto.vkd"),
         QDir::current().absoluteFilePath(QStringLiteral("données/auto.vkd")), 1, 0},
        {QStringLiteral("\t\"/a b\"\t/c\"d e\""), QStringLiteral("/c\"d e\""), 1, 0},
        {onze, QStringLiteral("/a10"), 1, 0},
        {onze + QStringLiteral(" /hide"), QStringLiteral("/a10"), 1, 0},
        {QString(), QString(), 0, 0},
    };
    for (const Cas &c : cas) {
        AutoLoad = 0;
        AutoLoadValue.clear();
        // 7 is neither of the expected values, so a row that expects 0 also proves that
        // GetCommandLine wrote the variable.
        GLDemarrageCache = 7;
        GetCommandLine(10, c.ligne);
        EXPECT_EQ(AutoLoadValue, c.fichier) << c.ligne.toStdString();
        EXPECT_EQ(AutoLoad, c.autoLoad) << c.ligne.toStdString();
        EXPECT_EQ(GLDemarrageCache, c.cache) << c.ligne.toStdString();
    }
}

// The shell has split the arguments already: each one is a whole path,
// whatever blanks and quotes it holds, and a file manager's address names the
// same file.
TEST_F(Demarrage, EachArgumentTheShellGivesIsOneDataFile)
{
    struct Cas
    {
        QString argument;
        QString fichier;
    };
    // An address that names this very machine is as local as one with localhost or with no host,
    // so the name has to be asked for at run time.
    const QString hote = QSysInfo::machineHostName();
    // Percent codes are decoded once: %2523 becomes %23 and not #. Quotes belong to the name here,
    // so the path that begins with one is relative and is completed with the current folder.
    const Cas cas[] = {
        {QStringLiteral("/home/moi/Mes données/auto.vkd"), QStringLiteral("/home/moi/Mes données/auto.vkd")},
        {QStringLiteral("/home/moi/l'\"auto\" d'Anne.vkd"), QStringLiteral("/home/moi/l'\"auto\" d'Anne.vkd")},
        {QStringLiteral("\"/home/moi/entre guillemets.vkd\""),
         QDir::current().absoluteFilePath(QStringLiteral("\"/home/moi/entre guillemets.vkd\""))},
        {QStringLiteral("carnets/auto.vkd"), QDir::current().absoluteFilePath(QStringLiteral("carnets/auto.vkd"))},
        {QStringLiteral("file:///home/moi/Mes%20donn%C3%A9es/l%27%22auto%22%20%2523.vkd"),
         QStringLiteral("/home/moi/Mes données/l'\"auto\" %23.vkd")},
        {QStringLiteral("FILE://localhost/home/moi/auto.vkd"), QStringLiteral("/home/moi/auto.vkd")},
        {QStringLiteral("file://") + hote + QStringLiteral("/home/moi/auto.vkd"), QStringLiteral("/home/moi/auto.vkd")},
        // Another machine's file is not one of ours: reported missing as given.
        {QStringLiteral("file://ailleurs.example/home/moi/auto.vkd"),
         QStringLiteral("file://ailleurs.example/home/moi/auto.vkd")},
    };
    for (const Cas &c : cas) {
        AutoLoad = 0;
        AutoLoadValue.clear();
        // The switch follows each path to show that it is not itself taken for the file, although
        // the last path would win.
        GetCommandLine(10, QStringList{c.argument, QStringLiteral("/hide")});
        EXPECT_EQ(AutoLoadValue, c.fichier) << c.argument.toStdString();
        EXPECT_EQ(AutoLoad, 1) << c.argument.toStdString();
        EXPECT_EQ(GLDemarrageCache, -1) << c.argument.toStdString();
    }
}

TEST(LigneDeCommande, HelpVersionAndUnknownOptionsAreToldApartFromDataFiles)
{
    using O = OptionLigneDeCommande;
    struct Cas
    {
        QStringList arguments;
        // What optionSansFenetre finds: help or version, which need no window. Help wins over
        // version, even when it comes second.
        O sansFenetre;
        // What optionInconnue finds: the first argument with a leading dash, --version included.
        // Its answer therefore means something only once optionSansFenetre has returned Aucune.
        O inconnue;
        QString texte;
    };
    // Slash arguments are no options here. Case counts, unlike for /hide: --HELP is unknown, and
    // so is a dash alone.
    const Cas cas[] = {
        {{QStringLiteral("/tmp/a.vkd"), QStringLiteral("/hide")}, O::Aucune, O::Aucune, QString()},
        {{QStringLiteral("--version"), QStringLiteral("--help")}, O::Aide, O::Inconnue, QStringLiteral("--version")},
        {{QStringLiteral("a.vkd"), QStringLiteral("--version")}, O::Version, O::Inconnue, QStringLiteral("--version")},
        {{QStringLiteral("a.vkd"), QStringLiteral("-x")}, O::Aucune, O::Inconnue, QStringLiteral("-x")},
        {{QStringLiteral("--HELP")}, O::Aucune, O::Inconnue, QStringLiteral("--HELP")},
        {{QStringLiteral("-")}, O::Aucune, O::Inconnue, QStringLiteral("-")},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(optionSansFenetre(c.arguments).option, c.sansFenetre) << c.arguments.join(u' ').toStdString();
        const OptionDemandee inconnue = optionInconnue(c.arguments);
        EXPECT_EQ(inconnue.option, c.inconnue) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(inconnue.texte, c.texte);
    }
}

TEST_F(Demarrage, HelpVersionAndAnUnknownOptionAnswerOnTheConsole)
{
    struct Cas
    {
        OptionDemandee demande;
        int code;
        QString sortie;
        QString erreur;
    };
    // The expected texts are written out whole, so a new version number or a change to the usage
    // has to be made here too. Answers that were asked for go to the output with code 0; the
    // unknown option goes to the error stream with code 2.
    const Cas cas[] = {
        {{OptionLigneDeCommande::Version, QStringLiteral("--version")}, 0, QStringLiteral("Odomia 4.4.0\n"), QString()},
        {{OptionLigneDeCommande::Aide, QStringLiteral("--help")},
         0,
         QStringLiteral("Utilisation : odomia [FICHIER] [/hide]\n"
                        "Ouvre FICHIER, un carnet de bord (.vkd) donné par son chemin ou son adresse file://,\n"
                        "ou à défaut le dernier carnet ouvert ou enregistré.\n\n"
                        "  /hide       démarre caché et contrôle les frais périodiques ; s'arrête si rien n'est dû\n"
                        "  --help      affiche cette aide et s'arrête\n"
                        "  --version   affiche la version et s'arrête\n"),
         QString()},
        {{OptionLigneDeCommande::Inconnue, QStringLiteral("--aide")},
         2,
         QString(),
         QStringLiteral("odomia : option inconnue « --aide »\nPour la liste des options : odomia --help\n")},
    };
    for (const Cas &c : cas) {
        QString sortie;
        QString erreur;
        QTextStream out(&sortie);
        QTextStream err(&erreur);
        EXPECT_EQ(repondsALOption(c.demande, QStringLiteral("odomia"), out, err), c.code);
        // The streams are flushed before the strings are read, so that no text is still waiting in
        // a buffer.
        out.flush();
        err.flush();
        EXPECT_EQ(sortie.toStdString(), c.sortie.toStdString());
        EXPECT_EQ(erreur.toStdString(), c.erreur.toStdString());
    }
}

// The program itself, as a user runs it: the usage and the version need no
// display, and an unknown option opens nothing.
TEST(LigneDeCommande, TheProgramAnswersItsOptionsWithoutAWindow)
{
    struct Cas
    {
        QStringList arguments;
        int code;
        // Whether anything is written to the stream; the wording is checked in the test above.
        bool sortie;
        bool erreur;
    };
    const Cas cas[] = {
        {{QStringLiteral("--help")}, 0, true, false},
        {{QStringLiteral("--version")}, 0, true, false},
        {{QStringLiteral("--ouvrir"), QStringLiteral("a.vkd")}, 2, false, true},
    };
    for (const Cas &c : cas) {
        QProcess programme;
        // A copy of the environment is changed for the child alone. Without a display or a
        // platform name, a program that set up its windows before answering would fail here.
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.remove(QStringLiteral("DISPLAY"));
        environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Only an unknown option gets as far as the windows' platform.
        if (c.code != 0)
            environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        else
            environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
        programme.setProcessEnvironment(environnement);
        programme.start(Paths::programFolder() + QStringLiteral("/odomia"), c.arguments);
        // Also false when the program could not be started at all, not just when the thirty
        // seconds run out.
        ASSERT_TRUE(programme.waitForFinished(30000)) << c.arguments.join(u' ').toStdString();
        // The exit code means something only after a normal end, so a crash is told apart first.
        EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programme.exitCode(), c.code) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(!programme.readAllStandardOutput().isEmpty(), c.sortie) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(!programme.readAllStandardError().isEmpty(), c.erreur) << c.arguments.join(u' ').toStdString();
    }
}
