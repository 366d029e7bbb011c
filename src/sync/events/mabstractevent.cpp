/*
 * Carries the life of a sync event from start to its single completion signal, with path mapping
 * and folder cache helpers for the events built on it. An event either does its own work or is
 * handed to an installed runner; the native predicate picks out those that work themselves even
 * when a runner is set. Runner, aborter, native predicate and the table of live events are shared
 * by the whole process. Each event takes the context that is current when it is built and keeps
 * it.
 */
#include "sync/events/mabstractevent.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>

#include "protocol/core/stub.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {

int MAbstractEvent::current_events = 0;
QHash<int, QString> MAbstractEvent::current_event_names;

namespace {
// A function static is built on first use, so a runner can be set during static initialisation
// too. The aborter and the predicate are held the same way.
MAbstractEvent::Runner& runner() {
  static MAbstractEvent::Runner r;
  return r;
}
MAbstractEvent::Aborter& aborter() {
  static MAbstractEvent::Aborter a;
  return a;
}
MAbstractEvent::Native& native() {
  static MAbstractEvent::Native n;
  return n;
}
}  // namespace

void MAbstractEvent::setNative(Native n) { native() = std::move(n); }

// Without a runner no event is stood in for. With one but no native predicate, every event is.
bool MAbstractEvent::standsIn(const MAbstractEvent* event) {
  if (!runner()) return false;
  return !(native() && native()(event));
}

void MAbstractEvent::setRunner(Runner r) { runner() = std::move(r); }
void MAbstractEvent::setAborter(Aborter a) { aborter() = std::move(a); }

MAbstractEvent::MAbstractEvent(int type, QObject* parent)
    : QObject(parent), m_type(type), m_liveId(current_events), m_context(context_instance::current()) {
  m_logging = LoggingEnabled();
  // Without a context the request group is still created, with a null connection, so m_requests
  // itself is not null.
  m_requests = std::make_shared<Mftp::cancellable>(m_context ? m_context->mftp() : nullptr);
  ++current_events;
  current_event_names.insert(m_liveId, typeName(type));
}

MAbstractEvent::MAbstractEvent(int type, const QString& className) : MAbstractEvent(type) {
  // Replaces the name the other constructor has just entered; an empty className keeps that one.
  if (!className.isEmpty()) current_event_names.insert(m_liveId, className);
}

MAbstractEvent::~MAbstractEvent() {
  --current_events;
  current_event_names.remove(m_liveId);
}

QString MAbstractEvent::typeName(int type) {
  switch (type) {
    case Checksum: return QStringLiteral("MChecksumEvent");
    case Copy: return QStringLiteral("MCopyEvent");
    case ConflictedFile: return QStringLiteral("MConflictedFileEvent");
    case RemoteFolderAdded: return QStringLiteral("MRemoteFolderAdded");
    case LocalFolderAdded: return QStringLiteral("MLocalFolderAdded");
    case Download: return QStringLiteral("MDownloadEvent");
    case Upload: return QStringLiteral("MUploadEvent");
    case LocalDelete: return QStringLiteral("MLocalDeleteEvent");
    case RemoteDelete: return QStringLiteral("MDeletePathEvent");
    case ClearShare: return QStringLiteral("MClearShareEvent");
    case CoveredRevision: return QStringLiteral("MCoveredRevisionEvent");
    case StrayUpload: return QStringLiteral("MStrayUploadEvent");
    case PutBack: return QStringLiteral("MPutBackEvent");
    case Restore: return QStringLiteral("MRestoreEvent");
    case Move: return QStringLiteral("MMoveEvent");
    case ConfirmState: return QStringLiteral("MConfirmStateEvent");
    case ConfirmLocalState: return QStringLiteral("MConfirmLocalStateEvent");
    case Empty: return QStringLiteral("MEmptyEvent");
  }
  return QStringLiteral("MAbstractEvent");
}

// A move with sequence 7 and two paths reads "[7] MMoveEvent /a >> /b"; the uuid follows only when
// it is set.
QString MAbstractEvent::toString() const {
  QString text = QStringLiteral("[%1] %2").arg(m_sequence).arg(typeName(m_type));
  if (!m_paths.isEmpty()) text += QLatin1Char(' ') + m_paths.join(QStringLiteral(" >> "));
  if (!m_uuid.isNull()) text += QLatin1Char(' ') + m_uuid.toString();
  return text;
}

// The base start gives the event to any runner without asking the native predicate; beginStart is
// the route that does ask.
void MAbstractEvent::startEvent() {
  emit eventStarted();
  if (runner()) {
    runner()(this);
    return;
  }
  // Completion waits for the event loop, so eventCompleted is not emitted while the caller is
  // still inside startEvent.
  QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
}

