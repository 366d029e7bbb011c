/*
 * Adds up the bytes moved for each account path, from what the emulator recorded. Downloads count
 * what each request asked for, worked out from its range and the revision's size, not what was
 * really sent. Uploads join the data posts kept by UploadService with the bodies of nomultipart
 * posts.
 */
#include "emulator/transferlog.h"

#include "emulator/account.h"
#include "emulator/emulator.h"
#include "emulator/uploadservice.h"

namespace emu {
namespace transferlog {

namespace {
// "/mfs/<user>/<rest>" names "/<rest>" of the account.
QString accountPathOf(const Request& r) {
  const QString prefix = QStringLiteral("/mfs/");
  if (!r.path.startsWith(prefix)) return QString();
  const int slash = r.path.indexOf(QLatin1Char('/'), prefix.size());
  return slash < 0 ? QString() : r.path.mid(slash);
}

// The bytes a "Range: bytes=a-b" (or "a-", "-n") asks of content of the given size.
qint64 rangeBytes(const QByteArray& range, qint64 size) {
  // Another unit or a list of ranges counts as the whole content.
  if (!range.startsWith("bytes=") || range.contains(',')) return size;
  const QList<QByteArray> ends = range.mid(6).split('-');
  if (ends.size() != 2) return size;
  bool okA = false;
  bool okB = false;
  const qint64 a = ends.at(0).toLongLong(&okA);
  const qint64 b = ends.at(1).toLongLong(&okB);
  // "bytes=-500" splits into an empty part and 500: the last 500 bytes, or all if there are fewer.
  if (!okA && okB) return qMin(b, size);
  if (okA && !okB) return qMax<qint64>(0, size - a);
  // Both ends count: "bytes=1000-9999" of 4000 bytes gives 3999 - 1000 + 1 = 3000.
  if (okA && okB) return qMax<qint64>(0, qMin(b, size - 1) - a + 1);
  return size;
}
}  // namespace

QHash<QString, qint64> downloadedBytes(const Emulator& e) {
  QHash<QString, qint64> out;
  for (const Request& r : e.requests(Role::Download)) {
    if (r.method != "GET" || r.queryItem(QStringLiteral("mode")) != QLatin1String("bin")) continue;
    const QString path = accountPathOf(r);
    const File* f = e.account().file(path);
    if (!f) continue;
    // A missing revision reads as 0 and selects the current one.
    const int wanted = r.queryItem(QStringLiteral("revision")).toInt();
    qint64 size = -1;
    for (const Revision& rev : f->revisions)
      if (wanted <= 0 ? &rev == f->current() : rev.number == wanted) size = rev.size();
    // No revision matched, so nothing is counted.
    if (size < 0) continue;
    out[path] += rangeBytes(r.header("Range"), size);
  }
  return out;
}

QHash<QString, qint64> uploadedBytes(Emulator& e) {
  QHash<QString, qint64> out;
  for (const UploadService::DataPost& p : e.state<UploadService>().dataPosts)
    out[p.path] += p.bodyBytes;
  for (const Request& r : e.requests(Role::Upload))
    if (r.method == "POST" && r.queryItem(QStringLiteral("umode")) == QLatin1String("nomultipart"))
      out[accountPathOf(r)] += r.body.size();
  return out;
}

}  // namespace transferlog
}  // namespace emu
