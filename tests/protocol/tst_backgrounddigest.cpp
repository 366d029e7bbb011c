#include <QCryptographicHash>

#include "protocol/transfer/backgrounddigest.h"
#include "testenv.h"

using Mftp::BackgroundDigest;

namespace {

QByteArray pattern(int size, int seed) {
  QByteArray data(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) data[i] = char((i * 131 + seed + i / 977) & 0xff);
  return data;
}

QByteArray md5(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Md5); }

}  // namespace

class TestBackgroundDigest : public QObject {
  Q_OBJECT
 private slots:
  // Pieces of every size, hashed in the thread or at once, give the hash of the whole in order;
  // a queue beyond its bound makes the adder wait instead of losing or reordering pieces.
  void hashesPiecesInOrder_data() {
    QTest::addColumn<bool>("threaded");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<int>("pieces");
    QTest::newRow("at once") << false << 16384 << 64;
    QTest::newRow("thread, small pieces") << true << 1000 << 3000;
    QTest::newRow("thread, past the queue bound") << true << (3 << 20) << 12;
  }
  void hashesPiecesInOrder() {
    QFETCH(bool, threaded);
    QFETCH(int, pieceSize);
    QFETCH(int, pieces);
    BackgroundDigest d;
    d.setThreaded(threaded);
    QByteArray whole;
    for (int i = 0; i < pieces; ++i) {
      const QByteArray piece = pattern(pieceSize, i);
      whole += piece;
      if (i % 2) {
        d.addData(piece);
      } else {
        d.addData(piece.constData(), piece.size());
      }
    }
    QCOMPARE(d.result(), md5(whole));
    // The hash goes on after a result.
    d.addData(QByteArray("tail"));
    QCOMPARE(d.result(), md5(whole + "tail"));
  }

  void resetStartsOverWhilePiecesWait() {
    BackgroundDigest d;
    d.setThreaded(true);
    for (int i = 0; i < 40; ++i) d.addData(pattern(1 << 20, i));
    d.reset();
    const QByteArray fresh = pattern(5000, 7);
    d.addData(fresh);
    QCOMPARE(d.result(), md5(fresh));
  }

  void switchingModesKeepsTheHash() {
    BackgroundDigest d;
    d.addData(QByteArray("one "));
    d.setThreaded(true);
    d.addData(pattern(200000, 1));
    d.setThreaded(false);
    d.addData(QByteArray(" three"));
    QCOMPARE(d.result(), md5("one " + pattern(200000, 1) + " three"));
  }
};

MOLVO_TEST_MAIN(TestBackgroundDigest)
#include "tst_backgrounddigest.moc"
