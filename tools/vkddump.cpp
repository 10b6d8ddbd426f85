// Prints every record of a data file as text, one field per line, as the
// program's own reader sees it: vkddump <file.vkd>
#include "platform/OleDate.h"
#include "store/FichierDonnees.h"
#include "store/MotDePasse.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// Every champ overload ends up writing here, so lines come out in call order and the whole dump is
// one flat list of "name = value" pairs. main parses the complete file first, then walks the
// result record by record, handing each helper a prefix such as "plein[0]." that ends in a dot and
// is put before each field name. Nothing reaches this stream when the arguments, the opening or
// the parsing fail; those messages go to stderr.
QTextStream out(stdout);

QString date(OleDate value)
{
    // Zero on the OLE scale is 30 December 1899. Printing a bare 0 keeps a zero field from looking
    // like a real day.
    if (value == 0)
        return QStringLiteral("0");
    // The raw number comes before the calendar form because the ISO text stops at whole seconds,
    // while 17 significant digits identify the stored double exactly.
    return QString::number(value, 'g', 17) + QStringLiteral(" (") + Ole::toDateTime(value).toString(Qt::ISODate) +
           QLatin1Char(')');
}

void champ(const QString &name, const QString &value)
{
    out << name << " = " << value << '\n';
}
// 17 significant digits are enough to read back the same double, so two dumps differ whenever the
// stored values do. The price is output such as 0.10000000000000001 for 0.1.
void champ(const QString &name, double value)
{
    champ(name, QString::number(value, 'g', 17));
}
// Kept apart from the double overload because 9 digits already identify a float. Widened to 17
// digits, 0.1f would print as 0.10000000149011612 instead of 0.100000001.
void champ(const QString &name, float value)
{
    champ(name, QString::number(value, 'g', 9));
}
// Callers cast smaller integers to int64_t explicitly: a plain int converts equally well to
// double, float and int64_t, so the call would be ambiguous without the cast.
void champ(const QString &name, int64_t value)
{
    champ(name, QString::number(value));
}
// The quotes mark where the text begins and ends after trimmed(), so an empty text shows as "" and
// not as a missing value.
template <int N> void champ(const QString &name, const FixedText<N> &value)
{
    champ(name, QLatin1Char('"') + value.trimmed() + QLatin1Char('"'));
}
// Has its own name because a date converts to double: the caller, not overload resolution, decides
// that a field also gets its calendar form.
void dateChamp(const QString &name, OleDate value)
{
    champ(name, date(value));
}

// Reports only which form a password slot has. The slot's text, salt and digest are never printed,
// so keep them out of the result when adding a form.
QString formeMotDePasse(const QString &slot)
{
    if (MotDePasseVide(slot))
        return QStringLiteral("empty");
    // The order of the tests matters: "legacy" is not checked for, it is what remains once the
    // empty and PBKDF2 forms are ruled out.
    if (MotDePasseSur(slot)) {
        int32_t iterations = 0;
        QByteArray salt, digest;
        PartiesFormeSure(slot, iterations, salt, digest);
        return QStringLiteral("safe (PBKDF2-HMAC-SHA256, %1 iterations)").arg(iterations);
    }
    return QStringLiteral("legacy");
}

// Extra field values are counted from 1, so element 0 is not printed. With an upper bound of 2 the
// count is 2 and champs[1] and champs[2] follow.
void valeurs(const QString &prefix, const GrowableArray<tLibelle30> &values)
{
    // An upper bound below zero is shown as a count of 0; the loop below then does not run either.
    champ(prefix + QStringLiteral("champs.count"), int64_t(std::max(values.ubound(), 0)));
    for (int i = 1; i <= values.ubound(); ++i) {
        const QString p = prefix + QStringLiteral("champs[%1].").arg(i);
        champ(p + QStringLiteral("id"), int64_t(values[i].id));
        champ(p + QStringLiteral("libelle"), values[i].libelle);
    }
}

