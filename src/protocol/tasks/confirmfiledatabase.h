#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "protocol/tasks/confirmfile.h"

namespace Mftp {

// The spill file of a confirm-file store: one SQLite table "files" with indexes on the path and
// on the checksum.
// Each object has a connection of its own, usable only in the thread that opened it.
class ConfirmfileDatabase {
 public:
  explicit ConfirmfileDatabase(QString path);
  ~ConfirmfileDatabase();
  ConfirmfileDatabase(const ConfirmfileDatabase&) = delete;
  ConfirmfileDatabase& operator=(const ConfirmfileDatabase&) = delete;

  // Registers the connection, opens the file and creates the table and its index. A file that
  // already holds the table is refused.
  bool open();
  // Inserts the files in one transaction; a file that cannot be inserted is logged and skipped.
  bool add(std::vector<std::shared_ptr<ConfirmFile>> files);
  bool add(std::shared_ptr<ConfirmFile> file);
  // Writes the file's state into the row with the file's id.
  bool update(std::shared_ptr<ConfirmFile> file);
  // A new record from the first matching row, or a missing record. Never null.
  std::shared_ptr<ConfirmFile> get_by_checksum(const QString& checksum);
  std::shared_ptr<ConfirmFile> get_by_path(const QString& path);
  // Closes the connection and deletes the file; true when the file is gone.
  bool shutdown();

  QString path() const { return m_path; }
  QString connectionName() const { return m_connectionName; }

 private:
  std::shared_ptr<ConfirmFile> getBy(const char* signature, const QString& column, const QString& value);
  void dropConnection();

  QString m_path;
  QString m_connectionName;
  bool m_registered = false;
};

}  // namespace Mftp
