/*
 * Searches for crash dumps, logs and databases and uploads a chosen report over HTTP. get_files()
 * builds the report; send_report() makes the copies, records the files in the cache and starts
 * push_uploads(), which moves each file from queue to checksumming, then to ready and to uploads.
 * A finished checksum or reply calls push_uploads() again, until push_finished() finds nothing
 * left and finish() announces the end once. The lists have no lock, so calls belong on the
 * reporter's own thread.
 */
#include "crashreporter/reporter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "platform/privatefolder.h"
#include "protocol/transfer/checksumthread.h"
#include "settings/servicehosts.h"
#include "settings/servicekeys.h"

namespace Crashreporter {

namespace {

// One path segment: whatever a name holds, it stays inside its own segment. Characters that a
// segment may carry as they are stay readable, so ordinary names give the plain URL.
QString segment(const QString& text) {
  // A segment of dots alone can't be kept in place by any encoding: build_request refuses it.
  return QString::fromLatin1(QUrl::toPercentEncoding(text, "!$&'()*+,;=:@"));
}

// The authority: a host name or address with an optional port; anything else is encoded and
// so makes the URL invalid instead of moving it to another host.
QString authority(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text, ":[]")); }

// A path without a slash is returned whole, and one that ends in a slash gives an empty name.
QString fileName(const QString& path) { return path.split(QLatin1Char('/')).last(); }

// "." and "..": URLs treat an encoded dot as a dot, so no encoding keeps such a segment in place.
bool isDotSegment(const QString& text) { return text == QLatin1String(".") || text == QLatin1String(".."); }

}  // namespace

// Reduces the setting to a bare host, since url() picks the scheme from the port. An upper-case
// scheme and several trailing slashes are removed as well.
QString Host::configured_host() {
  QString host = ServiceHosts::host(QLatin1String(ServiceHosts::CrashReport));
  for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
    if (host.startsWith(scheme, Qt::CaseInsensitive)) host = host.mid(scheme.size());
  }
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

// Port 443 gives https; other ports give http, with the number written out unless it is 80. The
// parts must go in through a single arg() call: a name "a b.log" is encoded as "a%20b.log", and a
// further arg() would take "%20" for a placeholder.
QString Host::url(QString name, QString kind) const {
  const QString h = authority(host);
  const QString u = segment(user);
  const QString k = segment(kind);
  const QString n = segment(name);
  if (port == 443) return QStringLiteral("https://%1/diagnostics/upload/%2/%3/%4").arg(h, u, k, n);
  if (port == 80) return QStringLiteral("http://%1/diagnostics/upload/%2/%3/%4").arg(h, u, k, n);
  return QStringLiteral("http://%1:%2/diagnostics/upload/%3/%4/%5").arg(h, QString::number(port), u, k, n);
}

MLogger::Logger Reporter::logger() {
  static const MLogger::Logger log = MLogger::logger(QStringLiteral("CR"));
  return log;
}

// Members are initialised in the order the class declares them: cache reads appdir_ and so must
// come before appdir, which moves it away. The session key and start_time are taken once, so the
// requests share one key and the files found share one time. The default session is already done,
// so nothing is sent before a report arrives.
Reporter::Reporter(MNetworkAccessManager* manager_, QString user, QString appdir_, QString useragent_,
                   QObject* parent)
    : QObject(parent),
      crash_dir(QDir::homePath() + QStringLiteral("/Library/Logs/DiagnosticReports/")),
      cache(appdir_),
      // A child, so that it follows the reporter to another thread: its jobs are queued calls on
      // the reporter's own thread.
      checksummer(new Mftp::ChecksumThread(this)),
      api_key(ServiceKeys::value(QLatin1String(ServiceKeys::CrashLoggerApiKey)).toLatin1()),
      session_key(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1()),
      manager(manager_),
      appdir(std::move(appdir_)),
      useragent(std::move(useragent_)),
      session(),
      aborted(false),
      start_time(quint32(QDateTime::currentSecsSinceEpoch())),
      m_host{443, std::move(user), Host::configured_host()},
      next_id(1),
      remove_crashes(false),
      copy_files(false) {
  Mftp::registerChecksumTypes();
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<Crashreporter::FullReport>("Crashreporter::FullReport");
  qRegisterMetaType<Crashreporter::Host>("Crashreporter::Host");
  connect(checksummer, &Mftp::ChecksumThread::completed, this, &Reporter::checksum_finished);
}

