#include <QSignalSpy>
#include <QtTest>
#include <cerrno>
#include <thread>
#include <linux/capability.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "backup/folders/mountidentity.h"
#include "backup/scan/scanmanagerworker.h"
#include "common/errorhub.h"
#include "platform/filewatch.h"
#include "recordinguploader.h"
#include "testenv.h"
#include "machine.h"

using A = ScanManagerMessage;

namespace {

// "/" on one disk and, while `mounted`, the backup root on a disk of its own.
Platform::VolumeTable table(const QString& root, bool mounted) {
  QByteArray text = "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
  if (mounted) text += "30 20 8:17 / " + root.toUtf8() + " rw - ext4 /dev/sdb1 rw\n";
  return Platform::VolumeTable::fromMountInfo(text, QStringLiteral("/nonexistent"));
}

// Changes reach the worker only as the test tells them, unless it watches: a change the
// watcher holds keeps removals back until it is looked at.
struct Rig {
  explicit Rig(const QString& db, bool watching = false) : worker(false, db) {
    worker.setWatching(watching);
    worker.setUploader(&uploader);
    worker.setVolumeTable([this] { return table(root, mounted); });
    worker.setEmptyVolumeWait(2, 1);
  }
  Mountpoint folder(int id, const QString& path) {
    Mountpoint mp(QStringLiteral("docs"), path, Mountpoint::Backup);
    mp.id = id;
    mp.device = QStringLiteral("laptop");
    mp.identity = MountIdentity::of(path, table(root, mounted));
    return mp;
  }
  // Every removal that left, by path.
  QStringList removals() const {
    QStringList out;
    for (const auto& args : found) {
      for (const auto& f : *args.at(1).value<ScanMessageFindingList>())
        if (f->action == A::Removed) out.append(f->path);
    }
    out.sort();
    return out;
  }
  void run() {
    worker.runPending();
    QCoreApplication::processEvents();
    worker.runPending();
  }
  RecordingUploader uploader;
  ScanManagerWorker worker;
  QString root;
  bool mounted = true;
  QSignalSpy found{&worker, &ScanManagerWorker::found};
  QSignalSpy done{&worker, &ScanManagerWorker::done};
  QSignalSpy ignored{&worker, &ScanManagerWorker::requestIgnored};
  QSignalSpy warnings{&worker, &ScanManagerWorker::warning};
  // The last warning of the kind: its path and whether it is raised (not taken back).
  QPair<QString, bool> lastWarning(int kind) const {
    QPair<QString, bool> out;
    for (const auto& w : warnings)
      if (w.at(1).toInt() == kind) out = {w.at(2).toString(), w.at(3).value<Error>().type() != Error::NoError};
    return out;
  }
};

void write(const QString& path, const QByteArray& content) { QVERIFY(MolvoTest::writeFile(path, content)); }

// While it lives, this thread (and the threads it starts) is held to the files' permissions
// even as root, as any user is; false from active() where it could not be done.
class HeldToPermissions {
 public:
  HeldToPermissions() {
    if (::geteuid() != 0) return;
    if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
  }
  ~HeldToPermissions() {
    if (m_lowered) ::syscall(SYS_capset, &m_header, m_saved);
  }
  bool active() const { return ::geteuid() != 0 || m_lowered; }

 private:
  __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct m_saved[2]{};
  bool m_lowered = false;
};

// Puts the file's modification time back, as a copy that keeps times does.
bool setModified(const QString& path, const QDateTime& time) {
  QFile f(path);
  return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
}

}  // namespace

class TestScanManagerWorker : public QObject {
  Q_OBJECT

 private:
  QString m_dir;
  QString m_root;
  QString m_db;

  // A backed-up tree: two files at the root, one in a sub-folder, all uploaded.
  void backUp(Rig& rig) {
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    QCOMPARE(rig.uploader.openPaths(),
             QStringList({m_root + "/a.txt", m_root + "/b.txt", m_root + "/sub/c.txt"}));
    rig.uploader.finishAll();
    rig.run();
    rig.uploader.clear();
  }

 private slots:
  void init() {
    m_dir = MolvoTest::makeTempFolder(QStringLiteral("scan"));
    m_root = m_dir + "/root";
    m_db = m_dir + "/sm.db";
    write(m_root + "/a.txt", "a");
    write(m_root + "/b.txt", "bb");
    write(m_root + "/sub/c.txt", "ccc");
  }

