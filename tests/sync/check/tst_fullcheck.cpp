// The full state check against the emulator over HTTPS: a seeded account, a real sync folder
// and its database file. What each difference becomes, a listing that lies about its totals,
// hostile listing entries, and aborts at every stage.
#include <QPointer>
#include <cerrno>
#include <cstdio>
#include <QSemaphore>
#include <functional>

#include "checkfixture.h"
#include "emulator/fileservice.h"
#include "emulator/shares.h"
#include "sync/check/localtree.h"
#include "sync/core/noticeboard.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"
#include "sync/filters/blockindex.h"
#include "machine.h"

using namespace MSync;
using MolvoTest::QueueObserver;
using SyncTest::kTime;

class TestFullCheck : public QObject {
  Q_OBJECT

  TaskEmulator service;
  std::unique_ptr<SyncTest::CheckScene> m_scene;

  std::shared_ptr<msynccontext> ctx() { return m_scene->ctx(); }
  QString local(const QString& rel = QString()) { return m_scene->local(rel); }
  QString remote(const QString& rel = QString()) { return m_scene->remote(rel); }
  static QString account(const QString& rel) { return SyncTest::CheckScene::account(rel); }
  void writeLocal(const QString& rel, const QByteArray& content, qint64 time = kTime) {
    QVERIFY(m_scene->writeLocal(rel, content, time));
  }
  void seed(const QString& rel, const QByteArray& content) { QVERIFY(m_scene->seed(rel, content)); }
  QueueObserver* obs() { return &m_scene->obs; }

  // Runs a check to its end; with countOnly it only builds. Returns its plan with the roots
  // written as L and R.
  QStringList runCheck(bool countOnly, bool* success = nullptr, MConfirmStateEvent** keep = nullptr) {
    auto* check = new MConfirmStateEvent(SyncTest::kUuid2);
    if (countOnly) check->setCountOnly();
    const bool once = m_scene->run(check);
    QStringList plan;
    for (QString line : check->plan()) plan << line.replace(local(), "L").replace(remote(), "R");
    if (success) *success = once && check->wasSuccess();
    if (keep)
      *keep = check;
    else
      delete check;
    return plan;
  }

  // The paths of the engine's notices of a kind.
  QStringList notices(SyncNotice::Kind kind) {
    QStringList out;
    for (const SyncNotice& n : m_scene->manager->notices()->of(kind)) out << n.path;
    return out;
  }

