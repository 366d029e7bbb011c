/*
 * Runs the client's update cycle on the GUI thread while a worker object does the network and file
 * work on a second thread. Calls that start work go to the worker as queued invocations, and its
 * results come back as queued signals. An answered check that finds a newer version posts a
 * download, a finished download is reported with updateAvailiable, and update() then posts the
 * installation. lastChannel carries the offer from the check to the download, while downloaded,
 * updateStarted and m_shutdown decide which steps may still run.
 */
#include "updater/clientupdater.h"

#include <QMetaObject>
#include <climits>

#include "common/mlogger.h"

namespace {

MLogger::Logger clientupdaterLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("CU"));
  return l;
}

// The longest wait for the worker thread once a running program has been told to end.
constexpr unsigned long kThreadEndWaitMs = 10000;

}  // namespace

ClientUpdater::ClientUpdater(ClientVersion current, QString brandUpdateName, QString updateChannel,
                             QString tempFolder, QByteArray userAgent, std::function<QString()> userName,
                             QObject* parent)
    : QObject(parent),
      m_channelName(updateChannel.toLower()),
      m_brand(brandUpdateName.toLower()),
      m_tempFolder(std::move(tempFolder)),
      m_userAgent(std::move(userAgent)),
      m_userName(std::move(userName)),
      m_current(current) {
  initialize();
}

ClientUpdater::ClientUpdater(QObject* parent) : QObject(parent) { initialize(); }

ClientUpdater::~ClientUpdater() { shutdown(); }

void ClientUpdater::initialize() {
  if (m_worker || m_shutdown) return;
  check_completed = [](bool, ClientVersion) {};
  // Queued calls copy their arguments into events, which needs these types registered by name;
  // otherwise the queued connections and the Q_ARG call in postDownload() could not deliver them.
  qRegisterMetaType<Mftp::Channel>("Mftp::Channel");
  qRegisterMetaType<ClientVersion>("ClientVersion");
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<Count>("Count");
  // Created without a parent, because moveToThread() refuses an object that has one; shutdown()
  // therefore has to delete it.
  m_worker = new UpdateWorker(m_brand, m_channelName, m_tempFolder, m_userName, m_userAgent, m_current);
  m_thread.setObjectName(QStringLiteral("updater"));
  m_thread.start(QThread::InheritPriority);
  // Moved before any call is posted, so the tuning posted through setCheckInterval() below already
  // runs on the worker's thread.
  m_worker->moveToThread(&m_thread);
  connect(m_worker, &UpdateWorker::done, this, &ClientUpdater::check_finished, Qt::QueuedConnection);
  connect(m_worker, &UpdateWorker::downloadProgress, this, &ClientUpdater::downloadProgress,
          Qt::QueuedConnection);
  connect(m_worker, &UpdateWorker::downloadCompleted, this, &ClientUpdater::download_finished,
          Qt::QueuedConnection);
  connect(m_worker, &UpdateWorker::updateFinished, this, &ClientUpdater::update_finished,
          Qt::QueuedConnection);
  connect(m_worker, &UpdateWorker::new_desktop_client_patch_avaliable, this,
          &ClientUpdater::new_desktop_client_patch_avaliable, Qt::QueuedConnection);
  m_schedule.check = [this] { start_check(); };
  m_retry.setSingleShot(true);
  m_retry.setTimerType(Qt::CoarseTimer);
  connect(&m_retry, &QTimer::timeout, this, [this] { postDownload(); });
  // The defaults bound the worker's repetitions by the check interval.
  setCheckInterval(m_schedule.interval);
}

void ClientUpdater::setNewVersionHook(std::function<void(bool, ClientVersion)> hook) {
  // An empty hook is replaced by a function that does nothing, since check_finished() calls
  // check_completed without testing it and an empty std::function would throw.
  check_completed = hook ? std::move(hook) : [](bool, ClientVersion) {};
}

