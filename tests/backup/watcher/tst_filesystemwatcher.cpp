/*
 * Runs a FilesystemWatcher on real folders and compares what its watches report with the changes
 * made on disk. A test adds a path, ties a Recorder to the watch it gets back, changes files, and
 * lets QTRY turn the event loop until the expected line has come in. That something is not
 * reported is checked after a marker file's event or a fixed wait. The hook that replaces the
 * add-watch call is static, so cleanup puts it back after each test.
 */
#include <QDir>
#include <QFile>
#include <QtTest>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

#include "backup/watcher/filesystemwatcher.h"
#include "platform/filewatch.h"
#include "testenv.h"
#include "machine.h"

namespace {

// What one watch reported, as "type path[>destination]" lines.
struct Recorder {
  // The slots hold this, so a Recorder must not be copied or moved once connected. The watch is
  // the context object, so the connections end with it.
  explicit Recorder(Watch* w) {
    QObject::connect(w, &Watch::changed, w, [this](Event e) {
      QString line = QString::number(int(e.type)) + ' ' + e.path;
      if (!e.destination.isEmpty()) line += '>' + e.destination;
      lines.append(line);
      if (e.is_dir) dirs.append(e.path);
    });
    QObject::connect(w, &Watch::limitReached, w, [this] { ++limits; });
  }
  bool has(const QString& line) const { return lines.contains(line); }
  QStringList lines;
  QStringList dirs;
  int limits = 0;
};

// Must build the text exactly as Recorder does, since has() compares whole lines: a move of /a to
// /b whose type number is 3 would read "3 /a>/b".
QString ev(Event::Type t, const QString& path, const QString& to = QString()) {
  return QString::number(int(t)) + ' ' + path + (to.isEmpty() ? QString() : '>' + to);
}

// QVERIFY returns from this helper alone: a failed write marks the test as failed, but the calling
// test runs on.
void write(const QString& path, const QByteArray& content) { QVERIFY(MolvoTest::writeFile(path, content)); }

}  // namespace

class TestFilesystemWatcher : public QObject {
  Q_OBJECT
  QString m_dir;
  QString m_root;

 private slots:
  // The watcher is the kernel's file events.
  void initTestCase() { MOLVO_REQUIRE_FILE_EVENTS(); }
  void init() {
    m_dir = MolvoTest::makeTempFolder(QStringLiteral("fsw"));
    m_root = m_dir + "/root";
    QVERIFY(QDir().mkpath(m_root + "/sub"));
  }
  void cleanup() { Platform::FileWatchBackend::setAddWatchCall({}); }

  void registrationErrorsAndIds() {
    FilesystemWatcher w;
    auto a = w.add_path(m_root, Watch::WatchTree);
    QVERIFY(a.watch);
    QCOMPARE(a.watch->id(), 1);
    // The duplicate is turned away before it takes an id: the ids are 1 for the root, 2 for the
    // missing path and 3 for m_dir.
    auto again = w.add_path(m_root, Watch::WatchTree);
    QVERIFY(!again.watch);
    QCOMPARE(again.error.type(), Error::AlreadyExists);
    auto missing = w.add_path(m_dir + "/nothing", Watch::WatchTree);
    QVERIFY(!missing.watch);
    QVERIFY(missing.error.type() != Error::NoError);
    auto b = w.add_path(m_dir, Watch::WatchTree);
    QCOMPARE(b.watch->id(), 3);  // the failed add used an id too
    QCOMPARE(w.remove_path(m_dir + "/nothing").type(), Error::DoesNotExist);
    QCOMPARE(w.remove_path(m_dir).type(), Error::NoError);
    QCOMPARE(w.watches(), QStringList({m_root}));
  }

