// The upload-error manager on a test clock: recording, counting, the 600-second quiet period
// and 30-second spacing of resolve requests, the write lock, resolving files and removed folders.

#include <QSignalSpy>
#include "testenv.h"
#include <QtTest>

#include "managers/exceptionmanagermessage.h"
#include "upload/errors/uploaderrormanager.h"
#include "upload/model/uploadrequest.h"

namespace {

// Stand-ins for the backup side's messages, read through the readers the manager is given.
struct UnavailableContent : MessageContent {
  explicit UnavailableContent(int id) : id(id) {}
  bool isValid() const override { return true; }
  int id;
};
// The report has to be filled in before the message is sent; the reader set in initTestCase()
// hands the manager a copy of it.
struct ScanContent : MessageContent {
  bool isValid() const override { return true; }
  UploadErrorManager::ScanReport report;
};

// Subscribes to the manager and keeps a copy of each upload-error message it receives, so that a
// test can look back over them. Messages of another type are taken from the queue and dropped.
class Probe : public PublishSubscribe {
 public:
  QList<UploadErrorManagerMessage> messages;
  // Keeps the order of arrival, so first() is the oldest message of the type and last() the
  // newest.
  QList<UploadErrorManagerMessage> of(UploadErrorManagerMessage::Type t) const {
    QList<UploadErrorManagerMessage> out;
    for (const auto& m : messages)
      if (m.type() == t) out << m;
    return out;
  }

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      // The type has to be checked before the static_cast, which does no check of its own.
      if (m->type == Message::UploadError) messages << *static_cast<UploadErrorManagerMessage*>(m->content);
    }
  }
};

// Builds a finished request without the engine. The tag is the backup folder the manager counts
// under, id is the file and parent the folder that a resolve request names. Both ids travel in the
// extra data.
std::shared_ptr<mupl::uploadrequest> upload(const QString& path, int tag, int id, int parent) {
  auto d = std::make_shared<mupl::uploaddata>();
  d->localpath = path;
  d->remotepath = QStringLiteral("/r") + path;
  d->tag = tag;
  d->attach({{QStringLiteral("id"), id}, {QStringLiteral("parent"), parent}});
  return std::make_shared<mupl::uploadrequest>(d);
}

}  // namespace

// Each test plays both neighbours of the manager. It reports upload results directly through
// uploadFinished(), sends the backup side's messages through the publisher, and reads the
// manager's own messages from the probe. Time stands still unless a test moves it.
class tst_uploaderrormanager : public QObject {
  Q_OBJECT

  qint64 now = 0;
  std::unique_ptr<UploadErrorManager> m;
  std::unique_ptr<Probe> probe;
  std::unique_ptr<PublishSubscribe> backup;  // publishes the backup side's and the lock messages

  // Used for sending; whatever lands in its own queue is emptied and ignored.
  class Publisher : public PublishSubscribe {
   protected:
    void processMessages() override {
      while (sub()->nextMessage()) {
      }
    }
  };

  // Reports a failed upload directly to the manager. By default it belongs to backup folder 1 and
  // fails with UnkownError, a type that is retried on time.
  void fail(const QString& path, int id, int parent, Error::ErrorType type = Error::UnkownError, int tag = 1) {
    m->uploadFinished(upload(path, tag, id, parent), Error(type, QStringLiteral("failed")));
  }
  // The clock counts in milliseconds. Moving it triggers nothing, so a test calls check_errors()
  // or push_errors() afterwards.
  void advance(qint64 seconds) { now += seconds * 1000; }
  // Returns all resolve requests since init(), so the tests compare running totals: a size that
  // stays the same means no new request.
  QList<UploadErrorManagerMessage> resolves() const { return probe->of(UploadErrorManagerMessage::ResolveRequest); }
  // The tests look at the result right after this call without waiting, so they rely on the
  // manager having handled the message by the time publish() returns.
  void send(Message::Type type, MessageContent* content) { backup->publish(new Message(type, content)); }

 private slots:
  void initTestCase() {
    // A reader translates a message's content into what the manager needs and returns nullopt for
    // content of another kind. The readers are set once for the class, before init() makes the
    // first manager.
    UploadErrorManager::MessageReaders r;
    r.unavailableMountpoint = [](const MessageContent* c) -> std::optional<int> {
      if (auto* u = dynamic_cast<const UnavailableContent*>(c)) return u->id;
      return std::nullopt;
    };
    r.scanReport = [](const MessageContent* c) -> std::optional<UploadErrorManager::ScanReport> {
      if (auto* s = dynamic_cast<const ScanContent*>(c)) return s->report;
      return std::nullopt;
    };
    UploadErrorManager::setMessageReaders(r);
  }

  void init() {
    now = 1000000000LL;
    // The clock reads the member through this, so the manager sees each advance() at once. A new
    // manager for every test starts without errors or earlier requests.
    m = std::make_unique<UploadErrorManager>(nullptr, [this] { return now; });
    probe = std::make_unique<Probe>();
    backup = std::make_unique<Publisher>();
    m->subscribe(probe.get());
    // The direction matters: the probe listens to the manager, while the manager listens to the
    // publisher.
    backup->subscribe(m.get());
  }
  void cleanup() {
    // The manager goes first, while the probe it publishes to and the publisher it listens to
    // still exist.
    m.reset();
    probe.reset();
    backup.reset();
  }

