// The help that each window's "Aide" button opens: a topic of its own, whose
// title names the window the user asked it from.
#include "OuvertureFenetre_test.h"

#include "core/CHelp.h"
#include "core/Translate.h"
#include "core/frmImprimer.h"
#include "expenses/frmControleEntretien.h"
#include "expenses/frmEntretien.h"
#include "expenses/frmFacture.h"
#include "expenses/frmReparation.h"
#include "fillups/frmPlein.h"
#include "importexport/frmImport.h"
#include "mainwindow/Grille.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/frmAllerA.h"
#include "mainwindow/frmCuve.h"
#include "mainwindow/frmCuveNiveau.h"
#include "mainwindow/frmCuveRemplissage.h"
#include "mainwindow/frmImprimerMain.h"
#include "mainwindow/frmPropriete.h"
#include "mainwindow/frmRechercher.h"
#include "options/frmCouleur.h"
#include "options/frmDependance.h"
#include "options/frmDescriptionBug.h"
#include "options/frmMiseAJour.h"
#include "options/frmOptions.h"
#include "platform/HelpViewer.h"
#include "platform/UserLocale.h"
#include "references/References.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

// The words of a title as a reader compares them: without case, accents or
// the plural mark, so that "Frais périodique" names "Frais périodiques".
QStringList motsDe(const QString &titre)
{
    // Decomposition splits an accented letter into its base letter and a combining mark, and the
    // loop drops the marks: "Dépense" becomes "depense". Without it "é" would never match "e", and
    // the ASCII word pattern below would cut words at their accents.
    QString simple;
    for (const QChar c : titre.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simple += c.toLower();
    QStringList mots;
    // Anything that is not a word character separates, so apostrophes, brackets and slashes
    // vanish: "Remplissage d'une cuve" gives remplissage, d, une, cuve.
    for (QString mot : simple.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts)) {
        // One final s or x is cut, even where it is no plural: "choix" becomes "choi". That does
        // no harm, since both sides of a comparison pass through here. The length test keeps a
        // one-letter word from becoming empty.
        if (mot.size() > 1 && (mot.endsWith(QLatin1Char('s')) || mot.endsWith(QLatin1Char('x'))))
            mot.chop(1);
        // "Référence(s) inconnue(s)" splits into reference, s, inconnue, s; dropping the lone s
        // leaves the same words as the plain singular or plural.
        if (mot != QLatin1String("s"))
            mots << mot;
    }
    return mots;
}

// Tells whether the words of nom stand in titre as one unbroken run, in the same order. A title
// may say more than the name: "Plein" is found in "Nouveau plein", but not the other way round.
bool nomme(const QString &titre, const QString &nom)
{
    const QStringList mots = motsDe(titre);
    const QStringList cherches = motsDe(nom);
    // The sum stays on the left so that a name longer than the title ends the loop before its
    // first turn. A name without words matches at once.
    for (qsizetype i = 0; i + cherches.size() <= mots.size(); ++i)
        if (mots.mid(i, cherches.size()) == cherches)
            return true;
    return false;
}

// The modes of the summary and restore windows are written into their tags
// before they first come to the front.
template <typename W> std::function<std::unique_ptr<QWidget>()> fenetreEnMode(const char *mode)
{
    // Only the pointer is captured, so mode has to outlive the returned function; the string
    // literals of the table below do.
    return [mode] {
        auto w = std::make_unique<W>();
        // Not each W has a Form_Load. The requires test drops the call at compile time for a class
        // without one, where a plain if would not compile.
        if constexpr (requires { w->Form_Load(); })
            w->Form_Load();
        // The tag goes in after Form_Load and before Form_Activate, so that the activation already
        // finds the mode.
        w->Tag = QString::fromLatin1(mode);
        w->Form_Activate();
        // The move turns the pointer to W into one to QWidget, the type that the openers share.
        return std::unique_ptr<QWidget>(std::move(w));
    };
}

