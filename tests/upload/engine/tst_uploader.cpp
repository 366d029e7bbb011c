// The engine's stages against the emulator: the checksum block, the back-pressure on the
// checksum stage, a lowered upload limit, and aborts that reach a request wherever it waits.

#include <QtTest>

#include "../uploadfixture.h"
#include <QSqlDatabase>
#include <QSqlQuery>

#include "protocol/transfer/ratecontroller.h"
#include "upload/engine/uploadobserver.h"

namespace {

// Holds every request whose file is missing at start, until aborted.
class HoldMissing : public mupl::error_handler {
 public:
  // Only DoesNotExist is kept: the request joins held and the result carries true. Any other error
  // gets a default-constructed result and nothing is stored.
  mupl::handle_result handle(std::shared_ptr<mupl::uploadrequest> r, Error e) override {
    if (e.type() != Error::DoesNotExist) return {};
    held.push_back(r);
    return {true, mupl::ChecksumBlock};
  }
  // Hands over each released request once. The explicit clear() is needed because a moved-from
  // vector is only guaranteed to be valid, not empty.
  std::vector<std::shared_ptr<mupl::handled_error>> ready() override {
    auto out = std::move(let_go);
    let_go.clear();
    return out;
  }
  // Returning straight after erase() matters, since the erase invalidates the iterator. The
  // cancelled request isn't answered here; it goes out with the next ready().
  bool abort(mupl::upload_id_t id) override {
    for (auto it = held.begin(); it != held.end(); ++it) {
      if ((*it)->id != id) continue;
      release(*it);
      held.erase(it);
      return true;
    }
    return false;
  }
  // The iterator advances either through erase() or through ++it, so neighbours with the same tag
  // are not skipped. With tags 41, 42, 41 held, abortall(41) releases two, returns 2 and leaves
  // the one tagged 42.
  int abortall(mupl::tag_t tag) override {
    int n = 0;
    for (auto it = held.begin(); it != held.end();) {
      if ((*it)->data->tag == tag) {
        release(*it);
        it = held.erase(it);
        ++n;
      } else {
        ++it;
      }
    }
    return n;
  }
  QString toString() const override { return QStringLiteral("hold_missing"); }
  std::atomic<int> count{0};

 private:
  // Replaces the original DoesNotExist with Cancelled and parks the request in let_go until
  // ready() is called. It doesn't touch held; the callers erase their own entry afterwards.
  void release(const std::shared_ptr<mupl::uploadrequest>& r) {
    auto h = std::make_shared<mupl::handled_error>();
    h->error = Error(Error::Cancelled, QString());
    h->request = r;
    let_go.push_back(h);
  }
  std::vector<std::shared_ptr<mupl::uploadrequest>> held;
  std::vector<std::shared_ptr<mupl::handled_error>> let_go;
};

}  // namespace

class tst_uploader : public QObject {
  Q_OBJECT

  UploadFixture fx;
  // Not reset between tests, so a file name is never used twice and a file left by an earlier test
  // can't stand in for a new one.
  int serial = 0;

  QString write(const QByteArray& bytes) {
    const QString name = QStringLiteral("u%1.bin").arg(++serial);
    MolvoTest::writeFile(fx.local(name), bytes);
    return name;
  }
  // Polls fn through inEngine until it returns true or ms runs out. The local ok is captured by
  // reference, so this relies on inEngine having finished the callback when it returns.
  template <class Fn>
  bool engineSays(Fn fn, int ms = 10000) {
    return emu::Emulator::waitFor(
        [&] {
          bool ok = false;
          UploadFixture::inEngine([&](mupl::uploader& e) { ok = fn(e); });
          return ok;
        },
        ms);
  }
  static void setMaxUploads(int n) {
    RateController::instance()->changeMaxUploads(n);
    QTest::qWait(20);
  }
  // Holding is switched off before the release; otherwise uploads that start once slots come free
  // would be held again and waitAll() would run into its limit.
  void releaseAll() {
    fx.service().holdData = false;
    fx.service().release();
  }

