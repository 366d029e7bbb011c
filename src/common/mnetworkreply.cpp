#include "common/mnetworkreply.h"

#include "common/mlogger.h"

MNetworkReply::MNetworkReply(QNetworkRequest request, QNetworkReply* reply)
    : m_request(std::move(request)), m_reply(reply) {
  if (!m_reply) return;
  connect(m_reply, &QNetworkReply::finished, this, &MNetworkReply::finished);
  connect(m_reply, &QNetworkReply::uploadProgress, this, &MNetworkReply::uploadProgress);
  connect(m_reply, &QNetworkReply::sslErrors, this, &MNetworkReply::sslErrors);
}

MNetworkReply::~MNetworkReply() {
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
