/*
 * Tests message delivery between publishers and subscribers: numbering, queueing, purging and what
 * happens when either side is destroyed. Box takes its queued messages whenever it is notified,
 * records them, and can publish again from its onMessage hook. With reading switched off it leaves
 * them queued, so a test can look at the queue before calling drain() itself. The shared counter
 * g_alive follows the Content objects, which is how a test sees whether messages were freed.
 * init() wants it back at zero, so a message leaked by one test shows up as a failure at the start
 * of the next.
 */
#include <algorithm>
#include <functional>

#include "managers/publishsubscribe.h"
#include "testenv.h"

namespace {

int g_alive = 0;

class Content : public MessageContent {
 public:
  explicit Content(int value) : value(value) { ++g_alive; }
  ~Content() override { --g_alive; }
  bool isValid() const override { return true; }
  int value;
};

Message* makeMessage(int value, Message::Type type = Message::ScanManager) {
  return new Message(type, new Content(value));
}

// Holds copies of the message fields, so a record can still be read after a purge has freed the
// message. The source pointer is compared by address, not followed.
struct Taken {
  PublishSubscribe* source;
  quint32 id;
  int value;
};

class Box : public PublishSubscribe {
 public:
  using PublishSubscribe::PublishSubscribe;

  bool reading = true;  // when false, messages stay queued
  int notifications = 0;
  QList<Taken> taken;
  std::function<void(Box*, const Message*)> onMessage;

  // onMessage runs after the message is recorded and may publish, which can enter drain() again on
  // this same Box. The inner call then takes what is left and the outer loop ends on an empty
  // queue. The cast requires that each queued message carries a Content, as those from
  // makeMessage() do.
  void drain() {
    while (Message* m = sub()->nextMessage()) {
      taken.append({m->source, m->id, static_cast<Content*>(m->content)->value});
      if (onMessage) onMessage(this, m);
    }
  }

 protected:
  void processMessages() override {
    ++notifications;
    if (reading) drain();
  }
};

QList<quint32> ids(const QList<Taken>& taken) {
  QList<quint32> out;
  for (const Taken& t : taken) out << t.id;
  return out;
}

}  // namespace

class TestPublishSubscribe : public QObject {
  Q_OBJECT

 private slots:
  void init() { QCOMPARE(g_alive, 0); }

  void idsPerPublisherAndPurgeAfterEveryoneRead() {
    Box p, q, a, b;
    p.subscribe(&a);
    p.subscribe(&b);
    q.subscribe(&a);
    for (int i = 0; i < 3; ++i) p.publish(makeMessage(i));
    q.publish(makeMessage(10));

    // Numbering is per publisher: p hands out 1, 2, 3 and q starts again at 1. An id therefore
    // identifies a message only together with its source.
    QCOMPARE(ids(a.taken), (QList<quint32>{1, 2, 3, 1}));
    QCOMPARE(ids(b.taken), (QList<quint32>{1, 2, 3}));
    QCOMPARE(a.taken.at(3).source, &q);
    QCOMPARE(p.pub()->lastId, 3u);
    p.purge();
    q.purge();
    QCOMPARE(p.pub()->messages.size(), 0);
    QCOMPARE(g_alive, 0);
  }

  void purgeKeepsWhatOneSubscriberHasNotTaken() {
    Box p, a, b;
    b.reading = false;
    p.subscribe(&a);
    p.subscribe(&b);
    p.publish(makeMessage(1));
    p.publish(makeMessage(2));
    QCOMPARE(a.taken.size(), 2);
    QCOMPARE(b.sub()->queue.size(), 2);

    // Although a has taken both messages, b still has them queued, so this purge must free
    // neither.
    p.purge();
    QCOMPARE(p.pub()->messages.size(), 2);
    QCOMPARE(g_alive, 2);

    b.drain();
    QCOMPARE(ids(b.taken), (QList<quint32>{1, 2}));
    p.purge();
    QCOMPARE(g_alive, 0);
  }

  void withoutSubscribersTheNextPurgeFrees() {
    Box p;
    p.publish(makeMessage(1));
    QCOMPARE(g_alive, 1);
    p.purge();
    QCOMPARE(g_alive, 0);
  }

  void notificationWithoutNewMessagesStillProcesses() {
    Box p, a;
    a.reading = false;
    p.subscribe(&a);
    p.publish(makeMessage(1));
    // Nothing new was published, so the queue stays at one entry while the count of
    // processMessages() calls rises from 1 to 2. A null source is ignored and leaves it at 2.
    a.notification(&p);
    QCOMPARE(a.notifications, 2);
    QCOMPARE(a.sub()->queue.size(), 1);
    a.notification(nullptr);
    QCOMPARE(a.notifications, 2);
    a.drain();
    p.purge();
  }

