#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/error.h"

// Transfer statistics of file uploads. The upload task fills one report per task while its body
// streams and hands it over when the answer has been judged. The service that collects and sends
// the reports is started by the application; until then handing a report over does nothing.
namespace uplr {

class report {
 public:
  static std::shared_ptr<report> create();

  // A byte count not above the last one is ignored; otherwise the longest pause between two
  // calls (and the count at which it ended) is kept.
  void status(qint64 sofar, qint64 total);
  // One tick of the transfer, counted as active when bytes moved since the last tick.
  void poke();

  QString uri;
  qint64 started_ms = 0;
  qint64 total_bytes = 0;
  qint64 resume_pos = 0;
  Error error;
  QString xid;
  qint64 ended_ms = 0;
  qint64 time_to_first_byte = 0;
  qint64 transferred_bytes = 0;
  QStringList tags;

  qint64 last_status_ms = 0;
  qint64 last_status_bytes = 0;
  qint64 longest_pause_ms = 0;
  qint64 longest_pause_at = 0;
  int active_ticks = 0;
  int idle_ticks = 0;

 private:
  qint64 m_bytesAtLastTick = 0;
};

class uplstats {
 public:
  static std::shared_ptr<uplstats> create();
  // Queues the report to the statistics service; nothing happens while the service isn't running.
  void report(std::shared_ptr<uplr::report> report);

  // For the statistics service: receives every report handed over while it is set.
  using Sink = void (*)(std::shared_ptr<uplr::report>);
  static void setSink(Sink sink);
};

}  // namespace uplr