  void firstScanOffersEveryFileAndSettlesItsFolders() {
    Rig rig(m_db);
    backUp(rig);
    auto* db = rig.worker.database();
    for (const auto& f : db->filesOfMountpoint(1, true)) QCOMPARE(f->state, int(A::Persisted));
    for (const auto& f : db->foldersOfMountpoint(1)) QCOMPARE(int(f->state), int(A::Persisted));
    const auto data = rig.uploader.started();
    QVERIFY(rig.removals().isEmpty());
    // An unforced rescan of a settled tree offers nothing.
    rig.worker.startScan(1, false);
    rig.run();
    QVERIFY(rig.uploader.started().isEmpty());
    QCOMPARE(rig.worker.counts().mountpoint(1).files, quint64(3));
    QCOMPARE(rig.worker.counts().mountpoint(1).bytes, qint64(6));
  }

  // A folder whose path has a row already (here one whose removal is pending) is taken over
  // with the rows below it: a tree scan offers none of them again and adds no second row.
  void folderRowTakenOverKeepsItsRows() {
    Rig rig(m_db);
    backUp(rig);
    auto* db = rig.worker.database();
    const auto sub = db->folder(m_root + "/sub");
    QVERIFY(sub->id != -1);
    const int fileId = db->GetFileFromPath(m_root + "/sub/c.txt", sub->id)->id;
    QVERIFY(fileId != -1);
    db->changeFolderState(sub->id, A::Removed);
    rig.worker.startScan(1, true);
    rig.run();
    QVERIFY(rig.uploader.started().isEmpty());
    QCOMPARE(db->filesOfMountpoint(1, true).size(), 3);
    QCOMPARE(db->folder(m_root + "/sub")->id, sub->id);
    QCOMPARE(db->GetFileFromPath(m_root + "/sub/c.txt", sub->id)->id, fileId);
    QCOMPARE(int(db->file(fileId)->state), int(A::Persisted));
  }

  // The remote path is in composed form; the local one is the name on disk, decomposed or
  // not, and size and time are the file's.
  void remotePathIsRootBelowDeviceAndName() {
    const QString decomposed = m_root + QString::fromUtf8("/cafe\u0301.txt");
    write(decomposed, "dddd");
    if (!QFileInfo::exists(decomposed)) QSKIP("file names here cannot hold that name");
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    QStringList remotes;
    for (const auto& r : rig.uploader.started()) {
      remotes.append(r->data->remotePath);
      const QFileInfo info(r->data->localPath);
      QVERIFY2(info.isFile(), qPrintable(r->data->localPath));
      QCOMPARE(r->data->size, info.size());
      QCOMPARE(r->data->modified, info.lastModified().toSecsSinceEpoch());
    }
    remotes.sort();
    QCOMPARE(remotes, QStringList({"/mfs/laptop/docs/a.txt", "/mfs/laptop/docs/b.txt",
                                   QString::fromUtf8("/mfs/laptop/docs/caf\u00e9.txt"), "/mfs/laptop/docs/sub/c.txt"}));
    QVERIFY(rig.uploader.startedPaths().contains(decomposed));
  }

  // Names as the disk has them: files below a decomposed folder, decomposed files in a composed
  // folder outside ASCII, twins differing only in normal form, quotes, backslashes, a newline
  // and a leading dash. Each is offered under its own local name and a remote name of its own
  // (composed, but a twin's decomposed form stays), and a restart offers and removes nothing.
  void everyNameFormIsOfferedUnderItsOwnName() {
    const QString nfd = QString::fromUtf8("Re\u0301sume\u0301");
    const QString nfc = QString::fromUtf8("R\u00e9sum\u00e9");
    const QStringList names{nfd + "/cv.txt", QString::fromUtf8("Caf\u00e9/") + nfd + ".txt", "twin-" + nfc, "twin-" + nfd,
                            "r\"quote.txt", "r\\slash.txt", "new\nline.txt", "-dash.txt"};
    for (const QString& n : names) write(m_root + "/" + n, n.toUtf8());
    for (const QString& n : names)
      if (!QFileInfo::exists(m_root + "/" + n)) QSKIP("file names here cannot hold every form");
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    QStringList want{m_root + "/a.txt", m_root + "/b.txt", m_root + "/sub/c.txt"};
    for (const QString& n : names) want << m_root + "/" + n;
    want.sort();
    QCOMPARE(rig.uploader.startedPaths(), want);
    QSet<QString> remotes;
    for (const auto& r : rig.uploader.started()) {
      const QString rel = r->data->localPath.mid(m_root.size() + 1);
      const QString expected = rel == "twin-" + nfd ? rel : rel.normalized(QString::NormalizationForm_C);
      QCOMPARE(r->data->remotePath, "/mfs/laptop/docs/" + expected);
      remotes.insert(r->data->remotePath);
    }
    QCOMPARE(remotes.size(), want.size());
    rig.uploader.finishAll();
    rig.run();
    for (const auto& f : rig.worker.database()->filesOfMountpoint(1, true)) QCOMPARE(f->state, int(A::Persisted));
    Rig again(m_db);
    again.root = m_root;
    again.worker.availableMountpoint(again.folder(1, m_root));
    again.run();
    QVERIFY2(again.uploader.started().isEmpty(), qPrintable(again.uploader.startedPaths().join(',')));
    QVERIFY(again.removals().isEmpty());
  }

