/*
 * Tests the folder record and its message type in memory, with no manager or database behind them.
 * Records are built in the ways the program gets them: from a name and path, from a database row,
 * from the service's XML, and by copying or assigning. The tests then look at what each way keeps,
 * what it drops and which status results. Counts and path lookup are checked on records made by
 * hand, and the last test covers validity and debug output of messages.
 */
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

#include "backup/folders/mountpoint.h"
#include "backup/folders/mountpointmessage.h"
#include "testenv.h"

class TestMountpoint : public QObject {
  Q_OBJECT

 private slots:
  void statusNames_data();
  void statusNames();
  void rowReading_data();
  void rowReading();
  void getForPath_data();
  void getForPath();
  void observerTravelsOnlyByAssignment();
  void counts();
  void xml_data();
  void xml();
  void message();
};

void TestMountpoint::statusNames_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("status");
  QTest::newRow("added") << "Added" << int(Mountpoint::Added);
  QTest::newRow("schedule running") << "ScheduleRunning" << int(Mountpoint::ScheduleRunning);
  QTest::newRow("excluded above root") << "ExcludedAboveRoot" << int(Mountpoint::ExcludedAboveRoot);
  // Statuses a folder must never be loaded in.
  QTest::newRow("paused") << "Paused" << int(Mountpoint::InvalidStatus);
  // These names belong to real statuses, yet reading them back gives InvalidStatus, so text and
  // status do not convert both ways for every value.
  QTest::newRow("stopping") << "Stopping" << int(Mountpoint::InvalidStatus);
  QTest::newRow("deleting remotely") << "DeletingRemotely" << int(Mountpoint::InvalidStatus);
  // Status names are compared with their case, so a row written as "added" is not taken for Added.
  QTest::newRow("other case") << "added" << int(Mountpoint::InvalidStatus);
}

void TestMountpoint::statusNames() {
  QFETCH(QString, text);
  QFETCH(int, status);
  QCOMPARE(int(Mountpoint::from_status_string(text)), status);
  // Raw numbers cast to the enums must still produce a word, since the text ends up in output
  // rather than in a branch that could reject it.
  QCOMPARE(Mountpoint::toString(Mountpoint::StatusName(20)), QStringLiteral("Invalid"));
  QCOMPARE(Mountpoint::toString(Mountpoint::Type(7)), QStringLiteral("Crash"));
}

namespace {
// Builds a row as a query would return it, so the row constructor runs without a database. Columns
// left out of the list are missing from the record altogether, which is different from being NULL.
QSqlRecord row(const QList<QPair<QString, QVariant>>& columns) {
  QSqlRecord r;
  for (const auto& c : columns) {
    // The field takes its type from the value, so an id given as qlonglong arrives as a 64-bit
    // column.
    QSqlField f(c.first, c.second.type());
    f.setValue(c.second);
    r.append(f);
  }
  return r;
}
}  // namespace

void TestMountpoint::rowReading_data() {
  QTest::addColumn<QString>("suspended");
  QTest::addColumn<bool>("expect");
  QTest::newRow("word") << "suspended" << true;
  // The length of the text decides, not its wording: two characters count as suspended, one does
  // not.
  QTest::newRow("two characters") << "xy" << true;
  QTest::newRow("one character") << "x" << false;
  QTest::newRow("empty") << "" << false;
}

void TestMountpoint::rowReading() {
  QFETCH(QString, suspended);
  QFETCH(bool, expect);
  // No mwc_location column: the location keeps its default and the record is still built.
  Mountpoint mp(row({{"mwc_id", qlonglong(7)},
                     {"mwc_name", "docs"},
                     {"mwc_path", "/nowhere/docs"},
                     {"mwc_status", "Ready"},
                     {"mwc_type", 1},
                     {"mwc_suspended", suspended},
                     {"mwc_identity", "/|ext4|uuid"}}));
  QCOMPARE(mp.id, 7);
  // The id is mirrored in the counts, so that counts passed around on their own still tell which
  // folder they belong to.
  QCOMPARE(mp.count.mountpoint, 7);
  QCOMPARE(mp.type, Mountpoint::Sync);
  QCOMPARE(mp.status, Mountpoint::Ready);
  QCOMPARE(int(mp.location), int(FileSystem::Invalid));
  QCOMPARE(mp.suspended, expect);
  QCOMPARE(mp.identity, QStringLiteral("/|ext4|uuid"));
  QVERIFY(!mp.present);
}

void TestMountpoint::getForPath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("expect");
  QTest::newRow("root itself") << "/a/b" << 1;
  QTest::newRow("below root") << "/a/b/x" << 1;
  // A plain prefix test would accept this, as /a/bc/x begins with /a/b; the match has to end at a
  // path separator.
  QTest::newRow("sibling sharing a prefix") << "/a/bc/x" << -1;
  // Both /a/b and /a/b/inner hold this file. The longer root must win whatever order the hash is
  // walked in, and QHash promises none.
  QTest::newRow("deepest root wins") << "/a/b/inner/file" << 2;
  QTest::newRow("root with trailing slash") << "/t/y" << 3;
  QTest::newRow("nothing") << "/z" << -1;
}

void TestMountpoint::getForPath() {
  QFETCH(QString, path);
  QFETCH(int, expect);
  Mountpoint a(QStringLiteral("b"), QStringLiteral("/a/b"), Mountpoint::Backup);
  Mountpoint inner(QStringLiteral("i"), QStringLiteral("/a/b/inner"), Mountpoint::Sync);
  Mountpoint t(QStringLiteral("t"), QStringLiteral("/t/"), Mountpoint::Backup);
  // The hash borrows pointers to the locals above. Its keys are the expected answers, as the
  // records' own ids are never set here.
  QHash<int, Mountpoint*> folders{{1, &a}, {2, &inner}, {3, &t}};
  QCOMPARE(Mountpoint::GetForPath(folders, path), expect);
}