std::function<std::unique_ptr<QWidget>()> liste(int16_t numero)
{
    return fenetre<frmParcours>([numero] { ListeReference = numero; });
}

// One window class serves several rows: the modes 0, 1 and 3 used below each expect a caption and
// a topic of their own.
std::function<std::unique_ptr<QWidget>()> carte(int16_t mode)
{
    return fenetre<frmDefinitionCarte>([mode] { GLModeCarte = mode; });
}

// One row of the table: how to open a window, which words its caption and its topic must hold, and
// which page its button must show.
struct Cas
{
    const char *nom;   // the window's name, as its caption gives it
    const char *sujet; // its topic's page; the windows of one context id share it
    // The caller owns the window it gets, so a row's window lives for its own turn of the loop and
    // is gone before the next opens.
    std::function<std::unique_ptr<QWidget>()> ouvre;
    // The dialog inside the opened window whose button is pressed, if not the window itself.
    std::function<QWidget *(QWidget &)> cible = {};
};

// Adds the help to the windows opened on the example file. A test reads the outcome of a click
// from GLHandleAide: zero means that no help came up, another value is the handle to ask
// HelpViewer about.
class Aide : public FenetresSurLExemple
{
protected:
    void SetUp() override
    {
        FenetresSurLExemple::SetUp();
        appHelpFile = FichierAideProgramme();
        GLHandleAide = 0;
    }
    void TearDown() override
    {
        // Also needed here because a failed ASSERT leaves the test before its own reset.
        remetAuRepos();
        // Help windows are top-level and belong to no tested window, so they are found by object
        // name and closed before the base fixture is taken down. The loop runs over a list
        // returned by value, which closing a window does not disturb.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("HelpViewer"))
                w->close();
        FenetresSurLExemple::TearDown();
    }

    static QString dossierAide() { return GLCheminProgramme + QStringLiteral("/langages/") + GLDossierLangue; }
    // The entry state that the openers put back once their window closed.
    static void remetAuRepos()
    {
        // Rest is not zero throughout: the two indexes go back to -1 and the list number to 1.
        ModeSaisie = 0;
        GLIndexPlein = -1;
        GLIndexReparation = -1;
        EstRecette = 0;
        ListeReference = 1;
        GLModeCarte = 0;
    }
};

} // namespace