void frais(const QString &p, const tEntretienVehicule &f)
{
    champ(p + "alarmeKm", f.alarmeKm);
    champ(p + "alarmeDate", f.alarmeDate);
    champ(p + "debutKm", int64_t(f.debutKm));
    dateChamp(p + "debutDate", f.debutDate);
    champ(p + "periodeKm", int64_t(f.periodeKm));
    champ(p + "idEntretien", int64_t(f.idEntretien));
    champ(p + "declencheurKm", int64_t(f.declencheurKm));
    champ(p + "declencheurDate", int64_t(f.declencheurDate));
    dateChamp(p + "periodeDate", f.periodeDate);
    champ(p + "montant", f.montant);
    champ(p + "finDeMois", int64_t(f.finDeMois));
    champ(p + "automatique", int64_t(f.automatique));
    champ(p + "commentaire", f.commentaire);
    champ(p + "idPays", int64_t(f.idPays));
    champ(p + "departement", int64_t(f.departement));
    champ(p + "idVille", int64_t(f.idVille));
    champ(p + "dependant", int64_t(f.dependant));
    champ(p + "idEntretienParent", int64_t(f.idEntretienParent));
    champ(p + "occurrences", int64_t(f.occurrences));
    champ(p + "occurrencesRestantes", int64_t(f.occurrencesRestantes));
    // Zero dates are left out but the others keep their slot number: with slots 1 and 3 filled,
    // the dump shows datesSpecifiques[1] and datesSpecifiques[3].
    for (int d = 1; d <= kNbDatesSpecifiques; ++d)
        if (f.datesSpecifiques[d] != 0)
            dateChamp(p + QStringLiteral("datesSpecifiques[%1]").arg(d), f.datesSpecifiques[d]);
}

void vehicule(int n, const tVehicule &v)
{
    const QString p = QStringLiteral("vehicule[%1].").arg(n);
    champ(p + "id", int64_t(v.id));
    champ(p + "nom", v.nom);
    champ(p + "immatriculation", v.immatriculation);
    champ(p + "kilometrage", v.kilometrage);
    champ(p + "idCarburant", int64_t(v.idCarburant));
    dateChamp(p + "dateAchat", v.dateAchat);
    champ(p + "prixAchat", v.prixAchat);
    champ(p + "prixVente", v.prixVente);
    champ(p + "consommationMin", v.consommationMin);
    champ(p + "consommationMax", v.consommationMax);
    champ(p + "secondReservoir", int64_t(v.secondReservoir));
    champ(p + "commentaire", v.commentaire);
    dateChamp(p + "dateVente", v.dateVente);
    champ(p + "prixPleinDepart", v.prixPleinDepart);
    champ(p + "volumePrincipal", v.volumePrincipal);
    champ(p + "volumeSecond", v.volumeSecond);
    champ(p + "compteurDistance", int64_t(v.compteurDistance));
    champ(p + "sansCarburant", int64_t(v.sansCarburant));
    dateChamp(p + "dateService", v.dateService);
    champ(p + "kmAcquisition", v.kmAcquisition);
    champ(p + "nbDecimales", int64_t(v.nbDecimales));
    champ(p + "aImage", int64_t(v.aImage));
    champ(p + "reserve1", int64_t(v.reserve1));
    champ(p + "reserve2", int64_t(v.reserve2));
    champ(p + "reserve3", int64_t(v.reserve3));
    champ(p + "reserve4", int64_t(v.reserve4));
    champ(p + "reserve5", int64_t(v.reserve5));
    // Only the size of the picture is printed, and only when the record's flag announces one; the
    // pixels are not compared or dumped.
    if (v.aImage != 0)
        champ(p + "image", QStringLiteral("%1 x %2").arg(v.image.width()).arg(v.image.height()));
    // Slots whose idEntretien is 0 are skipped without ending the loop, so used slots after a gap
    // still appear under their own number.
    for (int s = 1; s <= kNbFraisVehicule; ++s)
        if (v.frais[s].idEntretien != 0)
            frais(p + QStringLiteral("frais[%1].").arg(s), v.frais[s]);
    // The two lists share an index but are tested separately, so their lines alternate. An entry
    // is printed if either its id or its label is set, which keeps a label with id 0 visible.
    for (int j = 1; j <= NbMaxChamps; ++j) {
        if (v.champsPlein[j].id != 0 || !v.champsPlein[j].libelle.isBlank()) {
            champ(p + QStringLiteral("champsPlein[%1].id").arg(j), int64_t(v.champsPlein[j].id));
            champ(p + QStringLiteral("champsPlein[%1].libelle").arg(j), v.champsPlein[j].libelle);
        }
        if (v.champsDepense[j].id != 0 || !v.champsDepense[j].libelle.isBlank()) {
            champ(p + QStringLiteral("champsDepense[%1].id").arg(j), int64_t(v.champsDepense[j].id));
            champ(p + QStringLiteral("champsDepense[%1].libelle").arg(j), v.champsDepense[j].libelle);
        }
    }
}

