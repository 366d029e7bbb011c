#include "gui/models/downloadmodel.h"

DownloadModel::DownloadModel(QObject* parent) : QAbstractListModel(parent) {
  qRegisterMetaType<DownloadModelItem::Data>("DownloadModelItem::Data");
}

int DownloadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant DownloadModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole) return QVariant();
  return m_rows.at(index.row()).filename;
}

int DownloadModel::rowOf(qint64 id) const {
  for (int i = 0; i < m_rows.size(); ++i)
    if (m_rows.at(i).identifier == id) return i;
  return -1;
}

void DownloadModel::addDownload(DownloadModelItem::Data data) {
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
  if (data.total > 0) row.total = data.total;
  emit dataChanged(index(r), index(r));
}

void DownloadModel::addProgress(int id, qlonglong bytes, qlonglong total) {
  const int r = rowOf(id);
  if (r < 0) return;
  m_rows[r].received = bytes;
  m_rows[r].total = total;
  emit dataChanged(index(r), index(r));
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
  emit downloadProgress(completed, total, 0);
}

void DownloadModel::setUseBps(bool bits) { m_useBps = bits; }
