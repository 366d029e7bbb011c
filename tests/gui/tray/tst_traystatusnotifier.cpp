#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDBusMessage>
#include <QTest>
#include <QSignalSpy>

#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "screenshot.h"
#include "snitem.h"
#include "snwatcher.h"
#include "testenv.h"

// The tray as a desktop with a StatusNotifierItem host sees it: over D-Bus.
class TestTrayStatusNotifier : public QObject {
  Q_OBJECT

  SnWatcher m_watcher;
  bool m_started = false;
  QString m_item;

  SnItem m_sn;

  // The tray answers on this (the GUI) thread: a call waits in an event loop, never blocked.
  QString toolTipTitle() { return m_sn.toolTip(); }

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
    m_sn = SnItem(m_item, QStringLiteral("watcher"));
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
    QCOMPARE(m_sn.property(QStringLiteral("Status")).toString(), QString("Active"));
    const QList<SnItem::Pixmap> started = m_sn.iconPixmaps();
    QVERIFY(!started.isEmpty());
    QList<int> widths;
    for (const SnItem::Pixmap& p : started) widths << p.width;
    QVERIFY2(widths.contains(22) && widths.contains(44), qPrintable(QString::number(widths.size())));
    const QByteArray upToDate = m_sn.largestPicture();

    tray->setException(true, QStringLiteral("Account <b>locked</b> & more"));
    QTRY_VERIFY_WITH_TIMEOUT(toolTipTitle().contains(QLatin1String("Account <b>locked</b> & more")), 10000);
    // The warning's badge is on the picture.
    QTRY_VERIFY_WITH_TIMEOUT(m_sn.largestPicture() != upToDate, 10000);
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

  // The desktop reads the menu over D-Bus and finds its entries; the pause entry says what a
  // click will do, and a click on it over D-Bus reaches the tray.
  void menuIsExported() {
    MWSystemTray* tray = Tray::ComponentPointer();
    tray->setTrayState(MWSystemTray::Started);
    QTRY_VERIFY_WITH_TIMEOUT(m_sn.menuLabels().contains(QStringLiteral("Pause")), 10000);
    const QStringList labels = m_sn.menuLabels();
    QVERIFY2(labels.contains(QStringLiteral("Open")) && labels.contains(QStringLiteral("Quit")),
             qPrintable(labels.join(QLatin1Char(','))));
    QSignalSpy paused(tray, &MWSystemTray::paused);
    QVERIFY(m_sn.click(QStringLiteral("Pause")));
    QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, 10000);
    tray->setTrayState(MWSystemTray::Paused);
    QTRY_VERIFY_WITH_TIMEOUT(m_sn.menuLabels().contains(QStringLiteral("Resume")), 10000);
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
