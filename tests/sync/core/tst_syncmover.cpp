// Moving the sync folder on real folders: rows, shares and blocks follow it, the state file
// names where it really is, and a move is refused when another volume lacks the space.
#include <QDir>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sync/core/msynccontext.h"
#include "sync/core/syncmover.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/block.h"
#include "sync/shares/sharedfolder.h"
#include "mountnamespace.h"
#include "syncfixture.h"

using namespace MSync;
using SyncTest::SyncFolder;

namespace {
// Adds a subfolder, a file, a share and a block to a set-up sync folder's database.
void populate(SyncFolder& f) {
  // The folder and the file are made on disk first, because the rows below are built from their
  // file information.
  QVERIFY(QDir().mkpath(f.local("docs")));
  QVERIFY(MolvoTest::writeFile(f.local("docs/a.txt"), "abc"));
  // The cast picks the constructor that takes a parent object; a bare nullptr would fit the one
  // with a shared settings pointer as well.
  MDao::MSyncDatabase db(f.data->databasepath, static_cast<QObject*>(nullptr));
  QVERIFY(db.isValid());
  MSyncFolder docs(QFileInfo(f.local("docs")), f.data, f.remote("docs"));
  // The insert has to come before databaseID() is read below: the file row refers to its folder by
  // that id.
  QVERIFY(db.insertFolder(&docs));
  MSyncFile file(QFileInfo(f.local("docs/a.txt")));
  file.setRemotePath(f.remote("docs/a.txt"));
  file.setFolderId(docs.databaseID());
  QVERIFY(db.insertFile(file, false));
  const SharedFolder share("s1", f.local("docs"), f.remote("docs"), "alice", {"bob"});
  QVERIFY(db.addShare(&share));
  Block block(BlockedUploadFile, f.local("docs/a.txt"), nullptr);
  QVERIFY(db.AddBlock(block));
  // Closed before the mover starts, so that this connection does not hold the database during the
  // move.
  db.shutdown();
}

// Looks every row up by its path under the new root, so a row that kept its old path is not found
// and fails the check.
void expectMovedRows(const QString& dbPath, const QString& newRoot) {
  MDao::MSyncDatabase db(dbPath, static_cast<QObject*>(nullptr));
  QVERIFY(db.isValid());
  QVERIFY(db.getFolderByLocalPath(newRoot).isValid());
  QVERIFY(db.getFolderByLocalPath(newRoot + "/docs").isValid());
  const MSyncFile file = db.getFileByLocalPath(newRoot + "/docs/a.txt");
  QVERIFY(file.isValid());
  // The file still points at the row of its folder, so the rewrite changed the paths without
  // breaking the link between the two.
  QCOMPARE(file.mFolderId, db.getFolderByLocalPath(newRoot + "/docs").databaseID());
  const auto shares = db.getShares();
  QCOMPARE(shares.size(), 1);
  QCOMPARE(shares.begin()->localpath(), newRoot + "/docs");
  QList<Block> blocks;
  QVERIFY(db.GetBlockers(&blocks));
  QCOMPARE(blocks.size(), 1);
  QCOMPARE(blocks[0].Path(), newRoot + "/docs/a.txt");
  db.shutdown();
}
}  // namespace

// Runs moveoperation on freshly set-up sync folders and checks what is left on disk, in the state
// file and in the database. The success cases first fill the database through populate(), then
// load the state file at the new place and follow its database path into expectMovedRows(), the
// way a later start would find its data. The refusals check that the old folder is still there.
// The kill test runs the move in a forked child and asks for one loadable state file at either
// place.
class TestSyncMover : public QObject {
  Q_OBJECT

 private slots:
  void moveIntoAnotherFolder() {
    SyncFolder f;
    QVERIFY(f.setUp());
    populate(f);
    const QString target = f.base + "/elsewhere/";
    moveoperation op(f.data->databasepath, f.local(), target);
    // The trailing slash asks for a move into the folder, so the sync folder's own name is added.
    // The destination is known before anything has been moved.
    QCOMPARE(op.destination(), f.base + "/elsewhere/Sync");
    const moveoperationresult r = op.startMoving();
    QVERIFY2(r.error.type() == Error::NoError, qPrintable(r.error.errorString()));
    QCOMPARE(r.destination, f.base + "/elsewhere/Sync");
    QVERIFY(!QFileInfo::exists(f.local()));
    QVERIFY(QFileInfo::exists(r.destination + "/docs/a.txt"));
    const auto state = syncdata::load(r.destination + "/.molvocloudsyncstate");
    QVERIFY(state.second);
    QCOMPARE(state.first->local, r.destination);
    // The database lies outside the sync folder and stays where it was; just the paths stored in
    // it change.
    QCOMPARE(state.first->databasepath, f.data->databasepath);
    expectMovedRows(state.first->databasepath, r.destination);
    // The move leaves no .save file beside the database once it has succeeded.
    QVERIFY(!QFileInfo::exists(f.data->databasepath + ".save"));
  }

