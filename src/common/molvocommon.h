#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

// Identifiers of server objects, and the owner and folder records of shared items.
namespace MolvoCommon {

// A UUID as the service hands it out; most are time-based (RFC 4122 version 1), and the
// helpers read their creation time back out.
class MUuid {
 public:
  MUuid() = default;
  MUuid(const QUuid& uuid) : m_uuid(uuid) {}
  MUuid(const QString& text) : m_uuid(text) {}
  MUuid(const char* text) : m_uuid(QString::fromLatin1(text)) {}

  QString toString() const { return m_uuid.toString(); }
  bool isNull() const { return m_uuid.isNull(); }
  QUuid uuid() const { return m_uuid; }

  // Milliseconds since 1970 from the time fields; -1 when the text cannot be read.
  qint64 toTimestamp() const;
  QDateTime toDateTime() const;

  bool operator==(const MUuid& other) const { return m_uuid == other.m_uuid; }
  bool operator!=(const MUuid& other) const { return m_uuid != other.m_uuid; }
  // Ordered by creation time; identifiers of the same time are neither less nor greater.
  bool operator<(const MUuid& other) const { return toTimestamp() < other.toTimestamp(); }
  bool operator>(const MUuid& other) const { return toTimestamp() > other.toTimestamp(); }
  // Unlike < and >, falls back to the byte order of QUuid for distinct identifiers.
  bool operator<=(const MUuid& other) const { return *this == other || m_uuid < other.m_uuid; }

  // Hundredths of a second since 1970-01-01 UTC. *error tells whether the text failed to read.
  static double time_stamp_from_uuid(QString text, bool* error);
  static qint64 time_stamp_from_uuid_in_ms(QString text, bool* error);
  // Local date and time; a null QDateTime when the text fails to read.
  static QDateTime date_time_from_uuid(QString text, bool* error);
  static qint64 uuid_diff(QString a, QString b);

 private:
  QUuid m_uuid;
};

// The path and the name of a shared folder. Its text form is "path \ name".
struct PathInfo {
  PathInfo() = default;
  PathInfo(const QString& path, const QString& name) : path(path), name(name) {}

  static PathInfo fromString(const QString& text);
  QString toString() const;
  bool isEmpty() const { return path.isEmpty(); }
  // The path alone identifies the folder.
  bool operator==(const PathInfo& other) const { return path == other.path; }
  bool operator!=(const PathInfo& other) const { return !(*this == other); }

  QString path;
  QString name;
};

// Who owns a shared item: a user, the device it was shared from and the shared folder.
// Its text form is "user @ device @ path \ name".
class Owner {
 public:
  Owner() = default;
  Owner(const QString& user, const QString& device, PathInfo folder);

  static Owner fromString(QString text);
  QString toString() const;

  QString toRepr() const { return m_user; }
  QString owner() const { return m_user; }
  QString device() const { return m_device; }
  PathInfo pathInfo() const { return m_folder; }
  bool isValid() const { return !m_user.isEmpty(); }
  bool isShared() const { return !m_folder.isEmpty(); }

  bool operator==(const Owner& other) const;
  bool operator!=(const Owner& other) const { return !(*this == other); }

  void Update(const QString& user, const QString& device, const PathInfo& folder);
  void SetUsername(const QString& user) { m_user = user; }
  void SetDevice(const QString& device) { m_device = device; }
  void SetFolder(PathInfo folder) { m_folder = folder; }

 private:
  PathInfo m_folder;
  QString m_user;
  QString m_device;
};

}  // namespace MolvoCommon
