/*
 * Moves the program's settings between global variables and the settings store, and runs the two
 * ways out of the program. Typed readers fall back to a default when a key is missing or its text
 * can't be used, and typed writers produce texts those readers take back. lireOptions fills the
 * globals group by group, and SauverOptions writes them under the same section and key names, so a
 * setting changed on one side must be changed on the other. Quitter saves before ending the
 * program; reinitialiseReglages deletes the stored sections and ends it without saving the
 * settings.
 */
#include "core/Fichier.h"

#include "core/CHelp.h"
#include "core/GLAPI.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/MOD_MAIN.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/WheelCtl.h"
#include "core/frmGLDemandeEnregistrementQuitter.h"
#include "core/frmGLQuitter.h"
#include "core/mTavCommon.h"
#include "mainwindow/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/HelpViewer.h"
#include "platform/Modal.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"
#include "platform/VbError.h"
#include "store/FichierParcours.h"
#include "store/Tables.h"

#include <QApplication>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// These names are shared by the readers and the writers. reinitialiseReglages spells the same
// three out again in its own list, so a section renamed here must be renamed there too.
const QString kOptions = QStringLiteral("Options");
const QString kPosition = QStringLiteral("Position");
const QString kImpression = QStringLiteral("Impression");

// The stored text of a key, nothing when the key is missing.
std::optional<QString> valeur(const QString &section, const QString &key)
{
    // A default no stored value can hold tells a missing key from an empty one.
    static const QString absent = QStringLiteral("\x01absent\x01");
    const QString text = SettingsStore::get(section, key, absent);
    if (text == absent)
        return std::nullopt;
    // A key stored with an empty text counts as present: litTexte gives back that empty text, not
    // its default.
    return text;
}

// A whole number as the platform converted a setting's text: decimal digits,
// or a decimal number in the user's form rounded half to even.
std::optional<double> nombre(const QString &text)
{
    // The number leaves this function unrounded; entierLu does the rounding, while the readers of
    // floats and booleans use it as it is.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong entier = t.toLongLong(&ok);
    if (ok)
        return static_cast<double>(entier);
    QLocale locale = UserLocale::get();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The user's form comes first, the plain form with a point second. With a decimal comma, "2,5"
    // is read at the first try and "2.5" at the second, so a setting written in either form is
    // still understood.
    double d = locale.toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    // Qt also reads texts such as "inf" and "nan" as numbers; they are refused here, so callers
    // get either a finite value or nothing.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Reads a whole number for any of the integer settings. A missing key, a text that is no number
// and a value outside T all give the default; nothing is clamped to the nearest bound. For int16_t
// "40000" gives the default, and so does "-1" for uint8_t.
template <typename T> T entierLu(const QString &section, const QString &key, T defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const auto n = nombre(*text);
    if (!n)
        return defaut;
    // nearbyint follows the current rounding mode, by default half to even: "2.5" gives 2 and
    // "3.5" gives 4. Rounding comes before the range test, so for int16_t "32767.4" passes as
    // 32767 while "32767.5" becomes 32768 and is refused. Converting first would be undefined for
    // a value T can't hold.
    const double arrondi = std::nearbyint(*n);
    if (arrondi < std::numeric_limits<T>::min() || arrondi > std::numeric_limits<T>::max())
        return defaut;
    return static_cast<T>(arrondi);
}

// The user's date form with the year written whole, so that a date written
// at exit reads back as the same date.
QString formeDate()
{
    QString forme = UserLocale::get().dateFormat(QLocale::ShortFormat);
    // The test keeps a form that already has four letters from being doubled: "dd/MM/yy" becomes
    // "dd/MM/yyyy", but a replace on "yyyy" would give eight.
    if (!forme.contains(QStringLiteral("yyyy")))
        forme.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return forme;
}

void fermeAide()
{
    // The handle is put back to 0 once its window is closed, so a second call finds nothing to
    // close.
    if (GLHandleAide != 0) {
        HelpViewer::closeWindow(GLHandleAide);
        GLHandleAide = 0;
    }
}

// Takes the wheel hooks off the main window and the synthesis window. Both ways out call it just
// before finProgramme, while the windows that own the WheelCtl objects still exist.
void retireHooks()
{
    if (frmMain *main = mainWindow())
        main->WheelCtl1->unHook();
    // The loaded test spares the walk through the top-level windows. The name is then compared
    // without regard to case, and a window without a WheelCtl1 child is passed over.
    if (FeuilleChargee(QStringLiteral("frmSynthese")))
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName().compare(QStringLiteral("frmSynthese"), Qt::CaseInsensitive) == 0)
                if (auto *wheel = window->findChild<WheelCtl *>(QStringLiteral("WheelCtl1")))
                    wheel->unHook();
}

} // namespace

