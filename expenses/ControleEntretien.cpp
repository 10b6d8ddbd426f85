// The due check of periodic costs: rows to do and to come, and the bookings.
#include "expenses/ControleEntretien.h"

#include "core/Settings.h"
#include "core/Translate.h"
#include "expenses/Entretiens.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"
#include "store/Impression.h"
#include "store/dataBase.h"

#include <QCollator>
#include <QTime>

#include <cmath>

// Bookings the callback turned down stay in reservations but are not counted, so this can be lower
// than the size of that list.
int ResultatControle::comptabilises() const
{
    int n = 0;
    for (const Reservation &r : reservations)
        n += r.stockee ? 1 : 0;
    return n;
}

namespace {

QString dateCourte(OleDate date)
{
    return UserLocale::get().toString(Ole::toDate(date), QLocale::ShortFormat);
}

// An unknown id gives an empty text, so callers can put the result in a column without a test of
// their own.
QString nomSorte(int16_t id)
{
    const int16_t sorte = IndexEntretienId(id);
    return sorte > 0 ? GLLesEntretiens[sorte].libelle.trimmed() : QString();
}

// Fills what the four kinds of row share. Columns 1 and 2 are more than display: RecupereParametre
// finds the vehicle and the kind again from these two texts. The other columns, the keys and
// aFaire are left to the caller.
LigneControle ligneDe(int v, const tEntretienVehicule &f, GenreLigne genre)
{
    LigneControle l;
    l.genre = genre;
    l.idVehicule = GLLesVehicules[v].id;
    l.idEntretien = f.idEntretien;
    l.colonnes[1] = libelleVehicule(v);
    l.colonnes[2] = nomSorte(f.idEntretien);
    return l;
}

// Runs the trigger checks of one vehicle after another and collects their rows in the result it
// was given. It holds references to the callback and to the result, so both must outlive it.
class Controle
{
public:
    Controle(OleDate aujourdhui, const Comptabilisation &comptabilise, ResultatControle &r)
        : m_aujourdhui(aujourdhui), m_comptabilise(comptabilise), m_r(r)
    {
    }

    void vehicule(int v)
    {
        // Read once per vehicle, before any booking, so that its slots are all judged against the
        // same reading.
        const double courant = compteurActuel(v);
        for (int j = 1; j <= kNbFraisVehicule; ++j) {
            const tEntretienVehicule &f = GLLesVehicules[v].frais[j];
            if (f.idEntretien == 0 || IndexEntretienId(f.idEntretien) < 1)
                continue;
            // A slot the arithmetic cannot handle is reported and skipped;
            // the check of the others goes on.
            try {
                distance(v, f, courant);
                // Bookings run inside this call and the next and may change the slot. Both
                // therefore take its index and read it themselves.
                temps(v, j);
                datesSpecifiques(v, j);
                // Fetched again by index, so the row shows the slot as the bookings above left it.
                dependant(v, GLLesVehicules[v].frais[j]);
            } catch (const std::exception &) {
                // Rows added before the failure stay in the result, so a slot named here can still
                // have some of its rows in the lists.
                m_r.slotsEnErreur << libelleVehicule(v) + QStringLiteral(": ") + nomSorte(f.idEntretien);
            }
        }
    }

private:
    void ajoute(LigneControle l)
    {
        m_r.fraisAFaire = m_r.fraisAFaire || l.aFaire;
        m_r.lignes.push_back(std::move(l));
    }

    // Books a row only when it is due, a callback was given and automatique is exactly 1, the
    // value EcritEntretien writes. If the vehicle or the kind cannot be found again, nothing is
    // recorded; otherwise the request is recorded even when the callback answers false.
    bool reserve(const LigneControle &l, const tEntretienVehicule &f)
    {
        if (!l.aFaire || !m_comptabilise || f.automatique != 1)
            return false;
        const std::optional<ParametreFrais> p = RecupereParametre(l);
        if (!p)
            return false;
        Reservation res{*p, m_comptabilise(*p)};
        m_r.reservations.push_back(res);
        return res.stockee;
    }

