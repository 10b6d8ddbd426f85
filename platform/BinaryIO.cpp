#include "platform/BinaryIO.h"

#include "platform/Cp1252.h"
#include "platform/VbError.h"

#include <QtEndian>
#include <cstring>

namespace {
template <typename T>
QByteArray littleEndian(T value)
{
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

template <typename T>
T fromLittleEndian(const QByteArray &bytes)
{
    return qFromLittleEndian<T>(bytes.constData());
}
} // namespace

void BinaryWriter::writeBytes(const QByteArray &bytes)
{
    if (m_device.write(bytes) != bytes.size())
        throw VbError(VbErr::kDeviceIoError, m_device.errorString());
}

void BinaryWriter::writeInteger(int16_t value) { writeBytes(littleEndian(value)); }
void BinaryWriter::writeLong(int32_t value) { writeBytes(littleEndian(value)); }
void BinaryWriter::writeSingle(float value) { writeBytes(littleEndian(value)); }
void BinaryWriter::writeDouble(double value) { writeBytes(littleEndian(value)); }

void BinaryWriter::writeFixedText(const QString &text, int n)
{
    writeBytes(Cp1252::encodeFixed(text, n));
}

void BinaryWriter::writeCountedText(const QString &text)
{
    const QByteArray bytes = Cp1252::encode(text);
    if (bytes.size() > 0xFFFF)
        throw VbError(VbErr::kOverflow);
    writeBytes(littleEndian(static_cast<quint16>(bytes.size())));
    writeBytes(bytes);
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

int16_t BinaryReader::readInteger() { return fromLittleEndian<int16_t>(readBytes(2)); }
int32_t BinaryReader::readLong() { return fromLittleEndian<int32_t>(readBytes(4)); }
float BinaryReader::readSingle() { return fromLittleEndian<float>(readBytes(4)); }
double BinaryReader::readDouble() { return fromLittleEndian<double>(readBytes(8)); }

QString BinaryReader::readFixedText(int n)
{
    return Cp1252::decode(readBytes(n));
}

QString BinaryReader::readCountedText()
{
    // The length is an unsigned 16-bit count of bytes.
    const auto length = fromLittleEndian<quint16>(readBytes(2));
    return Cp1252::decode(readBytes(length));
}
