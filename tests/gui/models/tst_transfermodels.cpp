#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "gui/models/downloadmodel.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/uploaderrormodel.h"
#include "testenv.h"

// The transfer models as their tables see them.
class TestTransferModels : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qRegisterMetaType<Count>("Count");
    qRegisterMetaType<CountPair>("CountPair");
  }

  // Rows come and go as the download manager reports them; progress is a fraction of a known
  // total, never a division by zero.
  void downloads() {
    DownloadModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.columnCount(), 6);
    DownloadModelItem::Data d;
    d.identifier = 7;
    d.filename = QStringLiteral("a.txt");
    model.addDownload(d);
    QCOMPARE(model.progressForRow(0), 0.0);  // total 0
    QVERIFY(!model.rowHasActivity(0));
    d.state = DownloadModelItem::Data::Downloading;
    model.updateDownload(d);
    QVERIFY(model.rowHasActivity(0));
    model.addProgress(7, 25, 100);
    QCOMPARE(model.progressForRow(0), 0.25);
    model.addProgress(7, 10, 0);
    QCOMPARE(model.progressForRow(0), 0.0);
    QCOMPARE(model.progressForRow(5), 0.0);
    QVERIFY(!model.rowHasActivity(5));
    model.removeDownload(7);
    QCOMPARE(model.rowCount(), 0);
  }

  // A completed queue stays for 600 s on the model's clock, unless cleared; an abort is
  // refused while paused, and an aborted queue goes as it completes.
  void downloadQueues() {
    DownloadQueueModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    qint64 now = 1000;
    model.setClock([&] { return now; });
    QSignalSpy abort(&model, &DownloadQueueModel::abort_please);
    QSignalSpy updated(&model, &DownloadQueueModel::rows_updated);
    DownloadJobDescription job;
    job.uri = QStringLiteral("/u/laptop/Docs");
    model.queue_started(1, job, {Count(0, 0), Count(2, 20)});
    model.queue_started(2, job, {Count(0, 0), Count(1, 5)});
    QCOMPARE(model.columnCount(), 6);
    model.clearDownloadQueue(1);  // incomplete: stays
    QCOMPARE(model.rowCount(), 2);
    model.queue_updated(1, {Count(2, 20), Count(2, 20)});
    model.queue_completed(1);
    QCOMPARE(updated.count(), 1);
    now += 600;
    model.removeExpired();
    QCOMPARE(model.rowCount(), 2);
    now += 1;
    model.removeExpired();
    QCOMPARE(model.rowCount(), 1);

    model.setPaused(true);
    model.abortDownloadQueue(2);
    QCOMPARE(abort.count(), 0);
    model.setPaused(false);
    model.abortDownloadQueue(2);
    QCOMPARE(abort.count(), 1);
    model.queue_completed(2);
    QCOMPARE(model.rowCount(), 0);
    model.clearDownloadQueue(9);  // no such queue: only logged
  }

  void retryAsksForAll() {
    UploadErrorModel model;
    QSignalSpy retry(&model, &UploadErrorModel::retryPlease);
    model.retryClicked(3);
    QCOMPARE(retry.count(), 1);
    QCOMPARE(retry.at(0).at(0).toInt(), -1);
  }
};

MOLVO_TEST_MAIN(TestTransferModels)
#include "tst_transfermodels.moc"
