/*
 * Moves the general settings between the settings store and the program's global variables, and
 * ends the program in good order. The start-up calls the reading functions one by one, between
 * other steps, because some defaults depend on globals set earlier; lireOptions runs the same
 * readers in one go. SauverOptions writes the globals back under the same section and key names,
 * so a setting added to one side needs its twin on the other. Quitter asks, saves and ends, while
 * reinitialiseReglages asks, deletes the stored sections and ends without saving. Both read the
 * user's answer from GLQuitterConfirme, where 0 means stay.
 */
#include "app/Fichier.h"

#include "app/MOD_MAIN.h"
#include "app/frmGLDemandeEnregistrementQuitter.h"
#include "app/frmGLQuitter.h"
#include "core/CHelp.h"
#include "core/GLAPI.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/WheelCtl.h"
#include "core/mTavCommon.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/HelpViewer.h"
#include "platform/Modal.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "store/FichierParcours.h"
#include "store/Tables.h"

#include <QApplication>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Section names shared by the readers and SauverOptions. A key read from one section and written
// to another would come back as its default at the next start.
const QString kOptions = QStringLiteral("Options");
const QString kPosition = QStringLiteral("Position");
const QString kImpression = QStringLiteral("Impression");

// Closes the help window if one is open. The handle goes back to 0, the value for no window, so a
// second call does nothing.
void fermeAide()
{
    if (GLHandleAide != 0) {
        HelpViewer::closeWindow(GLHandleAide);
        GLHandleAide = 0;
    }
}

// Unhooks the mouse wheel controls of the main window and of frmSynthese before the program ends.
// Either window may be absent, and each is then passed over.
void retireHooks()
{
    if (frmMain *main = mainWindow())
        main->WheelCtl1->unHook();
    // No pointer to this window is kept here, so it is found among the top-level widgets by its
    // object name, without regard to case. The check beforehand avoids the search when the form is
    // not loaded.
    if (FeuilleChargee(QStringLiteral("frmSynthese")))
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName().compare(QStringLiteral("frmSynthese"), Qt::CaseInsensitive) == 0)
                if (auto *wheel = window->findChild<WheelCtl *>(QStringLiteral("WheelCtl1")))
                    wheel->unHook();
}

} // namespace

// --- The general settings ---------------------------------------------------------

void litOptionsLangue()
{
    // The empty default matters: Main takes an empty language as a first start, falls back to
    // French texts and opens the language window.
    GLLangage = litTexte(kOptions, QStringLiteral("GLLangage"), QString());
    GLUniteDistanceKM = litEntier(kOptions, QStringLiteral("GLUniteDistanceKM"), 0);
    GLUniteVolumeL = litEntier(kOptions, QStringLiteral("GLUniteVolumeL"), 0);
    GLChargeImageBouton = litLong(kOptions, QStringLiteral("GLChargeImageBouton"), 1);
}

// Reads the backup folder and checks that it is still there. The fallback itself is not checked or
// created here.
void litCheminSauvegarde(const QString &defaut)
{
    GLCheminSauvegarde = litTexte(kOptions, QStringLiteral("GLCheminSauvegarde"), defaut);
    // The replacement is made in the global, so the next SauverOptions stores the default folder
    // over the one that disappeared.
    if (!FileExists(GLCheminSauvegarde))
        GLCheminSauvegarde = defaut;
}

void litAfficheChargementSplash()
{
    // Main chooses the length it passes to fonduSplash from this: 150 when it is 0, 50 for any
    // other value.
    GLAfficheChargementSplash = litLong(kOptions, QStringLiteral("GLAfficheChargementSplash"), 0);
}

void litClasseurDefautPlein()
{
    GLClasseurDefautPlein = litLong(kOptions, QStringLiteral("GLClasseurDefautPlein"), 1);
}

// Main reads these before it works out the time of the next automatic save, which is computed from
// AutoSaveValue.
void litOptionsSauvegarde()
{
    Backup = litLong(kOptions, QStringLiteral("Backup"), 1);
    ControleEntretien = litLong(kOptions, QStringLiteral("ControleEntretien"), 1);
    AutoSave = litLong(kOptions, QStringLiteral("AutoSave"), 0);
    AutoSaveValue = litEntier(kOptions, QStringLiteral("AutoSaveValue"), 10);
}