void TestMountpoint::observerTravelsOnlyByAssignment() {
  int calls = 0;
  Mountpoint live(QStringLiteral("n"), QStringLiteral("/p"), Mountpoint::Backup);
  live.id = 3;
  // A comparison that fails in here returns from the lambda alone, before the counter moves, so
  // the count checked further down is off as well.
  live.setStatusObserver([&calls](int id, Mountpoint::StatusName from, Mountpoint::StatusName to) {
    QCOMPARE(id, 3);
    QCOMPARE(from, Mountpoint::Added);
    QCOMPARE(to, Mountpoint::Ready);
    ++calls;
  });
  // The copy constructor leaves the observer behind, so a status change on a copy is not reported
  // as a change of the live folder. Assignment carries it over, as the second half shows.
  Mountpoint copied(live);
  copied.setStatus(Mountpoint::Ready);
  QCOMPARE(calls, 0);
  Mountpoint assigned;
  assigned = live;
  assigned.setStatus(Mountpoint::Ready);
  QCOMPARE(calls, 1);
  // Equality overlooks the name and the case of the path: a nameless record at /P equals n at /p.
  QVERIFY(Mountpoint(QString(), QStringLiteral("/P"), Mountpoint::Backup) == live);
  Mountpoint invalid;
  // A name alone does not turn a default record into a valid one.
  invalid.name = QStringLiteral("x");
  QCOMPARE(invalid.toString(), QStringLiteral("Invalid mountpoint"));
}

void TestMountpoint::counts() {
  MountpointCount c;
  QVERIFY(c.update(MountpointCount::New, {0, 0}));  // a new kind counts as a change, even at zero
  QVERIFY(!c.update(MountpointCount::New, {0, 0}));
  Mountpoint mp;
  QVERIFY(!mp.isUploading());
  MountpointCount in;
  in.add(MountpointCount::UploadQueued, {5, 500});
  in.add(MountpointCount::UploadCompleted, {2, 100});
  in.add(MountpointCount::UploadCompleted, {1, 100});
  QVERIFY(mp.updateCount(in));
  // The same counts a second time are no change, which lets a caller skip announcing them.
  QVERIFY(!mp.updateCount(in));
  QVERIFY(mp.isUploading());
  // Completed entries add up to 3 files and 200 bytes; taken from the queued 5 and 500 that leaves
  // 2 and 300.
  QCOMPARE(mp.uploading().files, 2);
  QCOMPARE(mp.uploading().bytes, qint64(300));
}

void TestMountpoint::xml_data() {
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("deleted");
  QTest::addColumn<int>("status");
  // The nested file also has a name element; it must not replace the folder's own name.
  QTest::newRow("plain") << QByteArray("<mountPoint><name>Docs</name><files><file><name>x</name></file></files>"
                                       "</mountPoint>")
                         << "Docs" << false << int(Mountpoint::Parsed);
  QTest::newRow("empty deleted element") << QByteArray("<mountPoint><name>D</name><deleted/></mountPoint>") << "D"
                                         << false << int(Mountpoint::Parsed);
  // The element's text is not interpreted: any content marks the folder deleted, even the word
  // false, whereas an empty element does not.
  QTest::newRow("deleted holding false") << QByteArray("<mountPoint><name>D</name><deleted>false</deleted></mountPoint>")
                                         << "D" << true << int(Mountpoint::Parsed);
  QTest::newRow("no name") << QByteArray("<mountPoint><description>d</description></mountPoint>") << ""
                           << false << int(Mountpoint::InvalidStatus);
  // The name read before the break is kept, so the status is what tells a caller that the record
  // is unusable.
  QTest::newRow("broken") << QByteArray("<mountPoint><name>D</nam") << "D" << false << int(Mountpoint::InvalidStatus);
}

void TestMountpoint::xml() {
  QFETCH(QByteArray, xml);
  QFETCH(QString, name);
  QFETCH(bool, deleted);
  QFETCH(int, status);
  QXmlStreamReader reader(xml);
  // The constructor expects the reader to stand on the mountPoint start tag already.
  reader.readNextStartElement();
  Mountpoint mp(&reader);
  QCOMPARE(mp.name, name);
  QCOMPARE(mp.deleted, deleted);
  QCOMPARE(int(mp.status), status);
}

void TestMountpoint::message() {
  QVERIFY(!MountpointMessage(MountpointMessage::InvalidMessageType, 5).isValid());
  QVERIFY(MountpointMessage(MountpointMessage::PathEvent, 5).isValid());
  // With parentheses in place of the braces this line would declare a function instead of building
  // a message.
  MountpointMessage batch{QList<Mountpoint>()};
  QCOMPARE(batch.type, MountpointMessage::Mountpoints);
  // A batch concerns several folders, so it carries -1 where a message about one folder carries
  // that folder's id.
  QCOMPARE(batch.mountpoint_id, -1);
  Mountpoint mp;
  mp.id = 9;
  MountpointMessage single(MountpointMessage::AvailiableMountpoint, mp, false);
  QCOMPARE(single.mountpoint_id, 9);
  QString text;
  QDebug(&text) << MountpointMessage::CreatedSyncMountpoint;
  QCOMPARE(text.trimmed(), QStringLiteral("MountpointMessage::CreatedSyncMountpoint"));
  text.clear();
  // A number with no name prints nothing but the spacing QDebug adds.
  QDebug(&text) << MountpointMessage::Type(17);
  QVERIFY(text.trimmed().isEmpty());
}

MOLVO_TEST_MAIN(TestMountpoint)
#include "tst_mountpoint.moc"
