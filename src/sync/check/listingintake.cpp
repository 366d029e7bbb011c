/*
 * Reads a remote listing into what the state check compares, keeping out paths that do not map
 * below the sync folder. Totals are checked against what the listing announced; ListingPaths
 * completes each path and maps it to a local one. takeListing keeps the results as plain records,
 * while ListingReader packs the files that need no name fix and sets the others apart. A packed
 * store holds record bytes in blocks beside an index of digests, and must be sealed after the last
 * append before find() can answer. Records are unpacked one at a time, in the field order they
 * were written.
 */
#include "sync/check/listingintake.h"

#include <algorithm>
#include <QVarLengthArray>
#include <cstring>

#include "common/mlogger.h"
#include "sync/check/checkpaths.h"
#include "sync/transforms/transform.h"

namespace MSync {

namespace {
MLogger::Logger listingintakeLog() { return MLogger::logger(QStringLiteral("MCONF")); }
}  // namespace

namespace {
// Lets go of the room a text keeps for growing; a text without any stays shared as it is.
void dropSpareRoom(QString& text) {
  if (text.capacity() > text.size()) text.squeeze();
}

// A listing's totals against what it announced, `files` being the files read.
Error checkTotals(const Mftp::ModeListStreamResult& listing, int files) {
  if (files != listing.expectedFileCount.files || listing.fileCount.files != listing.expectedFileCount.files ||
      static_cast<qint32>(listing.folders.size()) != listing.expectedFolderCount) {
    const QString text = QStringLiteral("Invalid result from mode=liststream [%1] != (%2) || [%3] != (%4)")
                             .arg(files)
                             .arg(listing.expectedFileCount.files)
                             .arg(listing.folders.size())
                             .arg(listing.expectedFolderCount);
    listingintakeLog().warn(text);
    return Error(Error::XmlError, text);
  }
  return Error();
}
}  // namespace

// How a listing's paths map to the sync folder.
struct ListingPaths {
  ListingPaths(const QString& userName, const QString& localRoot, const QString& remoteRoot)
      : prefix(QLatin1Char('/') + userName + QStringLiteral("/Molvo")),
        prefixSlash(prefix + QLatin1Char('/')),
        localRoot(localRoot),
        remoteRoot(remoteRoot) {}

  // The service gives a listing's paths either below the device ("/Sync/a") or whole
  // ("/<user>/Molvo/Sync/a"); both name the same item.
  QString full(const QString& path) const {
    // The slash matters: with the prefix "/u/P", the path "/u/P2/a" is not under it and gets the
    // prefix put in front.
    return path == prefix || path.startsWith(prefixSlash) ? path : prefix + path;
  }

  // The file's record when its path maps safely; false, counted in `refused`, when not.
  bool file(const Mftp::ModeListFile& f, SyncManagerMessage::SyncFile* rec, int* refused) const {
    const QString remote = full(f.path);
    QString reason;
    QString local = never_legal(remote) ? QString() : checkedLocalPath(localRoot, remoteRoot, remote, &reason);
    // The path is put together piece by piece; a record kept until the check ends keeps it
    // without the room left for growing, and so the texts it takes from the parse.
    local.squeeze();
    // A path equal to the remote root maps to the local root, which is a folder and so cannot be a
    // file's place. The reason is empty for that case and for a never_legal name.
    if (local.isEmpty() || local == localRoot) {
      listingintakeLog().warn(QStringLiteral("Refused listed file %1 %2").arg(remote, reason));
      ++*refused;
      return false;
    }
    rec->size = f.size;
    rec->revision = f.revision;
    rec->checksum = f.md5;
    dropSpareRoom(rec->checksum);
    rec->created = f.created;
    rec->modified = f.modified;
    rec->remotepath = remote;
    dropSpareRoom(rec->remotepath);
    rec->localpath = local;
    rec->state = SyncManagerMessage::SyncFile::Completed;
    return true;
  }

