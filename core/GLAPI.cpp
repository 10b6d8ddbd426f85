#include "core/GLAPI.h"

#include "core/WheelCtl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QSet>
#include <QStorageInfo>
#include <QSysInfo>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <map>
#include <memory>

namespace {

// File systems whose files live on another machine.
bool systemeReseau(const QByteArray &type)
{
    static const QSet<QByteArray> types = {
        "nfs",  "nfs4",        "cifs",           "smb3",        "smbfs",      "ncpfs",         "afs",
        "coda", "ceph",        "glusterfs",      "lustre",      "fuse.sshfs", "sshfs",         "davfs",
        "9p",   "fuse.davfs2", "fuse.glusterfs", "fuse.rclone", "fuse.s3fs",  "fuse.smbnetfs",
    };
    return types.contains(type) || type.startsWith("nfs");
}

// The kernel's removable flag of the disk that holds the device (a partition
// reads its disk's flag).
bool peripheriqueAmovible(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString nom = QString::fromLocal8Bit(device.mid(5));
    QString bloc = QFileInfo(QStringLiteral("/sys/class/block/") + nom).canonicalFilePath();
    if (bloc.isEmpty())
        return false;
    for (int niveau = 0; niveau < 2 && !bloc.isEmpty(); ++niveau) {
        QFile drapeau(bloc + QStringLiteral("/removable"));
        if (drapeau.open(QIODevice::ReadOnly))
            return drapeau.readAll().trimmed() == "1";
        bloc = QFileInfo(bloc).path();
    }
    return false;
}

const QString kCpuinfo = QStringLiteral("/proc/cpuinfo");
const QString kFrequenceMax = QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");

// The value of the first "name : value" line of the cpuinfo file with that name.
QString valeurCpuinfo(const QString &cpuinfo, const QString &name)
{
    QFile file(cpuinfo);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && QString::fromLatin1(line.left(colon)).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(line.mid(colon + 1)).trimmed();
    }
    return {};
}

WheelCtl *controleMoletteDe(const QString &windowName)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().compare(windowName, Qt::CaseInsensitive) == 0)
            if (auto *control = window->findChild<WheelCtl *>(QStringLiteral("WheelCtl1")))
                return control;
    return nullptr;
}

// One installed hook: sees every event the application delivers and hands
// each wheel turn to the hook procedure once, at its first receiver (the
// copies Qt makes while passing it on to parent widgets are not new turns).
class HookMolette : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel && event->spontaneous() && watched->isWidgetType()) {
            const auto *wheel = static_cast<QWheelEvent *>(event);
            const QPoint angle = wheel->angleDelta();
            const int distance = angle.y() != 0 ? angle.y() : angle.x();
            uint32_t touches = 0;
            if (wheel->buttons() & Qt::LeftButton)
                touches |= 0x1;
            if (wheel->buttons() & Qt::RightButton)
                touches |= 0x2;
            if (wheel->modifiers() & Qt::ShiftModifier)
                touches |= 0x4;
            if (wheel->modifiers() & Qt::ControlModifier)
                touches |= 0x8;
            if (wheel->buttons() & Qt::MiddleButton)
                touches |= 0x10;
            tMSG msg;
            msg.message = kWM_MOUSEWHEEL;
            msg.wParam = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(distance)) << 16) | touches);
            msg.ptX = static_cast<int32_t>(wheel->globalPosition().x());
            msg.ptY = static_cast<int32_t>(wheel->globalPosition().y());
            GLHookMolette(0, 0, msg);
        }
        return false;
    }
};

std::map<int32_t, std::unique_ptr<HookMolette>> &hooks()
{
    static std::map<int32_t, std::unique_ptr<HookMolette>> installed;
    return installed;
}

} // namespace

bool GLDisqueFixe(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('\\')))
        return false;
    // A file not yet written is judged by the nearest folder that exists.
    QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    while (!info.exists()) {
        const QString parent = info.path();
        if (parent == info.filePath())
            return false;
        info = QFileInfo(parent);
    }
    const QStorageInfo volume(info.absoluteFilePath());
    if (!volume.isValid())
        return false;
    const QByteArray type = volume.fileSystemType();
    if (systemeReseau(type) || type == "iso9660" || type == "udf")
        return false;
    return !peripheriqueAmovible(volume.device());
}

QString GLNomOrdinateur()
{
    return QSysInfo::machineHostName();
}

bool GLInternetConnecte()
{
    for (const QNetworkInterface &carte : QNetworkInterface::allInterfaces()) {
        const auto flags = carte.flags();
        if ((flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning) &&
            !(flags & QNetworkInterface::IsLoopBack) && !carte.addressEntries().isEmpty())
            return true;
    }
    return false;
}

QString GLRepertoireSysteme()
{
    return QFileInfo(QStringLiteral("/usr/bin")).isDir() ? QStringLiteral("/usr/bin") : QStringLiteral("/bin");
}

QString GLFrequenceProcesseur()
{
    return GLFrequenceProcesseur(kCpuinfo, kFrequenceMax);
}

QString GLFrequenceProcesseur(const QString &cpuinfo, const QString &frequenceMax)
{
    bool ok = false;
    const double mhz = valeurCpuinfo(cpuinfo, QStringLiteral("cpu MHz")).toDouble(&ok);
    if (ok && mhz > 0)
        return QString::number(std::lround(mhz));
    // Processors that do not report their speed there give their highest one.
    QFile frequence(frequenceMax);
    if (frequence.open(QIODevice::ReadOnly)) {
        const qlonglong khz = frequence.readAll().trimmed().toLongLong(&ok);
        if (ok && khz > 0)
            return QString::number(khz / 1000);
    }
    return QStringLiteral("0");
}

QString GLNomProcesseur(const QString &cpuinfo)
{
    return valeurCpuinfo(cpuinfo, QStringLiteral("model name"));
}

QString GLNomProcesseur()
{
    return GLNomProcesseur(kCpuinfo);
}

void GLShellAttendre(const QString &command, int32_t &)
{
    QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return;
    QProcess process;
    process.setProgram(parts.takeFirst());
    process.setArguments(parts);
    process.start();
    if (!process.waitForStarted())
        return;
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForFinished(1000))
            break;
        QCoreApplication::processEvents();
    }
}

int32_t GLHookMolette(int32_t, int32_t, tMSG &msg)
{
    if (msg.message == kWM_MOUSEWHEEL) {
        WheelCtl *control = nullptr;
        if (GLCibleMolette == 1)
            control = controleMoletteDe(QStringLiteral("frmMain"));
        else if (GLCibleMolette == 2)
            control = controleMoletteDe(QStringLiteral("frmSynthese"));
        if (control)
            control->WheelMoved(msg.wParam, 0, msg.ptX, msg.ptY);
    }
    return 0;
}

int32_t installeHookMolette()
{
    static int32_t dernier = 0;
    auto hook = std::make_unique<HookMolette>();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(hook.get());
    hooks()[++dernier] = std::move(hook);
    return dernier;
}

void retireHookMolette(int32_t handle)
{
    hooks().erase(handle);
}

int nombreHooksMolette()
{
    return static_cast<int>(hooks().size());
}
