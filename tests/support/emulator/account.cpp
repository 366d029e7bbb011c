#include "emulator/account.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>

namespace emu {

namespace {

QByteArray md5Hex(const QByteArray& content) {
  return QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
}

void markDeleted(Folder& f) {
  f.deleted = true;
  for (auto& sub : f.folders) markDeleted(*sub.second);
  for (auto& file : f.files) file.second.deleted = true;
}

QJsonObject folderToJson(const Folder& f) {
  QJsonObject o;
  o[QStringLiteral("name")] = f.name;
  o[QStringLiteral("id")] = double(f.id);
  if (f.deleted) o[QStringLiteral("deleted")] = true;
  if (!f.attributes.isEmpty()) o[QStringLiteral("attributes")] = QJsonObject::fromVariantMap(f.attributes);
  QJsonArray folders;
  for (const auto& sub : f.folders) folders.append(folderToJson(*sub.second));
  if (!folders.isEmpty())
    o[f.kind == Folder::Root     ? QStringLiteral("devices")
      : f.kind == Folder::Device ? QStringLiteral("mountpoints")
                                 : QStringLiteral("folders")] = folders;
  QJsonArray files;
  for (const auto& entry : f.files) {
    const File& file = entry.second;
    QJsonObject fo;
    fo[QStringLiteral("name")] = file.name;
    fo[QStringLiteral("id")] = double(file.id);
    if (file.deleted) fo[QStringLiteral("deleted")] = true;
    QJsonArray revs;
    for (const Revision& r : file.revisions) {
      QJsonObject ro;
      ro[QStringLiteral("contentBase64")] = QString::fromLatin1(r.content.toBase64());
      ro[QStringLiteral("modified")] = double(r.modified);
      ro[QStringLiteral("created")] = double(r.created);
      revs.append(ro);
    }
    fo[QStringLiteral("revisions")] = revs;
    files.append(fo);
  }
  if (!files.isEmpty()) o[QStringLiteral("files")] = files;
  return o;
}

}  // namespace

Account::Account() { m_root.kind = Folder::Root; }

QStringList Account::splitPath(const QString& path) {
  return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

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
  Folder* f = walk(parts.mid(0, 2));
  if (!f) return nullptr;
  for (int i = 2; i < parts.size(); ++i) {
    if (f->files.count(parts.at(i)) && !f->files.at(parts.at(i)).deleted) return nullptr;
    auto& slot = f->folders[parts.at(i)];
    if (!slot) {
      slot = std::make_unique<Folder>();
      slot->kind = Folder::Plain;
      slot->id = nextId();
      slot->name = parts.at(i);
      touch();
    } else if (slot->deleted) {
      slot->deleted = false;
      touch();
    }
    f = slot.get();
  }
  return f;
}

File* Account::putFile(const QString& path, const QByteArray& content, qint64 modified, qint64 created) {
  QStringList parts = splitPath(path);
  if (parts.size() < 3) return nullptr;
  const QString name = parts.takeLast();
  Folder* parent = makeFolders(parts.join(QLatin1Char('/')));
  if (!parent) return nullptr;
  auto sub = parent->folders.find(name);
  if (sub != parent->folders.end() && !sub->second->deleted) return nullptr;
  File& f = parent->files[name];
  if (f.id == 0) {
    f.id = nextId();
    f.name = name;
  }
  f.deleted = false;
  Revision r;
  r.number = f.revisions.isEmpty() ? 1 : f.revisions.last().number + 1;
  r.content = content;
  r.md5 = md5Hex(content);
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  r.modified = modified ? modified : now;
  r.created = created ? created : r.modified;
  r.uploaded = now;
  f.revisions.append(r);
  touch();
  return &f;
}

bool Account::remove(const QString& path, bool permanently) {
  QStringList parts = splitPath(path);
  if (parts.isEmpty()) return false;
  const QString name = parts.takeLast();
  Folder* parent = walk(parts);
  if (!parent) return false;
  auto fi = parent->files.find(name);
  if (fi != parent->files.end()) {
    if (permanently) {
      parent->files.erase(fi);
    } else {
      fi->second.deleted = true;
    }
    touch();
    return true;
  }
  auto di = parent->folders.find(name);
  if (di == parent->folders.end()) return false;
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
  const bool targetTaken = (dstParent->files.count(dstName) && !dstParent->files.at(dstName).deleted) ||
                           (dstParent->folders.count(dstName) && !dstParent->folders.at(dstName)->deleted);
  if (targetTaken) return false;
  auto fi = srcParent->files.find(srcName);
  if (fi != srcParent->files.end()) {
    File moved = fi->second;
    srcParent->files.erase(fi);
    moved.name = dstName;
    dstParent->files[dstName] = moved;
    touch();
    return true;
  }
  auto di = srcParent->folders.find(srcName);
  if (di == srcParent->folders.end()) return false;
  // A folder cannot move into itself.
  const QString srcPath =
      QLatin1Char('/') + (src + QStringList{srcName}).join(QLatin1Char('/')) + QLatin1Char('/');
  const QString dstPath =
      QLatin1Char('/') + (dst + QStringList{dstName}).join(QLatin1Char('/')) + QLatin1Char('/');
  if (dstPath.startsWith(srcPath)) return false;
  std::unique_ptr<Folder> moved = std::move(di->second);
  srcParent->folders.erase(di);
  moved->name = dstName;
  dstParent->folders[dstName] = std::move(moved);
  touch();
  return true;
}

bool Account::load(const QJsonObject& seed, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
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

  for (const QJsonValue dv : seed.value(QStringLiteral("devices")).toArray()) {
    const QJsonObject d = dv.toObject();
    const QString dname = d.value(QStringLiteral("name")).toString();
    if (dname.isEmpty() || dname.contains(QLatin1Char('/')))
      return fail(QStringLiteral("device without a valid name"));
    fresh.addDevice(dname, d.value(QStringLiteral("attributes")).toObject().toVariantMap());
    for (const QJsonValue mv : d.value(QStringLiteral("mountpoints")).toArray()) {
      const QJsonObject m = mv.toObject();
      const QString mname = m.value(QStringLiteral("name")).toString();
      if (mname.isEmpty() || mname.contains(QLatin1Char('/')))
        return fail(QStringLiteral("mountpoint without a valid name on device %1").arg(dname));
      fresh.addMountpoint(dname, mname, m.value(QStringLiteral("attributes")).toObject().toVariantMap());
      const QString base = QStringLiteral("/%1/%2/").arg(dname, mname);
      for (const QJsonValue fv : m.value(QStringLiteral("folders")).toArray()) {
        if (!fresh.makeFolders(base + fv.toString()))
          return fail(QStringLiteral("cannot create folder %1").arg(base + fv.toString()));
      }
      for (const QJsonValue fv : m.value(QStringLiteral("files")).toArray()) {
        const QJsonObject fo = fv.toObject();
        const QString path = base + fo.value(QStringLiteral("path")).toString();
        QJsonArray revs = fo.value(QStringLiteral("revisions")).toArray();
        if (revs.isEmpty()) revs.append(fo);
        for (const QJsonValue rv : revs) {
          const QJsonObject ro = rv.toObject();
          const QByteArray content =
              ro.contains(QStringLiteral("contentBase64"))
                  ? QByteArray::fromBase64(ro.value(QStringLiteral("contentBase64")).toString().toLatin1())
                  : ro.value(QStringLiteral("content")).toString().toUtf8();
          if (!fresh.putFile(path, content, qint64(ro.value(QStringLiteral("modified")).toDouble()),
                             qint64(ro.value(QStringLiteral("created")).toDouble())))
            return fail(QStringLiteral("cannot create file %1").arg(path));
        }
      }
    }
  }
  user = fresh.user;
  m_root = std::move(fresh.m_root);
  m_lastId = fresh.m_lastId;
  touch();
  return true;
}

QJsonObject Account::toJson() const {
  QJsonObject o;
  QJsonObject u;
  u[QStringLiteral("username")] = user.username;
  u[QStringLiteral("email")] = user.email;
  u[QStringLiteral("customerGroup")] = user.customerGroup;
  u[QStringLiteral("quota")] = double(user.quota);
  o[QStringLiteral("user")] = u;
  const QJsonObject tree = folderToJson(m_root);
  o[QStringLiteral("devices")] = tree.value(QStringLiteral("devices"));
  return o;
}

}  // namespace emu
