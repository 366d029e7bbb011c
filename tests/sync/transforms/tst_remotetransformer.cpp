// The remote transformer against the emulated service over TLS.
#include <QtTest>

#include "../../protocol/tokenfixture.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "sync/transforms/remotetransformer.h"
#include "testenv.h"

using emu::Emulator;
using emu::Role;

// Each test queues transforms with add(), sends them with push() and waits on the event loop for
// the callbacks. The transformer comes from get() and may still hold items when a test ends, so
// cleanup() clears it.
class TestRemoteTransformer : public QObject {
  Q_OBJECT

  Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  const QString root = QStringLiteral("/tester/Molvo/Sync");

  // Sets the root and a new stub on each call. The stub needs the base URL and the stubs that
  // initTestCase() sets up, so call this from a test and not earlier.
  std::shared_ptr<transforms::remotetransformer> transformer() {
    auto t = transforms::remotetransformer::get();
    t->setRemoteRoot(root);
    t->setStub(Mftp::stub::create());
    return t;
  }
  // The path exists only in the account, so the caller has to say whether it is a folder. That
  // flag decides between the mvDir and the mv parameter.
  transforms::transform_ptr remote(const QString& path, bool folder) {
    auto t = transforms::transform::create(path);
    t->is_dir = folder;
    return t;
  }
  // Reads the moves back from the emulator's request log. Values are fully decoded, so they
  // compare with plain paths, as in "mv /tester/Molvo/Sync/a_b.txt".
  QList<QString> movesSent() {
    QList<QString> out;
    for (const emu::Request& r : emu.requests())
      if (r.method == "POST")
        out << (r.query.hasQueryItem("mvDir") ? "mvDir " : "mv ") + r.query.queryItemValue(
                   r.query.hasQueryItem("mvDir") ? "mvDir" : "mv", QUrl::FullyDecoded);
    return out;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = std::make_unique<TLSConfig>(Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    TokenFixture::get().install();
    QString base = emu.url(Role::FileSystem).toString();
    while (base.endsWith('/')) base.chop(1);
    Mftp::UrlTable t;
    t[QStringLiteral("default")][QStringLiteral("default")] = base;
    Mftp::set_base_url(t);
    Mftp::initialize_stubs();
  }
  void cleanup() { transforms::remotetransformer::get()->clear(); }
  void init() {
    // The log is cleared last, so that movesSent() starts from nothing in each test.
    emu.account().addDevice("Molvo");
    emu.account().addMountpoint("Molvo", "Sync");
    emu.clearRequests();
  }

  void filesAndFoldersMoveByTheirOwnParameter() {
    emu.account().putFile("/Molvo/Sync/a:b.txt", "x");
    emu.account().makeFolders("/Molvo/Sync/d?");
    auto rt = transformer();
    QList<int> done;
    rt->add(remote(root + "/a:b.txt", false), [&](Error e) { done << e.type(); });
    rt->add(remote(root + "/d?", true), [&](Error e) { done << e.type(); });
    rt->push();
    QTRY_COMPARE(done.size(), 2);
    QCOMPARE(done, QList<int>({0, 0}));
    QVERIFY(emu.account().file("/Molvo/Sync/a_b.txt"));
    QVERIFY(emu.account().folder("/Molvo/Sync/d_"));
    // Sorted because the test does not fix the order of the two requests. "mv " comes before
    // "mvDir " since a blank sorts below "D".
    QStringList sent = movesSent();
    sent.sort();
    QCOMPARE(sent, QStringList({"mv " + root + "/a_b.txt", "mvDir " + root + "/d_"}));
  }

  void aTakenNameIsRetriedUnderAConflictName() {
    emu.account().putFile("/Molvo/Sync/c:d.txt", "mine");
    emu.account().putFile("/Molvo/Sync/c_d.txt", "theirs");
    auto rt = transformer();
    QList<int> done;
    rt->add(remote(root + "/c:d.txt", false), [&](Error e) { done << e.type(); });
    rt->push();
    QTRY_COMPARE(rt->queued(), 1);  // the conflict answer queued it again, silently
    QVERIFY(done.isEmpty());
    rt->push();
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.first(), 0);
    QVERIFY(emu.account().file("/Molvo/Sync/c_d.txt"));
    // The conflict name is accepted with or without a blank before the bracket.
    QVERIFY(emu.account().file("/Molvo/Sync/c_d(Conflicted).txt") || emu.account().file("/Molvo/Sync/c_d (Conflicted).txt"));
    QVERIFY(!emu.account().file("/Molvo/Sync/c:d.txt"));
  }

  void aMissingItemIsGivenUpAfterThreeAnswers() {
    auto rt = transformer();
    QList<QString> errors;
    // Nothing is put into the account, so every push fails. The item stays queued through the
    // first two errors and leaves with the third; the fourth push must report nothing.
    rt->add(remote(root + "/gone:.txt", false), [&](Error e) { errors << e.errorString(); });
    for (int i = 1; i <= 3; ++i) {
      rt->push();
      QTRY_COMPARE(errors.size(), i);
      QVERIFY(errors.last().contains("Does not exist"));
    }
    QCOMPARE(rt->queued(), 0);
    rt->push();
    QTest::qWait(50);
    QCOMPARE(errors.size(), 3);
  }

  void nothingAtOrAboveTheRootIsRenamed() {
    auto rt = transformer();
    QList<int> done;
    rt->add(remote("/tester/Molvo:/x", true), [&](Error e) { done << e.type(); });
    rt->add(remote("/tester/Molvo/Sync:", true), [&](Error e) { done << e.type(); });
    // No push and no wait: add() itself refuses both and runs the callback before it returns. The
    // colon sits one level above the root in the first path and at the root's own level in the
    // second.
    QCOMPARE(done, QList<int>({int(Error::InvalidRequest), int(Error::InvalidRequest)}));
    QCOMPARE(rt->queued(), 0);
  }
};

MOLVO_TEST_MAIN(TestRemoteTransformer)
#include "tst_remotetransformer.moc"
