/*
 * Checks that custommenu emits hidden() exactly once for each close, whether Qt shows the menu as
 * a widget or a desktop draws it. One test closes a popup in several ways and imitates a desktop
 * menu by emitting QMenu's signals. Another puts a small tray watcher on the session bus, lets Qt
 * export the menu and sends the closing event over D-Bus. Both repeat the close on the same menu,
 * so a report that works only the first time fails.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QThread>

#include "gui/widgets/custommenu.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// The least of a desktop's StatusNotifierItem watcher: it says a host is there and records the
// items that register, so that Qt shows a tray icon over D-Bus and exports its menu. It answers
// on a thread of its own: Qt asks it with blocking calls from the GUI thread.
class Watcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

 public:
  bool hostRegistered() const { return true; }
  int protocolVersion() const { return 0; }
  QStringList items() const {
    // Registrations are written on the watcher's thread while the test reads the list from the GUI
    // thread. The copy is made under the lock.
    QMutexLocker lock(&m_lock);
    return m_items;
  }

 public slots:
  void RegisterStatusNotifierItem(const QString& service) {
    QMutexLocker lock(&m_lock);
    m_items << service;
  }
  // Part of the watcher interface, with nothing to record since a host is already claimed to be
  // present.
  void RegisterStatusNotifierHost(const QString&) {}

 private:
  mutable QMutex m_lock;
  QStringList m_items;
};

enum Close { Escape, EntryChosen, ClickOutside, Hidden, DesktopMenu };

}  // namespace

// Lets Close be used as a test data column. The macro specialises a Qt template, so it must stand
// outside the unnamed namespace and after the enum.
Q_DECLARE_METATYPE(Close)

class TestCustomMenu : public QObject {
  Q_OBJECT

 private slots:
  // hidden() once for every close, however the menu goes away, also where the desktop draws
  // the menu and only aboutToHide() says it closed.
  void hiddenOnEveryClose_data() {
    QTest::addColumn<Close>("close");
    QTest::newRow("escape") << Escape;
    QTest::newRow("entry chosen") << EntryChosen;
    QTest::newRow("click outside") << ClickOutside;
    QTest::newRow("hidden by the program") << Hidden;
    QTest::newRow("menu shown by the desktop") << DesktopMenu;
  }
  void hiddenOnEveryClose() {
    QFETCH(Close, close);
    custommenu menu(QStringLiteral("Tray"));
    QAction* open = menu.addAction(QStringLiteral("Open"));
    menu.addAction(QStringLiteral("Quit"));
    QSignalSpy hidden(&menu, &custommenu::hidden);
    QSignalSpy triggered(open, &QAction::triggered);
    for (int round = 1; round <= 2; ++round) {
      if (close == DesktopMenu) {
        // Stands in for the desktop: the signals come in their usual order while the widget itself
        // is never shown.
        emit menu.aboutToShow();
        emit menu.aboutToHide();
        QVERIFY(!menu.isVisible());
      } else {
        // popup() returns at once, where exec() would block until the menu closed.
        menu.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menu, 20000));
        // Showing the menu must not count as a close; only the earlier rounds have been reported.
        QCOMPARE(hidden.count(), round - 1);
        switch (close) {
          case Escape: QTest::keyClick(&menu, Qt::Key_Escape); break;
          case EntryChosen: QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(open).center()); break;
          // The position is relative to the menu, so this lies above and to the left of it.
          case ClickOutside: QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(-20, -20)); break;
          default: menu.hide(); break;
        }
        QTRY_VERIFY(!menu.isVisible());
      }
      // QMenu also emits aboutToHide() when its widget hides, so reporting both that signal and
      // the hide event would give 2 in the first round.
      QCOMPARE(hidden.count(), round);
    }
    QCOMPARE(triggered.count(), close == EntryChosen ? 2 : 0);
  }

  // With a StatusNotifierItem host on the bus the menu is exported over D-Bus and the widget
  // never shows: the desktop's "closed" event is the close that hidden() reports.
  void hiddenWhenTheDesktopClosesTheExportedMenu() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("needs the xcb platform (under Xvfb): Qt exports tray menus only there");
    if (!QDBusConnection::sessionBus().isConnected()) QSKIP("needs a D-Bus session bus (run under dbus-run-session)");

    // Declared before the watcher so that it is destroyed after it. The guard below stops the
    // thread before either goes away.
    QThread thread;
    Watcher watcher;
    watcher.moveToThread(&thread);
    thread.start();
    // A named connection of its own, apart from the shared sessionBus(), so the watcher can be
    // taken off the bus without closing Qt's connection.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
    QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    const auto cleanup = qScopeGuard([&] {
      bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
      QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
      thread.quit();
      thread.wait();
    });

    custommenu menu;
    menu.addAction(QStringLiteral("Open"));
    QSignalSpy hidden(&menu, &custommenu::hidden);
    // setContextMenu() does not take ownership. Declared after the menu, the icon is destroyed
    // first and never points to a dead menu.
    QSystemTrayIcon icon;
    QPixmap picture(22, 22);
    picture.fill(Qt::darkCyan);
    icon.setIcon(QIcon(picture));
    icon.setContextMenu(&menu);
    QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    icon.show();
    QTRY_COMPARE_WITH_TIMEOUT(watcher.items().size(), 1, 20000);
    // The registered name doubles as the bus address to which the events are sent.
    const QString item = watcher.items().first();

    for (int round = 1; round <= 2; ++round) {
      QDBusMessage event = QDBusMessage::createMethodCall(item, QStringLiteral("/MenuBar"),
                                                          QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
      // The arguments are the item id, 0 for the root menu, then the event name, its data and a
      // timestamp. QDBusVariant makes the data travel as a variant; a bare QVariant(0) would be
      // sent as an integer and change the call's signature.
      event << 0 << QStringLiteral("closed") << QVariant::fromValue(QDBusVariant(QVariant(0))) << uint(0);
      QVERIFY(bus.send(event));
      // send() does not wait for the event to be handled, so the count is polled.
      QTRY_COMPARE_WITH_TIMEOUT(hidden.count(), round, 20000);
    }
    QVERIFY(!menu.isVisible());
    icon.hide();
  }

  void screenshot() {
    custommenu menu;
    menu.addAction(QStringLiteral("Up to date"))->setEnabled(false);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Open"));
    menu.addAction(QStringLiteral("Pause or resume"));
    menu.addAction(QStringLiteral("About"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Quit"));
    menu.popup(QPoint(50, 50));
    // The picture is taken only once the menu is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&menu, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&menu, QStringLiteral("custommenu")).isEmpty());
    menu.hide();
  }
};

MOLVO_TEST_MAIN(TestCustomMenu)
#include "tst_custommenu.moc"