void ClientUpdater::setCheckInterval(int seconds) {
  m_schedule.setInterval(seconds);
  // Multiplied in 64 bits and capped: an interval of 3600 seconds gives 3600000 ms, while 3000000
  // seconds would give 3000000000, beyond an int, and become INT_MAX.
  m_tuning.networkRetryMaxMs = int(qMin<qint64>(qint64(m_schedule.interval) * 1000, INT_MAX));
  setWorkerTuning(m_tuning);
}

void ClientUpdater::setWorkerTuning(const UpdateWorker::Tuning& tuning) {
  m_tuning = tuning;
  if (!m_worker) return;
  UpdateWorker* w = m_worker;
  QMetaObject::invokeMethod(
      w, [w, tuning] { w->setTuning(tuning); }, Qt::QueuedConnection);
}

void ClientUpdater::setPatcherSetup(std::function<void(new_desktop_patcher&)> setup) {
  if (!m_worker) return;
  UpdateWorker* w = m_worker;
  QMetaObject::invokeMethod(
      w, [w, setup] { w->setPatcherSetup(setup); }, Qt::QueuedConnection);
}

QString ClientUpdater::updateFolder() const { return m_worker ? m_worker->updateFolder() : QString(); }

void ClientUpdater::start() {
  if (m_shutdown) return;
  m_schedule.queueCheck();
}

void ClientUpdater::stop() { m_schedule.stop(); }

void ClientUpdater::poke() {
  if (m_shutdown) return;
  m_schedule.poke();
}

void ClientUpdater::start_check() {
  if (m_worker) QMetaObject::invokeMethod(m_worker, "start_check", Qt::QueuedConnection);
}

void ClientUpdater::start_update() {
  if (m_worker) QMetaObject::invokeMethod(m_worker, "start_update", Qt::QueuedConnection);
}

void ClientUpdater::start_download(int delay) {
  if (delay <= 0) {
    postDownload();
    return;
  }
  QTimer::singleShot(delay, delay >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer, this,
                     [this] { postDownload(); });
}

void ClientUpdater::postDownload() {
  if (!m_worker || m_shutdown) return;
  // lastChannel is copied into the call at this moment, so a later answer does not change a
  // download already posted.
  QMetaObject::invokeMethod(m_worker, "start_download", Qt::QueuedConnection,
                            Q_ARG(Mftp::Channel, lastChannel));
}

void ClientUpdater::check_finished(Mftp::Channel channel) {
  if (m_shutdown) return;
  m_schedule.answered();
  // An unreadable version text gives the unknown version, which is never newer, so such an answer
  // ends with updateAvailiable(false) and no download.
  latest = ClientVersion::fromString(channel.version);
  latest.forceUpdate = channel.forceUpdate;
  if (m_current < latest && !UpdateWorker::offersThisPlatform(channel)) {
    // A version for other systems only: for this one there is nothing newer to offer.
    clientupdaterLog().info(QStringLiteral("Version %1 for %2/%3 has no files for this system; not offered")
                                .arg(latest.toString(), m_brand, m_channelName));
    latest = m_current;
  }
  // Kept before anything can start a download, so the download's result finds it.
  lastChannel = channel;
  // A new answer replaces a pending retry of the last one.
  m_retry.stop();
  m_retryMs = m_firstRetryMs;
  const bool newer = m_current < latest;
  check_completed(newer, latest);
  if (newer) {
    clientupdaterLog().info(QStringLiteral("New version for %1/%2 : %3 < %4")
                   .arg(m_brand, m_channelName, m_current.toString(), latest.toString()));
    postDownload();
    return;
  }
  static ClientVersion lastReported;
  if (lastReported.toString() != latest.toString()) {
    lastReported = latest;
    clientupdaterLog().info(QStringLiteral("Already updated %1 >= %2 for %3/%4")
                   .arg(m_current.toString(), latest.toString(), m_brand, m_channelName));
  }
  emit updateAvailiable(false, latest);
}

