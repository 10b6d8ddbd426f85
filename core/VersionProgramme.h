#pragma once

#include <QString>

// The running program's version as major "." minor "." revision.
QString versionProgramme();
