#pragma once

// The market data: the crude-oil price history and the exchange rates,
// downloaded, converted and merged into the price history Baril.csv, and the
// value cut out of a downloaded page.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class QObject;
#include <functional>
#include <memory>
#include <vector>

// Whether the host of adresse can be reached: GLInternetConnecte, unless
// tests on the loopback server put their own answer in place.
inline std::function<bool()> connexionInternet;
bool connecteInternet(const QString &adresse);

// A downloaded text: UTF-8 when it reads as such, else Windows-1252.
QString texteTelecharge(const QByteArray &octets);

// Hosts of the three market-data endpoints (settings "GLHoteDonneesBaril",
// "GLHoteTauxChange" of section "Options"; the page host is GLHoteCoursBaril).
inline QString GLHoteDonneesBaril = QStringLiteral("https://www.eia.gov");
inline QString GLHoteTauxChange = QStringLiteral("http://webstat.banque-france.fr");
void litHotesDonneesMarche();

// The crude-oil price page the start-up reads, and the two downloads.
QString adressePageCoursBaril();
QString adresseClasseurBaril();
QString adresseExportTaux();

// The text of the downloaded file at path, its lines (ended by CR LF or CR)
// joined: the crude price
// when url is the crude-price page, the rate when url is the main currency's
// rate page, else the whole text; "" when a marker is missing. A file that
// cannot be read raises error 53.
QString ExtraireValeurPage(const QString &path, const QString &url);

// Turns a downloaded spreadsheet's sheet "Data 1" into comma-separated text,
// dates as m/d/yyyy and "." as decimal separator: a program run on the
// spreadsheet that leaves one .csv file in the empty folder it is given.
class ConvertisseurClasseur
{
public:
    virtual ~ConvertisseurClasseur() = default;
    virtual bool disponible() const = 0;
    // The program, then its arguments (no shell).
    virtual QStringList commande(const QString &classeur, const QString &sortie) const = 0;
};
// The headless office suite's converter.
std::unique_ptr<ConvertisseurClasseur> convertisseurBureautique();
// A conversion that has not ended in this time is ended; tests shorten it.
inline int delaiConversionMs = 120000;
// Tests put their own converter in place (null: the office suite's).
void remplaceConvertisseur(std::unique_ptr<ConvertisseurClasseur> convertisseur);

// One line of the converted sheet with its separators rewritten: every ","
// becomes ";", then every "." becomes ",".
QString reecritLigneCsv(const QString &ligne);

// A row of the merge: a day of the rate export with its rate and, once the
// crude prices are read, its price.
struct JourMarche
{
    QDate jour;
    float prix = 0;
    float taux = 0;
};

// The days and rates of the exchange-rate export (newest first), the rate
// being one unit of the export's first currency in the currency of code.
std::vector<JourMarche> litExportTaux(const QByteArray &contenu, const QString &code);
// The crude prices of the rewritten sheet put on the days they match.
void joinPrixBaril(std::vector<JourMarche> &jours, const QString &texteBaril);
// A Baril.csv line: date, price and rate in the user's forms, CR LF.
QString ligneBaril(const JourMarche &jour);

struct ResultatFusion
{
    bool ecrit = false;
    int lignes = 0;
    QDate premierJour;
};
// Merges the two downloaded files of dossier into baril: the previous file
// goes to baril + ".bak" first and the new one is written whole; nothing is
// replaced when either file is missing or no day has both values.
ResultatFusion EcrireInternetFiles(const QString &dossier, const QString &baril);

// The download chain of the options dialog's "telecharger" button: the two
// files come at once, then the sheet is converted and merged, all beside the
// event loop. statut receives each progress text; fini runs once the chain
// has ended, whatever its outcome. Once contexte (when given) is gone,
// nothing more runs and a conversion under way is ended.
void telechargeDonneesMarche(QObject *contexte, const std::function<void(const QString &)> &statut,
                             const std::function<void()> &fini = {});
