/*
 * Serves the local file tree to views and lets the user tick what the backup takes in. Items are
 * owned by their parent items, and an index carries a raw pointer to its item, so rows change only
 * between the matching begin and end calls. Entries arrive in steps: fetchMore or setCurrentPath
 * calls load, a worker runs listFolder, and merge fits the result in by path. Check states come
 * from m_effective, the saved matcher with the pending changes applied, so a change to either
 * needs rebuildEffective before views are told. The proxy orders the rows for display.
 */
#include "gui/models/mfilesystemmodel.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLocale>
#include <QtConcurrent>
#include <algorithm>

#include "common/util.h"
#include "gui/models/mountpointmodel.h"
#include "platform/volumes.h"

namespace {

// `path` is `base` or lies below it, by whole segments.
bool atOrBelow(const QString& path, const QString& base) {
  // An unset base holds nothing. Without this, every absolute path would count as lying below an
  // empty base.
  if (base.isEmpty()) return false;
  // The root needs its own case because it already ends in a slash: for "/home" the test below
  // would look at the character after "/", find "h" and say no.
  if (base == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  // A path that starts with the base but differs from it is longer, so reading the character at
  // base.size() stays in range. For "/data/app-old" against "/data/app" that character is "-", so
  // the path is not below.
  return path == base || (path.startsWith(base) && path.at(base.size()) == QLatin1Char('/'));
}

QString cleaned(const QString& path) {
  if (path.isEmpty()) return path;
  // Works on the text alone, so "/home/a/" and "/home/b/../a" both become "/home/a" while links
  // are not resolved. Paths are compared and looked up as strings in this model, which needs one
  // spelling for each.
  return QDir::cleanPath(path);
}

// Names as people sort them: without regard to case, runs of digits by their value ("file2"
// before "file10"); names equal that way by their characters. Needs no locale data.
int naturalCompare(const QString& a, const QString& b) {
  int i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // Two digit runs that start at the same point are compared as whole numbers; a digit against
    // any other character falls through to the character comparison.
    if (a.at(i).isDigit() && b.at(j).isDigit()) {
      int ei = i, ej = j;
      while (ei < a.size() && a.at(ei).isDigit()) ++ei;
      while (ej < b.size() && b.at(ej).isDigit()) ++ej;
      // Leading zeros are skipped, but the last digit of a run is kept, so "000" still counts as
      // "0".
      int si = i, sj = j;
      while (si < ei - 1 && a.at(si) == QLatin1Char('0')) ++si;
      while (sj < ej - 1 && b.at(sj) == QLatin1Char('0')) ++sj;
      // Without leading zeros the longer run is the larger number: in "file2" and "file10" it is
      // one digit against two, so "file2" comes first. Nothing is converted to an integer, so long
      // runs cannot overflow.
      if (ei - si != ej - sj) return (ei - si) < (ej - sj) ? -1 : 1;
      const int c = QStringRef(&a, si, ei - si).compare(QStringRef(&b, sj, ej - sj));
      if (c != 0) return c;
      i = ei;
      j = ej;
      continue;
    }
    const QChar ca = a.at(i).toCaseFolded(), cb = b.at(j).toCaseFolded();
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  // One name is used up first, so it is a prefix of the other as far as this comparison goes, and
  // the shorter one sorts first: "a" before "ab".
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // Names such as "file02" and "file2" get here as equals. The exact comparison settles them, so
  // the result is 0 only for identical names and the sort order is definite.
  return QString::compare(a, b);
}

// Avoids a double slash below the root: "/" and "home" give "/home", where plain joining would
// give "//home" and no longer match a cleaned path.
QString joined(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace

// ---- the entries

MFileSystemItem::MFileSystemItem(MFileSystemItem* parent, const QString& name, const QString& path, bool dir)
    : m_parent(parent), m_name(name), m_path(path), m_dir(dir) {}

MFileSystemItem* MFileSystemItem::child(int row) const {
  return row >= 0 && row < childCount() ? m_children[size_t(row)].get() : nullptr;
}

MFileSystemItem* MFileSystemItem::child(const QString& name) const { return m_byName.value(name); }


// ---- the model

MFileSystemModel::MFileSystemModel(QString path, MountpointModel* model, QObject* parent)
    : QAbstractItemModel(parent),
      m_model(model),
      m_backupPath(cleaned(path)),
      m_top(nullptr, QString(), QString(), true),
      m_log(MLogger::logger(QStringLiteral("MFSModel"))) {
  // Lets the type travel as a signal argument through queued connections.
  qRegisterMetaType<MExcluder::MExcludes>("MExcluder::MExcludes");
  // "/" first, then the mounted media that the desktop keeps (the mount table lives in /proc).
  m_top.m_loadState = MFileSystemItem::LoadState::Loaded;
  addChild(&m_top, std::make_unique<MFileSystemItem>(&m_top, QStringLiteral("/"), QStringLiteral("/"), true));
  QStringList media;
  const Platform::VolumeTable mounts = Platform::VolumeTable::current();
  for (const Platform::MountEntry& e : mounts.entries()) {
    // One mount point can occur more than once in the mount table, and each may have only one top
    // entry.
    if (Platform::VolumeTable::isMediaMountPoint(e.mountPoint) && !media.contains(e.mountPoint)) media << e.mountPoint;
  }
  media.sort();
  for (const QString& m : qAsConst(media)) {
    // A medium sits beside "/" and is named by the last part of its path, so "/media/usb" shows as
    // "usb".
    addChild(&m_top, std::make_unique<MFileSystemItem>(&m_top, QFileInfo(m).fileName(), m, true));
  }
  if (m_model) {
    // The backup matcher is one for every folder, so every folder's entries apply here.
    for (const Mountpoint& mp : m_model->mountpoints()) {
      for (const QString& e : m_model->excludes(mp.id)) {
        m_excluder.addExclude(e);
        // Only full-path entries are remembered here, since these are the ones a tick can remove
        // again; a pattern lives in the matcher alone. Cleaning makes the entry comparable with an
        // item's path.
        if (isFullPathPattern(e)) m_userExcludes.insert(cleaned(e));
      }
    }
    for (const QString& e : m_model->excludes(-1)) {
      m_excluder.addExclude(e);
      if (isFullPathPattern(e)) m_userExcludes.insert(cleaned(e));
    }
  }
  // Check states are read from m_effective, which is empty until this first build.
  rebuildEffective();
}

MFileSystemModel::~MFileSystemModel() = default;

MFileSystemItem* MFileSystemModel::itemFor(const QModelIndex& index) const {
  // An index of another model, such as the proxy, carries a pointer that is not an item of this
  // tree, so it must be turned away before the cast.
  if (!index.isValid() || index.model() != this) return nullptr;
  return static_cast<MFileSystemItem*>(index.internalPointer());
}

QModelIndex MFileSystemModel::indexFor(const MFileSystemItem* item, int column) const {
  // The top entry has no index of its own; the invalid index stands for it, which is what the
  // model interface expects of a root.
  if (!item || item->isTop()) return QModelIndex();
  // The row comes from the number stored in the item, not from a search, so whatever inserts or
  // removes children has to keep m_row right.
  return createIndex(item->row(), column, const_cast<MFileSystemItem*>(item));
}

QModelIndex MFileSystemModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return QModelIndex();
  const MFileSystemItem* p = parent.isValid() ? itemFor(parent) : &m_top;
  if (!p) return QModelIndex();
  MFileSystemItem* c = p->child(row);
  return c ? createIndex(row, column, c) : QModelIndex();
}

QModelIndex MFileSystemModel::parent(const QModelIndex& child) const {
  const MFileSystemItem* item = itemFor(child);
  if (!item || !item->parent() || item->parent()->isTop()) return QModelIndex();
  return indexFor(item->parent());
}

int MFileSystemModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_top.childCount();
  if (parent.column() != 0) return 0;
  const MFileSystemItem* item = itemFor(parent);
  return item ? item->childCount() : 0;
}

int MFileSystemModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() && parent.column() != 0 ? 0 : int(ColumnCount);
}

