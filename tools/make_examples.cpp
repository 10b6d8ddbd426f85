// Builds the example data files that ship in the program folder, through the
// program's own record store and data-file writer, so that they always have
// the current format: make_examples <output folder> <resources folder>
//
// The data are made up but deterministic: a fixed seed and fixed dates, so a
// build always gives the same files. Every reference id (fuel, trip type,
// country, department, city, kind) is looked up by name in the default lists
// that a first start creates, so the files show no unknown reference there.
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/VbError.h"
#include "store/EcritureFichier.h"
#include "store/FichierDonnees.h"
#include "store/FichierParcours.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// Marked noreturn so that lookups such as ville() may end on a call to it without a return value.
// The message goes to standard error and the process ends with code 1, while main uses code 2 for
// a bad command line or a missing temporary folder.
[[noreturn]] void echec(const QString &why)
{
    QTextStream(stderr) << "make_examples: " << why << '\n';
    std::exit(1);
}

// --- Reference lookups by name ------------------------------------------------

struct Lieu
{
    // Ids as the default city list holds them. All three are copied together into a fill-up or an
    // expense, so a record's country and department always match its city.
    int16_t idPays = 0;
    int16_t departement = 0;
    int32_t idVille = 0;
};

// Searches the default list by exact name, accents and hyphens included. The stored name is
// trimmed first because list entries may carry padding. The first match wins, and an unknown name
// ends the program, so a caller can use the result unchecked.
Lieu ville(const QString &nom)
{
    // City rows are read from 1 to GLNbVilles - 1. Row 0 is not considered, and the bound is
    // exclusive here, unlike the loop over extra fields in valeursChamps, which includes its
    // count.
    for (int row = 1; row < GLNbVilles; ++row) {
        const tVille &v = GLLesVilles[row];
        if (v.nom.trimmed() == nom)
            return {v.idPays, v.departement, v.id};
    }
    echec(QStringLiteral("no default city ") + nom);
}

// Turns the name of an expense kind into the id that records store. The index function gives a
// position in the table, and position and id are different things, so the row must never be stored
// itself. Any row below 1 counts as not found and ends the run.
int16_t entretien(const QString &nom)
{
    const int16_t row = IndexEntretien(nom);
    if (row < 1)
        echec(QStringLiteral("no default kind ") + nom);
    return GLLesEntretiens[row].id;
}

// Same pattern as entretien: name to slot, slot to id, with a stop when the default list lacks the
// name. It serves both a vehicle's main fuel and the other fuel noted on a single fill-up.
int16_t carburant(const QString &nom)
{
    const int16_t slot = IndexCarburant(nom);
    if (slot < 1)
        echec(QStringLiteral("no default fuel ") + nom);
    return GLLesCarburants[slot].id;
}

// The names passed here come from the profiles, the trips and CumulParcours::dominant, so each
// trip type written in those places has to exist in the default list with the same spelling.
int16_t parcours(const QString &nom)
{
    const int16_t slot = IndexTypeParcours(nom);
    if (slot < 1)
        echec(QStringLiteral("no default trip type ") + nom);
    return GLLesTypesParcours[slot].id;
}

OleDate jour(int y, int m, int d)
{
    return Ole::fromDate(QDate(y, m, d));
}

// A time period as the slots hold it: minutes are months, seconds years.
OleDate periode(int years, int months)
{
    // The result is a fraction of a day, so the whole period is first counted in seconds. For 1
    // year and 6 months: 6 x 60 + 1 = 361 seconds, stored as 361 / 86400, which reads as the time
    // 00:06:01. Months should stay below 60, or they would spill into the hours.
    return (months * 60.0 + years) / 86400.0;
}

// Rounds in double and narrows only at the end, so the float is the nearest one to the rounded
// decimal value. nearbyint follows the current rounding mode, by default half to even: 69.125 with
// 2 decimals becomes 6912.5, then 6912, then 69.12.
float arrondi(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::nearbyint(value * scale) / scale);
}

// The raw 32-bit draws of mt19937 are the same everywhere; the standard
// distributions are not, so the draws are scaled here.
class Hasard
{
public:
    explicit Hasard(uint32_t seed) : m_moteur(seed) {}
    // One draw is divided by 2 to the power 32, which gives a factor from 0 up to but not
    // including 1, then stretched to the range from a to b. Every call advances the generator, so
    // adding, removing or reordering a call changes all the data drawn after it.
    double entre(double a, double b) { return a + (b - a) * (static_cast<double>(m_moteur()) / 4294967296.0); }
    // Gives an index from 0 to n - 1 and needs n above 0, since the remainder by zero is
    // undefined. Callers that index a list must therefore know that the list is not empty.
    int parmi(int n) { return static_cast<int>(m_moteur() % static_cast<uint32_t>(n)); }
    bool chance(double p) { return entre(0, 1) < p; }

private:
    std::mt19937 m_moteur;
};

// --- Building a data set ------------------------------------------------------------

// Set while the default lists are built: a first start tells about each
// default country whose map is not shipped, and that notice is expected.
bool listesParDefaut = false;

// Has to come first for each file: the lookups by name need the default lists, and vehicles,
// fields and records are then added to the global store. The creation date is assigned after the
// initialisation so that the fixed value is the one that stays, which keeps the output the same
// from run to run.
void nouveauJeu(OleDate creation)
{
    resetRecordStore();
    // The failure reporter installed in main reads this flag. A notice raised between the two
    // assignments is let through, while the same notice at any other time ends the program.
    listesParDefaut = true;
    InitFichierParcours();
    listesParDefaut = false;
    GLDateCreationBase = creation;
}

// Clears the slot, gives it the next vehicle id and returns a reference into the global table, so
// the caller completes the stored vehicle itself and not a copy. kmDepart is the odometer at the
// first simulated day, from which the first fill-up's distance is counted.
tVehicule &vehicule(int slot, const QString &nom, const QString &immat, const QString &fuel, double kmDepart)
{
    tVehicule &v = GLLesVehicules[slot];
    v = tVehicule{};
    // The id comes from the running counter and not from the slot. Fill-ups, expenses and groups
    // refer to this id, and IndexVehicule is what leads back from it to a slot.
    v.id = static_cast<int16_t>(++GLDernierIdVehicule);
    v.nom = nom;
    v.immatriculation = immat;
    v.idCarburant = carburant(fuel);
    v.kilometrage = kmDepart;
    return v;
}

// Appends a field definition. Its position in GLLesChamps is what champsVehicule and valeursChamps
// count by, so the order of the calls to this function fixes the meaning of every later list of
// values.
int16_t champ(const QString &nom, int32_t type, const QString &defaut, const QStringList &valeurs)
{
    tChamp &c = GLLesChamps[++GLNbChamps];
    c.id = ++GLDernierIdChamp;
    c.nom = nom;
    c.type = type;
    // Element 0 holds the default value and the choices start at 1, hence one element more than
    // there are choices. A field without choices still gets its element 0.
    c.valeurs.assign(valeurs.size() + 1, FixedText<30>());
    c.valeurs[0] = defaut;
    for (int i = 0; i < valeurs.size(); ++i)
        c.valeurs[i + 1] = valeurs[i];
    return c.id;
}

// One value per extra-field definition, in definition order.
GrowableArray<tLibelle30> valeursChamps(const std::vector<QString> &valeurs)
{
    // Positions run from 1 like the definitions, while the given list starts at 0, so champs[j]
    // takes valeurs[j - 1]. A short list leaves the remaining texts empty, and values beyond the
    // last definition are ignored. Every position gets its field id, even when its text is empty.
    GrowableArray<tLibelle30> champs(GLNbChamps + 1);
    for (int j = 1; j <= GLNbChamps; ++j) {
        champs[j].id = GLLesChamps[j].id;
        if (j - 1 < static_cast<int>(valeurs.size()))
            champs[j].libelle = valeurs[j - 1];
    }
    return champs;
}

struct Ligne
{
    QString genre;
    float quantite;
    float prix;
    // A percentage taken off this line alone. Quantity 1 at 14.50 with a discount of 10 counts for
    // 13.05 in the total.
    float remise = 0;
};

// Builds an expense, or an income when recette is true, without storing it: the caller passes it
// to ajouteReparation. The amount stays positive in both cases, and only the recette flag, written
// as -1 or 0, tells them apart.
tReparation facture(int16_t idVehicule, OleDate date, double km, const Lieu &lieu, std::initializer_list<Ligne> lignes,
                    const QString &commentaire, bool recette = false)
{
    tReparation r;
    r.recette = recette ? -1 : 0;
    r.idVehicule = idVehicule;
    r.dateReparation = date;
    r.kilometrage = km;
    r.idPays = lieu.idPays;
    r.departement = lieu.departement;
    r.idVille = lieu.idVille;
    r.commentaire = commentaire;
    double total = 0;
    int n = 0;
    for (const Ligne &l : lignes) {
        // Lines are numbered from 1, so the index is raised before use. The record's line table
        // has its own size, and the list passed in has to fit it.
        tLigneReparation &ligne = r.lignes[++n];
        ligne.idEntretien = entretien(l.genre);
        ligne.quantite = l.quantite;
        ligne.prixUnitaire = l.prix;
        ligne.remise = l.remise;
        total += static_cast<double>(l.quantite) * l.prix * (1.0 - l.remise / 100.0);
    }
    // The lines are summed in double and rounded once, to cents. For the yearly service of March
    // 2022: 69.90 + 14.50 x 0.9 + 22.90 x 0.9 + 1.5 x 68 = 69.90 + 13.05 + 20.61 + 102 = 205.56.
    r.montant = arrondi(total, 2);
    r.champs = valeursChamps({});
    return r;
}

