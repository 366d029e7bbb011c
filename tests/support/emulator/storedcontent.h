#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <memory>

namespace emu {

// Bytes too large to hold in memory: an upload of several gigabytes, kept in a file of the
// emulator's store (a temporary folder of the process) as it arrives, and the revision it
// becomes. Runs of zero bytes are left as holes, so a sparse file costs little disk. The file
// goes with the last holder. `CountOnly` keeps no bytes at all, only the size and the MD5
// (benchmarks of large files); reading it gives zeros.
//
// Used from one thread: the emulator's.
class StoredContent {
 public:
  enum Mode { InFile, CountOnly };

  // A new, empty content; null when the store cannot make a file (the reason in `error`).
  static std::shared_ptr<StoredContent> create(Mode mode = InFile, QString* error = nullptr);
  // The content of a file kept elsewhere (a saved account), to be read; the file stays when it
  // goes.
  static std::shared_ptr<StoredContent> open(const QString& path, QString* error = nullptr);
  ~StoredContent();
  StoredContent(const StoredContent&) = delete;
  StoredContent& operator=(const StoredContent&) = delete;

  qint64 size() const { return m_size; }
  // The file holding the bytes; empty for CountOnly.
  QString fileName() const { return m_path; }
  bool keepsBytes() const { return m_fd >= 0; }
  // Adds bytes at the end; false when the disk refused them (the size stays as it was).
  bool append(const char* data, qint64 n);
  bool append(const QByteArray& data) { return append(data.constData(), data.size()); }
  // Drops everything from `n` on (a resumed upload starts where the service says it holds).
  bool truncate(qint64 n);
  // Up to `n` bytes from `pos`; fewer at the end.
  QByteArray read(qint64 pos, qint64 n) const;
  // The MD5 of the whole content, 32 lower-case hex digits. Kept up as bytes are appended, so
  // a whole upload is checked without reading it again; after a truncation it is read once.
  QByteArray md5() const;

  // The folder new contents' files are made in: a temporary folder of the process, or the one
  // given before the first content is made (beside a saved account, so that saving one is a
  // link, not a copy).
  static QString storeFolder();
  static void setStoreFolder(const QString& folder);

 private:
  StoredContent() = default;

  int m_fd = -1;
  QString m_path;
  bool m_owned = true;  // the file goes with the content
  qint64 m_size = 0;
  // The running MD5 covers the first m_hashed bytes; it is valid while m_hashed == m_size.
  mutable QCryptographicHash m_hash{QCryptographicHash::Md5};
  mutable qint64 m_hashed = 0;
};

}  // namespace emu