// Overwrites both globals without looking at what they hold. Main therefore calls it only while
// AutoLoadValue is empty, otherwise a data file named on the command line would be replaced by the
// remembered one.
void litOptionsChargementAuto()
{
    AutoLoad = litLong(kOptions, QStringLiteral("AutoLoad"), 1);
    AutoLoadValue = litTexte(kOptions, QStringLiteral("AutoLoadValue"), QString());
}

// Needs initOrdresDefaut to have run, since the column orders take their defaults from the
// GLOrdreDefaut tables. With those tables still unfilled, a first start would get wrong column
// orders.
void litOptionsAvantLargeurs()
{
    const SettingsStore::Batch lot;
    GLLancerWindows = litLong(kOptions, QStringLiteral("GLLancerWindows"), 0);
    GLRechercheInconnu = litLong(kOptions, QStringLiteral("GLRechercheInconnu"), 1);
    GLCurrentFormatDate = litEntier(kOptions, QStringLiteral("GLCurrentFormatDate"), 1);
    CurrentVersion = litTexte(kOptions, QStringLiteral("CurrentVersion"), QString());
    GLParcoursInfDef = litEntier(kOptions, QStringLiteral("GLParcoursInfDef"), 1);
    GLParcoursMilieuDef = litEntier(kOptions, QStringLiteral("GLParcoursMilieuDef"), 6);
    GLParcoursSupDef = litEntier(kOptions, QStringLiteral("GLParcoursSupDef"), 4);
    GLDepartementDef = litEntier(kOptions, QStringLiteral("GLDepartementDef"), 14);
    GLPaysDef = litEntier(kOptions, QStringLiteral("GLPaysDef"), 1);
    GLImpressionDef = litLong(kOptions, QStringLiteral("GLImpressionDef"), 0);
    GLParcoursInfJour = litEntier(kOptions, QStringLiteral("GLParcoursInfJour"), 2);
    GLParcoursMilieuJour = litEntier(kOptions, QStringLiteral("GLParcoursMilieuJour"), 7);
    // Colours are held as red + 256 * green + 65536 * blue. Here red is 0 and the other two are
    // 255, which gives 65280 + 16711680 = 16776960, a cyan.
    GLCouleurMoyenneNormal = litLong(kOptions, QStringLiteral("GLCouleurMoyenneNormal"), 0 + 256 * 255 + 65536 * 255);
    GLCouleurMoyenne = litLong(kOptions, QStringLiteral("GLCouleurMoyenne"), 0 + 256 * 255 + 65536 * 255);
    GLCouleurSomme = litLong(kOptions, QStringLiteral("GLCouleurSomme"), 0);
    GLMonnaiePrincipaleDef = litEntier(kOptions, QStringLiteral("GLMonnaiePrincipaleDef"), 1);
    GLMonnaieSecondaireDef = litEntier(kOptions, QStringLiteral("GLMonnaieSecondaireDef"), 2);
    GLTauxConversion = litSimpleSaisi(kOptions, QStringLiteral("GLTauxConversion"), 6.55957f);
    GLNombreDigitMontant = litOctet(kOptions, QStringLiteral("GLNombreDigitMontant"), 2);
    GLNombreDigitMontantPompe = litOctet(kOptions, QStringLiteral("GLNombreDigitMontantPompe"), 3);
    GLNumeroMessageInternet = litEntier(kOptions, QStringLiteral("GLNumeroMessageInternet"), 0);
    // Each entry has its own numbered key, starting at GLLesCouleursParcours0.
    // couleurPaletteDefaut wraps its index over 16 colours, so a longer table repeats them instead
    // of reading past the palette.
    for (size_t i = 0; i < GLLesCouleursParcours.size(); ++i)
        GLLesCouleursParcours[i] = litLong(kOptions, QStringLiteral("GLLesCouleursParcours%1").arg(i),
                                           couleurPaletteDefaut(static_cast<int>(i)));
    // Vehicles are numbered from 1, so entry 0 is neither read here nor written by SauverOptions.
    // The default colour follows the number modulo 16: vehicle 1 takes palette entry 1, vehicle 16
    // takes entry 0, and vehicle 17 would share the colour of vehicle 1.
    for (int i = 1; i <= NbMaxVehicules; ++i)
        GLLesCouleursVehicules[i] =
            litLong(kOptions, QStringLiteral("GLLesCouleursVehicules%1").arg(i), couleurPaletteDefaut(i % 16));
    // Defaults are taken for slots 0 to 15 only; a later slot starts at 0, which stands for an
    // unused column. repareOrdresColonnes relies on that meaning: it refills slots 0 and 1 when
    // they are 0, and slot 2 when every slot from 2 on is 0.
    for (size_t i = 0; i < ColPlein.size(); ++i)
        ColPlein[i] = litEntier(kPosition, QStringLiteral("ColPlein%1").arg(i), i <= 15 ? GLOrdreDefautPlein[i] : 0);
    // Same rule as for ColPlein, with defaults for slots 0 to 10.
    for (size_t i = 0; i < ColDepense.size(); ++i)
        ColDepense[i] =
            litEntier(kPosition, QStringLiteral("ColDepense%1").arg(i), i <= 10 ? GLOrdreDefautDepense[i] : 0);
    // No limit on the index here: GLOrdreDefautCuve must have at least as many entries as ColCuve.
    for (size_t i = 0; i < ColCuve.size(); ++i)
        ColCuve[i] = litEntier(kPosition, QStringLiteral("ColCuve%1").arg(i), GLOrdreDefautCuve[i]);
}

