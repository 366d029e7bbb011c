#include "gui/models/treemodel.h"

#include <QDebug>

#include "common/mlogger.h"
#include "gui/models/imageloader.h"
#include "gui/models/mwfile.h"
#include "gui/models/mwfolder.h"

ImageLoader* treeModel::imageLoader = nullptr;

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("TREE")); }

QString specialName(treeItem::SpecialRoot s) {
  switch (s) {
    case treeItem::PhotosRoot: return treeModel::tr("Photos");
    case treeItem::TrashRoot: return treeModel::tr("Trash");
    case treeItem::ArchiveRoot: return treeModel::tr("Archive");
    case treeItem::NoSpecialRoot: break;
  }
  return QString();
}

QString searchName(const QString& text, bool extended) {
  return QStringLiteral(" Search : %1").arg(text) + (extended ? QStringLiteral(" ") : QString());
}

// Deleted marks carry down to the folders listed inside a deleted folder.
bool deletedBelow(const treeItem* item) {
  for (const treeItem* p = item; p; p = p->parent())
    if (p->isDeleted()) return true;
  return false;
}
}  // namespace

treeModel::treeModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<treeItem>(treeItem::Folder, QString())) {
  qRegisterMetaType<treeItem*>("treeItem*");
}

treeModel::treeModel(MNetworkAccessManager* manager, const MWFolder& root, QObject* parent)
    : treeModel(parent) {
  m_manager = manager;
  m_root->setStoredPath(root.name);
  m_root->setName(root.name);
  for (const MWFolder::Entry& d : root.devices) {
    auto* device = m_root->appendChild(new treeItem(treeItem::Device, d.name));
    device->setDeviceType(d.type);
    device->deleted = d.deleted;
  }
  for (treeItem::SpecialRoot s : {treeItem::PhotosRoot, treeItem::TrashRoot, treeItem::ArchiveRoot}) {
    auto* special = m_root->appendChild(
        new treeItem(s == treeItem::TrashRoot ? treeItem::Trash : treeItem::Folder, specialName(s)));
    special->setSpecialRoot(s);
  }
  m_root->setGottenChildren(true);
}

treeModel::~treeModel() = default;

treeItem* treeModel::getItem(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0) return nullptr;
  return static_cast<treeItem*>(index.internalPointer());
}

QModelIndex treeModel::indexOf(treeItem* item, int column) const {
  if (!item || item == m_root.get()) return QModelIndex();
  return createIndex(item->row(), column, item);
}

QString treeModel::fullPath(const QModelIndex& index) const {
  const treeItem* item = getItem(index);
  if (!item) return QString();
  QStringList parts;
  for (const treeItem* p = item; p && p != m_root.get(); p = p->parent()) parts.prepend(p->data(0).toString());
  return m_root->name() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QModelIndex treeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= 10 || row < 0) return QModelIndex();
  if (parent.isValid() && parent.column() != 0) return QModelIndex();
  const treeItem* p = parent.isValid() ? getItem(parent) : m_root.get();
  treeItem* c = p ? p->child(row) : nullptr;
  return c ? createIndex(row, column, c) : QModelIndex();
}

QModelIndex treeModel::parent(const QModelIndex& index) const {
  const treeItem* item = getItem(index);
  if (!item) return QModelIndex();
  return indexOf(item->parent());
}

int treeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  const treeItem* p = parent.isValid() ? getItem(parent) : m_root.get();
  return p ? p->childCount() : 0;
}

int treeModel::columnCount(const QModelIndex&) const { return 10; }

QVariant treeModel::data(const QModelIndex& index, int role) const {
  const treeItem* item = getItem(index);
  if (!item) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == 9) return QVariant();
      return item->data(index.column());
    case Qt::ToolTipRole:
      return index.column() == 0 ? QVariant(item->fullPath()) : QVariant();
    case Qt::CheckStateRole:
      if (index.column() == 0 && item->isSearchRoot()) return int(Qt::Checked);
      return QVariant();
    case Qt::DecorationRole:
      if (index.column() != 0) return QVariant();
      if (imageLoader && item->isFile() && item->hasThumbVersion() && imageLoader->hasImage(item->md5(), MImageSmall))
        return imageLoader->getImage(item->md5(), MImageSmall);
      return item->icon();
    default:
      return QVariant();
  }
}

QVariant treeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  switch (section) {
    case 0: return tr("Navigate");
    case 1: return tr("State");
    case 2: return tr("Size");
    case 3: return tr("Modified last");
    case 4: return tr("Uploaded last");
    case 5: return tr("Md5");
    case 6: return tr("Revisions");
    case 7: return tr("Created");
    default: return QVariant();
  }
}

Qt::ItemFlags treeModel::flags(const QModelIndex& index) const {
  const treeItem* item = getItem(index);
  if (!item) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (item->isRevision() && index.column() == 3) f |= Qt::ItemIsEditable;
  return f;
}

bool treeModel::setData(const QModelIndex& index, const QVariant&, int role) {
  treeItem* item = getItem(index);
  if (!item || role != Qt::CheckStateRole || index.column() != 0 || !item->isSearchRoot()) return false;
  qDebug() << "Removing search...";
  const QString text = item->searchText();
  const int row = item->row();
  beginRemoveRows(QModelIndex(), row, row);
  m_root->removeChild(row);
  endRemoveRows();
  emit removedSearch(text);
  return true;
}

