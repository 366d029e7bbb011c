#include "settings/molvoconfig.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkRequest>

#include "settings/mwsettings.h"
#include "settings/servicehosts.h"
#include "settings/systeminfo.h"
#include "settings/whitelabel.h"

namespace {

// "host:port" whose host is a loopback name or address ("[::1]:port" for IPv6).
bool isLoopbackWithPort(const QString& hostPort) {
  QString host;
  QString port;
  // For "[::1]:8080" the "]:" is at 4, so the host is the three characters "::1" and the port
  // starts at 6.
  if (hostPort.startsWith(QLatin1Char('['))) {
    const int close = hostPort.indexOf(QLatin1String("]:"));
    if (close < 0) return false;
    host = hostPort.mid(1, close - 1);
    port = hostPort.mid(close + 2);
  } else {
    const int colon = hostPort.indexOf(QLatin1Char(':'));
    // A second colon means an IPv6 address without brackets, where host and port cannot be told
    // apart.
    if (colon < 0 || hostPort.indexOf(QLatin1Char(':'), colon + 1) >= 0) return false;
    host = hostPort.left(colon);
    port = hostPort.mid(colon + 1);
  }
  bool ok = false;
  const int number = port.toInt(&ok);
  // toInt() accepts a leading plus sign, so that is refused separately. Anything after the digits,
  // such as the slash in "localhost:8080/", already fails the conversion.
  if (!ok || number <= 0 || number > 65535 || port.startsWith(QLatin1Char('+'))) return false;
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  // setAddress() parses literal addresses and looks up no names, so "localhost" is the only name
  // that passes.
  return address.setAddress(host) && address.isLoopback();
}

QString withoutScheme(const QString& host) {
  // Cuts any scheme, not just the web ones; text without "://" comes back unchanged.
  const int sep = host.indexOf(QLatin1String("://"));
  return sep >= 0 ? host.mid(sep + 3) : host;
}

}  // namespace

QString sanitize(QString host) {
  if (host.isEmpty()) return host;
  if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return host;
  if (host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
    const QString rest = host.mid(7);
    // Plain HTTP only ever goes to this machine (the local service emulator); everything else is upgraded.
    return isLoopbackWithPort(rest) ? host : QStringLiteral("https://") + rest;
  }
  // A host without a scheme gets TLS even on loopback; plain HTTP has to be spelled out in the
  // setting.
  return QStringLiteral("https://") + host;
}