  // Hands every folder whose path maps safely to `folder`, the remote root last.
  template <typename Folder>
  void folders(const Mftp::ModeListStreamResult& listing, Folder folder, int* refused) const {
    for (const QString& entry : listing.folders) {
      const QString remote = full(entry);
      if (never_legal(remote)) continue;
      // With its leading slash, "/u/P/Sync" splits into 4 pieces, the first one empty, and
      // "/u/P/Sync/a" into 5. Folders of 4 pieces or fewer are passed over unless they are the
      // remote root, and like never_legal ones they are not counted in `refused`.
      if (remote.split(QLatin1Char('/')).size() <= 4 && remote != remoteRoot) {
        listingintakeLog().trace(QStringLiteral("Ignoring sub 4 path %1").arg(remote));
        continue;
      }
      QString reason;
      if (checkedLocalPath(localRoot, remoteRoot, remote, &reason).isEmpty()) {
        listingintakeLog().warn(QStringLiteral("Refused listed folder %1 %2").arg(remote, reason));
        ++*refused;
        continue;
      }
      folder(remote);
    }
    // The root is handed over even when the listing has no entry for it. When it has one, the root
    // can come twice, so `folder` must bear duplicates.
    folder(remoteRoot);
  }

  // Members are initialised in the order they are declared, and prefixSlash is made from prefix,
  // so prefix has to stay first.
  const QString prefix;
  const QString prefixSlash;
  const QString localRoot;
  const QString remoteRoot;
};

namespace {
// Checks the totals, then hands every file and folder whose path maps safely to `file` and
// `folder`, the remote root last.
template <typename File, typename Folder>
Error readListing(const Mftp::ModeListStreamResult& listing, const QString& userName, const QString& localRoot,
                  const QString& remoteRoot, File file, Folder folder, int* refused) {
  const Error totals = checkTotals(listing, listing.files.size());
  if (totals.type() != Error::NoError) return totals;
  const ListingPaths paths(userName, localRoot, remoteRoot);
  for (const Mftp::ModeListFile& f : listing.files) {
    SyncManagerMessage::SyncFile rec;
    if (paths.file(f, &rec, refused)) file(std::move(rec));
  }
  paths.folders(listing, folder, refused);
  return Error();
}
}  // namespace

Error takeListing(const Mftp::ModeListStreamResult& listing, const QString& userName, const QString& localRoot,
                  const QString& remoteRoot, RemoteView* view) {
  RemoteView out;
  const Error error = readListing(
      listing, userName, localRoot, remoteRoot,
      [&out](SyncManagerMessage::SyncFile&& rec) {
        out.files.append(std::move(rec));
        return true;
      },
      [&out](const QString& folder) { out.folders.insert(folder); }, &out.refused);
  // The view is replaced only on success; after a totals error the caller's view is as it was. A
  // path that does not map is no error, it is just left out.
  if (error.type() == Error::NoError) *view = out;
  return error;
}

bool remoteNeedsFix(const QString& remoteRoot, const QString& remotePath) {
  // Only the part below the root may need a fix: the root's own name is the service's.
  const QString below = remotePath.mid(remoteRoot.size());
  if (fixFreeText(below)) return false;
  const transforms::transform_ptr t = transforms::transform::create(below);
  return t && t->action != transforms::transform::NoAction;
}

namespace {
// How a text is kept: below the root (the root left out), in two bytes a character when any
// needs more than one, or, for a checksum of 32 hex digits of one case, as its 16 bytes.
enum TextKind : char { BelowRoot = 1, Wide = 2, HexLower = 4, HexUpper = 8 };
constexpr size_t kBlockSize = size_t(1) << 18;
constexpr size_t kEntriesPerBlock = 8192;

using RecordBytes = QVarLengthArray<char, 512>;

template <typename T>
void appendValue(RecordBytes& bytes, T value) {
  bytes.append(reinterpret_cast<const char*>(&value), int(sizeof value));
}

// A record can start at any byte offset, so the value is copied out; reading through a cast
// pointer could be misaligned. p moves past the value, so reads must follow the order of the
// writes.
template <typename T>
T readValue(const char*& p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  p += sizeof value;
  return value;
}

int hexDigit(QChar c, bool upper) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  const ushort a = upper ? 'A' : 'a';
  return u >= a && u < a + 6 ? u - a + 10 : -1;
}

// A text's length: one byte, or 255 and four.
void appendLength(RecordBytes& bytes, int n) {
  // A length of 254 takes one byte and 255 takes five, because the byte 255 is the marker of the
  // long form.
  if (n < 255) {
    bytes.append(char(uchar(n)));
    return;
  }
  bytes.append(char(uchar(255)));
  appendValue(bytes, quint32(n));
}

int readLength(const char*& p) {
  const uchar n = uchar(*p++);
  return n < 255 ? int(n) : int(readValue<quint32>(p));
}

// The 16 bytes of a checksum of 32 hex digits all of one case; false for any other text.
bool appendHex(RecordBytes& bytes, const QString& text) {
  if (text.size() != 32) return false;
  // Lower case is tried first, so a text of digits alone is kept as HexLower and still reads back
  // the same. "3f" becomes (3 << 4) | 15, the byte 0x3F. Mixed case fails both passes and is kept
  // as ordinary text, so its letters come back exactly as they were.
  for (const bool upper : {false, true}) {
    char digits[16];
    bool all = true;
    for (int i = 0; i < 16 && all; ++i) {
      const int hi = hexDigit(text[2 * i], upper), lo = hexDigit(text[2 * i + 1], upper);
      all = hi >= 0 && lo >= 0;
      if (all) digits[i] = char((hi << 4) | lo);
    }
    if (!all) continue;
    bytes.append(upper ? HexUpper : HexLower);
    bytes.append(digits, 16);
    return true;
  }
  return false;
}

// With the root "/s/", the text "/s/a" becomes three bytes: kind 1, length 1 and the letter. A
// text equal to the root is kept whole. The hex form is tried only when the root is empty, which
// is how checksums are passed.
void appendText(RecordBytes& bytes, const QString& text, const QString& root) {
  if (root.isEmpty() && appendHex(bytes, text)) return;
  char kind = 0;
  int from = 0;
  if (!root.isEmpty() && text.size() > root.size() && text.startsWith(root)) {
    kind |= BelowRoot;
    from = root.size();
  }
  const int n = text.size() - from;
  const QChar* c = text.constData() + from;
  // The root is already cut off here, so its letters do not force the wide form. One character
  // above 0xFF, such as a Cyrillic letter, makes the whole remainder wide, while one like 0xE9
  // still fits in a byte.
  if (std::any_of(c, c + n, [](QChar ch) { return ch.unicode() > 0xFF; })) kind |= Wide;
  bytes.append(kind);
  appendLength(bytes, n);
  if (kind & Wide) {
    bytes.append(reinterpret_cast<const char*>(c), n * int(sizeof(QChar)));
  } else {
    const int at = bytes.size();
    bytes.resize(at + n);
    char* out = bytes.data() + at;
    for (int i = 0; i < n; ++i) out[i] = char(c[i].unicode());
  }
}

// The root must be the one given to appendText, since the record holds only a flag for it, not its
// text. The hex kinds carry no length: 16 bytes follow the kind.
QString readText(const char*& p, const QString& root) {
  const char kind = *p++;
  if (kind & (HexLower | HexUpper)) {
    const char* digits = (kind & HexUpper) ? "0123456789ABCDEF" : "0123456789abcdef";
    QString text(32, Qt::Uninitialized);
    for (int i = 0; i < 16; ++i) {
      const uchar b = uchar(p[i]);
      text[2 * i] = QLatin1Char(digits[b >> 4]);
      text[2 * i + 1] = QLatin1Char(digits[b & 15]);
    }
    p += 16;
    return text;
  }
  const int n = readLength(p);
  const int from = (kind & BelowRoot) ? root.size() : 0;
  QString text(from + n, Qt::Uninitialized);
  QChar* out = text.data();
  std::copy(root.constData(), root.constData() + from, out);
  if (kind & Wide) {
    std::memcpy(out + from, p, size_t(n) * sizeof(QChar));
    p += n * int(sizeof(QChar));
  } else {
    // Without uchar, a signed char holding 0xE9 would turn negative and give another character.
    for (int i = 0; i < n; ++i) out[from + i] = QChar(uchar(p[i]));
    p += n;
  }
  return text;
}
}  // namespace

