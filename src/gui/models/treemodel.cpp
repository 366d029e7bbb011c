#include "gui/models/treemodel.h"

treeModel::treeModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<treeItem>(treeItem::Folder, QString())) {}

treeModel::~treeModel() = default;

treeItem* treeModel::getItem(const QModelIndex& index) const {
  if (index.isValid())
    if (auto* item = static_cast<treeItem*>(index.internalPointer())) return item;
  return m_root.get();
}

QModelIndex treeModel::indexOf(treeItem* item) const {
  if (!item || item == m_root.get()) return QModelIndex();
  return createIndex(item->row(), 0, item);
}

QModelIndex treeModel::index(int row, int column, const QModelIndex& parent) const {
  treeItem* p = getItem(parent);
  treeItem* c = p->child(row);
  return c && column == 0 ? createIndex(row, column, c) : QModelIndex();
}

QModelIndex treeModel::parent(const QModelIndex& index) const {
  if (!index.isValid()) return QModelIndex();
  return indexOf(getItem(index)->parent());
}

int treeModel::rowCount(const QModelIndex& parent) const { return getItem(parent)->childCount(); }
int treeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant treeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return QVariant();
  return getItem(index)->name();
}
