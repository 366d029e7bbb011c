// The shared-folder record: its text forms, the shares-table row and the marker-file bytes.
#include <QDirIterator>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

#include "../../../fuzz/sharemarker_harness.h"
#include "sync/shares/sharedfolder.h"
#include "testenv.h"

using MSync::SharedFolder;

namespace {
// Each string is a 32-bit big-endian byte count followed by UTF-16BE text; the member count is a
// plain 32-bit number. The pieces take 8 + 8 + 8 + 6 + 4 + 6 = 40 bytes, and the cut-off rows
// below depend on these offsets.
const QByteArray kExample = QByteArray::fromHex(
    "0000000400730031"   // id s1
    "00000004002F0072"   // remote /r
    "00000004002F006C"   // local /l
    "000000020075"       // owner u
    "00000001"           // one member
    "000000020061");     // a
const QByteArray kHead = kExample.left(24);  // id, remote and local paths

QSqlRecord row(const QHash<QString, QString>& columns) {
  QSqlRecord r;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
    QSqlField f(it.key(), QVariant::String);
    f.setValue(it.value());
    r.append(f);
  }
  return r;
}
}  // namespace

class TestSharedFolder : public QObject {
  Q_OBJECT

 private slots:
  void writesTheMarkerBytes() {
    QCOMPARE(kExample.size(), 40);
    // The constructor takes the local path before the remote one, while the bytes hold the remote
    // path first; the two differ here so that a swap would show.
    QCOMPARE(SharedFolder("s1", "/l", "/r", "u", {"a"}).toFile(), kExample);
    // A field never given a value is a null string: FF FF FF FF and no data.
    QCOMPARE(SharedFolder("s1", "/l", "/r", QString(), {}).toFile(), kHead + QByteArray::fromHex("FFFFFFFF00000000"));
  }

