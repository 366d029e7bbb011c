#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTextBoundaryFinder>

#include "common/partialfile.h"
#include "testenv.h"

namespace {
int bytes(const QString& s) { return QFile::encodeName(s).size(); }
const QString kSuffix = QStringLiteral(".molvoclouddownload");
}  // namespace

class TestPartialFile : public QObject {
  Q_OBJECT

  QString dir;

  // Whether a file of that name can be made in the test folder (and is removed again).
  bool canCreate(const QString& name) const {
    const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name);
    const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(path.constData()) == 0;
  }

 private slots:
  void initTestCase() { dir = MolvoTest::makeTempFolder(QStringLiteral("names")); }

  // Names around the limit, in one- to four-byte characters: a name that leaves room for the
  // suffix keeps the name it always had; a longer one gets a name that fits, is not the final
  // name, ends in the suffix, and begins with the final name cut between two characters.
  void names_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("short") << QStringLiteral("report.pdf");
    QTest::newRow("final name that is a partial name") << QStringLiteral("x.molvoclouddownload");
    for (int length = PartialFile::NameLimit - kSuffix.size(); length <= PartialFile::NameLimit; ++length)
      QTest::newRow(qPrintable(QStringLiteral("ascii, %1 bytes").arg(length)))
          << QString(length, QLatin1Char('a'));
    // 2-, 3- and 4-byte characters whose sequences straddle the place of the cut.
    QTest::newRow("two-byte characters, 254 bytes") << QString(127, QChar(0x00E9));
    QTest::newRow("three-byte characters, 255 bytes") << QString(85, QChar(0x20AC));
    QTest::newRow("four-byte characters, 253 bytes")
        << QStringLiteral("x") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(63);
    QTest::newRow("odd start, three-byte characters, 239 bytes")
        << QStringLiteral("ab") + QString(79, QChar(0x4E2D));
    // An accent after its letter: cut between them, the letter would lose it.
    QTest::newRow("combining accents, 255 bytes") << QStringLiteral("e\u0301").repeated(85);
  }
  void names() {
    QFETCH(QString, name);
    const QString partial = PartialFile::nameFor(name);
    QVERIFY(partial.endsWith(kSuffix));
    QVERIFY(PartialFile::isPartial(partial));
    QVERIFY(partial != name);
    QVERIFY2(bytes(partial) <= PartialFile::NameLimit, qPrintable(QString::number(bytes(partial))));
    QVERIFY2(canCreate(partial), qPrintable(partial));
    QCOMPARE(PartialFile::nameFor(name), partial);  // an interrupted download finds it again
    QCOMPARE(PartialFile::pathFor(dir + "/sub/" + name), dir + "/sub/" + partial);
    if (bytes(name) + kSuffix.size() <= PartialFile::NameLimit) {
      QCOMPARE(partial, name + kSuffix);
      return;
    }
    const QString kept = partial.left(partial.lastIndexOf(QLatin1Char('~')));
    QVERIFY(!kept.isEmpty());
    QVERIFY(name.startsWith(kept));
    QCOMPARE(QFile::decodeName(QFile::encodeName(kept)), kept);  // no sequence cut in two
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    graphemes.setPosition(kept.size());
    QVERIFY(graphemes.isAtBoundary());
    // Only what the hash and suffix need is given up, up to one character.
    QVERIFY2(bytes(partial) > PartialFile::NameLimit - 4 * 2, qPrintable(QString::number(bytes(partial))));
  }

  // Two long names that begin alike, down to the byte, have partial files of their own; the
  // cut is the same for both, so only the hash keeps them apart.
  void longNamesSharingTheirStart() {
    const QString common(230, QLatin1Char('c'));
    const QString one = common + QStringLiteral("-first-version.txt");
    const QString two = common + QStringLiteral("-second-version.txt");
    QVERIFY(PartialFile::nameFor(one) != PartialFile::nameFor(two));
    QVERIFY(PartialFile::nameFor(one).startsWith(common.left(200)));
    QVERIFY(PartialFile::nameFor(two).startsWith(common.left(200)));
  }
};

MOLVO_TEST_MAIN(TestPartialFile)
#include "tst_partialfile.moc"
