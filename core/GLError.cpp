#include "core/GLError.h"

#include "core/OrvMesgBox.h"

#include <new>
#include <stdexcept>

// Placeholder texts until the error reports land with the language file.
void GLAfficheErreur(const VbError &error, const QString &label)
{
    if (error.number() <= 0)
        return;
    OrvMesgBox(QStringLiteral("Error %1 (%2)\r\ndans la procédure %3").arg(error.number()).arg(error.description(), label),
               64, QStringLiteral("Erreur rencontrée"));
}

int GLFileErrors(const VbError &error, const QString &name)
{
    if (error.number() <= 0 || error.number() == VbErr::kCancel)
        return 0;
    OrvMesgBox(QStringLiteral("%1 %2").arg(name, error.description()), error.number() == 58 ? 36 : 16, QString());
    return GLReponseMsgBox;
}

VbError toVbError(const std::exception &e)
{
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return VbError(VbErr::kOutOfMemory);
    if (dynamic_cast<const std::out_of_range *>(&e))
        return VbError(VbErr::kSubscriptOutOfRange);
    if (dynamic_cast<const std::overflow_error *>(&e))
        return VbError(VbErr::kOverflow);
    return VbError(VbErr::kInvalidCall, QString::fromLocal8Bit(e.what()));
}
