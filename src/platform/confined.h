#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ownfile.h"

namespace Platform {

// Why a confined operation was refused. The texts that reasonText() gives are shown to the user.
enum class ConfinedReason {
  None,
  OutsideRoot,   // the path does not lie strictly below the root, or has "", "." or ".." in it
  LinkOnTheWay,  // a folder between the root and the item is a symbolic link
  LinkAtName,    // the item itself is a symbolic link (dangling or not)
  NotFolder,     // a folder was expected and something else stands there
  NotRegular,    // a pipe, socket, device or folder where a regular file was expected
  HardLinked,    // a file to be written has other names elsewhere
  OtherOwner,    // the file belongs to another user
  Swapped,       // the item is not the one a listing or scan saw
  Missing,       // nothing at the path (or a folder on the way is missing)
  System,        // the system refused; `error` holds its errno
};

// "a folder on the way is a link" and the like, for logs and for the user.
QString reasonText(ConfinedReason reason);

// The identity and facts of an item as lstat (or fstat) saw them.
struct ItemIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  quint32 mode = 0;
  qint64 size = 0;
  qint64 modifiedSeconds = 0;
  qint64 modifiedNanoseconds = 0;
  quint32 links = 0;
  bool isRegular() const { return (mode & 0170000) == 0100000; }
  bool isFolder() const { return (mode & 0170000) == 0040000; }
  bool isLink() const { return (mode & 0170000) == 0120000; }
  bool sameItem(const ItemIdentity& o) const { return device == o.device && inode == o.inode; }
  // Same item, same kind, size and modification time: the file has not changed in between.
  bool sameContentAs(const ItemIdentity& o) const {
    return sameItem(o) && (mode & 0170000) == (o.mode & 0170000) && size == o.size &&
           modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds;
  }
};

// The result of a confined open: a descriptor the caller owns (closes with closeDescriptor, or
// hands to a QFile), or the reason it was refused.
struct Confined {
  int fd = -1;
  bool created = false;
  ConfinedReason reason = ConfinedReason::None;
  int error = 0;  // errno where the system refused
  QString errorText;
  ItemIdentity identity;  // of the opened item
  bool ok() const { return reason == ConfinedReason::None; }
};

// One entry of a folder listing, as lstat sees it relative to the folder's descriptor.
struct FolderEntry {
  QString name;
  ItemIdentity identity;
};

// How a confined file is opened.
enum class ConfinedAccess {
  Read,          // read only; an existing regular file (hard links allowed: the user put them there)
  CreateNew,     // read-write; must not exist yet; made 0600
  OpenOrCreate,  // read-write; existing own regular file with one link, or a new one (0600)
  OpenExisting,  // read-write; existing own regular file with one link
};

