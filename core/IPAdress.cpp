/*
 * Resolves a host name to its first IPv4 address and returns it as dotted decimal text; a failure
 * shows a message box and gives an empty text. The lookup begins with the version and socket test,
 * which passes here because it is fed the two constants below, and ends with the release, an empty
 * function. QHostInfo::fromName blocks the calling thread until the resolver has answered.
 */
#include "core/IPAdress.h"

#include "platform/Modal.h"

#include <QHostAddress>
#include <QHostInfo>

namespace {
// Linux needs no start of its socket service: it answers as a service that
// grants version 1.1 with sockets to spare.
constexpr int32_t kVersionAccordee = 257;
constexpr int32_t kSocketsMax = 32767;

void afficheMessage(const QString &text)
{
    Modal::msgBox(text, Modal::OkOnly, QStringLiteral("Odomia"));
}
} // namespace

uint8_t OctetHaut(int32_t value)
{
    return static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint8_t OctetBas(int32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

bool DemarreWinsock()
{
    return DemarreWinsock(kVersionAccordee, kSocketsMax);
}

bool DemarreWinsock(int32_t versionAccordee, int32_t socketsMax)
{
    if (socketsMax < 1) {
        afficheMessage(QStringLiteral("This application requires a minimum of 1 supported sockets."));
        return false;
    }
    const int majeure = OctetBas(versionAccordee);
    const int mineure = OctetHaut(versionAccordee);
    // Grants 1.1 and later: 257 is 0x0101, major 1 and minor 1, and passes; 1 gives version 1.0
    // and is refused; 2 gives 2.0 and passes, as the minor counts only for major 1.
    if (majeure >= 1 && (majeure != 1 || mineure >= 1))
        return true;
    afficheMessage(
        QStringLiteral("Sockets version %1.%2 is not supported by 32-bit Windows Sockets.").arg(majeure).arg(mineure));
    return false;
}

void ArreteWinsock() {}

QString AdresseIPLocale()
{
    return AdresseIPLocale(QHostInfo::localHostName());
}

QString AdresseIPLocale(const QString &nomHote)
{
    if (!DemarreWinsock())
        return {};
    QString resultat;
    const QString nom = nomHote.trimmed();
    if (nom.isEmpty()) {
        afficheMessage(QStringLiteral("Windows Sockets error  0 has occurred. Unable to successfully get Host Name."));
    } else {
        // The host record of the original's lookup held IPv4 addresses only.
        QHostAddress premiere;
        // A failed lookup gives an empty list and a host with only IPv6 addresses matches nothing;
        // both leave premiere null.
        for (const QHostAddress &adresse : QHostInfo::fromName(nom).addresses())
            if (adresse.protocol() == QAbstractSocket::IPv4Protocol) {
                premiere = adresse;
                break;
            }
        if (premiere.isNull())
            afficheMessage(QStringLiteral("Windows Sockets are not responding. Unable to successfully get Host Name."));
        else
            resultat = premiere.toString();
    }
    ArreteWinsock();
    return resultat;
}
