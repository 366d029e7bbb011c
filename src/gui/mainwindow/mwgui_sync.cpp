// The sync tab: the single sync folder switched on and off, set up the first time, and moved.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QtConcurrent>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/molvohelpers.h"
#include "common/util.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"

namespace {

MLogger::Logger mwguisyncLog() { return MLogger::logger(QStringLiteral("GUI")); }

// Plain text, because the message may be an error string, and characters such as < in it must not
// be read as markup. No answer is waited for.
void box(const char* name, QMessageBox::Icon icon, const QString& text, const QString& informative) {
  Prompt::Box b;
  b.name = QString::fromLatin1(name);
  b.icon = icon;
  b.text = text;
  b.informativeText = informative;
  b.textFormat = Qt::PlainText;
  Prompt::open(b, nullptr);
}

}  // namespace

// Where a sync folder may not go: inside or onto a backup folder, or into the program's own
// folder. An empty answer when the place is fine.
static QString refusal(MountpointModel* folders, const QString& place, QString* title, QMessageBox::Icon* icon) {
  // Without a model there are no backup folders to compare with. Both paths are cleaned before the
  // comparison, so "/data/docs/" and "/data/docs" count as the same place.
  if (folders)
    for (const Mountpoint& mp : folders->mountpoints())
      if (Util::is_part_of_path(mp.path, place) || QDir::cleanPath(mp.path) == QDir::cleanPath(place)) {
        *title = QCoreApplication::translate("mwGui", "Invalid location");
        *icon = QMessageBox::Warning;
        return QCoreApplication::translate("mwGui", "The sync folder cannot be placed within a backup folder");
      }
  // applicationDirPath() is the folder that holds the running executable.
  if (Util::is_part_of_path(QCoreApplication::applicationDirPath(), place)) {
    *title = QCoreApplication::translate("mwGui", "Invalid sync folder");
    *icon = QMessageBox::Critical;
    return QCoreApplication::translate("mwGui", "The sync folder cannot be placed in the installation directory");
  }
  // title and icon are written only on a refusal, so callers must test the returned text and not
  // the title.
  return QString();
}

// The click has already flipped the box, so checked is the state asked for. If sync is set up, the
// request goes out as sync_toggled and sync_toggle_result() takes the answer. Otherwise a folder
// is chosen and checked, the set-up runs on the pool, and syncSetUp() finishes the work.
void mwGui::on_syncToggleCheckbox_clicked() {
  MWSettings* s = MWSettings::instance();
  const bool checked = mUi->syncToggleCheckbox->isChecked();
  mwguisyncLog().trace(QStringLiteral("void mwGui::on_syncToggleCheckbox_clicked()"));
  mwguisyncLog().trace(QStringLiteral("Checked: %1").arg(checked ? "True" : "False"));
  if (s->sync_is_setup()) {
    if (checked) {
      mwguisyncLog().debug(QStringLiteral("Starting/Resuming sync"));
    } else {
      // Nothing is running that could be paused. This leaves before the controls are locked, as
      // without a request no answer would unlock them.
      if (!s->sync_is_started()) return;
      mwguisyncLog().debug(QStringLiteral("Pausing sync"));
    }
    // Locked until sync_toggle_result(), so a second request can't overtake the first.
    mUi->syncToggleCheckbox->setEnabled(false);
    mUi->ChangeSyncFolderSelectLocationButton->setEnabled(false);
    emit sync_toggled(checked);
    return;
  }
  const QString chosen = QFileDialog::getExistingDirectory(
      this, tr("Choose where to put the syncronization folder"), QDir::homePath(), QFileDialog::ShowDirsOnly);
  // A cancelled dialog gives an empty string. The click ticked the box, so it has to be unticked
  // by hand.
  if (chosen.isEmpty() || !FileSystem::exists(chosen)) {
    mUi->syncToggleCheckbox->setChecked(false);
    return;
  }
  const QString parent = QDir::cleanPath(chosen);
  // The sync folder is made inside the chosen one: "/data" with a folder name of "Sync" gives
  // "/data/Sync". Choosing the location already in the settings uses it as it is, which avoids
  // "/data/Sync/Sync".
  const QString local = parent == QDir::cleanPath(s->SyncFolderLocation())
                            ? parent
                            : parent + QLatin1Char('/') + WhiteLabel::Get()->syncFolderName();
  // The first set-up keeps to the places a move may go to.
  QString title;
  QMessageBox::Icon icon = QMessageBox::Warning;
  const QString why = refusal(mMountpointModel, local, &title, &icon);
  if (!why.isEmpty()) {
    mUi->syncToggleCheckbox->setChecked(false);
    box("sync-location-refused", icon, title, why);
    return;
  }
  // Shared, because the task on the pool still needs the data after this function has returned.
  auto data = std::make_shared<MSync::syncdata>(QStringLiteral("/") + s->uname() + QStringLiteral("/Molvo/Sync"), local,
                                                s->uname(), s->appDirLocation() + QStringLiteral("/db"),
                                                s->sync_database_path());
  mwguisyncLog().debug(QStringLiteral("Setting up sync in %1").arg(local));
  // The set-up makes the folder, the database and the state file: on the pool, the box held
  // until it is done.
  mUi->syncToggleCheckbox->setEnabled(false);
  auto* watcher = new QFutureWatcher<Error>(this);
  // Connected before setFuture(), so that even a task that ends at once is not missed. With this
  // window as the context, the lambda does not run once the window is gone.
  connect(watcher, &QFutureWatcher<Error>::finished, this, [this, watcher, local] {
    // deleteLater() waits for the event loop, so the result can still be read on the next line.
    // Deleting directly would destroy the watcher inside its own signal.
    watcher->deleteLater();
    syncSetUp(watcher->result(), local);
  });
  watcher->setFuture(QtConcurrent::run([data] { return MSync::SyncSetup().start(data); }));
}

