#include "gui/windowmanager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "common/mlogger.h"
#include "gui/dialogs/mauthpatcherrordialog.h"
#include "gui/dialogs/mwaboutwindow.h"
#include "gui/dialogs/mountpointcreatedialog.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/parserthreads.h"
#include "gui/models/mwfile.h"
#include "gui/prompt.h"
#include "server/applicationstate.h"
#include "server/customer/accountinfo.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

namespace {

MLogger::Logger windowmanagerLog() { return MLogger::logger(QStringLiteral("WMN")); }

}  // namespace

WindowManager::WindowManager(UploadModel* uploads, UploadErrorModel* uploadErrors, MountpointModel* mountpoints,
                             DownloadModel* downloads, DownloadQueueModel* downloadQueues, transformmodel* transforms,
                             QObject* parent)
    : QObject(parent),
      m_uploads(uploads),
      m_mountpoints(mountpoints),
      m_downloads(downloads),
      m_uploadErrors(uploadErrors),
      m_downloadQueues(downloadQueues),
      m_transforms(transforms) {
  qRegisterMetaType<DownloadJobDescription>("DownloadJobDescription");
  qRegisterMetaType<QList<MWFile*>>("QList<MWFile*>");
  qRegisterMetaType<std::shared_ptr<mauth::error>>("std::shared_ptr<mauth::error>");
  if (m_mountpoints)
    connect(m_mountpoints, &MountpointModel::removalsQuestion, this, &WindowManager::askAboutHeldRemovals);
  // The store may announce the change on any thread; the field is touched here only.
  connect(MWSettings::instance(), &MWSettings::syncFolderLocationChanged, this, [this](QString location) {
    if (m_main) m_main->syncFolderLocationChange(location);
  });
}

// The windows the manager made go with the process; a main window still open goes now, so that
// it never outlives the models it shows.
WindowManager::~WindowManager() {
  delete m_main.data();
  delete m_about.data();
}

QSize WindowManager::fitToScreen(QSize window, QSize screen) {
  int w = window.width();
  int h = window.height();
  while (h > screen.height()) h -= 100;
  while (w > screen.width()) w -= 100;
  return QSize(w, h);
}

void WindowManager::showTransfers(bool uploads) {
  showMainWindow();
  if (m_main) m_main->showTransfers(uploads);
}

void WindowManager::showMainWindow() {
  windowmanagerLog().trace(QStringLiteral("void WindowManager::showMainWindow()"));
  if (m_stopped) return;  // shutting down: the models are going
  if (!m_main) {
    m_main = new mwGui(m_uploads, m_uploadErrors, m_mountpoints, m_downloads, m_downloadQueues, m_transforms, nullptr);
    connect(m_main, &mwGui::paused_clicked, this, &WindowManager::paused_toggled);
    connect(m_main, &mwGui::clearDownloadsRequested, this, &WindowManager::clear_user_downloads_requested);
    connect(m_main, &mwGui::windowClosedByUser, this, &WindowManager::windowClosedByUser);
    connect(m_main, &mwGui::download_job_started, this, &WindowManager::download_job_started);
    connect(m_main, &mwGui::sync_toggled, this, &WindowManager::sync_toggled);
    connect(m_main, &mwGui::move_sync_to, this, &WindowManager::move_sync_to);
    connect(m_main, &mwGui::update_button_clicked, this, &WindowManager::update_button_clicked);
    if (auto* state = Molvo::ApplicationState::instance()) {
      connect(state, &Molvo::ApplicationState::ApplicationPaused, m_main, &mwGui::ApplicationPaused);
      connect(state, &Molvo::ApplicationState::ApplicationResumed, m_main, &mwGui::ApplicationResumed);
    }
  }

  QRect screen;
  if (m_screen)
    screen = m_screen();
  else if (QScreen* primary = QGuiApplication::primaryScreen())
    screen = primary->geometry();
  if (screen.isValid()) {
    const QSize fitted = fitToScreen(m_main->size(), screen.size());
    if (fitted != m_main->size()) m_main->resize(fitted);
  }

  if (m_main->windowState() == Qt::WindowMinimized)
    m_main->setWindowState((m_main->windowState() & ~(Qt::WindowMinimized | Qt::WindowActive)) | Qt::WindowActive);
  m_main->show();
  m_main->raise();
  m_main->activateWindow();
  m_main->check_if_show_dialogs();
  QPointer<mwGui> main = m_main;
  if (!m_exceptionTitle.isEmpty()) m_main->setException(m_exceptionTitle, m_exceptionText);
  // The exception's modal message may have run the event loop, and the window gone with it.
  if (!main) return;

  if (!MWSettings::instance()->hasSetupCompleted()) return;
  emit please_push_intercom();
  // The customer-information service runs its waiting functions on its own thread: the work is
  // posted back here, and finds the window that is open then, if any.
  QPointer<WindowManager> self(this);
  auto work = [self] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [self] { if (self) self->showEmail(); }, Qt::QueuedConnection);
  };
  if (m_whenReady)
    m_whenReady(work);
  else
    accountinfo::do_when_ready(work);
}

