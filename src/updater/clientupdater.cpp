#include "updater/clientupdater.h"

#include <QPointer>

#include "common/mlogger.h"
#include "common/util.h"

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("CU")); }

ClientUpdater::CheckFunction& checkOverride() {
  static ClientUpdater::CheckFunction f;
  return f;
}

// No update channel exists for this build: the running version is the newest there is.
void builtInCheck(ClientVersion current, ClientUpdater::Report report) { report(false, current); }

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
