/*
 * Runs the update from check to installation. start_check first lets the new-client patcher look
 * for an offer; when that yields nothing, start_old_check asks the channel and done carries the
 * answer. start_download then verifies or fetches this system's script and package, with the done,
 * total and failed counts deciding when complete may report. start_update installs only what
 * complete marked as ready, after reading both files again. The network manager is shared by
 * patcher, check tasks and transfers, so it must outlive them.
 */
#include "updater/updateworker.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "platform/privatefolder.h"
#include "platform/savefile.h"
#include "platform/updatescript.h"
#include "protocol/tasks/checkupdatetask.h"
#include "updater/new_desktop_patcher.h"
#include "updater/updatefiles.h"

namespace {

MLogger::Logger updateworkerLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("UW"));
  return l;
}

// The entries that are fetched, in order: this system's script and package. Those of the other
// systems never are: they would not run here, and a foreign script must never reach the shell.
QList<Mftp::Channel::Data> platformEntries(const Mftp::Channel& c) { return {c.linuxScript, c.linuxBin}; }

bool sameEntry(const Mftp::Channel::Data& a, const Mftp::Channel::Data& b) {
  return a.url == b.url && a.size == b.size && a.md5 == b.md5 && a.name == b.name;
}

// The same update: version and both entries of this system alike (the forced flag is no part
// of the files).
bool sameDownload(const Mftp::Channel& a, const Mftp::Channel& b) {
  return a.version == b.version && sameEntry(a.linuxScript, b.linuxScript) && sameEntry(a.linuxBin, b.linuxBin);
}

}  // namespace

// One running download. Lambdas on the reply and the timer hold its raw address, so it stays on
// the heap and is destroyed only after those connections are cut or have finished their work. A
// non-empty failure is the verdict: later bytes are ignored and nothing is committed. ended makes
// the closing steps run once.
struct UpdateWorker::Transfer {
  Mftp::Channel::Data entry;
  QString path;
  std::unique_ptr<Platform::SaveFile> file;
  QCryptographicHash md5{QCryptographicHash::Md5};
  qint64 received = 0;
  QPointer<QNetworkReply> reply;
  QTimer idle;
  QString failure;
  bool ended = false;
};

UpdateWorker::UpdateWorker(QString brandUpdateName, QString updateChannel, QString tempFolder,
                           std::function<QString()> userName, QByteArray userAgent, ClientVersion current,
                           QObject* parent)
    : QObject(parent),
      m_brand(std::move(brandUpdateName)),
      m_channelName(std::move(updateChannel)),
      m_tempFolder(std::move(tempFolder)),
      m_userName(std::move(userName)),
      m_userAgent(std::move(userAgent)),
      m_current(current),
      m_networkRetry(this) {
  // Single shot, because each check that finds the network disabled arms the timer again with its
  // own, longer delay.
  m_networkRetry.setSingleShot(true);
  m_networkRetry.setTimerType(Qt::PreciseTimer);
  connect(&m_networkRetry, &QTimer::timeout, this, &UpdateWorker::start_check);
}

UpdateWorker::~UpdateWorker() {
  // Users of the network manager go before the manager itself: transfers, patcher and tasks hold
  // its replies or a raw pointer to it. Tasks already deleted elsewhere are null in their
  // QPointer, and deleting null does nothing.
  abortTransfers();
  m_retired.clear();
  m_patcher.reset();
  for (const QPointer<Mftp::CheckUpdateTask>& task : m_tasks) delete task.data();
  m_tasks.clear();
  m_network.reset();
}

QString UpdateWorker::updateFolder() const { return m_tempFolder + QStringLiteral("/update"); }

QString UpdateWorker::patchFolder() const { return m_tempFolder + QStringLiteral("/newclient"); }

// ---- checks

void UpdateWorker::renewNetwork() {
  m_renewNetwork = false;
  // A manager still carrying replies is swapped for a fresh inner one once they are gone; one
  // without any is rebuilt at once.
  if (m_network && m_network->trackedReplies() == 0 && m_transfers.empty()) {
    // Tasks that have been deleted leave null entries behind; they are dropped first so that only
    // living tasks keep the old manager from being rebuilt.
    m_tasks.removeAll(nullptr);
    if (m_tasks.isEmpty()) m_network.reset();
  }
  if (m_network)
    m_network->setReplacementRequested(true);
  else
    m_network = std::make_unique<MNetworkAccessManager>();
}