 private slots:
  void initTestCase() { QVERIFY(fx.setUp()); }

  // Tests lower the upload limit to 1, 2 or 3, so each one starts again from 6 with an empty
  // service and no recorded requests or finishes.
  void init() {
    fx.service().clear();
    fx.emu.clearRequests();
    fx.started.clear();
    fx.finishes.clear();
    setMaxUploads(6);
  }

  // Some tests end with answers still held, so they are let go before waiting for the remaining
  // uploads.
  void cleanup() {
    releaseAll();
    QVERIFY(fx.waitAll());
    UPLOAD_EACH_ONCE(fx);
  }

  void equalFilesWaitForTheFirst_data() {
    QTest::addColumn<int>("firstAnswer");
    QTest::newRow("first succeeds") << 0;
    QTest::newRow("first fails") << 500;
  }
  void equalFilesWaitForTheFirst() {
    QFETCH(int, firstAnswer);
    const QByteArray bytes = UploadFixture::randomBytes(3000);
    const QString a = write(bytes), b = write(bytes);
    // The held answer keeps the first upload unfinished, which is the only time the second file
    // with equal content can be seen waiting.
    fx.service().holdData = true;
    const auto ida = fx.start(a);
    const auto idb = fx.start(b);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 1; }));
    QVERIFY(engineSays([](mupl::uploader& e) { return e.blockedCount() == 1; }));
    // Gives a wrong second allocation time to show up; a count of 1 read at once would prove
    // little.
    QTest::qWait(200);
    QCOMPARE(fx.service().allocationCount, 1);
    fx.service().holdData = false;
    // With 0 the first upload succeeds, with 500 its data request fails. Either way the second
    // must stop waiting and upload on its own.
    fx.service().release(firstAnswer);
    QVERIFY(fx.waitDone(ida));
    QVERIFY(fx.waitDone(idb));
    QCOMPARE(fx.outcome(ida), firstAnswer ? Error::UnkownError : Error::NoError);
    QCOMPARE(fx.outcome(idb), Error::NoError);
    // One allocation for each file: the second makes its own even after the first succeeded, and
    // the failed first one is not allocated again.
    QCOMPARE(fx.service().allocationCount, 2);
    QCOMPARE(UploadFixture::md5(*fx.service().held(UploadFixture::remote(b))), UploadFixture::md5(bytes));
  }

  // Both files have the same empty content, yet two answers are held at the same time, so neither
  // waited for the other as equal files with content do.
  void emptyFilesNeverWait() {
    const QString a = write(QByteArray()), b = write(QByteArray());
    fx.service().holdData = true;
    fx.start(a);
    fx.start(b);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 2; }));
    releaseAll();
    QVERIFY(fx.waitAll());
    QVERIFY(fx.service().held(UploadFixture::remote(a)).has_value());
    QVERIFY(fx.service().held(UploadFixture::remote(b)).has_value());
  }

  // With one upload running and 99 waiting for a slot, no further checksum starts.
  void checksumsStopAtOneHundredWaiting() {
    setMaxUploads(1);
    fx.service().holdData = true;
    // The number makes each content different; equal files would be counted as blocked instead of
    // filling the upload queue.
    for (int i = 0; i < 105; ++i) fx.start(write(QByteArray::number(i) + "-content"));
    QVERIFY(engineSays([](mupl::uploader& e) {
      return e.uploadingSize() == 1 && e.uploadQueue().size() == 99 && e.checksumStageSize() == 0;
    }));
    QTest::qWait(1200);  // a pass of the engine's loop
    int waitingForChecksum = 0, waitingForSlot = 0;
    UploadFixture::inEngine([&](mupl::uploader& e) {
      waitingForChecksum = e.checksumQueue().size();
      waitingForSlot = e.uploadQueue().size();
    });
    // 105 files less 1 uploading and 99 waiting for a slot leaves 5, and they must still be there
    // after the wait.
    QCOMPARE(waitingForChecksum, 5);
    QCOMPARE(waitingForSlot, 99);
    releaseAll();
    // With a limit of 1 the files go up one after another, hence the longer time.
    QVERIFY(fx.waitAll(60000));
    for (auto id : fx.started) QCOMPARE(fx.outcome(id), Error::NoError);
  }

  void lowerLimitLetsRunningOnesFinish() {
    setMaxUploads(3);
    fx.service().holdData = true;
    for (int i = 0; i < 5; ++i) fx.start(write("lower" + QByteArray::number(i)));
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 3; }));
    setMaxUploads(1);
    // Three answers released shows that lowering the limit to 1 cut none of the running uploads.
    // Holding stays on, so whichever upload starts next is held as well and can be counted.
    QCOMPARE(fx.service().release(), 3);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 1; }));
    // Two files are left and only one may run; the wait gives a second one the chance to appear
    // wrongly.
    QTest::qWait(300);
    QCOMPARE(fx.service().heldAnswers.size(), 1);
    int running = 0;
    UploadFixture::inEngine([&](mupl::uploader& e) { running = e.runningTransfers(); });
    QCOMPARE(running, 1);
  }

  // One request in each place a request can wait; every one ends Cancelled.
  void abortsReachEveryPlace_data() {
    QTest::addColumn<bool>("byTag");
    QTest::newRow("by id") << false;
    QTest::newRow("by tag") << true;
  }
  // Requests are started in a fixed order, and most starts are followed by a wait until the
  // request has reached its place, because the next one depends on it. Two uploads fill both
  // slots, an equal file is blocked behind the first, another waits for a slot, a huge file fills
  // the checksum stage and a small one queues behind it. The last two are a missing file kept by
  // the handler and a posted upload.
  void abortsReachEveryPlace() {
    QFETCH(bool, byTag);
    const mupl::tag_t tag = byTag ? 41 : 42;
    // Registered once and kept for both data rows, since the registration outlasts a row and a
    // second handler would otherwise be added.
    static std::shared_ptr<HoldMissing> handler;
    if (!handler) {
      handler = std::make_shared<HoldMissing>();
      mupl::uploadstub::register_error_handler(handler);
    }
    setMaxUploads(2);
    fx.service().holdData = true;
    const QByteArray x = UploadFixture::randomBytes(2000);
    const auto uploading = fx.start(write(x), 0, tag);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 1; }));
    // Same bytes as the running upload, so it ends up blocked and takes no slot; that leaves the
    // second slot for uploadingToo.
    const auto blocked = fx.start(write(x), 0, tag);
    QVERIFY(engineSays([](mupl::uploader& e) { return e.blockedCount() == 1; }));
    const auto uploadingToo = fx.start(write(UploadFixture::randomBytes(2000)), 0, tag);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 2; }));
    const auto waitingForSlot = fx.start(write(UploadFixture::randomBytes(2000)), 0, tag);
    QVERIFY(engineSays([](mupl::uploader& e) { return e.uploadQueue().size() == 1; }));
    // A large sparse file keeps the checksum stage busy for seconds.
    const QString big = write(QByteArray());
    {
      QFile f(fx.local(big));
      QVERIFY(f.open(QIODevice::ReadWrite));
      // 32 << 30 is 34359738368 bytes. Growing the file by resize() writes no data, so on a file
      // system with sparse files it takes next to no disk space.
      QVERIFY(f.resize(qint64(32) << 30));
    }
    const auto checksumming = fx.start(big, 0, tag);
    QVERIFY(engineSays([](mupl::uploader& e) { return e.checksumStageSize() == 1; }));
    const auto waitingForChecksum = fx.start(write("later"), 0, tag);
    QVERIFY(engineSays([](mupl::uploader& e) { return e.checksumQueue().size() == 1; }));
    const auto held = fx.start(QStringLiteral("missing.bin"), 0, tag);
    auto data = mupl::uploaddata::create(fx.root, fx.local(write("posted")));
    // The checksum is given up front, so the post need not go through the busy checksum stage. Its
    // answer is the third one held although the limit is 2, so it doesn't wait for an upload slot
    // either.
    data->checksum = QString::fromLatin1(UploadFixture::md5("posted"));
    data->tag = tag;
    const auto posted = fx.stub->post(data);
    fx.started << posted;
    QVERIFY(emu::Emulator::waitFor([&] { return fx.service().heldAnswers.size() == 3; }));
    QTest::qWait(100);
    QVERIFY(!fx.finishes.contains(held));

    const QList<mupl::upload_id_t> all{uploading, blocked, uploadingToo, waitingForSlot, checksumming, waitingForChecksum, held, posted};
    if (byTag) {
      fx.stub->aborttag(tag);
    } else {
      // The first four go through the list form of abort and the others through the single form,
      // so both are exercised.
      fx.stub->abort(std::vector<mupl::upload_id_t>{uploading, blocked, uploadingToo, waitingForSlot});
      for (auto id : {checksumming, waitingForChecksum, held, posted}) fx.stub->abort(id);
    }
    for (auto id : all) {
      QVERIFY2(fx.waitDone(id), qPrintable(QString::number(id)));
      QCOMPARE(fx.outcome(id), Error::Cancelled);
    }
    // Beyond the Cancelled results, no queue may keep an entry and no request may still count as
    // live.
    QVERIFY(engineSays([](mupl::uploader& e) {
      return e.checksumQueue().size() == 0 && e.uploadQueue().size() == 0 && e.blockedCount() == 0 &&
             e.liveCount() == 0;
    }));
    QFile::remove(fx.local(big));
  }

  // Keeps the checksum stage busy with a large sparse file; returns its id.
  mupl::upload_id_t occupyChecksumStage(QString* name, mupl::tag_t tag = 7) {
    *name = write(QByteArray());
    QFile f(fx.local(*name));
    if (!f.open(QIODevice::ReadWrite) || !f.resize(qint64(32) << 30)) return 0;
    f.close();
    const auto id = fx.start(*name, 0, tag);
    // Returns 0 when the file can't be prepared or the stage never reports it; callers must check
    // for that before relying on a busy stage.
    return engineSays([](mupl::uploader& e) { return e.checksumStageSize() == 1; }) ? id : 0;
  }
  // A Qt database connection may only be used in the thread that owns it, so the query runs inside
  // the engine. Returns false if the statement fails.
  static bool sqlInEngine(const QString& sql) {
    bool ok = false;
    const QString name = mupl::uploaddatabase::dbName(mupl::engine()->checksumQueue().store()->path());
    UploadFixture::inEngine([&](mupl::uploader&) {
      QSqlQuery q(QSqlDatabase::database(name));
      ok = q.exec(sql);
    });
    return ok;
  }

  // A refused insert and a row gone missing: the first request still uploads, the second
  // ends with DatabaseError and never reaches the checksum or the service.
  void storeFailuresLoseNothing() {
    QString big;
    // While this file is being hashed the later requests stay queued, which leaves time to change
    // the store under them.
    const auto busy = occupyChecksumStage(&big);
    QVERIFY(busy > 0);
    // SQLite refuses writes on this connection while query_only is on, so the next request is
    // queued without its row.
    QVERIFY(sqlInEngine(QStringLiteral("PRAGMA query_only=ON")));
    const QString refusedName = write("refused insert");
    const auto refused = fx.start(refusedName);
    QVERIFY(engineSays([](mupl::uploader& e) { return e.checksumQueue().size() == 1; }));
    QVERIFY(sqlInEngine(QStringLiteral("PRAGMA query_only=OFF")));
    const auto stored = fx.start(write("stored"));
    const auto lost = fx.start(write("row goes missing"));
    QVERIFY(engineSays([](mupl::uploader& e) { return e.checksumQueue().size() == 3; }));
    QVERIFY(sqlInEngine(QStringLiteral("DELETE FROM uploads WHERE id = %1").arg(lost)));
    fx.stub->abort(busy);
    QVERIFY(fx.waitAll());
    QCOMPARE(fx.outcome(busy), Error::Cancelled);
    QCOMPARE(fx.outcome(refused), Error::NoError);
    QCOMPARE(fx.outcome(stored), Error::NoError);
    QCOMPARE(fx.outcome(lost), Error::DatabaseError);
    // The two allocations belong to refused and stored. The busy file was aborted during its
    // checksum and the lost one stopped at the missing row.
    QCOMPARE(fx.service().allocationCount, 2);
    QVERIFY(fx.service().held(UploadFixture::remote(refusedName)).has_value());
    QFile::remove(fx.local(big));
  }

  // An engine whose queue files cannot be made works in memory; aborts reach those requests.
  void abortsReachAFallbackQueue() {
    // This is a separate engine, called directly from the test and not through inEngine. Its path
    // prefix lies in a folder that doesn't exist.
    auto obs = std::make_shared<mupl::uploadobserver>();
    auto e = std::make_shared<mupl::uploader>(fx.localRoot + QStringLiteral("/no/such/folder/reque_"),
                                              fx.emu.url(emu::Role::Api).toString() + QStringLiteral("files/v1/allocate"),
                                              obs);
    QMap<mupl::upload_id_t, Error> got;
    connect(e.get(), &mupl::uploader::finished,
            [&got](std::shared_ptr<mupl::uploadrequest> r, Error err) { got.insert(r->id, err); });
    e->initialize();
    QVERIFY(e->checksumQueue().inMemoryFallback());
    QString big = write(QByteArray());
    {
      QFile f(fx.local(big));
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.resize(qint64(32) << 30));
    }
    auto request = [&](const QString& name, mupl::tag_t tag) {
      auto d = mupl::uploaddata::create(fx.root, fx.local(name));
      d->tag = tag;
      return std::make_shared<mupl::uploadrequest>(d);
    };
    auto busy = request(big, 5);
    auto byId = request(write("fallback one"), 6);
    auto byTag1 = request(write("fallback two"), 5);
    auto byTag2 = request(write("fallback three"), 5);
    for (const auto& r : {busy, byId, byTag1, byTag2}) e->start(r);
    QCOMPARE(e->checksumStageSize(), 1);
    QCOMPARE(e->checksumQueue().size(), 3);
    e->abort(byId->id);
    // Read without waiting: aborting a request that is still queued reports it before abort()
    // returns. The one being hashed may end later, so the check after aborttag() polls for all
    // four.
    QCOMPARE(got.value(byId->id).type(), Error::Cancelled);
    e->aborttag(5);
    QVERIFY(emu::Emulator::waitFor([&] { return got.size() == 4; }));
    for (const auto& r : {busy, byTag1, byTag2}) QCOMPARE(got.value(r->id).type(), Error::Cancelled);
    QCOMPARE(e->liveCount(), 0);
    QFile::remove(fx.local(big));
  }

  // An abort that reaches the engine while a small file's checksum result is on its way ends
  // the request as Cancelled; it is never uploaded after its abort, nor left unanswered. Each
  // round gives the race another chance, by id and by tag.
  void abortRightAfterStartIsAnswered() {
    // Any upload that slips past its abort is held at the service, so it can't complete before the
    // abort catches up.
    fx.service().holdData = true;
    QList<mupl::upload_id_t> ids;
    for (int round = 0; round < 20; ++round) {
      // A tag of its own for each round, 500 to 519, so an abort by tag can't end another round's
      // request.
      const mupl::tag_t tag = 500 + round;
      const auto id = fx.start(write(UploadFixture::randomBytes(64)), 0, tag);
      if (round % 2) {
        fx.stub->aborttag(tag);
      } else {
        fx.stub->abort(id);
      }
      ids << id;
    }
    for (auto id : ids) {
      QVERIFY2(fx.waitDone(id), qPrintable(QString::number(id)));
      QCOMPARE(fx.outcome(id), Error::Cancelled);
    }
    QVERIFY(fx.service().complete.isEmpty());
  }

  void abortOfAnUnknownIdChangesNothing() {
    fx.stub->abort(999999);
    QTest::qWait(100);
    QVERIFY(fx.finishes.isEmpty() || !fx.finishes.contains(999999));
  }
};

MOLVO_TEST_MAIN(tst_uploader)
#include "tst_uploader.moc"