    // Adds the row of a meter reading. It does not go through reserve, so a distance cost is
    // listed but not booked here, whatever automatique holds.
    void distance(int v, const tEntretienVehicule &f, double courant)
    {
        if (f.declencheurKm == 0)
            return;
        // 64 bits: a start near the top of the 32-bit range still has a due reading.
        const int64_t alarme =
            f.debutKm +
            static_cast<int64_t>(std::nearbyint(static_cast<double>(f.periodeKm) * std::nearbyint(f.alarmeKm) / 100.0));
        const int64_t echeance = static_cast<int64_t>(f.debutKm) + f.periodeKm;
        LigneControle l = ligneDe(v, f, GenreLigne::Distance);
        // The row counts as to do from the alarm reading on, not from the due reading: in the
        // example above, from 63500.
        l.aFaire = courant >= static_cast<double>(alarme);
        // The prefix does more than label the row: cle() splits it off so that the two meter types
        // sort apart, and lignesImprimees prints only the "K " rows.
        l.colonnes[0] = (GLLesVehicules[v].compteurDistance != 0 ? QStringLiteral("K ") : QStringLiteral("H ")) +
                        QString::number(echeance);
        l.cle = l.colonnes[0];
        l.colonnes[3] = QString::number(alarme);
        l.cle4 = l.colonnes[3];
        l.colonnes[4] = VbFormat::str(courant);
        l.colonnes[5] = VbFormat::str(f.montant);
        ajoute(std::move(l));
    }

    void temps(int v, int j)
    {
        const tEntretienVehicule &f = GLLesVehicules[v].frais[j];
        // A zero period means no recurring date. The slot may still hold specific dates, which
        // datesSpecifiques handles.
        if (f.declencheurDate == 0 || f.periodeDate == 0)
            return;
        // The period is stored as a time of day, with months as minutes and years as seconds. Two
        // years and six months is 00:06:02, so second() gives 2 and minute() gives 6.
        const QTime t = Ole::toTime(f.periodeDate);
        const auto annees = static_cast<int16_t>(t.second());
        const auto mois = static_cast<int16_t>(t.minute());
        const OleDate alarme = dateAlarmeFrais(f.debutDate, annees, mois,
                                               static_cast<int32_t>(std::nearbyint(f.alarmeDate)), f.finDeMois != 0);
        // The full 100 percent of the period gives the due date, where the alarm above uses the
        // slot's own percentage.
        const OleDate echeance = DateAlarme(f.debutDate, annees, mois, 100);
        LigneControle l = ligneDe(v, f, GenreLigne::Temps);
        // The time of day is dropped, as calcul does for today, so the row becomes due on the
        // alarm day itself and not at some hour of it.
        l.aFaire = m_aujourdhui >= Ole::datePart(alarme);
        l.colonnes[0] = QStringLiteral("D ") + Ole::toDate(echeance).toString(QStringLiteral("dd/MM/yyyy"));
        l.cle = QStringLiteral("D ") + cleDate(echeance);
        l.colonnes[3] = dateCourte(alarme);
        l.cle4 = cleDate(alarme);
        l.colonnes[5] = VbFormat::str(f.montant);
        // Copied before the booking, because f refers to the live slot that the callback may
        // rewrite. The row is not moved into ajoute, since reserve still reads it.
        const tEntretienVehicule copie = f;
        ajoute(l);
        reserve(l, copie);
    }

    void datesSpecifiques(int v, int j)
    {
        // A booking removes its date and moves the later ones forward: the
        // same position is looked at again, but only when the dates did
        // change, and never more often than there are dates.
        int tours = 0;
        for (int k = 1; k <= kNbDatesSpecifiques; ++k) {
            // A copy, not a reference: the test after the booking compares these dates with the
            // ones then in the slot.
            const tEntretienVehicule f = GLLesVehicules[v].frais[j];
            const OleDate date = f.datesSpecifiques[k];
            // An empty position is skipped and does not end the search, so dates after a gap are
            // still found.
            if (date == 0)
                continue;
            LigneControle l = ligneDe(v, f, GenreLigne::DateSpecifique);
            // Kept in the row so that RecupereParametre can tell the booking which of the dates it
            // is for.
            l.date = Ole::datePart(date);
            l.aFaire = l.date <= m_aujourdhui;
            l.colonnes[0] = QStringLiteral("DS ") + dateCourte(date);
            l.cle = QStringLiteral("DS ") + cleDate(date);
            l.colonnes[3] = dateCourte(date);
            l.cle4 = cleDate(date);
            l.colonnes[5] = VbFormat::str(f.montant);
            ajoute(l);
            const bool stockee = reserve(l, f);
            // With two due dates in positions 1 and 2, booking the first moves the second to
            // position 1. Stepping k back makes the loop read position 1 again, where going on to
            // 2 would miss that date.
            if (stockee && GLLesVehicules[v].frais[j].datesSpecifiques != f.datesSpecifiques &&
                ++tours <= kNbDatesSpecifiques)
                --k;
        }
    }

