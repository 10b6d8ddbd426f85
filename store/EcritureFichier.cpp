/*
 * Opens and completes a QSaveFile, turning failures into VbError numbers.
 */
#include "store/EcritureFichier.h"

#include "platform/VbError.h"

#include <QFileInfo>
#include <QSaveFile>

void ouvreEnEcriture(QSaveFile &file)
{
    // Checked first, as a failed open would report a missing folder as 75.
    if (!QFileInfo(QFileInfo(file.fileName()).absolutePath()).isDir())
        throw VbError(VbErr::kPathNotFound);
    if (!file.open(QIODevice::WriteOnly))
        throw VbError(VbErr::kPathFileAccess);
}

void termineEcriture(QSaveFile &file)
{
    if (!file.commit())
        throw VbError(VbErr::kDeviceIoError);
}
