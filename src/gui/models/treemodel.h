#pragma once

#include <QAbstractItemModel>
#include <memory>

#include "gui/models/treeitem.h"

// The remote tree as an item model. Only what readers of the tree rely on is here so far.
class treeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit treeModel(QObject* parent = nullptr);
  ~treeModel() override;

  // The invisible root; its children are the tree's top level.
  treeItem* root() const { return m_root.get(); }
  treeItem* getItem(const QModelIndex& index) const;
  QModelIndex indexOf(treeItem* item) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::unique_ptr<treeItem> m_root;
};
