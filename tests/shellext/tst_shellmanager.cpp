/*
 * Drives a ShellManager from outside and checks where its output goes. Bus plays the other
 * managers: tests publish folder and scanner messages through it, and it notes the
 * ShellmanagerMessages that come back. Root lists and path answers do not travel over the bus but
 * wait in the manager's worker, where takeRoots() and takeAnswers() empty the queue, so a check
 * sees what has come since the last take. Slots the extension's side would trigger, such as
 * pathRequest and command, are called by name through the meta-object.
 */
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include "backup/folders/mountpointmessage.h"
#include "backup/scan/scanmanagermessage.h"
#include "lib/shell-ext/shellmanager.h"
#include "managers/publishsubscribe.h"
#include "testenv.h"

using shellext::net::PathState;

namespace {

// Stands for the other managers: publishes into the shell manager and records what it publishes.
class Bus : public PublishSubscribe {
 public:
  // One published message, flattened to plain values so that a whole sequence can be compared at
  // once. A path query has command 0.
  struct Seen {
    int type;
    int command;
    QString path;
    bool operator==(const Seen& o) const { return type == o.type && command == o.command && path == o.path; }
  };
  QList<Seen> seen;

  // Callers pass a freshly made content and do not delete it. The tests count on the manager
  // having dealt with the message when this returns: rootList() reads folders() right after it
  // without running an event loop.
  void send(Message::Type type, MessageContent* content) { publish(new Message(type, content)); }

 protected:
  // Empties the queue in one go. The cast gives null for content of other kinds, which is passed
  // over.
  void processMessages() override {
    while (Message* m = sub()->nextMessage())
      if (auto* s = dynamic_cast<ShellmanagerMessage*>(m->content)) seen.append({int(s->type()), int(s->command()), s->path()});
  }
};

// The id is set separately because the constructor call does not carry it. It must differ between
// folders: the manager takes a second announcement of id 2 for the folder it already holds, even
// under another path.
Mountpoint folder(int id, const QString& name, const QString& path) {
  Mountpoint mp(name, path, Mountpoint::Backup);
  mp.id = id;
  return mp;
}

// Writes each root as "kind:path", such as "1:/a1", so that order, kind and path are checked
// together. In the lists below 1 is a backup folder, 2 an excluded path and 3 the sync folder.
QStringList rootsOf(const shellext::net::RootList& list) {
  QStringList out;
  for (const auto& r : list.roots) out << QStringLiteral("%1:%2").arg(int(r.kind)).arg(r.path);
  return out;
}

}  // namespace

Q_DECLARE_METATYPE(Bus::Seen)

// The shell manager: its roots, the routes of path queries, and the commands it takes and refuses.
class TestShellManager : public QObject {
  Q_OBJECT

  QString home;
  // Announced under the name Docs while the folder on disk is Documents, so a remote path shows
  // which of the two it was built from.
  QString docs;
  QString sync;

