/*
 * Composes a vehicle's sheet as text lines and then prints them. The two stages are separate: the
 * line functions return a QStringList without touching the printer, and the print loop sends each
 * line on with its tabs and breaks. The main list is built from the vehicle's slot and takes in
 * the lines of the comment and of the periodic costs where there are some. Titles come partly from
 * the captions passed in and partly from numbered messages.
 */
#include "vehicles/FicheVehicule.h"

#include "core/GLDate.h"
#include "core/Translate.h"
#include "platform/Printer.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "store/Formats.h"
#include "store/Impression.h"
#include "store/dataBase.h"
#include "vehicles/Vehicules.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kSaut = QStringLiteral("\r\n");
constexpr double kGauche = 1000;
constexpr double kHautPage = 1000;
constexpr double kGaucheImage = 7000;

int32_t pourcentEntier(double percent)
{
    // In the default rounding mode halves go to the even neighbour: 12.5 gives 12 and 13.5 gives
    // 14.
    const double arrondi = std::nearbyint(percent);
    // Written as a negated range test so that NaN, which fails both comparisons, also throws. The
    // test must come before the cast, whose result is undefined outside the int32_t range.
    if (!(arrondi >= std::numeric_limits<int32_t>::min() && arrondi <= std::numeric_limits<int32_t>::max()))
        throw VbError(VbErr::kOverflow);
    return static_cast<int32_t>(arrondi);
}

QString nomMois(int month)
{
    // The month names are filled on first need; an empty name is the sign that GLInitMois has not
    // run yet.
    if (GLLesMois[month].nom.isEmpty())
        GLInitMois();
    return GLLesMois[month].nom;
}

} // namespace

QStringList LignesCommentaire(const QString &commentaire)
{
    QStringList lignes;
    // "a\r\nb" splits into "a" and "\nb", and the second piece loses its line feed below, giving
    // two indented lines.
    const QStringList pieces = commentaire.split(QLatin1Char('\r'));
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        QString piece = trimBlanks(pieces[k]);
        // Every piece after a carriage return starts with its line feed; an
        // empty piece has none to drop and prints as an empty indented line.
        if (k > 0)
            piece = piece.mid(1);
        const QString ligne = kTab + kTab + piece;
        // The two tabs count, so a piece of up to 83 characters stays on one line.
        if (ligne.size() <= kLargeurLigneCommentaire) {
            lignes << ligne;
            continue;
        }
        QString accumule;
        // The indent is part of the first word here, so only the later lines need it added again.
        // Each word is appended before the length is tested, so the word that passes the limit
        // stays on the line being closed.
        for (const QString &mot : ligne.split(QLatin1Char(' '))) {
            accumule += mot + QLatin1Char(' ');
            if (accumule.size() > kLargeurLigneCommentaire) {
                lignes << accumule;
                accumule = kTab + kTab;
            }
        }
        lignes << accumule;
    }
    return lignes;
}

QStringList LignesFraisPeriodiques(int16_t slot)
{
    QStringList lignes;
    const QString t3 = kTab + kTab + kTab;
    for (const tEntretienVehicule &f : GLLesVehicules[slot].frais) {
        // Positions without a cost id are skipped, not taken as the end of the list.
        if (f.idEntretien <= 0)
            continue;
        lignes << kTab + kTab + GLLesEntretiens[IndexEntretienId(f.idEntretien)].libelle.trimmed() + QLatin1Char(':');
        if (f.declencheurKm != 0) {
            const QString unite = QLatin1Char(' ') + Msg(519);
            // The alarm is worked out from the start, the period and the rounded percentage, not
            // read from the record. An alarm percentage out of range therefore throws here.
            const int32_t alarme = alarme_kilometre(f.debutKm, f.periodeKm, pourcentEntier(f.alarmeKm));
            lignes << t3 + Msg(370) + QString::number(f.periodeKm) + unite;
            lignes << t3 + Msg(371) + QString::number(f.debutKm) + unite;
            lignes << t3 + Msg(372) + QString::number(alarme) + unite;
        }
        // A cost can have a distance trigger, a date trigger or both; without the date trigger
        // nothing more is printed for it.
        if (f.declencheurDate == 0)
            continue;
        // The period is held as a time of day: seconds the years, minutes the months.
        const QTime periode = Ole::toTime(f.periodeDate);
        // A time of 00:06:02 means 2 years and 6 months, printed as "02" and "06" with their unit
        // messages and a joining message between them.
        const int annees = periode.second();
        const int mois = periode.minute();
        QString texte;
        if (annees > 0)
            texte = QStringLiteral("%1").arg(annees, 2, 10, QLatin1Char('0')) + Msg(373);
        if (mois > 0) {
            if (!texte.isEmpty())
                texte += Msg(293) + QLatin1Char(' ');
            texte += QStringLiteral("%1").arg(mois, 2, 10, QLatin1Char('0')) + Msg(86);
        }
        // With neither years nor months there is no period, start or alarm line, but the specific
        // dates below are still listed.
        if (!texte.isEmpty()) {
            const QDate debut = Ole::toDate(f.debutDate);
            const OleDate alarme =
                dateAlarmeFrais(f.debutDate, static_cast<int16_t>(annees), static_cast<int16_t>(mois),
                                pourcentEntier(f.alarmeDate), f.finDeMois != 0);
            lignes << t3 + Msg(370) + texte;
            lignes << t3 + Msg(374) + nomMois(debut.month()) + QLatin1Char(' ') +
                          QStringLiteral("%1").arg(debut.year(), 4, 10, QLatin1Char('0'));
            lignes << t3 + Msg(375) + GLFormatDate(alarme);
        }
        // The heading waits for the first date that is not 0, so a list of empty dates prints no
        // heading.
        bool premiere = true;
        for (const OleDate date : f.datesSpecifiques) {
            if (date == 0)
                continue;
            if (premiere)
                lignes << t3 + QStringLiteral("Dates spécifiques:");
            premiere = false;
            lignes << t3 + kTab + texteDate(date);
        }
    }
    return lignes;
}