bool MFileSystemModel::hasChildren(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_top.childCount() > 0;
  if (parent.column() != 0) return false;
  const MFileSystemItem* item = itemFor(parent);
  if (!item || !item->isDir()) return false;
  // A folder not listed yet claims to have children, so that a view offers to expand it and
  // thereby asks for the listing. Only a finished listing can say that it is empty.
  return item->loadState() != MFileSystemItem::LoadState::Loaded || item->childCount() > 0;
}

bool MFileSystemModel::canFetchMore(const QModelIndex& parent) const {
  const MFileSystemItem* item = itemFor(parent);
  // False while a listing is under way, so a view that asks again in the meantime does not start
  // another.
  return item && parent.column() == 0 && item->isDir() && item->loadState() == MFileSystemItem::LoadState::NotLoaded;
}

void MFileSystemModel::fetchMore(const QModelIndex& parent) {
  if (MFileSystemItem* item = itemFor(parent)) load(item);
}

QVariant MFileSystemModel::data(const QModelIndex& index, int role) const {
  const MFileSystemItem* item = itemFor(index);
  if (!item) return QVariant();
  const bool topLevel = item->parent() == &m_top;
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case NameColumn: return item->name();
        // The size of a provisional entry is not known yet, so nothing is shown instead of a
        // misleading zero.
        case SizeColumn: return item->isDir() || item->m_provisional ? QString() : Util::SizeCalc(item->size());
        case TypeColumn:
          if (item->isDir()) return tr("Folder");
          // Only the part after the last dot counts: "archive.tar.gz" is a "GZ File".
          if (const QString suffix = QFileInfo(item->name()).suffix(); !suffix.isEmpty())
            return tr("%1 File").arg(suffix.toUpper());
          return tr("File");
        case ModifiedColumn:
          return item->modified().isValid() ? QLocale().toString(item->modified(), QLocale::ShortFormat) : QString();
        default: return QVariant();
      }
    case Qt::ToolTipRole:
      return index.column() == NameColumn ? item->path() : QVariant();
    case Qt::DecorationRole: {
      // Icons need a full QApplication. Under a plain QCoreApplication the model still works, just
      // without them, and the provider below is not constructed.
      if (index.column() != NameColumn || !qobject_cast<QApplication*>(QCoreApplication::instance())) return QVariant();
      static const QFileIconProvider provider;
      if (topLevel && item->path() != QLatin1String("/")) return provider.icon(QFileIconProvider::Drive);
      return provider.icon(item->isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    case Qt::CheckStateRole:
      // Only the backup folder and what lies below it have a state to show.
      if (index.column() != NameColumn || !atOrBelow(item->path(), m_backupPath)) return QVariant();
      // Asks the matcher with the pending changes in it, so a box flips at once, before anything
      // is committed.
      return isExcluded(item->path()) ? Qt::Unchecked : Qt::Checked;
    case SortRole:
      switch (index.column()) {
        case NameColumn: return item->name();
        // Folders have no size of their own; -1 keeps them below an empty file, whose size is 0.
        case SizeColumn: return item->isDir() ? qint64(-1) : item->size();
        case TypeColumn: return data(index, Qt::DisplayRole);
        case ModifiedColumn: return item->modified();
        default: return QVariant();
      }
    default:
      return QVariant();
  }
}