bool ClientUpdater::isComplete(const Mftp::Channel& c) {
  if (c.version.isEmpty()) return false;
  // Both entries are needed: one with size 0, or with an md5 that is not 32 long, the length of an
  // MD5 digest in hex, makes the whole answer incomplete.
  for (const Mftp::Channel::Data* e : {&c.linuxBin, &c.linuxScript})
    if (e->size == 0 || e->md5.size() != 32) return false;
  // Entries the worker refuses can never arrive: trying again would only repeat the refusal.
  return UpdateWorker::fetchable(c);
}

void ClientUpdater::download_finished(Mftp::Channel channel, Error err) {
  if (m_shutdown) return;
  if (err.type() != Error::NoError) {
    clientupdaterLog().warn(QStringLiteral("Download of update failed : %1").arg(err.errorString()));
    if (isComplete(lastChannel)) {
      // Again after a pause that doubles each time, up to the check interval.
      clientupdaterLog().trace(QStringLiteral("Retrying soon (in %1 ms)").arg(m_retryMs));
      m_retry.start(m_retryMs);
      // The pause just used is doubled for the next failure: with the defaults 5000, 10000, 20000
      // and so on to 2560000 ms, after which 5120000 is cut to 3600000.
      m_retryMs = int(qMin<qint64>(qint64(m_retryMs) * 2, qint64(m_schedule.interval) * 1000));
      return;
    }
    // Incomplete entries get no retry: the failure is reported with the unknown version, and a
    // later check has to bring a usable answer.
    emit updateAvailiable(false, ClientVersion());
    return;
  }
  ClientVersion version = ClientVersion::fromString(lastChannel.version);
  version.forceUpdate = channel.forceUpdate;
  clientupdaterLog().trace(QStringLiteral("Download of update complete"));
  m_retryMs = m_firstRetryMs;
  downloaded = true;
  emit updateAvailiable(true, version);
}

void ClientUpdater::update() {
  if (!downloaded || updateStarted || m_shutdown) return;
  updateStarted = true;
  clientupdaterLog().trace(QStringLiteral("Updating"));
  start_update();
}

void ClientUpdater::update_finished(Error err, bool downloadAgain) {
  if (m_shutdown) return;
  if (err.type() == Error::NoError) {
    clientupdaterLog().info(QStringLiteral("The update script ended; waiting to be replaced"));
    // updateStarted stays true here, so update() does not start the script a second time while the
    // client waits.
    return;
  }
  clientupdaterLog().warn(QStringLiteral("Update failed : %1").arg(err.errorString()));
  // A later update() may try again; files that failed their check are fetched first.
  updateStarted = false;
  if (downloadAgain) {
    // Cleared before the new download, so update() does nothing until download_finished() has
    // reported verified files again.
    downloaded = false;
    postDownload();
  }
  emit updateError(err);
}

void ClientUpdater::continue_new_desktop_client_patch(bool doContinue) {
  if (m_worker)
    QMetaObject::invokeMethod(m_worker, "continue_new_desktop_client_patch", Qt::QueuedConnection,
                              Q_ARG(bool, doContinue));
}

void ClientUpdater::shutdown() {
  if (m_shutdown) return;
  // Set first: results the worker has already queued can still arrive on this thread, and the
  // check, download and update handlers return at once when they see it.
  m_shutdown = true;
  m_schedule.stop();
  m_retry.stop();
  if (m_worker) {
    // Called directly, not posted: the worker's thread may be busy waiting for a running program,
    // and a posted call would wait behind it.
    m_worker->cancelRunning();
    // Destroyed on its own thread as that thread ends, with its requests and files.
    m_worker->deleteLater();
    m_worker = nullptr;
  }
  m_thread.quit();
  if (!m_thread.wait(kThreadEndWaitMs)) clientupdaterLog().error(QStringLiteral("The update worker's thread did not end"));
}
