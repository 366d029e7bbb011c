#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QImage>
#include <QSignalSpy>

#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "screenshot.h"
#include "snwatcher.h"
#include "testenv.h"

namespace {

struct Pixmap {
  int width = 0, height = 0;
  QByteArray argb;
};

QList<Pixmap> readPixmaps(const QDBusArgument& a) {
  QList<Pixmap> out;
  if (a.currentType() != QDBusArgument::ArrayType) return out;
  a.beginArray();
  while (!a.atEnd()) {
    Pixmap p;
    a.beginStructure();
    a >> p.width >> p.height >> p.argb;
    a.endStructure();
    out << p;
  }
  a.endArray();
  return out;
}

// The colour in the middle of the largest pixmap (ARGB32 in network order).
QRgb centreColour(const QList<Pixmap>& pixmaps) {
  const Pixmap* best = nullptr;
  for (const Pixmap& p : pixmaps)
    if (!best || p.width > best->width) best = &p;
  if (!best || best->argb.size() < best->width * best->height * 4) return 0;
  const int i = ((best->height / 2) * best->width + best->width / 2) * 4;
  const auto* b = reinterpret_cast<const uchar*>(best->argb.constData()) + i;
  return qRgba(b[1], b[2], b[3], b[0]);
}

}  // namespace

// The tray as a desktop with a StatusNotifierItem host sees it: over D-Bus.
class TestTrayStatusNotifier : public QObject {
  Q_OBJECT

  SnWatcher m_watcher;
  bool m_started = false;
  QString m_item;

  // The tray answers on this (the GUI) thread: a call waits in an event loop, never blocked.
  static QDBusMessage call(const QDBusMessage& message) {
    QDBusPendingCall pending = QDBusConnection(QStringLiteral("watcher")).asyncCall(message, 5000);
    QDBusPendingCallWatcher watcher(pending);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!watcher.isFinished()) loop.exec();
    return pending.reply();
  }

  QVariant property(const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(m_item, QStringLiteral("/StatusNotifierItem"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << name;
    const QDBusMessage reply = call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      qWarning() << "property" << name << reply.errorName() << reply.errorMessage();
      return QVariant();
    }
    return reply.arguments().first().value<QDBusVariant>().variant();
  }
  QString toolTipTitle() {
    const QVariant v = property(QStringLiteral("ToolTip"));
    if (!v.canConvert<QDBusArgument>()) return QString();
    const QDBusArgument a = v.value<QDBusArgument>();
    if (a.currentType() != QDBusArgument::StructureType) return QString();
    QString iconName, title, text;
    a.beginStructure();
    a >> iconName;
    readPixmaps(a);
    a >> title >> text;
    a.endStructure();
    return title + QLatin1Char('|') + text;
  }
  QList<Pixmap> iconPixmaps() { return readPixmaps(property(QStringLiteral("IconPixmap")).value<QDBusArgument>()); }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("needs the xcb platform (under Xvfb): Qt shows tray icons over D-Bus only there");
    if (!QDBusConnection::sessionBus().isConnected()) QSKIP("needs a D-Bus session bus (run under dbus-run-session)");
    m_started = true;
    QVERIFY(m_watcher.start());
    Tray::start();
    QVERIFY(Tray::show());
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher.items().size(), 1, 20000);
    m_item = m_watcher.items().first();
  }
  void cleanupTestCase() {
    Tray::stop();
    if (m_started) m_watcher.stop();
  }

  // Tool tip and icon follow the tray's state; the icon comes at the sizes of a panel and at
  // twice them.
  void stateIsShown() {
    MWSystemTray* tray = Tray::ComponentPointer();
    tray->setTrayState(MWSystemTray::Started);
    QTRY_VERIFY_WITH_TIMEOUT(toolTipTitle().contains(tray->statusText()), 10000);
    QCOMPARE(property(QStringLiteral("Status")).toString(), QString("Active"));
    const QList<Pixmap> started = iconPixmaps();
    QVERIFY(!started.isEmpty());
    QList<int> widths;
    for (const Pixmap& p : started) widths << p.width;
    QVERIFY2(widths.contains(22) && widths.contains(44), qPrintable(QString::number(widths.size())));
    const QRgb upToDate = centreColour(started);

    tray->setException(true, QStringLiteral("Account <b>locked</b> & more"));
    QTRY_VERIFY_WITH_TIMEOUT(toolTipTitle().contains(QLatin1String("Account <b>locked</b> & more")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(iconPixmaps()) != upToDate, 10000);
    // The service's text is a menu entry as it stands: its "&" is no shortcut mark.
    QCOMPARE(tray->menu()->actions().first()->text(), QString("Account <b>locked</b> && more"));
    tray->menu()->popup(QPoint(40, 40));
    QVERIFY(QTest::qWaitForWindowExposed(tray->menu(), 20000));
    QVERIFY(!MolvoTest::saveScreenshot(tray->menu(), QStringLiteral("tray-menu-exception")).isEmpty());
    tray->menu()->hide();
    tray->setException(false, QString());
    tray->setTrayState(MWSystemTray::Paused);
    QTRY_VERIFY_WITH_TIMEOUT(toolTipTitle().contains(tray->statusText()), 10000);
  }

  // The desktop reads the menu over D-Bus and finds its entries.
  void menuIsExported() {
    QDBusMessage layout = QDBusMessage::createMethodCall(m_item, QStringLiteral("/MenuBar"),
                                                         QStringLiteral("com.canonical.dbusmenu"),
                                                         QStringLiteral("GetLayout"));
    layout << 0 << -1 << QStringList{QStringLiteral("label")};
    const QDBusMessage reply = call(layout);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // The layout is nested structures; its labels are enough to know the menu.
    QStringList labels;
    std::function<void(const QDBusArgument&)> walk = [&](const QDBusArgument& a) {
      int id = 0;
      QVariantMap props;
      a.beginStructure();
      a >> id >> props;
      if (props.contains(QStringLiteral("label"))) labels << props.value(QStringLiteral("label")).toString();
      a.beginArray();
      while (!a.atEnd()) {
        QDBusVariant child;
        a >> child;
        walk(child.variant().value<QDBusArgument>());
      }
      a.endArray();
      a.endStructure();
    };
    walk(reply.arguments().at(1).value<QDBusArgument>());
    QVERIFY2(labels.contains(QStringLiteral("Open")) && labels.contains(QStringLiteral("Quit")),
             qPrintable(labels.join(QLatin1Char(','))));
  }

  // A click on the icon opens the main window.
  void activateShowsTheWindow() {
    QSignalSpy show(Tray::ComponentPointer(), &MWSystemTray::showMainGui);
    QDBusMessage activate = QDBusMessage::createMethodCall(m_item, QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.kde.StatusNotifierItem"),
                                                           QStringLiteral("Activate"));
    activate << 10 << 10;
    QVERIFY(QDBusConnection(QStringLiteral("watcher")).send(activate));
    QTRY_COMPARE_WITH_TIMEOUT(show.count(), 1, 10000);
  }
};

MOLVO_TEST_MAIN(TestTrayStatusNotifier)
#include "tst_traystatusnotifier.moc"
#include "moc_snwatcher.cpp"
