#define MOLVO_TEST_APPLICATION QApplication
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QUrl>
#include <cstdio>

#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "emulator/emulatorthread.h"
#include "emulator/push.h"
#include "emulator/uploadservice.h"
#include "extensionpeer.h"
#include "gui/prompt.h"
#include "lib/file-socket/peer.h"
#include "lib/shell-ext/extensionaddress.h"
#include "platform/peercred.h"
#include "logcapture.h"
#include "profile.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

namespace {

QJsonObject op(const char* name) { return {{QStringLiteral("op"), QLatin1String(name)}}; }

QJsonObject pingMessage() {
  return {{QStringLiteral("protocolversion"), 1}, {QStringLiteral("type"), QStringLiteral("PingType")}};
}

// A path query's payload written field by field, so that a test can put anything in it.
QJsonArray queryFields(int version, int type, int queryType, const QString& pathHex) {
  QJsonArray pathq{QJsonArray{1, QStringLiteral("varint"), queryType}, QJsonArray{2, QStringLiteral("bytes"), pathHex}};
  return QJsonArray{QJsonArray{1, QStringLiteral("varint"), version}, QJsonArray{2, QStringLiteral("varint"), type},
                    QJsonArray{4, QStringLiteral("msg"), pathq}};
}

QString hexOf(const QString& s) { return QString::fromLatin1(s.toUtf8().toHex()); }

}  // namespace

// The real client, in this process, on the emulator, with the independent stand-in for the
// file manager's extension listening where the client looks for it: roots, path states,
// context-menu commands, and hostile frames that must leave the client running and answering.
class TestExtensionWorld : public QObject {
  Q_OBJECT

  emu::EmulatorThread emulator;
  MolvoWorld* world = nullptr;
  std::unique_ptr<LogCapture> log;
  ExtensionPeer peer;
  QStringList asked;  // the names of the questions shown
  int answer = 1;     // the button chosen: 0 yes, 1 no
  QList<QUrl> opened;
  QString work;  // a folder the extension adds to backup
  QString device;
  QString syncFolder;

 public slots:
  void openUrl(const QUrl& url) { opened << url; }

 private:
  bool remoteFolderExists(const QString& path) {
    return emulator.call([path](emu::Emulator& e) {
      const emu::Folder* f = e.account().folder(path);
      return f && !f->deleted;
    });
  }

  // A good query answered afterwards: the channel survived what came before.
  void stillAnswers(const QString& tag) {
    const QString path = work + QStringLiteral("/alive-") + tag;
    QVERIFY2(peer.query(path, false), qPrintable(peer.error()));
    if (!peer.waitFor([&](const QJsonObject&) { return !peer.answersFor(path).isEmpty(); }, 20000)) {
      const QList<QJsonObject> events = peer.events();
      for (int i = std::max(0, int(events.size()) - 12); i < events.size(); ++i)
        std::fprintf(stderr, "peer event: %s\n", QJsonDocument(events.at(i)).toJson(QJsonDocument::Compact).left(300).constData());
      QFAIL(qPrintable(QStringLiteral("no answer %1").arg(tag)));
    }
  }

  // The newest answer for a path; empty while none has come (a wait for one may run out first).
  QString lastAnswer(const QString& path) const {
    const QStringList answers = peer.answersFor(path);
    return answers.isEmpty() ? QString() : answers.last();
  }

  bool rootListHas(const QJsonObject& list, const QString& type, const QString& path) {
    for (const QJsonValue& r : list.value(QStringLiteral("roots")).toArray())
      if (r.toObject().value(QStringLiteral("root_type")).toString() == type &&
          r.toObject().value(QStringLiteral("root_path")).toString() == path)
        return true;
    return false;
  }

