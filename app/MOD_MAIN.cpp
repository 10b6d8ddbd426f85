#include "app/MOD_MAIN.h"

#include "app/Fichier.h"
#include "app/frmLangage.h"
#include "app/frmSplash.h"
#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLAPI.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/NeighbourServices.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/WheelCtl.h"
#include "core/mTavCommon.h"
#include "expenses/ExpensesLink.h"
#include "mainwindow/frmMain.h"
#include "options/BranchementOptions.h"
#include "options/DonneesInternet.h"
#include "options/OutilsFenetres.h"
#include "platform/Ecran.h"
#include "platform/FlexGrid.h"
#include "platform/HttpClient.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "references/MonnaiesRef.h"
#include "store/AccesBase.h"
#include "store/Fichier.h"
#include "store/FichierParcours.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"
#include "store/Sauvegarde.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <QTranslator>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <malloc.h>

#ifndef ODOMIA_VERSION_MAJOR
#define ODOMIA_VERSION_MAJOR 0
#define ODOMIA_VERSION_MINOR 0
#define ODOMIA_VERSION_PATCH 0
#endif

namespace {

const QString kInconnu = QStringLiteral("Inconnu");
const QString kVide = QStringLiteral("Vide");
// Calculators a Linux desktop commonly has, the first one found being the
// default; none found keeps the system folder's usual one.
QString calculatriceParDefaut()
{
    for (const char *programme : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"}) {
        const QString chemin = GLRepertoireSysteme() + QLatin1Char('/') + QString::fromLatin1(programme);
        if (QFileInfo::exists(chemin))
            return chemin;
    }
    return GLRepertoireSysteme() + QStringLiteral("/gnome-calculator");
}

// The leading digits of text as a number, 0 when there are none.
int chiffresDeTete(const QString &text)
{
    int n = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        if (n > 99999)
            break;
    }
    return n;
}

// One part of a stored version: the number before the first ".", the rest
// after it; a text without "." is 0 and stays whole.
int partieVersion(QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    const int n = chiffresDeTete(text.left(point));
    text = text.mid(point + 1);
    return n;
}

void comparaisonVersion()
{
    QString reste = CurrentVersion;
    const int majeure = partieVersion(reste);
    const int mineure = partieVersion(reste);
    const int revision = chiffresDeTete(reste);
    if (majeure == versionMajeure() && mineure == versionMineure()) {
        if (revision == versionRevision())
            return;
        CHelp aide;
        aide.Show(GLCheminProgramme + QStringLiteral("/langages/") + GLDossierLangue + QStringLiteral("/MiseAjour.chm"),
                  QString(), 10024);
    } else {
        CHelp aide;
        aide.Show(appHelpFile, QString(), 10024);
    }
    AvertissementBoutonsWin9x();
}

} // namespace

// A remembered data file in the backup folder would be written over by its
// own backups: it must be saved elsewhere before anything else. When the user
// gives up, the file is left closed rather than kept open where it stands.
void conflitDossierSauvegarde()
{
    if (GLCheminSauvegarde != GetPath(AutoLoadValue))
        return;
    OrvMesgBox(Msg(690), 64, QStringLiteral("Message"));
    BaseModifiee = -1;
    GLCheminBase = kInconnu;
    while (GLCheminBase == kInconnu) {
        frmMain *main = mainWindow();
        if (main)
            main->mnuEnregistrer_base_sous_Click();
        if (GLCheminBase == kInconnu) {
            NouvelleBase(0);
            BaseModifiee = 0;
            updateTitre();
            return;
        }
    }
}