  // Every kind of change inside one tree, including a new folder whose file appeared before
  // its watch did, and the names that are never reported.
  void changesInsideTheTree() {
    write(m_dir + "/outside.txt", "o");
    write(m_root + "/leaving.txt", "l");
    FilesystemWatcher w;
    auto r = w.add_path(m_root, Watch::WatchTree);
    QVERIFY(r.watch);
    Recorder rec(r.watch);
    write(m_root + "/a.txt", "a");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/a.txt")));
    QTRY_VERIFY(rec.has(ev(Event::Updated, m_root + "/a.txt")));
    QVERIFY(QFile::rename(m_root + "/a.txt", m_root + "/sub/b.txt"));
    QTRY_VERIFY(rec.has(ev(Event::Moved, m_root + "/a.txt", m_root + "/sub/b.txt")));
    QVERIFY(QFile::remove(m_root + "/sub/b.txt"));
    QTRY_VERIFY(rec.has(ev(Event::Deleted, m_root + "/sub/b.txt")));
    // With one end outside the tree a rename is no Moved: leaving reads as Deleted, arriving as
    // Added.
    QVERIFY(QFile::rename(m_root + "/leaving.txt", m_dir + "/left.txt"));
    QTRY_VERIFY(rec.has(ev(Event::Deleted, m_root + "/leaving.txt")));
    QVERIFY(QFile::rename(m_dir + "/outside.txt", m_root + "/arrived.txt"));
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/arrived.txt")));
    QVERIFY(QDir().mkpath(m_root + "/new"));
    write(m_root + "/new/inner.txt", "i");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/new")));
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/new/inner.txt")));
    QVERIFY(rec.dirs.contains(m_root + "/new"));
    // Names never reported, then a marker that shows everything before it was delivered.
    for (const char* name : {".DS_Store", "db.sqlite-journal", ".molvopart-7", ".molvomove-2"})
      write(m_root + "/new/" + name, "x");
    write(m_root + "/marker", "m");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/marker")));
    for (const QString& line : rec.lines) {
      QVERIFY2(!line.contains("DS_Store") && !line.contains("-journal") && !line.contains(".molvo"), qPrintable(line));
    }
  }

