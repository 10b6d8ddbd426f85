#include "core/GLAPI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QSysInfo>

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