QStringList LignesFicheVehicule(int16_t slot, const LibellesFiche &l)
{
    const tVehicule &v = GLLesVehicules[slot];
    const QString masque = FormatNombre(v.id, -1);
    QStringList lignes;
    lignes << Msg(6) + QStringLiteral(": ") + v.nom.trimmed();
    lignes << kTab + Msg(363) + v.immatriculation.trimmed();
    lignes << kTab + l.Frame2 + QStringLiteral(": ") + (v.compteurDistance != 0 ? l.optDistance : l.opthoraire);
    lignes << kTab + l.Label5 + QStringLiteral(": ") + VbFormat::format(v.kmAcquisition, masque);
    // A vehicle without fuel gets a single line in place of the fuel, starting odometer, tank and
    // consumption lines.
    if (v.sansCarburant != 0) {
        lignes << kTab + Msg(6) + QStringLiteral(": ") + l.chkSansCarburant;
    } else {
        const int16_t carburant = IndexCarburantId(v.idCarburant);
        // An index of 0 or less means no fuel was found for the id, and a message takes the name's
        // place.
        const QString nom = carburant > 0 ? GLLesCarburants[carburant].nom.trimmed() : Msg(156);
        const QString blanc = QStringLiteral(" ");
        lignes << kTab + l.lblCarburant + blanc + nom;
        lignes << kTab + l.lblKilometrage + blanc + VbFormat::format(v.kilometrage, masque);
        lignes << kTab + l.Label1 + blanc + texteSingle(v.prixPleinDepart);
        lignes << kTab + l.Label3 + blanc + texteSingle(v.volumePrincipal);
        if (v.volumeSecond > 0)
            lignes << kTab + l.Label4 + blanc + texteSingle(v.volumeSecond);
        lignes << kTab + l.lblConsoMin + blanc + texteSingle(v.consommationMin);
        lignes << kTab + l.lblConsoMax + blanc + texteSingle(v.consommationMax);
    }
    lignes << kTab + l.lblService + QLatin1Char(' ') + texteDate(v.dateService);
    lignes << kTab + l.lblDate + QLatin1Char(' ') + texteDate(v.dateAchat);
    lignes << kTab + l.lblAchat + QLatin1Char(' ') + texteSingle(v.prixAchat);
    // The sale price decides for both sale lines: at 0 the sale date is left out as well.
    if (v.prixVente > 0) {
        lignes << kTab + l.Label2 + QLatin1Char(' ') + texteDate(v.dateVente);
        lignes << kTab + l.lblVente + QLatin1Char(' ') + texteSingle(v.prixVente);
    }
    if (!v.commentaire.isBlank()) {
        lignes << kSaut + kTab + kTab + l.Label7;
        lignes << LignesCommentaire(v.commentaire.value());
    }
    // Position 1 decides for the whole schedule, so the costs must be filled from position 1 for
    // any to appear.
    if (v.frais[1].idEntretien > 0) {
        lignes << kSaut + kTab + kTab + Msg(369);
        lignes << LignesFraisPeriodiques(slot);
    }
    return lignes;
}

void ImprimeFichesVehicules(const QStringList &choisis, const LibellesFiche &libelles, Printer &p)
{
    // Set before the page is measured, since the orientation changes the height that bas is
    // computed from.
    p.setOrientation(Printer::kPortrait);
    const double bas = p.ScaleTop() + p.ScaleHeight() - 1440;
    p.Print();
    QCoreApplication::processEvents();
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        const tVehicule &v = GLLesVehicules[slot];
        // Vehicles are matched by display text, so two slots with the same text are both printed.
        if (v.nom.isBlank() || !choisis.contains(libelleVehicule(slot)))
            continue;
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(10);
        // Each sheet restarts at the top; the picture is placed at this height, to the right of
        // the text, before the first line.
        p.setCurrentY(kHautPage);
        if (v.aImage != 0 && !v.image.isNull())
            p.PaintPicture(v.image, kGaucheImage, p.CurrentY());
        for (const QString &ligne : LignesFicheVehicule(static_cast<int16_t>(slot), libelles)) {
            // The left margin is set again for each line, while the vertical position carries on
            // from the line before.
            p.setCurrentX(kGauche);
            printLigne(static_cast<float>(bas), ligne, p);
        }
        // Starts again at 0 for each vehicle, so page counting does not run on from one sheet to
        // the next.
        int16_t page = 0;
        printBasPage(static_cast<float>(kGauche), static_cast<float>(bas), page, 0, p);
        p.NewPage();
    }
    p.EndDoc();
}
