#pragma once

#include <QString>
#include <cstdint>

// The local machine's IPv4 address: its host name's first address, as dotted
// decimal text; "" after a message (the platform's box, fixed English texts)
// on any failure.
QString AdresseIPLocale();
// The same for the machine of that host name ("" as when the name cannot be read).
QString AdresseIPLocale(const QString &nomHote);
// The socket service: whether it is usable, and its release; the rule
// applied to the version granted (major in the low byte) and the sockets
// the service offers.
bool DemarreWinsock();
bool DemarreWinsock(int32_t versionAccordee, int32_t socketsMax);
void ArreteWinsock();
// Bits 8 to 15 and bits 0 to 7 of a 16-bit value.
uint8_t OctetHaut(int32_t value);
uint8_t OctetBas(int32_t value);