TEST_F(Aide, ChaqueFenetreOuvreSonPropreSujetQuiLaNomme)
{
    // Without fill-ups the example file was not loaded, and the windows below would have nothing
    // to open on.
    ASSERT_GT(GLNbPleins, 0);
    const std::vector<Cas> cas = {
        {"Carburants", "carburants", liste(1)},
        {"Parcours", "parcours", liste(2)},
        {"Pays", "pays", liste(3)},
        {"Monnaies", "monnaies", liste(4)},
        {"Villes", "villes", liste(5)},
        {"Natures de dépense", "natures-de-depense", liste(6)},
        {"Groupes de véhicules", "groupes", liste(7)},
        {"Définition / Modification des véhicules", "vehicules", fenetre<frmVehicule>()},
        {"Options", "options", fenetre<frmOptions>()},
        {"Propriétés", "proprietes", fenetre<frmPropriete>()},
        {"Importation d'un fichier texte", "import-export", fenetre<frmImport>()},
        {"Aller à", "rechercher", fenetre<frmAllerA>()},
        {"Rechercher", "rechercher", fenetre<frmRechercher>()},
        {"Carte des pleins et des frais", "carte-des-pleins", carte(0)},
        {"Choisissez un département sur la carte", "carte-choix", carte(1)},
        {"Définition d'une carte et de ses départements", "carte-definition", carte(3)},
        {"Frais périodiques à faire et futurs", "controle-des-frais", fenetre<frmControleEntretien>()},
        {"Nouveau plein", "plein", fenetre<frmPlein>([] { GLIndexPlein = -1; })},
        {"Plein", "plein", fenetre<frmPlein>([] { GLIndexPlein = 3; })},
        {"Nouvelle dépense", "depense", fenetre<frmReparation>([] { EstRecette = 0; })},
        {"Détail de la facture", "depense",
         [] {
             // The invoice is created with the expense window as its parent, which then owns it;
             // hence the bare new. The row's cible finds it again among the children, and a null
             // result is caught by the assertion in the loop.
             auto r = std::make_unique<frmReparation>();
             charge(*r);
             new frmFacture(r.get(), 0);
             return std::unique_ptr<QWidget>(std::move(r));
         },
         [](QWidget &w) { return static_cast<QWidget *>(w.findChild<frmFacture *>()); }},
        {"Nouvelle recette", "recette", fenetre<frmReparation>([] { EstRecette = -1; })},
        {"Rapport de consommation", "rapport", fenetre<frmRapport>()},
        {"Statistiques", "statistiques", fenetre<frmStatistiques>()},
        {"Frais périodiques du véhicule", "frais-periodiques", fenetre<frmEntretien>([] { GLIndexReparation = 1; })},
        {"Copie des frais périodiques", "frais-periodiques",
         fenetre<frmCopier>({}, [](frmCopier &c) { c.Tag = QStringLiteral("frmEntretien"); })},
        {"Copie de la dépense", "frais-periodiques",
         fenetre<frmCopier>({},
                            [](frmCopier &c) {
                                // The same copy window serves a second purpose here, so the row
                                // sets both the tag and the caption itself before the button is
                                // pressed.
                                c.Tag = QStringLiteral("GLfMainForm");
                                c.setWindowTitle(Msg(756));
                            })},
        {"Choix des couleurs", "couleurs", fenetre<frmCouleur>()},
        {"Sélectionner une ville", "choix-ville", fenetre<frmVille>()},
        {"Champs supplémentaires", "champs", fenetre<frmChamp>()},
        {"Sélection des champs supplémentaires", "champs-vehicule",
         fenetre<frmChampVehicule>([] { GLIndexReparation = 1; })},
        {"Impression", "impression", fenetre<frmImprimer>()},
        {"Imprimer le carnet de bord", "impression-carnet", fenetre<frmImprimerMain>()},
        {"Restaurer une sauvegarde", "sauvegardes", fenetreEnMode<frmRestaurer>("RESTAURE")},
        {"Supprimer des sauvegardes", "sauvegardes", fenetreEnMode<frmRestaurer>("SUPPRIMER")},
        {"Référence(s) inconnue(s)", "references-inconnues", fenetre<frmInconnu>()},
        {"Synthèse par véhicule", "synthese", fenetreEnMode<frmSynthese>("SYNTHESE")},
        {"Périodicité des dépenses", "periodicite", fenetreEnMode<frmSynthese>("PERIODE")},
        {"Rapport général", "rapport-general", fenetreEnMode<frmSynthese>("RAPPORT")},
        {"Mot de passe", "mot-de-passe", fenetre<frmAskPassword>()},
        {"Cuves", "cuves", fenetre<frmCuve>()},
        {"Niveau des cuves", "niveau-des-cuves", fenetre<frmCuveNiveau>()},
        {"Remplissage d'une cuve", "remplissage-cuve", fenetre<frmCuveRemplissage>()},
        {"Mise à jour d'Odomia", "mise-a-jour", fenetre<frmMiseAJour>()},
        {"Signaler un problème", "signaler-probleme", fenetre<frmDescriptionBug>()},
        {"Dépendances", "dependances", fenetre<frmDependance>()},
    };
    const QString aide = dossierAide() + QStringLiteral("/aide/");
    for (const Cas &c : cas) {
        const QString nom = QString::fromUtf8(c.nom);
        SCOPED_TRACE(c.nom);
        std::unique_ptr<QWidget> w = c.ouvre();
        // The unique_ptr owns the window. Were it also deleted on close, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QWidget *cible = c.cible ? c.cible(*w) : w.get();
        ASSERT_NE(cible, nullptr) << c.nom;
        EXPECT_TRUE(nomme(cible->windowTitle(), nom))
            << c.nom << ": the window reads " << cible->windowTitle().toStdString();
        // The search starts at the target, so for the invoice it finds the dialog's own button and
        // not that of the expense window around it.
        auto *bouton = cible->findChild<QAbstractButton *>(QStringLiteral("cmdAide"));
        ASSERT_NE(bouton, nullptr) << c.nom;
        // Cleared on each turn: a handle left by the previous row would otherwise pass for help
        // opened by this click.
        GLHandleAide = 0;
        bouton->click();
        ASSERT_NE(GLHandleAide, 0) << c.nom << ": no help opened";
        // Paths are compared as standard strings so that a failure prints them readably.
        EXPECT_EQ(HelpViewer::shownSource(GLHandleAide).toLocalFile().toStdString(),
                  (aide + QString::fromLatin1(c.sujet) + QStringLiteral(".html")).toStdString());
        // The same words are sought in the caption above and in the topic's title here, which ties
        // the two together.
        EXPECT_TRUE(nomme(HelpViewer::shownTitle(GLHandleAide), nom))
            << c.nom << ": the topic is titled " << HelpViewer::shownTitle(GLHandleAide).toStdString();
        remetAuRepos();
    }
}

