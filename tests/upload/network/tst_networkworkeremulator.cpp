// The network manager's worker against the emulator: two device checks in flight each get their
// own list, and a file delete reaches the service only for a path inside its backup folder.

#include <QSignalSpy>
#include <QtTest>

#include "../../protocol/taskemulator.h"
#include "emulator/account.h"
#include "protocol/tasks/confirmfilestore.h"
#include "testenv.h"
#include "upload/network/networkmanagerworker.h"

using Req = NetworkManagerWorker::Request;

// The tests share one worker and one emulated account, and Qt Test runs them in declaration order.
// The delete test marks a0.txt as deleted, so it stands after the test that counts the three files
// in A.
class tst_networkworkeremulator : public QObject {
  Q_OBJECT

  TaskEmulator service;
  std::unique_ptr<NetworkManagerWorker> w;
  QString localRoot;

  static BackupFolder folder(int id, const QString& name, const QString& local) {
    BackupFolder f;
    f.id = id;
    f.name = name;
    f.localPath = local;
    return f;
  }

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    service.reset();
    // The worker emits from its own thread and the spies keep arguments as QVariant, so both types
    // must be registered before a signal carries them.
    qRegisterMetaType<Error>("Error");
    qRegisterMetaType<std::shared_ptr<Mftp::ConfirmfileStore>>("std::shared_ptr<Mftp::ConfirmfileStore>");
    auto& a = service.emu.account();
    a.addDevice(QStringLiteral("laptop"));
    a.addMountpoint(QStringLiteral("laptop"), QStringLiteral("A"));
    a.addMountpoint(QStringLiteral("laptop"), QStringLiteral("B"));
    // A gets three files and B five, so the size of a list alone tells which folder it came from.
    for (int i = 0; i < 3; ++i) a.putFile(QStringLiteral("/laptop/A/a%1.txt").arg(i), "a" + QByteArray::number(i));
    for (int i = 0; i < 5; ++i) a.putFile(QStringLiteral("/laptop/B/b%1.txt").arg(i), "b" + QByteArray::number(i));
    localRoot = MolvoTest::makeTempFolder(QStringLiteral("nmw"));
    Mftp::Device device;
    device.name = QStringLiteral("laptop");
    device.type = QStringLiteral("pc");
    w = std::make_unique<NetworkManagerWorker>(Credentials(), device);
    w->startThread();
  }
  void cleanupTestCase() {
    // The thread is stopped before the worker it runs is destroyed.
    QVERIFY(w->stopThread(false));
    w.reset();
  }

  void twoDeviceChecksGetTheirOwnLists() {
    QSignalSpy lists(w.get(), &NetworkManagerWorker::gotbackupconfirmlist);
    // Both checks are queued without waiting in between, so the second is already pending while
    // the first may still be running.
    for (const auto& f : {folder(1, "A", localRoot + "/A"), folder(2, "B", localRoot + "/B")}) {
      auto* r = new Req();
      r->kind = Req::Task;
      r->action = Req::BackupConfirm;
      r->mountpoint = f;
      r->path = QStringLiteral("BackupConfirmTask") + f.localPath;
      w->enqueue(r);
    }
    QVERIFY(emu::Emulator::waitFor([&] { return lists.size() == 2; }, 10000));
    QList<int> counts;
    for (const auto& call : lists) {
      QCOMPARE(call.at(1).value<Error>().type(), Error::NoError);
      auto store = call.at(0).value<std::shared_ptr<Mftp::ConfirmfileStore>>();
      QVERIFY(store);
      counts << store->count();
    }
    // The lists may arrive in either order: 5 then 3 is sorted to {3, 5} before the comparison.
    std::sort(counts.begin(), counts.end());
    QCOMPARE(counts, (QList<int>{3, 5}));
  }

  void deleteReachesTheServiceOnlyFromInside() {
    QSignalSpy avail(w.get(), &NetworkManagerWorker::available);
    // The signal is overloaded, so the seven-argument form is picked by type. In it, argument 2 is
    // the request's id and argument 6 the error.
    QSignalSpy removed(w.get(), QOverload<int, QString, int, int, bool, bool, Error>::of(&NetworkManagerWorker::removed));
    QSignalSpy failures(w.get(), &NetworkManagerWorker::failure);
    auto* on = new Req();
    on->kind = Req::Mountpoint;
    on->action = Req::Available;
    on->mountpoint = folder(3, "A", localRoot + "/A");
    on->mountpointId = 3;
    on->path = on->mountpoint.localPath;
    // The deletes below name their folder only by mountpointId 3, so the worker must know that
    // folder first.
    w->enqueue(on);
    QVERIFY(emu::Emulator::waitFor([&] { return avail.size() == 1; }));
    // Traffic from the earlier steps is dropped, so the count at the end covers the two deletes
    // alone.
    service.emu.clearRequests();
    auto del = [&](const QString& path) {
      auto* r = new Req();
      r->kind = Req::File;
      r->action = Req::Delete;
      r->mountpointId = 3;
      r->path = path;
      r->id = 21;
      r->parentid = 20;
      w->enqueue(r);
    };
    // This path begins with A's folder as text but resolves to B/b0.txt, so comparing prefixes
    // without resolving ".." would let it through.
    del(localRoot + "/A/../B/b0.txt");
    QVERIFY(emu::Emulator::waitFor([&] { return failures.size() == 1; }));
    QCOMPARE(failures.first().first().value<Error>().type(), Error::InvalidRequest);
    del(localRoot + "/A/a0.txt");
    QVERIFY(emu::Emulator::waitFor([&] { return removed.size() == 1; }, 10000));
    QCOMPARE(removed.first().at(6).value<Error>().type(), Error::NoError);
    QCOMPARE(removed.first().at(2).toInt(), 21);
    QVERIFY(service.emu.account().file(QStringLiteral("/laptop/A/a0.txt"))->deleted);
    QVERIFY(!service.emu.account().file(QStringLiteral("/laptop/B/b0.txt"))->deleted);
    // One request means the refused delete was stopped locally; had it been sent too, there would
    // be two.
    QCOMPARE(service.emu.requests(emu::Role::FileSystem).size(), 1);
  }
};

MOLVO_TEST_MAIN(tst_networkworkeremulator)
#include "tst_networkworkeremulator.moc"
