/*
 * Checks a store of file records that stays in memory until a predicate, given the record count,
 * tells it to spill into a database file. After that, added records collect in a pending batch,
 * which is written when it grows past its limit or when a lookup needs it. The tests choose the
 * moment of spilling through the predicate and watch the private temp folder to see when spill
 * files appear and vanish. The database class, the conversion from an SQL record, the random names
 * and the memory probe are also tested directly.
 */
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/privatefolder.h"
#include "platform/residentmemory.h"
#include "protocol/tasks/confirmfilestore.h"
#include "testenv.h"

using namespace Mftp;

namespace {

std::shared_ptr<ConfirmFile> makeFile(const QString& path, const QString& checksum, qint64 size = 1) {
  auto file = std::make_shared<ConfirmFile>();
  file->path = path;
  file->checksum = checksum;
  file->size = size;
  return file;
}

QString spillFolder() { return Platform::privateTempFolder(QStringLiteral("molvo")); }

// The pattern wants a further suffix after ".db", as in "check.db.abc". A plain "check.db" does
// not match, so a test that creates one has to delete it itself.
QStringList spillFiles() { return QDir(spillFolder()).entryList({QStringLiteral("*.db.*")}, QDir::Files); }

// With n = 3 the counts 1 and 2 stay in memory and 3 spills. The comparison is "at least", so a
// count that has jumped past n spills as well.
std::function<bool(int)> spillAt(int n) {
  return [n](int count) { return count >= n; };
}

}  // namespace

