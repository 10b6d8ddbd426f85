// The crude price and exchange rate of the fill-ups, from the price history.
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "platform/Cp1252.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "store/Fichier.h"
#include "store/Tables.h"

#include <QFile>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

struct PrixBaril
{
    OleDate date = 0;
    double prix = 0;
    double taux = 0;
};

std::optional<double> nombre(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double value = UserLocale::get().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A date as the user's locale writes it (a time may follow).
std::optional<OleDate> date(const QString &text)
{
    const QString t = text.trimmed();
    const QLocale locale = UserLocale::get();
    for (const QString &format :
         {locale.dateTimeFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::ShortFormat),
          QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime moment = locale.toDateTime(t, format);
        if (moment.isValid()) {
            // A two-digit year reads in the window the original used.
            QDate day = moment.date();
            if (format.count(QLatin1Char('y')) == 2 && day.year() < 1930)
                day = day.addYears(100);
            return Ole::fromDateTime(QDateTime(day, moment.time()));
        }
    }
    return std::nullopt;
}

// The lines of the file that give a date, a price and a rate; a line that
// does not is skipped (a price of 0 would spoil the means). A last line
// without a line break is read too.
std::vector<PrixBaril> litHistorique(const QString &path)
{
    std::vector<PrixBaril> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QString text = Cp1252::decode(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() != 3)
            continue;
        const auto d = date(fields[0]);
        const auto prix = nombre(fields[1]);
        const auto taux = nombre(fields[2]);
        if (d && prix && taux)
            entries.push_back({*d, *prix, *taux});
    }
    return entries;
}

} // namespace

void MajPrixBaril(bool overwrite)
{
    const std::vector<PrixBaril> entries = litHistorique(Paths::readableDataFile(QStringLiteral("Baril.csv")));
    int compteur = 0;
    for (int row = 0; row < GLNbPleins; ++row) {
        tPlein &p = GLLesPleins[row];
        if (p.prixBaril != 0 && p.tauxChange != 0 && !overwrite)
            continue;
        for (std::size_t h = 0; h < entries.size(); ++h) {
            const PrixBaril &e = entries[h];
            double prix, taux;
            if (e.date == p.datePlein) {
                prix = e.prix;
                taux = e.taux;
            } else if (h >= 1 && entries[h - 1].date < p.datePlein && e.date > p.datePlein) {
                prix = (entries[h - 1].prix + e.prix) / 2;
                taux = (entries[h - 1].taux + e.taux) / 2;
            } else {
                continue;
            }
            if (p.prixBaril == 0 || overwrite)
                p.prixBaril = static_cast<float>(prix);
            if (p.tauxChange == 0 || overwrite)
                p.tauxChange = static_cast<float>(taux);
            ++compteur;
            break;
        }
    }
    if (compteur > 0)
        BaseModifiee = -1;
    OrvMesgBox(Msg(777, QString::number(compteur), QString::number(GLNbPleins)), 64, QStringLiteral("Message"));
}
