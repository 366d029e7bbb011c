/*
 * Narrows the ten columns of the tree model to the few a table shows, in a mode fixed at
 * construction. The base class drops source columns by filterAcceptsColumn, so data, flags and
 * headerData count columns as they stand after filtering, while lessThan is handed source indexes
 * and counts in source columns. Whatever the source's roles don't tell is read from the tree item
 * that getItem finds. With a mode other than the two named ones no column is shown.
 */
#include "gui/models/mwmodelfilterproxy.h"

#include <QColor>
#include <QSize>

#include "gui/models/treeitem.h"
#include "gui/models/treemodel.h"

mwModelFilterProxy::mwModelFilterProxy(FILTER_WHAT what, QObject* parent) : QSortFilterProxyModel(parent), m_what(what) {
  setFilterRole(53);
}

// The index must be this proxy's own, as mapToSource requires. A source that is not a treeModel
// also gives null, so callers test the result.
treeItem* mwModelFilterProxy::getItem(const QModelIndex& index) const {
  auto* tree = qobject_cast<treeModel*>(sourceModel());
  if (!tree || !index.isValid()) return nullptr;
  return tree->getItem(mapToSource(index));
}

int mwModelFilterProxy::rowCount(const QModelIndex& parent) const {
  if (!sourceModel()) return 0;
  if (parent.isValid() && parent.column() != 0) return 0;
  return QSortFilterProxyModel::rowCount(parent);
}

int mwModelFilterProxy::columnCount(const QModelIndex&) const { return shows() ? 4 : 0; }

bool mwModelFilterProxy::filterAcceptsRow(int, const QModelIndex&) const { return true; }

bool mwModelFilterProxy::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const {
  switch (m_what) {
    case FILTER_BROWSE:
      // Source columns 0, 2, 3 and 9 become proxy columns 0 to 3, so the size is column 2 in the
      // source but column 1 in the view.
      return sourceColumn == 0 || sourceColumn == 2 || sourceColumn == 3 || sourceColumn >= 9;
    case FILTER_REVISIONS:
      return sourceColumn == 0 || sourceColumn == 2 || sourceColumn == 3 || sourceColumn == 5 || sourceColumn == 6;
  }
  return false;
}

QVariant mwModelFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || !shows() || section < 0 || section > 3) return QVariant();
  if (role == Qt::DisplayRole) {
    switch (section) {
      case 0:
        return m_what == FILTER_REVISIONS ? tr("Version") : tr("Name");
      case 1:
        return tr("Size");
      case 2:
        return tr("Modified");
      default:
        return m_what == FILTER_BROWSE ? tr("Shared") : QString();
    }
  }
  if (role == Qt::TextAlignmentRole) return int(section == 1 ? Qt::AlignRight : Qt::AlignLeft);
  return QVariant();
}

bool mwModelFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto* a = static_cast<const treeItem*>(left.internalPointer());
  const auto* b = static_cast<const treeItem*>(right.internalPointer());
  if (!a || !b) return QSortFilterProxyModel::lessThan(left, right);
  auto rank = [](const treeItem* i) { return i->isDotDot() ? 0 : i->isSearchRoot() ? 1 : i->isFile() ? 3 : 2; };
  // A descending sort calls this with the arguments swapped, so the rank test is turned round to
  // cancel that. Asked then about a file (3) and a folder (2), 3 > 2 gives true and the folder
  // still comes first.
  if (rank(a) != rank(b)) return sortOrder() == Qt::AscendingOrder ? rank(a) < rank(b) : rank(a) > rank(b);
  switch (left.column()) {
    case 2:
      // Equal sizes, like equal times below, fall through to the name.
      if (a->size != b->size) return a->size < b->size;
      break;
    case 3:
      if (a->modifiedTime() != b->modifiedTime()) return a->modifiedTime() < b->modifiedTime();
      break;
    default:
      break;
  }
  return QString::localeAwareCompare(a->name(), b->name()) < 0;
}

QVariant mwModelFilterProxy::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const int column = index.column();
  // A search result says where it is.
  if (role == Qt::DisplayRole && column == 0 && m_what == FILTER_BROWSE) {
    const treeItem* item = getItem(index);
    if (item && item->isSearchResult()) {
      const QString path = item->fullPath();
      // The item's path has no leading slash: "user/laptop/a.txt" gives "user/laptop", shown as
      // "/user/laptop". Without any slash lastIndexOf is -1, the folder is empty and the plain
      // name is shown.
      const QString folder = path.left(qMax(0, path.lastIndexOf(QLatin1Char('/'))));
      if (!folder.isEmpty()) return tr("%1  (in %2)").arg(item->name(), QLatin1Char('/') + folder);
    }
  }
  if (role == Qt::TextAlignmentRole && shows() && column >= 0 && column <= 3)
    return int((column == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  if (role == Qt::SizeHintRole && m_what == FILTER_BROWSE && column == 3) {
    const QSize source = QSortFilterProxyModel::data(index, role).toSize();
    return QSize(95, source.height());
  }
  if (role == Qt::ForegroundRole && m_what != FILTER_REVISIONS) {
    const treeItem* item = getItem(index);
    if (item && item->isDeleted()) return QColor(Qt::gray);
  }
  if (m_what == FILTER_REVISIONS) {
    // Proxy column 3 is source column 5 in this mode, the checksum, whose text is held back.
    if (role == Qt::DisplayRole && column == 3) return QVariant();
    if (role == Qt::DecorationRole) return QVariant();
  }
  return QSortFilterProxyModel::data(index, role);
}

Qt::ItemFlags mwModelFilterProxy::flags(const QModelIndex& index) const {
  if (index.isValid() && m_what == FILTER_BROWSE && index.column() == 0) {
    const treeItem* item = getItem(index);
    // The tree model's own flags hold no check flag. It is added here so that a view can toggle
    // the box and reach treeModel::setData, which removes the search.
    if (item && item->isSearchRoot()) return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
  }
  return QSortFilterProxyModel::flags(index);
}
