// The plugin behind com::startDownload: downloads with QtNetwork, read as they come and stopped
// at the limit.
#include "platform/com/Download.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// What a download keeps in hand before it is read.
constexpr qint64 kReadBuffer = 256 * 1024;

QNetworkAccessManager* network() {
    static QPointer<QNetworkAccessManager> nam;
    if (!nam) {
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return nam;
}

} // namespace

extern "C" Q_DECL_EXPORT void tavelo_start_download(const QUrl& url, qint64 limit, int stallMs,
                                                    int totalMs, const com::DownloadDone& done) {
    static_assert(std::is_same_v<decltype(&tavelo_start_download), com::DownloadEntry>);
    QNetworkRequest request(url);
    request.setTransferTimeout(stallMs);
    QNetworkReply* reply = network()->get(request);
    // However steadily it comes, a download ends at its time; the timer goes with the reply.
    QTimer::singleShot(totalMs, reply, [reply] { reply->abort(); });
    // Read as it comes, a little at a time, and stop at the limit.
    reply->setReadBufferSize(kReadBuffer);
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limit) {
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, limit] {
        body->append(reply->read(limit + 1 - body->size()));
        if (body->size() > limit) {
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, limit, done] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
            body->append(reply->read(limit + 1 - body->size()));
        }
        const bool ok = reply->error() == QNetworkReply::NoError && body->size() <= limit;
        done(ok ? *body : QByteArray(), ok);
    });
}
