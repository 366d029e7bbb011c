#include "updater/clientupdater.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "common/mlogger.h"
#include "common/util.h"

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("CU")); }

ClientUpdater::CheckFunction& checkOverride() {
  static ClientUpdater::CheckFunction f;
  return f;
}

// This build has no update server. A development feed may stand in for one: the file named by
// MOLVO_UPDATE_FEED holds the channel's newest version, {"version": "3.3.0.1", "forced": true},
// or {"answer": "never"} for a channel that never answers. Without a feed the running version
// is the newest there is. A feed can only announce a version: nothing is downloaded or run.
void builtInCheck(ClientVersion current, ClientUpdater::Report report) {
  const QString feed = QString::fromLocal8Bit(qgetenv("MOLVO_UPDATE_FEED"));
  if (feed.isEmpty()) return report(false, current);
  QFile f(feed);
  if (!f.open(QIODevice::ReadOnly)) {
    log().warn(QStringLiteral("Update feed %1 cannot be read").arg(feed));
    return report(false, current);
  }
  const QJsonObject o = QJsonDocument::fromJson(f.read(4096)).object();
  if (o.value(QStringLiteral("answer")).toString() == QLatin1String("never")) {
    log().info(QStringLiteral("Update feed does not answer"));
    return;
  }
  ClientVersion v = ClientVersion::fromString(o.value(QStringLiteral("version")).toString());
  v.setForced(o.value(QStringLiteral("forced")).toBool());
  if (!v.isValid()) return report(false, current);
  report(current < v, v);
}

}  // namespace

ClientUpdater::ClientUpdater(ClientVersion current, QString updateName, QString channel, QString tempDir,
                             QByteArray userAgent, std::function<QString()> userName, QObject* parent)
    : QObject(parent),
      m_current(current),
      m_newest(current),
      m_updateName(std::move(updateName)),
      m_channel(std::move(channel)),
      m_tempDir(std::move(tempDir)),
      m_userAgent(std::move(userAgent)),
      m_userName(std::move(userName)),
      m_check(checkOverride() ? checkOverride() : CheckFunction(builtInCheck)) {
  qRegisterMetaType<ClientVersion>("ClientVersion");
  qRegisterMetaType<Error>("Error");
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &ClientUpdater::check);
}

ClientUpdater::~ClientUpdater() = default;

void ClientUpdater::setCheckFunction(CheckFunction check) { checkOverride() = std::move(check); }

void ClientUpdater::start() {
  if (m_shutdown) return;
  const qint64 age = Util::getmolvotimeofday() - m_lastCheck;
  if (m_lastCheck == 0 || age > m_intervalSeconds - 2) {
    m_timer.start(0);
  } else {
    m_timer.start(int(qMax<qint64>(0, m_intervalSeconds - age)) * 1000);
  }
}

void ClientUpdater::stop() { m_timer.stop(); }

void ClientUpdater::poke() {
  if (m_shutdown) return;
  m_timer.stop();
  // The report always comes after poke() has returned, as a real check's would.
  QMetaObject::invokeMethod(this, &ClientUpdater::check, Qt::QueuedConnection);
}

void ClientUpdater::check() {
  if (m_shutdown) return;
  m_lastCheck = Util::getmolvotimeofday();
  const quint64 generation = ++m_generation;
  log().debug(QStringLiteral("Checking for a version newer than %1").arg(m_current.toString()));
  QPointer<ClientUpdater> self(this);
  m_check(m_current, [self, generation](bool newversion, ClientVersion version) {
    if (self) self->reported(generation, newversion, version);
  });
}

void ClientUpdater::reported(quint64 generation, bool newversion, ClientVersion version) {
  // One report per check: a late or repeated answer of an older check is dropped.
  if (m_shutdown || generation != m_generation) return;
  ++m_generation;
  newversion = newversion && m_current < version;
  if (newversion) {
    m_newest = version;
    m_downloaded = true;
  } else {
    version = m_current;
  }
  if (m_hook) m_hook(newversion, version);
  emit updateAvailiable(newversion, version);
}

void ClientUpdater::update() {
  if (!m_downloaded || m_updating || m_shutdown) return;
  m_updating = true;
  log().info(QStringLiteral("Updating"));
  QPointer<ClientUpdater> self(this);
  QTimer::singleShot(0, this, [self]() {
    if (!self) return;
    self->m_updating = false;
    emit self->updateError(Error(tr("Installing updates is not available in this build")));
  });
}

void ClientUpdater::shutdown() {
  m_shutdown = true;
  m_timer.stop();
}

void ClientUpdater::continue_new_desktop_client_patch(bool doContinue) {
  log().info(QStringLiteral("New desktop client offer answered: %1").arg(doContinue ? "continue" : "decline"));
}