  void readsMarkerBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");  // id, remote, local, owner
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<bool>("valid");
    const QStringList example{"s1", "/r", "/l", "u"};
    QTest::newRow("the 40-byte example") << kExample << example << QStringList{"a"} << true;
    QTest::newRow("null owner") << kHead + QByteArray::fromHex("FFFFFFFF00000000") << QStringList{"s1", "/r", "/l", ""}
                                << QStringList{} << true;
    QTest::newRow("bytes after the record are ignored") << kExample + "trailing junk" << example << QStringList{"a"} << true;
    QTest::newRow("no bytes") << QByteArray() << QStringList{"", "", "", ""} << QStringList{} << false;
    QTest::newRow("ends inside the id") << kExample.left(6) << QStringList{"", "", "", ""} << QStringList{} << false;
    // 27 bytes are the 24 of the head plus three of the four in the owner's length. Owner and
    // members come out empty, yet the record is valid, since neither is needed for that.
    QTest::newRow("ends inside the owner") << kExample.left(27) << QStringList{"s1", "/r", "/l", ""} << QStringList{}
                                           << true;
    // 38 bytes end right after the member's length (30 + 4 + 4). One member is announced but its
    // two bytes of text are missing, and no empty member is added in its place.
    QTest::newRow("ends inside a member") << kExample.left(38) << example << QStringList{} << true;
    // Counts and lengths are only what the file says: none of them makes the reader reserve
    // room or read past the data.
    QTest::newRow("member count far beyond the data")
        << kHead + QByteArray::fromHex("0000000200757FFFFFFF000000020061") << example << QStringList{"a"} << true;
    // 0x80000000 is below zero as a signed number, so the member that follows it is left unread.
    QTest::newRow("negative member count") << kHead + QByteArray::fromHex("00000002007580000000000000020061") << example
                                           << QStringList{} << true;
    // FFFFFFF0 is 4294967280 bytes. It is not the null mark FFFFFFFF, so it counts as a real
    // length, which the data cannot meet.
    QTest::newRow("string length beyond the data") << QByteArray::fromHex("FFFFFFF000730031") << QStringList{"", "", "", ""}
                                                   << QStringList{} << false;
    // All three announced bytes are present; the length is refused because UTF-16 text needs two
    // bytes per unit.
    QTest::newRow("odd string length") << QByteArray::fromHex("00000003007300") << QStringList{"", "", "", ""}
                                       << QStringList{} << false;
  }
  void readsMarkerBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, members);
    QFETCH(bool, valid);
    const SharedFolder r(bytes);
    // QString compares null and empty as equal, so "" in the table also matches a field read as
    // null.
    QCOMPARE((QStringList{r.id(), r.remotepath(), r.localpath(), r.owner()}), fields);
    QCOMPARE(r.members(), members);
    QCOMPARE(r.isValid(), valid);
  }

  // Every input the marker fuzzer was seeded with or ever crashed the reader with.
  void fuzzSeedsKeepTheReadersPromises_data() {
    QTest::addColumn<QByteArray>("input");
    const QString root = QDir::cleanPath(QStringLiteral(MOLVO_TEST_DATA_DIR) + "/../../../../fuzz/seeds/sharemarker");
    QDirIterator it(root, QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next();
      QTest::newRow(qPrintable(QFileInfo(path).fileName())) << MolvoTest::readFile(path);
    }
    // A wrong path would give the iterator no files and the test no rows, so the folder itself is
    // checked.
    QVERIFY(QDir(root).exists());
  }
  void fuzzSeedsKeepTheReadersPromises() {
    QFETCH(QByteArray, input);
    QVERIFY(MolvoFuzz::shareMarker(input));
  }

  void readsShareRows_data() {
    QTest::addColumn<QString>("members");  // "-" leaves the column out
    QTest::addColumn<bool>("withId");
    QTest::addColumn<QStringList>("parsed");
    QTest::addColumn<QString>("stored");
    // The stored form puts a semicolon before each member, so two members give ";m1;m2" and an
    // empty list gives an empty string.
    QTest::newRow("empty parts dropped") << ";m1;;m2" << true << QStringList{"m1", "m2"} << ";m1;m2";
    QTest::newRow("no members column") << "-" << true << QStringList{} << "";
    QTest::newRow("no id column") << ";m1" << false << QStringList{"m1"} << ";m1";
  }
  void readsShareRows() {
    QFETCH(QString, members);
    QFETCH(bool, withId);
    QFETCH(QStringList, parsed);
    QFETCH(QString, stored);
    QHash<QString, QString> columns{{"mwc_localpath", "/l/Team"}, {"mwc_remotepath", "/r/Team"}, {"mwc_owner", "u"}};
    if (members != "-") columns.insert("mwc_members", members);
    if (withId) columns.insert("mwc_shareid", "s1");
    const SharedFolder r(row(columns));
    QCOMPARE(r.members(), parsed);
    QCOMPARE(r.membersToString(), stored);
    // Without an id the record is invalid, but its paths and members are still filled in.
    QCOMPARE(r.isValid(), withId);
    QCOMPARE(r.localpath(), QString("/l/Team"));
    QCOMPARE(r.remotepath(), QString("/r/Team"));
  }

  void equalityIsByBothPaths() {
    QVERIFY(!SharedFolder().isValid());
    QVERIFY(!SharedFolder("", "/l", "/r", "u", {}).isValid());
    const SharedFolder a("s1", "/l", "/r", "u", {"m"});
    const SharedFolder b("s2", "/l", "/r", "v", {"x", "y"});
    // The id, owner and members all differ here. The hashes have to agree too, or a set could keep
    // both records.
    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
    QCOMPARE((SharedFolderSet{a, b}).size(), 1);
    QVERIFY(a != SharedFolder("s1", "/L", "/r", "u", {"m"}));
    QCOMPARE(a.toString(), QString("/l - /r - u - ;m - s1"));
    QCOMPARE(SharedFolder("s1", "/x/Team", "/r", "u", {}).folderName(), QString("Team"));
    QCOMPARE(SharedFolder("s1", "/x/", "/r", "u", {}).folderName(), QString());
  }

  void updatesLeaveTheOwnerAlone() {
    SharedFolder a("s1", "/l", "/r", "u", {"m1", "m2"});
    // Member order counts as a change. A different owner alone does not, which fits update()
    // keeping the old owner.
    QVERIFY(a.needsUpdate(SharedFolder("s1", "/l", "/r", "u", {"m2", "m1"})));
    QVERIFY(!a.needsUpdate(SharedFolder("s1", "/l", "/r", "other", {"m1", "m2"})));
    a.update(SharedFolder("s2", "/l2", "/r2", "other", {"m3"}));
    QCOMPARE(a.owner(), QString("u"));
    QCOMPARE(a.id(), QString("s2"));
    QCOMPARE(a.localpath(), QString("/l2"));
    QCOMPARE(a.members(), QStringList{"m3"});
    QVERIFY(!a.addMember("m3"));
    QVERIFY(a.addMember("m4"));
    a.addMember("m4");
    SharedFolder dup("s1", "/l", "/r", "u", {"m", "x", "m"});
    // The constructor keeps duplicates and one removal takes out every copy: m, x, m becomes x,
    // and a second removal finds nothing.
    QVERIFY(dup.removeMember("m"));
    QCOMPARE(dup.members(), QStringList{"x"});
    QVERIFY(!dup.removeMember("m"));
  }

  void membersKeepTheirCopyOnlyWhenTheServiceSaysSo() {
    const SharedFolder a("s1", "/l", "/r", "u", {});
    // With no such key the copy is deleted, so keeping it takes an explicit "false".
    QVERIFY(a.ShouldDelete({}));
    QVERIFY(a.ShouldDelete({{"deleteOnUnshare", "true"}}));
    QVERIFY(!a.ShouldDelete({{"deleteOnUnshare", "false"}}));
  }
};

MOLVO_TEST_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
