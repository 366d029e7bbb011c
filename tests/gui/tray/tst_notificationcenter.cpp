#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QThread>
#include <thread>
#include <vector>

#include "../../platform/privatebus.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/tray/notificationcenter.h"
#include "server/applicationstate.h"
#include "testenv.h"

using namespace notifications;

Q_DECLARE_METATYPE(std::shared_ptr<notifications::notification>)

namespace {
using List = QList<std::shared_ptr<notification>>;
}
Q_DECLARE_METATYPE(List)

// Notifications of one kind that come together reach the user as one, on the GUI thread, and
// through the desktop's notification service.
class TestNotificationCenter : public QObject {
  Q_OBJECT

  std::unique_ptr<MolvoTest::FakeDesktop> m_desktop;

  List flushAll(const List& in) {
    notificationcenter* c = notificationcenter::get();
    List pushed;
    c->SetPushFunc([&](std::shared_ptr<notification> n) { pushed << n; });
    for (const auto& n : in) c->Add(n);
    c->flush();
    c->SetPushFunc(nullptr);
    return pushed;
  }

 private slots:
  void initTestCase() {
    // The desktop's notification service, on the session bus the tray posts to.
    const QString address = QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    if (!address.isEmpty() && QDBusConnection::sessionBus().isConnected())
      m_desktop = std::make_unique<MolvoTest::FakeDesktop>(address);
  }
  void cleanupTestCase() {
    Tray::stop();
    m_desktop.reset();
  }

  void merging_data() {
    QTest::addColumn<List>("added");
    QTest::addColumn<QStringList>("delivered");
    auto counted = [](Type t, Location l, int files) { return New(t, l, Count(files, files * 10), nullptr); };
    auto shared = [](Type t, const char* user, const char* folder) {
      return New(t, QString::fromUtf8(user), QString::fromUtf8(folder), nullptr);
    };
    QTest::newRow("same type and place")
        << List{counted(Added, Backup, 2), counted(Added, Backup, 3)} << QStringList{"0/2:5"};
    QTest::newRow("other place") << List{counted(Added, Backup, 2), counted(Added, Remote, 1), counted(Added, Local, 1)}
                                 << QStringList{"0/2:2", "0/0:1", "0/1:1"};
    QTest::newRow("other type") << List{counted(Added, Remote, 2), counted(Deleted, Remote, 4)}
                                << QStringList{"0/0:2", "1/0:4"};
    QTest::newRow("shared: same user and folder")
        << List{shared(SomeoneJoinedSharedFolder, "bob", "Holiday"), shared(SomeoneJoinedSharedFolder, "bob", "Holiday")}
        << QStringList{"2/3:2"};
    QTest::newRow("shared: other user")
        << List{shared(SomeoneJoinedSharedFolder, "bob", "Holiday"), shared(SomeoneJoinedSharedFolder, "eve", "Holiday")}
        << QStringList{"2/3:1", "2/3:1"};
    QTest::newRow("shared: other folder")
        << List{shared(InvitationReceived, "bob", "Holiday"), shared(InvitationReceived, "bob", "Work")}
        << QStringList{"5/3:1", "5/3:1"};
  }
  void merging() {
    QFETCH(List, added);
    QFETCH(QStringList, delivered);
    QStringList got;
    for (const auto& n : flushAll(added))
      got << QStringLiteral("%1/%2:%3").arg(int(n->type())).arg(int(n->location())).arg(n->count().files);
    QCOMPARE(got, delivered);
  }

  // The texts name the user and the folder; the numbers of the kinds are those the engine uses.
  void wording() {
    const List out = flushAll({New(SomeoneJoinedSharedFolder, "bob", "Holiday", nullptr),
                               New(FolderUnshared, "bob", "Work", nullptr), New(Added, Backup, Count(3, 1), nullptr)});
    QCOMPARE(out.size(), 3);
    QVERIFY(out.at(0)->message().contains(QLatin1String("bob")));
    QVERIFY(out.at(0)->message().contains(QLatin1String("Holiday")));
    QVERIFY(!out.at(1)->message().contains(QLatin1String("bob")));
    QCOMPARE(int(LeftFolder), 7);
    QCOMPARE(int(SharedFolder), 3);
    QVERIFY(!out.at(2)->title().isEmpty());
  }

  // The engine adds from its own threads; nothing is lost, and delivery is on the GUI thread.
  void addFromManyThreads() {
    notificationcenter* c = notificationcenter::get();
    List pushed;
    QList<QThread*> threads;
    c->SetPushFunc([&](std::shared_ptr<notification> n) {
      pushed << n;
      threads << QThread::currentThread();
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
      workers.emplace_back([c] {
        for (int i = 0; i < 500; ++i) c->Add(New(Added, Remote, Count(1, 2), nullptr));
      });
    for (auto& w : workers) w.join();
    QTRY_COMPARE_WITH_TIMEOUT(pushed.size(), 1, 5000);
    QCOMPARE(pushed.first()->count().files, 4000);
    QCOMPARE(pushed.first()->count().bytes, qint64(8000));
    QCOMPARE(threads.first(), QCoreApplication::instance()->thread());
    c->SetPushFunc(nullptr);
  }

  // A message of the application reaches the desktop's notification service, with its text
  // escaped where the service reads markup; a click runs its action once.
  void trayDeliversMessages() {
    if (!m_desktop) QSKIP("needs a D-Bus session bus (run under dbus-run-session)");
    m_desktop->notifications->setCapabilities({QStringLiteral("body"), QStringLiteral("body-markup")});
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    // As the application wires it: its messages, the backup's and the shares', go to the tray.
    QObject::connect(Molvo::ApplicationState::create(), &Molvo::ApplicationState::NewTrayMessage, tray,
                     &MWSystemTray::showMessage, Qt::UniqueConnection);
    int runs = 0;
    Molvo::ApplicationState::AddTrayMessage(
        Molvo::TrayMessage(QStringLiteral("File shared!"), QStringLiteral("A <b>bold</b> & link"), [&] { ++runs; }));
    QTRY_COMPARE_WITH_TIMEOUT(m_desktop->notifications->posted().size(), 1, 10000);
    const MolvoTest::PostedNotification posted = m_desktop->notifications->posted().first();
    QCOMPARE(posted.title, QString("File shared!"));
    QCOMPARE(posted.text, QString("A &lt;b&gt;bold&lt;/b&gt; &amp; link"));
    m_desktop->click(posted.id);
    m_desktop->click(posted.id);
    QTRY_COMPARE(runs, 1);
    QTest::qWait(100);
    QCOMPARE(runs, 1);
  }
};

MOLVO_TEST_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
