#pragma once

#include <QDataStream>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>

#include "common/error.h"

// The rows of the previous client generation's database and its weekly schedule file.
namespace Old {

class Node {
 public:
  virtual ~Node();
  virtual void write(QDataStream& stream) const = 0;
  // The path and the name with one "/" between them.
  QString fullPath() const;

  QString path;
  QString name;
};

class Folder : public Node {
 public:
  explicit Folder(const QSqlRecord& r);
  ~Folder() override;
  void write(QDataStream& stream) const override;

  int id = 0;
  int parentid = 0;
};

class File : public Node {
 public:
  explicit File(const QSqlRecord& r);
  ~File() override;
  void write(QDataStream& stream) const override;

  int id = 0;
  int folderid = 0;
  int mountpoint = 0;
  int revision = 0;
  QString checksum;
  qint64 size = 0;
  quint32 modified = 0;
  quint32 created = 0;
};

struct Exclude {
  explicit Exclude(const QSqlRecord& r);
  QString pattern;
  bool active = false;
};

struct Mountpoint {
  explicit Mountpoint(const QSqlRecord& r);
  int id = 0;
  QString name;
  QString path;
  QString device;
  QString ip;
  QString type;
};

class Schedules {
 public:
  // DoesNotExist when the file is missing, NotOpen when it cannot be read; broken XML stops
  // the reading and keeps what was read before it.
  Error load(const QString& path);
  QString toString() const;

  QString daysText;
  QStringList days;
  QTime start;
  QTime maxduration;
};

}  // namespace Old

QDataStream& operator<<(QDataStream& stream, const Old::Node& node);

template <typename T>
struct ByNameComparator {
  bool operator()(const T& a, const T& b) const { return a->name < b->name; }
};

bool sort_ids(const Old::Mountpoint& a, const Old::Mountpoint& b);
void prune_mountpoints(QList<Old::Mountpoint>& list);
