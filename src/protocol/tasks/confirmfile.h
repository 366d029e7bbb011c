#pragma once

#include <QSqlRecord>
#include <QString>
#include <memory>

namespace Mftp {

// One file of the service's file list of a mountpoint, as the device check compares it.
struct ConfirmFile {
  // What the service listed, before any comparison.
  static constexpr int StateListed = 0;
  // A record the spill database could not supply.
  static constexpr int StateMissing = 3;

  ConfirmFile() = default;
  // From a row of the spill database; a column the row lacks keeps the missing-record value.
  explicit ConfirmFile(const QSqlRecord& record);

  // An empty file (state 0) and a missing record (state 3), both new objects.
  static std::shared_ptr<ConfirmFile> empty();
  static std::shared_ptr<ConfirmFile> missing();

  int id = -1;
  QString path;
  QString checksum;
  int state = StateListed;
  bool deleted = false;
  qint64 size = -1;
};

}  // namespace Mftp

// Twelve letters and digits, for connection names.
QString GetRandomString();

// The resident memory size of the process in bytes, -1 when the system does not tell.
qint64 get_ram_usage();
