#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/filestatus.h"
#include "testenv.h"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class TestFileStatus : public QObject {
  Q_OBJECT
 private slots:
  // The path itself is looked at, whatever its name is made of and however long it is: plain
  // names, names beyond ASCII, a name with a NUL (never a shorter path's file) and paths near
  // and beyond the length the names of most files have.
  void looksAtThePathItself_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("plain") << QStringLiteral("file.txt") << true;
    QTest::newRow("beyond ascii") << QStringLiteral("f\u00fcr \u65e5\u672c.txt") << true;
    QTest::newRow("nul inside") << QStringLiteral("file.txt") + QChar(0) + QStringLiteral("more") << false;
  }
  void looksAtThePathItself() {
    QFETCH(QString, name);
    QFETCH(bool, found);
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(writeFile(dir + QStringLiteral("/file.txt"), "12345"));
    QVERIFY(writeFile(dir + QStringLiteral("/f\u00fcr \u65e5\u672c.txt"), "12345"));
    Platform::FileStatus st;
    QCOMPARE(Platform::lstatPath(dir + '/' + name, &st) == 0, found);
    if (!found) return;
    QCOMPARE(st.mode & Platform::ModeTypeMask, Platform::ModeRegular);
    QCOMPARE(st.size, qint64(5));
  }

  void longPathsAndLinks() {
    const QString dir = MolvoTest::makeTempFolder();
    // Folders nested until the path passes 1024 characters (no name exceeds 255).
    QString deep = dir;
    const QString segment(200, QLatin1Char('d'));
    while (deep.size() < 1100) {
      deep += '/' + segment;
      QVERIFY(QDir().mkdir(deep));
    }
    QVERIFY(writeFile(deep + QStringLiteral("/f"), "abc"));
    Platform::FileStatus st;
    QCOMPARE(Platform::lstatPath(deep + QStringLiteral("/f"), &st), 0);
    QCOMPARE(st.size, qint64(3));
    QCOMPARE(Platform::lstatPath(deep + QStringLiteral("/missing"), &st), -1);
    // A link is reported as a link, its target not followed.
    QVERIFY(writeFile(dir + QStringLiteral("/target"), "abcdef"));
    QCOMPARE(::symlink("target", QFile::encodeName(dir + QStringLiteral("/link")).constData()), 0);
    QCOMPARE(Platform::lstatPath(dir + QStringLiteral("/link"), &st), 0);
    QCOMPARE(st.mode & Platform::ModeTypeMask, Platform::ModeSymlink);
    QCOMPARE(Platform::statPath(dir + QStringLiteral("/link"), &st), 0);
    QCOMPARE(st.size, qint64(6));
  }
};

MOLVO_TEST_MAIN(TestFileStatus)
#include "tst_filestatus.moc"