void treeModel::replaceChildren(treeItem* item, const QModelIndex& index, QList<treeItem*> children) {
  if (item->childCount() > 0) {
    beginRemoveRows(index, 0, item->childCount() - 1);
    item->removeChildren(0, item->childCount());
    endRemoveRows();
  }
  appendChildren(item, index, std::move(children));
}

void treeModel::appendChildren(treeItem* item, const QModelIndex& index, QList<treeItem*> children) {
  if (children.isEmpty()) return;
  const int first = item->childCount();
  beginInsertRows(index, first, first + children.size() - 1);
  for (treeItem* c : children) item->appendChild(c);
  endInsertRows();
}

void treeModel::addToModel(treeItem* item, const QModelIndex& given, const MWFolder& folder) {
  if (!item) return;
  // The index is the item's own: a caller's index of another column or model is not trusted.
  const QModelIndex index = indexOf(item);
  Q_UNUSED(given)
  QList<treeItem*> children;
  if (item->isFile()) {
    const MWFile& file = folder.kind == MWFolder::File ? folder.file : MWFile();
    for (const MWFileRevision& r : file.revisions) children << treeItem::fromRevision(r);
    replaceChildren(item, index, children);
    item->setGottenRevisions(true);
    item->setGottenChildren(true);
    return;
  }
  if (!item->isSearchRoot()) children << new treeItem(treeItem::DotDot, QStringLiteral(".."));
  const bool deleted = deletedBelow(item);
  for (const MWFolder::Entry& d : folder.devices) {
    auto* c = new treeItem(treeItem::Device, d.name);
    c->setDeviceType(d.type);
    children << c;
  }
  for (const MWFolder::Entry& m : folder.mountpoints) {
    auto* c = new treeItem(treeItem::Mountpoint, m.name);
    c->deleted = m.deleted || deleted;
    children << c;
  }
  for (const MWFolder::Entry& f : folder.folders) {
    auto* c = new treeItem(treeItem::Folder, f.name);
    c->deleted = f.deleted || deleted;
    children << c;
  }
  for (const MWFile& f : folder.files) {
    treeItem* c = treeItem::fromFile(f, false);
    c->deleted = c->deleted || deleted;
    children << c;
  }
  replaceChildren(item, index, children);
  item->setGottenChildren(true);
}

QList<treeItem*> treeModel::searchItems(const QList<MWFile*>& files) const {
  QList<treeItem*> out;
  for (const MWFile* f : files)
    if (f && f->valid && !f->isIncomplete()) out << treeItem::fromFile(*f, true);
  return out;
}

treeItem* treeModel::makeSearchRoot(const QString& text) {
  auto* root = new treeItem(treeItem::SearchRoot, searchName(text, false));
  root->setSearchText(text);
  root->setStoredPath(m_root->name());
  root->setGottenChildren(true);
  treeItemSignals* s = root->searchSignals();
  connect(s, &treeItemSignals::searchMorePlease, this, [this, root] {
    // The root may be gone by now: look for it among the top level.
    for (int i = 0; i < m_root->childCount(); ++i)
      if (m_root->child(i) == root) emit searchMorePlease(root, root->searchText(), root->childCount());
  });
  return root;
}

int treeModel::addSearchResult(QList<MWFile*> files, const QString& text) {
  for (int i = 0; i < m_root->childCount(); ++i) {
    treeItem* r = m_root->child(i);
    if (r->isSearchRoot() && r->searchText() == text) {
      beginRemoveRows(QModelIndex(), i, i);
      m_root->removeChild(i);
      endRemoveRows();
      break;
    }
  }
  treeItem* root = makeSearchRoot(text);
  root->setSearchExhausted(files.size() < kSearchPage);
  const int row = m_root->childCount();
  beginInsertRows(QModelIndex(), row, row);
  m_root->appendChild(root);
  endInsertRows();
  appendChildren(root, indexOf(root), searchItems(files));
  return row;
}

void treeModel::addToSearchResult(QList<MWFile*> files, const QString& text, treeItem* root) {
  bool known = false;
  for (int i = 0; i < m_root->childCount() && !known; ++i) known = m_root->child(i) == root;
  if (!known || !root->isSearchRoot()) return;
  root->setSearchPending(false);
  root->setSearchExhausted(files.size() < kSearchPage);
  root->setName(searchName(text, true));
  const QModelIndex index = indexOf(root);
  emit dataChanged(index, index);
  appendChildren(root, index, searchItems(files));
}

void treeModel::searchFailed(treeItem* root) {
  for (int i = 0; i < m_root->childCount(); ++i)
    if (m_root->child(i) == root) {
      root->setSearchPending(false);
      root->setSearchExhausted(true);
      log().info(QStringLiteral("Search stopped after a failed page"));
    }
}

void treeModel::refreshIndex(const QModelIndex& index) {
  if (getItem(index)) emit dataChanged(index, index);
}

void treeModel::updateRow(const QModelIndex& index) {
  if (!getItem(index)) return;
  emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(9));
}

void treeModel::retranslate() {
  for (int i = 0; i < m_root->childCount(); ++i) {
    treeItem* c = m_root->child(i);
    if (c->specialRoot() == treeItem::NoSpecialRoot) continue;
    c->setName(specialName(c->specialRoot()));
    const QModelIndex idx = indexOf(c);
    emit dataChanged(idx, idx);
  }
  emit headerDataChanged(Qt::Horizontal, 0, 7);
}