  void nullMessagesAndSubscribersAreIgnored() {
    Box p, a;
    p.subscribe(nullptr);
    QCOMPARE(p.pub()->subscriberCount, 0);
    p.subscribe(&a);
    p.publish(nullptr);
    // This message lives on the stack, so a publisher that took ownership would later delete
    // memory it must not. The null source and lastId of 0 show that it was not even stamped.
    Message empty;
    p.publish(&empty);  // no content: stays the caller's
    QCOMPARE(empty.source, nullptr);
    QCOMPARE(p.pub()->lastId, 0u);
    QCOMPARE(a.notifications, 0);
    QVERIFY(!a.sub()->nextMessage());
  }

  void lateSubscriberPassesOverFreedIds() {
    Box p, a, late;
    p.subscribe(&a);
    p.publish(makeMessage(1));
    p.publish(makeMessage(2));
    p.purge();
    p.subscribe(&late);
    p.publish(makeMessage(3));
    QCOMPARE(ids(late.taken), (QList<quint32>{3}));
    // The mark goes straight to 3, past ids 1 and 2 that were freed before late subscribed.
    // Without that, the purge below could not free message 3.
    QCOMPARE(late.sub()->readMarks.value(&p), 3);
    p.purge();
    QCOMPARE(g_alive, 0);
  }

  // A reply published from inside processMessages() reaches everyone, including mailboxes
  // whose own processMessages() is still running further up the stack.
  void reentrantPublish() {
    Box p, a, b;
    p.subscribe(&a);
    p.subscribe(&b);
    a.subscribe(&p);
    a.subscribe(&b);
    b.subscribe(&p);
    // p and a answer each other until a value reaches 4; b listens to both and also answers.
    auto reply = [](Box* self, const Message* m) {
      const int v = static_cast<const Content*>(m->content)->value;
      if (v < 4) self->publish(makeMessage(v + 1));
    };
    p.onMessage = reply;
    a.onMessage = reply;
    b.onMessage = [](Box* self, const Message* m) {
      if (static_cast<const Content*>(m->content)->value == 0) self->publish(makeMessage(100));
    };
    // p sends 0, a answers 1, p 2, a 3 and p 4, where the replies stop. So b takes 0, 2, 4 from p
    // and 1, 3 from a. Its own 100 goes to p, which does not answer it because 100 is not below 4.
    p.publish(makeMessage(0));

    QList<int> bValues;
    for (const Taken& t : qAsConst(b.taken)) bValues << t.value;
    // Each message once; nesting decides the order.
    std::sort(bValues.begin(), bValues.end());
    QCOMPARE(bValues, (QList<int>{0, 1, 2, 3, 4}));
    QVERIFY(p.taken.size() >= 2);
    for (Box* box : {&p, &a, &b}) box->purge();
    QCOMPARE(g_alive, 0);
  }

  void dyingPublisherLeavesNoDanglingQueueEntries() {
    Box a;
    a.reading = false;
    {
      // p dies while its message is still queued in a, so its destruction has to remove both the
      // queue entry and the read mark held there.
      Box p;
      p.subscribe(&a);
      p.publish(makeMessage(1));
      QCOMPARE(a.sub()->queue.size(), 1);
    }
    QCOMPARE(a.sub()->queue.size(), 0);
    QVERIFY(a.sub()->readMarks.isEmpty());
    QCOMPARE(g_alive, 0);

    Box p;
    {
      Box gone;
      p.subscribe(&gone);
    }
    p.publish(makeMessage(2));  // must not reach the destroyed subscriber
    QCOMPARE(g_alive, 1);
  }

  void typeTexts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // The index is the numeric message type. Types 0 and 7 both read "None", as do the values just
    // outside the table, 12 and -1.
    const char* names[] = {
        "None", "MountpointMessage", "ScanManager", "Downloader",   "NetworkManager", "SyncManager", "Task",
        "None", "ExceptionManager",  "UploadError", "ShellManager", "JobManager"};
    for (int t = 0; t < 12; ++t)
      QTest::newRow(qPrintable(QString::number(t))) << t << QStringLiteral("Message::%1").arg(names[t]);
    QTest::newRow("12") << 12 << "Message::None";
    QTest::newRow("-1") << -1 << "Message::None";
  }
  void typeTexts() {
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(Message::toString(Message::Type(type)), text);
  }

  void debugStream() {
    QString out;
    // The temporary QDebug is destroyed at the end of the statement, which completes the output
    // before it is compared. The operator has to respect the stream's spacing mode: a space after
    // each item here, none after nospace().
    QDebug(&out) << Message::Downloader << "x";
    QCOMPARE(out, QStringLiteral("Message::Downloader x "));
    out.clear();
    QDebug(&out).nospace() << Message::Task << "x";
    QCOMPARE(out, QStringLiteral("Message::Taskx"));
  }
};

MOLVO_TEST_MAIN(TestPublishSubscribe)
#include "tst_publishsubscribe.moc"
