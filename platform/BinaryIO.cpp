/*
 * Moves numbers and Cp1252 text between little-endian records and memory or a device. A device
 * write first builds its field in a temporary buffer through BufferWriter, then sends it in one
 * call; a device read fetches the exact byte count, then decodes it from memory. Failures surface
 * as VbError, so callers check no return values.
 */
#include "platform/BinaryIO.h"

#include "platform/Cp1252.h"
#include "platform/VbError.h"

#include <QtEndian>

// ---------------------------------------------------------------------------
// Bytes in memory

void SpanReader::pastEnd()
{
    throw VbError(VbErr::kInputPastEnd);
}

QString SpanReader::readFixedText(qsizetype n)
{
    return Cp1252::decode(readBytes(n));
}

QString SpanReader::readCountedText()
{
    // The length is an unsigned 16-bit count of bytes; a cut text leaves the
    // position at its length, as a cut field does.
    const qsizetype at = m_pos;
    const auto length = read<quint16>();
    if (length > remaining()) {
        m_pos = at;
        throw VbError(VbErr::kInputPastEnd);
    }
    return readFixedText(length);
}

void BufferWriter::writeFixedText(const QString &text, int n)
{
    Cp1252::appendEncoded(m_out, text, n);
}

void BufferWriter::writeCountedText(const QString &text)
{
    // The encoded size is known after encoding, as a surrogate pair becomes one byte. Two bytes
    // are therefore reserved here and filled in at the end: "AB" gives 02 00 41 42.
    const qsizetype at = m_out.size();
    write(quint16(0));
    Cp1252::appendEncoded(m_out, text);
    const qsizetype length = m_out.size() - at - 2;
    if (length > 0xFFFF) {
        // Drops the reserved length and the text, so the buffer is as it was before the call.
        m_out.truncate(at);
        throw VbError(VbErr::kOverflow);
    }
    qToLittleEndian(static_cast<quint16>(length), m_out.data() + at);
}

// ---------------------------------------------------------------------------
// Devices: each field is made in memory, then written or decoded whole.

template <typename F> void BinaryWriter::field(F write)
{
    QByteArray bytes;
    BufferWriter out(bytes);
    // An encoding error is thrown here, before the device has received a byte of the field.
    write(out);
    writeBytes(bytes);
}

void BinaryWriter::writeBytes(const QByteArray &bytes)
{
    if (m_device.write(bytes) != bytes.size())
        throw VbError(VbErr::kDeviceIoError, m_device.errorString());
}

void BinaryWriter::writeInteger(int16_t value)
{
    field([&](BufferWriter &out) { out.writeInteger(value); });
}
void BinaryWriter::writeLong(int32_t value)
{
    field([&](BufferWriter &out) { out.writeLong(value); });
}
void BinaryWriter::writeSingle(float value)
{
    field([&](BufferWriter &out) { out.writeSingle(value); });
}
void BinaryWriter::writeDouble(double value)
{
    field([&](BufferWriter &out) { out.writeDouble(value); });
}
void BinaryWriter::writeFixedText(const QString &text, int n)
{
    field([&](BufferWriter &out) { out.writeFixedText(text, n); });
}
void BinaryWriter::writeCountedText(const QString &text)
{
    field([&](BufferWriter &out) { out.writeCountedText(text); });
}

QByteArray BinaryReader::readBytes(qint64 n)
{
    if (n < 0)
        throw VbError(VbErr::kInputPastEnd);
    const QByteArray bytes = m_device.read(n);
    if (bytes.size() != n)
        throw VbError(VbErr::kInputPastEnd);
    return bytes;
}

int16_t BinaryReader::readInteger()
{
    // The temporary byte array lives until the end of this full expression, so the reader's view
    // stays valid while the value is decoded.
    return SpanReader(readBytes(2)).readInteger();
}
int32_t BinaryReader::readLong()
{
    return SpanReader(readBytes(4)).readLong();
}
float BinaryReader::readSingle()
{
    return SpanReader(readBytes(4)).readSingle();
}
double BinaryReader::readDouble()
{
    return SpanReader(readBytes(8)).readDouble();
}

QString BinaryReader::readFixedText(int n)
{
    return Cp1252::decode(readBytes(n));
}

QString BinaryReader::readCountedText()
{
    // Lengths above 32767 come back negative from readInteger: 40000 reads as -25536, and the cast
    // restores it.
    const auto length = static_cast<quint16>(readInteger());
    return Cp1252::decode(readBytes(length));
}