  // A manager holding the backup folder Docs (id 1) and the sync folder, as the coordinator
  // and the backup-folder manager leave it.
  std::unique_ptr<ShellManager> make(Bus& bus) {
    // Both subscriptions come before the first message, which would otherwise not reach the
    // manager. Callers declare the bus before the manager, so the manager is destroyed first.
    auto m = std::make_unique<ShellManager>(QStringLiteral("MacBook"), QStringLiteral("anna"), QStringLiteral("en"));
    bus.subscribe(m.get());
    m->subscribe(&bus);
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::AvailiableMountpoint,
                                                              folder(1, QStringLiteral("Docs"), docs), false));
    m->set_sync_mountpoint(sync);
    // Drops a root list queued by the set-up, so that a test starts with none waiting.
    m->worker()->takeRoots();
    return m;
  }

 private slots:
  void initTestCase() {
    // Canonical because a temporary folder can lie behind a link, as it does on macOS, and the
    // manager is expected to turn down a folder reached through one.
    home = QDir(MolvoTest::makeTempFolder(QStringLiteral("h"))).canonicalPath();
    docs = home + QStringLiteral("/Documents");
    sync = home + QStringLiteral("/Sync");
    QVERIFY(MolvoTest::writeFile(docs + QStringLiteral("/a.txt"), "a"));
    QVERIFY(MolvoTest::writeFile(sync + QStringLiteral("/x.txt"), "x"));
    // New lies outside both roots and can be offered as a backup folder; Link leads to the same
    // place and must be turned down.
    QVERIFY(QDir().mkpath(home + QStringLiteral("/New")));
    QVERIFY(QFile::link(home + QStringLiteral("/New"), home + QStringLiteral("/Link")));
  }

  void rootList() {
    Bus bus;
    ShellManager m(QStringLiteral("MacBook"), QStringLiteral("anna"), QStringLiteral("en"));
    m.subscribe(&bus);
    bus.subscribe(&m);
    // Nothing held: the list still goes, with only language and user.
    m.push_roots();
    // Null here would mean that no list was queued at all, which is not the same as a list without
    // roots.
    std::unique_ptr<shellext::net::RootList> empty = m.worker()->takeRoots();
    QVERIFY(empty);
    QVERIFY(empty->roots.isEmpty());
    QCOMPARE(empty->username, QStringLiteral("anna"));
    QCOMPARE(empty->language, QStringLiteral("en"));

    // Handed over as 3, 1, 2 to show that the list goes out in sorted order, not in the order
    // received.
    bus.send(Message::MountpointMessage,
             new MountpointMessage(QList<Mountpoint>{folder(3, QStringLiteral("C"), QStringLiteral("/c")),
                                                     folder(1, QStringLiteral("A"), QStringLiteral("/a1")),
                                                     folder(2, QStringLiteral("B"), QStringLiteral("/b"))}));
    m.set_sync_mountpoint(QStringLiteral("/Sync"));
    // /a comes twice and is held once. /sync differs from the sync folder only in case: it stays
    // among the excluded paths but is left out of the list that is sent, while /B is sent although
    // there is a backup folder /b.
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::AddExcludes, -1,
                                                              {QStringLiteral("/a"), QStringLiteral("/a"),
                                                               QStringLiteral("/B"), QStringLiteral("/sync")},
                                                              true));
    m.push_roots();
    std::unique_ptr<shellext::net::RootList> list = m.worker()->takeRoots();
    QCOMPARE(rootsOf(*list), (QStringList{"1:/a1", "1:/b", "1:/c", "3:/Sync", "2:/a", "2:/B"}));
    // A held folder announced again stays as it is; the list of all replaces every copy.
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::AvailiableMountpoint,
                                                              folder(2, QStringLiteral("B"), QStringLiteral("/other")), false));
    QCOMPARE(m.folders().at(1).path, QStringLiteral("/b"));
    bus.send(Message::MountpointMessage,
             new MountpointMessage(QList<Mountpoint>{folder(2, QStringLiteral("B"), QStringLiteral("/other"))}));
    QCOMPARE(m.folders().size(), 1);
    QCOMPARE(m.folders().first().path, QStringLiteral("/other"));
    // Removing /a once is enough, as the second copy was never held. What is left still includes
    // /sync, which the sent list did not show.
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::RemoveExcludes, -1,
                                                              {QStringLiteral("/a")}, true));
    QCOMPARE(m.excludedPaths(), (QStringList{"/B", "/sync"}));
  }

  // Calls within the interval make one push, one interval after the last.
  void rootPushWaitsForQuiet() {
    Bus bus;
    ShellManager m(QStringLiteral("MacBook"), QStringLiteral("anna"), QStringLiteral("en"));
    m.setRootPushInterval(300);
    QElapsedTimer clock;
    clock.start();
    m.queue_push_roots();
    QTest::qWait(150);
    // Half the interval has passed, so nothing may be queued yet. The clock is asked first because
    // a slow machine can sleep past the 300 ms, and a push would then be right.
    if (clock.elapsed() < 280) QVERIFY(!m.worker()->hasQueuedRoots());
    // A machine too slow to ask twice within the interval has nothing more to show here.
    if (m.worker()->hasQueuedRoots()) QSKIP("the first push came before the second was asked for");
    m.queue_push_roots();
    const qint64 second = clock.elapsed();
    // The second call starts the wait again. Had the first one kept running, the push would come
    // at 300 ms, only about 150 ms after the second call, and the next check would fail. It asks
    // for 280 instead of 300 to allow for a timer that fires a little early.
    QTRY_VERIFY_WITH_TIMEOUT(m.worker()->hasQueuedRoots(), 5000);
    QVERIFY(clock.elapsed() - second >= 280);
    m.worker()->takeRoots();
    // Longer than one interval, so a push still left over from the first call would show up.
    QTest::qWait(400);
    QVERIFY(!m.worker()->hasQueuedRoots());
  }

  void pathRequests() {
    Bus bus;
    std::unique_ptr<ShellManager> m = make(bus);
    QSignalSpy syncQueries(m.get(), &ShellManager::path_query);
    bus.send(Message::MountpointMessage,
             new MountpointMessage(MountpointMessage::AddExcludes, -1, {docs + QStringLiteral("/skip")}, true));
    // The manager lives in this thread, so the slot runs inside the call and its effects can be
    // checked at once.
    auto ask = [&](const QString& path, bool s) { QMetaObject::invokeMethod(m.get(), "pathRequest", Q_ARG(QString, path), Q_ARG(bool, s)); };
    // Of these six, the first goes to the scanner over the bus, the excluded path is answered on
    // the spot and the fifth goes to the sync engine by signal. The others are dropped without an
    // answer: /Doc only shares its first letters with /Documents, a path with ".." is not followed
    // even though it ends in the sync folder, and a backup path asked as a sync query belongs to
    // no sync root.
    ask(docs + QStringLiteral("/a.txt"), false);
    ask(docs + QStringLiteral("/skip"), false);
    ask(home + QStringLiteral("/Doc/a.txt"), false);
    ask(docs + QStringLiteral("/../Sync/x.txt"), false);
    ask(sync + QStringLiteral("/x.txt"), true);
    ask(docs + QStringLiteral("/a.txt"), true);
    QCOMPARE(bus.seen, (QList<Bus::Seen>{{ShellmanagerMessage::PathQuery, 0, docs + QStringLiteral("/a.txt")}}));
    QCOMPARE(syncQueries.count(), 1);
    QCOMPARE(syncQueries.first().first().toString(), sync + QStringLiteral("/x.txt"));
    auto answers = m->worker()->takeAnswers();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().first, docs + QStringLiteral("/skip"));
    QCOMPARE(int(answers.first().second), int(shellext::net::Excluded));

    // The scanner's and the sync engine's answers go to the worker as they are.
    auto* scan = new ScanManagerMessage(-1, ScanManagerMessage::ScanPathQueryResponse);
    scan->pathAnswer = new ScanManagerMessage::PathAnswer{shellext::net::Updated, docs + QStringLiteral("/a.txt")};
    bus.send(Message::ScanManager, scan);
    // Called directly, in place of the sync engine answering the path_query signal.
    m->path_queried(sync + QStringLiteral("/x.txt"), shellext::net::Working);
    answers = m->worker()->takeAnswers();
    QCOMPARE(answers.size(), 2);
    QCOMPARE(int(answers.at(0).second), int(shellext::net::Updated));
    QCOMPARE(int(answers.at(1).second), int(shellext::net::Working));

    // Without a sync folder a sync query is answered at once, and nothing asks the engine.
    m->set_sync_mountpoint(QString());
    // The same path as before, now without a root. The signal count stays at 1 and the worker gets
    // NoState, so the asker is not left waiting for an engine that will not be asked.
    ask(sync + QStringLiteral("/x.txt"), true);
    QCOMPARE(syncQueries.count(), 1);
    answers = m->worker()->takeAnswers();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(int(answers.first().second), int(shellext::net::NoState));
  }

  void remotePaths() {
    Bus bus;
    std::unique_ptr<ShellManager> m = make(bus);
    // Built from user, device, folder name and the rest of the path: Documents/a.txt becomes
    // Docs/a.txt below /anna/MacBook. The sync folder has a fixed part in place of the device, so
    // its paths do not depend on the machine.
    QCOMPARE(m->createRemotePath(docs + QStringLiteral("/a.txt")), QStringLiteral("/anna/MacBook/Docs/a.txt"));
    QCOMPARE(m->createRemotePath(docs), QStringLiteral("/anna/MacBook/Docs"));
    QCOMPARE(m->createRemotePath(sync + QStringLiteral("/x.txt")), QStringLiteral("/anna/Molvo/Sync/x.txt"));
    // Roots claim whole names: a folder "Doc" beside "Documents" holds nothing of it.
    bus.send(Message::MountpointMessage, new MountpointMessage(MountpointMessage::AvailiableMountpoint,
                                                              folder(2, QStringLiteral("Doc"), home + QStringLiteral("/Doc")), false));
    QCOMPARE(m->createRemotePath(docs + QStringLiteral("/x")), QStringLiteral("/anna/MacBook/Docs/x"));
    // Sync2 begins with the letters of Sync but is another folder, so no root claims it and the
    // result is empty.
    QCOMPARE(m->createRemotePath(home + QStringLiteral("/Sync2/x")), QString());
    m->set_sync_mountpoint(QString());
    QCOMPARE(m->createRemotePath(sync + QStringLiteral("/x.txt")), QString());
  }

  void commands_data() {
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("path");  // relative to the home folder unless absolute elsewhere
    QTest::addColumn<int>("command");   // published command type; 0 nothing published
    QTest::addColumn<QString>("published");
    const QString a = QStringLiteral("Documents/a.txt");
    QTest::newRow("sharedfolderoptions") << "sharedfolderoptions" << a << 4 << a;
    QTest::newRow("share") << "share" << "Documents" << 2 << "Documents";
    // A view publishes the remote path, hence the "=" that keeps the home folder from being put in
    // front. The other published commands carry the local path.
    QTest::newRow("view") << "view" << a << 1 << "=/anna/MacBook/Docs/a.txt";
    QTest::newRow("view in sync") << "view" << "Sync/x.txt" << 1 << "=/anna/Molvo/Sync/x.txt";
    QTest::newRow("copytosync") << "copytosync" << a << 7 << a;
    QTest::newRow("exclude") << "exclude" << a << 8 << a;
    QTest::newRow("excludefile") << "excludefile" << a << 8 << a;
    QTest::newRow("unexclude") << "unexclude" << a << 9 << a;
    QTest::newRow("unexcludefile") << "unexcludefile" << a << 9 << a;
    // Zero covers the bus alone: sharefile and openapp leave through signals, which commands()
    // counts separately.
    QTest::newRow("sharefile publishes nothing") << "sharefile" << a << 0 << "";
    QTest::newRow("openapp publishes nothing") << "openapp" << "" << 0 << "";
    // Command names are matched with their case.
    QTest::newRow("Share is unknown") << "Share" << a << 0 << "";
    QTest::newRow("unknown") << "rm" << a << 0 << "";
    QTest::newRow("empty path") << "share" << "=" << 0 << "";
    QTest::newRow("outside every root") << "share" << "New" << 0 << "";
    QTest::newRow("a prefix is no root") << "exclude" << "Doc" << 0 << "";
    QTest::newRow("relative") << "share" << "=Documents/a.txt" << 0 << "";
    // As text this starts inside Documents, yet it leads to New, outside the roots. The rows after
    // it name places inside Documents in an untidy form and are refused as well, so a path has to
    // come in its plain form.
    QTest::newRow("dot dot") << "exclude" << "Documents/../New" << 0 << "";
    QTest::newRow("dot") << "exclude" << "Documents/./a.txt" << 0 << "";
    QTest::newRow("empty part") << "exclude" << "Documents//a.txt" << 0 << "";
    QTest::newRow("trailing slash") << "exclude" << "Documents/" << 0 << "";
    QTest::newRow("view outside") << "view" << "New/x" << 0 << "";
    QTest::newRow("delete inside a folder") << "delete" << a << 0 << "";
  }

  void commands() {
    QFETCH(QString, cmd);
    QFETCH(QString, path);
    QFETCH(int, command);
    QFETCH(QString, published);
    // Turns a table entry into a path: "Documents" gets the home folder in front,
    // "=Documents/a.txt" stays relative without its "=", and both "=" and an empty entry give an
    // empty path.
    auto resolve = [this](const QString& p) {
      if (p.startsWith(QLatin1Char('='))) return p.mid(1);
      return p.isEmpty() ? QString() : home + QLatin1Char('/') + p;
    };
    Bus bus;
    std::unique_ptr<ShellManager> m = make(bus);
    QSignalSpy shared(m.get(), &ShellManager::share_file_path);
    QSignalSpy opened(m.get(), &ShellManager::openAppRequested);
    QMetaObject::invokeMethod(m.get(), "command", Q_ARG(QString, cmd), Q_ARG(QString, resolve(path)));
    // The whole record is compared, so a command that published twice or published something extra
    // fails too.
    if (command == 0) {
      QVERIFY(bus.seen.isEmpty());
    } else {
      QCOMPARE(bus.seen, (QList<Bus::Seen>{{ShellmanagerMessage::Command, command, resolve(published)}}));
    }
    QCOMPARE(shared.count(), cmd == QLatin1String("sharefile") ? 1 : 0);
    if (!shared.isEmpty()) QCOMPARE(shared.first().first().toString(), QStringLiteral("/anna/MacBook/Docs/a.txt"));
    QCOMPARE(opened.count(), cmd == QLatin1String("openapp") ? 1 : 0);
  }

  // Removing and adding a backup folder wait for the user's yes to a question naming it.
  void askedCommands() {
    Bus bus;
    std::unique_ptr<ShellManager> m = make(bus);
    auto command = [&](const QString& cmd, const QString& path) {
      QMetaObject::invokeMethod(m.get(), "command", Q_ARG(QString, cmd), Q_ARG(QString, path));
    };
    // Nobody to ask: no.
    command(QStringLiteral("delete"), docs);
    // Gives a publication that was put off to the event loop time to arrive; checking at once
    // could miss it.
    QTest::qWait(20);
    QVERIFY(bus.seen.isEmpty());

    QList<QPair<int, QString>> asked;
    std::function<void(bool)> pending;
    // Keeps the answer function instead of calling it, so the question stays open and the test
    // decides when, and how often, it is answered.
    m->setConfirmation([&](ShellmanagerMessage::CommandType type, QString folder, std::function<void(bool)> answer) {
      asked.append({int(type), folder});
      pending = answer;
    });
    command(QStringLiteral("delete"), docs);
    // One question at a time.
    command(QStringLiteral("addtobackup"), home + QStringLiteral("/New"));
    // The second command arrived while the first question was open. It is dropped, not put off:
    // the count is still 1 and reaches 2 only when the command is given again after the answer.
    QCOMPARE(asked, (QList<QPair<int, QString>>{{ShellmanagerMessage::Delete, docs}}));
    pending(false);
    pending(true);  // a second answer counts for nothing
    QTest::qWait(20);
    QVERIFY(bus.seen.isEmpty());

    command(QStringLiteral("addtobackup"), home + QStringLiteral("/New"));
    QCOMPARE(asked.size(), 2);
    pending(true);
    // Waits for the message because the yes need not publish before it returns. The list holds
    // this one entry, so the earlier refused delete has left nothing behind.
    QTRY_COMPARE(bus.seen, (QList<Bus::Seen>{{ShellmanagerMessage::Command, ShellmanagerMessage::AddToBackup,
                                              home + QStringLiteral("/New")}}));
    // Not a folder, or one reached through a link: not asked at all.
    for (const QString& p : {docs + QStringLiteral("/a.txt"), home + QStringLiteral("/Link"), home + QStringLiteral("/none")})
      command(QStringLiteral("addtobackup"), p);
    // A file, a link to a folder and a missing path leave the count where it was, so the user sees
    // no question about them.
    QCOMPARE(asked.size(), 2);
  }

  void shellConnectedPushesOnlyWithFolders() {
    Bus bus;
    ShellManager m(QStringLiteral("MacBook"), QStringLiteral("anna"), QStringLiteral("en"));
    m.setRootPushInterval(50);
    // The sync folder alone does not count: without a backup folder a new connection pushes no
    // roots. The list that setting it may queue is taken out first, or the last check would find
    // that one.
    m.set_sync_mountpoint(sync);
    m.worker()->takeRoots();
    QMetaObject::invokeMethod(&m, "shellConnected");
    // Four times the push interval, enough for a push that had been asked for to show.
    QTest::qWait(200);
    QVERIFY(!m.worker()->hasQueuedRoots());
  }
};

MOLVO_TEST_MAIN(TestShellManager)
#include "tst_shellmanager.moc"
