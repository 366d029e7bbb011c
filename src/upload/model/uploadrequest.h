#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "common/error.h"

// The values that describe one file upload on its way through the upload engine. They are
// plain values shared through shared pointers; after a caller has handed data to its stub only
// the upload thread changes it (checksum, size and times).
namespace mupl {

using upload_id_t = qint32;
using tag_t = qint32;

enum Action : qint32 {
  Invalid = 0,
  Queued = 1,
  Checksum = 2,
  Checksummed = 3,
  DataChanged = 4,
  Allocate = 5,
  Upload = 6,
  UploadError = 7,
  ChecksumBlock = 8,
};

// The MD5 of empty content: such files are never held back by the checksum block.
inline const char* const kEmptyChecksum = "d41d8cd98f00b204e9800998ecf8427e";

// A local folder and the remote folder it is uploaded to.
class root {
 public:
  // Every trailing "/" is dropped from both.
  static std::shared_ptr<root> create(QString local, QString remote);

  // The remote path of a local path below `local` (both compared in NFC, case-sensitively);
  // nothing for a path elsewhere.
  std::optional<QString> uri(const QString& path) const;
  QString toString() const;

  QString local;
  QString remote;

 private:
  root() = default;
};

class uploaddata : public std::enable_shared_from_this<uploaddata> {
 public:
  // Looks the file up by its NFC name first and by its NFD name when that does not exist.
  static std::shared_ptr<uploaddata> create(const std::shared_ptr<root>& r, const QString& path);
  static std::shared_ptr<uploaddata> create(const std::shared_ptr<root>& r, const QFileInfo& info);
  // From a status the caller already read (times in seconds since the epoch; `createdSeconds`
  // the birth time, or the modification time where the file system keeps none).
  static std::shared_ptr<uploaddata> create(const std::shared_ptr<root>& r, const QString& absolutePath, qint64 size,
                                            qint64 modifiedSeconds, qint64 createdSeconds);

  std::shared_ptr<uploaddata> attach(QMap<QString, QVariant> extra);

  QJsonObject serialize() const;
  static std::shared_ptr<uploaddata> deserialize(const QJsonObject& o);

  // The allocation body: path, bytes, md5, created, modified.
  QByteArray alloc_data() const;

  // False (with a warning) when the file's size or normalised modification time differ from
  // the recorded ones.
  bool verify_unchanged() const;
  // The same against facts already read of the file (its size and modification time).
  bool verify_unchanged(qint64 nowSize, qint64 nowModifiedSeconds) const;

  // A modification time as the service takes it and as it is compared: before 1970 (a
  // negative time, or one wrapped to a large unsigned count) is 1.
  static qint64 fileTime(const QString& path, qint64 seconds);
  // `mod` in that form; the facade applies it to every request it accepts.
  void normalizeTimes();

  // The creation time of a file: its birth time where the file system keeps one, else its
  // modification time (never the 2106 of an unsigned -1).
  static qint64 creationTime(const QFileInfo& info);

  QMap<QString, QVariant> extraData;
  QString localpath;
  QString remotepath;
  QString checksum;
  qint64 size = 0;
  qint64 mod = 0;
  qint64 cre = 0;
  tag_t tag = -3;
  qint32 timeout = 0;
};

class uploadrequest : public QObject {
  Q_OBJECT

 public:
  // Draws the next id of the run.
  explicit uploadrequest(std::shared_ptr<uploaddata> data);
  // For requests read back from their JSON form: no id is drawn.
  uploadrequest();

  // Indented JSON: "attempts", "data", "id".
  QByteArray serialize() const;
  // A text that is not a JSON object gives id 0 and empty data.
  static std::shared_ptr<uploadrequest> fromJSON(const QByteArray& json);

  QByteArray alloc_data() const { return data->alloc_data(); }
  QByteArray checksumkey() const { return data->checksum.toUtf8(); }
  QByteArray identifier() const { return data->localpath.toUtf8(); }
  void update(const QFileInfo& info);
  QString toString() const;

  // True for a request that names a file to upload; one read back from a broken row does not.
  bool isUsable() const { return !data->localpath.isEmpty() && !data->remotepath.isEmpty(); }

  std::shared_ptr<uploaddata> data;
  Error error;
  qint32 attempts = 0;
  upload_id_t id = 0;
};

struct config {
  QString devicename;
  QString useragent;
};

// Seconds since 1970 as local ISO 8601 date and time with the zone's offset at that instant,
// e.g. 2020-01-01T13:00:00+01:00.
QString to_time(qint64 seconds);

// The next id of the run (the first is 1).
upload_id_t next_id();

}  // namespace mupl

Q_DECLARE_METATYPE(std::shared_ptr<mupl::uploadrequest>)
Q_DECLARE_METATYPE(mupl::config)
