// Local changes on a real folder, watched with inotify, as they arrive at the event queue.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "queueobserver.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"
#include "sync/events/syncevents.h"
#include "testenv.h"
#include "machine.h"

using namespace MSync;
using MolvoTest::QueueObserver;

namespace {
bool write(const QString& path, const QByteArray& bytes) { return MolvoTest::writeFile(path, bytes); }
}  // namespace

class TestLocalChanges : public QObject {
  Q_OBJECT

  QString m_base;
  std::shared_ptr<syncdata> m_data;
  std::unique_ptr<MSyncManager> m_manager;
  std::unique_ptr<QueueObserver> m_obs;

  QString local(const QString& rel) const { return m_data->local + '/' + rel; }
  // What reached the queue, with the sync folder's path cut off.
  QStringList seen() const {
    QStringList out = m_obs->summary();
    for (QString& s : out) s.replace(m_data->local + '/', QString());
    return out;
  }
  bool settle(int count) {
    return QueueObserver::waitFor([&] { return m_obs->records().size() >= count; }, 5000);
  }

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    MSyncManager::setEventTickInterval(40);
    MSyncManager::setEventHoldInterval(150);
  }

  void init() {
    m_obs = std::make_unique<QueueObserver>();
    m_base = MolvoTest::makeTempFolder("local");
    QDir().mkpath(m_base + "/app");
    m_data = std::make_shared<syncdata>("/alice/Molvo/Sync", m_base + "/Sync", "alice", m_base + "/app", m_base + "/app/sync.db");
    QCOMPARE(SyncSetup().start(m_data).type(), Error::NoError);
    // A confirmed change, so that no check runs first.
    m_data->confirmed = MolvoCommon::MUuid("{1e0a1b00-0000-1000-8000-000000000001}");
    m_manager = std::make_unique<MSyncManager>(ConfigData{});
    QCOMPARE(m_manager->start(m_data).type(), Error::NoError);
  }

  void cleanup() {
    m_manager->stop([] {});
    m_manager.reset();
    m_obs.reset();
  }

  void fileWrittenThreeTimesIsOneUpload() {
    for (int i = 0; i < 3; ++i) QVERIFY(write(local("a.txt"), QByteArray(10 + i, 'x')));
    QVERIFY(settle(1));
    QTest::qWait(400);
    QCOMPARE(seen(), QStringList{"MUploadEvent a.txt"});
  }

  void folderTreeCopiedInIsListedDepthFirst() {
    QVERIFY(QDir().mkpath(local("tree/sub")));
    QVERIFY(write(local("tree/sub/f.txt"), "f"));
    QVERIFY(write(local("tree/g.txt"), "g"));
    QVERIFY(settle(3));
    QTest::qWait(400);
    const QStringList s = seen();
    QCOMPARE(s.value(0), QString("MLocalFolderAdded tree"));
    QVERIFY2(s.contains("MLocalFolderAdded tree/sub"), qPrintable(s.join('|')));
    QVERIFY(s.indexOf("MLocalFolderAdded tree/sub") > 0);
    // Both files went up, in one batch or two, after their folders.
    const QString all = s.join('|');
    QVERIFY2(all.contains("tree/sub/f.txt") && all.contains("tree/g.txt"), qPrintable(all));
    QCOMPARE(m_obs->count(MAbstractEvent::LocalFolderAdded), 2);
  }

  void renamesAndMovesAcrossTheRoot() {
    QVERIFY(write(local("old.txt"), "o"));
    const QString outside = m_base + "/outside";
    QVERIFY(QDir().mkpath(outside + "/in/x"));
    QVERIFY(write(outside + "/in/x/y.txt", "y"));
    QVERIFY(QDir().mkpath(local("leaving")));
    QVERIFY(settle(2));
    m_obs->clear();
    QVERIFY(QFile::rename(local("old.txt"), local("new.txt")));
    QVERIFY(QDir().rename(local("leaving"), outside + "/left"));
    QVERIFY(QDir().rename(outside + "/in", local("in")));
    QVERIFY(settle(3));
    QTest::qWait(400);
    const QStringList s = seen();
    QVERIFY2(s.contains("MMoveEvent old.txt >> new.txt"), qPrintable(s.join('|')));
    QVERIFY2(s.contains("MLocalDeleteEvent leaving"), qPrintable(s.join('|')));
    QVERIFY2(s.contains("MLocalFolderAdded in"), qPrintable(s.join('|')));
    QVERIFY2(s.contains("MLocalFolderAdded in/x"), qPrintable(s.join('|')));
  }

  void editorSaveIsOneUpload() {
    QVERIFY(write(local("doc.txt"), "v1"));
    QVERIFY(settle(1));
    m_obs->clear();
    QVERIFY(write(local("doc.txt.tmp"), "v2"));
    QVERIFY(::rename(QFile::encodeName(local("doc.txt.tmp")).constData(), QFile::encodeName(local("doc.txt")).constData()) == 0);
    QVERIFY(settle(1));
    QTest::qWait(400);
    QCOMPARE(seen(), QStringList{"MUploadEvent doc.txt"});
  }

  // The service refuses a trailing blank: the name is fixed here, the rename's own echo is
  // swallowed and the file goes up once under its fixed name.
  void trailingBlankIsFixedAndUploadedOnce() {
    QVERIFY(write(local("blank "), "b"));
    QVERIFY(settle(1));
    QTest::qWait(500);
    QCOMPARE(seen(), QStringList{"MUploadEvent blank"});
    QVERIFY(QFileInfo::exists(local("blank")));
    QVERIFY(!QFileInfo::exists(local("blank ")));
  }

  void deleteWhileItsUploadRuns() {
    m_obs->setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::Upload ? QueueObserver::Hold : QueueObserver::Complete;
    });
    QVERIFY(write(local("big.bin"), "x"));
    QVERIFY(settle(1));
    auto* upload = static_cast<MUploadEvent*>(m_obs->held());
    QVERIFY(upload);
    QVERIFY(QFile::remove(local("big.bin")));
    QVERIFY(QueueObserver::waitFor([&] { return upload->abortedPaths().contains(local("big.bin")); }, 5000));
    m_obs->completeHeld();
    QVERIFY(settle(2));
    QCOMPARE(seen().last(), QString("MLocalDeleteEvent big.bin"));
  }

  void changeDuringAConfirmIsDroppedForOneMoreConfirm() {
    m_obs->setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::ConfirmState ? QueueObserver::Hold : QueueObserver::Complete;
    });
    m_manager->confirm_sub_tree(m_data->local);
    QVERIFY(settle(1));
    QVERIFY(write(local("during.txt"), "d"));
    QVERIFY(write(local("during2.txt"), "d"));
    QVERIFY(QueueObserver::waitFor([&] { return m_manager->extraConfirm; }, 5000));
    // Every event of both writes (a write and its close each give one) passes the holding stage
    // while the confirm still runs; one released after it would rightly become an upload.
    QTest::qWait(600);
    m_obs->completeHeld();
    QVERIFY(settle(2));
    QTest::qWait(300);
    QCOMPARE(m_obs->count(MAbstractEvent::ConfirmLocalState), 1);
    QCOMPARE(m_obs->count(MAbstractEvent::Upload), 0);
  }

  // Local input the service must not see is dropped with a reason, and the client's own side
  // files of a copy in progress never become events.
  void unsafeLocalNamesAreDropped() {
    // Uploads are held, so that files joining a batch stay visible.
    m_obs->setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::Upload ? QueueObserver::Hold : QueueObserver::Complete;
    });
    QVERIFY(write(local(".molvopart-1234"), "partial"));
    // A finished copy installs its side file under the real name: only the real name counts.
    QVERIFY(write(local(".molvomove-77"), "moved in"));
    QVERIFY(::rename(QFile::encodeName(local(".molvomove-77")).constData(), QFile::encodeName(local("installed.txt")).constData()) == 0);
    QVERIFY(QFile::link(m_base + "/app", local("link")));
    const QByteArray bad = QFile::encodeName(m_data->local) + "/bad\xff\xfe.txt";
    QFile f(QString::fromLocal8Bit(bad));
    {
      FILE* raw = ::fopen(bad.constData(), "w");
      QVERIFY(raw);
      ::fclose(raw);
    }
    QVERIFY(write(local(QString(1030, 'n')), "long") || true);
    QVERIFY(write(local("fine.txt"), "ok"));
    QVERIFY(settle(1));
    QTest::qWait(500);
    // Everything that reached the queue, batches included.
    QStringList paths;
    for (const auto& r : m_obs->records())
      if (r.event) paths << r.event->paths();
      else paths << r.paths;
    for (QString& p : paths) p.replace(m_data->local + '/', QString());
    paths.sort();
    QCOMPARE(paths, (QStringList{"fine.txt", "installed.txt"}));
  }
};

MOLVO_TEST_MAIN(TestLocalChanges)
#include "tst_localchanges.moc"
