#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/count.h"
#include "upload/engine/progressbatcher.h"
#include "upload/model/uploadrequest.h"

namespace mupl {

// Files and bytes per tag: what has completed and the total queued.
class bytagcount {
 public:
  void add(int tag, qint64 files, qint64 bytes);
  void complete(int tag, qint64 files, qint64 bytes);
  void cancel(int tag, qint64 files, qint64 bytes);
  // (completed, total) and whether the tag has an entry.
  std::pair<std::pair<Count, Count>, bool> bytag(int tag) const;
  // True for a tag without an entry or whose completed equals its total.
  bool done(int tag) const;
  bool all_done() const;
  std::pair<Count, Count> sums() const;
  bool empty() const { return m_counts.isEmpty(); }
  void clear();

 private:
  QHash<int, std::pair<Count, Count>> m_counts;
};

// The engine half of the progress reports: lives in the upload thread and is told of every
// queued file, stage change, progress and end; it keeps per-file records and per-tag counts and
// announces them by signal. Its batcher, in the same thread, gathers those signals into the
// reports that other threads receive.
class uploadobserver : public QObject, public std::enable_shared_from_this<uploadobserver> {
  Q_OBJECT

 public:
  uploadobserver();

  struct Observation {
    QString path;
    int id = 0;
    Action action = Invalid;
    qint64 total = 0;
    qint64 completed = 0;
  };

  static std::shared_ptr<uploadobserver> initialize(QThread* thread);
  static std::shared_ptr<uploadobserver> get();

  void add(int tag, qint64 files, qint64 bytes);
  void rem(int tag, qint64 files, qint64 bytes);
  void cancel(int tag, qint64 files, qint64 bytes);
  void add(const QString& path, Action action, qint64 size);
  void update(const QString& path, Action action, qint64 completed, qint64 total);
  void rem(const QString& path);
  void cancel(const QString& path);
  bool check_done();

  // What consumers in other threads connect to.
  ProgressBatcher* batcher() const { return m_batcher; }

 signals:
  void completed(Count total);
  void completed_tag(mupl::tag_t t, Count total);
  void counts(Count completed, Count total);
  void tags(mupl::tag_t t, Count completed, Count total);
  void added(mupl::upload_id_t id, QString path, mupl::Action action, qlonglong size);
  void updated(mupl::upload_id_t id, mupl::Action action, qlonglong completed, qlonglong total);
  void removed(mupl::upload_id_t id);

 private:
  void emitCounts();
  void removePath(const QString& path);

  std::atomic<int> m_ids{0};
  QHash<QString, int> m_byPath;
  QHash<int, std::shared_ptr<Observation>> m_observations;
  std::shared_ptr<bytagcount> m_counts = std::make_shared<bytagcount>();
  ProgressBatcher* m_batcher;  // a child: it moves to the observer's thread with it
};

// The consumer half: made in the consumer's thread, it receives the engine observer's reports
// queued, at most about ten a second, and hands what they hold to callbacks in the order it
// happened; a callback never set does nothing. A file that was added and ended within one report
// reaches no callback.
class observer : public QObject, public std::enable_shared_from_this<observer> {
  Q_OBJECT

 public:
  using AddedFn = std::function<void(int, QString, Action, qint64)>;
  using UpdatedFn = std::function<void(int, Action, qint64, qint64)>;
  using RemovedFn = std::function<void(int)>;
  using CountsFn = std::function<void(Count, Count)>;
  using TagsFn = std::function<void(int, Count, Count)>;

  static std::shared_ptr<observer> create();
  explicit observer(const std::shared_ptr<uploadobserver>& engine);
  ~observer() override;

  std::shared_ptr<observer> setAdded(AddedFn fn);
  std::shared_ptr<observer> setUpdated(UpdatedFn fn);
  std::shared_ptr<observer> setRemoved(RemovedFn fn);
  std::shared_ptr<observer> setCounts(CountsFn fn);
  std::shared_ptr<observer> setTags(TagsFn fn);

 signals:
  void completed(mupl::tag_t t, Count completed);

 private slots:
  void reported(mupl::ProgressReportPtr report);

 private:
  std::vector<QMetaObject::Connection> m_connections;
  AddedFn m_added;
  UpdatedFn m_updated;
  RemovedFn m_removed;
  CountsFn m_counts;
  TagsFn m_tags;
};

}  // namespace mupl
