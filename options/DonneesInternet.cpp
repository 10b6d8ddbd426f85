#include "options/DonneesInternet.h"

#include "core/GLAPI.h"
#include "core/OrvMesgBox.h"
#include "core/Reglages.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/ValeursLocales.h"
#include "options/OutilsFenetres.h"
#include "platform/Cp1252.h"
#include "platform/HttpClient.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <limits>
#include <optional>
#include <unordered_map>

#include <unistd.h>

namespace {

const QString kCheminCoursBaril = QStringLiteral("/bourse/matieres-premieres/cours/8xBRN");
const QString kDebutBaril =
    QStringLiteral("Brent Crude Oil FEB 25</option></select></div><div class=\"c-faceplate__info\"><div "
                   "class=\"c-faceplate__values\"><div class=\"c-faceplate__price\"><span class=\"c-instrument "
                   "c-instrument--last\" data-ist-last>");
const QString kDebutTaux = QStringLiteral("class=\"Trsdu(0.3s) Fw(b) Fz(36px) Mb(-4px) D(ib)\" data-reactid=\"15\">");
const QString kFin = QStringLiteral("</span>");

std::unique_ptr<ConvertisseurClasseur> convertisseurCourant;

// The exchange-rate export's name: the site names it after the day.
QString nomExportTaux()
{
    return QStringLiteral("Webstat_Export_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".csv");
}

const tMonnaie &monnaiePrincipale()
{
    const int16_t i = IndexMonnaieId(GLMonnaiePrincipaleDef);
    return GLLesMonnaies[i > 0 ? i : 1];
}

// Between the end of debut and the first fin after it; nothing when either is missing.
std::optional<QString> entre(const QString &texte, const QString &debut, const QString &fin)
{
    const qsizetype d = texte.indexOf(debut);
    if (d < 0)
        return std::nullopt;
    const qsizetype f = texte.indexOf(fin, d);
    if (f < 0)
        return std::nullopt;
    const qsizetype depuis = d + debut.size();
    return f > depuis ? texte.mid(depuis, f - depuis) : QString();
}

// A rate or a price a fill-up can hold: finite and within single precision.
bool valeurSimple(double valeur)
{
    return std::isfinite(valeur) && std::fabs(valeur) <= std::numeric_limits<float>::max();
}

// A single-precision value as its shortest exact text, in the user's form.
QString simpleLocal(float valeur)
{
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur).ptr;
    QString texte = QString::fromLatin1(tampon, fin - tampon);
    return texte.replace(QLatin1Char('.'), UserLocale::get().decimalPoint());
}

QString lisTexte(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        throw VbError(VbErr::kFileNotFound, {}, chemin);
    return texteTelecharge(f.readAll());
}

// The office suite's converter: headless, one sheet to CSV, with an argument
// list (no shell).
class ConvertisseurBureautique : public ConvertisseurClasseur
{
public:
    bool disponible() const override { return !programme().isEmpty(); }

    QStringList commande(const QString &classeur, const QString &sortie) const override
    {
        // Field separator ",", no text delimiter change, UTF-8, the sheet "Data 1"
        // (the second sheet of the crude-price spreadsheet), values as shown.
        // A profile of its own: a new instance, never one the user has open.
        return {programme(),
                QStringLiteral("-env:UserInstallation=") +
                    QUrl::fromLocalFile(sortie + QStringLiteral("/profil")).toString(),
                QStringLiteral("--headless"),
                QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false,2"),
                QStringLiteral("--outdir"),
                sortie,
                classeur};
    }

private:
    static QString programme()
    {
        for (const char *nom : {"soffice", "libreoffice", "localc"})
            if (const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(nom)); !chemin.isEmpty())
                return chemin;
        return {};
    }
};

ConvertisseurClasseur &convertisseur()
{
    if (!convertisseurCourant)
        convertisseurCourant = convertisseurBureautique();
    return *convertisseurCourant;
}

