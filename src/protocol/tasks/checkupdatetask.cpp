/*
 * Asks the software site for the release of one channel and completes the parsed answer with full
 * addresses. start() builds the URL from baseUrl(), and parseData() uses the same base for the
 * entries. That base is process-wide state behind a lock, with the service configuration as
 * fallback.
 */
#include "protocol/tasks/checkupdatetask.h"

#include <QMutex>
#include <QXmlStreamReader>

#include "settings/molvoconfig.h"
#include "settings/servicehosts.h"

namespace Mftp {

namespace {

struct Site {
  QMutex lock;
  QString url;
};

// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
Site& site() {
  static Site* s = new Site;
  return *s;
}

}  // namespace

QString CheckUpdateTask::baseUrl() {
  {
    // The inner block frees the lock before the configuration is consulted.
    QMutexLocker l(&site().lock);
    if (!site().url.isEmpty()) return site().url;
  }
  return sanitize(ServiceHosts::host(QString::fromLatin1(ServiceHosts::CrashReport)));
}

// An empty url brings back the configured host; another value is used exactly as given.
void CheckUpdateTask::setBaseUrl(const QString& url) {
  QMutexLocker l(&site().lock);
  site().url = url;
}

CheckUpdateTask::CheckUpdateTask(QString channelPath, QByteArray userAgent, MNetworkAccessManager* manager,
                                 QObject* parent)
    : NetworkRequest(ServerPath(QString(), QString(), QString()), manager, parent, Normal),
      m_channelPath(std::move(channelPath)),
      m_userAgent(std::move(userAgent)) {}

Error CheckUpdateTask::start() {
  QNetworkRequest request(
      QUrl(QStringLiteral("%1/update/%2").arg(baseUrl(), m_channelPath), QUrl::TolerantMode));
  request.setRawHeader("User-Agent", m_userAgent);
  return GetUnauthenticated(request);
}

void CheckUpdateTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  m_channel = Channel(reader);
  // Read once, so that all entries get the same base even if setBaseUrl() runs meanwhile.
  const QString base = baseUrl();
  for (Channel::Data* entry :
       {&m_channel.pcBin, &m_channel.pcScript, &m_channel.macBin, &m_channel.macScript, &m_channel.linuxBin,
        &m_channel.linuxScript})
    entry->url = base + entry->url;
  // Letter case is ignored, so "True" counts; without the header the result is false.
  m_channel.forceUpdate = responseHeaders()
                              .value(QStringLiteral("x-forceupdate"))
                              .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace Mftp
