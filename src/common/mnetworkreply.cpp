/*
 * Caps how much of a network reply is taken in, and pairs a reply with its request. The cap keeps
 * its state in dynamic properties on the reply itself, so limitReply() must run first and the
 * query functions later need only the reply pointer. The wrapper passes the reply's signals on as
 * its own and schedules its deletion when it goes.
 */
#include "common/mnetworkreply.h"

#include "common/mlogger.h"

namespace {
const char kLimitProperty[] = "molvoReplyLimit";
const char kOverProperty[] = "molvoReplyOverLimit";
}  // namespace

void limitReply(QNetworkReply* reply, qint64 maxBytes) {
  if (!reply) return;
  reply->setProperty(kLimitProperty, maxBytes);
  const auto check = [reply, maxBytes](qint64 received, qint64 total) {
    // Qt reports a total of -1 while the length is unknown, so then only the received count
    // decides. A body of exactly maxBytes passes.
    if (received <= maxBytes && total <= maxBytes) return;
    // Progress can be reported again before the queued abort runs; the mark keeps a second one
    // from being queued.
    if (reply->property(kOverProperty).toBool()) return;
    reply->setProperty(kOverProperty, true);
    // Not from within the network code's own signal: the reply ends on the next turn of the
    // event loop, which lets at most one more piece in.
    QMetaObject::invokeMethod(
        reply,
        [reply] {
          if (reply->isRunning()) reply->abort();
        },
        Qt::QueuedConnection);
  };
  // The reply is also the context object, so the check goes with it and never runs on a dangling
  // pointer.
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, check);
}

bool replyOverLimit(const QNetworkReply* reply) { return reply && reply->property(kOverProperty).toBool(); }

QString replyOverLimitText(const QNetworkReply* reply) {
  if (!reply) return QString();
  return QStringLiteral("The answer from %1 passed its limit of %2 bytes")
      .arg(reply->url().host())
      .arg(reply->property(kLimitProperty).toLongLong());
}

MNetworkReply::MNetworkReply(QNetworkRequest request, QNetworkReply* reply)
    : m_request(std::move(request)), m_reply(reply) {
  if (!m_reply) return;
  connect(m_reply, &QNetworkReply::finished, this, &MNetworkReply::finished);
  connect(m_reply, &QNetworkReply::uploadProgress, this, &MNetworkReply::uploadProgress);
  connect(m_reply, &QNetworkReply::sslErrors, this, &MNetworkReply::sslErrors);
}

MNetworkReply::~MNetworkReply() {
  // Deferred, because the wrapper may be destroyed in a handler of the reply's own signal.
  if (m_reply) m_reply->deleteLater();
  m_reply = nullptr;
}

QString MNetworkReply::header(const QString& name) const {
  if (!m_reply) return QString();
  const QByteArray raw = m_reply->rawHeader(name.toLatin1());
  const int nul = raw.indexOf('\0');
  return QString::fromUtf8(nul < 0 ? raw : raw.left(nul));
}

QUrl MNetworkReply::url() const { return QUrl(m_request.url().toString(QUrl::FullyEncoded)); }

void MNetworkReply::listHeaders(const std::function<void(QString, QString)>& fn) const {
  if (!m_reply) return;
  for (const auto& h : m_reply->rawHeaderPairs()) fn(QString::fromUtf8(h.first), QString::fromUtf8(h.second));
}

void MNetworkReply::sslErrors(QList<QSslError> errors) {
  const MLogger::Logger log = MLogger::logger(QStringLiteral("MNR"));
  for (const QSslError& e : errors) log.warn(QStringLiteral("tls error: [%1]").arg(e.errorString()));
  if (m_reply) m_reply->abort();
}