void PackedStore::append(const Digest& digest, const char* bytes, size_t n) {
  // With 262000 bytes used of a 262144-byte block, a record of 200 opens a new block and the last
  // 144 bytes stay unused. No record spans two blocks, so it can be read through one pointer.
  if (m_blocks.empty() || m_blockUsed + n > m_blockSize) {
    // A record larger than a block has one of its own.
    m_blockSize = std::max(kBlockSize, n);
    m_blocks.emplace_back(new char[m_blockSize]);
    m_blockUsed = 0;
  }
  std::memcpy(m_blocks.back().get() + m_blockUsed, bytes, n);
  if (m_pending.empty() || m_pending.back().size() == kEntriesPerBlock) {
    m_pending.emplace_back();
    m_pending.back().reserve(kEntriesPerBlock);
  }
  m_pending.back().push_back(Entry{digest, quint32(m_blocks.size() - 1), quint32(m_blockUsed)});
  m_blockUsed += n;
}

void PackedStore::seal() {
  size_t total = m_entries.size();
  for (const std::vector<Entry>& block : m_pending) total += block.size();
  m_entries.reserve(total);
  for (std::vector<Entry>& block : m_pending) {
    m_entries.insert(m_entries.end(), block.begin(), block.end());
    // Swapping with an empty vector frees each piece as soon as it is copied; clear() would keep
    // its memory.
    std::vector<Entry>().swap(block);
  }
  m_pending.clear();
  m_pending.shrink_to_fit();
  // The digest order is what lets find() search by halves. Among equal digests the earliest
  // appended comes first, so the unique step below keeps that one; the bytes of the others stay in
  // their blocks, no longer referred to.
  std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
    const int c = std::memcmp(a.digest.data(), b.digest.data(), a.digest.size());
    if (c != 0) return c < 0;
    return a.block != b.block ? a.block < b.block : a.offset < b.offset;
  });
  m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                              [](const Entry& a, const Entry& b) { return a.digest == b.digest; }),
                  m_entries.end());
  m_entries.shrink_to_fit();
}

