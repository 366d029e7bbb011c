#include "gui/models/uploaderrormodel.h"

#include "common/mlogger.h"

UploadErrorModel::UploadErrorModel(QObject* parent) : QAbstractListModel(parent) {}

int UploadErrorModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

QVariant UploadErrorModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size()) return QVariant();
  const UploadErrorManager::UploadError& e = m_rows.at(index.row());
  // A trouble of a whole backup folder is its own text, which names the folder.
  if (role == Qt::DisplayRole) return UploadErrorManager::isFolderWarning(e.id) ? e.error.message() : e.path;
  if (role == Qt::ToolTipRole) return e.error.errorString();
  return QVariant();
}

int UploadErrorModel::errorCountByType(Error::ErrorType type) const {
  int n = 0;
  for (const UploadErrorManager::UploadError& e : m_rows)
    if (e.error.type() == type) ++n;
  return n;
}

void UploadErrorModel::addErrorUpload(UploadErrorManager::UploadError error) {
  // A repeated report of a listed error updates its row.
  const int row = rowOf(error.id);
  if (row >= 0) {
    m_rows[row] = error;
    emit dataChanged(index(row), index(row));
  } else {
    // The list is where the tray and the windows show it: the log says what it lists.
    MLogger::logger(QStringLiteral("GUI")).info(QStringLiteral("Problem listed: %1: %2").arg(error.path, error.error.errorString()));
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(error);
    endInsertRows();
  }
  emit errors_updated(m_rows.size());
}

void UploadErrorModel::updateErrorUpload(UploadErrorManager::UploadError error) { addErrorUpload(error); }

void UploadErrorModel::removeErrorUpload(int id) {
  const int row = rowOf(id);
  if (row < 0) return;
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.removeAt(row);
  endRemoveRows();
  emit errors_updated(m_rows.size());
}

int UploadErrorModel::rowOf(int id) const {
  for (int i = 0; i < m_rows.size(); ++i)
    if (m_rows.at(i).id == id) return i;
  return -1;
}
