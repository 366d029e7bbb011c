// The full state check's fuzz corpus, kept as fixtures: every file, and random damage done to
// them, must pass the harness (no path handed to a builder outside its root).
#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include "../../../fuzz/check_harness.h"
#include "testenv.h"

// Loads the files of the fuzz data folder through fixtures() and hands their bytes to
// MolvoFuzz::fullCheckInput, first as they are, then with random edits. One file is also taken by
// hand through the listing parser and takeListing, so that what is kept and what is refused can be
// counted. The tests share no state: each reads its input from disk again.
class TestCheckFuzzCorpus : public QObject {
  Q_OBJECT

  static QList<QByteArray> fixtures() {
    const QDir dir(QStringLiteral(MOLVO_TEST_DATA_DIR "/fuzz"));
    QList<QByteArray> out;
    for (const QString& name : dir.entryList(QDir::Files)) out << MolvoTest::readFile(dir.filePath(name));
    return out;
  }

 private slots:
  void fixturesPass() {
    const QList<QByteArray> all = fixtures();
    // Without a lower bound an empty or misplaced data folder would give an empty list, and the
    // loop below would pass having tested nothing.
    QVERIFY(all.size() >= 3);
    for (const QByteArray& input : all) QVERIFY(MolvoFuzz::fullCheckInput(input));
  }

  // The hostile fixture is read whole: its good file is kept, the others refused.
  void hostileEntriesAreRefused() {
    const QByteArray input = MolvoTest::readFile(QStringLiteral(MOLVO_TEST_DATA_DIR "/fuzz/hostile"));
    Mftp::ModeListStreamParser parser;
    // The listing starts behind the first line that is just "--"; 4 is the length of that
    // separator with both its newlines.
    parser.parseData(input.mid(input.indexOf("\n--\n") + 4));
    QCOMPARE(parser.hasError().type(), Error::NoError);
    MSync::RemoteView view;
    QCOMPARE(MSync::takeListing(*parser.result(), "u", MolvoFuzz::checkfuzz::kLocal, MolvoFuzz::checkfuzz::kRemote, &view)
                 .type(),
             Error::NoError);
    QCOMPARE(view.files.size(), 1);
    QCOMPARE(view.files.first().localpath, MolvoFuzz::checkfuzz::kLocal + "/rel.txt");
    QVERIFY(view.refused >= 4);
  }

  void damagedInputs() {
    const QList<QByteArray> all = fixtures();
    // The seed is new on each run and is printed with the round on failure. All rounds draw from
    // one generator, so a replay has to put the seed in here and start from round 0.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QByteArray pieces[] = {"/..", "/.", "//", "\0", "<path>", "</path>", "/u/Molvo/Sync", "<file>", "&amp;"};
    for (int i = 0; i < 1500; ++i) {
      QByteArray input = all.at(int(random.bounded(all.size())));
      const int edits = 1 + int(random.bounded(4));
      // An edit inserts or overwrites and never shortens, so the emptiness test matters for a file
      // that is empty from the start: it has no position to draw.
      for (int e = 0; e < edits && !input.isEmpty(); ++e) {
        const int at = int(random.bounded(input.size()));
        if (random.bounded(2))
          input.insert(at, pieces[random.bounded(int(sizeof(pieces) / sizeof(pieces[0])))]);
        else
          input[at] = char(random.bounded(256));
      }
      QVERIFY2(MolvoFuzz::fullCheckInput(input), qPrintable(QStringLiteral("seed %1 round %2").arg(seed).arg(i)));
    }
  }
};

MOLVO_TEST_MAIN(TestCheckFuzzCorpus)
#include "tst_checkfuzzcorpus.moc"