// Needs GLCalculatrice to be set beforehand, and a language to be chosen for the default that
// comes from Msg.
void litOptionsApresLargeurs()
{
    const SettingsStore::Batch lot;
    // Equal parts of red, green and blue make a grey: 128 + 32768 + 8388608 = 8421504. In the
    // defaults below, 256 * 128 alone is a dark green, 65536 * 128 a dark blue and 128 a dark red.
    GLCouleurPleinStat = litLong(kOptions, QStringLiteral("GLCouleurPleinStat"), 128 + 256 * 128 + 65536 * 128);
    GLCouleurPlein = litLong(kOptions, QStringLiteral("GLCouleurPlein"), 0);
    GLCouleurPleinGPL = litLong(kOptions, QStringLiteral("GLCouleurPleinGPL"), 256 * 128);
    GLCouleurRecette = litLong(kOptions, QStringLiteral("GLCouleurRecette"), 65536 * 128);
    GLCouleurDepense = litLong(kOptions, QStringLiteral("GLCouleurDepense"), 0);
    GLCouleurPleinSecondCarburant = litLong(kOptions, QStringLiteral("GLCouleurPleinSecondCarburant"), 65536 * 128);
    GLCouleurPleinPartiel = litLong(kOptions, QStringLiteral("GLCouleurPleinPartiel"), 128);
    GLVilleDef = litEntier(kOptions, QStringLiteral("GLVilleDef"), 1);
    GLLegendeCamenbertValue = litSimpleSaisi(kOptions, QStringLiteral("GLLegendeCamenbertValue"), 2.5f);
    GLNombrePleinAfficher = litEntier(kOptions, QStringLiteral("GLNombrePleinAfficher"), 10);
    GLNombreDepenseAfficher = litEntier(kOptions, QStringLiteral("GLNombreDepenseAfficher"), 10);
    // Today is read once, so the two periods below share the same limits even if midnight passes
    // during the reads.
    const OleDate aujourdhui = Ole::today();
    // The default period starts one calendar month back, not 30 days. QDate keeps the result a
    // real date: from 31 March it goes to the last day of February.
    const OleDate moisDernier = Ole::fromDate(Ole::toDate(aujourdhui).addMonths(-1));
    GLDateDebutPleinAfficher = litDate(kOptions, QStringLiteral("GLDateDebutPleinAfficher"), moisDernier);
    GLDateFinPleinAfficher = litDate(kOptions, QStringLiteral("GLDateFinPleinAfficher"), aujourdhui);
    GLDateDebutDepenseAfficher = litDate(kOptions, QStringLiteral("GLDateDebutDepenseAfficher"), moisDernier);
    GLDateFinDepenseAfficher = litDate(kOptions, QStringLiteral("GLDateFinDepenseAfficher"), aujourdhui);
    GLAfficherPlein = litLong(kOptions, QStringLiteral("GLAfficherPlein"), 0);
    GLAfficherDepense = litLong(kOptions, QStringLiteral("GLAfficherDepense"), 0);
    GLTailleTraitGraphiqueStandard = litEntier(kOptions, QStringLiteral("GLTailleTraitGraphiqueStandard"), 1);
    // A stored 0 is raised to 1, so the charts get a line width other than 0. Negative values are
    // left as read.
    if (GLTailleTraitGraphiqueStandard == 0)
        GLTailleTraitGraphiqueStandard = 1;
    // The default is the variable's own current value, which Main has filled with the calculator
    // found on this system. Read before that, a missing key would leave it empty.
    GLCalculatrice = litTexte(kOptions, QStringLiteral("GLCalculatrice"), GLCalculatrice);
    GLConfirmQuitter = litLong(kOptions, QStringLiteral("GLConfirmQuitter"), 1);
    GLAfficheChampSupplementaire = litLong(kOptions, QStringLiteral("GLAfficheChampSupplementaire"), 0);
    GLSymboleRetourChariotCommentaire = litTexte(kOptions, QStringLiteral("GLSymboleRetourChariotCommentaire"), {});
    GLAffiche_immatriculation_avec_nom_dans_grille =
        litLong(kOptions, QStringLiteral("GLAffiche_immatriculation_avec_nom_dans_grille"), 0);
    GLiNbLigneParCran = litEntier(kOptions, QStringLiteral("GLiNbLigneParCran"), 4);
    GLHauteurLigneGille = litEntier(kOptions, QStringLiteral("GLHauteurLigneGille"), 240);
    GLImpression_stat_legende = litLong(kImpression, QStringLiteral("GLImpression_stat_legende"), 1);
    GLImpression_stat_graph_principal = litLong(kImpression, QStringLiteral("GLImpression_stat_graph_principal"), 1);
    GLImpression_stat_graph_parcours = litLong(kImpression, QStringLiteral("GLImpression_stat_graph_parcours"), 1);
    GLImpression_stat_graph_frais = litLong(kImpression, QStringLiteral("GLImpression_stat_graph_frais"), 1);
    GLImpression_rapport_legende = litLong(kImpression, QStringLiteral("GLImpression_rapport_legende"), 1);
    GLImpression_rapport_graph = litLong(kImpression, QStringLiteral("GLImpression_rapport_graph"), 1);
    GLImpression_rapport_listing = litLong(kImpression, QStringLiteral("GLImpression_rapport_listing"), 1);
    // The default file name comes from the message table, so it varies with the language and is
    // not a fixed text.
    GLLastBlocNoteFile = litTexte(kOptions, QStringLiteral("GLLastBlocNoteFile"), Msg(614));
    GLImprimerPlein = litLong(kImpression, QStringLiteral("GLImprimerPlein"), 1);
    GLImprimerDepense = litLong(kImpression, QStringLiteral("GLImprimerDepense"), 1);
    GLImprimerTout = litBooleen(kImpression, QStringLiteral("GLImprimerTout"), true);
    // Main fetches the internet values at the start only when this is exactly 1, so with the
    // default they are not fetched then.
    GLDownloadInternet = litLong(kOptions, QStringLiteral("GLDownloadInternet"), 0);
    GLCouleurVehiculeGrille = litLong(kOptions, QStringLiteral("GLCouleurVehiculeGrille"), 0);
    GLHoteCoursBaril =
        litTexte(kOptions, QStringLiteral("GLHoteCoursBaril"), QStringLiteral("https://www.boursorama.com"));
    // getInternetData puts this host in front of a currency's page path. A currency whose own
    // address contains "://" does not use it.
    GLHoteCoursMonnaies =
        litTexte(kOptions, QStringLiteral("GLHoteCoursMonnaies"), QStringLiteral("https://fr.finance.yahoo.com"));
    // Addresses on the site are joined to it with their own "/".
    GLSiteSupport = litTexte(kOptions, QStringLiteral("GLSiteSupport"), kSiteSupportDefaut);
    while (GLSiteSupport.endsWith(QLatin1Char('/')))
        GLSiteSupport.chop(1);
}

