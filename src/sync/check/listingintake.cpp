#include "sync/check/listingintake.h"

#include "common/mlogger.h"
#include "sync/check/checkpaths.h"
#include "sync/transforms/transform.h"

namespace MSync {

namespace {
MLogger::Logger listingintakeLog() { return MLogger::logger(QStringLiteral("MCONF")); }
}  // namespace

namespace {
// Lets go of the room a text keeps for growing; a text without any stays shared as it is.
void dropSpareRoom(QString& text) {
  if (text.capacity() > text.size()) text.squeeze();
}

// Checks the totals, then hands every file and folder whose path maps safely to `file` and
// `folder`, the remote root last; `file` stops the reading by returning false.
template <typename File, typename Folder>
Error readListing(const Mftp::ModeListStreamResult& listing, const QString& userName, const QString& localRoot,
                  const QString& remoteRoot, File file, Folder folder, int* refused) {
  if (listing.files.size() != listing.expectedFileCount.files || listing.fileCount.files != listing.expectedFileCount.files ||
      static_cast<qint32>(listing.folders.size()) != listing.expectedFolderCount) {
    const QString text = QStringLiteral("Invalid result from mode=liststream [%1] != (%2) || [%3] != (%4)")
                             .arg(listing.files.size())
                             .arg(listing.expectedFileCount.files)
                             .arg(listing.folders.size())
                             .arg(listing.expectedFolderCount);
    listingintakeLog().warn(text);
    return Error(Error::XmlError, text);
  }
  const QString prefix = QLatin1Char('/') + userName + QStringLiteral("/Molvo");
  const QString prefixSlash = prefix + QLatin1Char('/');
  // The service gives a listing's paths either below the device ("/Sync/a") or whole
  // ("/<user>/Molvo/Sync/a"); both name the same item.
  const auto full = [&](const QString& path) { return path == prefix || path.startsWith(prefixSlash) ? path : prefix + path; };
  for (const Mftp::ModeListFile& f : listing.files) {
    const QString remote = full(f.path);
    QString reason;
    QString local = never_legal(remote) ? QString() : checkedLocalPath(localRoot, remoteRoot, remote, &reason);
    // The path is put together piece by piece; the check keeps one per listed file until it ends,
    // so it keeps it without the room left for growing, and so the texts it takes from the parse.
    local.squeeze();
    if (local.isEmpty() || local == localRoot) {
      listingintakeLog().warn(QStringLiteral("Refused listed file %1 %2").arg(remote, reason));
      ++*refused;
      continue;
    }
    SyncManagerMessage::SyncFile rec;
    rec.size = f.size;
    rec.revision = f.revision;
    rec.checksum = f.md5;
    dropSpareRoom(rec.checksum);
    rec.created = f.created;
    rec.modified = f.modified;
    rec.remotepath = remote;
    dropSpareRoom(rec.remotepath);
    rec.localpath = local;
    rec.state = SyncManagerMessage::SyncFile::Completed;
    if (!file(std::move(rec))) return Error();
  }
  for (const QString& entry : listing.folders) {
    const QString remote = full(entry);
    if (never_legal(remote)) continue;
    if (remote.split(QLatin1Char('/')).size() <= 4 && remote != remoteRoot) {
      listingintakeLog().trace(QStringLiteral("Ignoring sub 4 path %1").arg(remote));
      continue;
    }
    QString reason;
    if (checkedLocalPath(localRoot, remoteRoot, remote, &reason).isEmpty()) {
      listingintakeLog().warn(QStringLiteral("Refused listed folder %1 %2").arg(remote, reason));
      ++*refused;
      continue;
    }
    folder(remote);
  }
  folder(remoteRoot);
  return Error();
}
}  // namespace

Error takeListing(const Mftp::ModeListStreamResult& listing, const QString& userName, const QString& localRoot,
                  const QString& remoteRoot, RemoteView* view) {
  RemoteView out;
  const Error error = readListing(
      listing, userName, localRoot, remoteRoot,
      [&out](SyncManagerMessage::SyncFile&& rec) {
        out.files.append(std::move(rec));
        return true;
      },
      [&out](const QString& folder) { out.folders.insert(folder); }, &out.refused);
  if (error.type() == Error::NoError) *view = out;
  return error;
}

bool remoteNeedsFix(const QString& remoteRoot, const QString& remotePath) {
  // Only the part below the root may need a fix: the root's own name is the service's.
  const QString below = remotePath.mid(remoteRoot.size());
  if (fixFreeText(below)) return false;
  const transforms::transform_ptr t = transforms::transform::create(below);
  return t && t->action != transforms::transform::NoAction;
}

ListingIntake takeListingForCheck(const Mftp::ModeListStreamResult& listing, const QString& userName,
                                  const QString& localRoot, const QString& remoteRoot, const std::atomic<bool>& stop) {
  ListingIntake out;
  out.files.reserve(listing.files.size());
  int seen = 0;
  out.error = readListing(
      listing, userName, localRoot, remoteRoot,
      [&](SyncManagerMessage::SyncFile&& rec) {
        if ((++seen & 1023) == 0 && stop.load(std::memory_order_relaxed)) {
          out.stopped = true;
          return false;
        }
        if (never_legal(rec.remotepath)) return true;
        if (rec.deleted || rec.state != SyncManagerMessage::SyncFile::Completed || remoteNeedsFix(remoteRoot, rec.remotepath)) {
          out.filesToHandle.append(std::move(rec));
          return true;
        }
        out.files.insert(MConfirmFileNoModified(rec));
        ++out.fileCount;
        return true;
      },
      [&](const QString& folder) {
        if (out.stopped || never_legal(folder)) return;
        if (folder != remoteRoot && remoteNeedsFix(remoteRoot, folder))
          out.foldersToFix.append(folder);
        else
          out.folders.insert(folder);
      },
      &out.refused);
  return out;
}

}  // namespace MSync
