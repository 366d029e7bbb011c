/*
 * Opens a path at which different things stand, in each of the three modes, and checks both the
 * returned descriptor and what is left on disk. A data row names what stands at the path; the test
 * builds it, calls openOwnFile() once, then writes through the descriptor or checks the error. A
 * file in a second folder serves as the link target, so anything done through a link shows up
 * there. The caller closes the descriptor.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/ownfile.h"
#include "testenv.h"

namespace {

// Uses lstat, so a link is reported itself and not its target. A failed call gives -1, which no
// real mode can equal.
int modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so only a comparison with non-empty content proves
// that it was there.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestOwnFile : public QObject {
  Q_OBJECT
 private slots:
  // Only the user's own regular file, or a new one, is opened; what else stands at the name is
  // refused in every mode and neither it nor a link's target changes.
  void opensOnlyTheUsersOwnRegularFile_data() {
    QTest::addColumn<QString>("standing");  // none, own, dangling, filelink, folderlink, folder, pipe
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("created");
    // The modes travel through the int column and are cast back to OwnFileMode just before the
    // call.
    const int create = int(Platform::OwnFileMode::CreateNew);
    const int either = int(Platform::OwnFileMode::OpenOrCreate);
    const int existing = int(Platform::OwnFileMode::OpenExisting);
    QTest::newRow("nothing, create") << "none" << create << true << true;
    QTest::newRow("nothing, open or create") << "none" << either << true << true;
    QTest::newRow("nothing, open existing") << "none" << existing << false << false;
    QTest::newRow("own file, create") << "own" << create << false << false;
    QTest::newRow("own file, open or create") << "own" << either << true << false;
    QTest::newRow("own file, open existing") << "own" << existing << true << false;
    // What is neither a regular file nor absent is refused in every mode, so each of these five
    // kinds adds three rows with the same outcome.
    for (const char* kind : {"dangling", "filelink", "folderlink", "folder", "pipe"}) {
      QTest::newRow(qPrintable(QStringLiteral("%1, open or create").arg(QLatin1String(kind))))
          << kind << either << false << false;
      QTest::newRow(qPrintable(QStringLiteral("%1, open existing").arg(QLatin1String(kind))))
          << kind << existing << false << false;
      QTest::newRow(qPrintable(QStringLiteral("%1, create").arg(QLatin1String(kind))))
          << kind << create << false << false;
    }
  }
  void opensOnlyTheUsersOwnRegularFile() {
    QFETCH(QString, standing);
    QFETCH(int, mode);
    QFETCH(bool, opened);
    QFETCH(bool, created);
    const QString root = MolvoTest::makeTempFolder(QStringLiteral("own"));
    const QString outside = MolvoTest::makeTempFolder(QStringLiteral("outside"));
    const QString target = outside + QStringLiteral("/target.txt");
    QVERIFY(writeFile(target, "outside"));
    // Set explicitly because the umask decides the mode of a new file, and the check at the end
    // expects exactly 0644.
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    const QString path = root + QStringLiteral("/file");
    const QByteArray native = QFile::encodeName(path);
    if (standing == QLatin1String("own")) QVERIFY(writeFile(path, "mine"));
    // The link points to a name that does not exist in the outside folder. Creating through it
    // would make that file, which the listing at the end would show.
    if (standing == QLatin1String("dangling")) QVERIFY(QFile::link(outside + QStringLiteral("/new"), path));
    if (standing == QLatin1String("filelink")) QVERIFY(QFile::link(target, path));
    if (standing == QLatin1String("folderlink")) QVERIFY(QFile::link(outside, path));
    if (standing == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));
    // A plain open of a pipe for reading or writing alone can block until the other end is opened,
    // so a mistake here may appear as a hanging test, not a failed one.
    if (standing == QLatin1String("pipe")) QCOMPARE(::mkfifo(native.constData(), 0600), 0);

    const Platform::OwnFile f = Platform::openOwnFile(path, Platform::OwnFileMode(mode));
    QCOMPARE(f.ok(), opened);
    QCOMPARE(f.created, created);
    if (f.ok()) {
      // One byte shows where writing starts and whether the old content survived: "mine" becomes
      // "+ine". Truncation would leave "+", and appending would give "mine+".
      QCOMPARE(::write(f.fd, "+", 1), ssize_t(1));
      ::close(f.fd);
      QCOMPARE(readFile(path), standing == QLatin1String("own") ? QByteArray("+ine") : QByteArray("+"));
      // Only a file made by this call has its mode checked; one that was there before keeps
      // whatever mode it had.
      if (created) QCOMPARE(modeOf(path), 0600);
    } else {
      QVERIFY(f.error != 0);
      QVERIFY(!f.errorText.isEmpty());
    }
    QCOMPARE(readFile(target), QByteArray("outside"));
    QCOMPARE(modeOf(target), 0644);
    // The target's own bytes and mode are not enough: a file newly made beside it would also mean
    // that a link was followed.
    QCOMPARE(QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"target.txt"});
  }

  void descriptorHelpers() {
    const QString path = MolvoTest::makeTempFolder() + QStringLiteral("/d");
    const Platform::OwnFile f = Platform::openOwnFile(path, Platform::OwnFileMode::CreateNew);
    QVERIFY(f.ok());
    QVERIFY(Platform::resizeDescriptor(f.fd, 10));
    QCOMPARE(Platform::descriptorSize(f.fd), qint64(10));
    // 0640 differs from the 0600 that a newly created file gets, so the check by path below proves
    // that the change went through the descriptor.
    QVERIFY(Platform::setDescriptorMode(f.fd, 0640));
    QCOMPARE(modeOf(path), 0640);
    QVERIFY(Platform::descriptorModified(f.fd) > 0);
    ::close(f.fd);
  }
};

MOLVO_TEST_MAIN(TestOwnFile)
#include "tst_ownfile.moc"
