/*
 * Turns the bytes of a tab-separated file into lines, fields and typed values, and turns values
 * back into text. lignesFichier decodes and cuts the whole file, champsLigne cuts one line, and
 * FormeRegionale reads a field as a number or a date. Its constructor gathers what the readers and
 * writers share: the decimal signs, the order of day, month and year, and the month names. After
 * that its methods are const and change nothing. Text that cannot be read as a value comes back as
 * an empty optional, so a caller must test before using it.
 */
#include "importexport/TexteTabule.h"

#include "platform/Cp1252.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

QStringList lignesFichier(const QByteArray &contenu)
{
    const QString texte = Cp1252::decode(contenu);
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lignes << texte.mid(debut, i - debut);
        // The LF of a CR LF pair is stepped over here, or it would end an empty line of its own.
        // Empty lines are otherwise kept: "a", CR LF, CR LF, "b" gives three elements, so line
        // numbers hold.
        if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < n)
        lignes << texte.mid(debut);
    return lignes;
}

QStringList champsLigne(const QString &ligne)
{
    // split gives at least one element, so last() is valid even on an empty line, which ends as an
    // empty list. One empty text at most is dropped: "a", TAB, TAB keeps "a" and an empty field.
    QStringList champs = ligne.split(u'\t');
    if (champs.last().isEmpty())
        champs.removeLast();
    return champs;
}

bool ligneUtf8(const QString &ligne)
{
    // ASCII reads the same in both encodings and proves nothing, hence false. Otherwise the line
    // is encoded back to its bytes: "é" written in UTF-8 is C3 A9, which is valid UTF-8, while in
    // Windows-1252 it is the lone byte E9, which is not.
    const bool ascii = std::all_of(ligne.cbegin(), ligne.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return !ascii && Cp1252::encode(ligne).isValidUtf8();
}

QString texteAffichable(const QString &texte, int longueur)
{
    // The cut comes before the TABs widen, so the result can exceed longueur by the dots and by
    // three characters for each TAB kept.
    QString court = texte.size() > longueur ? texte.left(longueur) + QStringLiteral("...") : texte;
    court.replace(u'\t', QStringLiteral("    "));
    for (QChar &c : court) {
        if (estControle(c))
            c = u'?';
    }
    return court;
}

QString nomReference(const QString &texte)
{
    const QString nom = texte.trimmed().left(30).trimmed();
    return aDesControles(nom) ? QString() : nom;
}

bool aDesControles(const QString &texte)
{
    return std::any_of(texte.cbegin(), texte.cend(), estControle);
}

QString texteChamp(const QString &texte)
{
    QString t = texte;
    // The pair goes first, or the loop would make two blanks of it.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : t) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    qsizetype fin = t.size();
    while (fin > 0 && t[fin - 1] == u' ')
        --fin;
    t.truncate(fin);
    return t;
}

// ---------------------------------------------------------------------------

namespace {

// The value of a decimal digit of any script (the region may write its own).
int chiffre(QChar c)
{
    return c.category() == QChar::Number_DecimalDigit ? c.digitValue() : -1;
}

// A word of letters, without case or a trailing abbreviation dot.
QString motCle(QString mot)
{
    while (mot.endsWith(u'.'))
        mot.chop(1);
    return mot.toCaseFolded();
}

// The words a date pattern writes as they stand: quoted ones ("d 'de' MMMM")
// and the region's own letters ("yyyy年M月d日"); Latin letters are fields.
QStringList motsLitteraux(const QString &forme)
{
    QStringList mots;
    // Cutting at the quotes puts the quoted texts at the odd indexes: "d 'de' MMMM" gives "d ",
    // "de" and " MMMM".
    const QStringList parts = forme.split(u'\'');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool cite = i % 2 == 1;
        QString mot;
        for (const QChar c : parts[i] + u' ') {
            if (c.isLetter() && (cite || c.unicode() >= 0x80)) {
                mot += c;
            } else if (!mot.isEmpty()) {
                mots << motCle(mot);
                mot.clear();
            }
        }
    }
    return mots;
}

// "14:05" or "14:05:30", in seconds of the day.
std::optional<int> heure(QStringView texte)
{
    const auto parts = texte.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Seconds left out stay 0; 14:05:30 gives 14 * 3600 + 5 * 60 + 30 = 50730.
    std::array<int, 3> valeurs = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        if (parts[i].isEmpty() || parts[i].size() > 2)
            return std::nullopt;
        valeurs[i] = parts[i].toInt(&ok);
        if (!ok || valeurs[i] < 0)
            return std::nullopt;
    }
    if (valeurs[0] > 23 || valeurs[1] > 59 || valeurs[2] > 59)
        return std::nullopt;
    return valeurs[0] * 3600 + valeurs[1] * 60 + valeurs[2];
}