// A folder that every read and change below it stays inside. The root is opened once, by its
// path (which may itself pass through links: a sync folder often is one), and held as a
// descriptor. Below it every folder is opened relative to its parent, one name at a time,
// without following a link; files are opened relative to their folder, without following a link
// and without blocking on a pipe, and only a regular file goes on. Creates, renames and removes
// are made relative to the parent folder's descriptor, so an entry swapped for a link at any
// moment can only make the operation fail, never send it elsewhere.
class ConfinedRoot {
 public:
  explicit ConfinedRoot(const QString& root);
  ~ConfinedRoot();
  ConfinedRoot(const ConfinedRoot&) = delete;
  ConfinedRoot& operator=(const ConfinedRoot&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  QString path() const { return m_path; }
  int descriptor() const { return m_fd; }
  // errno of opening the root.
  int error() const { return m_error; }

  // True when `path` lies strictly below the root with a clean remainder; its parts are given.
  bool contains(const QString& path, QStringList* parts = nullptr) const;

  // The permission bits of folders this root makes (the umask applies); 0777 at first.
  void setFolderMode(quint32 mode) { m_folderMode = mode; }
  quint32 folderMode() const { return m_folderMode; }
  // The root's own identity, as it was when it was opened.
  bool identity(ItemIdentity* identity) const;

  // Opens the folder at `path` (the root itself when path is the root). With `create`, missing
  // folders on the way are made.
  Confined openFolder(const QString& path, bool create = false) const;
  // Opens the folder that holds `path`.
  Confined openParent(const QString& path, bool create = false) const;
  // Opens the file at `path`.
  Confined openFile(const QString& path, ConfinedAccess access) const;
  // The status of the item at `path` itself (a link at the name is reported as a link); the
  // folders on the way are checked as openParent does.
  Confined statItem(const QString& path, ItemIdentity* identity) const;

  // Renames inside the root; with `noReplace` an item at `to` is never replaced.
  Confined rename(const QString& from, const QString& to, bool noReplace) const;
  // Removes a file or link (never follows it), or an empty folder.
  Confined remove(const QString& path) const;
  // Makes the folder and missing parents.
  Confined makePath(const QString& path) const;

 private:
  Confined walk(const QStringList& parts, int count, bool create) const;

  QString m_path;
  int m_fd = -1;
  int m_error = 0;
  quint32 m_folderMode = 0777;
};

// Opens the file `name` in the folder `dirFd` as ConfinedAccess says.
Confined openFileAt(int dirFd, const QString& name, ConfinedAccess access);
// Opens the child folder `name` of `dirFd` without following a link; when `expected` is given,
// the folder must be the item a listing of the parent saw (same device and inode).
Confined openFolderAt(int dirFd, const QString& name, const ItemIdentity* expected = nullptr);
// Renames `from` in the folder `fromDir` to `to` in `toDir`; neither name is followed if it is
// a link. With `noReplace` an item at `to` is never replaced.
Confined renameAt(int fromDir, const QString& from, int toDir, const QString& to, bool noReplace);
// Lists the folder open at `dirFd` (the descriptor stays the caller's): every entry but "."
// and "..", with lstat's view of it. False when the folder cannot be read.
bool listFolder(int dirFd, std::vector<FolderEntry>* entries, int* error = nullptr);
// The status of an open descriptor.
bool identityOf(int fd, ItemIdentity* identity);
// lstat of a path, as an identity; false when nothing is there.
bool lstatIdentity(const QString& path, ItemIdentity* identity);

// Opens a regular file for reading by path without following a link at its name and without
// blocking on a pipe: folders on the way are the caller's trust (use ConfinedRoot where they are
// not). With `expected`, the file must be the one that was seen (device, inode, size and
// modification time), else the result is Swapped.
Confined openRegularForReading(const QString& path, const ItemIdentity* expected = nullptr);

// A root held open by the calling thread for a run of operations below it (a restore of many
// files), where a thread that has agreed to let its roots go (holdRootsOnThisThread) asks for
// it again and again. A held root is taken again only while its path still leads to the folder
// it was opened as (one look at the path, following links as opening it would): a root moved,
// replaced or deleted meanwhile is let go and the path opened anew, so nothing is ever written
// through it into a folder that is no longer at the root's path. On any other thread every call
// opens the root afresh. The result may not be open (see isOpen()); it keeps the folder mode
// last set on it, so a caller that makes folders sets the one it needs.
std::shared_ptr<ConfinedRoot> heldRoot(const QString& path);
// Agrees (or no longer agrees, letting all go) that this thread holds roots between its
// operations; a thread that does calls releaseHeldRoots regularly and before it ends.
void holdRootsOnThisThread(bool hold);
// Lets go of the roots of this thread not asked for in the last `idleMs` (all of them at 0),
// so that no folder stays open, nor its volume busy, long after its last use.
void releaseHeldRoots(qint64 idleMs);
// How long a worker keeps a root it no longer uses.
constexpr qint64 RootHoldMs = 1000;

// Called before each folder and file of a confined walk is opened, with the name about to be
// opened. Tests set it to swap an entry at exactly that moment; empty in the program.
using ConfinedStepHook = std::function<void(const QString& name)>;
void setConfinedStepHook(ConfinedStepHook hook);

}  // namespace Platform