QVariant MFileSystemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  switch (section) {
    case NameColumn: return tr("Name");
    case SizeColumn: return tr("Size");
    case TypeColumn: return tr("Type");
    case ModifiedColumn: return tr("Date Modified");
    default: return QVariant();
  }
}

Qt::ItemFlags MFileSystemModel::flags(const QModelIndex& index) const {
  const MFileSystemItem* item = itemFor(index);
  if (!item) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == NameColumn && isCheckable(item)) f |= Qt::ItemIsUserCheckable;
  if (!item->isDir()) f |= Qt::ItemNeverHasChildren;
  return f;
}

bool MFileSystemModel::insideBackupFolder(const QString& path) const {
  // The backup folder itself is left out: it shows a check state, but it cannot be excluded from
  // its own backup.
  return !m_backupPath.isEmpty() && path != m_backupPath && atOrBelow(path, m_backupPath);
}

bool MFileSystemModel::insideDataDirectory(const QString& path) const {
  // The directory is read at each call, so it may be set after construction. While it is empty it
  // protects nothing.
  return atOrBelow(path, cleaned(dataDirectoryPath));
}

bool MFileSystemModel::isExcluded(const QString& path) const { return m_effective.isExcluded(path); }

bool MFileSystemModel::isCheckable(const MFileSystemItem* item) const {
  if (!item || item->isTop() || item->parent() == &m_top) return false;
  const QString& p = item->path();
  if (!insideBackupFolder(p) || insideDataDirectory(p)) return false;
  // A pending entry can always be taken back. Without this line a pending addition would be
  // refused below, since m_effective already excludes it and the user could not tick it again.
  if (m_pendingAdd.contains(p) || m_pendingRemove.contains(p)) return true;
  // An entry excluded by something other than its own full-path entry (a pattern, the default
  // names, an excluded folder above it, pending or not) cannot be ticked on its own.
  if (m_excluder.isExcluded(p)) return m_userExcludes.contains(p);
  // Here the saved matcher lets the path through, so an exclusion can only come from a pending
  // one. With "/home/a" pending, "/home/a/b" is excluded by it and cannot be changed by itself.
  return !m_effective.isExcluded(p);
}

