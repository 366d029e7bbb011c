#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include "protocol/types/modeliststream.h"
#include "protocol/types/mshare.h"
#include "sync/check/checkpaths.h"
#include "sync/check/listingintake.h"
#include "sync/check/statecomparison.h"

// The full state check's outside input: a share list and a streamed listing, as the service
// sends them, through loading, the comparison and the builders. An input is the share list's
// bytes, a line "\n--\n", and the listing's bytes (without it, all of it is the listing). The
// harness answers false when a path a builder was handed lies outside its root.
namespace MolvoFuzz {

namespace checkfuzz {
inline const QString kLocal = QStringLiteral("/home/u/Sync");
inline const QString kRemote = QStringLiteral("/u/Molvo/Sync");

inline bool localOk(const QString& p) { return p.startsWith(kLocal + QLatin1Char('/')) && !p.contains(QLatin1String("/../")) && !p.endsWith(QLatin1String("/..")); }
inline bool remoteOk(const QString& p) { return p == kRemote || p.startsWith(kRemote + QLatin1Char('/')); }

// Builders that only check what they are handed; the database and the disk are empty.
struct Guard : MSync::CheckBuilders {
  bool ok = true;
  void local(const QString& p) { ok = ok && localOk(p); }
  void remote(const QString& p) { ok = ok && remoteOk(p) && !MSync::checkedLocalPath(kLocal, kRemote, p).isEmpty(); }
  void addLocalPathAdded(const QString& p) override { local(p); }
  void addLocalPathMoved(const QString& f, const QString& t, bool) override { local(f), local(t); }
  void addLocalPathDelete(const QString& p, bool) override { local(p); }
  void addRemotePathAdded(const QString& p) override { remote(p); }
  void addRemotePathMoved(const QString& f, const QString& t) override { remote(f), remote(t); }
  void addRemotePathDelete(const QString& p, bool) override { remote(p); }
  void addUploadPathEventFilter(QSet<QString>&, const QString& p) override { local(p); }
  void addDownloadPathEvent(const MSync::MConfirmFileNoModified& r) override {
    remote(r.remotePath);
    local(r.localPath);
    ok = ok && MSync::checkedLocalPath(kLocal, kRemote, r.remotePath) == r.localPath;
  }
  void registerLocalFolder(const QString& p) override { ok = ok && (p == kLocal || localOk(p)); }
  QString sharedFolderOrigin(const QString&) override { return QString(); }
  bool matchesBlock(const QString&) override { return false; }
  bool hasDownload() const override { return false; }
  bool downloadActive(const QString&) const override { return false; }
  bool uploadActive(const QString&) const override { return false; }
  bool uploadCancellable(const QString&) const override { return false; }
  bool cancelDownload(const QString&) override { return false; }
  bool cancelUpload(const QString&) override { return false; }
  QStringList localFolderAddPaths() const override { return {}; }
  bool hasLocalFolderAdd(const QString&) const override { return false; }
  bool hasRemoteFolderAdd(const QString&) const override { return false; }
  void dropLocalFolderAdd(const QString&) override {}
  void dropRemoteFolderAdd(const QString&) override {}
};
}  // namespace checkfuzz

inline bool fullCheckInput(const QByteArray& input) {
  using namespace checkfuzz;
  const int cut = input.indexOf("\n--\n");
  const QByteArray shareBytes = cut >= 0 ? input.left(cut) : QByteArray();
  const QByteArray listBytes = cut >= 0 ? input.mid(cut + 4) : input;

  // Shares reach a local folder below the root or none at all.
  Mftp::SharedFolderListParser shares;
  shares.userName = QStringLiteral("u");
  shares.parseData(shareBytes);
  if (shares.result()) {
    for (Mftp::MShare share : *shares.result()) {
      share.addLocalBase(kLocal);
      const QString mapped = MSync::checkedLocalPath(kLocal, kRemote, share.remotePath());
      if (!mapped.isEmpty() && !(mapped == kLocal || localOk(mapped))) return false;
    }
  }

  // The listing in two pieces, cut where the input says, as it may arrive.
  Mftp::ModeListStreamParser parser;
  parser.userName = QStringLiteral("u");
  const int half = listBytes.isEmpty() ? 0 : int(quint8(listBytes.at(0))) % (listBytes.size() + 1);
  parser.parseData(listBytes.left(half));
  parser.parseData(listBytes.mid(half));
  if (parser.hasError().type() != Error::NoError || !parser.result()) return true;
  MSync::RemoteView view;
  if (MSync::takeListing(*parser.result(), QStringLiteral("u"), kLocal, kRemote, &view).type() != Error::NoError)
    return true;
  for (const auto& f : view.files)
    if (!localOk(f.localpath) || !remoteOk(f.remotepath)) return false;

  MSync::CheckViews v;
  v.localRoot = kLocal;
  v.remoteRoot = kRemote;
  v.localFolders = {kLocal};
  v.databaseLocalFolders = {kLocal};
  v.databaseRemoteFolders = {kRemote};
  v.remoteFolders = view.folders;
  for (const auto& f : view.files) v.remoteFilesNoModified.insert(MSync::MConfirmFileNoModified(f));
  v.remoteListingCount = view.files.size();
  Guard guard;
  MSync::compareStates(v, guard);
  return guard.ok;
}

}  // namespace MolvoFuzz