  QList<MSyncFile> rows() {
    QList<MSyncFile> all = ctx()->mDatabase->getAllFiles();
    std::sort(all.begin(), all.end(), [](const MSyncFile& a, const MSyncFile& b) { return a.mLocalPath < b.mLocalPath; });
    return all;
  }

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }

  void init() {
    m_scene = std::make_unique<SyncTest::CheckScene>(service);
    QVERIFY(m_scene->start());
  }

  void cleanup() { m_scene.reset(); }

  void nothingChangedIsUpToDate() {
    seed("a.txt", "alpha");
    seed("d/b.txt", "beta");
    bool ok = false;
    QCOMPARE(runCheck(false, &ok), QStringList());
    QVERIFY(ok);
    QCOMPARE(obs()->records().size(), 0);  // nothing ran
  }

  void differencesBecomeEvents_data() {
    QTest::addColumn<int>("scene");
    QTest::addColumn<QStringList>("plan");
    QTest::newRow("new local file") << 1 << QStringList{"UP L/n.txt"};
    QTest::newRow("new remote file") << 2 << QStringList{"DL R/r.txt"};
    QTest::newRow("local delete") << 3 << QStringList{"LDEL L/a.txt"};
    QTest::newRow("remote delete") << 4 << QStringList{"RDEL R/a.txt"};
    // A local change is not thrown away by the remote delete: it goes up again.
    QTest::newRow("local change over remote delete") << 5 << QStringList{"UP L/a.txt"};
    // A remote change is not destroyed by the local delete: it comes down.
    QTest::newRow("remote change over local delete") << 6 << QStringList{"DL R/a.txt"};
    // A deleted folder holding a newer remote file: only its synced files go, the new one comes down.
    QTest::newRow("folder delete over a new remote file")
        << 7 << QStringList{"LDEL L/d/x.txt", "LDEL L/d/y.txt", "DL R/d/new.txt"};
    // A remote change elsewhere does not make a local edit a conflict.
    QTest::newRow("local edit beside a remote change") << 8 << QStringList{"UP L/a.txt", "DL R/c.txt"};
    QTest::newRow("changed on both sides") << 9 << QStringList{"CONFLICT R/a.txt"};
    QTest::newRow("folder made on both sides") << 10 << QStringList{};
    QTest::newRow("case-only local rename") << 11 << QStringList{"LMOVE L/Photo.txt >> L/photo.txt"};
    QTest::newRow("both case variants exist") << 12 << QStringList{"UP L/photo.txt"};
    QTest::newRow("new local folder") << 13 << QStringList{"LADD L/e"};
    QTest::newRow("new remote folder") << 14 << QStringList{"RADD R/e"};
    QTest::newRow("remote folder delete") << 15 << QStringList{"RDEL R/d"};
    // A folder entered by a check that stopped before making it remotely is made, not deleted.
    QTest::newRow("folder a stopped check entered") << 16 << QStringList{"LADD L/e"};
    // A file moved onto a synced one of the same size and time: its content tells.
    QTest::newRow("move onto a file of the same size and time") << 17 << QStringList{"LDEL L/a.txt", "UP L/b.txt"};
    QTest::newRow("move onto a file of the same content") << 18 << QStringList{"LDEL L/a.txt"};
  }
  void differencesBecomeEvents() {
    QFETCH(int, scene);
    QFETCH(QStringList, plan);
    auto& acc = service.emu.account();
    switch (scene) {
      case 1: writeLocal("n.txt", "new"); break;
      case 2: acc.putFile(account("r.txt"), "remote", kTime); break;
      case 3:
        seed("a.txt", "alpha");
        QFile::remove(local("a.txt"));
        break;
      case 4:
        seed("a.txt", "alpha");
        acc.remove(account("a.txt"));
        break;
      case 5:
        seed("a.txt", "alpha");
        writeLocal("a.txt", "alpha, edited");
        acc.remove(account("a.txt"));
        break;
      case 6:
        seed("a.txt", "alpha");
        QFile::remove(local("a.txt"));
        acc.putFile(account("a.txt"), "alpha, edited remotely", kTime + 5);
        break;
      case 7:
        seed("d/x.txt", "x");
        seed("d/y.txt", "y");
        QVERIFY(QDir(local("d")).removeRecursively());
        acc.putFile(account("d/new.txt"), "new", kTime);
        break;
      case 8:
        seed("a.txt", "alpha");
        writeLocal("a.txt", "alpha, edited");
        acc.putFile(account("c.txt"), "c", kTime);
        break;
      case 9:
        seed("a.txt", "alpha");
        writeLocal("a.txt", "alpha, edited here");
        acc.putFile(account("a.txt"), "alpha, edited there", kTime);
        break;
      case 10:
        QDir().mkpath(local("e"));
        acc.makeFolders(account("e"));
        break;
      case 11:
        seed("Photo.txt", "picture");
        QVERIFY(QFile::rename(local("Photo.txt"), local("photo.txt")));
        break;
      case 12:
        seed("Photo.txt", "picture");
        writeLocal("photo.txt", "picture");
        break;
      case 13: QDir().mkpath(local("e")); break;
      case 14: acc.makeFolders(account("e")); break;
      case 15:
        seed("d/x.txt", "x");
        acc.remove(account("d"));
        break;
      case 16:
        QVERIFY(QDir().mkpath(local("e")));
        ctx()->mFolderCache->AddPathsForFolder(local("e"));
        break;
      case 17:
      case 18:
        seed("a.txt", "alpha");
        seed("b.txt", scene == 17 ? "bravo" : "alpha");
        QVERIFY(::rename(QFile::encodeName(local("a.txt")), QFile::encodeName(local("b.txt"))) == 0);
        break;
    }
    QCOMPARE(runCheck(true), plan);
  }

  // A listing whose totals differ from what it sent fails the check before anything is
  // compared: no event, no row and no file changes.
  void totalsMismatchTouchesNothing() {
    seed("a.txt", "alpha");
    service.emu.account().remove(account("a.txt"));
    emu::offsetListingTotals(service.emu, 1, 0);
    const QList<MSyncFile> before = rows();
    bool ok = true;
    QCOMPARE(runCheck(false, &ok), QStringList());
    QVERIFY(!ok);
    QCOMPARE(rows().size(), before.size());
    QVERIFY(QFile::exists(local("a.txt")));
    QCOMPARE(obs()->records().size(), 0);
  }

  // Entries that would lead outside the sync folder, or name no item, are refused one by one;
  // the rest of the listing still counts.
  void hostileListingEntriesMakeNoEvent() {
    emu::plantListingFile(service.emu, "/tester/Molvo/Sync", "..");
    for (const QString folder : {"/tester/Molvo/Sync/a/../..", "/tester/Molvo", "/tester/Molvo/Sync//"})
      emu::plantListingFolder(service.emu, folder);
    emu::plantListingFile(service.emu, "/tester/Molvo/Sync/a/../..", "x");
    emu::plantListingFile(service.emu, "/tester/Molvo", "above.txt");
    emu::plantListingFile(service.emu, "/tester/Molvo/Sync//", "empty.txt");
    emu::plantListingFolder(service.emu, "/tester/Molvo/Sync/../../etc");
    emu::plantListingFolder(service.emu, "/tester/Molvo/Sync/.");
    service.emu.account().putFile(account("ok.txt"), "fine", kTime);
    QCOMPARE(runCheck(true), QStringList{"DL R/ok.txt"});
  }

  // The account's side cannot be listed (no sync folder there, a refusal): nothing is
  // compared or changed, and the problem list says so, until a listing succeeds again.
  void unreadableRemoteRootIsAProblem() {
    seed("a.txt", "alpha");
    QSignalSpy added(BlockIndex::Instance(), &BlockIndex::added);
    QSignalSpy removed(BlockIndex::Instance(), &BlockIndex::removed);
    const int refusal = service.emu.failOn(emu::Role::FileSystem, "GET", "/mfs/{rest*}", emu::Fault::withStatus(404), 1, -1);
    for (int i = 0; i < 2; ++i) {  // said once, however many checks fail
      bool ok = true;
      QCOMPARE(runCheck(false, &ok), QStringList());
      QVERIFY(!ok);
    }
    QCOMPARE(added.size(), 1);
    const Block row = added.at(0).at(0).value<Block>();
    QVERIFY2(row.Path().endsWith("/Molvo/Sync"), qPrintable(row.Path()));
    QVERIFY2(row.Text().contains("The sync folder on your account cannot be read"), qPrintable(row.Text()));
    QVERIFY(QFile::exists(local("a.txt")));
    QCOMPARE(rows().size(), 1);
    QCOMPARE(removed.size(), 0);
    service.emu.removeFault(refusal);
    bool ok = false;
    runCheck(false, &ok);
    QVERIFY(ok);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).value<Block>().BlockID(), row.BlockID());
  }

  // A sync folder that is gone, or the empty folder an unmounted volume leaves in its place
  // (without the state file), reads as every file deleted; the check refuses to compare and the
  // problem list says why.
  void missingSyncFolderTouchesNothing_data() {
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<int>("kind");
    QTest::newRow("the folder gone") << false << int(SyncNotice::FolderMissing);
    QTest::newRow("an empty folder without its state file") << true << int(SyncNotice::FolderNotHere);
  }
  void missingSyncFolderTouchesNothing() {
    QFETCH(bool, emptied);
    QFETCH(int, kind);
    seed("a.txt", "alpha");
    QVERIFY(QDir(local()).removeRecursively());
    if (emptied) QVERIFY(QDir().mkpath(local()));
    bool ok = true;
    QCOMPARE(runCheck(false, &ok), QStringList());
    QVERIFY(!ok);
    QCOMPARE(rows().size(), 1);
    QCOMPARE(notices(SyncNotice::Kind(kind)), QStringList{local()});
    // Back with its files, the folder is checked again and the notice goes.
    QVERIFY(QDir().mkpath(local()));
    writeLocal("a.txt", "alpha");
    QVERIFY(ctx()->data()->save(ctx()->data()->syncstatefilepath()));
    QCOMPARE(runCheck(false, &ok), QStringList());
    QVERIFY(ok);
    QVERIFY(notices(SyncNotice::Kind(kind)).isEmpty());
  }

  // A folder the walk cannot read (no permission, an I/O error) is left as the database last
  // knew it on both sides: no delete, download or upload of anything below it, while the rest
  // of the sync folder goes on; the problem list names it until it can be read again.
  void unreadableFolderIsLeftAsItWas_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("no permission") << EACCES;
    QTest::newRow("an I/O error") << EIO;
    QTest::newRow("a stale network mount") << ESTALE;
  }
  void unreadableFolderIsLeftAsItWas() {
    QFETCH(int, error);
    seed("d/a.txt", "alpha");
    seed("d/e/b.txt", "bravo");
    seed("x.txt", "xray");
    writeLocal("x.txt", "xray, edited", kTime + 10);
    service.emu.account().remove(account("d/a.txt"));
    service.emu.account().putFile(account("d/new.txt"), "new there", kTime);
    static QString g_unreadable;
    static int g_error = 0;
    g_unreadable = local("d");
    g_error = error;
    setWalkHook([](const QString& folder) { return folder == g_unreadable ? g_error : 0; });
    bool ok = false;
    QCOMPARE(runCheck(true, &ok), QStringList{"UP L/x.txt"});
    QVERIFY(ok);
    QCOMPARE(notices(SyncNotice::UnreadableFolder), QStringList{local("d")});
    setWalkHook(nullptr);
    QCOMPARE(runCheck(true), (QStringList{"RDEL R/d/a.txt", "UP L/x.txt", "DL R/d/new.txt"}));
    QVERIFY(notices(SyncNotice::UnreadableFolder).isEmpty());
  }

  // A type changed locally: the synced item goes from the account before the new one is sent,
  // and nothing of the user's is set aside or given back.
  void typeChangeReachesTheAccount_data() {
    QTest::addColumn<bool>("folderBecomesFile");
    QTest::addColumn<QStringList>("plan");
    QTest::newRow("a folder replaced by a file") << true << QStringList{"LDEL L/d", "UP L/d"};
    QTest::newRow("a file replaced by a folder")
        << false << QStringList{"LDEL L/d", "UP L/d/inside.txt", "LADD L/d"};
  }
  void typeChangeReachesTheAccount() {
    QFETCH(bool, folderBecomesFile);
    QFETCH(QStringList, plan);
    if (folderBecomesFile) {
      seed("d/x.txt", "in the folder");
      QVERIFY(QDir(local("d")).removeRecursively());
      writeLocal("d", "now a file");
    } else {
      seed("d", "a file");
      QVERIFY(QFile::remove(local("d")));
      writeLocal("d/inside.txt", "now a folder");
    }
    QCOMPARE(runCheck(true), plan);
  }

  // Deletes that would empty the sync folder on one side, or most of it (more than a handful),
  // are held and asked about; let go, exactly those go ahead. Fewer, or a handful, go at once.
  void massDeletesWaitForAnAnswer_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("here");
    QTest::addColumn<bool>("held");
    QTest::newRow("all of 12 deleted here") << 12 << 12 << true << true;
    QTest::newRow("all of 12 deleted in the account") << 12 << 12 << false << true;
    QTest::newRow("8 of 12 deleted here") << 12 << 8 << true << false;
    QTest::newRow("11 of 14 deleted in the account") << 14 << 11 << false << true;
    QTest::newRow("3 of 12 deleted here") << 12 << 3 << true << false;
    QTest::newRow("all of a handful deleted here") << 6 << 6 << true << false;
  }
  void massDeletesWaitForAnAnswer() {
    QFETCH(int, files);
    QFETCH(int, deleted);
    QFETCH(bool, here);
    QFETCH(bool, held);
    for (int i = 0; i < files; ++i) seed(QStringLiteral("m/%1/f%2.txt").arg(i % 2).arg(i), QByteArray::number(i));
    for (int i = 0; i < deleted; ++i) {
      const QString rel = QStringLiteral("m/%1/f%2.txt").arg(i % 2).arg(i);
      QVERIFY(here ? QFile::remove(local(rel)) : service.emu.account().remove(account(rel)));
    }
    const SyncNotice::Kind kind = here ? SyncNotice::HeldLocalDeletes : SyncNotice::HeldRemoteDeletes;
    const QStringList plan = runCheck(true);
    const QString deletes = here ? QStringLiteral("LDEL ") : QStringLiteral("RDEL ");
    QCOMPARE(plan.filter(deletes).isEmpty(), held);
    const QList<SyncNotice> asked = m_scene->manager->notices()->of(kind);
    QCOMPARE(asked.size(), held ? 1 : 0);
    if (!held) return;
    QCOMPARE(asked.first().count, deleted);
    QCOMPARE(asked.first().total, files);
    // Let go: the same deletes run, and the notice is gone.
    m_scene->manager->notices()->approve(kind, asked.first().roots);
    QVERIFY(!runCheck(true).filter(deletes).isEmpty());
    QVERIFY(m_scene->manager->notices()->of(kind).isEmpty());
  }

  // A file only touched here (its content still the one its row vouches for) takes the
  // account's newer content, without a conflict copy.
  void touchedFileTakesTheAccountsChange() {
    seed("a.txt", "alpha");
    SyncTest::CheckScene::setTime(local("a.txt"), kTime + 100);
    service.emu.account().putFile(account("a.txt"), "alpha, edited there", kTime + 50);
    QCOMPARE(runCheck(true), QStringList{"DL R/a.txt"});
  }

  void abortsAtEachStage_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("share list") << "shares" << true;
    QTest::newRow("listing") << "listing" << true;
    QTest::newRow("own event that stops at once") << "event" << true;
    QTest::newRow("own event that winds down") << "slow event" << false;
  }
  void abortsAtEachStage() {
    QFETCH(QString, stage);
    QFETCH(bool, atOnce);
    writeLocal("n.txt", "new");
    writeLocal("m.txt", "more");
    if (stage == "shares")
      service.emu.failOn(emu::Role::FileSystem, "GET", "/rest/webrest/{rest*}", emu::Fault::stall());
    if (stage == "listing") service.emu.failOn(emu::Role::FileSystem, "GET", "/mfs/{rest*}", emu::Fault::stall());
    if (stage.contains("event")) {
      obs()->setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
      obs()->setAbortsAtOnce(stage == "event");
    }
    QPointer<MConfirmStateEvent> check = new MConfirmStateEvent(SyncTest::kUuid2);
    m_scene->native = check;
    QSignalSpy done(check.data(), &MAbstractEvent::eventCompleted);
    check->startEvent();
    if (stage.contains("event"))
      QVERIFY(QueueObserver::waitFor([&] { return obs()->held() != nullptr; }));
    else
      QVERIFY(service.emu.waitForRequests(stage == "shares" ? 1 : 2));
    QTest::qWait(50);
    QCOMPARE(check->abortEvent(), atOnce);
    if (!atOnce) {
      QVERIFY(obs()->completeHeld());
      QVERIFY(done.wait(5000));
      QCOMPARE(done.count(), 1);
      QVERIFY(!check->wasSuccess());  // an aborted check confirms nothing
    }
    QTest::qWait(50);
    QCOMPARE(done.count(), atOnce ? 0 : 1);
    delete check;
    m_scene->native = nullptr;
    // Nothing of the check outlives it.
    QTRY_COMPARE(MAbstractEvent::current_events, 0);
  }

  // An abort between the loading steps stops before anything is compared.
  void abortBetweenLoadingSteps() {
    writeLocal("n.txt", "new");
    Mftp::ModeListStreamResult listing;
    listing.folders.insert("/tester/Molvo/Sync");
    listing.folderCount = 1;
    listing.expectedFolderCount = 1;
    MConfirmStateEvent check(SyncTest::kUuid2);
    m_scene->native = &check;
    QSignalSpy done(&check, &MAbstractEvent::eventCompleted);
    check.takeStreamedListing(listing);
    QVERIFY(check.abortEvent());
    QVERIFY(done.wait(3000));
    QCOMPARE(done.count(), 1);
    QVERIFY(!check.wasSuccess());
    QVERIFY(check.plan().isEmpty());
    m_scene->native = nullptr;
  }

  // Names the service refuses are fixed on disk as the walk finds them, inside a fixed folder
  // too; plain names beside them stay as they are, and links and folder icons are not taken.
  void walkFixesRefusedNames() {
    writeLocal("plain.txt", "p");
    writeLocal("blank.txt ", "b");
    writeLocal("dir /inner.txt", "i");
    writeLocal("ok/co:lon.txt", "c");
    writeLocal("ok/Icon\r", "icon");
    QVERIFY(QFile::link(local("ok"), local("link")));
    const QStringList plan = runCheck(true);
    QVERIFY(QFile::exists(local("blank.txt")));
    QVERIFY(QFile::exists(local("dir/inner.txt")));
    QVERIFY(!QFile::exists(local("ok/co:lon.txt")));
    QVERIFY(QFile::exists(local("plain.txt")));
    QVERIFY(plan.contains("UP L/plain.txt"));
    QVERIFY(plan.contains("UP L/blank.txt"));
    QVERIFY(plan.contains("UP L/dir/inner.txt"));
    for (const QString& line : plan) {
      QVERIFY2(!line.contains("link") && !line.contains("Icon") && !line.contains(" /") && !line.contains(":"),
               qPrintable(line));
    }
  }

  // The walk of the sync folder runs off the sync thread; an abort or the end of the check
  // while it is out stops it at its next folder, and nothing of it arrives afterwards.
  void abortOrDeleteDuringTheWalk_data() {
    QTest::addColumn<bool>("deleteIt");
    QTest::newRow("abort") << false;
    QTest::newRow("delete") << true;
  }
  void abortOrDeleteDuringTheWalk() {
    QFETCH(bool, deleteIt);
    seed("a.txt", "alpha");
    writeLocal("d/e/n.txt", "new");
    static QSemaphore entered;
    static QSemaphore resume;
    entered.acquire(entered.available());
    resume.acquire(resume.available());
    setWalkHook([](const QString&) {
      entered.release();
      resume.tryAcquire(1, 30000);
      return 0;
    });
    Mftp::ModeListStreamResult listing;
    listing.folders.insert("/tester/Molvo/Sync");
    listing.expectedFolderCount = 1;
    QPointer<MConfirmStateEvent> check = new MConfirmStateEvent(SyncTest::kUuid2);
    m_scene->native = check;
    QSignalSpy done(check.data(), &MAbstractEvent::eventCompleted);
    check->takeStreamedListing(listing);
    QTRY_VERIFY_WITH_TIMEOUT(entered.available() > 0, 10000);  // the walk stands in the root
    if (deleteIt) {
      resume.release(100);
      delete check;
    } else {
      QVERIFY(check->abortEvent());
      resume.release(100);
      QVERIFY(done.wait(5000));
      QTest::qWait(50);
      QCOMPARE(done.count(), 1);
      QVERIFY(!check->wasSuccess());
      QVERIFY(check->plan().isEmpty());
      delete check;
    }
    setWalkHook(nullptr);
    m_scene->native = nullptr;
    QTRY_COMPARE(MAbstractEvent::current_events, 0);
    QCOMPARE(rows().size(), 1);  // nothing was compared or written
    QVERIFY(QFile::exists(local("d/e/n.txt")));
  }

  // The engine may drop a running check outright: what it holds goes with it, once.
  void destroyedWhileAnOwnEventRuns() {
    writeLocal("n.txt", "new");
    service.emu.account().putFile(account("r.txt"), "remote", kTime);
    obs()->setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
    auto* check = new MConfirmStateEvent(SyncTest::kUuid2);
    m_scene->native = check;
    check->startEvent();
    QVERIFY(QueueObserver::waitFor([&] { return obs()->held() != nullptr; }));
    delete check;
    m_scene->native = nullptr;
    QVERIFY(!obs()->completeHeld());  // the held event went with the check
    QTRY_COMPARE(MAbstractEvent::current_events, 0);
  }

  // The share list reaches the index only through the checked mapping, and a share's dotfile
  // makes a new folder a move only when it names an indexed share whose old place is empty now.
  void sharesAndTheirDotfiles_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QStringList>("plan");
    QTest::newRow("moved share folder") << "moved" << QStringList{"LMOVE L/team >> L/team2 dir"};
    QTest::newRow("copied share folder") << "copied" << QStringList{"LADD L/copy"};
    QTest::newRow("forged dotfile") << "forged" << QStringList{"LADD L/copy"};
  }
  void sharesAndTheirDotfiles() {
    QFETCH(QString, scene);
    QFETCH(QStringList, plan);
    auto& shares = emu::Shares::of(service.emu);
    shares.shares = {{"s1", "/tester/Molvo/Sync/team", "tester", {}}, {"s2", "/tester/Molvo/Sync/../../x", "tester", {}}};
    seed("team/t.txt", "t");
    QCOMPARE(runCheck(true), QStringList());  // indexes the listed share and writes its dotfile
    QVERIFY(ctx()->mSharedFolders->IsSharedFolder(local("team")));
    QCOMPARE(ctx()->mSharedFolders->shares().size(), 1);
    QVERIFY(!QFileInfo::exists(QFileInfo(local() + "/../../x").absoluteFilePath()));
    const QString dotfile = "/" + SharedFolderManager::dotFileName();
    QVERIFY(QFile::exists(local("team") + dotfile));
    if (scene == "moved") QVERIFY(QDir().rename(local("team"), local("team2")));
    if (scene == "copied") {
      QVERIFY(QDir().mkpath(local("copy")));
      QVERIFY(QFile::copy(local("team") + dotfile, local("copy") + dotfile));
    }
    if (scene == "forged") {
      QVERIFY(QDir().mkpath(local("copy")));
      QVERIFY(MolvoTest::writeFile(local("copy") + dotfile,
                                   QString("{\"id\":\"s9\",\"local\":\"%1\",\"remote\":\"%2\"}")
                                       .arg(local("gone"), remote("gone")).toUtf8()));
    }
    // The file inside a moved folder goes with the move; it makes no event of its own.
    QCOMPARE(runCheck(true), plan);
  }

  // Changes made through the account's change log read back as the push events the engine is
  // handed, newest last, and the check that follows brings them down.
  void changeLogRecordsReadAsPushEvents() {
    auto& log = emu::AccountChanges::of(service.emu);
    log.records.clear();
    QVERIFY(log.makeFolder(account("f")));
    QVERIFY(log.putFile(account("f/a.txt"), "alpha", kTime));
    QVERIFY(log.putFile(account("b.txt"), "beta", kTime));
    QVERIFY(log.move(account("b.txt"), account("f/b.txt")));
    QVERIFY(!log.remove(account("missing.txt")));
    QCOMPARE(log.records.size(), 4);
    const MNote::SubEventType types[] = {MNote::Folder, MNote::Upload, MNote::Upload, MNote::MoveFileEvent};
    qint64 last = 0;
    for (int i = 0; i < log.records.size(); ++i) {
      const MNote::MNotification note(log.records.at(i).frame());
      QCOMPARE(note.eventType(), MNote::PATH);
      QCOMPARE(note.eventSubType(), types[i]);
      const qint64 stamp = MolvoCommon::MUuid(note.uuid()).toTimestamp();
      QVERIFY(stamp > last);
      last = stamp;
    }
    const MNote::MNotification upload(log.records.at(1).frame());
    QCOMPARE(upload.remotePath(), remote("f/a.txt"));
    QCOMPARE(upload.checksum(), QString("2c1743a391305fbf367df8e4f069f9f9"));
    QCOMPARE(upload.filesize(), qint64(5));
    const MNote::MNotification move(log.records.at(3).frame());
    QCOMPARE(move.remotePath2(), remote("f/b.txt"));
    QCOMPARE(runCheck(true), QStringList({"RADD R/f", "DL R/f/a.txt", "DL R/f/b.txt"}));
  }

  // The check's own events run for real (all but the transfers): afterwards the folder, the
  // account and the database agree, and the next check finds nothing to do.
  void aRealRunLeavesNothingToDo() {
    seed("a.txt", "alpha");
    seed("b.txt", "beta");
    QVERIFY(QDir().mkpath(local("e")));
    QVERIFY(service.emu.account().makeFolders(account("r")));
    QVERIFY(service.emu.account().remove(account("a.txt")));
    QVERIFY(QFile::remove(local("b.txt")));
    auto* check = new MConfirmStateEvent(SyncTest::kUuid2);
    MAbstractEvent::setNative([](const MAbstractEvent* e) {
      return e->eventType() != MAbstractEvent::Upload && e->eventType() != MAbstractEvent::Download;
    });
    QVERIFY(m_scene->run(check));
    QVERIFY(check->wasSuccess());
    delete check;
    QVERIFY(!QFile::exists(local("a.txt")));
    QVERIFY(QFileInfo(local("r")).isDir());
    QVERIFY(service.emu.account().folder(account("e")));
    const emu::File* b = service.emu.account().file(account("b.txt"));
    QVERIFY(!b || b->deleted);
    bool ok = false;
    QCOMPARE(runCheck(false, &ok), QStringList());
    QVERIFY(ok);
  }

  // Own events run in order; a failed one fails the check, a failed upload batch does not: its
  // files become blocked uploads, retried later.
  void runCountsOutcomes() {
    service.emu.account().putFile(account("r.txt"), "remote", kTime);
    writeLocal("n.txt", "new");
    obs()->setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::Upload ? QueueObserver::Fail : QueueObserver::Complete;
    });
    bool ok = false;
    MConfirmStateEvent* check = nullptr;
    runCheck(false, &ok, &check);
    QVERIFY(ok);
    QCOMPARE(obs()->summary(), QStringList({"MUploadEvent " + local("n.txt"), "MDownloadEvent " + local("r.txt")}));
    // The failed batch stays the check's (its files are not active: unchanged since queued).
    bool held = false;
    for (MAbstractEvent* e : check->ownEvents()) held = held || (e->eventType() == MAbstractEvent::Upload && e->paths() == QStringList{local("n.txt")});
    QVERIFY(held);
    QList<Block> blocks;
    QVERIFY(ctx()->mDatabase->GetBlockers(&blocks));
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(blocks.first().Path(), local("n.txt"));
    delete check;

    obs()->clear();
    obs()->setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::Download ? QueueObserver::Fail : QueueObserver::Complete;
    });
    runCheck(false, &ok);
    QVERIFY(!ok);
  }

  // Every own event leaves the check's collections once it has ended, as a success or not, so
  // that neither the queue's questions nor a later pass meet it again.
  void endedEventsLeaveTheCheck_data() {
    QTest::addColumn<bool>("fail");
    QTest::newRow("completed") << false;
    QTest::newRow("failed") << true;
  }
  void endedEventsLeaveTheCheck() {
    QFETCH(bool, fail);
    auto& acc = service.emu.account();
    seed("a.txt", "alpha");
    seed("b.txt", "beta");
    seed("c.txt", "gamma");
    seed("Photo.txt", "picture");
    seed("d/x.txt", "x");
    QVERIFY(QFile::remove(local("a.txt")));
    QVERIFY(acc.remove(account("b.txt")));
    writeLocal("c.txt", "gamma, edited here");
    QVERIFY(acc.putFile(account("c.txt"), "gamma, edited there", kTime));
    QVERIFY(QFile::rename(local("Photo.txt"), local("photo.txt")));
    QVERIFY(acc.remove(account("d")));
    QVERIFY(acc.makeFolders(account("e")));
    QVERIFY(QDir().mkpath(local("f")));
    obs()->setPolicy([fail](MAbstractEvent*) { return fail ? QueueObserver::Fail : QueueObserver::Complete; });
    MConfirmStateEvent* check = nullptr;
    bool ok = false;
    runCheck(false, &ok, &check);
    QCOMPARE(ok, !fail);
    QCOMPARE(obs()->records().size(), 7);
    QCOMPARE(check->plan(), QStringList());
    QVERIFY(check->ownEvents().isEmpty());
    QVERIFY(!check->hasLocalFolderAdd(local("f")));
    QVERIFY(!check->hasRemoteFolderAdd(remote("e")));
    delete check;
  }
};

MOLVO_TEST_MAIN(TestFullCheck)
#include "tst_fullcheck.moc"
