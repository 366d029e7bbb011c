/*
 * Checks how a program path is quoted for the Exec line of an autostart entry, where such entries
 * go by default, and which existing entry counts as the item's own. The cases that touch the disk
 * pass an autostart folder below a temporary one to the LoginItem, so its entryPath() stays inside
 * the test's area. They put an entry there through install() or by hand, then compare the answers
 * of isInstalled() and remove() with what is really on disk.
 */
#include <QDir>
#include <QFile>

#include "platform/loginitem.h"
#include "testenv.h"

using Platform::LoginItem;

namespace {}  // namespace

class TestLoginItem : public QObject {
  Q_OBJECT

 private slots:
  void execValue_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/opt/molvo/MolvoWorld"
                           << "\"/opt/molvo/MolvoWorld\"";
    QTest::newRow("blank") << "/opt/my apps/MolvoWorld"
                           << "\"/opt/my apps/MolvoWorld\"";
    // Two readings undo the escaping: the key file turns each pair of backslashes into one, then
    // the quoted argument drops the one left before a special character. The path a"b is therefore
    // written as a, two backslashes, a quote and b.
    QTest::newRow("double quote") << "/opt/a\"b/M"
                                  << "\"/opt/a\\\\\"b/M\"";
    QTest::newRow("dollar and backquote") << "/opt/$x`y`/M"
                                          << "\"/opt/\\\\$x\\\\`y\\\\`/M\"";
    // One backslash becomes four: doubled for the quoted argument, and both doubled again for the
    // key file.
    QTest::newRow("backslash") << "/opt/a\\b/M"
                               << "\"/opt/a\\\\\\\\b/M\"";
    // A percent sign starts a field code in an Exec line, so a literal one has to be doubled.
    QTest::newRow("percent") << "/opt/100%/M"
                             << "\"/opt/100%%/M\"";
    // A line end would finish the Exec line and let the rest of the path be read as a key of its
    // own. The empty result means the path has no valid form.
    QTest::newRow("line end") << "/opt/a\nExec=/bin/evil"
                              << "";
    QTest::newRow("relative") << "bin/M"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void execValue() {
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(LoginItem::execValue(path), exec);
  }

  void defaultFolderFollowsXdg() {
    QCOMPARE(LoginItem::defaultFolder(),
             qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart"));
  }

  void installQueryRemove() {
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/autostart");
    const LoginItem item(QStringLiteral("MolvoWorld"), QStringLiteral("/opt/my apps/MolvoWorld"), folder);
    QVERIFY(!item.isInstalled());
    // The autostart folder does not exist yet, so install() has to create it as well as the entry.
    QVERIFY(item.install());
    QVERIFY(item.isInstalled());
    QFile file(item.entryPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    // The line ends on both sides make this match a whole line, not a part of a longer one.
    QVERIFY(text.contains("\nExec=\"/opt/my apps/MolvoWorld\"\n"));
    QVERIFY(item.remove());
    QVERIFY(!QFile::exists(item.entryPath()));
    QVERIFY(!item.remove());
  }

  void foreignEntriesAreLeftAlone() {
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/autostart");
    const LoginItem item(QStringLiteral("MolvoWorld"), QStringLiteral("/opt/molvo/MolvoWorld"), folder);
    // Same file name, another program, and one whose path merely contains ours.
    QVERIFY(MolvoTest::writeFile(item.entryPath(),
                                 "[Desktop Entry]\nType=Application\nExec=\"/opt/molvo/MolvoWorld-old\"\n"));
    // This one has the right Exec line under the wrong file name, the entry above the reverse.
    // Neither may be reported or deleted, so name and whole Exec value must both match.
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/other.desktop"),
                                 "[Desktop Entry]\nExec=\"/opt/molvo/MolvoWorld\"\n"));
    QVERIFY(!item.isInstalled());
    QVERIFY(!item.remove());
    QVERIFY(QFile::exists(item.entryPath()));
    QVERIFY(QFile::exists(folder + QStringLiteral("/other.desktop")));
  }

  void hiddenOrOtherGroupDoesNotCount() {
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/autostart");
    const LoginItem item(QStringLiteral("MolvoWorld"), QStringLiteral("/opt/molvo/MolvoWorld"), folder);
    // Hidden=true means that the entry is to be treated as deleted, even with a matching Exec
    // line.
    QVERIFY(MolvoTest::writeFile(item.entryPath(),
                                 "[Desktop Entry]\nExec=\"/opt/molvo/MolvoWorld\"\nHidden=true\n"));
    QVERIFY(!item.isInstalled());
    QVERIFY(MolvoTest::writeFile(item.entryPath(), "[Desktop Action x]\nExec=\"/opt/molvo/MolvoWorld\"\n"));
    QVERIFY(!item.isInstalled());
  }

  void pathThatCannotBeWrittenIsRefused() {
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/autostart");
    const LoginItem item(QStringLiteral("MolvoWorld"), QStringLiteral("/opt/a\nb"), folder);
    // The line end in the path leaves no Exec value, as in the "line end" row above, and install()
    // must fail without leaving a file.
    QVERIFY(!item.install());
    QVERIFY(!QFile::exists(item.entryPath()));
  }
};

MOLVO_TEST_MAIN(TestLoginItem)
#include "tst_loginitem.moc"