void UpdateWorker::start_check() {
  m_networkRetry.stop();
  // The previous check's patcher goes first: its requests are aborted and reach nothing.
  m_patcher.reset();
  // This must follow the reset of the patcher, which keeps a raw pointer to the manager that
  // renewNetwork may destroy.
  if (m_renewNetwork)
    renewNetwork();
  else if (!m_network)
    m_network = std::make_unique<MNetworkAccessManager>();
  updateworkerLog().info(QStringLiteral("Starting patch check!!!"));
  auto patcher = std::make_shared<new_desktop_patcher>(m_network.get(), m_channelName, m_brand, patchFolder(),
                                                       m_userAgent, m_userName);
  patcher->setProgramRun(&m_run);
  patcher->setStallTimeout(m_tuning.stallMs);
  patcher->setProgramTimeout(m_tuning.programTimeoutMs);
  if (m_patcherSetup) m_patcherSetup(*patcher);
  // Stored before start_patch because the callback can run inside that call. The local shared
  // pointer keeps the patcher alive until this function returns, even if a listener reached
  // through the callback replaces m_patcher.
  m_patcher = patcher;
  patcher->start_patch([this](bool ok) {
    if (ok) {
      updateworkerLog().info(QStringLiteral("Patch succeeded. Waiting for external kill"));
      // A started patch is expected to end this process. If it is still running after patchWaitMs,
      // the normal check goes ahead, so the user is not left without updates.
      QTimer::singleShot(m_tuning.patchWaitMs, Qt::CoarseTimer, this, &UpdateWorker::start_old_check);
      return;
    }
    updateworkerLog().warn(QStringLiteral("Patch failed... Starting normal operation"));
    start_old_check();
  });
  // Connecting after start_patch loses nothing, since the offer is never emitted before that call
  // returns.
  connect(patcher.get(), &new_desktop_patcher::patch_availiable, this,
          &UpdateWorker::new_desktop_client_patch_avaliable);
}

void UpdateWorker::continue_new_desktop_client_patch(bool doContinue) {
  if (doContinue) {
    // The outcome comes back through the callback given to start_patch, so a failed patch also
    // ends in start_old_check. Without a patcher, agreeing does nothing.
    if (m_patcher) m_patcher->continue_patching();
    return;
  }
  updateworkerLog().trace(QStringLiteral("new desktop patch cancellled. continue normal update"));
  // The refused offer goes with its patcher: nothing can run it any more.
  m_patcher.reset();
  start_old_check();
}

void UpdateWorker::start_old_check() {
  if (!m_network) m_network = std::make_unique<MNetworkAccessManager>();
  // Each name is one path segment of the channel's address, whatever the settings hold.
  const QString name = QString::fromLatin1(QUrl::toPercentEncoding(m_brand)) + QLatin1Char('/') +
                       QString::fromLatin1(QUrl::toPercentEncoding(m_channelName));
  auto* task = new Mftp::CheckUpdateTask(name, m_userAgent, m_network.get());
  task->setTimeout(15);
  const Error started = task->start();
  if (started.type() != Error::NoError) {
    updateworkerLog().warn(QStringLiteral("The update check could not start: %1").arg(started.errorString()));
    delete task;
    // An empty channel is still an answer: whoever waits for done hears from a check that never
    // got under way.
    emit done(Mftp::Channel());
    return;
  }
  connect(task, &Mftp::NetworkRequest::finished, this, &UpdateWorker::finished);
  m_tasks.append(task);
}

