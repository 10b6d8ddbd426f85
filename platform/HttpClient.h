#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// Our stand-in for the Internet Transfer control: one HTTP GET at a time,
// waited for while the user's input is held back, as the original's
// synchronous transfers were. A server that stops answering is given up after
// timeoutMs without progress, so that no caller hangs on a dead network.
namespace HttpClient {

constexpr int kDelaiDefaut = 10000;

struct Reponse
{
    bool ok = false; // an answer came, with a status below 400
    int status = 0;  // 0 when no answer came
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// GET of url with one extra header line ("Name: value"; none when empty).
Reponse get(const QUrl &url, const QByteArray &extraHeader = {}, int timeoutMs = kDelaiDefaut);

// The body of a successful GET in a fresh private file of the temporary
// folder (the caller removes it); "" when nothing usable came back.
QString downloadToFile(const QUrl &url, int timeoutMs = kDelaiDefaut);

} // namespace HttpClient
