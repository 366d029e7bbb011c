/*
 * Runs tables of inputs through the functions of StartupChecks and compares the answers with the
 * expected ones. A method ending in _data fills the rows, and Qt Test then calls the method of the
 * same name without that ending once per row, which fetches the columns by name. The rows share no
 * state, so one can be added or moved without touching the others. Enum values travel through the
 * tables as int.
 */
#include "app/startupchecks.h"
#include "testenv.h"

using Dumps = QList<QPair<QString, qint64>>;
// Lets a test column hold this list type. The alias also keeps the comma between QPair's arguments
// out of the macro call, where it would split the argument in two.
Q_DECLARE_METATYPE(Dumps)

// The start-up decisions that depend only on their inputs.
class TestStartupChecks : public QObject {
  Q_OBJECT

 private slots:
  void logLevelWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::newRow("INFO") << "INFO" << int(MLogger::INFO_INT);
    // Matching is case-sensitive: no level word is found here, so the answer falls back to TRACE,
    // as it does for empty text.
    QTest::newRow("lower case matches nothing") << "info" << int(MLogger::TRACE_INT);
    // The order of the words in the text does not decide: ERROR stands first, yet DEBUG wins.
    QTest::newRow("DEBUG before ERROR") << "ERROR,DEBUG" << int(MLogger::DEBUG_INT);
    QTest::newRow("inside a longer word") << "xTRACEx" << int(MLogger::TRACE_INT);
    QTest::newRow("WARN") << "level WARN" << int(MLogger::WARN_INT);
    QTest::newRow("ERROR") << "ERROR" << int(MLogger::ERROR_INT);
    QTest::newRow("empty") << "" << int(MLogger::TRACE_INT);
  }
  void logLevelWords() {
    QFETCH(QString, text);
    QFETCH(int, level);
    QCOMPARE(int(StartupChecks::logLevelFromText(text)), level);
  }

  void crashDumpCap_data() {
    QTest::addColumn<Dumps>("dumps");
    QTest::addColumn<QStringList>("removed");
    const qint64 M = 1000000;
    // Age comes from the number in the name, not from the place in the list. Counted from the
    // newest, 300 M and 150 M make 450 M; the 100 M of the oldest would make 550 M, over the cap
    // of 500 M.
    QTest::newRow("newest two stay, the third goes")
        << Dumps{{"/d/minidump_a_100.dmp", 100 * M},
                                         {"/d/minidump_a_300.dmp", 300 * M},
                                         {"/d/minidump_a_200.dmp", 150 * M}}
        << QStringList{"/d/minidump_a_100.dmp"};
    QTest::newRow("one dump over the cap goes though newest")
        << Dumps{{"/d/minidump_x_9.dmp", 600 * M}} << QStringList{"/d/minidump_x_9.dmp"};
    // By number alone 5 would be newer than 1. The prefixed dump is counted first with 495 M, and
    // the other file's 10 M then pass the cap.
    QTest::newRow("a name without the dump prefix sorts oldest")
        << Dumps{{"/d/other_5.dmp", 10 * M}, {"/d/minidump_x_1.dmp", 495 * M}}
        << QStringList{"/d/other_5.dmp"};
    // The cap itself is still allowed: exactly 500 M stays.
    QTest::newRow("within the cap nothing goes")
        << Dumps{{"/d/minidump_x_1.dmp", 500 * M}} << QStringList{};
  }
  void crashDumpCap() {
    QFETCH(Dumps, dumps);
    QFETCH(QStringList, removed);
    QCOMPARE(StartupChecks::dumpsOverCap(dumps, 500000000LL), removed);
  }

  void capacityIncrease_data() {
    QTest::addColumn<qint64>("c0");
    QTest::addColumn<qint64>("u0");
    QTest::addColumn<qint64>("c");
    QTest::addColumn<qint64>("u");
    QTest::addColumn<bool>("increased");
    // Two zeros mean that nothing was recorded before, so going from 0 to 100 is no increase.
    QTest::newRow("first record, finite") << qint64(0) << qint64(0) << qint64(100) << qint64(10) << false;
    // A capacity of -1 means unlimited, and it counts as an increase even without an earlier
    // record.
    QTest::newRow("first record, unlimited") << qint64(0) << qint64(0) << qint64(-1) << qint64(10) << true;
    // Usage falling from 10 to 5 counts as an increase although the capacity stays at 100.
    QTest::newRow("usage dropped") << qint64(100) << qint64(10) << qint64(100) << qint64(5) << true;
    QTest::newRow("unchanged") << qint64(100) << qint64(10) << qint64(100) << qint64(10) << false;
    QTest::newRow("bigger plan") << qint64(100) << qint64(10) << qint64(200) << qint64(10) << true;
    QTest::newRow("unlimited stays unlimited") << qint64(-1) << qint64(10) << qint64(-1) << qint64(10) << false;
    QTest::newRow("usage grew") << qint64(100) << qint64(10) << qint64(100) << qint64(20) << false;
  }
  void capacityIncrease() {
    QFETCH(qint64, c0);
    QFETCH(qint64, u0);
    QFETCH(qint64, c);
    QFETCH(qint64, u);
    QFETCH(bool, increased);
    QCOMPARE(StartupChecks::capacityIncreased(c0, u0, c, u), increased);
  }

  void userRecordVerdict_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    // The user and devices elements are left open here; a row that starts with this text has to
    // close both.
    const QByteArray head = "<?xml version=\"1.0\"?><user><username>alice</username><devices>";
    QTest::newRow("has the device, other case")
        << head + "<device><name>ThisBox</name><type>WINDOWS</type></device></devices></user>"
        << int(StartupChecks::UserRecordVerdict::HasDevice);
    QTest::newRow("lacks the device")
        << head + "<device><name>other</name><type>WINDOWS</type></device></devices></user>"
        << int(StartupChecks::UserRecordVerdict::DeviceMissing);
    // Well-formed, but it belongs to bob while alice is asked for. The empty device list must not
    // be read as DeviceMissing.
    QTest::newRow("another user's record")
        << QByteArray("<user><username>bob</username><devices></devices></user>")
        << int(StartupChecks::UserRecordVerdict::Unreadable);
    QTest::newRow("broken XML") << QByteArray("<user><username>alice</user") << int(StartupChecks::UserRecordVerdict::Unreadable);
    QTest::newRow("empty") << QByteArray() << int(StartupChecks::UserRecordVerdict::Unreadable);
    QTest::newRow("not a user element") << QByteArray("<error><code>500</code></error>")
                                        << int(StartupChecks::UserRecordVerdict::Unreadable);
  }
  void userRecordVerdict() {
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QCOMPARE(int(StartupChecks::readUserRecord(body, "alice", "thisbox").kind), kind);
  }
};

MOLVO_TEST_MAIN(TestStartupChecks)
#include "tst_startupchecks.moc"