// Sorts both tables and derives the fill-ups' distances and consumptions as
// the program does after an entry.
void termineJeu()
{
    // A record holds values only for the extra fields its vehicle takes.
    const auto garde = [](GrowableArray<tLibelle30> &champs, const BoundedArray<tLibelle30, 1, NbMaxChamps> &choix) {
        // A field the vehicle does not take has id 0 in its choice table. Only the text is
        // cleared, and the field id stays. This works because position j means the same definition
        // in the record and in the vehicle, and it lets the simulations fill in every field
        // without asking which ones apply.
        for (int j = 1; j <= champs.ubound(); ++j)
            if (choix[j].id == 0)
                champs[j].libelle = QString();
    };
    // Fill-ups and expenses are stored from index 0, unlike vehicles and fields, which start at 1.
    // Each record must name a vehicle that exists, as the result of IndexVehicule is used directly
    // as an index.
    for (int i = 0; i < GLNbPleins; ++i)
        garde(GLLesPleins[i].champs, GLLesVehicules[IndexVehicule(GLLesPleins[i].idVehicule)].champsPlein);
    for (int i = 0; i < GLNbReparations; ++i)
        garde(GLLesReparations[i].champs,
              GLLesVehicules[IndexVehicule(GLLesReparations[i].idVehicule)].champsDepense);
    // Records are added vehicle after vehicle, each over the full period, so they must be sorted
    // before anything is derived. updatePlein comes next, over the whole range from 0 to the last
    // fill-up, because a distance depends on the fill-up before it.
    TriPlein();
    TriReparation();
    if (GLNbPleins > 0)
        updatePlein(0, GLNbPleins - 1);
    // The bound is inclusive, so the slot after the last record is cleared along with the records.
    // The same holds for the expenses below.
    for (int i = 0; i <= GLNbPleins; ++i)
        GLLesPleins[i].nouveau = 0;
    for (int i = 0; i <= GLNbReparations; ++i)
        GLLesReparations[i].nouveau = 0;
}

// Writes the open data set with the selector showing every vehicle ticked.
void ecrit(const QString &dossier, const QString &nom)
{
    // The writer works from the program's main window, so two widgets that are never shown stand
    // in for its vehicle selector. They live on the stack, and the link that points to them has to
    // be emptied before this function returns. Widgets also need the QApplication that main
    // creates.
    QComboBox modes;
    modes.addItems({Msg(544), Msg(545)});
    QListWidget liste;
    markAsCheckList(&liste);
    // Starts from an empty link so that only the two selector widgets are set. The link must be in
    // place before RempliListeVehicules, which takes no argument and has to find the list through
    // it.
    mainWindowLink = MainWindowLink{};
    mainWindowLink.cboVehiculeGroupe = &modes;
    mainWindowLink.lstVehicule = &liste;
    RempliListeVehicules();
    setComboText(&modes, Msg(544));

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a run that
    // stops halfway leaves an earlier example file as it was.
    QSaveFile file(QDir(dossier).filePath(nom));
    ouvreEnEcriture(file);
    ecrireFichierDonnees(file);
    termineEcriture(file);
    // Removes the pointers to modes and liste while both still exist, since they are destroyed at
    // the end of this function.
    mainWindowLink = MainWindowLink{};
}

// --- The vehicle's picture ------------------------------------------------------------

QImage dessinVoiture()
{
    // A new QImage has undefined pixels. No clearing is needed because the sky fills rows 0 to 109
    // and the road rows 110 to 149, which together cover the whole picture. Later shapes are
    // painted over earlier ones, so the order of the calls is the depth of the scene.
    QImage image(240, 150, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ciel(0, 0, 0, 110);
    ciel.setColorAt(0, QColor(110, 170, 230));
    ciel.setColorAt(1, QColor(215, 235, 250));
    p.fillRect(0, 0, 240, 110, ciel);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 165, 95));
    // Both hills reach below y = 110 and past the side edges. The road, painted next, hides their
    // lower part, and the painter clips the rest.
    p.drawEllipse(QRectF(-40, 78, 190, 70));
    p.drawEllipse(QRectF(120, 84, 180, 60));
    p.fillRect(0, 110, 240, 40, QColor(85, 85, 90));
    p.setBrush(QColor(235, 235, 235));
    // Road marks start at x = 8, 52, 96, 140, 184 and 228. The last one would end at 252 and is
    // cut off by the picture's edge.
    for (int x = 8; x < 240; x += 44)
        p.drawRect(x, 134, 24, 4);

    // Estate body, drawn from the rear (left) to the bonnet (right).
    QPainterPath caisse;
    caisse.moveTo(22, 112);
    caisse.lineTo(20, 84);
    caisse.quadTo(22, 62, 42, 58);
    caisse.lineTo(128, 56);
    caisse.quadTo(150, 58, 168, 76);
    caisse.lineTo(206, 82);
    caisse.quadTo(222, 86, 222, 100);
    caisse.lineTo(220, 112);
    caisse.closeSubpath();
    QLinearGradient peinture(0, 56, 0, 112);
    peinture.setColorAt(0, QColor(200, 40, 45));
    peinture.setColorAt(1, QColor(120, 15, 20));
    p.setBrush(peinture);
    p.setPen(QPen(QColor(70, 10, 12), 1.5));
    p.drawPath(caisse);

    QPainterPath vitres;
    vitres.moveTo(34, 80);
    vitres.quadTo(36, 66, 48, 64);
    vitres.lineTo(124, 62);
    vitres.quadTo(142, 64, 156, 78);
    vitres.closeSubpath();
    p.setBrush(QColor(170, 205, 230));
    p.setPen(QPen(QColor(40, 40, 45), 2));
    p.drawPath(vitres);
    p.drawLine(QPointF(82, 63), QPointF(84, 79));
    p.drawLine(QPointF(120, 62), QPointF(122, 79));
    p.setPen(QPen(QColor(90, 15, 18), 1));
    p.drawLine(QPointF(84, 80), QPointF(86, 110));
    p.drawLine(QPointF(124, 80), QPointF(126, 110));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 235, 150));
    p.drawEllipse(QRectF(208, 88, 12, 7));
    p.setBrush(QColor(200, 20, 20));
    p.drawRect(QRectF(20, 80, 5, 10));

    // The wheels come last so that they cover the lower edge of the body. The rim's gradient is
    // centred 3 pixels up and left of the hub, which puts the highlight on the side the light
    // comes from.
    for (const double x : {58.0, 180.0}) {
        p.setBrush(QColor(25, 25, 28));
        p.drawEllipse(QPointF(x, 112), 17, 17);
        QRadialGradient jante(QPointF(x - 3, 109), 11);
        jante.setColorAt(0, QColor(235, 235, 240));
        jante.setColorAt(1, QColor(120, 120, 130));
        p.setBrush(jante);
        p.drawEllipse(QPointF(x, 112), 9, 9);
    }
    // Painting must be finished before the image is handed to the caller, as an image should not
    // be copied while a painter is still active on it.
    p.end();
    return image;
}

// --- Fuel prices ----------------------------------------------------------------------

// Monthly pump prices (euros per litre) from January 2022, a point every
// quarter-ish, interpolated by day.
struct Cours
{
    int mois; // months from January 2022
    double prix;
};

// Months must rise strictly, because prixDuJour searches forward and divides by the gap between
// two neighbours. The points run from 0 to 36, and the simulation's last day, 31 December 2024,
// lies at about 35.97, so each simulated day falls inside the table.
const std::vector<Cours> kGazole = {{0, 1.60},  {2, 2.05},  {5, 2.10},  {8, 1.86},  {10, 2.05}, {12, 1.90},
                                    {17, 1.75}, {20, 1.95}, {23, 1.78}, {27, 1.82}, {32, 1.65}, {36, 1.64}};
const std::vector<Cours> kSansPlomb = {{0, 1.72},  {2, 1.95},  {5, 2.05},  {8, 1.70},  {10, 1.80}, {12, 1.85},
                                       {17, 1.85}, {20, 1.95}, {23, 1.82}, {27, 1.92}, {32, 1.73}, {36, 1.70}};
const std::vector<Cours> kGpl = {{0, 0.88},  {2, 1.05},  {5, 1.08},  {8, 0.98},  {10, 0.99}, {12, 1.00},
                                 {17, 0.96}, {20, 0.97}, {23, 0.98}, {27, 1.00}, {32, 0.99}, {36, 0.99}};

// Finds the first point at or after the date and interpolates from the one before it. Diesel on 1
// February 2022 is month 1, halfway between 1.60 at month 0 and 2.05 at month 2, so 1.825. A date
// before 2022 extends the first segment backwards, a date past the last point gets the last price,
// and the table must not be empty.
double prixDuJour(const std::vector<Cours> &cours, const QDate &date)
{
    // Dividing the day by 31 in every month keeps the fraction below 1, so the position never runs
    // past the start of the next month. In shorter months the last day simply stops a little
    // earlier, at 27 / 31 for 28 February.
    const double mois = (date.year() - 2022) * 12 + (date.month() - 1) + (date.day() - 1) / 31.0;
    for (size_t i = 1; i < cours.size(); ++i) {
        if (mois <= cours[i].mois) {
            const Cours &a = cours[i - 1];
            const Cours &b = cours[i];
            return a.prix + (b.prix - a.prix) * (mois - a.mois) / (b.mois - a.mois);
        }
    }
    return cours.back().prix;
}

// --- Driving simulation -------------------------------------------------------------------

// A trip away from home: the days out and back on the motorway, stopping at
// the given city, and the days there.
struct Sejour
{
    // Both ends are included, and each of the two drives kmAller and fills up at etape. The days
    // strictly between them use kmParJour, typeSejour and destination.
    QDate debut;
    QDate fin;
    double kmAller;
    QString etape;
    QString destination;
    QString typeSejour;
    double kmParJour;
};

// What one day contributes to the simulation. ville is where a fill-up of that day is recorded,
// and voyage marks a day of a trip, which changes the price range and the comments of its
// fill-ups.
struct Journee
{
    double km = 0;
    QString type;
    QString ville;
    bool voyage = false;
};

