#pragma once

#include <QString>

class QSaveFile;

// Every file the store writes is written whole beside its target and renamed
// over it once complete, so a failure leaves the previous file in place.
// These raise the errors the callers' reports expect: 76 when the folder is
// missing, 75 when the file cannot be created, 57 when it cannot be completed.
void ouvreEnEcriture(QSaveFile &file);
void termineEcriture(QSaveFile &file);
