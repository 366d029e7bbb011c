#include "sync/check/listingintake.h"

#include "common/mlogger.h"
#include "sync/check/checkpaths.h"

namespace MSync {

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("MCONF")); }
}  // namespace

Error takeListing(const Mftp::ModeListStreamResult& listing, const QString& userName, const QString& localRoot,
                  const QString& remoteRoot, RemoteView* view) {
  if (listing.files.size() != listing.expectedFileCount.files || listing.fileCount.files != listing.expectedFileCount.files ||
      static_cast<qint32>(listing.folders.size()) != listing.expectedFolderCount) {
    const QString text = QStringLiteral("Invalid result from mode=liststream [%1] != (%2) || [%3] != (%4)")
                             .arg(listing.files.size())
                             .arg(listing.expectedFileCount.files)
                             .arg(listing.folders.size())
                             .arg(listing.expectedFolderCount);
    log().warn(text);
    return Error(Error::XmlError, text);
  }
  const QString prefix = QLatin1Char('/') + userName + QStringLiteral("/Molvo");
  // The service gives a listing's paths either below the device ("/Sync/a") or whole
  // ("/<user>/Molvo/Sync/a"); both name the same item.
  const auto full = [&prefix](const QString& path) {
    return path == prefix || path.startsWith(prefix + QLatin1Char('/')) ? path : prefix + path;
  };
  RemoteView out;
  for (const Mftp::ModeListFile& f : listing.files) {
    const QString remote = full(f.path);
    QString reason;
    const QString local = never_legal(remote) ? QString() : checkedLocalPath(localRoot, remoteRoot, remote, &reason);
    if (local.isEmpty() || local == localRoot) {
      log().warn(QStringLiteral("Refused listed file %1 %2").arg(remote, reason));
      ++out.refused;
      continue;
    }
    SyncManagerMessage::SyncFile rec;
    rec.size = f.size;
    rec.revision = f.revision;
    rec.checksum = f.md5;
    rec.created = f.created;
    rec.modified = f.modified;
    rec.remotepath = remote;
    rec.localpath = local;
    rec.state = SyncManagerMessage::SyncFile::Completed;
    out.files.append(rec);
  }
  for (const QString& folder : listing.folders) {
    const QString remote = full(folder);
    if (never_legal(remote)) continue;
    if (remote.split(QLatin1Char('/')).size() <= 4 && remote != remoteRoot) {
      log().trace(QStringLiteral("Ignoring sub 4 path %1").arg(remote));
      continue;
    }
    QString reason;
    if (checkedLocalPath(localRoot, remoteRoot, remote, &reason).isEmpty()) {
      log().warn(QStringLiteral("Refused listed folder %1 %2").arg(remote, reason));
      ++out.refused;
      continue;
    }
    out.folders.insert(remote);
  }
  out.folders.insert(remoteRoot);
  *view = out;
  return Error();
}

}  // namespace MSync