MAuthPatchErrorDialog* WindowManager::patchErrorDialog() const { return m_patchDialog.data(); }

void WindowManager::showEmail() {
  if (m_main) m_main->setEmail(accountinfo::email());
}

void WindowManager::dropMainWindow() {
  if (!m_main) return;
  if (!m_main->isHidden()) m_main->hide();
  m_main->deleteLater();
  m_main = nullptr;
}

void WindowManager::windowClosedByUser() { dropMainWindow(); }

void WindowManager::stop() {
  m_stopped = true;
  dropMainWindow();
  if (m_about) m_about->hide();
  // A listing or a search still under way for a window that is gone ends with it.
  if (!ParserThreads::joinAll(2000)) windowmanagerLog().warn(QStringLiteral("A parser thread did not end in time"));
}

void WindowManager::setException(QString title, QString text) {
  m_exceptionTitle = std::move(title);
  m_exceptionText = std::move(text);
}

void WindowManager::setPauseButtonEnabled(bool enabled, QString text) {
  if (m_main) m_main->setPauseButtonEnabled(enabled, text);
}

void WindowManager::sync_move_result(Error error) {
  if (m_main) m_main->sync_move_result(error);
}

void WindowManager::sync_toggle_result(Error error) {
  if (m_main) m_main->sync_toggle_result(error);
}

void WindowManager::setVersionInfo(ClientVersion version) {
  m_version = version;
  if (m_about) m_about->updateVersionInfo(version);
}

// Made once, then kept: a second request raises the same window with the newest version.
void WindowManager::showAbout(ClientVersion version, std::function<void()> updateFn) {
  if (m_stopped) return;
  m_version = version;
  if (!m_about) m_about = new MWAboutWindow;
  m_about->setVersionInfo(version, std::move(updateFn));
  m_about->show();
  m_about->raise();
  m_about->activateWindow();
}

MWAboutWindow* WindowManager::aboutWindow() const { return m_about; }

void WindowManager::mountpoint_new_name(QString path, QString defaultname, QString reason,
                                        std::function<void(QString, QString)> fn) {
  auto* dialog = new MountpointCreateDialog(path, defaultname, reason, fn, nullptr);
  dialog->show();
}

// Asked without waiting: the backup keeps everything until the answer comes, and a box left
// open is asked again at the next start.
void WindowManager::askAboutHeldRemovals(Mountpoint mp, int files, QString text) {
  Prompt::Box box;
  box.name = QStringLiteral("held-removals");
  box.icon = QMessageBox::Warning;
  box.title = tr("Backup folder emptied");
  box.text = tr("%1 files are gone from the backup folder \"%2\".").arg(files).arg(mp.name);
  box.informativeText = text + QStringLiteral("\n\n") +
                        tr("Keep the backup: the files stay in your backup, where you can restore them.\n"
                           "Let it follow: the files are removed from your backup as well.");
  box.textFormat = Qt::PlainText;
  box.buttons = {{tr("Keep the backup"), QMessageBox::RejectRole}, {tr("Let it follow"), QMessageBox::DestructiveRole}};
  box.defaultButton = 0;
  QPointer<MountpointModel> model = m_mountpoints;
  const int id = mp.id;
  Prompt::open(box, [model, id](int chosen) {
    // Closed without a choice: nothing is decided, the backup keeps waiting.
    if (model && chosen >= 0) model->answerHeldRemovals(id, chosen == 1);
  });
}

void WindowManager::mauth_patch_error(std::shared_ptr<mauth::error> error) {
  if (!error) return;
  if (m_patchDialog) {
    m_patchDialog->update(error);
    return;
  }
  if (error->success()) return;
  m_patchDialog = new MAuthPatchErrorDialog(error, nullptr);
  m_patchDialog->show();
  MAuthPatchErrorDialog* dialog = m_patchDialog;
  connect(
      dialog, &MAuthPatchErrorDialog::patch_over, dialog,
      [this, dialog] {
        dialog->deleteLater();
        if (m_patchDialog == dialog) m_patchDialog = nullptr;
      },
      Qt::DirectConnection);
}
