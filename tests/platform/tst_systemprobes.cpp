// The small system probes the settings layer builds on: os-release, machine id, private folders.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/machineid.h"
#include "platform/osinfo.h"
#include "platform/privatefolder.h"
#include "testenv.h"

namespace {
// The file is closed when the function returns, so its text is complete for the reader. The name
// is the same each time, so fixtures used together rely on each call getting a folder of its own.
QString writeFixture(const QByteArray& text) {
  const QString path = MolvoTest::makeTempFolder() + QStringLiteral("/fixture");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}
}  // namespace

class TestSystemProbes : public QObject {
  Q_OBJECT

 private slots:
  void osRelease_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("hasCodename");
    QTest::newRow("debian")
        << QByteArray(
               "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
               "VERSION_ID=\"12\"\nVERSION_CODENAME=bookworm\n")
        << "Debian GNU/Linux"
        << "12" << true;
    // Comments and blank lines are skipped without ending the parse. Inside double quotes a
    // backslash protects the next character, so the value written as 1\"2 is read as 1"2.
    QTest::newRow("comments, single quotes, escapes")
        << QByteArray("# comment\n\nNAME='My OS'\nVERSION_ID=\"1\\\"2\"\n") << "My OS"
        << "1\"2" << false;
    // Reading stops at the first line that is no assignment. What came before is kept, what
    // follows is ignored, and the call still reports success.
    QTest::newRow("stops at a broken line")
        << QByteArray("NAME=A\nthis is not an assignment\nVERSION_ID=9\n") << "A" << QString() << false;
    QTest::newRow("unterminated quote stops")
        << QByteArray("NAME=A\nVERSION_ID=\"9\n") << "A" << QString() << false;
  }
  void osRelease() {
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(bool, hasCodename);
    // Starts as the opposite of the expected result, here and in osReleaseMissing(), so the check
    // fails if the call never sets it.
    bool ok = false;
    const auto fields = Platform::readOsRelease(writeFixture(text), &ok);
    QVERIFY(ok);
    QCOMPARE(fields.value(QStringLiteral("NAME")), name);
    QCOMPARE(fields.value(QStringLiteral("VERSION_ID")), version);
    QCOMPARE(fields.contains(QStringLiteral("VERSION_CODENAME")), hasCodename);
  }

  void osReleaseMissing() {
    bool ok = true;
    QVERIFY(Platform::readOsRelease(QStringLiteral("/nonexistent/os-release"), &ok).isEmpty());
    QVERIFY(!ok);
  }

  void unameMachine() {
    const QByteArray out = Platform::unameMachineOutput();
    QVERIFY(out.endsWith('\n'));
    // More than the line end alone: a machine name must come before it.
    QVERIFY(out.size() > 1);
  }

  void machineId_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("output");
    // The 32 hex digits are grouped 8-4-4-4-12, put in upper case and printed in double quotes
    // with a line end.
    QTest::newRow("machine id") << QByteArray("0123456789abcdef0123456789abcdef\n") << QByteArray()
                                << QByteArray("\"01234567-89AB-CDEF-0123-456789ABCDEF\"\n");
    // A source whose content is no valid id is passed over for the next one. The second has no
    // line end, so that is optional in the input.
    QTest::newRow("bad first, D-Bus id")
        << QByteArray("not an id\n") << QByteArray("fedcba9876543210fedcba9876543210")
        << QByteArray("\"FEDCBA98-7654-3210-FEDC-BA9876543210\"\n");
    QTest::newRow("too short") << QByteArray("0123") << QByteArray() << QByteArray();
    // Right length, but the last character is g. With no usable source left the output is empty,
    // without even the quotes.
    QTest::newRow("non-hex") << QByteArray("0123456789abcdef0123456789abcdeg") << QByteArray()
                             << QByteArray();
  }
  void machineId() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, output);
    QStringList sources{writeFixture(first)};
    // An empty second column stands for a source that does not exist, so these rows also cover a
    // missing file in the list.
    sources << (second.isEmpty() ? QStringLiteral("/nonexistent/machine-id") : writeFixture(second));
    QCOMPARE(Platform::machineIdentifierOutput(sources), output);
  }

  void privateFolder() {
    // Neither a nor b exists, so the missing parent has to be made as well.
    const QString path = MolvoTest::makeTempFolder() + QStringLiteral("/a/b");
    QVERIFY(Platform::makePrivateFolder(path));
    // Qt keeps owner, user, group and other permissions in one hex digit each; 0x0077 selects the
    // last two, so nothing may be open to group or others.
    QCOMPARE(int(QFileInfo(path).permissions() & 0x0077), 0);
    // An existing folder that is too open is narrowed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    QVERIFY(Platform::makePrivateFolder(path));
    // Asked through a new QFileInfo, because an existing one may answer with the permissions it
    // cached earlier.
    QCOMPARE(int(QFileInfo(path).permissions() & 0x0077), 0);
  }

  void linkIsNotAPrivateFolder() {
    const QString base = MolvoTest::makeTempFolder();
    QDir().mkpath(base + QStringLiteral("/target"));
    QVERIFY(QFile::link(base + QStringLiteral("/target"), base + QStringLiteral("/link")));
    // Refused although the link leads to a real folder: what counts is the thing at the name, not
    // where it points. A plain file is refused in the same way.
    QVERIFY(!Platform::makePrivateFolder(base + QStringLiteral("/link")));
    QVERIFY(!Platform::makePrivateFolder(writeFixture("a file")));
  }

  void privateTempFolder() {
    const QString root = MolvoTest::makeTempFolder();
    const QString dir = Platform::privateTempFolder(QStringLiteral("Brand"), root);
    QVERIFY(dir.startsWith(root + QStringLiteral("/Brand-")));
    QVERIFY(QFileInfo(dir).isDir());
    // No folder can be made below a regular file, so this root is unusable and the call falls back
    // to the cache folder of the home the process sees.
    const QString fallback =
        Platform::privateTempFolder(QStringLiteral("Brand"), writeFixture("not a folder"));
    QCOMPARE(fallback, QDir::homePath() + QStringLiteral("/.cache/Brand/tmp"));
  }
};

MOLVO_TEST_MAIN(TestSystemProbes)
#include "tst_systemprobes.moc"
