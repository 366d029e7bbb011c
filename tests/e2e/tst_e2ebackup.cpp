// The real client backing up a folder, end to end: the MolvoWorld program on the emulator over
// HTTPS, nothing wired by the test. Every file of the backup folder reaches the account, as its
// latest revision with the local MD5, whatever its name, whatever the service does on the way,
// and across restarts; nothing is taken from the account that the user still has.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2eworld.h"
#include "emulator/account.h"
#include "emulator/listingfaults.h"
#include "emulator/push.h"
#include "emulator/uploadservice.h"
#include "emulator/userrecord.h"
#include "mountnamespace.h"
#include "testenv.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

using MolvoTest::E2EWorld;

namespace {

// The quiet period of the upload-error manager and the upload timeout of this run: the
// program's own bounds, shortened so that a retry is seen within seconds.
constexpr int kQuietSeconds = 2;
constexpr int kUploadTimeoutSeconds = 4;
// How long the backup holds a change before it scans it (10 s by default) in this run.
constexpr int kEventDelayMs = 1000;
// The bound of a listing in this run: far below the default, far above the test's folders.
constexpr int kListingRecords = 20000;
// How long a backup folder that lists nothing is looked at again before it is scanned (a
// minute by default) in this run.
constexpr int kEmptyWaitMs = 1000;

QByteArray bytes(qint64 size, char seed) {
  QByteArray b(int(size), Qt::Uninitialized);
  quint32 x = quint32(uchar(seed)) * 2654435761u + 1;
  for (int i = 0; i < b.size(); ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = char(x >> 24);
  }
  return b;
}

QString md5(const QByteArray& b) {
  return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

// Names as users' disks have them: decomposed (as macOS and many archives write them) and
// composed, twins that differ only in normal form, and characters that are legal on Linux but
// special elsewhere.
const QString kNfdFolder = QStringLiteral("Re\u0301sume\u0301");      // NFD
const QString kNfcFolder = QStringLiteral("Caf\u00e9");               // NFC
const QString kNfdFile = QStringLiteral("Cre\u0300me bru\u0302le\u0301e.txt");
const QString kTwinNfc = QStringLiteral("twins/\u00e9t\u00e9.txt");
const QString kTwinNfd = QStringLiteral("twins/e\u0301te\u0301.txt");

QHash<QString, QByteArray> namedFiles() {
  return {
      {kNfdFolder + QStringLiteral("/cv.txt"), "curriculum vitae\n"},
      {kNfdFolder + QLatin1Char('/') + kNfcFolder + QStringLiteral("/deeper.txt"), "below both forms\n"},
      {kNfcFolder + QLatin1Char('/') + kNfdFile, "a decomposed file in a composed folder\n"},
      {kTwinNfc, "the composed twin\n"},
      {kTwinNfd, "the decomposed twin, longer\n"},
      {QStringLiteral("odd/r\\slash.txt"), "backslash\n"},
      {QStringLiteral("odd/r\"quote.txt"), "double quote\n"},
      {QStringLiteral("odd/new\nline.txt"), "newline\n"},
      {QStringLiteral("odd/-dash.txt"), "leading dash\n"},
      {QStringLiteral("odd/--"), "two dashes\n"},
      {QStringLiteral("odd/'single' & <angle>.txt"), "quotes and markup\n"},
      {QStringLiteral("plain.txt"), "plain\n"},
  };
}

// Peak and current resident memory of a process, in KiB.
QPair<qint64, qint64> memoryOf(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  qint64 peak = -1, now = -1;
  if (!f.open(QIODevice::ReadOnly)) return {peak, now};
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.simplified().split(' ');
    if (parts.size() < 2) continue;
    if (parts[0] == "VmHWM:") peak = parts[1].toLongLong();
    if (parts[0] == "VmRSS:") now = parts[1].toLongLong();
  }
  return {peak, now};
}

}  // namespace

class TestE2EBackup : public QObject {
  Q_OBJECT

  std::unique_ptr<E2EWorld> world;
  qint64 ordinaryPeakKiB = 0;  // the client's peak memory in an ordinary run of this program

