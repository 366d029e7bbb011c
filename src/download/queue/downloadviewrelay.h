#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <mutex>
#include <vector>

#include "common/count.h"
#include "download/queue/downloadmodelitem.h"

class QTimer;

// What the download list is told about the queue, gathered on the worker's thread and handed
// to this object's thread in one turn of its event loop, at most once per IntervalMs. A burst
// of small files would otherwise cost the window's thread a wake-up for every row added,
// started, advanced and removed.
//
// Nothing is reordered and no row's arrival, start or removal is dropped: only a value that a
// later one replaces before it is handed on goes (a row's bytes, the totals), and a row's
// start and bytes when the row is removed in the same turn. The latest value is always
// delivered, at most IntervalMs after it came.
class DownloadViewRelay : public QObject {
  Q_OBJECT

 public:
  static constexpr int IntervalMs = 100;

  explicit DownloadViewRelay(QObject* parent = nullptr);
  ~DownloadViewRelay() override;

  // Any thread.
  void add(const DownloadModelItem::Data& data);
  void update(const DownloadModelItem::Data& data);
  void progress(int id, qlonglong bytes, qlonglong total);
  void totals(Count completed, Count total);
  void remove(int id);
  void allCompleted(Count downloaded, Count errors);

  // This object's thread: hands on at once whatever is held.
  void flush();
  // Any thread: nothing more is handed on, and its receivers are let go. Waits for a delivery
  // under way, so a receiver may be destroyed once this returns.
  void detach();

 signals:
  void added(DownloadModelItem::Data data);
  void updated(DownloadModelItem::Data data);
  void progressed(int id, qlonglong bytes, qlonglong total);
  void totalsChanged(Count completed, Count total);
  void removed(int id);
  void all_downloads_completed(Count downloaded, Count errors);

 private:
  struct Entry {
    enum Kind { Added, Updated, Progress, Totals, Removed, AllCompleted };
    Kind kind = Added;
    bool superseded = false;
    DownloadModelItem::Data data;
    int id = -1;
    qlonglong bytes = 0;
    qlonglong total = 0;
    Count first;
    Count second;
  };

  void append(Entry entry);
  // This object's thread, once per batch: delivers now, or when the interval since the last
  // delivery has passed.
  void due();

  std::mutex m_lock;
  // Held while a batch is handed on; taken by detach().
  std::mutex m_deliveryLock;
  bool m_detached = false;
  std::vector<Entry> m_pending;
  // Where the held entries of a row (its start, its latest bytes) and the latest totals stand.
  QHash<int, std::vector<size_t>> m_rowEntries;
  QHash<int, size_t> m_progressAt;
  size_t m_totalsAt = size_t(-1);
  bool m_posted = false;

  // This object's thread only.
  QTimer* m_timer = nullptr;
  QElapsedTimer m_sinceDelivery;
};
