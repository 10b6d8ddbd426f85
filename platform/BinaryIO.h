#pragma once

#include "platform/OleDate.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>

// Field-by-field little-endian records, as the original's Put and Get wrote
// them: no padding, fixed texts of exactly n bytes, counted texts with a
// 16-bit length. Every failure raises VbError.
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
