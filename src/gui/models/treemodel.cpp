/*
 * Presents a tree of treeItem nodes to Qt's views and keeps it in step with listings and searches.
 * A folder's content comes at once through addToModel, or through addListing, which reads the XML
 * on the thread pool and then lets fillStep insert the rows in chunks between events. A shared
 * Fill joins those two halves, and cancelFills marks it dead before its target leaves the tree.
 * The pool builds only detached items; the tree itself changes in the model's thread. Search
 * results hang below roots of their own at the top level.
 */
#include "gui/models/treemodel.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtConcurrent>
#include <atomic>

#include "common/mlogger.h"
#include "gui/models/imageloader.h"
#include "gui/models/mwfile.h"
#include "gui/models/mwfolder.h"

ImageLoader* treeModel::imageLoader = nullptr;

// One listing on its way into the model: read on the pool, then put in a chunk at a time.
struct treeModel::Fill {
  // Not owned. It may be followed only while `cancelled` is unset, so cancelFills has to run
  // before this item is deleted.
  treeItem* target = nullptr;
  bool underFile = false;
  QList<treeItem*> items;  // not yet in the tree; owned here
  // Index of the first item not yet inserted; those before it belong to the tree.
  int next = 0;
  // The old children go at the first step, so they stay visible while the new listing is being
  // read.
  bool started = false;
  // Atomic because the model's thread sets it while the pool reads it.
  std::atomic<bool> cancelled{false};
};

namespace {
MLogger::Logger treemodelLog() { return MLogger::logger(QStringLiteral("TREE")); }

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
  qRegisterMetaType<MWFolder>("MWFolder");
}

// Remembers a row under its checksum until the loader reports that image, then has the row painted
// again. Persistent indexes follow the row through insertions and turn invalid when it is removed.
// It is const because data() calls it during painting.
void treeModel::awaitThumbnail(const QString& md5, const QModelIndex& index) const {
  if (m_thumbsFrom != imageLoader) {
    // The loader is made on first use, maybe after this model.
    m_thumbsFrom = imageLoader;
    auto* self = const_cast<treeModel*>(this);
    connect(imageLoader, &ImageLoader::imageReady, self, [self](QString sum, MImageSize size) {
      if (size != MImageSmall) return;
      // The rows are copied out and the entry removed before any signal goes out, since a view
      // reacting to dataChanged may call data() and so change the hash again.
      const QList<QPersistentModelIndex> rows = self->m_awaitingThumbs.values(sum);
      self->m_awaitingThumbs.remove(sum);
      for (const QPersistentModelIndex& i : rows)
        if (i.isValid()) emit self->dataChanged(i, i, {Qt::DecorationRole});
    });
  }
  const QPersistentModelIndex row(index.sibling(index.row(), 0));
  // Each paint may ask for the same row again; the test keeps it from being entered twice.
  if (!m_awaitingThumbs.contains(md5, row)) m_awaitingThumbs.insert(md5, row);
}

treeModel::treeModel(MNetworkAccessManager* manager, const MWFolder& root, QObject* parent)
    : treeModel(parent) {
  m_manager = manager;
  // Every path below begins with this stored path. Without it treeItem::fullPath() would give
  // "laptop/docs" instead of "user/laptop/docs".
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
    // The mark makes treeItem::fullPath() use a fixed path instead of the name, so the name can be
    // translated freely.
    special->setSpecialRoot(s);
  }
  m_root->setGottenChildren(true);
}

// The tree must still be whole here, because cancelFills finds the fills by walking up from their
// targets. A pool task still reading sees the flag and frees its rows itself.
treeModel::~treeModel() { cancelFills(m_root.get()); }

treeItem* treeModel::getItem(const QModelIndex& index) const {
  // An index of a proxy or another model carries a foreign internal pointer, which must not be
  // cast to a treeItem.
  if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0) return nullptr;
  return static_cast<treeItem*>(index.internalPointer());
}

QModelIndex treeModel::indexOf(treeItem* item, int column) const {
  // The invisible root is the invalid index, as Qt's models expect. For other items the row comes
  // from the item, which renumbers its children on removal.
  if (!item || item == m_root.get()) return QModelIndex();
  return createIndex(item->row(), column, item);
}

// Joins the shown names, unlike treeItem::fullPath(), which follows stored and fixed paths. A
// special root therefore appears under its translated label here. An invalid index gives an empty
// string.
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

