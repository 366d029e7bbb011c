#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "common/error.h"
#include "crashreporter/helpfulfile.h"

namespace Crashreporter {

// The crash database "c.db": which found files have been delivered and how often their upload
// was tried. One table, keyed by path and time; every statement runs on its own.
class Cache {
 public:
  struct List {
    QList<HelpfulFile> files;
    Error error;

    // The first entry with the file's path and time, or a record whose valid flag is false.
    HelpfulFile contains(const HelpfulFile& file) const;
    // Drops found files that are delivered or were tried more than 5 times, and puts the stored
    // record in place of any other known file.
    void wash(QList<HelpfulFile>& found) const;
  };

  Cache();
  explicit Cache(QString appdir);

  void set_appdir(QString appdir);
  QString databasepath() const;

  Error open();
  void close();
  QSqlDatabase conn();
  Error initializeDatabase(QSqlDatabase db);

  bool contains(HelpfulFile& file);
  Error add(HelpfulFile& file);
  Error update(HelpfulFile& file);
  Error remove(HelpfulFile& file);
  List get();

 private:
  QString m_path;
};

}  // namespace Crashreporter
