#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include "common/error.h"
#include "crashreporter/cache.h"
#include "crashreporter/helpfulfile.h"

class MNetworkAccessManager;
class QFile;
class QNetworkReply;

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
    QNetworkReply* reply = nullptr;
  };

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
};

}  // namespace Crashreporter

Q_DECLARE_METATYPE(Crashreporter::Host)
