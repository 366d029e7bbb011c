#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <memory>
#include <vector>

#include "common/error.h"
#include "protocol/types/modeliststream.h"
#include "sync/check/confirmfile.h"
#include "sync/core/syncmanagermessage.h"

namespace MSync {

// The remote side of a full state check, taken from a streamed listing.
struct RemoteView {
  QList<SyncManagerMessage::SyncFile> files;
  QSet<QString> folders;
  int refused = 0;  // entries left out because their path could not be mapped safely
};

// Turns a finished listing into remote file records and folders. A listing whose totals differ
// from what it announced is refused whole (XmlError, view untouched): a short listing would read
// as a wave of remote deletes. Paths ending in "/." or "/..", paths that leave the remote root or
// hold an empty, "." or ".." segment, and folders above the sync folder are left out and logged.
Error takeListing(const Mftp::ModeListStreamResult& listing, const QString& userName, const QString& localRoot,
                  const QString& remoteRoot, RemoteView* view);

// True when the part of a remote path below the remote root holds a name the service wants
// fixed (see transforms::transform::create).
bool remoteNeedsFix(const QString& remoteRoot, const QString& remotePath);

// Records the full check keeps packed while it loads: each one's digest and its fields as
// bytes. The bytes go into blocks of a fixed size filled one after another (a listing that
// streams in does not say how large it is until its end, and one growing buffer would be copied
// and held twice as it grows), the entries into blocks too until seal() sorts them by digest.
class PackedStore {
 public:
  void append(const Digest& digest, const char* bytes, size_t size);
  // Once every record is in: ready for find(). Of records with one digest, the first is kept.
  void seal();
  int size() const { return int(m_entries.size()); }
  // The place of the record with this digest, or -1. Only after seal().
  int find(const Digest& digest) const;
  const Digest& digest(int place) const { return m_entries[size_t(place)].digest; }
  const char* bytes(int place) const;
  // The places in the order the records were appended.
  QVector<int> inOrder() const;

 private:
  struct Entry {
    Digest digest;
    // Where its fields start: a block and a place in it, rising in the order appended.
    quint32 block;
    quint32 offset;
  };
  std::vector<std::unique_ptr<char[]>> m_blocks;
  size_t m_blockUsed = 0;
  size_t m_blockSize = 0;
  std::vector<std::vector<Entry>> m_pending;
  std::vector<Entry> m_entries;
};

// The plain listed files as the full check holds them while it reads the rows: each file's
// digest for the remote comparison, and its fields packed. A record with its three texts in a
// set takes several hundred bytes a file; packed, a file takes its digest, its numbers, its
// remote path (the remote root left out, one byte a character when none needs more) and its
// checksum (16 bytes when it is 32 hex digits of one case). The check makes records again only
// of the files no row vouches for.
class PackedListing {
 public:
  // Paths below `remoteRoot` are kept without it.
  explicit PackedListing(const QString& remoteRoot = QString());
  // A plain file of the listing, its local path mapped (the path is not kept: record() maps it
  // again).
  void append(const SyncManagerMessage::SyncFile& file);
  void seal() { m_store.seal(); }

  int size() const { return m_store.size(); }
  bool isEmpty() const { return m_store.size() == 0; }
  int find(const Digest& digest) const { return m_store.find(digest); }
  // The file at `place` as the comparison's record, as the listing's intake made it.
  MConfirmFileNoModified record(int place, const QString& localRoot, const QString& remoteRoot) const;
  // The places in listing order.
  QVector<int> inListingOrder() const { return m_store.inOrder(); }

 private:
  QString m_remoteRoot;  // the root the paths are kept below, with its last "/"
  PackedStore m_store;
};

// The settled file rows as the full check holds them for the local comparison until the folder
// is walked: each row's record (see MConfirmFile) packed, its path below the local root one
// byte a character when none needs more. A file the walk finds as its row has it is left out of both sides (see
// MConfirmStateEvent::walked); records are made again of the other rows only.
class PackedRows {
 public:
  // Paths below `localRoot` are kept without it.
  explicit PackedRows(const QString& localRoot = QString());
  void append(const MConfirmFile& row);
  void seal() { m_store.seal(); }
  int size() const { return m_store.size(); }
  int find(const Digest& digest) const { return m_store.find(digest); }
  MConfirmFile record(int place) const;
  // The places in the order the rows were read.
  QVector<int> inReadOrder() const { return m_store.inOrder(); }

 private:
  QString m_localRoot;  // with its last "/"
  PackedStore m_store;
};

// A listing as the full check takes it in, made off the sync thread: the plain files and
// folders ready to compare, and what only the sync thread may see to (names to fix, deleted,
// incomplete and corrupt files), in listing order.
struct ListingIntake {
  Error error;
  PackedListing files;
  int fileCount = 0;  // records that went into `files`
  QSet<QString> folders;
  QList<SyncManagerMessage::SyncFile> filesToHandle;
  QStringList foldersToFix;
  int refused = 0;
  bool stopped = false;
};

struct ListingPaths;

// Takes a listing in for the full check one file at a time, as the parse reads them, so that
// no parsed copy of the whole listing is held beside the check's own: each plain file goes
// packed into the intake's files, what the sync thread must see to into filesToHandle. Nothing
// of it counts until finish() has checked the totals. Used on one thread at a time.
class ListingReader {
 public:
  ListingReader(const QString& userName, const QString& localRoot, const QString& remoteRoot);
  ~ListingReader();
  // The next file of the listing.
  void take(const Mftp::ModeListFile& file);
  // After the last file: the intake, refused whole (XmlError) when the files taken or the
  // listing's folders differ from what it announced. `listing` gives the totals and the folders;
  // its files are not read here.
  ListingIntake finish(const Mftp::ModeListStreamResult& listing);

 private:
  std::unique_ptr<ListingPaths> m_paths;
  ListingIntake m_out;
  int m_taken = 0;
};

// takeListing, with every file that needs nothing else sealed for the comparison. Reads only
// its arguments; safe on any thread. Checks `stop` between entries.
ListingIntake takeListingForCheck(const Mftp::ModeListStreamResult& listing, const QString& userName,
                                  const QString& localRoot, const QString& remoteRoot, const std::atomic<bool>& stop);

}  // namespace MSync
