#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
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

  // What the windows ask of a row leaves as the folder manager's request; a row that does not
  // exist asks nothing.
  void requestsOnRows() {
    MountpointModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.list({folder(1, Mountpoint::AllGood), folder(2, Mountpoint::Scanning)});
    QSignalSpy del(&m, &MountpointModel::del), scan(&m, &MountpointModel::scan), suspend(&m, &MountpointModel::suspend),
        add(&m, &MountpointModel::add);
    const QModelIndex second = m.index(1), missing = m.index(7);
    m.deleteClicked(second);
    m.scanRequested(second);
    QCOMPARE(m.pauseMountpoint(second).type(), Error::NoError);
    m.deleteClicked(missing);
    m.scanRequested(missing);
    QCOMPARE(m.pauseMountpoint(missing).type(), Error::DoesNotExist);
    QCOMPARE(del.count(), 1);
    QCOMPARE(del.at(0).at(0).value<Mountpoint>().id, 2);
    QCOMPARE(scan.count(), 1);
    QCOMPARE(suspend.count(), 1);
    m.drop(QStringLiteral("/new/folder"));
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.at(0).at(0).toString(), QStringLiteral("/new/folder"));
    QVERIFY(add.at(0).at(1).toString().isEmpty());
    QCOMPARE(m.paths(), (QStringList{QStringLiteral("/f1"), QStringLiteral("/f2")}));
    QVERIFY(!m.itemForIndex(missing));
    QCOMPARE(m.itemForIndex(second)->id, 2);
  }

  // The manager's answers: a failed add is announced and adds no row; a folder's error is kept
  // until it is ready again; exclusions and schedules follow what the manager says.
  void answersOfTheManager() {
    MountpointModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy addError(&m, &MountpointModel::add_error), excludes(&m, &MountpointModel::excludesChanged),
        schedules(&m, &MountpointModel::schedules), setSchedules(&m, &MountpointModel::set_schedules);
    m.added(folder(1, Mountpoint::Added), Error(Error::AlreadyExists, QStringLiteral("taken")));
    QCOMPARE(addError.count(), 1);
    QVERIFY(m.mountpoints().isEmpty());
    m.added(folder(1, Mountpoint::Added), Error());
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(m.itemForIndex(m.index(0))->id, 1);
    m.error(folder(1, Mountpoint::Scanning), Error(Error::ConnectionError, QStringLiteral("unreachable")));
    QCOMPARE(m.folderError(1).type(), Error::ConnectionError);
    m.updated(folder(1, Mountpoint::Scanning));
    QCOMPARE(m.folderError(1).type(), Error::ConnectionError);
    m.updated(folder(1, Mountpoint::AllGood));
    QCOMPARE(m.folderError(1).type(), Error::NoError);

    MExcluder::MExcludes listed;
    listed.insert(1, QStringLiteral("/f1/tmp"));
    m.excludeList(listed, Error());
    m.addExclude(1, {QStringLiteral("/f1/cache"), QStringLiteral("/f1/tmp")}, false);
    QCOMPARE(m.excludes(1), (QStringList{QStringLiteral("/f1/cache"), QStringLiteral("/f1/tmp")}));
    m.removeExclude(1, {QStringLiteral("/f1/tmp")}, false);
    m.removeExclude(1, {QStringLiteral("/f1/gone")}, false);
    QCOMPARE(m.excludes(1), QStringList{QStringLiteral("/f1/cache")});
    QCOMPARE(excludes.count(), 3);  // listed, added, removed; removing what is not there says nothing

    m.gotschedules({MScheduler::MSchedulerPeriod()}, Error());
    QCOMPARE(m.scheduleList().size(), 1);
    m.gotschedules({}, Error(Error::DatabaseError, QStringLiteral("no")));
    QCOMPARE(m.scheduleList().size(), 1);  // a failed answer keeps what was known
    QCOMPARE(schedules.count(), 2);
    QVERIFY(m.clearSchedules());
    QCOMPARE(setSchedules.count(), 1);
    QVERIFY(m.scheduleList().isEmpty());

    m.deleted(folder(1, Mountpoint::Deleting), Error());
    QVERIFY(m.mountpoints().isEmpty());
    QVERIFY(m.excludes(1).isEmpty());
  }

  // The engine reports every step of a folder's scan and upload: each changes that folder's own
  // row, and a folder added or removed inserts or removes its row, so a view keeps its
  // selection and the rows it holds (a menu's, a question's) stay on their folders.
  void rowsStayWhileFoldersChange() {
    MountpointModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.list({folder(1, Mountpoint::AllGood), folder(3, Mountpoint::AllGood), folder(5, Mountpoint::AllGood)});
    QItemSelectionModel selection(&m);
    selection.select(m.index(1), QItemSelectionModel::ClearAndSelect);
    const QPersistentModelIndex three(m.index(1)), five(m.index(2));
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset), changed(&m, &QAbstractItemModel::dataChanged);

    m.updated(folder(3, Mountpoint::Scanning));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(m.itemForIndex(three)->status, Mountpoint::Scanning);
    QVERIFY(selection.isRowSelected(1, QModelIndex()));

    m.updated(folder(4, Mountpoint::Added));  // between 3 and 5
    QCOMPARE(three.row(), 1);
    QCOMPARE(five.row(), 3);
    QCOMPARE(m.itemForIndex(m.index(2))->id, 4);
    m.deleted(folder(1, Mountpoint::Deleting), Error());
    QCOMPARE(three.row(), 0);
    QCOMPARE(m.itemForIndex(three)->id, 3);
    QVERIFY(selection.isRowSelected(0, QModelIndex()));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(m.rowCount(), 3);
  }

  // Without folders the list keeps one row with no folder behind it, for the view's hint: it
  // cannot be selected and asks the manager nothing, and it gives way to the first folder and
  // comes back after the last one.
  void emptyListHasTheHintRow() {
    MountpointModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy del(&m, &MountpointModel::del), scan(&m, &MountpointModel::scan), suspend(&m, &MountpointModel::suspend);
    auto isHint = [&] {
      const QModelIndex hint = m.index(0);
      return m.rowCount() == 1 && hint.isValid() && !m.itemForIndex(hint) && !(m.flags(hint) & Qt::ItemIsSelectable) &&
             !m.data(hint).isValid() && m.mountpoints().isEmpty() && m.paths().isEmpty();
    };
    QVERIFY(isHint());
    m.deleteClicked(m.index(0));
    m.scanRequested(m.index(0));
    QCOMPARE(m.pauseMountpoint(m.index(0)).type(), Error::DoesNotExist);
    QCOMPARE(del.count() + scan.count() + suspend.count(), 0);
    m.setLockError(Error(Error::WritePaymentLock, QStringLiteral("locked")));  // repaints the hint row only
    QVERIFY(isHint());

    m.added(folder(1, Mountpoint::Added), Error());
    m.added(folder(2, Mountpoint::Added), Error());
    QCOMPARE(m.rowCount(), 2);
    QVERIFY(m.flags(m.index(0)) & Qt::ItemIsSelectable);
    m.deleted(folder(1, Mountpoint::Deleting), Error());
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(m.itemForIndex(m.index(0))->id, 2);
    m.deleted(folder(2, Mountpoint::Deleting), Error());
    QVERIFY(isHint());
    m.list({folder(3, Mountpoint::AllGood)});
    QCOMPARE(m.itemForIndex(m.index(0))->id, 3);
    m.list({});
    QVERIFY(isHint());
  }
};

MOLVO_TEST_MAIN(TestMountpointModel)
#include "tst_mountpointmodel.moc"
