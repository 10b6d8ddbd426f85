#pragma once

// The tab-separated text format: Windows-1252 text, one record per line
// ended by CR LF, no heading, each field followed by a TAB; numbers and
// dates in the user's regional form.

#include "platform/OleDate.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The lines of a file in order: line n of the file is element n - 1. A line
// ends at CR LF, LF or CR; a last line without a break counts.
QStringList lignesFichier(const QByteArray &contenu);

// The fields of a line: the texts between TABs; the text after the last TAB
// is a field only when it is not empty.
QStringList champsLigne(const QString &ligne);

// True when a line read as Windows-1252 was written in UTF-8: it holds
// characters beyond ASCII whose bytes read as UTF-8.
bool ligneUtf8(const QString &ligne);

// True for a control character (TAB, NUL, DEL...), which no name holds; the
// C1 controls too, which the bytes Windows-1252 leaves undefined read as.
inline bool estControle(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}
bool aDesControles(const QString &texte);

// A text of a file as it can be shown: a TAB as blanks, other control
// characters as "?", and cut with "..." beyond longueur characters.
QString texteAffichable(const QString &texte, int longueur);

// A name as a reference list looks it up and stores it: trimmed and cut to
// the 30 characters of its slot, so that a long name finds the entry it
// made; empty when it holds a control character.
QString nomReference(const QString &texte);

// A text made fit for one field: TAB and line breaks (CR LF as one) become a
// blank; trailing blanks go.
QString texteChamp(const QString &texte);

// The user's regional forms of numbers and dates, set up once for a whole
// file.
class FormeRegionale
{
public:
    FormeRegionale();

    // A number in the regional form, or with a decimal point; nothing for
    // another text, one with thousands separators or beyond the double range.
    std::optional<double> nombre(const QString &texte) const;
    // The same within the single-precision range.
    std::optional<float> simple(const QString &texte) const;
    // A date in the order of the regional short date, a time may follow
    // ("12/03/2018 14:05:30"); a two-digit year reads in 1930..2029. Any
    // separators, and the month as a number or by its name.
    std::optional<OleDate> date(const QString &texte) const;

    QString texte(double valeur) const;
    QString texte(float valeur) const;
    // The short date with its year whole, and the time when it is not midnight.
    QString texteDate(OleDate valeur) const;

private:
    struct PartiesDate
    {
        std::array<int, 3> nombres{};
        std::array<int, 3> chiffres{};
        int moisNomme = -1; // which of the three is a month's name
    };
    std::optional<PartiesDate> partiesDate(QStringView texte) const;
    // A plain decimal ("-12,5", "7"): read without the locale's parser,
    // which costs far more than the line it comes from; nothing otherwise.
    std::optional<double> nombreSimple(QStringView texte) const;

    QLocale m_locale;
    // The region's decimal point when it is one character, its digits ASCII
    // and its minus sign "-": what nombreSimple reads.
    QChar m_pointSimple;
    // The decimal point, read as well where the region writes a comma.
    QLocale m_pointDecimal = QLocale::c();
    QString m_formeDate;
    // Positions of day, month and year in the short date (0, 1, 2).
    int m_jour = 0;
    int m_mois = 1;
    int m_annee = 2;
    QHash<QString, int> m_nomsMois;
    QList<std::pair<QString, int>> m_moisChiffres;
    QStringList m_motsLitteraux;
};
