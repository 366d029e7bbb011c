// The backup page: the backup folders, their menu, adding, removing and opening them.

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "gui/dialogs/mexcludewidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "gui/widgets/mwfolderdelegate.h"
#include "gui/widgets/mwfolderview.h"
#include "lib/shell-ext/notify.h"
#include "settings/whitelabel.h"

namespace {

// Links the folder list view to the mount point model and turns clicks, menu choices and drops
// into calls on that model. setupFolderPage does the wiring once; after that the slots look up the
// selected or clicked item and act on it. Work that may finish later, such as a menu choice or an
// answered question, carries a folder id instead of a row, and folderRow turns the id back into an
// index at the moment of use. Both ways of removing a folder meet in confirmRemoveFolders, and
// both ways of editing exclusions meet in launchExcludeGuiAtPath.
MLogger::Logger mwguifoldersLog() { return MLogger::logger(QStringLiteral("GUI")); }

// Tells openFolderMenuAction which entry was chosen. The enum is local to this file, so that
// method takes a plain int. Deleting has no value here because its action goes straight to
// confirmRemoveFolders.
enum FolderAction { Scan, Exclude, Suspend, ShowErrors };

}  // namespace

// Runs before the other folder slots can be useful: it gives the view its model and delegate and
// creates the actions that the context menu reuses. The connections to the model need it to exist,
// so they are skipped when it is null.
void mwGui::setupFolderPage() {
  if (mMountpointModel) {
    connect(mMountpointModel, &MountpointModel::add_error, this, &mwGui::add_error);
    connect(mUi->folderView, &mwFolderView::pathDropped, mMountpointModel, &MountpointModel::drop);
  }
  mConnections << connect(mUi->folderView, &mwFolderView::write_locked, this, [] {
    Prompt::Box box;
    box.name = QStringLiteral("write-locked");
    box.icon = QMessageBox::Warning;
    box.text = QCoreApplication::translate("mwGui", "Cannot add folder to backup");
    box.informativeText = QCoreApplication::translate("mwGui", "Your account has been write locked");
    Prompt::open(box, nullptr);
  });
  // A view does not take ownership of its delegate, and this one has no parent, so it must stay
  // alive for as long as the view uses it.
  mFolderDelegate = new mwFolderDelegate(mMountpointModel, nullptr);
  mFolderDelegate->view = mUi->folderView;
  // Has to come before selectionModel() is read below: setModel gives the view a new selection
  // model, and a connection made to an earlier one would miss the user's selections.
  mUi->folderView->setModel(mMountpointModel);
  mUi->folderView->setItemDelegate(mFolderDelegate);
  connect(mUi->folderView, &mwFolderView::doubleClickedManually, this, &mwGui::folderView_doubleClicked);

  mSuspendAction = new QAction(this);
  mScanAction = new QAction(this);
  mExcludeAction = new QAction(this);
  mDeleteAction = new QAction(this);
  // The one action with a fixed text. The others are named after the folder each time the menu
  // opens.
  mShowErrorsAction = new QAction(tr("Show errors"), this);
  mConnections << connect(mScanAction, &QAction::triggered, this, [this] { openFolderMenuAction(Scan); });
  mConnections << connect(mExcludeAction, &QAction::triggered, this, [this] { openFolderMenuAction(Exclude); });
  mConnections << connect(mSuspendAction, &QAction::triggered, this, [this] { openFolderMenuAction(Suspend); });
  mConnections << connect(mShowErrorsAction, &QAction::triggered, this, [this] { openFolderMenuAction(ShowErrors); });
  // mContextFolder is read when the action fires, not when this connection is made, so it names
  // the folder of the latest menu.
  mConnections << connect(mDeleteAction, &QAction::triggered, this, [this] { confirmRemoveFolders({mContextFolder}); });

  // Both buttons start disabled and are enabled by folderListSelectionChanged at the first change
  // of selection.
  mUi->pushButton_2->setEnabled(false);
  mUi->pushButton_3->setEnabled(false);
  if (QItemSelectionModel* s = mUi->folderView->selectionModel())
    mFolderSelection = connect(s, &QItemSelectionModel::selectionChanged, this, &mwGui::folderListSelectionChanged);
}

