/*
 * Keeps the list of backup folders for the windows and stands between them and the folder manager.
 * Requests leave as signals and mostly change nothing here; the manager's reports come in through
 * slots, which update the rows and the errors, warnings and excludes kept beside them by folder
 * id. Rows follow the order of the ids in m_rows, so a row number is a position in that map and
 * has to be worked out anew after a change. Whatever changes the rows ends with recount, which
 * reports when the folders as a whole turn idle or busy.
 */
#include "gui/models/mountpointmodel.h"

#include <QSet>

#include "backup/scan/scanmanagermessage.h"

namespace {

bool isIdleStatus(Mountpoint::StatusName s) {
  switch (s) {
    case Mountpoint::ScheduleWaiting:
    case Mountpoint::Paused:
    case Mountpoint::AllGood:
    case Mountpoint::ScheduleRunning:
    case Mountpoint::Ready:
    case Mountpoint::ExcludedAboveRoot:
      return true;
    // A status not named above counts as busy, and so will a new one until it is added to the
    // list.
    default:
      return false;
  }
}

}  // namespace

MountpointModel::MountpointModel(QObject* parent)
    : QAbstractListModel(parent), m_log(MLogger::logger(QStringLiteral("MPModel"))) {
  // Registered so that these types can be passed through queued signal connections.
  qRegisterMetaType<Mountpoint>("Mountpoint");
  qRegisterMetaType<QList<Mountpoint>>("QList<Mountpoint>");
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<MExcluder::MExcludes>("MExcluder::MExcludes");
  qRegisterMetaType<MScheduler::MSchedulerPeriod>("MScheduler::MSchedulerPeriod");
  qRegisterMetaType<QList<MScheduler::MSchedulerPeriod>>("QList<MScheduler::MSchedulerPeriod>");
}

// With no folder the list still has one row, without a record, on which the folder view paints
// its hint to drag folders in.
int MountpointModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return m_rows.isEmpty() ? 1 : int(m_rows.size());
}

Qt::ItemFlags MountpointModel::flags(const QModelIndex& index) const {
  // The hint row is shown, never selected: a selection there would enable buttons that act on
  // no folder.
  if (!itemForIndex(index)) return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  return QAbstractListModel::flags(index);
}

QVariant MountpointModel::data(const QModelIndex& index, int role) const {
  const Mountpoint* m = itemForIndex(index);
  if (!m) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      // While a lock error stands, it takes the place of the name in every folder's row.
      if (m_lockError.type() != Error::NoError) return m_lockError.errorString();
      return m->name;
    case Qt::ToolTipRole: {
      // The tool tip shows the most pressing thing known: a warning before the last error, and the
      // path only when there is neither.
      const Error w = folderWarning(m->id);
      if (w.type() != Error::NoError) return w.message();
      const Error e = m_errors.value(m->id);
      return e.type() != Error::NoError ? e.errorString() : m->path;
    }
    default:
      return QVariant();
  }
}

QList<Mountpoint> MountpointModel::mountpoints() const { return m_rows.values(); }

QStringList MountpointModel::paths() const {
  QStringList out;
  for (const Mountpoint& m : m_rows) out << m.path;
  return out;
}

const Mountpoint* MountpointModel::itemForIndex(const QModelIndex& index) const {
  // The row limit also rejects the hint row: with no folders its row 0 is not below the size 0, so
  // callers get null for it.
  if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= m_rows.size()) return nullptr;
  // The pointer leads into m_rows, so use it at once and do not keep it across a change of the
  // list.
  return &*std::next(m_rows.cbegin(), index.row());
}

QStringList MountpointModel::excludes(int id) const {
  QStringList out = m_excludes.values(id);
  // Sorted so that the same entries come back in the same order, however they were added.
  out.sort();
  return out;
}

// ---- requests

void MountpointModel::drop(QString path) { emit add(path, QString()); }

void MountpointModel::deleteClicked(const QModelIndex& index) {
  // Only asks for the deletion. The row stays until the manager reports back through deleted.
  if (const Mountpoint* m = itemForIndex(index)) emit del(*m);
}

Error MountpointModel::pauseMountpoint(const QModelIndex& index) {
  const Mountpoint* m = itemForIndex(index);
  if (!m) return Error(Error::DoesNotExist, QString());
  emit suspend(*m);
  // Success means only that the index had a folder and the request was sent, not that the folder
  // is paused.
  return Error();
}