    // Lists a cost that follows another one. aFaire stays false, so such a row goes with the costs
    // to come and is not booked.
    void dependant(int v, const tEntretienVehicule &f)
    {
        if (f.dependant == 0 || f.occurrencesRestantes == 0)
            return;
        LigneControle l = ligneDe(v, f, GenreLigne::Dependant);
        if (IndexEntretienId(f.idEntretienParent) > 0) {
            l.colonnes[0] = nomSorte(f.idEntretienParent);
            l.cle = l.colonnes[0];
            l.colonnes[3] = QString::number(f.occurrences);
            l.colonnes[4] = QString::number(f.occurrencesRestantes);
        } else {
            // With the parent kind unknown the row is still added but shows nothing: the vehicle
            // and kind texts set by ligneDe are cleared too.
            for (QString &c : l.colonnes)
                c.clear();
        }
        ajoute(std::move(l));
    }

    OleDate m_aujourdhui;
    const Comptabilisation &m_comptabilise;
    ResultatControle &m_r;
};

} // namespace

// Walks the vehicle table and lets Controle fill the result. Without a callback it only lists;
// with one, the tables can change during the walk.
ResultatControle calcul(const QString &choixVehicule, OleDate aujourdhui, const Comptabilisation &comptabilise)
{
    ResultatControle r;
    Controle controle(Ole::datePart(aujourdhui), comptabilise, r);
    for (int v = 1; v <= NbMaxVehicules; ++v) {
        const tVehicule &vehicule = GLLesVehicules[v];
        // Tested before the choice, so a vehicle with a sale price is left out even when
        // choixVehicule names it.
        if (vehicule.nom.isBlank() || vehicule.prixVente != 0)
            continue;
        if (choixVehicule != GLLibelleTousVehicules && choixVehicule != libelleVehicule(v))
            continue;
        controle.vehicule(v);
    }
    return r;
}

// Works from the texts of columns 1 and 2, not from the ids in the row, so those two columns must
// stay as ligneDe wrote them.
std::optional<ParametreFrais> RecupereParametre(const LigneControle &ligne)
{
    const int16_t v = IndexVehiculeNomImmat(ligne.colonnes[1]);
    if (v < 1 || GLLesVehicules[v].id <= 0)
        return std::nullopt;
    const int16_t sorte = IndexEntretien(ligne.colonnes[2]);
    if (sorte < 1 || GLLesEntretiens[sorte].id <= 0)
        return std::nullopt;
    ParametreFrais p;
    p.idVehicule = GLLesVehicules[v].id;
    p.idEntretien = GLLesEntretiens[sorte].id;
    // For the other kinds dateSpecifique keeps its default.
    if (ligne.genre == GenreLigne::DateSpecifique)
        p.dateSpecifique = ligne.date;
    return p;
}

namespace {

// A key as a number when it is one after its kind prefix ("K ", "D ", "DS ").
struct Cle
{
    QString prefixe;
    bool nombre = false;
    double valeur = 0;
    QString texte;
};

Cle cle(const LigneControle &l, int colonne)
{
    Cle c;
    // Columns 0 and 3 have their own keys because their dates are shown day first, an order that
    // does not sort by time. The other columns sort by the text shown.
    QString t = colonne == 0 ? l.cle : colonne == 3 ? l.cle4 : l.colonnes[colonne];
    c.texte = t;
    const qsizetype blanc = t.indexOf(QLatin1Char(' '));
    // "DS 20240315" splits into the prefix "DS" and the number 20240315. Dependent rows are left
    // whole, since their key is the parent's name and a space in it separates no prefix.
    if (colonne == 0 && blanc > 0 && l.genre != GenreLigne::Dependant) {
        c.prefixe = t.left(blanc);
        t = t.mid(blanc + 1);
    }
    bool ok = false;
    // The form with a decimal point is tried first, and the user's own number format only if that
    // fails.
    c.valeur = t.toDouble(&ok);
    if (!ok)
        c.valeur = UserLocale::get().toDouble(t, &ok);
    c.nombre = ok;
    return c;
}

} // namespace

