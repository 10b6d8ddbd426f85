#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

namespace HttpClient {

Reponse get(const QUrl &url, const QByteArray &extraHeader, int timeoutMs)
{
    Reponse reponse;
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty() || !QCoreApplication::instance())
        return reponse;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    if (!extraHeader.isEmpty()) {
        const int colon = extraHeader.indexOf(':');
        if (colon > 0)
            request.setRawHeader(extraHeader.left(colon).trimmed(), extraHeader.mid(colon + 1).trimmed());
    }
    QNetworkReply *reply = manager.get(request);
    if (!reply->isFinished()) {
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    reponse.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reponse.headers = reply->rawHeaderPairs();
    reponse.body = reply->readAll();
    reponse.ok = reply->error() == QNetworkReply::NoError && reponse.status > 0 && reponse.status < 400;
    reply->deleteLater();
    return reponse;
}

QString downloadToFile(const QUrl &url, int timeoutMs)
{
    const Reponse reponse = get(url, {}, timeoutMs);
    if (!reponse.ok)
        return {};
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/odomia-XXXXXX.htm"));
    if (!file.open() || file.write(reponse.body) != reponse.body.size() || !file.flush())
        return {};
    file.setAutoRemove(false);
    return file.fileName();
}

} // namespace HttpClient
