/*
 * Checks how a request is put together before it is sent, and how paths, file metadata and service
 * errors are converted on the way. createUrl() picks a host from a table by the query items,
 * encodes the path and orders the query; createRequest() adds the standard headers. The host
 * table, user agent, default device and token factory are module-wide state. initTestCase()
 * installs the table and the tokens, and a test that takes one of them away puts it back, because
 * later tests depend on them.
 */
#include <QDateTime>
#include <QFile>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QXmlStreamReader>

#include "common/mnetworkaccessmanager.h"
#include "protocol/core/factories.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/mfserror.h"
#include "protocol/core/mftp.h"
#include "protocol/core/networkrequest.h"
#include "protocol/core/serverpath.h"
#include "testenv.h"
#include "tokenfixture.h"

using Mftp::NetworkRequest;

namespace {

// A task that is only built, never started.
class BuiltTask : public NetworkRequest {
 public:
  // Only the device is filled in, since it is the part of the server path that the header tests
  // look at.
  explicit BuiltTask(const QString& device)
      : NetworkRequest(Mftp::ServerPath(device, QString(), QString()), nullptr) {}
  QString toString() const override { return QStringLiteral("built"); }
  Error start() override { return Error(); }

 protected:
  void parseData(QByteArray) override {}
};

// The outer key is the name of a query item and the inner key its value. An inner "default", or an
// inner key equal to the outer one, serves values that have no entry of their own. Different hosts
// for mode, umode, tasks and own let a result show which entry was picked.
Mftp::UrlTable testTable() {
  Mftp::UrlTable t;
  t[QStringLiteral("default")][QStringLiteral("default")] = QStringLiteral("https://fs.example");
  t[QStringLiteral("mode")][QStringLiteral("bin")] = QStringLiteral("https://dl.example");
  t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = QStringLiteral("https://up.example");
  t[QStringLiteral("tasks")][QStringLiteral("tasks")] = QStringLiteral("https://tasks.example");
  t[QStringLiteral("brand")][QStringLiteral("default")] = QStringLiteral("https://api.example");
  t[QStringLiteral("api")][QStringLiteral("api")] = QStringLiteral("https://api.example");
  t[QStringLiteral("own")][QStringLiteral("own")] = QStringLiteral("https://own.example");
  t[QStringLiteral("none")];  // an outer key whose map selects nothing
  return t;
}

using Items = QHash<QString, QString>;

}  // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Items)

