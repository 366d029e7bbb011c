#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "synctransfersfixture.h"
#include "emulator/transferlog.h"
#include "server/push/mnotification.h"
#include "sync/intake/uploadechoes.h"
#include "sync/transfers/muploadevent.h"
#include "upload/engine/uploader.h"
#include "upload/model/uploadrequest.h"

using MSync::MUploadEvent;

namespace {
// A pushed change of the sync area as the service announces it.
MNote::MNotification announced(const QString& subType, const QString& from, const QString& to = QString(),
                               const QString& md5 = QString(), int revision = 0) {
  static int n = 0;
  QJsonObject d{{"FROM", from}, {"md5", md5}, {"size", "6"}, {"revision", QString::number(revision)}};
  if (!to.isEmpty()) d.insert("TO", to);
  const QJsonObject ev{{"T", "PATH"},
                       {"ST", subType},
                       {"U", "u"},
                       {"A", "u"},
                       {"uuid", QStringLiteral("%1-fbb8-11f1-8004-010203040506").arg(0x20000000 + ++n, 8, 16)},
                       {"D", d}};
  return MNote::MNotification(QJsonDocument(QJsonObject{{"EVENT", ev}}).toJson(QJsonDocument::Compact));
}
}  // namespace

// The upload event against the emulator's upload service: what it queues, what it records
// after a result, what it blocks, and that it ends once.
class TestUploadEvent : public QObject {
  Q_OBJECT

  SyncTransfersFixture fx;

  emu::UploadService& service() { return fx.emu.state<emu::UploadService>(); }
  bool uploaded(const QString& rel) { return service().complete.contains(SyncTransfersFixture::accountPath(rel)); }

 private slots:
  void initTestCase() { QVERIFY(fx.setUpAll()); }
  void init() {
    QVERIFY(fx.startSync());
    service().allocateErrorStatus = 0;
    service().allocateErrorCause.clear();
  }
  void cleanup() { fx.stopSync(); }

  // Only what the database does not vouch for is queued: no folder, link, marker file or the
  // root; a forced batch takes known files too.
  void queueingDecisions() {
    fx.syncedFile("same.txt", "unchanged");
    fx.syncedFile("edited.txt", "before");
    fx.write(fx.local("edited.txt"), "after!");
    fx.write(fx.local("new.txt"), "new");
    QVERIFY(QDir().mkpath(fx.local("folder")));
    QVERIFY(QFile::link(fx.local("new.txt"), fx.local("link.txt")));
    fx.write(fx.local("shared/.molvocloud"), "marker");
    MUploadEvent e(fx.local("same.txt"), false);
    QCOMPARE(e.count(), 0);
    QVERIFY(e.AddToUploadEvent(fx.local("edited.txt")));
    QVERIFY(e.AddToUploadEvent(fx.local("new.txt")));
    QVERIFY(!e.AddToUploadEvent(fx.local("new.txt")));
    for (const char* rel : {"folder", "link.txt", "shared/.molvocloud"}) QVERIFY(!e.AddToUploadEvent(fx.local(rel)));
    QVERIFY(!e.AddToUploadEvent("/"));
    QVERIFY(e.isUploading("/"));
    QCOMPARE(e.count(), 2);
    QVERIFY(!e.pathIsActive(fx.local("NEW.txt")));  // found under other case, but unchanged
    MUploadEvent forced(fx.local("same.txt"), true);
    QCOMPARE(forced.count(), 1);
    QVERIFY(forced.cancelUpload(fx.local("same.txt")));
    QVERIFY(!forced.cancelUpload(fx.local("same.txt")));
    QCOMPARE(forced.count(), 0);
  }

  // A queued file edited since it was queued is active under its own name and under any
  // other case of it, ASCII or not; a cancelled one is not, and queued again it comes last.
  void activePathsUnderAnyCase() {
    fx.write(fx.local("Case.txt"), "one");
    fx.write(fx.local("\u00C4pfel.txt"), "two");
    fx.write(fx.local("plain.txt"), "three");
    MUploadEvent e(fx.local("Case.txt"), false);
    QVERIFY(e.AddToUploadEvent(fx.local("\u00C4pfel.txt")));
    QVERIFY(e.AddToUploadEvent(fx.local("plain.txt")));
    QVERIFY(!e.pathIsActive(fx.local("Case.txt")));
    fx.write(fx.local("Case.txt"), "one, longer");
    fx.write(fx.local("\u00C4pfel.txt"), "two, longer");
    for (const char* rel : {"Case.txt", "CASE.TXT", "case.txt", "\u00C4pfel.txt", "\u00E4PFEL.TXT"})
      QVERIFY2(e.pathIsActive(fx.local(QString::fromUtf8(rel))), rel);
    for (const char* rel : {"Case.tx", "Cases.txt", "Apfel.txt", "plain.txt", ""})
      QVERIFY2(!e.pathIsActive(fx.local(QString::fromUtf8(rel))), rel);
    QVERIFY(e.cancelUpload(fx.local("Case.txt")));
    QVERIFY(!e.isUploading(fx.local("Case.txt")));
    QVERIFY(!e.pathIsActive(fx.local("CASE.TXT")));
    QVERIFY(e.AddToUploadEvent(fx.local("Case.txt")));
    QCOMPARE(e.paths(), QStringList({fx.local("\u00C4pfel.txt"), fx.local("plain.txt"), fx.local("Case.txt")}));
    QCOMPARE(e.count(), 3);
  }