  // The service names items in composed form: removing the decomposed twin there would remove
  // the composed one, which is still here. That removal is not sent; the composed twin's is.
  void removedTwinSendsNoRemovalOfTheOther() {
    const QString nfd = m_root + QString::fromUtf8("/twin-Re\u0301sume\u0301");
    const QString nfc = m_root + QString::fromUtf8("/twin-R\u00e9sum\u00e9");
    write(nfd, "d");
    write(nfc, "c");
    if (!QFileInfo::exists(nfd) || !QFileInfo::exists(nfc)) QSKIP("file names here cannot hold both forms");
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    rig.uploader.finishAll();
    rig.run();
    QVERIFY(QFile::remove(nfd));
    rig.worker.startFolderScan(1, m_root, true);
    rig.run();
    QVERIFY2(rig.removals().isEmpty(), qPrintable(rig.removals().join(',')));
    QCOMPARE(rig.worker.database()->GetFileFromPath(nfd)->id, -1);
    QVERIFY(QFile::remove(nfc));
    rig.worker.startFolderScan(1, m_root, true);
    rig.run();
    QCOMPARE(rig.removals(), QStringList({nfc}));
  }

  // A folder and a file whose names change only their normal form (a tool that normalizes, or
  // rows written in composed form by an earlier version) keep their rows: nothing is removed,
  // and the rows take the names on disk. The renamed file is offered once more (a rename moves
  // its change time) under the remote name it had; what lies in the folder is not.
  void nameInAnotherFormKeepsItsRow() {
    const QString nfd = QString::fromUtf8("Re\u0301sume\u0301");
    const QString nfc = QString::fromUtf8("R\u00e9sum\u00e9");
    write(m_root + "/" + nfc + "/in.txt", "i");
    write(m_root + "/sub/" + nfc + ".txt", "f");
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    QCOMPARE(rig.uploader.openCount(), 5);
    QString remote;
    for (const auto& r : rig.uploader.started())
      if (r->data->localPath == m_root + "/sub/" + nfc + ".txt") remote = r->data->remotePath;
    rig.uploader.finishAll();
    rig.run();
    rig.uploader.clear();
    QVERIFY(QDir().rename(m_root + "/" + nfc, m_root + "/" + nfd));
    QVERIFY(QFile::rename(m_root + "/sub/" + nfc + ".txt", m_root + "/sub/" + nfd + ".txt"));
    if (!QFileInfo::exists(m_root + "/" + nfd + "/in.txt")) QSKIP("file names here cannot hold that name");
    rig.worker.startScan(1, true);
    rig.run();
    QVERIFY(rig.removals().isEmpty());
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/sub/" + nfd + ".txt"}));
    QCOMPARE(rig.uploader.started().first()->data->remotePath, remote);
    rig.uploader.finishAll();
    rig.run();
    auto* db = rig.worker.database();
    QVERIFY(db->folder(m_root + "/" + nfd)->id != -1);
    QCOMPARE(db->GetFileFromPath(m_root + "/" + nfd + "/in.txt")->state, int(A::Persisted));
    QCOMPARE(db->GetFileFromPath(m_root + "/sub/" + nfd + ".txt")->state, int(A::Persisted));
  }

