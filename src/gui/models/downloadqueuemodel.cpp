/*
 * Lists download jobs in a table and follows them from start to removal. A row is appended by
 * queue_started, refreshed by queue_updated and stamped with the time by queue_completed; a
 * repeating timer later drops it, unless clearDownloadQueue did so before. Aborting is only a
 * request: the row is marked, abort_please is emitted, and the row waits for queue_completed to
 * drop it.
 */
#include "gui/models/downloadqueuemodel.h"

#include <QDateTime>

#include "common/mlogger.h"

namespace {
MLogger::Logger downloadqueuemodelLog() { return MLogger::logger(QStringLiteral("DQMODEL")); }
// Both counts must match, so a job whose last file is still short of bytes is not done.
bool done(const CountPair& p) {
  return p.first.files == p.second.files && p.first.bytes == p.second.bytes;
}
}  // namespace

DownloadQueueModel::DownloadQueueModel(QObject* parent)
    : QAbstractTableModel(parent), m_now([] { return QDateTime::currentSecsSinceEpoch(); }) {
  m_expiry.setInterval(10000);
  connect(&m_expiry, &QTimer::timeout, this, &DownloadQueueModel::removeExpired);
  m_expiry.start();
}

int DownloadQueueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int DownloadQueueModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant DownloadQueueModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != Qt::DisplayRole)
    return QVariant();
  const Row& r = m_rows.at(index.row());
  switch (index.column()) {
    case 0: return r.id;
    case 1: return r.description.uri;
    case 2: return r.description.path;
    case 3: return r.progress.first.files;
    case 4: return r.progress.second.files;
    default: return QVariant();
  }
}

QVariant DownloadQueueModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  switch (section) {
    case 0: return tr("Id");
    case 1: return tr("From");
    case 2: return tr("To");
    case 3: return tr("Completed");
    case 4: return tr("Total");
    default: return QVariant();
  }
}

int DownloadQueueModel::rowOf(int id) const {
  for (int i = 0; i < m_rows.size(); ++i)
    if (m_rows.at(i).id == id) return i;
  return -1;
}

void DownloadQueueModel::dropRow(int r) {
  // Views need a removal announced before the list changes and closed after it, so every removal
  // goes through here.
  beginRemoveRows(QModelIndex(), r, r);
  m_rows.removeAt(r);
  endRemoveRows();
}

void DownloadQueueModel::doForEachRowAndColumn(std::function<void(QModelIndex)> fn, int column) {
  for (int r = 0; r < m_rows.size(); ++r) fn(index(r, column));
}

void DownloadQueueModel::queue_started(int id, DownloadJobDescription description, CountPair total) {
  const int r = rowOf(id);
  // A job reported again is refreshed in place, which keeps ids unique; rowOf would find only the
  // first of two.
  if (r >= 0) {
    m_rows[r].description = description;
    m_rows[r].progress = total;
    emit dataChanged(index(r, 0), index(r, 5));
    return;
  }
  beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
  Row row;
  row.id = id;
  row.description = description;
  row.progress = total;
  m_rows.append(row);
  endInsertRows();
}

int DownloadQueueModel::runningCount() const {
  int running = 0;
  for (const Row& row : m_rows)
    if (!row.completed && !row.aborting) ++running;
  return running;
}

void DownloadQueueModel::queue_updated(int id, CountPair total) {
  const int r = rowOf(id);
  if (r < 0) return;
  m_rows[r].progress = total;
  emit dataChanged(index(r, 0), index(r, 5));
}

void DownloadQueueModel::queue_completed(int id) {
  const int r = rowOf(id);
  if (r < 0) return;
  if (m_rows.at(r).aborting) {
    dropRow(r);
    return;
  }
  m_rows[r].completed = true;
  m_rows[r].completedAt = m_now();
  emit dataChanged(index(r, 0), index(r, 5));
  emit rows_updated();
}

void DownloadQueueModel::removeExpired() {
  const qint64 now = m_now();
  // Goes from the last row up, so that a removal shifts only rows already checked. The limit
  // itself is still kept: completed at 1000, a row stays at 1600 and goes at 1601.
  for (int r = int(m_rows.size()) - 1; r >= 0; --r)
    if (m_rows.at(r).completed && now - m_rows.at(r).completedAt > kKeepCompletedSecs) dropRow(r);
}

void DownloadQueueModel::setPaused(bool paused) {
  if (paused == m_paused) return;
  m_paused = paused;
  // No row moves; the layout signals make views draw everything again, since the paused state is
  // in none of the cell data.
  emit layoutAboutToBeChanged();
  emit layoutChanged();
}

void DownloadQueueModel::abortDownloadQueue(int id) {
  const int r = rowOf(id);
  if (r < 0 || m_paused) return;
  downloadqueuemodelLog().info(QStringLiteral("Abort : %1 : %2").arg(id).arg(m_rows.at(r).description.uri));
  // Marked before the signal goes out: a directly connected slot may report the completion at
  // once, and queue_completed has to see the mark to drop the row.
  m_rows[r].aborting = true;
  emit abort_please(id);
}

void DownloadQueueModel::clearDownloadQueue(int id) {
  const int r = rowOf(id);
  if (r < 0) {
    downloadqueuemodelLog().info(QStringLiteral("No such queue to clear : %1").arg(id));
    return;
  }
  // Either sign of the end is enough, so a job with full counts can be cleared before its
  // queue_completed arrives.
  if (!m_rows.at(r).completed && !done(m_rows.at(r).progress)) {
    downloadqueuemodelLog().warn(QStringLiteral("Cannot clear incomplete download : %1").arg(id));
    return;
  }
  dropRow(r);
}
