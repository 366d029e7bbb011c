#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "common/error.h"
#include "crashreporter/cache.h"
#include "crashreporter/helpfulfile.h"

class MNetworkAccessManager;
class QFile;
class QNetworkReply;
class QNetworkRequest;
class QTemporaryDir;

namespace Mftp {
class ChecksumThread;
struct ChecksumRequest;
}  // namespace Mftp

namespace MLogger {
class Logger;
}

namespace Crashreporter {

// The diagnostics upload endpoint. 443 selects HTTPS, 80 plain HTTP without a port in the URL,
// any other port plain HTTP with the port.
struct Host {
  int port = 443;
  QString user;
  QString host;

  // The upload URL of one document of a report.
  QString url(QString name, QString kind) const;
  // The diagnostics host of the configuration, as a host name with an optional port: the URL
  // brings its own scheme, so one that the setting carries is dropped.
  static QString configured_host();
};

// Finds crash dumps, log files and databases, checks them against the crash database and sends
// a report to the diagnostics endpoint: the session data first, then one checksum at a time and
// up to three uploads at a time. Lives and works on one thread with an event loop.
class Reporter : public QObject {
  Q_OBJECT

 public:
  // The session-data upload's id; file ids count from 1.
  static constexpr int SessionDataId = 0;

  Reporter(MNetworkAccessManager* manager, QString user, QString appdir, QString useragent,
           QObject* parent = nullptr);
  ~Reporter() override;

  void set_copy_files(bool copy);
  void set_appdir(QString appdir);
  void set_host(Host host);
  Host host() const { return m_host; }
  // The time stamped on every record this reporter finds, in seconds since 1970.
  quint32 get_start_time() const { return start_time; }

  QList<HelpfulFile> get_crash_dumps();
  QList<HelpfulFile> get_log_files(int unused);
  QList<HelpfulFile> get_databases();
  // mask: 1 crash dumps, 2 log files, 4 databases (15 all).
  FullReport get_files(int mask);

  void send_report(FullReport report);
  void abort();
  void shutdown();

  static MLogger::Logger logger();

 signals:
  void started(int id, qlonglong size, QString path);
  void progress(int id, qlonglong completed, qlonglong total);
  void completed(int id);
  void finished(Error err);

 private slots:
  void push_finished();
  void push_uploads();
  void upload_progress(qlonglong bytesSent, qlonglong bytesTotal);
  void checksum_finished(Mftp::ChecksumRequest* r, Error e, QString result);
  void net_finished();

 private:
  struct RunninCrash {
    bool session_data = false;
    int id = 0;
    HelpfulFile file;
    QFile* device = nullptr;
    // Guarded: the network manager owns its replies and may go first.
    QPointer<QNetworkReply> reply;
  };

  QNetworkRequest build_request(const QString& kind, const QString& name, const QByteArray& checksum,
                                qint64 size) const;
  // Where copies of log files and databases go; empty when no private folder can be had.
  QString copy_folder();
  void handle_reply_finished(QNetworkReply* reply);
  void watch_reply(QNetworkReply* reply);
  // Queues finished(err) once per reporter.
  void finish(const Error& err);

  // Implementation members are the implementer's (see the .cpp).
  QString crash_dir;
  Cache cache;
  Mftp::ChecksumThread* checksummer = nullptr;
  QByteArray api_key;
  QByteArray session_key;
  MNetworkAccessManager* manager = nullptr;
  QString appdir;
  QString useragent;
  QList<HelpfulFile> queue;
  SessionData session;
  QByteArray session_document;
  bool aborted = false;
  quint32 start_time = 0;
  QMap<QString, RunninCrash> checksumming;
  QList<RunninCrash> ready;
  QHash<QNetworkReply*, RunninCrash> uploads;
  Host m_host;
  int next_id = 1;
  bool remove_crashes = false;
  bool copy_files = false;

  // The checksum jobs handed to the worker and not yet answered; owned here.
  std::vector<std::unique_ptr<Mftp::ChecksumRequest>> requests;
  // The worker after push_finished released it, until its deferred deletion.
  QPointer<QObject> released_checksummer;
  // The fallback copy folder when the shared one is not safely ours.
  std::unique_ptr<QTemporaryDir> private_copies;
  QString copies;
  bool sending = false;
  bool finish_sent = false;
  // Only the reporter that opened the shared "cdb" connection closes it.
  bool cache_opened = false;
};

}  // namespace Crashreporter

Q_DECLARE_METATYPE(Crashreporter::Host)
