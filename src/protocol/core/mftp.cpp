/*
 * Holds the values that requests are built from and hands them out as copies. Setters replace a
 * whole value under the write lock and getters copy under the read lock, so a request keeps the
 * value it took even if another thread replaces it meanwhile. The table from defaultUrls has no
 * effect until it is passed to init or set_base_url.
 */
#include "protocol/core/mftp.h"

#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

#include "settings/molvoconfig.h"
#include "settings/servicehosts.h"

// The transfer classes are built beside the core; src/protocol/CMakeLists.txt says which exist.
#include "protocol/transfer/checksummer.h"
#include "protocol/transfer/ratecontroller.h"

namespace Mftp {

namespace {

struct State {
  QReadWriteLock lock;
  UrlTable baseUrls;
  // Sent as the User-Agent header by requests created before init has run.
  QByteArray useragent = QByteArrayLiteral("Not a useragent");
  QByteArray defaultDevice;
  QByteArray defaultDeviceId;
};

State& state() {
  static State* s = new State;  // read by request threads until the very end of the process
  return *s;
}

}  // namespace

Checksummer* defaultChecksummer = nullptr;

const std::function<bool(int)> default_should_use_cache_func = [](int count) { return count > 100; };

Error init(QByteArray useragent, QByteArray defaultDevice, QByteArray defaultDeviceId,
           QHash<QString, QHash<QString, QString>>& baseUrls) {
  // init runs once per process; a service made by an earlier call stays alive (tasks may use it).
  defaultChecksummer = new Checksummer();
  RateController::initialize(6, 0);
  // The table is copied, so the caller's stays intact. Each setter locks separately, so a
  // concurrent reader could pair the new table with the old user agent.
  set_base_url(baseUrls);
  set_useragent(useragent);
  set_default_device(defaultDevice);
  set_default_device_id(defaultDeviceId);
  return Error();
}

UrlTable defaultUrls() {
  auto host = [](const char* role) { return sanitize(ServiceHosts::defaultHost(QString::fromLatin1(role))); };
  UrlTable t;
  t.insert(QStringLiteral("mode"), {});
  t.insert(QStringLiteral("umode"), {});
  t[QStringLiteral("mode")][QStringLiteral("bin")] = host(ServiceHosts::Download);
  t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = host(ServiceHosts::Upload);
  // The fallback in createUrl: mode=other matches no inner key under "mode", so without another
  // matching item the request goes here.
  t[QStringLiteral("default")][QStringLiteral("default")] = host(ServiceHosts::FileSystem);
  t[QStringLiteral("tasks")][QStringLiteral("tasks")] = host(ServiceHosts::Tasks);
  // The inner "default" makes any brand value select this host.
  t[QStringLiteral("brand")][QStringLiteral("default")] = host(ServiceHosts::Api);
  t[QStringLiteral("mode")][QStringLiteral("liststream2")] = host(ServiceHosts::Listing);
  return t;
}

void set_base_url(UrlTable table) {
  QWriteLocker l(&state().lock);
  state().baseUrls = std::move(table);
}

UrlTable base_urls() {
  QReadLocker l(&state().lock);
  // The copy shares its data until one side changes, so the lock is held only briefly.
  return state().baseUrls;
}

void set_useragent(QByteArray useragent) {
  QWriteLocker l(&state().lock);
  state().useragent = std::move(useragent);
}

QByteArray get_user_agent_bytes() {
  QReadLocker l(&state().lock);
  return state().useragent;
}

QString get_user_agent() {
  QByteArray bytes = get_user_agent_bytes();
  // Only the local copy is cut: "ab\0cd" gives "ab" here, while get_user_agent_bytes still returns
  // all five bytes.
  const int zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  return QString::fromUtf8(bytes);
}

void set_default_device(QByteArray device) {
  QWriteLocker l(&state().lock);
  state().defaultDevice = std::move(device);
}

QByteArray get_default_device() {
  QReadLocker l(&state().lock);
  return state().defaultDevice;
}

void set_default_device_id(QByteArray id) {
  QWriteLocker l(&state().lock);
  state().defaultDeviceId = std::move(id);
}

QByteArray get_default_device_id() {
  QReadLocker l(&state().lock);
  return state().defaultDeviceId;
}

}  // namespace Mftp