// Does not prepare what the readers depend on: the caller must already have filled the default
// column orders and GLCalculatrice. Unlike Main, it reads AutoLoadValue in every case, so a file
// named on the command line is replaced.
void lireOptions(const QString &cheminSauvegardeDefaut)
{
    litOptionsLangue();
    litCheminSauvegarde(cheminSauvegardeDefaut);
    litAfficheChargementSplash();
    litClasseurDefautPlein();
    litOptionsSauvegarde();
    litOptionsChargementAuto();
    litOptionsAvantLargeurs();
    litOptionsApresLargeurs();
}

void SauverRegistre() {}

// Closes the help window, then writes the globals as one batch that is committed at the very end.
// Errors are dealt with here and not passed on, so Quitter goes on to end the program even when
// the settings could not be written.
void SauverOptions()
{
    try {
        fermeAide();
        SauverRegistre();
        // Opened before the first write, so that all of them belong to it. An exception on the way
        // skips the commit below.
        SettingsStore::Batch lot;
        frmMain *main = mainWindow();
        // Without a main window, as after a start that failed early, the stored place stays as it
        // was.
        if (main) {
            // The place is stored in twips and Main divides by the same factor when it reads it
            // back. At 15 twips to the pixel, a window 100 pixels down is stored as 1500. pos()
            // pairs with the move() done there, and width() and height() with its resize().
            ecritSimple(kPosition, QStringLiteral("Top"), static_cast<float>(main->pos().y() * kTwipsParPixel));
            ecritSimple(kPosition, QStringLiteral("Left"), static_cast<float>(main->pos().x() * kTwipsParPixel));
            ecritSimple(kPosition, QStringLiteral("Height"), static_cast<float>(main->height() * kTwipsParPixel));
            ecritSimple(kPosition, QStringLiteral("Width"), static_cast<float>(main->width() * kTwipsParPixel));
        }
        ecritNombre(kOptions, QStringLiteral("Backup"), Backup);
        ecritNombre(kOptions, QStringLiteral("ControleEntretien"), ControleEntretien);
        ecritNombre(kOptions, QStringLiteral("AutoSave"), AutoSave);
        ecritNombre(kOptions, QStringLiteral("AutoSaveValue"), AutoSaveValue);
        ecritNombre(kOptions, QStringLiteral("AutoLoad"), AutoLoad);
        // updateTitre keeps this equal to the folder and name of the open data file, so the next
        // start reopens the last one. With no file open it holds the two markers "Inconnu/Vide",
        // which the start-up passes over without a message.
        ecritTexte(kOptions, QStringLiteral("AutoLoadValue"), AutoLoadValue);
        ecritNombre(kOptions, QStringLiteral("GLCurrentFormatDate"), GLCurrentFormatDate);
        // The running version is written, not the CurrentVersion read at the start. The next start
        // compares the two: equal versions show nothing, while a different one opens a help page
        // once.
        ecritTexte(kOptions, QStringLiteral("CurrentVersion"), versionProgramme());
        ecritNombre(kOptions, QStringLiteral("GLParcoursInfDef"), GLParcoursInfDef);
        ecritNombre(kOptions, QStringLiteral("GLParcoursMilieuDef"), GLParcoursMilieuDef);
        ecritNombre(kOptions, QStringLiteral("GLParcoursSupDef"), GLParcoursSupDef);
        ecritNombre(kOptions, QStringLiteral("GLDepartementDef"), GLDepartementDef);
        ecritNombre(kOptions, QStringLiteral("GLPaysDef"), GLPaysDef);
        ecritNombre(kOptions, QStringLiteral("GLImpressionDef"), GLImpressionDef);
        ecritNombre(kOptions, QStringLiteral("GLParcoursInfJour"), GLParcoursInfJour);
        ecritNombre(kOptions, QStringLiteral("GLParcoursMilieuJour"), GLParcoursMilieuJour);
        ecritNombre(kOptions, QStringLiteral("GLCouleurMoyenneNormal"), GLCouleurMoyenneNormal);
        ecritNombre(kOptions, QStringLiteral("GLCouleurMoyenne"), GLCouleurMoyenne);
        ecritNombre(kOptions, QStringLiteral("GLCouleurSomme"), GLCouleurSomme);
        for (size_t i = 0; i < GLLesCouleursParcours.size(); ++i)
            ecritNombre(kOptions, QStringLiteral("GLLesCouleursParcours%1").arg(i), GLLesCouleursParcours[i]);
        // Starts at 1 like the reading loop, so that each key number stays the vehicle's number.
        for (int i = 1; i <= NbMaxVehicules; ++i)
            ecritNombre(kOptions, QStringLiteral("GLLesCouleursVehicules%1").arg(i), GLLesCouleursVehicules[i]);
        ecritNombre(kOptions, QStringLiteral("GLMonnaiePrincipaleDef"), GLMonnaiePrincipaleDef);
        ecritNombre(kOptions, QStringLiteral("GLMonnaieSecondaireDef"), GLMonnaieSecondaireDef);
        ecritSimple(kOptions, QStringLiteral("GLTauxConversion"), GLTauxConversion);
        ecritNombre(kOptions, QStringLiteral("GLRechercheInconnu"), GLRechercheInconnu);
        // The slot number is part of the key, and unused slots are written too, as 0. Leaving them
        // out would let an older column come back at the next start.
        for (size_t i = 0; i < ColPlein.size(); ++i)
            ecritNombre(kPosition, QStringLiteral("ColPlein%1").arg(i), ColPlein[i]);
        for (size_t i = 0; i < ColDepense.size(); ++i)
            ecritNombre(kPosition, QStringLiteral("ColDepense%1").arg(i), ColDepense[i]);
        for (size_t i = 0; i < ColCuve.size(); ++i)
            ecritNombre(kPosition, QStringLiteral("ColCuve%1").arg(i), ColCuve[i]);
        // Widths are kept per slot, so a hidden slot never shifts them.
        ecrireLargeursColonnes();
        ecritNombre(kOptions, QStringLiteral("GLCouleurPleinStat"), GLCouleurPleinStat);
        ecritNombre(kOptions, QStringLiteral("GLCouleurPlein"), GLCouleurPlein);
        ecritNombre(kOptions, QStringLiteral("GLCouleurPleinGPL"), GLCouleurPleinGPL);
        ecritNombre(kOptions, QStringLiteral("GLCouleurRecette"), GLCouleurRecette);
        ecritNombre(kOptions, QStringLiteral("GLCouleurDepense"), GLCouleurDepense);
        ecritNombre(kOptions, QStringLiteral("GLCouleurPleinSecondCarburant"), GLCouleurPleinSecondCarburant);
        ecritNombre(kOptions, QStringLiteral("GLCouleurPleinPartiel"), GLCouleurPleinPartiel);
        ecritNombre(kOptions, QStringLiteral("GLVilleDef"), GLVilleDef);
        ecritTexte(kOptions, QStringLiteral("GLCheminSauvegarde"), GLCheminSauvegarde);
        ecritSimple(kOptions, QStringLiteral("GLLegendeCamenbertValue"), GLLegendeCamenbertValue);
        ecritNombre(kOptions, QStringLiteral("GLNombrePleinAfficher"), GLNombrePleinAfficher);
        ecritNombre(kOptions, QStringLiteral("GLNombreDepenseAfficher"), GLNombreDepenseAfficher);
        ecritNombre(kOptions, QStringLiteral("GLAfficherPlein"), GLAfficherPlein);
        ecritNombre(kOptions, QStringLiteral("GLAfficherDepense"), GLAfficherDepense);
        // Once written, these dates replace the month-long default period: later starts show the
        // saved dates, however old they are.
        ecritDate(kOptions, QStringLiteral("GLDateDebutPleinAfficher"), GLDateDebutPleinAfficher);
        ecritDate(kOptions, QStringLiteral("GLDateFinPleinAfficher"), GLDateFinPleinAfficher);
        ecritDate(kOptions, QStringLiteral("GLDateDebutDepenseAfficher"), GLDateDebutDepenseAfficher);
        ecritDate(kOptions, QStringLiteral("GLDateFinDepenseAfficher"), GLDateFinDepenseAfficher);
        ecritTexte(kOptions, QStringLiteral("GLLangage"), GLLangage);
        ecritNombre(kOptions, QStringLiteral("GLTailleTraitGraphiqueStandard"), GLTailleTraitGraphiqueStandard);
        ecritNombre(kOptions, QStringLiteral("GLChargeImageBouton"), GLChargeImageBouton);
        ecritNombre(kOptions, QStringLiteral("GLAfficheChargementSplash"), GLAfficheChargementSplash);
        ecritTexte(kOptions, QStringLiteral("GLSymboleRetourChariotCommentaire"), GLSymboleRetourChariotCommentaire);
        ecritNombre(kOptions, QStringLiteral("GLAffiche_immatriculation_avec_nom_dans_grille"),
                    GLAffiche_immatriculation_avec_nom_dans_grille);
        ecritNombre(kOptions, QStringLiteral("GLLancerWindows"), GLLancerWindows);
        ecritNombre(kOptions, QStringLiteral("GLHauteurLigneGille"), GLHauteurLigneGille);
        ecritNombre(kImpression, QStringLiteral("GLImpression_stat_legende"), GLImpression_stat_legende);
        ecritNombre(kImpression, QStringLiteral("GLImpression_stat_graph_principal"),
                    GLImpression_stat_graph_principal);
        ecritNombre(kImpression, QStringLiteral("GLImpression_stat_graph_parcours"), GLImpression_stat_graph_parcours);
        ecritNombre(kImpression, QStringLiteral("GLImpression_stat_graph_frais"), GLImpression_stat_graph_frais);
        ecritNombre(kImpression, QStringLiteral("GLImpression_rapport_legende"), GLImpression_rapport_legende);
        ecritNombre(kImpression, QStringLiteral("GLImpression_rapport_graph"), GLImpression_rapport_graph);
        ecritNombre(kImpression, QStringLiteral("GLImpression_rapport_listing"), GLImpression_rapport_listing);
        ecritTexte(kOptions, QStringLiteral("GLCalculatrice"), GLCalculatrice);
        ecritNombre(kOptions, QStringLiteral("GLConfirmQuitter"), GLConfirmQuitter);
        ecritNombre(kOptions, QStringLiteral("GLAfficheChampSupplementaire"), GLAfficheChampSupplementaire);
        ecritTexte(kOptions, QStringLiteral("GLLastBlocNoteFile"), GLLastBlocNoteFile);
        ecritNombre(kOptions, QStringLiteral("GLUniteDistanceKM"), GLUniteDistanceKM);
        ecritNombre(kOptions, QStringLiteral("GLUniteVolumeL"), GLUniteVolumeL);
        ecritNombre(kOptions, QStringLiteral("GLiNbLigneParCran"), GLiNbLigneParCran);
        ecritNombre(kImpression, QStringLiteral("GLImprimerPlein"), GLImprimerPlein);
        ecritNombre(kImpression, QStringLiteral("GLImprimerDepense"), GLImprimerDepense);
        ecritBooleen(kImpression, QStringLiteral("GLImprimerTout"), GLImprimerTout);
        ecritNombre(kOptions, QStringLiteral("GLClasseurDefautPlein"), GLClasseurDefautPlein);
        ecritNombre(kOptions, QStringLiteral("GLDownloadInternet"), GLDownloadInternet);
        ecritNombre(kOptions, QStringLiteral("GLCouleurVehiculeGrille"), GLCouleurVehiculeGrille);
        ecritNombre(kOptions, QStringLiteral("GLNombreDigitMontant"), GLNombreDigitMontant);
        ecritNombre(kOptions, QStringLiteral("GLNombreDigitMontantPompe"), GLNombreDigitMontantPompe);
        ecritNombre(kOptions, QStringLiteral("GLNumeroMessageInternet"), GLNumeroMessageInternet);
        ecritTexte(kOptions, QStringLiteral("GLHoteCoursBaril"), GLHoteCoursBaril);
        ecritTexte(kOptions, QStringLiteral("GLHoteCoursMonnaies"), GLHoteCoursMonnaies);
        ecritTexte(kOptions, QStringLiteral("GLSiteSupport"), GLSiteSupport);
        // Must stay after the last write, so that a new setting added above is part of the batch.
        lot.commit();
    } catch (const VbError &e) {
        // The invalid call error is passed over in silence; every other error is shown. VbError is
        // caught ahead of std::exception because it is one too, and would otherwise lose this
        // exception to the rule.
        if (e.number() != VbErr::kInvalidCall)
            GLFileErrors(e, QString());
    } catch (const std::exception &e) {
        GLFileErrors(toVbError(e), QString());
    }
}

