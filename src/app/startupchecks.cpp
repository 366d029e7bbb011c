/*
 * Start-up decisions computed from the arguments alone, with no settings, files or shared state
 * touched. dumpsOverCap() orders its list through crashDumpKey(); the other functions stand alone
 * and can be called in any order.
 */
#include "app/startupchecks.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

namespace StartupChecks {

MLogger::Level logLevelFromText(const QString& text) {
  static const struct {
    const char* word;
    MLogger::Level level;
  } order[] = {{"TRACE", MLogger::TRACE_INT},
               {"DEBUG", MLogger::DEBUG_INT},
               {"INFO", MLogger::INFO_INT},
               {"WARN", MLogger::WARN_INT},
               {"ERROR", MLogger::ERROR_INT}};
  // The order of the table decides, not the position in the text: "ERROR after DEBUG" gives DEBUG.
  for (const auto& entry : order)
    if (text.contains(QLatin1String(entry.word), Qt::CaseSensitive)) return entry.level;
  return MLogger::TRACE_INT;
}

qint64 crashDumpKey(const QString& path) {
  const QStringList parts = path.split(QLatin1Char('_'));
  if (parts.size() < 2 || !parts.first().endsWith(QLatin1String("minidump"))) return 0;
  const QString last = parts.last();
  const int dot = last.indexOf(QLatin1Char('.'));
  // "/d/minidump_x_1700.dmp" gives 1700; a last part that is not a number gives 0.
  return (dot < 0 ? last : last.left(dot)).toLongLong();
}

QStringList dumpsOverCap(QList<QPair<QString, qint64>> dumps, qint64 cap) {
  // Stable, so that dumps with equal keys keep the order they came in.
  std::stable_sort(dumps.begin(), dumps.end(), [](const QPair<QString, qint64>& a, const QPair<QString, qint64>& b) {
    return crashDumpKey(a.first) > crashDumpKey(b.first);
  });
  QStringList out;
  qint64 total = 0;
  bool over = false;
  for (const auto& dump : dumps) {
    total += dump.second;
    if (total > cap) over = true;
    // With a cap of 100 and sizes 60, 50 and 10 the totals are 60, 110 and 120: the second and
    // third go. A total equal to the cap is still kept.
    if (over) out << dump.first;
  }
  return out;
}

bool capacityIncreased(qint64 oldCapacity, qint64 oldUsage, qint64 newCapacity, qint64 newUsage) {
  // Unlimited must be tested before the subtraction, where -1 would count as less than no space.
  if (newCapacity == -1 && oldCapacity != -1) return true;
  if (oldCapacity == 0 && newCapacity > 0) return false;
  // Usage counts as much as capacity: from 90 of 100 used to 70 of 100 used, free space goes from
  // 10 to 30.
  return (newCapacity - newUsage) > (oldCapacity - oldUsage);
}

UserRecordVerdict readUserRecord(const QByteArray& body, const QString& userName, const QString& deviceName) {
  UserRecordVerdict verdict;
  QXmlStreamReader reader(body);
  while (!reader.atEnd() && !reader.isStartElement()) reader.readNext();
  if (!reader.isStartElement() || reader.name() != QLatin1String("user")) return verdict;
  reader.readNext();
  Mftp::User record(reader);
  // A body cut short may show only once the record has been read, so the error is checked before
  // any field is used.
  if (reader.hasError()) return verdict;
  if (record.username.isEmpty() || record.username.compare(userName, Qt::CaseInsensitive) != 0) return verdict;
  verdict.user = record;
  verdict.kind = record.containsDevice(deviceName, Qt::CaseInsensitive) ? UserRecordVerdict::HasDevice
                                                                        : UserRecordVerdict::DeviceMissing;
  return verdict;
}

}  // namespace StartupChecks