// Sees sealed entries only, and relies on the same byte order as the sort in seal(). The place
// returned is an index into the sorted entries, so a later append and seal can move it.
int PackedStore::find(const Digest& digest) const {
  const auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), digest, [](const Entry& e, const Digest& d) {
    return std::memcmp(e.digest.data(), d.data(), d.size()) < 0;
  });
  return it != m_entries.cend() && it->digest == digest ? int(it - m_entries.cbegin()) : -1;
}

const char* PackedStore::bytes(int place) const {
  const Entry& e = m_entries[size_t(place)];
  return m_blocks[e.block].get() + e.offset;
}

// Places run in digest order. Block and offset only grow as records are appended, so sorting the
// places by them gives back the order of appending.
QVector<int> PackedStore::inOrder() const {
  QVector<int> places(size());
  for (int i = 0; i < places.size(); ++i) places[i] = i;
  std::sort(places.begin(), places.end(), [this](int a, int b) {
    const Entry& x = m_entries[size_t(a)];
    const Entry& y = m_entries[size_t(b)];
    return x.block != y.block ? x.block < y.block : x.offset < y.offset;
  });
  return places;
}

// The closing slash keeps siblings apart: with "/r/S" made into "/r/S/", the path "/r/S2/a" is not
// taken to lie below the root.
PackedListing::PackedListing(const QString& remoteRoot)
    : m_remoteRoot(remoteRoot.isEmpty() || remoteRoot.endsWith(QLatin1Char('/')) ? remoteRoot
                                                                                : remoteRoot + QLatin1Char('/')) {}

// The local path is not stored, as record() derives it from the remote one. Times keep their low
// 32 bits, and the order of the fields must match record().
void PackedListing::append(const SyncManagerMessage::SyncFile& file) {
  RecordBytes bytes;
  appendValue(bytes, qint64(file.size));
  appendValue(bytes, qint32(file.revision));
  appendValue(bytes, quint32(file.modified));
  appendValue(bytes, quint32(file.created));
  appendText(bytes, file.remotepath, m_remoteRoot);
  appendText(bytes, file.checksum, QString());
  m_store.append(remoteDigestOf(file.size, file.remotepath, file.checksum), bytes.constData(), size_t(bytes.size()));
}

// m_remoteRoot restores the stored path, while the remoteRoot passed in serves to map it to a
// local one. If that mapping is refused, localpath is empty.
MConfirmFileNoModified PackedListing::record(int place, const QString& localRoot, const QString& remoteRoot) const {
  const char* p = m_store.bytes(place);
  SyncManagerMessage::SyncFile rec;
  rec.size = readValue<qint64>(p);
  rec.revision = readValue<qint32>(p);
  rec.modified = readValue<quint32>(p);
  rec.created = readValue<quint32>(p);
  rec.remotepath = readText(p, m_remoteRoot);
  rec.checksum = readText(p, QString());
  rec.localpath = checkedLocalPath(localRoot, remoteRoot, rec.remotepath);
  rec.localpath.squeeze();
  rec.state = SyncManagerMessage::SyncFile::Completed;
  return MConfirmFileNoModified(rec);
}