// --- Quitting -------------------------------------------------------------------------

void Quitter(int16_t force)
{
    // A forced exit skips every question, even with unsaved changes in the data file. The route
    // file and the settings are still written below.
    if (force == 0) {
        // One question at most is asked. Unsaved changes take precedence over the plain
        // confirmation, and they are asked about even when GLConfirmQuitter is 0.
        if (BaseModifiee != 0 || GLParcoursModifie != 0) {
            frmGLDemandeEnregistrementQuitter fenetre(mainWindow());
            Modal::exec(fenetre);
        } else if (GLConfirmQuitter != 0) {
            frmGLQuitter fenetre(mainWindow());
            Modal::exec(fenetre);
        } else {
            // With nothing to ask, the answer is set here, since the test below would otherwise
            // see the value left by an earlier attempt.
            GLQuitterConfirme = -1;
        }
        // The windows above leave their answer in GLQuitterConfirme. On 0 nothing has been written
        // or unhooked yet, so the program simply goes on.
        if (GLQuitterConfirme == 0)
            return;
    }
    // The order matters: SauverOptions reads the main window's place, so it runs while that window
    // is still there and before finProgramme hides everything. finProgramme asks the event loop to
    // leave and then returns, so nothing that needs a running program may follow it.
    EcrireFichierParcours();
    SauverOptions();
    retireHooks();
    finProgramme();
}

