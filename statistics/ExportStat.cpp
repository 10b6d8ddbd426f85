/*
 * Turns the points of the chart on show into semicolon-separated text and writes that text to
 * disk. lignesExport first gives each point a group key, then lets the first unwritten point open
 * a group and gathers the later points with the same key under its heading. valeurLigne picks the
 * figure that suits the chart and may refuse a point. Fill-ups and vehicles are read from the
 * global tables by row and slot, so the points must match the tables' present contents.
 * ecritExport encodes the finished lines in one go and raises VbError on failure.
 */
#include "statistics/ExportStat.h"

#include "core/GLString.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "platform/Cp1252.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "statistics/GraphiquesStat.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QDateTime>
#include <QSaveFile>

#include <cmath>

namespace {

// A date as the platform writes one in text: the short date, with its time
// when it carries one.
QString texteDate(OleDate date)
{
    const QLocale &locale = UserLocale::get();
    QString texte = locale.toString(Ole::toDate(date), QStringLiteral("dd/MM/yyyy"));
    // The whole part of the date is the day and the fraction its time: 45000.5 adds 12:00:00,
    // while a fill-up at exactly midnight shows its date alone.
    if (date != std::floor(date))
        texte += QLatin1Char(' ') + Ole::toTime(date).toString(QStringLiteral("HH:mm:ss"));
    return texte;
}

QString nomVehicule(int16_t idVehicule)
{
    const int16_t slot = IndexVehicule(idVehicule);
    return slot > 0 ? GLLesVehicules[slot].nom.trimmed() : Msg(609);
}

// A point and its group: cle is a vehicle slot, a trip type index or a row of s.parcours according
// to the sort, and -1 when no row lists the value.
struct Point
{
    int row = -1; // a fill-up, or -1 for a slice
    const tTranche *tranche = nullptr;
    int cle = 0;
    int16_t idVehicule = 0;
};

// The second field of a fill-up's line by chart; false when the chart gives
// its points no line.
bool valeurLigne(const QString &choix, const tPlein &p, QString &texte)
{
    // The chart is recognised by its translated text, so choix must be in the language that Msg
    // answers in at the time of the call.
    if (choix == Msg(12))
        texte = VbFormat::str(p.consommation);
    else if (choix == Msg(10))
        texte = VbFormat::str(p.prixUnitaire);
    else if (choix == Msg(564))
        texte = VbFormat::str(p.quantite);
    else if (choix == Msg(565))
        texte = texteNombreCalcule(p.distance + p.distanceReportee);
    else if (choix == Msg(566))
        texte = VbFormat::str(p.montant);
    else if (choix == Msg(567)) {
        if (p.pleinPartiel != 0)
            return false;
        const int16_t slot = IndexVehicule(p.idVehicule);
        float valeur = 0;
        if (slot > 0) {
            const tVehicule &v = GLLesVehicules[slot];
            const double volume = p.pleinSecondReservoir != 0 ? v.volumeSecond : v.volumePrincipal;
            // Range on a full tank: a volume of 50 at a consumption of 8 gives 625. A consumption
            // of 0 cannot be divided by and reads 9999.
            valeur = p.consommation != 0 ? static_cast<float>(volume / p.consommation * 100) : 9999.0f;
        }
        texte = VbFormat::str(valeur);
    } else {
        return false;
    }
    return true;
}

} // namespace