  void firstFailureThenAgainThenUploaded() {
    QSignalSpy added(m.get(), &UploadErrorManager::addedError);
    QSignalSpy updated(m.get(), &UploadErrorManager::updatedError);
    QSignalSpy cleared(m.get(), &UploadErrorManager::clearedError);
    fail("/a/f", 10, 2, Error::UnkownError);
    QCOMPARE(added.size(), 1);
    const auto first = added.first().first().value<UploadErrorManager::UploadError>();
    QCOMPARE(first.attempts, 1);
    QCOMPARE(first.state, int(UploadErrorManager::UploadError::New));
    m->push_errors();  // within the second since construction: nothing yet
    QVERIFY(probe->messages.isEmpty());
    advance(1);
    m->push_errors();
    QCOMPARE(probe->of(UploadErrorManagerMessage::ErrorList).last().errors().value(1), 1);

    // The same file id meets the existing record, so attempts goes from 1 to 2 and no second error
    // is added.
    fail("/a/f", 10, 2, Error::Timeout);
    const auto again = updated.last().first().value<UploadErrorManager::UploadError>();
    QCOMPARE(again.attempts, 2);
    QCOMPARE(again.state, int(UploadErrorManager::UploadError::Redetected));
    QCOMPARE(again.error.type(), Error::UnkownError);  // the first error is kept

    m->uploadFinished(upload("/a/f", 1, 10, 2), Error());
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(cleared.first().first().toInt(), 10);
    advance(1);
    m->push_errors();
    // The default of -1 tells a reported zero from a folder missing in the list: after its last
    // error is cleared, folder 1 must still be sent, with 0.
    QCOMPARE(probe->of(UploadErrorManagerMessage::ErrorList).last().errors().value(1, -1), 0);
  }