// The help of the main window, its questions and answers, and what is new.
TEST_F(Aide, LaFenetrePrincipaleSesQuestionsEtLesNouveautes)
{
    const QString dossier = dossierAide();
    frmMain principale;
    const struct
    {
        const char *commande;
        std::function<void()> lance;
        // Unlike sujet above, this is a path from the language folder with its slash and
        // extension, as two of the pages lie outside the aide folder.
        const char *page;
        const char *nom;
    } cas[] = {
        {"Manuel d'aide", [&] { principale.mnuAide_Click(); }, "/Odomia.html", "Odomia"},
        {"Questions fréquentes", [] { mnuFAQ_Click(); }, "/aide/questions.html", "Questions fréquentes"},
        {"Mise à jour", [] { mnuMiseAJour_Click(); }, "/MiseAjour.html", "Nouveautés"},
    };
    for (const auto &c : cas) {
        GLHandleAide = 0;
        c.lance();
        ASSERT_NE(GLHandleAide, 0) << c.commande;
        EXPECT_EQ(HelpViewer::shownSource(GLHandleAide).toLocalFile().toStdString(),
                  (dossier + QString::fromLatin1(c.page)).toStdString())
            << c.commande;
        EXPECT_TRUE(nomme(HelpViewer::shownTitle(GLHandleAide), QString::fromUtf8(c.nom)))
            << c.commande << ": " << HelpViewer::shownTitle(GLHandleAide).toStdString();
    }
}

// The first start after an update shows what the new version brings.
TEST_F(Aide, LePremierDemarrageApresUneMiseAJourMontreLesNouveautes)
{
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    // The stored version has to be older than the running one: 4.3.0 against the 4.4.0 that the
    // program reports is what makes this start the first after an update. The settings are saved
    // before Main, which reads them as it starts.
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), QStringLiteral("4.3.0"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("ControleEntretien"), QStringLiteral("0"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLRechercheInconnu"), QStringLiteral("0"));
    resetRecordStore();
    GLHandleAide = 0;
    // Main is called in this process with the example file as its one argument, so the handle it
    // leaves can be read directly afterwards.
    Main(QStringList{Paths::programFolder() + QStringLiteral("/Exemple de consommation.vkd")});
    ASSERT_NE(GLHandleAide, 0);
    EXPECT_EQ(HelpViewer::shownSource(GLHandleAide).toLocalFile().toStdString(),
              (dossierAide() + QStringLiteral("/MiseAjour.html")).toStdString());
    EXPECT_TRUE(nomme(HelpViewer::shownTitle(GLHandleAide), QStringLiteral("Nouveautés")));
}