void mwGui::on_addFolderButtpn_clicked() {
  const QString path = QFileDialog::getExistingDirectory(this, tr("Choose a folder to backup"),
                                                         QDir(QDir::homePath()).absolutePath(),
                                                         QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  // A cancelled dialog returns an empty path. The folder is also checked for existence before it
  // takes the same drop() route as one dragged onto the view.
  if (path.isEmpty() || !FileSystem::exists(path) || !mMountpointModel) return;
  mMountpointModel->drop(QDir(path).absolutePath());
}

// Collects ids, not indexes, because the question that follows may stay open while the model
// changes. The empty check is needed since the button stays enabled after the selection is
// cleared.
void mwGui::on_pushButton_2_clicked() {
  QItemSelectionModel* s = mUi->folderView->selectionModel();
  if (!s || s->selectedIndexes().isEmpty() || !mMountpointModel) return;
  QList<int> chosen;
  for (const QModelIndex& i : s->selectedIndexes())
    if (const Mountpoint* mp = mMountpointModel->itemForIndex(i)) chosen << mp->id;
  confirmRemoveFolders(chosen);
}

// Linear search for the row that now holds this id. With ids 4, 7 and 9 in rows 0 to 2,
// folderRow(7) gives row 1. A negative id, a missing model or a folder that is gone gives an
// invalid index, which callers must test.
QModelIndex mwGui::folderRow(int id) const {
  if (!mMountpointModel || id < 0) return {};
  for (int r = 0; r < mMountpointModel->rowCount(); ++r) {
    const QModelIndex i = mMountpointModel->index(r);
    if (const Mountpoint* mp = mMountpointModel->itemForIndex(i); mp && mp->id == id) return i;
  }
  return {};
}

// The one question before folders leave the backup, from the menu and from the button alike.
void mwGui::confirmRemoveFolders(QList<int> chosen) {
  Prompt::Box box;
  box.name = QStringLiteral("remove-backup-folder");
  box.parent = this;
  box.icon = QMessageBox::Question;
  box.title = WhiteLabel::Get()->windowTitle();
  box.text = tr("Do you really want to remove this folder from backup?");
  box.informativeText = tr("\nAny files that have already been uploaded from this folder will be put in the Trash can on "
                           "our servers. You can permanently delete them by logging on to %1")
                            .arg(WhiteLabel::Get()->productDisplayName());
  box.buttons = {Prompt::Button{QString(), QMessageBox::AcceptRole, QMessageBox::Ok},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  // The window may be destroyed before the answer comes; the QPointer then reads as null and the
  // callback stops.
  QPointer<mwGui> self(this);
  Prompt::open(box, [self, chosen](int choice) {
    // Only choice 0 removes anything. The model is tested again because time has passed since the
    // question was opened.
    if (!self || choice != 0 || !self->mMountpointModel) return;
    // By id: the folders' rows may have moved while the question was open.
    for (int id : chosen)
      if (const QModelIndex row = self->folderRow(id); row.isValid()) self->mMountpointModel->deleteClicked(row);
  });
}

// Works on one folder only: with several selected, the first index in the selection is used.
void mwGui::on_pushButton_3_clicked() {
  QItemSelectionModel* s = mUi->folderView->selectionModel();
  if (!s || s->selectedIndexes().isEmpty() || !mMountpointModel) return;
  if (const Mountpoint* mp = mMountpointModel->itemForIndex(s->selectedIndexes().first())) launchExcludeGuiAtPath(mp->path);
}

// A new top-level window per request; it reads and changes the exclusions through the model and
// deletes itself when closed.
void mwGui::launchExcludeGuiAtPath(QString path) {
  // Emitted ahead of the model check, so listeners are told of the request even when no window can
  // be opened.
  emit openExcludeWindowAtPath(path);
  if (!mMountpointModel) return;
  auto* window = new MExcludeWidget(path, mMountpointModel, nullptr);
  window->show();
  window->raise();
}

// Rebuilds the one shared menu for the folder under the pointer. Its entries depend on the
// folder's state, and a click on empty space shows nothing.
void mwGui::on_folderView_customContextMenuRequested(QPoint pos) {
  const QModelIndex index = mUi->folderView->indexAt(pos);
  if (!index.isValid() || !mMountpointModel) return;
  const Mountpoint* mp = mMountpointModel->itemForIndex(index);
  if (!mp) {
    mwguifoldersLog().trace(QStringLiteral("No such item at %1").arg(index.row()));
    return;
  }
  // Must be set before the menu runs, since the actions find their folder through this id.
  mContextFolder = mp->id;
  // In these three states the folder gets no menu at all, so none of the actions can be started
  // from here.
  if (mp->status == Mountpoint::Added || mp->status == Mountpoint::AddingRemotely || mp->status == Mountpoint::Deleting) {
    mwguifoldersLog().trace(QStringLiteral("Cannot show menu for state %1").arg(Mountpoint::toString(mp->status)));
    return;
  }
  if (!mFolderMenu) mFolderMenu = new QMenu(QString(), mUi->folderView);
  // clear() deletes only actions that the menu itself owns. These belong to the window, so they
  // survive and can be added again.
  mFolderMenu->clear();
  if (!mp->suspended) {
    // A suspended folder offers neither scan nor exclude. For one waiting on the schedule, scan is
    // listed but greyed out.
    mScanAction->setEnabled(mp->status != Mountpoint::ScheduleWaiting);
    mFolderMenu->addAction(mScanAction);
    mFolderMenu->addAction(mExcludeAction);
  }
  mFolderMenu->addAction(mDeleteAction);
  mFolderMenu->addAction(mSuspendAction);
  // Looked up with constFind because the folder may have no entry for upload errors; the end check
  // must precede the read of files.
  const auto errors = mp->count.counts.constFind(MountpointCount::UploadError);
  if (errors != mp->count.counts.constEnd() && errors->files > 0) {
    mFolderMenu->addSeparator();
    mFolderMenu->addAction(mShowErrorsAction);
  }
  // Names are the user's own: "&" is shown, not taken as a shortcut.
  QString name = mp->name;
  // A folder called "R&D" becomes "R&&D" in the action text and is displayed as "R&D".
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  mScanAction->setText(tr("Scan '%1'").arg(name));
  mExcludeAction->setText(tr("Exclude subfolders in '%1'").arg(name));
  mDeleteAction->setText(tr("Delete '%1'").arg(name));
  mSuspendAction->setText(mp->suspended ? tr("Resume backup of '%1'").arg(name) : tr("Suspend backup of '%1'").arg(name));
  // The position is relative to the viewport, not to the view's frame, so the viewport does the
  // mapping. exec() blocks until the menu closes.
  mFolderMenu->exec(mUi->folderView->viewport()->mapToGlobal(pos));
}

// Carries out a menu entry for the folder in mContextFolder. If that folder has left the model
// since the menu opened, folderRow finds no row and nothing happens.
void mwGui::openFolderMenuAction(int which) {
  // The folder the menu was opened on, not whatever is current now, wherever its row is now.
  const QModelIndex index = folderRow(mContextFolder);
  if (!index.isValid() || !mMountpointModel) return;
  switch (which) {
    case Scan:
      mMountpointModel->scanRequested(index);
      break;
    case Exclude:
      if (const Mountpoint* mp = mMountpointModel->itemForIndex(index)) launchExcludeGuiAtPath(mp->path);
      break;
    case Suspend: {
      // The same call serves both the "Suspend" and the "Resume" text of the action. A failure is
      // only logged; no prompt is shown.
      const Error e = mMountpointModel->pauseMountpoint(index);
      if (e.type() != Error::NoError) mwguifoldersLog().warn(QStringLiteral("Unable to pause mountpoint: %1").arg(e.errorString()));
      break;
    }
    case ShowErrors:
      if (const Mountpoint* mp = mMountpointModel->itemForIndex(index)) {
        mwguifoldersLog().trace(QStringLiteral("Showing error widget for %1").arg(mp->path));
        auto* errors = new UploadErrorWidget(mp->id, mUploadErrorModel, nullptr);
        // The widget has no parent to delete it, so its own closed signal must. deleteLater waits
        // until the signal has been fully handled.
        connect(errors, &UploadErrorWidget::closed, errors, &QObject::deleteLater);
        errors->show();
      }
      break;
  }
}

// Reached through the model's signal of the same name. No callback is passed, as nothing depends
// on the answer.
void mwGui::add_error(Error err) {
  Prompt::Box box;
  box.name = QStringLiteral("add-backup-folder-failed");
  box.parent = this;
  box.icon = QMessageBox::Critical;
  box.title = WhiteLabel::Get()->windowTitle();
  box.text = tr("%1 encountered an error while trying to add the folder to backup").arg(WhiteLabel::Get()->productDisplayName());
  box.informativeText = err.errorString();
  // The error string may contain characters such as "<" that rich text would take for markup.
  box.textFormat = Qt::PlainText;
  box.buttons = {Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Close}};
  Prompt::open(box, nullptr);
}

// Opens the current item, which may differ from the set of selected ones, in the desktop's file
// manager. With no current folder there is no item, and the method returns.
void mwGui::folderView_doubleClicked() {
  QItemSelectionModel* s = mUi->folderView->selectionModel();
  if (!s || !mMountpointModel) return;
  const Mountpoint* mp = mMountpointModel->itemForIndex(s->currentIndex());
  if (!mp) return;
  // A path may hold "#", "?" or "%": it is a file path, never parsed as an address.
  const QUrl url = QUrl::fromLocalFile(mp->path);
  QDesktopServices::openUrl(url);
  shellext::notify(mp->path);
  mwguifoldersLog().trace(QStringLiteral("Opening '%1'").arg(url.toString()));
}

// Does nothing on purpose of the wiring above: opening hangs on doubleClickedManually, and opening
// here too could open a folder twice.
void mwGui::on_folderView_doubleClicked(QModelIndex) {}

// Runs once. The first change enables both buttons and then drops its own connection, so they are
// not disabled again when the selection empties; their click handlers check for that.
void mwGui::folderListSelectionChanged(QItemSelection, QItemSelection) {
  if (!mUi->pushButton_3->isEnabled()) mUi->pushButton_3->setEnabled(true);
  if (!mUi->pushButton_2->isEnabled()) mUi->pushButton_2->setEnabled(true);
  disconnect(mFolderSelection);
}