// The driving habits of one vehicle, read by journee for each day. A kmSemaine of 0 means no
// commuting at all, and every weekday is then treated like a weekend day. The trips should not
// overlap, since the first one that contains a date is used.
struct Profil
{
    QString villeDomicile;
    double kmSemaine;         // round trip of a working day
    double kmWeekEndMax;      // a weekend day drives 0 to this
    double probaWeekEnd;      // chance that a weekend day drives at all
    QString typeSemaine;
    std::vector<QString> villesProches; // occasional fill-ups away from home
    std::vector<Sejour> sejours;
};

// Decides a day in order of priority: a trip, then a working day, then an occasional outing, then
// no driving. The number of draws depends on the branch taken, so changing a date or a chance in a
// profile also changes the random values of all later days.
Journee journee(const Profil &profil, const QDate &date, Hasard &h)
{
    for (const Sejour &s : profil.sejours) {
        if (date < s.debut || date > s.fin)
            continue;
        if (date == s.debut || date == s.fin)
            return {s.kmAller * h.entre(0.98, 1.02), QStringLiteral("Autoroute"), s.etape, true};
        return {s.kmParJour * h.entre(0.3, 1.6), s.typeSejour, s.destination, true};
    }
    // Qt counts Monday as 1 and Sunday as 7. The holidays computed next run from 23 to 31 December
    // and from 10 to 31 August.
    const bool semaine = date.dayOfWeek() <= 5;
    // A fortnight off at Christmas and in August without a trip: short runs.
    const bool conges = (date.month() == 12 && date.day() >= 23) || (date.month() == 8 && date.day() >= 10);
    // A weekday without the commute, because of holidays or the 4 % chance of a day off, does not
    // end here: it goes on to the outing below with the same chance as a weekend day. The chance
    // is drawn last, so days already ruled out use up no draw.
    if (semaine && !conges && profil.kmSemaine > 0 && !h.chance(0.04))
        return {profil.kmSemaine * h.entre(0.9, 1.15), profil.typeSemaine, profil.villeDomicile, false};
    if (h.chance(profil.probaWeekEnd)) {
        QString ville = profil.villeDomicile;
        // A quarter of the outings record their fill-ups in a nearby town. The test for an empty
        // list comes first because parmi needs at least one element.
        if (!profil.villesProches.empty() && h.chance(0.25))
            ville = profil.villesProches[h.parmi(static_cast<int>(profil.villesProches.size()))];
        return {profil.kmWeekEndMax * h.entre(0.15, 1.0), QStringLiteral("Route"), ville, false};
    }
    return {0, profil.typeSemaine, profil.villeDomicile, false};
}

// Multiplies the vehicle's base consumption. A car at 5.1 l/100 km uses 5.1 x 1.13 = 5.76 on the
// motorway. A type not named here, such as Mixte, counts as 1.0, so a misspelt type would pass
// without notice at this point and only fail later in parcours().
double facteurParcours(const QString &type)
{
    if (type == QLatin1String("Autoroute"))
        return 1.13;
    if (type == QLatin1String("Montagne"))
        return 1.22;
    if (type == QLatin1String("Ville"))
        return 1.15;
    if (type == QLatin1String("Route"))
        return 0.94;
    if (type == QLatin1String("Vacances"))
        return 1.04;
    return 1.0;
}

double facteurSaison(const QDate &date)
{
    // Cold engines and heating in winter, air conditioning in midsummer.
    const double angle = 2 * std::numbers::pi * (date.dayOfYear() - 20) / 365.0;
    // One cosine wave per year: the factor peaks at 1.05 on 20 January, day 20 of the year, and
    // reaches its lowest value, 0.95, about half a year later, around 21 July.
    return 1.0 + 0.05 * std::cos(angle);
}

int temperature(const QDate &date, Hasard &h)
{
    const double angle = 2 * std::numbers::pi * (date.dayOfYear() - 20) / 365.0;
    // Uses the same yearly phase as facteurSaison, with the sign turned so that winter is cold:
    // 12.5 - 8.5 = 4 degrees on 20 January and about 21 in late July, each with up to 3.5 degrees
    // of chance either way, rounded to a whole degree.
    return static_cast<int>(std::lround(12.5 - 8.5 * std::cos(angle) + h.entre(-3.5, 3.5)));
}

// Serves both as the choices of the station field and as the list the simulations draw from, so a
// drawn station is always one of the choices. Changing its length also changes what parmi gives
// for the same draw.
const QStringList kStations = {QStringLiteral("Leclerc"), QStringLiteral("TotalEnergies"), QStringLiteral("Intermarché"),
                               QStringLiteral("Carrefour"), QStringLiteral("Esso")};

// The dominant trip type of the kilometres since the last fill-up.
class CumulParcours
{
public:
    // A type seen for the first time starts at 0 in the map. A day without driving still adds its
    // type with 0 km.
    void ajoute(const QString &type, double km) { m_km[type] += km; }
    QString dominant() const
    {
        QString meilleur = QStringLiteral("Mixte");
        // Starts below zero so that an entry with 0 km can still win. QMap goes through its keys
        // in sorted order and the comparison is strict, so on a tie the alphabetically first type
        // is kept, which makes the choice repeatable. With no entry at all the answer is Mixte.
        double max = -1;
        for (auto it = m_km.cbegin(); it != m_km.cend(); ++it) {
            if (it.value() > max) {
                max = it.value();
                meilleur = it.key();
            }
        }
        return meilleur;
    }
    void vide() { m_km.clear(); }

private:
    QMap<QString, double> m_km;
};

// Odometer per day of a vehicle, for the expenses.
using Compteurs = QMap<QDate, double>;

double compteurAu(const Compteurs &compteurs, const QDate &date)
{
    // upperBound finds the first day after the date, and one step back gives the last known day up
    // to and including it. With readings for 1 to 3 January, 5 January gets the one of the 3rd. A
    // date before the first day gets the first reading, and an empty map gives 0.
    auto it = compteurs.upperBound(date);
    if (it == compteurs.cbegin())
        return compteurs.isEmpty() ? 0 : compteurs.first();
    --it;
    // Rounded down like the odometer of the fill-ups, so an expense never shows a higher reading
    // than a fill-up made at the end of the same day.
    return std::floor(it.value());
}

// Fills in what all fill-ups share. Partial and second-tank flags, the other fuel, the distance on
// the other tank, comment and extra fields are left to the caller, which also has to store the
// record with ajoutePlein.
tPlein nouveauPlein(const tVehicule &v, const QDate &date, double km, float quantite, double prix,
                    const QString &type, const QString &nomVille)
{
    tPlein p;
    p.idVehicule = v.id;
    p.datePlein = Ole::fromDate(date);
    p.kilometrage = km;
    p.quantite = quantite;
    p.prixUnitaire = arrondi(prix, 3);
    // Multiplies the already rounded price, so the amount agrees with the two figures shown beside
    // it: 36 litres at 1.79 make 64.44. Whoever changes the price afterwards must compute the
    // amount again, as pleinEssence does.
    p.montant = arrondi(static_cast<double>(p.quantite) * p.prixUnitaire, 2);
    p.idTypeParcours = parcours(type);
    const Lieu lieu = ville(nomVille);
    p.idPays = lieu.idPays;
    p.departement = lieu.departement;
    p.idVille = lieu.idVille;
    return p;
}

// One tank, main fuel: fills up when the tank runs low; the fill-ups whose
// rank is in partiels only top it up.
Compteurs simuleReservoirUnique(const tVehicule &v, const Profil &profil, double consoBase, double reservoir,
                                const std::vector<Cours> &cours, const QString &conducteur,
                                const QString &conducteurWeekEnd, const std::set<int> &partiels,
                                const QDate &debut, const QDate &fin, Hasard &h)
{
    // Receives the odometer at the end of each day, including days without driving. The caller
    // uses it to give every expense a reading that fits the fill-ups.
    Compteurs compteurs;
    double compteur = v.kilometrage;
    // Litres missing from the tank, which starts full. What is left is reservoir - consomme, and a
    // fill-up is due when that falls to seuil, drawn anew after each fill-up between 12 % and 30 %
    // of the tank.
    double consomme = 0;
    double seuil = reservoir * h.entre(0.12, 0.3);
    CumulParcours cumul;
    int rang = 0;
    for (QDate d = debut; d <= fin; d = d.addDays(1)) {
        const Journee j = journee(profil, d, h);
        const double litresParKm =
            consoBase / 100.0 * facteurParcours(j.type) * facteurSaison(d) * h.entre(0.97, 1.03);
        // A long day may need a fill-up on the way, or more than one.
        double reste = j.km;
        // Each pass drives either the rest of the day or as far as the threshold allows. With 53
        // litres, a threshold of 10.6 and 0.05 l/km, a full tank gives 42.4 / 0.05 = 848 km, so a
        // day of 1080 km needs at least one stop. The pass ends the day without a fill-up only if
        // no distance is left and the tank is still above the threshold.
        for (;;) {
            // Cut off at 0 so that a rounding error at the threshold cannot give a negative
            // distance and turn the odometer back.
            const double jusquAuSeuil = std::max((reservoir - seuil - consomme) / litresParKm, 0.0);
            const double km = std::min(reste, jusquAuSeuil);
            compteur += km;
            consomme += km * litresParKm;
            cumul.ajoute(j.type, km);
            reste -= km;
            if (reste <= 0 && reservoir - consomme > seuil)
                break;
            // Ranks start at 0 and count partial fill-ups too, so rank 9 is the tenth fill-up. A
            // rank the simulation never reaches has no effect.
            const bool partiel = partiels.count(rang) != 0;
            // A partial fill-up adds 15 to 25 litres. With the 53 litre tank at least 6.36 are
            // left, so it ends at 21.36 or more, above the highest possible threshold of 15.9, and
            // at no more than 40.9, so the tank cannot overflow. A smaller tank or a wider range
            // would need this checked again.
            const float quantite = partiel ? arrondi(h.entre(15, 25), 2) : arrondi(consomme, 2);
            const double prix = prixDuJour(cours, d) + (j.voyage ? h.entre(0.06, 0.18) : h.entre(-0.04, 0.04));
            // Only the recorded reading is rounded down. compteur keeps its fraction, so the
            // rounding does not add up over the years.
            tPlein p = nouveauPlein(v, d, std::floor(compteur), quantite, prix, cumul.dominant(), j.ville);
            const bool weekEnd = d.dayOfWeek() > 5;
            // Values follow the order of the field definitions: driver, station, garage,
            // temperature. A braced list is evaluated from left to right, so the station is always
            // drawn before the temperature, and the result does not depend on the compiler.
            p.champs = valeursChamps({weekEnd ? conducteurWeekEnd : conducteur, kStations[h.parmi(kStations.size())],
                                      QString(), QString::number(temperature(d, h))});
            if (partiel) {
                p.pleinPartiel = -1;
                p.commentaire = j.voyage ? QStringLiteral("Plein partiel : carburant trop cher sur l'autoroute, "
                                                          "complété au prochain plein.")
                                         : QStringLiteral("Plein partiel : file d'attente à la station, "
                                                          "juste de quoi rentrer.");
                // The litres still missing stay on the count, and cumul is not emptied, so the
                // next full fill-up covers the whole stretch since the last full one, in quantity
                // as well as in dominant trip type.
                consomme -= quantite;
            } else {
                if (j.voyage && h.chance(0.5))
                    p.commentaire = QStringLiteral("Plein sur la route des vacances.");
                // Set to exactly 0 although the recorded quantity was rounded to two decimals, so
                // the rounding difference does not carry over into the next tank.
                consomme = 0;
                cumul.vide();
            }
            ajoutePlein(p);
            seuil = reservoir * h.entre(0.12, 0.3);
            ++rang;
            if (reste <= 0)
                break;
        }
        compteurs[d] = compteur;
    }
    return compteurs;
}