 private slots:
  void initTestCase() {
    MolvoTest::useClientNames();
    QVERIFY(emulator.start());
    QString why;
    const bool loaded = emulator.call([&](emu::Emulator& e) { return e.account().load(MolvoTest::devSeed(), &why); });
    QVERIFY2(loaded, qPrintable(why));
    emulator.call([](emu::Emulator& e) { MolvoTest::pointClientAt(e); });
    // The log lines of the channel's managers are traces.
    qputenv("MWB_LOGLEVEL", "TRACE");
    QVERIFY2(MolvoTest::prepareFinishedSetup(MolvoTest::devAccount(),
                                             [](const QString& k, const QByteArray& v) { AuthRecordStore::storeRecord(k, v); },
                                             &why),
             qPrintable(why));
    device = MolvoTest::devAccount().device;
    // A sync folder: the coordinator tells the shell manager of it as sync starts.
    syncFolder = QDir(MolvoTest::makeTempFolder(QStringLiteral("s"))).canonicalPath() + QStringLiteral("/Sync");
    QVERIFY(QDir().mkpath(syncFolder));
    QVERIFY(MolvoTest::writeFile(syncFolder + QStringLiteral("/x.txt"), "x"));
    MWSettings* s = MWSettings::instance();
    s->setSyncFolderLocation(syncFolder);
    s->set_sync_is_setup(true);
    s->set_sync_is_started(true);
    Prompt::setAnswerer([this](const Prompt::Box& box) {
      asked << box.name;
      return answer;
    });
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    QSettings().setValue(QStringLiteral("timing/shellConnectMs"), 200);
    QSettings().sync();

    work = QDir(MolvoTest::makeTempFolder(QStringLiteral("w"))).canonicalPath() + QStringLiteral("/Work");
    QVERIFY(MolvoTest::writeFile(work + QStringLiteral("/a.txt"), "a"));
    QVERIFY(MolvoTest::writeFile(work + QStringLiteral("/sub/b.txt"), "b"));

    // The extension is there before the client: it listens in the client's private folder.
    const Filesocket::Address address = shellext::extensionAddress(WhiteLabel::Get()->applicationName());
    QVERIFY(address.isValid());
    QVERIFY2(peer.start(address.addr()), qPrintable(peer.error()));

    log = std::make_unique<LogCapture>();
    world = new MolvoWorld;
    world->run();
    MolvoTest::endWithoutTeardown();
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->startupMode() == StartupMode::Done, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("backup started")), 20000);
    QVERIFY(peer.waitForEvent(QStringLiteral("connected"), 20000));
  }

  void cleanupTestCase() {
    peer.stop();
    // The client stays: as in the program, it is torn down by its own shutdown, not here.
    Prompt::setAnswerer(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }

  // "addtobackup" only after the user's yes to a question naming the folder; then the folder
  // is a backup folder on the service and a root of the extension.
  void addToBackupAfterYes() {
    answer = 1;
    asked.clear();
    QVERIFY(peer.command(QStringLiteral("addtobackup"), work));
    QTRY_COMPARE(asked, QStringList{QStringLiteral("shell-add-backup")});
    QTest::qWait(500);
    QVERIFY(!remoteFolderExists(QStringLiteral("/%1/Work").arg(device)));

    answer = 0;
    peer.clear();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(peer.command(QStringLiteral("addtobackup"), work));
    QTRY_VERIFY_WITH_TIMEOUT(remoteFolderExists(QStringLiteral("/%1/Work").arg(device)), 20000);
    QVERIFY(peer.waitFor([&](const QJsonObject&) {
      for (const QJsonObject& l : peer.rootLists())
        if (rootListHas(l, QStringLiteral("Mountpoint"), work)) return true;
      return false;
    }, 20000));
    // Sent after the folder changes settle, not at each of them.
    QVERIFY(clock.elapsed() >= 1500);
    const QJsonObject list = peer.rootLists().last();
    QCOMPARE(list.value(QStringLiteral("username")).toString(), MolvoTest::devAccount().username);
  }

  // Backup paths are answered by the scanner, excluded ones at once, unknown ones with
  // Working once their time is up.
  void backupPathStates() {
    const QString a = work + QStringLiteral("/a.txt");
    QTRY_VERIFY_WITH_TIMEOUT(emulator.call([](emu::Emulator& e) {
      int found = 0;
      for (const QString& p : e.state<emu::UploadService>().complete.keys())
        found += p.endsWith(QLatin1String("/Work/a.txt")) || p.endsWith(QLatin1String("/Work/sub/b.txt"));
      return found == 2;
    }), 30000);
    // Uploaded: Updated (asked until the scanner's records have caught up with the service).
    QTRY_VERIFY_WITH_TIMEOUT((peer.query(a, false),
                              peer.waitFor([&](const QJsonObject&) { return !peer.answersFor(a).isEmpty(); }, 2000),
                              lastAnswer(a) == QLatin1String("Updated")),
                             20000);

    // A file whose upload cannot finish yet: Working.
    emulator.call([](emu::Emulator& e) { e.state<emu::UploadService>().holdData = true; });
    const QString pending = work + QStringLiteral("/pending.txt");
    QVERIFY(MolvoTest::writeFile(pending, "pending"));
    QTRY_VERIFY_WITH_TIMEOUT((peer.query(pending, false),
                              peer.waitFor([&](const QJsonObject&) { return !peer.answersFor(pending).isEmpty(); }, 2000),
                              lastAnswer(pending) == QLatin1String("Working")),
                             20000);
    emulator.call([](emu::Emulator& e) {
      auto& uploads = e.state<emu::UploadService>();
      uploads.holdData = false;
      uploads.release();
    });

    // Excluded through the extension's own menu, then answered Excluded at once.
    const QString skip = work + QStringLiteral("/sub");
    QVERIFY(peer.command(QStringLiteral("exclude"), skip));
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("exclude to backup %1").arg(skip)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT((peer.query(skip, false),
                              peer.waitFor([&](const QJsonObject&) { return !peer.answersFor(skip).isEmpty(); }, 2000),
                              lastAnswer(skip) == QLatin1String("Excluded")),
                             10000);

    // Under no root: nobody answers, and the shell says Working once 200 ms have passed.
    const QString nowhere = QDir::homePath() + QStringLiteral("/nowhere.txt");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(peer.query(nowhere, false));
    QVERIFY(peer.waitFor([&](const QJsonObject&) { return !peer.answersFor(nowhere).isEmpty(); }, 20000));
    QVERIFY(clock.elapsed() >= 200);
    QCOMPARE(peer.answersFor(nowhere), QStringList{QStringLiteral("Working")});
  }

  // A sync query goes through the coordinator to the sync engine, whose answer comes back the
  // same way; a "sync" query outside the sync folder is nobody's.
  void syncPathState() {
    QVERIFY(peer.waitFor([&](const QJsonObject&) {
      for (const QJsonObject& l : peer.rootLists())
        if (rootListHas(l, QStringLiteral("Sync"), syncFolder)) return true;
      return false;
    }, 20000));
    const QString file = syncFolder + QStringLiteral("/x.txt");
    QVERIFY(peer.query(file, true));
    QVERIFY(peer.waitFor([&](const QJsonObject&) { return !peer.answersFor(file).isEmpty(); }, 20000));
    QVERIFY2(QStringList({QStringLiteral("Updated"), QStringLiteral("Working")}).contains(peer.answersFor(file).first()),
             qPrintable(peer.answersFor(file).first()));
    const QString outside = work + QStringLiteral("/a.txt");
    const int before = peer.answersFor(outside).size();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(peer.query(outside, true));
    QVERIFY(peer.waitFor([&](const QJsonObject&) { return peer.answersFor(outside).size() > before; }, 20000));
    QVERIFY(clock.elapsed() >= 200);
    QCOMPARE(lastAnswer(outside), QStringLiteral("Working"));
  }

  // Every split of a frame arrives once.
  void framesInPieces() {
    for (int split : {1, 2, 3, 5, 7, 16, 17}) {
      const QString path = work + QStringLiteral("/split-%1.txt").arg(split);
      QVERIFY(peer.query(path, false, split));
      QVERIFY(peer.waitFor([&](const QJsonObject&) { return !peer.answersFor(path).isEmpty(); }, 20000));
    }
    QTest::qWait(300);
    for (int split : {1, 2, 3, 5, 7, 16, 17})
      QCOMPARE(peer.answersFor(work + QStringLiteral("/split-%1.txt").arg(split)).size(), 1);
  }

  void menuCommands() {
    // "view": the web page of the remote path.
    opened.clear();
    QVERIFY(peer.command(QStringLiteral("view"), work + QStringLiteral("/a.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("View online /%1/%2/Work/a.txt")
                                               .arg(MolvoTest::devAccount().username, device)),
                             10000);
    // "share": the local folder to the share dialog.
    QVERIFY(peer.command(QStringLiteral("share"), work));
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("shell init share %1").arg(work)), 10000);
    // "openapp" opens the window, and nothing is published.
    QVERIFY(peer.command(QStringLiteral("openapp"), QString()));
    // "sharefile": the file's remote path goes to the service to be shared.
    const QString remote = QStringLiteral("/%1/%2/Work/a.txt").arg(MolvoTest::devAccount().username, device);
    QVERIFY(peer.command(QStringLiteral("sharefile"), work + QStringLiteral("/a.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(emulator.call([remote](emu::Emulator& e) {
      for (const emu::Request& r : e.requests())
        if (r.path.endsWith(remote) && r.queryItem(QStringLiteral("mode")) == QLatin1String("enableShare")) return true;
      return false;
    }), 10000);
    // A ping is not answered.
    QVERIFY(peer.step(QJsonObject{{"op", "send"}, {"message", pingMessage()}}));

    // Refusals: unknown, wrong case, empty, outside every root, a prefix of a root's name.
    const int before = log->count(QStringLiteral("Unable to process shell command"));
    QVERIFY(peer.command(QStringLiteral("format"), work));
    QVERIFY(peer.command(QStringLiteral("Share"), work));
    QVERIFY(peer.command(QStringLiteral("share"), QString()));
    QVERIFY(peer.command(QStringLiteral("exclude"), QStringLiteral("/etc/passwd")));
    QVERIFY(peer.command(QStringLiteral("exclude"), work.left(work.size() - 1) + QStringLiteral("/x")));
    QVERIFY(peer.command(QStringLiteral("exclude"), work + QStringLiteral("/../etc")));
    QTRY_COMPARE_WITH_TIMEOUT(log->count(QStringLiteral("Unable to process shell command")) - before, 6, 10000);
    QVERIFY(!log->contains(QStringLiteral("exclude to backup /etc/passwd")));
    for (const QJsonObject& m : peer.messages()) QVERIFY(m.value(QStringLiteral("type")).toString() != QLatin1String("PongType"));
  }

  // Hostile frames: each leaves the client running and answering the next good frame.
  void hostileFrames() {
    const QString good = hexOf(work + QStringLiteral("/x"));
    struct Case {
      const char* name;
      QJsonObject step;
    };
    const QList<Case> cases = {
        {"another magic", QJsonObject{{"op", "send"}, {"message", pingMessage()}, {"magic", 0x1122334455667788LL}}},
        {"version 2", QJsonObject{{"op", "send"}, {"message", pingMessage()}, {"version", 2}}},
        {"length 0", QJsonObject{{"op", "send"}, {"hex", ""}}},
        {"negative length", QJsonObject{{"op", "send"}, {"message", pingMessage()}, {"length", -4}}},
        {"above the cap", QJsonObject{{"op", "send"}, {"message", pingMessage()}, {"length", (1 << 20) + 1}}},
        {"NUL in a path", QJsonObject{{"op", "send"}, {"fields", queryFields(1, 3, 1, good + "00" + hexOf("/etc"))}}},
        {"invalid UTF-8", QJsonObject{{"op", "send"}, {"fields", queryFields(1, 3, 1, good + "c0af")}}},
        {"unknown message type", QJsonObject{{"op", "send"}, {"fields", QJsonArray{QJsonArray{1, "varint", 1}, QJsonArray{2, "varint", 42}}}}},
        {"unknown query type", QJsonObject{{"op", "send"}, {"fields", queryFields(1, 3, 9, good)}}},
        {"missing required field", QJsonObject{{"op", "send"}, {"fields", QJsonArray{QJsonArray{2, "varint", 1}}}}},
        {"protocol version 2", QJsonObject{{"op", "send"}, {"fields", queryFields(2, 3, 1, good)}}},
        {"garbage", QJsonObject{{"op", "raw"}, {"hex", "00112233445566778899aabbccddeeff0011"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
      QVERIFY2(peer.step(c.step), c.name);
      // What was refused leaves no stale bytes behind: a frame that follows is read whole.
      QTest::qWait(50);
      stillAnswers(QStringLiteral("%1").arg(++n));
    }
    // A frame cut by a disconnect: the client drops it, connects again and answers.
    peer.clear();
    QVERIFY(peer.step(QJsonObject{{"op", "send"}, {"message", pingMessage()}, {"cut", 12}, {"close", true}}));
    QVERIFY(peer.waitFor([](const QJsonObject& e) { return e.value("event").toString() == "connected"; }, 10000));
    stillAnswers(QStringLiteral("reconnected"));
    QVERIFY(!log->contains(QStringLiteral("View online /etc")));
  }

  // A peer that stops reading: the client's answers back up to a bound, past which the client
  // lets that connection go rather than buffer more; it goes on, and answers again once the
  // peer is back.
  void peerThatStopsReading() {
    QVERIFY(peer.step(op("pause_reading")));
    peer.clear();
    // One write of 4000 queries: the client may let the connection go before it has all of
    // them, and the rest of the write then fails, as it would for the extension.
    QJsonObject flood{{"op", "send"},
                      {"message", QJsonObject{{"protocolversion", 1}, {"type", "PathQueryType"},
                                              {"pathq", QJsonObject{{"query_type", "Backup"},
                                                                    {"query_path", work + QStringLiteral("/flood-{n}-") +
                                                                                       QString(2000, QLatin1Char('f'))}}}}},
                      {"count", 4000},
                      {"vary", true}};
    peer.step(flood, 60000);
    // 4000 answers of 2 kB: more than the client keeps waiting for one peer.
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("error sending path response Could not write to peer socket")),
                             60000);
    QVERIFY(peer.step(op("resume_reading")));
    QVERIFY(peer.waitForEvent(QStringLiteral("disconnected"), 20000));
    QVERIFY(peer.waitForEvent(QStringLiteral("connected"), 10000));
    // Back on a new connection: the roots come again.
    QVERIFY(peer.waitFor([&](const QJsonObject&) { return !peer.rootLists().isEmpty(); }, 20000));
    stillAnswers(QStringLiteral("after-flood"));
  }

  // A folder whose permissions let others in, or a process of another user at the socket, is
  // not talked to.
  void refusedPeers() {
    const Filesocket::Address address = shellext::extensionAddress(WhiteLabel::Get()->applicationName());
    peer.clear();
    Filesocket::Peer other(false);
    other.setExpectedUid(Platform::ownUid() + 1);
    QVERIFY(!other.connectToServer(address));
    QCOMPARE(other.errorString(), QStringLiteral("peer is not this user"));
    QVERIFY(QFile::setPermissions(address.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                     QFile::ExeOther));
    Filesocket::Peer open(false);
    QVERIFY(!open.connectToServer(address));
    QCOMPARE(open.errorString(), QStringLiteral("Invalid addr"));
    QVERIFY(QFile::setPermissions(address.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The stand-in took the refused connection in place of the client's; the client comes back.
    QVERIFY(peer.waitFor([&](const QJsonObject&) { return peer.count(QStringLiteral("connected")) >= 2; }, 10000));
    stillAnswers(QStringLiteral("after-refusals"));
  }

  // "delete" after the user's yes; the roots change while the extension is away, and once it is
  // back it gets only the newest list.
  void deleteAfterYesAndReconnect() {
    answer = 0;
    asked.clear();
    QVERIFY(peer.command(QStringLiteral("delete"), work));
    QTRY_COMPARE_WITH_TIMEOUT(asked, QStringList{QStringLiteral("shell-remove-backup")}, 10000);
    QVERIFY(peer.step(op("unlisten")));
    QTRY_VERIFY_WITH_TIMEOUT(!remoteFolderExists(QStringLiteral("/%1/Work").arg(device)), 30000);
    // The roots are pushed 1500 ms after the change, to nobody.
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("SEND not connected")) ||
                                 log->contains(QStringLiteral("Unable to connect to shell")),
                             10000);
    QTest::qWait(2500);
    peer.clear();
    QVERIFY(peer.step(op("listen")));
    QVERIFY(peer.waitForEvent(QStringLiteral("connected"), 10000));
    QVERIFY(peer.waitFor([&](const QJsonObject&) { return !peer.rootLists().isEmpty(); }, 10000));
    QTest::qWait(2000);
    const QList<QJsonObject> lists = peer.rootLists();
    QCOMPARE(lists.size(), 1);
    QVERIFY(!rootListHas(lists.first(), QStringLiteral("Mountpoint"), work));
    QVERIFY(rootListHas(lists.first(), QStringLiteral("Sync"), syncFolder));
    // The folder itself stays on disk.
    QVERIFY(QFileInfo::exists(work + QStringLiteral("/a.txt")));
  }
};

MOLVO_TEST_MAIN(TestExtensionWorld)
#include "tst_extensionworld.moc"
