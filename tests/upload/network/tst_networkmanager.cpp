// The network manager's reading of other managers' messages and the messages it publishes.

#include <QSignalSpy>
#include "testenv.h"
#include <QtTest>

#include "emulator/emulator.h"
#include "managers/exceptionmanagermessage.h"
#include "upload/network/networkmanager.h"

namespace {

using Req = NetworkManagerWorker::Request;

// Stand-ins for the other managers' messages, read through the readers the manager is given.
struct FolderContent : MessageContent {
  bool isValid() const override { return true; }
  NetworkManager::FolderEvent event;
};
// Each content type wraps one event, and its distinct C++ type is what lets a reader recognise it.
struct ScanContent : MessageContent {
  bool isValid() const override { return true; }
  NetworkManager::ScanEvent event;
};
struct TaskContent : MessageContent {
  bool isValid() const override { return true; }
  NetworkManager::TaskEvent event;
};

// Records what it is handed instead of running it; the thread is never started.
class RecordingWorker : public NetworkManagerWorker {
 public:
  RecordingWorker() : NetworkManagerWorker(Credentials(), Mftp::Device()) {}
  QList<Req> seen;
  // Takes ownership of r as the real queue would: the request is copied first, then deleted, so
  // tests look at seen and not at the pointer they caused to be made.
  bool enqueue(Req* r) override {
    seen << *r;
    // The recorded copy drops its task pointer, so seen refers to no object with a lifetime of its
    // own.
    seen.last().task = nullptr;
    delete r;
    return true;
  }
};

// Plays the part of the other managers: it publishes their messages to the manager under test and
// collects what that manager publishes.
class Wire : public PublishSubscribe {
 public:
  QList<NetworkManagerMessage> messages;

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      // The type is checked before the static_cast, which does no check itself. Messages from
      // other senders are passed over.
      if (m->type == Message::NetworkManager) messages << *static_cast<NetworkManagerMessage*>(m->content);
    }
  }
};

// The id determines the other fields: folder(2) is named F2 and lies at /home/u/f2.
BackupFolder folder(int id) {
  BackupFolder f;
  f.id = id;
  f.name = QStringLiteral("F%1").arg(id);
  f.localPath = QStringLiteral("/home/u/f%1").arg(id);
  return f;
}

}  // namespace

class tst_networkmanager : public QObject {
  Q_OBJECT

  RecordingWorker* worker = nullptr;
  std::unique_ptr<NetworkManager> m;
  std::unique_ptr<Wire> wire;

  // Tests read worker->seen and wire->messages right after this call without waiting, so they
  // depend on delivery being synchronous.
  void send(Message::Type type, MessageContent* c) { wire->publish(new Message(type, c)); }

 private slots:
  void initTestCase() {
    // A failed dynamic_cast gives null, and the reader then answers nullopt, meaning that the
    // content is not its kind. The readers are set once on the class, before init makes the first
    // manager.
    NetworkManager::MessageReaders r;
    r.folder = [](const MessageContent* c) -> std::optional<NetworkManager::FolderEvent> {
      if (auto* f = dynamic_cast<const FolderContent*>(c)) return f->event;
      return std::nullopt;
    };
    r.scan = [](const MessageContent* c) -> std::optional<NetworkManager::ScanEvent> {
      if (auto* s = dynamic_cast<const ScanContent*>(c)) return s->event;
      return std::nullopt;
    };
    r.task = [](const MessageContent* c) -> std::optional<NetworkManager::TaskEvent> {
      if (auto* t = dynamic_cast<const TaskContent*>(c)) return t->event;
      return std::nullopt;
    };
    NetworkManager::setMessageReaders(r);
  }
  // A new manager, worker and wire for each test, so recorded requests, messages and a write lock
  // do not carry over.
  void init() {
    worker = new RecordingWorker();
    m = std::make_unique<NetworkManager>(Credentials(), Mftp::Device(), nullptr, worker);
    wire = std::make_unique<Wire>();
    // Both directions are needed: one lets the manager hear the wire, the other lets the wire
    // collect the manager's messages.
    wire->subscribe(m.get());
    m->subscribe(wire.get());
  }
  void cleanup() {
    // The manager goes first, while the wire it is connected to still exists.
    m.reset();
    wire.reset();
  }

