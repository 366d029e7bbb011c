/*
 * Condenses what sync, backup, transfers, connection and account report into one shown state, and
 * presents it in the tray icon, its tooltip and its menu. Setters store a fact and call refresh(),
 * directly or through a short timer for frequent updates; refresh() takes the winning state from
 * shownState() and words the texts. Menu clicks leave as signals, open a problem window or pass a
 * link to the request handler. Without a widget application there is no icon or menu, but state
 * and texts are still kept. Tray owns the single instance behind a mutex.
 */
#include "gui/tray/mwsystemtray.h"

#include "common/util.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMutex>
#include <QMutexLocker>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "common/mlogger.h"
#include "common/shellutil.h"
#include "gui/dialogs/transformerrorwidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/tray/requesthandler.h"
#include "gui/tray/trayicon.h"
#include "gui/widgets/custommenu.h"
#include "gui/widgets/onscreen.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "sync/transforms/transformmodel.h"

namespace {

MLogger::Logger mwsystemtrayLog() { return MLogger::logger(QStringLiteral("TRAY")); }

// Widgets, pixmaps and the tray itself need a widget application; a console host (some tests,
// an unattended run) gets the state without them.
bool widgetsAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Started, Starting, Stopping and Stopped carry no badge; the tooltip and the status line alone
// tell them apart.
TrayIcon::Badge badgeOf(int state) {
  switch (state) {
    case MWSystemTray::Working: return TrayIcon::Badge::Working;
    case MWSystemTray::Paused:
    case MWSystemTray::Pausing: return TrayIcon::Badge::Paused;
    case MWSystemTray::Offline: return TrayIcon::Badge::Offline;
    case MWSystemTray::Exception: return TrayIcon::Badge::Attention;
    default: return TrayIcon::Badge::None;
  }
}

// A text of the service or the brand shown as a menu entry: "&" is not a shortcut mark.
QString menuText(const QString& text) {
  QString t = text;
  // Qt draws "&&" as one ampersand, so "Save & Share" is passed on as "Save && Share" and appears
  // as written.
  t.replace(QLatin1Char('&'), QLatin1String("&&"));
  return t;
}

QString stateText(int state) {
  switch (state) {
    case MWSystemTray::Started: return MWSystemTray::tr("Up to date");
    case MWSystemTray::Working: return MWSystemTray::tr("Working");
    case MWSystemTray::Paused: return MWSystemTray::tr("Paused");
    case MWSystemTray::Pausing: return MWSystemTray::tr("Pausing");
    case MWSystemTray::Offline: return MWSystemTray::tr("Offline");
    case MWSystemTray::Stopping: return MWSystemTray::tr("Stopping");
    case MWSystemTray::Stopped: return MWSystemTray::tr("Stopped");
    case MWSystemTray::Exception: return MWSystemTray::tr("Needs attention");
    default: return MWSystemTray::tr("Starting");
  }
}

QMutex g_lock;
// Guarded, so it turns null by itself should the tray be destroyed by another way than
// Tray::stop().
QPointer<MWSystemTray> g_tray;

}  // namespace

