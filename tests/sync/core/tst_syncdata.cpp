// The settings record, its state file and the checked mapping between the two trees.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "common/filesystem.h"
#include "hostiletree.h"
#include "platform/confined.h"
#include "sync/core/localfilestate.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/core/syncpaths.h"
#include "testenv.h"

using MSync::syncdata;

// Checks the sync settings record, the path helpers around it and the names of the state and
// transfer enums. The state-file tests save a record to real temporary folders, load it back from
// syncstatefilepath() and compare, also after a killed writer and with links put in the way. The
// rest feeds fixed strings to plain functions, so those cases need no set-up and can run in any
// order. Where a mapping refuses a path, the tests expect an empty string rather than an error
// value.
class TestSyncData : public QObject {
  Q_OBJECT

 private slots:
  void stateFileRoundTrip() {
    const QString dir = MolvoTest::makeTempFolder();
    syncdata d("/u/Molvo/Sync", dir, "u", "/app", "/app/sync.db");
    // Set to a real value so that the null check after loading proves the field is not stored in
    // the file.
    d.confirmed = MolvoCommon::MUuid(QUuid::createUuid());
    QVERIFY(d.save(d.syncstatefilepath()));
    auto loaded = syncdata::load(d.syncstatefilepath());
    QVERIFY(loaded.second);
    QCOMPARE(loaded.first->toJSON(), d.toJSON());
    // The confirmation id lives in memory alone: a record read from disk starts unconfirmed,
    // whatever the saving object held.
    QVERIFY(loaded.first->confirmed.isNull());
    // Indented, sorted keys, one member per line.
    const QByteArray bytes = MolvoTest::readFile(d.syncstatefilepath());
    QVERIFY(bytes.indexOf("\"appdata\"") < bytes.indexOf("\"username\""));
    QVERIFY(bytes.endsWith("}\n"));
  }