// A converted sheet's date (m/d/yyyy, or an office suite's other forms) as m/d/yyyy.
QString dateAmericaine(const QString &champ)
{
    const QString t = champ.trimmed();
    for (const char *format : {"M/d/yyyy", "yyyy-MM-dd", "MMM d, yyyy", "MMM dd, yyyy", "MM/dd/yy"}) {
        QDate d = QLocale::c().toDate(t, QString::fromLatin1(format));
        if (d.isValid()) {
            if (d.year() < 1930)
                d = d.addYears(100);
            return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
        }
    }
    return champ;
}

} // namespace

QString texteTelecharge(const QByteArray &octets)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8(octets);
    return utf8.hasError() ? Cp1252::decode(octets) : texte;
}

bool connecteInternet(const QString &adresse)
{
    return connexionInternet ? connexionInternet() : GLInternetConnecte(adresse);
}

void litHotesDonneesMarche()
{
    const QString section = QStringLiteral("Options");
    GLHoteDonneesBaril = litTexte(section, QStringLiteral("GLHoteDonneesBaril"), GLHoteDonneesBaril);
    GLHoteTauxChange = litTexte(section, QStringLiteral("GLHoteTauxChange"), GLHoteTauxChange);
}

QString adressePageCoursBaril()
{
    return adresseSur(GLHoteCoursBaril, kCheminCoursBaril);
}

QString adresseClasseurBaril()
{
    return adresseSur(GLHoteDonneesBaril, QStringLiteral("/dnav/pet/hist_xls/RWTCd.xls"));
}

QString adresseExportTaux()
{
    return adresseSur(GLHoteTauxChange, QStringLiteral("/fr/downloadFile.do?id=5385698&exportType=csv"));
}

QString ExtraireValeurPage(const QString &path, const QString &url)
{
    // Lines end at CR LF or CR, as the file is read line by line; an LF alone
    // stays in the text (the release notes are split at it).
    QString texte = lisTexte(path);
    texte.remove(QStringLiteral("\r\n"));
    texte.remove(QLatin1Char('\r'));
    const QString pageTaux = monnaiePrincipale().url.trimmed();
    if (url == adressePageCoursBaril())
        return entre(texte, kDebutBaril, kFin).value_or(QString()).trimmed();
    if (url != pageTaux)
        return texte;
    return entre(texte, kDebutTaux, kFin).value_or(QString());
}

std::unique_ptr<ConvertisseurClasseur> convertisseurBureautique()
{
    return std::make_unique<ConvertisseurBureautique>();
}

void remplaceConvertisseur(std::unique_ptr<ConvertisseurClasseur> c)
{
    convertisseurCourant = std::move(c);
}

QString reecritLigneCsv(const QString &ligne)
{
    QString l = ligne;
    const qsizetype virgule = l.indexOf(QLatin1Char(','));
    if (virgule > 0)
        l = dateAmericaine(l.left(virgule)) + l.mid(virgule);
    l.replace(QLatin1Char(','), QLatin1Char(';'));
    l.replace(QLatin1Char('.'), QLatin1Char(','));
    return l;
}

