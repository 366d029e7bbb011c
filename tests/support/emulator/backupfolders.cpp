/*
 * Adds two requests to the file service: reading a device with its mountpoints, and restoring a
 * deleted mountpoint. Restores are counted per mountpoint name, and a test can have a name kept
 * deleted, in which case the restore is answered normally but the mountpoint stays as it was.
 */
#include "emulator/backupfolders.h"

#include <QHash>
#include <QSet>

#include "emulator/account.h"
#include "emulator/emulator.h"
#include "emulator/fileservice.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

namespace {
// Both members are keyed by the mountpoint's name without its device, so equal names on two
// devices share the setting and the count.
struct BackupFoldersState {
  QSet<QString> keptDeleted;
  QHash<QString, int> restores;
};
}  // namespace

void BackupFolders::keepDeleted(Emulator& e, const QString& mountpoint, bool keep) {
  auto& st = e.state<BackupFoldersState>();
  if (keep)
    st.keptDeleted.insert(mountpoint);
  else
    st.keptDeleted.remove(mountpoint);
}

// A mountpoint never asked for gives 0, and asking does not create an entry.
int BackupFolders::restoresAsked(Emulator& e, const QString& mountpoint) {
  return e.state<BackupFoldersState>().restores.value(mountpoint);
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(backupfolders, [](emu::Emulator& e) {
  emu::FileService& service = emu::FileService::of(e);
  // A GET without "mode" of one name below the user reads that device.
  service.addPlainGet(1, [&e](const emu::Request&, const QString& path, emu::Response& res) {
    // The handler is registered for paths of one name, which is why first() needs no check for an
    // empty list.
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QByteArray xml = emu::FileService::deviceXml(e, names.first());
    if (xml.isEmpty()) return emu::mfs::answerStatus(res, 404);
    res.setXml(xml);
  });
  service.addPost(QStringLiteral("rs"), [&e](const emu::Request&, const QString& path, emu::Response& res) {
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.size() != 2) return emu::mfs::answerStatus(res, 400);
    emu::Folder* mp = e.account().folder(path);
    if (!mp || mp->kind != emu::Folder::Mountpoint) return emu::mfs::answerStatus(res, 404);
    auto& st = e.state<emu::BackupFoldersState>();
    // Counted before keptDeleted is looked at, so a restore without effect counts as well; one
    // refused with 400 or 404 does not.
    st.restores[names.at(1)] += 1;
    // Clears the mountpoint's own mark; the marks of folders and files below it are not changed
    // here.
    if (!st.keptDeleted.contains(names.at(1))) mp->deleted = false;
    res.setXml(emu::FileService::mountpointXml(e, path));
  });
});
