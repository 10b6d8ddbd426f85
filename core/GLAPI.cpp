#include "core/GLAPI.h"

#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/WheelCtl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What GLDisqueFixe found for each file system, by its device number. A file
// system's answer cannot change while it stays mounted, and the number is
// given to another only once it is not: the answers are forgotten when the
// kernel marks its table of mounted file systems as changed. Reading that
// table and the device's flags took a third of a millisecond.
class DisquesConnus
{
public:
    std::optional<bool> fixe(dev_t disque)
    {
        const std::lock_guard verrou(m_verrou);
        if (!tableInchangee())
            m_fixes.clear();
        const auto it = m_fixes.find(disque);
        return it == m_fixes.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    void retiens(dev_t disque, bool fixe)
    {
        const std::lock_guard verrou(m_verrou);
        if (m_table >= 0)
            m_fixes[disque] = fixe;
    }

private:
    // Whether no file system was mounted or unmounted since the last look (a
    // first look opens the table: nothing is known from before it).
    bool tableInchangee()
    {
        if (m_table < 0) {
            m_table = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
            return false;
        }
        pollfd table{m_table, POLLPRI, 0};
        return ::poll(&table, 1, 0) == 0;
    }

    std::mutex m_verrou;
    int m_table = -1;
    std::map<dev_t, bool> m_fixes;
};

DisquesConnus &disquesConnus()
{
    static DisquesConnus connus;
    return connus;
}

// A route of the kernel's tables that carries traffic: its network and prefix length.
struct Route
{
    QHostAddress reseau;
    int prefixe = 0;
};

constexpr uint kRouteActive = 0x0001;
constexpr uint kRouteRejet = 0x0200;

// The routes that lead somewhere: up, not rejecting, not the loopback's own.
std::vector<Route> litRoutes(const QByteArray &routes4, const QByteArray &routes6)
{
    std::vector<Route> routes;
    const auto utile = [](const QByteArray &carte, uint drapeaux) {
        return carte != "lo" && (drapeaux & kRouteActive) && !(drapeaux & kRouteRejet);
    };
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...: addresses in
    // the machine's byte order, as hexadecimal.
    for (const QByteArray &ligne : routes4.split('\n').mid(1)) {
        const QList<QByteArray> c = ligne.simplified().split(' ');
        bool ok1 = false, ok2 = false, ok3 = false;
        if (c.size() < 8)
            continue;
        const quint32 reseau = c[1].toUInt(&ok1, 16);
        const uint drapeaux = c[3].toUInt(&ok2, 16);
        const quint32 masque = c[7].toUInt(&ok3, 16);
        if (ok1 && ok2 && ok3 && utile(c[0], drapeaux))
            routes.push_back({QHostAddress(qFromBigEndian(reseau)), std::popcount(masque)});
    }
    // Destination, prefix length, source, its prefix, next hop, metric,
    // counts, flags, interface: the address in network order.
    for (const QByteArray &ligne : routes6.split('\n')) {
        const QList<QByteArray> c = ligne.simplified().split(' ');
        bool ok1 = false, ok2 = false;
        if (c.size() < 10 || c[0].size() != 32)
            continue;
        const int prefixe = c[1].toInt(&ok1, 16);
        const uint drapeaux = c[8].toUInt(&ok2, 16);
        const QByteArray octets = QByteArray::fromHex(c[0]);
        if (ok1 && ok2 && octets.size() == 16 && utile(c[9], drapeaux))
            routes.push_back({QHostAddress(reinterpret_cast<const quint8 *>(octets.constData())), prefixe});
    }
    return routes;
}

// The first address the hosts file gives the name; none when it names it not.
QHostAddress resoutParHosts(const QString &nom, const QByteArray &hosts)
{
    for (const QByteArray &ligne : hosts.split('\n')) {
        const QList<QByteArray> c =
            ligne.left(ligne.indexOf('#') < 0 ? ligne.size() : ligne.indexOf('#')).simplified().split(' ');
        for (int i = 1; i < c.size(); ++i)
            if (QString::fromLatin1(c[i]).compare(nom, Qt::CaseInsensitive) == 0)
                return QHostAddress(QString::fromLatin1(c[0]));
    }
    return {};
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
    struct stat etat;
    const bool numerote = ::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &etat) == 0;
    if (numerote)
        if (const std::optional<bool> connu = disquesConnus().fixe(etat.st_dev))
            return *connu;
    const QStorageInfo volume(info.absoluteFilePath());
    if (!volume.isValid())
        return false;
    const QByteArray type = volume.fileSystemType();
    const bool fixe =
        !systemeReseau(type) && type != "iso9660" && type != "udf" && !peripheriqueAmovible(volume.device());
    if (numerote)
        disquesConnus().retiens(etat.st_dev, fixe);
    return fixe;
}

QString GLNomOrdinateur()
{
    return QSysInfo::machineHostName();
}

bool GLInternetConnecte(const QString &adresse)
{
    const auto lis = [](const char *chemin) {
        QFile f(QString::fromLatin1(chemin));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    return GLInternetConnecte(adresse, lis("/proc/net/route"), lis("/proc/net/ipv6_route"), lis("/etc/hosts"));
}

bool GLInternetConnecte(const QString &adresse, const QByteArray &routes4, const QByteArray &routes6,
                        const QByteArray &hosts)
{
    const std::vector<Route> routes = litRoutes(routes4, routes6);
    if (std::any_of(routes.begin(), routes.end(), [](const Route &r) { return r.prefixe == 0; }))
        return true;
    const QString hote = QUrl(adresse).host();
    if (hote.isEmpty())
        return false;
    QHostAddress ip(hote);
    if (ip.isNull())
        ip = resoutParHosts(hote, hosts);
    if (ip.isNull())
        return false;
    return ip.isLoopback() || std::any_of(routes.begin(), routes.end(),
                                          [&ip](const Route &r) { return ip.isInSubnet(r.reseau, r.prefixe); });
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

void LanceCalculatrice()
{
    QString programme = GLCalculatrice.trimmed();
    if (!programme.isEmpty() && !QFileInfo(programme).isAbsolute())
        programme = QStandardPaths::findExecutable(programme);
    const QFileInfo info(programme);
    if (programme.isEmpty() || !info.isFile() || !info.isExecutable() ||
        !QProcess::startDetached(info.absoluteFilePath(), {}))
        OrvMesgBox(Msg(233), 48, Msg(2));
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
