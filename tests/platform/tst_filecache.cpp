#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/filecache.h"
#include "testenv.h"

namespace {

// Bytes of the file that sit in the page cache, as util-linux reports them; -1 when unknown.
qint64 residentBytes(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("fincore"), {QStringLiteral("--bytes"), QStringLiteral("--noheadings"),
                                      QStringLiteral("--output"), QStringLiteral("RES"), path});
  if (!p.waitForFinished(10000) || p.exitCode() != 0) return -1;
  bool ok = false;
  const qint64 n = p.readAllStandardOutput().trimmed().toLongLong(&ok);
  return ok ? n : -1;
}

}  // namespace

class TestFileCache : public QObject {
  Q_OBJECT
 private slots:
  void readFileLeavesNoPagesBehind() {
    if (QStandardPaths::findExecutable(QStringLiteral("fincore")).isEmpty())
      QSKIP("fincore is not installed");
    const QString path = MolvoTest::makeTempFolder() + QStringLiteral("/cached.bin");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      const QByteArray block(1 << 20, 'c');
      for (int i = 0; i < 20; ++i) QCOMPARE(f.write(block), qint64(block.size()));
    }
    // Dirty pages cannot be dropped; once written back they are clean and cached.
    QCOMPARE(QProcess::execute(QStringLiteral("sync"), {path}), 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QCOMPARE(f.readAll().size(), 20 << 20);
    if (residentBytes(path) <= 0) QSKIP("this file system keeps no page cache that can be observed");

    QVERIFY(f.seek(0));
    Platform::ReadCacheDropper dropper;
    dropper.attach(int(f.handle()));
    QByteArray buf(65536, '\0');
    qint64 n = 0;
    while ((n = f.read(buf.data(), buf.size())) > 0) dropper.advance(f.pos());
    // Whole windows are handed back while reading, the rest on flush.
    QVERIFY(residentBytes(path) < (20 << 20));
    dropper.flush();
    QCOMPARE(residentBytes(path), 0);
  }
};

MOLVO_TEST_MAIN(TestFileCache)
#include "tst_filecache.moc"
