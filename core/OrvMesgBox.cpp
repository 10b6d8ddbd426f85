#include "core/OrvMesgBox.h"

#include "platform/Modal.h"

// Placeholder until the program's own box lands: the platform's box answers.
void OrvMesgBox(const QString &text, int16_t flags, const QString &title, int16_t, const QString &)
{
    GLReponseMsgBox = static_cast<int16_t>(Modal::msgBox(text, flags, title));
}