std::vector<JourMarche> litExportTaux(const QByteArray &contenu, const QString &code)
{
    std::vector<JourMarche> jours;
    const ValeursLocales valeurs;
    bool entete = false;
    int k = 0;
    std::optional<double> dernierK;
    for (QString ligne : Cp1252::decode(contenu).split(QLatin1Char('\n'))) {
        if (ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        const QStringList champs = ligne.split(QLatin1Char(';'));
        if (champs.size() < 2)
            continue;
        if (!entete) {
            const QString titre = champs[0].toUpper();
            if (titre == QStringLiteral("UNITÉ :") || titre == QStringLiteral("UNITÃ© :")) {
                entete = true;
                for (int i = 1; i < champs.size() && k == 0; ++i)
                    if (!code.isEmpty() && champs[i].trimmed().toUpper() == code.toUpper())
                        k = i;
            }
            continue;
        }
        const auto jour = valeurs.date(champs[0]);
        const auto valeur1 = valeurs.nombre(champs[1]);
        if (!jour || !valeur1 || *valeur1 <= 0)
            continue;
        double taux = 1 / *valeur1;
        if (k == 1) {
            taux = 1;
        } else if (k >= 2) {
            if (k < champs.size()) {
                if (const auto v = valeurs.nombre(champs[k]))
                    dernierK = v;
                taux = dernierK ? *dernierK / *valeur1 : 0;
            } else {
                taux = *valeur1;
            }
        }
        // "nan", "inf" or "1e-300" must not become a rate of the history.
        if (!valeurSimple(taux))
            continue;
        jours.push_back({Ole::toDate(*jour), 0, static_cast<float>(taux)});
    }
    return jours;
}

void joinPrixBaril(std::vector<JourMarche> &jours, const QString &texteBaril)
{
    // A line's day is matched by walking the rows from the first while their
    // days are on or after it: the first row of that day, when no row before
    // it has an earlier day. Kept as the first row of each day and the
    // earliest day before each row, that walk is one look-up a line.
    std::unordered_map<qint64, std::size_t> premiere;
    std::vector<qint64> plusTotAvant(jours.size());
    qint64 plusTot = std::numeric_limits<qint64>::max();
    for (std::size_t j = 0; j < jours.size(); ++j) {
        plusTotAvant[j] = plusTot;
        plusTot = std::min(plusTot, jours[j].jour.toJulianDay());
        premiere.try_emplace(jours[j].jour.toJulianDay(), j);
    }
    for (QString ligne : texteBaril.split(QLatin1Char('\n'))) {
        if (ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        const QStringList champs = ligne.split(QLatin1Char(';'));
        if (champs.size() < 2)
            continue;
        const QStringList mdy = champs[0].trimmed().split(QLatin1Char('/'));
        if (mdy.size() != 3)
            continue;
        const QDate jour(mdy[2].toInt(), mdy[0].toInt(), mdy[1].toInt());
        if (!jour.isValid())
            continue;
        bool ok = false;
        const double prix =
            QLocale::c().toDouble(QString(champs[1]).replace(QLatin1Char(','), QLatin1Char('.')).trimmed(), &ok);
        const auto trouve = premiere.find(jour.toJulianDay());
        if (ok && valeurSimple(prix) && trouve != premiere.end() && plusTotAvant[trouve->second] >= jour.toJulianDay())
            jours[trouve->second].prix = static_cast<float>(prix);
    }
}

QString ligneBaril(const JourMarche &j)
{
    return UserLocale::get().toString(j.jour, QLocale::ShortFormat) + QLatin1Char(';') + simpleLocal(j.prix) +
           QLatin1Char(';') + simpleLocal(j.taux) + QStringLiteral("\r\n");
}

ResultatFusion EcrireInternetFiles(const QString &dossier, const QString &baril)
{
    ResultatFusion resultat;
    const QString export_ = dossier + QLatin1Char('/') + nomExportTaux();
    const QString prix = dossier + QStringLiteral("/RWTCd.csv");
    QFile fichierTaux(export_);
    if (!QFile::exists(prix) || !fichierTaux.open(QIODevice::ReadOnly))
        return resultat;
    std::vector<JourMarche> jours = litExportTaux(fichierTaux.readAll(), monnaiePrincipale().code.trimmed());
    joinPrixBaril(jours, lisTexte(prix));

    QString texte;
    for (const JourMarche &j : jours)
        if (j.prix != 0) {
            if (resultat.lignes++ == 0)
                resultat.premierJour = j.jour;
            texte += ligneBaril(j);
        }
    // An empty result never replaces the history there is.
    if (resultat.lignes == 0)
        return resultat;
    if (QFile::exists(baril)) {
        QFile::remove(baril + QStringLiteral(".bak"));
        QFile::copy(baril, baril + QStringLiteral(".bak"));
    }
    QSaveFile sortie(baril);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(Cp1252::encode(texte)) < 0 || !sortie.commit())
        throw VbError(VbErr::kPathFileAccess, {}, baril);
    resultat.ecrit = true;
    return resultat;
}

namespace {

// The download chain under way: its folder, what it says, and the outcome of
// each download once in. Held by its transfers, then by its conversion: it
// goes with them.
struct ChaineMarche
{
    QTemporaryDir dossier;
    std::function<void(const QString &)> statut;
    std::function<void()> fini;
    std::optional<bool> baril, taux;
    QPointer<HttpClient::Transfert> transfertTaux;
    QPointer<QObject> contexte;
    bool terminee = false;
    // The caller is gone, or the program ends: nothing is said any more.
    bool abandonnee = false;

    void dit(const QString &texte) const
    {
        if (!abandonnee)
            statut(texte);
    }
    void finit() const
    {
        if (!abandonnee && fini)
            fini();
    }
};

void rapporteErreurMarche(const VbError &e)
{
    if (e.number() == VbErr::kPathFileAccess)
        Modal::msgBox(QStringLiteral("Problème de droit d'accès pour écrire le fichier ") +
                      Paths::writableDataFile(QStringLiteral("Baril.csv")));
    else
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure cmdUpdateDataInternet_Click of Feuille frmOptions")
                          .arg(e.number())
                          .arg(e.description()));
}

// How a conversion ended: the converter that cannot be started is told apart
// from one that ran and failed, was stopped or wrote no sheet, so that the
// user is never sent to install what is there.
enum class IssueConversion { Reussie, Echouee, NonLancee };

// The chain ends on a conversion that gave no sheet; the history stays.
void conversionManquee(const ChaineMarche &chaine, IssueConversion issue)
{
    OrvMesgBox(Msg(issue == IssueConversion::NonLancee ? 781 : 760), 64, QStringLiteral("Message"));
    chaine.dit(Msg(776));
}

// The converted sheet rewritten and merged into Baril.csv.
void fusionne(const ChaineMarche &chaine, const QString &feuille)
{
    const QDir dossier(chaine.dossier.path());
    QString reecrit;
    for (const QString &ligne : lisTexte(feuille).split(QLatin1Char('\n')))
        reecrit += reecritLigneCsv(QString(ligne).remove(QLatin1Char('\r'))) + QStringLiteral("\r\n");
    QFile csv(dossier.filePath(QStringLiteral("RWTCd.csv")));
    if (!csv.open(QIODevice::WriteOnly) || csv.write(Cp1252::encode(reecrit)) < 0)
        throw VbError(VbErr::kPathFileAccess, {}, csv.fileName());
    csv.close();
    chaine.dit(Msg(772));
    const ResultatFusion r = EcrireInternetFiles(dossier.path(), Paths::writableDataFile(QStringLiteral("Baril.csv")));
    chaine.dit(Msg(773));
    if (r.ecrit)
        OrvMesgBox(Msg(833, QString::number(r.lignes), UserLocale::get().toString(r.premierJour, QLocale::ShortFormat)),
                   64, QStringLiteral("Message"));
    else
        chaine.dit(Msg(776));
}

// Both files in: the sheet is converted by a process of its own, beside the
// event loop, and merged once it has ended. Until then the history in place
// is untouched; a conversion past its time, or whose caller went, is ended.
void convertit(const std::shared_ptr<ChaineMarche> &chaine)
{
    chaine->dit(Msg(770));
    const QDir dossier(chaine->dossier.path());
    const QString sortie = dossier.filePath(QStringLiteral("conversion"));
    if (!dossier.mkpath(sortie))
        throw VbError(VbErr::kPathFileAccess, {}, sortie);
    const QStringList commande = convertisseur().commande(dossier.filePath(QStringLiteral("RWTCd.xls")), sortie);
    // Under the application: one still running at the end goes with it.
    auto *processus = new QProcess(QCoreApplication::instance());
    processus->setProgram(commande.value(0));
    processus->setArguments(commande.mid(1));
    // What it prints is of no use, and would pile up in memory.
    processus->setStandardOutputFile(QProcess::nullDevice());
    processus->setStandardErrorFile(QProcess::nullDevice());
    const auto fin = [chaine, processus, sortie](IssueConversion issue) {
        processus->deleteLater();
        if (chaine->abandonnee)
            return;
        const QStringList produits = QDir(sortie).entryList({QStringLiteral("*.csv")}, QDir::Files);
        if (issue == IssueConversion::Reussie && produits.isEmpty())
            issue = IssueConversion::Echouee;
        try {
            if (issue == IssueConversion::Reussie)
                fusionne(*chaine, QDir(sortie).filePath(produits.first()));
            else
                conversionManquee(*chaine, issue);
        } catch (const VbError &e) {
            rapporteErreurMarche(e);
        }
        chaine->finit();
    };
    // A converter stopped for its time ends as a crash.
    QObject::connect(processus, &QProcess::finished, processus, [fin](int code, QProcess::ExitStatus etat) {
        fin(etat == QProcess::NormalExit && code == 0 ? IssueConversion::Reussie : IssueConversion::Echouee);
    });
    // Only a converter that never started is left without a finished signal.
    QObject::connect(processus, &QProcess::errorOccurred, processus, [fin](QProcess::ProcessError erreur) {
        if (erreur == QProcess::FailedToStart)
            fin(IssueConversion::NonLancee);
    });
    // A converter may leave its work to a process of its own (LibreOffice's
    // launcher does): it starts a group of its own, and the whole group is ended.
    processus->setChildProcessModifier([] { ::setpgid(0, 0); });
    const auto arrete = [processus] {
        if (const qint64 pid = processus->processId(); pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        processus->kill();
    };
    const auto abandonne = [chaine, arrete] {
        chaine->abandonnee = true;
        arrete();
    };
    if (chaine->contexte)
        QObject::connect(chaine->contexte, &QObject::destroyed, processus, abandonne);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, processus, abandonne);
    auto *delai = new QTimer(processus);
    delai->setSingleShot(true);
    QObject::connect(delai, &QTimer::timeout, processus, arrete);
    delai->start(delaiConversionMs);
    processus->start();
}

// One more answer in: the chain goes on once it can, in the order of its
// steps (the crude prices are judged first).
void suiteMarche(const std::shared_ptr<ChaineMarche> &chaine)
{
    if (chaine->terminee || !chaine->baril)
        return;
    if (*chaine->baril && !chaine->taux) {
        chaine->dit(Msg(606));
        return;
    }
    chaine->terminee = true;
    try {
        if (!*chaine->baril) {
            if (chaine->transfertTaux)
                chaine->transfertTaux->abandonne();
            OrvMesgBox(Msg(774), 64, QStringLiteral("Message"));
            chaine->dit(Msg(776));
        } else if (!*chaine->taux) {
            OrvMesgBox(Msg(775), 64, QStringLiteral("Message"));
            chaine->dit(Msg(776));
        } else {
            convertit(chaine);
            return;
        }
    } catch (const VbError &e) {
        rapporteErreurMarche(e);
    }
    chaine->finit();
}

} // namespace