  // One look at a path answers what QFileInfo would: a link is seen as a link, and whether
  // anything is there and a folder is its target's answer.
  void fileStatusAnswersAsQFileInfo() {
    fx.write(fx.local("st/file.txt"), "twelve bytes");
    FileSystem::setModifiedDate(fx.local("st/file.txt"), 1500000000);
    QVERIFY(QDir().mkpath(fx.local("st/dir")));
    QVERIFY(QFile::link(fx.local("st/file.txt"), fx.local("st/tofile")));
    QVERIFY(QFile::link(fx.local("st/dir"), fx.local("st/todir")));
    QVERIFY(QFile::link(fx.local("st/none"), fx.local("st/dangling")));
    for (const char* rel : {"st/file.txt", "st/dir", "st/tofile", "st/todir", "st/dangling", "st/none"}) {
      const QString path = fx.local(rel);
      const MSync::LocalFileStat st = MSync::LocalFileStat::of(path);
      const QFileInfo info(path);
      QCOMPARE(st.exists, info.exists());
      QCOMPARE(st.isDir, info.isDir());
      QCOMPARE(st.isLink, info.isSymLink());
    }
    const MSync::LocalFileStat file = MSync::LocalFileStat::of(fx.local("st/file.txt"));
    QCOMPARE(file.size, qint64(12));
    QCOMPARE(file.modified, qint64(1500000000));
    QCOMPARE(file.created, mupl::uploaddata::creationTime(QFileInfo(fx.local("st/file.txt"))));
    QVERIFY(!MSync::LocalFileStat::of(QString()).exists);
  }

  // New and edited files go up and are recorded as synced with what was queued.
  void uploadsAndRecords() {
    fx.syncedFile("edited.txt", "before");
    fx.write(fx.local("edited.txt"), "after!");
    fx.write(fx.local("sub/new.txt"), "brand new");
    auto* e = new MUploadEvent(fx.local("edited.txt"), false);
    QVERIFY(e->AddToUploadEvent(fx.local("sub/new.txt")));
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(e->uploadedFiles(), 2);
    for (const char* rel : {"edited.txt", "sub/new.txt"}) {
      QVERIFY(uploaded(rel));
      const MSync::MSyncFile row = fx.row(rel);
      QCOMPARE(row.mLocalState, MSync::UpdatedFileState);
      QCOMPARE(row.mChecksum, SyncTransfersFixture::md5(fx.read(fx.local(rel))));
      QCOMPARE(row.mLocalSize, QFileInfo(fx.local(rel)).size());
      QCOMPARE(row.mModified, QFileInfo(fx.local(rel)).lastModified().toSecsSinceEpoch());
      QVERIFY(fx.ctx->mIgnoreList->hasBusyPath(fx.remote(rel), MSync::BusyType::Download));
    }
    const QHash<QString, qint64> cost = emu::transferlog::uploadedBytes(fx.emu);
    QCOMPARE(cost.value(SyncTransfersFixture::accountPath("sub/new.txt")), qint64(9));
    QCOMPARE(e->countResults().size(), 1);
    QCOMPARE(e->countResults().first().files, 2);
    delete e;
  }

  // A file edited after it was queued (same size, new time) is recorded with what was queued
  // and blocked, so that the edit is uploaded in its turn.
  void editAfterQueueingIsUploadedAgain() {
    fx.write(fx.local("busy.txt"), "version 1");
    FileSystem::setModifiedDate(fx.local("busy.txt"), 1500000000);
    auto* e = new MUploadEvent(fx.local("busy.txt"), false);
    fx.write(fx.local("busy.txt"), "version 2");
    FileSystem::setModifiedDate(fx.local("busy.txt"), 1500000100);
    QVERIFY(SyncTransfersFixture::run(e));
    QCOMPARE(fx.row("busy.txt").mModified, qint64(1500000000));
    QCOMPARE(MSync::BlockIndex::GetBlockType(fx.local("busy.txt")), MSync::BlockedUploadFile);
    delete e;
  }