  // Size and modification time kept while the content changed (a copy that keeps times, or two
  // writes within one second): the change time shows it, and the file is offered again, after a
  // restart too. A chmod alone is offered as well: the pipeline's checksum then finds the
  // service holding those bytes already.
  void rewriteUnderItsOldTimeIsOffered_data() {
    QTest::addColumn<bool>("contentChanges");
    QTest::addColumn<bool>("restart");
    QTest::newRow("rewritten") << true << false;
    QTest::newRow("rewritten, across a restart") << true << true;
    QTest::newRow("chmod only") << false << false;
  }
  void rewriteUnderItsOldTimeIsOffered() {
    QFETCH(bool, contentChanges);
    QFETCH(bool, restart);
    std::unique_ptr<Rig> rig(new Rig(m_db));
    backUp(*rig);
    const QString path = m_root + "/sub/c.txt";
    const QFileInfo before(path);
    if (contentChanges) {
      write(path, "CCC");
      QVERIFY(setModified(path, before.lastModified()));
      QCOMPARE(QFileInfo(path).lastModified(), before.lastModified());
    } else {
      QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    if (restart) {
      rig.reset(new Rig(m_db));
      rig->root = m_root;
      rig->worker.availableMountpoint(rig->folder(1, m_root));
    } else {
      // An unforced scan: the folder's digest must see it too.
      rig->worker.startScan(1, false);
    }
    rig->run();
    QCOMPARE(rig->uploader.startedPaths(), QStringList({path}));
    rig->uploader.finishAll();
    rig->run();
    rig->uploader.clear();
    rig->worker.startScan(1, false);
    rig->run();
    QVERIFY(rig->uploader.started().isEmpty());
  }

  void badRemoteSegmentsUploadNothing_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("name");
    QTest::newRow("device with slash") << "a/b" << "docs";
    QTest::newRow("name dot-dot") << "laptop" << "..";
    QTest::newRow("empty name") << "laptop" << "";
  }
  void badRemoteSegmentsUploadNothing() {
    QFETCH(QString, device);
    QFETCH(QString, name);
    Rig rig(m_db);
    rig.root = m_root;
    Mountpoint mp = rig.folder(1, m_root);
    mp.device = device;
    mp.name = name;
    rig.worker.availableMountpoint(mp);
    rig.run();
    QVERIFY(rig.uploader.started().isEmpty());
    // Not offered counts as failed: the next good scan offers them.
    for (const auto& f : rig.worker.database()->filesOfMountpoint(1, true)) QCOMPARE(f->state, int(A::PersistedError));
  }

