#include "gui/tray/mwsystemtray.h"

#include "common/util.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "common/mlogger.h"
#include "common/shellutil.h"
#include "gui/dialogs/transformerrorwidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/tray/requesthandler.h"
#include "gui/widgets/custommenu.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "sync/transforms/transformmodel.h"

namespace {

MLogger::Logger mwsystemtrayLog() { return MLogger::logger(QStringLiteral("TRAY")); }

// Widgets, pixmaps and the tray itself need a widget application; a console host (some tests,
// an unattended run) gets the state without them.
bool widgetsAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QColor stateColour(int state) {
  switch (state) {
    case MWSystemTray::Paused:
    case MWSystemTray::Pausing:
    case MWSystemTray::Stopped:
    case MWSystemTray::Stopping: return QColor(0x75, 0x75, 0x75);
    case MWSystemTray::Exception: return QColor(0xc6, 0x28, 0x28);
    case MWSystemTray::Working: return QColor(0x15, 0x65, 0xc0);
    case MWSystemTray::Offline: return QColor(0xef, 0x6c, 0x00);
    default: return QColor(0x2e, 0x7d, 0x32);
  }
}

// No brand icon is bundled yet: a disc whose colour says the state, drawn at the sizes a
// panel asks for and at twice them for high-density screens.
QIcon makeIcon(int state) {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 44, 48, 64}) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(stateColour(state));
    painter.setPen(Qt::NoPen);
    const qreal m = size / 16.0;
    painter.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
    if (state == MWSystemTray::Paused || state == MWSystemTray::Pausing) {
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(size * 0.35, size * 0.3, size * 0.1, size * 0.4));
      painter.drawRect(QRectF(size * 0.55, size * 0.3, size * 0.1, size * 0.4));
    } else if (state == MWSystemTray::Exception) {
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(size * 0.45, size * 0.22, size * 0.1, size * 0.36));
      painter.drawEllipse(QRectF(size * 0.44, size * 0.66, size * 0.12, size * 0.12));
    }
    painter.end();
    icon.addPixmap(p);
  }
  return icon;
}

// A text of the service or the brand shown as a menu entry: "&" is not a shortcut mark.
QString menuText(const QString& text) {
  QString t = text;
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
QPointer<MWSystemTray> g_tray;

}  // namespace

MWSystemTray::MWSystemTray(QObject* parent) : QObject(parent), m_handler(new MTray::RequestHandler(this)) {
  qRegisterMetaType<Molvo::TrayMessage>("Molvo::TrayMessage");
  if (widgetsAvailable()) {
    m_icon = new QSystemTrayIcon(this);
    m_menu = new custommenu;
    connect(m_menu, &custommenu::hidden, this, &MWSystemTray::contextMenuHidden);
    m_statusAction = m_menu->addAction(QString());
    m_statusAction->setEnabled(false);
    m_syncProblemAction = m_menu->addAction(tr("Synchronization problem. Show details..."));
    m_syncProblemAction->setVisible(false);
    connect(m_syncProblemAction, &QAction::triggered, this, &MWSystemTray::showSyncProblems);
    m_uploadProblemAction = m_menu->addAction(tr("Upload problem. Show details..."));
    m_uploadProblemAction->setVisible(false);
    connect(m_uploadProblemAction, &QAction::triggered, this, &MWSystemTray::showUploadErrors);
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Open")), &QAction::triggered, this, &MWSystemTray::showMainGui);
    connect(m_menu->addAction(tr("Pause or resume")), &QAction::triggered, this, &MWSystemTray::paused);
    connect(m_menu->addAction(tr("About")), &QAction::triggered, this, &MWSystemTray::showAbout);
    m_supportAction = m_menu->addAction(tr("Help and support"));
    connect(m_supportAction, &QAction::triggered, this, [this] { openUrl(m_links.Get(MolvoLinks::SupportLink)); });
    m_upgradeAction = m_menu->addAction(tr("Upgrade account"));
    connect(m_upgradeAction, &QAction::triggered, this, [this] { openUrl(m_links.Get(MolvoLinks::UpgradeLink)); });
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Quit")), &QAction::triggered, this, &MWSystemTray::quit);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) emit showMainGui();
    });
  }
  rebuildLinks();
  refresh();
}

MWSystemTray::~MWSystemTray() {
  delete m_syncProblems;
  delete m_uploadErrors;
  delete m_icon;  // before its menu
  delete m_menu;
}

void MWSystemTray::notify(const QString& title, const QString& text) {
  showMessage(Molvo::TrayMessage(title, text, nullptr));
}

void MWSystemTray::showMessage(Molvo::TrayMessage message) {
  mwsystemtrayLog().info(QStringLiteral("Notification: %1: %2").arg(message.title(), message.text()));
  const QByteArray key = (QStringLiteral("tray-") + message.id()).toUtf8();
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
  if (links.Valid() || m_stopping) return;
  QPointer<MWSystemTray> self(this);
  QTimer::singleShot(m_linksRetryMs, this, [self]() {
    if (self && !self->m_stopping) emit self->requestLinks();
  });
}

void MWSystemTray::setTrayState(MWSystemTray::TrayState state) {
  m_state = state;
  refresh();
}

void MWSystemTray::setException(bool on, QString text) {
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
  if (idle == m_idle) return;
  m_idle = idle;
  refresh();
  emit this->idle(idle);
}

