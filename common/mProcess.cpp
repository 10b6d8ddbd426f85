// The memory of a running program, from /proc.
#include "common/mDllMain.h"
#include "common/mOS.h"
#include "common/mString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <optional>

using namespace mDllMain;

namespace {
void letEventsThrough()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The resident set of a process in bytes, the nearest thing to its working set.
std::optional<qint64> residentBytes(const QString &pid)
{
    QFile status(QStringLiteral("/proc/") + pid + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        bool ok = false;
        const qint64 kilobytes = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? std::optional<qint64>(kilobytes * 1024) : std::nullopt;
    }
    return std::nullopt;
}

int32_t GetProcesses(const QString &executable)
{
    const QString wanted = executable.trimmed().toUpper();
    // Programs here have no ".exe": the callers' name matches without it too.
    const QString wantedBare = wanted.endsWith(QLatin1String(".EXE")) ? wanted.left(wanted.size() - 4) : wanted;
    if (mOS::GetPlatformId() != 2)
        return 0;

    letEventsThrough();
    QList<qint64> ids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (number)
            ids += id;
    }
    std::sort(ids.begin(), ids.end());

    qint64 result = 0;
    for (const qint64 id : ids) {
        letEventsThrough();
        const QString pid = QString::number(id);
        // A process that is not ours to look into is passed over.
        const QString program = QFile::symLinkTarget(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"));
        if (!program.isEmpty()) {
            const QString path = program.trimmed().toUpper().remove(QChar(0)).trimmed();
            const QString separator = QStringLiteral("/");
            const QString name = mString::GetField(path, separator, 0, 0, mString::CountSubStr(path, separator) - 1);
            if (name == wanted || name == wantedBare) {
                if (const std::optional<qint64> bytes = residentBytes(pid))
                    result = *bytes;
            }
        }
        letEventsThrough();
    }
    // A 32-bit count: a larger process shows the largest size it can hold.
    return static_cast<int32_t>(std::min<qint64>(result, INT32_MAX));
}
} // namespace

namespace TavAbi {

int32_t TavGetProcesses(TavString executable) noexcept
{
    return guarded<int32_t>(0, [&] {
        try {
            return GetProcesses(fromTav(executable));
        } catch (const VbError &e) {
            throw VbError(e.number(), QStringLiteral("ProcessInfo"), e.source());
        } catch (const std::bad_alloc &) {
            throw VbError(VbErr::kOutOfMemory, QStringLiteral("ProcessInfo"));
        }
    });
}

} // namespace TavAbi