// Compares prefix, then numbers before texts, then value, then text. "K 9000" comes before "K
// 10000" because 9000 is less than 10000, where plain text order would reverse them. Rows with
// equal keys give false both ways round.
bool avantDansColonne(const LigneControle &a, const LigneControle &b, int colonne)
{
    const Cle ca = cle(a, colonne);
    const Cle cb = cle(b, colonne);
    if (ca.prefixe != cb.prefixe)
        return ca.prefixe < cb.prefixe;
    if (ca.nombre != cb.nombre)
        return ca.nombre;
    if (ca.nombre && ca.valeur != cb.valeur)
        return ca.valeur < cb.valeur;
    QCollator collator(UserLocale::get());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(ca.texte, cb.texte) < 0;
}

QStringList lignesImprimees(const LigneControle &l, const QString &monnaie)
{
    const QString tab = QStringLiteral("\t");
    const QString sorte =
        tab + l.colonnes[2] + QStringLiteral(" (") + l.colonnes[5] + QLatin1Char(' ') + monnaie + QLatin1Char(')');
    const QString vehicule = l.colonnes[1] + QLatin1Char(':');
    switch (l.genre) {
    case GenreLigne::Temps:
        // mid(2) drops the "D " prefix; the specific-date case below drops the three characters of
        // "DS ".
        return {Msg(46, l.colonnes[0].mid(2)) + vehicule, sorte + Msg(48) + l.colonnes[3]};
    case GenreLigne::DateSpecifique:
        return {Msg(763, l.colonnes[0].mid(3)) + vehicule, sorte};
    case GenreLigne::Distance:
        if (!l.colonnes[0].startsWith(QStringLiteral("K ")))
            return {};
        return {Msg(49, l.colonnes[0].mid(2)) + vehicule, sorte + Msg(51, l.colonnes[3]),
                tab + Msg(53) + l.colonnes[4]};
    case GenreLigne::Dependant:
        break;
    }
    return {};
}

void ImprimeControle(Printer &p, const std::vector<const LigneControle *> &aFaire,
                     const std::vector<const LigneControle *> &futurs, const QString &monnaie)
{
    constexpr float kGauche = 1000;
    p.setOrientation(Printer::kPortrait);
    // The lowest position a line may take, handed to printLigne with every line of the lists.
    const auto bas = static_cast<float>(p.ScaleHeight() + p.ScaleTop() - 1440);
    p.setFontSize(10);
    p.Print();
    p.setCurrentX(kGauche);
    p.setCurrentY(kGauche);
    // Prints a heading in its own colour, then sets the colour back to 0 so that the rows below do
    // not inherit it. parLigne sends it through printLigne with the bottom limit, which the second
    // heading needs because the first list can be any length.
    const auto tete = [&](int message, bool parLigne) {
        p.setForeColor(255);
        p.setCurrentX(kGauche);
        if (parLigne)
            printLigne(bas, Msg(message), p);
        else
            p.Print(Msg(message));
        p.Print();
        p.setForeColor(0);
    };
    const auto liste = [&](const std::vector<const LigneControle *> &lignes) {
        if (lignes.empty()) {
            p.setCurrentX(kGauche);
            printLigne(bas, Msg(54), p);
        }
        for (const LigneControle *l : lignes)
            for (const QString &texte : lignesImprimees(*l, monnaie)) {
                p.setCurrentX(kGauche);
                printLigne(bas, texte, p);
            }
    };
    tete(45, false);
    liste(aFaire);
    p.Print();
    tete(55, true);
    liste(futurs);
    int16_t page = 0;
    // The page foot must be printed before EndDoc closes the document.
    printBasPage(kGauche, bas, page, 0, p);
    p.EndDoc();
}