class TestRequestBuilding : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    TokenFixture::get().install();
    Mftp::set_base_url(testTable());
  }

  // QHash has no order of its own, so the rows with several items can expect one fixed text only
  // because createUrl() orders the items itself.
  void urls_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QByteArray>("expected");
    const QString e = QStringLiteral("e\u0301");  // decomposed
    // A full address keeps its own host and gets no /mfs, although the prefix is asked for.
    QTest::newRow("full url drops its own query")
        << "https://h.example/p/q?x=1" << Items() << true << QByteArray("https://h.example/p/q");
    QTest::newRow("full url gets the items unchanged") << "https://h.example/p/q?x=1" << Items{{"b", "2"}}
                                                       << true << QByteArray("https://h.example/p/q?b=2");
    // In a plain path the question mark belongs to the name and is sent as %3F; it does not start
    // a query.
    QTest::newRow("special characters of a name")
        << "/dev/a b+c?d%e" << Items() << true << QByteArray("https://fs.example/mfs/dev/a%20b%2Bc%3Fd%25e");
    QTest::newRow("colon stays, no prefix")
        << "/a:b" << Items() << false << QByteArray("https://fs.example/a:b");
    // The letter e and the combining accent are joined to U+00E9 first, whose UTF-8 form is C3 A9.
    // Without that step the same visible name would be sent as different bytes.
    QTest::newRow("decomposed letter is sent composed")
        << (QStringLiteral("/caf") + e) << Items() << true << QByteArray("https://fs.example/mfs/caf%C3%A9");
    QTest::newRow("query value escapes")
        << "/x" << Items{{"v", "a+b?c%d"}} << true << QByteArray("https://fs.example/mfs/x?v=a%2Bb%3Fc%25d");
    // The ampersand and the equals sign inside a value are escaped, so they cannot split it into
    // further items. The empty value of v still leaves "v=" in the query.
    QTest::newRow("query value blank, ampersand and non-ASCII")
        << "/x" << Items{{"a", "b c&d=é"}, {"v", ""}} << true
        << QByteArray("https://fs.example/mfs/x?a=b%20c%26d%3D%C3%A9&v=");
    QTest::newRow("mode bin: download host") << "/f" << Items{{"mode", "bin"}, {"revision", "3"}} << true
                                             << QByteArray("https://dl.example/mfs/f?mode=bin&revision=3");
    // The table lists only "bin" under mode and has no default there, so any other mode goes to
    // the general host.
    QTest::newRow("mode list: file-system host")
        << "/f" << Items{{"mode", "list"}} << true << QByteArray("https://fs.example/mfs/f?mode=list");
    QTest::newRow("umode: upload host") << "/f" << Items{{"umode", "nomultipart"}} << true
                                        << QByteArray("https://up.example/mfs/f?umode=nomultipart");
    // The value x has no entry, so the inner key named like the item, "tasks", supplies the host.
    QTest::newRow("tasks item of any value")
        << "/t" << Items{{"tasks", "x"}} << false << QByteArray("https://tasks.example/t?tasks=x");
    QTest::newRow("brand falls back to its default")
        << "/b" << Items{{"brand", "zz"}} << false << QByteArray("https://api.example/b?brand=zz");
    QTest::newRow("key named entry") << "/o" << Items{{"own", "other"}} << false
                                     << QByteArray("https://own.example/o?own=other");
    // An empty map does not end the search: the next item, tasks, still gets to choose the host.
    QTest::newRow("outer key without entries is passed over")
        << "/n" << Items{{"none", "1"}, {"tasks", "1"}} << false
        << QByteArray("https://tasks.example/n?tasks=1&none=1");
    // Whatever order the items come in, the transfer host wins over the task host.
    QTest::newRow("fixed precedence: mode before tasks")
        << "/p" << Items{{"tasks", "tasks"}, {"mode", "bin"}} << false
        << QByteArray("https://dl.example/p?mode=bin&tasks=tasks");
    QTest::newRow("fixed precedence: umode before mode")
        << "/p" << Items{{"mode", "bin"}, {"umode", "nomultipart"}} << false
        << QByteArray("https://up.example/p?umode=nomultipart&mode=bin");
  }
  void urls() {
    QFETCH(QString, path);
    QFETCH(Items, items);
    QFETCH(bool, prefix);
    QFETCH(QByteArray, expected);
    QCOMPARE(NetworkRequest::createUrl(path, items, prefix).toEncoded(), expected);
  }

  // An encoded path that carries a query of its own has it replaced by the items.
  void encodedPathQueryIsReplaced() {
    // In the encoded form a question mark does start a query, unlike in the plain form, where it
    // would become %3F. The new item also selects the upload host.
    QCOMPARE(NetworkRequest::createUrl(QStringLiteral("/a?b=1"), {{QStringLiteral("umode"), QStringLiteral("nomultipart")}},
                                       true, NetworkRequest::PathForm::Encoded)
                 .toEncoded(),
             QByteArray("https://up.example/mfs/a?umode=nomultipart"));
  }

  void tableWithoutDefaultGivesBarePath() {
    Mftp::UrlTable t;
    t[QStringLiteral("mode")][QStringLiteral("bin")] = QStringLiteral("https://dl.example");
    Mftp::set_base_url(t);
    // With no host to fall back on, the result is a relative URL that still carries the /mfs
    // prefix.
    QCOMPARE(NetworkRequest::createUrl(QStringLiteral("/x"), {}, true).toEncoded(), QByteArray("/mfs/x"));
    // The table is shared by the whole module, so the usual one has to be back before the next
    // test runs.
    Mftp::set_base_url(testTable());
  }

  void namesStayOneSegment_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("segment");
    QTest::newRow("slash") << "a/b"
                           << "a%2Fb";
    QTest::newRow("blank and percent") << "x y%"
                                       << "x%20y%25";
    QTest::newRow("question mark and hash") << "q?#"
                                            << "q%3F%23";
    QTest::newRow("plain name") << "Documents"
                                << "Documents";
    QTest::newRow("dots inside a name") << "a..b"
                                        << "a..b";
  }
  void namesStayOneSegment() {
    QFETCH(QString, name);
    QFETCH(QString, segment);
    QCOMPARE(Mftp::encodePathSegment(name), segment);
    // The segment is already escaped, so the path goes in as Encoded. As a plain path its percent
    // signs would be escaped again, turning a%2Fb into a%252Fb.
    const QUrl url = NetworkRequest::createUrl(
        QStringLiteral("/") + Mftp::encodePathSegment(name) + QStringLiteral("/tail"), {}, true,
        NetworkRequest::PathForm::Encoded);
    QCOMPARE(url.path(QUrl::FullyEncoded), QStringLiteral("/mfs/") + segment + QStringLiteral("/tail"));
    // The three slashes are the one before mfs, the one after it and the one before tail. A fourth
    // would mean that the name had been split into two segments.
    QCOMPARE(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 3);
  }

  void encodedRootAndPath() {
    Mftp::ServerPath root(QStringLiteral("my/dev"), QStringLiteral("M"), QStringLiteral("/home/a/Docs"));
    QCOMPARE(root.encodedUri(), QStringLiteral("/my%2Fdev/M"));
    // The local root is cut off and replaced by device and mountpoint. The slashes of the
    // remaining path stay separators, while the blank inside a folder name is escaped.
    QCOMPARE(Mftp::Path(QStringLiteral("/home/a/Docs/x y/z.txt")).encodedUri(root),
             QStringLiteral("/my%2Fdev/M/x%20y/z.txt"));
  }

  // The URL library turns "%2E" back into ".", so a dot segment can only be refused.
  void dotSegmentsAreNeverSent_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("form");
    QTest::newRow("encoded dot dot") << "/u/" + Mftp::encodePathSegment(QStringLiteral("..")) + "/x"
                                     << int(NetworkRequest::PathForm::Encoded);
    QTest::newRow("plain dot") << "/u/./x" << int(NetworkRequest::PathForm::Plain);
    QTest::newRow("plain trailing dot dot") << "/u/dev/.." << int(NetworkRequest::PathForm::Plain);
  }
  void dotSegmentsAreNeverSent() {
    QFETCH(QString, path);
    QFETCH(int, form);
    // An empty URL is the only sign of refusal, so a caller has to test for it before sending.
    QVERIFY(NetworkRequest::createUrl(path, {}, true, NetworkRequest::PathForm(form)).isEmpty());
    // Dots that are merely part of a longer name, as in a..b or .x, must not be refused.
    QVERIFY(!NetworkRequest::createUrl(QStringLiteral("/u/a..b/.x"), {}, true).isEmpty());
  }

  void standardHeaders_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("own device") << QStringLiteral("Gerät") << QStringLiteral("Gerät").toUtf8();
    QTest::newRow("empty device: the default") << QString() << QByteArray("Default PC");
    // This one name is compared exactly, including case: "Molvo" is replaced by the default
    // device, while "molvo" in the next row is sent as it stands.
    QTest::newRow("the sync root's device: the default")
        << QStringLiteral("Molvo") << QByteArray("Default PC");
    QTest::newRow("other case is a device name") << QStringLiteral("molvo") << QByteArray("molvo");
  }
  void standardHeaders() {
    QFETCH(QString, device);
    QFETCH(QByteArray, sent);
    Mftp::set_useragent("Agent/1");
    Mftp::set_default_device("Default PC");
    BuiltTask task(device);
    const QNetworkRequest r = task.createRequest(QUrl(QStringLiteral("https://fs.example/mfs/x")));
    // The whole list is compared, so an additional header or a changed order fails here too.
    QCOMPARE(r.rawHeaderList(),
             (QList<QByteArray>{"User-Agent", "x-mftp-version", "X-Mfs-DeviceName-Base64", "X-ID"}));
    QCOMPARE(r.rawHeader("User-Agent"), QByteArray("Agent/1"));
    QCOMPARE(r.rawHeader("x-mftp-version"), QByteArray("2.4"));
    QCOMPARE(QByteArray::fromBase64(r.rawHeader("X-Mfs-DeviceName-Base64")), sent);
    // A changed agent or default device reaches the very next request.
    Mftp::set_useragent("Agent/2");
    Mftp::set_default_device("Other PC");
    const QNetworkRequest next = task.createRequest(QUrl(QStringLiteral("https://fs.example/mfs/y")));
    QCOMPARE(next.url(), QUrl(QStringLiteral("https://fs.example/mfs/y")));
    QCOMPARE(next.rawHeader("User-Agent"), QByteArray("Agent/2"));
    // Only the rows that fell back to the default follow its change; a task with a device name of
    // its own keeps sending that.
    if (sent == "Default PC") QCOMPARE(QByteArray::fromBase64(next.rawHeader("X-Mfs-DeviceName-Base64")), QByteArray("Other PC"));
    QVERIFY(next.attribute(MNetworkAccessManager::kOwnTransport).toBool());
  }

  // Every character a name may hold is written into the path as the percent-encoding of its
  // UTF-8 bytes that leaves only unreserved characters, '/' and ':' as they are.
  void everyCharacterOfAPlainPath() {
    QString name;
    // The range covers control characters, ASCII and accented Latin letters, leaving out NUL. A
    // dot comes right after '-' and right before '/', so the name contains a slash but no dot
    // segment that would be refused.
    for (ushort c = 1; c < 0x180; ++c) name += QChar(c);
    // These two add a character of three UTF-8 bytes and one of four, which QString stores as a
    // surrogate pair.
    name += QStringLiteral("\u4e2d\U0001F600");
    const QByteArray expected = "https://fs.example/mfs/d/" +
                                QString(name).normalized(QString::NormalizationForm_C).toUtf8().toPercentEncoding("/:", "%+?");
    const QUrl url = NetworkRequest::createUrl(QStringLiteral("/d/") + name, {}, true);
    QCOMPARE(url.toEncoded(), expected);
    // Normalising the path segments as well must not change anything, so the URL is already in its
    // final form.
    QCOMPARE(url.toEncoded(QUrl::FullyEncoded | QUrl::NormalizePathSegments), expected);
  }

  void xidIsTwelveDigitsAndNewPerRequest() {
    BuiltTask task(QStringLiteral("d"));
    const QRegularExpression twelve(QStringLiteral("^[1-9][0-9]{11}$"));
    QSet<QByteArray> seen;
    for (int i = 0; i < 50; ++i) {
      const QNetworkRequest r = task.createRequest(QUrl(QStringLiteral("https://fs.example/x")));
      const QByteArray xid = r.rawHeader("X-ID");
      QVERIFY2(twelve.match(QString::fromLatin1(xid)).hasMatch(), xid.constData());
      // The task remembers the id of the request it built last, so an answer can be matched to it.
      QCOMPARE(task.xid().toLatin1(), xid);
      seen.insert(xid);
    }
    // The ids are random, so the test tolerates a few repeats: at least 46 of the 50 have to
    // differ.
    QVERIFY(seen.size() > 45);  // fresh randomness per request, not one value repeated
  }

  // Without the authentication module nothing can be sent; the task still ends once.
  void withoutTokenServiceTheTaskFails() {
    Mftp::TokenHandle::setFactory({});
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("/x"), nullptr));
    // The spy is connected after Get() has returned and still sees the signal, so the failure is
    // reported later from the event loop and not during the call.
    QSignalSpy finished(task.get(), &NetworkRequest::finished);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(task->error().type(), Error::UnkownError);
    QCOMPARE(task->error().message(), QStringLiteral("The token service is not initialised"));
    // The token factory is module-wide, so the fixture has to be installed again for the tests
    // that follow.
    TokenFixture::get().install();
  }

  void idsAreConsecutive() {
    BuiltTask a(QStringLiteral("d"));
    BuiltTask b(QStringLiteral("d"));
    // This holds as long as no other task is created between the two.
    QCOMPARE(b.id(), a.id() + 1);
  }

  // The two answers are independent: log_request() says whether a request is logged at all,
  // sanitizedUrl() what its address looks like. The mkDir row is not logged although its address
  // has nothing to hide, and the last row is logged with its query removed.
  void whatTheLogShows_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QString>("shown");
    QTest::newRow("api key and mode") << "https://h/x?APIKEY=k&mode=list" << false << "https://h/x";
    QTest::newRow("dlDir alone") << "https://h/x?dlDir=true" << true << "https://h/x?dlDir=true";
    QTest::newRow("none of the names") << "https://h/x?mkDir=true" << false << "https://h/x?mkDir=true";
    QTest::newRow("apikey in any case") << "https://h/x?apikey=k" << false << "https://h/x";
    QTest::newRow("mode list only") << "https://h/x?mode=list" << true << "https://h/x?mode=list";
    // One secret name removes the whole query, including the harmless dl=true beside it.
    QTest::newRow("web token") << "https://h/x?authToken=s3cret&dl=true" << false << "https://h/x";
    QTest::newRow("any secret by name") << "https://h/x?session_state=s&dl=true" << true << "https://h/x";
  }
  void whatTheLogShows() {
    QFETCH(QString, url);
    QFETCH(bool, logged);
    QFETCH(QString, shown);
    QCOMPARE(Mftp::log_request(QNetworkRequest(QUrl(url))), logged);
    QCOMPARE(NetworkRequest::sanitizedUrl(QUrl(url)), shown);
  }

  void moduleState() {
    // The explicit length of 12 takes in the NUL and the text after it. Reading the agent back
    // stops at the NUL and gives only the first five characters.
    Mftp::set_useragent(QByteArray("Agent\0hidden", 12));
    QCOMPARE(Mftp::get_user_agent(), QStringLiteral("Agent"));
    Mftp::set_useragent(QByteArray());
    QCOMPARE(Mftp::get_user_agent(), QString());

    Mftp::UrlTable a = Mftp::defaultUrls();
    const Mftp::UrlTable b = Mftp::defaultUrls();
    QCOMPARE(a, b);
    QVERIFY(a.value(QStringLiteral("default")).contains(QStringLiteral("default")));
    QVERIFY(a.value(QStringLiteral("mode")).contains(QStringLiteral("liststream2")));
    // Changing the returned table must not reach the module's own defaults, which the next line
    // reads again.
    a[QStringLiteral("default")][QStringLiteral("default")] = QStringLiteral("changed");
    QCOMPARE(Mftp::defaultUrls(), b);

    // The limit itself does not count: 100 answers no, and 101 is the first value that answers
    // yes.
    QCOMPARE(Mftp::default_should_use_cache_func(100), false);
    QCOMPARE(Mftp::default_should_use_cache_func(101), true);

    Mftp::UrlTable table = testTable();
    // One call to init() replaces all four module values, the URL table among them. Passing the
    // same test table leaves later URL tests unaffected.
    QCOMPARE(Mftp::init("UA", "dev", "id-1", table).type(), Error::NoError);
    QCOMPARE(Mftp::get_user_agent(), QStringLiteral("UA"));
    QCOMPARE(Mftp::get_default_device(), QByteArray("dev"));
    QCOMPARE(Mftp::get_default_device_id(), QByteArray("id-1"));
    QCOMPARE(Mftp::base_urls(), table);
  }

  void serverPaths() {
    const QString e = QStringLiteral("e\u0301");
    // The constructor composes all three strings, so the fields can be compared directly with the
    // single character U+00E9.
    Mftp::ServerPath root(QStringLiteral("Dev") + e, QStringLiteral("Doc") + e, QStringLiteral("/l") + e);
    QCOMPARE(root.device, QStringLiteral("Dev\u00e9"));
    QCOMPARE(root.mountpoint, QStringLiteral("Doc\u00e9"));
    QCOMPARE(root.local_root, QStringLiteral("/l\u00e9"));

    QCOMPARE(Mftp::ServerPath(QStringLiteral("Dev"), QString(), QString()).uri(), QStringLiteral("/Dev"));
    Mftp::ServerPath docs(QStringLiteral("Dev"), QStringLiteral("Docs"), QStringLiteral("/Users/a/Docs"));
    QCOMPARE(docs.uri(), QStringLiteral("/Dev/Docs"));
    docs.mountpoint = QStringLiteral("Doc") + e;  // set after construction: normalised on use
    QCOMPARE(docs.uri(), QStringLiteral("/Dev/Doc\u00e9"));
    docs.mountpoint = QStringLiteral("Docs");

    // The root folder itself maps to the mountpoint with no slash at the end.
    QCOMPARE(Mftp::Path(QStringLiteral("/Users/a/Docs")).uri(docs), QStringLiteral("/Dev/Docs"));
    QCOMPARE(Mftp::Path(QStringLiteral("/Users/a/Docs/x/y.txt")).uri(docs),
             QStringLiteral("/Dev/Docs/x/y.txt"));
    // With an empty local root nothing is cut off, so the full local path follows the mountpoint.
    Mftp::ServerPath bare(QStringLiteral("Dev"), QStringLiteral("M"), QString());
    QCOMPARE(Mftp::Path(QStringLiteral("/abs/p")).uri(bare), QStringLiteral("/Dev/M/abs/p"));

    Mftp::ServerPath empty;
    QVERIFY(empty.device.isEmpty() && empty.mountpoint.isEmpty() && empty.local_root.isEmpty() &&
            empty.display_name.isEmpty() && empty.type.isEmpty() && empty.cid.isEmpty());
  }

  void fileMetaData() {
    Mftp::FileMetaData f;
    // The checksum is left out while it is empty and appears after the size once it is set.
    QCOMPARE(f.toString(), QStringLiteral("Size 0 Created 0 Modified 0 Revision 0"));
    // The value exceeds 2147483647, so a signed 32-bit time would come out negative.
    f.modified = 3000000000u;
    f.checksum = QStringLiteral("abc");
    QCOMPARE(f.toString(), QStringLiteral("Size 0 Checksum abc Created 0 Modified 3000000000 Revision 0"));

    f.created = 0;
    // This is exactly one day after the epoch, so only the date changes and the time stays at
    // midnight.
    f.modified = 86400;
    f.size = 12;
    QNetworkRequest r;
    f.setHeaders(&r);
    QCOMPARE(r.rawHeader("MCreated"), QByteArray("1970-01-01T00:00:00Z+00:00"));
    QCOMPARE(r.rawHeader("MModified"), QByteArray("1970-01-02T00:00:00Z+00:00"));
    // A leap day, and the last second the field can hold.
    f.created = 951786061;
    f.modified = 4294967295u;
    f.setHeaders(&r);
    QCOMPARE(r.rawHeader("MCreated"), QByteArray("2000-02-29T01:01:01Z+00:00"));
    QCOMPARE(r.rawHeader("MModified"), QByteArray("2106-02-07T06:28:15Z+00:00"));
    // The calendar is worked out by hand: every month end and leap rule of the whole range
    // against the date library.
    for (quint64 t = 0; t <= 4294967295u; t += 86400 * 7 + 3607) {
      f.created = quint32(t);
      f.setHeaders(&r);
      const QByteArray expected =
          QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() +
          "Z+00:00";
      if (r.rawHeader("MCreated") != expected) QCOMPARE(r.rawHeader("MCreated"), expected);
    }
    // The checksum and size set further up are still in the object, and setHeaders() writes them
    // along with the dates.
    QCOMPARE(r.rawHeader("MMd5"), QByteArray("abc"));
    QCOMPARE(r.rawHeader("MSize"), QByteArray("12"));

    Mftp::ServerPath root(QStringLiteral("Dev"), QStringLiteral("M"), QStringLiteral("/home/u/M"));
    f.localpath = QStringLiteral("/home/u/M/a/b.txt");
    QCOMPARE(f.uri(root), QStringLiteral("/Dev/M/a/b.txt"));
    QCOMPARE(f.uri(Mftp::ServerPath(QStringLiteral("Dev"), QStringLiteral("M"), QString())),
             QStringLiteral("/Dev/M/home/u/M/a/b.txt"));

    const QString dir = MolvoTest::makeTempFolder();
    Mftp::FileMetaData local;
    local.localpath = dir + QStringLiteral("/f.bin");
    QFile file(local.localpath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1234");
    // Closing writes the buffered bytes to disk; refresh() looks at the file and would otherwise
    // miss them.
    file.close();
    QVERIFY(local.refresh());
    QCOMPARE(local.size, qint64(4));
    // refresh() returns whether something changed, not whether it succeeded, so a second call on
    // the untouched file gives false.
    QVERIFY(!local.refresh());
    QVERIFY(file.open(QIODevice::Append));
    file.write("56");
    file.close();
    QVERIFY(local.refresh());
    QCOMPARE(local.size, qint64(6));
  }

  void serviceErrorBody_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("xid");
    QTest::newRow("full body")
        << QByteArray(
               "<error><code>5</code><message>m</message><reason>r</reason>"
               "<hostname>h</hostname><x-id>77</x-id><cause>BREACH_LOCK</cause></error>")
        << 5 << "r"
        << "BREACH_LOCK"
        << "77";
    // The fields are found at any depth below the error element, here a cause inside another
    // element. An empty reason element gives an empty string and is not an error.
    QTest::newRow("nested and empty elements")
        << QByteArray(
               "<?xml version=\"1.0\"?><r><error><code>7</code><reason/>"
               "<x><cause>EXPIRE_LOCK</cause></x></error></r>")
        << 7 << ""
        << "EXPIRE_LOCK"
        << "";
    // A code that is not a number becomes 0, but the body still counts as readable: the reason
    // stays empty.
    QTest::newRow("letters as code") << QByteArray("<error><code>abc</code></error>") << 0 << ""
                                     << ""
                                     << "";
    QTest::newRow("empty body") << QByteArray() << 0 << "client-xml-parse-error"
                                << ""
                                << "";
    // Well-formed markup without an error element is treated like a body that cannot be parsed.
    QTest::newRow("html") << QByteArray("<html><body>oops</body></html>") << 0 << "client-xml-parse-error"
                          << ""
                          << "";
    // The code 9 was read before the text broke off, yet it ends as 0 and the reason is replaced.
    // The cause X is kept.
    QTest::newRow("cut short keeps what was read")
        << QByteArray("<error><code>9</code><cause>X</cause>") << 0 << "client-xml-parse-error"
        << "X"
        << "";
  }
  void serviceErrorBody() {
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, reason);
    QFETCH(QString, cause);
    QFETCH(QString, xid);
    QXmlStreamReader reader(body);
    const Mftp::MfsError e(reader);
    QCOMPARE(e.code, code);
    QCOMPARE(e.reason, reason);
    QCOMPARE(e.cause, cause);
    QCOMPARE(e.xid, xid);
    // A parse failure has to come with a message too, so that there is something to show.
    if (reason == QLatin1String("client-xml-parse-error")) QVERIFY(!e.message.isEmpty());
    Mftp::MfsError copy = e;
    copy.clear();
    QCOMPARE(copy.code, 0);
    QVERIFY(copy.message.isEmpty() && copy.reason.isEmpty() && copy.cause.isEmpty());
  }
};

MOLVO_TEST_MAIN(TestRequestBuilding)
#include "tst_requestbuilding.moc"
