/*
 * Keeps a remote account in memory as a tree of folders, files and revisions, looks items up by
 * path, and reads and writes the whole tree as JSON. Paths are split into names and walked down
 * from the root, so the first two names are the device and mountpoint. Uploads pass through
 * putRevision, which makes the missing folders with makeFolders and appends to the file's history.
 * Deleting normally just sets a flag, and lookups still return flagged items, so callers check it.
 * Successful changes raise one change counter, which also tells whether the cached byte total
 * still holds.
 */
#include "emulator/account.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <functional>

namespace emu {

namespace {

QByteArray md5Hex(const QByteArray& content) {
  return QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
}

// Sets the flag on the folder and, by recursion, on what is reachable by name below it. Displaced
// items are left out because they were put aside with the flag already set.
void markDeleted(Folder& f) {
  f.deleted = true;
  for (auto& sub : f.folders) markDeleted(*sub.second);
  for (auto& file : f.files) file.second.deleted = true;
}

}  // namespace

Account::Account() { m_root.kind = Folder::Root; }

QStringList Account::splitPath(const QString& path) {
  return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// An empty list gives the root. It uses find, not operator[], so a failed lookup leaves no empty
// slot behind.
Folder* Account::walk(const QStringList& parts) {
  Folder* f = &m_root;
  for (const QString& p : parts) {
    auto it = f->folders.find(p);
    if (it == f->folders.end()) return nullptr;
    f = it->second.get();
  }
  return f;
}

Folder* Account::addDevice(const QString& name, const QVariantMap& attributes) {
  // operator[] adds a null slot for a new name, so a null pointer here means the device does not
  // exist yet. An existing device, even a deleted one, comes back unchanged, which load needs when
  // it goes over the devices a second time.
  auto& slot = m_root.folders[name];
  if (!slot) {
    slot = std::make_unique<Folder>();
    slot->kind = Folder::Device;
    slot->id = nextId();
    slot->name = name;
    slot->attributes = attributes;
    touch();
  }
  return slot.get();
}

Folder* Account::addMountpoint(const QString& device, const QString& name, const QVariantMap& attributes) {
  Folder* dev = walk({device});
  if (!dev) return nullptr;
  auto& slot = dev->folders[name];
  if (!slot) {
    slot = std::make_unique<Folder>();
    slot->kind = Folder::Mountpoint;
    slot->id = nextId();
    slot->name = name;
    slot->attributes = attributes;
    touch();
  }
  return slot.get();
}

QList<const Folder*> Account::devices() const {
  QList<const Folder*> out;
  for (const auto& d : m_root.folders) out.append(d.second.get());
  return out;
}

Folder* Account::folder(const QString& path) { return walk(splitPath(path)); }

const Folder* Account::folder(const QString& path) const { return const_cast<Account*>(this)->folder(path); }

File* Account::file(const QString& path) {
  QStringList parts = splitPath(path);
  // The shortest file path has a device, a mountpoint and a file name.
  if (parts.size() < 3) return nullptr;
  const QString name = parts.takeLast();
  Folder* parent = walk(parts);
  if (!parent) return nullptr;
  auto it = parent->files.find(name);
  return it == parent->files.end() ? nullptr : &it->second;
}

const File* Account::file(const QString& path) const { return const_cast<Account*>(this)->file(path); }

Folder* Account::makeFolders(const QString& path) {
  const QStringList parts = splitPath(path);
  if (parts.size() < 2) return nullptr;
  // The first two names must exist already and are neither made nor revived here; with just two
  // names the mountpoint itself is returned.
  Folder* f = walk(parts.mid(0, 2));
  if (!f) return nullptr;
  for (int i = 2; i < parts.size(); ++i) {
    // A live file blocks the way, while a deleted one does not: files and folders sit in separate
    // maps, so both can carry the same name.
    if (f->files.count(parts.at(i)) && !f->files.at(parts.at(i)).deleted) return nullptr;
    auto& slot = f->folders[parts.at(i)];
    if (!slot) {
      slot = std::make_unique<Folder>();
      slot->kind = Folder::Plain;
      slot->id = nextId();
      slot->name = parts.at(i);
      touch();
    } else if (slot->deleted) {
      // This clears the folder's own flag and no more; its old files and subfolders stay in the
      // Trash.
      slot->deleted = false;
      touch();
    }
    f = slot.get();
  }
  return f;
}

QByteArray Revision::bytes(qint64 pos, qint64 n) const {
  if (stored) return stored->read(pos, n < 0 ? stored->size() : n);
  // Both values are cut to the content's size before the cast to int, so a huge position or length
  // cannot overflow it. For 10 bytes, pos 8 and n 5 give the last 2; pos 50 becomes 10 and gives
  // nothing.
  return content.mid(int(qMin<qint64>(pos, content.size())), n < 0 ? -1 : int(qMin<qint64>(n, content.size())));
}

File* Account::putFile(const QString& path, const QByteArray& content, qint64 modified, qint64 created) {
  Revision r;
  r.content = content;
  r.md5 = md5Hex(content);
  r.modified = modified;
  r.created = created;
  return putRevision(path, std::move(r));
}

File* Account::putRevision(const QString& path, Revision r) {
  // Has to be read before makeFolders, which may raise the change counter and so make a correct
  // total look stale.
  const bool bytesKnown = m_storedBytes >= 0 && m_storedBytesAt == m_changes;
  QStringList parts = splitPath(path);
  if (parts.size() < 3) return nullptr;
  const QString name = parts.takeLast();
  Folder* parent = makeFolders(parts.join(QLatin1Char('/')));
  if (!parent) return nullptr;
  auto sub = parent->folders.find(name);
  if (sub != parent->folders.end() && !sub->second->deleted) return nullptr;
  File& f = parent->files[name];
  // Ids given out start above 1000, so 0 marks an entry operator[] has just made. An existing file
  // keeps its id and history, also when the upload brings it back from the Trash.
  if (f.id == 0) {
    f.id = nextId();
    f.name = name;
  }
  f.deleted = false;
  r.number = f.revisions.isEmpty() ? 1 : f.revisions.last().number + 1;
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  // The order matters: created falls back to modified, which must be filled first. With modified
  // 100 and created 0 both end up as 100; with both 0 they become the current time.
  if (!r.modified) r.modified = now;
  if (!r.created) r.created = r.modified;
  r.uploaded = now;
  // Taken before the move, which may leave r without its content.
  const qint64 size = r.size();
  f.revisions.append(std::move(r));
  touch();
  // Adding the size spares a walk over the tree. With 500 bytes known at change 7, one new folder
  // and a 20-byte upload lead to 520, valid at change 9. A total that was already stale is left
  // for storedBytes to sum again.
  if (bytesKnown) {
    m_storedBytes += size;
    m_storedBytesAt = m_changes;
  }
  return &f;
}

namespace {

// Older revisions, deleted files and displaced items all count, since their bytes are still held.
// Skipping the displaced lists would make the total drop after a move onto a deleted name.
qint64 storedIn(const Folder& folder) {
  qint64 sum = 0;
  for (const auto& [name, file] : folder.files)
    for (const Revision& r : file.revisions) sum += r.size();
  for (const auto& [name, sub] : folder.folders) sum += storedIn(*sub);
  for (const File& file : folder.displacedFiles)
    for (const Revision& r : file.revisions) sum += r.size();
  for (const auto& sub : folder.displacedFolders) sum += storedIn(*sub);
  return sum;
}

}  // namespace

qint64 Account::storedBytes() const {
  // -1 means never summed, and a differing change number means the tree has changed since. The
  // members are mutable so this const method can keep the result.
  if (m_storedBytes < 0 || m_storedBytesAt != m_changes) {
    m_storedBytes = storedIn(m_root);
    m_storedBytesAt = m_changes;
  }
  return m_storedBytes;
}

// Asks the same questions as putRevision but makes and revives nothing. A live file at the path
// itself is no obstacle, as it would get a new revision.
bool Account::canHoldFile(const QString& path) const {
  const QStringList parts = splitPath(path);
  if (parts.size() < 3) return false;
  const Folder* f = &m_root;
  for (int i = 0; i + 1 < parts.size(); ++i) {
    if (i >= 2) {
      auto file = f->files.find(parts.at(i));
      if (file != f->files.end() && !file->second.deleted) return false;
    }
    auto sub = f->folders.find(parts.at(i));
    // The plain folders of the path are made on the way, the device and mountpoint are not;
    // below a folder that is not there yet nothing can be in the way.
    if (sub == f->folders.end()) return i >= 2;
    f = sub->second.get();
  }
  auto own = f->folders.find(parts.last());
  return own == f->folders.end() || own->second->deleted;
}

bool Account::remove(const QString& path, bool permanently) {
  QStringList parts = splitPath(path);
  if (parts.isEmpty()) return false;
  const QString name = parts.takeLast();
  Folder* parent = walk(parts);
  if (!parent) return false;
  // What is in the Trash is not there to delete again; only a removal for good takes it out.
  auto fi = parent->files.find(name);
  // Without permanently, a deleted file is passed over and the search goes on to the folders,
  // where a live item may have the same name.
  if (fi != parent->files.end() && (permanently || !fi->second.deleted)) {
    if (permanently) {
      parent->files.erase(fi);
    } else {
      fi->second.deleted = true;
    }
    touch();
    return true;
  }
  auto di = parent->folders.find(name);
  if (di == parent->folders.end() || (!permanently && di->second->deleted)) return false;
  if (permanently) {
    parent->folders.erase(di);
  } else {
    markDeleted(*di->second);
  }
  touch();
  return true;
}

bool Account::move(const QString& from, const QString& to) {
  QStringList src = splitPath(from);
  QStringList dst = splitPath(to);
  if (src.size() < 3 || dst.size() < 3) return false;
  const QString srcName = src.takeLast();
  const QString dstName = dst.takeLast();
  Folder* srcParent = walk(src);
  Folder* dstParent = walk(dst);
  if (!srcParent || !dstParent) return false;
  // A folder of the target's way that is in the Trash comes back with what moves into it, as it
  // does with what is uploaded into it.
  const auto reviveWay = [&] { return makeFolders(dst.join(QLatin1Char('/'))) == dstParent; };
  const bool targetTaken = (dstParent->files.count(dstName) && !dstParent->files.at(dstName).deleted) ||
                           (dstParent->folders.count(dstName) && !dstParent->folders.at(dstName)->deleted);
  if (targetTaken) return false;
  // What is in the Trash does not move; a deleted item at the target stays in the Trash.
  auto fi = srcParent->files.find(srcName);
  if (fi != srcParent->files.end() && !fi->second.deleted) {
    if (!reviveWay()) return false;
    File moved = fi->second;
    srcParent->files.erase(fi);
    moved.name = dstName;
    auto trashed = dstParent->files.find(dstName);
    // Assigning to files[dstName] would overwrite the deleted file and lose its revisions, so it
    // is first put aside in displacedFiles.
    if (trashed != dstParent->files.end()) dstParent->displacedFiles.push_back(std::move(trashed->second));
    dstParent->files[dstName] = moved;
    touch();
    return true;
  }
  auto di = srcParent->folders.find(srcName);
  if (di == srcParent->folders.end() || di->second->deleted) return false;
  // A folder cannot move into itself.
  const QString srcPath =
      QLatin1Char('/') + (src + QStringList{srcName}).join(QLatin1Char('/')) + QLatin1Char('/');
  const QString dstPath =
      QLatin1Char('/') + (dst + QStringList{dstName}).join(QLatin1Char('/')) + QLatin1Char('/');
  // The closing slash keeps whole names apart: "/d/m/a/" is no prefix of "/d/m/ab/", so that move
  // is allowed, while "/d/m/a/b/" is refused. Letting it through would hang the folder below
  // itself and cut it off from the root.
  if (dstPath.startsWith(srcPath)) return false;
  if (!reviveWay()) return false;
  // Ownership is taken out before the slot is erased; otherwise the erase would free the whole
  // subtree. The Folder keeps its address, so pointers to it stay valid.
  std::unique_ptr<Folder> moved = std::move(di->second);
  srcParent->folders.erase(di);
  moved->name = dstName;
  auto trashed = dstParent->folders.find(dstName);
  if (trashed != dstParent->folders.end()) dstParent->displacedFolders.push_back(std::move(trashed->second));
  dstParent->folders[dstName] = std::move(moved);
  touch();
  return true;
}

bool Account::load(const QJsonObject& seed, QString* error, const OpenStored& openStored) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // Everything is built in a separate account and taken over at the end, so a failed load leaves
  // this one as it was.
  Account fresh;
  const QJsonObject u = seed.value(QStringLiteral("user")).toObject();
  if (u.contains(QStringLiteral("username")))
    fresh.user.username = u.value(QStringLiteral("username")).toString();
  if (u.contains(QStringLiteral("password")))
    fresh.user.password = u.value(QStringLiteral("password")).toString();
  if (u.contains(QStringLiteral("email"))) fresh.user.email = u.value(QStringLiteral("email")).toString();
  if (u.contains(QStringLiteral("customerGroup")))
    fresh.user.customerGroup = u.value(QStringLiteral("customerGroup")).toString();
  if (u.contains(QStringLiteral("quota")))
    fresh.user.quota = qint64(u.value(QStringLiteral("quota")).toDouble());
  fresh.user.attributes = u.value(QStringLiteral("attributes")).toObject().toVariantMap();

  // A folder written as a plain string turns into an empty object here and so counts as live.
  const auto deletedIn = [](const QJsonValue& v) { return v.toObject().value(QStringLiteral("deleted")).toBool(); };
  // A saved account's ids stay what they were (a device's is its "sid", a file's its "uuid").
  const auto keepId = [&fresh](const QJsonObject& o, qint64* id) {
    const qint64 saved = qint64(o.value(QStringLiteral("id")).toDouble());
    if (saved <= 0) return;
    *id = saved;
    // Later ids must lie above every saved one: after a saved 5000 the next is 5001, while a saved
    // 900 leaves the counter alone.
    fresh.m_lastId = qMax(fresh.m_lastId, saved);
  };
  // Deleted items first, marked once they all stand, then the live ones: a deleted file and a
  // live folder (or the other way round) may share a name, as after a delete and a new upload.
  for (const bool deletedPass : {true, false}) {
    // Flags are set at the end of a pass because makeFolders and putRevision clear them on the
    // way. The pointers hold till then, since map entries and folders held by unique_ptr do not
    // move as the tree grows.
    QList<bool*> marks;
    for (const QJsonValue dv : seed.value(QStringLiteral("devices")).toArray()) {
      const QJsonObject d = dv.toObject();
      const QString dname = d.value(QStringLiteral("name")).toString();
      if (dname.isEmpty() || dname.contains(QLatin1Char('/')))
        return fail(QStringLiteral("device without a valid name"));
      Folder* device = fresh.addDevice(dname, d.value(QStringLiteral("attributes")).toObject().toVariantMap());
      keepId(d, &device->id);
      if (deletedPass && deletedIn(d)) marks << &device->deleted;
      for (const QJsonValue mv : d.value(QStringLiteral("mountpoints")).toArray()) {
        const QJsonObject m = mv.toObject();
        const QString mname = m.value(QStringLiteral("name")).toString();
        if (mname.isEmpty() || mname.contains(QLatin1Char('/')))
          return fail(QStringLiteral("mountpoint without a valid name on device %1").arg(dname));
        Folder* mp = fresh.addMountpoint(dname, mname, m.value(QStringLiteral("attributes")).toObject().toVariantMap());
        keepId(m, &mp->id);
        if (deletedPass && deletedIn(m)) marks << &mp->deleted;
        const QString base = QStringLiteral("/%1/%2/").arg(dname, mname);
        for (const QJsonValue fv : m.value(QStringLiteral("folders")).toArray()) {
          // A path, or {"path": .., "deleted": true}.
          const QString rel = fv.isObject() ? fv.toObject().value(QStringLiteral("path")).toString() : fv.toString();
          if (deletedIn(fv) != deletedPass) continue;
          Folder* folder = fresh.makeFolders(base + rel);
          if (!folder) return fail(QStringLiteral("cannot create folder %1").arg(base + rel));
          if (deletedPass) marks << &folder->deleted;
        }
        for (const QJsonValue fv : m.value(QStringLiteral("files")).toArray()) {
          const QJsonObject fo = fv.toObject();
          if (deletedIn(fo) != deletedPass) continue;
          const QString path = base + fo.value(QStringLiteral("path")).toString();
          QJsonArray revs = fo.value(QStringLiteral("revisions")).toArray();
          // An entry without revisions serves as its own single revision, so {"path": "a.txt",
          // "content": "hi"} is enough for a file.
          if (revs.isEmpty()) revs.append(fo);
          // An item of the Trash whose name another item took stays apart from that name.
          const bool displaced = fo.value(QStringLiteral("displaced")).toBool();
          // A displaced file is built outside the tree, since putRevision would store it under the
          // name it no longer holds.
          File loose;
          File* file = displaced ? &loose : nullptr;
          for (const QJsonValue rv : revs) {
            const QJsonObject ro = rv.toObject();
            Revision r;
            if (ro.contains(QStringLiteral("storedFile"))) {
              const QString name = ro.value(QStringLiteral("storedFile")).toString();
              r.stored = openStored ? openStored(name) : nullptr;
              if (!r.stored) return fail(QStringLiteral("no stored content %1 for %2").arg(name, path));
              r.md5 = ro.value(QStringLiteral("md5")).toString().toLatin1();
              if (r.md5.size() != 32) r.md5 = r.stored->md5();
            } else {
              // Base64 wins when both forms are given, and with neither the content is empty. The
              // MD5 is worked out from these bytes, so a saved one is not read.
              r.content = ro.contains(QStringLiteral("contentBase64"))
                              ? QByteArray::fromBase64(ro.value(QStringLiteral("contentBase64")).toString().toLatin1())
                              : ro.value(QStringLiteral("content")).toString().toUtf8();
              r.md5 = md5Hex(r.content);
            }
            r.modified = qint64(ro.value(QStringLiteral("modified")).toDouble());
            r.created = qint64(ro.value(QStringLiteral("created")).toDouble());
            if (displaced) {
              // putRevision is bypassed, so the number is counted here, from 1. The times stay as
              // the seed has them, 0 included.
              r.number = loose.revisions.size() + 1;
              loose.revisions.append(std::move(r));
            } else {
              file = fresh.putRevision(path, std::move(r));
            }
            if (!file) return fail(QStringLiteral("cannot create file %1").arg(path));
            // For a file in the tree, putRevision has just set the upload time to now; a saved
            // time replaces it.
            if (ro.contains(QStringLiteral("uploaded")))
              file->revisions.last().uploaded = qint64(ro.value(QStringLiteral("uploaded")).toDouble());
          }
          if (file) {
            file->attributes = fo.value(QStringLiteral("attributes")).toObject().toVariantMap();
            keepId(fo, &file->id);
          }
          if (displaced) {
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            Folder* parent = fresh.makeFolders(path.left(slash));
            if (!parent) return fail(QStringLiteral("cannot create folder for %1").arg(path));
            loose.name = path.mid(slash + 1);
            // Set directly, not through marks: a later push_back can move the vector's elements
            // and leave such a pointer dangling.
            loose.deleted = true;
            parent->displacedFiles.push_back(std::move(loose));
            continue;
          }
          if (file && deletedPass) marks << &file->deleted;
        }
      }
    }
    for (bool* mark : marks) *mark = true;
  }
  user = fresh.user;
  // The former tree is freed here, so pointers into it are invalid from now on.
  m_root = std::move(fresh.m_root);
  m_lastId = fresh.m_lastId;
  // The counter goes on from its own value, not from fresh's, so anyone comparing change counts
  // sees the load, and the cached total is summed again.
  touch();
  return true;
}

namespace {

// The plain folders and files below a mountpoint, by their paths below it.
QJsonObject fileEntry(const QString& path, const File& file, bool withContent, const Account::StoredName& storedName) {
  QJsonObject fo;
  fo[QStringLiteral("path")] = path;
  fo[QStringLiteral("id")] = double(file.id);
  if (file.deleted) fo[QStringLiteral("deleted")] = true;
  if (!file.attributes.isEmpty()) fo[QStringLiteral("attributes")] = QJsonObject::fromVariantMap(file.attributes);
  QJsonArray revs;
  for (const Revision& r : file.revisions) {
    QJsonObject ro;
    ro[QStringLiteral("number")] = r.number;
    ro[QStringLiteral("md5")] = QString::fromLatin1(r.md5);
    ro[QStringLiteral("size")] = double(r.size());
    ro[QStringLiteral("modified")] = double(r.modified);
    ro[QStringLiteral("created")] = double(r.created);
    ro[QStringLiteral("uploaded")] = double(r.uploaded);
    if (r.stored) {
      // A stored content is named whether or not withContent is set. Where no name comes back, the
      // revision carries no bytes, and load would read it as empty.
      const QString stored = storedName ? storedName(*r.stored) : QString();
      if (!stored.isEmpty()) ro[QStringLiteral("storedFile")] = stored;
    } else if (withContent) {
      ro[QStringLiteral("contentBase64")] = QString::fromLatin1(r.content.toBase64());
    }
    revs.append(ro);
  }
  fo[QStringLiteral("revisions")] = revs;
  return fo;
}

// Every file below a folder of the Trash, displaced ones included.
void eachFileBelow(const Folder& folder, const std::function<void(const File&)>& take) {
  for (const auto& [name, file] : folder.files) take(file);
  for (const File& file : folder.displacedFiles) take(file);
  for (const auto& [name, sub] : folder.folders) eachFileBelow(*sub, take);
  for (const auto& sub : folder.displacedFolders) eachFileBelow(*sub, take);
}

// The plain folders and files below a mountpoint, by their paths below it. A displaced item is
// kept under the name it was displaced from; what a displaced folder held, file by file, there.
void seedEntries(const Folder& folder, const QString& prefix, bool withContent, const Account::StoredName& storedName,
                 QJsonArray& folders, QJsonArray& files) {
  for (const auto& [name, file] : folder.files) files.append(fileEntry(prefix + name, file, withContent, storedName));
  const auto displacedEntry = [&](const QString& name, const File& file) {
    QJsonObject fo = fileEntry(prefix + name, file, withContent, storedName);
    // load picks its pass by this mark, so it is set whatever the file's own flag says.
    fo[QStringLiteral("deleted")] = true;
    fo[QStringLiteral("displaced")] = true;
    files.append(fo);
  };
  for (const File& file : folder.displacedFiles) displacedEntry(file.name, file);
  // All files of a displaced folder take that folder's name: for a folder "old" with a.txt and
  // b.txt, two entries carry the path "old". load can hold both, because displacedFiles is a
  // vector and needs no unique names.
  for (const auto& sub : folder.displacedFolders)
    eachFileBelow(*sub, [&](const File& file) { displacedEntry(sub->name, file); });
  for (const auto& [name, sub] : folder.folders) {
    const QString path = prefix + name;
    // Listed even when empty, as the files alone would not bring back an empty folder or its
    // deleted flag.
    if (sub->deleted)
      folders.append(QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("deleted"), true}});
    else
      folders.append(path);
    // The path grows by recursion: an empty prefix gives "docs", whose children get "docs/" and so
    // "docs/img".
    seedEntries(*sub, path + QLatin1Char('/'), withContent, storedName, folders, files);
  }
}

}  // namespace