// The value is ignored and each accepted call flips the state, so setting the same value twice
// ends where it began.
bool MFileSystemModel::setData(const QModelIndex& index, const QVariant&, int role) {
  MFileSystemItem* item = itemFor(index);
  if (role != Qt::CheckStateRole || !item || !isCheckable(item)) return false;
  const QString p = item->path();
  // This function is the only one that inserts into the pending sets, and it does so only when
  // neither holds the path, so a path is in one of them at most.
  if (m_pendingAdd.remove(p) || m_pendingRemove.remove(p)) {
    // Taken back.
  } else if (m_excluder.isExcluded(p)) {
    // isCheckable let the path through although it is excluded, so the exclusion is the user's own
    // full-path entry and can be removed.
    m_pendingRemove.insert(p);
  } else {
    m_pendingAdd.insert(p);
  }
  // Must come before the signals, because views read the check states again as soon as they are
  // told.
  rebuildEffective();
  refreshBelow(item);
  emit modelchanged();
  return true;
}

void MFileSystemModel::rebuildEffective() {
  // Starts again from the saved matcher each time, so a change that was taken back simply does not
  // appear and nothing has to be undone inside the matcher.
  m_effective = m_excluder;
  for (const QString& p : qAsConst(m_pendingAdd)) m_effective.addExclude(p);
  for (const QString& p : qAsConst(m_pendingRemove)) m_effective.removeExclude(p);
}

void MFileSystemModel::refreshBelow(MFileSystemItem* item) {
  if (!item || item->isTop()) return;
  const QModelIndex i = indexFor(item);
  emit dataChanged(i, i, {Qt::CheckStateRole});
  if (item->childCount() == 0) return;
  // One signal covers all direct children, and the recursion enters only those with children of
  // their own. For 100 children, two of them with entries, that is two signals here and two
  // recursive calls.
  emit dataChanged(index(0, 0, i), index(item->childCount() - 1, 0, i), {Qt::CheckStateRole});
  for (const auto& c : item->m_children) {
    if (c->childCount() > 0) refreshBelow(c.get());
  }
}

QStringList MFileSystemModel::pendingAdditions() const {
  QStringList out = m_pendingAdd.values();
  // The set has no fixed order; sorting gives callers the same list for the same changes.
  out.sort();
  return out;
}

QStringList MFileSystemModel::pendingRemovals() const {
  QStringList out = m_pendingRemove.values();
  out.sort();
  return out;
}

// ---- paths