// n in decimal, with zeros before it up to largeur characters, appended in
// place: an export writes a date per line.
void ajouteNombre(QString &t, int n, int largeur)
{
    if (n < 0) {
        t += QString::number(n).rightJustified(largeur, u'0');
        return;
    }
    std::array<char, 12> chiffres{};
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), n).ptr;
    const auto longueur = static_cast<int>(fin - chiffres.data());
    for (int i = longueur; i < largeur; ++i)
        t += u'0';
    t += QLatin1String(chiffres.data(), longueur);
}

} // namespace

FormeRegionale::FormeRegionale() : m_locale(UserLocale::get())
{
    // "1,234" must not read as 1234 where "," groups thousands.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    m_pointDecimal.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString point = m_locale.decimalPoint();
    // nombreSimple copies characters straight to ASCII, which needs these conditions. When one
    // fails, m_pointSimple stays null and that reader declines every text.
    if (point.size() == 1 && m_locale.zeroDigit() == QStringLiteral("0") &&
        m_locale.negativeSign() == QStringLiteral("-") && point != m_locale.groupSeparator())
        m_pointSimple = point.front();
    m_formeDate = m_locale.dateFormat(QLocale::ShortFormat);
    if (!m_formeDate.contains(QStringLiteral("yyyy")))
        m_formeDate.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const qsizetype j = m_formeDate.indexOf(u'd');
    const qsizetype m = m_formeDate.indexOf(u'M');
    const qsizetype a = m_formeDate.indexOf(u'y');
    if (j >= 0 && m >= 0 && a >= 0) {
        // Each position counts the fields that stand before it: "yyyy-MM-dd" gives day 2, month 1,
        // year 0. A pattern lacking a field keeps the defaults.
        m_jour = (j > m) + (j > a);
        m_mois = (m > j) + (m > a);
        m_annee = (a > j) + (a > m);
    }
    for (int mois = 1; mois <= 12; ++mois) {
        // Not the narrow names: one letter names several months.
        for (const QLocale::FormatType forme : {QLocale::LongFormat, QLocale::ShortFormat}) {
            for (const QString &nom : {m_locale.monthName(mois, forme), m_locale.standaloneMonthName(mois, forme)}) {
                if (chiffre(nom.front()) >= 0)
                    m_moisChiffres.append({motCle(nom), mois}); // "1월", "1月"
                else
                    m_nomsMois.insert(motCle(nom), mois);
            }
        }
    }
    // The longest first: "11月" before "1月".
    std::sort(m_moisChiffres.begin(), m_moisChiffres.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    m_motsLitteraux = motsLitteraux(m_formeDate) + motsLitteraux(m_locale.dateFormat(QLocale::LongFormat));
}

std::optional<double> FormeRegionale::nombreSimple(QStringView texte) const
{
    // Forty characters fit the 48-byte buffer below, so the loop needs no bound check.
    if (m_pointSimple.isNull() || texte.isEmpty() || texte.size() > 40)
        return std::nullopt;
    std::array<char, 48> ascii{};
    std::size_t n = 0;
    bool point = false;
    bool chiffre = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c >= u'0' && c <= u'9') {
            ascii[n++] = static_cast<char>(c.unicode());
            chiffre = true;
        } else if (c == u'-' && i == 0) {
            ascii[n++] = '-';
        } else if ((c == m_pointSimple || c == u'.') && !point && chiffre && i + 1 < texte.size()) {
            // Either decimal mark becomes the point that from_chars expects, so "12,5" and "12.5"
            // both give 12.5 where the region writes a comma. A mark needs a digit before it and a
            // character after it: ",5" and "5," are declined here and left to the locale's reader.
            ascii[n++] = '.';
            point = true;
            chiffre = false;
        } else {
            return std::nullopt;
        }
    }
    if (!chiffre)
        return std::nullopt;
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(ascii.data(), ascii.data() + n, valeur);
    if (erreur != std::errc{} || fin != ascii.data() + n)
        return std::nullopt;
    return valeur;
}