QStringList lignesExport(const SelectionStat &s, const PointsGraphique &g)
{
    QStringList lignes;
    const QDateTime maintenant = QDateTime::currentDateTime();
    lignes << QStringLiteral("# ") + Msg(676) + QStringLiteral(" ODOMIA") + Msg(485) + versionProgramme();
    lignes << QStringLiteral("# ") +
                  UserLocale::get().toString(maintenant.date(), QStringLiteral("dddd dd MMMM yyyy")) + Msg(486) +
                  maintenant.time().toString(QStringLiteral("hh:mm:ss"));

    const bool tranches = s.choixGraphique == Msg(701);
    const bool parVehicule = graphiqueParVehicule(s) || tranches;
    const bool parcours = s.tri == Msg(13);
    std::vector<Point> points;
    if (tranches) {
        for (const tTranche &t : g.TabTranches)
            points.push_back({-1, &t, IndexVehicule(t.idVehicule), t.idVehicule});
    } else {
        // TabPleins counts its points from 1, while the vector built here counts from 0.
        for (int i = 1; i <= g.NbPoints; ++i) {
            const tPlein &p = GLLesPleins[g.TabPleins[static_cast<std::size_t>(i)]];
            Point pt{g.TabPleins[static_cast<std::size_t>(i)], nullptr, 0, p.idVehicule};
            if (parVehicule) {
                pt.cle = IndexVehicule(p.idVehicule);
            } else if (parcours) {
                pt.cle = IndexTypeParcoursId(p.idTypeParcours);
            } else {
                const tLibelle30 *entree = entreeChamp(p.champs, s.idChampTri);
                // Stays -1 for a fill-up without an entry in the sorted field or with an unlisted
                // value; such points share one group whose heading has an empty value.
                pt.cle = -1;
                for (int r = 0; entree && r < static_cast<int>(s.parcours.size()); ++r) {
                    if (s.parcours[static_cast<std::size_t>(r)].texte == entree->libelle.trimmed())
                        pt.cle = r;
                }
            }
            points.push_back(pt);
        }
    }

    // Groups follow the order of their first points: keys 2, 5, 2 give a group of the first and
    // third points, then one of the second. The marks keep a point from being written twice.
    std::vector<bool> ecrit(points.size(), false);
    for (std::size_t premier = 0; premier < points.size(); ++premier) {
        if (ecrit[premier])
            continue;
        const Point &tete = points[premier];
        QString titre;
        if (parVehicule) {
            titre = Msg(6) + QStringLiteral(": ") + nomVehicule(tete.idVehicule) + QStringLiteral(" (") +
                    s.choixGraphique + QLatin1Char(')');
        } else if (parcours) {
            const QString nom = tete.cle > 0 ? GLLesTypesParcours[tete.cle].nom.trimmed() : Msg(156);
            titre = Msg(13) + QStringLiteral(": ") + nom + QStringLiteral(" (") + nomVehicule(tete.idVehicule) +
                    QLatin1Char(')');
        } else {
            const QString valeur = tete.cle >= 0 ? s.parcours[static_cast<std::size_t>(tete.cle)].texte : QString();
            titre = s.tri.trimmed() + QStringLiteral(": ") + valeur + QStringLiteral(" (") +
                    nomVehicule(tete.idVehicule) + QLatin1Char(')');
        }
        lignes << QString() << QStringLiteral("# ") + titre << Msg(5) + QLatin1Char(';') + s.choixGraphique;
        int numero = 0;
        const long longueur = static_cast<long>(MyVal(s.periodeKm));
        for (std::size_t i = premier; i < points.size(); ++i) {
            if (ecrit[i] || points[i].cle != tete.cle)
                continue;
            ecrit[i] = true;
            ++numero;
            if (points[i].tranche) {
                // A slice has no date and shows the distance at its end: with a period of 500, the
                // third slice of a vehicle reads 1500.
                lignes << QString::number(longueur * numero) + QLatin1Char(';') +
                              VbFormat::str(points[i].tranche->consommation);
                continue;
            }
            const tPlein &p = GLLesPleins[points[i].row];
            QString valeur;
            // A refused point is already marked as written, so it is left out without opening a
            // group of its own later.
            if (valeurLigne(s.choixGraphique, p, valeur))
                lignes << texteDate(p.datePlein) + QLatin1Char(';') + valeur;
        }
    }
    return lignes;
}

void ecritExport(const QString &chemin, const QStringList &lignes)
{
    // The error keeps its own French text: Qt's reason would reach the user in English.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        throw VbError(VbErr::kPathFileAccess);
    QByteArray octets;
    for (const QString &ligne : lignes)
        octets += Cp1252::encode(ligne) + "\r\n";
    // A short write counts as a failure too. Without a successful commit the previous file stays
    // in place.
    if (fichier.write(octets) != octets.size() || !fichier.commit())
        throw VbError(VbErr::kDeviceIoError);
}