namespace {

void supprimeAnciensInstallateurs()
{
    const QString courant =
        QStringLiteral("MAJ_%1_%2_%3.exe").arg(versionMajeure()).arg(versionMineure()).arg(versionRevision());
    const QDir dossier(GLCheminProgramme);
    for (const QString &nom : dossier.entryList({QStringLiteral("MAJ_*_*_*.exe")}, QDir::Files))
        if (nom != courant)
            QFile::remove(dossier.filePath(nom)); // a read-only program folder keeps them
}

// The data file of the start: the one named on the command line or
// remembered, else the offer of the example file.
void fichierDuDemarrage()
{
    if (!AutoLoadValue.isEmpty() && AutoLoad != 0) {
        if (FileExists(AutoLoadValue)) {
            charger(AutoLoadValue, 0);
        } else {
            // After a run that ended with no data file open, the remembered
            // path is the two markers: nothing to report then.
            const QString marqueurs = kInconnu + QLatin1Char('/') + kVide;
            const QString marqueursWindows = kInconnu + QLatin1Char('\\') + kVide;
            if (AutoLoadValue != marqueurs && AutoLoadValue != marqueursWindows)
                OrvMesgBox(Msg(28, AutoLoadValue), 64, GMsg(2));
        }
    } else if (AutoLoadValue.isEmpty()) {
        OrvMesgBox(Msg(22), 36, Msg(26));
        if (GLReponseMsgBox == 6) {
            const QString exemple = GLCheminProgramme + QStringLiteral("/Exemple de consommation.vkd");
            if (FileExists(exemple))
                charger(exemple, 0);
            else
                OrvMesgBox(Msg(31), 64, GMsg(2));
        }
    }
}

QLabel *panneau(int index)
{
    frmMain *main = mainWindow();
    return main ? main->Panels(index) : nullptr;
}

// The value of a "don't show again" key; the store's key names are compared
// without regard to case.
QString cleDialogBox(const QString &key)
{
    for (const auto &[nom, valeur] : SettingsStore::allOf(QStringLiteral("DialogBox")))
        if (nom.compare(key, Qt::CaseInsensitive) == 0 && !valeur.isEmpty())
            return valeur;
    return {};
}

void rapporteErreurInternet(const std::exception &e)
{
    const auto *vb = dynamic_cast<const VbError *>(&e);
    const VbError erreur = vb ? *vb : toVbError(e);
    Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure getInternetData of Module MOD_MAIN")
                      .arg(erreur.number())
                      .arg(erreur.description()),
                  Modal::OkOnly);
}

// Fetches the page at adresse; once it is in, valeur receives what the reader
// finds in it (the page being recognised by adresseReconnue), then fin runs.
// No page or no value in it leaves valeur uncalled, so that the last value
// fetched stays. The local copy goes once read.
void valeurPage(const QString &adresse, const QString &adresseReconnue,
                const std::function<void(const QString &)> &valeur, const std::function<void()> &fin)
{
    HttpClient::get(QUrl(adresse), nullptr, [=](const HttpClient::Reponse &reponse) {
        try {
            const QString fichier = reponse.ok ? HttpClient::fichierTemporaire(reponse.body) : QString();
            QString lue;
            if (!fichier.isEmpty() && neighbourServices.ExtraireValeurPage) {
                try {
                    lue = neighbourServices.ExtraireValeurPage(fichier, adresseReconnue);
                } catch (...) {
                    QFile::remove(fichier);
                    throw;
                }
            }
            if (!fichier.isEmpty())
                QFile::remove(fichier);
            if (!lue.isEmpty())
                valeur(lue);
        } catch (const std::exception &e) {
            rapporteErreurInternet(e);
        }
        fin();
    });
}

// The fetch of the internet values under way, and who waits for its end. Its
// transfers hold it: once they are dropped (the program ending), it is gone.
struct RecuperationInternet
{
    int restantes = 0;
    std::vector<std::function<void()>> suites;
};
std::weak_ptr<RecuperationInternet> recuperationEnCours;

void termineRecuperation(const std::shared_ptr<RecuperationInternet> &etat)
{
    if (recuperationEnCours.lock() == etat)
        recuperationEnCours.reset();
    // Another status text written meanwhile (the version check's) stays.
    if (QLabel *panel = panneau(8); panel && panel->text() == Msg(766))
        message(QString());
    for (const auto &suite : etat->suites)
        suite();
}

} // namespace

