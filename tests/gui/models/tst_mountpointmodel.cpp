#include <QSignalSpy>

#include "gui/models/mountpointmodel.h"
#include "testenv.h"

namespace {
Mountpoint folder(int id, Mountpoint::StatusName status, Mountpoint::Type type = Mountpoint::Backup, bool present = true) {
  Mountpoint m(QStringLiteral("f%1").arg(id), QStringLiteral("/f%1").arg(id), type);
  m.id = id;
  m.status = status;
  m.present = present;
  return m;
}
}  // namespace

// Idle means every present backup folder rests; sync folders and missing folders don't count.
class TestMountpointModel : public QObject {
  Q_OBJECT

 private slots:
  void idleFollowsTheFolders() {
    MountpointModel m;
    QSignalSpy idle(&m, &MountpointModel::idle);
    m.list({folder(1, Mountpoint::AllGood), folder(2, Mountpoint::Scanning, Mountpoint::Sync),
            folder(3, Mountpoint::Uploading, Mountpoint::Backup, false)});
    QVERIFY(m.isIdle());
    QCOMPARE(idle.count(), 0);  // no change
    m.updated(folder(1, Mountpoint::Uploading));
    QCOMPARE(idle.count(), 1);
    QCOMPARE(idle.at(0).at(0).toBool(), false);
    m.updated(folder(1, Mountpoint::ScheduleWaiting));
    QCOMPARE(idle.count(), 2);
    QCOMPARE(idle.at(1).at(0).toBool(), true);
    m.updated(folder(4, Mountpoint::Scanning));
    m.deleted(folder(4, Mountpoint::Scanning), Error());
    QCOMPARE(idle.count(), 4);
    QVERIFY(m.isIdle());
    QCOMPARE(m.rowCount(), 3);
  }
};

MOLVO_TEST_MAIN(TestMountpointModel)
#include "tst_mountpointmodel.moc"