Reporter::~Reporter() {
  // Replies that still run would stream from files that go with this reporter.
  const auto running = uploads;
  // Emptied before the aborts, so that nothing called from them finds a running upload.
  uploads.clear();
  for (const RunninCrash& item : running) {
    if (!item.reply) continue;
    disconnect(item.reply, nullptr, this, nullptr);
    // The reply goes before its device, which is a child of this reporter and is destroyed later;
    // in the other order the reply could read from a deleted file.
    item.reply->abort();
    delete item.reply.data();
  }
  if (cache_opened) cache.close();
  // Deleted by hand although it is a child: children go only after the members, and by then the
  // requests it was given would be freed.
  delete checksummer;
  checksummer = nullptr;
  delete released_checksummer.data();
}

void Reporter::set_copy_files(bool copy) { copy_files = copy; }

// Affects only where logs and databases are searched; the cache keeps the folder given at
// construction.
void Reporter::set_appdir(QString dir) { appdir = std::move(dir); }

void Reporter::set_host(Host host) { m_host = std::move(host); }

QList<HelpfulFile> Reporter::get_crash_dumps() {
  QList<HelpfulFile> files;
  for (const QString& path : get_crash_dump_file_names(crash_dir))
    files.append(HelpfulFile(path, HelpfulFile::Crash, start_time));
  return files;
}

QList<HelpfulFile> Reporter::get_log_files(int) {
  QList<HelpfulFile> files;
  for (const QString& path : get_log_file_names(appdir + QStringLiteral("/log"), false))
    files.append(HelpfulFile(path, HelpfulFile::Logfile, start_time));
  return files;
}

// The finder does not enter subfolders, so the db folder and the data folder are searched
// separately and no file is listed twice. Any path ending in "c.db" is left out, "misc.db"
// included.
QList<HelpfulFile> Reporter::get_databases() {
  QList<HelpfulFile> files;
  const QStringList paths =
      get_database_file_names(appdir + QStringLiteral("/db")) + get_database_file_names(appdir);
  for (const QString& path : paths) {
    if (path.endsWith(QLatin1String("c.db"))) continue;
    files.append(HelpfulFile(path, HelpfulFile::Database, start_time));
  }
  return files;
}

// The order of the three searches is also the order of upload, since send_report() takes the list
// as its queue: dumps, then databases, then logs.
FullReport Reporter::get_files(int mask) {
  FullReport report;
  if (mask & HelpfulFile::Crash) report.files += get_crash_dumps();
  if (mask & HelpfulFile::Database) report.files += get_databases();
  if (mask & HelpfulFile::Logfile) report.files += get_log_files(0);

  if (!report.files.isEmpty()) {
    const Error opened = cache.open();
    // Set even when opening failed, so that the cache is closed in either case.
    cache_opened = true;
    if (opened.type() != Error::NoError) {
      qDebug() << "unable to open cache" << opened.errorString();
      // On a cache error the files found are given up and only the error is returned.
      return FullReport(opened);
    }
    const Cache::List stored = cache.get();
    if (stored.error.type() != Error::NoError) {
      qDebug() << "unable to get cache list" << stored.error.errorString();
      return FullReport(stored.error);
    }
    // Applied before the report is handed out, so the caller decides on the list as wash() leaves
    // it.
    stored.wash(report.files);
  }

  report.session = get(QCoreApplication::applicationVersion());
  return report;
}

// The first folder that works is remembered, so the copies of one report share a folder. The
// result is empty when no folder could be made, and callers must check for that. A private folder
// is removed together with the reporter, so it has to outlast the uploads.
QString Reporter::copy_folder() {
  if (!copies.isEmpty()) return copies;
  // The shared name is used only when the folder is really the user's own and closed to others;
  // the copies hold the user's logs and databases.
  const QString shared = QDir::tempPath() + QStringLiteral("/molvocloud");
  if (Platform::makePrivateFolder(shared)) {
    copies = shared;
    return copies;
  }
  logger().warn(QStringLiteral("The shared copy folder is not private; using a folder of this report"));
  private_copies = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/molvocloud-XXXXXX"));
  if (private_copies->isValid()) copies = private_copies->path();
  return copies;
}