MFileSystemItem* MFileSystemModel::find(const QString& rawPath, bool create) {
  const QString path = cleaned(rawPath);
  if (!path.startsWith(QLatin1Char('/'))) return nullptr;
  // The deepest top entry that holds the path: a medium, else "/".
  MFileSystemItem* cur = nullptr;
  for (const auto& top : m_top.m_children) {
    // The longest match wins: "/media/usb/x" lies below both "/" and "/media/usb", and the search
    // starts from the medium.
    if (atOrBelow(path, top->path()) && (!cur || top->path().size() > cur->path().size())) cur = top.get();
  }
  if (!cur) return nullptr;
  // Cutting off the top entry's path leaves "/x" below a medium but "home/a" below the root.
  // Skipping empty parts makes both split alike.
  const QStringList parts = path.mid(cur->path().size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    MFileSystemItem* next = cur->child(part);
    if (!next) {
      // A listed folder knows all its entries; one not yet listed gets a provisional one.
      if (!create || !cur->isDir() || cur->loadState() == MFileSystemItem::LoadState::Loaded) return nullptr;
      // The entry is taken for a folder, since a path may go on through it. If the listing shows a
      // file of that name, merge removes this item and adds a new one of the right kind.
      auto made = std::make_unique<MFileSystemItem>(cur, part, joined(cur->path(), part), true);
      made->m_provisional = true;
      next = made.get();
      addChild(cur, std::move(made));
    }
    cur = next;
  }
  return cur;
}

QModelIndex MFileSystemModel::setCurrentPath(QString path, bool) {
  m_currentPath = path;
  MFileSystemItem* item = find(path, true);
  if (!item) return QModelIndex();
  // Only the folder at the end of the path is listed. Those above keep their provisional child and
  // are listed when a view fetches them.
  load(item);
  return indexFor(item);
}

QModelIndex MFileSystemModel::setCurrentPath(QString path) {
  m_currentPath = path;
  MFileSystemItem* item = find(path, true);
  if (item && !item->isTop()) load(item);
  return index(path, 0);
}

QModelIndex MFileSystemModel::index(const QString& path, int column) const {
  // Checked before the search, so a column out of range adds no provisional entries to the tree.
  if (column < 0 || column >= ColumnCount) return QModelIndex();
  // Naming a path makes its provisional entries, as a view asking for it expects.
  return indexFor(const_cast<MFileSystemModel*>(this)->find(path, true), column);
}

QString MFileSystemModel::absolutePath(const QModelIndex& index) const {
  const MFileSystemItem* item = itemFor(index);
  return item ? item->path() : QString();
}

bool MFileSystemModel::isDir(const QModelIndex& index) const {
  const MFileSystemItem* item = itemFor(index);
  return item && item->isDir();
}

MFileSystemItem* MFileSystemModel::getItem(const QModelIndex& index) const {
  MFileSystemItem* item = itemFor(index);
  return item ? item : const_cast<MFileSystemItem*>(&m_top);
}

// ---- listing

std::vector<MFileSystemModel::Entry> MFileSystemModel::listFolder(const QString& path) {
  // Runs on a worker thread, so it works from the path alone and touches no item or model state. A
  // folder that cannot be read gives an empty list, just as an empty folder does.
  std::vector<Entry> out;
  const QFileInfoList infos =
      QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
  out.reserve(size_t(infos.size()));
  for (const QFileInfo& fi : infos) {
    Entry e;
    e.name = fi.fileName();
    // A link is shown as it stands, never followed: the backup does not follow it either, and a
    // link to a folder above would make the tree endless.
    e.dir = fi.isDir() && !fi.isSymLink();
    e.link = fi.isSymLink();
    e.size = e.dir ? 0 : fi.size();
    e.modified = fi.lastModified();
    out.push_back(std::move(e));
  }
  // Folders first, then natural order. This is the order in which merge appends new rows.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    if (a.dir != b.dir) return a.dir;
    return naturalCompare(a.name, b.name) < 0;
  });
  return out;
}

void MFileSystemModel::load(MFileSystemItem* item) {
  if (!item || item->isTop() || !item->isDir() || item->loadState() != MFileSystemItem::LoadState::NotLoaded) return;
  // Set before the check for a listing in flight: merge accepts a result only for an item that is
  // loading, and an item made anew during the listing must qualify too.
  item->m_loadState = MFileSystemItem::LoadState::Loading;
  // The callback keeps the path and not the item, because the item can be deleted while the worker
  // runs.
  const QString path = item->path();
  if (m_listing.contains(path)) return;
  m_listing.insert(path);
  auto* watcher = new QFutureWatcher<std::vector<Entry>>(this);
  connect(watcher, &QFutureWatcher<std::vector<Entry>>::finished, this, [this, watcher, path]() {
    // The watcher is still emitting its signal here and its result is read below, so it may only
    // be deleted later, from the event loop.
    watcher->deleteLater();
    m_listing.remove(path);
    merge(path, watcher->result());
  });
  // Given to the watcher after the connection is made, so that a listing which ends at once is not
  // missed.
  watcher->setFuture(QtConcurrent::run(&MFileSystemModel::listFolder, path));
}