  void folderListBecomesAvailableRequestsInOrder() {
    auto* c = new FolderContent();
    c->event.type = NetworkManager::FolderEvent::List;
    c->event.folders = {folder(1), folder(2), folder(3)};
    send(Message::MountpointMessage, c);
    // A list without folders is accepted and adds no request, so the count below stays at three.
    auto* empty = new FolderContent();
    empty->event.type = NetworkManager::FolderEvent::List;
    send(Message::MountpointMessage, empty);
    QCOMPARE(worker->seen.size(), 3);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(worker->seen.at(i).action, Req::Available);
      QCOMPARE(worker->seen.at(i).kind, Req::Mountpoint);
      QCOMPARE(worker->seen.at(i).mountpointId, i + 1);
      QCOMPARE(worker->seen.at(i).path, QStringLiteral("/home/u/f%1").arg(i + 1));
    }
  }

  void writeLockTurnsRemovalsIntoMessages() {
    // Builds new content on each call, because the pointer is handed over to the message that
    // carries it.
    auto removal = [] {
      auto* s = new ScanContent();
      s->event.findings = true;
      s->event.mountpoint = 4;
      s->event.removed.push_back({QStringLiteral("/home/u/f4/sub"), true, 4, 11, 10});
      return s;
    };
    send(Message::ExceptionManager,
         new ExceptionManagerMessage(ExceptionManagerMessage::AccountLocked, Error(Error::WriteBusinessLock, QString())));
    send(Message::ScanManager, removal());
    QCOMPARE(wire->messages.size(), 1);
    // A reference into the list, so it is read before a further message can arrive and move the
    // elements.
    const NetworkManagerMessage& msg = wire->messages.first();
    QCOMPARE(msg.type(), NetworkManagerMessage::Removed);
    QCOMPARE(msg.entity, NetworkManagerMessage::FolderEntity);
    QCOMPARE(msg.error().type(), Error::WriteBusinessLock);
    QCOMPARE(msg.id, 11);
    QCOMPARE(msg.parentid, 10);
    // The lock's error, the ids 11 and 10 and the folder entity are all carried over, but the
    // removal is not marked as synced.
    QVERIFY(!msg.sync);
    // Other kinds leave the lock as it is.
    send(Message::ExceptionManager, new ExceptionManagerMessage(ExceptionManagerMessage::StopEverything));
    QCOMPARE(m->lockError().type(), Error::WriteBusinessLock);
    send(Message::ExceptionManager, new ExceptionManagerMessage(ExceptionManagerMessage::AccountUnlocked, Error()));
    send(Message::ScanManager, removal());
    QCOMPARE(wire->messages.size(), 1);  // a delete request now, no message
    // One request after two removals: the one sent under the lock never reached the worker.
    QCOMPARE(worker->seen.size(), 1);
    QCOMPARE(worker->seen.first().kind, Req::Folder);
    QCOMPARE(worker->seen.first().action, Req::Delete);
    QCOMPARE(worker->seen.first().mountpointId, 4);
  }

  void publishedFields() {
    NetworkManagerWorker* w = m->networkWorker();
    // The worker's signals are emitted by hand, as its thread is not running. The checks index
    // messages by position, so the order of these four emits matters.
    emit w->renamed(3, QStringLiteral("/a"), QStringLiteral("/b"), 7, 8, false, false, Error());
    emit w->available(5);
    emit w->unavailable(6);
    emit w->failure(Error(Error::UnavailableMountpoint, QStringLiteral("x")));
    QVERIFY(emu::Emulator::waitFor([&] { return wire->messages.size() == 4; }));
    const auto& renamed = wire->messages.at(0);
    QCOMPARE(renamed.type(), NetworkManagerMessage::Renamed);
    // The 7 and 8 given to the signal do not appear in the message; both fields hold -1.
    QCOMPARE(renamed.id, -1);
    QCOMPARE(renamed.parentid, -1);
    QCOMPARE(renamed.path2, QStringLiteral("/b"));
    QVERIFY(renamed.isValid());
    for (int i : {1, 2}) {
      // The folder numbers 5 and 6 are not in these fields either, which hold the fixed values -3
      // and -2.
      QCOMPARE(wire->messages.at(i).id, -3);
      QCOMPARE(wire->messages.at(i).parentid, -2);
      QCOMPARE(wire->messages.at(i).error().type(), Error::NoError);
    }
    QCOMPARE(wire->messages.at(2).type(), NetworkManagerMessage::NetworkMountpointUnavailable);
    QCOMPARE(wire->messages.at(3).type(), NetworkManagerMessage::NetworkError);
    QVERIFY(!wire->messages.at(3).isValid());
  }

  void serverTasksBecomeTaskRequests() {
    auto* dc = new TaskContent();
    dc->event.type = 3;
    dc->event.folders = {folder(1), folder(2)};
    send(Message::TaskManager, dc);
    auto* list = new TaskContent();
    list->event.type = 2;
    send(Message::TaskManager, list);
    // Type 3 makes one request per folder and type 2 a single one without folders, so 2 + 1 = 3.
    QCOMPARE(worker->seen.size(), 3);
    QCOMPARE(worker->seen.at(0).path, QStringLiteral("BackupConfirmTask/home/u/f1"));
    // The folder travels in the request's mountpoint field, while mountpointId stays -1.
    QCOMPARE(worker->seen.at(0).mountpointId, -1);
    QCOMPARE(worker->seen.at(1).mountpoint.id, 2);
    QCOMPARE(worker->seen.at(2).action, Req::MaintenanceTasks);
    QCOMPARE(worker->seen.at(2).path, QStringLiteral("GetMaintanenceTaskList"));
  }

  void printing() {
    QString text;
    // The temporary QDebug is destroyed at the end of the statement, which flushes its output into
    // text. It may add a trailing space, hence trimmed.
    QDebug(&text) << NetworkManagerMessage::GotBackupConfirmList;
    QCOMPARE(text.trimmed(), QStringLiteral("NetworkManagerMessage::GotBackupConfirmList"));
    text.clear();
    // A value without a printed name writes nothing, not even the type prefix.
    QDebug(&text) << NetworkManagerMessage::Type(17);
    QCOMPARE(text.trimmed(), QString());
    text.clear();
    QDebug(&text) << NetworkManagerMessage::FileEntity;
    QCOMPARE(text.trimmed(), QStringLiteral("NetworkManagerMessage::FileEntity"));
  }
};

MOLVO_TEST_MAIN(tst_networkmanager)
#include "tst_networkmanager.moc"
