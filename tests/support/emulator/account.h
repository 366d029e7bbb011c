#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "emulator/storedcontent.h"

namespace emu {

// One stored version of a file.
struct Revision {
  int number = 0;  // 1 for the first upload, then counting up
  QByteArray content;  // the bytes, unless `stored` holds them
  std::shared_ptr<const StoredContent> stored;  // a large content, kept in the store
  QByteArray md5;      // 32 lower-case hex digits of the content
  qint64 created = 0;  // seconds since 1970, as the client reported them
  qint64 modified = 0;
  qint64 uploaded = 0;  // when the emulator stored it
  qint64 size() const { return stored ? stored->size() : content.size(); }
  // The bytes from `pos` on (at most `n`, -1: all), wherever they are kept.
  QByteArray bytes(qint64 pos = 0, qint64 n = -1) const;
};

struct File {
  qint64 id = 0;
  QString name;
  bool deleted = false;  // kept with its revisions so it can be restored
  QList<Revision> revisions;
  QVariantMap attributes;  // anything later protocol layers want to keep per file
  const Revision* current() const { return revisions.isEmpty() ? nullptr : &revisions.last(); }
};

// A node of the remote tree. Below the root, the first level holds the devices, the second the
// mountpoints (backup folders and the sync folder), and every deeper level plain folders; remote
// paths read "/device/mountpoint/folder/file".
struct Folder {
  enum Kind { Root, Device, Mountpoint, Plain };
  Kind kind = Plain;
  qint64 id = 0;
  QString name;
  bool deleted = false;
  QVariantMap attributes;
  std::map<QString, std::unique_ptr<Folder>> folders;
  std::map<QString, File> files;
  // Deleted items whose name an item moved here later took: still in the account's Trash, with
  // every revision, though no longer under a name of this folder.
  std::vector<File> displacedFiles;
  std::vector<std::unique_ptr<Folder>> displacedFolders;
};

struct User {
  QString username = QStringLiteral("tester");
  QString password = QStringLiteral("secret");
  QString email = QStringLiteral("tester@example.invalid");
  QString customerGroup;
  qint64 quota = qint64(100) * 1024 * 1024 * 1024;
  QVariantMap attributes;
};

// The in-memory account the emulator serves. Paths are remote paths as above; a trailing or
// doubled "/" is ignored. Operations that create or change something give out fresh ids.
class Account {
 public:
  Account();

  User user;

  Folder& root() { return m_root; }
  const Folder& root() const { return m_root; }

  // Devices and mountpoints; adding an existing one returns it unchanged.
  Folder* addDevice(const QString& name, const QVariantMap& attributes = {});
  Folder* addMountpoint(const QString& device, const QString& name, const QVariantMap& attributes = {});
  QList<const Folder*> devices() const;

  // The folder or file at a path, or null. Deleted items are found too; check `deleted`.
  Folder* folder(const QString& path);
  const Folder* folder(const QString& path) const;
  File* file(const QString& path);
  const File* file(const QString& path) const;

  // Creates the plain folders of a path below an existing mountpoint; null when the device or
  // mountpoint is missing or a file is in the way.
  Folder* makeFolders(const QString& path);
  // Stores a new revision of the file at the path (creating its folders); null as above.
  File* putFile(const QString& path, const QByteArray& content, qint64 modified = 0, qint64 created = 0);
  // The same with the revision as made elsewhere (an upload): its content or stored content
  // and MD5; its number and upload time are given here, its times default as above.
  File* putRevision(const QString& path, Revision revision);
  // Where a file could go: false when the device or mountpoint is missing, a file stands where
  // a folder of the path would be, or a folder in the file's own place.
  bool canHoldFile(const QString& path) const;
  // Marks a folder (with everything in it) or file deleted, or removes it for good.
  bool remove(const QString& path, bool permanently = false);
  // Moves or renames within the tree; fails when the target exists or its parent is missing.
  bool move(const QString& from, const QString& to);

  // Bumps with every change, so long-polls and push messages can say "something changed".
  quint64 changeCount() const { return m_changes; }
  qint64 nextId() { return ++m_lastId; }
  // The bytes of every revision the account stores, deleted files' too. Kept up to date by
  // uploads and summed again after any other change, so that an upload's quota check does not
  // walk the whole tree (changes made to the tree behind the account's back are not seen until
  // the next change through it).
  qint64 storedBytes() const;

  // The seed format of the emulator program (see README.md); loading replaces the account. A
  // revision may name its bytes as a stored content ("storedFile"), which `openStored` opens.
  using OpenStored = std::function<std::shared_ptr<const StoredContent>(const QString& name)>;
  bool load(const QJsonObject& seed, QString* error = nullptr, const OpenStored& openStored = {});
  // The account in the seed format, to be loaded again: the user with its password, every
  // device, mountpoint, folder and file with its attributes and deleted mark, every revision
  // with its number, MD5, size and times. Bytes held in memory go inline `withContent`; a
  // stored content is named by what `storedName` gives (left out when it gives nothing).
  using StoredName = std::function<QString(const StoredContent& content)>;
  QJsonObject toSeed(bool withContent, const StoredName& storedName = {}) const;

  static QStringList splitPath(const QString& path);

 private:
  Folder* walk(const QStringList& parts);
  void touch() { ++m_changes; }

  Folder m_root;
  qint64 m_lastId = 1000;
  quint64 m_changes = 0;
  mutable qint64 m_storedBytes = -1;
  mutable quint64 m_storedBytesAt = 0;
};

}  // namespace emu
