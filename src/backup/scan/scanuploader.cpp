#include "backup/scan/scanuploader.h"

#include "backup/scan/diskname.h"

#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace ScanUpload {

std::shared_ptr<Root> Root::create(const QString& localRoot, const QString& remoteRoot) {
  auto r = std::make_shared<Root>();
  r->localRoot = localRoot;
  r->remoteRoot = remoteRoot;
  return r;
}

bool isAscii(QStringView text) {
  // Four units at a time: every path a scan persists and offers passes here.
  const char16_t* p = text.utf16();
  qsizetype n = text.size();
  for (; n >= 4; p += 4, n -= 4) {
    quint64 units;
    std::memcpy(&units, p, sizeof units);
    if (units & Q_UINT64_C(0xff80ff80ff80ff80)) return false;
  }
  for (; n > 0; ++p, --n)
    if (*p >= 0x80) return false;
  return true;
}

namespace {
// Fills in both paths when `local` lies below the root; false, leaving them empty, otherwise.
bool placeBelow(const Root& root, const QString& local, Data* d) {
  // Made for every file a scan offers: the paths are compared in place and the remote one is
  // built in one allocation.
  const QString& lr = root.localRoot;
  const int baseSize = lr.endsWith(QLatin1Char('/')) ? lr.size() : lr.size() + 1;
  if (local.size() < baseSize || !local.startsWith(lr) || local.at(baseSize - 1) != QLatin1Char('/')) return false;
  d->localPath = local;
  const QStringRef tail = local.midRef(baseSize);
  const QString& rr = root.remoteRoot;
  QString remote;
  remote.reserve(rr.size() + 1 + tail.size());
  remote += rr;
  if (!rr.endsWith(QLatin1Char('/'))) remote += QLatin1Char('/');
  if (isAscii(tail))
    remote += tail;
  else
    remote += DiskName::remoteTail(lr, tail.toString());
  d->remotePath = remote;
  return true;
}
}  // namespace

std::shared_ptr<Data> Data::create(const std::shared_ptr<Root>& root, const QString& path) {
  auto d = std::make_shared<Data>();
  if (!root) return d;
  // One statx of the name as the disk has it, not following a link: a link is never uploaded.
  struct statx st;
  if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
              STATX_BASIC_STATS | STATX_BTIME, &st) != 0 ||
      !S_ISREG(st.stx_mode))
    return d;
  if (!placeBelow(*root, path, d.get())) return d;
  d->size = qint64(st.stx_size);
  d->modified = qint64(st.stx_mtime.tv_sec);
  const bool born = (st.stx_mask & STATX_BTIME) && st.stx_btime.tv_sec > 0;
  d->created = qint64(born ? st.stx_btime.tv_sec : st.stx_ctime.tv_sec);
  return d;
}

std::shared_ptr<Data> Data::create(const std::shared_ptr<Root>& root, const QString& path, qint64 size,
                                   qint64 modified, qint64 created) {
  auto d = std::make_shared<Data>();
  if (!root || !placeBelow(*root, path, d.get())) return d;
  d->size = size;
  d->modified = modified;
  d->created = created;
  return d;
}

}  // namespace ScanUpload