void MountpointModel::scanRequested(const QModelIndex& index) {
  const Mountpoint* m = itemForIndex(index);
  if (!m) {
    m_log.debug(QStringLiteral("Scan requested for invalid index %1").arg(index.row()));
    return;
  }
  emit scan(*m);
}

void MountpointModel::setSchedules(QList<MScheduler::MSchedulerPeriod> list) {
  m_log.debug(list.isEmpty() ? QStringLiteral("clearing schedules") : QStringLiteral("setting schedules"));
  // Kept at once, without waiting for an answer; gotschedules replaces it when a list arrives
  // without an error.
  m_schedules = list;
  emit set_schedules(list);
}

bool MountpointModel::clearSchedules() {
  setSchedules({});
  return true;
}

void MountpointModel::requestExcludesAdded(int mountpointId, const QStringList& paths, bool immediate) {
  // Sends the request without touching m_excludes, which addExclude fills. An empty list sends
  // nothing.
  if (!paths.isEmpty()) emit excludesAdded(mountpointId, paths, immediate, false);
}

void MountpointModel::requestExcludesRemoved(int mountpointId, const QStringList& paths) {
  if (!paths.isEmpty()) emit excludesRemoved(mountpointId, paths);
}

// ---- the folder manager's reports

void MountpointModel::pause_toggled(bool paused) {
  m_paused = paused;
  refreshAll();
}

void MountpointModel::setOffline(bool offline) {
  // A repeated report of the same state causes no repaint.
  if (offline == m_offline) return;
  m_offline = offline;
  refreshAll();
}

void MountpointModel::setLockError(Error error) {
  m_lockError = error;
  refreshAll();
}

void MountpointModel::list(QList<Mountpoint> mountpoints) {
  beginResetModel();
  m_rows.clear();
  // Stored by id, so the incoming order is lost and a second record with the same id replaces the
  // first.
  for (const Mountpoint& m : mountpoints) m_rows.insert(m.id, m);
  endResetModel();
  recount();
}

void MountpointModel::updated(Mountpoint mountpoint) {
  // A folder reported ready again has left its last error behind.
  if (mountpoint.status == Mountpoint::AllGood || mountpoint.status == Mountpoint::Ready) m_errors.remove(mountpoint.id);
  // The error is cleared before this call, so the repaint it causes already finds the tool tip
  // without it.
  put(mountpoint);
}

void MountpointModel::added(Mountpoint mountpoint, Error error) {
  if (error.type() == Error::NoError) {
    put(mountpoint);
    return;
  }
  // A folder that could not be added gets no row; the error goes out by signal alone.
  m_log.warn(QStringLiteral("Error adding mountpoint %1 : %2").arg(mountpoint.path, error.errorString()));
  emit add_error(error);
}

void MountpointModel::deleted(Mountpoint mountpoint, Error error) {
  if (error.type() != Error::NoError) {
    m_log.warn(QStringLiteral("Error deleting mountpoint %1 : %2").arg(mountpoint.path, error.errorString()));
    m_errors.insert(mountpoint.id, error);
    // The stored record is put back as it was, just to repaint its row with the new error. The
    // folder stays in the list because it was not deleted.
    if (m_rows.contains(mountpoint.id)) put(m_rows.value(mountpoint.id));
    emit folderFailed(mountpoint, error);
    return;
  }
  // These go even when the row is already missing, so nothing stays behind under this id.
  m_errors.remove(mountpoint.id);
  m_warnings.remove(mountpoint.id);
  m_excludes.remove(mountpoint.id);
  const auto at = m_rows.find(mountpoint.id);
  if (at == m_rows.end()) return;
  // The row count is 1 before and after, a folder's row and then the hint row. Announcing a
  // removed row would leave views expecting none, hence the reset.
  if (m_rows.size() == 1) {
    // The last folder's row becomes the hint row, which nobody may keep selected.
    beginResetModel();
    m_rows.erase(at);
    endResetModel();
  } else {
    const int row = int(std::distance(m_rows.begin(), at));
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(at);
    endRemoveRows();
  }
  recount();
}

