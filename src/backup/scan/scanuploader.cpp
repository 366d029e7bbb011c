#include "backup/scan/scanuploader.h"

#include <QDateTime>
#include <QFileInfo>

namespace ScanUpload {

std::shared_ptr<Root> Root::create(const QString& localRoot, const QString& remoteRoot) {
  auto r = std::make_shared<Root>();
  r->localRoot = localRoot;
  r->remoteRoot = remoteRoot;
  return r;
}

std::shared_ptr<Data> Data::create(const std::shared_ptr<Root>& root, const QString& path) {
  auto d = std::make_shared<Data>();
  if (!root) return d;
  QString local = path.normalized(QString::NormalizationForm_C);
  QFileInfo info(local);
  if (!info.exists()) {
    const QString nfd = path.normalized(QString::NormalizationForm_D);
    if (QFileInfo::exists(nfd)) {
      local = nfd;
      info = QFileInfo(nfd);
    }
  }
  if (!info.exists() || info.isSymLink()) return d;
  const QString base = root->localRoot.endsWith(QLatin1Char('/')) ? root->localRoot : root->localRoot + QLatin1Char('/');
  if (!local.startsWith(base)) return d;
  d->localPath = local;
  QString remote = root->remoteRoot;
  if (!remote.endsWith(QLatin1Char('/'))) remote += QLatin1Char('/');
  d->remotePath = remote + local.mid(base.size()).normalized(QString::NormalizationForm_C);
  d->size = info.size();
  d->modified = info.lastModified().toSecsSinceEpoch();
  d->created = info.birthTime().isValid() ? info.birthTime().toSecsSinceEpoch() : info.metadataChangeTime().toSecsSinceEpoch();
  return d;
}

}  // namespace ScanUpload
