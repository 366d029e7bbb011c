/*
 * Turns notices of the sync into dialogs and carries the answers back. wire() connects the model's
 * question signal to a closure that keeps one dialog for each notice key. An answer about held
 * deletes goes straight to the engine; for a folder notice the user picks a folder, and relink()
 * drops the old database and sets the sync up there. syncFolderReady() works from the other end:
 * it inspects the folder and raises or withdraws the two folder notices.
 */
#include "app/syncquestions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHash>
#include <QPointer>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "gui/dialogs/syncquestiondialog.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "sync/core/sync.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncnotice.h"
#include "sync/core/syncpaths.h"
#include "sync/transforms/transformmodel.h"

namespace SyncQuestions {

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("MW")); }

// The sync folder is set up anew at `folder`: as a first link, with no database, so that
// nothing of what the old one remembered is taken for a delete.
void relink(const std::shared_ptr<MSync::Sync>& sync, const QString& folder) {
  MWSettings* s = MWSettings::instance();
  // Checked before anything changes, because the steps below delete the database and replace the
  // set-up that a running sync works with.
  if (sync->isStarted()) {
    log().warn(QStringLiteral("Not choosing a sync folder while sync runs"));
    return;
  }
  // Never a folder that holds the client's own data or the whole home: its first link would
  // send all of it.
  const QString data = s->appDirLocation();
  // The slash keeps the match to whole folder names: data in "/u/app" refuses "/u" but not
  // "/u/ap". The folder must come in cleaned, as the caller does, since a trailing slash would
  // defeat these comparisons.
  if (folder == QDir::rootPath() || folder == QDir::homePath() || data == folder || data.startsWith(folder + QLatin1Char('/'))) {
    log().warn(QStringLiteral("Refusing %1 as the sync folder").arg(folder));
    Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(
        SyncQuestionDialog::tr("Choose another folder"),
        SyncQuestionDialog::tr("%1 cannot be the sync folder: choose a folder of its own.").arg(QDir::toNativeSeparators(folder)),
        nullptr));
    return;
  }
  log().info(QStringLiteral("The sync folder is chosen again: %1 (was %2)").arg(folder, s->SyncFolderLocation()));
  // Only the database file named in the settings, and only inside the data directory.
  const QString db = s->sync_database_path();
  if (db.startsWith(s->appDirLocation() + QLatin1Char('/')) && FileSystem::exists(db)) FileSystem::remove_own_file(db);
  // The file can still be there because removal failed or because it lies outside the data
  // directory. Going on would pair the new folder with the old database, so this stops before the
  // settings change.
  if (FileSystem::exists(db)) {
    log().warn(QStringLiteral("Unable to delete the old sync database: %1").arg(db));
    return;
  }
  s->setSyncFolderLocation(folder);
  // For the user name "u1" the account side is "/u1/Molvo/Sync".
  auto record = std::make_shared<MSync::syncdata>(QStringLiteral("/") + s->uname() + QStringLiteral("/Molvo/Sync"),
                                                  folder, s->uname(), s->appDirLocation() + QStringLiteral("/db"), db);
  const Error set = sync->setup(record);
  if (set.type() != Error::NoError)
    log().warn(QStringLiteral("Unable to set up the sync folder %1: %2").arg(folder, set.errorString()));
}
}  // namespace

void wire(transformmodel* model, std::shared_ptr<MSync::Sync> sync) {
  if (!model || !sync) return;
  // Shared by each copy of the closure, those in tray messages included. A QPointer turns null
  // when its dialog is destroyed, so a later notice with that key gets a new dialog.
  auto open = std::make_shared<QHash<QString, QPointer<SyncQuestionDialog>>>();
  // The closures can outlive the sync; a weak pointer keeps them from holding it alive, and an
  // answer that comes too late is dropped.
  std::weak_ptr<MSync::Sync> weak = sync;
  auto ask = [open, weak](const MSync::SyncNotice& notice) {
    // Widgets need a QApplication; under a plain QCoreApplication the question is not shown.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QPointer<SyncQuestionDialog>& dialog = (*open)[notice.key()];
    // The same question again only brings its dialog forward. With other roots or another count
    // the dialog shown is out of date and is replaced below.
    if (dialog && dialog->notice().roots == notice.roots && dialog->notice().count == notice.count) {
      dialog->raise();
      dialog->activateWindow();
      return;
    }
    delete dialog;
    const QString product = WhiteLabel::Get()->productDisplayName();
    dialog = new SyncQuestionDialog(notice, product, nullptr);
    QObject::connect(dialog, &SyncQuestionDialog::answered, dialog, [weak](MSync::SyncNotice n, int answer) {
      const std::shared_ptr<MSync::Sync> s = weak.lock();
      if (!s) return;
      log().info(QStringLiteral("Answered %1 with %2").arg(n.key()).arg(answer));
      // Any answer other than CarryOut passes false to the engine.
      if (n.isHeldDeletes()) {
        s->answerHeldDeletes(n.kind, answer == SyncQuestionDialog::CarryOut);
        return;
      }
      // The folder itself may be gone, so the chooser opens in its parent: "/u/Sync" starts in
      // "/u". Cancelling returns an empty string and changes nothing.
      const QString folder = QFileDialog::getExistingDirectory(
          nullptr, SyncQuestionDialog::tr("Choose the sync folder"), QFileInfo(n.path).absolutePath());
      if (!folder.isEmpty()) relink(s, QDir::cleanPath(folder));
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  };
  QObject::connect(model, &transformmodel::question, model, [ask, open](MSync::SyncNotice notice) {
    // Looked up before ask(), which adds an entry for the key as it runs.
    const bool first = !open->contains(notice.key());
    ask(notice);
    // The first time, a notification too, which brings the dialog back when clicked.
    if (first)
      Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(
          notice.kind == MSync::SyncNotice::FolderMissing ? SyncQuestionDialog::tr("The sync folder is missing")
                                                            : SyncQuestionDialog::tr("Many files were deleted"),
          SyncQuestionDialog::tr("Nothing was deleted: %1 waits for your answer.")
              .arg(WhiteLabel::Get()->productDisplayName()),
          [ask, notice] { ask(notice); }));
  });
}

bool syncFolderReady(MSync::Sync* sync, const QString& location) {
  MSync::SyncNotice missing;
  missing.kind = MSync::SyncNotice::FolderMissing;
  missing.path = location;
  MSync::SyncNotice notHere = missing;
  notHere.kind = MSync::SyncNotice::FolderNotHere;
  const MSync::SyncFolderPresence presence = MSync::sync_folder_presence(location);
  // Tells a first sync from a later one: an empty folder with no database falls through to ready,
  // while with a database it has to wait.
  const bool synced = FileSystem::exists(MWSettings::instance()->sync_database_path());
  if (presence == MSync::SyncFolderPresence::Missing) {
    log().warn(QStringLiteral("The sync folder is missing: %1. Sync waits for it").arg(location));
    // The opposite notice is withdrawn before this one is shown, so that the list does not give
    // two reasons for one folder.
    sync->withdrawNotice(notHere);
    sync->showNotice(missing);
    return false;
  }
  if (presence == MSync::SyncFolderPresence::NotHere && synced) {
    log().warn(QStringLiteral("The sync folder %1 is empty and without its state: its disk may not be connected. "
                              "Sync waits for it")
                   .arg(location));
    sync->withdrawNotice(missing);
    sync->showNotice(notHere);
    return false;
  }
  sync->withdrawNotice(missing);
  sync->withdrawNotice(notHere);
  return true;
}

}  // namespace SyncQuestions