// A petrol car with an LPG tank: each day starts on petrol for a few
// kilometres, then runs on LPG. Each fill-up records the kilometres driven on
// the other tank since the previous fill-up of either tank.
Compteurs simuleBicarburation(const tVehicule &v, const Profil &profil, const QDate &debut, const QDate &fin,
                              Hasard &h)
{
    Compteurs compteurs;
    const double reservoirEssence = 45;
    // 80 % of the 40 litres given as the vehicle's second tank volume.
    const double reservoirGpl = 32; // an LPG tank fills to 80 %
    double compteur = v.kilometrage;
    double consommeEssence = 0, consommeGpl = 0;
    // Kilometres on each fuel since the last fill-up of either tank, which is why both are reset
    // by both kinds of fill-up. If 300 km on LPG and 60 on petrol precede an LPG fill-up, it
    // records 60. If 100 on LPG and 20 on petrol follow, the next petrol fill-up records 100. The
    // consumed litres, in contrast, are reset only for the tank that was filled.
    double kmEssenceIntervalle = 0, kmGplIntervalle = 0;
    CumulParcours cumulEssence, cumulGpl;
    int rangEssence = 0;
    // Works on the running totals of the enclosing function by reference: it records the LPG used
    // so far and then empties the LPG counters. It must be called after the day's kilometres have
    // been added up to the stop.
    const auto pleinGpl = [&](const QDate &date, const QString &nomVille) {
        tPlein p = nouveauPlein(v, date, std::floor(compteur), arrondi(consommeGpl, 2),
                                prixDuJour(kGpl, date) + h.entre(-0.03, 0.03), cumulGpl.dominant(), nomVille);
        p.pleinSecondReservoir = -1;
        // The vehicle's own fuel is petrol, so a fill-up of the second tank has to name its fuel
        // explicitly.
        p.idAutreCarburant = carburant(QStringLiteral("GPL"));
        p.distanceAutreReservoir = std::nearbyint(kmEssenceIntervalle);
        p.champs = valeursChamps({QStringLiteral("Claire"), QStringLiteral("Leclerc"), QString(),
                                  QString::number(temperature(date, h))});
        ajoutePlein(p);
        consommeGpl = 0;
        cumulGpl.vide();
        kmEssenceIntervalle = 0;
        kmGplIntervalle = 0;
    };
    // The counterpart for the main tank. It leaves the second-tank flag alone and names no other
    // fuel, as the vehicle's own fuel applies, except at the third petrol fill-up.
    const auto pleinEssence = [&](const QDate &date, const QString &nomVille) {
        tPlein p = nouveauPlein(v, date, std::floor(compteur), arrondi(consommeEssence, 2),
                                prixDuJour(kSansPlomb, date) + h.entre(-0.03, 0.03), cumulEssence.dominant(), nomVille);
        p.distanceAutreReservoir = std::nearbyint(kmGplIntervalle);
        // The third petrol fill-up, since the rank starts at 0, shows a fuel other than the
        // vehicle's own. It costs 0.09 more per litre, so the amount computed in nouveauPlein is
        // replaced as well.
        if (rangEssence == 2) {
            p.idAutreCarburant = carburant(QStringLiteral("Sans plomb 98"));
            p.prixUnitaire = arrondi(p.prixUnitaire + 0.09, 3);
            p.montant = arrondi(static_cast<double>(p.quantite) * p.prixUnitaire, 2);
            p.commentaire = QStringLiteral("Plus de sans plomb 95 à la station : plein en sans plomb 98.");
        }
        p.champs = valeursChamps({QStringLiteral("Claire"), kStations[h.parmi(kStations.size())], QString(),
                                  QString::number(temperature(date, h))});
        ajoutePlein(p);
        consommeEssence = 0;
        cumulEssence.vide();
        ++rangEssence;
        kmEssenceIntervalle = 0;
        kmGplIntervalle = 0;
    };
    for (QDate d = debut; d <= fin; d = d.addDays(1)) {
        const Journee j = journee(profil, d, h);
        const double f = facteurParcours(j.type) * facteurSaison(d);
        // The engine starts on petrol, then runs on LPG.
        const double kmEssence = j.km > 0 ? std::min(j.km, h.entre(2.5, 4.5)) : 0;
        compteur += kmEssence;
        consommeEssence += kmEssence * 6.4 / 100.0 * f * h.entre(0.97, 1.03);
        kmEssenceIntervalle += kmEssence;
        cumulEssence.ajoute(j.type, kmEssence);
        // Drawn once per day, so all LPG stretches of a day use the same rate. These draws also
        // happen on days without driving, which keeps the sequence moving in the same way.
        const double litresGplParKm = 7.9 / 100.0 * f * h.entre(0.97, 1.03);
        double reste = j.km - kmEssence;
        bool gplFait = false;
        while (reste > 0) {
            // LPG is refilled when 6 litres are left, so a full tank offers 26 litres, about 329
            // km at 7.9 l/100 km. A longer day goes round the loop again after the fill-up.
            const double km = std::min(reste, std::max((reservoirGpl - 6 - consommeGpl) / litresGplParKm, 0.0));
            compteur += km;
            consommeGpl += km * litresGplParKm;
            kmGplIntervalle += km;
            cumulGpl.ajoute(j.type, km);
            reste -= km;
            // The margin of 0.001 absorbs rounding. After driving exactly to the limit the level
            // may come out a hair above 6, and a comparison with 6 itself could then leave the
            // loop with part of the day not driven. With the margin, leaving here means that the
            // day's distance is used up.
            if (reservoirGpl - consommeGpl > 6.001)
                break;
            pleinGpl(d, j.ville);
            gplFait = true;
        }
        // Never both tanks at one reading: the petrol waits for the next day.
        if (!gplFait && reservoirEssence - consommeEssence < 12)
            pleinEssence(d, j.ville);
        // Stored after any fill-up of the day, so an expense on this date gets a reading at or
        // above that of the fill-up.
        compteurs[d] = compteur;
    }
    return compteurs;
}

// Selects which extra fields a vehicle takes, separately for fill-ups and expenses, each with its
// default text. The number in a pair is the field's position, so the definitions must already
// exist. Fields left out keep id 0, and termineJeu then clears their values in this vehicle's
// records.
void champsVehicule(tVehicule &v, std::initializer_list<std::pair<int, QString>> plein,
                    std::initializer_list<std::pair<int, QString>> depense)
{
    for (const auto &[j, defaut] : plein)
        v.champsPlein[j] = tLibelle30{GLLesChamps[j].id, defaut};
    for (const auto &[j, defaut] : depense)
        v.champsDepense[j] = tLibelle30{GLLesChamps[j].id, defaut};
}

// A periodic cost without any trigger yet. parDistance and parDate each set their own members, so
// either or both may be applied to the same cost, and the finished value is then copied into one
// of the vehicle's frais slots.
tEntretienVehicule frais(const QString &genre, float montant, const QString &commentaire)
{
    tEntretienVehicule f;
    f.idEntretien = entretien(genre);
    f.montant = montant;
    f.commentaire = commentaire;
    return f;
}

// The distance is counted from debutKm, usually the odometer of the expense that last did the
// work, or 0 to count from a new vehicle.
void parDistance(tEntretienVehicule &f, int32_t periodeKm, int32_t debutKm, double alarme = 90)
{
    f.declencheurKm = -1;
    f.periodeKm = periodeKm;
    f.debutKm = debutKm;
    f.alarmeKm = alarme;
}

// The period goes in as years and months and is stored in the packed form made by periode, not as
// a number of days, so it must not be added to a date directly.
void parDate(tEntretienVehicule &f, int years, int months, OleDate debut, float alarme = 90)
{
    f.declencheurDate = -1;
    f.periodeDate = periode(years, months);
    f.debutDate = debut;
    f.alarmeDate = alarme;
}