  void stateFileThatDoesNotLoad_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    // Username, remote and local must each be a non-empty text. The last row leaves out the other
    // two members and still loads, so a loader that demanded all five would fail here.
    QTest::newRow("not json") << QByteArray("{oops") << false;
    QTest::newRow("empty username") << QByteArray(R"({"username":"","remote":"/r","local":"/l"})") << false;
    QTest::newRow("empty remote") << QByteArray(R"({"username":"u","remote":"","local":"/l"})") << false;
    QTest::newRow("number for local") << QByteArray(R"({"username":"u","remote":"/r","local":5})") << false;
    QTest::newRow("no appdata nor database") << QByteArray(R"({"username":"u","remote":"/r","local":"/l"})") << true;
  }
  void stateFileThatDoesNotLoad() {
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    const QString path = MolvoTest::makeTempFolder() + "/.molvocloudsyncstate";
    QVERIFY(MolvoTest::writeFile(path, content));
    auto r = syncdata::load(path);
    QCOMPARE(r.second, loads);
    // The pointer and the flag have to agree, so a caller may test either one: a refused file
    // gives a null record, not a half-filled one.
    QCOMPARE(bool(r.first), loads);
  }

  // The state file is replaced whole: a writer killed at any moment leaves the old or the new
  // file, never a truncated one.
  void killedWriterLeavesALoadableStateFile() {
    const QString dir = MolvoTest::makeTempFolder();
    // A good file exists before the first fork, so even a child killed before its first save
    // leaves something that loads.
    syncdata first("/u/Molvo/Sync", dir, "u", "/app", "/app/a.db");
    QVERIFY(first.save(first.syncstatefilepath()));
    for (int round = 0; round < 5; ++round) {
      const pid_t child = fork();
      QVERIFY(child >= 0);
      if (child == 0) {
        for (int i = 0;; ++i) {
          // The appdata text grows from 4 to 244 characters and starts again every seven saves.
          // Old and new contents thus differ in length, and a file overwritten in place would show
          // up as cut short or with a tail left over.
          syncdata d("/u/Molvo/Sync", dir, "u", "/app" + QString(i % 7 * 40, 'x'), "/app/b.db");
          d.save(d.syncstatefilepath());
        }
      }
      // The five kills come 2, 5, 8, 11 and 14 milliseconds after the fork, to hit different
      // points of the save loop. The child's loop has no end of its own.
      usleep(2000 + round * 3000);
      kill(child, SIGKILL);
      // Reaping the child first makes sure that no write of it is still under way when the file is
      // read.
      waitpid(child, nullptr, 0);
      QVERIFY2(syncdata::load(first.syncstatefilepath()).second, "state file torn by a killed writer");
    }
  }

  // A link at the state file's name, to a file outside or to another sync folder's valid state
  // file, is neither read nor written nor removed, and says so; the next plain save works. The
  // sync folder, reached through a link itself, is still the folder the save lands in.
  void aLinkAtTheStateFileIsLeftAlone_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("a file outside") << "outside/.bashrc";
    QTest::newRow("another root's state file") << "other/.molvocloudsyncstate";
  }
  void aLinkAtTheStateFileIsLeftAlone() {
    QFETCH(QString, target);
    const QString base = MolvoTest::makeTempFolder("statelink");
    QVERIFY(MolvoTest::writeFile(base + "/outside/.bashrc", "export PATH\n"));
    // This second folder has a state file that would load by itself, so the refusal in its row has
    // to come from the link and not from bad contents.
    syncdata other("/u/Molvo/Sync", base + "/other", "u", "/app", "/app/other.db");
    QVERIFY(QDir().mkpath(other.local));
    QVERIFY(other.save(other.syncstatefilepath()));
    QVERIFY(QDir().mkpath(base + "/Sync"));
    FileSystem::add_confined_root(base + "/Sync");
    syncdata d("/u/Molvo/Sync", base + "/Sync", "u", "/app", "/app/sync.db");
    QVERIFY(MolvoTest::makeLink(base + "/" + target, d.syncstatefilepath()));
    // Both possible targets are recorded, so the comparison after the refused save notices a
    // changed, added or removed file in either place.
    const QByteArray before = MolvoTest::treeSnapshot(base + "/outside") + MolvoTest::treeSnapshot(base + "/other");

    QVERIFY(!syncdata::load(d.syncstatefilepath()).second);
    // Starts as false, so the true expected below must have been set by save().
    bool leftAlone = false;
    QVERIFY(!d.save(d.syncstatefilepath(), &leftAlone));
    QVERIFY(leftAlone);
    QCOMPARE(MolvoTest::treeSnapshot(base + "/outside") + MolvoTest::treeSnapshot(base + "/other"), before);
    // The link is still there, so the save did not replace it with a plain file either.
    QVERIFY(QFileInfo(d.syncstatefilepath()).isSymLink());

    QVERIFY(QFile::remove(d.syncstatefilepath()));
    QVERIFY(MolvoTest::makeLink(base + "/Sync", base + "/via"));
    syncdata via("/u/Molvo/Sync", base + "/via", "u", "/app", "/app/sync.db");
    // The flag still holds true from the refused save, so this call also shows that save() clears
    // it on success.
    QVERIFY(via.save(via.syncstatefilepath(), &leftAlone));
    QVERIFY(!leftAlone);
    // Loads through the real folder's path, which proves that the save made through the link
    // landed in that folder.
    QVERIFY(syncdata::load(d.syncstatefilepath()).second);
  }

  // A folder on the way to a state file below a root, swapped for a link as the save walks it:
  // nothing outside is written.
  void aSwappedWayToTheStateFileIsRefused() {
    const QString base = MolvoTest::makeTempFolder("stateway");
    QVERIFY(MolvoTest::writeFile(base + "/outside/.molvocloudsyncstate", "outside bytes"));
    QVERIFY(QDir().mkpath(base + "/root/Sync"));
    FileSystem::add_confined_root(base + "/root");
    syncdata d("/u/Molvo/Sync", base + "/root/Sync", "u", "/app", "/app/sync.db");
    // The hook is called with the name of a path step while the save walks down from the root. It
    // captures local variables by reference, so it has to be cleared before this method ends.
    Platform::setConfinedStepHook([&](const QString& name) {
      // Acts on the step named Sync, and just once: after the swap the path is a link, and a
      // second run would move the link itself away.
      if (name != "Sync" || QFileInfo(d.local).isSymLink()) return;
      QDir().rename(d.local, d.local + ".away");
      MolvoTest::makeLink(base + "/outside", d.local);
    });
    // Starts as true so that the check below shows save() setting it to false. The flag tells of a
    // link at the state file's own name; a swapped folder above it is a plain failure.
    bool leftAlone = true;
    QVERIFY(!d.save(d.syncstatefilepath(), &leftAlone));
    Platform::setConfinedStepHook({});
    QVERIFY(!leftAlone);
    QCOMPARE(MolvoTest::readFile(base + "/outside/.molvocloudsyncstate"), QByteArray("outside bytes"));
    // Shows that the hook really ran. Without this check the test could pass although no swap took
    // place.
    QVERIFY(QFileInfo(d.local).isSymLink());
  }

  void mapping_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // An empty expected value means the path is refused. The root maps to the other root, and a
    // path below it keeps its remainder: /r/a/b loses /r, and /l goes in front of /a/b.
    QTest::newRow("root") << "/r" << "/l" << "/r" << "/l";
    QTest::newRow("below") << "/r" << "/l" << "/r/a/b" << "/l/a/b";
    QTest::newRow("trailing slash kept") << "/r" << "/l" << "/r/a/" << "/l/a/";
    QTest::newRow("root with slash") << "/r/" << "/l" << "/r/a" << "/l/a";
    // Sync2 starts with the text of the root but goes on with a 2 where a slash has to follow. A
    // plain prefix test would map it to /l2/x.
    QTest::newRow("sibling sharing a prefix") << "/u/Molvo/Sync" << "/l" << "/u/Molvo/Sync2/x" << "";
    QTest::newRow("case differs") << "/u/Molvo/Sync" << "/l" << "/u/molvo/sync/x" << "";
    // Dot segments, doubled slashes and NUL characters are refused and not cleaned up, so a path
    // such as /r/../etc/passwd cannot lead out of the target root.
    QTest::newRow("dot dot") << "/r" << "/l" << "/r/../etc/passwd" << "";
    QTest::newRow("dot") << "/r" << "/l" << "/r/./a" << "";
    QTest::newRow("empty segment") << "/r" << "/l" << "/r//a" << "";
    QTest::newRow("nul") << "/r" << "/l" << QString("/r/a") + QChar(0) + "b" << "";
    QTest::newRow("shorter than root") << "/r/x" << "/l" << "/r" << "";
  }
  void mapping() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(MSync::map_between_roots(from, to, path), expected);
  }

  // The short way for a clean absolute path gives exactly what the file information gives,
  // also for the pieces of dots that Qt's own test lets through.
  void absoluteFilePathIsTheFileInformations() {
    const char* paths[] = {"/a/b",     "/a//b",   "/a/./b",     "/a/../b", "/a/b/",     "/a/b/.",  "/a/b/..",
                           "/a/b/...", "/.a/b",   "/..a/b",     "/a./b",   "/a/.../b",  "/.../a/./b", "/.../a/../b",
                           "/",        "//",      "/./",        "a/b",     "./a",       "",        "/a/\u00e4/./b"};
    for (const char* p : paths) {
      // The list holds a non-ASCII name, so the bytes have to be decoded as UTF-8 before either
      // side sees them.
      const QString path = QString::fromUtf8(p);
      // Relative and empty entries depend on the current folder, which both sides read within the
      // same comparison.
      QCOMPARE(MSync::absolute_file_path(path), QFileInfo(path).absoluteFilePath());
    }
  }

  // The root maps to /r/ with a slash while /a/b maps to /r/b without one. A path outside, such as
  // /ab, gives an empty string.
  void mfspathOfTheRootEndsWithSlash() {
    QCOMPARE(MSync::mfspath_from_local("/a", "/r", "/a/b"), QString("/r/b"));
    QCOMPARE(MSync::mfspath_from_local("/a", "/r", "/a"), QString("/r/"));
    QCOMPARE(MSync::mfspath_from_local("/a", "/r", "/ab"), QString());
  }

  void parentsAndRoots() {
    // The path itself belongs to the result and the stopping folder /x does not.
    QCOMPARE(MSync::get_all_parents("/x/y/z", "/x"), (QSet<QString>{"/x/y/z", "/x/y"}));
    // An entry below another entry is dropped: /x/a/b is already covered by /x/a.
    QCOMPARE(MSync::get_roots({"/x/a", "/x/a/b", "/x/c"}, "/x"), (QSet<QString>{"/x/a", "/x/c"}));
    const QString dir = MolvoTest::makeTempFolder();
    // The topmost missing folder is the answer, here a and not c, since the temporary folder above
    // it exists.
    QCOMPARE(MSync::get_root_that_doesnt_exist(dir + "/a/b/c"), dir + "/a");
    QCOMPARE(MSync::get_root_that_doesnt_exist(dir + "/a"), dir + "/a");
    QCOMPARE(MSync::get_root_that_doesnt_exist("/Users"), QString());
  }

  void containmentIsCaseSensitiveAndBySegment() {
    QVERIFY(MSync::path_is_within("/a/b", "/a/b"));
    QVERIFY(MSync::path_is_within("/a/b", "/a/b/c"));
    QVERIFY(!MSync::path_is_within("/a/b", "/a/bc"));
    QVERIFY(!MSync::path_is_within("/a/b", "/a/B/c"));
    // Being within includes the folder itself; being below does not.
    QVERIFY(!MSync::path_is_below("/a/b", "/a/b"));
  }

  void fileStateNames() {
    QCOMPARE(MSync::get_filestate_from_string("UpdatedFileState"), MSync::UpdatedFileState);
    QCOMPARE(MSync::get_filestate_from_string("updatedfilestate"), MSync::InvalidFileState);
    // A number outside the enum gets the invalid name, so a bad stored value still prints. States
    // 1 to 7 must survive the trip to text and back.
    QCOMPARE(MSync::get_string_from_file_state(MSync::LocalFileState(9)), QString("InvalidFileState"));
    for (int s = 1; s <= 7; ++s)
      QCOMPARE(int(MSync::get_filestate_from_string(MSync::get_string_from_file_state(MSync::LocalFileState(s)))), s);
  }

  void transferRecord() {
    using F = SyncManagerMessage::SyncFile;
    QCOMPARE(F::fromString("completed"), F::Completed);
    QCOMPARE(F::fromString(""), F::Invalid);
    // Reading takes the bare lower-case word and not the prefixed form that toString() gives, so
    // the two are not inverses.
    QCOMPARE(F::fromString("SyncFile::Added"), F::Invalid);
    QCOMPARE(F::toString(F::State(7)), QString("SyncFile::Invalid"));
    F a, b;
    a.localpath = b.localpath = "/l/x";
    a.remotepath = b.remotepath = "/r/x";
    b.size = 9;
    b.checksum = "c";
    // Equality rests on the paths: size and checksum differ here and the records still count as
    // equal.
    QVERIFY(a == b);
    F noSlash;
    noSlash.localpath = "x";
    // Without a slash there is no folder part, and the result is empty rather than the name
    // itself.
    QCOMPARE(noSlash.folderPath(), QString());
    QVERIFY(F().toString().contains("Size:\t-1"));
    QVERIFY(F().toString().contains("Revision: 0"));
    QCOMPARE(toString(SyncManagerMessage::Type(0)), QString("SyncManagerMessage::None"));
    // Numbers without a message type print as None, the same text as for 0.
    QCOMPARE(toString(SyncManagerMessage::Type(19)), QString("SyncManagerMessage::None"));
    QCOMPARE(toString(SyncManagerMessage::MoveFolder), QString("SyncManagerMessage::MoveFolder"));
  }
};

MOLVO_TEST_MAIN(TestSyncData)
#include "tst_syncdata.moc"
