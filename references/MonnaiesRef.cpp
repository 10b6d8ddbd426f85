/*
 * Fills the table of built-in currencies and looks names up in it. InitMonnaies must run before
 * IndexMonnaie, which compares against the names stored there. Names are reduced to the same key
 * on both sides.
 */
#include "references/MonnaiesRef.h"

#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "store/Tables.h"

namespace {

// Row r takes message 782 + r and the code at position r.
const char *const kCodes[kNbMonnaiesRef] = {"EUR", "USD", "JPY", "DKK", "GBP", "SEK", "CHF", "ISK", "NOK", "BGN",
                                            "CYP", "CZK", "EEK", "HUF", "LTL", "LVL", "MTL", "PLN", "RON", "SIT",
                                            "SKK", "TRY", "AUD", "CAD", "HKD", "NZD", "SGD", "KRW", "ZAR", "CNY",
                                            "PHP", "MYR", "THB", "RUB", "IDR", "HRK", "BRL", "MXN", "INR"};

QString cleMonnaie(const QString &name)
{
    return StringSansAccent(name).trimmed();
}

} // namespace

void InitMonnaies()
{
    for (int r = 0; r < kNbMonnaiesRef; ++r) {
        const QString code = QString::fromLatin1(kCodes[r]);
        tMonnaieRef &m = GLLesMonnaiesRef[r];
        m.nom = Msg(782 + r);
        m.code = code;
        // The dollar is the base of each quote, so it gets the marker text instead of a page; for
        // "EUR" the path ends in "USDEUR=X".
        m.url = code == QLatin1String("USD")
                    ? kMonnaieReference
                    : kServeurCotations + QStringLiteral("/q?s=USD") + code + QStringLiteral("=X");
    }
}

int16_t IndexMonnaie(const QString &name)
{
    const QString cle = cleMonnaie(name);
    for (int r = 0; r < kNbMonnaiesRef; ++r) {
        if (cleMonnaie(GLLesMonnaiesRef[r].nom.value()) == cle)
            return static_cast<int16_t>(r);
    }
    // Row 0 is a valid result, so a miss cannot be 0.
    return -1;
}