// n is the zero-based position passed by main, so the first record is plein[0], whereas vehicles
// are numbered from 1.
void plein(int n, const tPlein &r)
{
    const QString p = QStringLiteral("plein[%1].").arg(n);
    dateChamp(p + "datePlein", r.datePlein);
    champ(p + "kilometrage", r.kilometrage);
    champ(p + "quantite", r.quantite);
    champ(p + "montant", r.montant);
    champ(p + "idTypeParcours", int64_t(r.idTypeParcours));
    champ(p + "prixUnitaire", r.prixUnitaire);
    champ(p + "idVehicule", int64_t(r.idVehicule));
    champ(p + "consommation", r.consommation);
    champ(p + "departement", int64_t(r.departement));
    champ(p + "idPays", int64_t(r.idPays));
    champ(p + "idVille", int64_t(r.idVille));
    champ(p + "commentaire", r.commentaire);
    champ(p + "horsCalcul", int64_t(r.horsCalcul));
    champ(p + "pleinSecondReservoir", int64_t(r.pleinSecondReservoir));
    champ(p + "idAutreCarburant", int64_t(r.idAutreCarburant));
    champ(p + "distanceAutreReservoir", r.distanceAutreReservoir);
    champ(p + "pleinPartiel", int64_t(r.pleinPartiel));
    champ(p + "distanceReportee", r.distanceReportee);
    champ(p + "distance", r.distance);
    champ(p + "pieceJointe", r.pieceJointe);
    champ(p + "coutAdditif", r.coutAdditif);
    champ(p + "idCuve", int64_t(r.idCuve));
    champ(p + "prixBaril", r.prixBaril);
    champ(p + "tauxChange", r.tauxChange);
    // Passing the record's own prefix gives names such as plein[0].champs[1].id.
    valeurs(p, r.champs);
    champ(p + "reserve1", int64_t(r.reserve1));
    champ(p + "reserve2", int64_t(r.reserve2));
    champ(p + "reserve3", int64_t(r.reserve3));
    champ(p + "reserve4", int64_t(r.reserve4));
}

void reparation(int n, const tReparation &r)
{
    const QString p = QStringLiteral("reparation[%1].").arg(n);
    dateChamp(p + "dateReparation", r.dateReparation);
    champ(p + "kilometrage", r.kilometrage);
    champ(p + "montant", r.montant);
    champ(p + "idVehicule", int64_t(r.idVehicule));
    for (int l = 1; l <= kNbLignesReparation; ++l) {
        const tLigneReparation &line = r.lignes[l];
        // Uses continue, not break: an empty line in the middle does not hide the lines after it,
        // and l stays the line's real position.
        if (line.idEntretien == 0)
            continue;
        const QString q = p + QStringLiteral("lignes[%1].").arg(l);
        champ(q + "idEntretien", int64_t(line.idEntretien));
        champ(q + "prixUnitaire", line.prixUnitaire);
        champ(q + "quantite", line.quantite);
        champ(q + "remise", line.remise);
    }
    champ(p + "departement", int64_t(r.departement));
    champ(p + "idPays", int64_t(r.idPays));
    champ(p + "idVille", int64_t(r.idVille));
    champ(p + "commentaire", r.commentaire);
    champ(p + "recette", int64_t(r.recette));
    champ(p + "pieceJointe", r.pieceJointe);
    valeurs(p, r.champs);
    champ(p + "reserve1", int64_t(r.reserve1));
    champ(p + "reserve2", int64_t(r.reserve2));
    champ(p + "reserve3", int64_t(r.reserve3));
    champ(p + "reserve4", int64_t(r.reserve4));
}

// The switch has no default, which lets compilers warn about an unhandled enumerator. Any value
// not listed falls through to "damaged".
const char *genre(ErreurFichierDonnees::Genre g)
{
    switch (g) {
    case ErreurFichierDonnees::Version:
        return "unknown version";
    case ErreurFichierDonnees::Tronque:
        return "file ends early";
    case ErreurFichierDonnees::HorsLimites:
        return "value out of limits";
    case ErreurFichierDonnees::TropDeDates:
        return "more than 5 dates in a periodic-cost slot";
    case ErreurFichierDonnees::Image:
        return "unreadable vehicle picture";
    }
    return "damaged";
}

} // namespace

