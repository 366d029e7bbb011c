#include "gui/windowmanager.h"

#include <QGuiApplication>
#include <QScreen>

#include "gui/dialogs/mwaboutwindow.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/prompt.h"
#include "server/applicationstate.h"
#include "settings/whitelabel.h"

WindowManager::WindowManager(UploadModel* uploads, UploadErrorModel* uploadErrors, MountpointModel* mountpoints,
                             DownloadModel* downloads, DownloadQueueModel* downloadQueues, transformmodel* transforms,
                             QObject* parent)
    : QObject(parent),
      m_uploads(uploads),
      m_uploadErrors(uploadErrors),
      m_mountpoints(mountpoints),
      m_downloads(downloads),
      m_downloadQueues(downloadQueues),
      m_transforms(transforms) {
  qRegisterMetaType<DownloadJobDescription>("DownloadJobDescription");
}

WindowManager::~WindowManager() {
  delete m_main.data();
  delete m_about.data();
}

void WindowManager::showMainWindow() {
  if (m_stopped) return;
  if (!m_main) {
    m_main = new mwGui(m_uploads, m_uploadErrors, m_mountpoints, m_downloads, m_downloadQueues, m_transforms);
    connect(m_main, &mwGui::paused_clicked, this, &WindowManager::paused_toggled);
    connect(m_main, &mwGui::sync_toggled, this, &WindowManager::sync_toggled);
    connect(m_main, &mwGui::move_sync_to, this, &WindowManager::move_sync_to);
    connect(m_main, &mwGui::download_job_started, this, &WindowManager::download_job_started);
    connect(m_main, &mwGui::update_button_clicked, this, &WindowManager::update_button_clicked);
    connect(m_main, &mwGui::clearDownloadsRequested, this, &WindowManager::clearDownloadsRequested);
    // The window lives only while it is open: closed by the user, it goes, and the next request
    // builds a new one from the store, the models and the application state.
    connect(m_main, &mwGui::windowClosedByUser, this, [this] {
      if (!m_main) return;
      m_main->hide();
      m_main->deleteLater();
      m_main = nullptr;
    });
    if (auto* state = Molvo::ApplicationState::instance()) {
      connect(state, &Molvo::ApplicationState::ApplicationPaused, m_main, &mwGui::ApplicationPaused);
      connect(state, &Molvo::ApplicationState::ApplicationResumed, m_main, &mwGui::ApplicationResumed);
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      m_main->resize(qMin(900, area.width()), qMin(640, area.height()));
    }
  }
  if (!m_exceptionTitle.isEmpty()) m_main->setException(m_exceptionTitle, m_exceptionText);
  m_main->show();
  m_main->raise();
  m_main->activateWindow();
  m_main->check_if_show_dialogs();
  emit please_push_intercom();
}

void WindowManager::setException(QString title, QString text) {
  m_exceptionTitle = std::move(title);
  m_exceptionText = std::move(text);
}

void WindowManager::setPauseButtonEnabled(bool enabled, QString text) {
  if (!m_main || m_main->pauseButtonEnabled() == enabled) return;
  m_main->setPauseButtonEnabled(enabled, text);
}

void WindowManager::setVersionInfo(ClientVersion version) {
  m_version = version;
  if (m_about) m_about->updateVersionInfo(version);
}

void WindowManager::showAbout(ClientVersion version, std::function<void()> updateFn) {
  if (m_stopped) return;
  if (!m_about) m_about = new MWAboutWindow;
  m_about->setVersionInfo(version, std::move(updateFn));
  m_about->show();
  m_about->raise();
  m_about->activateWindow();
}

void WindowManager::mountpoint_new_name(QString path, QString defaultname, QString reason,
                                        std::function<void(QString, QString)> answer) {
  Prompt::Box box;
  box.name = QStringLiteral("backup-folder-name");
  box.icon = QMessageBox::Question;
  box.title = tr("Backup folder name");
  box.text = tr("The folder %1 needs another name in your backup.").arg(path);
  box.informativeText = reason.isEmpty() ? tr("Use \"%1\"?").arg(defaultname) : tr("%1\nUse \"%2\"?").arg(reason, defaultname);
  box.buttons = {Prompt::Button{tr("Use \"%1\"").arg(defaultname), QMessageBox::AcceptRole},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  Prompt::open(box, [path, defaultname, answer](int choice) {
    if (answer) answer(path, choice == 0 ? defaultname : QString());
  });
}

void WindowManager::sync_toggle_result(Error error) {
  if (m_main) m_main->sync_toggle_result(error);
}

void WindowManager::sync_move_result(Error error) {
  if (m_main) m_main->sync_move_result(error);
}

void WindowManager::stop() {
  m_stopped = true;
  if (m_main) m_main->close();
  if (m_about) m_about->hide();
}

MWAboutWindow* WindowManager::aboutWindow() const { return m_about; }
