#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpSocket>
#include <QWebSocket>
#include <functional>
#include <memory>

#include "emulator/accountstate.h"
#include "emulator/emulator.h"
#include "emulator/push.h"
#include "emulator/storedcontent.h"
#include "emulator/uploadservice.h"
#include "testenv.h"

using emu::Emulator;
using emu::Role;

namespace {

QByteArray md5(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex(); }

QByteArray randomBytes(int n) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
  return b;
}

struct Answer {
  int status = 0;
  QByteArray body;
};

}  // namespace

// What the service keeps of what it is sent: uploads become revisions of the account's files and
// are announced, a cut upload keeps its bytes, large ones live in the store, deletes go to the
// Trash, a shared file has its page, the quota counts what is stored, and the program's saved
// account comes back whole.
class TestAccountKeeping : public QObject {
  Q_OBJECT

  std::unique_ptr<Emulator> e;
  QNetworkAccessManager nam;

  QNetworkRequest request(Role role, const QString& path, emu::Security security = emu::Security::Tls) {
    QNetworkRequest r(e->url(role, security).resolved(QUrl(path)));
    r.setSslConfiguration(Emulator::clientConfiguration());
    r.setRawHeader("User-Agent", "tests");
    r.setRawHeader("x-mftp-version", "2.4");
    r.setRawHeader("X-Mfs-DeviceName-Base64", QByteArray("laptop").toBase64());
    r.setRawHeader("X-ID", "123456789012");
    r.setRawHeader("Authorization", "Bearer abc");
    return r;
  }
  Answer send(QNetworkRequest r, const QByteArray& method, const QByteArray& body = {}) {
    if (method == "POST" && r.header(QNetworkRequest::ContentTypeHeader).isNull())
      r.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(r, method, body));
    Emulator::waitFor([&] { return reply->isFinished(); }, 20000);
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
  }
  // The allocation's answer: status and body.
  Answer allocate(const QString& path, const QByteArray& content, qint64 modified = 1700000000) {
    const QJsonObject body{{"path", path},
                           {"bytes", double(content.size())},
                           {"md5", QString::fromLatin1(md5(content))},
                           {"created", "2023-11-14T22:13:20+00:00"},
                           {"modified", QDateTime::fromSecsSinceEpoch(modified, Qt::UTC).toString(Qt::ISODate)}};
    QNetworkRequest r = request(Role::Api, QStringLiteral("/files/v1/allocate"));
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return send(r, "POST", QJsonDocument(body).toJson());
  }
  static QUrl uploadUrl(const Answer& a) {
    return QUrl(QJsonDocument::fromJson(a.body).object().value("upload_url").toString());
  }
  static qint64 resumePos(const Answer& a) {
    return qint64(QJsonDocument::fromJson(a.body).object().value("resume_pos").toDouble());
  }
  int sendData(const QUrl& url, const QByteArray& content, qint64 from = 0) {
    QNetworkRequest r(url);
    r.setSslConfiguration(Emulator::clientConfiguration());
    if (from > 0) r.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(from).arg(content.size() - 1).toLatin1());
    return send(r, "POST", content.mid(int(from))).status;
  }
  int upload(const QString& path, const QByteArray& content, qint64 modified = 1700000000) {
    const Answer a = allocate(path, content, modified);
    return a.status == 202 ? sendData(uploadUrl(a), content) : a.status;
  }
  // A subscribed push socket.
  std::unique_ptr<QWebSocket> subscribe() {
    emu::Push::of(*e).checkTokens = false;
    auto ws = std::make_unique<QWebSocket>();
    ws->setSslConfiguration(Emulator::clientConfiguration());
    QUrl u = e->url(Role::Push);
    u.setScheme("wss");
    u.setPath("/ws/tester/token");
    ws->open(u);
    if (!Emulator::waitFor([&] { return ws->state() == QAbstractSocket::ConnectedState; })) return nullptr;
    ws->sendTextMessage(R"({"SUBSCRIBE":{"path":"ALL","UA":"tests"}})");
    if (!Emulator::waitFor([&] { return emu::Push::of(*e).subscribedCount() == 1; })) return nullptr;
    return ws;
  }

 private slots:
  void init() {
    e = std::make_unique<Emulator>();
    QVERIFY(e->start());
    e->account().addDevice("laptop");
    e->account().addMountpoint("laptop", "Docs");
    e->account().addDevice("Molvo");
    e->account().addMountpoint("Molvo", "Sync");
    e->account().addMountpoint("Molvo", "Trash");
  }

  // A backup names its file "/mfs/<device>/<mountpoint>/...", sync below the account: each
  // whole upload is the next revision, with the allocation's times, listed with the older ones,
  // announced to every device (the one that sent it too), and an upload of what the file holds
  // is answered as held, until the file is deleted.
  void aWholeUploadIsTheFilesNextRevision_data() {
    QTest::addColumn<QString>("allocated");
    QTest::addColumn<QString>("place");
    QTest::newRow("backup") << "/mfs/laptop/Docs/a/b.txt" << "/laptop/Docs/a/b.txt";
    QTest::newRow("sync") << "/Molvo/Sync/a/b.txt" << "/Molvo/Sync/a/b.txt";
  }
  void aWholeUploadIsTheFilesNextRevision() {
    QFETCH(QString, allocated);
    QFETCH(QString, place);
    const auto ws = subscribe();
    QVERIFY(ws);
    QStringList frames;
    connect(ws.get(), &QWebSocket::textMessageReceived, this, [&frames](const QString& f) { frames << f; });

    QCOMPARE(upload(allocated, "first", 1700000100), 200);
    QCOMPARE(upload(allocated, "second version", 1700000200), 200);
    const emu::File* f = e->account().file(place);
    QVERIFY(f);
    QCOMPARE(f->revisions.size(), 2);
    QCOMPARE(f->current()->number, 2);
    QCOMPARE(f->current()->md5, md5("second version"));
    QCOMPARE(f->current()->modified, qint64(1700000200));
    QCOMPARE(f->current()->created, qint64(1700000000));
    QCOMPARE(emu::UploadService::of(*e).held(allocated).value_or(""), QByteArray("second version"));

    QVERIFY(Emulator::waitFor([&] { return frames.size() == 2; }));
    const QJsonObject ev = QJsonDocument::fromJson(frames.last().toUtf8()).object().value("EVENT").toObject();
    QCOMPARE(ev.value("ST").toString(), QString("NEW_UPLOAD"));
    const QJsonObject d = ev.value("D").toObject();
    QCOMPARE(d.value("FROM").toString(), "/tester" + place);
    QCOMPARE(d.value("md5").toString(), QString::fromLatin1(md5("second version")));
    QCOMPARE(d.value("size").toString(), QString("14"));
    QCOMPARE(d.value("revision").toString(), QString("2"));
    QCOMPARE(d.value("actorDevice").toString(), QString("laptop"));

    // The file's record lists both revisions, the current one first.
    const Answer record = send(request(Role::FileSystem, "/mfs/tester" + place), "GET");
    QCOMPARE(record.status, 200);
    QVERIFY2(record.body.contains("<currentRevision><number>2</number>"), record.body.constData());
    QVERIFY2(record.body.contains("<revision><number>1</number>"), record.body.constData());
    QVERIFY(record.body.indexOf("<currentRevision>") < record.body.indexOf("<revision>"));

    QCOMPARE(allocate(allocated, "second version").status, 200);
    QCOMPARE(send(request(Role::FileSystem, "/mfs/tester" + place + "?dl=true"), "POST").status, 200);
    QVERIFY(Emulator::waitFor([&] { return frames.size() == 3 && frames.last().contains("\"DELETE\""); }));
    // Deleted: the same content is an upload again, and the file comes back as revision 3.
    QCOMPARE(allocate(allocated, "second version").status, 202);
    QCOMPARE(upload(allocated, "second version"), 200);
    QCOMPARE(e->account().file(place)->current()->number, 3);
    QVERIFY(!e->account().file(place)->deleted);
  }

  // The client died in the middle of the body: what arrived is the partial the next allocation
  // resumes from, and the rest makes the file whole.
  void aCutBodyKeepsWhatArrived() {
    const QByteArray content = randomBytes(1 << 20);
    const Answer a = allocate("/mfs/laptop/Docs/cut.bin", content);
    QCOMPARE(a.status, 202);
    const QUrl url = uploadUrl(a);
    QTcpSocket s;
    s.connectToHost("127.0.0.1", e->port(Role::Upload, emu::Security::Plain));
    QVERIFY(s.waitForConnected(5000));
    s.write("POST " + url.path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
            QByteArray::number(content.size()) + "\r\n\r\n");
    s.write(content.left(300000));
    QVERIFY(Emulator::waitFor([&] { return emu::UploadService::of(*e).partial.value("/mfs/laptop/Docs/cut.bin").have() == 300000; }));
    s.abort();
    Emulator::waitFor([] { return false; }, 100);
    const Answer again = allocate("/mfs/laptop/Docs/cut.bin", content);
    QCOMPARE(resumePos(again), qint64(300000));
    QCOMPARE(sendData(uploadUrl(again), content, 300000), 200);
    QCOMPARE(e->account().file("/laptop/Docs/cut.bin")->current()->md5, md5(content));
  }

  // A body above what is held in memory goes to the store as it arrives (runs of zeros as
  // holes) and is downloaded from there, whole or by range.
  void aLargeUploadLivesInTheStore() {
    QByteArray content = randomBytes(20 << 20);
    content.replace(4 << 20, 8 << 20, QByteArray(8 << 20, '\0'));
    QCOMPARE(upload("/mfs/laptop/Docs/large.bin", content), 200);
    const emu::Revision* rev = e->account().file("/laptop/Docs/large.bin")->current();
    QVERIFY(rev->stored);
    QVERIFY(rev->content.isEmpty());
    QCOMPARE(rev->size(), qint64(content.size()));
    QNetworkRequest whole = request(Role::Download, "/mfs/tester/laptop/Docs/large.bin?mode=bin");
    QCOMPARE(md5(send(whole, "GET").body), md5(content));
    QNetworkRequest part = whole;
    part.setRawHeader("Range", "bytes=4194000-12583000");
    const Answer range = send(part, "GET");
    QCOMPARE(range.status, 206);
    QCOMPARE(range.body, content.mid(4194000, 12583000 - 4194000 + 1));
  }

  void refusals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("quota");
    QTest::addColumn<int>("status");
    QTest::newRow("over the quota") << "/mfs/laptop/Docs/q.txt" << qint64(10) << 507;
    QTest::newRow("no such mountpoint") << "/mfs/laptop/Other/q.txt" << qint64(-1) << 409;
    QTest::newRow("a file where a folder of the path would be") << "/mfs/laptop/Docs/f.txt/q.txt" << qint64(-1) << 409;
    QTest::newRow("a folder in the file's place") << "/mfs/laptop/Docs/dir" << qint64(-1) << 409;
  }
  void refusals() {
    QFETCH(QString, path);
    QFETCH(qint64, quota);
    QFETCH(int, status);
    QVERIFY(e->account().putFile("/laptop/Docs/f.txt", "stored"));
    QVERIFY(e->account().makeFolders("/laptop/Docs/dir"));
    if (quota >= 0) e->account().user.quota = quota;
    QCOMPARE(allocate(path, "more than four bytes").status, status);
  }

  // Deleted items are kept with their revisions and listed in the account's Trash where they
  // were; the quota counts them, and every revision.
  void deletedItemsAreInTheTrash() {
    QVERIFY(e->account().putFile("/laptop/Docs/old/gone.txt", "v1"));
    QVERIFY(e->account().putFile("/laptop/Docs/old/gone.txt", "v22"));
    QVERIFY(e->account().putFile("/Molvo/Sync/kept.txt", "here"));
    QCOMPARE(send(request(Role::FileSystem, "/mfs/tester/laptop/Docs/old?dlDir=true"), "POST").status, 200);
    const Answer trash = send(request(Role::FileSystem, "/mfs/tester/Molvo/Trash"), "GET");
    QCOMPARE(trash.status, 200);
    QVERIFY2(trash.body.contains("<folder name=\"old\" deleted=\"true\"><path>/tester/laptop/Docs</path>"),
             trash.body.constData());
    QVERIFY(!trash.body.contains("kept.txt"));
    const Answer user = send(request(Role::FileSystem, "/mfs/tester"), "GET");
    QVERIFY2(user.body.contains("<usage>9</usage>"), user.body.constData());
  }

  // The usage the user record gives follows every upload and removal, whichever came first.
  void usageFollowsEveryChange() {
    const auto usage = [&] {
      const Answer user = send(request(Role::FileSystem, "/mfs/tester"), "GET");
      const int at = user.body.indexOf("<usage>") + 7;
      return user.body.mid(at, user.body.indexOf('<', at) - at).toLongLong();
    };
    QVERIFY(e->account().putFile("/laptop/Docs/a.txt", "aa"));
    QCOMPARE(usage(), 2);
    QVERIFY(e->account().putFile("/laptop/Docs/b.txt", "bbb"));
    QVERIFY(e->account().putFile("/laptop/Docs/a.txt", "a2"));
    QCOMPARE(usage(), 7);
    QVERIFY(e->account().remove("/laptop/Docs/a.txt", true));
    QCOMPARE(usage(), 3);
    QVERIFY(e->account().putFile("/laptop/Docs/new/c.txt", "c"));
    QCOMPARE(usage(), 4);
  }

  // The public link of a shared file answers with its page, and its bytes on asking.
  void aSharedFileHasItsPage() {
    QVERIFY(e->account().putFile("/laptop/Docs/shared.txt", "shared bytes"));
    const Answer shared = send(request(Role::FileSystem, "/mfs/tester/laptop/Docs/shared.txt?mode=enableShare"), "GET");
    const int at = shared.body.indexOf("<publicSharePath>") + 17;
    const QString link = QString::fromUtf8(shared.body.mid(at, shared.body.indexOf('<', at) - at));
    QVERIFY2(link.startsWith("/p/"), shared.body.constData());
    const Answer page = send(request(Role::Api, link), "GET");
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("shared.txt"));
    QCOMPARE(send(request(Role::Api, link + "?download=1"), "GET").body, QByteArray("shared bytes"));
    send(request(Role::FileSystem, "/mfs/tester/laptop/Docs/shared.txt?mode=disableShare"), "GET");
    QCOMPARE(send(request(Role::Api, link), "GET").status, 404);
  }

  // The program's saved account comes back as it was: revisions with their times, a deleted
  // file beside a live folder of its name, a large content, the last change's uuid.
  void aSavedAccountComesBack() {
    const QString folder = MolvoTest::makeTempFolder("state");
    emu::AccountState state(folder);
    emu::StoredContent::setStoreFolder(state.storeFolder());
    QVERIFY(e->account().putFile("/laptop/Docs/x", "deleted file", 1600000000));
    e->account().file("/laptop/Docs/x")->deleted = true;
    QVERIFY(e->account().putFile("/laptop/Docs/x/inside.txt", "a folder took its name"));
    QVERIFY(e->account().putFile("/Molvo/Sync/r.txt", "one", 1600000001));
    QVERIFY(e->account().putFile("/Molvo/Sync/r.txt", "two", 1600000002));
    e->account().file("/Molvo/Sync/r.txt")->attributes.insert("publicSharePath", "/p/abc");
    QByteArray large = randomBytes(17 << 20);
    QCOMPARE(upload("/Molvo/Sync/large.bin", large), 200);
    const QUuid last = emu::announceChange(*e, "NEW_UPLOAD", "/Molvo/Sync/r.txt", "laptop");
    QString why;
    QVERIFY2(state.save(*e, &why), qPrintable(why));

    Emulator again;
    QVERIFY(state.exists());
    QVERIFY2(state.load(again, &why), qPrintable(why));
    QCOMPARE(QJsonDocument(again.account().toSeed(true)).toJson(), QJsonDocument(e->account().toSeed(true)).toJson());
    const emu::Revision* big = again.account().file("/Molvo/Sync/large.bin")->current();
    QVERIFY(big->stored);
    QCOMPARE(big->md5, md5(large));
    QCOMPARE(md5(big->bytes()), md5(large));
    QCOMPARE(emu::Push::of(again).lastUuid, last);
    emu::StoredContent::setStoreFolder(QString());
  }

  // A move onto the name of an item in the Trash leaves that item in the Trash with its
  // revisions, also in the saved account; what is in the Trash does not move.
  void aMoveOntoATrashedNameKeepsTheTrash() {
    emu::Account& a = e->account();
    QVERIFY(a.putFile("/Molvo/Sync/t/x.txt", "trashed file"));
    QVERIFY(a.putFile("/Molvo/Sync/t/f/in.txt", "in a trashed folder"));
    QVERIFY(a.remove("/Molvo/Sync/t/x.txt"));
    QVERIFY(a.remove("/Molvo/Sync/t/f"));
    QVERIFY(!a.move("/Molvo/Sync/t/x.txt", "/Molvo/Sync/t/y.txt"));
    QVERIFY(!a.move("/Molvo/Sync/t/f", "/Molvo/Sync/t/g"));
    QVERIFY(!a.remove("/Molvo/Sync/t/x.txt"));
    QVERIFY(!a.remove("/Molvo/Sync/t/f"));
    // A folder in the Trash comes back with a file moved into it; what it held stays in the Trash.
    QVERIFY(a.putFile("/Molvo/Sync/t/back.txt", "moved into a trashed folder"));
    QVERIFY(a.move("/Molvo/Sync/t/back.txt", "/Molvo/Sync/t/f/back.txt"));
    QVERIFY(!a.folder("/Molvo/Sync/t/f")->deleted);
    QVERIFY(a.file("/Molvo/Sync/t/f/in.txt")->deleted);
    QVERIFY(a.move("/Molvo/Sync/t/f/back.txt", "/Molvo/Sync/t/back.txt"));
    QVERIFY(a.remove("/Molvo/Sync/t/f"));
    QVERIFY(a.putFile("/Molvo/Sync/t/new.txt", "moved onto the file's name"));
    QVERIFY(a.putFile("/Molvo/Sync/t/g/other.txt", "moved onto the folder's name"));
    QVERIFY(a.move("/Molvo/Sync/t/new.txt", "/Molvo/Sync/t/x.txt"));
    QVERIFY(a.move("/Molvo/Sync/t/g", "/Molvo/Sync/t/f"));
    QCOMPARE(a.file("/Molvo/Sync/t/x.txt")->current()->content, QByteArray("moved onto the file's name"));
    QCOMPARE(a.file("/Molvo/Sync/t/f/other.txt")->current()->content, QByteArray("moved onto the folder's name"));
    QVERIFY(!a.file("/Molvo/Sync/t/f/in.txt"));
    // Everything of the Trash below a folder, wherever it is kept.
    std::function<QSet<QByteArray>(const emu::Folder&)> trash = [&](const emu::Folder& f) {
      QSet<QByteArray> out;
      for (const auto& entry : f.files)
        if (entry.second.deleted)
          for (const emu::Revision& r : entry.second.revisions) out.insert(r.bytes());
      for (const emu::File& file : f.displacedFiles)
        for (const emu::Revision& r : file.revisions) out.insert(r.bytes());
      for (const auto& entry : f.folders) out += trash(*entry.second);
      for (const auto& sub : f.displacedFolders) out += trash(*sub);
      return out;
    };
    const QSet<QByteArray> trashed{"trashed file", "in a trashed folder"};
    QCOMPARE(trash(*a.folder("/Molvo/Sync/t")), trashed);
    const QString folder = MolvoTest::makeTempFolder("state");
    emu::AccountState state(folder);
    QString why;
    QVERIFY2(state.save(*e, &why), qPrintable(why));
    Emulator again;
    QVERIFY2(state.load(again, &why), qPrintable(why));
    QCOMPARE(trash(*again.account().folder("/Molvo/Sync/t")), trashed);
    QCOMPARE(again.account().file("/Molvo/Sync/t/x.txt")->current()->content, QByteArray("moved onto the file's name"));
    QCOMPARE(again.account().storedBytes(), a.storedBytes());
  }
};

MOLVO_TEST_MAIN(TestAccountKeeping)
#include "tst_accountkeeping.moc"