  // A backup folder emptied on the same volume (deleted and made again, or cleared) loses
  // nothing of its backup until the user chooses: "follow" sends each removal, "keep" sends
  // none and forgets the rows, so that nothing is offered or removed later either. A restart
  // while the question is open asks again.
  void emptiedRootWaitsForTheUser_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("follow") << "follow";
    QTest::newRow("keep") << "keep";
    QTest::newRow("restart, then follow") << "restart";
  }
  void emptiedRootWaitsForTheUser() {
    QFETCH(QString, answer);
    auto rig = std::make_unique<Rig>(m_db);
    backUp(*rig);
    QVERIFY(QDir(m_root).removeRecursively());
    QVERIFY(QDir().mkpath(m_root));
    rig->worker.startScan(1, false);
    rig->run();
    rig->run();
    QVERIFY(rig->removals().isEmpty());
    QVERIFY(rig->worker.removalsAsked(1));
    QCOMPARE(rig->worker.heldRemovals(1), 3);
    QCOMPARE(rig->lastWarning(A::RemovalsHeld), qMakePair(m_root, true));
    if (answer == "restart") {
      rig.reset();
      rig = std::make_unique<Rig>(m_db);
      rig->root = m_root;
      rig->worker.availableMountpoint(rig->folder(1, m_root));
      rig->run();
      QVERIFY(rig->removals().isEmpty());
      QVERIFY(rig->worker.removalsAsked(1));
      QCOMPARE(rig->lastWarning(A::RemovalsHeld), qMakePair(m_root, true));
    }
    rig->worker.answerHeldRemovals(1, answer != "keep");
    rig->run();
    QVERIFY(!rig->lastWarning(A::RemovalsHeld).second);
    QCOMPARE(rig->removals(),
             answer == "keep" ? QStringList() : QStringList({m_root + "/a.txt", m_root + "/b.txt", m_root + "/sub"}));
    if (answer != "keep") return;
    write(m_root + "/new.txt", "n");
    rig->worker.startScan(1, true);
    rig->run();
    QVERIFY(rig->removals().isEmpty());
    QCOMPARE(rig->uploader.startedPaths(), QStringList({m_root + "/new.txt"}));
  }

  // A renamed folder is a removal beside new files: the old name leaves the service only once
  // every file below the new one is up, also when the service first refuses them for want of
  // space, and across a kill before they are up.
  void renamedFolderGoesOnceTheNewNameIsUp_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("uploads succeed") << "ok";
    QTest::newRow("account full, then space") << "full";
    QTest::newRow("killed before the uploads end") << "kill";
    QTest::newRow("below a settled folder, killed") << "nested";
  }
  void renamedFolderGoesOnceTheNewNameIsUp() {
    QFETCH(QString, way);
    auto rig = std::make_unique<Rig>(m_db);
    // Nested: the renamed folder's parent is settled before the kill, and is not the root.
    const QString parent = way == "nested" ? m_root + "/deep" : m_root;
    if (way == "nested") {
      write(parent + "/sub/c.txt", "ccc");
      rig->root = m_root;
      rig->worker.availableMountpoint(rig->folder(1, m_root));
      rig->run();
      QCOMPARE(rig->uploader.openCount(), 4);
      rig->uploader.finishAll();
      rig->run();
      rig->uploader.clear();
    } else {
      backUp(*rig);
    }
    QVERIFY(QDir().rename(parent + "/sub", parent + "/renamed"));
    rig->worker.startFolderScan(1, parent, false);
    rig->run();
    rig->run();
    QCOMPARE(rig->uploader.openPaths(), QStringList({parent + "/renamed/c.txt"}));
    QVERIFY(rig->removals().isEmpty());
    if (way == "full") {
      rig->uploader.finishAll(Error(Error::CapacityError, QString()));
      rig->run();
      rig->worker.startScan(1, false);
      rig->run();
      QVERIFY(rig->removals().isEmpty());
      // Space came back: the upload-error manager has the folder looked at again.
      rig->worker.startFolderScan(1, parent + "/renamed", true);
      rig->run();
      QCOMPARE(rig->uploader.openPaths(), QStringList({parent + "/renamed/c.txt"}));
      QVERIFY(rig->removals().isEmpty());
    } else if (way == "kill" || way == "nested") {
      rig.reset();
      rig = std::make_unique<Rig>(m_db);
      rig->root = m_root;
      rig->worker.availableMountpoint(rig->folder(1, m_root));
      rig->run();
      QCOMPARE(rig->uploader.openPaths(), QStringList({parent + "/renamed/c.txt"}));
      QVERIFY(rig->removals().isEmpty());
    }
    rig->uploader.finishAll();
    rig->run();
    rig->run();
    QCOMPARE(rig->removals(), QStringList({parent + "/sub"}));
    QVERIFY(!rig->worker.removalsAsked(1));
  }

  // A root that lists nothing at first but shows its content while the scan waits is
  // scanned as it is then: nothing removed, nothing offered again.
  void rootShowingContentLateIsScannedWhole() {
    Rig rig(m_db);
    backUp(rig);
    const QString away = m_dir + "/away";
    QVERIFY(QDir().rename(m_root, away));
    QVERIFY(QDir().mkpath(m_root));
    rig.worker.setEmptyVolumeWait(50, 20);
    std::thread late([&] {
      QThread::msleep(100);
      QDir(m_root).removeRecursively();
      QDir().rename(away, m_root);
    });
    rig.worker.startScan(1, true);
    rig.run();
    late.join();
    QVERIFY(rig.removals().isEmpty());
    QVERIFY(rig.uploader.started().isEmpty());
    QCOMPARE(rig.ignored.count(), 0);
  }

  // The root's volume went away and left its empty mount folder: nothing is removed, and
  // once it is back nothing is uploaded again.
  void unmountedRootRemovesNothing_data() {
    QTest::addColumn<bool>("restart");
    QTest::newRow("running") << false;
    QTest::newRow("across a restart") << true;
  }
  void unmountedRootRemovesNothing() {
    QFETCH(bool, restart);
    std::unique_ptr<Rig> rig(new Rig(m_db));
    backUp(*rig);
    const Mountpoint mp = rig->folder(1, m_root);
    // Unmounted: the table puts the root on the parent's file system, the folder is empty.
    const QString hidden = m_dir + "/hidden";
    QVERIFY(QDir().rename(m_root, hidden));
    QVERIFY(QDir().mkpath(m_root));
    rig->mounted = false;
    if (restart) {
      rig.reset(new Rig(m_db));
      rig->root = m_root;
      rig->mounted = false;
    }
    rig->worker.availableMountpoint(mp);
    rig->worker.startScan(1, false);
    rig->worker.startFolderScan(1, m_root, true);
    rig->run();
    QVERIFY(rig->removals().isEmpty());
    QVERIFY(rig->ignored.count() >= 1);
    QVERIFY(!rig->done.isEmpty());
    QCOMPARE(rig->done.last().at(1).toInt(), int(A::ScanAborted));
    // Remounted.
    QVERIFY(QDir(m_root).removeRecursively());
    QVERIFY(QDir().rename(hidden, m_root));
    rig->mounted = true;
    rig->worker.startScan(1, true);
    rig->run();
    QVERIFY(rig->removals().isEmpty());
    QVERIFY(rig->uploader.started().isEmpty());
  }

  // A link in the root's place is never followed: neither what it points at is offered nor
  // the backed-up files reported removed.
  void rootReplacedByLinkIsNotScanned() {
    Rig rig(m_db);
    backUp(rig);
    QVERIFY(QDir().rename(m_root, m_dir + "/hidden"));
    write(m_dir + "/elsewhere/x.txt", "x");
    QVERIFY(QFile::link(m_dir + "/elsewhere", m_root));
    rig.worker.startScan(1, true);
    rig.worker.startFolderScan(1, m_root, true);
    rig.run();
    QVERIFY(rig.removals().isEmpty());
    QVERIFY(rig.uploader.started().isEmpty());
    QVERIFY(rig.ignored.count() >= 1);
  }

  // A sub-folder that cannot be listed says nothing of its entries: they are not reported
  // removed, and are still known once it can be read again.
  // A folder that cannot be read keeps its rows, and the user is told which it is until it can
  // be read again.
  void unreadableFolderKeepsItsRowsAndIsNamed() {
    Rig rig(m_db);
    backUp(rig);
    {
      HeldToPermissions held;
      if (!held.active()) QSKIP("the capabilities of root cannot be lowered here");
      QVERIFY(QFile::setPermissions(m_root + "/sub", QFileDevice::WriteOwner));
      rig.worker.startScan(1, true);
      rig.worker.startFolderScan(1, m_root + "/sub", true);
      rig.run();
      QVERIFY(QFile::setPermissions(m_root + "/sub", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QCOMPARE(rig.lastWarning(A::FolderUnreadable), qMakePair(m_root + "/sub", true));
    QVERIFY(rig.removals().isEmpty());
    rig.worker.startScan(1, true);
    rig.run();
    QVERIFY(rig.removals().isEmpty());
    QVERIFY(rig.uploader.started().isEmpty());
    QVERIFY(!rig.lastWarning(A::FolderUnreadable).second);
  }

  // A file or folder gone while its uploads are under way stops exactly those uploads.
  void goneWhileUploadingAbortsItsUploads_data() {
    QTest::addColumn<QString>("gone");
    QTest::addColumn<bool>("excluded");
    QTest::addColumn<QStringList>("stopped");
    QTest::newRow("file removed") << "a.txt" << false << QStringList({"a.txt"});
    QTest::newRow("folder removed") << "sub" << false << QStringList({"sub/c.txt"});
    QTest::newRow("file excluded") << "a.txt" << true << QStringList({"a.txt"});
    QTest::newRow("folder excluded") << "sub" << true << QStringList({"sub/c.txt"});
  }
  void goneWhileUploadingAbortsItsUploads() {
    QFETCH(QString, gone);
    QFETCH(bool, excluded);
    QFETCH(QStringList, stopped);
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    QCOMPARE(rig.uploader.openCount(), 3);
    const QString path = m_root + "/" + gone;
    if (excluded) {
      MExcluder::MExcludes ex;
      ex.insert(1, path);
      rig.worker.setExcludes(ex);
    } else {
      QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
    }
    rig.worker.startFolderScan(1, m_root, true);
    rig.run();
    QStringList aborted;
    for (int id : rig.uploader.aborted)
      for (const auto& r : rig.uploader.started())
        if (r->id == id) aborted.append(r->data->localPath.mid(m_root.size() + 1));
    QCOMPARE(aborted, stopped);
  }

  // Without a recorded identity an empty root with live rows is not taken for an emptied one.
  void emptyRootWithUnknownIdentityIsLeftAlone() {
    Rig rig(m_db);
    rig.root = m_root;
    Mountpoint mp = rig.folder(1, m_root);
    mp.identity.clear();
    rig.worker.availableMountpoint(mp);
    rig.run();
    rig.uploader.finishAll();
    rig.run();
    QVERIFY(QDir(m_root).removeRecursively());
    QVERIFY(QDir().mkpath(m_root));
    rig.worker.startScan(1, true);
    rig.run();
    QVERIFY(rig.removals().isEmpty());
    QCOMPARE(rig.ignored.count(), 1);
  }

  void killedMidUploadOffersPendingAgain() {
    const QString other = m_dir + "/other";
    QString answered;
    write(other + "/o.txt", "o");
    {
      Rig rig(m_db);
      rig.root = m_root;
      Mountpoint second = rig.folder(2, other);
      rig.worker.availableMountpoint(second);
      rig.run();
      rig.uploader.finishAll();
      rig.run();
      rig.worker.availableMountpoint(rig.folder(1, m_root));
      rig.run();
      // Only one upload answers before the "kill".
      auto first = rig.uploader.take(rig.uploader.open().firstKey());
      answered = first->data->localPath;
      emit rig.uploader.finished(first, Error());
      rig.run();
    }
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    QStringList pending({m_root + "/a.txt", m_root + "/b.txt", m_root + "/sub/c.txt"});
    pending.removeOne(answered);
    QCOMPARE(rig.uploader.startedPaths(), pending);
    auto* db = rig.worker.database();
    QCOMPARE(db->filesOfMountpoint(1, true).size(), 3);
    QCOMPARE(db->foldersOfMountpoint(1).size(), 2);
    const auto others = db->filesOfMountpoint(2, true);
    QCOMPARE(others.size(), 1);
    QCOMPARE(others.first()->state, int(A::Persisted));
    QVERIFY(rig.removals().isEmpty());
  }

  void failedUploadLeavesFolderUnsettledAndIsOfferedAgain() {
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    rig.uploader.finishAll(Error(Error::UnkownError, QStringLiteral("down")));
    rig.run();
    auto* db = rig.worker.database();
    QCOMPARE(int(db->folder(m_root + "/sub")->state), int(A::PersistedError));
    rig.uploader.clear();
    rig.worker.startScan(1, false);
    rig.run();
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/a.txt", m_root + "/b.txt", m_root + "/sub/c.txt"}));
  }

  void changeDuringUploadIsOfferedAgain() {
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    write(m_root + "/sub/c.txt", "changed while it uploaded");
    rig.uploader.finishAll();
    rig.uploader.clear();
    rig.run();
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/sub/c.txt"}));
  }

  void kindChangeReplacesTheRow_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("becomesFolder");
    QTest::newRow("folder becomes file") << "/sub" << false;
    QTest::newRow("file becomes folder") << "/a.txt" << true;
  }
  void kindChangeReplacesTheRow() {
    QFETCH(QString, path);
    QFETCH(bool, becomesFolder);
    Rig rig(m_db);
    backUp(rig);
    const QString p = m_root + path;
    if (becomesFolder) {
      QVERIFY(QFile::remove(p));
      write(p + "/inside.txt", "i");
    } else {
      QVERIFY(QDir(p).removeRecursively());
      write(p, "now a file");
    }
    rig.worker.startFolderScan(1, m_root, false);
    rig.run();
    // The old kind goes once the new one is up.
    QVERIFY(rig.removals().isEmpty());
    QCOMPARE(rig.uploader.startedPaths(), QStringList({becomesFolder ? p + "/inside.txt" : p}));
    rig.uploader.finishAll();
    rig.run();
    QCOMPARE(rig.removals(), QStringList({p}));
  }

  void sideFilesAndDefaultNamesAreNeverUploaded() {
    write(m_root + "/.molvopart-123", "x");
    write(m_root + "/sub/.molvomove-9", "x");
    write(m_root + "/db-journal", "x");
    write(m_root + "/.DS_Store", "x");
    ScanManagerWorker::setIncludeHiddenFiles(true);
    Rig rig(m_db);
    rig.root = m_root;
    rig.worker.availableMountpoint(rig.folder(1, m_root));
    rig.run();
    ScanManagerWorker::setIncludeHiddenFiles(false);
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/a.txt", m_root + "/b.txt", m_root + "/sub/c.txt"}));
  }

  void excludedFolderCancelsAndRemoves() {
    Rig rig(m_db);
    backUp(rig);
    MExcluder::MExcludes ex;
    ex.insert(1, m_root + "/sub");
    rig.worker.setExcludes(ex);
    write(m_root + "/sub/new.txt", "n");
    rig.worker.startScan(1, true);
    rig.run();
    QCOMPARE(rig.removals(), QStringList({m_root + "/sub"}));
    QVERIFY(rig.uploader.started().isEmpty());
    // A change event deep in the excluded folder uploads nothing either.
    rig.worker.startFolderScan(1, m_root + "/sub", false);
    rig.run();
    QVERIFY(rig.uploader.started().isEmpty());
  }

  void changeEventScansItsFolderOnceOldEnough() {
    Rig rig(m_db);
    qint64 now = 0;
    rig.worker.setEventDelay([&now] { return now; }, 10000);
    backUp(rig);
    write(m_root + "/sub/new.txt", "n");
    rig.worker.changed(Event(false, 1, Event::Added, m_root + "/sub/new.txt"));
    rig.run();
    QVERIFY(rig.uploader.started().isEmpty());
    now += 10001;
    rig.run();
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/sub/new.txt"}));
  }

  // Watches the kernel refused (out of inotify watches): the folder is rescanned on a timer
  // and the user told once.
  void watchLimitFallsBackToTimedRescans() {
    MOLVO_REQUIRE_FILE_EVENTS();
    Platform::FileWatchBackend::setAddWatchCall([](int fd, const char* path, uint32_t mask) {
      if (QByteArray(path).endsWith("/sub")) {
        errno = ENOSPC;
        return -1;
      }
      return ::inotify_add_watch(fd, path, mask);
    });
    Rig rig(m_db, true);
    qint64 now = 0;
    rig.worker.setEventDelay([&now] { return now; }, 0);
    QSignalSpy reported(Errorhub::get().get(), &Errorhub::new_error);
    backUp(rig);
    Platform::FileWatchBackend::setAddWatchCall({});
    QTRY_COMPARE(rig.worker.unwatchedMountpoints(), QSet<int>({1}));
    write(m_root + "/sub/late.txt", "l");
    rig.run();
    QVERIFY(rig.uploader.started().isEmpty());
    now += ScanManagerWorker::WatchFallbackIntervalMs;
    rig.run();
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/sub/late.txt"}));
    QCOMPARE(reported.count(), 1);
    QVERIFY(reported.first().at(0).value<Error>().errorString().contains("fs.inotify.max_user_watches"));
  }

  // Dropped events (queue overflow) and the root itself going and coming back: one unforced
  // look at the whole folder, which offers what changed and removes nothing of a vanished root.
  void overflowAndRootEventsRescanTheWholeFolder() {
    Rig rig(m_db);
    qint64 now = 0;
    rig.worker.setEventDelay([&now] { return now; }, 0);
    backUp(rig);
    QSignalSpy reported(Errorhub::get().get(), &Errorhub::new_error);
    write(m_root + "/sub/missed.txt", "m");
    rig.worker.changed(Event(true, 1, Event::FolderNeedsAttention, m_root));
    now += 1;
    rig.run();
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/sub/missed.txt"}));
    QVERIFY(rig.worker.unwatchedMountpoints().isEmpty());
    QCOMPARE(reported.count(), 0);
    rig.uploader.finishAll();
    rig.run();
    const QString away = m_dir + "/away";
    QVERIFY(QDir().rename(m_root, away));
    rig.ignored.clear();
    rig.worker.changed(Event(true, 1, Event::Deleted, m_root));
    now += 1;
    rig.run();
    QVERIFY(rig.removals().isEmpty());
    QCOMPARE(rig.ignored.count(), 1);
    QVERIFY(QDir().rename(away, m_root));
    rig.uploader.clear();
    rig.worker.changed(Event(true, 1, Event::Added, m_root));
    now += 1;
    rig.run();
    QVERIFY(rig.uploader.started().isEmpty());
    QVERIFY(rig.removals().isEmpty());
  }

  // The real watcher reports a new file; once old enough its folder is scanned.
  void watchedChangeIsOffered() {
    MOLVO_REQUIRE_FILE_EVENTS();
    Rig rig(m_db, true);
    qint64 now = 0;
    rig.worker.setEventDelay([&now] { return now; }, 10000);
    backUp(rig);
    QVERIFY(rig.worker.watcher());
    write(m_root + "/sub/seen.txt", "s");
    QTRY_VERIFY(!rig.worker.idle());
    now += 10001;
    rig.run();
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/sub/seen.txt"}));
  }

  void refusedFolderRemovalIsOfferedAgain() {
    Rig rig(m_db);
    backUp(rig);
    const QString hidden = m_dir + "/keep";
    QVERIFY(QDir().rename(m_root + "/sub", hidden));
    rig.worker.startScan(1, false);
    rig.run();
    QCOMPARE(rig.removals(), QStringList({m_root + "/sub"}));
    const int id = rig.found.last().at(1).value<ScanMessageFindingList>()->first()->id;
    QVERIFY(QDir().rename(hidden, m_root + "/sub"));
    rig.worker.removed(1, true, id, Error(Error::UnkownError, QStringLiteral("refused")));
    rig.run();
    rig.worker.startScan(1, false);
    rig.run();
    QCOMPARE(rig.uploader.startedPaths(), QStringList({m_root + "/sub/c.txt"}));
  }
};

MOLVO_TEST_MAIN(TestScanManagerWorker)
#include "tst_scanmanagerworker.moc"
