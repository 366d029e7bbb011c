/*
 * Requests go into a queue backed by an SQLite file, by memory alone or by both, and must come out
 * once and in the expected order. The tests look at the queue from two sides: through its own
 * calls, and through SQL run on the same named connection, which counts rows or makes writes fail.
 * A queue with a file has to be prepared before that SQL can work. The last tests cover two small
 * helpers, one that makes callers wait for a key and one that holds repeated keys.
 */
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "testenv.h"
#include "upload/queue/queue.h"

using namespace mupl;

namespace {

// The remote path is "/r" plus the local one, so "/A" goes to "/r/A". The id is not set here, yet
// the tests rely on two requests for the same path having different ids.
request_ptr makeRequest(const QString& path, tag_t tag = 1) {
  auto d = std::make_shared<uploaddata>();
  d->localpath = path;
  d->remotepath = QStringLiteral("/r") + path;
  d->tag = tag;
  return std::make_shared<uploadrequest>(d);
}

// Empties the queue through take, so the list shows the order of serving and the rows of served
// requests are gone afterwards.
QStringList drain(Queue& q) {
  QStringList out;
  while (!q.empty()) out << q.take()->data->localpath;
  return out;
}

bool exec(const QString& path, const QString& sql) {
  QSqlDatabase db = QSqlDatabase::database(uploaddatabase::dbName(path));
  QSqlQuery q(db);
  return q.exec(sql);
}

// Returns -1 when the count cannot be read, so a failed query is not mistaken for an empty table.
int rows(const QString& path) {
  QSqlDatabase db = QSqlDatabase::database(uploaddatabase::dbName(path));
  QSqlQuery q(db);
  q.exec(QStringLiteral("SELECT COUNT(*) FROM uploads"));
  return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class tst_uploadqueue : public QObject {
  Q_OBJECT

  QString folder;
  int serial = 0;
  // Each call gives a new file name, q1, q2 and so on, so no test meets the rows or the connection
  // of another.
  QString nextPath() { return folder + QStringLiteral("/q%1").arg(++serial); }

 private slots:
  void initTestCase() { folder = MolvoTest::makeTempFolder(QStringLiteral("queue")); }

  void prepareStartsAfresh() {
    const QString path = nextPath();
    // The text is not a valid database, so prepare can only succeed by discarding what it finds.
    QVERIFY(MolvoTest::writeFile(path, "left by an earlier run"));
    Queue q(path);
    QVERIFY(q.prepare());
    QVERIFY(q.onDisk());
    QCOMPARE(q.store()->state(), QStringLiteral("count: 0"));
    QCOMPARE(rows(path), 0);
  }

  void diskQueueServesInOrderAndDeletesServedRows() {
    const QString path = nextPath();
    Queue q(path);
    QVERIFY(q.prepare());
    for (const char* p : {"/A", "/B", "/C"}) q.add(makeRequest(QString::fromLatin1(p)));
    QCOMPARE(rows(path), 3);
    QCOMPARE(drain(q), (QStringList{"/A", "/B", "/C"}));
    QCOMPARE(rows(path), 0);
  }

  void unopenableFileFallsBackToMemoryInOrder() {
    // SQLite does not create missing folders, so the open fails and the queue has to work without
    // a file.
    Queue q(folder + QStringLiteral("/no/such/folder/q"));
    QVERIFY(!q.prepare());
    QVERIFY(q.inMemoryFallback());
    // In fallback the queue reports no room even while empty, yet the adds below are still
    // accepted.
    QVERIFY(!q.hasRoom());
    auto a = makeRequest(QStringLiteral("/A"), 5);
    auto b = makeRequest(QStringLiteral("/B"), 6);
    auto c = makeRequest(QStringLiteral("/C"), 5);
    for (const auto& r : {a, b, c}) q.add(r);
    // Aborts reach a queue that works in memory.
    QCOMPARE(q.removeById(b->id).size(), size_t(1));
    QCOMPARE(q.removeByTag(5).size(), size_t(2));
    QVERIFY(q.empty());
    // Requests that were removed can be queued again under the same ids.
    q.add(a);
    q.add(c);
    QCOMPARE(drain(q), (QStringList{"/A", "/C"}));
  }

  void duplicateIdIsRefusedByTheStore() {
    const QString path = nextPath();
    uploaddatabase db(path);
    QCOMPARE(db.init().type(), Error::NoError);
    auto r = makeRequest(QStringLiteral("/A"));
    QCOMPARE(db.addItem(r).type(), Error::NoError);
    // The same request carries the same id, so the second insert breaks the uniqueness of the id
    // and must leave the first row alone.
    const Error e = db.addItem(r);
    QCOMPARE(e.type(), Error::DatabaseError);
    QVERIFY(e.errorString().startsWith(QStringLiteral("unable to insert item: ")));
    QVERIFY(e.errorString().contains(QStringLiteral("UNIQUE")));
    QCOMPARE(db.size(), 1);
  }

  // A row the file refuses waits in memory behind the rows on disk; nothing is lost.
  void failedInsertKeepsTheRequest() {
    const QString path = nextPath();
    Queue q(path);
    QVERIFY(q.prepare());
    q.add(makeRequest(QStringLiteral("/A")));
    // Writes now fail while reads still work, so /B and /C cannot become rows and stay in memory.
    QVERIFY(exec(path, QStringLiteral("PRAGMA query_only=ON")));
    q.add(makeRequest(QStringLiteral("/B"), 3));
    auto c = makeRequest(QStringLiteral("/C"));
    q.add(c);
    QVERIFY(exec(path, QStringLiteral("PRAGMA query_only=OFF")));
    q.add(makeRequest(QStringLiteral("/D")));
    QCOMPARE(q.size(), 4);
    // Only /A and /D are rows; with /B and /C in memory the size is 4.
    QCOMPARE(rows(path), 2);
    // Aborts reach the ones in memory too.
    QCOMPARE(q.removeById(c->id).size(), size_t(1));
    // Rows are served before the requests in memory, so /D overtakes /B although it was added
    // later.
    QCOMPARE(drain(q), (QStringList{"/A", "/D", "/B"}));
  }

  // Past the requests kept in memory beside their rows, the rest are read back from the file:
  // either way a taken request holds what was queued, in order, and not what its sender
  // changed afterwards, as a row would.
  void takenRequestsHoldWhatWasQueued() {
    const QString path = nextPath();
    Queue q(path);
    QVERIFY(q.prepare());
    // Going 40 past the limit makes the loop below cover both kinds of request, those kept in
    // memory and those read back from the file.
    const int count = int(uploaddatabase::kKeptLimit) + 40;
    std::vector<request_ptr> sent;
    for (int i = 0; i < count; ++i) {
      auto r = makeRequest(QStringLiteral("/f%1").arg(i), i % 3);
      r->data->checksum = QStringLiteral("md5-%1").arg(i);
      r->data->size = 1000 + i;
      r->data->mod = 1600000000 + i;
      r->attempts = i % 2;
      r->data->extraData.insert(QStringLiteral("n"), qint64(i));
      r->data->extraData.insert(QStringLiteral("bytes"), QByteArray("raw"));
      q.add(r);
      sent.push_back(r);
    }
    QCOMPARE(rows(path), count);
    // JSON has no byte array type, so "bytes" comes back as another type. Sending the map through
    // JSON here gives the type to expect, whichever way a request was held.
    const QVariantMap stored = QJsonObject::fromVariantMap(sent.front()->data->extraData).toVariantMap();
    for (auto& r : sent) {
      r->data->checksum = QStringLiteral("changed after queueing");
      r->attempts = 9;
    }
    for (int i = 0; i < count; ++i) {
      Error e;
      const request_ptr r = q.take(&e);
      QCOMPARE(e.type(), Error::NoError);
      QCOMPARE(r->id, sent[size_t(i)]->id);
      // Both the request and its data must be new objects; if either were shared with the sender,
      // the changes made above would show in it.
      QVERIFY(r != sent[size_t(i)] && r->data != sent[size_t(i)]->data);
      QCOMPARE(r->data->localpath, QStringLiteral("/f%1").arg(i));
      QCOMPARE(r->data->checksum, QStringLiteral("md5-%1").arg(i));
      QCOMPARE(r->data->size, qint64(1000 + i));
      QCOMPARE(r->data->mod, qint64(1600000000 + i));
      QCOMPARE(r->data->tag, i % 3);
      QCOMPARE(r->attempts, i % 2);
      QCOMPARE(r->data->extraData.value(QStringLiteral("n")).toLongLong(), qint64(i));
      QCOMPARE(r->data->extraData.value(QStringLiteral("bytes")).type(), stored.value(QStringLiteral("bytes")).type());
    }
    QVERIFY(q.empty());
    QCOMPARE(rows(path), 0);
  }

  // A row that cannot be read back ends its id; the request carries no file.
  void missingRowGivesItsIdWithAnError() {
    const QString path = nextPath();
    Queue q(path);
    QVERIFY(q.prepare());
    auto a = makeRequest(QStringLiteral("/A"));
    q.add(a);
    q.add(makeRequest(QStringLiteral("/B")));
    // The row vanishes behind the queue's back, while the queue still counts the id as waiting.
    QVERIFY(exec(path, QStringLiteral("DELETE FROM uploads WHERE id = %1").arg(a->id)));
    Error e;
    auto r = q.take(&e);
    QCOMPARE(r->id, a->id);
    // The id survives although the request is unusable, so the caller can still report the end of
    // that upload.
    QVERIFY(!r->isUsable());
    QCOMPARE(e.type(), Error::DatabaseError);
    QCOMPARE(q.take()->data->localpath, QStringLiteral("/B"));
  }

  void removalsByIdAndTagKeepTheOthersInOrder() {
    const QString path = nextPath();
    Queue q(path);
    QVERIFY(q.prepare());
    auto a = makeRequest(QStringLiteral("/A"), 1);
    auto b = makeRequest(QStringLiteral("/B"), 2);
    auto c = makeRequest(QStringLiteral("/C"), 1);
    auto d = makeRequest(QStringLiteral("/D"), 2);
    for (const auto& r : {a, b, c, d}) q.add(r);
    const auto gone = q.removeById(b->id);
    QCOMPARE(gone.size(), size_t(1));
    QCOMPARE(gone.front()->data->localpath, QStringLiteral("/B"));
    // A second removal of the same id finds nothing and returns an empty list. Tag 1 then takes /A
    // and /C, leaving /D.
    QVERIFY(q.removeById(b->id).empty());
    QCOMPARE(q.removeByTag(1).size(), size_t(2));
    QCOMPARE(drain(q), (QStringList{"/D"}));
  }

  // Two requests may name one file; the stage queues tell them apart by id.
  void memoryQueueRemovesByIdNotByPath() {
    // This queue has no file and a limit of three, so the three adds below use up its room.
    Queue q(3);
    auto first = makeRequest(QStringLiteral("/p1"));
    auto p2 = makeRequest(QStringLiteral("/p2"));
    auto second = makeRequest(QStringLiteral("/p1"));
    for (const auto& r : {first, p2, second}) q.add(r);
    QVERIFY(!q.hasRoom());
    // first and second share /p1. Matching by path could remove first instead, and the takes below
    // would then start with p2.
    QVERIFY(q.remove(second));
    QVERIFY(!q.remove(makeRequest(QStringLiteral("/p3"))));
    QCOMPARE(q.take()->id, first->id);
    QCOMPARE(q.take()->id, p2->id);
    QVERIFY(q.empty());
  }

  void blockerHandsWaitersBackInOrder() {
    blocker<QByteArray, int> b;
    // A key that nobody holds has no waiters to hand back.
    QVERIFY(b.ready("free").empty());
    QVERIFY(b.reserve("k", 1));
    QVERIFY(!b.reserve("k", 2));
    QVERIFY(!b.reserve("k", 3));
    // Value 1 held the key, so only 2 and 3 come back. The key is free afterwards, which is why 4
    // can reserve it at once.
    QCOMPARE(b.ready("k"), (std::vector<int>{2, 3}));
    QVERIFY(b.reserve("k", 4));
    QVERIFY(!b.reserve("k", 5));
    // Only waiting values are tested: 5 goes, while 4 keeps its hold on the key.
    b.for_each_waiting_remove_if([](int v) { return v == 5; });
    QCOMPARE(b.waitingCount(), 0);
    QVERIFY(b.reserved("k"));
  }

  void miniHashTakesRepeatedKeysInOrder() {
    MiniHash<int, QString> h;
    // Values under one key come out oldest first, x before y, and a take that finds nothing says
    // so with false in the second member.
    h.insert(5, QStringLiteral("x"));
    h.insert(5, QStringLiteral("y"));
    QCOMPARE(h.take(5), std::make_pair(QStringLiteral("x"), true));
    QCOMPARE(h.take(5), std::make_pair(QStringLiteral("y"), true));
    QCOMPARE(h.take(5).second, false);
    // The callback must run once, when the inner scope closes, and so before the count is
    // compared.
    int ran = 0;
    { Defer d([&] { ++ran; }); }
    QCOMPARE(ran, 1);
  }
};

MOLVO_TEST_MAIN(tst_uploadqueue)
#include "tst_uploadqueue.moc"
