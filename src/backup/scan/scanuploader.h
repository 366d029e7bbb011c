#pragma once

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>

#include "common/error.h"

// What the scan engine needs of the upload pipeline. The engine's facade implements it; the
// scanner hands it one description per new or changed file and hears of each exactly once
// through finished().
namespace ScanUpload {

// No character outside ASCII: such a path is its own normal form, whatever the form asked for.
bool isAscii(QStringView text);

// Pairs a local folder with its remote folder path.
struct Root {
  QString localRoot;
  QString remoteRoot;
  static std::shared_ptr<Root> create(const QString& localRoot, const QString& remoteRoot);
  QString toString() const { return localRoot + QStringLiteral(" => ") + remoteRoot; }
};

// One file upload. Size and times are read from the file when it is made; the local path is
// the name on disk, byte for byte; the remote path is the remote root followed by the part of
// the path below the local root, in composed form (but where a twin of a name in another form
// stands beside it, DiskName::remoteTail). Local or remote path is empty when the description
// cannot be made (the file is gone, or lies outside the root).
struct Data {
  QString localPath;
  QString remotePath;
  QString checksum;  // filled in by the engine before the upload
  qint64 size = 0;
  qint64 modified = 0;
  qint64 created = 0;
  int tag = 0;
  QMap<QString, QVariant> extra;
  static std::shared_ptr<Data> create(const std::shared_ptr<Root>& root, const QString& path);
  // From what a listing has just seen of the regular file at `path` (its name on disk): no
  // second look at the file.
  static std::shared_ptr<Data> create(const std::shared_ptr<Root>& root, const QString& path, qint64 size,
                                      qint64 modified, qint64 created);
  bool isValid() const { return !localPath.isEmpty() && !remotePath.isEmpty(); }
};

struct Request {
  int id = 0;
  std::shared_ptr<Data> data;
};

}  // namespace ScanUpload

class ScanUploader : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Queues the upload and returns its id; finished() follows once for it.
  virtual int start(std::shared_ptr<ScanUpload::Data> data) = 0;
  // Cancels one upload; it finishes with an error of type Cancelled.
  virtual void abort(int uploadId) = 0;
  // Cancels every upload carrying the tag.
  virtual void aborttag(int tag) = 0;

 signals:
  // Error type NoError means the file was uploaded.
  void finished(std::shared_ptr<ScanUpload::Request> request, Error error);
};

Q_DECLARE_METATYPE(std::shared_ptr<ScanUpload::Request>)