// --- Qt's translation -----------------------------------------------------------------

void chargeTraductionQt()
{
    // Qt's own dialogs (open, save, print) speak the program's language: the
    // language file names Qt's translation of it. The same code gives the
    // dates and numbers of a system that has no locale chosen.
    static QTranslator *traduction = nullptr;
    const QString code = LitLangue(QStringLiteral("LANGUAGE"), QStringLiteral("qt"), QString());
    if (!code.isEmpty())
        UserLocale::setLanguageLocale(QLocale(code));
    QLocale::setDefault(UserLocale::get());
    if (traduction) {
        QCoreApplication::removeTranslator(traduction);
        delete traduction;
        traduction = nullptr;
    }
    if (code.isEmpty())
        return;
    auto *nouvelle = new QTranslator;
    if (nouvelle->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(nouvelle))
        traduction = nouvelle;
    else
        delete nouvelle;
}

// --- Version ------------------------------------------------------------------------

int versionMajeure()
{
    return ODOMIA_VERSION_MAJOR;
}

int versionMineure()
{
    return ODOMIA_VERSION_MINOR;
}

int versionRevision()
{
    return ODOMIA_VERSION_PATCH;
}

// --- Command line and splash ---------------------------------------------------------

QStringList argumentsDuProgramme()
{
    return QCoreApplication::arguments().mid(1);
}

