/*
 * Builds the records the device check works with, either fresh or from a database row, and
 * supplies two process helpers: a random name and the memory reading.
 */
#include "protocol/tasks/confirmfile.h"

#include <QRandomGenerator>
#include <QVariant>

#include "platform/residentmemory.h"

namespace Mftp {

// Column presence is tested, not content: a column that exists but holds NULL overwrites the
// default, so a NULL size becomes 0 rather than -1.
ConfirmFile::ConfirmFile(const QSqlRecord& record) : state(StateMissing) {
  if (record.contains(QStringLiteral("id"))) id = record.value(QStringLiteral("id")).toInt();
  if (record.contains(QStringLiteral("path"))) path = record.value(QStringLiteral("path")).toString();
  if (record.contains(QStringLiteral("checksum")))
    checksum = record.value(QStringLiteral("checksum")).toString();
  if (record.contains(QStringLiteral("size"))) size = record.value(QStringLiteral("size")).toLongLong();
  if (record.contains(QStringLiteral("deleted"))) deleted = record.value(QStringLiteral("deleted")).toBool();
  if (record.contains(QStringLiteral("state"))) state = record.value(QStringLiteral("state")).toInt();
}

std::shared_ptr<ConfirmFile> ConfirmFile::empty() { return std::make_shared<ConfirmFile>(); }

std::shared_ptr<ConfirmFile> ConfirmFile::missing() {
  auto file = std::make_shared<ConfirmFile>();
  file->state = StateMissing;
  return file;
}

}  // namespace Mftp

QString GetRandomString() {
  static const QString alphabet =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  QString text;
  text.reserve(12);
  // bounded(62) yields 0 to 61, matching the 26 + 26 + 10 characters of the alphabet; the two
  // numbers must change together.
  for (int i = 0; i < 12; ++i) text.append(alphabet.at(QRandomGenerator::global()->bounded(62)));
  return text;
}

qint64 get_ram_usage() { return Platform::residentMemoryBytes(); }