void MountpointModel::error(Mountpoint mountpoint, Error error) {
  m_log.warn(QStringLiteral("Error on mountpoint %1 : %2").arg(mountpoint.path, error.errorString()));
  // Remembered even for a folder without a row. It stays until the folder is reported ready, is
  // deleted, or has a newer error.
  m_errors.insert(mountpoint.id, error);
  if (m_rows.contains(mountpoint.id)) {
    const int row = int(std::distance(m_rows.begin(), m_rows.find(mountpoint.id)));
    emit dataChanged(index(row), index(row));
  }
  emit folderFailed(mountpoint, error);
}

Error MountpointModel::folderWarning(int id) const {
  const QMap<int, Error> warnings = m_warnings.value(id);
  // Held removals ask something of the user; a folder gone outweighs one folder in it, which
  // outweighs old copies kept a while longer.
  for (int kind : {ScanManagerMessage::RemovalsHeld, ScanManagerMessage::FolderGone,
                   ScanManagerMessage::FolderUnreadable, ScanManagerMessage::NamesNotUtf8,
                   ScanManagerMessage::RemovalsWaiting})
    if (warnings.contains(kind)) return warnings.value(kind);
  // A kind not ranked above is still shown; if there are several, the one with the lowest number
  // comes first.
  return warnings.isEmpty() ? Error() : warnings.first();
}

void MountpointModel::folderWarning(Mountpoint mountpoint, int kind, QString, Error warning) {
  // Each kind has its own slot, and an empty error clears just that one. If removals are held and
  // the folder is gone, clearing the first leaves the second to be shown.
  if (warning.type() == Error::NoError) {
    auto it = m_warnings.find(mountpoint.id);
    // Nothing was stored under this kind, so there is nothing to repaint.
    if (it == m_warnings.end() || !it->remove(kind)) return;
    if (it->isEmpty()) m_warnings.erase(it);
  } else {
    m_warnings[mountpoint.id].insert(kind, warning);
  }
  if (m_rows.contains(mountpoint.id)) {
    const int row = int(std::distance(m_rows.begin(), m_rows.find(mountpoint.id)));
    emit dataChanged(index(row), index(row));
  }
}

void MountpointModel::removalsHeld(Mountpoint mountpoint, int files, QString text) {
  emit removalsQuestion(mountpoint, files, text);
}

void MountpointModel::answerHeldRemovals(int id, bool follow) { emit heldRemovalsAnswered(id, follow); }

void MountpointModel::excludeList(MExcluder::MExcludes exclude_list, Error error) {
  // On a failed listing the excludes known so far stay in force.
  if (error.type() != Error::NoError) {
    m_log.warn(QStringLiteral("Unable to list excludes : %1").arg(error.errorString()));
    return;
  }
  QSet<int> touched;
  // Ids of both the old and the new list are told. With entries under 1 and 2 before and 2 and 3
  // now, folder 1 must hear that its entries are gone.
  for (int id : m_excludes.uniqueKeys()) touched.insert(id);
  for (int id : exclude_list.uniqueKeys()) touched.insert(id);
  m_excludes = exclude_list;
  for (int id : qAsConst(touched)) emit excludesChanged(id);
  emit excludes(exclude_list);
}

void MountpointModel::updateExcludes(MExcluder::MExcludes added, MExcluder::MExcludes removed,
                                     bool keepCopies) {
  QStringList addedPaths;
  QSet<int> touched;
  for (auto it = added.cbegin(); it != added.cend(); ++it) {
    // Avoids storing the same pair twice. The path is still sent on below, even if it was already
    // known.
    if (!m_excludes.contains(it.key(), it.value())) m_excludes.insert(it.key(), it.value());
    addedPaths << it.value();
    touched.insert(it.key());
  }
  if (!addedPaths.isEmpty()) emit excludesAdded(-1, addedPaths, true, keepCopies);
  QStringList removedPaths;
  // A window removes under -1, for every folder, but the entry may be kept under a folder's
  // own id: the manager keeps excluding what any id still holds, so it is asked to drop the
  // path under each id that holds it.
  QMap<int, QStringList> heldElsewhere;
  for (auto it = removed.cbegin(); it != removed.cend(); ++it) {
    // The local copy changes at once, without waiting for the manager to confirm.
    m_excludes.remove(it.key(), it.value());
    removedPaths << it.value();
    touched.insert(it.key());
    if (it.key() != -1) continue;
    // Only collects the matches. m_excludes is being iterated here, so they are removed in the
    // loop after this one. If "/home/a" is held under -1 and 3, removing it under -1 sends a
    // second request for id 3.
    for (auto held = m_excludes.cbegin(); held != m_excludes.cend(); ++held)
      if (held.value() == it.value()) heldElsewhere[held.key()] << held.value();
  }
  if (!removedPaths.isEmpty()) emit excludesRemoved(-1, removedPaths);
  for (auto it = heldElsewhere.cbegin(); it != heldElsewhere.cend(); ++it) {
    for (const QString& p : it.value()) m_excludes.remove(it.key(), p);
    touched.insert(it.key());
    emit excludesRemoved(it.key(), it.value());
  }
  // Sent last and once per id, so a listener that reads the excludes again sees the final state.
  for (int id : qAsConst(touched)) emit excludesChanged(id);
}

