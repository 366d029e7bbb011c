#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>

#include "../../upload/uploadfixture.h"
#include "gui/models/uploadmodel.h"

// The upload rows as the upload engine reports them over the emulator: one row per file while
// it is on its way, its stage and progress, gone when it is done or has failed; the totals for
// the tray beside them.
class TestUploadModel : public QObject {
  Q_OBJECT

  UploadFixture fx;

 private slots:
  void initTestCase() { QVERIFY(fx.setUp()); }

  void rowsFollowTheEngine() {
    UploadModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy progress(&model, &UploadModel::uploadProgress);
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Progress"));

    fx.service().holdData = true;
    const QByteArray big = UploadFixture::randomBytes(300000), small = "small";
    MolvoTest::writeFile(fx.local("big.bin"), big);
    MolvoTest::writeFile(fx.local("small.txt"), small);
    const auto first = fx.start(QStringLiteral("big.bin"));
    const auto second = fx.start(QStringLiteral("small.txt"));
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 2; }, 20000));
    QTRY_COMPARE(model.rowCount(), 2);
    QStringList names;
    for (int r = 0; r < 2; ++r) {
      const UploadItem* item = model.itemForRow(r);
      QVERIFY(item);
      names << model.index(r, UploadModel::FilenameColumn).data().toString();
      QVERIFY(item->path.startsWith(fx.localRoot));
      QVERIFY(model.progressForRow(r) >= 0.0 && model.progressForRow(r) <= 1.0);
    }
    names.sort();
    QCOMPARE(names, (QStringList{"big.bin", "small.txt"}));
    QVERIFY(!model.itemForRow(2));
    QCOMPARE(model.progressForRow(-1), 0.0);
    // While its bytes are held at the service, the big file is past its checksum.
    const int bigRow = model.itemForRow(0)->path.endsWith(QLatin1String("big.bin")) ? 0 : 1;
    QTRY_VERIFY(model.itemForRow(bigRow)->state == UploadData::Uploading ||
                model.itemForRow(bigRow)->state == UploadData::Posting);
    // The totals are shown within a tenth of a second.
    QTRY_VERIFY(!progress.isEmpty() && progress.last().at(1).value<Count>().files == 2);
    const Count total = progress.last().at(1).value<Count>();
    QCOMPARE(total.files, 2);
    QCOMPARE(total.bytes, qint64(big.size() + small.size()));

    // One is refused with a server error, the other stored: both rows go, and the totals end.
    fx.service().holdData = false;
    QVERIFY(!fx.service().heldAnswers.isEmpty());
    auto refuse = fx.service().heldAnswers.takeFirst();
    refuse(500);
    fx.service().release();
    QVERIFY(fx.waitDone(first));
    QVERIFY(fx.waitDone(second));
    QTRY_COMPARE(model.rowCount(), 0);
    QTRY_COMPARE(progress.last().at(1).value<Count>().files, 0);
    QCOMPARE(int(fx.outcome(first) == Error::NoError) + int(fx.outcome(second) == Error::NoError), 1);
    UPLOAD_EACH_ONCE(fx);
  }

  // The engine's stages as the rows name them; progress only while bytes move.
  void stagesAndProgress() {
    const struct {
      mupl::Action action;
      UploadData::UploadAction state;
      double progress;
    } rows[] = {
        {mupl::Queued, UploadData::Added, 0.0},       {mupl::Checksum, UploadData::Checksumming, 0.25},
        {mupl::Checksummed, UploadData::Checksummed, 0.0}, {mupl::ChecksumBlock, UploadData::ChecksumRetry, 0.0},
        {mupl::Allocate, UploadData::Posting, 0.0},   {mupl::Upload, UploadData::Uploading, 0.25},
        {mupl::UploadError, UploadData::UploadError, 0.0}, {mupl::DataChanged, UploadData::DataChanged, 0.0},
    };
    UploadModel model;
    model.observe(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.uploadAdded(1, QStringLiteral("/a/f.txt"), mupl::Queued, 400);
    model.uploadAdded(2, QStringLiteral("/a/empty"), mupl::Upload, 0);
    for (const auto& r : rows) {
      model.uploadUpdated(1, r.action, 100, 400);
      QCOMPARE(int(model.itemForRow(0)->state), int(r.state));
      QCOMPARE(model.progressForRow(0), r.progress);
    }
    QCOMPARE(model.progressForRow(1), 0.0);  // size 0
    model.uploadRemoved(1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.itemForRow(0)->id, 2);
    model.uploadUpdated(2, mupl::Upload, 0, 10);  // still found after the row above went
    QCOMPARE(model.itemForRow(0)->size, qint64(10));
  }

  // A large transfer reports every few kilobytes; the windows and the tray hear of it at most
  // about ten times a second, and always of the latest values.
  void progressIsCoalesced() {
    UploadModel model;
    model.observe(nullptr);
    model.uploadAdded(1, QStringLiteral("/a/big.bin"), mupl::Upload, 1000000);
    QSignalSpy progress(&model, &UploadModel::uploadProgress);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QElapsedTimer clock;
    clock.start();
    qint64 done = 0;
    int reports = 0;
    while (clock.elapsed() < 1000 || reports < 100) {
      done = qMin<qint64>(done + 1000, 1000000);
      model.uploadUpdated(1, mupl::Upload, done, 1000000);
      model.uploadCounts(Count(0, done), Count(1, 1000000));
      ++reports;
      QTest::qWait(1);
    }
    const qint64 ms = clock.elapsed();
    QTest::qWait(150);
    // At most one showing per tenth of a second (and the last), however many reports came.
    const qint64 most = ms / 100 + 2;
    QVERIFY2(progress.size() <= most, qPrintable(QStringLiteral("%1 in %2 ms").arg(progress.size()).arg(ms)));
    QVERIFY2(changed.size() <= most, qPrintable(QStringLiteral("%1 in %2 ms").arg(changed.size()).arg(ms)));
    QVERIFY(progress.size() >= 2);
    QCOMPARE(progress.last().at(0).value<Count>().bytes, done);
    QCOMPARE(model.itemForRow(0)->done, done);
    // A new stage is not held back.
    changed.clear();
    model.uploadUpdated(1, mupl::UploadError, done, 1000000);
    QCOMPARE(changed.size(), 1);
  }
};

MOLVO_TEST_MAIN(TestUploadModel)
#include "tst_uploadmodel.moc"
