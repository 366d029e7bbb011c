#pragma once

#include <QByteArray>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>

#include "common/molvocommon.h"

namespace MSync {

// The kind of echo an expected change will produce, named after the event it would trigger.
enum BusyType {
  LocalDelete = 1,
  RemoteDelete = 2,
  LocalRename = 3,
  RemoteRename = 4,
  Upload = 5,
  Download = 6,
  LocalFolder = 7,
};

QString toString(BusyType type);
QDebug operator<<(QDebug debug, BusyType type);

// Digest of the UTF-8 bytes of the texts, each followed by a NUL separator, so that neither
// non-Latin-1 names nor a shifted boundary between two paths make two entries collide.
QByteArray echo_key(const QString& text);
QByteArray echo_key(const QString& first, const QString& second);

// One expected echo on one path.
struct BusyPath {
  BusyPath() = default;
  BusyPath(const QString& path, BusyType type);
  QString path;
  BusyType type = LocalDelete;
  QByteArray key;
  bool operator==(const BusyPath& other) const { return key == other.key; }
};

// One expected rename.
struct BusyPaths {
  BusyPaths() = default;
  BusyPaths(const QString& oldpath, const QString& newpath);
  QString oldpath;
  QString newpath;
  QByteArray key;
  bool operator==(const BusyPaths& other) const { return key == other.key; }
};

// The engine's own changes, registered before it makes them, so that their echoes (a local
// event for a download, a push notification for an upload) are dropped instead of being synced
// back. Each entry swallows one echo. An entry older than the echo lifetime swallows nothing:
// an echo that never came must not eat a later real change of the same path.
// Lives on the sync thread; no lock.
class MIgnoreList : public QObject {
  Q_OBJECT
 public:
  explicit MIgnoreList(QObject* parent = nullptr);
  ~MIgnoreList() override;

  // The moves, and the changes of gone items, kept to explain the changes reported after them.
  static constexpr int kGoneKept = 4096;

  bool checkShouldIgnoreAndRelease(const QString& path, const MolvoCommon::MUuid& uuid, BusyType type);
  bool checkShouldIgnoreAndReleaseRename(const QString& oldpath, const QString& newpath,
                                         const MolvoCommon::MUuid& uuid);
  MolvoCommon::MUuid getLastIgnoredUUID() const { return m_lastIgnored; }

  // Starts a delayed clear of what is registered now (2 s), and forgets the last ignored uuid.
  void clear();
  // Cancels a delayed clear; called before a new sync event is queued.
  void stopDelayedClear();

  // How long an expected echo stays valid, 60 s by default.
  void setEchoLifetime(qint64 ms) { m_lifetimeMs = ms; }
  qint64 echoLifetime() const { return m_lifetimeMs; }
  // Milliseconds of a monotonic clock; tests replace it.
  void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

  // A local file or folder moved: by the engine (a move in the account carried out here) or by
  // the user. A change the watcher reports afterwards for the old path (or below it), made
  // before the move, is a change of the moved item: followMoves gives where it is now, through
  // the moves of the echo lifetime, in their order. Not every move that matches the path need
  // have carried the item: a folder made anew under a renamed folder's old name was never in
  // the renamed one. So the answer is the path that `exists` accepts reached through the fewest
  // of them; an empty text when no move took the path away to something that exists. With
  // `byUserOnly`, only the user's own moves are followed.
  void noteMove(const QString& from, const QString& to, bool byUser = false);
  QString followMoves(const QString& path, const std::function<bool(const QString&)>& exists, bool byUserOnly = false) const;
  // A change the watcher reported for an item that was no longer there, and that no move noted
  // so far explains: a move of a folder above it may still be reported. takeGoneBelow hands
  // back (and forgets) the ones at or below `folder`, within the echo lifetime.
  struct Gone {
    QString path;
    int type = 0;
    bool isDir = false;
    qint64 size = -1;      // of a file deleted in the account: its synced size and second
    qint64 modified = -1;
  };
  // The type of a synced file the account deleted while it was not at its path here: moved by
  // the user, the watcher's report of the move still to come. Where the move takes it, the
  // delete follows, unless the file has changed since.
  static constexpr int DeletedInAccount = -1;
  void noteGone(const QString& path, int type, bool isDir, qint64 size = -1, qint64 modified = -1);
  QList<Gone> takeGoneBelow(const QString& folder);
  // A file went up: a delete the account announced before (and still waiting in the queue)
  // took the account's earlier item, not this one. uploadedSince tells whether `path` went up
  // at or after `since` (a time of now()), within the echo lifetime.
  void noteUploaded(const QString& path);
  bool uploadedSince(const QString& path, qint64 since) const;
  qint64 clockNow() const { return now(); }

  int busyPathCount() const { return m_paths.size(); }
  int busyRenameCount() const { return m_renames.size(); }
  bool hasBusyPath(const QString& path, BusyType type) const;

 public slots:
  void addBusyPath(QString path, MSync::BusyType bt);
  void addBusyPaths(QString oldpath, QString newpath);

 private slots:
  void timeoutSlot();

 private:
  struct Entry {
    QString first;
    QString second;
    qint64 registered = 0;
    int type = 0;  // the BusyType of a path entry, 0 for a rename
  };
  bool take(QHash<QByteArray, Entry>& set, const QByteArray& key, const MolvoCommon::MUuid& uuid);
  void erase(QHash<QByteArray, Entry>& set, QHash<QByteArray, Entry>::iterator it);
  // Whether an entry of the type can be there at all; when not, no key need be made to look.
  bool mayHold(BusyType type) const;
  qint64 now() const;

  MolvoCommon::MUuid m_lastIgnored;
  QTimer m_timer;
  QHash<QByteArray, Entry> m_paths;
  QList<QByteArray> m_pathSnapshot;
  QHash<QByteArray, Entry> m_renames;
  QList<QByteArray> m_renameSnapshot;
  qint64 m_lifetimeMs = 60000;
  // Path entries by type (index: the BusyType, 0 for a type outside the enum).
  int m_ofType[8] = {};
  struct OwnMove {
    QString from;
    QString to;
    qint64 at = 0;
    bool byUser = false;
  };
  QList<OwnMove> m_ownMoves;  // oldest first
  struct GoneAt {
    Gone gone;
    qint64 at = 0;
  };
  QList<GoneAt> m_gone;  // oldest first
  QHash<QString, qint64> m_uploaded;  // the last time each path went up
  std::deque<std::pair<qint64, QString>> m_uploadOrder;  // every upload noted, oldest first
  std::function<qint64()> m_clock;
};

}  // namespace MSync

Q_DECLARE_METATYPE(MSync::BusyType)