// Columns 0 to 8 are those of treeItem::data(); column 9 has no text, and the proxy shows it as
// its "Shared" column.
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
      // Painting reads nothing from the disk: a thumbnail not in memory yet is read on the
      // pool, and the row is shown again with it.
      if (imageLoader && item->isFile() && item->hasThumbVersion() && imageLoader->hasImage(item->md5(), MImageSmall)) {
        const QIcon thumb = imageLoader->iconIfLoaded(item->md5(), MImageSmall);
        if (!thumb.isNull()) return thumb;
        awaitThumbnail(item->md5(), index);
      }
      // This call can have a side effect: for a search result near the end of its list it queues
      // the request for the next page.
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

// The value is not looked at: a search root is always shown ticked, so any change of its check
// state means that the search is to go.
bool treeModel::setData(const QModelIndex& index, const QVariant&, int role) {
  treeItem* item = getItem(index);
  if (!item || role != Qt::CheckStateRole || index.column() != 0 || !item->isSearchRoot()) return false;
  qDebug() << "Removing search...";
  // Copied first, because removeChild deletes the item and the signal still needs the text.
  const QString text = item->searchText();
  const int row = item->row();
  // Must come before the removal, or a pending fill would keep a pointer to a deleted target.
  cancelFills(item);
  beginRemoveRows(QModelIndex(), row, row);
  m_root->removeChild(row);
  endRemoveRows();
  emit removedSearch(text);
  return true;
}

namespace {
// Items taken out of the tree go on the pool: freeing a large listing is not the window's work.
void freeItems(QList<treeItem*> items) {
  if (items.size() < 1000) {
    qDeleteAll(items);
    return;
  }
  // The list is moved into the task, which then is the sole holder of the items. They must already
  // be out of the tree, as another thread deletes them.
  QThreadPool::globalInstance()->start([items = std::move(items)] { qDeleteAll(items); });
}
void freeItems(const QVector<treeItem*>& items) { freeItems(QList<treeItem*>(items.begin(), items.end())); }
}  // namespace

void treeModel::removeAllChildren(treeItem* item, const QModelIndex& index) {
  // Qt needs a non-empty range; with no children the last row would be -1.
  if (item->childCount() == 0) return;
  // Fills of the children and below are cancelled, but not one of `item` itself: fillStep calls
  // this for its own target and would otherwise cancel itself.
  for (int i = 0; i < item->childCount(); ++i) cancelFills(item->child(i));
  beginRemoveRows(index, 0, item->childCount() - 1);
  const QVector<treeItem*> gone = item->takeChildren();
  endRemoveRows();
  // Freed only after endRemoveRows, when the views have been told that the rows are gone.
  freeItems(gone);
}

void treeModel::replaceChildren(treeItem* item, const QModelIndex& index, QList<treeItem*> children) {
  removeAllChildren(item, index);
  appendChildren(item, index, std::move(children));
}

void treeModel::appendChildren(treeItem* item, const QModelIndex& index, QList<treeItem*> children) {
  if (children.isEmpty()) return;
  const int first = item->childCount();
  // The range is given in final row numbers: two children added to three existing ones take rows 3
  // to 4.
  beginInsertRows(index, first, first + children.size() - 1);
  for (treeItem* c : children) item->appendChild(c);
  endInsertRows();
}

// Builds items without a parent and touches neither model nor tree, so that addListing can call it
// on the pool. The caller owns the result. `deleted` marks the backup folders, folders and files
// as deleted even if their own entries are not.
QList<treeItem*> treeModel::childrenOf(const MWFolder& folder, bool underFile, bool underSearch, bool deleted) {
  QList<treeItem*> children;
  if (underFile) {
    // An answer of another kind gives an empty file and so no revisions. The reference keeps the
    // temporary alive to the end of the block.
    const MWFile& file = folder.kind == MWFolder::File ? folder.file : MWFile();
    for (const MWFileRevision& r : file.revisions) children << treeItem::fromRevision(r);
    return children;
  }
  children.reserve(1 + folder.devices.size() + folder.mountpoints.size() + folder.folders.size() + folder.files.size());
  if (!underSearch) children << new treeItem(treeItem::DotDot, QStringLiteral(".."));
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
  return children;
}

void treeModel::addToModel(treeItem* item, const QModelIndex& given, const MWFolder& folder) {
  if (!item) return;
  // The index is the item's own: a caller's index of another column or model is not trusted.
  const QModelIndex index = indexOf(item);
  Q_UNUSED(given)
  cancelFills(item);
  // The earlier fill had to be cancelled first, or its remaining chunks would be added behind
  // these rows.
  replaceChildren(item, index, childrenOf(folder, item->isFile(), item->isSearchRoot(), deletedBelow(item)));
  if (item->isFile()) item->setGottenRevisions(true);
  item->setGottenChildren(true);
}