  bool stopClient() {
    QString why;
    const bool ok = world->quit(&why);
    if (!ok) qWarning("%s", qPrintable(why));
    return ok;
  }
  bool startClient() {
    QString why;
    const bool ok = world->launch(&why);
    if (!ok) qWarning("%s", qPrintable(why));
    return ok;
  }
  bool settled(int timeoutMs = 60000) {
    QString why;
    const bool ok = world->settle(&why, timeoutMs, 1000);
    if (!ok) qWarning("%s", qPrintable(why));
    return ok;
  }
  // The service's path of a file of the backup folder, as allocations name it.
  QString uploadPath(const QString& rel) const {
    return QStringLiteral("/mfs") + world->accountBackup(E2EWorld::serviceName(world->backup(), rel));
  }
  // Bytes of data bodies the service took for the file, and how many posts.
  QPair<qint64, int> sent(const QString& rel) {
    const QString path = uploadPath(rel);
    return world->emulator().call([&](emu::Emulator& e) {
      QPair<qint64, int> out{0, 0};
      for (const emu::UploadService::DataPost& p : e.state<emu::UploadService>().dataPosts)
        if (p.path == path) {
          out.first += p.bodyBytes;
          ++out.second;
        }
      return out;
    });
  }
  int dataPosts() {
    return world->emulator().call([](emu::Emulator& e) { return e.state<emu::UploadService>().dataPosts.size(); });
  }
  QString remoteMd5(const QString& rel) {
    return world->remoteBackupTree().value(E2EWorld::serviceName(world->backup(), rel)).md5;
  }
  // Waits for the client to print `text` `count` times in this run.
  bool printed(const QByteArray& text, int count, int timeoutMs) {
    return E2EWorld::waitFor([&] { return world->output().count(text) >= count; }, timeoutMs);
  }
  // Every folder of the data folder 0700 and every file in it 0600; what is not.
  QStringList notPrivate() const {
    QStringList wrong;
    std::function<void(const QString&)> walk = [&](const QString& folder) {
      struct stat st;
      if (::lstat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & 0777) != 0700)
        wrong << QStringLiteral("%1 %2").arg(folder).arg(st.st_mode & 0777, 0, 8);
      for (const QFileInfo& e :
           QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (e.isDir() && !e.isSymLink()) {
          walk(e.filePath());
          continue;
        }
        if (::lstat(QFile::encodeName(e.filePath()).constData(), &st) == 0 && (st.st_mode & 0777) != 0600)
          wrong << QStringLiteral("%1 %2").arg(e.filePath()).arg(st.st_mode & 0777, 0, 8);
      }
    };
    walk(world->dataFolder());
    return wrong;
  }

  // Waits for `done`, looking at the account every 100 ms: every content of `contents` must be
  // current somewhere in the backup at each look. The looks that missed some, and how many.
  struct Samples {
    int looks = 0;
    QStringList missed;
  };
  bool sampled(const std::function<bool(const E2EWorld::Tree&)>& done, const QSet<QString>& contents, int timeoutMs,
               Samples* s) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
      // One look at the account serves the check and the condition.
      const E2EWorld::Tree remote = world->remoteBackupTree();
      QSet<QString> held;
      for (const E2EWorld::Entry& e : remote) held.insert(e.md5);
      ++s->looks;
      const int missing = int((contents - held).size());
      if (missing > 0 && s->missed.size() < 5)
        s->missed << QStringLiteral("at %1 ms: %2 of %3 contents nowhere").arg(waited.elapsed()).arg(missing).arg(contents.size());
      if (done(remote)) return true;
      E2EWorld::waitFor([] { return false; }, 100);
    }
    return false;
  }
  // `count` distinct files below `folder` of the backup folder, as relative path to content.
  static QHash<QString, QByteArray> folderOf(const QString& folder, int count) {
    QHash<QString, QByteArray> files;
    for (int i = 0; i < count; ++i)
      files.insert(QStringLiteral("%1/d%2/f%3.txt").arg(folder).arg(i / 100).arg(i),
                   QStringLiteral("%1, file %2\n").arg(folder).arg(i).toUtf8());
    return files;
  }
  // How many of the files (`sums`: each one's MD5 by its path below `from`) are current in the
  // account below `folder` in place of `from`.
  static int currentBelow(const E2EWorld::Tree& remote, const QString& folder, const QString& from,
                          const QHash<QString, QString>& sums) {
    int n = 0;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) n += remote.value(folder + it.key().mid(from.size())).md5 == *it;
    return n;
  }
  void setAccountFull(bool full) {
    world->emulator().call([full](emu::Emulator& e) {
      auto& user = e.account().user;
      // Full: what is stored is the quota, and allocations are refused with 507.
      e.state<emu::UploadService>().allocateErrorStatus = full ? 507 : 0;
      emu::UserRecord::of(e).usage = full ? user.quota : -1;
      if (!full) {
        // A larger plan: the service tells the client its subscription changed.
        user.quota += qint64(1024) * 1024 * 1024;
        emu::Push::of(e).sendEvent(QStringLiteral("META"), QStringLiteral("SUBSCRIPTION_CHANGE"), QString());
      }
    });
  }

 private slots:
  void initTestCase() {
    qputenv("MOLVO_UPLOAD_RETRY_QUIET_S", QByteArray::number(kQuietSeconds));
    qputenv("MOLVO_UPLOAD_TIMEOUT_S", QByteArray::number(kUploadTimeoutSeconds));
    qputenv("MOLVO_LISTING_MAX_RECORDS", QByteArray::number(kListingRecords));
    qputenv("MOLVO_BACKUP_EVENT_DELAY_MS", QByteArray::number(kEventDelayMs));
    qputenv("MOLVO_BACKUP_EMPTY_WAIT_MS", QByteArray::number(kEmptyWaitMs));
    world = std::make_unique<E2EWorld>(QStringLiteral(MOLVO_WORLD_PROGRAM));
    QString why;
    QVERIFY2(world->start(&why, namedFiles()), qPrintable(why));
    QVERIFY(startClient());
  }
  void cleanupTestCase() {
    if (world && world->running()) world->kill9();
    world.reset();
  }
  void cleanup() {
    world->emulator().call([](emu::Emulator& e) {
      e.clearFaults();
      e.state<emu::UploadService>().cutAfter = -1;
      e.state<emu::UploadService>().cutToken.clear();
      e.state<emu::UploadService>().allocateErrorStatus = 0;
    });
    world->setPlainUserRights(false);
    if (QTest::currentTestFailed()) {
      const QString log = qEnvironmentVariable("MOLVO_CHILD_LOG");
      world->output();
      if (!log.isEmpty()) MolvoTest::writeFile(log, world->allRuns());
      if (world->running()) world->kill9();
    }
    if (!world->running()) startClient();
  }

  // Every name as the disk has it reaches the account: decomposed folders and files, both
  // twins, backslashes, quotes, newlines, leading dashes; each with the local MD5. A restart
  // finds them all in place and sends nothing again.
  void everyNameBackedUpAndStillAfterARestart() {
    QVERIFY(settled());
    const QHash<QString, QByteArray> files = namedFiles();
    const E2EWorld::Tree remote = world->remoteBackupTree();
    QStringList missing;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
      if (remote.value(E2EWorld::serviceName(world->backup(), it.key())).md5 != md5(it.value())) missing << it.key();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
    // The twins are two files of the account.
    QVERIFY(remote.contains(QStringLiteral("twins/\u00e9t\u00e9.txt")));
    QVERIFY(remote.contains(QStringLiteral("twins/e\u0301te\u0301.txt")));
    const int posts = dataPosts();
    QVERIFY(stopClient());
    QVERIFY(startClient());
    // The start-up scan of the backup folder has been through every folder.
    QVERIFY(printed("Scanning: ", 1, 30000));
    QVERIFY(settled());
    QCOMPARE(dataPosts(), posts);
    QVERIFY(!world->output().contains("Detected upload error"));
    ordinaryPeakKiB = memoryOf(world->pid()).first;
  }

  // Files of the account named with a backslash or a double quote are never dropped: the sync
  // folder's name rules give them a name every system of the user's can hold, the change is
  // on the name-fix list, and the content arrives under that name; a file so named locally
  // reaches the account likewise.
  void syncNamesWithBackslashAndQuote() {
    const QList<QPair<QString, QString>> names{{"names/r\\slash.txt", "names/r_slash.txt"},
                                               {"names/r\"quote.txt", "names/r_quote.txt"},
                                               {"names/both\\\".txt", "names/both__.txt"}};
    for (const auto& n : names) QVERIFY(world->putRemote(n.first, n.first.toUtf8() + " from the account\n"));
    QVERIFY(E2EWorld::write(world->sync(QStringLiteral("names/local\\slash \"quoted\".txt")), "made here\n"));
    world->noteVersions();
    QVERIFY(settled());
    for (const auto& n : names) {
      QCOMPARE(E2EWorld::read(world->sync(n.second)), n.first.toUtf8() + " from the account\n");
      QVERIFY2(world->output().contains("Added remote transform : RemoveInvalidWindowsChars " +
                                        world->remoteSync(n.first).toUtf8()),
               qPrintable(n.first));
    }
    QCOMPARE(E2EWorld::read(world->sync(QStringLiteral("names/local_slash _quoted_.txt"))), QByteArray("made here\n"));
    const QStringList wrong = world->problems();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
  }

  // A file rewritten with the same size under its old modification time is uploaded again; a
  // chmod alone is looked at (a checksum) and sends no byte.
  void rewriteUnderTheOldTimeAndChmod() {
    const QString rel = QStringLiteral("rewrite/kept-time.txt");
    const QString path = world->backup(rel);
    QVERIFY(E2EWorld::write(path, "version one\n"));
    QVERIFY(settled());
    QCOMPARE(remoteMd5(rel), md5("version one\n"));
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    // As `cp -p`, `rsync -t` or `tar x` leave it: new bytes, the old size and times.
    QVERIFY(E2EWorld::write(path, "version two\n"));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    QVERIFY(E2EWorld::waitFor([&] { return remoteMd5(rel) == md5("version two\n"); }, 60000));
    QVERIFY(settled());
    const QPair<qint64, int> afterRewrite = sent(rel);
    QCOMPARE(afterRewrite.second, 2);

    const int seen = world->output().count("changed under its old time and size");
    // The allocation finds the content on the service: answered at once, no body follows.
    const QByteArray held = QByteArray("=> ") + path.toUtf8();
    auto allocatedHeld = [&] {
      int n = 0;
      for (const QByteArray& line : world->output().split('\n')) n += line.contains("allocate ok id:") && line.endsWith(held);
      return n;
    };
    const int completed = allocatedHeld();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(printed("changed under its old time and size", seen + 1, 30000));
    QVERIFY(E2EWorld::waitFor([&] { return allocatedHeld() > completed; }, 30000));
    QVERIFY(settled());
    QCOMPARE(sent(rel), afterRewrite);
  }

  // Uploads that fail on the way arrive within the upload-error manager's quiet period plus one
  // attempt; a cut body is resumed where the service's copy ends, not sent again whole.
  void transientFailures_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<double>("cutAt");
    QTest::newRow("cut at 10%") << "cut" << 0.1;
    QTest::newRow("cut at 50%") << "cut" << 0.5;
    QTest::newRow("cut at 90%") << "cut" << 0.9;
    QTest::newRow("503 twice") << "busy" << 0.0;
    QTest::newRow("stalled allocation") << "stall" << 0.0;
  }
  void transientFailures() {
    QFETCH(QString, failure);
    QFETCH(double, cutAt);
    const qint64 size = 2 * 1024 * 1024;
    const QString rel = QStringLiteral("transient/%1-%2.bin").arg(failure).arg(int(cutAt * 100));
    const QByteArray content = bytes(size, char(rel.size() + int(cutAt * 100)));
    const qint64 cut = qint64(double(size) * cutAt);
    world->emulator().call([&](emu::Emulator& e) {
      auto& st = e.state<emu::UploadService>();
      if (failure == "cut") {
        st.cutAfter = cut;
        st.cutToken.clear();
      }
      if (failure == "busy")
        e.failOn(emu::Role::Api, "POST", QStringLiteral("/files/v1/allocate"), emu::Fault::withStatus(503), 1, 2);
      if (failure == "stall")
        e.failOn(emu::Role::Api, "POST", QStringLiteral("/files/v1/allocate"), emu::Fault::stall(), 1, 1);
    });
    const int errors = world->output().count("Detected upload error");
    QElapsedTimer took;
    took.start();
    QVERIFY(E2EWorld::write(world->backup(rel), content));
    // The quiet period, the spacing of retry requests (no longer than it here), the scan of the
    // folder and one attempt, with room for a slow machine.
    const int bound = (3 * kQuietSeconds + kUploadTimeoutSeconds) * 1000 + 30000;
    QVERIFY2(E2EWorld::waitFor([&] { return remoteMd5(rel) == md5(content); }, bound),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    const qint64 ms = took.elapsed();
    const QPair<qint64, int> body = sent(rel);
    // What the cut discarded: the body the service read past what it kept.
    const qint64 discarded = failure == "cut" ? size - cut : 0;
    qInfo("%s: arrived in %lld ms, %d data posts, %lld bytes sent for %lld (bound %lld)", qPrintable(rel), ms,
          body.second, body.first, size, qint64(1.2 * double(size)) + discarded);
    QVERIFY(body.first <= qint64(1.2 * double(size)) + discarded);
    if (failure != "busy") QVERIFY(world->output().count("Detected upload error") > errors);
    if (failure == "cut") {
      // The second body began where the first was cut.
      const QString path = uploadPath(rel);
      const QByteArray range = world->emulator().call([&](emu::Emulator& e) {
        QByteArray last;
        for (const emu::UploadService::DataPost& p : e.state<emu::UploadService>().dataPosts)
          if (p.path == path) last = p.range;
        return last;
      });
      QCOMPARE(range, QByteArray("bytes=%1-%2").replace("%1", QByteArray::number(cut)).replace("%2", QByteArray::number(size - 1)));
    }
    QVERIFY(settled());
  }

  // A listing that never ends (each record well formed) ends its task with the listing's error
  // at its bound, and nothing of it is acted on; the client's memory stays bounded and it goes
  // on working. Streamed: the start-up check's listing of the sync folder. Whole: the listing a
  // folder deleted locally is compared with before its remote copy is deleted.
  void endlessListings_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("streamed") << "liststream";
    QTest::newRow("whole") << "list";
  }
  void endlessListings() {
    QFETCH(QString, mode);
    const bool streamed = mode == "liststream";
    const QString folder = QStringLiteral("endless-") + mode;
    QVERIFY(E2EWorld::write(world->sync(folder + QStringLiteral("/kept.txt")), "kept\n"));
    QVERIFY(settled());
    const QString listed = QStringLiteral("/mfs") + world->remoteSync(streamed ? QString() : folder);
    const auto fault = [&] {
      world->emulator().call([&](emu::Emulator& e) {
        e.failOn(emu::Role::FileSystem, "GET", streamed ? listed.chopped(1) : listed, emu::listing::endless(mode), 1, -1);
      });
    };
    QByteArray cutOff;
    QPair<qint64, qint64> before;
    if (streamed) {
      QVERIFY(stopClient());
      fault();
      world->quarantineNextLaunch(4);
      QVERIFY(startClient());
      before = memoryOf(world->pid());
      cutOff = "none of it is used";
    } else {
      before = memoryOf(world->pid());
      fault();
      QVERIFY(QDir(world->sync(folder)).removeRecursively());
      cutOff = "Unable to read the remote item before deleting it";
    }
    QVERIFY2(printed(cutOff, 1, 60000), qPrintable(QString::fromUtf8(world->output().right(3000))));
    const QPair<qint64, qint64> after = memoryOf(world->pid());
    // The bound: what a listing may hold up to its bound is a few MB; memory that grew with
    // an endless answer would pass any bound.
    const qint64 boundKiB = 256 * 1024;
    const qint64 base = qMax(ordinaryPeakKiB, before.first);
    qInfo("%s: peak resident %lld KiB before, %lld KiB once the listing was cut off (bound %lld KiB above)",
          qPrintable(mode), base, after.first, boundKiB);
    QVERIFY(base > 0 && after.first > 0);
    QVERIFY(after.first - base < boundKiB);
    // Nothing of it was acted on: the files the check compares stay (streamed), the folder whose
    // listing was cut off is not deleted (whole; its file went on its own, as the user deleted it).
    if (streamed) QVERIFY(world->remoteSyncTree().contains(folder + QStringLiteral("/kept.txt")));
    const QString accountFolder = E2EWorld::accountSync(folder);
    QVERIFY(world->emulator().call([&](emu::Emulator& e) {
      const emu::Folder* f = e.account().folder(accountFolder);
      return f && !f->deleted;
    }));
    world->emulator().call([](emu::Emulator& e) { e.clearFaults(); });
    // The engine goes on: a new backup file arrives; after a restart the check runs on a sound
    // listing and the folder deleted here goes from the account too.
    QVERIFY(E2EWorld::write(world->backup(QStringLiteral("after-endless/%1.txt").arg(mode)), "after\n"));
    QVERIFY(E2EWorld::waitFor([&] { return world->remoteBackupTree().contains(QStringLiteral("after-endless/%1.txt").arg(mode)); }, 60000));
    if (!streamed) {
      QVERIFY(stopClient());
      QVERIFY(startClient());
    }
    QVERIFY(settled());
    QCOMPARE(world->localSyncTree().contains(folder + QStringLiteral("/kept.txt")), streamed);
  }

  // The databases, their journals and the data folders are the user's alone after a first
  // start, and files an earlier version left readable are narrowed when opened again.
  void privateDataFiles() {
    QStringList wrong = notPrivate();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    QVERIFY(stopClient());
    int widened = 0;
    QDirIterator it(world->dataFolder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo info(it.next());
      if (info.isSymLink()) continue;
      widened += ::chmod(QFile::encodeName(info.filePath()).constData(), info.isDir() ? 0755 : 0644) == 0;
    }
    QVERIFY(::chmod(QFile::encodeName(world->dataFolder()).constData(), 0755) == 0);
    QVERIFY(widened > 3);
    QVERIFY(startClient());
    QVERIFY(settled());
    wrong = notPrivate();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  }

  // A volume of its own inside the backup folder (a tmpfs seen through a bind mount, so that
  // it keeps its files while away): unmounted while the client runs, then across a restart,
  // then mounted again. Nothing of it leaves the account, and after the remount nothing is
  // uploaded again.
  void nestedVolume() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    const QString store = world->backup() + QStringLiteral("/../usb-store");
    const QString usb = world->backup(QStringLiteral("usb"));
    QVERIFY(QDir().mkpath(store));
    QVERIFY2(::mount("tmpfs", QFile::encodeName(store).constData(), "tmpfs", 0, "size=8m") == 0, strerror(errno));
    QStringList names;
    for (int i = 0; i < 6; ++i) {
      const QString rel = QStringLiteral("usb/%1/p%2.jpg").arg(i % 2 ? "deep" : "top").arg(i);
      names << rel;
      QVERIFY(E2EWorld::write(store + rel.mid(3), bytes(4096 + i, char(i))));
    }
    QVERIFY(QDir().mkpath(usb));
    QVERIFY2(::mount(QFile::encodeName(store).constData(), QFile::encodeName(usb).constData(), nullptr, MS_BIND,
                     nullptr) == 0,
             strerror(errno));
    QVERIFY(settled());
    const E2EWorld::Tree held = world->remoteBackupTree();
    for (const QString& n : names) QVERIFY2(held.contains(n), qPrintable(n));
    const int posts = dataPosts();
    auto allThere = [&] {
      const E2EWorld::Tree now = world->remoteBackupTree();
      QStringList gone;
      for (const QString& n : names)
        if (now.value(n) != held.value(n)) gone << n;
      return gone;
    };

    // Unmounted while running: a scan of the emptied mount folder, if one comes, leaves it.
    QVERIFY(::umount(QFile::encodeName(usb).constData()) == 0);
    QVERIFY(QDir(usb).isEmpty());
    QVERIFY(settled());
    QVERIFY2(allThere().isEmpty(), qPrintable(allThere().join(',')));
    // Across a restart, whose start scans the whole folder, forced: the mount folder is left
    // as it was, its files stay on the account.
    const QByteArray left = QByteArray("Leaving ") + usb.toUtf8() + " as it was";
    QVERIFY(stopClient());
    QVERIFY(startClient());
    QVERIFY2(printed(left, 1, 30000), qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY(settled());
    QVERIFY2(allThere().isEmpty(), qPrintable(allThere().join(',')));
    QVERIFY(!world->output().contains("NetworkManager removal"));
    // Mounted again, and the next start's forced scan finds it as it was: nothing is sent again.
    QVERIFY2(::mount(QFile::encodeName(store).constData(), QFile::encodeName(usb).constData(), nullptr, MS_BIND,
                     nullptr) == 0,
             strerror(errno));
    QVERIFY(stopClient());
    QVERIFY(startClient());
    QVERIFY(printed("Scanning: ", 1, 30000));
    QVERIFY(settled());
    QVERIFY(!world->output().contains(left));
    QVERIFY2(allThere().isEmpty(), qPrintable(allThere().join(',')));
    QCOMPARE(dataPosts(), posts);
    QVERIFY(stopClient());
    ::umount(QFile::encodeName(usb).constData());
    ::umount(QFile::encodeName(store).constData());
  }

  // A renamed folder is up under its new name before its old name leaves the backup: with the
  // account full every file stays current under the old name until space comes back; then all
  // are up under the new one and the old one goes. Looked at every 100 ms throughout.
  void renamedFolderWithTheAccountFull() {
    const QHash<QString, QByteArray> contentOf = folderOf(QStringLiteral("full-rename/before"), 500);
    QHash<QString, QString> files;
    for (auto it = contentOf.cbegin(); it != contentOf.cend(); ++it) {
      QVERIFY(E2EWorld::write(world->backup(it.key()), it.value()));
      files.insert(it.key(), md5(it.value()));
    }
    const QSet<QString> contents(files.cbegin(), files.cend());
    QVERIFY(settled(120000));
    const QString before = QStringLiteral("full-rename/before"), after = QStringLiteral("full-rename/after");
    QCOMPARE(currentBelow(world->remoteBackupTree(), before, before, files), 500);
    setAccountFull(true);
    const int refused = world->output().count("Detected upload error");
    QVERIFY(QDir().rename(world->backup(before), world->backup(after)));
    Samples s;
    // Every new name is refused at least once while the account is full.
    QVERIFY2(sampled([&](const E2EWorld::Tree&) { return world->output().count("Detected upload error") >= refused + 500; },
                     contents, 120000, &s),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    // Held: nothing is sent while the refused uploads wait.
    sampled([](const E2EWorld::Tree&) { return false; }, contents, 3000, &s);
    QCOMPARE(currentBelow(world->remoteBackupTree(), before, before, files), 500);
    setAccountFull(false);
    QVERIFY2(sampled(
                 [&](const E2EWorld::Tree& remote) {
                   return currentBelow(remote, after, before, files) == 500 && currentBelow(remote, before, before, files) == 0;
                 },
                 contents, 180000, &s),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    qInfo("renamed with the account full: %d looks, %d missed something", s.looks, int(s.missed.size()));
    // They came back because the account's free space grew, not on a timer.
    QVERIFY(world->output().contains("uploads refused for want of space are tried again"));
    QVERIFY2(s.missed.isEmpty(), qPrintable(s.missed.join(QLatin1Char('\n'))));
    QVERIFY(settled(120000));
  }

  // A rename of 5,000 files, looked at every 100 ms, with a kill -9 once part of the new names
  // is up: at every look each content is current somewhere in the backup, and after the restart
  // all are up under the new name and the old name is gone.
  void renamedFolderKilledMidway() {
    const QHash<QString, QByteArray> contentOf = folderOf(QStringLiteral("big-rename/before"), 5000);
    QHash<QString, QString> files;
    for (auto it = contentOf.cbegin(); it != contentOf.cend(); ++it) {
      QVERIFY(E2EWorld::write(world->backup(it.key()), it.value()));
      files.insert(it.key(), md5(it.value()));
    }
    const QSet<QString> contents(files.cbegin(), files.cend());
    QVERIFY(settled(600000));
    const QString before = QStringLiteral("big-rename/before"), after = QStringLiteral("big-rename/after");
    QVERIFY(QDir().rename(world->backup(before), world->backup(after)));
    Samples s;
    QVERIFY2(sampled([&](const E2EWorld::Tree& remote) { return currentBelow(remote, after, before, files) >= 1000; },
                     contents, 300000, &s),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    world->kill9();
    sampled([](const E2EWorld::Tree&) { return false; }, contents, 1000, &s);
    QVERIFY(startClient());
    QVERIFY2(sampled(
                 [&](const E2EWorld::Tree& remote) {
                   return currentBelow(remote, after, before, files) == 5000 && currentBelow(remote, before, before, files) == 0;
                 },
                 contents, 600000, &s),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    qInfo("renamed 5,000 files, killed midway: %d looks, %d missed something", s.looks, int(s.missed.size()));
    QVERIFY2(s.missed.isEmpty(), qPrintable(s.missed.join(QLatin1Char('\n'))));
    QVERIFY(settled(300000));
  }

  // The backup folder deleted and made again empty, while the client runs and while it is
  // stopped: nothing leaves the backup, and the problem list names the folder until the user
  // chooses. The folder comes back as it was afterwards.
  void emptiedBackupFolder_data() {
    QTest::addColumn<bool>("running");
    QTest::newRow("client running") << true;
    QTest::newRow("client stopped") << false;
  }
  void emptiedBackupFolder() {
    QFETCH(bool, running);
    QVERIFY(settled());
    const E2EWorld::Tree before = world->remoteBackupTree();
    QSet<QString> contents;
    for (const E2EWorld::Entry& e : before) contents.insert(e.md5);
    const QString away = world->backup() + QStringLiteral("-away");
    const QByteArray listed = "Problem listed: " + world->backup().toUtf8() + ": The folder " + world->backup().toUtf8() +
                              " is empty now";
    const int removing = world->output().count("Removing ");
    if (!running) QVERIFY(stopClient());
    QVERIFY(QDir().rename(world->backup(), away));
    // Gone, while the client runs: the problem list names the folder.
    if (running)
      QVERIFY2(printed("Problem listed: " + world->backup().toUtf8() + ": The backup folder " + world->backup().toUtf8() +
                           " cannot be found",
                       1, 30000),
               qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY(QDir().mkpath(world->backup()));
    if (!running) QVERIFY(startClient());
    Samples s;
    QVERIFY2(sampled([&](const E2EWorld::Tree&) { return world->output().contains("files at once: nothing is removed from the backup"); },
                     contents, 60000, &s),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY2(printed(listed, 1, 10000), qPrintable(QString::fromUtf8(world->output().right(3000))));
    // The tray names the folder in place of "Up to date".
    QVERIFY(printed("Backup folders needing attention: " +
                        world->accountBackup(QString()).section(QLatin1Char('/'), 2, 2).toUtf8(),
                    1, 10000));
    sampled([](const E2EWorld::Tree&) { return false; }, contents, 3000, &s);
    QCOMPARE(world->remoteBackupTree(), before);
    QCOMPARE(world->output().count("Removing "), running ? removing : 0);
    QVERIFY2(s.missed.isEmpty(), qPrintable(s.missed.join(QLatin1Char('\n'))));
    QVERIFY(stopClient());
    QVERIFY(QDir(world->backup()).removeRecursively());
    QVERIFY(QDir().rename(away, world->backup()));
    QVERIFY(startClient());
    QVERIFY(settled());
    QCOMPARE(world->remoteBackupTree(), before);
  }

  // A file dated 1969-12-31T23:59:59 reaches the account dated 1 (1970-01-01T00:00:01), and a
  // restart's scan finds it unchanged: no allocation for it again.
  void fileDatedBefore1970() {
    const QString rel = QStringLiteral("old/sixties.txt");
    const QString path = world->backup(rel);
    QVERIFY(E2EWorld::write(path, "from before the epoch\n"));
    const struct timespec times[2] = {{-1, 0}, {-1, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    // This row is about the date, not the pace: on two cores shared with other tests the client
    // can take over a minute here after the rows before.
    QVERIFY(E2EWorld::waitFor([&] { return remoteMd5(rel) == md5("from before the epoch\n"); }, 240000));
    QVERIFY(settled());
    // What the client told the service: the allocation's modification time.
    const QString remote = uploadPath(rel);
    auto allocations = [&] {
      return world->emulator().call([&](emu::Emulator& e) {
        QStringList out;
        const auto& st = e.state<emu::UploadService>();
        for (auto a = st.allocations.cbegin(); a != st.allocations.cend(); ++a)
          if (a->path == remote) out << st.allocationModified.value(a.key());
        return out;
      });
    };
    const QStringList sent = allocations();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QDateTime::fromString(sent.first(), Qt::ISODate).toSecsSinceEpoch(), qint64(1));
    QVERIFY(stopClient());
    QVERIFY(startClient());
    QVERIFY(printed("Scanning: ", 1, 30000));
    QVERIFY(settled());
    QCOMPARE(allocations(), sent);
  }

  // A folder of the backup that cannot be read (the client held to the permissions, as any
  // user is) is named in the problem list; its backup stays as it was, and once it can be read
  // its files go up and the problem goes.
  void unreadableFolderIsNamed() {
    const QString locked = world->backup(QStringLiteral("locked"));
    QVERIFY(E2EWorld::write(locked + QStringLiteral("/inside.txt"), "behind a closed door\n"));
    QVERIFY(settled());
    QVERIFY(stopClient());
    QVERIFY(E2EWorld::write(locked + QStringLiteral("/later.txt"), "written while locked\n"));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    world->setPlainUserRights(true);
    QVERIFY(startClient());
    const QByteArray listed = "Problem listed: " + locked.toUtf8() + ": ";
    QVERIFY2(printed(listed, 1, 60000), qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY(world->output().contains("The folder " + locked.toUtf8() + " cannot be read"));
    QCOMPARE(remoteMd5(QStringLiteral("locked/inside.txt")), md5("behind a closed door\n"));
    QVERIFY(!world->remoteBackupTree().contains(QStringLiteral("locked/later.txt")));
    QVERIFY(stopClient());
    world->setPlainUserRights(false);
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(startClient());
    QVERIFY(settled());
    QCOMPARE(remoteMd5(QStringLiteral("locked/later.txt")), md5("written while locked\n"));
    QVERIFY(!world->output().contains("cannot be read"));
  }

  // A file the service refuses at every try (a 500) keeps the folder's removals back: once they
  // have waited the quiet period the problem list names the file, the tray names the folder in
  // place of "Up to date", and the removed file stays in the account. Once the service takes
  // the file, the removal follows, and the problem and the tray's line go.
  void removalsWaitBehindARefusedUpload() {
    QVERIFY(settled());
    const QString gone = QStringLiteral("waiting/gone.txt"), refused = QStringLiteral("waiting/refused.bin");
    QVERIFY(E2EWorld::write(world->backup(gone), "removed while another file is refused\n"));
    QVERIFY(settled());
    const QByteArray folder = world->accountBackup(QString()).section(QLatin1Char('/'), 2, 2).toUtf8();
    const QByteArray attention = "Backup folders needing attention: " + folder,
                     calm = "No backup folder needs attention";
    const int before = world->output().count(attention), calmBefore = world->output().count(calm);
    const int refusing = world->emulator().call([](emu::Emulator& e) {
      return e.failOn(emu::Role::Api, "POST", QStringLiteral("/files/v1/allocate"),
                      emu::Fault::withStatus(500), 1, -1);
    });
    const QByteArray content = bytes(4096, 'r');
    QVERIFY(E2EWorld::write(world->backup(refused), content));
    QVERIFY(QFile::remove(world->backup(gone)));
    const QByteArray path = world->backup(refused).toUtf8();
    QVERIFY2(
        printed("Problem listed: " + path + ": Removals wait until " + refused.toUtf8() + " is uploaded.", 1,
                60000),
        qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY(printed(attention, before + 1, 10000));
    QVERIFY(world->remoteBackupTree().contains(gone));
    world->emulator().call([refusing](emu::Emulator& e) { e.removeFault(refusing); });
    QVERIFY2(E2EWorld::waitFor(
                 [&] {
                   const E2EWorld::Tree remote = world->remoteBackupTree();
                   return remote.value(refused).md5 == md5(content) && !remote.contains(gone);
                 },
                 60000),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY(printed("Backup folder problem cleared: " + folder, 1, 30000));
    QVERIFY(printed(calm, calmBefore + 1, 30000));
    QVERIFY(settled());
  }

  // Names that are not UTF-8, as files copied from an old disk or archive can have: the account
  // cannot hold them, so they are not backed up, and the problem list says so in place of
  // silence; the rest of the folder is backed up. A backed-up file renamed to such a name keeps
  // its copy while it has it (nothing tells it from a removal). Renamed to UTF-8 names, they are
  // backed up, what is gone goes, and the problem goes.
  void namesNotUtf8() {
    QVERIFY(settled());
    const QByteArray latin = QFile::encodeName(world->backup(QStringLiteral("latin")));
    QVERIFY(::mkdir(latin.constData(), 0755) == 0);
    QVERIFY(::mkdir((latin + "/dir\xe9").constData(), 0755) == 0);
    QVERIFY(MolvoTest::writeFileAt(latin + "/caf\xe9.txt", "latin one\n"));
    QVERIFY(MolvoTest::writeFileAt(latin + "/dir\xe9/inside.txt", "inside a latin one folder\n"));
    QVERIFY(E2EWorld::write(world->backup(QStringLiteral("latin/ok.txt")), "fine here\n"));
    QVERIFY(printed("names are not valid UTF-8, so they are not backed up", 1, 60000));
    QVERIFY(settled());
    QStringList inAccount;
    for (const QString& rel : world->remoteBackupTree().keys())
      if (rel.startsWith(QLatin1String("latin/"))) inAccount << rel;
    QCOMPARE(inAccount, QStringList{QStringLiteral("latin/ok.txt")});

    const QByteArray ok = QFile::encodeName(world->backup(QStringLiteral("latin/ok.txt")));
    QVERIFY(::rename(ok.constData(), (latin + "/ok\xe9.txt").constData()) == 0);
    QVERIFY(printed("3 names are not valid UTF-8, so they are not backed up", 1, 60000));
    E2EWorld::waitFor([] { return false; }, 3000);
    QCOMPARE(remoteMd5(QStringLiteral("latin/ok.txt")), md5("fine here\n"));

    const QByteArray cafe = QFile::encodeName(world->backup(QStringLiteral("latin/café.txt")));
    QVERIFY(::rename((latin + "/caf\xe9.txt").constData(), cafe.constData()) == 0);
    QVERIFY(::rename((latin + "/dir\xe9").constData(), (latin + "/dir-renamed").constData()) == 0);
    QVERIFY(::rename((latin + "/ok\xe9.txt").constData(), (latin + "/ok-renamed.txt").constData()) == 0);
    QVERIFY(printed("Backup folder problem cleared", 1, 60000));
    QVERIFY(E2EWorld::waitFor([&] { return !world->remoteBackupTree().contains(QStringLiteral("latin/ok.txt")); }, 60000));
    QVERIFY(settled());
    QCOMPARE(remoteMd5(QStringLiteral("latin/café.txt")), md5("latin one\n"));
    QCOMPARE(remoteMd5(QStringLiteral("latin/dir-renamed/inside.txt")), md5("inside a latin one folder\n"));
    QCOMPARE(remoteMd5(QStringLiteral("latin/ok-renamed.txt")), md5("fine here\n"));
  }
};

MOLVO_TEST_MAIN(TestE2EBackup)
#include "tst_e2ebackup.moc"
