#include "gui/models/downloadqueuemodel.h"

DownloadQueueModel::DownloadQueueModel(QObject* parent) : QAbstractListModel(parent) {}

int DownloadQueueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant DownloadQueueModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole) return QVariant();
  return m_rows.at(index.row()).description.uri;
}

int DownloadQueueModel::rowOf(int id) const {
  for (int i = 0; i < m_rows.size(); ++i)
    if (m_rows.at(i).id == id) return i;
  return -1;
}

void DownloadQueueModel::queue_started(int id, DownloadJobDescription description, CountPair total) {
  const int r = rowOf(id);
  if (r >= 0) {
    m_rows[r].description = description;
    m_rows[r].progress = total;
    emit dataChanged(index(r), index(r));
    return;
  }
  beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
  m_rows.append(Row{id, description, total});
  endInsertRows();
}

void DownloadQueueModel::queue_updated(int id, CountPair total) {
  const int r = rowOf(id);
  if (r < 0) return;
  m_rows[r].progress = total;
  emit dataChanged(index(r), index(r));
}

void DownloadQueueModel::queue_completed(int id) {
  const int r = rowOf(id);
  if (r < 0) return;
  beginRemoveRows(QModelIndex(), r, r);
  m_rows.removeAt(r);
  endRemoveRows();
}

void DownloadQueueModel::setPaused(bool paused) {
  if (paused == m_paused) return;
  m_paused = paused;
  if (!m_rows.isEmpty()) emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}