void Reporter::send_report(FullReport report) {
  // Nothing resets these flags, so a reporter sends one report in its life, and none after an
  // abort. A refused report brings no finished() of its own.
  if (sending || aborted) {
    logger().warn(QStringLiteral("A report is already under way; the new one is not sent"));
    return;
  }
  sending = true;
  if (!manager) {
    logger().warn(QStringLiteral("No network manager; the report cannot be sent"));
    finish(Error(Error::InvalidState, QStringLiteral("No network manager")));
    return;
  }

  queue = report.files;
  session = report.session;
  remove_crashes = report.remove_crashes;

  // Another reporter's close removes the one shared connection; the rows of this report still
  // have to be written.
  if (!queue.isEmpty() && !cache.conn().isOpen()) {
    const Error opened = cache.open();
    cache_opened = true;
    if (opened.type() != Error::NoError) logger().warn(opened.errorString());
  }

  if (copy_files) copy_folder();

  QSet<QString> targets;
  // By reference, because the copy's path and size must end up in the queue that push_uploads()
  // reads.
  for (HelpfulFile& file : queue) {
    const bool copyable = file.type == HelpfulFile::Logfile || file.type == HelpfulFile::Database;
    // A file ending in ".log" is copied even without copy_files: its checksum, size and content
    // then stay in step while the original goes on growing. A rotated "client.log.3" is copied
    // only on request, and a crash dump never.
    if (copyable && (copy_files || file.path.endsWith(QLatin1String(".log")))) {
      const QString folder = copy_folder();
      const QString name = fileName(file.path);
      // Files of one name from two folders each keep a copy of their own.
      QString target = folder + QLatin1Char('/') + name;
      // For three files called x.db the targets are x.db, 2/x.db and 3/x.db inside the folder.
      for (int n = 2; targets.contains(target); ++n)
        target = QStringLiteral("%1/%2/%3").arg(folder, QString::number(n), name);
      targets.insert(target);
      // A data folder inside the copy folder would make the target the file itself, and removing
      // the "stale copy" would delete the user's own file: such a file is sent from where it lies.
      const QString original = QFileInfo(file.path).canonicalFilePath();
      // A missing file has an empty canonical path. An empty original therefore needs no
      // comparison, and a target that does not exist yet can't equal an existing original.
      const bool usable =
          !folder.isEmpty() && (original.isEmpty() || QFileInfo(target).canonicalFilePath() != original);
      // A stale copy is our own, not the user's file: it goes at once rather than to the trash.
      if (usable) FileSystem::remove(target, true);
      // When the copy fails copy_path stays empty, and the upload reads the original instead.
      if (usable && FileSystem::copy(file.path, target)) {
        file.copy_path = target;
        file.size = QFileInfo(target).size();
      } else {
        qDebug() << "Error copying " << file.path << target;
      }
    }

    // Files not tried before get their row here, so that the later cache.update() calls have one
    // to write to. A failure is only logged and does not stop the upload.
    if (file.attempts == 0) {
      if (cache.contains(file)) {
        const Error e = cache.update(file);
        if (e.type() != Error::NoError)
          logger().warn(QStringLiteral("Unable to update file %1").arg(e.errorString()));
      } else {
        const Error e = cache.add(file);
        if (e.type() != Error::NoError)
          logger().warn(QStringLiteral("Unable to insert file %1").arg(e.errorString()));
      }
    }
  }

  push_uploads();
}