class TestConfirmfileStore : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test function. Files left by a failed test would otherwise break
  // the later checks that the folder holds no spill files.
  void cleanup() {
    for (const QString& name : spillFiles()) QFile::remove(spillFolder() + QLatin1Char('/') + name);
  }

  void inMemoryLookupsKeepTheFirstFileAndMissAsEmpty() {
    ConfirmfileStore store(spillAt(1000), QStringLiteral("/tmp/molvo/check.db"));
    auto first = makeFile(QStringLiteral("/a"), QStringLiteral("c1"));
    store.add(first);
    // Same path as the first record but another checksum; the next record repeats the checksum
    // under another path. Each lookup must return the first match for its own key, so "c2" is
    // still found although "/a" answers with the first record.
    store.add(makeFile(QStringLiteral("/a"), QStringLiteral("c2")));
    store.add(makeFile(QStringLiteral("/b"), QStringLiteral("c1")));
    QVERIFY(!store.spilled());
    QCOMPARE(store.count(), 3);
    QCOMPARE(store.get_by_path(QStringLiteral("/a")).get(), first.get());
    QCOMPARE(store.get_by_checksum(QStringLiteral("c1")).get(), first.get());
    QCOMPARE(store.get_by_checksum(QStringLiteral("c2"))->path, QStringLiteral("/a"));

    auto miss = store.get_by_path(QStringLiteral("/nope"));
    // A miss is a record and not a null pointer, so callers recognise it by id -1. In memory its
    // state is StateListed, whereas a spilled store answers StateMissing; the state alone
    // therefore does not tell a hit from a miss.
    QVERIFY(miss);
    QCOMPARE(miss->state, ConfirmFile::StateListed);
    QCOMPARE(miss->id, -1);
    QCOMPARE(miss->size, qint64(-1));
  }

  void spillWritesEverythingAndThenBatchesOf101() {
    std::vector<int> asked;
    ConfirmfileStore store(
        [&asked](int count) {
          asked.push_back(count);
          return count >= 3;
        },
        QStringLiteral("check.db"));
    for (int i = 1; i <= 3; ++i)
      store.add(makeFile(QStringLiteral("/f%1").arg(i), QStringLiteral("m%1").arg(i)));
    // The predicate is asked once per add, with a count that already includes the new record. The
    // third answer is yes, and the spill writes all three records, so none is pending.
    QCOMPARE(asked, (std::vector<int>{1, 2, 3}));
    QVERIFY(store.spilled());
    QCOMPARE(store.pendingCount(), 0);

    // The spill file is a fresh private file, whatever path the caller named.
    const QFileInfo spill(store.spillFile());
    QVERIFY(spill.exists());
    QCOMPARE(spill.absolutePath(), QFileInfo(spillFolder()).absoluteFilePath());
    QVERIFY(spill.fileName().startsWith(QStringLiteral("check.db.")));

    // One hundred records may wait; the 101st add writes the whole batch and brings the pending
    // count from 100 back to 0.
    for (int i = 0; i < 100; ++i) store.add(makeFile(QStringLiteral("/p%1").arg(i), QStringLiteral("x")));
    QCOMPARE(store.pendingCount(), 100);
    store.add(makeFile(QStringLiteral("/p100"), QStringLiteral("x")));
    QCOMPARE(store.pendingCount(), 0);
    QCOMPARE(asked.size(), size_t(3));  // a spilled store asks no more

    // A file still pending is found: the lookup writes the batch first.
    store.add(makeFile(QStringLiteral("/late"), QStringLiteral("late-sum"), 77));
    QCOMPARE(store.pendingCount(), 1);
    auto late = store.get_by_checksum(QStringLiteral("late-sum"));
    QCOMPARE(late->path, QStringLiteral("/late"));
    QCOMPARE(late->size, qint64(77));
    // A positive id shows that the answer was read from a database row.
    QVERIFY(late->id > 0);
    QCOMPARE(store.pendingCount(), 0);

    auto early = store.get_by_path(QStringLiteral("/f1"));
    QCOMPARE(early->checksum, QStringLiteral("m1"));
    QCOMPARE(early->state, ConfirmFile::StateListed);

    auto miss = store.get_by_path(QStringLiteral("/nope"));
    QCOMPARE(miss->state, ConfirmFile::StateMissing);
    QCOMPARE(miss->id, -1);
  }

  void spilledDuplicatesAnswerWithTheFirstRow() {
    ConfirmfileStore store(spillAt(2), QString());
    auto a = makeFile(QStringLiteral("/same"), QStringLiteral("one"));
    // Set to a value other than the default, so that the check below proves the flag survives the
    // trip through the database.
    a->deleted = true;
    store.add(a);
    // This second add triggers the spill, so both rows with the same path are written together.
    // The path lookup must still prefer the one added first.
    store.add(makeFile(QStringLiteral("/same"), QStringLiteral("two")));
    QVERIFY(store.spilled());
    auto found = store.get_by_path(QStringLiteral("/same"));
    QCOMPARE(found->checksum, QStringLiteral("one"));
    QVERIFY(found->deleted);
    QCOMPARE(store.get_by_checksum(QStringLiteral("two"))->path, QStringLiteral("/same"));
  }

  void theSpillFileLivesAsLongAsTheStore() {
    // Declared outside the block because the path is needed after the store's destructor has
    // removed the file.
    QString path;
    {
      ConfirmfileStore never(spillAt(100), QStringLiteral("check.db"));
      never.add(makeFile(QStringLiteral("/a"), QStringLiteral("a")));
      QVERIFY(spillFiles().isEmpty());
    }
    QVERIFY(spillFiles().isEmpty());
    {
      ConfirmfileStore store(spillAt(1), QStringLiteral("check.db"));
      store.add(makeFile(QStringLiteral("/a"), QStringLiteral("a")));
      path = store.spillFile();
      QVERIFY(QFile::exists(path));
    }
    QVERIFY(!QFile::exists(path));
    QVERIFY(spillFiles().isEmpty());
  }

  void storesNamingTheSamePathNeverShareAFile() {
    // Leftovers of an earlier run at the named path, and a second store spilling at the same time,
    // no longer keep a store from spilling.
    const QString named = spillFolder() + QStringLiteral("/check.db");
    {
      // Opening creates the table at the named path, and leaving the block closes the connection
      // but keeps the file.
      ConfirmfileDatabase leftover(named);
      QVERIFY(leftover.open());
    }
    ConfirmfileStore one(spillAt(1), named);
    ConfirmfileStore two(spillAt(1), named);
    one.add(makeFile(QStringLiteral("/one"), QStringLiteral("1")));
    two.add(makeFile(QStringLiteral("/two"), QStringLiteral("2")));
    QVERIFY(one.spilled());
    QVERIFY(two.spilled());
    QVERIFY(one.spillFile() != two.spillFile());
    // "/two" went into the other store. Finding it here would mean that both write to one file.
    QCOMPARE(one.get_by_path(QStringLiteral("/two"))->state, ConfirmFile::StateMissing);
    QCOMPARE(two.get_by_path(QStringLiteral("/two"))->checksum, QStringLiteral("2"));
    // cleanup() does not match this name, so it is removed by hand.
    QFile::remove(named);
  }

  void anEmptyPredicateSpillsAtTheDefaultLimit() {
    const auto spill = ConfirmfileStore::defaultSpill();
    QVERIFY(!spill(1));
    QVERIFY(!spill(ConfirmfileStore::DefaultSpillLimit - 1));
    QVERIFY(spill(ConfirmfileStore::DefaultSpillLimit));

    ConfirmfileStore store(std::function<bool(int)>(), QStringLiteral("check.db"));
    // Stops one record short of the limit, so the next add is the one that must spill. Finding
    // "/f0" afterwards shows that the records from before the spill were carried over.
    for (int i = 0; i < ConfirmfileStore::DefaultSpillLimit - 1; ++i)
      store.add(makeFile(QStringLiteral("/f%1").arg(i), QString()));
    QVERIFY(!store.spilled());
    store.add(makeFile(QStringLiteral("/last"), QString()));
    QVERIFY(store.spilled());
    QCOMPARE(store.get_by_path(QStringLiteral("/f0"))->state, ConfirmFile::StateListed);
  }

  void databaseRefusesAFileThatHoldsTheTable() {
    const QString path = MolvoTest::makeTempFolder() + QStringLiteral("/spill.db");
    {
      ConfirmfileDatabase db(path);
      QVERIFY(db.open());
      auto file = makeFile(QStringLiteral("/x"), QStringLiteral("sum"));
      QVERIFY(db.add(file));
      auto row = db.get_by_path(QStringLiteral("/x"));
      // The change is made on the row read back, and a fresh lookup by checksum must then see it.
      row->state = 2;
      QVERIFY(db.update(row));
      QCOMPARE(db.get_by_checksum(QStringLiteral("sum"))->state, 2);
    }
    ConfirmfileDatabase again(path);
    QVERIFY(again.connectionName().size() == 12);
    // The first database left its file with the table inside, so opening must fail. shutdown()
    // still succeeds after the failed open and deletes the file.
    QVERIFY(!again.open());
    QVERIFY(again.shutdown());
    QVERIFY(!QFile::exists(path));
  }

  void aRowWithoutColumnsReadsAsAMissingRecord() {
    QSqlRecord record;
    const ConfirmFile file(record);
    QCOMPARE(file.id, -1);
    QCOMPARE(file.size, qint64(-1));
    QCOMPARE(file.state, ConfirmFile::StateMissing);
    QVERIFY(!file.deleted);
    QVERIFY(file.path.isEmpty());
  }

  void randomStringsAndMemoryProbe() {
    const QString a = GetRandomString();
    QCOMPARE(a.size(), 12);
    // isLetterOrNumber() also accepts letters outside ASCII, hence the second condition.
    for (const QChar c : a) QVERIFY(c.isLetterOrNumber() && c.unicode() < 128);
    QVERIFY(a != GetRandomString());

    QVERIFY(get_ram_usage() > 0);
    QCOMPARE(Platform::residentMemoryBytes(QStringLiteral("/nonexistent/status")), qint64(-1));
    const QString status = MolvoTest::makeTempFolder() + QStringLiteral("/status");
    QFile f(status);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The probe has to skip the first line and the mixed tab and spaces, then turn kB into bytes:
    // 2048 * 1024 = 2097152. An unreadable path gives -1.
    f.write("Name:\tx\nVmRSS:\t  2048 kB\n");
    // Without closing, the text could still sit in the buffer when the probe reads the file.
    f.close();
    QCOMPARE(Platform::residentMemoryBytes(status), qint64(2048 * 1024));
  }
};

MOLVO_TEST_MAIN(TestConfirmfileStore)
#include "tst_confirmfilestore.moc"