// --- "Exemple de consommation.vkd" ----------------------------------------------------------

void exempleConsommation(const QString &dossier)
{
    // The fraction of a day is the time: 18.5 / 24 puts the creation at 18:30. The order of the
    // steps in this function matters: field definitions, vehicles, simulated fill-ups, expenses
    // that need the simulated odometer, then periodic costs that need the readings of those
    // expenses, and last sorting and writing.
    nouveauJeu(jour(2021, 12, 30) + 18.5 / 24);
    // One generator serves the three simulations in turn. A change to the first vehicle's profile
    // therefore also alters the fill-ups of the other two, and with them the odometer readings of
    // their expenses.
    Hasard h(20220101);
    const QDate debut(2022, 1, 1);
    const QDate fin(2024, 12, 31);

    // Positions of the fields in the order of the champ calls that follow. Moving or inserting a
    // definition means changing these numbers and the value lists built in both simulations and in
    // depense.
    const int conducteur = 1, station = 2, garage = 3;
    champ(QStringLiteral("Conducteur"), 2, QStringLiteral("Julien"),
          {QStringLiteral("Julien"), QStringLiteral("Claire"), QStringLiteral("Léa")});
    champ(QStringLiteral("Station"), 2, QString(), kStations);
    // The garage names passed to depense further down are written exactly like these choices.
    champ(QStringLiteral("Garage"), 2, QString(),
          {QStringLiteral("Garage du Centre"), QStringLiteral("Norauto"), QStringLiteral("Concession Peugeot"),
           QStringLiteral("Dacia Angers")});
    champ(QStringLiteral("Température extérieure (°C)"), 0, QString(), {});
    const int temperatureExt = 4;

    // The family car: diesel estate, commutes and holidays.
    tVehicule &p308 = vehicule(1, QStringLiteral("Peugeot 308 SW"), QStringLiteral("FG-482-KL"),
                               QStringLiteral("Gazole"), 48200);
    p308.dateAchat = jour(2019, 3, 15);
    p308.dateService = p308.dateAchat;
    p308.prixAchat = 27450;
    // The odometer at purchase, not to be confused with the 48 200 km given to vehicule, from
    // which the simulation and the first distance start.
    p308.kmAcquisition = 12;
    p308.prixPleinDepart = 78.5f;
    p308.volumePrincipal = 53;
    p308.consommationMin = 4.5f;
    p308.consommationMax = 6.8f;
    p308.image = dessinVoiture();
    // The picture and its flag are set as a pair: -1 states that the vehicle has an image.
    p308.aImage = -1;
    p308.commentaire = QStringLiteral("1.5 BlueHDi 130 ch, achetée neuve en mars 2019. Voiture des trajets "
                                      "domicile-travail et des vacances.");
    champsVehicule(p308, {{conducteur, QStringLiteral("Julien")}, {station, QString()}, {temperatureExt, QString()}},
                   {{conducteur, QStringLiteral("Julien")}, {garage, QStringLiteral("Concession Peugeot")}});

    // Petrol with an LPG tank.
    tVehicule &sandero = vehicule(2, QStringLiteral("Dacia Sandero ECO-G"), QStringLiteral("GK-731-PB"),
                                  QStringLiteral("Sans plomb 95"), 8450);
    sandero.dateAchat = jour(2021, 6, 10);
    sandero.dateService = sandero.dateAchat;
    sandero.prixAchat = 14290;
    sandero.kmAcquisition = 5;
    sandero.secondReservoir = -1;
    sandero.volumePrincipal = 50;
    sandero.volumeSecond = 40;
    sandero.consommationMin = 6;
    sandero.consommationMax = 9.5f;
    sandero.commentaire = QStringLiteral("Bicarburation essence et GPL : les pleins de GPL sont ceux du second "
                                         "réservoir. Au démarrage le moteur roule quelques kilomètres à l'essence.");
    champsVehicule(sandero,
                   {{conducteur, QStringLiteral("Claire")}, {station, QString()}, {temperatureExt, QString()}},
                   {{conducteur, QStringLiteral("Claire")}, {garage, QStringLiteral("Dacia Angers")}});

    // The weekend van, bought second-hand.
    tVehicule &kangoo = vehicule(3, QStringLiteral("Renault Kangoo"), QStringLiteral("DL-918-XA"),
                                 QStringLiteral("Gazole"), 134800);
    kangoo.dateAchat = jour(2020, 9, 1);
    kangoo.dateService = jour(2012, 4, 20);
    kangoo.prixAchat = 7900;
    kangoo.kmAcquisition = 118350;
    kangoo.volumePrincipal = 60;
    kangoo.consommationMin = 5.5f;
    kangoo.consommationMax = 8;
    kangoo.commentaire = QStringLiteral("Utilitaire d'occasion pour le bricolage, la déchetterie et les "
                                        "déménagements des amis.");
    // The van takes only the driver on fill-ups and only the garage on expenses. The station and
    // temperature that the simulation writes for it are removed by termineJeu.
    champsVehicule(kangoo, {{conducteur, QStringLiteral("Julien")}},
                   {{garage, QStringLiteral("Garage du Centre")}});
    GLIdVehiculeCourant = p308.id;

    // The first and last days of these trips reappear as dates and cities of the toll expenses
    // below, so a trip that is moved needs its expenses moved with it.
    Profil profil308{QStringLiteral("Angers"), 46, 120, 0.55, QStringLiteral("Mixte"),
                     {QStringLiteral("Nantes"), QStringLiteral("Le Mans"), QStringLiteral("Tours")},
                     {{QDate(2022, 7, 16), QDate(2022, 7, 30), 640, QStringLiteral("Clermont-Ferrand"),
                       QStringLiteral("Montpellier"), QStringLiteral("Vacances"), 45},
                      {QDate(2023, 2, 11), QDate(2023, 2, 18), 690, QStringLiteral("Lyon"),
                       QStringLiteral("Grenoble"), QStringLiteral("Montagne"), 55},
                      {QDate(2023, 8, 5), QDate(2023, 8, 19), 380, QStringLiteral("La Rochelle"),
                       QStringLiteral("Bordeaux"), QStringLiteral("Vacances"), 40},
                      {QDate(2024, 7, 13), QDate(2024, 7, 27), 1080, QStringLiteral("Lyon"),
                       QStringLiteral("Nice"), QStringLiteral("Vacances"), 50}}};
    Profil profilSandero{QStringLiteral("Angers"), 24, 70, 0.5, QStringLiteral("Ville"),
                         {QStringLiteral("Nantes"), QStringLiteral("Rennes")},
                         {{QDate(2022, 8, 20), QDate(2022, 8, 27), 210, QStringLiteral("Nantes"),
                           QStringLiteral("La Rochelle"), QStringLiteral("Vacances"), 30},
                          {QDate(2024, 5, 8), QDate(2024, 5, 12), 380, QStringLiteral("Rennes"),
                           QStringLiteral("Brest"), QStringLiteral("Vacances"), 35}}};
    // With 0 km on working days the van has no commute. Outside its trip each day has a 30 %
    // chance of a run of up to 95 km.
    Profil profilKangoo{QStringLiteral("Angers"), 0, 95, 0.3, QStringLiteral("Route"), {QStringLiteral("Le Mans")},
                        {{QDate(2023, 4, 29), QDate(2023, 4, 30), 260, QStringLiteral("Tours"),
                          QStringLiteral("Poitiers"), QStringLiteral("Route"), 20}}};

    // The ranks 31 and 32 follow each other, so the example includes two partial fill-ups in a row
    // before a full one.
    const Compteurs km308 = simuleReservoirUnique(p308, profil308, 5.1, 53, kGazole, QStringLiteral("Julien"),
                                                  QStringLiteral("Claire"), {9, 31, 32, 58}, debut, fin, h);
    const Compteurs kmSandero = simuleBicarburation(sandero, profilSandero, debut, fin, h);
    const Compteurs kmKangoo = simuleReservoirUnique(kangoo, profilKangoo, 6.7, 60, kGazole,
                                                     QStringLiteral("Julien"), QStringLiteral("Julien"), {3},
                                                     debut, fin, h);

    const Lieu angers = ville(QStringLiteral("Angers"));
    // Stores an expense at the odometer the simulation reached on that date and returns this
    // reading, which some callers keep as the starting point of a periodic cost. The extra fields
    // set by facture are replaced here: the driver is the vehicle's default when it takes that
    // field, and station and temperature stay empty.
    const auto depense = [&](const tVehicule &v, const Compteurs &km, const QDate &date, const Lieu &lieu,
                             std::initializer_list<Ligne> lignes, const QString &commentaire,
                             const QString &nomGarage = QString(), bool recette = false) {
        tReparation r = facture(v.id, Ole::fromDate(date), compteurAu(km, date), lieu, lignes, commentaire, recette);
        const bool pourConducteur = v.champsDepense[conducteur].id != 0;
        r.champs = valeursChamps({pourConducteur ? v.champsDepense[conducteur].libelle.trimmed() : QString(),
                                  QString(), nomGarage, QString()});
        ajouteReparation(r);
        return r.kilometrage;
    };
    const QString peugeot = QStringLiteral("Concession Peugeot");
    const QString centre = QStringLiteral("Garage du Centre");
    const QString norauto = QStringLiteral("Norauto");
    const QString dacia = QStringLiteral("Dacia Angers");
    const QString vidange = QStringLiteral("Vidange"), filtreHuile = QStringLiteral("Filtre à huile"),
                  filtreAir = QStringLiteral("Filtre à air"), mo = QStringLiteral("Main-d'œuvre"),
                  assurance = QStringLiteral("Assurance"), peage = QStringLiteral("Péage");

    // Peugeot 308.
    depense(p308, km308, QDate(2022, 1, 12), angers, {{assurance, 1, 612.40f}}, QStringLiteral("Assurance tous risques 2022."));
    depense(p308, km308, QDate(2022, 3, 18), angers,
            {{vidange, 1, 69.90f}, {filtreHuile, 1, 14.50f, 10}, {filtreAir, 1, 22.90f, 10}, {mo, 1.5f, 68}},
            QStringLiteral("Révision annuelle, remise de 10 % sur les filtres."), peugeot);
    depense(p308, km308, QDate(2022, 7, 16), ville(QStringLiteral("Clermont-Ferrand")), {{peage, 1, 48.70f}},
            QStringLiteral("Angers - Montpellier."));
    depense(p308, km308, QDate(2022, 7, 30), ville(QStringLiteral("Montpellier")), {{peage, 1, 48.70f}},
            QStringLiteral("Montpellier - Angers."));
    // The discount applies to the tyres alone: 4 x 112 x 0.85 + 4 x 12 + 79 = 380.80 + 48 + 79 =
    // 507.80. The reading is kept because the periodic tyre cost counts its 40 000 km from here.
    const double kmPneus308 = depense(
        p308, km308, QDate(2022, 10, 5), angers,
        {{QStringLiteral("Pneumatiques"), 4, 112, 15}, {QStringLiteral("Équilibrage des roues"), 4, 12},
         {QStringLiteral("Géométrie"), 1, 79}},
        QStringLiteral("Quatre pneus neufs, promotion de 15 % sur les pneus."), norauto);
    depense(p308, km308, QDate(2022, 11, 20), angers, {{QStringLiteral("Lavage"), 1, 12}},
            QStringLiteral("Lavage haute pression."));
    // The last argument makes this an income. The empty garage has to be passed too, as it comes
    // before the flag.
    depense(p308, km308, QDate(2022, 12, 20), angers, {{QStringLiteral("Divers"), 1, 418.60f}},
            QStringLiteral("Indemnités kilométriques 2022 remboursées par l'employeur."), QString(), true);
    depense(p308, km308, QDate(2023, 1, 11), angers, {{assurance, 1, 641.80f}}, QStringLiteral("Assurance tous risques 2023."));
    depense(p308, km308, QDate(2023, 2, 11), ville(QStringLiteral("Lyon")), {{peage, 1, 57.30f}},
            QStringLiteral("Angers - Grenoble."));
    depense(p308, km308, QDate(2023, 2, 18), ville(QStringLiteral("Grenoble")), {{peage, 1, 57.30f}},
            QStringLiteral("Grenoble - Angers."));
    // Kept as a date because the periodic inspection below counts its two years from this visit.
    // The expense after it uses the same day, and both must be changed together.
    const OleDate ct308 = Ole::fromDate(QDate(2023, 3, 9));
    depense(p308, km308, QDate(2023, 3, 9), angers, {{QStringLiteral("Contrôle technique"), 1, 79}},
            QStringLiteral("Premier contrôle technique : favorable."));
    depense(p308, km308, QDate(2023, 3, 22), angers,
            {{vidange, 1, 72.50f},
             {filtreHuile, 1, 14.90f, 10},
             {QStringLiteral("Filtre d'habitacle"), 1, 24.90f, 10},
             {QStringLiteral("Liquide de frein"), 1, 29},
             {mo, 1.8f, 70}},
            QStringLiteral("Révision annuelle et purge du liquide de frein."), peugeot);
    const double kmPlaquettes308 = depense(
        p308, km308, QDate(2023, 6, 14), angers, {{QStringLiteral("Plaquettes de frein"), 1, 65.90f, 10}, {mo, 1, 70}},
        QStringLiteral("Plaquettes avant."), centre);
    depense(p308, km308, QDate(2023, 8, 5), ville(QStringLiteral("La Rochelle")), {{peage, 1, 35.20f}},
            QStringLiteral("Angers - Bordeaux."));
    depense(p308, km308, QDate(2023, 8, 19), ville(QStringLiteral("Bordeaux")), {{peage, 1, 35.20f}},
            QStringLiteral("Bordeaux - Angers."));
    depense(p308, km308, QDate(2023, 9, 30), ville(QStringLiteral("Nantes")), {{QStringLiteral("Stationnement"), 1, 25}},
            QStringLiteral("Parking de la gare de Nantes, deux jours."));
    depense(p308, km308, QDate(2023, 12, 2), angers, {{QStringLiteral("Balais d'essuie-glace"), 2, 16.90f}},
            QStringLiteral("Balais avant."), norauto);
    depense(p308, km308, QDate(2023, 12, 19), angers, {{QStringLiteral("Divers"), 1, 436.20f}},
            QStringLiteral("Indemnités kilométriques 2023 remboursées par l'employeur."), QString(), true);
    depense(p308, km308, QDate(2024, 1, 10), angers, {{assurance, 1, 668.20f}}, QStringLiteral("Assurance tous risques 2024."));
    const QDate revision308(2024, 3, 20);
    const double kmRevision308 = depense(
        p308, km308, revision308, angers,
        {{vidange, 1, 74.90f},
         {filtreHuile, 1, 15.20f},
         {filtreAir, 1, 23.50f},
         {QStringLiteral("Filtre à carburant"), 1, 38.50f},
         {mo, 2, 72, 5}},
        QStringLiteral("Révision des cinq ans avec le filtre à gazole, geste commercial sur la main-d'œuvre."), peugeot);
    depense(p308, km308, QDate(2024, 5, 17), ville(QStringLiteral("Tours")), {{QStringLiteral("Amende"), 1, 35}},
            QStringLiteral("Stationnement gênant."));
    depense(p308, km308, QDate(2024, 7, 13), ville(QStringLiteral("Lyon")), {{peage, 1, 62.40f}},
            QStringLiteral("Angers - Nice."));
    depense(p308, km308, QDate(2024, 7, 27), ville(QStringLiteral("Nice")), {{peage, 1, 62.40f}},
            QStringLiteral("Nice - Angers."));
    depense(p308, km308, QDate(2024, 10, 8), angers, {{QStringLiteral("Batterie"), 1, 139, 10}, {mo, 0.5f, 72}},
            QStringLiteral("Batterie à plat un matin de gel."), centre);
    depense(p308, km308, QDate(2024, 12, 18), angers, {{QStringLiteral("Divers"), 1, 447.90f}},
            QStringLiteral("Indemnités kilométriques 2024 remboursées par l'employeur."), QString(), true);

    // Dacia Sandero.
    depense(sandero, kmSandero, QDate(2022, 1, 15), angers, {{assurance, 1, 398.60f}}, QStringLiteral("Assurance 2022."));
    depense(sandero, kmSandero, QDate(2022, 6, 8), angers,
            {{vidange, 1, 59.90f}, {filtreHuile, 1, 12.90f}, {mo, 1, 62}},
            QStringLiteral("Première révision et contrôle de l'installation GPL."), dacia);
    depense(sandero, kmSandero, QDate(2022, 8, 26), ville(QStringLiteral("La Rochelle")),
            {{QStringLiteral("Stationnement"), 1, 18}}, QStringLiteral("Parking du Vieux-Port."));
    depense(sandero, kmSandero, QDate(2023, 1, 14), angers, {{assurance, 1, 412.30f}}, QStringLiteral("Assurance 2023."));
    depense(sandero, kmSandero, QDate(2023, 6, 12), angers,
            {{vidange, 1, 61.50f}, {filtreHuile, 1, 13.20f}, {QStringLiteral("Bougies"), 4, 11.50f, 10}, {mo, 1.3f, 62}},
            QStringLiteral("Révision et bougies (usées plus vite au GPL)."), dacia);
    depense(sandero, kmSandero, QDate(2023, 11, 8), angers, {{QStringLiteral("Batterie"), 1, 119, 5}},
            QStringLiteral("Batterie changée avant l'hiver."), norauto);
    depense(sandero, kmSandero, QDate(2024, 1, 13), angers, {{assurance, 1, 429.90f}}, QStringLiteral("Assurance 2024."));
    depense(sandero, kmSandero, QDate(2024, 2, 21), angers, {{QStringLiteral("Pare-brise"), 1, 380}},
            QStringLiteral("Pare-brise fissuré par un gravillon."), centre);
    depense(sandero, kmSandero, QDate(2024, 3, 5), angers, {{assurance, 1, 330}},
            QStringLiteral("Remboursement du bris de glace (franchise de 50 €)."), QString(), true);
    const QDate revisionSandero(2024, 6, 10);
    const double kmRevisionSandero = depense(
        sandero, kmSandero, revisionSandero, angers,
        {{vidange, 1, 62.90f}, {filtreHuile, 1, 13.50f}, {filtreAir, 1, 19.90f, 10}, {mo, 1.2f, 64}},
        QStringLiteral("Révision des trois ans."), dacia);
    const double kmPneusSandero = depense(
        sandero, kmSandero, QDate(2024, 9, 24), angers,
        {{QStringLiteral("Pneumatiques"), 2, 89, 10}, {QStringLiteral("Équilibrage des roues"), 2, 12}},
        QStringLiteral("Deux pneus avant."), norauto);

    // Renault Kangoo.
    depense(kangoo, kmKangoo, QDate(2022, 2, 2), angers, {{assurance, 1, 352}}, QStringLiteral("Assurance au tiers 2022."));
    depense(kangoo, kmKangoo, QDate(2022, 5, 21), angers,
            {{vidange, 1, 64.90f}, {filtreHuile, 1, 12.50f}, {filtreAir, 1, 21.90f}, {mo, 1, 58}},
            QStringLiteral("Révision."), centre);
    depense(kangoo, kmKangoo, QDate(2022, 9, 17), angers, {{QStringLiteral("Location"), 1, 90}},
            QStringLiteral("Prêté pour un déménagement, participation aux frais."), QString(), true);
    depense(kangoo, kmKangoo, QDate(2023, 2, 3), angers, {{assurance, 1, 366.50f}}, QStringLiteral("Assurance au tiers 2023."));
    const OleDate ctKangoo = Ole::fromDate(QDate(2023, 4, 18));
    depense(kangoo, kmKangoo, QDate(2023, 4, 18), angers,
            {{QStringLiteral("Contrôle technique"), 1, 85}, {QStringLiteral("Ampoules"), 2, 6.90f}},
            QStringLiteral("Contrôle technique favorable ; deux ampoules de feu arrière changées sur place."));
    const double kmDistributionKangoo = depense(
        kangoo, kmKangoo, QDate(2023, 10, 12), angers,
        {{QStringLiteral("Courroie de distribution"), 1, 420, 5}, {QStringLiteral("Liquide de refroidissement"), 1, 24.90f},
         {mo, 3.5f, 65, 5}},
        QStringLiteral("Kit de distribution avec pompe à eau."), centre);
    depense(kangoo, kmKangoo, QDate(2024, 2, 5), angers, {{assurance, 1, 371.20f}}, QStringLiteral("Assurance au tiers 2024."));
    const QDate revisionKangoo(2024, 5, 25);
    const double kmRevisionKangoo = depense(
        kangoo, kmKangoo, revisionKangoo, angers,
        {{vidange, 1, 66.90f}, {filtreHuile, 1, 12.90f}, {QStringLiteral("Filtre à carburant"), 1, 34.90f}, {mo, 1.2f, 60}},
        QStringLiteral("Révision."), centre);
    depense(kangoo, kmKangoo, QDate(2024, 6, 22), angers, {{QStringLiteral("Location"), 2, 45}},
            QStringLiteral("Loué à un voisin pour un week-end."), QString(), true);
    depense(kangoo, kmKangoo, QDate(2024, 8, 31), ville(QStringLiteral("Le Mans")),
            {{QStringLiteral("Dépannage"), 1, 145}, {QStringLiteral("Pièces diverses"), 1, 189, 10}, {mo, 1.5f, 65}},
            QStringLiteral("Démarreur en panne : remorquage et démarreur d'échange."), centre);

    // Periodic costs: some due, some to come.
    {
        tEntretienVehicule revision = frais(QStringLiteral("Révision"), 290,
                                            QStringLiteral("Tous les 20 000 km ou tous les ans."));
        // The reading was already rounded down by compteurAu, so the conversion to a whole number
        // loses nothing. Distance and date both start at the same service, and the cost then
        // carries two triggers.
        parDistance(revision, 20000, static_cast<int32_t>(kmRevision308));
        parDate(revision, 1, 0, Ole::fromDate(revision308));
        p308.frais[1] = revision;

        tEntretienVehicule ct = frais(QStringLiteral("Contrôle technique"), 79, QStringLiteral("Tous les deux ans."));
        parDate(ct, 2, 0, ct308, 95);
        ct.finDeMois = 1;
        p308.frais[2] = ct;

        tEntretienVehicule distribution = frais(QStringLiteral("Courroie de distribution"), 890,
                                                QStringLiteral("Préconisation : 175 000 km."));
        // Counted from 0 km, since the part has not been replaced since the car was new and no
        // earlier expense gives a starting point.
        parDistance(distribution, 175000, 0);
        p308.frais[3] = distribution;

        tEntretienVehicule pneus = frais(QStringLiteral("Pneumatiques"), 520,
                                         QStringLiteral("Environ 40 000 km par train de pneus."));
        parDistance(pneus, 40000, static_cast<int32_t>(kmPneus308));
        p308.frais[4] = pneus;

        tEntretienVehicule plaquettes = frais(QStringLiteral("Plaquettes de frein"), 140, QString());
        parDistance(plaquettes, 45000, static_cast<int32_t>(kmPlaquettes308), 85);
        p308.frais[5] = plaquettes;

        // Specific dates belong to the time trigger, here without a period.
        tEntretienVehicule echeances = frais(assurance, 690, QStringLiteral("Échéances annuelles."));
        echeances.declencheurDate = -1;
        echeances.debutDate = jour(2024, 1, 15);
        echeances.datesSpecifiques[1] = jour(2025, 1, 15);
        echeances.datesSpecifiques[2] = jour(2026, 1, 15);
        echeances.datesSpecifiques[3] = jour(2027, 1, 15);
        p308.frais[6] = echeances;

        tEntretienVehicule filtre = frais(filtreAir, 25, QStringLiteral("Une révision sur deux."));
        // This cost has no distance or date of its own but follows the service cost, which the
        // same vehicle holds in slot 1. Two occurrences with one remaining stand for a filter at
        // every second service.
        filtre.dependant = -1;
        filtre.idEntretienParent = entretien(QStringLiteral("Révision"));
        filtre.occurrences = 2;
        filtre.occurrencesRestantes = 1;
        p308.frais[7] = filtre;
    }
    {
        tEntretienVehicule revision = frais(QStringLiteral("Révision"), 170,
                                            QStringLiteral("Tous les 15 000 km ou tous les ans."));
        parDistance(revision, 15000, static_cast<int32_t>(kmRevisionSandero));
        parDate(revision, 1, 0, Ole::fromDate(revisionSandero));
        // A periodic cost can carry a place as well. As in the records, country, department and
        // city come from one lookup and are set together.
        revision.idPays = angers.idPays;
        revision.departement = angers.departement;
        revision.idVille = angers.idVille;
        sandero.frais[1] = revision;

        tEntretienVehicule ct = frais(QStringLiteral("Contrôle technique"), 80,
                                      QStringLiteral("Premier contrôle aux quatre ans du véhicule."));
        // Four years from the date of first service, 10 June 2021, lead to 10 June 2025, which
        // lies after the last recorded entry.
        parDate(ct, 4, 0, sandero.dateService, 95);
        sandero.frais[2] = ct;

        tEntretienVehicule pneus = frais(QStringLiteral("Pneumatiques"), 210, QStringLiteral("Train arrière."));
        parDistance(pneus, 35000, static_cast<int32_t>(kmPneusSandero));
        sandero.frais[3] = pneus;

        tEntretienVehicule balais = frais(QStringLiteral("Balais d'essuie-glace"), 30, QString());
        // One year and six months from 1 September 2023 lead to 1 March 2025.
        parDate(balais, 1, 6, jour(2023, 9, 1), 95);
        balais.finDeMois = 1;
        sandero.frais[4] = balais;
    }
    {
        tEntretienVehicule revision = frais(QStringLiteral("Révision"), 200,
                                            QStringLiteral("Tous les 30 000 km ou tous les deux ans."));
        parDistance(revision, 30000, static_cast<int32_t>(kmRevisionKangoo));
        parDate(revision, 2, 0, Ole::fromDate(revisionKangoo));
        kangoo.frais[1] = revision;

        tEntretienVehicule ct = frais(QStringLiteral("Contrôle technique"), 85, QString());
        parDate(ct, 2, 0, ctKangoo, 90);
        kangoo.frais[2] = ct;

        tEntretienVehicule distribution = frais(QStringLiteral("Courroie de distribution"), 750,
                                                QStringLiteral("Tous les 120 000 km ou six ans."));
        parDistance(distribution, 120000, static_cast<int32_t>(kmDistributionKangoo));
        parDate(distribution, 6, 0, Ole::fromDate(QDate(2023, 10, 12)));
        kangoo.frais[3] = distribution;
    }

    // Members are stored as vehicle ids, not slots, and start at position 1. The van belongs to no
    // group.
    GLLesGroupes[1].nom = QStringLiteral("Voitures de la famille");
    GLLesGroupes[1].idVehicules[1] = p308.id;
    GLLesGroupes[1].idVehicules[2] = sandero.id;

    // Must follow the last added record: it clears the fields not taken, sorts, and derives
    // distances and consumptions, and the writer then saves the store as it stands.
    termineJeu();
    ecrit(dossier, QStringLiteral("Exemple de consommation.vkd"));
}