  // The folders already there are watched at every depth; a link to a folder is reported as
  // the entry it is and never watched through, whether it was there at the start or came
  // with a new folder.
  void deepFoldersWatchedLinksNeverFollowed() {
    const QString outside = m_dir + "/outside";
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(m_root + "/sub/deep/deeper"));
    QVERIFY(QFile::link(outside, m_root + "/sub/tolink"));
    FilesystemWatcher w;
    auto r = w.add_path(m_root, Watch::WatchTree);
    QVERIFY(r.watch);
    Recorder rec(r.watch);
    write(m_root + "/sub/deep/deeper/x.txt", "x");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/sub/deep/deeper/x.txt")));
    QVERIFY(QDir().mkpath(m_root + "/fresh"));
    QVERIFY(QFile::link(outside, m_root + "/fresh/l2"));
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/fresh/l2")));
    QVERIFY(!rec.dirs.contains(m_root + "/fresh/l2"));
    // Written by its real path, outside the tree. A watch set through either link would report it,
    // so the name may not turn up in a line under whatever path.
    write(outside + "/through.txt", "t");
    write(m_root + "/marker", "m");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/marker")));
    for (const QString& line : rec.lines) QVERIFY2(!line.contains("through"), qPrintable(line));
  }

  // Each watch knows just its own tree, so the one rename shows as Deleted at the source root and
  // as Added at the target root.
  void moveBetweenTwoRootsIsEachSidesHalf() {
    const QString other = m_dir + "/other";
    QVERIFY(QDir().mkpath(other));
    write(m_root + "/f.txt", "f");
    FilesystemWatcher w;
    auto a = w.add_path(m_root, Watch::WatchTree);
    auto b = w.add_path(other, Watch::WatchTree);
    Recorder ra(a.watch), rb(b.watch);
    QVERIFY(QFile::rename(m_root + "/f.txt", other + "/f.txt"));
    QTRY_VERIFY(ra.has(ev(Event::Deleted, m_root + "/f.txt")));
    QTRY_VERIFY(rb.has(ev(Event::Added, other + "/f.txt")));
  }

  void rootDeletedAndCreatedAgain() {
    FilesystemWatcher w;
    // The backend lives in another thread, so the setter runs there. Blocking until it is done
    // makes the short interval hold before add_path, which keeps the wait for the returning root
    // short.
    QMetaObject::invokeMethod(w.backend(), [b = w.backend()] { b->setRootPollInterval(20); },
                              Qt::BlockingQueuedConnection);
    auto r = w.add_path(m_root, Watch::WatchTree);
    Recorder rec(r.watch);
    QVERIFY(QDir(m_root).removeRecursively());
    QTRY_VERIFY(rec.has(ev(Event::Deleted, m_root)));
    QVERIFY(rec.dirs.contains(m_root));
    write(m_root + "/back/again.txt", "b");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root)));
    // Watched again, with what it holds.
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/back/again.txt")));
    // The first file may have been found by looking through the returned folder; this later one
    // needs a live watch on it.
    write(m_root + "/back/later.txt", "l");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/back/later.txt")));
    // Moved away counts as gone too.
    rec.lines.clear();
    // The lines were cleared first, or the Deleted line of the first removal would satisfy the
    // check that follows.
    QVERIFY(QDir().rename(m_root, m_dir + "/elsewhere"));
    QTRY_VERIFY(rec.has(ev(Event::Deleted, m_root)));
    write(m_dir + "/elsewhere/unseen.txt", "u");
    write(m_dir + "/marker", "m");
    // The root is gone, so no marker event can end the wait; a fixed time stands in for it.
    QTest::qWait(100);
    for (const QString& line : rec.lines) QVERIFY2(!line.contains("unseen"), qPrintable(line));
  }

  void rootOnlyWatchIgnoresWhatIsBelow() {
    FilesystemWatcher w;
    // Without WatchTree neither a new file in the folder nor the loss of a whole subfolder counts,
    // as the watched folder itself stays.
    auto r = w.add_path(m_dir, 0);
    Recorder rec(r.watch);
    write(m_dir + "/file.txt", "f");
    QVERIFY(QDir(m_root).removeRecursively());
    QTest::qWait(200);
    QVERIFY2(rec.lines.isEmpty(), qPrintable(rec.lines.join(',')));
  }

  // A back end that does not answer in time leaves nothing registered, and the watch it
  // makes afterwards reports nothing.
  void lateAnswerLeavesNoWatch() {
    Platform::FileWatchBackend::setAddWatchCall([](int fd, const char* path, uint32_t mask) {
      ::usleep(300000);
      return ::inotify_add_watch(fd, path, mask);
    });
    FilesystemWatcher w;
    // add_path gives up after 50 ms while the replaced call sleeps for 300 ms, so the kernel watch
    // is made after the caller was told of the failure.
    w.setAnswerTimeout(50);
    auto r = w.add_path(m_root, Watch::WatchTree);
    QVERIFY(!r.watch);
    QCOMPARE(r.error.type(), Error::UnkownError);
    QVERIFY(w.watches().isEmpty());
    Platform::FileWatchBackend::setAddWatchCall({});
    QTest::qWait(400);
    auto again = w.add_path(m_root, Watch::WatchTree);
    QVERIFY2(again.watch, qPrintable(again.error.errorString()));
    Recorder rec(again.watch);
    write(m_root + "/x.txt", "x");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/x.txt")));
    // A late watch that still reported would bring the same line a second time.
    QCOMPARE(rec.lines.count(ev(Event::Added, m_root + "/x.txt")), 1);
  }

  // Out of watches below the root: what was watched keeps reporting, the owner hears of the
  // limit once and the tree is marked for a whole look.
  void watchLimitIsReportedOnce() {
    Platform::FileWatchBackend::setAddWatchCall([](int fd, const char* path, uint32_t mask) {
      // ENOSPC is what inotify gives when the user's watches run out. The root's own path passes,
      // so add_path succeeds; sub and sub2 are both refused, yet limits must stop at 1.
      if (QByteArray(path).contains("/sub")) {
        errno = ENOSPC;
        return -1;
      }
      return ::inotify_add_watch(fd, path, mask);
    });
    QVERIFY(QDir().mkpath(m_root + "/sub2"));
    FilesystemWatcher w;
    auto r = w.add_path(m_root, Watch::WatchTree);
    QVERIFY(r.watch);
    Recorder rec(r.watch);
    QTRY_COMPARE(rec.limits, 1);
    QTRY_VERIFY(rec.has(ev(Event::FolderNeedsAttention, m_root)));
    QVERIFY(QDir().mkpath(m_root + "/sub3"));
    // Made after sub3, whose watch is refused too, so its event shows that sub3 was dealt with
    // before limits is read again.
    write(m_root + "/top.txt", "t");
    QTRY_VERIFY(rec.has(ev(Event::Added, m_root + "/top.txt")));
    QCOMPARE(rec.limits, 1);
  }
};

MOLVO_TEST_MAIN(TestFilesystemWatcher)
#include "tst_filesystemwatcher.moc"
