#include "gui/tray/notificationcenter.h"
#include "testenv.h"

using namespace notifications;

// Notifications of one type and place that come together reach the user as one.
class TestNotificationCenter : public QObject {
  Q_OBJECT

 private slots:
  void sameKindIsMerged() {
    notificationcenter* c = notificationcenter::get();
    QList<std::shared_ptr<notification>> pushed;
    c->SetPushFunc([&](std::shared_ptr<notification> n) { pushed << n; });
    int clicks = 0;
    c->Add(New(Added, Backup, Count(2, 100), [&](std::shared_ptr<notification>) { ++clicks; }));
    c->Add(New(Added, Backup, Count(3, 50), nullptr));
    c->Add(New(Added, Sync, Count(1, 1), nullptr));
    QCOMPARE(c->queued(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(pushed.size(), 2, 3000);
    QCOMPARE(pushed.at(0)->count().files, 5);
    QCOMPARE(pushed.at(0)->count().bytes, qint64(150));
    QVERIFY(!pushed.at(0)->message().isEmpty());
    pushed.at(0)->click(pushed.at(0));
    QCOMPARE(clicks, 1);
    QCOMPARE(c->queued(), 0);
  }
};

MOLVO_TEST_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
