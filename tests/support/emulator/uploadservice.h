#pragma once

// The upload service's two steps, as the upload pipeline speaks them:
//
// - allocation (`uploadallocation.cpp`), Api role, `POST /files/v1/allocate` with a JSON body
//   {"path","bytes","md5","created","modified"} and a bearer token: 200 when the account
//   already holds that file with that MD5 and size, 507 when it would not fit the quota, 409
//   when the account cannot hold a file there (no such device or mountpoint, a file where a
//   folder of the path would be, a folder in its place), else 202 with {"name","path","state",
//   "upload_url","bytes","resume_pos"}; `upload_url` lies on the Upload role and `resume_pos`
//   is the length of what an earlier, cut upload of the same content left;
// - data (`uploaddata.cpp`), `POST` upload_url with "Range: bytes=S-(size-1)" when resuming and
//   "Content-Length" size - S: 200 when the file is complete with the right MD5, else 420. The
//   body is kept as it arrives (in the store once large), so what a cut connection or a client
//   that died brought stays as the partial.
//
// A whole upload becomes the file's next revision in the account (its MD5, size and the times
// of the allocation), at the allocated path ("/mfs/<device>/<mountpoint>/..." as backups name
// it, or "/<device>/<mountpoint>/..." as sync does: the same place), and is announced on the
// push channel to every device, its own too (Push::announce).
//
// Tests shape the answers through the switches of `UploadService` (e.state<UploadService>()).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace emu {

class Emulator;
class StoredContent;

struct UploadService {
  struct Held {
    Held(QByteArray md5 = {}, qint64 size = 0, QByteArray bytes = {})
        : md5(std::move(md5)), size(size), bytes(std::move(bytes)) {}
    QByteArray md5;   // of the whole file
    qint64 size = 0;  // of the whole file
    QByteArray bytes;  // what arrived, while small
    std::shared_ptr<StoredContent> stored;  // what arrived, once large (bytes are then empty)
    qint64 have() const;
  };
  struct Allocation {
    Allocation(QString path = {}, qint64 size = 0, QByteArray md5 = {}, qint64 created = 0, qint64 modified = 0,
               QString device = {})
        : path(std::move(path)), size(size), md5(std::move(md5)), created(created), modified(modified),
          device(std::move(device)) {}
    QString path;
    qint64 size = 0;
    QByteArray md5;
    qint64 created = 0;  // seconds since 1970, 0 when the allocation gave none
    qint64 modified = 0;
    QString device;  // from "X-Mfs-DeviceName-Base64"
  };
  struct DataPost {
    QString path;
    QByteArray range;
    QByteArray contentLength;
    QByteArray bwlimit;
    QByteArray uploadsmax;
    QByteArray authorization;
    qint64 bodyBytes = 0;  // counted as they arrive, so a post cut short counts what it brought
  };

  // What was taken whole (MD5 and size), by the path as allocated; the account holds the bytes.
  QHash<QString, Held> complete;
  QHash<QString, Held> partial;  // by the path as allocated
  QHash<QString, Allocation> allocations;  // by the token in the upload address
  QHash<QString, QString> allocationModified;  // the "modified" text each one was asked with, by token
  QList<DataPost> dataPosts;
  int allocationCount = 0;
  int nextToken = 1;

  // Switches.
  int completeStatus = 200;     // allocation answer for a held file: 200 or 201
  int allocatedStatus = 202;    // allocation answer otherwise: 202 or 207
  int dataOkStatus = 200;       // data answer for a complete file: 200, 204 or 201
  int allocateErrorStatus = 0;  // answer allocations with this error status (401, 409, 420, ...)
  QString allocateErrorCause;   // and this "cause"
  std::optional<qint64> resumePos;  // resume_pos to announce in place of the true one
  enum class Address { Service, Foreign, PlainHttp };
  Address address = Address::Service;
  bool nonJson = false;         // the allocation's answer is not JSON
  // Keep this many bytes of the next upload's body, then cut; the network layer's own repeats
  // of that POST (same address) are cut alike, a later upload is not.
  qint64 cutAfter = -1;
  QString cutToken;
  bool stallAfterBody = false;  // take the next data body whole, then never answer
  int stalled = 0;
  // Hold every data answer back (the body is taken) until release() sends it.
  bool holdData = false;
  QList<std::function<void(int)>> heldAnswers;  // send the held answer with a status (0: the usual)
  int release(int status = 0);
  // False: large files keep only their MD5 and size, downloads of them give zeros (for
  // benchmarks of large files).
  bool keepBytes = true;
  // The data post of this remote path keeps only `stallKeep` bytes as the partial and is
  // never answered, as if the client had died in the middle of the body.
  QString stallPath;
  qint64 stallKeep = 0;
  // Runs before each allocation is answered, e.g. to change the local file.
  std::function<void(const QString& path)> onAllocate;
  // Runs once each whole upload is in the account, with its account path (benchmarks time
  // arrivals with it; what the account keeps is the same with or without it).
  std::function<void(const QString& path)> onStored;
  // When set, asked for each allocation and each whole body in place of the account's own
  // test (Account::canHoldFile): false answers 409.
  std::function<bool(const QString& path)> accepts;

  // The emulator's service (e.state<UploadService>() is the same object).
  static UploadService& of(Emulator& e);
  void clear();
  // The content the account holds at an allocated path (its current revision), or nothing.
  std::optional<QByteArray> held(const QString& path) const;
  // The account path an allocated path names.
  static QString accountPath(const QString& path);

  // Used by the modules: whether the account takes a file at the allocated path.
  bool acceptable(const QString& path) const;
  // Adds bytes to a partial upload, moving it to the store once it is large.
  void keep(Held& partial, const char* data, qint64 n);

 private:
  // The emulator whose account the service fills; kept when a test assigns a fresh service.
  struct Owner {
    Emulator* emulator = nullptr;
    Owner() = default;
    Owner(const Owner&) = default;
    Owner& operator=(const Owner&) { return *this; }
  };
  Owner m_owner;
};

}  // namespace emu