void UpdateWorker::finished(int) {
  // Several tasks may be in flight, so the sender identifies the one that ended. It is emitting
  // this signal right now, hence deleteLater; its error and channel can still be read below.
  auto* task = qobject_cast<Mftp::CheckUpdateTask*>(sender());
  if (!task) return;
  disconnect(task, &Mftp::NetworkRequest::finished, this, &UpdateWorker::finished);
  m_tasks.removeAll(task);
  task->deleteLater();
  const QString error = task->error().errorString();
  if (task->error().type() != Error::NoError && MNetworkAccessManager::isAccessDisabledError(error)) {
    // No answer while the network is switched off: the whole check again, each time a little
    // later, up to the check interval.
    m_renewNetwork = true;
    // The delay is used first and doubled afterwards, up to the maximum. With a start of 1000 ms
    // and a limit of 5000 ms the waits would be 1000, 2000, 4000, 5000 and 5000 ms. No done is
    // emitted meanwhile.
    if (m_networkRetryDelay <= 0) m_networkRetryDelay = m_tuning.networkRetryMs;
    updateworkerLog().info(
        QStringLiteral("Network access is disabled; checking again in %1 ms").arg(m_networkRetryDelay));
    m_networkRetry.start(m_networkRetryDelay);
    m_networkRetryDelay = int(qMin<qint64>(qint64(m_networkRetryDelay) * 2, m_tuning.networkRetryMaxMs));
    return;
  }
  // Any other result, even a failed check, ends the run of retries, so the next outage starts
  // again from the shortest delay.
  m_networkRetryDelay = 0;
  if (task->error().type() != Error::NoError)
    updateworkerLog().warn(QStringLiteral("The update check failed: %1").arg(error));
  emit done(task->channel());
}

// ---- downloads

QString UpdateWorker::refusal(const Mftp::Channel::Data& entry) {
  // Returns the first objection, or an empty string when the entry may be fetched. The name comes
  // first because it is later joined to the update folder to form the path that is written.
  if (!UpdateFiles::isPlainFileName(entry.name)) return QStringLiteral("its name is not a plain file name");
  if (!UpdateFiles::isMd5Text(entry.md5)) return QStringLiteral("it has no MD5 of 32 hexadecimal digits");
  if (entry.size <= 0) return QStringLiteral("its size is not above 0");
  QString why;
  if (!UpdateFiles::staysOnHost(QUrl(entry.url), QUrl(Mftp::CheckUpdateTask::baseUrl()), &why))
    return QStringLiteral("its address leaves the software host (%1)").arg(why);
  return QString();
}

bool UpdateWorker::offersThisPlatform(const Mftp::Channel& c) { return c.linuxScript.listed() || c.linuxBin.listed(); }

bool UpdateWorker::fetchable(const Mftp::Channel& c) {
  // Both files land in one folder, so equal names would make the second overwrite the first.
  return refusal(c.linuxScript).isEmpty() && refusal(c.linuxBin).isEmpty() && c.linuxScript.name != c.linuxBin.name;
}

void UpdateWorker::start_download(Mftp::Channel request) {
  updateworkerLog().trace(QStringLiteral("Starting update download"));
  if (m_downloading) {
    if (sameDownload(request, m_request)) {
      // The running transfers already serve this request; only the forced flag may differ, and
      // complete passes it on with m_request.
      m_request.forceUpdate = request.forceUpdate;
      updateworkerLog().trace(QStringLiteral("The same update is being downloaded"));
      return;
    }
    abortTransfers();
  }
  binaryPath = updateFolder() + QLatin1Char('/') + request.linuxBin.name;
  // A verified download stands for its own channel only, and only while its files are as
  // they were verified.
  if (ready && sameDownload(request, channel)) {
    bool intact = true;
    for (const Mftp::Channel::Data& entry : platformEntries(request))
      intact = intact && UpdateFiles::matches(updateFolder() + QLatin1Char('/') + entry.name,
                                              QCryptographicHash::Md5, entry.size, entry.md5);
    if (intact) {
      // Clearing the failures makes complete report success at once, without any request being
      // sent.
      failedCount = Count();
      complete(request);
      return;
    }
  }
  ready = false;
  if (!offersThisPlatform(request)) {
    // Nothing for this system: nothing is fetched, and nothing could be installed.
    updateworkerLog().warn(QStringLiteral("Version %1 has no files for this system; nothing is downloaded").arg(request.version));
    doneCount = totalCount = failedCount = Count();
    // Both required files count as failed although neither was tried, which makes complete report
    // an error and leave ready false.
    failedCount.files += 2;
    complete(request);
    return;
  }
  m_request = request;
  m_downloading = true;
  doneCount = totalCount = failedCount = Count();
  if (!Platform::makePrivateFolder(updateFolder())) {
    updateworkerLog().warn(QStringLiteral("unable to create tmpdir: %1").arg(updateFolder()));
    failedCount.files += 2;
    complete(request);
    return;
  }
  const QList<Mftp::Channel::Data> entries = platformEntries(request);
  QStringList refused;
  for (const Mftp::Channel::Data& entry : entries) refused << refusal(entry);
  if (refused.at(0).isEmpty() && refused.at(1).isEmpty() && entries.at(0).name == entries.at(1).name)
    refused[1] = QStringLiteral("it has the script's name");
  // The two entries are handled independently: if one is refused the other is still fetched, but
  // the download as a whole then fails.
  for (int i = 0; i < entries.size(); ++i) handleEntry(entries.at(i), refused.at(i));
  // countDone never completes by itself. If it did, a first file already on disk would give 1 of 1
  // and end the download before the second was counted; therefore the totals are compared only
  // after the loop.
  if (doneCount.files == totalCount.files && doneCount.bytes == totalCount.bytes)
    maybeComplete();
  else
    emit downloadProgress(doneCount, totalCount);
}

