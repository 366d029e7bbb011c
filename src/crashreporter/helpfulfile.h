#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <utility>

#include "common/error.h"

class QSqlRecord;

// The crash reporter's vocabulary: which files are worth sending, and the value records that
// carry them from the search to the upload. Every type here is a plain value, copied freely
// across threads.

// Rotated log files ("client.log.3"): wildcard syntax, case-sensitive, whole name.
extern const QRegExp logfile_regexp;

// Finders: absolute paths of the matching plain files directly inside a folder (no hidden files,
// no subfolders), in listing order; empty when the folder does not exist.
QStringList get_crash_dump_file_names(QString folder);
QStringList get_log_file_names(QString folder, bool unused);
QStringList get_database_file_names(QString folder);

namespace Crashreporter {

class HelpfulFile {
 public:
  enum Type : int { Crash = 1, Logfile = 2, Database = 4 };

  HelpfulFile();
  // A record for a file on disk; size is read now (0 when the file is missing).
  HelpfulFile(QString path, Type type, unsigned int time);
  // A record from a row of the crash database; id and checksum are not read.
  explicit HelpfulFile(const QSqlRecord& record);

  QString toString() const;
  static QString toString(Type type);
  // MD5 of the file at path: (error text, lower-case hex digest); "no such file" when missing.
  // (A member function can't share the name of the checksum field.)
  std::pair<QString, QString> checksum_of_file() const;

  Type type = Crash;
  QString path;
  QString copy_path;
  quint32 time = 0;
  qint32 attempts = 0;
  bool known = false;
  bool valid = false;
  qint64 size = 0;
  QString checksum;  // lower-case hex MD5 of the uploaded content; empty until computed
};

class SessionData {
 public:
  // Nothing to send: error Invalidated, no entries, done.
  SessionData();
  SessionData(QString version, QString checksum);

  // The session-data document: <?xml ...?><data><key>value</key>...</data> and a line feed.
  QByteArray data() const;

  Error error;
  QMap<QString, QString> values;
  bool done = true;
};

// The session data of the running program: its version, the MD5 of its executable, PATH.
SessionData get(QString version);

class FullReport {
 public:
  FullReport();
  explicit FullReport(Error error);

  qint64 bytes() const;
  bool has_new_crashes() const;

  Error error;
  QList<Error> errors;
  QList<HelpfulFile> files;
  SessionData session;
  bool remove_crashes = false;
};

}  // namespace Crashreporter

Q_DECLARE_METATYPE(Crashreporter::FullReport)
