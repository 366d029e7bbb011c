#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QVector>
#include <memory>

#include "common/count.h"
#include "upload/model/uploadrequest.h"

namespace mupl {

// What the engine observer announced over a stretch of time, reduced to what a consumer that
// shows it needs: each file's latest stage and progress, each tag's latest counts, the latest
// sums, and every completion of a tag, in the order they happened.
struct ProgressReport {
  struct File {
    int id = 0;
    QString path;
    // Added within this report, with the stage and size it was added with.
    bool added = false;
    Action addedAction = Invalid;
    qint64 size = 0;
    // Its latest stage and progress since the report before.
    bool updated = false;
    Action action = Invalid;
    qint64 completed = 0;
    qint64 total = 0;
    // Ended within this report. A file added and ended within one report was never seen by
    // anybody; a consumer skips it.
    bool removed = false;
  };
  struct TagCounts {
    int tag = 0;
    Count completed;
    Count total;
  };

  QVector<File> files;                       // in the order their first change came
  QVector<TagCounts> tags;                   // the latest of each tag, in the order their first change came
  QVector<QPair<int, Count>> completedTags;  // (tag, its total), every one
  bool hasCounts = false;
  Count completed;
  Count total;

  bool empty() const { return files.isEmpty() && tags.isEmpty() && completedTags.isEmpty() && !hasCounts; }
};
using ProgressReportPtr = std::shared_ptr<const ProgressReport>;

// Gathers the engine observer's signals in the upload thread and hands them to the consumers'
// threads as one report at most ten times a second: the engine reports every stage of every
// file and every few kilobytes of a transfer, and each signal sent across threads wakes the
// receiving thread once. The first change after a quiet tenth of a second and the completion of
// a tag go out on the thread's next turn, so a transfer's start and end show at once; the rest
// waits for the end of the tenth of a second that the report before opened.
class ProgressBatcher : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 100;

  explicit ProgressBatcher(QObject* parent = nullptr);

  // Hands on what has gathered, now; nothing when nothing has.
  void flush();

 signals:
  void reported(mupl::ProgressReportPtr report);

 public slots:
  void added(mupl::upload_id_t id, QString path, mupl::Action action, qlonglong size);
  void updated(mupl::upload_id_t id, mupl::Action action, qlonglong completed, qlonglong total);
  void removed(mupl::upload_id_t id);
  void counts(Count completed, Count total);
  void tags(mupl::tag_t t, Count completed, Count total);
  void completedTag(mupl::tag_t t, Count total);

 private:
  ProgressReport::File& fileOf(int id);
  // Schedules the report: at once (on the thread's next turn) for an end, otherwise at the end
  // of the current tenth of a second.
  void changed(bool end);

  ProgressReport m_report;
  QHash<int, int> m_fileIndex;
  QHash<int, int> m_tagIndex;
  QTimer m_timer;
  QElapsedTimer m_sinceReport;
};

}  // namespace mupl

Q_DECLARE_METATYPE(mupl::ProgressReportPtr)