MWSystemTray::MWSystemTray(QObject* parent) : QObject(parent), m_handler(new MTray::RequestHandler(this)) {
  qRegisterMetaType<Molvo::TrayMessage>("Molvo::TrayMessage");
  // Created before anything that can call refresh(), which stops this timer without a null check.
  m_refreshTimer = new QTimer(this);
  m_refreshTimer->setSingleShot(true);
  m_refreshTimer->setInterval(100);
  connect(m_refreshTimer, &QTimer::timeout, this, &MWSystemTray::refresh);
  if (widgetsAvailable()) {
    m_icon = new QSystemTrayIcon(this);
    // setContextMenu() does not take ownership and the menu gets no parent here, so the destructor
    // has to delete it.
    m_menu = new custommenu;
    connect(m_menu, &custommenu::hidden, this, &MWSystemTray::contextMenuHidden);
    m_statusAction = m_menu->addAction(QString());
    m_statusAction->setEnabled(false);
    // The argument is true while an upload text exists and false when only downloads are running;
    // with both under way, uploads win.
    connect(m_statusAction, &QAction::triggered, this, [this] { emit showTransfers(!m_uploadText.isEmpty()); });
    m_syncProblemAction = m_menu->addAction(QString());
    m_syncProblemAction->setVisible(false);
    connect(m_syncProblemAction, &QAction::triggered, this, &MWSystemTray::showSyncProblems);
    m_uploadProblemAction = m_menu->addAction(QString());
    m_uploadProblemAction->setVisible(false);
    connect(m_uploadProblemAction, &QAction::triggered, this, &MWSystemTray::showUploadErrors);
    m_menu->addSeparator();
    m_openAction = m_menu->addAction(QString());
    connect(m_openAction, &QAction::triggered, this, &MWSystemTray::showMainGui);
    m_pauseAction = m_menu->addAction(QString());
    connect(m_pauseAction, &QAction::triggered, this, &MWSystemTray::paused);
    m_aboutAction = m_menu->addAction(QString());
    connect(m_aboutAction, &QAction::triggered, this, &MWSystemTray::showAbout);
    m_supportAction = m_menu->addAction(QString());
    connect(m_supportAction, &QAction::triggered, this, [this] { openUrl(m_links.Get(MolvoLinks::SupportLink)); });
    m_upgradeAction = m_menu->addAction(QString());
    connect(m_upgradeAction, &QAction::triggered, this, [this] { openUrl(m_links.Get(MolvoLinks::UpgradeLink)); });
    m_menu->addSeparator();
    m_quitAction = m_menu->addAction(QString());
    connect(m_quitAction, &QAction::triggered, this, &MWSystemTray::quit);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      // Other reasons, such as the context menu request, must not bring up the main window.
      if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) emit showMainGui();
    });
  }
  // A new interface language reaches every top-level widget, the menu among them.
  if (m_menu) m_menu->installEventFilter(this);
  // Gives the actions their first texts and ends in refresh(), so the actions and the timer must
  // exist by now.
  retranslate();
  rebuildLinks();
}

MWSystemTray::~MWSystemTray() {
  delete m_syncProblems;
  delete m_uploadErrors;
  delete m_icon;  // before its menu
  delete m_menu;
}

void MWSystemTray::notify(const QString& title, const QString& text) {
  // The null action makes a click on such a notification do nothing.
  showMessage(Molvo::TrayMessage(title, text, nullptr));
}

void MWSystemTray::showMessage(Molvo::TrayMessage message) {
  mwsystemtrayLog().info(QStringLiteral("Notification: %1: %2").arg(message.title(), message.text()));
  // The key is built from the message's id, so messages with the same id share one key.
  const QByteArray key = (QStringLiteral("tray-") + message.id()).toUtf8();
  // Copied out of the message because the notification can be clicked long after this function has
  // returned and the message is gone.
  std::function<void()> action = message.action();
  shellutil::notify_with_callback(message.title().toUtf8().constData(), message.text().toUtf8().constData(),
                                  key.constData(), [action] {
                                    if (action) action();
                                  });
}

void MWSystemTray::setVisible(bool visible) {
  if (m_icon) m_icon->setVisible(visible);
}

bool MWSystemTray::isVisible() const { return m_icon && m_icon->isVisible(); }

void MWSystemTray::receiveLinks(MolvoLinks links) {
  m_links = links;
  rebuildLinks();
  // Unusable links are asked for again after a delay. Each further unusable answer lands here and
  // schedules the next request, so the retries go on until valid links arrive or the tray is
  // stopping.
  if (links.Valid() || m_stopping) return;
  QPointer<MWSystemTray> self(this);
  // The stopping flag is tested again when the timer fires, since it may have been set during the
  // wait.
  QTimer::singleShot(m_linksRetryMs, this, [self]() {
    if (self && !self->m_stopping) emit self->requestLinks();
  });
}

void MWSystemTray::setTrayState(MWSystemTray::TrayState state) {
  m_state = state;
  refresh();
}

