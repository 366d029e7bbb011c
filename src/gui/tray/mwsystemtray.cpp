#include "gui/tray/mwsystemtray.h"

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
#include "gui/models/uploaderrormodel.h"
#include "gui/widgets/custommenu.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("TRAY")); }

// Widgets, pixmaps and the tray itself need a widget application; a console host (some tests,
// an unattended run) gets the state without them.
bool widgetsAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QIcon makeIcon(int state) {
  QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) return icon;
  // No brand icon is bundled yet: a plain disc whose colour says the state.
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor c(0x2e, 0x7d, 0x32);
  if (state == MWSystemTray::Paused || state == MWSystemTray::Stopped) c = QColor(0x75, 0x75, 0x75);
  if (state == MWSystemTray::Exception) c = QColor(0xc6, 0x28, 0x28);
  painter.setBrush(c);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(2, 2, 28, 28);
  return QIcon(p);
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

MWSystemTray::MWSystemTray(QObject* parent) : QObject(parent) {
  if (widgetsAvailable()) {
    m_icon = new QSystemTrayIcon(this);
    m_menu = new custommenu;
    connect(m_menu, &custommenu::hidden, this, &MWSystemTray::contextMenuHidden);
    m_statusAction = m_menu->addAction(QString());
    m_statusAction->setEnabled(false);
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Open")), &QAction::triggered, this, &MWSystemTray::showMainGui);
    connect(m_menu->addAction(tr("Pause or resume")), &QAction::triggered, this, &MWSystemTray::paused);
    connect(m_menu->addAction(tr("About")), &QAction::triggered, this, &MWSystemTray::showAbout);
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Quit")), &QAction::triggered, this, &MWSystemTray::quit);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) emit showMainGui();
    });
  }
  refresh();
}

MWSystemTray::~MWSystemTray() {
  delete m_icon;  // before its menu
  delete m_menu;
}

void MWSystemTray::notify(const QString& title, const QString& text) {
  if (m_icon && m_icon->isVisible() && QSystemTrayIcon::supportsMessages()) {
    m_icon->showMessage(title, text);
    return;
  }
  log().info(QStringLiteral("%1: %2").arg(title, text));
}

void MWSystemTray::setVisible(bool visible) {
  if (m_icon) m_icon->setVisible(visible);
}

bool MWSystemTray::isVisible() const { return m_icon && m_icon->isVisible(); }

void MWSystemTray::receiveLinks(MolvoLinks links) {
  m_links = links;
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

void MWSystemTray::setErrorModel(UploadErrorModel* model) { m_errorModel = model; }

void MWSystemTray::setTransformModel(transformmodel* model) { m_transformModel = model; }

void MWSystemTray::BlockStateUpdated(std::shared_ptr<MSync::BlockState>) { refresh(); }

void MWSystemTray::uploadProgress(Count completed, Count total, qint64) {
  if (total.files > 0 && completed.files < total.files) {
    m_toolTip = tr("Uploading %1 of %2").arg(completed.files).arg(total.files);
    if (m_icon) m_icon->setToolTip(m_toolTip);
  }
}

void MWSystemTray::downloadProgress(Count completed, Count total, qint64) {
  if (total.files > 0 && completed.files < total.files) {
    m_toolTip = tr("Downloading %1 of %2").arg(completed.files).arg(total.files);
    if (m_icon) m_icon->setToolTip(m_toolTip);
  }
}

void MWSystemTray::openUrl(QString url) {
  QUrl target;
  const QString user = MWSettings::instance()->uname();
  const QString host = m_links.Get(MolvoLinks::Host);
  if (!user.isEmpty() && (url.startsWith(QLatin1Char('/') + user + QLatin1Char('/')) || url.startsWith(user + QLatin1Char('/')))) {
    if (host.isEmpty()) {
      log().warn(QStringLiteral("No web address known for remote paths"));
      return;
    }
    target.setScheme(QStringLiteral("https"));
    target.setHost(QUrl::fromUserInput(host).host());
    target.setPath(url.startsWith(QLatin1Char('/')) ? url : QLatin1Char('/') + url);
  } else {
    target = QUrl(url);
  }
  // Only web links leave the client: a text from the service never opens a local program.
  if (target.scheme() != QLatin1String("https") && target.scheme() != QLatin1String("http")) {
    log().warn(QStringLiteral("Not opening a link that is not a web address"));
    return;
  }
  QDesktopServices::openUrl(target);
}

void MWSystemTray::SetDeviceDeleted() {
  m_deviceDeleted = true;
  refresh();
}

void MWSystemTray::refresh() {
  if (m_deviceDeleted)
    m_status = tr("This computer was deleted from your account");
  else if (m_exception && !m_exceptionText.isEmpty())
    m_status = m_exceptionText;
  else
    m_status = stateText(m_exception ? int(Exception) : m_state);
  m_toolTip = QStringLiteral("%1 - %2").arg(WhiteLabel::Get()->productDisplayName(), m_status);
  if (!m_icon) return;
  m_icon->setIcon(makeIcon(m_exception || m_deviceDeleted ? int(Exception) : m_state));
  m_icon->setToolTip(m_toolTip);
  if (m_statusAction) m_statusAction->setText(m_status);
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
    log().info(QStringLiteral("No system tray on this desktop; running without an icon"));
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