void MFileSystemModel::addChild(MFileSystemItem* parent, std::unique_ptr<MFileSystemItem> child) {
  const int row = parent->childCount();
  beginInsertRows(indexFor(parent), row, row);
  // The row number has to be in place before endInsertRows, when views start to ask for indexes.
  child->m_row = row;
  // The lookup takes its raw pointer first, since the next line moves the child away and leaves
  // the local pointer null.
  parent->m_byName.insert(child->name(), child.get());
  parent->m_children.push_back(std::move(child));
  endInsertRows();
}

void MFileSystemModel::merge(const QString& path, std::vector<Entry> entries) {
  // The folder may have gone from the tree while it was listed (its parent's listing lacked it).
  MFileSystemItem* item = find(path, false);
  // A result that no item is waiting for is dropped, but the signal still goes out, so a caller
  // waiting for this path gets its answer.
  if (!item || item->loadState() != MFileSystemItem::LoadState::Loading) {
    emit directoryLoaded(path);
    return;
  }
  const QModelIndex parentIndex = indexFor(item);
  // The values point into entries, which must therefore stay unchanged to the end of this
  // function.
  QHash<QString, const Entry*> listed;
  listed.reserve(int(entries.size()));
  for (const Entry& e : entries) listed.insert(e.name, &e);

  // Entries named before the listing that it does not have, or of the other kind, go.
  for (int row = item->childCount() - 1; row >= 0; --row) {
    MFileSystemItem* c = item->m_children[size_t(row)].get();
    const Entry* e = listed.value(c->name());
    // A link named in a path the caller asked for is followed as that path's folder.
    if (e && (e->dir == c->isDir() || (c->m_provisional && e->link && c->isDir()))) continue;
    if (!e) m_log.debug(QStringLiteral("No longer there : %1").arg(c->path()));
    beginRemoveRows(parentIndex, row, row);
    // Comes before the erase, which destroys the item whose name is read here.
    item->m_byName.remove(c->name());
    item->m_children.erase(item->m_children.begin() + row);
    // Later siblings move up by one: with row 1 of four removed, rows 2 and 3 become 1 and 2.
    // Stale numbers would produce indexes for the wrong rows.
    for (size_t r = size_t(row); r < item->m_children.size(); ++r) item->m_children[r]->m_row = int(r);
    endRemoveRows();
  }
  // Those that stay take the listing's facts.
  for (const auto& c : item->m_children) {
    // Never null here, since the loop above removed each child that the listing lacks.
    const Entry* e = listed.value(c->name());
    c->m_size = e->size;
    c->m_modified = e->modified;
    c->m_provisional = false;
  }
  if (item->childCount() > 0) {
    emit dataChanged(index(0, 0, parentIndex), index(item->childCount() - 1, ColumnCount - 1, parentIndex));
  }
  // The rest arrive together, in listing order.
  std::vector<std::unique_ptr<MFileSystemItem>> fresh;
  for (const Entry& e : entries) {
    if (item->m_byName.contains(e.name)) continue;
    auto c = std::make_unique<MFileSystemItem>(item, e.name, joined(item->path(), e.name), e.dir);
    c->m_size = e.size;
    c->m_modified = e.modified;
    fresh.push_back(std::move(c));
  }
  if (!fresh.empty()) {
    const int first = item->childCount();
    // One insert signal for the whole batch: with one child already there and three new ones, rows
    // 1 to 3 are announced. New rows follow the ones that stayed, so sorting the whole folder is
    // left to the proxy.
    beginInsertRows(parentIndex, first, first + int(fresh.size()) - 1);
    item->m_children.reserve(item->m_children.size() + fresh.size());
    for (auto& c : fresh) {
      c->m_row = item->childCount();
      item->m_byName.insert(c->name(), c.get());
      item->m_children.push_back(std::move(c));
    }
    endInsertRows();
  }
  // From here on find adds no provisional entries to this folder, and a name it lacks is taken as
  // not existing.
  item->m_loadState = MFileSystemItem::LoadState::Loaded;
  emit directoryLoaded(path);
}