// --- The consumption cases ---------------------------------------------------------------

struct PleinCas
{
    QDate date;
    double km;
    float quantite;
    double prix;
    bool partiel;
    bool secondReservoir;
    // Kilometres driven on the other tank since the previous fill-up, 0 for a vehicle with one
    // tank.
    double autreReservoir;
    // Left empty when the vehicle's own fuel was used.
    QString autreCarburant;
    QString commentaire;
};

// Stores hand-written fill-ups without any random draw, so the figures are exactly those quoted in
// their comments. All of them share one trip type and one city, since neither plays a part in the
// calculation shown.
void pleinsCas(const tVehicule &v, const QString &type, std::initializer_list<PleinCas> lignes)
{
    for (const PleinCas &c : lignes) {
        tPlein p = nouveauPlein(v, c.date, c.km, c.quantite, c.prix, type, QStringLiteral("Angers"));
        p.pleinPartiel = c.partiel ? -1 : 0;
        p.pleinSecondReservoir = c.secondReservoir ? -1 : 0;
        p.distanceAutreReservoir = c.autreReservoir;
        if (!c.autreCarburant.isEmpty())
            p.idAutreCarburant = carburant(c.autreCarburant);
        p.commentaire = c.commentaire;
        p.champs = valeursChamps({});
        ajoutePlein(p);
    }
}