int main(int argc, char **argv)
{
    // Built before argc is tested, because the constructor takes argc by reference and may remove
    // options that Qt handles itself.
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: vkddump <file.vkd>\n";
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        err << file.fileName() << ": " << file.errorString() << '\n';
        return 2;
    }
    // Declared outside the try block so the printing code can use it. Reading completes before the
    // first line is printed, so a damaged file yields an error and exit code 2, not a partial
    // dump.
    ContenuFichierDonnees c;
    try {
        c = lireFichierDonnees(file.readAll());
    } catch (const ErreurFichierDonnees &e) {
        err << file.fileName() << ": " << genre(e.genre) << " at byte " << e.position;
        // The field name and value are added only when the error carries a name; otherwise the
        // message ends at the byte position.
        if (!e.champ.isEmpty())
            err << " (" << e.champ << " = " << e.valeur << ')';
        err << '\n';
        return 2;
    }

    champ(QStringLiteral("version"), c.version);
    dateChamp(QStringLiteral("GLDateCreationBase"), c.dateCreation);
    // The three password slots are indexed from 1; element 0 is not shown.
    for (int s = 1; s <= 3; ++s)
        champ(QStringLiteral("GLMotsDePasse[%1]").arg(s), formeMotDePasse(c.motsDePasse[s]));
    champ(QStringLiteral("GLDernierIdChamp"), int64_t(c.dernierIdChamp));
    champ(QStringLiteral("GLNbChamps"), int64_t(c.champs.size()));
    for (std::size_t i = 0; i < c.champs.size(); ++i) {
        const tChamp &ch = c.champs[i];
        // The vector starts at 0 but the printed number starts at 1: c.champs[0] appears as
        // champ[1].
        const QString p = QStringLiteral("champ[%1].").arg(i + 1);
        champ(p + "id", int64_t(ch.id));
        champ(p + "nom", ch.nom);
        champ(p + "type", int64_t(ch.type));
        // Starts at 0, unlike the loop in valeurs, so element 0 of this list is printed. An upper
        // bound of -1 prints nothing.
        for (int k = 0; k <= ch.valeurs.ubound(); ++k)
            champ(p + QStringLiteral("valeurs[%1]").arg(k), ch.valeurs[k]);
    }
    champ(QStringLiteral("GLDernierIdVehicule"), int64_t(c.dernierIdVehicule));
    champ(QStringLiteral("NombreVehicules"), int64_t(c.vehicules.size()));
    champ(QStringLiteral("GLIdVehiculeCourant"), int64_t(c.idVehiculeCourant));
    for (std::size_t i = 0; i < c.vehicules.size(); ++i)
        vehicule(static_cast<int>(i) + 1, c.vehicules[i]);
    champ(QStringLiteral("GLNbPleins"), int64_t(c.pleins.size()));
    // The index is passed without adding 1, as for repairs below; adding it would renumber every
    // record in the dump.
    for (std::size_t i = 0; i < c.pleins.size(); ++i)
        plein(static_cast<int>(i), c.pleins[i]);
    champ(QStringLiteral("GLNbReparations"), int64_t(c.reparations.size()));
    for (std::size_t i = 0; i < c.reparations.size(); ++i)
        reparation(static_cast<int>(i), c.reparations[i]);
    champ(QStringLiteral("NombreGroupes"), int64_t(c.groupes.size()));
    for (std::size_t g = 0; g < c.groupes.size(); ++g) {
        const QString p = QStringLiteral("groupe[%1].").arg(g + 1);
        champ(p + "nom", c.groupes[g].nom);
        // Stops at the first zero id: 4, 7, 0, 9 prints only 4 and 7. The bound is tested first so
        // that idVehicules is not read past NbMaxVehicules.
        for (int m = 1; m <= NbMaxVehicules && c.groupes[g].idVehicules[m] != 0; ++m)
            champ(p + QStringLiteral("idVehicules[%1]").arg(m), int64_t(c.groupes[g].idVehicules[m]));
    }
    champ(QStringLiteral("selection.mode"), int64_t(c.modeSelection));
    for (std::size_t i = 0; i < c.selection.size(); ++i)
        champ(QStringLiteral("selection[%1]").arg(i + 1), int64_t(c.selection[i]));
    // Text may still be buffered at this point; the destructor of the global stream writes it out
    // at normal program exit.
    return 0;
}
