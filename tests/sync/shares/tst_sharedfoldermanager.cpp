// The shared-folder manager's index against the sync database and the service's list, and
// the marks (marker file and icon) it keeps on disk.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "common/filesystem.h"
#include "hostiletree.h"
#include "sharesfixture.h"

using MSync::SharedFolder;
using MSync::SharedFolderManager;
using SharesTest::Fixture;

class TestSharedFolderManager : public QObject {
  Q_OBJECT

 private slots:
  void setSharesAddsRemovesAndUpdatesWithMarks() {
    Fixture fx;
    QSignalSpy updated(fx.manager.get(), &SharedFolderManager::SharesUpdated);
    const SharedFolder team = fx.share("s1", "Team"), docs = fx.share("s2", "Docs/Shared");
    QVERIFY(fx.manager->SetShares({team, docs}));
    for (const SharedFolder& s : {team, docs}) {
      QVERIFY(QFileInfo(s.localpath()).isDir());
      QCOMPARE(SharedFolderManager::LoadDotFile(s.localpath()).toFile(), s.toFile());
      QVERIFY(QFile::exists(s.localpath() + "/Icon\r"));
      QVERIFY(fx.context->mFolderCache->ContainsFolder(s.localpath()));
    }
    QCOMPARE(fx.db()->getShares(), (SharedFolderSet{team, docs}));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.last().first().value<SharedFolderSet>(), (SharedFolderSet{team, docs}));

    // The same list again adds and removes nothing but puts lost marks back.
    QVERIFY(QFile::remove(team.localpath() + "/.molvocloud"));
    QVERIFY(fx.manager->SetShares({team, docs}));
    QVERIFY(fx.hasMarker("Team"));
    QCOMPARE(updated.count(), 2);

    // New members reach the index, the row and the marker.
    const SharedFolder more = fx.share("s1", "Team", {"bob", "carol"});
    QVERIFY(fx.manager->SetShares({more, docs}));
    QCOMPARE(fx.manager->GetSharedFolder(team.remotepath()).members(), (QStringList{"bob", "carol"}));
    QCOMPARE(fx.db()->getShare(team.remotepath()).members(), (QStringList{"bob", "carol"}));
    QCOMPARE(fx.markerIn("Team").members(), (QStringList{"bob", "carol"}));

    // A share no longer listed loses its row, its index entry and its marks; its files stay.
    QVERIFY(MolvoTest::writeFile(docs.localpath() + "/report.txt", "r"));
    QVERIFY(fx.manager->SetShares({more}));
    QVERIFY(!fx.manager->IsSharedFolder(docs.localpath()));
    QVERIFY(!fx.hasMarker("Docs/Shared") && !fx.hasIcon("Docs/Shared"));
    QVERIFY(QFile::exists(docs.localpath() + "/report.txt"));
    QCOMPARE(fx.db()->getShares(), SharedFolderSet{more});

    // Listed under a new place (moved by someone else): the old place goes, the new one is
    // indexed, stored and marked.
    const SharedFolder elsewhere = fx.share("s1", "Moved Team", {"bob", "carol"});
    QVERIFY(fx.manager->SetShares({elsewhere}));
    QCOMPARE(fx.manager->GetSharedFolder(elsewhere.remotepath()).id(), QString("s1"));
    QCOMPARE(fx.db()->getShares(), SharedFolderSet{elsewhere});
    QCOMPARE(fx.markerIn("Moved Team").localpath(), elsewhere.localpath());
    QVERIFY(!fx.hasMarker("Team"));