std::optional<double> FormeRegionale::nombre(const QString &texte) const
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Both readers round to the nearest double: the same value.
    if (const auto simple = nombreSimple(t))
        return std::isfinite(*simple) ? simple : std::nullopt;
    bool ok = false;
    double valeur = m_locale.toDouble(t, &ok);
    if (!ok)
        valeur = m_pointDecimal.toDouble(t, &ok);
    if (!ok || !std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

std::optional<float> FormeRegionale::simple(const QString &texte) const
{
    const auto valeur = nombre(texte);
    // The range is tested on the double, because converting a value no float can hold is
    // undefined.
    if (!valeur || std::fabs(*valeur) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*valeur);
}

std::optional<FormeRegionale::PartiesDate> FormeRegionale::partiesDate(QStringView texte) const
{
    // Numbers and a month's name between any separators: blanks, dots with
    // blanks ("2026. 01. 17."), or the words the region's pattern holds.
    PartiesDate parties;
    int mot = 0;
    const auto mois = [&](int valeur) {
        if (mot > 2 || parties.moisNomme >= 0)
            return false;
        parties.moisNomme = mot;
        parties.nombres[mot] = valeur;
        parties.chiffres[mot++] = 2;
        return true;
    };
    for (qsizetype i = 0; i < texte.size();) {
        qsizetype fin = i;
        // These names are tried before numbers, or the digits of "11月" would be read as a plain
        // 11.
        const auto chiffres = std::find_if(m_moisChiffres.cbegin(), m_moisChiffres.cend(), [&](const auto &nom) {
            return texte.mid(i).startsWith(nom.first, Qt::CaseInsensitive);
        });
        if (chiffres != m_moisChiffres.cend()) {
            if (!mois(chiffres->second))
                return std::nullopt;
            fin = i + chiffres->first.size();
        } else if (chiffre(texte[i]) >= 0) {
            int valeur = 0;
            // The loop may take a fifth digit so that the test below can see a number is too long:
            // "20260117" stops at five and is refused.
            while (fin < texte.size() && chiffre(texte[fin]) >= 0 && fin - i <= 4)
                valeur = valeur * 10 + chiffre(texte[fin++]);
            if (mot > 2 || fin - i > 4)
                return std::nullopt;
            parties.nombres[mot] = valeur;
            // The digit count is kept because "26" gets a century in date and "0026" does not.
            parties.chiffres[mot++] = static_cast<int>(fin - i);
        } else if (texte[i].isLetter()) {
            while (fin < texte.size() && (texte[fin].isLetter() || texte[fin] == u'.'))
                ++fin;
            const QString cle = motCle(texte.mid(i, fin - i).toString());
            const auto nom = m_nomsMois.constFind(cle);
            if (nom != m_nomsMois.cend()) {
                if (!mois(*nom))
                    return std::nullopt;
            } else if (!m_motsLitteraux.contains(cle)) {
                return std::nullopt;
            }
        } else {
            fin = i + 1;
        }
        i = fin;
    }
    if (mot != 3)
        return std::nullopt;
    return parties;
}

std::optional<OleDate> FormeRegionale::date(const QString &texte) const
{
    const QString t = texte.trimmed();
    // A time, when there is one, is the last word and holds ":".
    qsizetype finJour = t.size();
    int secondes = 0;
    const qsizetype deuxPoints = t.indexOf(u':');
    if (deuxPoints >= 0) {
        // The last blank before the first ":" divides the two: in "12/03/2018 14:05:30" it is at
        // 10. A time with no day before it is refused.
        finJour = t.lastIndexOf(u' ', deuxPoints);
        if (finJour < 0)
            return std::nullopt;
        const auto h = heure(QStringView(t).mid(finJour + 1).trimmed());
        if (!h)
            return std::nullopt;
        secondes = *h;
    }
    const auto parties = partiesDate(QStringView(t).left(finJour));
    if (!parties)
        return std::nullopt;
    // With the month named, the two numbers are the day and the year in the
    // order the region writes them.
    std::array<int, 3> ordre = {m_jour, m_mois, m_annee};
    if (parties->moisNomme >= 0) {
        // autres holds the places of the two numbers in reading order. "January 17, 2026" has the
        // month at 0, so autres is {1, 2}, and where the day comes before the year ordre becomes
        // {1, 0, 2}: nombres[1] is the day, nombres[2] the year.
        const int autres[2] = {parties->moisNomme == 0 ? 1 : 0, parties->moisNomme == 2 ? 1 : 2};
        ordre = {m_jour < m_annee ? autres[0] : autres[1], parties->moisNomme,
                 m_jour < m_annee ? autres[1] : autres[0]};
    }
    int annee = parties->nombres[ordre[2]];
    // 29 becomes 2029 and 30 becomes 1930; longer years are taken as written, and those below 100
    // are refused below.
    if (parties->chiffres[ordre[2]] <= 2)
        annee += annee < 30 ? 2000 : 1900;
    const QDate d(annee, parties->nombres[ordre[1]], parties->nombres[ordre[0]]);
    if (!d.isValid() || annee < 100)
        return std::nullopt;
    // UTC has no clock changes, so each time of day exists on each date.
    const OleDate valeur = Ole::fromDateTime(QDateTime(d, QTime(0, 0).addSecs(secondes), Qt::UTC));
    // 0 is the empty date: a record dated so would count as unset.
    if (valeur == 0)
        return std::nullopt;
    return valeur;
}

QString FormeRegionale::texte(double valeur) const
{
    return VbFormat::str(valeur, m_locale);
}

QString FormeRegionale::texte(float valeur) const
{
    return VbFormat::str(valeur, m_locale);
}

QString FormeRegionale::texteDate(OleDate valeur) const
{
    const QDate d = Ole::toDate(valeur);
    QString t;
    t.reserve(m_formeDate.size() + 12);
    bool cite = false;
    for (qsizetype i = 0; i < m_formeDate.size();) {
        const QChar c = m_formeDate[i];
        qsizetype n = 1;
        while (i + n < m_formeDate.size() && m_formeDate[i + n] == c)
            ++n;
        // An odd run of quotes opens or closes a quoted text; each pair in a run stands for one
        // quote, which n / 2 writes.
        if (c == u'\'')
            cite = n % 2 == 1 ? !cite : cite;
        if (cite || c == u'\'')
            t += c == u'\'' ? QString(n / 2, c) : QString(n, c);
        else if (c == u'd')
            ajouteNombre(t, d.day(), n == 1 ? 1 : 2);
        else if (c == u'M')
            ajouteNombre(t, d.month(), n == 1 ? 1 : 2);
        else if (c == u'y')
            ajouteNombre(t, d.year(), 4);
        else
            t += QString(n, c);
        i += n;
    }
    const QTime h = Ole::toTime(valeur);
    // The time is a fraction of a day and can come back slightly short, so it is rounded to the
    // second: 14:05:29.999 is written 14:05:30.
    const int secondes = h.msecsSinceStartOfDay() / 1000 + (h.msec() >= 500 ? 1 : 0);
    if (secondes > 0 && secondes < 86400) {
        t += u' ';
        ajouteNombre(t, secondes / 3600, 2);
        t += u':';
        ajouteNombre(t, secondes / 60 % 60, 2);
        t += u':';
        ajouteNombre(t, secondes % 60, 2);
    }
    return t;
}
