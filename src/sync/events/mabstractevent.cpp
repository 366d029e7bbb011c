#include "sync/events/mabstractevent.h"

#include <QMetaObject>

#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"

namespace MSync {

int MAbstractEvent::current_events = 0;
QHash<int, QString> MAbstractEvent::current_event_names;

namespace {
int next_live_id = 1;
MAbstractEvent::Runner& runner() {
  static MAbstractEvent::Runner r;
  return r;
}
MAbstractEvent::Aborter& aborter() {
  static MAbstractEvent::Aborter a;
  return a;
}
}  // namespace

void MAbstractEvent::setRunner(Runner r) { runner() = std::move(r); }
bool MAbstractEvent::hasRunner() { return bool(runner()); }
void MAbstractEvent::setAborter(Aborter a) { aborter() = std::move(a); }

MAbstractEvent::MAbstractEvent(int type, QObject* parent)
    : QObject(parent), m_type(type), m_liveId(next_live_id++), m_context(context_instance::current()) {
  ++current_events;
  current_event_names.insert(m_liveId, typeName(type));
}

MAbstractEvent::~MAbstractEvent() {
  --current_events;
  current_event_names.remove(m_liveId);
}

QString MAbstractEvent::typeName(int type) {
  switch (type) {
    case RemoteFolderAdded: return QStringLiteral("MRemoteFolderAdded");
    case LocalFolderAdded: return QStringLiteral("MLocalFolderAdded");
    case Download: return QStringLiteral("MDownloadEvent");
    case Upload: return QStringLiteral("MUploadEvent");
    case LocalDelete: return QStringLiteral("MLocalDeleteEvent");
    case RemoteDelete: return QStringLiteral("MDeletePathEvent");
    case ClearShare: return QStringLiteral("MClearShareEvent");
    case Restore: return QStringLiteral("MRestoreEvent");
    case Move: return QStringLiteral("MMoveEvent");
    case ConfirmState: return QStringLiteral("MConfirmStateEvent");
    case ConfirmLocalState: return QStringLiteral("MConfirmLocalStateEvent");
    case Empty: return QStringLiteral("MEmptyEvent");
  }
  return QStringLiteral("MAbstractEvent");
}

QString MAbstractEvent::toString() const {
  QString text = QStringLiteral("[%1] %2").arg(m_sequence).arg(typeName(m_type));
  if (!m_paths.isEmpty()) text += QLatin1Char(' ') + m_paths.join(QStringLiteral(" >> "));
  if (!m_uuid.isNull()) text += QLatin1Char(' ') + m_uuid.toString();
  return text;
}

void MAbstractEvent::startEvent() {
  emit eventStarted();
  if (runner()) {
    runner()(this);
    return;
  }
  QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
}

bool MAbstractEvent::abortEvent() {
  if (aborter()) return aborter()(this);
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
  if (m_finished) return;
  m_finished = true;
  m_error = error;
  m_authError = authenticationError;
  emit eventCompleted();
}

}  // namespace MSync