void telechargeDonneesMarche(QObject *contexte, const std::function<void(const QString &)> &statut,
                             const std::function<void()> &fini)
{
    try {
        if (!convertisseur().disponible()) {
            OrvMesgBox(Msg(781), 64, QStringLiteral("Message"));
        } else if (!connecteInternet(adresseClasseurBaril())) {
            OrvMesgBox(Msg(769), 64, QStringLiteral("Message"));
        } else {
            auto chaine = std::make_shared<ChaineMarche>();
            if (!chaine->dossier.isValid())
                throw VbError(VbErr::kPathFileAccess);
            chaine->statut = statut;
            chaine->fini = fini;
            chaine->contexte = contexte;
            statut(Msg(605));
            // The two files do not need each other: they come at once.
            const auto telecharge = [&](const QString &adresse, const QString &nom,
                                        std::optional<bool> ChaineMarche::*issue) {
                return HttpClient::telecharge(QUrl(adresse), chaine->dossier.filePath(nom), contexte,
                                              [chaine, issue](const HttpClient::Reponse &r) {
                                                  (*chaine).*issue = r.ok && r.recus > 0;
                                                  suiteMarche(chaine);
                                              });
            };
            telecharge(adresseClasseurBaril(), QStringLiteral("RWTCd.xls"), &ChaineMarche::baril);
            chaine->transfertTaux = telecharge(adresseExportTaux(), nomExportTaux(), &ChaineMarche::taux);
            return;
        }
    } catch (const VbError &e) {
        rapporteErreurMarche(e);
    }
    if (fini)
        fini();
}