  // A new name in the same parent renames in place; the record names the folder's real path.
  void renameInPlaceRecordsTheRealPath() {
    SyncFolder f;
    QVERIFY(f.setUp());
    populate(f);
    // Renamed does not exist and the target has no trailing slash, so it is taken as the new name
    // and not as a folder to move into: the result is base/Renamed, not base/Renamed/Sync.
    moveoperation op(f.data->databasepath, f.local(), f.base + "/Renamed");
    const moveoperationresult r = op.startMoving();
    QVERIFY2(r.error.type() == Error::NoError, qPrintable(r.error.errorString()));
    QCOMPARE(r.destination, f.base + "/Renamed");
    QVERIFY(QFileInfo(f.base + "/Renamed/docs/a.txt").exists());
    const auto state = syncdata::load(f.base + "/Renamed/.molvocloudsyncstate");
    QVERIFY(state.second);
    QCOMPARE(state.first->local, f.base + "/Renamed");
    expectMovedRows(state.first->databasepath, f.base + "/Renamed");
  }

  void refusals() {
    SyncFolder f;
    QVERIFY(f.setUp());
    // The target taken exists, so the folder would go to taken/Sync, and that name is occupied.
    QVERIFY(QDir().mkpath(f.base + "/taken/Sync"));
    const moveoperationresult taken = moveoperation(f.data->databasepath, f.local(), f.base + "/taken").startMoving();
    QCOMPARE(taken.error.errorString(), QString("Could not move folder"));
    QVERIFY(QFileInfo::exists(f.local()));
    // The refused move must leave the old place usable, including the state file that names it.
    QVERIFY(syncdata::load(f.data->syncstatefilepath()).second);
    // A folder cannot be moved into itself. This is reported as an invalid request, unlike the
    // occupied name above.
    const moveoperationresult inside = moveoperation(f.data->databasepath, f.local(), f.local("docs")).startMoving();
    QCOMPARE(inside.error.type(), Error::InvalidRequest);
    // A temporary database left by a failed move does not pile up beside the real one.
    QCOMPARE(QDir(f.base + "/app").entryList({"sync.db.*.db"}, QDir::Files).size(), 0);
  }

  void anotherVolumeWithoutSpaceIsRefused() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    SyncFolder f;
    QVERIFY(f.setUp());
    const QString mnt = f.base + "/small";
    QVERIFY(QDir().mkpath(mnt));
    // A tmpfs is a file system of its own, so a plain rename cannot reach it and the data would
    // have to be copied. One megabyte is the space the mover finds there.
    QVERIFY2(::mount("tmpfs", QFile::encodeName(mnt).constData(), "tmpfs", 0, "size=1m") == 0, strerror(errno));
    const moveoperationresult r = moveoperation(f.data->databasepath, f.local(), mnt).startMoving();
    ::umount(QFile::encodeName(mnt).constData());
    // The checks come after the unmount, since a failing one returns from the test and would leave
    // the volume mounted.
    QVERIFY2(r.error.errorString().startsWith("There is not enough disk space to move."), qPrintable(r.error.errorString()));
    QCOMPARE(r.error.type(), Error::InvalidRequest);
    QVERIFY(QFileInfo::exists(f.local()));
  }

  // A mover killed at any moment leaves a state file that loads, at the old place or the new.
  void killedMoverLeavesALoadableStateFile() {
    for (int round = 0; round < 4; ++round) {
      SyncFolder f;
      QVERIFY(f.setUp());
      // Fifty files of 2000 bytes give the move about 100 kB to carry.
      for (int i = 0; i < 50; ++i) QVERIFY(MolvoTest::writeFile(f.local(QString("f%1").arg(i)), QByteArray(2000, 'x')));
      const QString target = f.base + "/to/";
      const pid_t child = fork();
      QVERIFY(child >= 0);
      if (child == 0) {
        moveoperation(f.data->databasepath, f.local(), target).startMoving();
        // Leaves the child at once, without running the exit handlers and static destructors it
        // shares with the test process.
        _exit(0);
      }
      // Kills after 0.5, 4.5, 8.5 and 12.5 milliseconds, so the rounds can hit the move early,
      // late or after its end.
      usleep(500 + round * 4000);
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      const bool oldLoads = syncdata::load(f.data->syncstatefilepath()).second;
      const bool newLoads = syncdata::load(target + "Sync/.molvocloudsyncstate").second;
      // Either place will do, because the kill may come before or after the folder changed its
      // path. What must not happen is that neither file loads.
      QVERIFY2(oldLoads || newLoads, qPrintable(QString("round %1").arg(round)));
    }
  }
};

MOLVO_TEST_MAIN(TestSyncMover)
#include "tst_syncmover.moc"
