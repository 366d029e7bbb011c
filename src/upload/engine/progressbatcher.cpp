/*
 * Folds a stream of upload signals into one pending report and sends it off when a single-shot
 * timer fires. The slots write into the entry of their file or tag, found through two hash
 * indexes, and then call changed(), which decides how soon flush() runs.
 */
#include "upload/engine/progressbatcher.h"

namespace mupl {

ProgressBatcher::ProgressBatcher(QObject* parent) : QObject(parent), m_timer(this) {
  qRegisterMetaType<mupl::ProgressReportPtr>("mupl::ProgressReportPtr");
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &ProgressBatcher::flush);
}

// The indexes hold positions in the report that is leaving, so they are cleared with it before the
// signal goes out; a receiver that announces a change at once then starts a fresh report.
void ProgressBatcher::flush() {
  m_timer.stop();
  if (m_report.empty()) return;
  m_sinceReport.start();
  auto report = std::make_shared<const ProgressReport>(std::move(m_report));
  m_report = ProgressReport();
  m_fileIndex.clear();
  m_tagIndex.clear();
  emit reported(report);
}

// With the last report 30 ms ago the wait is 70 ms; after 250 ms, or before the first report, it
// is 0. A timer that fires no later is kept, so a steady stream can't push the report back, while
// an end cuts a running wait to 0.
void ProgressBatcher::changed(bool end) {
  int ms = 0;
  if (!end && m_sinceReport.isValid()) ms = int(qMax<qint64>(0, kIntervalMs - m_sinceReport.elapsed()));
  if (m_timer.isActive() && m_timer.remainingTime() <= ms) return;
  m_timer.start(ms);
}

// The reference holds only until the next append, which may move the vector's elements.
ProgressReport::File& ProgressBatcher::fileOf(int id) {
  auto it = m_fileIndex.find(id);
  if (it != m_fileIndex.end()) return m_report.files[*it];
  m_fileIndex.insert(id, m_report.files.size());
  m_report.files.append(ProgressReport::File());
  m_report.files.last().id = id;
  return m_report.files.last();
}

void ProgressBatcher::added(mupl::upload_id_t id, QString path, mupl::Action action, qlonglong size) {
  ProgressReport::File& f = fileOf(id);
  f.path = std::move(path);
  f.added = true;
  f.addedAction = action;
  f.size = size;
  changed(false);
}

void ProgressBatcher::updated(mupl::upload_id_t id, mupl::Action action, qlonglong completed,
                              qlonglong total) {
  ProgressReport::File& f = fileOf(id);
  f.updated = true;
  f.action = action;
  f.completed = completed;
  f.total = total;
  changed(false);
}

void ProgressBatcher::removed(mupl::upload_id_t id) {
  fileOf(id).removed = true;
  changed(false);
}

void ProgressBatcher::counts(Count completed, Count total) {
  m_report.hasCounts = true;
  m_report.completed = completed;
  m_report.total = total;
  // (0, 0): everything has ended.
  changed(total.files == 0);
}

void ProgressBatcher::tags(mupl::tag_t t, Count completed, Count total) {
  auto it = m_tagIndex.find(t);
  if (it == m_tagIndex.end()) {
    it = m_tagIndex.insert(t, m_report.tags.size());
    m_report.tags.append(ProgressReport::TagCounts());
    m_report.tags.last().tag = t;
  }
  m_report.tags[*it].completed = completed;
  m_report.tags[*it].total = total;
  changed(false);
}

void ProgressBatcher::completedTag(mupl::tag_t t, Count total) {
  m_report.completedTags.append({t, total});
  changed(true);
}

}  // namespace mupl
