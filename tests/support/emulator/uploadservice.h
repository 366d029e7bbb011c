#pragma once

// The upload service's two steps, as the upload pipeline speaks them:
//
// - allocation (`uploadallocation.cpp`), Api role, `POST /files/v1/allocate` with a JSON body
//   {"path","bytes","md5","created","modified"} and a bearer token: 200 when the store already
//   holds that path with that MD5, else 202 with {"name","path","state","upload_url","bytes",
//   "resume_pos"}; `upload_url` lies on the Upload role and `resume_pos` is the length of what
//   an earlier, cut upload of the same content left;
// - data (`uploaddata.cpp`), `POST` upload_url with "Range: bytes=S-(size-1)" when resuming and
//   "Content-Length" size - S: 200 when the file is complete with the right MD5, else 420; the
//   bytes of a cut body stay as the partial.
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

struct UploadService {
  struct Held {
    QByteArray md5;
    qint64 size = 0;
    QByteArray bytes;
  };
  struct Allocation {
    QString path;
    qint64 size = 0;
    QByteArray md5;
  };
  struct DataPost {
    QString path;
    QByteArray range;
    QByteArray contentLength;
    QByteArray bwlimit;
    QByteArray uploadsmax;
    QByteArray authorization;
    qint64 bodyBytes = 0;
  };

  QHash<QString, Held> complete;  // by remote path
  QHash<QString, Held> partial;   // by remote path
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
  // False: complete files keep only their MD5 and size (for benchmarks of large files).
  bool keepBytes = true;
  // The data post of this remote path keeps only `stallKeep` bytes as the partial and is
  // never answered, as if the client had died in the middle of the body.
  QString stallPath;
  qint64 stallKeep = 0;
  // Runs before each allocation is answered, e.g. to change the local file.
  std::function<void(const QString& path)> onAllocate;
  // When set, asked for each allocation and each whole body: false answers 409 (the account
  // cannot take a file at that path, say because a file stands where its folder would be).
  std::function<bool(const QString& path)> accepts;
  // Called with a file's remote path and bytes when its data has arrived whole and right.
  std::function<void(const QString& path, const QByteArray& bytes)> onComplete;

  void clear();
  // The held content of a remote path, or nothing.
  std::optional<QByteArray> held(const QString& path) const;
};

}  // namespace emu
