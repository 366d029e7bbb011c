/*
 * Qt tests that check how crash dumps, logs and databases are picked out of a folder by name, how
 * a file record is filled from a path or a database row, and how session XML is written. A slot
 * with a _data partner runs once for each row that partner adds. The file tests work in folders
 * from the shared test environment, and session XML is parsed back so that decoded values can be
 * compared. The last test changes the process's application version and PATH and does not restore
 * them.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QXmlStreamReader>

#include "crashreporter/helpfulfile.h"
#include "testenv.h"

using Crashreporter::FullReport;
using Crashreporter::HelpfulFile;
using Crashreporter::SessionData;

namespace {

// Sorting makes the comparison independent of the order a finder returns, so expected lists must
// be written in sorted order, with capitals before small letters.
QStringList names(const QStringList& paths) {
  QStringList out;
  for (const QString& p : paths) out.append(QFileInfo(p).fileName());
  out.sort();
  return out;
}

// The elements below the root of a session document, by name.
QMap<QString, QString> elements(const QByteArray& document) {
  QMap<QString, QString> out;
  QXmlStreamReader reader(document);
  reader.readNextStartElement();
  // A document with another root, or an empty one, gives an empty map.
  if (reader.name() != QLatin1String("data")) return out;
  while (reader.readNextStartElement()) {
    // The name is copied first because readElementText() moves the reader on to the end tag. From
    // there the next readNextStartElement() reaches the following sibling, or returns false at the
    // root's end tag.
    const QString name = reader.name().toString();
    out.insert(name, reader.readElementText());
  }
  return out;
}

}  // namespace

// The finders, the report records and the session document.
class TestHelpfulFile : public QObject {
  Q_OBJECT

 private slots:
  void finders_data() {
    QTest::addColumn<int>("finder");  // 1 crash dumps, 2 logs, 4 databases
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");
    // The match is case-sensitive and text may stand before MolvoWorld_, as in
    // xMolvoWorld_1.crash, but a name starting with a dot is left out.
    QTest::newRow("crash names") << 1
                                 << QStringList{"MolvoWorld_2016-05-03-101010_mac.crash",
                                                "Other_2016.crash",
                                                "MolvoWorld_x.txt",
                                                "molvoworld_y.crash",
                                                "xMolvoWorld_1.crash",
                                                ".MolvoWorld_hidden.crash"}
                                 << QStringList{"MolvoWorld_2016-05-03-101010_mac.crash",
                                                "xMolvoWorld_1.crash"};
    QTest::newRow("log names") << 2 << QStringList{"client.log", "client.log.3", "client.log.10",
                                                   "client.LOG", "old.log.bak",  ".hidden.log"}
                               << QStringList{"client.log", "client.log.3"};
    // Exactly one digit from 1 to 9 may follow .log. So c.log.9 is found, while c.log.0, c.log.10
    // and a bare trailing dot are not.
    QTest::newRow("rotated digits") << 2 << QStringList{"c.log.0",  "c.log.1", "c.log.9", "c.log.10",
                                                        "c.log.1x", "c.log.",  "c.LOG.2"}
                                    << QStringList{"c.log.1", "c.log.9"};
    QTest::newRow("database names") << 4 << QStringList{"sm.db", "c.db", "sm.db-journal", "db.txt", "x.DB"}
                                    << QStringList{"c.db", "sm.db"};
  }
  void finders() {
    QFETCH(int, finder);
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    const QString folder = MolvoTest::makeTempFolder();
    for (const QString& name : files) QVERIFY(MolvoTest::writeFile(folder + "/" + name, "x"));
    // A folder with a matching name is no file, and subfolders are not searched.
    QDir(folder).mkpath("sub.log/sub.db/MolvoWorld_sub.crash");
    QVERIFY(MolvoTest::writeFile(folder + "/sub.log/inner.log", "x"));

    const QStringList found = finder == 1   ? get_crash_dump_file_names(folder)
                              : finder == 2 ? get_log_file_names(folder, true)
                                            : get_database_file_names(folder);
    QCOMPARE(names(found), expected);
    // names() dropped the folders, so this checks separately that each result is an absolute path
    // directly inside the searched folder.
    for (const QString& path : found)
      QCOMPARE(path, QDir(folder).absoluteFilePath(QFileInfo(path).fileName()));
  }

  void missingFolderGivesNothing() {
    const QString missing = MolvoTest::makeTempFolder() + "/gone";
    QVERIFY(get_crash_dump_file_names(missing).isEmpty());
    QVERIFY(get_log_file_names(missing, false).isEmpty());
    // The expected message must be registered before the call that logs it. The test also fails if
    // the database finder does not log exactly this text.
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable(QString("database file location does not exist \"%1\"").arg(missing)));
    QVERIFY(get_database_file_names(missing).isEmpty());
  }

  void typeTexts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "crash";
    QTest::newRow("2") << 2 << "logfile";
    QTest::newRow("4") << 4 << "database";
    // Values 8 and 15 share the logfile text, so a text cannot be mapped back to one type. Value 3
    // is not read as 1 and 2 combined and gives an empty text.
    QTest::newRow("8") << 8 << "logfile";
    QTest::newRow("15") << 15 << "logfile";
    QTest::newRow("3") << 3 << "";
    QTest::newRow("0") << 0 << "";
  }
  void typeTexts() {
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(HelpfulFile::toString(HelpfulFile::Type(type)), text);
  }

  void recordsOfFiles() {
    const QString folder = MolvoTest::makeTempFolder();
    QVERIFY(MolvoTest::writeFile(folder + "/a.log", "12345"));
    const HelpfulFile f(folder + "/a.log", HelpfulFile::Logfile, 1700000000u);
    QVERIFY(f.valid);
    QCOMPARE(f.size, qint64(5));
    QCOMPARE(f.attempts, 0);
    QVERIFY(!f.known);
    QVERIFY(f.copy_path.isEmpty() && f.checksum.isEmpty());
    QCOMPARE(f.toString(), QString("Logfile : %1/a.log - 5 - 1700000000").arg(folder));

    // A missing file still gives a valid record with size 0, so valid does not tell whether the
    // file exists.
    const HelpfulFile gone(folder + "/gone.crash", HelpfulFile::Crash, 7u);
    QVERIFY(gone.valid);
    QCOMPARE(gone.size, qint64(0));
    QCOMPARE(gone.toString(), QString("Crash : %1/gone.crash - 0 - 7").arg(folder));
    HelpfulFile other = gone;
    // The member toString() prints Database for type 8, whereas the static one gives logfile for
    // the same value; the two are not interchangeable.
    other.type = HelpfulFile::Type(8);
    QVERIFY(other.toString().startsWith("Database : "));

    const HelpfulFile empty;
    QVERIFY(!empty.valid && !empty.known);
    QVERIFY(empty.path.isEmpty());
    QCOMPARE(empty.size, qint64(0));
  }

  void recordFromRow() {
    QSqlRecord row;
    const auto add = [&row](const char* name, const QVariant& value) {
      QSqlField field(QString::fromLatin1(name), value.type());
      field.setValue(value);
      row.append(field);
    };
    add("id", 9);
    add("type", 4);
    add("time", 1700000001u);
    // This size does not fit in 32 bits, so a narrower conversion on the way into the record would
    // show up.
    add("size", qint64(5000000000));
    add("attempts", 3);
    add("checksum", QString("d41d8cd98f00b204e9800998ecf8427e"));
    add("path", QString("/data/sm.db"));
    add("known", 1);
    const HelpfulFile f(row);
    QVERIFY(f.valid && f.known);
    QCOMPARE(f.attempts, 3);
    QCOMPARE(f.type, HelpfulFile::Database);
    QCOMPARE(f.time, 1700000001u);
    QCOMPARE(f.size, qint64(5000000000));
    QCOMPARE(f.path, QString("/data/sm.db"));
    // The row's checksum column is not carried over into the record.
    QVERIFY(f.checksum.isEmpty());

    // Columns absent from the row leave their fields at the defaults, and the record still counts
    // as valid.
    QSqlRecord partial;
    QSqlField path(QStringLiteral("path"), QVariant::String);
    path.setValue(QStringLiteral("/p"));
    partial.append(path);
    const HelpfulFile p(partial);
    QVERIFY(p.valid && !p.known);
    QCOMPARE(p.path, QString("/p"));
    QCOMPARE(p.attempts, 0);
    QCOMPARE(p.time, 0u);
  }

  void checksumOfFile() {
    const QString folder = MolvoTest::makeTempFolder();
    // With the tail this makes 200004 bytes, so reading in power-of-two blocks larger than 4 bytes
    // ends with a short block that must be hashed too.
    QByteArray content(200000, 'q');  // more than one block
    content.append("tail");
    QVERIFY(MolvoTest::writeFile(folder + "/f.db", content));
    const HelpfulFile f(folder + "/f.db", HelpfulFile::Database, 1u);
    // The pair holds an error text and a digest; an empty error means the digest is usable.
    const auto [error, digest] = f.checksum_of_file();
    QVERIFY(error.isEmpty());
    QCOMPARE(digest, QString(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));

    const HelpfulFile gone(folder + "/none.db", HelpfulFile::Database, 1u);
    QCOMPARE(gone.checksum_of_file(), std::make_pair(QString("no such file"), QString()));

    // Something that is there but cannot be read is no empty file: no digest comes back.
    QDir(folder).mkdir("folder.db");
    const auto unreadable = HelpfulFile(folder + "/folder.db", HelpfulFile::Database, 1u).checksum_of_file();
    QVERIFY(!unreadable.first.isEmpty());
    QVERIFY(unreadable.second.isEmpty());
  }

  void reports() {
    const FullReport none;
    QCOMPARE(none.error.type(), Error::NoError);
    QCOMPARE(none.bytes(), qint64(0));
    QVERIFY(!none.has_new_crashes());
    QVERIFY(!none.remove_crashes);
    QVERIFY(none.session.done);

    FullReport r;
    HelpfulFile log;
    log.type = HelpfulFile::Logfile;
    log.size = 10;
    HelpfulFile db;
    db.type = HelpfulFile::Database;
    // 2^33 is 8589934592, so the total of 8589934602 checked below needs 64-bit addition.
    db.size = qint64(1) << 33;
    r.files << log << db;
    QVERIFY(!r.has_new_crashes());
    QCOMPARE(r.bytes(), qint64(10) + (qint64(1) << 33));
    HelpfulFile crash;
    crash.type = HelpfulFile::Crash;
    // The crash goes between the log and the database, so has_new_crashes() must look beyond the
    // first and last entries.
    r.files.insert(1, crash);
    QVERIFY(r.has_new_crashes());

    const FullReport failed(Error(Error::DatabaseError, "x"));
    QCOMPARE(failed.error.type(), Error::DatabaseError);
    QVERIFY(failed.files.isEmpty() && failed.errors.isEmpty() && !failed.remove_crashes);
  }

  void sessionDocument() {
    const SessionData none;
    QCOMPARE(none.error.type(), Error::Invalidated);
    QVERIFY(none.done);
    QVERIFY(none.values.isEmpty());

    SessionData s("4.2.0.1", "abc");
    QVERIFY(!s.done);
    QCOMPARE(s.error.type(), Error::NoError);
    // The bytes are compared exactly: no white space between elements, one newline at the end, and
    // the checksum before the version although the constructor takes them the other way round.
    QCOMPARE(s.data(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><data><checksum>abc</checksum>"
                                  "<version_when_detected>4.2.0.1</version_when_detected></data>\n"));

    s.values.insert("PATH", "/bin:/a&b/<c>");
    const QByteArray doc = s.data();
    QVERIFY(doc.contains("<PATH>/bin:/a&amp;b/&lt;c&gt;</PATH>"));
    const QMap<QString, QString> parsed = elements(doc);
    QCOMPARE(parsed.value("PATH"), QString("/bin:/a&b/<c>"));
    // The added PATH joins checksum and version_when_detected, which makes three.
    QCOMPARE(parsed.size(), 3);
  }

  void sessionOfThisProgram() {
    QCoreApplication::setApplicationVersion("9.8.7.6");
    // The ampersand ensures that the real PATH needs escaping, and it must be set before get()
    // builds the session.
    qputenv("PATH", QByteArray(qgetenv("PATH")) + ":/opt/a&b");
    const SessionData s = Crashreporter::get(QCoreApplication::applicationVersion());
    QCOMPARE(s.error.type(), Error::NoError);
    QVERIFY(!s.done);
    // The session's checksum is expected to be the MD5 of the running executable, so the test
    // hashes its own file to compare.
    QFile self(QCoreApplication::applicationFilePath());
    QVERIFY(self.open(QIODevice::ReadOnly));
    const QMap<QString, QString> parsed = elements(s.data());
    // QMap returns its keys sorted, capitals first, so this list does not reflect the order in the
    // document.
    QCOMPARE(parsed.keys(), (QStringList{"PATH", "checksum", "version_when_detected"}));
    QCOMPARE(parsed.value("version_when_detected"), QString("9.8.7.6"));
    QCOMPARE(parsed.value("checksum"),
             QString(QCryptographicHash::hash(self.readAll(), QCryptographicHash::Md5).toHex()));
    QCOMPARE(parsed.value("PATH"), QString::fromLocal8Bit(qgetenv("PATH")));
  }
};

MOLVO_TEST_MAIN(TestHelpfulFile)
#include "tst_helpfulfile.moc"
