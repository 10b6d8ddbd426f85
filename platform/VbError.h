#pragma once

#include <QString>
#include <exception>

// The one run-time error type: what the original's error object carried.
class VbError : public std::exception
{
public:
    VbError(int number, QString description = {}, QString source = {});

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    const char *what() const noexcept override { return m_what.constData(); }

    // The standard text of a run-time error number, as the original worded it.
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

// Error numbers the program and its stand-ins raise.
namespace VbErr {
constexpr int kInvalidCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kDivisionByZero = 11;
constexpr int kTypeMismatch = 13;
constexpr int kBadFileNameOrNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIoError = 57;
constexpr int kFileAlreadyExists = 58;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
constexpr int kObjectVariableNotSet = 91;
constexpr int kInvalidPropertyValue = 380;
constexpr int kCantLoadDll = 48;
constexpr int kPrinterError = 482;
constexpr int kFunctionNotFound = 453;
constexpr int kGridError = 30009;
constexpr int kGridSubscript = 30010;
constexpr int kGridLastRow = 30015;
constexpr int kCancel = 32755;
} // namespace VbErr