void MountpointModel::addExclude(int mountpointId, QStringList paths, bool) {
  bool changed = false;
  for (const QString& p : qAsConst(paths)) {
    // Only entries that are new count as a change, so a confirmation of something already stored
    // raises no signal.
    if (m_excludes.contains(mountpointId, p)) continue;
    m_excludes.insert(mountpointId, p);
    changed = true;
  }
  if (changed) emit excludesChanged(mountpointId);
}

void MountpointModel::removeExclude(int mountpointId, QStringList paths, bool) {
  bool changed = false;
  // The removal stands on the left of the "or" so that it runs for each path. The other way round,
  // the first success would skip all the removals after it.
  for (const QString& p : qAsConst(paths)) changed = m_excludes.remove(mountpointId, p) > 0 || changed;
  if (changed) emit excludesChanged(mountpointId);
}

void MountpointModel::gotschedules(QList<MScheduler::MSchedulerPeriod> intervals, Error error) {
  if (error.type() == Error::NoError) {
    m_schedules = intervals;
  } else {
    m_log.warn(QStringLiteral("Unable to list schedules : %1").arg(error.errorString()));
  }
  // After a failure the last known schedules go out together with the error, so a window does not
  // take the failure for an empty list.
  emit schedules(error.type() == Error::NoError ? intervals : m_schedules, error);
}

// A folder's new state changes its own row only: the engine reports every step of a scan or an
// upload, and a reset at each would clear the view's selection and the row a menu was opened on.
void MountpointModel::put(const Mountpoint& mountpoint) {
  const auto at = m_rows.find(mountpoint.id);
  if (at != m_rows.end()) {
    *at = mountpoint;
    // The distance from the start of the map is the row number, as rows follow the ids.
    const int row = int(std::distance(m_rows.begin(), at));
    emit dataChanged(index(row), index(row));
  } else if (m_rows.isEmpty()) {
    // The hint row gives way to the first folder's row.
    beginResetModel();
    m_rows.insert(mountpoint.id, mountpoint);
    endResetModel();
  } else {
    // The new row goes before the first larger id: with ids 2, 5 and 9, id 7 gets row 2. It has to
    // be known before the insertion, because the signal comes first.
    const int row = int(std::distance(m_rows.begin(), m_rows.lowerBound(mountpoint.id)));
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(mountpoint.id, mountpoint);
    endInsertRows();
  }
  recount();
}

void MountpointModel::setUploadsUnderWay(int id, Count completed, Count total) {
  // Judged by the number of files alone: at 3 of 5 the upload is kept, at 5 of 5 it is finished
  // and dropped.
  if (total.files <= completed.files)
    m_uploads.remove(id);
  else
    m_uploads.insert(id, {completed, total});
  auto at = m_rows.find(id);
  if (at == m_rows.end()) return;
  const int row = int(std::distance(m_rows.begin(), at));
  emit dataChanged(index(row), index(row));
}

// rowCount is at least 1 because of the hint row, so both indexes are valid even without folders.
void MountpointModel::refreshAll() { emit dataChanged(index(0), index(rowCount() - 1)); }

void MountpointModel::recount() {
  // Starts as idle, so an empty list counts as idle too.
  bool now = true;
  for (const Mountpoint& m : qAsConst(m_rows)) {
    // Sync folders and folders that are not present are passed over, so their status cannot hold
    // the whole list busy.
    if (m.type == Mountpoint::Sync || !m.present) continue;
    if (!isIdleStatus(m.status)) now = false;
  }
  // The signal marks a change only; the many reports during a scan do not repeat it.
  if (now == m_idle) return;
  m_idle = now;
  emit idle(now);
}