bool MAbstractEvent::abortEvent() {
  if (aborter()) return aborter()(this);
  // With no aborter there is nothing to wait for, and the abort counts as done.
  return true;
}

bool MAbstractEvent::pathIsActive(const QString& path) const { return m_paths.contains(path); }

bool MAbstractEvent::pathBelowIsActive(const QString& path) const {
  for (const QString& p : m_paths)
    if (path_is_below(path, p)) return true;
  return false;
}

bool MAbstractEvent::addRenameHint(const QString&, const QString&) { return false; }

void MAbstractEvent::finish(const Error& error, bool authenticationError) {
  // The first result wins: a later call, say from a late answer after an abort, changes neither
  // the error nor the flags and sends no second signal.
  if (m_finished) return;
  m_finished = true;
  m_error = error;
  // An authentication error noted earlier is kept even when this call doesn't report one. All
  // fields are set before the signal, so that its receivers read the final result.
  m_authError = m_authError || authenticationError;
  emit eventCompleted();
}

void MAbstractEvent::finishLater(const Error& error) {
  // The event may be destroyed before the queued call runs; the guard then drops the call.
  QPointer<MAbstractEvent> self(this);
  QMetaObject::invokeMethod(this, [self, error] { if (self) self->finish(error); }, Qt::QueuedConnection);
}

bool MAbstractEvent::standInInstalled() { return bool(runner()); }

// True means that the event must now do its own work. False covers three cases: not ready, already
// started, or handed to the runner, so a caller can't take it for a failure.
bool MAbstractEvent::beginStart(const MLogger::Logger& log) {
  if (!isReady()) {
    log.error(QStringLiteral("Not ready to start..."));
    return false;
  }
  if (isStarted()) return false;
  // Set before the runner is called, so a second beginStart from inside it ends at the check
  // above.
  setStarted();
  return !runByStandIn();
}

bool MAbstractEvent::runByStandIn() {
  if (!standsIn(this)) return false;
  // Comes before the signal and the runner, so both already see who does the work.
  m_byStandIn = true;
  emit eventStarted();
  runner()(this);
  return true;
}

void MAbstractEvent::setRequests(std::shared_ptr<Mftp::cancellable> requests) {
  // A null argument is ignored and the group made by the constructor stays in use.
  if (requests) m_requests = std::move(requests);
}

void MAbstractEvent::addResult(const EventResult& results) {
  // The grouping is flattened, in order of owner text and then kind. The map keys are dropped;
  // what remains is the kind and owner stored in each action.
  for (const auto& byOwner : results)
    for (const EventResultAction& action : byOwner.second) m_results.append(action);
}

void MAbstractEvent::addWorking(const QString& path) {
  if (m_context && m_context->mFolderCache) m_context->mFolderCache->AddWorkingFile(path);
}

void MAbstractEvent::removeWorking(const QString& path) {
  if (m_context && m_context->mFolderCache) m_context->mFolderCache->ClearWorkingFile(path);
}

QString MAbstractEvent::locpath_from_remote(const QString& remote) const {
  if (!m_context || !m_context->data()) return QString();
  const auto& data = m_context->data();
  const QString local = map_between_roots(data->remote, data->local, remote);
  const bool isRoot = path_is_within(remote, data->remote);  // the root, maybe with its "/"
  // The sync root comes back with a closing "/", other paths as the mapping gives them; an empty
  // mapping stays empty.
  return isRoot && !local.isEmpty() && !local.endsWith('/') ? local + '/' : local;
}

QString MAbstractEvent::rempath_from_local(const QString& local) const {
  if (!m_context || !m_context->data()) return QString();
  const auto& data = m_context->data();
  return mfspath_from_local(data->local, data->remote, local);
}

// Gives the folder part below the root, with a slash at both ends. For root "/r", "/r/a/b.txt"
// gives "/a/", while "/r/x" and "/r" itself give "/".
QString MAbstractEvent::relpath_from_remote(const QString& remote) const {
  if (!m_context || !m_context->data()) return QString();
  const QString root = m_context->data()->remote;
  // Mapping the root onto itself changes nothing and serves as the test that `remote` belongs to
  // the synced tree.
  if (map_between_roots(root, root, remote).isEmpty()) return QString();
  const QString last = remote.section('/', -1);
  QString rel = remote.mid(root.size(), remote.size() - root.size() - last.size());
  // Needed when the root is "/": "/a/b" is cut to "a/" because the root already took the leading
  // slash.
  if (!rel.startsWith('/')) rel.prepend('/');
  return rel;
}

}  // namespace MSync
