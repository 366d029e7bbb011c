/*
 * Writes two small files, hands them to a ScanUploadBridge and compares what comes back through
 * its finished signal with what was handed to start. The id returned by start is the only link
 * between the two sides, so both are kept in maps under it. Both tests share one fixture, which
 * has to be set up before either runs. Answers arrive through the event loop, so the tests wait in
 * QTRY macros before they look at results.
 */
#include <QtTest>

#include "../../upload/uploadfixture.h"
#include "backup/scan/scanuploadbridge.h"

// The scanner's uploads through the real upload engine: each start ends in one answer that
// describes what the scanner handed in, the checksum filled in, and an abort ends its upload
// with an error.
class TestScanUploadBridge : public QObject {
  Q_OBJECT
  UploadFixture f;

 private slots:
  void initTestCase() { QVERIFY(f.setUp()); }
  void cleanupTestCase() { mupl::shutdown(); }

  void eachStartIsAnsweredOnceWithItsDescription() {
    QVERIFY(MolvoTest::writeFile(f.local("a.txt"), "alpha"));
    QVERIFY(MolvoTest::writeFile(f.local("b.txt"), "beta"));
    ScanUploadBridge bridge;
    QMap<int, QPair<std::shared_ptr<ScanUpload::Data>, Error>> answers;
    // Counted apart from the map, because a second answer with the same id would only overwrite
    // its entry there and go unnoticed.
    int count = 0;
    connect(&bridge, &ScanUploader::finished, this, [&](std::shared_ptr<ScanUpload::Request> r, Error e) {
      ++count;
      answers.insert(r->id, {r->data, e});
    });
    const auto root = ScanUpload::Root::create(f.localRoot, QStringLiteral("/laptop/Docs"));
    QMap<int, std::shared_ptr<ScanUpload::Data>> sent;
    for (const char* name : {"a.txt", "b.txt"}) {
      auto data = ScanUpload::Data::create(root, f.local(name));
      data->tag = 3;
      data->extra.insert(QStringLiteral("file"), 11);
      sent.insert(bridge.start(data), data);
    }
    QTRY_COMPARE_WITH_TIMEOUT(count, 2, 10000);
    // Two answers are already in; the extra wait gives a surplus third one time to arrive and
    // break the next comparison.
    QTest::qWait(100);
    QCOMPARE(count, 2);
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
      // Has to come before the lookups: operator[] on a missing id would insert an entry with a
      // null data pointer, which the lines below dereference.
      QVERIFY(answers.contains(it.key()));
      const auto& got = answers[it.key()].first;
      const auto& want = it.value();
      QCOMPARE(answers[it.key()].second.type(), Error::NoError);
      QCOMPARE(got->localPath, want->localPath);
      QCOMPARE(got->remotePath, want->remotePath);
      QCOMPARE(got->size, want->size);
      QCOMPARE(got->modified, want->modified);
      QCOMPARE(got->created, want->created);
      QCOMPARE(got->tag, 3);
      QCOMPARE(got->extra.value(QStringLiteral("file")).toInt(), 11);
      QCOMPARE(got->checksum.size(), 32);
    }
    QVERIFY(f.service().complete.contains(UploadFixture::remote("a.txt")));
    QVERIFY(f.service().complete.contains(UploadFixture::remote("b.txt")));
  }

  void anEmptyDescriptionIsRefusedWithAnAnswer() {
    ScanUploadBridge bridge;
    QList<Error> errors;
    connect(&bridge, &ScanUploader::finished, this,
            [&](std::shared_ptr<ScanUpload::Request>, Error e) { errors << e; });
    auto data = std::make_shared<ScanUpload::Data>();  // no paths: the engine refuses it
    bridge.start(data);
    // On a timeout this macro returns from the test, so first() below is never called on an empty
    // list.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
    QVERIFY(errors.first().type() != Error::NoError);
  }
};

MOLVO_TEST_MAIN(TestScanUploadBridge)
#include "tst_scanuploadbridge.moc"
