#include <QtTest>

#include "backup/folders/mountpointmessage.h"
#include "backup/scan/scanmanager.h"
#include "testenv.h"

using A = ScanManagerMessage;

namespace {
// Stands in for the backup-folder manager: publishes to the scanner, records its answers.
class Listener : public PublishSubscribe {
 public:
  QList<QPair<int, int>> got;  // (type, mountpoint)
  QList<int> scanTypes;
  QList<int> results;

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      auto* c = dynamic_cast<A*>(m->content);
      if (!c) continue;
      got.append({c->type, c->mountpointId});
      scanTypes.append(c->scanType);
      results.append(c->result());
    }
  }
};
}  // namespace

class TestScanManager : public QObject {
  Q_OBJECT
 private slots:
  void answersStartsAndRepublishesResults() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("sm"));
    auto* worker = new ScanManagerWorker(false, dir + "/sm.db");
    ScanManager manager(worker);
    Listener folders;
    folders.subscribe(&manager);
    manager.subscribe(&folders);
    Mountpoint mp(QStringLiteral("docs"), dir, Mountpoint::Backup);
    mp.id = 4;
    folders.publish(new Message(Message::MountpointMessage,
                                new MountpointMessage(MountpointMessage::AvailiableMountpoint, mp, false)));
    folders.publish(new Message(Message::MountpointMessage,
                                new MountpointMessage(MountpointMessage::UnavaliableMountpoint, mp, false)));
    manager.scanning(4, Scan::MountpointScan);
    manager.done(4, A::ScanAborted, 7);
    manager.found(4, std::make_shared<QList<std::shared_ptr<A::ScanFinding>>>());
    manager.requestIgnored(4, 12);
    QCOMPARE(folders.got, (QList<QPair<int, int>>{{A::ScanMountpointAvailable, 4},
                                                   {A::ScanMountpointUnavailable, 4},
                                                   {A::ScanStarted, 4},
                                                   {A::ScanDone, 4},
                                                   {A::ScanRequestIgnored, 4}}));
    QCOMPARE(folders.scanTypes.mid(2, 2), QList<int>({Scan::MountpointScan, Scan::NoScan}));
    QCOMPARE(folders.results.at(3), int(A::ScanAborted));
  }
};

MOLVO_TEST_MAIN(TestScanManager)
#include "tst_scanmanager.moc"
