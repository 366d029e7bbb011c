/*
 * Feeds a TaskManagerProxy with messages and checks what comes out on its two sides: messages
 * published to its subscribers and Qt signals. The test's own bus publishes mountpoint and shell
 * messages to the proxy and, in the first test, is subscribed back to it, so announcements land in
 * a list of number pairs. Subscriptions must be in place before the first send. The comparisons
 * follow the sends with no event loop in between, so the tests rely on delivery within the
 * publishing call.
 */
#include <QSignalSpy>
#include <QtTest>

#include "backup/folders/mountpointmessage.h"
#include "lib/shell-ext/shellmanagermessage.h"
#include "lib/shell-ext/taskmanagerproxy.h"
#include "managers/publishsubscribe.h"
#include "testenv.h"

namespace {

// The other managers: publish to the proxy and keep its announcements.
class Bus : public PublishSubscribe {
 public:
  QList<QPair<int, int>> announced;  // (type, id)
  void send(Message::Type type, MessageContent* content) { publish(new Message(type, content)); }

 protected:
  // Empties the queue on each call; messages with other content, or of a type other than Task, are
  // passed over.
  void processMessages() override {
    while (Message* m = sub()->nextMessage())
      if (auto* t = dynamic_cast<TaskManagerProxyMessage*>(m->content))
        if (m->type == Message::Task) announced.append({int(t->type), t->value});
  }
};

// The id is assigned after construction, since the constructor call takes just name, path and
// kind: folder(4) is "f4" at "/f4" with id 4.
Mountpoint folder(int id) {
  Mountpoint mp(QStringLiteral("f%1").arg(id), QStringLiteral("/f%1").arg(id), Mountpoint::Backup);
  mp.id = id;
  return mp;
}

}  // namespace

// The proxy of the extension's "view" and "share", and its announcements of backup folders.
class TestTaskManagerProxy : public QObject {
  Q_OBJECT

 private slots:
  void announcesFolders() {
    Bus bus;
    TaskManagerProxy proxy;
    bus.subscribe(&proxy);
    proxy.subscribe(&bus);
    bus.send(Message::MountpointMessage, new MountpointMessage(QList<Mountpoint>{folder(4), folder(2)}));
    // Folder 4 was in the list already and is announced a second time, while the proxy's set still
    // holds one 4.
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::AvailiableMountpoint, folder(4), false));
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::UnavaliableMountpoint, folder(9), false));
    // A scan start must add nothing: the expected list ends with the entry for 9.
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::StartScanning, folder(2), false));
    const int available = TaskManagerProxyMessage::AvailiableMountpoint;
    const int unavailable = TaskManagerProxyMessage::UnavailiableMountpoint;
    QCOMPARE(bus.announced, (QList<QPair<int, int>>{{available, 4}, {available, 2}, {available, 4}, {unavailable, 9}}));
    QCOMPARE(proxy.available(), (QSet<int>{2, 4}));
  }

  void commands() {
    Bus bus;
    TaskManagerProxy proxy;
    // One direction is enough here, because the results are read from the proxy's signals.
    bus.subscribe(&proxy);
    QSignalSpy views(&proxy, &TaskManagerProxy::RequestOpenViewOnline);
    QSignalSpy shares(&proxy, &TaskManagerProxy::RequestShareFolder);
    bus.send(Message::ShellManager, new ShellmanagerMessage(QStringLiteral("/anna/MacBook/Docs/a"), ShellmanagerMessage::Command,
                                                            ShellmanagerMessage::View));
    bus.send(Message::ShellManager,
             new ShellmanagerMessage(QStringLiteral("/Users/anna/Docs"), ShellmanagerMessage::Command, ShellmanagerMessage::Share));
    // Neither this Delete command nor the path query after it may raise a signal, so both counts
    // stay at 1.
    bus.send(Message::ShellManager,
             new ShellmanagerMessage(QStringLiteral("/Users/anna/Docs"), ShellmanagerMessage::Command, ShellmanagerMessage::Delete));
    bus.send(Message::ShellManager, new ShellmanagerMessage(QStringLiteral("/Users/anna/x"), ShellmanagerMessage::PathQuery));
    QCOMPARE(views.count(), 1);
    QCOMPARE(views.first().first().toString(), QStringLiteral("/anna/MacBook/Docs/a"));
    QCOMPARE(shares.count(), 1);
    QCOMPARE(shares.first().first().toString(), QStringLiteral("/Users/anna/Docs"));
  }

  void names() {
    QCOMPARE(toString(TaskManagerProxyMessage::AvailiableMountpoint), QStringLiteral("AvailiableMountpoint"));
    QCOMPARE(toString(TaskManagerProxyMessage::Type(7)), QString());
  }
};

MOLVO_TEST_MAIN(TestTaskManagerProxy)
#include "tst_taskmanagerproxy.moc"
