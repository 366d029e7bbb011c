#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "common/error.h"

class MNetworkAccessManager;
class QTimerEvent;

// Transfer statistics of file uploads. The upload task fills one report per task while its body
// streams and hands it over when the answer has been judged. The statistics thread collects the
// reports and sends those of each period as one JSON array to the service; nothing is stored or
// retried, and a failing endpoint never touches an upload. Until initialize() handing a report
// over does nothing.
namespace uplr {

class report {
 public:
  static std::shared_ptr<report> create();

  // A byte count not above the last one is ignored; otherwise the longest pause between two
  // accepted calls is kept.
  void status(qint64 completed, qint64 total);
  // One tick (50 ms) of the request: active when bytes moved since the last tick, waiting when
  // everything was sent and the answer is awaited, idle otherwise.
  void poke();
  QJsonObject json() const;

  // Wall-clock milliseconds for status(); tests set their own (an empty function restores it).
  static void setClock(std::function<qint64()> clock);

  QString xid;
  QString uri;
  QStringList tags;
  Error error;
  qint64 total_bytes = 0;
  qint64 transferred_bytes = 0;
  qint64 tls_setup = 0;
  qint64 time_to_first_byte = 0;
  qint64 resume_pos = 0;
  QVariantMap random_data;
  qint64 started_ms = 0;
  qint64 ended_ms = 0;
  qint64 last_status_ms = 0;
  qint64 completed = 0;
  qint64 longest_pause = 0;
  qint64 last_poke_completed = 0;
  int active_ticks = 0;
  int idle_ticks = 0;
  int waiting_ticks = 0;
};

// The batch body: an indented JSON array of the reports' objects.
QByteArray data(const std::vector<std::shared_ptr<report>>& reports);

// The statistics thread's object: collects reports and posts them every period.
class networkthread : public QObject {
  Q_OBJECT

 public:
  networkthread(QString baseUrl, QByteArray userAgent);
  ~networkthread() override;

  void push(std::vector<std::shared_ptr<report>> reports);

 public slots:
  void init();
  void report(std::shared_ptr<uplr::report> data);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  QString mBaseUrl;
  QByteArray mUserAgent;
  int mTimerId = -1;
  std::vector<std::shared_ptr<uplr::report>> mPending;
  std::shared_ptr<MNetworkAccessManager> mNetwork;
};

class uplstats {
 public:
  static std::shared_ptr<uplstats> create();
  // Starts the statistics thread once; later calls do nothing. Reports go only to an https
  // base URL.
  static void initialize(QString baseUrl, QByteArray userAgent);
  // Ends the statistics thread (waiting at most 100 ms); pending reports are dropped.
  static void shutdown();
  // The sending period; 5000 ms unless a test shortens it before initialize().
  static void setPeriod(int ms);

  // Hands the report to the statistics thread; never blocks, never fails.
  void report(std::shared_ptr<uplr::report> report);

  // For tests: receives every report handed over while it is set, besides the thread.
  using Sink = void (*)(std::shared_ptr<uplr::report>);
  static void setSink(Sink sink);
};

}  // namespace uplr

Q_DECLARE_METATYPE(std::shared_ptr<uplr::report>)