// Returns at once; the outcome comes later as listingAdded or listingFailed, or as neither if the
// fill is cancelled. A newer listing for the same item, or for one above it, cancels this one.
void treeModel::addListing(treeItem* item, QByteArray xml) {
  if (!item) return;
  cancelFills(item);
  auto fill = std::make_shared<Fill>();
  fill->target = item;
  fill->underFile = item->isFile();
  m_fills << fill;
  // Both are worked out here because the pool must not walk the tree while this thread may change
  // it.
  const bool underSearch = item->isSearchRoot(), deleted = deletedBelow(item);
  struct Parsed {
    MWFolder header;
    QList<treeItem*> items;
  };
  auto* watcher = new QFutureWatcher<Parsed>(this);
  connect(watcher, &QFutureWatcher<Parsed>::finished, this, [this, watcher, fill] {
    watcher->deleteLater();
    Parsed parsed = watcher->result();
    // Tested before the target is used, since a cancelled fill's target may be deleted by now.
    if (fill->cancelled) {
      freeItems(parsed.items);
      return;
    }
    if (parsed.header.error || parsed.header.errorCode != 0) {
      // The fill leaves the list before the signal, so a receiver sees isFilling() false and may
      // ask again. The old children are untouched, as only fillStep removes them.
      m_fills.removeAll(fill);
      freeItems(parsed.items);
      emit listingFailed(fill->target, parsed.header);
      return;
    }
    fill->items = std::move(parsed.items);
    fillStep(fill);
  });
  const bool underFile = fill->underFile;
  // The task captures no pointer to the model, only the shared fill and values of its own, so it
  // can run on after the model is gone.
  watcher->setFuture(QtConcurrent::run([fill, xml, underFile, underSearch, deleted]() {
    Parsed out;
    QXmlStreamReader reader(xml);
    // The entries become rows here; only the answer's header goes back to the window. File
    // rows are made as their records are read, so that the records are never all held.
    QList<treeItem*> fileRows;
    MWFolder::FileSink toRow;
    // Below a file the rows are revisions, which childrenOf takes from folder.file, so the sink
    // stays empty.
    if (!underFile) {
      toRow = [&fileRows, &fill, deleted](MWFile&& f) {
        // After a cancel the remaining records are dropped as they come, without making rows.
        if (fill->cancelled) return;
        treeItem* c = treeItem::fromFile(f, false);
        c->deleted = c->deleted || deleted;
        fileRows << c;
      };
    }
    out.header = MWFolder(&reader, toRow);
    MWFolder& folder = out.header;
    if (!folder.error && folder.errorCode == 0 && !fill->cancelled) {
      out.items = childrenOf(folder, underFile, underSearch, deleted);
      out.items.append(fileRows);  // after the devices, backup folders and folders, as childrenOf puts them
    } else {
      qDeleteAll(fileRows);
    }
    // The entries have become rows or are not wanted; emptying them leaves the names and the error
    // for the finished handler.
    folder.devices.clear();
    folder.mountpoints.clear();
    folder.folders.clear();
    folder.files.clear();
    folder.file = MWFile();
    // Catches a cancel that came while the rows were being built. One that comes later is seen by
    // the finished handler, which frees them.
    if (fill->cancelled) {
      qDeleteAll(out.items);
      out.items.clear();
    }
    return out;
  }));
}

// True from addListing on until the last chunk is in, or the listing fails or is cancelled.
bool treeModel::isFilling(const treeItem* item) const {
  for (const auto& f : m_fills)
    if (f->target == item) return true;
  return false;
}