void UpdateWorker::handleEntry(const Mftp::Channel::Data& entry, const QString& refused) {
  totalCount.files += 1;
  // A negative size counts as 0 here and in countDone, so both sums can still meet: sizes of -5
  // and 100 give a total of 100 bytes.
  totalCount.bytes += qMax<qint64>(entry.size, 0);
  if (!refused.isEmpty()) {
    updateworkerLog().warn(QStringLiteral("Refusing update file %1 from %2: %3").arg(entry.name, entry.url, refused));
    countDone(entry.size, true);
    return;
  }
  const QString path = updateFolder() + QLatin1Char('/') + entry.name;
  updateworkerLog().trace(QStringLiteral("Starting check of : %1").arg(path));
  // The link test also catches a link whose target is gone. matches refuses links, and the removal
  // below deletes the link itself, not its target.
  if (FileSystem::exists(path) || QFileInfo(path).isSymLink()) {
    QString why;
    if (UpdateFiles::matches(path, QCryptographicHash::Md5, entry.size, entry.md5, &why)) {
      updateworkerLog().trace(QStringLiteral("Exists and matched %1 >> %2").arg(entry.url, path));
      countDone(entry.size, false);
      return;
    }
    updateworkerLog().warn(QStringLiteral("Diff %1 != %2 >> %3").arg(entry.md5, why, path));
    if (!QFile::remove(path)) updateworkerLog().warn(QStringLiteral("Unable to remove %1").arg(path));
  }
  fetch(entry, path);
}

void UpdateWorker::fetch(const Mftp::Channel::Data& entry, const QString& path) {
  auto t = std::make_unique<Transfer>();
  t->entry = entry;
  t->path = path;
  // Written fresh beside its place and renamed into it only once verified: an older, longer
  // file cannot keep its tail, and a failed download leaves nothing that looks finished.
  t->file = std::make_unique<Platform::SaveFile>(path);
  if (!t->file->open(0600)) {
    updateworkerLog().warn(
        QStringLiteral("Unable to open %1 >> %2 [%3]")
            .arg(entry.url, path,
                 FileSystem::exists(path) ? QStringLiteral("exists") : QStringLiteral("does not exist")));
    // Only counted, not announced: this still runs inside start_download's loop, which checks for
    // completion afterwards.
    countDone(entry.size, true);
    return;
  }
  QNetworkRequest request{QUrl(entry.url)};
  request.setRawHeader("User-Agent", m_userAgent);
  // Only the software host serves the update: a redirect elsewhere fails the file.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  // Moving the unique_ptr into m_transfers leaves the Transfer at the same address, so the lambdas
  // can keep this pointer.
  Transfer* raw = t.get();
  raw->reply = m_network->get(request);
  updateworkerLog().trace(QStringLiteral("Starting download of %1 >> %2").arg(entry.url, path));
  raw->idle.setSingleShot(true);
  raw->idle.setInterval(m_tuning.stallMs);
  connect(&raw->idle, &QTimer::timeout, this, [raw] {
    // The reason is set before abort(), because aborting emits finished and transferEnded reads
    // the failure to tell a stall from a network error.
    raw->failure = QStringLiteral("nothing arrived for %1 ms").arg(raw->idle.interval());
    if (raw->reply) raw->reply->abort();
  });
  connect(raw->reply, &QNetworkReply::readyRead, this, [this, raw] { received(raw, raw->reply->readAll()); });
  // Each sign of progress restarts the wait, so the limit applies to silence and not to the whole
  // download. The ended test keeps a late signal from rearming the timer.
  connect(raw->reply, &QNetworkReply::downloadProgress, this, [raw] {
    if (!raw->ended) raw->idle.start();
  });
  connect(raw->reply, &QNetworkReply::finished, this, [this, raw] { transferEnded(raw); });
  raw->idle.start();
  m_transfers.push_back(std::move(t));
}