// Asks up to two questions, and nothing is deleted until both have been passed. Any error is shown
// in a message box instead of reaching the caller.
void reinitialiseReglages()
{
    try {
        // The reset ends the program: changed data used to be dropped
        // without a word, so they get the save question first.
        if (BaseModifiee != 0 || GLParcoursModifie != 0) {
            frmGLDemandeEnregistrementQuitter fenetre(mainWindow());
            Modal::exec(fenetre);
            // Staying here cancels the reset before the second question is asked.
            if (GLQuitterConfirme == 0)
                return;
        }
        // 36 adds 4, Yes and No buttons, to 32, the question icon. The answer comes back in
        // GLReponseMsgBox, where 6 is Yes; closing the box any other way counts as a refusal.
        OrvMesgBox(Msg(753) + Msg(754), 36, Msg(1));
        if (GLReponseMsgBox != 6) {
            // The program goes on: the save question's answer no longer holds.
            GLQuitterConfirme = 0;
            return;
        }
        // Some of these sections, such as Rapport and Stats, are not written by SauverOptions but
        // belong to the reset all the same. A new settings section must be added to this list, or
        // its values will survive the reset.
        for (const char *section : {"Impression", "Options", "Position", "Rapport", "Stats", "synthese"})
            SettingsStore::deleteSection(QString::fromLatin1(section));
        // Unlike Quitter, this path must not call SauverOptions: the globals still hold the old
        // settings and would fill the deleted sections again.
        retireHooks();
        SauverRegistre();
        finProgramme();
    } catch (const std::exception &e) {
        // A VbError keeps its own number and description; any other exception is converted first,
        // so that the message can show both for either kind.
        const auto *vb = dynamic_cast<const VbError *>(&e);
        const VbError erreur = vb ? *vb : toVbError(e);
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure mnuRegistre_Click of Feuille frmMain")
                          .arg(erreur.number())
                          .arg(erreur.description()),
                      Modal::OkOnly);
    }
}
