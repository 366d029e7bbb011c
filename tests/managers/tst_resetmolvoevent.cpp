/*
 * Tests the reset, which hands its work to a shell script that ends the running process, deletes
 * the data folder and starts the program again. writeScript() stores the script in a temporary
 * folder, scriptArguments() lists the process id, program and data folder in the order the script
 * reads them, and /bin/sh runs it. checkDataFolder() is the test a folder has to pass beforehand.
 * The script is examined as text and also run for real against a sleeping process and throwaway
 * folders.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "managers/resetmolvoevent.h"
#include "testenv.h"

namespace {

// Replaces any earlier content. A failed QVERIFY marks the test as failed but returns from this
// helper alone, so the calling test continues.
void touch(const QString& path, const QByteArray& content = "x") {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(content);
}

// With sh -c, the first argument after the command text becomes $0, which is how the id gets in
// without being pasted into the command. Signal 0 delivers nothing and just reports whether the
// process can be signalled.
bool processAlive(qint64 pid) {
  return QProcess::execute(
             QStringLiteral("/bin/sh"),
             {QStringLiteral("-c"), QStringLiteral("kill -0 \"$0\" 2>/dev/null"), QString::number(pid)}) == 0;
}

}  // namespace

class TestResetMolvoEvent : public QObject {
  Q_OBJECT

 private slots:
  void scriptIsWrittenPrivateAndReplacesAnEarlierOne() {
    const QString tmp = MolvoTest::makeTempFolder() + QStringLiteral("/new/tmp");
    const QString victim = MolvoTest::makeTempFolder() + QStringLiteral("/victim");
    touch(victim, "keep");
    QVERIFY(QDir().mkpath(tmp));
    // A link planted under the script's name is replaced, not written through.
    QVERIFY(QFile::link(victim, resetMolvoEvent::scriptPath(tmp)));

    QCOMPARE(resetMolvoEvent::writeScript(tmp).type(), Error::NoError);
    QFile script(resetMolvoEvent::scriptPath(tmp));
    QVERIFY(!QFileInfo(script.fileName()).isSymLink());
    QVERIFY(script.open(QIODevice::ReadOnly));
    QCOMPARE(script.readAll(), resetMolvoEvent::scriptText());
    // Group and others may neither read nor write the script. The mask leaves out the execute
    // bits, so those are not checked.
    QCOMPARE(script.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QFile v(victim);
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep"));

    // A missing temporary folder is created, owner only.
    const QString fresh = MolvoTest::makeTempFolder() + QStringLiteral("/a/b");
    QCOMPARE(resetMolvoEvent::writeScript(fresh).type(), Error::NoError);
    QCOMPARE(QFile::permissions(fresh) &
                 (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());

    // A temporary folder that cannot be created stops the reset.
    const QString blocker = MolvoTest::makeTempFolder() + QStringLiteral("/file");
    // A regular file sits where a parent folder would be needed, so creating the path fails
    // whatever rights the user has.
    touch(blocker);
    QCOMPARE(resetMolvoEvent::writeScript(blocker + QStringLiteral("/tmp")).type(), Error::CannotCreate);
  }

  void scriptQuotesItsArguments() {
    const QByteArray text = resetMolvoEvent::scriptText();
    // The double quotes keep each argument one word, and without eval the shell does not parse it
    // a second time. The -- stops rm from reading a folder name as an option.
    QVERIFY(!text.contains("eval"));
    QVERIFY(text.contains("rm -R -f -- \"$3\""));
    QVERIFY(text.contains("kill \"$1\""));
    QVERIFY(text.contains("\"$2\""));
    QCOMPARE(resetMolvoEvent::scriptArguments(42, "/opt/x/MolvoWorld", "/d/a b"),
             (QStringList{"42", "/opt/x/MolvoWorld", "/d/a b"}));
  }

  void dataFolderCheck_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("accepted");
    const QString home = QDir::homePath();
    // Accepted folders lie below the home folder. Shell characters in the name are no reason to
    // refuse it, since the script quotes its arguments. The "dot dot" row climbs from home/x to
    // the parent of home, so a plain comparison of the text's beginning would wrongly accept it.
    QTest::newRow("data folder") << home + "/.local/share/Org/App" << true;
    QTest::newRow("odd characters") << home + "/a b;'\"$(x)" << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("relative") << "Org/App" << false;
    QTest::newRow("root") << "/" << false;
    QTest::newRow("home") << home << false;
    QTest::newRow("parent of home") << QFileInfo(home).path() << false;
    QTest::newRow("dot dot") << home + "/x/../.." << false;
    QTest::newRow("trailing slash") << home + "/x/" << false;
  }
  void dataFolderCheck() {
    QFETCH(QString, folder);
    QFETCH(bool, accepted);
    QCOMPARE(resetMolvoEvent::checkDataFolder(folder).type() == Error::NoError, accepted);
  }

  // The whole script run: it ends the process, removes exactly the data folder, however its
  // name reads to a shell, and starts the program again.
  void scriptRemovesExactlyTheDataFolder() {
    const QString root = MolvoTest::makeTempFolder();
    // If a shell ever parsed this name, one of the two touch commands would leave pwned or pwned2
    // in the working directory. The script runs with root as that directory, which is where the
    // checks at the end look.
    const QString data = root + QStringLiteral("/my data; touch pwned 'q\" $(touch pwned2)");
    QVERIFY(QDir().mkpath(data + QStringLiteral("/db")));
    touch(data + QStringLiteral("/db/sm.db"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/my")));  // what a split at the space would hit
    touch(root + QStringLiteral("/my/keep"));
    QVERIFY(resetMolvoEvent::checkDataFolder(data).type() == Error::NoError);

    const QString marker = root + QStringLiteral("/started");
    const QString program = root + QStringLiteral("/Molvo World");
    // The program to restart is a small script that creates the marker file, so the marker proves
    // the restart. Its path contains a space to test the quoting of the second argument as well.
    touch(program, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    qint64 pid = 0;
    // Started detached, the process is not a child of this test, so no unreaped child remains to
    // answer signal 0 after it is killed. Its 30 seconds outlast the 20 second limit below, so it
    // cannot simply run out while the script is being waited for.
    QVERIFY(QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("30")}, QString(), &pid));
    QVERIFY(processAlive(pid));

    const QString tmp = root + QStringLiteral("/tmp");
    QCOMPARE(resetMolvoEvent::writeScript(tmp).type(), Error::NoError);
    QProcess sh;
    sh.setWorkingDirectory(root);
    sh.start(QStringLiteral("/bin/sh"), QStringList{resetMolvoEvent::scriptPath(tmp)} +
                                            resetMolvoEvent::scriptArguments(pid, program, data));
    QVERIFY(sh.waitForFinished(20000));
    QCOMPARE(sh.exitCode(), 0);

    // Polled, because the restarted program may still be on its way to creating the marker when
    // the script has already returned.
    QTRY_VERIFY(QFileInfo::exists(marker));
    QVERIFY(!processAlive(pid));
    QVERIFY(!QFileInfo::exists(data));
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/my/keep")));
    QVERIFY(QFileInfo::exists(program));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/pwned")));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/pwned2")));
  }

  void scriptRefusesARelativeFolder() {
    const QString root = MolvoTest::makeTempFolder();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/rel")));
    const QString tmp = root + QStringLiteral("/tmp");
    QCOMPARE(resetMolvoEvent::writeScript(tmp).type(), Error::NoError);
    QProcess sh;
    // With root as working directory, "rel" names a folder that really exists. A script that
    // accepted it would delete it, so the exit code of 1 and the surviving folder together show
    // the refusal.
    sh.setWorkingDirectory(root);
    // A process id that is not running; the folder argument is relative.
    sh.start(QStringLiteral("/bin/sh"), {resetMolvoEvent::scriptPath(tmp), QStringLiteral("999999999"),
                                         QStringLiteral("/bin/true"), QStringLiteral("rel")});
    QVERIFY(sh.waitForFinished(20000));
    QCOMPARE(sh.exitCode(), 1);
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/rel")));
  }
};

MOLVO_TEST_MAIN(TestResetMolvoEvent)
#include "tst_resetmolvoevent.moc"