// The size goes out as Content-Length, so it must be the exact number of bytes in the body; a
// larger one would leave the server waiting for the rest.
QNetworkRequest Reporter::build_request(const QString& kind, const QString& name, const QByteArray& checksum,
                                        qint64 size) const {
  QUrl url(m_host.url(name, kind), QUrl::TolerantMode);
  if (isDotSegment(m_host.user) || isDotSegment(kind) || isDotSegment(name)) {
    // Sent, it would land on another path of the host; the upload fails as a bad address instead.
    logger().warn(QStringLiteral("Refusing an upload address with a dot segment"));
    url = QUrl();
  }
  QNetworkRequest request(url);
  const QByteArray length = QByteArray::number(size);
  request.setRawHeader("x-molvo-crashlogger-apikey", api_key);
  request.setRawHeader("x-molvo-crashlogger-session-key", session_key);
  request.setRawHeader("x-molvo-crashlogger-checksum", checksum);
  request.setRawHeader("x-molvo-crashlogger-size", length);
  request.setRawHeader("Content-Type", "application/octet-stream");
  request.setRawHeader("Content-Length", length);
  request.setRawHeader("User-agent", useragent.toLatin1());
  return request;
}

// Call this only after the reply is in uploads, because the handlers look it up there. If
// finished() and the queued call below both arrive, the second finds no entry and does nothing.
void Reporter::watch_reply(QNetworkReply* reply) {
  connect(reply, &QNetworkReply::uploadProgress, this, &Reporter::upload_progress);
  connect(reply, &QNetworkReply::finished, this, &Reporter::net_finished);
  // A reply that failed at once has no finished() left to send.
  if (reply->isFinished()) {
    QPointer<QNetworkReply> guard(reply);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
          if (guard) handle_reply_finished(guard);
        },
        Qt::QueuedConnection);
  }
}

// Advances each stage as far as it can and returns without waiting. It can be called at any time:
// full stages are left alone, and after an abort only the check for the end runs.
void Reporter::push_uploads() {
  if (!aborted) {
    // One file is checksummed at a time; the next is taken when checksum_finished() has emptied
    // the map.
    while (checksumming.isEmpty() && !queue.isEmpty() && checksummer) {
      HelpfulFile file = queue.takeFirst();
      const QString read = file.copy_path.isEmpty() ? file.path : file.copy_path;
      // Measured again on the file that will really be read, since the size found by the search
      // may be out of date.
      file.size = Mftp::ChecksumThread::fileSize(read);

      RunninCrash item;
      item.session_data = false;
      item.id = next_id++;
      item.file = file;

      auto request = std::make_unique<Mftp::ChecksumRequest>();
      request->id = item.id;
      request->path = read;
      request->modified = Mftp::ChecksumThread::modifiedSeconds(read);
      request->size = file.size;
      Mftp::ChecksumRequest* r = request.get();
      // The queued call carries only a raw pointer, so the request is kept here until
      // checksum_finished() releases it.
      requests.push_back(std::move(request));
      checksumming.insert(read, item);
      QMetaObject::invokeMethod(checksummer, "startChecksumming", Qt::QueuedConnection,
                                Q_ARG(Mftp::ChecksumRequest*, r));
    }

    if (!session.done) {
      // Set before the request is made, so that a later call, or one made from a slot of
      // started(), can't send the document twice.
      session.done = true;
      if (session.error.type() != Error::NoError) {
        qDebug() << "Sessiondata error..." << session.error.errorString();
      } else {
        session_document = session.data();
        const QByteArray md5 = QCryptographicHash::hash(session_document, QCryptographicHash::Md5).toHex();
        const QNetworkRequest request = build_request(
            QStringLiteral("info"), QStringLiteral("sessiondata.xml"), md5, session_document.size());
        QNetworkReply* reply = manager->post(request, session_document);
        RunninCrash item;
        item.session_data = true;
        item.id = SessionDataId;
        item.file.size = session_document.size();
        item.reply = reply;
        // Entered before started() is emitted and the reply is watched, so that each handler finds
        // it.
        uploads.insert(reply, item);
        emit started(item.id, session_document.size(), QStringLiteral("session_data"));
        logger().trace(QStringLiteral("Started : %1").arg(reply->url().toString()));
        watch_reply(reply);
      }
    }

    // Lets up to three uploads run together, the session document included. aborted is tested on
    // each pass because a slot connected to started() may call abort().
    while (!aborted && uploads.size() <= 2 && !ready.isEmpty()) {
      RunninCrash item = ready.takeFirst();
      const QString source = item.file.copy_path.isEmpty() ? item.file.path : item.file.copy_path;
      // The address carries the name of the original file even when the bytes come from a copy.
      const QNetworkRequest request =
          build_request(HelpfulFile::toString(item.file.type), fileName(item.file.path),
                        item.file.checksum.toLatin1(), item.file.size);
      // Must stay open for as long as the reply reads from it; the reporter owns it until
      // handle_reply_finished() gives it to the reply.
      auto* device = new QFile(source, this);
      if (!device->open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open file " << source << (QFileInfo::exists(source) ? "true" : "false");
        delete device;
        continue;
      }
      QNetworkReply* reply = manager->post(request, device);
      // Counted when the upload starts, but written to the cache only when the reply ends.
      item.file.attempts += 1;
      item.device = device;
      item.reply = reply;
      uploads.insert(reply, item);
      emit started(item.id, item.file.size, item.file.path);
      logger().trace(QStringLiteral("Started : %1").arg(reply->url().toString()));
      watch_reply(reply);
    }
  }
  push_finished();
}