// The second half of the first set-up, back on the window's thread. A failure leaves the settings
// untouched, so the next tick of the box starts over with the folder dialog.
void mwGui::syncSetUp(const Error& err, const QString& local) {
  MWSettings* s = MWSettings::instance();
  mUi->syncToggleCheckbox->setEnabled(true);
  if (err.type() != Error::NoError) {
    mwguisyncLog().error(QStringLiteral("Unable to setup sync: %1").arg(err.errorString()));
    // The box says what happened and shows the state as it stands: not set up.
    mUi->syncToggleCheckbox->setChecked(false);
    box("sync-setup-failed", QMessageBox::Warning, tr("Unable to perform action"), err.errorString());
    return;
  }
  mwguisyncLog().debug(QStringLiteral("Set up sync in %1").arg(local));
  // All three are written before sync_toggled goes out, so whoever receives it finds the location
  // and both flags in place.
  s->setSyncFolderLocation(local);
  s->set_sync_is_setup(true);
  s->set_sync_is_started(true);
  mUi->SyncFolderLocationLineedit->setText(local);
  mUi->ChangeSyncFolderSelectLocationButton->setEnabled(true);
  mUi->SyncFolderLocationLineedit->setEnabled(true);
  emit sync_toggled(true);
}

// The answer to sync_toggled. It unlocks what the toggle handler locked and lets the location
// controls follow the box.
void mwGui::sync_toggle_result(Error error) {
  mwguisyncLog().trace(QStringLiteral("%1 %2").arg(QStringLiteral("void mwGui::sync_toggle_result(Error)"), error.errorString()));
  if (error.type() != Error::NoError) {
    // The box shows what the client does now, not what the user asked for.
    MWSettings* s = MWSettings::instance();
    // setChecked() does not emit clicked, so putting the box right does not send another request.
    mUi->syncToggleCheckbox->setChecked(s->sync_is_setup() && s->sync_is_started());
  }
  mUi->syncToggleCheckbox->setEnabled(true);
  // Read after the correction above, so a failed start leaves the location controls disabled.
  const bool on = mUi->syncToggleCheckbox->isChecked();
  mUi->ChangeSyncFolderSelectLocationButton->setEnabled(on);
  mUi->SyncFolderLocationLineedit->setEnabled(on);
  if (error.type() != Error::NoError) {
    mwguisyncLog().warn(QStringLiteral("Unable to perform sync_toggle: %1").arg(error.errorString()));
    box("sync-toggle-failed", QMessageBox::NoIcon, tr("Unable to perform action"), error.errorString());
  }
}

// Before the first set-up the choice is merely shown in the field. Afterwards it is checked and
// sent out as move_sync_to, and sync_move_result() takes the answer. Unlike in the first set-up,
// the chosen folder is itself the target and no folder name is added.
void mwGui::on_ChangeSyncFolderSelectLocationButton_clicked() {
  mwguisyncLog().trace(QStringLiteral("void mwGui::on_ChangeSyncFolderSelectLocationButton_clicked()"));
  QString answer = QFileDialog::getExistingDirectory(
      this, tr("Choose where to put the syncronization folder"), QDir::homePath(), QFileDialog::ShowDirsOnly);
  if (answer.isEmpty() || !FileSystem::exists(answer)) return;
  if (!MWSettings::instance()->sync_is_setup()) {
    mUi->SyncFolderLocationLineedit->setText(answer);
    return;
  }
  // A backslash is a character of a name here; only doubled separators go.
  answer = QDir::cleanPath(answer);
  QString title;
  QMessageBox::Icon icon = QMessageBox::Warning;
  const QString why = refusal(mMountpointModel, answer, &title, &icon);
  if (!why.isEmpty()) {
    box("sync-location-refused", icon, title, why);
    return;
  }
  // Cuts off the last part: "/mnt/disk/Sync" gives "/mnt/disk". For "/Sync" nothing is left, and
  // the root is asked about instead.
  const QString parent = answer.section(QLatin1Char('/'), 0, -2);
  if (!Molvo::is_internal_drive(parent.isEmpty() ? QStringLiteral("/") : parent)) {
    box("sync-location-refused", QMessageBox::Warning, tr("Invalid location"), tr("The sync folder must be on a internal drive"));
    return;
  }
  // Both controls stay locked until sync_move_result(), so sync can't be toggled during a move.
  mUi->ChangeSyncFolderSelectLocationButton->setEnabled(false);
  mUi->syncToggleCheckbox->setEnabled(false);
  emit move_sync_to(answer);
}

// On success the field takes the location from the settings, so they must hold the new one before
// this is called. Both outcomes unlock the controls.
void mwGui::sync_move_result(Error error) {
  if (error.type() != Error::NoError) {
    Prompt::Box b;
    b.name = QStringLiteral("sync-move-failed");
    b.icon = QMessageBox::Warning;
    b.text = tr("Unable to move the sync folder");
    b.informativeText = error.errorString();
    b.textFormat = Qt::PlainText;
    QPointer<mwGui> self(this);
    // Sync is asked to run again once the message has been answered. The window may be gone by
    // then, hence the guarded pointer.
    Prompt::open(b, [self](int) {
      if (self) emit self->sync_toggled(true);
    });
  } else {
    mUi->SyncFolderLocationLineedit->setText(MWSettings::instance()->SyncFolderLocation());
  }
  mUi->ChangeSyncFolderSelectLocationButton->setEnabled(true);
  mUi->syncToggleCheckbox->setEnabled(true);
}

// Display only; the setting is not written here.
void mwGui::syncFolderLocationChange(QString path) { mUi->SyncFolderLocationLineedit->setText(path); }