void treeModel::fillStep(const std::shared_ptr<Fill>& fill) {
  if (fill->cancelled) return;
  treeItem* item = fill->target;
  const QModelIndex index = indexOf(item);
  if (!fill->started) {
    fill->started = true;
    removeAllChildren(item, index);
  }
  // The last chunk takes what is left: if the chunk size were 500, 1200 items would go in as 500,
  // 500 and 200. An empty listing inserts nothing but still completes below.
  const int count = qMin(kFillChunk, fill->items.size() - fill->next);
  if (count > 0) {
    const int first = item->childCount();
    beginInsertRows(index, first, first + count - 1);
    for (int i = 0; i < count; ++i) item->appendChild(fill->items.at(fill->next + i));
    // Advanced before endInsertRows, whose signal may lead to a cancel. cancelFills frees
    // everything from `next` on, so a lagging value would make it delete rows that the tree
    // already owns.
    fill->next += count;
    endInsertRows();
  }
  if (fill->next < fill->items.size()) {
    // A zero timer lets the event loop handle painting and input between chunks. With the model as
    // its context it does not fire once the model is destroyed.
    QTimer::singleShot(0, this, [this, fill] { fillStep(fill); });
    return;
  }
  // Every item belongs to the tree now, so only the pointers are dropped.
  fill->items.clear();
  m_fills.removeAll(fill);
  if (item->isFile()) item->setGottenRevisions(true);
  item->setGottenChildren(true);
  emit listingAdded(item);
}

// Cancels the fills whose target is `top` or lies below it. It has to be called while those
// targets are still linked to their parents.
void treeModel::cancelFills(const treeItem* top) {
  if (!top) return;
  // Goes backwards so that removing an entry does not shift those still to be visited.
  for (int i = m_fills.size() - 1; i >= 0; --i) {
    // A copy, not a reference, so that the fill outlives its removal from the list.
    const std::shared_ptr<Fill> f = m_fills.at(i);
    bool below = false;
    for (const treeItem* p = f->target; p && !below; p = p->parent()) below = p == top;
    if (!below) continue;
    m_fills.removeAt(i);
    f->cancelled = true;
    // Rows not yet put in are the fill's own; those in the tree belong to the tree now. The
    // items of a fill still being read are freed when the reading ends.
    QList<treeItem*> rest = f->items.mid(f->next);
    f->items.clear();
    freeItems(rest);
  }
}

// Copies what it needs into new items and skips null, invalid and incomplete records. The MWFile
// objects are not freed here.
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

// Replaces an earlier search for the same text and returns the row of the new root. If six
// top-level rows end with that search, row 5 is removed and the new root takes row 5 again.
int treeModel::addSearchResult(QList<MWFile*> files, const QString& text) {
  for (int i = 0; i < m_root->childCount(); ++i) {
    treeItem* r = m_root->child(i);
    if (r->isSearchRoot() && r->searchText() == text) {
      cancelFills(r);
      beginRemoveRows(QModelIndex(), i, i);
      m_root->removeChild(i);
      endRemoveRows();
      break;
    }
  }
  treeItem* root = makeSearchRoot(text);
  // The length of the answer counts, not the rows made from it: a full page with some records
  // skipped does not mark the end.
  root->setSearchExhausted(files.size() < kSearchPage);
  const int row = m_root->childCount();
  beginInsertRows(QModelIndex(), row, row);
  m_root->appendChild(root);
  endInsertRows();
  // The children go in after the root has its row, because their parent index must be valid by
  // then.
  appendChildren(root, indexOf(root), searchItems(files));
  return row;
}

void treeModel::addToSearchResult(QList<MWFile*> files, const QString& text, treeItem* root) {
  bool known = false;
  // The root may have been removed while its page was fetched, so the pointer is only compared
  // until it is found in the tree.
  for (int i = 0; i < m_root->childCount() && !known; ++i) known = m_root->child(i) == root;
  if (!known || !root->isSearchRoot()) return;
  // Both flags are set before the rows go in, since painting them calls treeItem::icon(), which
  // decides by these flags whether to ask for another page.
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
      // Without this the next paint near the end of the list would ask for the failed page again.
      root->setSearchExhausted(true);
      treemodelLog().info(QStringLiteral("Search stopped after a failed page"));
    }
}

void treeModel::refreshIndex(const QModelIndex& index) {
  if (getItem(index)) emit dataChanged(index, index);
}

void treeModel::updateRow(const QModelIndex& index) {
  if (!getItem(index)) return;
  // Covers the whole row from the name to column 9, while refreshIndex reports a single cell.
  emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(9));
}

void treeModel::retranslate() {
  for (int i = 0; i < m_root->childCount(); ++i) {
    treeItem* c = m_root->child(i);
    if (c->specialRoot() == treeItem::NoSpecialRoot) continue;
    // Only the label changes; the remote path hangs on the special mark and stays the same.
    c->setName(specialName(c->specialRoot()));
    const QModelIndex idx = indexOf(c);
    emit dataChanged(idx, idx);
  }
  // Sections 0 to 7 are the ones with header text.
  emit headerDataChanged(Qt::Horizontal, 0, 7);
}