// ---- excludes

void MFileSystemModel::commitExcludes() {
  // The changes enter the saved matcher at once, but the pending sets stay filled. excludesAdded
  // and excludesRemoved take each path out when it is confirmed, and until then hasChanges stays
  // true.
  MExcluder::MExcludes added;
  MExcluder::MExcludes removed;
  for (const QString& p : pendingAdditions()) {
    m_excluder.addExclude(p);
    m_userExcludes.insert(p);
    added.insert(-1, p);
  }
  for (const QString& p : pendingRemovals()) {
    m_excluder.removeExclude(p);
    m_userExcludes.remove(p);
    removed.insert(-1, p);
  }
  rebuildEffective();
  emit updatedExcludes(added, removed);
}

void MFileSystemModel::cancelExcludes() {
  if (!hasChanges()) return;
  // Copied before the sets are cleared, because these paths are needed afterwards to refresh their
  // rows.
  const QSet<QString> touched = m_pendingAdd + m_pendingRemove;
  m_pendingAdd.clear();
  m_pendingRemove.clear();
  rebuildEffective();
  // Nothing is created for the refresh: a path without an entry in the tree has no row to repaint,
  // and refreshBelow ignores the null.
  for (const QString& p : touched) refreshBelow(find(p, false));
  emit modelchanged();
}

void MFileSystemModel::excludes(MExcluder::MExcludes) {}

void MFileSystemModel::excludesAdded(int, QStringList paths, bool) {
  for (const QString& raw : qAsConst(paths)) {
    const QString p = cleaned(raw);
    // Once confirmed, the path moves from the pending set to the saved matcher, so its box keeps
    // the state it showed.
    m_pendingAdd.remove(p);
    m_log.trace(QStringLiteral("Excluded : %1").arg(p));
    m_excluder.addExclude(p);
    if (isFullPathPattern(p)) m_userExcludes.insert(p);
  }
  // Done once after the whole batch, and before the second loop makes views read the new states.
  rebuildEffective();
  for (const QString& p : qAsConst(paths)) refreshBelow(find(cleaned(p), false));
}

void MFileSystemModel::excludesRemoved(int, QStringList paths) {
  for (const QString& raw : qAsConst(paths)) {
    const QString p = cleaned(raw);
    m_pendingRemove.remove(p);
    m_log.trace(QStringLiteral("Included again : %1").arg(p));
    m_excluder.removeExclude(p);
    m_userExcludes.remove(p);
  }
  rebuildEffective();
  for (const QString& p : qAsConst(paths)) refreshBelow(find(cleaned(p), false));
}

void MFileSystemModel::refreshIndex(const QModelIndex& index) {
  // An empty role list tells views that any role may have changed.
  if (index.isValid()) emit dataChanged(index, index, {});
}

// ---- the proxy

MFileSystemProxyModel::MFileSystemProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(MFileSystemModel::SortRole);
}

bool MFileSystemProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto* model = qobject_cast<const MFileSystemModel*>(sourceModel());
  if (!model) return QSortFilterProxyModel::lessThan(left, right);
  // The top entries keep their order: "/" first, then the media.
  if (!left.parent().isValid() && !right.parent().isValid()) return left.row() < right.row();
  // For a descending sort Qt calls this function with the sides swapped, so the answer for a
  // folder against a file has to turn with the order. Always calling the folder smaller would put
  // folders last there.
  const bool leftDir = model->isDir(left);
  const bool rightDir = model->isDir(right);
  // Folders come first whichever way the column is sorted.
  if (leftDir != rightDir) return sortOrder() == Qt::AscendingOrder ? leftDir : rightDir;
  const QVariant l = left.data(MFileSystemModel::SortRole);
  const QVariant r = right.data(MFileSystemModel::SortRole);
  // Compared as numbers, since as text "1000" would sort before "900".
  if (left.column() == MFileSystemModel::SizeColumn) return l.toLongLong() < r.toLongLong();
  if (left.column() == MFileSystemModel::ModifiedColumn) return l.toDateTime() < r.toDateTime();
  return naturalCompare(l.toString(), r.toString()) < 0;
}