// --- Typed reading and writing --------------------------------------------------

QString litTexte(const QString &section, const QString &key, const QString &defaut)
{
    return valeur(section, key).value_or(defaut);
}

int16_t litEntier(const QString &section, const QString &key, int16_t defaut)
{
    return entierLu<int16_t>(section, key, defaut);
}

int32_t litLong(const QString &section, const QString &key, int32_t defaut)
{
    return entierLu<int32_t>(section, key, defaut);
}

uint8_t litOctet(const QString &section, const QString &key, uint8_t defaut)
{
    return entierLu<uint8_t>(section, key, defaut);
}

float litSimple(const QString &section, const QString &key, float defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const auto n = nombre(*text);
    // A double can be finite and still too large for a float; such a value gives the default
    // rather than an infinite or undefined result.
    if (!n || std::fabs(*n) > std::numeric_limits<float>::max())
        return defaut;
    return static_cast<float>(*n);
}

float litSimpleSaisi(const QString &section, const QString &key, float defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    // Typed with either separator; but the save writes very small and very
    // large values with an exponent ("5E-05"), which the typed reading would
    // cut at the "E".
    const bool exposant = text->contains(QLatin1Char('E'), Qt::CaseInsensitive);
    // "5E-05" goes through nombre and gives 0.00005; a text without an E goes through MyVal. An
    // exponent text that can't be read becomes NaN, so the single test below sends it to the
    // default along with infinite and oversized values.
    const double n = exposant ? nombre(*text).value_or(std::numeric_limits<double>::quiet_NaN()) : MyVal(*text);
    if (!std::isfinite(n) || std::fabs(n) > std::numeric_limits<float>::max())
        return defaut;
    return static_cast<float>(n);
}

OleDate litDate(const QString &section, const QString &key, OleDate defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const QString t = text->trimmed();
    const QLocale locale = UserLocale::get();
    // Three forms are tried in turn, the one ecritDate writes first. A text with a two-digit year
    // fails that form and is left to the user's short form; "2024-03-31" can still be read as an
    // ISO date. If none fits, the default is returned.
    QDate date = locale.toDate(t, formeDate());
    if (!date.isValid())
        date = locale.toDate(t, QLocale::ShortFormat);
    if (!date.isValid())
        date = QDate::fromString(t, Qt::ISODate);
    return date.isValid() ? Ole::fromDate(date) : defaut;
}

bool litBooleen(const QString &section, const QString &key, bool defaut)
{
    const auto text = valeur(section, key);
    if (!text)
        return defaut;
    const QString t = text->trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    // A number serves as a boolean too: "-1" and "1" are true, "0" is false. Any other word gives
    // the default, not false.
    const auto n = nombre(t);
    return n ? *n != 0 : defaut;
}

void ecritTexte(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::save(section, key, value);
}

void ecritNombre(const QString &section, const QString &key, int64_t value)
{
    // Plain digits without group separators, which nombre reads at its first try whatever the
    // user's locale. The int64_t parameter takes the 8, 16 and 32-bit settings without loss.
    SettingsStore::save(section, key, QString::number(value));
}