PackedRows::PackedRows(const QString& localRoot)
    : m_localRoot(localRoot.isEmpty() || localRoot.endsWith(QLatin1Char('/')) ? localRoot
                                                                              : localRoot + QLatin1Char('/')) {}

void PackedRows::append(const MConfirmFile& row) {
  RecordBytes bytes;
  appendValue(bytes, qint64(row.size));
  appendValue(bytes, qint64(row.modified));
  appendValue(bytes, qint32(row.state));
  appendText(bytes, row.newPath, m_localRoot);
  appendText(bytes, row.path, m_localRoot);
  m_store.append(row.hash, bytes.constData(), size_t(bytes.size()));
}

MConfirmFile PackedRows::record(int place) const {
  const char* p = m_store.bytes(place);
  const qint64 size = readValue<qint64>(p);
  const qint64 modified = readValue<qint64>(p);
  const int state = readValue<qint32>(p);
  // newPath was written before path, so it has to be read in a statement of its own before the
  // constructor call below reads path.
  QString newPath = readText(p, m_localRoot);
  MConfirmFile row(size, modified, readText(p, m_localRoot));
  row.state = state;
  row.newPath = std::move(newPath);
  // The digest the row was read with, should the path's form have changed on the way.
  row.hash = m_store.digest(place);
  return row;
}

ListingReader::ListingReader(const QString& userName, const QString& localRoot, const QString& remoteRoot)
    : m_paths(std::make_unique<ListingPaths>(userName, localRoot, remoteRoot)) {
  m_out.files = PackedListing(remoteRoot);
}

// Defined here, where ListingPaths is a complete type, because unique_ptr needs that to delete it.
ListingReader::~ListingReader() = default;

void ListingReader::take(const Mftp::ModeListFile& file) {
  ++m_taken;
  SyncManagerMessage::SyncFile rec;
  if (!m_paths->file(file, &rec, &m_out.refused)) return;
  if (never_legal(rec.remotepath)) return;
  if (rec.deleted || rec.state != SyncManagerMessage::SyncFile::Completed ||
      remoteNeedsFix(m_paths->remoteRoot, rec.remotepath)) {
    m_out.filesToHandle.append(std::move(rec));
    return;
  }
  m_out.files.append(rec);
  // Counts appended records, so a file listed twice counts twice although seal() keeps one.
  ++m_out.fileCount;
}

// A reader serves one listing: afterwards m_out is empty and without its root, and m_taken is not
// reset. On a totals error the store comes back unsealed, so the error must be tested before the
// files are searched.
ListingIntake ListingReader::finish(const Mftp::ModeListStreamResult& listing) {
  ListingIntake out = std::exchange(m_out, ListingIntake());
  out.error = checkTotals(listing, m_taken);
  if (out.error.type() != Error::NoError) return out;
  const QString& remoteRoot = m_paths->remoteRoot;
  m_paths->folders(
      listing,
      [&](const QString& folder) {
        if (never_legal(folder)) return;
        if (folder != remoteRoot && remoteNeedsFix(remoteRoot, folder))
          out.foldersToFix.append(folder);
        else
          out.folders.insert(folder);
      },
      &out.refused);
  out.files.seal();
  return out;
}

ListingIntake takeListingForCheck(const Mftp::ModeListStreamResult& listing, const QString& userName,
                                  const QString& localRoot, const QString& remoteRoot, const std::atomic<bool>& stop) {
  ListingIntake out;
  // A listing whose totals are wrong is refused before any of its files is read.
  out.error = checkTotals(listing, listing.files.size());
  if (out.error.type() != Error::NoError) return out;
  ListingReader reader(userName, localRoot, remoteRoot);
  int seen = 0;
  for (const Mftp::ModeListFile& f : listing.files) {
    // The flag is looked at before the 1024th file, the 2048th and so on, so a listing of 1023
    // files runs through. A stopped intake carries no error and no files; `stopped` alone tells it
    // from a finished one.
    if ((++seen & 1023) == 0 && stop.load(std::memory_order_relaxed)) {
      out.stopped = true;
      return out;
    }
    reader.take(f);
  }
  return reader.finish(listing);
}

}  // namespace MSync