// The comments state the expected results as plain text, and nothing here compares them with what
// updatePlein derives. Whoever changes a reading, a quantity or the starting 10 000 km has to work
// out the texts again, including those of later fill-ups that carry something over.
void cas12(const QString &dossier)
{
    nouveauJeu(jour(2024, 1, 2) + 9.0 / 24);
    tVehicule &v = vehicule(1, QStringLiteral("Cas 1 et 2"), QStringLiteral("CAS-12"), QStringLiteral("Gazole"), 10000);
    v.dateAchat = jour(2024, 1, 2);
    v.dateService = v.dateAchat;
    v.volumePrincipal = 50;
    v.consommationMin = 5;
    v.consommationMax = 10;
    v.commentaire = QStringLiteral("Cas 1 : des pleins complets. Cas 2 : des pleins partiels suivis d'un plein "
                                   "complet. Le kilométrage de départ du véhicule est 10 000 km.");
    GLIdVehiculeCourant = v.id;
    pleinsCas(v, QStringLiteral("Mixte"),
              {{QDate(2024, 1, 5), 10500, 40, 1.80, false, false, 0, {},
                QStringLiteral("Cas 1 : premier plein complet. Distance = 10 500 - 10 000 (kilométrage de départ du "
                               "véhicule) = 500 km ; consommation = 40 / 500 x 100 = 8 l/100 km.")},
               {QDate(2024, 1, 19), 11100, 36, 1.79, false, false, 0, {},
                QStringLiteral("Cas 1 : plein complet. Distance depuis le plein précédent = 11 100 - 10 500 = 600 km ; "
                               "consommation = 36 / 600 x 100 = 6 l/100 km.")},
               {QDate(2024, 2, 2), 11200, 10, 1.83, true, false, 0, {},
                QStringLiteral("Cas 2 : plein partiel, le réservoir n'est pas rempli : pas de consommation. Ses 100 km "
                               "et ses 10 l sont reportés sur le prochain plein complet.")},
               {QDate(2024, 2, 9), 11350, 15, 1.84, true, false, 0, {},
                QStringLiteral("Cas 2 : second plein partiel : pas de consommation, ses 150 km et ses 15 l sont "
                               "reportés aussi.")},
               {QDate(2024, 2, 16), 11550, 20, 1.82, false, false, 0, {},
                QStringLiteral("Cas 2 : plein complet après deux pleins partiels. Distance 200 km + distance reportée "
                               "100 + 150 = 250 km ; consommation = (10 + 15 + 20) / (200 + 250) x 100 = 10 l/100 km.")},
               {QDate(2024, 3, 1), 12150, 39, 1.81, false, false, 0, {},
                QStringLiteral("Cas 1 : retour aux pleins complets. Distance 600 km, rien de reporté ; consommation = "
                               "39 / 600 x 100 = 6,5 l/100 km.")}});
    termineJeu();
    ecrit(dossier, QStringLiteral("Cas1-2.vkd"));
}