void UpdateWorker::received(Transfer* t, const QByteArray& bytes) {
  if (bytes.isEmpty() || !t->failure.isEmpty()) return;
  t->received += bytes.size();
  // Checked before writing, so a server cannot fill the disk beyond the announced size. For an
  // entry of 1000 bytes, 900 and then 200 make 1100: the second block is not written and the reply
  // is aborted.
  if (t->received > t->entry.size) {
    t->failure = QStringLiteral("more than the %1 bytes announced").arg(t->entry.size);
  } else {
    t->md5.addData(bytes);
    if (!t->file->write(bytes))
      t->failure = QStringLiteral("could not be written: %1").arg(t->file->errorString());
  }
  if (!t->failure.isEmpty() && t->reply) t->reply->abort();
}

void UpdateWorker::transferEnded(Transfer* t) {
  if (t->ended) return;
  // Set before anything else, since received may abort the reply again and a second finished must
  // not count the file twice.
  t->ended = true;
  t->idle.stop();
  QNetworkReply* reply = t->reply;
  if (t->failure.isEmpty() && reply) {
    if (reply->error() != QNetworkReply::NoError) {
      t->failure = reply->errorString();
    } else {
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      // Only a plain 200 is accepted; any other status, even another 2xx one, fails the file.
      if (status != 200)
        t->failure = QStringLiteral("HTTP status %1").arg(status);
      else
        received(t, reply->readAll());
    }
  }
  const QString md5 = QString::fromLatin1(t->md5.result().toHex());
  updateworkerLog().trace(QStringLiteral("Finished download of %1 > %2").arg(md5, t->path));
  // The digest is tested before the length, so a download cut short at 900 of 1000 bytes is
  // usually reported as an MD5 mismatch.
  if (t->failure.isEmpty() && md5 != t->entry.md5)
    t->failure = QStringLiteral("MD5 %1, not %2").arg(md5, t->entry.md5);
  if (t->failure.isEmpty() && t->received != t->entry.size)
    t->failure = QStringLiteral("%1 bytes, not %2").arg(t->received).arg(t->entry.size);
  // The file takes its final place only after status, digest and size have passed. It is then read
  // back from disk, and removed if it differs.
  if (t->failure.isEmpty() && !Platform::commitSaveFile(*t->file)) t->failure = QStringLiteral("could not be saved");
  t->file.reset();
  QString why;
  if (t->failure.isEmpty() &&
      !UpdateFiles::matches(t->path, QCryptographicHash::Md5, t->entry.size, t->entry.md5, &why)) {
    t->failure = QStringLiteral("not the same on disk: %1").arg(why);
    QFile::remove(t->path);
  }
  if (!t->failure.isEmpty())
    updateworkerLog().warn(QStringLiteral("Download of %1 failed: %2").arg(t->entry.url, t->failure));
  if (reply) reply->deleteLater();
  // Counts the announced size, not the received one. A 1000-byte file that failed after 300 bytes
  // still adds 1000, otherwise the sums would never meet and the download would not end.
  countDone(t->entry.size, !t->failure.isEmpty());
  emit downloadProgress(doneCount, totalCount);
  maybeComplete();
}

void UpdateWorker::countDone(qint64 bytes, bool failed) {
  doneCount.files += 1;
  doneCount.bytes += qMax<qint64>(bytes, 0);
  if (failed) {
    failedCount.files += 1;
    failedCount.bytes += qMax<qint64>(bytes, 0);
  }
}