void Reporter::push_finished() {
  // ready needs no test: with no upload running, push_uploads() has just emptied it, or abort()
  // has cleared the files it held.
  if (!uploads.isEmpty() || !queue.isEmpty() || !checksumming.isEmpty()) return;
  if (checksummer) {
    // This may run inside the worker's own signal, so it goes once control has left it.
    checksummer->deleteLater();
    released_checksummer = checksummer;
    // Stops push_uploads() from giving the worker more files; the destructor still reaches it
    // through released_checksummer.
    checksummer = nullptr;
  }
  if (aborted) {
    logger().trace(QStringLiteral("Aborted uploads"));
    finish(Error(Error::Cancelled, QStringLiteral("Aborted")));
  } else {
    logger().trace(QStringLiteral("Completed uploads"));
    finish(Error());
  }
}

// The first outcome wins and later ones are dropped. The signal is queued, so finished() arrives
// after the calling method has returned, even when send_report() fails at once.
void Reporter::finish(const Error& err) {
  if (finish_sent) return;
  finish_sent = true;
  QMetaObject::invokeMethod(
      this, [this, err] { emit finished(err); }, Qt::QueuedConnection);
}

// The reply is known only through sender(), so this has to be called by the signal itself.
// Progress of a reply no longer in uploads is ignored.
void Reporter::upload_progress(qlonglong bytesSent, qlonglong bytesTotal) {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  const auto it = uploads.constFind(reply);
  if (it == uploads.constEnd()) return;
  emit progress(it->id, bytesSent, bytesTotal);
}

void Reporter::checksum_finished(Mftp::ChecksumRequest* r, Error e, QString result) {
  if (!r) return;
  // The pointer is compared with the requests still owned before it is read, so a late result for
  // a released request is dropped without touching freed memory.
  const auto owned =
      std::find_if(requests.begin(), requests.end(), [r](const auto& request) { return request.get() == r; });
  if (owned == requests.end()) return;
  const auto it = checksumming.find(r->path);
  // The map is keyed by path, so the id confirms that the result belongs to this entry.
  if (it == checksumming.end() || it->id != r->id) return;

  RunninCrash item = it.value();
  checksumming.erase(it);
  item.file.checksum = result;
  // Frees the request that r points to; from here on only the copied item may be used.
  requests.erase(owned);

  if (e.type() != Error::NoError) {
    logger().warn(QStringLiteral("Error checksumming %1 - %2").arg(e.errorString(), item.file.copy_path));
    // A file without a checksum never reaches ready, so its upload is given up and only its row is
    // saved.
    const Error saved = cache.update(item.file);
    if (saved.type() != Error::NoError)
      logger().warn(QStringLiteral("Unable to save file %1").arg(saved.errorString()));
  } else {
    ready.append(item);
  }
  push_uploads();
}

void Reporter::net_finished() { handle_reply_finished(qobject_cast<QNetworkReply*>(sender())); }

