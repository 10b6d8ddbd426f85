/*
 * Keeps one table from programmatic identifier to factory and creates controls from it, loading a
 * control library the first time a class is missing.
 */
#include "platform/ControlRegistry.h"

#include "platform/Paths.h"
#include "platform/VbError.h"

#include <QHash>
#include <QLibrary>
#include <QRegularExpression>

namespace {

QHash<QString, ControlRegistry::Factory> &table()
{
    // Built on first use, so a registration finds it ready however early it comes.
    static QHash<QString, ControlRegistry::Factory> classes;
    return classes;
}

// The library named by the identifier's first part, from the program's own
// library folder only, registers its classes here.
void loadLibraryOf(const QString &progId)
{
    const QString library = progId.section(u'.', 0, 0);
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    // An empty first part, or one with a character such as a slash, loads nothing; create() then
    // reports the missing class.
    if (!plainName.match(library).hasMatch())
        return;
    QLibrary file(Paths::libraryFolder() + u'/' + library);
    const QByteArray entryName = (library + QStringLiteral("RegisterControls")).toLatin1();
    // For "ZebComboDate6.ZebCbDate" this resolves ZebComboDate6RegisterControls. The QLibrary
    // destructor does not unload the library, so the registered factories stay callable.
    auto entry = reinterpret_cast<ControlRegistry::LibraryEntry>(file.resolve(entryName.constData()));
    if (entry)
        entry(&ControlRegistry::registerControl);
}

} // namespace

namespace ControlRegistry {

void registerControl(const char *progId, Factory factory)
{
    // Registering an identifier again replaces its factory.
    if (progId && factory)
        table().insert(QString::fromLatin1(progId), factory);
}

void addLibrary(LibraryEntry entry)
{
    if (entry)
        entry(&registerControl);
}

bool isRegistered(const QString &progId)
{
    return table().contains(progId);
}

QWidget *create(const QString &progId, QWidget *parent)
{
    if (!table().contains(progId))
        loadLibraryOf(progId);
    // Looked up again after the load; a missing entry yields a null factory.
    const Factory factory = table().value(progId);
    if (!factory)
        throw VbError(429, QStringLiteral("ActiveX component can't create object"), progId);
    return factory(parent);
}

void clear()
{
    table().clear();
}

} // namespace ControlRegistry
