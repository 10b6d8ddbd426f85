#include "platform/VbError.h"

#include <QHash>

VbError::VbError(int number, QString description, QString source)
    : m_number(number),
      m_description(description.isEmpty() ? standardDescription(number) : std::move(description)),
      m_source(std::move(source)),
      m_what(QStringLiteral("Error %1 (%2)").arg(m_number).arg(m_description).toUtf8())
{
}

QString VbError::standardDescription(int number)
{
    static const QHash<int, QString> texts = {
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {48, QStringLiteral("Error in loading DLL")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {54, QStringLiteral("Bad file mode")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {63, QStringLiteral("Bad record number")},
        {70, QStringLiteral("Permission denied")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable or With block variable not set")},
        {380, QStringLiteral("Invalid property value")},
        {453, QStringLiteral("Can't find DLL entry point")},
        {482, QStringLiteral("Printer error")},
        {30009, QStringLiteral("Invalid row value")},
        {30010, QStringLiteral("Invalid column value")},
        {30015, QStringLiteral("Cannot remove last non-fixed row")},
        {32755, QStringLiteral("Cancel was selected.")},
    };
    return texts.value(number, QStringLiteral("Application-defined or object-defined error"));
}
