#pragma once

#include <QCryptographicHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "protocol/core/factories.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/networkrequest.h"
#include "protocol/transfer/backgrounddigest.h"

class MNetworkAccessManager;
class QNetworkReply;

namespace Platform {
class ConfinedRoot;
}

namespace Mftp {

class DownloadRateController;

// Downloads one revision of a remote file into a local file and proves the copy right: it
// resumes a partial file with a range request, writes the body as the bandwidth controller lets
// it through, checks size and MD5, dates the file, and cleans up after failures. A resumed
// download whose checksum fails is repeated once from the beginning.
class DownloadTask : public NetworkRequest {
  Q_OBJECT

 public:
  enum Flags {
    StartAfresh = 2,  // delete an existing local file and start at byte 0
    KeepFile = 4,     // a failed download leaves what it wrote
    // The verified file is the user's document, readable as the user's umask allows, not
    // owner-only as while it was arriving.
    UsersMode = 8,
  };

  DownloadTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager,
               DownloadRateController* controller, int flags, QObject* parent = nullptr);
  DownloadTask(QString address, FileMetaData metadata, MNetworkAccessManager* manager,
               DownloadRateController* controller, int flags, QObject* parent = nullptr);
  ~DownloadTask() override;

  QString toString() const override;
  Error start() override;
  Error startAt(qint64 offset);

  QString newPath() const { return m_newPath; }
  bool hasChangedPath() const { return m_pathChanged; }
  FileMetaData metadata() const { return m_metadata; }
  bool did_update_metadata() const { return m_metadataUpdated; }
  int flags() const { return m_flags; }
  QString localFilePath() const override { return m_localPath; }

  // Free bytes for a path's volume, -1 when unknown. Tests replace it to play a full disk.
  using FreeSpaceProbe = std::function<qint64(const QString& path)>;
  static void setFreeSpaceProbe(FreeSpaceProbe probe);

  static constexpr qint64 SpaceMargin = 10485760;  // 10 MiB beyond the file's size
  // The free space a download starts on may be what this thread's downloads into the same
  // folder saw up to this long ago, less what they claimed since, while that leaves at least
  // the cushion beyond the download's need; otherwise the volume is asked.
  static constexpr qint64 SpaceRecheckMs = 1000;
  static constexpr qint64 SpaceCushion = 256LL * 1024 * 1024;
  static constexpr int HashBlock = 65536;
  static constexpr qint64 ThreadedDigestFrom = 16 * 1024 * 1024;
  // The answer is written to the file in blocks of this size, or once its first bytes have
  // waited this long: a slow answer still reaches the disk as it comes, so that a crash loses
  // little of it to the resume.
  static constexpr int WriteBlock = 256 * 1024;
  static constexpr int WriteDelayMs = 50;
  // Writes that keep failing while space is free give up after this many tries (5 ms apart).
  static constexpr int MaxWriteFailures = 200;

  // A new partial file for a whole download of `size` bytes, made as start() makes one: room on
  // the volume checked (and claimed), every step through the descriptor of the confined root the
  // path lies in, the file created where nothing is at its name, owner-only until verified.
  struct NewPartial {
    int folder = -1;  // the file's folder, held open
    int fd = -1;
    QString name;     // in the folder
    void close();
  };
  // False, with nothing made or left open, when the path has no confined root, the root is
  // gone, there is not enough room, or the name is taken or cannot be made.
  static bool createPartial(const QString& localPath, qint64 size, NewPartial* out);
  // A verified file dated and, with UsersMode, given the user's mode, through its descriptor.
  static void seal(int fd, qint64 modified, int flags);

 public slots:
  void abort() override;

 protected:
  void processError() override;
  void parseData(QByteArray data) override;
  void addData(QByteArray data) override;
  bool retry() override;
  void doretry() override;

 private slots:
  void prepareDownload();

 private:
  enum class BodyUse { Undecided, Write, Discard };
  // The download's file, held by its descriptor alone: the bytes go straight to the system.
  // Taking over a descriptor costs nothing (a QFile looks at the file twice and asks for its
  // position), and the position is known: a file is opened at its start.
  class Target {
   public:
    ~Target() { close(); }
    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    // Takes over a descriptor at the file's start.
    void adopt(int fd);
    void close();
    qint64 pos() const { return m_pos; }
    bool seek(qint64 position);
    // What was written, -1 when nothing could be (errorString() says why).
    qint64 write(const char* data, qint64 size);
    // Up to `size` bytes from the position; empty at the end or on an error.
    QByteArray read(qint64 size);
    // Shortens or lengthens the file; a position beyond the new end moves to it.
    bool resize(qint64 size);
    QString errorString() const { return m_error; }

   private:
    void failed(int error);
    int m_fd = -1;
    qint64 m_pos = 0;
    QString m_error;
  };
  void init();
  static qint64 freeSpace(const QString& localPath);
  // The free space to judge a start on, as the volume told it or as remembered (see
  // SpaceRecheckMs); the download's size is claimed of it when it is enough.
  static qint64 roomFor(const QString& localPath, qint64 size, qint64 needed);
  // The confined root of a path, held open (see Platform::heldRoot); null when the path has
  // none, and one that is not open when its folder is gone.
  static std::shared_ptr<Platform::ConfinedRoot> heldRootOf(const QString& localPath, const QString& root);
  bool decideBodyUse();
  void giveUpWriting(const Error& error);
  // Writes what waits in m_pending to the file; false when the writing gave up.
  bool flushPending();
  // Writes the bytes at the file's position, trying again while the disk refuses them for a
  // while; false (the task given up) when it keeps refusing.
  bool writeOut(const char* data, qint64 size);
  void resetDigest();
  static bool setDate(int fd, qint64 modified);
  void recoverErrorBody();
  // The sync folder or restore target the file lies in: then every step goes through its
  // descriptor.
  QString confinementRoot() const;
  static QString confinementRoot(const QString& localPath);
  // Removes the download's own file (a link as itself, never a folder), through `root` or the
  // confinement root; m_refusal says why not.
  bool removeOwn(const Platform::ConfinedRoot* root);

  FileMetaData m_metadata;
  QString m_localPath;
  Error m_writeError;
  QString m_refusal;
  int m_flags = 0;
  bool m_pathChanged = false;
  QString m_newPath;
  QString m_address;
  Target m_file;
  BackgroundDigest m_digest{QCryptographicHash::Md5};
  // Bytes taken from the answer and hashed, the last of them perhaps still in m_pending.
  qint64 m_bytesWritten = 0;
  // The answer's pieces come as the transport hands them over, often a few kilobytes each;
  // they are gathered here and written in blocks, a system call per block instead of per piece.
  QByteArray m_pending;
  QTimer* m_pendingTimer = nullptr;  // made with the first block gathered
  qint64 m_startOffset = 0;
  bool m_metadataUpdated = false;
  BodyUse m_bodyUse = BodyUse::Undecided;
  // The start of a failed answer's body, which the reads took before the answer ended.
  QByteArray m_errorBody;
  qint64 m_discarded = 0;
  static constexpr int MaxErrorBody = 65536;
};

}  // namespace Mftp
