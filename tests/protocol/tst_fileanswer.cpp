/*
 * Checks that the quick reading of an upload's XML answer gives the same record as the full stream
 * reader. Bodies come from real uploads to the emulator and from a table of handwritten documents.
 * Each is read by the full reader, by the direct one, which may decline, and by readFileAnswer(),
 * and the records are compared as text made by describe(). For each body the tests also fix
 * whether the direct reader has to take it or decline it.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "protocol/transfer/fileanswer.h"
#include "transferfixture.h"

using emu::Role;
using Mftp::File;
using Mftp::Revision;
namespace tr = emu::transfers;

namespace {

// The reference for the comparisons: it builds the record straight from a stream reader and goes
// through neither function under test.
File fullReading(const QByteArray& body) {
  QXmlStreamReader reader(body);
  return File(reader);
}

// The time spec is appended because a fixed offset and a time zone can print the same text.
// Invalid dates all become "-".
QString dateText(const QDateTime& t) {
  return t.isValid() ? t.toString(Qt::ISODateWithMs) + QString::number(int(t.timeSpec())) : QStringLiteral("-");
}

// Every member, so that two readings that differ anywhere differ here.
QString describe(const File& f) {
  // A member added to File or Revision has to be added here too, or readings that differ in it
  // would pass as equal.
  QString s = QStringLiteral("name=%1 deleted=%2 uuid=%3 path=%4 abspath=%5")
                  .arg(f.name)
                  .arg(f.deleted)
                  .arg(f.uuid, f.path, f.abspath);
  for (const Revision& r : f.revisions) {
    s += QStringLiteral("\n  rev %1 %2 c=%3 m=%4 u=%5 mime=%6 mstyle=%7 size=%8 md5=%9")
             .arg(r.number)
             .arg(r.state, dateText(r.created), dateText(r.modified), dateText(r.updated), r.mime, r.mstyle)
             .arg(r.size)
             .arg(r.md5) +
         QStringLiteral(" current=%1 latest=%2 chunks=%3").arg(r.current).arg(r.latest).arg(r.chunks.size());
  }
  return s;
}

const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The dates have a hyphen before the T. The row "unreadable values" below includes one without it.
const QByteArray kRev =
    "<number>2</number><state>COMPLETED</state><created>2016-03-01-T12:30:00Z</created>"
    "<modified>2016-03-02-T12:30:00Z</modified><updated>2016-03-03-T01:02:03Z</updated>"
    "<size>10</size><md5>0123456789abcdef0123456789abcdef</md5>";

}  // namespace

class TestFileAnswer : public QObject {
  Q_OBJECT

  TransferFixture fx;
  std::unique_ptr<QNetworkAccessManager> nam;

  // What the emulator answers a plain upload of these bytes (with the upload's own headers).
  QByteArray uploadAnswer(const QString& remote, const QByteArray& content, qint64 from = 0) {
    // The slash is left out of the encoding so that the folders stay separate path segments, while
    // spaces, & and non-ASCII letters are encoded.
    QUrl url(fx.base(Role::Upload) + QStringLiteral("/mfs/") + TokenFixture::get().user +
             QString::fromUtf8(QUrl::toPercentEncoding(remote, "/")));
    url.setQuery(QStringLiteral("umode=nomultipart"));
    QNetworkRequest r(url);
    r.setSslConfiguration(emu::Emulator::clientConfiguration());
    r.setRawHeader("User-Agent", "tests");
    r.setRawHeader("x-mftp-version", "2.4");
    r.setRawHeader("X-Mfs-DeviceName-Base64", QByteArray("laptop").toBase64());
    r.setRawHeader("X-ID", "123456789012");
    r.setRawHeader("Authorization", "Bearer " + TokenFixture::get().token);
    r.setRawHeader("MCreated", "1970-01-01T00:00:00Z+00:00");
    r.setRawHeader("MModified", "1970-01-02T00:00:00Z+00:00");
    // Checksum and size describe the whole content, even when only its tail is sent.
    r.setRawHeader("MMd5", tr::md5Hex(content));
    r.setRawHeader("MSize", QByteArray::number(content.size()));
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    // For 3000 bytes resumed at 1000 this gives "bytes 1000-2999/3000", and the body below is the
    // matching last 2000 bytes.
    if (from > 0)
      r.setRawHeader("Content-Range",
                     QStringLiteral("bytes %1-%2/%3").arg(from).arg(content.size() - 1).arg(content.size()).toLatin1());
    QNetworkReply* reply = nam->post(r, content.mid(int(from)));
    // The outcome is not checked here, because one caller has its upload cut on purpose. Callers
    // that need an answer must check the body.
    emu::Emulator::waitFor([reply] { return reply->isFinished(); }, 10000);
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
  }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUp());
    nam = std::make_unique<QNetworkAccessManager>();
  }

  // The service's own answers: the direct reading takes the plain ones and gives exactly the
  // record the full reader gives; the escaped name goes to the full reader.
  void emulatorAnswersReadAlike() {
    struct Row {
      const char* what;
      QString remote;
      QByteArray content;
      qint64 from;
      bool direct;
    };
    const QByteArray data = TransferFixture::randomBytes(3000);
    // The order matters: the second row uploads to the first row's path again to get another
    // revision. The & in the last name has to be escaped in XML, which is why the direct reader
    // leaves that answer.
    const QList<Row> rows = {
        {"new file", QStringLiteral("/laptop/Docs/a/new.bin"), "hello", 0, true},
        {"second revision", QStringLiteral("/laptop/Docs/a/new.bin"), "hello again", 0, true},
        {"empty file", QStringLiteral("/laptop/Docs/empty.bin"), QByteArray(), 0, true},
        {"non-ASCII name", QStringLiteral("/laptop/Docs/Übersicht ñ 日本.txt"), "x", 0, true},
        {"escaped name", QStringLiteral("/laptop/Docs/a & b.txt"), "y", 0, false},
    };
    for (const Row& row : rows) {
      const QByteArray body = uploadAnswer(row.remote, row.content, row.from);
      QVERIFY2(body.contains("<file"), row.what);
      const File full = fullReading(body);
      // Without this, two readings that both found nothing would compare as equal.
      QVERIFY2(!full.revisions.isEmpty(), row.what);
      File direct;
      QCOMPARE(Mftp::readCommonFileAnswer(body, &direct), row.direct);
      if (row.direct) QCOMPARE(describe(direct), describe(full));
      QCOMPARE(describe(Mftp::readFileAnswer(body)), describe(full));
    }

    // A resumed upload: the service kept the first part, so the answer carries the partial one
    // as the latest revision until the rest arrives.
    tr::dropUploadAfter(fx.emu, 1000, 10);
    // This upload is cut, so its answer is ignored. The fault is cleared before the rest is sent,
    // so that the second request can complete.
    uploadAnswer(QStringLiteral("/laptop/Docs/resumed.bin"), data);
    tr::clearMisbehaviour(fx.emu);
    const QByteArray done = uploadAnswer(QStringLiteral("/laptop/Docs/resumed.bin"), data, 1000);
    File direct;
    QVERIFY(Mftp::readCommonFileAnswer(done, &direct));
    QCOMPARE(describe(direct), describe(fullReading(done)));
    // The checksum of all 3000 bytes shows that the current revision is the finished one, not the
    // partial one.
    QCOMPARE(direct.currentRevision().md5, QString::fromLatin1(tr::md5Hex(data)));
    QCOMPARE(direct.currentRevision().size, qint64(data.size()));
  }

  void oddAnswers_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("direct");
    // The file element is left open: each row adds its own children and the end tag.
    const QByteArray open = "<file name=\"f.txt\" uuid=\"7\"><path>/u/d</path><abspath>/u/d/f.txt</abspath>";
    const QByteArray cur = "<currentRevision>" + kRev + "</currentRevision>";
    // The QByteArray parameter is needed: a bare literal streamed into a row is stored as a
    // QString, which does not match the column's type.
    auto row = [](const char* name, const QByteArray& body, bool direct) {
      QTest::newRow(name) << body << direct;
    };
    // Taken directly.
    row("plain", kDecl + open + cur + "</file>\n", true);
    row("no declaration", open + cur + "</file>", true);
    row("version-only declaration", "<?xml version=\"1.0\"?>" + open + cur + "</file>", true);
    row("spaced out", kDecl + "<file\n name = 'f.txt'\tuuid=\"7\" >\n  <path >/u/d</path >\n  <currentRevision>\n"
                          "    <number>1</number>\n    <md5>ab</md5>\n  </currentRevision>\n</file >\n",
        true);
    row("current then latest", open + cur + "<latestRevision>" + kRev + "</latestRevision></file>", true);
    row("only plain revisions", open + "<revision>" + kRev + "</revision><revision><number>1</number></revision></file>",
        true);
    row("empty children", open + "<currentRevision><number></number><state/><md5></md5><size/></currentRevision></file>",
        true);
    row("empty revision", open + "<currentRevision/></file>", true);
    row("empty file element", "<file name=\"x\"/>", true);
    row("repeated path", open + "<path>/second</path>" + cur + "</file>", true);
    // A value that cannot be read is no reason to decline. Month 13 or a size of "ten" only has to
    // end up as the full reader leaves it.
    row("unreadable values", open +
                                 "<currentRevision><number>99999999999</number><size>ten</size>"
                                 "<created>2016-03-01T12:30:00Z</created><modified>2016-13-01-T12:30:00Z</modified>"
                                 "<state> COMPLETED </state></currentRevision></file>",
        true);
    // XML allows these characters unescaped here, so they must not be mistaken for markup. The
    // sequence ]]> in text is not allowed and has its own row below.
    row("text with > and quotes", "<file name=\"a>b\"><path>/x>y \"q\" 'r'</path></file>", true);
    row("mime and style", open + "<currentRevision><mime>text/plain</mime><mstyle>s</mstyle></currentRevision></file>",
        true);
    // Left to the full reader.
    row("entity in name", "<file name=\"a &amp; b\">" + cur + "</file>", false);
    row("character reference", "<file name=\"x\"><path>/caf&#233;</path>" + cur + "</file>", false);
    row("CDATA", open + "<currentRevision><md5><![CDATA[abc]]></md5></currentRevision></file>", false);
    row("CDATA end in text", "<file name=\"x\"><path>/a]]>b</path></file>", false);
    row("comment", open + "<!-- note -->" + cur + "</file>", false);
    row("namespace prefix", "<file name=\"x\"><m:path xmlns:m=\"urn:x\">/p</m:path>" + cur + "</file>", false);
    row("namespace attribute", "<file xmlns=\"urn:x\" name=\"x\">" + cur + "</file>", false);
    // The inner path must not be taken for the record's own.
    row("unexpected element", "<file name=\"x\"><meta><path>/inner</path></meta>" + cur + "</file>", false);
    row("unexpected revision child", open + "<currentRevision><number>1</number><extra>1</extra></currentRevision></file>",
        false);
    row("chunk", open + "<currentRevision><chunk><checksum>c</checksum><length>4</length><start>0</start></chunk>"
                        "</currentRevision></file>",
        false);
    row("deleted mark", "<file name=\"x\" deleted=\"false\">" + cur + "</file>", false);
    row("other attribute", "<file name=\"x\" size=\"3\">" + cur + "</file>", false);
    row("repeated attribute", "<file name=\"x\" name=\"y\">" + cur + "</file>", false);
    row("attribute on a child", "<file name=\"x\"><path a=\"1\">/p</path></file>", false);
    // An XML parser turns a newline inside an attribute value into a space, so copying the raw
    // bytes would give another name. Newlines between attributes are fine, as in "spaced out".
    row("newline in attribute", "<file name=\"a\nb\"><path>/p</path></file>", false);
    // XML reads a carriage return and newline pair as one newline, so the raw text would differ
    // from the full reading.
    row("carriage return", "<file name=\"x\">\r\n<path>/a\r\nb</path></file>", false);
    row("control character", QByteArray("<file name=\"x\"><path>/a\x01</path></file>"), false);
    // The byte c3 opens a two-byte sequence, but 28 cannot continue one.
    row("invalid UTF-8", QByteArray("<file name=\"\xc3\x28\"><path>/p</path></file>"), false);
    // These two bytes spell a slash in a longer form than UTF-8 permits.
    row("overlong UTF-8", QByteArray("<file name=\"\xc0\xaf\"><path>/p</path></file>"), false);
    row("other encoding", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><file name=\"\xe9\"/>"), false);
    row("byte order mark", "\xef\xbb\xbf" + open + cur + "</file>", false);
    row("wrapped in another element", "<answer>" + open + cur + "</file></answer>", false);
    // Broken documents still have a reference: whatever record the full reader has built when it
    // stops is what readFileAnswer() must return.
    row("cut off", open + "<currentRevision><number>1</num", false);
    row("mismatched end tag", open + "<currentRevision><number>1</size></currentRevision></file>", false);
    row("text between children", open + "junk" + cur + "</file>", false);
    row("content after the record", open + cur + "</file><file name=\"y\"/>", false);
    row("error document", "<error><code>500</code><message>boom</message></error>", false);
    row("empty body", QByteArray(), false);
  }
  // Both readings of each answer give the same record, and the direct one takes exactly the
  // plain shapes.
  void oddAnswers() {
    QFETCH(QByteArray, body);
    QFETCH(bool, direct);
    const File full = fullReading(body);
    // A declined answer must leave the caller's record alone. For "cut off", the name must still
    // be "untouched" afterwards, even though a revision had already begun.
    File sentinel;
    sentinel.name = QStringLiteral("untouched");
    File taken = sentinel;
    QCOMPARE(Mftp::readCommonFileAnswer(body, &taken), direct);
    QCOMPARE(describe(taken), describe(direct ? full : sentinel));
    QCOMPARE(describe(Mftp::readFileAnswer(body)), describe(full));
  }
};

MOLVO_TEST_MAIN(TestFileAnswer)
#include "tst_fileanswer.moc"