QJsonObject Account::toSeed(bool withContent, const StoredName& storedName) const {
  QJsonObject u;
  u[QStringLiteral("username")] = user.username;
  u[QStringLiteral("password")] = user.password;
  u[QStringLiteral("email")] = user.email;
  u[QStringLiteral("customerGroup")] = user.customerGroup;
  u[QStringLiteral("quota")] = double(user.quota);
  if (!user.attributes.isEmpty()) u[QStringLiteral("attributes")] = QJsonObject::fromVariantMap(user.attributes);
  QJsonArray devices;
  for (const auto& [dname, device] : m_root.folders) {
    QJsonObject d{{QStringLiteral("name"), dname}, {QStringLiteral("id"), double(device->id)}};
    if (device->deleted) d[QStringLiteral("deleted")] = true;
    if (!device->attributes.isEmpty()) d[QStringLiteral("attributes")] = QJsonObject::fromVariantMap(device->attributes);
    QJsonArray mountpoints;
    for (const auto& [mname, mp] : device->folders) {
      QJsonObject m{{QStringLiteral("name"), mname}, {QStringLiteral("id"), double(mp->id)}};
      if (mp->deleted) m[QStringLiteral("deleted")] = true;
      if (!mp->attributes.isEmpty()) m[QStringLiteral("attributes")] = QJsonObject::fromVariantMap(mp->attributes);
      QJsonArray folders;
      QJsonArray files;
      // Paths start below the mountpoint, as load puts "/device/mountpoint/" in front.
      seedEntries(*mp, QString(), withContent, storedName, folders, files);
      if (!folders.isEmpty()) m[QStringLiteral("folders")] = folders;
      if (!files.isEmpty()) m[QStringLiteral("files")] = files;
      mountpoints.append(m);
    }
    if (!mountpoints.isEmpty()) d[QStringLiteral("mountpoints")] = mountpoints;
    devices.append(d);
  }
  return QJsonObject{{QStringLiteral("user"), u}, {QStringLiteral("devices"), devices}};
}

}  // namespace emu