QStringList decoupeLigneDeCommande(int16_t maxArguments, const QString &commandLine)
{
    QStringList arguments;
    bool dansArgument = false;
    bool guillemets = false;
    for (const QChar c : commandLine) {
        const bool blanc = c == QLatin1Char(' ') || c == QLatin1Char('\t');
        if (!dansArgument) {
            if (blanc)
                continue;
            if (arguments.size() >= maxArguments)
                break;
            arguments.append(QString());
            dansArgument = true;
        } else if (blanc && !guillemets) {
            dansArgument = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            guillemets = !guillemets;
        arguments.last().append(c);
    }
    for (QString &argument : arguments) {
        if (argument.size() >= 2 && argument.startsWith(QLatin1Char('"')) && argument.endsWith(QLatin1Char('"')))
            argument = argument.mid(1, argument.size() - 2);
    }
    return arguments;
}

QString cheminDeLArgument(const QString &argument)
{
    // A path from the shell is from its current folder: the data file's
    // folder must be known for saving and for the files kept beside it.
    if (argument.isEmpty())
        return argument;
    if (!argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QFileInfo(argument).absoluteFilePath();
    const QUrl adresse(argument);
    // A file manager names this machine's files with no host or "localhost";
    // another host's file is no file here and is reported missing as given.
    const QString hote = adresse.host();
    const bool ici = hote.isEmpty() || hote.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                     hote.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
    return adresse.isValid() && adresse.isLocalFile() && ici ? adresse.path() : argument;
}

void GetCommandLine(int16_t maxArguments, const QStringList &arguments)
{
    GLDemarrageCache = 0;
    for (const QString &argument : arguments.mid(0, maxArguments)) {
        if (argument.toUpper() == QStringLiteral("/HIDE")) {
            GLDemarrageCache = -1;
        } else {
            AutoLoadValue = cheminDeLArgument(argument);
            AutoLoad = 1;
        }
    }
}

void GetCommandLine(int16_t maxArguments, const QString &commandLine)
{
    GetCommandLine(maxArguments, decoupeLigneDeCommande(maxArguments, commandLine));
}

void ChargeMotsUnites()
{
    for (int n = 517; n <= 524; ++n)
        GLLesMessages[n] = LitLangue(QStringLiteral("MSG"), QStringLiteral("m%1").arg(n), QString());
}

void AfficheSplashMessage(const QString &text)
{
    frmSplash *splash = chargeSplash();
    splash->setMessage(text);
    splash->lblMessage->repaint();
    splash->setPourcent(QString());
    splash->lblPourcent->repaint();
}

void AfficheSplashPourcent(int16_t percent)
{
    frmSplash *splash = chargeSplash();
    splash->setPourcent(QString::number(percent) + QStringLiteral(" %"));
    splash->lblPourcent->repaint();
}

// --- Built-in orders and repairs ---------------------------------------------------------

void initOrdresDefaut()
{
    GLOrdreDefautPlein = ordreDefautPlein();
    GLOrdreDefautDepense = ordreDefautDepense();
    GLOrdreDefautCuve = ordreDefautCuve();
}

int32_t couleurPaletteDefaut(int index)
{
    static constexpr int32_t palette[16] = {
        VbColor::rgb(50, 50, 80),    VbColor::rgb(255, 0, 0),    VbColor::rgb(0, 100, 0),    VbColor::rgb(0, 0, 255),
        VbColor::rgb(255, 0, 255),   VbColor::rgb(0, 206, 0),    VbColor::rgb(0, 128, 255),  VbColor::rgb(255, 128, 0),
        VbColor::rgb(127, 127, 127), VbColor::rgb(131, 186, 69), VbColor::rgb(128, 0, 255),  VbColor::rgb(163, 82, 82),
        VbColor::rgb(204, 204, 0),   VbColor::rgb(0, 128, 128),  VbColor::rgb(85, 117, 170), VbColor::rgb(196, 60, 117),
    };
    return palette[((index % 16) + 16) % 16];
}

void repareOrdresColonnes()
{
    bool repare = false;
    for (int slot = 0; slot <= 1; ++slot) {
        if (ColPlein[slot] == 0) {
            ColPlein[slot] = GLOrdreDefautPlein[slot];
            repare = true;
        }
        if (ColDepense[slot] == 0) {
            ColDepense[slot] = GLOrdreDefautDepense[slot];
            repare = true;
        }
    }
    if (repare)
        OrvMesgBox(Msg(20) + Msg(21), 64, Msg(1));

    const auto vide = [](const auto &ordre) {
        return std::all_of(ordre.begin() + 2, ordre.end(), [](int16_t v) { return v == 0; });
    };
    if (vide(ColPlein)) {
        OrvMesgBox(Msg(20) + Msg(23) + Msg(24, Msg(GLOrdreDefautPlein[2])), 64, Msg(1));
        ColPlein[2] = GLOrdreDefautPlein[2];
    }
    if (vide(ColDepense)) {
        OrvMesgBox(Msg(20) + Msg(27) + Msg(24, Msg(GLOrdreDefautDepense[2])), 64, Msg(1));
        ColDepense[2] = GLOrdreDefautDepense[2];
    }
}

void finProgramme()
{
    programmeTermine = true;
    // The transfers under way end here, without calling back into windows
    // that are going.
    HttpClient::arreteTout();
    // A backup still being made is finished, never left half-written.
    attendSauvegardes();
    // The open data file is free for another program at once.
    libereBaseOuverte();
    dechargeSplash();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        for (QWidget *window : app->topLevelWidgets())
            window->hide();
    // Outside the event loop (the start-up, before main() runs it) there is
    // nothing to leave: an exit asked for then would make every later local
    // loop (a download's wait, a modal window) return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// --- The start-up -------------------------------------------------------------------------

void prepareLeTas()
{
    constexpr int kMio = 1024 * 1024;
    mallopt(M_TOP_PAD, 2 * kMio);
    // These two are what the library would reach by itself after the first
    // large block freed; set here, the start need not wait for that.
    mallopt(M_MMAP_THRESHOLD, 32 * kMio);
    mallopt(M_TRIM_THRESHOLD, 64 * kMio);
}

void brancheApplication()
{
    applicationLink.getInternetData = [](int16_t avertir, std::function<void()> fini) {
        getInternetData(avertir, std::move(fini));
    };
    applicationLink.Quitter = [](int16_t force) { Quitter(force); };
    applicationLink.reinitialiseReglages = [] { reinitialiseReglages(); };
    applicationLink.frmLangage = [] {
        frmLangage fenetre(mainWindow());
        Modal::exec(fenetre);
    };
    applicationLink.SauverOptions = [] { SauverOptions(); };
    brancheOptions();
    // The reference currencies' names need the language: filled during the
    // start-up, before the main window exists (a test may stand in for it).
    if (!neighbourServices.InitMonnaies)
        neighbourServices.InitMonnaies = [] { InitMonnaies(); };
    // A hidden start with nothing due ends here: the settings written, no question.
    expensesLink.finDemarrageCache = [] {
        SauverOptions();
        finProgramme();
    };
}

void Main(const QString &commandLine)
{
    Main(decoupeLigneDeCommande(10, commandLine));
}

void Main(const QStringList &arguments)
{
    int etape = 10;
    try {
        brancheApplication();
        mainWindowLink.message = [](const QString &text) { message(text); };
        mainWindowLink.updateTitre = [] { updateTitre(); };
        mainWindowLink.splashVisible = [] { return splashVisible(); };
        mainWindowLink.AfficheSplashMessage = [](const QString &text) { AfficheSplashMessage(text); };
        mainWindowLink.AfficheSplashPourcent = [](int16_t percent) { AfficheSplashPourcent(percent); };

        etape = 40;
        GLDateCreationBase = Ole::now();
        etape = 50;
        GLCheminProgramme = Paths::programFolder();
        etape = 170;
        InitMotDePasseDefaut();
        for (int i = 1; i <= 3; ++i)
            GLMotsDePasse[i] = GLMotDePasseDefaut;
        etape = 250;
        GLNiveauAcces = 0;
        etape = 260;
        GLCalculatrice = calculatriceParDefaut();
        etape = 290;
        GLColonneTriPlein = 2;
        GLColonneTriFrais = 2;
        GLTriCroissant = -1;
        etape = 320;
        GetCommandLine(10, arguments);

        etape = 330;
        litOptionsLangue();
        etape = 340;
        GLDossierLangue = StringSansAccent(GLLangage);
        etape = 380;
        if (!GLLangage.isEmpty()) {
            etape = 450;
            ChargeMotsUnites();
        } else {
            etape = 390;
            GLLangage = QStringLiteral("Français");
            etape = 400;
            GLDossierLangue = StringSansAccent(GLLangage);
            etape = 410;
            ChargeMotsUnites();
            etape = 420;
            frmLangage langage;
            etape = 430;
            Modal::exec(langage);
        }

        chargeTraductionQt();
        etape = 470;
        if (neighbourServices.InitMonnaies)
            neighbourServices.InitMonnaies();
        etape = 480;
        chargeSplash();
        // In the per-user data folder, which always exists or can be made, unlike
        // a documents folder.
        const QString sauvegardeDefaut = Paths::userDataFolder() + QLatin1Char('/') + Msg(621);
        etape = 490;
        litCheminSauvegarde(sauvegardeDefaut);
        etape = 540;
        GLCheminParcoursDat = GLCheminProgramme;
        etape = 550;
        appHelpFile = FichierAideProgramme();
        etape = 580;
        GLInitMois();

        etape = 590;
        GLNbPleins = 0;
        GLNbReparations = 0;
        GLNbVilles = 1;
        GLProchainIdVille = 1;
        GLNbEntretiens = 1;
        GLProchainIdEntretien = 1;
        GLNbOperationsCuve = 0;
        etape = 670;
        GLLesPleins.assign(GLNbPleins + 1, tPlein{});
        GLLesReparations.assign(GLNbReparations + 1, tReparation{});
        GLLesVilles.assign(GLNbVilles + 1, tVille{});
        GLLesEntretiens.assign(GLNbEntretiens + 1, tLibelle30{});
        GLLesOperationsCuve.assign(GLNbOperationsCuve + 1, tOperationCuve{});
        etape = 720;
        GLNbOuvertures = 0;
        GLOuvertureCourante = 0;
        etape = 740;
        GLLesOuvertures.assign(1, tJournalOuverture{});
        etape = 750;
        GLIndexPlein = -1;
        GLIndexReparation = -1;
        etape = 770;
        GLNomBase = kVide;
        BaseModifiee = 0;
        GLCheminBase = kInconnu;
        GLParcoursModifie = 0;
        GLIdVehiculeCourant = -1;
        etape = 820;
        GLLibelleTousVehicules = Msg(30);
        etape = 830;
        GLLibelleSelectionMultiple = Msg(254);

        etape = 840;
        litAfficheChargementSplash();
        etape = 850;
        dechargeSplash();
        etape = 860;
        frmSplash *splash = chargeSplash();
        etape = 870;
        splash->show();
        etape = 880;
        splash->repaint();
        etape = 890;
        const int finFondu = GLAfficheChargementSplash != 0 ? 50 : 150;
        etape = 940;
        if ((splash = splashCharge()))
            splash->setMessage(QString());
        etape = 950;
        if ((splash = splashCharge()))
            splash->setPourcent(QString());
        etape = 960;
        fonduSplash(finFondu);
        etape = 1010;
        AfficheSplashMessage(Msg(537));

        etape = 1020;
        const QDate exemple(2000, 1, 5);
        const QLocale locale = UserLocale::get();
        GLExemplesFormatDate[0] = locale.toString(exemple, QStringLiteral("dd MMMM yyyy"));
        GLExemplesFormatDate[1] = locale.toString(exemple, QStringLiteral("dd MMM yyyy"));
        const QString separateur = VbFormat::dateSeparator(locale);
        GLExemplesFormatDate[2] = locale.toString(exemple, QStringLiteral("dd'%1'MM'%1'yyyy").arg(separateur));
        etape = 1050;
        initOrdresDefaut();
        etape = 1620;
        GLControleAutomatique = 0;
        etape = 1630;
        litClasseurDefautPlein();
        etape = 1640;
        auto *main = new frmMain;
        etape = 1650;
        const QString position = QStringLiteral("Position");
        const int haut = static_cast<int>(litSimple(position, QStringLiteral("Top"), 5055) / kTwipsParPixel);
        main->move(main->pos().x(), haut);
        etape = 1670;
        const int gauche = static_cast<int>(litSimple(position, QStringLiteral("Left"), 5655) / kTwipsParPixel);
        main->move(gauche, main->pos().y());
        etape = 1690;
        const int hauteur = static_cast<int>(litSimple(position, QStringLiteral("Height"), 7080) / kTwipsParPixel);
        main->resize(main->width(), std::max(hauteur, 1));
        etape = 1710;
        const int largeur = static_cast<int>(litSimple(position, QStringLiteral("Width"), 11505) / kTwipsParPixel);
        main->resize(std::max(largeur, 1), main->height());
        gardeSurEcran(*main);

        etape = 1730;
        litOptionsSauvegarde();
        etape = 1770;
        GLHeureProchaineSauvegarde = GLProchaineSauvegarde(AutoSaveValue);
        etape = 1780;
        if (AutoLoadValue.isEmpty()) {
            etape = 1790;
            litOptionsChargementAuto();
        }
        etape = 1820;
        litOptionsAvantLargeurs();
        etape = 2240;
        get_colonn_width();
        etape = 2250;
        litOptionsApresLargeurs();

        etape = 2660;
        AfficheSplashMessage(Msg(538, QStringLiteral("parcours.dat")));
        etape = 2670;
        if (!FichierParcoursExiste()) {
            etape = 2680;
            InitFichierParcours();
        }
        etape = 2700;
        LireFichierParcours();
        etape = 2720;
        repareOrdresColonnes();

        etape = 3050;
        if (neighbourServices.initGrille) {
            neighbourServices.initGrille(-1, 0);
            etape = 3060;
            neighbourServices.initGrille(0, 0);
            etape = 3070;
            neighbourServices.initGrille(0, -1);
        }
        etape = 3080;
        EffaceVehicules();
        etape = 3090;
        if (frmMain *main = mainWindow())
            main->Panels(4)->setPixmap(main->imageEtat(false));
        etape = 3100;
        fichierDuDemarrage();
        // The due check of a hidden start may have ended the program.
        if (programmeTermine)
            return;

        etape = 3360;
        if ((splash = splashCharge()))
            splash->hide();
        etape = 3370;
        dechargeSplash();
        etape = 3380;
        main = mainWindow();
        if (main)
            main->show();
        etape = 3390;
        GLTitreVersion = QStringLiteral("Odomia V") + versionProgramme();
        etape = 3400;
        updateTitre();
        etape = 3410;
        comparaisonVersion();
        etape = 3640;
        conflitDossierSauvegarde();
        etape = 3720;
        message(QString());
        etape = 3730;
        supprimeAnciensInstallateurs();
        etape = 3800;
        if (!GLEcranSuffisant(1024, 768)) {
            etape = 3810;
            const QString texte = Msg(413, QStringLiteral("1024"), QStringLiteral("768")) +
                                  QString::number(GetScreenWidth()) + QStringLiteral(" x ") +
                                  QString::number(GetScreenHeight()) + QStringLiteral("\r\n") + Msg(33);
            etape = 3820;
            OrvMesgBox(texte, 64, Msg(1));
        }
        etape = 3840;
        AffichePrinter();
        etape = 3850;
        if (GLDownloadInternet == 1) {
            etape = 3860;
            getInternetData(-1);
        }
        etape = 3880;
        if (neighbourServices.checkVersion)
            neighbourServices.checkVersion();
        if (programmeTermine)
            return;
        etape = 3890;
        if (neighbourServices.checkMessage)
            neighbourServices.checkMessage();
    } catch (const std::exception &e) {
        const auto *vb = dynamic_cast<const VbError *>(&e);
        GLAfficheErreur(vb ? *vb : toVbError(e), QStringLiteral("Main (Module MOD_MAIN) ligne %1").arg(etape));
        // The user must be left a way out: the main window when it was
        // loaded, else nothing stays open.
        dechargeSplash();
        if (frmMain *main = mainWindow())
            main->show();
        else
            finProgramme();
    }
}

// --- Status bar, title and internet values --------------------------------------------

void message(const QString &text)
{
    GLTrap(QStringLiteral("message"), [&] {
        if (QLabel *panel = panneau(8))
            panel->setText(text);
    });
}

void updateTitre()
{
    GLTrap(QStringLiteral("updateTitre"), [] {
        AutoLoadValue = GLCheminBase + QLatin1Char('/') + GLNomBase;
        if (frmMain *main = mainWindow())
            main->setWindowTitle(GLTitreVersion + QStringLiteral(" [") + StrWithoutExt(GLNomBase) +
                                 QStringLiteral("] "));
    });
}

void AffichePrinter()
{
    try {
        const QString nom = printer().DeviceName();
        if (QLabel *panel = panneau(3)) {
            panel->setText(nom);
            panel->setToolTip(Msg(34) + nom);
        }
    } catch (const VbError &e) {
        if (!cleDialogBox(QStringLiteral("InitPrinter")).isEmpty())
            return;
        OrvMesgBox(Msg(290, QString::number(e.number())) + QStringLiteral("\r\n") + e.description(), 64, Msg(2), 0,
                   QStringLiteral("initPrinter"));
    }
}

void getInternetData(int16_t avertir, std::function<void()> fini)
{
    if (const auto enCours = recuperationEnCours.lock()) {
        if (fini)
            enCours->suites.push_back(std::move(fini));
        return;
    }
    auto etat = std::make_shared<RecuperationInternet>();
    if (fini)
        etat->suites.push_back(std::move(fini));
    try {
        const QString adresseBaril = adressePageCoursBaril();
        if (!connecteInternet(adresseBaril)) {
            if (avertir != 0)
                OrvMesgBox(Msg(769), 64, QStringLiteral("Message"));
            termineRecuperation(etat);
            return;
        }
        int16_t i = IndexMonnaieId(GLMonnaiePrincipaleDef);
        if (i < 1)
            i = 1;
        const QString nom = GLLesMonnaies[i].nom.trimmed();
        const QString url = GLLesMonnaies[i].url.trimmed();
        // The window stays usable while the pages come: the status text
        // tells what is under way, each value shows as it arrives.
        message(Msg(766));
        recuperationEnCours = etat;
        etat->restantes = url.isEmpty() ? 1 : 2;
        const auto fin = [etat] {
            if (--etat->restantes == 0)
                termineRecuperation(etat);
        };
        valeurPage(
            adresseBaril, adresseBaril, [](const QString &prix) { GLDernierPrixBaril = prix; },
            [fin] {
                if (!GLDernierPrixBaril.isEmpty())
                    if (QLabel *panel = panneau(6))
                        panel->setText(GLDernierPrixBaril + QStringLiteral(" $"));
                fin();
            });
        // The currency table keeps the rate page's path; a full address
        // (from a reference file of the original) is taken as it stands.
        if (!url.isEmpty()) {
            const QString chemin = url.startsWith(QLatin1Char('/')) ? url : QLatin1Char('/') + url;
            const QString adresseTaux =
                url.contains(QStringLiteral("://")) ? url : adresseSur(GLHoteCoursMonnaies, chemin);
            // The panel names the currency of the rate it shows: a rate
            // kept from an earlier fetch keeps its own currency's name.
            valeurPage(
                adresseTaux, url,
                [nom](const QString &taux) {
                    GLDernierTauxChange = taux;
                    if (QLabel *panel = panneau(7))
                        panel->setText(GLDernierTauxChange + QLatin1Char(' ') + nom);
                },
                fin);
        }
    } catch (const std::exception &e) {
        rapporteErreurInternet(e);
        termineRecuperation(etat);
    }
}

void AvertissementBoutonsWin9x()
{
    if (GLLangage != QStringLiteral("Français"))
        return;
    int32_t plateforme = 0;
    const QString version = GetWindowsVersion(plateforme);
    if (version != QStringLiteral("Windows 98") && version != QStringLiteral("Windows 95") &&
        version != QStringLiteral("Windows Millenium"))
        return;
    const QStringList lignes = {
        QStringLiteral("Sous votre version de windows, il se peut que vous ne voyez"),
        QStringLiteral("pas le texte de certains boutons (notemment dans la fenêtre"),
        QStringLiteral("de synthèse par exemple)."),
        QStringLiteral("Pour corriger ce problème, veuillez lire ce qui est écrit dans"),
        QStringLiteral("la FAQ \"Problème des boutons sans texte\""),
    };
    OrvMesgBox(lignes.join(QStringLiteral("\r\n")), 64, QStringLiteral("Info"));
}

void get_colonn_width()
{
    // The widths are kept per column slot; initGrille gives them to the grids.
    GLTrap(QStringLiteral("get_colonn_width (Module MOD_MAIN)"), [] { lireLargeursColonnes(); });
}

void reinitialiseDemarrage()
{
    dechargeSplash();
    delete mainWindow();
    programmeTermine = false;
    GLDemarrageCache = 0;
    GLControleAutomatique = 0;
    GLQuitterConfirme = 0;
    GLTitreVersion.clear();
    GLDernierPrixBaril.clear();
    GLDernierTauxChange.clear();
    GLCibleMolette = 0;
}
