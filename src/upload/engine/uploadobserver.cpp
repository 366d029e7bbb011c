/*
 * Keeps the engine's progress records and turns changes to them into signals. Two kinds of record
 * run side by side: path records, which give a queued file its numeric id, and tag totals, which
 * the overloads taking a tag change. The batcher gathers the signals in the same thread, and its
 * reports reach the observer objects, which replay them as callbacks. Completion is judged on the
 * tag totals alone, so path and tag calls have to be made separately for the same file. initialize
 * has to run before observer::create, since an observer made without an engine hears nothing.
 */
#include "upload/engine/uploadobserver.h"

#include "common/mlogger.h"

namespace mupl {

namespace {
std::shared_ptr<uploadobserver> mStaticObserver1;

// Do-nothing defaults for the callbacks. Calling an empty std::function throws, so starting from
// these lets reported call each callback without testing it first.
void static_add(int, QString, Action, qint64) {}
void static_update(int, Action, qint64, qint64) {}
void static_removed(int) {}
void static_counts(Count, Count) {}
void static_tags(int, Count, Count) {}
}  // namespace

void bytagcount::add(int tag, qint64 files, qint64 bytes) {
  auto it = m_counts.find(tag);
  if (it == m_counts.end()) {
    m_counts.insert(tag, {Count(), Count(qint32(files), bytes)});
    return;
  }
  it->second.files += qint32(files);
  it->second.bytes += bytes;
}

// Raises only the completed half of the pair. Completing an unknown tag is ignored rather than
// creating an entry with more completed than queued.
void bytagcount::complete(int tag, qint64 files, qint64 bytes) {
  auto it = m_counts.find(tag);
  if (it == m_counts.end()) return;
  it->first.files += qint32(files);
  it->first.bytes += bytes;
}

// Lowers the total and leaves the completed half alone, so a cancel can finish a tag: with 3 files
// queued and 2 completed, cancelling the third makes both halves 2.
void bytagcount::cancel(int tag, qint64 files, qint64 bytes) {
  auto it = m_counts.find(tag);
  if (it == m_counts.end()) return;
  it->second.files -= qint32(files);
  it->second.bytes -= bytes;
}

std::pair<std::pair<Count, Count>, bool> bytagcount::bytag(int tag) const {
  auto it = m_counts.find(tag);
  if (it == m_counts.end()) return {{Count(), Count()}, false};
  return {*it, true};
}

bool bytagcount::done(int tag) const {
  auto it = m_counts.find(tag);
  if (it == m_counts.end()) return true;
  // Files and bytes must both match, so the byte counts passed to complete have to add up to those
  // passed to add.
  return it->first.files == it->second.files && it->first.bytes == it->second.bytes;
}

bool bytagcount::all_done() const {
  for (auto it = m_counts.begin(); it != m_counts.end(); ++it) {
    if (!done(it.key())) return false;
  }
  return true;
}

std::pair<Count, Count> bytagcount::sums() const {
  Count c, t;
  for (const auto& p : m_counts) {
    c.files += p.first.files;
    c.bytes += p.first.bytes;
    t.files += p.second.files;
    t.bytes += p.second.bytes;
  }
  return {c, t};
}

void bytagcount::clear() {
  // Zeroes the entries but keeps the tags, so empty() stays false afterwards; check_done therefore
  // needs its own test for a zero sum.
  for (auto& p : m_counts) p = {Count(), Count()};
}

uploadobserver::uploadobserver() : m_batcher(new ProgressBatcher(this)) {
  // Same thread: the batcher hears every signal as it is emitted.
  connect(this, &uploadobserver::added, m_batcher, &ProgressBatcher::added, Qt::DirectConnection);
  connect(this, &uploadobserver::updated, m_batcher, &ProgressBatcher::updated, Qt::DirectConnection);
  connect(this, &uploadobserver::removed, m_batcher, &ProgressBatcher::removed, Qt::DirectConnection);
  connect(this, &uploadobserver::counts, m_batcher, &ProgressBatcher::counts, Qt::DirectConnection);
  connect(this, &uploadobserver::tags, m_batcher, &ProgressBatcher::tags, Qt::DirectConnection);
  connect(this, &uploadobserver::completed_tag, m_batcher, &ProgressBatcher::completedTag,
          Qt::DirectConnection);
}

std::shared_ptr<uploadobserver> uploadobserver::initialize(QThread* thread) {
  auto o = std::make_shared<uploadobserver>();
  // The batcher is a child object and moves along. Qt only lets an object be moved away from the
  // thread it lives in, so the move has to happen here, where it was just created.
  if (thread) o->moveToThread(thread);
  mStaticObserver1 = o;
  return o;
}

std::shared_ptr<uploadobserver> uploadobserver::get() { return mStaticObserver1; }

void uploadobserver::emitCounts() {
  const auto s = m_counts->sums();
  emit counts(s.first, s.second);
}

void uploadobserver::add(int tag, qint64 files, qint64 bytes) {
  m_counts->add(tag, files, bytes);
  emitCounts();
  const auto t = m_counts->bytag(tag).first;
  emit tags(tag, t.first, t.second);
}

void uploadobserver::rem(int tag, qint64 files, qint64 bytes) {
  m_counts->complete(tag, files, bytes);
  emitCounts();
  const auto found = m_counts->bytag(tag);
  if (found.second) emit tags(tag, found.first.first, found.first.second);
  // Example: after add(5, 2, 100), rem(5, 1, 40) leaves 1 of 2 files; rem(5, 1, 60) makes both
  // halves 2 files and 100 bytes. The tag is then reported as zero and completed_tag carries the 2
  // files and 100 bytes.
  if (m_counts->done(tag)) {
    emit tags(tag, Count(), Count());
    emit completed_tag(tag, found.first.second);
  }
  // check_done sends zero counts itself when everything has ended, so the sums go out only when it
  // has not.
  if (!check_done()) emitCounts();
}

void uploadobserver::cancel(int tag, qint64 files, qint64 bytes) {
  m_counts->cancel(tag, files, bytes);
  const auto found = m_counts->bytag(tag);
  if (found.second) emit tags(tag, found.first.first, found.first.second);
  if (!check_done()) emitCounts();
}

bool uploadobserver::check_done() {
  if (m_counts->empty() || !m_counts->all_done()) return false;
  const auto s = m_counts->sums();
  // Entries zeroed by clear all count as done. Without this test every later call would announce
  // completion again; it also keeps quiet when everything was cancelled and nothing completed.
  if (s.first.files == 0) return false;
  MLogger::Logger(QStringLiteral("observer")).trace(QStringLiteral("COMPLETED %1").arg(s.first.toString()));
  emit completed(s.first);
  emit counts(Count(), Count());
  m_counts->clear();
  return true;
}

void uploadobserver::add(const QString& path, Action action, qint64 size) {
  auto it = m_byPath.find(path);
  if (it != m_byPath.end()) {
    auto obs = m_observations.value(*it);
    if (obs && obs->total != size)
      MLogger::Logger(QStringLiteral("observer"))
          .trace(QStringLiteral("size-update %1bytes for [%2]").arg(int(obs->total - size)).arg(path));
    // A path already known keeps its id and is treated as a stage change, so consumers get an
    // update and no second added.
    update(path, action, 0, size);
    return;
  }
  // Ids start at 1. A path that is removed and queued again gets a new id.
  const int id = ++m_ids;
  m_byPath.insert(path, id);
  auto obs = std::make_shared<Observation>();
  obs->path = path;
  obs->id = id;
  obs->action = action;
  obs->total = size;
  m_observations.insert(id, obs);
  emit added(id, path, action, size);
}

void uploadobserver::update(const QString& path, Action action, qint64 completedBytes, qint64 total) {
  auto it = m_byPath.find(path);
  if (it == m_byPath.end()) {
    MLogger::Logger(QStringLiteral("observer")).warn(QStringLiteral("invalid update [%1]").arg(path));
    return;
  }
  auto obs = m_observations.value(*it);
  if (!obs) {
    MLogger::Logger(QStringLiteral("observer")).warn(QStringLiteral("invalid obs [%1] [%2]").arg(*it).arg(path));
    return;
  }
  // Within one stage progress never goes back: with 500 bytes recorded, a late 300 is dropped. A
  // new stage is accepted at any value, since it starts counting from 0.
  if (action != obs->action || completedBytes >= obs->completed) {
    obs->action = action;
    obs->total = total;
    obs->completed = completedBytes;
    emit updated(obs->id, action, completedBytes, total);
  }
}

void uploadobserver::removePath(const QString& path) {
  auto it = m_byPath.find(path);
  if (it == m_byPath.end()) return;
  // Copied before the erase, which invalidates the iterator.
  const int id = *it;
  m_byPath.erase(it);
  m_observations.remove(id);
  emit removed(id);
  if (!check_done()) emitCounts();
}

void uploadobserver::rem(const QString& path) { removePath(path); }
void uploadobserver::cancel(const QString& path) { removePath(path); }

std::shared_ptr<observer> observer::create() { return std::make_shared<observer>(uploadobserver::get()); }

observer::observer(const std::shared_ptr<uploadobserver>& engine)
    : m_added(static_add),
      m_updated(static_update),
      m_removed(static_removed),
      m_counts(static_counts),
      m_tags(static_tags) {
  if (!engine) return;
  // The batcher lives in the engine's thread and this object in its creator's, so Qt's automatic
  // connection queues each report into the latter.
  m_connections.push_back(connect(engine->batcher(), &ProgressBatcher::reported, this, &observer::reported));
}

observer::~observer() {
  // Stops the reports while the callback members still exist; the QObject base would disconnect
  // only after they are destroyed.
  for (const auto& c : m_connections) disconnect(c);
}

std::shared_ptr<observer> observer::setAdded(AddedFn fn) {
  // An empty function leaves the present callback in place, so the members always hold something
  // callable. Returning shared_from_this allows chained setters but needs an observer owned by a
  // shared_ptr, as create makes it.
  if (fn) m_added = std::move(fn);
  return shared_from_this();
}
std::shared_ptr<observer> observer::setUpdated(UpdatedFn fn) {
  if (fn) m_updated = std::move(fn);
  return shared_from_this();
}
std::shared_ptr<observer> observer::setRemoved(RemovedFn fn) {
  if (fn) m_removed = std::move(fn);
  return shared_from_this();
}
std::shared_ptr<observer> observer::setCounts(CountsFn fn) {
  if (fn) m_counts = std::move(fn);
  return shared_from_this();
}
std::shared_ptr<observer> observer::setTags(TagsFn fn) {
  if (fn) m_tags = std::move(fn);
  return shared_from_this();
}

void observer::reported(mupl::ProgressReportPtr report) {
  if (!report) return;
  for (const ProgressReport::File& f : report->files) {
    if (f.added && f.removed) continue;
    if (f.added) m_added(f.id, f.path, f.addedAction, f.size);
    if (f.updated) m_updated(f.id, f.action, f.completed, f.total);
    if (f.removed) m_removed(f.id);
  }
  // Tag counts go out before the tags that completed, and the overall counts come last.
  for (const ProgressReport::TagCounts& t : report->tags) m_tags(t.tag, t.completed, t.total);
  for (const auto& c : report->completedTags) emit completed(c.first, c.second);
  if (report->hasCounts) m_counts(report->completed, report->total);
}

}  // namespace mupl