// Each source owns its own bits in m_offline, and the client counts as offline while any bit is
// set. If two sources hold bits 1 and 2 and both report a loss, the value is 3; when the first
// recovers it is 2, still offline, so nothing is refreshed or announced.
void MWSystemTray::setOffline(MWSystemTray::OfflineSource source, bool offline) {
  const bool was = m_offline != 0;
  if (offline)
    m_offline |= source;
  else
    m_offline &= ~int(source);
  const bool now = m_offline != 0;
  if (was == now) return;
  refresh();
  // Once per loss, and not for the pause, which disconnects on purpose.
  if (now && !m_offlineTold && shownState() == Offline) {
    m_offlineTold = true;
    notify(tr("%1 is offline").arg(WhiteLabel::Get()->productDisplayName()),
           tr("The service cannot be reached. Backup and synchronization continue when the connection is back."));
  }
  // Back online, so the next loss may be announced again.
  if (!now) m_offlineTold = false;
}

void MWSystemTray::setSyncWorking(bool working) {
  if (working == m_syncWorking) return;
  m_syncWorking = working;
  // Sync can switch between working and idle in quick succession, so the redraw goes through the
  // timer.
  refreshSoon();
}

void MWSystemTray::setDownloadJobs(int running) {
  if (running == m_downloadJobs) return;
  m_downloadJobs = running;
  refresh();
}

bool MWSystemTray::busy() const {
  // Transfers count by their texts: progressText() returns an empty string once nothing is left to
  // move.
  return m_state == Working || m_syncWorking || m_backupBusy || m_downloadJobs > 0 || !m_uploadText.isEmpty() ||
         !m_downloadText.isEmpty();
}

// Picks the one state to show, strongest first: an exception or a deleted device, then pausing,
// paused and the stop states, then offline, then starting, and last working or up to date. A
// paused client without a connection therefore shows Paused, while a started one in the same
// position shows Offline.
int MWSystemTray::shownState() const {
  if (m_exception || m_deviceDeleted) return Exception;
  switch (m_state) {
    case Pausing:
    case Paused:
    case Stopping:
    case Stopped:
    case Exception:
      return m_state;
    default:
      break;
  }
  if (m_offline || m_state == Offline) return Offline;
  // Tested before busy(), so work that begins during the start does not show as Working yet.
  if (m_state == Starting) return Starting;
  return busy() ? Working : Started;
}

bool MWSystemTray::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed; passing it on to the base class lets the menu handle the language
  // change itself.
  if (watched == m_menu && event->type() == QEvent::LanguageChange) retranslate();
  return QObject::eventFilter(watched, event);
}

void MWSystemTray::retranslate() {
  if (m_menu) {
    m_syncProblemAction->setText(tr("Synchronization problem. Show details..."));
    m_uploadProblemAction->setText(tr("Upload problem. Show details..."));
    m_openAction->setText(tr("Open"));
    m_aboutAction->setText(tr("About"));
    m_supportAction->setText(tr("Help and support"));
    m_upgradeAction->setText(tr("Upgrade account"));
    m_quitAction->setText(tr("Quit"));
  }
  // The status line and the pause entry are worded by the state.
  refresh();
}

void MWSystemTray::setException(bool on, QString text) {
  // Stored before the flag, because setException(bool) refreshes at once and the status line reads
  // this text.
  m_exceptionText = text;
  setException(on);
}

void MWSystemTray::setException(bool on) {
  m_exception = on;
  refresh();
}

// The client is idle when its backup folders are: the tray says so, and the updater checks
// only then.
void MWSystemTray::setIdleMountpoints(bool idle) {
  // Reads as (!idle) != m_backupBusy. The busy flag drives the display and m_idle drives the
  // signal, so each is compared on its own.
  if (!idle != m_backupBusy) {
    m_backupBusy = !idle;
    refresh();
  }
  if (idle == m_idle) return;
  m_idle = idle;
  // The parameter hides the signal of the same name, hence the this->. Both members are already
  // updated, so a receiver that queries the tray sees the new state.
  emit this->idle(idle);
}

void MWSystemTray::setErrorModel(UploadErrorModel* model) {
  // Setting the same model again would otherwise connect each signal twice.
  if (m_errorModel == model) return;
  // Drops every connection from the old model to this object, the destroyed handler among them, so
  // its later end cannot delete a window built for the new model.
  if (m_errorModel) disconnect(m_errorModel, nullptr, this, nullptr);
  // An open window still shows the old model; showUploadErrors() builds a new one on request.
  delete m_uploadErrors;
  m_errorModel = model;
  if (model) {
    for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(model, sig, this, &MWSystemTray::uploadErrorsChanged);
    // A reset or a layout change can alter the row count without any insert or remove signal.
    connect(model, &QAbstractItemModel::modelReset, this, &MWSystemTray::uploadErrorsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &MWSystemTray::uploadErrorsChanged);
    // A window never outlives the model it shows.
    connect(model, &QObject::destroyed, this, [this] {
      delete m_uploadErrors;
      if (m_uploadProblemAction) m_uploadProblemAction->setVisible(false);
    });
  }
  // Called for a null model too, which hides the menu entry.
  uploadErrorsChanged();
}

