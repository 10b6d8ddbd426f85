#pragma once

#include <QString>

// System facts that the program asks the platform for directly.

// True when the path lies on a fixed drive: here a local file system, neither
// a network share nor a removable or optical medium. False for an empty path
// and for a Windows network path ("\\server\share").
bool GLDisqueFixe(const QString &path);
// The computer's name, "" when the platform does not give one.
QString GLNomOrdinateur();