    QVERIFY(fx.manager->SetShares({}));
    QCOMPARE(fx.manager->ToSet(), SharedFolderSet{});
    QVERIFY(fx.db()->getShares().isEmpty());
    QVERIFY(!fx.hasMarker("Moved Team") && !fx.hasIcon("Moved Team"));
    QCOMPARE(updated.last().first().value<SharedFolderSet>(), SharedFolderSet{});
  }

  // Share records come from the service; one that would put a folder outside the sync folder
  // (or on its root) is refused before anything is written.
  void sharesOutsideTheSyncFolderAreRefused_data() {
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    QTest::newRow("local path climbs out") << "/Sync/../escaped" << "/alice/Molvo/Sync/escaped";
    QTest::newRow("local path elsewhere") << "/elsewhere" << "/alice/Molvo/Sync/elsewhere";
    QTest::newRow("the sync root itself") << "/Sync" << "/alice/Molvo/Sync";
    QTest::newRow("remote path outside the remote root") << "/Sync/x" << "/alice/Other/x";
  }
  void sharesOutsideTheSyncFolderAreRefused() {
    QFETCH(QString, local);
    QFETCH(QString, remote);
    Fixture fx;
    const QString base = fx.folder.base;
    const SharedFolder bad("s9", base + local, remote, "alice", {});
    QVERIFY(!fx.manager->AddShare(bad));
    QVERIFY(fx.manager->SetShares({bad}));
    QCOMPARE(fx.manager->ToSet().size(), 0);
    QVERIFY(fx.db()->getShares().isEmpty());
    QVERIFY(!QFile::exists(base + "/escaped") && !QFile::exists(base + "/elsewhere"));
    QVERIFY(!QFile::exists(fx.local(".molvocloud")));
  }

  void indexKeysFollowEveryChange() {
    Fixture fx;
    QVERIFY(fx.manager->AddShare(fx.share("s1", "Team")));
    QVERIFY(fx.manager->AddShare(fx.share("s2", "Other")));
    QVERIFY(!fx.manager->AddShare(fx.share("s1", "Third")));
    QCOMPARE(fx.db()->getShares().size(), 2);

    auto& index = const_cast<SharedFolderManager::PathIndex&>(fx.manager->index());
    // A new local path for the same remote path moves all three keys with it.
    const SharedFolder moved("s1", fx.local("Moved"), fx.remote("Team"), "alice", {"bob"});
    QVERIFY(index.update(moved));
    QVERIFY(fx.manager->IsSharedFolder(fx.local("Moved")));
    QVERIFY(!fx.manager->IsSharedFolder(fx.local("Team")));
    QCOMPARE(index.getById("s1").localpath(), fx.local("Moved"));
    QCOMPARE(fx.db()->getShare(fx.remote("Team")).localpath(), fx.local("Moved"));
    // Onto another share's place, or with another share's id: refused, nothing changes.
    QVERIFY(!index.update(SharedFolder("s1", fx.local("Other"), fx.remote("Team"), "alice", {})));
    QVERIFY(!index.update(SharedFolder("s2", fx.local("Moved"), fx.remote("Team"), "alice", {})));
    QCOMPARE(fx.manager->GetSharedFolder(fx.remote("Team")).localpath(), fx.local("Moved"));
    QCOMPARE(fx.manager->GetSharedFolder(fx.local("Other")).id(), QString("s2"));
    // Letter case counts for exact keys and for paths below a share.
    QVERIFY(!fx.manager->IsSharedFolder(fx.local("moved")));
    QString shared;
    QVERIFY(fx.manager->hasSharedParentOrChild(fx.local("Moved/sub"), &shared));
    QCOMPARE(shared, fx.local("Moved"));
    QVERIFY(!fx.manager->hasSharedParentOrChild(fx.local("moved/sub"), &shared));
    QVERIFY(!fx.manager->hasSharedParentOrChild(fx.local("Moved"), &shared));
    QStringList below;
    QVERIFY(fx.manager->IsParentOfSharedFolder(fx.folder.local(), &below));
    QCOMPARE(below.size(), 2);
    below.clear();
    QVERIFY(!fx.manager->IsParentOfSharedFolder(fx.folder.local() + "/", &below));
    // Both remove forms look in both tables.
    QVERIFY(fx.manager->RemoveShareByLocalPath(fx.remote("Team")));
    QVERIFY(!fx.manager->RemoveShareByRemotePath(fx.remote("Team")));
    QCOMPARE(fx.manager->ToSet().size(), 1);
  }

  void updatingAShareRewritesItsMarker() {
    Fixture fx;
    const SharedFolder team = fx.share("s1", "Team", {"bob", "carol", "dave"});
    QVERIFY(fx.manager->AddShare(team));
    QSignalSpy updated(fx.manager.get(), &SharedFolderManager::SharesUpdated);
    QVERIFY(!fx.manager->UpdateSharedFolder(SharedFolder("s7", fx.local("Unknown"), fx.remote("Unknown"), "alice", {})));
    QVERIFY(fx.manager->UpdateSharedFolder(team));
    QCOMPARE(updated.count(), 0);
    const SharedFolder fewer = fx.share("s1", "Team", {"bob"});
    QVERIFY(fx.manager->UpdateSharedFolder(fewer));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(fx.markerIn("Team").members(), QStringList{"bob"});
    QCOMPARE(MolvoTest::readFile(fx.local("Team/.molvocloud")), fewer.toFile());

    // A marker is never created by an update.
    QVERIFY(QFile::remove(fx.local("Team/.molvocloud")));
    QVERIFY(!fx.manager->updateSharedFolderFileState(team));
    QVERIFY(!fx.hasMarker("Team"));
  }

  // The service's list writes a changed marker over in place; a shorter record leaves the
  // end of the older one behind, and the reader stops at the record's end.
  void inPlaceMarkerUpdateReadsBackTheNewRecord() {
    Fixture fx;
    const SharedFolder longer = fx.share("s1", "Team", {"bob", "carol", "dave"});
    QVERIFY(fx.manager->SetShares({longer}));
    const SharedFolder shorter = fx.share("s1", "Team", {"bob"});
    QVERIFY(fx.manager->SetShares({shorter}));
    const QByteArray bytes = MolvoTest::readFile(fx.local("Team/.molvocloud"));
    QCOMPARE(bytes.size(), longer.toFile().size());
    QVERIFY(bytes.startsWith(shorter.toFile()));
    QCOMPARE(fx.markerIn("Team").members(), QStringList{"bob"});
  }

  void markerQueries() {
    Fixture fx;
    QVERIFY(fx.manager->AddShare(fx.share("s1", "Team")));
    QVERIFY(QDir().mkpath(fx.local("Team/a/b")));
    QString holder;
    QVERIFY(SharedFolderManager::ParentHasDotFile(fx.local("Team/a/b"), &holder));
    QCOMPARE(holder, fx.local("Team"));
    QVERIFY(SharedFolderManager::ParentHasDotFile(fx.local("Team") + "/", &holder));
    QCOMPARE(holder, fx.local("Team"));
    QVERIFY(!SharedFolderManager::ParentHasDotFile(fx.local("Elsewhere/x"), &holder));
    QCOMPARE(SharedFolderManager::WasSharedFolder(fx.local("Team")), qMakePair(true, fx.local("Team")));
    QCOMPARE(SharedFolderManager::WasSharedFolder(fx.local("Team/a")), qMakePair(false, QString()));
    // A delete below a share counts as inside a vanished share only once the share is gone.
    QVERIFY(!fx.manager->DeleteEventMatchesSharedSubFolder(fx.local("Team/a")));
    QVERIFY(!fx.manager->DeleteEventMatchesSharedSubFolder(fx.local("Team")));
    QVERIFY(QDir(fx.local("Team")).removeRecursively());
    QVERIFY(fx.manager->DeleteEventMatchesSharedSubFolder(fx.local("Team/a")));
  }

  // Something planted at the marker's name is not followed: no read through a link, no write
  // to the file it points at.
  void linkAtTheMarkerNameIsRefused() {
    Fixture fx;
    const QString target = MolvoTest::makeTempFolder("target") + "/victim";
    QVERIFY(MolvoTest::writeFile(target, "precious"));
    QVERIFY(QDir().mkpath(fx.local("Team")));
    QVERIFY(QFile::link(target, fx.local("Team/.molvocloud")));
    QVERIFY(!fx.manager->AddShare(fx.share("s1", "Team")));
    QCOMPARE(MolvoTest::readFile(target), QByteArray("precious"));
    QVERIFY(!SharedFolderManager::LoadDotFile(fx.local("Team")).isValid());
  }

  void clearingMarks() {
    Fixture fx;
    QVERIFY(QDir().mkpath(fx.local("IconOnly")));
    QVERIFY(MolvoTest::writeFile(fx.local("IconOnly/Icon\r"), "i"));
    fx.manager->ClearSharedFolderDotFile(fx.local("IconOnly"));
    QVERIFY(fx.hasIcon("IconOnly"));
    QVERIFY(SharedFolderManager::DeleteDotFileAndIcon(fx.local("Neither")));
  }

  // Links planted at a share's marker and icon, to files outside the sync folder, are never
  // read, written or removed: marking the share leaves them, clearing it leaves them (and counts
  // as done, with no retries), and the outside files keep their bytes.
  void linksAtAShareMarksAreLeftAlone() {
    Fixture fx;
    FileSystem::set_sync_root(fx.folder.data->local);
    const QString outside = MolvoTest::makeTempFolder("marksoutside");
    QVERIFY(MolvoTest::writeFile(outside + "/authorized_keys", "ssh-ed25519 AAAA me\n"));
    QVERIFY(MolvoTest::writeFile(outside + "/.bashrc", "export PATH\n"));
    QVERIFY(QDir().mkpath(fx.local("Team")));
    QVERIFY(MolvoTest::makeLink(outside + "/authorized_keys", fx.local("Team/Icon\r")));
    QVERIFY(MolvoTest::makeLink(outside + "/.bashrc", fx.local("Team/.molvocloud")));
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    fx.manager->AddShare(fx.share("s1", "Team"));
    fx.manager->ClearSharedFolderDotFile(fx.local("Team"));
    fx.now += 5000;
    QMetaObject::invokeMethod(fx.manager.get(), "timeout_delayed_clear_dotfile", Qt::DirectConnection);
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    QVERIFY(QFileInfo(fx.local("Team/Icon\r")).isSymLink());
    QVERIFY(QFileInfo(fx.local("Team/.molvocloud")).isSymLink());
    // The next share is marked as usual.
    QVERIFY(fx.manager->AddShare(fx.share("s2", "Docs")));
    QVERIFY(fx.hasMarker("Docs") && fx.hasIcon("Docs"));
    FileSystem::set_sync_root(QString());
  }

  // A clear that fails is retried every 500 ms while the sync folder keeps changing, and given
  // up at the first failing retry after a quiet second.
  void failedClearsAreRetriedWhileTheFolderIsBusy() {
    Fixture fx;
    QVERIFY(fx.manager->AddShare(fx.share("s1", "Busy")));
    QVERIFY(fx.manager->AddShare(fx.share("s2", "Quiet")));
    // An icon name that is a folder with something in it cannot be deleted as a file.
    for (const QString rel : {"Busy", "Quiet"}) {
      QVERIFY(QFile::remove(fx.local(rel + "/Icon\r")));
      QVERIFY(MolvoTest::writeFile(fx.local(rel + "/Icon\r/x"), "x"));
    }
    auto retry = [&] {
      fx.now += 500;
      QMetaObject::invokeMethod(fx.manager.get(), "timeout_delayed_clear_dotfile", Qt::DirectConnection);
    };
    fx.now += 5000;  // quiet for long
    fx.manager->ClearSharedFolderDotFile(fx.local("Quiet"));
    retry();
    QVERIFY(fx.manager->IsIdle());
    retry();
    QVERIFY(fx.hasIcon("Quiet"));  // abandoned after the first retry

    fx.manager->Tick();
    QVERIFY(!fx.manager->IsIdle());
    fx.manager->ClearSharedFolderDotFile(fx.local("Busy"));
    for (int i = 0; i < 3; ++i) {
      fx.manager->Tick();
      retry();
    }
    QVERIFY(QDir(fx.local("Busy/Icon\r")).removeRecursively());
    QVERIFY(MolvoTest::writeFile(fx.local("Busy/Icon\r"), "i"));
    retry();
    QVERIFY(!fx.hasIcon("Busy") && !fx.hasMarker("Busy"));
  }
};

MOLVO_TEST_MAIN(TestSharedFolderManager)
#include "tst_sharedfoldermanager.moc"
