// Mail and web links through the desktop's handlers, and downloads.
#include "common/mDllMain.h"
#include "common/mFichier.h"
#include "platform/Modal.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QUrl>

using namespace mDllMain;

namespace {
// The shell's answers: above 32 on success.
constexpr int32_t kShellOpened = 42;
constexpr int32_t kShellFileNotFound = 2;
constexpr int32_t kShellNoAssociation = 31;

// A stalled server must not hold the program for ever.
constexpr int kTransferTimeoutMs = 60000;

int32_t shellOpen(const QString &text)
{
    if (text.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return kShellFileNotFound;
    const QUrl url =
        QFileInfo::exists(text) ? QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath()) : QUrl::fromUserInput(text);
    if (!url.isValid())
        return kShellFileNotFound;
    return QDesktopServices::openUrl(url) ? kShellOpened : kShellNoAssociation;
}

int fileDeviceError(const QFileDevice &file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return VbErr::kPermissionDenied;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return VbErr::kDiskFull;
    default:
        return VbErr::kPathFileAccess;
    }
}

// The local copy's name keeps the resource's own name and extension around a
// random part: a fresh private file, never one of a name known in advance.
QString temporaryTemplate(const QUrl &url)
{
    QString name = url.fileName();
    if (name.isEmpty())
        name = QStringLiteral("download");
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? name.left(dot) : name;
    const QString suffix = dot >= 0 ? name.mid(dot) : QString();
    return mFichier::getTempDir() + stem + QStringLiteral("-XXXXXX") + suffix;
}

QString downloadFile(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty() || !QCoreApplication::instance())
        return {};

    QTemporaryFile local(temporaryTemplate(url));
    if (!local.open())
        throw VbError(fileDeviceError(local));

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = manager.get(request);
    bool writeFailed = false;
    const auto store = [&] {
        const QByteArray chunk = reply->readAll();
        if (!writeFailed && local.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, store);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The user cannot act on the program while it waits, as before.
    if (!reply->isFinished())
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    store();
    const bool failed = reply->error() != QNetworkReply::NoError;
    if (writeFailed || !local.flush())
        throw VbError(fileDeviceError(local));
    // A failed download gives "" without a word; the partial copy goes.
    if (failed)
        return {};
    local.setAutoRemove(false);
    return local.fileName();
}
} // namespace

namespace TavAbi {

int32_t TavOpenMail(TavString link) noexcept
{
    return guarded<int32_t>(kShellFileNotFound, [&] { return shellOpen(fromTav(link)); });
}

int32_t TavOpenUrl(TavString address) noexcept
{
    return guarded<int32_t>(kShellFileNotFound, [&] { return shellOpen(fromTav(address)); });
}

TavString TavDownloadFile(TavString address) noexcept
{
    return guarded<TavString>(nullptr, [&] {
        try {
            return toTav(downloadFile(fromTav(address)));
        } catch (const VbError &e) {
            if (e.number() != VbErr::kPermissionDenied)
                Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure TavDownloadFile of Module mInternet")
                                  .arg(e.number())
                                  .arg(e.description()),
                              Modal::OkOnly, QStringLiteral("TavCommon"));
            return toTav(QString());
        }
    });
}

} // namespace TavAbi