void ecritSimple(const QString &section, const QString &key, float value)
{
    SettingsStore::save(section, key, VbFormat::str(value));
}

void ecritDate(const QString &section, const QString &key, OleDate value)
{
    // Must use the same formeDate as the first try in litDate. The user's short form alone could
    // cut the year to two digits and lose the century.
    SettingsStore::save(section, key, UserLocale::get().toString(Ole::toDate(value), formeDate()));
}

void ecritBooleen(const QString &section, const QString &key, bool value)
{
    // These two words are the ones litBooleen looks for, and they don't change with the user's
    // language.
    SettingsStore::save(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// --- The general settings ---------------------------------------------------------

void litOptionsLangue()
{
    GLLangage = litTexte(kOptions, QStringLiteral("GLLangage"), QString());
    GLUniteDistanceKM = litEntier(kOptions, QStringLiteral("GLUniteDistanceKM"), 0);
    GLUniteVolumeL = litEntier(kOptions, QStringLiteral("GLUniteVolumeL"), 0);
    GLChargeImageBouton = litLong(kOptions, QStringLiteral("GLChargeImageBouton"), 1);
}

void litCheminSauvegarde(const QString &defaut)
{
    GLCheminSauvegarde = litTexte(kOptions, QStringLiteral("GLCheminSauvegarde"), defaut);
    // A stored path that no longer exists is given up for the default, which is not itself
    // checked. SauverOptions writes the variable back, so the lost path is then forgotten for good
    // unless the variable is set again before that.
    if (!FileExists(GLCheminSauvegarde))
        GLCheminSauvegarde = defaut;
}

void litAfficheChargementSplash()
{
    GLAfficheChargementSplash = litLong(kOptions, QStringLiteral("GLAfficheChargementSplash"), 0);
}

void litClasseurDefautPlein()
{
    GLClasseurDefautPlein = litLong(kOptions, QStringLiteral("GLClasseurDefautPlein"), 1);
}

void litOptionsSauvegarde()
{
    Backup = litLong(kOptions, QStringLiteral("Backup"), 1);
    ControleEntretien = litLong(kOptions, QStringLiteral("ControleEntretien"), 1);
    AutoSave = litLong(kOptions, QStringLiteral("AutoSave"), 0);
    AutoSaveValue = litEntier(kOptions, QStringLiteral("AutoSaveValue"), 10);
}

void litOptionsChargementAuto()
{
    // With nothing stored, automatic loading is on but AutoLoadValue is empty, so code that uses
    // the pair must expect no name.
    AutoLoad = litLong(kOptions, QStringLiteral("AutoLoad"), 1);
    AutoLoadValue = litTexte(kOptions, QStringLiteral("AutoLoadValue"), QString());
}

void litOptionsAvantLargeurs()
{
    // The batch is a local object that lives until the function returns, so all the reads below
    // happen while it is open. Declared as an unnamed temporary, it would end at once.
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
    // Colours are packed in one number as low byte + 256 x middle byte + 65536 x high byte. Here 0
    // + 65280 + 16711680 makes 16776960, well within an int32_t.
    GLCouleurMoyenneNormal = litLong(kOptions, QStringLiteral("GLCouleurMoyenneNormal"), 0 + 256 * 255 + 65536 * 255);
    GLCouleurMoyenne = litLong(kOptions, QStringLiteral("GLCouleurMoyenne"), 0 + 256 * 255 + 65536 * 255);
    GLCouleurSomme = litLong(kOptions, QStringLiteral("GLCouleurSomme"), 255 + 256 * 255 + 65536 * 255);
    GLMonnaiePrincipaleDef = litEntier(kOptions, QStringLiteral("GLMonnaiePrincipaleDef"), 1);
    GLMonnaieSecondaireDef = litEntier(kOptions, QStringLiteral("GLMonnaieSecondaireDef"), 2);
    GLTauxConversion = litSimpleSaisi(kOptions, QStringLiteral("GLTauxConversion"), 6.55957f);
    // An octet setting accepts 0 to 255 only: a stored "300" or "-1" leaves the default of 2.
    GLNombreDigitMontant = litOctet(kOptions, QStringLiteral("GLNombreDigitMontant"), 2);
    GLNombreDigitMontantPompe = litOctet(kOptions, QStringLiteral("GLNombreDigitMontantPompe"), 3);
    GLNumeroMessageInternet = litEntier(kOptions, QStringLiteral("GLNumeroMessageInternet"), 0);
    // The index is part of the key, from GLLesCouleursParcours0 upward. SauverOptions builds its
    // keys with the same loops, so the bounds and starting points of both must stay alike.
    for (size_t i = 0; i < GLLesCouleursParcours.size(); ++i)
        GLLesCouleursParcours[i] = litLong(kOptions, QStringLiteral("GLLesCouleursParcours%1").arg(i),
                                           couleurPaletteDefaut(static_cast<int>(i)));
    // Vehicles count from 1, so slot 0 is neither read nor written. The remainder makes the
    // default colours start over every 16 vehicles: vehicle 15 takes palette entry 15, vehicle 16
    // entry 0 and vehicle 17 entry 1.
    for (int i = 1; i <= NbMaxVehicules; ++i)
        GLLesCouleursVehicules[i] =
            litLong(kOptions, QStringLiteral("GLLesCouleursVehicules%1").arg(i), couleurPaletteDefaut(i % 16));
    // The default order is looked up for slots 0 to 15 only. Slots from 16 on default to 0, which
    // keeps the index within the part of GLOrdreDefautPlein this line relies on.
    for (size_t i = 0; i < ColPlein.size(); ++i)
        ColPlein[i] = litEntier(kPosition, QStringLiteral("ColPlein%1").arg(i), i <= 15 ? GLOrdreDefautPlein[i] : 0);
    // The same rule with another limit: slots 0 to 10 have a default order, later ones start at 0.
    for (size_t i = 0; i < ColDepense.size(); ++i)
        ColDepense[i] =
            litEntier(kPosition, QStringLiteral("ColDepense%1").arg(i), i <= 10 ? GLOrdreDefautDepense[i] : 0);
    // There is no limit here, so GLOrdreDefautCuve must have at least as many entries as ColCuve.
    // Lengthening one means lengthening the other.
    for (size_t i = 0; i < ColCuve.size(); ++i)
        ColCuve[i] = litEntier(kPosition, QStringLiteral("ColCuve%1").arg(i), GLOrdreDefautCuve[i]);
}

void litOptionsApresLargeurs()
{
    const SettingsStore::Batch lot;
    // The same packing as the colours above: 128 + 32768 + 8388608 gives 8421504, three equal
    // bytes.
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
    // The day is taken once, so the default start and end dates of both lists agree even if
    // midnight passes during the reads.
    const OleDate aujourdhui = Ole::today();
    // addMonths keeps to the end of a shorter month: from 31 March it gives 28 February, or 29 in
    // a leap year. The default period is therefore about a month, not a fixed number of days.
    const OleDate moisDernier = Ole::fromDate(Ole::toDate(aujourdhui).addMonths(-1));
    GLDateDebutPleinAfficher = litDate(kOptions, QStringLiteral("GLDateDebutPleinAfficher"), moisDernier);
    GLDateFinPleinAfficher = litDate(kOptions, QStringLiteral("GLDateFinPleinAfficher"), aujourdhui);
    GLDateDebutDepenseAfficher = litDate(kOptions, QStringLiteral("GLDateDebutDepenseAfficher"), moisDernier);
    GLDateFinDepenseAfficher = litDate(kOptions, QStringLiteral("GLDateFinDepenseAfficher"), aujourdhui);
    GLAfficherPlein = litLong(kOptions, QStringLiteral("GLAfficherPlein"), 0);
    GLAfficherDepense = litLong(kOptions, QStringLiteral("GLAfficherDepense"), 0);
    GLTailleTraitGraphiqueStandard = litEntier(kOptions, QStringLiteral("GLTailleTraitGraphiqueStandard"), 1);
    // A stored 0 is turned into 1, the value a missing key gives. Other values are kept as read,
    // negative ones included.
    if (GLTailleTraitGraphiqueStandard == 0)
        GLTailleTraitGraphiqueStandard = 1;
    // The default is the variable's own value, so a missing key leaves in place whatever was set
    // before this call.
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
    // The default is the text Msg(614) gives at the moment of the read. Once SauverOptions has
    // stored it, that text is what comes back, even if Msg would by then give another.
    GLLastBlocNoteFile = litTexte(kOptions, QStringLiteral("GLLastBlocNoteFile"), Msg(614));
    GLImprimerPlein = litLong(kImpression, QStringLiteral("GLImprimerPlein"), 1);
    GLImprimerDepense = litLong(kImpression, QStringLiteral("GLImprimerDepense"), 1);
    // Unlike the flags around it, which are stored as numbers, this one is stored as True or
    // False. Reading it with litLong would refuse both words and give the default each time.
    GLImprimerTout = litBooleen(kImpression, QStringLiteral("GLImprimerTout"), true);
    GLDownloadInternet = litLong(kOptions, QStringLiteral("GLDownloadInternet"), 0);
    GLCouleurVehiculeGrille = litLong(kOptions, QStringLiteral("GLCouleurVehiculeGrille"), 0);
    // The default host serves only while the key is missing; a host stored as an empty text is
    // taken as it is.
    GLHoteCoursBaril =
        litTexte(kOptions, QStringLiteral("GLHoteCoursBaril"), QStringLiteral("https://www.boursorama.com"));
    GLHoteCoursMonnaies =
        litTexte(kOptions, QStringLiteral("GLHoteCoursMonnaies"), QStringLiteral("https://fr.finance.yahoo.com"));
}

void lireOptions(const QString &cheminSauvegardeDefaut)
{
    // Each group sets its own globals. The column widths and the main window's position and size,
    // which SauverOptions does store, are not read by this sequence.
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

void SauverOptions()
{
    // The whole save is one attempt: an exception leaves the settings that follow it unwritten. It
    // is handled below and not passed on, so Quitter goes on to end the program even then.
    try {
        fermeAide();
        SauverRegistre();
        // Opened after the help window is closed, and ended on leaving the try block. On an
        // exception it is therefore destroyed before either handler runs and shows a message.
        const SettingsStore::Batch lot;
        frmMain *main = mainWindow();
        // Without a main window the four values stored earlier stay as they were.
        if (main) {
            // The place and size are stored in twips, not pixels. In Qt pos() takes in the
            // window's frame while width() and height() leave it out, so code that restores them
            // must use move() and resize(); setGeometry() would shift the window by its frame.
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
        ecritTexte(kOptions, QStringLiteral("AutoLoadValue"), AutoLoadValue);
        ecritNombre(kOptions, QStringLiteral("GLCurrentFormatDate"), GLCurrentFormatDate);
        // The version of the running program is written, not the CurrentVersion read at start. At
        // the next start CurrentVersion thus tells which version last saved the settings.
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
        // Starts at 1 like the reading loop; starting at 0 would store a key that is never read
        // back.
        for (int i = 1; i <= NbMaxVehicules; ++i)
            ecritNombre(kOptions, QStringLiteral("GLLesCouleursVehicules%1").arg(i), GLLesCouleursVehicules[i]);
        ecritNombre(kOptions, QStringLiteral("GLMonnaiePrincipaleDef"), GLMonnaiePrincipaleDef);
        ecritNombre(kOptions, QStringLiteral("GLMonnaieSecondaireDef"), GLMonnaieSecondaireDef);
        // Written as a float's text, which may carry an exponent, so it has to be read back with
        // litSimpleSaisi, as litOptionsAvantLargeurs does.
        ecritSimple(kOptions, QStringLiteral("GLTauxConversion"), GLTauxConversion);
        ecritNombre(kOptions, QStringLiteral("GLRechercheInconnu"), GLRechercheInconnu);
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
        // The four dates are stored whole, so the default period of last month to today applies
        // only until the first save. After that the stored dates come back unchanged, however old.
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
    } catch (const VbError &e) {
        // An error numbered kInvalidCall is dropped without a word, though it ends the save like
        // any other. The other numbers are reported.
        if (e.number() != VbErr::kInvalidCall)
            GLFileErrors(e, QString());
    } catch (const std::exception &e) {
        // Other standard exceptions are turned into a VbError first, so they are reported in the
        // same way.
        GLFileErrors(toVbError(e), QString());
    }
}

// --- Quitting -------------------------------------------------------------------------

void Quitter(int16_t force)
{
    // A force other than 0 skips every question and the test of GLQuitterConfirme, but the files
    // and settings are still written below.
    if (force == 0) {
        // One question at most is asked: unsaved data bring up the save question, even when
        // GLConfirmQuitter is off, and the plain confirmation comes up only when nothing has
        // changed.
        if (BaseModifiee != 0 || GLParcoursModifie != 0) {
            frmGLDemandeEnregistrementQuitter fenetre(mainWindow());
            Modal::exec(fenetre);
        } else if (GLConfirmQuitter != 0) {
            frmGLQuitter fenetre(mainWindow());
            Modal::exec(fenetre);
        } else {
            // No window has answered in this case, so the answer is set here. A 0 left from
            // earlier would otherwise stop the exit at the next test.
            GLQuitterConfirme = -1;
        }
        // The windows answer through this global rather than a return value: 0 keeps the program
        // running, with nothing written by the lines below.
        if (GLQuitterConfirme == 0)
            return;
    }
    EcrireFichierParcours();
    // The settings are saved while the main window still exists, since its position and size are
    // among them. finProgramme has to stay last.
    SauverOptions();
    retireHooks();
    finProgramme();
}

// Deletes the stored settings and ends the program. SauverOptions must not be called on this path:
// it would write the values still held in memory back into the sections just deleted.
void reinitialiseReglages()
{
    try {
        // The reset ends the program: changed data used to be dropped
        // without a word, so they get the save question first.
        if (BaseModifiee != 0 || GLParcoursModifie != 0) {
            frmGLDemandeEnregistrementQuitter fenetre(mainWindow());
            Modal::exec(fenetre);
            // Staying in the program here leaves the settings untouched, as nothing has been
            // deleted yet.
            if (GLQuitterConfirme == 0)
                return;
        }
        OrvMesgBox(Msg(753) + Msg(754), 36, Msg(1));
        // Any answer but 6 gives up the reset. When there was no unsaved data, this is the only
        // question asked.
        if (GLReponseMsgBox != 6) {
            // The program goes on: the save question's answer no longer holds.
            GLQuitterConfirme = 0;
            return;
        }
        // Rapport, Stats and synthese are not written by SauverOptions, but they go with the rest.
        // A new section must be added to this list, or its settings would outlive the reset.
        for (const char *section : {"Impression", "Options", "Position", "Rapport", "Stats", "synthese"})
            SettingsStore::deleteSection(QString::fromLatin1(section));
        retireHooks();
        SauverRegistre();
        finProgramme();
    } catch (const std::exception &e) {
        // The exception is caught by reference and so keeps its real type: a VbError shows its own
        // number and description, and any other exception is converted first.
        const auto *vb = dynamic_cast<const VbError *>(&e);
        const VbError erreur = vb ? *vb : toVbError(e);
        // The program goes on after this message. Sections deleted before the error stay deleted,
        // while the globals keep their values, so a later SauverOptions would store them again.
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure mnuRegistre_Click of Feuille frmMain")
                          .arg(erreur.number())
                          .arg(erreur.description()),
                      Modal::OkOnly);
    }
}
