#include "core/OrvMesgBox.h"

#include "core/GLError.h"
#include "core/frmORVMsgBox.h"
#include "platform/Modal.h"

#include <QApplication>

void OrvMesgBox(const QString &text, int16_t flags, const QString &title, int16_t delay, const QString &key)
{
    // A box that fails while it reports its own failure falls back on the
    // platform's box instead of trying again.
    static int enEchec = 0;
    try {
        frmORVMsgBox box(QApplication::activeWindow());
        box.Prepare(text, flags, title, delay, key);
        GLReponseMsgBox = box.reponsePour(Modal::exec(box, text));
    } catch (const std::exception &e) {
        if (enEchec > 0) {
            Modal::msgBox(text, flags & 0x77, title);
            return;
        }
        ++enEchec;
        const VbError *vb = dynamic_cast<const VbError *>(&e);
        GLAfficheErreur(vb ? *vb : toVbError(e), QStringLiteral("OrvMesgBox"));
        --enEchec;
    }
}