  // Failures of the service become blocks by kind; an authentication failure blocks nothing
  // and marks the event.
  void failuresAreBlocked_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("auth");
    QTest::newRow("quota 507") << 507 << "" << int(MSync::BlockedUploadCapacity) << false;
    QTest::newRow("write lock 480") << 480 << "BREACH_LOCK" << int(MSync::BlockWriteLock) << false;
    QTest::newRow("conflict 409") << 409 << "" << int(MSync::BlockedUploadFile) << false;
    QTest::newRow("signed out 401") << 401 << "" << int(MSync::InvalidBat) << true;
  }
  void failuresAreBlocked() {
    QFETCH(int, status);
    QFETCH(QString, cause);
    QFETCH(int, block);
    QFETCH(bool, auth);
    service().allocateErrorStatus = status;
    service().allocateErrorCause = cause;
    fx.write(fx.local("refused.txt"), "refused");
    auto* e = new MUploadEvent(fx.local("refused.txt"), false);
    QVERIFY(SyncTransfersFixture::run(e, 30000));
    QVERIFY(!e->wasSuccess());
    QCOMPARE(e->failedFiles(), 1);
    QVERIFY(e->toString().contains("but 1  errors"));
    QCOMPARE(e->hasAuthenticationError(), auth);
    QCOMPARE(int(MSync::BlockIndex::GetBlockType(fx.local("refused.txt"))), block);
    QCOMPARE(fx.row("refused.txt").mLocalState, MSync::UploadingFileState);
    delete e;
  }

  // A file gone before its upload ran: a row made for this upload goes, a row of a file synced
  // before stays (its delete is the watcher's to report); neither fails the batch.
  void goneDuringUpload() {
    fx.syncedFile("old.txt", "synced once");
    fx.write(fx.local("old.txt"), "then edited");
    fx.write(fx.local("fresh.txt"), "never synced");
    auto* e = new MUploadEvent(fx.local("old.txt"), false);
    QVERIFY(e->AddToUploadEvent(fx.local("fresh.txt")));
    QVERIFY(QFile::remove(fx.local("old.txt")));
    QVERIFY(QFile::remove(fx.local("fresh.txt")));
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QVERIFY(fx.row("old.txt").isValid());
    QVERIFY(!fx.row("fresh.txt").isValid());
    QCOMPARE(MSync::BlockIndex::GetBlockType(fx.local("fresh.txt")), MSync::InvalidBat);
    delete e;
  }

  // A batch with a window hands the engine that many files at a time and the next as answers
  // come back. Broken off half-way (a restart), the files not yet up keep their rows in the
  // uploading state, so the next batch over the same paths takes exactly those and the rest
  // is not sent again.
  void aWindowAtATimeResumesAfterARestart() {
    QStringList rels;
    for (int i = 0; i < 12; ++i) {
      rels << QStringLiteral("win/f%1.txt").arg(i);
      fx.write(fx.local(rels.last()), "windowed " + QByteArray::number(i));
    }
    const auto engine = mupl::engine();
    QVERIFY(engine);
    service().holdData = true;
    auto* e = new MUploadEvent(fx.local(rels.first()), false);
    for (int i = 1; i < rels.size(); ++i) QVERIFY(e->AddToUploadEvent(fx.local(rels.at(i))));
    e->setStartWindow(3);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return service().heldAnswers.size() == 3; }));
    QTest::qWait(300);
    QCOMPARE(engine->liveCount(), 3);
    // Two answers let two more in.
    for (int i = 0; i < 2; ++i) service().heldAnswers.takeFirst()(0);
    QVERIFY(emu::Emulator::waitFor([&] { return service().heldAnswers.size() == 3 && e->uploadedFiles() == 2; }));
    QTest::qWait(300);
    QCOMPARE(engine->liveCount(), 3);
    QVERIFY(e->abortEvent());
    delete e;
    service().holdData = false;
    service().release();
    QVERIFY(emu::Emulator::waitFor([&] { return engine->liveCount() == 0; }));
    QStringList up, left;
    for (const QString& rel : rels) (fx.row(rel).mLocalState == MSync::UpdatedFileState ? up : left) << rel;
    QCOMPARE(up.size(), 2);
    for (const QString& rel : left) QCOMPARE(fx.row(rel).mLocalState, MSync::UploadingFileState);

    auto* again = new MUploadEvent(fx.local(rels.first()), false);
    for (int i = 1; i < rels.size(); ++i) again->AddToUploadEvent(fx.local(rels.at(i)));
    again->setStartWindow(3);
    QCOMPARE(again->count(), left.size());
    QVERIFY(SyncTransfersFixture::run(again));
    QVERIFY2(again->wasSuccess(), qPrintable(again->toString()));
    delete again;
    const QHash<QString, qint64> cost = emu::transferlog::uploadedBytes(fx.emu);
    for (const QString& rel : rels) {
      QVERIFY2(uploaded(rel), qPrintable(rel));
      QCOMPARE(fx.row(rel).mLocalState, MSync::UpdatedFileState);
      if (up.contains(rel)) QCOMPARE(cost.value(SyncTransfersFixture::accountPath(rel)), QFileInfo(fx.local(rel)).size());
    }
  }

  // Files the account moves while they go up: one on its way whose answer comes all the same
  // keeps a row that does not vouch for it (the move sends it again from its new place), one
  // not yet started is not sent, and a file elsewhere in the batch goes up as ever. The one
  // stopped on its way had all its bytes sent and landed at the old place: its announcement,
  // heard after its (cancelled) answer, is still known for its own, and says it came after the
  // move, so that its stray is found and the edit sent again.
  void movedInTheAccountWhileGoingUp() {
    auto echoes = std::make_shared<MSync::UploadEchoes>();
    fx.ctx->mUploadEchoes = echoes;
    fx.syncedFile("moved/a.txt", "before");
    fx.write(fx.local("moved/a.txt"), "edited");
    fx.write(fx.local("moved/b.txt"), "new one");
    fx.write(fx.local("stays.txt"), "stays");
    service().holdData = true;
    auto* e = new MUploadEvent(fx.local("moved/a.txt"), false);
    e->setStartWindow(1);
    QVERIFY(e->AddToUploadEvent(fx.local("moved/b.txt")));
    QVERIFY(e->AddToUploadEvent(fx.local("stays.txt")));
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return !service().heldAnswers.isEmpty(); }));
    MSync::UploadEchoes::Outcome o;
    QVERIFY(!echoes->take(announced("MOVE_DIR", fx.remote("moved"), fx.remote("elsewhere")), &o));
    QCOMPARE(e->stopGoneInAccount(fx.local("moved")), (QStringList{fx.local("moved/a.txt"), fx.local("moved/b.txt")}));
    service().holdData = false;
    service().release();
    QVERIFY(QTest::qWaitFor([&] { return done.count() == 1; }, 20000));
    QVERIFY(uploaded("stays.txt"));
    QVERIFY(!uploaded("moved/b.txt"));
    const MSync::MSyncFile row = fx.row("moved/a.txt");
    QVERIFY(row.mLocalState != MSync::UpdatedFileState || row.mChecksum != SyncTransfersFixture::md5("edited"));
    QCOMPARE(MSync::BlockIndex::GetBlockType(fx.local("moved/a.txt")), MSync::InvalidBat);
    QVERIFY(echoes->take(announced("NEW_UPLOAD", fx.remote("moved/a.txt"), QString(), SyncTransfersFixture::md5("edited"), 2), &o));
    QVERIFY(o.own);
    QCOMPARE(o.moveFrom, fx.remote("moved"));
    QCOMPARE(o.moveTo, fx.remote("elsewhere"));
    QTest::qWait(300);
    QCOMPARE(done.count(), 1);
    delete e;
  }

  // A cancelled file never reaches the upload engine; the sync manager's word that the storage
  // went away ends the batch once, whatever results arrive afterwards.
  void cancelledAndUnavailable() {
    fx.write(fx.local("keep.txt"), "keep");
    fx.write(fx.local("drop.txt"), "drop");
    auto* e = new MUploadEvent(fx.local("keep.txt"), false);
    QVERIFY(e->AddToUploadEvent(fx.local("drop.txt")));
    QVERIFY(e->cancelUpload(fx.local("drop.txt")));
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY(uploaded("keep.txt"));
    QVERIFY(!uploaded("drop.txt"));
    delete e;

    fx.write(fx.local("late.txt"), "late");
    service().holdData = true;
    auto* held = new MUploadEvent(fx.local("late.txt"), false);
    QSignalSpy done(held, &MSync::MAbstractEvent::eventCompleted);
    held->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return !service().heldAnswers.isEmpty(); }));
    emit fx.manager->mountpoint_unavailiable();
    QCOMPARE(done.count(), 1);
    QCOMPARE(held->error().type(), Error::NotAvailiable);
    service().holdData = false;
    service().release();
    QTest::qWait(500);
    QCOMPARE(done.count(), 1);
    delete held;
  }
};

MOLVO_TEST_MAIN(TestUploadEvent)
#include "tst_muploadevent.moc"