void MWSystemTray::setTransformModel(transformmodel* model) {
  if (m_transformModel == model) return;
  if (m_transformModel) disconnect(m_transformModel, nullptr, this, nullptr);
  // Unlike the upload window, this one is built again by syncProblemsChanged() below, as soon as
  // the new model has rows.
  delete m_syncProblems;  // it shows the model it was built for
  m_transformModel = model;
  if (model) {
    for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(model, sig, this, &MWSystemTray::syncProblemsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &MWSystemTray::syncProblemsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &MWSystemTray::syncProblemsChanged);
    connect(model, &QObject::destroyed, this, [this] {
      delete m_syncProblems;
      if (m_syncProblemAction) m_syncProblemAction->setVisible(false);
    });
  }
  syncProblemsChanged();
}

// The entry is there while there is something to show. The window is built at the first report
// of a problem and kept for the rest of the run, so the rows, the column widths and the place
// the user gave it stay between showings.
void MWSystemTray::syncProblemsChanged() {
  const bool any = m_transformModel && m_transformModel->rowCount() > 0;
  if (m_syncProblemAction) m_syncProblemAction->setVisible(any);
  // Only the first report with rows gets in here. When the rows are gone the menu entry is hidden
  // but the window stays.
  if (any && !m_syncProblems && widgetsAvailable()) {
    mwsystemtrayLog().info(QStringLiteral("Synchronization problems reported: %1").arg(m_transformModel->rowCount()));
    m_syncProblems = new transformerrorwidget(m_transformModel, nullptr);
  }
}

void MWSystemTray::uploadErrorsChanged() {
  // Only the entry follows the model here; the window is not built until the user asks for it.
  if (m_uploadProblemAction) m_uploadProblemAction->setVisible(m_errorModel && m_errorModel->rowCount() > 0);
}

