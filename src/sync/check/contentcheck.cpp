#include "sync/check/contentcheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QPair>

namespace MSync {

QString fileMd5(const QString& path) {
  QFile f(path);
  QCryptographicHash digest(QCryptographicHash::Md5);
  if (!f.open(QIODevice::ReadOnly) || !digest.addData(&f)) return QString();
  return QString::fromLatin1(digest.result().toHex());
}

QStringList replacedContent(const QSet<MConfirmFile>& localFiles, const QSet<MConfirmFile>& databaseFiles,
                            const RowChecksums& rowChecksums, const std::atomic<bool>& stop,
                            const SettledFiles& settled) {
  QStringList out;
  if (localFiles.size() == databaseFiles.size() && localFiles == databaseFiles) return out;
  // A row whose record is not on disk either changed in place (its path is among the files that
  // differ from their rows) or vanished.
  QSet<QString> changedPaths;
  for (const MConfirmFile& f : localFiles)
    if (!databaseFiles.contains(f)) changedPaths.insert(f.path);
  QSet<QPair<qint64, qint64>> vanished;
  for (const MConfirmFile& row : databaseFiles)
    if (row.size > 0 && !localFiles.contains(row) && !changedPaths.contains(row.path))
      vanished.insert(qMakePair(row.size, row.modified));
  if (vanished.isEmpty()) return out;

  QSet<QString> suspects;
  for (const MConfirmFile& f : localFiles)
    if (vanished.contains(qMakePair(f.size, f.modified)) && databaseFiles.contains(f)) suspects.insert(f.path);
  if (settled)
    settled([&](const MConfirmFile& f) {
      if (vanished.contains(qMakePair(f.size, f.modified))) suspects.insert(f.path);
    });
  if (suspects.isEmpty()) return out;
  const QHash<QString, QString> checksums = rowChecksums(suspects);
  for (auto it = checksums.constBegin(); it != checksums.constEnd(); ++it) {
    if (stop.load(std::memory_order_relaxed)) break;
    if (it.value().isEmpty()) continue;
    const QString now = fileMd5(it.key());
    // An unreadable file tells nothing; it is left as the rows have it.
    if (!now.isEmpty() && now.compare(it.value(), Qt::CaseInsensitive) != 0) out << it.key();
  }
  out.sort();
  return out;
}

}  // namespace MSync