// Ends one upload, however it went, and frees its place for the next file. It is reached through
// net_finished() or the queued call of watch_reply().
void Reporter::handle_reply_finished(QNetworkReply* reply) {
  if (!reply) return;
  const auto it = uploads.find(reply);
  if (it == uploads.end()) return;
  // Is 0 when no HTTP answer came, for example after a failed connection.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QString url = reply->url().toString();
  RunninCrash item = it.value();
  // Removed before any signal is sent, so that a second call for this reply stops at the lookup
  // and push_uploads() sees the free place.
  uploads.erase(it);

  if (aborted)
    logger().trace(QStringLiteral("Aborted %2").arg(url));
  else
    logger().trace(QStringLiteral("Done %1 %2").arg(QString::number(status), url));

  if (!item.session_data) {
    if (item.device) {
      item.device->close();
      // The device now goes together with the reply, so it can't vanish while the reply still
      // refers to it.
      item.device->setParent(reply);
    }
    // A 200 head followed by a broken transfer is no delivery.
    if (status == 200 && reply->error() == QNetworkReply::NoError)
      item.file.known = true;
    else if (!aborted)
      item.file.attempts += 1;

    // Dumps that were uploading during an abort are removed here, after their device was closed;
    // abort() leaves them to this step.
    if (item.file.type == HelpfulFile::Crash && (aborted || remove_crashes)) {
      if (!FileSystem::remove(item.file.path, false))
        logger().warn(QStringLiteral("Unable to delete crash after done %1").arg(item.file.path));
    }
    // A file sent for the first time is stored with attempts 1 after a delivery or an abort and
    // with 2 after a failed upload.
    const Error e = cache.update(item.file);
    if (e.type() != Error::NoError)
      logger().warn(
          QStringLiteral("Unable to update file %1 - %2").arg(item.file.toString(), e.errorString()));
  }

  // Deferred, because this usually runs inside a signal of the reply itself.
  reply->deleteLater();
  // Tells that the upload is over, not that it succeeded.
  emit completed(item.id);
  push_uploads();
}

// Drops what waits, stops what runs and deletes the dumps that had not begun to upload; waiting
// logs and databases stay on disk.
void Reporter::abort() {
  // Set first: aborting a reply can call its handler at once, and push_uploads() must then start
  // nothing new.
  aborted = true;
  // Crash dumps that have not started their upload: the ones still waiting for their checksum
  // slot, for their checksum or for an upload slot.
  QList<HelpfulFile> waiting = queue;
  // These entries are read but not cleared; checksum_finished() removes each when its result
  // comes.
  for (const RunninCrash& item : qAsConst(checksumming)) waiting.append(item.file);
  for (const RunninCrash& item : qAsConst(ready)) waiting.append(item.file);
  queue.clear();
  ready.clear();
  if (checksummer && !checksumming.isEmpty()) checksummer->stop();

  QSet<QString> uploading;
  // A copy, because the handlers called during the loop take entries out of uploads.
  const auto running = uploads;
  for (const RunninCrash& item : running) {
    if (!item.reply) continue;
    logger().trace(QStringLiteral("Aborting %1").arg(item.reply->url().toString()));
    // Noted before the abort, since the entry may be gone afterwards. The loop below skips these
    // paths, which handle_reply_finished() deals with.
    uploading.insert(item.file.path);
    item.reply->abort();
  }

  for (const HelpfulFile& file : qAsConst(waiting)) {
    if (file.type != HelpfulFile::Crash || uploading.contains(file.path)) continue;
    if (!FileSystem::remove(file.path, false))
      logger().warn(QStringLiteral("Unable to clear crashdump %1").arg(file.path));
  }

  // With no upload running no reply would lead to push_finished(), so the end is announced here,
  // without waiting for a checksum still in progress. Otherwise the last reply or checksum brings
  // it.
  if (running.isEmpty()) finish(Error(Error::Cancelled, QString()));
}

// Closing clears the flag, so a second call or the destructor does not close again. Ending uploads
// still write their rows, so this belongs after finished().
void Reporter::shutdown() {
  if (!cache_opened) return;
  cache.close();
  cache_opened = false;
}

}  // namespace Crashreporter