namespace {
void showAndRaise(QWidget* w) {
  placeOnScreen(w);
  // show() does nothing for a window that is already visible, perhaps behind others, so raising
  // and activating it are separate steps.
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

transformerrorwidget* MWSystemTray::syncProblemWindow() const { return m_syncProblems; }

transformmodel* MWSystemTray::transformModel() const { return m_transformModel; }

UploadErrorWidget* MWSystemTray::uploadErrorWindow() const { return m_uploadErrors; }

void MWSystemTray::showSyncProblems() {
  // Gives the window another chance to be built. With no rows in the model there is still none,
  // and the request ends quietly.
  if (!m_syncProblems) syncProblemsChanged();
  if (m_syncProblems) showAndRaise(m_syncProblems);
}

// One window for the failed uploads of every folder, kept and shown again on later requests.
void MWSystemTray::showUploadErrors() {
  if (!m_errorModel || !widgetsAvailable()) return;
  if (!m_uploadErrors) m_uploadErrors = new UploadErrorWidget(-1, m_errorModel, nullptr);
  showAndRaise(m_uploadErrors);
}

// The block state itself is not read; its arrival just prompts a redraw from the stored fields.
void MWSystemTray::BlockStateUpdated(std::shared_ptr<MSync::BlockState>) { refresh(); }

namespace {
// "Uploading 3 of 12 (1.00 MB/s)"; empty when nothing is under way.
QString progressText(const QString& templ, const Count& completed, const Count& total, qint64 bps) {
  // Covers an empty queue and a finished one. The empty result matters to the callers, since
  // busy() and refresh() take it as no transfer.
  if (total.files <= 0 || completed.files >= total.files) return QString();
  // Names the file in progress, not the ones done: 2 of 12 completed gives "3 of 12", and 11
  // completed gives "12 of 12". At 12 completed the test above has already returned.
  QString text = templ.arg(completed.files + 1).arg(total.files);
  if (bps > 0) text += QStringLiteral(" (%1s)").arg(Util::SpeedFromBps(bps, false).trimmed());
  return text;
}
}  // namespace

void MWSystemTray::uploadProgress(Count completed, Count total, qint64 bps) {
  // Holds whether the text was empty, so comparing it with the new text finds a start or an end,
  // not a change of numbers.
  const bool was = m_uploadText.isEmpty();
  m_uploadText = progressText(tr("Uploading %1 of %2"), completed, total, bps);
  // Transfers starting or ending show at once; their progress in between at most ten times
  // a second.
  if (was != m_uploadText.isEmpty())
    refresh();
  else
    refreshSoon();
}

void MWSystemTray::downloadProgress(Count completed, Count total, qint64 bps) {
  const bool was = m_downloadText.isEmpty();
  // Kept apart from the upload text so that both can stand side by side in the status line.
  m_downloadText = progressText(tr("Downloading %1 of %2"), completed, total, bps);
  if (was != m_downloadText.isEmpty())
    refresh();
  else
    refreshSoon();
}

void MWSystemTray::refreshSoon() {
  // A running timer is not restarted, or a steady stream of reports would keep pushing the redraw
  // away. Reports at 0, 30 and 90 ms lead to one refresh at about 100 ms, showing the latest
  // values.
  if (!m_refreshTimer->isActive()) m_refreshTimer->start();
}

void MWSystemTray::openUrl(QString url) {
  if (url.trimmed().isEmpty()) return;
  const QString user = MWSettings::instance()->uname();
  // A remote path of the signed-in user, matched on whole segments ("/anna/..." but not
  // "/annabel/..."), becomes the page of that path on the account's web host.
  if (!user.isEmpty() && (url == user || url == QLatin1Char('/') + user ||
                          url.startsWith(QLatin1Char('/') + user + QLatin1Char('/')) ||
                          url.startsWith(user + QLatin1Char('/')))) {
    QString host = m_links.Get(MolvoLinks::Host).trimmed();
    if (host.isEmpty()) host = WhiteLabel::Get()->brandWebHost();
    // The configured host may come with or without a scheme. Only the host name is taken from it;
    // a port or a path is dropped.
    const QString hostName = QUrl::fromUserInput(host).host();
    if (hostName.isEmpty()) {
      mwsystemtrayLog().warn(QStringLiteral("No web address known for remote paths"));
      return;
    }
    QUrl target;
    target.setScheme(QStringLiteral("https"));
    target.setHost(hostName);
    // setPath() takes decoded text by default, so a "?" or "#" in a folder name stays part of the
    // path and does not begin a query or a fragment.
    target.setPath(url.startsWith(QLatin1Char('/')) ? url : QLatin1Char('/') + url);
    m_handler->addRequest(target);
    return;
  }
  m_handler->addRequest(QUrl(url));
}

void MWSystemTray::SetDeviceDeleted() {
  m_deviceDeleted = true;
  refresh();
}

void MWSystemTray::rebuildLinks() {
  // An entry whose link is empty would do nothing when clicked, so it is hidden. Runs again
  // whenever new links arrive.
  if (m_supportAction) m_supportAction->setVisible(!m_links.Get(MolvoLinks::SupportLink).isEmpty());
  if (m_upgradeAction) m_upgradeAction->setVisible(!m_links.Get(MolvoLinks::UpgradeLink).isEmpty());
}

void MWSystemTray::refresh() {
  // This call already shows everything a pending delayed refresh would, so that one is cancelled.
  m_refreshTimer->stop();
  const int shown = shownState();
  // The deletion outranks an exception text, and an exception without a text falls back to the
  // general wording of the state.
  if (m_deviceDeleted)
    m_status = tr("This computer was deleted from your account");
  else if (m_exception && !m_exceptionText.isEmpty())
    m_status = m_exceptionText;
  else
    m_status = stateText(shown);
  // Work under way says what it is and how far it is, unless a warning holds the line.
  QString line = m_status;
  // Any warning, pause or offline state makes shown differ from Working, so progress never covers
  // those texts.
  if (shown == Working) {
    QStringList parts;
    if (!m_uploadText.isEmpty()) parts << m_uploadText;
    if (!m_downloadText.isEmpty()) parts << m_downloadText;
    // The folder count stands in only while there is no download progress text. With 2 of 12
    // uploads done and one download job, the line reads "Uploading 3 of 12, Downloading 1 folder",
    // with the speed after the upload if known.
    if (m_downloadJobs > 0 && m_downloadText.isEmpty())
      parts << (m_downloadJobs == 1 ? tr("Downloading 1 folder") : tr("Downloading %1 folders").arg(m_downloadJobs));
    // Sync and backup checks are named only when no transfer is, and sync comes before backup.
    if (parts.isEmpty() && m_syncWorking) parts << tr("Synchronizing");
    if (parts.isEmpty() && m_backupBusy) parts << tr("Checking backup folders");
    if (!parts.isEmpty()) line = parts.join(QStringLiteral(", "));
  }
  m_toolTip = QStringLiteral("%1 - %2").arg(WhiteLabel::Get()->productDisplayName(), line);
  // Status and tooltip text are set by now, so a host without an icon can still read them.
  if (!m_icon) return;
  // The picture is drawn again only when the state it shows changes, and the desktop told
  // only of what changed.
  if (shown != m_iconState) {
    m_iconState = shown;
    m_icon->setIcon(TrayIcon::trayIcon(badgeOf(shown), TrayIcon::desktopVariant()));
  }
  if (m_icon->toolTip() != m_toolTip) m_icon->setToolTip(m_toolTip);
  if (m_statusAction) {
    const QString text = menuText(line);
    if (m_statusAction->text() != text) m_statusAction->setText(text);
    // While files move, the line opens the list of them.
    const bool transfers = shown == Working && (!m_uploadText.isEmpty() || !m_downloadText.isEmpty());
    // Matches the click handler set in the constructor, which opens the transfer list; in other
    // states the line is plain information.
    if (m_statusAction->isEnabled() != transfers) m_statusAction->setEnabled(transfers);
  }
  if (m_pauseAction) {
    // Says what a click will do; while a pause is being completed there is nothing to choose.
    const bool paused = m_state == Paused || m_state == Pausing;
    // Worded by the stored state, not the shown one, so a paused client with an exception still
    // offers Resume.
    const QString text = m_state == Pausing ? tr("Pausing...") : paused ? tr("Resume") : tr("Pause");
    if (m_pauseAction->text() != text) m_pauseAction->setText(text);
    // Not clickable while a pause is completing, nor once a stop has begun.
    m_pauseAction->setEnabled(m_state != Pausing && m_state != Stopping && m_state != Stopped);
  }
}

// The lock guards the pointer only: nothing runs under it that could call back into Tray.
void Tray::start() {
  MWSystemTray* tray = nullptr;
  {
    QMutexLocker lock(&g_lock);
    if (g_tray) return;
    // Built under the lock so that two concurrent starts cannot create two trays. The constructor
    // must therefore not call Tray::ComponentPointer() or openUrl(): the mutex is not recursive
    // and the thread would wait for itself.
    tray = new MWSystemTray;
    g_tray = tray;
  }
}

bool Tray::show() {
  MWSystemTray* tray = ComponentPointer();
  if (!tray) return false;
  // False here does not mean the tray object is gone; it keeps running and can still notify and
  // open links.
  if (!tray->icon() || !QSystemTrayIcon::isSystemTrayAvailable()) {
    mwsystemtrayLog().info(QStringLiteral("No system tray on this desktop; running without an icon"));
    return false;
  }
  tray->setVisible(true);
  return true;
}

void Tray::stop() {
  MWSystemTray* tray = nullptr;
  {
    QMutexLocker lock(&g_lock);
    // The pointer is taken out first and the tray deleted after the lock is released. From here on
    // ComponentPointer() returns null, and code that runs during the deletion can call it without
    // a deadlock.
    tray = g_tray;
    g_tray = nullptr;
  }
  if (!tray) return;
  tray->setStopping();
  tray->setVisible(false);
  delete tray;
}

MWSystemTray* Tray::ComponentPointer() {
  QMutexLocker lock(&g_lock);
  return g_tray;
}

void Tray::openUrl(QUrl url) {
  // Goes straight to the request handler, without the remote path mapping of
  // MWSystemTray::openUrl(). With no tray started the request is dropped.
  if (MWSystemTray* tray = ComponentPointer()) tray->requestHandler()->addRequest(url);
}
