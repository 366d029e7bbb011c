/*
 * Runs the file operations against real file systems and judges them by what is on disk afterwards
 * as well as by their results: conflict names, trash, renames, moves, copies, permissions, times,
 * free space and changes below confined roots. Tests across volumes use a second writable volume
 * of the machine or skip, and tests that mount something run in a private mount namespace. The
 * delete and rename switches, the sync root and the step hook are shared by the process, and
 * cleanup() resets them after each test. A test that swaps the mount table file must put it back
 * itself.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <unistd.h>

#include "common/filesystem.h"
#include "common/mutil.h"
#include "common/shellutil.h"
#include "platform/confined.h"
#include "platform/trash.h"
#include "platform/volumes.h"
#include "hostiletree.h"
#include "mountnamespace.h"
#include "testenv.h"

namespace {

// Read from the environment at each call. The trash of the home volume lies below XDG_DATA_HOME,
// so the tests look where a removal puts its items.
QString homeTrash() { return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash"; }

// The item a trash holds under `name`, with the path its info file records.
bool inTrash(const QString& trash, const QString& name, const QByteArray& originalPath) {
  // exists() follows links, so a trashed link to nothing would seem absent without the second
  // question.
  if (!QFileInfo(trash + "/files/" + name).exists() && !QFileInfo(trash + "/files/" + name).isSymLink())
    return false;
  const QByteArray info = MolvoTest::readFile(trash + "/info/" + name + ".trashinfo");
  // The path is matched together with the line breaks around it, so a longer recorded path that
  // merely starts the same does not pass. Callers hand over originalPath already percent-encoded,
  // as the info file stores it.
  return info.startsWith("[Trash Info]\n") && info.contains("\nPath=" + originalPath + "\n") &&
         info.contains("\nDeletionDate=");
}

// Keeps the permission, setuid, setgid and sticky bits and drops the file type. A failed query
// gives 0xFFFF, which no masked mode can equal, as those end at 0xFFF. It does have bits in 055,
// so a test with that mask proves something only after the path is known to exist.
quint32 modeOf(const QString& path) {
  Platform::FileStatus st;
  return Platform::statPath(path, &st) == 0 ? (st.mode & 07777) : 0xFFFF;
}

// Returns 0 where the path cannot be queried, and otherVolume() passes over such a folder.
quint64 deviceOf(const QString& path) {
  Platform::FileStatus st;
  return Platform::statPath(path, &st) == 0 ? st.device : 0;
}

// A writable folder on a file system other than the one of the temporary folder, and the top
// of that file system as the mount table gives it (empty where the table does not know it).
// With `writableTop`, only one whose top is known, writable and not "/". Empty where there is none.
struct OtherVolume {
  QString folder;
  QString top;
};
// Takes the first candidate that is a writable folder on another device than the temporary home,
// so their order is an order of preference.
OtherVolume otherVolume(bool writableTop = false) {
  const quint64 home = deviceOf(MolvoTest::homePath());
  const QStringList candidates = {QStringLiteral("/dev/shm"), QStringLiteral("/run/user/") + QString::number(::getuid()),
                                  QStringLiteral("/var/tmp"), QStringLiteral("/tmp")};
  const Platform::VolumeTable table = Platform::VolumeTable::current();
  for (const QString& candidate : candidates) {
    const QFileInfo info(candidate);
    if (!info.isDir() || !info.isWritable()) continue;
    // Mount points are real paths, so a candidate that is itself a link has to be resolved before
    // it is looked up in the table.
    const QString folder = info.canonicalFilePath();
    const quint64 device = deviceOf(folder);
    if (device == 0 || device == home) continue;
    const Platform::MountEntry* entry = table.mountFor(folder);
    // The entry counts only if its mount point is on the folder's own device. Where the volume has
    // no line of its own, the table may offer a parent mount, which is not the top of this volume.
    QString top = entry && deviceOf(entry->mountPoint) == device ? entry->mountPoint : QString();
    // The trash test needs a top in which a trash folder can be made, so an unknown or read-only
    // one moves the search on to the next candidate.
    if (writableTop && (top.isEmpty() || top == "/" || !QFileInfo(top).isWritable())) continue;
    return {folder, top};
  }
  return {};
}

QString otherVolumeFolder() { return otherVolume().folder; }

// A folder with a file system mounted on it for as long as the object lives: a tmpfs of
// `size`, or a second mount of `bindOf`. Made only inside a private mount namespace
// (MOLVO_RUN_IN_MOUNT_NAMESPACE), where a mount that fails fails the test.
class TestMount {
 public:
  // The size applies to the tmpfs only; a bind mount has the room of the volume behind it. Callers
  // must ask isMounted() before use, since a constructor cannot fail the test.
  explicit TestMount(const QString& bindOf = QString(), const QString& size = "64k")
      : m_path(MolvoTest::makeTempFolder("mnt")) {
    const QStringList args = bindOf.isEmpty()
                                 ? QStringList{"-t", "tmpfs", "-o", "size=" + size, "tmpfs", m_path}
                                 : QStringList{"--bind", bindOf, m_path};
    // execute() returns the exit code, or a negative number if the program cannot be started or
    // crashes, so a missing mount command also counts as not mounted.
    m_mounted = QProcess::execute("mount", args) == 0;
  }
  // Unmounts only what the constructor mounted. Do not copy a TestMount: the destructor of the
  // copy would take the mount away from the original.
  ~TestMount() {
    if (m_mounted) QProcess::execute("umount", {m_path});
  }
  bool isMounted() const { return m_mounted; }
  QString path() const { return m_path; }

 private:
  QString m_path;
  bool m_mounted = false;
};

}  // namespace

class TestFileSystem : public QObject {
  Q_OBJECT

 private slots:
  // Qt runs this after each test and each data row, also after a failure. A failed QVERIFY returns
  // from the test at once, so a reset at the end of the test itself would be skipped.
  void cleanup() {
    Platform::setConfinedStepHook({});
    FileSystem::toggle_delete(true);
    FileSystem::toggle_rename(true);
    FileSystem::set_sync_root(QString());
  }

  void conflictNames_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("unicode");
    QTest::newRow("first tag") << "photo.jpg"
                               << "photo(Conflicted).jpg" << false;
    QTest::newRow("first number") << "photo(Conflicted).jpg"
                                  << "photo(Conflicted 1).jpg" << false;
    QTest::newRow("next number") << "photo(Conflicted 1).jpg"
                                 << "photo(Conflicted 2).jpg" << false;
    QTest::newRow("no dot") << "README"
                            << "README(Conflicted)" << false;
    // Only a dot in the last component starts an extension. Taking the last dot of the whole path
    // would put the tag inside the folder name "b.c".
    QTest::newRow("dot in folder") << "/a/b.c/notes"
                                   << "/a/b.c/notes(Conflicted)" << false;
    QTest::newRow("two extensions") << "archive.tar.gz"
                                    << "archive.tar(Conflicted).gz" << false;
    // The only dot is the first character, so everything counts as extension and the tag goes in
    // front of it.
    QTest::newRow("dot file") << ".profile"
                              << "(Conflicted).profile" << false;
    QTest::newRow("trailing dot") << "name."
                                  << "name(Conflicted)." << false;
    // A tag in other case is recognised, counted up from 3 to 4 and rewritten in the usual
    // spelling.
    QTest::newRow("other case") << "a(conflicted 3).txt"
                                << "a(Conflicted 4).txt" << false;
    QTest::newRow("spaces in tag") << "a(Conflicted  2 ).txt"
                                   << "a(Conflicted 3).txt" << false;
    QTest::newRow("every canonical") << "a(Conflicted 1) b(Conflicted 1).txt"
                                     << "a(Conflicted 2) b(Conflicted 2).txt" << false;
    // The digits are read as a number, so 007 becomes 8 and the zeros are gone.
    QTest::newRow("leading zeros") << "x(Conflicted 007)"
                                   << "x(Conflicted 8)" << false;
    QTest::newRow("only last component") << "/d(Conflicted)/f.txt"
                                         << "/d(Conflicted)/f(Conflicted).txt" << false;
    // Does not fit a 32-bit int, so the count starts again at 1 and a warning is logged.
    QTest::newRow("number too big") << "x(Conflicted 99999999999).txt"
                                    << "x(Conflicted 1).txt" << false;
    // This number does fit, but one more would overflow, so it is handled like one that is too
    // big.
    QTest::newRow("largest number") << "x(Conflicted 2147483647)"
                                    << "x(Conflicted 1)" << false;
    // The rows from here on use the other function, whose tag has spaces inside the brackets.
    QTest::newRow("unicode first") << "photo.jpg"
                                   << "photo( Unicode Conflict ).jpg" << true;
    QTest::newRow("unicode 1") << "photo( Unicode Conflict ).jpg"
                               << "photo( Unicode Conflict 1 ).jpg" << true;
    QTest::newRow("unicode 2") << "photo( Unicode Conflict 1 ).jpg"
                               << "photo( Unicode Conflict 2 ).jpg" << true;
    QTest::newRow("unicode no dot") << "/x/notes"
                                    << "/x/notes( Unicode Conflict )" << true;
    QTest::newRow("unicode other case") << "p( unicode conflict 4 )"
                                        << "p( Unicode Conflict 5 )" << true;
  }
  void conflictNames() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, unicode);
    // Only these two inputs log a warning. The announced message must really arrive, or the test
    // fails, so this also checks the text, which names the last component of the path.
    if (input.contains("99999999999") || input.contains("2147483647"))
      QTest::ignoreMessage(QtWarningMsg, qPrintable("Invalid N in (Conflicted N) [" +
                                                    input.mid(input.lastIndexOf('/') + 1) + "]"));
    const QString result =
        unicode ? FileSystem::next_unicode_conflict_path(input) : FileSystem::next_conflicted_path(input);
    QCOMPARE(result, expected);
    // A result equal to its input would keep a caller that steps until a name is free in an
    // endless loop.
    QVERIFY(result != input);
  }

  void conflictProbeFindsAFreeName() {
    // What the callers do: step until nothing is in the way.
    const QString dir = MolvoTest::makeTempFolder("probe");
    QVERIFY(MolvoTest::writeFile(dir + "/a.txt", "1"));
    QVERIFY(MolvoTest::writeFile(dir + "/a(Conflicted).txt", "2"));
    QVERIFY(MolvoTest::writeFile(dir + "/a(Conflicted 1).txt", "3"));
    // Steps over "a.txt", "a(Conflicted).txt" and "a(Conflicted 1).txt", which all exist, and
    // stops at number 2.
    QString candidate = dir + "/a.txt";
    while (FileSystem::exists(candidate)) candidate = FileSystem::next_conflicted_path(candidate);
    QCOMPARE(candidate, dir + "/a(Conflicted 2).txt");
  }

  void removeToTrash() {
    const QString dir = MolvoTest::makeTempFolder("rm");
    QVERIFY(MolvoTest::writeFile(dir + "/doc one.txt", "keep me"));
    QVERIFY(MolvoTest::writeFile(dir + "/folder/inner.txt", "inner"));
    // cleanup() does not empty the home trash, so a name looked up there must not be used by
    // another test: the later item would be stored under a name with a number added.
    QVERIFY(FileSystem::remove(dir + "/doc one.txt", false));
    QVERIFY(FileSystem::remove(dir + "/folder", false));
    QVERIFY(!QFileInfo::exists(dir + "/doc one.txt"));
    QVERIFY(!QFileInfo::exists(dir + "/folder"));
    // The info file holds the path percent-encoded with its slashes kept, so "doc one.txt" is
    // recorded as "doc%20one.txt", while the item itself keeps its plain name in the trash.
    const QByteArray encoded = QUrl::toPercentEncoding(dir, "/");
    QVERIFY(inTrash(homeTrash(), "doc one.txt", encoded + "/doc%20one.txt"));
    QVERIFY(inTrash(homeTrash(), "folder", encoded + "/folder"));
    QCOMPARE(MolvoTest::readFile(homeTrash() + "/files/doc one.txt"), QByteArray("keep me"));
    QCOMPARE(MolvoTest::readFile(homeTrash() + "/files/folder/inner.txt"), QByteArray("inner"));

    // A name as long as the system allows still fits beside its info file.
    const QString longName = QString(240, QChar(0x00e9)).left(120) + QString(8, 'x') + ".txt";
    // The name takes 252 bytes in UTF-8: 120 letters of two bytes, eight "x" and ".txt". With
    // ".trashinfo" added it would have 262, more than the 255 bytes that common Linux file systems
    // allow.
    QVERIFY(MolvoTest::writeFile(dir + "/" + longName, "long"));
    QVERIFY(FileSystem::remove(dir + "/" + longName, false));
    QVERIFY(!QFileInfo::exists(dir + "/" + longName));
    // The item may be held under another name than its own, so it is found by its first letter.
    // The info file must still record the full original name.
    const QStringList held = QDir(homeTrash() + "/files").entryList({"\u00e9*"}, QDir::Files);
    QCOMPARE(held.size(), 1);
    QCOMPARE(MolvoTest::readFile(homeTrash() + "/files/" + held[0]), QByteArray("long"));
    QVERIFY(inTrash(homeTrash(), held[0], encoded + "/" + QUrl::toPercentEncoding(longName)));

    // A second item of the same name gets a name of its own in the trash.
    QVERIFY(MolvoTest::writeFile(dir + "/doc one.txt", "second"));
    QVERIFY(FileSystem::remove(dir + "/doc one.txt", false));
    QVERIFY(inTrash(homeTrash(), "doc one.txt.2", encoded + "/doc%20one.txt"));
    QCOMPARE(MolvoTest::readFile(homeTrash() + "/files/doc one.txt"), QByteArray("keep me"));
  }

  void removeSpecialCases() {
    const QString dir = MolvoTest::makeTempFolder("rm2");
    // Nothing there: done, and nothing logged.
    QVERIFY(FileSystem::remove(dir + "/missing", false));
    // Permanent removal of a file and an empty folder; a folder with content still goes to the trash.
    QVERIFY(MolvoTest::writeFile(dir + "/db.sqlite", "x"));
    QVERIFY(QDir().mkpath(dir + "/empty"));
    QVERIFY(MolvoTest::writeFile(dir + "/full/file", "y"));
    QVERIFY(FileSystem::remove(dir + "/db.sqlite", true));
    QVERIFY(FileSystem::remove(dir + "/empty", true));
    // The items are gone from their folder either way, so only their absence from the trash shows
    // that the removal was permanent.
    QVERIFY(!QFileInfo::exists(homeTrash() + "/files/db.sqlite"));
    QVERIFY(!QFileInfo::exists(homeTrash() + "/files/empty"));
    QVERIFY(FileSystem::remove(dir + "/full", true));
    QVERIFY(!QFileInfo::exists(dir + "/full"));
    QCOMPARE(MolvoTest::readFile(homeTrash() + "/files/full/file"), QByteArray("y"));
    // A link to nothing is removed, not reported as absent; the trash keeps the link itself.
    QVERIFY(QFile::link(dir + "/gone", dir + "/dangling"));
    QVERIFY(QFile::link(dir + "/gone", dir + "/dangling2"));
    QVERIFY(FileSystem::remove(dir + "/dangling", true));
    QVERIFY(FileSystem::remove(dir + "/dangling2", false));
    // A plain question for existence would say no for a link to nothing even if the link were
    // still there.
    QVERIFY(!QFileInfo(dir + "/dangling").isSymLink() && !QFileInfo(dir + "/dangling2").isSymLink());
    QVERIFY(QFileInfo(homeTrash() + "/files/dangling2").isSymLink());

    FileSystem::toggle_delete(false);
    QVERIFY(MolvoTest::writeFile(dir + "/kept", "z"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable("will not delete : " + dir + "/kept"));
    QVERIFY(!FileSystem::remove(dir + "/kept", true));
    // With deletion switched off even a missing path gives false and a warning, whereas the same
    // call at the start of this test succeeded.
    QTest::ignoreMessage(QtWarningMsg, qPrintable("will not delete : " + dir + "/missing"));
    QVERIFY(!FileSystem::remove(dir + "/missing", false));
    QVERIFY(QFileInfo::exists(dir + "/kept"));
  }

  void removeOnAnotherVolumeUsesThatVolumesTrash() {
    // The trash goes to the top of the folder's file system, which need not be the folder.
    const OtherVolume volume = otherVolume(true);
    if (volume.folder.isEmpty()) QSKIP("no second file system with a writable top here");
    const QString other = volume.top;
    QTemporaryDir dir(volume.folder + "/molvo-rm-XXXXXX");
    QVERIFY(dir.isValid());
    // A name of its own: that trash outlives this test's home folder.
    const QString name = "far-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".txt";
    QVERIFY(MolvoTest::writeFile(dir.path() + "/" + name, "far"));
    const QString trash = Platform::trashFolderFor(dir.path() + "/" + name);
    // The trash at the top of a volume is named either ".Trash" with a folder per user inside or
    // ".Trash-" with the user's number. This prefix covers both.
    QVERIFY(trash.startsWith(other + "/.Trash"));
    // Where the mount table has no line for the volume (a chroot), the file system shows its top.
    const QString procOnly = MolvoTest::makeTempFolder("mi") + "/mountinfo";
    QVERIFY(MolvoTest::writeFile(procOnly, "22 28 0:21 / /proc rw,relatime - proc proc rw\n"));
    // The table now lists /proc alone, so no line covers the folder. The real table is put back
    // before anything is compared, because a failed comparison returns at once and cleanup() does
    // not restore it.
    Platform::VolumeTable::setMountInfoFile(procOnly);
    const QString withoutEntry = Platform::trashFolderFor(dir.path() + "/" + name);
    Platform::VolumeTable::setMountInfoFile(QString());
    QCOMPARE(withoutEntry, trash);
    QVERIFY(FileSystem::remove(dir.path() + "/" + name, false));
    // Recorded relative to the volume's top.
    const QString relative = dir.path().mid(other.size() + 1) + "/" + name;
    QVERIFY(inTrash(trash, name, QUrl::toPercentEncoding(relative, "/")));
    QCOMPARE(MolvoTest::readFile(trash + "/files/" + name), QByteArray("far"));
    // This trash is outside the temporary home, so the test tidies up by hand. It also frees the
    // name: the removal through the link below expects the item under the same name, without a
    // number added.
    QFile::remove(trash + "/files/" + name);
    QFile::remove(trash + "/info/" + name + ".trashinfo");

    // Reached through a link from the home folder: the recorded place is still the real one.
    const QString link = MolvoTest::makeTempFolder("lnk") + "/far";
    QVERIFY(QFile::link(dir.path(), link));
    QVERIFY(MolvoTest::writeFile(dir.path() + "/" + name, "via link"));
    QVERIFY(FileSystem::remove(link + "/" + name, false));
    QVERIFY(inTrash(trash, name, QUrl::toPercentEncoding(relative, "/")));
    QFile::remove(trash + "/files/" + name);
    QFile::remove(trash + "/info/" + name + ".trashinfo");
  }

  void removeInASecondMountOfTheHomeVolume() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    const QString real = MolvoTest::makeTempFolder("real");
    // The same folder now shows at two places on one device. Linux refuses a rename between two
    // mounts even of one file system, so the item cannot simply be renamed into the home trash and
    // goes to a trash at the top of this mount.
    TestMount bind(real);
    QVERIFY2(bind.isMounted(), "the bind mount failed");
    QVERIFY(MolvoTest::writeFile(bind.path() + "/doc.txt", "bound"));
    QVERIFY(FileSystem::remove(bind.path() + "/doc.txt", false));
    QVERIFY(!QFileInfo::exists(real + "/doc.txt"));
    // The name of the trash starts with a dot, so it is listed only with QDir::Hidden.
    const QStringList trashes = QDir(bind.path()).entryList({".Trash-*"}, QDir::Dirs | QDir::Hidden);
    QCOMPARE(trashes.size(), 1);
    const QString trash = bind.path() + "/" + trashes[0];
    QCOMPARE(MolvoTest::readFile(trash + "/files/doc.txt"), QByteArray("bound"));
    // The mount is the top here, so the recorded relative path is the bare file name.
    QVERIFY(inTrash(trash, "doc.txt", "doc.txt"));
  }

  void renameSwitch() {
    const QString dir = MolvoTest::makeTempFolder("sw");
    QVERIFY(MolvoTest::writeFile(dir + "/x.molvoclouddownload", "d"));
    QVERIFY(MolvoTest::writeFile(dir + "/x.txt", "t"));
    QVERIFY(QDir().mkpath(dir + "/f"));
    FileSystem::toggle_rename(false);
    // The switch does not hold back a source with this download suffix. The three calls after it
    // show that other files, folders and moves are refused.
    QVERIFY(FileSystem::rename_file(dir + "/x.molvoclouddownload", dir + "/x.bin"));
    QVERIFY(!FileSystem::rename_file(dir + "/x.txt", dir + "/y.txt"));
    QVERIFY(!FileSystem::rename_folder(dir + "/f", dir + "/g"));
    QVERIFY(!FileSystem::move_file(dir + "/x.txt", dir + "/z.txt"));
    QVERIFY(QFileInfo::exists(dir + "/x.txt") && QFileInfo::exists(dir + "/f"));
    FileSystem::toggle_rename(true);
    QVERIFY(FileSystem::rename_folder(dir + "/f", dir + "/g"));
    QVERIFY(FileSystem::rename_file(dir + "/x.txt", dir + "/y.txt"));
    // Renaming a file to its own name succeeds and must not cost its content.
    QVERIFY(FileSystem::rename_file(dir + "/y.txt", dir + "/y.txt"));
    QCOMPARE(MolvoTest::readFile(dir + "/y.txt"), QByteArray("t"));
  }

  void folderRenameThatCannotReachItsTarget() {
    const QString dir = MolvoTest::makeTempFolder("rnf");
    QVERIFY(MolvoTest::writeFile(dir + "/a/x/inner.txt", "i"));
    // The parent of the target does not exist. Beyond the failure, the folder must not be left
    // half way as "/a/y", which is where a rename in two steps, name first and place second, would
    // leave it.
    QVERIFY(!FileSystem::rename_folder(dir + "/a/x", dir + "/missing/y"));
    QCOMPARE(MolvoTest::readFile(dir + "/a/x/inner.txt"), QByteArray("i"));
    QVERIFY(!QFileInfo::exists(dir + "/a/y"));
    QVERIFY(FileSystem::rename_folder(dir + "/a/x", dir + "/a/y"));
    QCOMPARE(MolvoTest::readFile(dir + "/a/y/inner.txt"), QByteArray("i"));
  }

  void moveOnOneVolume() {
    const QString dir = MolvoTest::makeTempFolder("mv");
    QVERIFY(MolvoTest::writeFile(dir + "/a.bin", "payload"));
    QVERIFY(MolvoTest::writeFile(dir + "/b.bin", "old target"));
    // An old, fixed time makes it visible whether the time travels with the file, since a newly
    // written target would carry the current one.
    QVERIFY(FileSystem::setModifiedDate(dir + "/a.bin", 1500000000));
    QVERIFY(FileSystem::move_file(dir + "/a.bin", dir + "/b.bin"));
    QCOMPARE(MolvoTest::readFile(dir + "/b.bin"), QByteArray("payload"));
    QVERIFY(!QFileInfo::exists(dir + "/a.bin"));
    QCOMPARE(FileSystem::getModifiedDate(dir + "/b.bin"), qint64(1500000000));
    // A new case or normal form of the name keeps the data.
    const QString nfc = QString::fromUtf8("caf\xc3\xa9.txt");
    QVERIFY(MolvoTest::writeFile(dir + "/" + nfc, "accent"));
    // The target is the same name with the accent as a separate character. On a file system that
    // treats both forms as one file, clearing the target first would delete the source. The change
    // of case below has the same risk.
    QVERIFY(FileSystem::move_file(dir + "/" + nfc, dir + "/" + nfc.normalized(QString::NormalizationForm_D)));
    QCOMPARE(MolvoTest::readFile(dir + "/" + nfc.normalized(QString::NormalizationForm_D)),
             QByteArray("accent"));
    QVERIFY(MolvoTest::writeFile(dir + "/Case.txt", "case"));
    QVERIFY(FileSystem::move_file(dir + "/Case.txt", dir + "/CASE.txt"));
    QCOMPARE(MolvoTest::readFile(dir + "/CASE.txt"), QByteArray("case"));
  }

  void moveAcrossVolumes() {
    const QString other = otherVolumeFolder();
    if (other.isEmpty()) QSKIP("no second file system here");
    QTemporaryDir far(other + "/molvo-mv-XXXXXX");
    QVERIFY(far.isValid());
    const QString name = "big-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".bin";
    const QString dir = MolvoTest::makeTempFolder("mvx");
    QByteArray data;
    // 3145745 bytes, 17 more than three mebibytes, so the copy has to handle a short last block
    // too.
    for (int i = 0; i < 3 * 1048576 + 17; ++i) data.append(char(i * 31));
    QVERIFY(MolvoTest::writeFile(far.path() + "/" + name, data));
    QVERIFY(FileSystem::setModifiedDate(far.path() + "/" + name, 1234567890));
    QVERIFY(FileSystem::move_file(far.path() + "/" + name, dir + "/" + name));
    QCOMPARE(MolvoTest::readFile(dir + "/" + name), data);
    QCOMPARE(FileSystem::getModifiedDate(dir + "/" + name), qint64(1234567890));
    QVERIFY(!QFileInfo::exists(far.path() + "/" + name));
    // No side file is left in the target folder.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{name});
    // The source went to its own volume's trash, so it can still be restored.
    const QString trash = Platform::trashFolderFor(far.path());
    // Between volumes the move is a copy followed by a removal of the source, and that removal
    // goes to the trash. The item is deleted by hand afterwards, as that trash may be outside the
    // temporary home.
    QCOMPARE(MolvoTest::readFile(trash + "/files/" + name), data);
    QFile::remove(trash + "/files/" + name);
    QFile::remove(trash + "/info/" + name + ".trashinfo");

    // Back the other way, onto an existing target.
    QVERIFY(MolvoTest::writeFile(dir + "/back.txt", "back"));
    QVERIFY(MolvoTest::writeFile(far.path() + "/back.txt", "old"));
    QVERIFY(FileSystem::move_file(dir + "/back.txt", far.path() + "/back.txt"));
    QCOMPARE(MolvoTest::readFile(far.path() + "/back.txt"), QByteArray("back"));
    // The trash is chosen by where the source was, so this time it is the one of the home volume.
    QVERIFY(QFileInfo::exists(homeTrash() + "/files/back.txt"));
  }

  void failedMoveOrCopyLeavesTheSourceAlone() {
    const QString other = otherVolumeFolder();
    const QString dir = MolvoTest::makeTempFolder("mvfail");
    QVERIFY(MolvoTest::writeFile(dir + "/src.txt", "precious"));
    QVERIFY(MolvoTest::writeFile(dir + "/existing.txt", "untouched"));
    // A target below a plain file can never be created, whatever the rights of the process.
    QVERIFY(MolvoTest::writeFile(dir + "/plain", "p"));
    QVERIFY(!FileSystem::move_file(dir + "/src.txt", dir + "/plain/dst.txt"));
    QString target = dir + "/plain/dst.txt";
    QVERIFY(!FileSystem::copy(dir + "/src.txt", target));
    // A missing source has to be noticed before the target is touched, or the existing file would
    // be lost for nothing.
    QVERIFY(!FileSystem::move_file(dir + "/missing.txt", dir + "/existing.txt"));
    QCOMPARE(MolvoTest::readFile(dir + "/existing.txt"), QByteArray("untouched"));
    if (!other.isEmpty()) {
      // Across volumes: the copy cannot be made, so the source stays where it is.
      QTemporaryDir far(other + "/molvo-mvf-XXXXXX");
      QVERIFY(MolvoTest::writeFile(far.path() + "/src.txt", "precious"));
      QVERIFY(!FileSystem::move_file(far.path() + "/src.txt", dir + "/plain/dst.txt"));
      QCOMPARE(MolvoTest::readFile(far.path() + "/src.txt"), QByteArray("precious"));
      // And a target folder that is in the way keeps its content.
      QVERIFY(QDir().mkpath(dir + "/folder/inside"));
      // A folder stands where the file should go. The move must fail without replacing the folder
      // or emptying it.
      QVERIFY(!FileSystem::move_file(far.path() + "/src.txt", dir + "/folder"));
      QCOMPARE(MolvoTest::readFile(far.path() + "/src.txt"), QByteArray("precious"));
      QVERIFY(QFileInfo(dir + "/folder/inside").isDir());
    }
    // Covers the failures on one volume above, both the move and the copy.
    QCOMPARE(MolvoTest::readFile(dir + "/src.txt"), QByteArray("precious"));
    // No half-written side file stays behind.
    QVERIFY(QDir(dir).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  }

  void fullVolumeKeepsTheSource_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("move") << "move";
    QTest::newRow("rename") << "rename";
    QTest::newRow("copy") << "copy";
  }
  void fullVolumeKeepsTheSource() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    QFETCH(QString, operation);
    // The default size of 64k is 65536 bytes, so the 66000 bytes written below are 464 too many
    // and the copy fails only near its end.
    TestMount small;
    QVERIFY2(small.isMounted(), "the small volume could not be mounted");
    const QString dir = MolvoTest::makeTempFolder("full");
    // Just more than fits, so that only the last few bytes find no room.
    QByteArray data;
    for (int i = 0; i < 66000; ++i) data.append(char(i * 7));
    QVERIFY(MolvoTest::writeFile(dir + "/big.bin", data));
    QString target = small.path() + "/big.bin";
    // Starts as false, which is also the wanted result, so a new row needs a branch of its own
    // below or it would pass without doing anything.
    bool done = false;
    if (operation == "move") done = FileSystem::move_file(dir + "/big.bin", target);
    if (operation == "rename") done = FileSystem::rename_file(dir + "/big.bin", target);
    if (operation == "copy") done = FileSystem::copy(dir + "/big.bin", target);
    QVERIFY(!done);
    QCOMPARE(MolvoTest::readFile(dir + "/big.bin"), data);
    // The part that did fit has to be removed again, under the final name as well as under a
    // temporary one.
    QVERIFY(QDir(small.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  }

  void renameBetweenTwoMountsOfAFullVolume() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    TestMount volume(QString(), "128k");
    QVERIFY2(volume.isMounted(), "the volume could not be mounted");
    QVERIFY(QDir().mkpath(volume.path() + "/a"));
    // Both mounts show one file system, yet a rename between them is refused by the system, so the
    // file has to be copied.
    TestMount second(volume.path() + "/a");
    QVERIFY2(second.isMounted(), "the second mount failed");
    // Room for the file once, not twice.
    QByteArray data;
    // Two copies need 132000 bytes and the volume has 131072, so the second finds no room while
    // the first still exists. The rename must then fail and must not give up the original to make
    // space.
    for (int i = 0; i < 66000; ++i) data.append(char(i * 13));
    QVERIFY(MolvoTest::writeFile(volume.path() + "/big.bin", data));
    QVERIFY(!FileSystem::rename_file(volume.path() + "/big.bin", second.path() + "/big.bin"));
    QCOMPARE(MolvoTest::readFile(volume.path() + "/big.bin"), data);
    QVERIFY(!QFileInfo::exists(second.path() + "/big.bin"));
  }

  void renameAcrossVolumes() {
    const QString other = otherVolumeFolder();
    if (other.isEmpty()) QSKIP("no second file system here");
    QTemporaryDir far(other + "/molvo-rn-XXXXXX");
    const QString dir = MolvoTest::makeTempFolder("rnx");
    QVERIFY(MolvoTest::writeFile(dir + "/tool.sh", "#!/bin/sh\n"));
    // In Qt's flags 0x7000 is read, write and execute for the owner and 0x0500 read and execute
    // for the user. On Unix both mean the file's owner, which gives 0700.
    QVERIFY(QFile::setPermissions(dir + "/tool.sh", QFileDevice::Permissions(0x7500)));
    QVERIFY(FileSystem::setModifiedDate(dir + "/tool.sh", 1400000000));
    QVERIFY(FileSystem::rename_file(dir + "/tool.sh", far.path() + "/tool.sh"));
    QCOMPARE(MolvoTest::readFile(far.path() + "/tool.sh"), QByteArray("#!/bin/sh\n"));
    // Mode and time have to be carried over explicitly, because between volumes the target is a
    // newly made file.
    QCOMPARE(modeOf(far.path() + "/tool.sh"), quint32(0700));
    QCOMPARE(FileSystem::getModifiedDate(far.path() + "/tool.sh"), qint64(1400000000));
    QVERIFY(!QFileInfo::exists(dir + "/tool.sh"));
    // As a rename to another volume always was: an item in the way stays.
    QVERIFY(MolvoTest::writeFile(dir + "/tool.sh", "second"));
    // Here rename_file() differs from move_file(), which replaces an existing target on another
    // volume, as moveAcrossVolumes() shows.
    QVERIFY(!FileSystem::rename_file(dir + "/tool.sh", far.path() + "/tool.sh"));
    QCOMPARE(MolvoTest::readFile(far.path() + "/tool.sh"), QByteArray("#!/bin/sh\n"));
    QCOMPARE(MolvoTest::readFile(dir + "/tool.sh"), QByteArray("second"));
  }

  void copyCases() {
    const QString dir = MolvoTest::makeTempFolder("cp");
    QVERIFY(MolvoTest::writeFile(dir + "/src.txt", "new content"));
    // Longer than the new content, so a copy that wrote over the file without shortening it would
    // leave a tail.
    QVERIFY(MolvoTest::writeFile(dir + "/dst.txt", "old content that is longer"));
    QString target = dir + "/dst.txt";
    QVERIFY(FileSystem::copy(dir + "/src.txt", target));
    QCOMPARE(target, dir + "/dst.txt");
    QCOMPARE(MolvoTest::readFile(dir + "/dst.txt"), QByteArray("new content"));
    QCOMPARE(MolvoTest::readFile(dir + "/src.txt"), QByteArray("new content"));

    // Into a missing folder inside the sync root: the folders made are owner-only.
    FileSystem::set_sync_root(dir);
    QString deep = dir + "/x/y/z.txt";
    QVERIFY(FileSystem::copy(dir + "/src.txt", deep));
    QCOMPARE(MolvoTest::readFile(deep), QByteArray("new content"));
    // Both folders made on the way are checked, not just the last one.
    QCOMPARE(modeOf(dir + "/x"), quint32(0700));
    QCOMPARE(modeOf(dir + "/x/y"), quint32(0700));
    QString none = dir + "/n.txt";
    QVERIFY(!FileSystem::copy(dir + "/missing", none));
  }

  void mkpathRepairsOnlyInsideTheSyncRoot() {
    const QString base = MolvoTest::makeTempFolder("mk");
    QVERIFY(QDir().mkdir(base + "/probe"));
    // 055 covers read and execute for group and others. Where a new folder has none of these bits
    // anyway, the checks below for unchanged permissions could not tell the difference, so the
    // test is skipped.
    if ((modeOf(base + "/probe") & 055) == 0) QSKIP("the file-creation mask already keeps folders private");
    const QString root = base + "/Sync";
    // The digits stand for owner, user, group and others, which comes to 0755 on Unix.
    const auto open755 = QFileDevice::Permissions(0x7555);
    for (const QString& d : {root, base + "/outside", base + "/elsewhere"}) {
      QVERIFY(QDir().mkpath(d));
      QVERIFY(QFile::setPermissions(d, open755));
    }
    FileSystem::set_sync_root(root);
    QVERIFY(FileSystem::mkpath(root + "/a/b/c"));
    QCOMPARE(modeOf(root + "/a"), quint32(0700));
    QCOMPARE(modeOf(root + "/a/b"), quint32(0700));
    QCOMPARE(modeOf(root + "/a/b/c"), quint32(0700));
    // The root existed before the call, so it keeps its mode. Only the folders made below it
    // become owner-only.
    QCOMPARE(modeOf(root), quint32(0755));

    // Outside the root, in a folder whose name differs only in case, and behind a link that
    // leads out of the root: no permission changes.
    QVERIFY(FileSystem::mkpath(base + "/outside/d"));
    QCOMPARE(modeOf(base + "/outside"), quint32(0755));
    QVERIFY(modeOf(base + "/outside/d") & 055);
    // The root is "Sync", so on a file system that distinguishes case this is another folder.
    QVERIFY(FileSystem::mkpath(base + "/sync/e/f"));
    QVERIFY(modeOf(base + "/sync/e") & 055);
    QVERIFY(modeOf(base + "/sync/e/f") & 055);
    // Below a link inside the root nothing is made at all: the link's target stays as it was.
    QVERIFY(QFile::link(base + "/elsewhere", root + "/link"));
    QVERIFY(!FileSystem::mkpath(root + "/link/new"));
    QCOMPARE(modeOf(base + "/elsewhere"), quint32(0755));
    QVERIFY(!QFileInfo::exists(base + "/elsewhere/new"));
    QCOMPARE(modeOf(root), quint32(0755));
  }

  void permissionTexts() {
    QCOMPARE(FileSystem::PathPermissions::permissions(0644), QString("rw-r--r--"));
    QCOMPARE(FileSystem::PathPermissions::permissions(0755), QString("rwxr-xr-x"));
    QCOMPARE(FileSystem::PathPermissions::permissions(0700), QString("rwx------"));
    // Only the group and other bits are cleared. The file type stays, and so does the sticky bit
    // in the next value, where 0041777 becomes 0041700.
    QCOMPARE(FileSystem::PathPermissions::to_wanted(0100755), quint16(0100700));
    QCOMPARE(FileSystem::PathPermissions::to_wanted(0041777), quint16(0041700));
    const QString dir = MolvoTest::makeTempFolder("perm");
    FileSystem::PathPermissions p(dir);
    QVERIFY(p.exists());
    // 0170000 masks the file type, and 0040000 is the type of a folder.
    QCOMPARE(p.mode() & 0170000, 0040000);
    const int before = p.mode() & 0777;
    QVERIFY(p.set_permissions(0711));
    QCOMPARE(modeOf(dir), quint32(0711));
    QCOMPARE(p.mode() & 0777, before);  // a snapshot until refreshed
    p.refresh();
    QCOMPARE(p.mode() & 0777, 0711);
    QVERIFY(!FileSystem::PathPermissions(dir + "/missing").exists());
  }

  void modificationTimes() {
    const QString dir = MolvoTest::makeTempFolder("mt");
    QVERIFY(MolvoTest::writeFile(dir + "/f", "x"));
    // Greater than 2147483647, so the time would turn negative if it passed through a signed
    // 32-bit number.
    QVERIFY(FileSystem::setModifiedDate(dir + "/f", 4000000000u));
    QCOMPARE(FileSystem::getModifiedDate(dir + "/f"), qint64(4000000000));
    // Setting the modification time also sets the time of the last access to zero.
    QCOMPARE(QFileInfo(dir + "/f").lastRead().toSecsSinceEpoch(), qint64(0));
    QVERIFY(!FileSystem::setModifiedDate(dir + "/missing", 5));
    QCOMPARE(FileSystem::getModifiedDate(dir + "/missing"), qint64(0));
    QFile open(dir + "/f");
    QVERIFY(open.open(QIODevice::ReadOnly));
    QVERIFY(FileSystem::setModifiedDate(open, 1000));
    QCOMPARE(FileSystem::getModifiedDate(dir + "/f"), qint64(1000));
    QFile closed(dir + "/f");
    // This overload works on the open file, so one that is not open is refused even though its
    // path exists.
    QVERIFY(!FileSystem::setModifiedDate(closed, 1000));

    // Times before 1970 arrive as huge unsigned values and become 1.
    QCOMPARE(FileSystem::normalizeModifiedDate(dir + "/nothing", 2000000000), qint64(2000000000));
    // 4294967295 is -1 read as an unsigned 32-bit number. The file is dated 1000 at this point, so
    // the value is taken as it is. It becomes 1 only for "old", whose own date is -100. A missing
    // file reports 0, which is not before 1970, so its value stays too.
    QCOMPARE(FileSystem::normalizeModifiedDate(dir + "/f", 4294967295LL), qint64(4294967295LL));
    QVERIFY(MolvoTest::writeFile(dir + "/old", "x"));
    QFile old(dir + "/old");
    QVERIFY(old.open(QIODevice::ReadWrite));
    QVERIFY(old.setFileTime(QDateTime::fromSecsSinceEpoch(-100, Qt::UTC), QFileDevice::FileModificationTime));
    old.close();
    QCOMPARE(FileSystem::getModifiedDate(dir + "/old"), qint64(-100));
    QCOMPARE(FileSystem::normalizeModifiedDate(dir + "/old", 4294967295LL), qint64(1));
    QCOMPARE(FileSystem::normalizeModifiedDate(dir + "/missing", 4294967295LL), qint64(4294967295LL));
  }

  void freeSpace() {
    const QString dir = MolvoTest::makeTempFolder("fs");
    // The start values show that both outputs are really written: left alone, their product would
    // be 25.
    qint64 bs = -5, blocks = -5;
    const qint64 free = FileSystem::free_space_for_path(dir, &bs, &blocks);
    QVERIFY(free > 0);
    QCOMPARE(free, bs * blocks);
    // The path does not exist yet, so the answer has to come from a parent that does. Both output
    // pointers may be null.
    QVERIFY(FileSystem::free_space_for_path(dir + "/not/yet/made", nullptr, nullptr) > 0);
    QCOMPARE(FileSystem::free_space_for_path("relative/path", nullptr, nullptr), qint64(-1));
    const QString other = otherVolumeFolder();
    if (!other.isEmpty()) {
      // Measured on the path's own volume, not on the volume of its first two components.
      qint64 obs = 0, oblocks = 0;
      QVERIFY(Platform::volumeBlocks(other, &obs, &oblocks));
      // Two separate readings must agree exactly, which presumes that nothing else writes to that
      // volume in between.
      QCOMPARE(FileSystem::free_space_for_path(other + "/sub/dir", nullptr, nullptr), obs * oblocks);
    }
  }

  void freeSpaceWithoutAMountEntry() {
    // As in a chroot: the mount table has no line for the path's volume, not even for "/".
    const QString dir = MolvoTest::makeTempFolder("nomount");
    QVERIFY(MolvoTest::writeFile(dir + "/mountinfo", "22 28 0:21 / /proc rw,relatime - proc proc rw\n"));
    Platform::VolumeTable::setMountInfoFile(dir + "/mountinfo");
    // Proves that the table really has no entry for the folder. Otherwise the test would pass
    // without reaching the case it is about.
    const bool fixtureInEffect = !Platform::VolumeTable::current().mountFor(dir);
    qint64 bs = 0, blocks = 0;
    const qint64 free = FileSystem::free_space_for_path(dir + "/to/be/made", &bs, &blocks);
    const float gib = MUtil::getFreeDiscSpace(dir);
    qint64 shellFree = -1;
    const bool shellOk = shellutil::get_free_space_for_path(dir, &shellFree);
    // All readings are taken first and the real table is restored before the checks, since a
    // failed check returns at once and would leave the false table to later tests.
    Platform::VolumeTable::setMountInfoFile(QString());
    QVERIFY(fixtureInEffect);
    QVERIFY(free > 0);
    QCOMPARE(free, bs * blocks);
    QVERIFY(gib > 0);
    QVERIFY(shellOk);
    QVERIFY(shellFree > 0);
  }

  void decomposedRetries() {
    const QString dir = MolvoTest::makeTempFolder("nfd");
    const QString composed = dir + QString::fromUtf8("/R\xc3\xa9sum\xc3\xa9.txt");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    QVERIFY(composed != decomposed);
    QVERIFY(MolvoTest::writeFile(decomposed, "nfd"));
    // Needs a file system that keeps the two forms apart, as the usual Linux ones do. exists()
    // asks for the name as given, and exists_hard() also finds the decomposed form.
    QVERIFY(!FileSystem::exists(composed));
    QVERIFY(FileSystem::exists_hard(composed));
    QVERIFY(!FileSystem::exists_hard(dir + "/other.txt"));
    QFile file(composed);
    QVERIFY(FileSystem::open_hard(&file, QIODevice::ReadOnly));
    // The file object now carries the name that worked, so callers must not expect the one they
    // set.
    QCOMPARE(file.fileName(), decomposed);
    QCOMPARE(file.readAll(), QByteArray("nfd"));
    QFile missing(dir + "/none");
    QVERIFY(!FileSystem::open_hard(&missing, QIODevice::ReadOnly));
  }

  void kindsAndListings() {
    const QString dir = MolvoTest::makeTempFolder("kind");
    QVERIFY(MolvoTest::writeFile(dir + "/file", "x"));
    QVERIFY(QFile::link(dir + "/nowhere", dir + "/dangling"));
    QVERIFY(FileSystem::exists(dir + "/file") && FileSystem::file_exists(dir + "/file"));
    QVERIFY(!FileSystem::dir_exists(dir + "/file") && FileSystem::dir_exists(dir));
    QVERIFY(FileSystem::is_file(dir + "/file") && FileSystem::is_dir(dir));
    // exists() follows the link, so one to nothing counts as absent. remove() treats the link as
    // an item of its own.
    QVERIFY(!FileSystem::exists(dir + "/dangling"));

    QVERIFY(QDir().mkpath(dir + "/onlylink"));
    QVERIFY(QFile::link(dir + "/file", dir + "/onlylink/l"));
    // A link does not count as content here, even though its target is a readable file.
    QVERIFY(FileSystem::dir_is_empty(dir + "/onlylink"));
    QVERIFY(MolvoTest::writeFile(dir + "/hidden/.DS_Store", ""));
    QVERIFY(!FileSystem::dir_is_empty(dir + "/hidden"));
    QVERIFY(MolvoTest::writeFile(dir + "/unreadable/secret", ""));
    QFile::setPermissions(dir + "/unreadable/secret", QFileDevice::WriteOwner);
    // A privileged process can read the file whatever its mode, so the check is made only where
    // the permission takes effect.
    if (!QFileInfo(dir + "/unreadable/secret").isReadable())
      QVERIFY(FileSystem::dir_is_empty(dir + "/unreadable"));
    // The listing includes the unreadable file that dir_is_empty() passes over, so the two can
    // disagree about one folder.
    QCOMPARE(FileSystem::enumerate(QDir(dir + "/unreadable")).size(), 1);
  }

  void pathText() {
    QString p = "/a /b  /c ";
    FileSystem::ReplaceTrailingPathWhiteSpace(p);
    // Spaces in front of a slash go, but the one at the very end stays.
    QCOMPARE(p, QString("/a/b/c "));
    QString w = "C:\\dir  \\x\t\\y";
    FileSystem::wash_windows_path(w);
    // A run of blanks or a tab in front of a backslash becomes a single space and is not removed.
    QCOMPARE(w, QString("C:\\dir \\x \\y"));
    QCOMPARE(FileSystem::get_root("/Users/me"), QString("/"));
    QCOMPARE(FileSystem::get_real_case("/A/b"), QString("/A/b"));
    QVERIFY(FileSystem::CanCreateLocalPath("/any: path?").isNull());
    // The limit of 1024 is exclusive: 1023 characters pass and 1024 do not.
    QVERIFY(FileSystem::IsPathLengthOk(QString(1023, 'a')));
    QVERIFY(!FileSystem::IsPathLengthOk(QString(1024, 'a')));
    QCOMPARE(FileSystem::MaxPathLen(), 1024);
    QCOMPARE(FileSystem::conflicted_from_list("a.b.c", "(T)"), QString("a.b(T).c"));
  }

  void pathOfDescriptor() {
    const QString dir = MolvoTest::makeTempFolder("fd");
    QVERIFY(MolvoTest::writeFile(dir + "/before", "x"));
    QFile f(dir + "/before");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(FileSystem::getPath(f.handle()), dir + "/before");
    QVERIFY(QFile::rename(dir + "/before", dir + "/after"));
    // The answer follows the rename, so it is taken from the open descriptor and not from the name
    // used to open it.
    QCOMPARE(FileSystem::getPath(f.handle()), dir + "/after");
    // Saved first, because handle() returns -1 once the file is closed. No file may be opened
    // before the check, as the system would reuse the number.
    const int fd = f.handle();
    f.close();
    QVERIFY(FileSystem::getPath(fd).isNull());
    QVERIFY(FileSystem::getPath(-1).isNull());
  }

  // Every kind of change below a confined root against a link planted at the name (to a file
  // outside, and to a file in another root) and against a folder on the way swapped for a link
  // at the moment it is walked: nothing outside changes, a link at the name stays where it is
  // (a removal takes the link itself, never its target), and the next change goes through.
  void changesBelowARootNeverLeaveIt_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("hostile");  // "link out", "link into another root", "way swapped"
    QTest::addColumn<bool>("done");        // the operation reports success
    // Ten operations with three situations each make 30 rows.
    for (const char* op : {"save own", "remove own", "rename onto", "rename without replacing", "move onto",
                           "copy onto", "unlink", "trash", "new folder below", "date"}) {
      // With a link at the name only these two succeed, since they take the link itself. "remove
      // own" refuses a link, and with the way swapped no operation succeeds.
      const bool removal = qstrcmp(op, "unlink") == 0 || qstrcmp(op, "trash") == 0;
      for (const char* hostile : {"link out", "link into another root"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(op), QLatin1String(hostile))))
            << op << hostile << removal;
      QTest::newRow(qPrintable(QStringLiteral("%1, way swapped").arg(QLatin1String(op)))) << op << "way swapped" << false;
    }
  }
  void changesBelowARootNeverLeaveIt() {
    QFETCH(QString, op);
    QFETCH(QString, hostile);
    QFETCH(bool, done);
    const QString base = MolvoTest::makeTempFolder("confinedchanges");
    const QString root = base + "/root", other = base + "/other", outside = base + "/outside";
    QVERIFY(MolvoTest::writeFile(outside + "/secret.txt", "outside bytes"));
    QVERIFY(MolvoTest::writeFile(other + "/secret.txt", "another root's bytes"));
    QVERIFY(MolvoTest::writeFile(root + "/a.txt", "the root's own"));
    QVERIFY(MolvoTest::writeFile(root + "/sub/keep.txt", "kept"));
    FileSystem::add_confined_root(root);
    // The second root is registered as well, so a link into it leads to a place where changes are
    // allowed in themselves. It must be refused all the same.
    FileSystem::add_confined_root(other);
    const QString item = root + "/sub/secret.txt";
    const bool linked = hostile != "way swapped";
    if (linked) QVERIFY(MolvoTest::makeLink((hostile == "link out" ? outside : other) + "/secret.txt", item));
    const QByteArray before = MolvoTest::treeSnapshot(outside) + MolvoTest::treeSnapshot(other);
    if (!linked) {
      // The hook is called with the name of each step on the way. At "sub" it moves the real
      // folder aside and puts a link to the outside in its place. That folder has a secret.txt
      // too, so an operation that followed the link would change it. The second condition keeps
      // the swap from happening twice.
      Platform::setConfinedStepHook([&](const QString& name) {
        if (name != "sub" || QFileInfo(root + "/sub").isSymLink()) return;
        QDir().rename(root + "/sub", root + "/sub.away");
        MolvoTest::makeLink(outside, root + "/sub");
      });
    }

    bool result = false;
    // item is const, so copy() gets a variable of its own for the target.
    QString copyTarget = item;
    if (op == "save own") result = FileSystem::save_own_file(item, "new bytes").ok();
    else if (op == "remove own") result = FileSystem::remove_own_file(item).ok();
    else if (op == "rename onto") result = FileSystem::rename_file(root + "/a.txt", item);
    else if (op == "rename without replacing") result = FileSystem::rename_no_replace(root + "/a.txt", item);
    else if (op == "move onto") result = FileSystem::move_file(root + "/a.txt", item);
    else if (op == "copy onto") result = FileSystem::copy(root + "/a.txt", copyTarget);
    else if (op == "unlink") result = FileSystem::remove(item, true);
    else if (op == "trash") result = FileSystem::remove(item, false);
    else if (op == "new folder below") result = FileSystem::mkpath(item + "/made");
    else if (op == "date") result = FileSystem::setModifiedDate(item, 12345);
    // The hook refers to local variables and would also disturb the calls below, so it is removed
    // right after the operation.
    Platform::setConfinedStepHook({});

    QCOMPARE(result, done);
    QCOMPARE(MolvoTest::treeSnapshot(outside) + MolvoTest::treeSnapshot(other), before);
    if (linked && !done) QVERIFY(QFileInfo(item).isSymLink());
    // Shows that the swap did take place. Without it the row could pass with the hook never
    // called.
    if (!linked) QVERIFY(QFileInfo(root + "/sub").isSymLink());
    // An operation that was refused must leave its source in place with its content.
    if (op.startsWith("rename") || op.startsWith("move"))
      QCOMPARE(MolvoTest::readFile(root + "/a.txt"), QByteArray("the root's own"));

    // Still answering: the same change at a plain name goes through.
    const QString plain = root + "/plain.txt";
    QVERIFY(FileSystem::save_own_file(plain, "plain").ok());
    QVERIFY(FileSystem::rename_no_replace(plain, root + "/plain2.txt"));
    QCOMPARE(MolvoTest::readFile(root + "/plain2.txt"), QByteArray("plain"));
  }

  // The client's own files: a save replaces a file of its own whole (its mode kept), and a
  // pipe, socket or folder at the name is left as it is, as a link is.
  void ownFilesAreOnlyEverFiles() {
    const QString dir = MolvoTest::makeTempFolder("ownfiles");
    FileSystem::add_confined_root(dir);
    QVERIFY(MolvoTest::writeFile(dir + "/state", "old"));
    QVERIFY(QFile::setPermissions(dir + "/state", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QVERIFY(FileSystem::save_own_file(dir + "/state", "new").ok());
    QCOMPARE(MolvoTest::readFile(dir + "/state"), QByteArray("new"));
    QCOMPARE(modeOf(dir + "/state"), quint32(0640));
    QByteArray read;
    // The second argument is the largest size accepted. The three bytes of "new" fit into 16, and
    // with a limit of 2 the read fails instead of returning a part.
    QVERIFY(FileSystem::read_own_file(dir + "/state", 16, &read).ok());
    QCOMPARE(read, QByteArray("new"));
    QVERIFY(!FileSystem::read_own_file(dir + "/state", 2, &read).ok());

    int socketFd = -1;
    QVERIFY(MolvoTest::makeFifo(dir + "/fifo"));
    QVERIFY(MolvoTest::makeSocket(dir + "/socket", &socketFd));
    QVERIFY(QDir().mkpath(dir + "/folder/inside"));
    for (const QString name : {"fifo", "socket", "folder"}) {
      const Platform::Confined saved = FileSystem::save_own_file(dir + "/" + name, "x");
      QVERIFY2(!saved.ok(), qPrintable(name));
      // left_alone() tells a refusal because of what stands at the name from other failures. A
      // save is refused this way for all three kinds, a removal only for the pipe and the socket.
      QCOMPARE(FileSystem::left_alone(saved), true);
      QVERIFY(!FileSystem::read_own_file(dir + "/" + name, 16, &read).ok());
      const Platform::Confined removed = FileSystem::remove_own_file(dir + "/" + name);
      QVERIFY(!removed.ok());
      // A folder is no trap, only something a file's removal cannot take.
      QCOMPARE(FileSystem::left_alone(removed), name != "folder");
    }
    // The inner folder makes a removal that went into the folder visible.
    QVERIFY(QFileInfo(dir + "/folder/inside").isDir());
    // Nothing at the name counts as done, as it does for remove().
    QVERIFY(FileSystem::remove_own_file(dir + "/missing").ok());
    MolvoTest::closeSocket(socketFd);
    // Nothing is left beside the names: no side file of a refused save.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"fifo", "folder", "socket", "state"}));
  }

  void syncRoot() {
    // Depends on cleanup(), because earlier tests such as copyCases() set a sync root.
    QVERIFY(FileSystem::sync_root().isEmpty());
    FileSystem::set_sync_root("/home/me/Sync");
    QCOMPARE(FileSystem::sync_root(), QString("/home/me/Sync"));
  }
};

MOLVO_TEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