namespace Molvo {

Config Config::mInstance;
QMutex Config::mMutex;

QByteArray Config::makeUserAgent(const QString& productName, const QString& version, const QString& system) {
  QString name = productName;
  // Blanks separate the three parts of the result, so those inside the product name have to go:
  // "Molvo Cloud", "1.0" and "x64" give "Desktop_Molvo_Cloud 1.0 x64".
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  QString text = QStringLiteral("Desktop_") + name + QLatin1Char(' ') + version + QLatin1Char(' ') + system;
  text.replace(QChar(0x00F8), QLatin1Char('o'));
  QByteArray bytes;
  bytes.reserve(text.size());
  // Code units below 0x100 equal their Latin-1 bytes. A character outside the basic plane is two
  // units and so gives two question marks.
  for (const QChar c : text) bytes.append(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
  return bytes;
}

Config Config::Get() {
  QMutexLocker lock(&mMutex);
  // Filled on the first call and then kept, so the application's version has to be set before
  // anyone calls Get().
  if (mInstance.m_userAgent.isEmpty()) {
    mInstance.m_userAgent =
        makeUserAgent(WhiteLabel::Get()->userAgentName(), QCoreApplication::applicationVersion(),
                      Molvo::systemArchitechture());
  }
  return mInstance;
}

void Config::Init(QString url) {
  QMutexLocker lock(&mMutex);
  mInstance.m_baseUrl = url;
  // Reads the settings while holding the record's lock, which is the permitted order of the two.
  mInstance.m_clientId = MWSettings::instance()->cid();
}

void Config::setLoggedIn(bool loggedIn) {
  QMutexLocker lock(&mMutex);
  mInstance.m_loggedIn = loggedIn;
}

void Config::UpdateDeviceinfo(QString cid, QString sid, QString devName) {
  // Updates run one at a time, so record and store end up agreeing. The record's own lock is
  // released before the store announces the change: its receivers run directly and may read
  // the record. The order stays this side's locks first, then the store's.
  static QMutex updating;
  QMutexLocker serial(&updating);
  {
    QMutexLocker lock(&mMutex);
    // The client id goes into the record alone; only the server id and the device name are also
    // stored below.
    mInstance.m_clientId = cid;
    mInstance.m_serverId = sid;
    mInstance.m_deviceName = devName;
  }
  MWSettings::instance()->setSID(sid);
  MWSettings::instance()->setDevName(devName);
}

bool Config::setHeaders(QNetworkRequest* request) const {
  request->setRawHeader("User-Agent", m_userAgent);
  request->setRawHeader("X-MolvoAPIVersion", "2.2");
  QString name;
  name.reserve(m_deviceName.size());
  for (const QChar c : m_deviceName) {
    if (c.category() != QChar::Other_Control) name.append(c);
  }
  // A name made up only of control characters is empty by now and sends no header.
  if (!name.isEmpty()) request->setRawHeader("X-Mfs-DeviceName", name.toUtf8());
  return true;
}

Config::Urls Config::LoadUrls() {
  Urls urls;
  urls.table.insert(QStringLiteral("mode"), {});
  urls.table.insert(QStringLiteral("umode"), {});
  urls.table[QStringLiteral("mode")][QStringLiteral("bin")] =
      sanitize(ServiceHosts::host(ServiceHosts::Download));
  urls.table[QStringLiteral("umode")][QStringLiteral("nomultipart")] =
      sanitize(ServiceHosts::host(ServiceHosts::Upload));
  urls.table[QStringLiteral("default")][QStringLiteral("default")] =
      sanitize(ServiceHosts::host(ServiceHosts::FileSystem));
  urls.table[QStringLiteral("tasks")][QStringLiteral("tasks")] =
      sanitize(ServiceHosts::host(ServiceHosts::Tasks));
  urls.table[QStringLiteral("api")][QStringLiteral("api")] = sanitize(ServiceHosts::host(ServiceHosts::Api));
  urls.table[QStringLiteral("mode")][QStringLiteral("liststream2")] =
      QStringLiteral("https://") + withoutScheme(ServiceHosts::host(ServiceHosts::Listing));
  urls.table[QStringLiteral("brand")][QStringLiteral("default")] =
      QStringLiteral("https://") + withoutScheme(ServiceHosts::host(ServiceHosts::Api));
  return urls;
}

QString Config::allocateurl() {
  QString base = sanitize(ServiceHosts::host(ServiceHosts::Api));
  // An empty setting falls back to the default host, again with TLS whatever scheme that default
  // carries.
  if (base.isEmpty()) {
    return QStringLiteral("https://") + withoutScheme(ServiceHosts::defaultHost(ServiceHosts::Api)) +
           QStringLiteral("/files/v1/allocate");
  }
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + QStringLiteral("/files/v1/allocate");
}

QString Config::Urls::apiHost() const {
  const auto outer = table.constFind(QStringLiteral("api"));
  // Only a missing outer key leads to the fallback. If "api" exists without an inner "api", the
  // result is an empty string.
  if (outer == table.constEnd()) return withoutScheme(ServiceHosts::host(ServiceHosts::Api));
  return outer->value(QStringLiteral("api"));
}

QString Config::Urls::mfsHost() const {
  const auto outer = table.constFind(QStringLiteral("default"));
  if (outer == table.constEnd()) return withoutScheme(ServiceHosts::host(ServiceHosts::FileSystem));
  return outer->value(QStringLiteral("default"));
}

QString Config::Urls::toString() const {
  QJsonObject object;
  for (auto outer = table.constBegin(); outer != table.constEnd(); ++outer) {
    for (auto inner = outer->constBegin(); inner != outer->constEnd(); ++inner) {
      // Joins both keys, as in "mode:bin". QJsonObject keeps its keys sorted, so the text does not
      // depend on the hash order.
      object.insert(outer.key() + QLatin1Char(':') + inner.key(), inner.value());
    }
  }
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

}  // namespace Molvo
