#include "importexport/TexteTabule.h"

#include "platform/Cp1252.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <array>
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
    QStringList champs = ligne.split(u'\t');
    if (champs.last().isEmpty())
        champs.removeLast();
    return champs;
}

bool ligneUtf8(const QString &ligne)
{
    const bool ascii = std::all_of(ligne.cbegin(), ligne.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return !ascii && Cp1252::encode(ligne).isValidUtf8();
}

QString texteAffichable(const QString &texte, int longueur)
{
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

// Splits "12/03/2018" into its numbers; false unless there are three groups
// of digits between separators.
bool troisNombres(QStringView texte, std::array<int, 3> &nombres, std::array<int, 3> &chiffres)
{
    int groupe = 0;
    nombres = {0, 0, 0};
    chiffres = {0, 0, 0};
    for (const QChar c : texte) {
        if (c.isDigit() && c.unicode() < 0x80) {
            if (groupe > 2 || chiffres[groupe] >= 4)
                return false;
            nombres[groupe] = nombres[groupe] * 10 + (c.unicode() - u'0');
            ++chiffres[groupe];
        } else if (c == u'/' || c == u'.' || c == u'-') {
            if (groupe > 2 || chiffres[groupe] == 0)
                return false;
            ++groupe;
        } else {
            return false;
        }
    }
    return groupe == 2 && chiffres[2] > 0;
}

// "14:05" or "14:05:30", in seconds of the day.
std::optional<int> heure(QStringView texte)
{
    const auto parts = texte.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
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

QString deuxChiffres(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

FormeRegionale::FormeRegionale() : m_locale(UserLocale::get())
{
    // "1,234" must not read as 1234 where "," groups thousands.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    m_pointDecimal.setNumberOptions(QLocale::RejectGroupSeparator);
    m_formeDate = m_locale.dateFormat(QLocale::ShortFormat);
    if (!m_formeDate.contains(QStringLiteral("yyyy")))
        m_formeDate.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const qsizetype j = m_formeDate.indexOf(u'd');
    const qsizetype m = m_formeDate.indexOf(u'M');
    const qsizetype a = m_formeDate.indexOf(u'y');
    if (j >= 0 && m >= 0 && a >= 0) {
        m_jour = (j > m) + (j > a);
        m_mois = (m > j) + (m > a);
        m_annee = (a > j) + (a > m);
    }
}

std::optional<double> FormeRegionale::nombre(const QString &texte) const
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return std::nullopt;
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
    if (!valeur || std::fabs(*valeur) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*valeur);
}

std::optional<OleDate> FormeRegionale::date(const QString &texte) const
{
    const QString t = texte.trimmed();
    const qsizetype blanc = t.indexOf(u' ');
    const QStringView jour = blanc < 0 ? QStringView(t) : QStringView(t).left(blanc);
    std::array<int, 3> nombres{}, chiffres{};
    if (!troisNombres(jour, nombres, chiffres))
        return std::nullopt;
    int annee = nombres[m_annee];
    if (chiffres[m_annee] <= 2)
        annee += annee < 30 ? 2000 : 1900;
    const QDate d(annee, nombres[m_mois], nombres[m_jour]);
    if (!d.isValid() || annee < 100)
        return std::nullopt;
    int secondes = 0;
    if (blanc >= 0) {
        const auto h = heure(QStringView(t).mid(blanc + 1).trimmed());
        if (!h)
            return std::nullopt;
        secondes = *h;
    }
    const OleDate valeur =
        Ole::fromDateTime(QDateTime(d, QTime(0, 0).addSecs(secondes), Qt::UTC));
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
    for (qsizetype i = 0; i < m_formeDate.size();) {
        const QChar c = m_formeDate[i];
        qsizetype n = 1;
        while (i + n < m_formeDate.size() && m_formeDate[i + n] == c)
            ++n;
        if (c == u'd')
            t += n == 1 ? QString::number(d.day()) : deuxChiffres(d.day());
        else if (c == u'M')
            t += n == 1 ? QString::number(d.month()) : deuxChiffres(d.month());
        else if (c == u'y')
            t += QString::number(d.year()).rightJustified(4, u'0');
        else if (c != u'\'')
            t += QString(n, c);
        i += n;
    }
    const QTime h = Ole::toTime(valeur);
    const int secondes = h.msecsSinceStartOfDay() / 1000 + (h.msec() >= 500 ? 1 : 0);
    if (secondes > 0 && secondes < 86400)
        t += u' ' + deuxChiffres(secondes / 3600) + u':' + deuxChiffres(secondes / 60 % 60) + u':' +
             deuxChiffres(secondes % 60);
    return t;
}
