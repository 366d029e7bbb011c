/*
 * Builds small SQLite files and checks what scandb and syncdb answer for a checksum: a pair of
 * source tag and path, or two empty strings when nothing matches. The fixture closes its own
 * connection before the class under test opens the file under a connection name of its own. Each
 * test then goes through open(), lookup_checksum() and remove(), which ends the use of that name.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>

#include "lookupfixture.h"
#include "server/tasks/db.h"
#include "testenv.h"

namespace {
QByteArray digest(const QString& file) {
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}
}  // namespace

class TestLookupDb : public QObject {
  Q_OBJECT

  QString folder;

 private slots:
  // Qt Test runs this before each test and each data row, and the fixture's CREATE TABLE needs a
  // folder where sm.db does not exist yet.
  void init() { folder = MolvoTest::makeTempFolder(); }

  void lookups_data() {
    QTest::addColumn<QString>("checksum");
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("sync");
    QTest::newRow("first of several rows") << "aa" << "/b/1" << "/s/1";
    QTest::newRow("exact text only") << "AA" << "" << "";
    QTest::newRow("no trimming") << "aa " << "" << "";
    QTest::newRow("one side") << "cc" << "" << "/s/3";
    // Pasted between quotes in a WHERE clause, this text would make the condition true for every
    // row and return a path; as a plain value it equals no checksum.
    QTest::newRow("quote is data") << "x' OR '1'='1" << "" << "";
  }
  void lookups() {
    QFETCH(QString, checksum);
    QFETCH(QString, scan);
    QFETCH(QString, sync);
    QVERIFY(LookupFixture::scanDatabase(folder + "/sm.db", {{"/b/1", "aa"}, {"/b/2", "aa"}, {"/b/3", "bb"}}));
    QVERIFY(LookupFixture::syncDatabase(folder + "/dlsq.db", {{"/s/1", "aa"}, {"/s/2", "aa"}, {"/s/3", "cc"}}));
    // Taken once the fixture's connection is closed, so a different digest later can only come
    // from the look-up.
    const QByteArray scanBefore = digest(folder + "/sm.db");
    {
      scandb s(folder + "/sm.db", QStringLiteral("scan-test"));
      syncdb y(folder + "/dlsq.db", QStringLiteral("sync-test"));
      QVERIFY(s.open());
      QVERIFY(y.open());
      const auto a = s.lookup_checksum(checksum);
      const auto b = y.lookup_checksum(checksum);
      QCOMPARE(a.second, scan);
      QCOMPARE(a.first, scan.isEmpty() ? QString() : QStringLiteral("scan"));
      QCOMPARE(b.second, sync);
      QCOMPARE(b.first, sync.isEmpty() ? QString() : QStringLiteral("sync"));
      s.remove();
      y.remove();
    }
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("scan-test")));
    QCOMPARE(digest(folder + "/sm.db"), scanBefore);  // read, never written
  }

  // A look-up never makes a database: an empty file would hide a lost sync database from the
  // sync engine's start-up checks.
  void aMissingDatabaseMatchesNothingAndStaysMissing() {
    syncdb y(folder + "/db/dlsq.db", QStringLiteral("sync-missing"));
    QVERIFY(!y.open());
    QCOMPARE(y.lookup_checksum(QStringLiteral("aa")), (QPair<QString, QString>()));
    y.close();
    // Asked again after close(): a failed open and a closed connection both have to give the empty
    // pair.
    QCOMPARE(y.lookup_checksum(QStringLiteral("aa")), (QPair<QString, QString>()));
    QVERIFY(!QFile::exists(folder + "/db/dlsq.db"));
    QVERIFY(!QFile::exists(folder + "/db"));
    y.remove();
  }

  void aDatabaseWithoutTheTableMatchesNothing() {
    QVERIFY(LookupFixture::run(folder + "/other.db", {"CREATE TABLE t (a)"}));
    scandb s(folder + "/other.db", QStringLiteral("scan-other"));
    // The file is a valid database, so opening succeeds and the absent table only matters in the
    // look-up.
    QVERIFY(s.open());
    QCOMPARE(s.lookup_checksum(QStringLiteral("aa")), (QPair<QString, QString>()));
    s.remove();
  }

  void openingTwiceLeavesOneOpenConnection() {
    QVERIFY(LookupFixture::scanDatabase(folder + "/sm.db", {{"/b/1", "aa"}}));
    scandb s(folder + "/sm.db", QStringLiteral("scan-twice"));
    QVERIFY(s.open());
    QVERIFY(s.open());
    QVERIFY(QSqlDatabase::connectionNames().count(QStringLiteral("scan-twice")) == 1);
    QCOMPARE(s.lookup_checksum(QStringLiteral("aa")).second, QStringLiteral("/b/1"));
    s.remove();
  }
};

MOLVO_TEST_MAIN(TestLookupDb)
#include "tst_lookupdb.moc"
