#pragma once

#include <QDataStream>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVarLengthArray>
#include <initializer_list>

#include "common/error.h"

// The rows of the previous client generation's database and its weekly schedule file.
namespace Old {

// Where the named columns are in the rows of a query, found once, by name as QSqlRecord::value
// finds them: a migration reads hundreds of thousands of rows, and a record per row with a
// look-up by name per value costs more than the rest of the row's work. A column the table
// lacks reads as a null value, as it does from a record.
class Columns {
 public:
  Columns() = default;
  Columns(const QSqlRecord& record, std::initializer_list<const char*> names);
  bool isEmpty() const { return m_at.isEmpty(); }
  // The value of the k-th named column in the query's current row.
  QVariant value(const QSqlQuery& q, int k) const {
    const int i = m_at.at(k);
    return i < 0 ? QVariant() : q.value(i);
  }

 private:
  QVarLengthArray<int, 12> m_at;
};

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
  // The current row of a query, with its columns found by columns(query.record()).
  Folder(const QSqlQuery& q, const Columns& c);
  static Columns columns(const QSqlRecord& r);
  ~Folder() override;
  void write(QDataStream& stream) const override;

  int id = 0;
  int parentid = 0;
};

class File : public Node {
 public:
  explicit File(const QSqlRecord& r);
  File(const QSqlQuery& q, const Columns& c);
  static Columns columns(const QSqlRecord& r);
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