void MWSystemTray::setErrorModel(UploadErrorModel* model) {
  if (m_errorModel == model) return;
  if (m_errorModel) disconnect(m_errorModel, nullptr, this, nullptr);
  delete m_uploadErrors;
  m_errorModel = model;
  if (model) {
    for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(model, sig, this, &MWSystemTray::uploadErrorsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &MWSystemTray::uploadErrorsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &MWSystemTray::uploadErrorsChanged);
    // A window never outlives the model it shows.
    connect(model, &QObject::destroyed, this, [this] {
      delete m_uploadErrors;
      if (m_uploadProblemAction) m_uploadProblemAction->setVisible(false);
    });
  }
  uploadErrorsChanged();
}

void MWSystemTray::setTransformModel(transformmodel* model) {
  if (m_transformModel == model) return;
  if (m_transformModel) disconnect(m_transformModel, nullptr, this, nullptr);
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
  if (any && !m_syncProblems && widgetsAvailable()) {
    mwsystemtrayLog().info(QStringLiteral("Synchronization problems reported: %1").arg(m_transformModel->rowCount()));
    m_syncProblems = new transformerrorwidget(m_transformModel, nullptr);
  }
}

void MWSystemTray::uploadErrorsChanged() {
  if (m_uploadProblemAction) m_uploadProblemAction->setVisible(m_errorModel && m_errorModel->rowCount() > 0);
}

namespace {
void showAndRaise(QWidget* w) {
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

transformerrorwidget* MWSystemTray::syncProblemWindow() const { return m_syncProblems; }

transformmodel* MWSystemTray::transformModel() const { return m_transformModel; }

UploadErrorWidget* MWSystemTray::uploadErrorWindow() const { return m_uploadErrors; }

void MWSystemTray::showSyncProblems() {
  if (!m_syncProblems) syncProblemsChanged();
  if (m_syncProblems) showAndRaise(m_syncProblems);
}

// One window for the failed uploads of every folder, kept and shown again on later requests.
void MWSystemTray::showUploadErrors() {
  if (!m_errorModel || !widgetsAvailable()) return;
  if (!m_uploadErrors) m_uploadErrors = new UploadErrorWidget(-1, m_errorModel, nullptr);
  showAndRaise(m_uploadErrors);
}

void MWSystemTray::BlockStateUpdated(std::shared_ptr<MSync::BlockState>) { refresh(); }

namespace {
// "Uploading 3 of 12 (1.00 MB/s)"; empty when nothing is under way.
QString progressText(const QString& templ, const Count& completed, const Count& total, qint64 bps) {
  if (total.files <= 0 || completed.files >= total.files) return QString();
  QString text = templ.arg(completed.files + 1).arg(total.files);
  if (bps > 0) text += QStringLiteral(" (%1s)").arg(Util::SpeedFromBps(bps, false).trimmed());
  return text;
}
}  // namespace

void MWSystemTray::uploadProgress(Count completed, Count total, qint64 bps) {
  m_uploadText = progressText(tr("Uploading %1 of %2"), completed, total, bps);
  refresh();
}

void MWSystemTray::downloadProgress(Count completed, Count total, qint64 bps) {
  m_downloadText = progressText(tr("Downloading %1 of %2"), completed, total, bps);
  refresh();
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
    const QString hostName = QUrl::fromUserInput(host).host();
    if (hostName.isEmpty()) {
      mwsystemtrayLog().warn(QStringLiteral("No web address known for remote paths"));
      return;
    }
    QUrl target;
    target.setScheme(QStringLiteral("https"));
    target.setHost(hostName);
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
  if (m_supportAction) m_supportAction->setVisible(!m_links.Get(MolvoLinks::SupportLink).isEmpty());
  if (m_upgradeAction) m_upgradeAction->setVisible(!m_links.Get(MolvoLinks::UpgradeLink).isEmpty());
}

void MWSystemTray::refresh() {
  if (m_deviceDeleted)
    m_status = tr("This computer was deleted from your account");
  else if (m_exception && !m_exceptionText.isEmpty())
    m_status = m_exceptionText;
  else
    m_status = stateText(m_exception ? int(Exception) : m_state);
  // Transfers under way say how far they are, unless a warning holds the line.
  QString line = m_status;
  if (!m_exception && !m_deviceDeleted && (!m_uploadText.isEmpty() || !m_downloadText.isEmpty())) {
    QStringList parts;
    if (!m_uploadText.isEmpty()) parts << m_uploadText;
    if (!m_downloadText.isEmpty()) parts << m_downloadText;
    line = parts.join(QStringLiteral(", "));
  }
  m_toolTip = QStringLiteral("%1 - %2").arg(WhiteLabel::Get()->productDisplayName(), line);
  if (!m_icon) return;
  // Transfers refresh the line many times a second; the picture is drawn again only when the
  // state it shows changes, and the desktop told only of what changed.
  const int shown = m_exception || m_deviceDeleted ? int(Exception) : m_state;
  if (shown != m_iconState) {
    m_iconState = shown;
    m_icon->setIcon(makeIcon(shown));
  }
  if (m_icon->toolTip() != m_toolTip) m_icon->setToolTip(m_toolTip);
  if (m_statusAction) {
    const QString text = menuText(line);
    if (m_statusAction->text() != text) m_statusAction->setText(text);
  }
}

// The lock guards the pointer only: nothing runs under it that could call back into Tray.
void Tray::start() {
  MWSystemTray* tray = nullptr;
  {
    QMutexLocker lock(&g_lock);
    if (g_tray) return;
    tray = new MWSystemTray;
    g_tray = tray;
  }
  QObject::connect(MWSettings::instance(), &MWSettings::languageChanged, tray,
                   [tray](QString) { tray->setTrayState(MWSystemTray::TrayState(tray->trayState())); });
}

bool Tray::show() {
  MWSystemTray* tray = ComponentPointer();
  if (!tray) return false;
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
  if (MWSystemTray* tray = ComponentPointer()) tray->requestHandler()->addRequest(url);
}
