#pragma once

#include "platform/OleDate.h"
#include "platform/VbError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtEndian>
#include <cstdint>

// Field-by-field little-endian records, as the original's Put and Get wrote
// them: no padding, fixed texts of exactly n bytes, counted texts with a
// 16-bit length. Every failure raises VbError.

// Fields read straight from bytes already in memory (a whole file): no copy
// and no allocation per field but the texts'. A read past the end raises
// VbError 62 and leaves the position where the field began.
class SpanReader
{
public:
    explicit SpanReader(QByteArrayView bytes, qsizetype pos = 0) : m_bytes(bytes), m_pos(pos) {}

    int16_t readInteger() { return read<int16_t>(); }
    int32_t readLong() { return read<int32_t>(); }
    float readSingle() { return read<float>(); }
    double readDouble() { return read<double>(); }
    int64_t readInt64() { return read<int64_t>(); }
    uint8_t readByte() { return read<uint8_t>(); }
    OleDate readDate() { return readDouble(); }
    // Any number type, as wide as it is in memory.
    template <typename T> T read() { return qFromLittleEndian<T>(take(sizeof(T))); }
    QString readFixedText(qsizetype n);
    QString readCountedText();
    // Exactly n bytes.
    QByteArrayView readBytes(qsizetype n) { return QByteArrayView(take(n), n); }

    QByteArrayView bytes() const { return m_bytes; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    void seek(qsizetype pos) { m_pos = pos; }

private:
    // Kept apart so that every field read stays small enough to inline.
    [[noreturn]] static void pastEnd();
    const char *take(qsizetype n)
    {
        if (n < 0 || n > remaining()) [[unlikely]]
            pastEnd();
        const char *at = m_bytes.data() + m_pos;
        m_pos += n;
        return at;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Fields appended to one buffer, which reaches its device in one write.
class BufferWriter
{
public:
    explicit BufferWriter(QByteArray &out) : m_out(out) {}

    void writeInteger(int16_t value) { write(value); }
    void writeLong(int32_t value) { write(value); }
    void writeSingle(float value) { write(value); }
    void writeDouble(double value) { write(value); }
    void writeInt64(int64_t value) { write(value); }
    void writeByte(uint8_t value) { write(value); }
    void writeDate(OleDate value) { writeDouble(value); }
    void writeFixedText(const QString &text, int n);
    void writeCountedText(const QString &text);
    void writeBytes(QByteArrayView bytes) { m_out.append(bytes); }

private:
    template <typename T> void write(T value)
    {
        const qsizetype at = m_out.size();
        m_out.resize(at + static_cast<qsizetype>(sizeof(T)));
        qToLittleEndian(value, m_out.data() + at);
    }

    QByteArray &m_out;
};

// The same fields on a device, for the small files that are written and read
// a field at a time.
class BinaryWriter
{
public:
    explicit BinaryWriter(QIODevice &device) : m_device(device) {}

    void writeInteger(int16_t value);
    void writeLong(int32_t value);
    void writeSingle(float value);
    void writeDouble(double value);
    void writeDate(OleDate value) { writeDouble(value); }
    void writeFixedText(const QString &text, int n);
    void writeCountedText(const QString &text);
    void writeBytes(const QByteArray &bytes);

private:
    template <typename F> void field(F write);

    QIODevice &m_device;
};

class BinaryReader
{
public:
    explicit BinaryReader(QIODevice &device) : m_device(device) {}

    int16_t readInteger();
    int32_t readLong();
    float readSingle();
    double readDouble();
    OleDate readDate() { return readDouble(); }
    QString readFixedText(int n);
    QString readCountedText();
    // Exactly n bytes, or VbError 62.
    QByteArray readBytes(qint64 n);

    bool atEnd() const { return m_device.atEnd(); }
    qint64 pos() const { return m_device.pos(); }

private:
    QIODevice &m_device;
};
