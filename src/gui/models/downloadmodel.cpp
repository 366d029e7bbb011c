/*
 * Keeps one row for each single download and feeds it to table views. State changes, insertions
 * and removals are announced at once, while byte counts and the global totals are only stored and
 * flagged, and a single-shot timer has flush announce them together. Rows are found by a linear
 * search for the identifier; an unknown one is ignored except by addDownload, which appends a row
 * for it.
 */
#include "gui/models/downloadmodel.h"

#include "common/util.h"

DownloadModel::DownloadModel(QObject* parent) : QAbstractTableModel(parent) {
  qRegisterMetaType<DownloadModelItem::Data>("DownloadModelItem::Data");
  m_flushTimer.setSingleShot(true);
  m_flushTimer.setInterval(100);
  connect(&m_flushTimer, &QTimer::timeout, this, &DownloadModel::flush);
}

void DownloadModel::flush() {
  m_flushTimer.stop();
  // Which rows changed is not recorded, so the whole table is announced. All rows may have been
  // removed since the timer started, and then there is no last row to build an index from.
  if (m_rowsChanged && !m_rows.isEmpty()) emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 5));
  m_rowsChanged = false;
  if (m_progressChanged) {
    m_progressChanged = false;
    emit downloadProgress(m_progress.first, m_progress.second, 0);
  }
}

int DownloadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int DownloadModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant DownloadModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != Qt::DisplayRole)
    return QVariant();
  const DownloadModelItem::Data& row = m_rows.at(index.row());
  switch (index.column()) {
    case 0: return row.filename;
    case 1:
      switch (row.state) {
        case 0: return tr("Queued");
        case 1: return tr("Confirming");
        case 2: return tr("Downloading");
        case 3: return tr("Error");
        case 4: return tr("Authentication error");
        case 5: return tr("Completed");
        default: return QVariant();
      }
    // Cut to whole percent, not rounded: 199 of 200 bytes give 0.995 and show 99.
    case 2: return int(progressForRow(index.row()) * 100.0);
    case 3: return QVariant();
    case 4: return Util::SizeCalc(row.received);
    case 5: return Util::SizeCalc(row.total);
    default: return QVariant();
  }
}

QVariant DownloadModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  switch (section) {
    case 0: return tr("Filename");
    case 1: return tr("State");
    case 2: return tr("Progress");
    case 3: return tr("Speed");
    case 4: return tr("Completed");
    case 5: return tr("Size");
    default: return QVariant();
  }
}

bool DownloadModel::rowHasActivity(int row) const {
  if (row < 0 || row >= m_rows.size()) return false;
  const int s = m_rows.at(row).state;
  return s == 1 || s == 2;
}

double DownloadModel::progressForRow(int row) const {
  if (row < 0 || row >= m_rows.size()) return 0.0;
  const DownloadModelItem::Data& d = m_rows.at(row);
  if (d.total <= 0) return 0.0;
  // More bytes than the total, such as 120 of 100, still give 1.0.
  return qBound(0.0, double(d.received) / double(d.total), 1.0);
}

int DownloadModel::rowOf(qint64 id) const {
  for (int i = 0; i < m_rows.size(); ++i)
    if (m_rows.at(i).identifier == id) return i;
  return -1;
}

void DownloadModel::addDownload(DownloadModelItem::Data data) {
  // A download already listed keeps its row, file name and received bytes; only its state and a
  // positive total are taken over.
  if (rowOf(data.identifier) >= 0) return updateDownload(data);
  beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
  m_rows.append(data);
  endInsertRows();
}

void DownloadModel::updateDownload(DownloadModelItem::Data data) {
  const int r = rowOf(data.identifier);
  if (r < 0) return;
  DownloadModelItem::Data& row = m_rows[r];
  row.state = data.state;
  // A report without a known total keeps the one the row has.
  if (data.total > 0) row.total = data.total;
  emit dataChanged(index(r, 0), index(r, 5));
}

void DownloadModel::addProgress(int id, qlonglong bytes, qlonglong total) {
  const int r = rowOf(id);
  if (r < 0) return;
  m_rows[r].received = bytes;
  m_rows[r].total = total;
  m_rowsChanged = true;
  // A running timer is left alone: restarting it on each report would put the flush off for as
  // long as reports come faster than every 100 ms.
  if (!m_flushTimer.isActive()) m_flushTimer.start();
}

void DownloadModel::removeDownload(int id) {
  const int r = rowOf(id);
  if (r < 0) return;
  beginRemoveRows(QModelIndex(), r, r);
  m_rows.removeAt(r);
  endRemoveRows();
}

void DownloadModel::setGlobalProgress(Count completed, Count total) {
  m_progress = {completed, total};
  m_progressChanged = true;
  if (!m_flushTimer.isActive()) m_flushTimer.start();
}

void DownloadModel::setUseBps(bool bits) { m_useBps = bits; }