  // Each row departs from a recordable failure in one respect, so each condition is shown to be
  // enough on its own.
  void notRecorded_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("ids");
    QTest::newRow("cancelled") << int(Error::Cancelled) << 1 << true;
    QTest::newRow("missing file") << int(Error::DoesNotExist) << 1 << true;
    QTest::newRow("no backup folder") << int(Error::UnkownError) << -1 << true;
    QTest::newRow("no ids") << int(Error::UnkownError) << 1 << false;
  }
  void notRecorded() {
    QFETCH(int, type);
    QFETCH(int, tag);
    QFETCH(bool, ids);
    QSignalSpy added(m.get(), &UploadErrorManager::addedError);
    auto r = upload("/x", tag, 3, 4);
    // The file id stays in place; a missing parent alone keeps the failure from being recorded.
    if (!ids) r->data->extraData.remove(QStringLiteral("parent"));
    m->uploadFinished(r, Error(Error::ErrorType(type), QString()));
    QCOMPARE(added.size(), 0);
  }

  // The quiet period is per error type; each folder gets at most one timed request per 30 s;
  // a request names each parent folder once.
  void timedRetriesWaitForQuiet() {
    fail("/a/f1", 1, 20);
    fail("/a/f2", 2, 20);
    // The quiet period has to be exceeded, not just reached: at 600 seconds nothing is sent, at
    // 601 the first request goes out.
    advance(600);
    m->check_errors();
    QVERIFY(resolves().isEmpty());
    advance(1);
    m->check_errors();
    QCOMPARE(resolves().size(), 1);
    // Both failed files lie in folder 20, which the request names once.
    QCOMPARE(resolves().first().folders().value(1), QSet<int>{20});
    // The check at 630 seconds is 29 after the request at 601 and stays silent; the one at 632 is
    // 31 after it and sends again.
    advance(29);
    m->check_errors();
    QCOMPARE(resolves().size(), 1);
    advance(2);
    m->check_errors();
    QCOMPARE(resolves().size(), 2);
  }

  // No quiet period brings capacity errors back, not even 10000 seconds. The two explicit retries
  // come at the same clock time and both go out, so the 30-second spacing does not hold them back.
  void capacityWaitsForTheUserOrTheCapacity() {
    fail("/a/full", 1, 5, Error::CapacityError);
    advance(10000);
    m->check_errors();
    QVERIFY(resolves().isEmpty());
    m->retry_requested([](Error::ErrorType t) { return t == Error::CapacityError; });
    QCOMPARE(resolves().size(), 1);
    m->retryRequested(-1);
    QCOMPARE(resolves().size(), 2);
  }

  // Space that comes back brings the uploads refused for want of it back, smallest first and as
  // many as fit; other failures wait for their own quiet period.
  void freedSpaceRetriesWhatFits_data() {
    // The refused sizes are 100, 900 and 5000 bytes in folders 7, 8 and 9. With 1100 free, the
    // first two take 1000 and the 100 left over are too few for the third; with 150, the first
    // leaves 50. A free space of -1 stands for no limit.
    QTest::addColumn<qint64>("free");
    QTest::addColumn<QSet<int>>("folders");
    QTest::newRow("nothing fits") << qint64(50) << QSet<int>{};
    QTest::newRow("the small one") << qint64(150) << QSet<int>{7};
    QTest::newRow("small and middle") << qint64(1100) << QSet<int>{7, 8};
    QTest::newRow("all") << qint64(1000000) << QSet<int>{7, 8, 9};
    QTest::newRow("no limit") << qint64(-1) << QSet<int>{7, 8, 9};
  }
  void freedSpaceRetriesWhatFits() {
    QFETCH(qint64, free);
    QFETCH(QSet<int>, folders);
    // Like fail(), but with a size, which decides what fits into the free space.
    auto sized = [&](const QString& path, int id, int parent, qint64 size, Error::ErrorType type) {
      auto r = upload(path, 1, id, parent);
      r->data->size = size;
      m->uploadFinished(r, Error(type, QStringLiteral("failed")));
    };
    // Reported in the order big, small, middle, so the expected folders come out right only if the
    // manager goes by size and not by arrival.
    sized("/a/big", 3, 9, 5000, Error::CapacityError);
    sized("/a/small", 1, 7, 100, Error::CapacityError);
    sized("/a/middle", 2, 8, 900, Error::CapacityError);
    // At 10 bytes this would fit in every row, yet folder 10 is never expected, because it did not
    // fail for want of space.
    sized("/a/other", 4, 10, 10, Error::ConnectionError);
    const int before = resolves().size();
    m->spaceAvailable(free);
    const QList<UploadErrorManagerMessage> now = resolves();
    // When nothing fits, no request is sent at all, rather than one without folders.
    QCOMPARE(now.size(), before + (folders.isEmpty() ? 0 : 1));
    if (!folders.isEmpty()) QCOMPARE(now.last().folders().value(1), folders);
  }

  void resolvingFilesAndWriteLocksStayOut() {
    fail("/a/f", 1, 5);
    fail("/a/locked", 2, 6, Error::WritePaymentLock);
    auto* scan = new ScanContent();
    scan->report.type = UploadErrorManager::ScanReport::ScanFindings;
    // The finding carries the path and the numbers of the first failure. A scan that reports the
    // failed file again moves its error to Resolving, which keeps it out of retry requests.
    scan->report.findings.push_back({"/a/f", UploadErrorManager::Finding::File, UploadErrorManager::Finding::Added, 1, 1, 5});
    send(Message::ScanManager, scan);
    QCOMPARE(m->error(1)->state, int(UploadErrorManager::UploadError::Resolving));
    send(Message::ExceptionManager,
         new ExceptionManagerMessage(ExceptionManagerMessage::AccountLocked, Error(Error::WritePaymentLock, QString())));
    m->retryRequested(1);
    QVERIFY(resolves().isEmpty());  // one file resolving, the other write-locked
    // Long enough for the quiet period to be over, so folder 5 stays out of the next request
    // because its file is still resolving, not because of the time.
    advance(700);
    // Unlocking sends the request by itself, without a call to check_errors().
    send(Message::ExceptionManager, new ExceptionManagerMessage(ExceptionManagerMessage::AccountUnlocked, Error()));
    QCOMPARE(resolves().size(), 1);
    QCOMPARE(resolves().first().folders().value(1), QSet<int>{6});
    m->retryRequested(99);  // no such folder: a warning only
    QCOMPARE(resolves().size(), 1);
  }

  // The removed path must match up to a separator: /a/bc/x begins with the text /a/b but does not
  // lie below it, so its error stays. The error at the path /a/b itself goes too.
  void removedFolderClearsOnlyWhatLiesBelowIt() {
    fail("/a/b", 1, 5);
    fail("/a/b/x", 2, 5);
    fail("/a/bc/x", 3, 5);
    auto* scan = new ScanContent();
    scan->report.type = UploadErrorManager::ScanReport::ScanFindings;
    // The ids 9 and 8 match none of the recorded failures, so the errors have to be found by path.
    scan->report.findings.push_back({"/a/b", UploadErrorManager::Finding::Folder, UploadErrorManager::Finding::Removed, 1, 9, 8});
    send(Message::ScanManager, scan);
    QVERIFY(!m->error(1));
    QVERIFY(!m->error(2));
    QVERIFY(m->error(3));
    QCOMPARE(m->errorCount(1), 1);
  }

  void unavailableFolderLosesItsErrors() {
    QSignalSpy cleared(m.get(), &UploadErrorManager::clearedError);
    fail("/a/f", 1, 5);
    fail("/a/g", 2, 5);
    fail("/b/h", 3, 6, Error::UnkownError, 2);
    // The number is compared with the tag of the failures: both errors under tag 1 go, with one
    // clearedError for each, and the one under tag 2 stays.
    send(Message::MountpointMessage, new UnavailableContent(1));
    QCOMPARE(cleared.size(), 2);
    QCOMPARE(m->errorCount(1), 0);
    QCOMPARE(m->errorCount(2), 1);
  }
};

MOLVO_TEST_MAIN(tst_uploaderrormanager)
#include "tst_uploaderrormanager.moc"
