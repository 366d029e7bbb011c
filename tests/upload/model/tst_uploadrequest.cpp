/*
 * Tests for building an upload request, from mapping a local path under a root to a remote path,
 * through the JSON form and the allocation body, to checking whether the file on disk has changed.
 * Most cases fill an uploaddata by hand or let uploaddata::create read a real file, then compare
 * what comes out. Qt Test runs initTestCase ahead of the test slots, so folder is set when they
 * write into it, and the slots then follow in declaration order. The id test relies on that order,
 * because ids come from a counter shared by the whole program. Cases that render times also change
 * the process-wide time zone and must put it back.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "testenv.h"
#include "upload/model/uploadrequest.h"

using namespace mupl;

class tst_uploadrequest : public QObject {
  Q_OBJECT

  QString folder;

  // The C library reads TZ into its own state, so tzset must follow the change for later
  // conversions to use it. The effect is process-wide; callers keep the old value and set it
  // again.
  static void setZone(const QByteArray& tz) {
    qputenv("TZ", tz);
    tzset();
  }

 private slots:
  // Runs first, before anything of this program has drawn an id.
  void firstIdsOfARunAreOneAndTwo() {
    uploadrequest a(std::make_shared<uploaddata>());
    uploadrequest b(std::make_shared<uploaddata>());
    // Exact values, so a slot that creates a request must not be declared above this one.
    QCOMPARE(a.id, 1);
    QCOMPARE(b.id, 2);
  }

  void initTestCase() { folder = MolvoTest::makeTempFolder(QStringLiteral("model")); }

  void rootDropsTrailingSlashesAndMapsPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("remote");  // empty: no result
    QTest::newRow("below") << "/a/b/c.txt" << "/x/c.txt";
    QTest::newRow("deeper") << "/a/b/d/e.txt" << "/x/d/e.txt";
    QTest::newRow("elsewhere") << "/other/c.txt" << QString();
  }
  void rootDropsTrailingSlashesAndMapsPaths() {
    QFETCH(QString, path);
    QFETCH(QString, remote);
    // Both sides are trimmed, and two slashes go as well as one: "/a/b//" becomes "/a/b" and "/x/"
    // becomes "/x".
    auto r = root::create(QStringLiteral("/a/b//"), QStringLiteral("/x/"));
    QCOMPARE(r->local, QStringLiteral("/a/b"));
    QCOMPARE(r->remote, QStringLiteral("/x"));
    const auto got = r->uri(path);
    QCOMPARE(got.has_value(), !remote.isEmpty());
    // An elsewhere path gives an empty optional, which must not be dereferenced.
    if (got) QCOMPARE(*got, remote);
    // Creating data for a path outside the root still returns an object; its empty remotepath is
    // the sign that there is no mapping.
    if (remote.isEmpty()) QVERIFY(uploaddata::create(r, QFileInfo(path))->remotepath.isEmpty());
  }

  void decomposedNamesMatchTheirComposedForm() {
    // Five UTF-16 units, with the accent as a separate combining mark; the composed form below has
    // four, so a plain string comparison would find them different.
    const QString nfd = QStringLiteral("Cafe\u0301");
    const QString nfc = nfd.normalized(QString::NormalizationForm_C);
    auto r = root::create(QStringLiteral("/r/") + nfd, QStringLiteral("/remote"));
    QCOMPARE(*r->uri(QStringLiteral("/r/") + nfc + QStringLiteral("/f.txt")), QStringLiteral("/remote/f.txt"));

    // A file stored under its decomposed name, asked for by its composed one.
    const QString stored = folder + QLatin1Char('/') + nfd + QStringLiteral(".txt");
    QVERIFY(MolvoTest::writeFile(stored, "x"));
    auto fr = root::create(folder, QStringLiteral("/m"));
    auto d = uploaddata::create(fr, folder + QLatin1Char('/') + nfc + QStringLiteral(".txt"));
    // The local path takes the spelling found on disk, so the file can be opened, while the remote
    // path is in composed form.
    QCOMPARE(d->localpath, stored);
    QCOMPARE(d->remotepath, QStringLiteral("/m/") + nfc + QStringLiteral(".txt"));
    QCOMPARE(d->size, qint64(1));
  }

  void requestSurvivesItsJsonForm() {
    auto d = std::make_shared<uploaddata>();
    d->localpath = QStringLiteral("/l/f");
    d->remotepath = QStringLiteral("/r/f");
    d->checksum = QStringLiteral("0123456789abcdef0123456789abcdef");
    // Larger than 32 bits can hold (4294967295 at most), so a narrowing on the way through JSON
    // would show.
    d->size = 5000000000LL;
    d->mod = 1700000000;
    d->cre = 1600000000;
    d->tag = 12;
    d->timeout = 30;
    d->attach({{QStringLiteral("id"), 4}, {QStringLiteral("parent"), 9}, {QStringLiteral("name"), QStringLiteral("n")}});
    uploadrequest r(d);
    r.attempts = 3;
    r.error = Error(Error::Timeout, QStringLiteral("x"));
    const QByteArray json = r.serialize();
    // Keys are written in sorted order with four-space indentation, so attempts comes before data,
    // and id last.
    QVERIFY(json.startsWith("{\n    \"attempts\": 3,\n    \"data\": {"));
    QVERIFY(json.endsWith("}\n"));
    auto back = uploadrequest::fromJSON(json);
    QCOMPARE(back->id, r.id);
    QCOMPARE(back->attempts, 3);
    // The Timeout set above is not carried by the JSON form; a request read back starts without an
    // error, though its attempts are kept.
    QCOMPARE(back->error.type(), Error::NoError);
    QCOMPARE(back->data->serialize(), d->serialize());
    QCOMPARE(back->data->extraData.value(QStringLiteral("parent")).toInt(), 9);

    // Empty input yields a request with zeroed fields and its own data object, not a null pointer,
    // so callers must ask isUsable.
    auto empty = uploadrequest::fromJSON(QByteArray());
    QCOMPARE(empty->id, 0);
    QCOMPARE(empty->attempts, 0);
    QVERIFY(empty->data->localpath.isEmpty());
    QCOMPARE(empty->data->size, qint64(0));
    QVERIFY(!empty->isUsable());
  }

  // The queue files hold each request as the JSON document writes it, whichever way the text
  // was made.
  void jsonFormIsTheDocumentsForm_data() {
    QTest::addColumn<QString>("localpath");
    QTest::addColumn<QString>("checksum");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("extra");
    const QString md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    QTest::newRow("plain") << QStringLiteral("/l/f.txt") << md5 << qint64(1024) << 3 << false;
    QTest::newRow("not yet hashed, empty, negative tag") << QStringLiteral("/l/empty") << QString() << qint64(0) << -3 << false;
    QTest::newRow("accents and spaces") << QStringLiteral("/l/Éte d\u00e9j\u00e0 vu/日本.txt") << md5 << qint64(5000000000LL) << 1 << false;
    QTest::newRow("quote and backslash") << QStringLiteral("/l/a\"b\\c") << md5 << qint64(1) << 1 << false;
    QTest::newRow("control characters") << QStringLiteral("/l/new\nline\ttab\x01\x7f") << md5 << qint64(1) << 1 << false;
    QTest::newRow("C1 control and line separator") << QStringLiteral("/l/\u0085\u2028\uFFFE") << md5 << qint64(1) << 1 << false;
    QTest::newRow("outside the basic plane") << QStringLiteral("/l/\U0001F600.png") << md5 << qint64(1) << 1 << false;
    // A string literal cannot name a surrogate, so it is appended as a QChar. It has no valid
    // UTF-8 form and need not come back as it went in.
    QTest::newRow("lone surrogate") << QStringLiteral("/l/x") + QChar(0xD800) << md5 << qint64(1) << 1 << false;
    QTest::newRow("beyond exact doubles") << QStringLiteral("/l/huge") << md5 << (qint64(1) << 60) << 1 << false;
    QTest::newRow("extra data") << QStringLiteral("/l/f") << md5 << qint64(7) << 1 << true;
  }
  void jsonFormIsTheDocumentsForm() {
    QFETCH(QString, localpath);
    QFETCH(QString, checksum);
    QFETCH(qint64, size);
    QFETCH(int, tag);
    QFETCH(bool, extra);
    auto d = std::make_shared<uploaddata>();
    d->localpath = localpath;
    // The remote path repeats the row's characters, so two fields are tested for escaping.
    d->remotepath = QStringLiteral("/r") + localpath;
    d->checksum = checksum;
    d->size = size;
    d->mod = 1700000000;
    d->cre = -1;
    d->tag = tag;
    d->timeout = 30;
    if (extra) d->attach({{QStringLiteral("parent"), 9}});
    uploadrequest r(d);
    r.attempts = 2;
    QJsonObject o;
    o.insert(QStringLiteral("id"), r.id);
    o.insert(QStringLiteral("attempts"), r.attempts);
    o.insert(QStringLiteral("data"), d->serialize());
    const QByteArray document = QJsonDocument(o).toJson(QJsonDocument::Indented);
    // A byte-for-byte comparison, covering key order, indentation, escapes and number format.
    QCOMPARE(r.serialize(), document);
    const auto back = uploadrequest::fromJSON(r.serialize());
    // Compared with what Qt's parser reads from the document, not with the row's own text, since a
    // lone surrogate may change in writing.
    QCOMPARE(back->data->localpath, QJsonDocument::fromJson(document).object().value(QStringLiteral("data")).toObject().value(QStringLiteral("localpath")).toString());
    QCOMPARE(back->data->size, qint64(o.value(QStringLiteral("data")).toObject().value(QStringLiteral("size")).toDouble()));
  }

  // The offset is that of the instant rendered, so the text names that instant in any season.
  void toTimeNamesTheInstant_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("utc") << QByteArray("UTC0") << qint64(0) << "1970-01-01T00:00:00+00:00";
    // POSIX zone strings count hours west of Greenwich as positive, so "XXX2" renders as -02:00
    // and "XXX-5:30" as +05:30.
    QTest::newRow("two hours west") << QByteArray("XXX2") << qint64(0) << "1969-12-31T22:00:00-02:00";
    QTest::newRow("five and a half east") << QByteArray("XXX-5:30") << qint64(0) << "1970-01-01T05:30:00+05:30";
    // Summer time runs from the last Sunday of March to the last Sunday of October, ending at
    // 03:00. Both instants below are noon UTC, shown as 13:00 and 14:00.
    const QByteArray cet = "CET-1CEST,M3.5.0,M10.5.0/3";
    QTest::newRow("winter instant") << cet << qint64(1577880000) << "2020-01-01T13:00:00+01:00";
    QTest::newRow("summer instant") << cet << qint64(1593604800) << "2020-07-01T14:00:00+02:00";
  }
  void toTimeNamesTheInstant() {
    QFETCH(QByteArray, tz);
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    const QByteArray old = qgetenv("TZ");
    setZone(tz);
    const QString got = to_time(seconds);
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the zone set for later tests.
    setZone(old);
    QCOMPARE(got, text);
  }

  void allocationBodyDescribesTheFile() {
    auto d = std::make_shared<uploaddata>();
    d->remotepath = QStringLiteral("/r/f");
    d->size = 5000;
    d->checksum = QStringLiteral("abc");
    const QJsonObject o = QJsonDocument::fromJson(d->alloc_data()).object();
    // The full key list, so an added field fails here too. The parentheses keep the macro from
    // splitting the braces at their commas.
    QCOMPARE(o.keys(), (QStringList{"bytes", "created", "md5", "modified", "path"}));
    QCOMPARE(o.value("bytes").toInt(), 5000);
    QCOMPARE(o.value("path").toString(), QStringLiteral("/r/f"));
  }

  void creationTimeIsNeverTheUnsignedMinusOne() {
    const QString path = folder + QStringLiteral("/born.txt");
    QVERIFY(MolvoTest::writeFile(path, "abc"));
    auto d = uploaddata::create(root::create(folder, QStringLiteral("/m")), path);
    QVERIFY(d->cre > 0);
    QVERIFY(d->cre <= QDateTime::currentSecsSinceEpoch() + 1);
    // An unsigned 32-bit -1 is 4294967295 seconds, a moment in the year 2106, so that year in the
    // body would betray a wrapped time.
    QVERIFY(!d->alloc_data().contains("2106"));
  }

  // A file dated 1969-12-31T23:59:59 is sent as 1, however its time reached the request: read
  // here, as the file system's signed -1 from the scanner, or wrapped to an unsigned count. It
  // stays unchanged to the engine's look at it, so it is neither refused nor sent again.
  void timeBefore1970IsOne_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("read from the file") << 0;
    QTest::newRow("signed time handed on") << 1;
    QTest::newRow("wrapped to unsigned") << 2;
  }
  void timeBefore1970IsOne() {
    QFETCH(int, how);
    const QString path = folder + QStringLiteral("/old-%1.txt").arg(how);
    QVERIFY(MolvoTest::writeFile(path, "from the sixties"));
    // Access time, then modification time, each one second before the epoch.
    const struct timespec times[2] = {{-1, 0}, {-1, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const auto r = root::create(folder, QStringLiteral("/m"));
    std::shared_ptr<uploaddata> d;
    if (how == 0) {
      d = uploaddata::create(r, path);
    } else {
      // 16 is the length of the text written above, so the size agrees with the file and only the
      // time is in question.
      d = uploaddata::create(r, path, 16, 0, 0);
      // The wrapped form is 4294967295, a positive number in 64 bits, so a test for negative
      // values alone would miss it.
      d->mod = how == 1 ? -1 : qint64(quint32(-1));
      d->normalizeTimes();
    }
    QCOMPARE(d->mod, qint64(1));
    const QByteArray old = qgetenv("TZ");
    setZone("UTC0");
    const QJsonObject o = QJsonDocument::fromJson(d->alloc_data()).object();
    QCOMPARE(o.value("modified").toString(), QStringLiteral("1970-01-01T00:00:01+00:00"));
    QCOMPARE(to_time(-1), QStringLiteral("1970-01-01T00:00:01+00:00"));
    setZone(old);
    // The file on disk still carries -1 while the data holds 1, so the check has to bring both to
    // the same form before comparing.
    QVERIFY(d->verify_unchanged());
    QVERIFY(d->verify_unchanged(16, -1));
  }

  void sizeChangeWithTheSameTimeIsAChange() {
    const QString path = folder + QStringLiteral("/grow.txt");
    QVERIFY(MolvoTest::writeFile(path, "abc"));
    auto d = uploaddata::create(root::create(folder, QStringLiteral("/m")), path);
    QVERIFY(d->verify_unchanged());
    // Taken before the rewrite and set again after it, which leaves the growth from 3 to 6 bytes
    // as the difference to detect.
    const QDateTime mtime = QFileInfo(path).lastModified();
    QVERIFY(MolvoTest::writeFile(path, "abcdef"));
    QFile f(path);
    // ReadWrite keeps the six bytes; opening with WriteOnly alone would truncate the file.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(mtime, QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(!d->verify_unchanged());
  }
};

MOLVO_TEST_MAIN(tst_uploadrequest)
#include "tst_uploadrequest.moc"
