/*
 * Implements three plain HTTP requests: a GET and a POST that keep the answer's body, and a GET
 * that passes it on in pieces. The constructors only store their arguments; start() builds the
 * address and issues the request, and the answer comes in through the parseData() and addData()
 * overrides. All three give the base class an empty root, because their URIs do not depend on one.
 */
#include "protocol/core/generictasks.h"

namespace Mftp {

namespace {

ServerPath noRoot() { return ServerPath(QString(), QString(), QString()); }

// Full URLs and absolute paths pass unchanged; anything else gets a leading slash, so an empty uri
// becomes "/".
QString requestPath(const QString& uri) {
  if (uri.startsWith(QLatin1Char('/')) || uri.startsWith(QLatin1String("https://")) ||
      uri.startsWith(QLatin1String("http://"))) {
    return uri;
  }
  return QStringLiteral("/") + uri;
}

}  // namespace

GetTask::GetTask(QString uri, MNetworkAccessManager* manager, QStringHash params, QObject* parent)
    : NetworkRequest(noRoot(), manager, parent, Normal), m_uri(std::move(uri)), m_params(std::move(params)) {}

GetTask::GetTask(QString uri, MNetworkAccessManager* manager, QObject* parent)
    : GetTask(std::move(uri), manager, QStringHash(), parent) {}

QString GetTask::toString() const { return QStringLiteral("GET %1").arg(m_uri); }

Error GetTask::start() {
  const QUrl url = createUrl(requestPath(m_uri), m_params, true);
  // Set before the request is issued. The other two tasks set no timeout of their own.
  setTimeout(60);
  return Get(createRequest(url));
}

// data() is empty until this has run.
void GetTask::parseData(QByteArray body) { m_body = std::move(body); }

PostTask::PostTask(QString uri, MNetworkAccessManager* manager, QStringHash params, QObject* parent)
    : NetworkRequest(noRoot(), manager, parent, Normal), m_uri(std::move(uri)), m_params(std::move(params)) {}

PostTask::PostTask(QString uri, MNetworkAccessManager* manager, QByteArray data, QByteArray contentType,
                   QStringHash params, QObject* parent)
    : NetworkRequest(noRoot(), manager, parent, Normal),
      m_uri(std::move(uri)),
      m_params(std::move(params)),
      m_data(std::move(data)),
      m_contentType(std::move(contentType)) {}

QString PostTask::toString() const { return QStringLiteral("POST %1").arg(m_uri); }

Error PostTask::start() {
  const QNetworkRequest request = createRequest(createUrl(requestPath(m_uri), m_params, true));
  // The query items are in the URL in both branches; only a non-empty body brings its content type
  // along.
  if (!m_data.isEmpty()) return Post(request, QString::fromLatin1(m_contentType), m_data);
  return Post(request, QByteArray());
}

void PostTask::parseData(QByteArray body) { m_body = std::move(body); }

StreamTask::StreamTask(QString uri, MNetworkAccessManager* manager, QStringHash params, QObject* parent)
    : NetworkRequest(noRoot(), manager, parent, Download),
      m_uri(std::move(uri)),
      m_params(std::move(params)) {}

QString StreamTask::toString() const { return QStringLiteral("STREAM %1").arg(m_uri); }

Error StreamTask::start() {
  const QString path = (m_uri.startsWith(QLatin1String("http")) || m_uri.startsWith(QLatin1Char('/')))
                           ? m_uri
                           : QStringLiteral("/") + m_uri;
  return Get(createRequest(path, m_params, true));
}

void StreamTask::addData(QByteArray chunk) { emit streamed(chunk); }

// The remainder leaves by the same signal as the earlier pieces, so a reader needs no separate
// case for the tail.
void StreamTask::parseData(QByteArray rest) { emit streamed(rest); }

}  // namespace Mftp