// Readings are totals of both tanks. The LPG fill-up at 20 900 lies 400 km after the one before,
// 120 of them on petrol, so 280 km belong to its 22.4 litres: 8 l/100 km. The 120 km are then
// carried to the next petrol fill-up, which makes each value part of two calculations.
void cas34(const QString &dossier)
{
    nouveauJeu(jour(2024, 2, 28) + 9.0 / 24);
    tVehicule &v = vehicule(1, QStringLiteral("Cas 3 et 4"), QStringLiteral("CAS-34"), QStringLiteral("Sans plomb 95"),
                            20000);
    v.dateAchat = jour(2024, 2, 28);
    v.dateService = v.dateAchat;
    v.secondReservoir = -1;
    v.volumePrincipal = 50;
    v.volumeSecond = 40;
    v.consommationMin = 5;
    v.consommationMax = 9;
    v.commentaire = QStringLiteral("Cas 3 : un véhicule à deux réservoirs (sans plomb 95 et GPL). À chaque plein, "
                                   "la distance roulée sur l'autre réservoir depuis le plein précédent est saisie. "
                                   "Cas 4 : un plein d'un autre carburant que celui du véhicule. Le kilométrage de "
                                   "départ est 20 000 km.");
    GLIdVehiculeCourant = v.id;
    const QString gpl = QStringLiteral("GPL");
    pleinsCas(v, QStringLiteral("Route"),
              {{QDate(2024, 3, 1), 20500, 30, 1.85, false, false, 0, {},
                QStringLiteral("Cas 3 : plein du réservoir principal (sans plomb 95). Les 500 km depuis le départ ont "
                               "tous été roulés sur ce réservoir : 30 / 500 x 100 = 6 l/100 km.")},
               {QDate(2024, 3, 8), 20900, 22.4f, 0.99, false, true, 120, gpl,
                QStringLiteral("Cas 3 : plein du second réservoir (GPL). 400 km depuis le plein précédent, dont 120 "
                               "sur le réservoir principal (distance sur l'autre réservoir) : distance = 400 - 120 = "
                               "280 km ; consommation = 22,4 / 280 x 100 = 8 l/100 km.")},
               {QDate(2024, 3, 15), 21300, 19.2f, 1.86, false, false, 200, {},
                QStringLiteral("Cas 3 : plein du réservoir principal. 400 km depuis le plein précédent, dont 200 au "
                               "GPL : distance = 200 km ; s'y ajoutent les 120 km roulés sur ce réservoir, saisis au "
                               "plein GPL précédent (distance reportée) : 19,2 / (200 + 120) x 100 = 6 l/100 km.")},
               {QDate(2024, 3, 22), 21500, 28.8f, 0.98, false, true, 40, gpl,
                QStringLiteral("Cas 3 : plein GPL. 200 km depuis le plein précédent, dont 40 à l'essence : distance = "
                               "160 km ; distance reportée = 200 km roulés au GPL saisis au plein précédent : "
                               "28,8 / (160 + 200) x 100 = 8 l/100 km.")},
               {QDate(2024, 3, 29), 21800, 18.2f, 1.95, false, false, 60, QStringLiteral("Sans plomb 98"),
                QStringLiteral("Cas 4 : plein en sans plomb 98 au lieu du sans plomb 95. Le carburant utilisé est noté "
                               "sur le plein, le calcul ne change pas : 300 km dont 60 au GPL, distance = 240 km + "
                               "40 km reportés du plein GPL : 18,2 / 280 x 100 = 6,5 l/100 km.")}});
    termineJeu();
    ecrit(dossier, QStringLiteral("Cas3-4.vkd"));
}

void cas5(const QString &dossier)
{
    nouveauJeu(jour(2024, 4, 1) + 9.0 / 24);
    tVehicule &v = vehicule(1, QStringLiteral("Cas 5 : tracteur"), QStringLiteral("CAS-5"), QStringLiteral("Gazole"),
                            1200);
    v.dateAchat = jour(2024, 4, 1);
    v.dateService = v.dateAchat;
    // Switches the vehicle from a distance counter to an hour meter. From here on kilometrage
    // holds hours, both the 1200 at the start and the readings of the fill-ups, and the two
    // consumption limits are litres per hour.
    v.compteurDistance = 0;
    v.volumePrincipal = 80;
    v.consommationMin = 1.5f;
    v.consommationMax = 3;
    v.commentaire = QStringLiteral("Cas 5 : un compteur horaire. Le kilométrage des pleins est le nombre d'heures "
                                   "du compteur (1 200 h au départ) et la consommation est en litres par heure.");
    GLIdVehiculeCourant = v.id;
    pleinsCas(v, QStringLiteral("Route"),
              {{QDate(2024, 4, 12), 1220, 40, 1.25, false, false, 0, {},
                QStringLiteral("Cas 5 : 1 220 - 1 200 = 20 heures depuis le départ : 40 / 20 = 2 l/h (par heure, "
                               "pas aux 100).")},
               {QDate(2024, 5, 3), 1245, 55, 1.24, false, false, 0, {},
                QStringLiteral("Cas 5 : 25 heures depuis le plein précédent : 55 / 25 = 2,2 l/h.")},
               {QDate(2024, 5, 10), 1250, 12, 1.26, true, false, 0, {},
                QStringLiteral("Cas 5 : plein partiel : pas de consommation, ses 5 heures et ses 12 l sont reportés.")},
               {QDate(2024, 5, 24), 1270, 38, 1.23, false, false, 0, {},
                QStringLiteral("Cas 5 : plein complet après un plein partiel : (12 + 38) / (20 + 5) = 2 l/h.")}});
    termineJeu();
    ecrit(dossier, QStringLiteral("Cas5.vkd"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_examples <output folder> <resources folder>\n");
        return 2;
    }
    // Headless, and never near the user's own settings or reference file.
    QTemporaryDir maison;
    // Without the temporary home there would be nowhere to redirect the settings, so the program
    // stops before anything of Qt's application or the store is started.
    if (!maison.isValid())
        return 2;
    const QByteArray home = maison.path().toLocal8Bit();
    // The variables must be set before QApplication is created, as it chooses its platform plugin
    // then. The last argument 1 replaces values already present in the environment. The temporary
    // folder is declared before the application object, so it is removed after that object is
    // gone.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").constData(), 1);
    QApplication app(argc, argv);

    const QString dossier = QString::fromLocal8Bit(argv[1]);
    // The language texts and the maps the default lists are built from.
    Paths::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    // Copied from Paths after the folder was set, so both ways of asking for the program folder
    // agree. This and the language must be in place before the first data set, whose default lists
    // and texts depend on them.
    GLCheminProgramme = Paths::programFolder();
    GLDossierLangue = QStringLiteral("francais");
    // Nothing here may ask anything: any prompt is a fault of the generator.
    Modal::setTestMode(true);
    // Turns a prompt into an error exit, except while nouveauJeu builds the default lists. This
    // way a build cannot hang on a question or ship a file made after an unnoticed warning.
    Modal::setFailureReporter([](const QString &what) {
        if (!listesParDefaut)
            echec(QStringLiteral("unexpected prompt: ") + what);
    });
    InitMotDePasseDefaut();
    // Creates missing parent folders as well and accepts a folder that already exists.
    QDir().mkpath(dossier);

    // Each function starts its own data set with nouveauJeu, so none relies on the records of the
    // one before. They run in sequence, and the first exception ends the program with code 1:
    // files already written stay, and the following ones are not produced.
    try {
        exempleConsommation(dossier);
        cas12(dossier);
        cas34(dossier);
        cas5(dossier);
    } catch (const VbError &e) {
        echec(QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception &e) {
        echec(QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
