/*
 * Turns run-time errors into messages for the user. GLTrap catches what a procedure throws, passes
 * exceptions of other types through toVbError and shows the result with GLAfficheErreur.
 * GLFileErrors is called with a file error already caught, picks a translated text for it and
 * returns the user's answer.
 */
#include "core/GLError.h"

#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "platform/Modal.h"

#include <new>
#include <stdexcept>

void GLAfficheErreur(const VbError &error, const QString &label)
{
    if (error.number() <= 0)
        return;
    // The three values go in by a single arg call, so a "%1" inside the description or label is
    // not taken for a placeholder.
    const QString text = QStringLiteral("Error %1 (%2)\r\ndans la procédure %3")
                             .arg(QString::number(error.number()), error.description(), label);
    OrvMesgBox(text, 64, QStringLiteral("Erreur rencontrée"), 0, QString());
}

int GLFileErrors(const VbError &error, const QString &name)
{
    const int number = error.number();
    try {
        QString text;
        int16_t flags = 0;
        switch (number) {
        case VbErr::kFileNotFound:
            text = GMsg(1, name);
            flags = 16;
            break;
        case VbErr::kFileAlreadyExists:
            text = GMsg(3, name);
            flags = 36;
            break;
        case VbErr::kPathFileAccess:
            text = GMsg(4, name);
            flags = 32;
            break;
        case VbErr::kCancel:
            return 0;
        default:
            if (number <= 0)
                return 0;
            text = GMsg(5, QString::number(number), error.description());
            flags = 16;
            break;
        }
        OrvMesgBox(text, flags, GMsg(2), 0, QString());
        return GLReponseMsgBox;
    } catch (const std::exception &e) {
        // Building or showing the message can fail too. toVbError does not test for VbError, so
        // one is kept as it is, with its own number and description.
        const VbError own = dynamic_cast<const VbError *>(&e) ? *dynamic_cast<const VbError *>(&e) : toVbError(e);
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure GLFileErrors of Module GLError ")
                          .arg(QString::number(own.number()), own.description()),
                      Modal::OkOnly);
        const bool ownMessage =
            number == VbErr::kFileNotFound || number == VbErr::kFileAlreadyExists || number == VbErr::kPathFileAccess;
        // After such a failure, the three errors with a text of their own give 0 and those handled
        // by the default case give 3.
        return ownMessage ? 0 : 3;
    }
}

VbError toVbError(const std::exception &e)
{
    // The casts also match derived classes; whatever fits none of them keeps its what() text under
    // kInvalidCall.
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return VbError(VbErr::kOutOfMemory);
    if (dynamic_cast<const std::out_of_range *>(&e))
        return VbError(VbErr::kSubscriptOutOfRange);
    if (dynamic_cast<const std::overflow_error *>(&e))
        return VbError(VbErr::kOverflow);
    return VbError(VbErr::kInvalidCall, QString::fromLocal8Bit(e.what()));
}
