#include "gui/models/uploadmodel.h"

UploadModel::UploadModel(QObject* parent) : QAbstractListModel(parent) {}

int UploadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 0; }

QVariant UploadModel::data(const QModelIndex&, int) const { return QVariant(); }

void UploadModel::setUseBps(bool bits) { m_useBps = bits; }

void UploadModel::setGlobalProgress(Count completed, Count total, qlonglong bps) {
  emit uploadProgress(completed, total, bps);
}