void UpdateWorker::maybeComplete() {
  // complete clears this flag, so a download is reported once even if another call arrives later.
  if (!m_downloading) return;
  if (doneCount.files != totalCount.files || doneCount.bytes != totalCount.bytes) return;
  for (const auto& t : m_transfers)
    if (!t->ended) return;
  complete(m_request);
}

void UpdateWorker::complete(const Mftp::Channel& request) {
  m_downloading = false;
  // The finished transfers go once the event loop has left their handlers.
  for (auto& t : m_transfers) m_retired.push_back(std::move(t));
  m_transfers.clear();
  QTimer::singleShot(0, this, [this] { m_retired.clear(); });
  channel = request;
  Error result;
  if (failedCount.files > 0)
    result = Error(Error::UnkownError,
                   QStringLiteral("Unable to download all required files. %1 error").arg(failedCount.files));
  // State is settled before the signal, so a slot may call start_update or start_download directly
  // from downloadCompleted.
  ready = result.type() == Error::NoError;
  emit downloadCompleted(channel, result);
}

void UpdateWorker::abortTransfers() {
  for (auto& t : m_transfers) {
    // Marked as ended and disconnected before abort(), so the finished signal cannot reach
    // transferEnded and the Transfers can be freed right here. An aborted download emits no
    // downloadCompleted.
    t->ended = true;
    t->idle.stop();
    if (t->reply) {
      disconnect(t->reply, nullptr, this, nullptr);
      t->reply->abort();
      t->reply->deleteLater();
    }
  }
  m_transfers.clear();
  m_downloading = false;
}

// ---- installing

void UpdateWorker::start_update() {
  updateworkerLog().trace(QStringLiteral("Starting update : %1").arg(channel.toString()));
  if (!ready) {
    // In this function the second argument is true when the attempt ended before the script was
    // run, and false once it has run.
    emit updateFinished(Error(Error::InvalidState, QStringLiteral("No verified update to install")), true);
    return;
  }
  // What runs is what was verified: both files are read again right before the script starts.
  for (const Mftp::Channel::Data& entry : platformEntries(channel)) {
    const QString path = updateFolder() + QLatin1Char('/') + entry.name;
    QString why;
    if (!UpdateFiles::matches(path, QCryptographicHash::Md5, entry.size, entry.md5, &why)) {
      updateworkerLog().warn(QStringLiteral("%1 changed after it was verified (%2); nothing runs").arg(path, why));
      // Another start_update is refused until start_download has verified or fetched the files
      // again.
      ready = false;
      emit updateFinished(
          Error(Error::DataChanged, QStringLiteral("The downloaded update changed on disk: %1").arg(why)),
          true);
      return;
    }
  }
  // The script that runs is the verified script entry's own file.
  m_scriptPath = updateFolder() + QLatin1Char('/') + channel.linuxScript.name;
  binaryPath = updateFolder() + QLatin1Char('/') + channel.linuxBin.name;
  const Platform::InstallLocation at = Platform::installLocation();
  const qint64 pid = QCoreApplication::applicationPid();
  const QString logFile = updateFolder() + QStringLiteral("/update.log");
  updateworkerLog().info(
      QStringLiteral("Update: /bin/sh %1 > %2")
          .arg(Platform::updateScriptArguments(m_scriptPath, pid, at, binaryPath).join(QLatin1Char(' ')),
               logFile));
  // The call returns the script's result, so this thread is occupied until the script ends or is
  // cancelled.
  const Platform::ProgramRun::Result r =
      Platform::runUpdateScript(m_run, m_scriptPath, pid, at, binaryPath, logFile);
  // Cancelling is not an outcome of the update: it is logged, and updateFinished is not emitted.
  if (r.cancelled) {
    updateworkerLog().info(QStringLiteral("Update script %1").arg(r.errorText));
    return;
  }
  if (!r.succeeded()) {
    updateworkerLog().warn(QStringLiteral("The update script failed: %1").arg(r.errorText));
    emit updateFinished(
        Error(Error::UnkownError, QStringLiteral("The update script failed: %1").arg(r.errorText)), false);
    return;
  }
  updateworkerLog().info(QStringLiteral("The update script has finished"));
  emit updateFinished(Error(), false);
}
