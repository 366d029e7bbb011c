#include "gui/models/mountpointmodel.h"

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
    default:
      return false;
  }
}

}  // namespace

MountpointModel::MountpointModel(QObject* parent) : QAbstractListModel(parent) {}

int MountpointModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

QVariant MountpointModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole) return QVariant();
  const Mountpoint& m = *std::next(m_rows.cbegin(), index.row());
  if (m_lockError.type() != Error::NoError) return m_lockError.errorString();
  return m.name;
}

void MountpointModel::pause_toggled(bool paused) {
  m_paused = paused;
  if (!m_rows.isEmpty()) emit dataChanged(index(0), index(m_rows.size() - 1));
}

void MountpointModel::setLockError(Error error) {
  m_lockError = error;
  if (!m_rows.isEmpty()) emit dataChanged(index(0), index(m_rows.size() - 1));
}

void MountpointModel::list(QList<Mountpoint> mountpoints) {
  beginResetModel();
  m_rows.clear();
  for (const Mountpoint& m : mountpoints) m_rows.insert(m.id, m);
  endResetModel();
  recount();
}

void MountpointModel::updated(Mountpoint mountpoint) { put(mountpoint); }

void MountpointModel::added(Mountpoint mountpoint, Error error) {
  if (error.type() == Error::NoError) put(mountpoint);
}

void MountpointModel::deleted(Mountpoint mountpoint, Error error) {
  if (error.type() != Error::NoError || !m_rows.contains(mountpoint.id)) return;
  beginResetModel();
  m_rows.remove(mountpoint.id);
  endResetModel();
  recount();
}

void MountpointModel::put(const Mountpoint& mountpoint) {
  beginResetModel();
  m_rows.insert(mountpoint.id, mountpoint);
  endResetModel();
  recount();
}

void MountpointModel::recount() {
  bool now = true;
  for (const Mountpoint& m : qAsConst(m_rows)) {
    if (m.type == Mountpoint::Sync || !m.present) continue;
    if (!isIdleStatus(m.status)) now = false;
  }
  if (now == m_idle) return;
  m_idle = now;
  emit idle(now);
}
