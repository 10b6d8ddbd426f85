#include "app/Bureau.h"

#include "platform/Paths.h"

#include <QApplication>
#include <QIcon>

void prepareIdentiteBureau()
{
    // The drawing the install puts in the icon theme, compiled in so that the
    // build tree's program shows it too.
    Q_INIT_RESOURCE(bureau);
    QGuiApplication::setDesktopFileName(Paths::desktopId());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bureau/odomia.svg")));
}
