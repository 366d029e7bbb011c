/*
 * Starts the test program again under unshare for one test function and turns the child's exit
 * status and printed QTest lines into a result. A variable set only in the child's environment
 * lets inside() tell the two processes apart, which keeps the child from starting a further one.
 * The probe runs first, so a refused namespace is a skip, whereas a child that cannot start, hangs
 * or reports no pass is a failure.
 */
#include "mountnamespace.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

namespace MolvoTest {

namespace {

const char kInsideVariable[] = "MOLVO_IN_MOUNT_NAMESPACE";

QStringList unshareArguments() {
  QStringList args;
  args << (::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-rm"));
  // With private propagation a mount made inside does not spread back to the mounts the namespace
  // was copied from.
  args << QStringLiteral("--propagation") << QStringLiteral("private");
  return args;
}

QString probe() {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  // The probe uses the same options as the real run, so a refusal of any of them shows up here,
  // before a test depends on it.
  p.start(QStringLiteral("unshare"), unshareArguments() << QStringLiteral("true"));
  if (!p.waitForStarted(5000)) return QStringLiteral("the unshare program cannot be started here");
  if (!p.waitForFinished(15000)) {
    p.kill();
    p.waitForFinished(2000);
    return QStringLiteral("unshare did not answer");
  }
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return QString();
  // The channels are merged, so this includes what unshare wrote to its error output.
  const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
  return QStringLiteral("this machine gives no private mount namespace (unshare %1: %2)")
      .arg(unshareArguments().join(' '), said.isEmpty() ? QStringLiteral("exit %1").arg(p.exitCode()) : said);
}

}  // namespace

bool MountNamespace::inside() { return qgetenv(kInsideVariable) == "1"; }

QString MountNamespace::unavailableReason() {
  static const QString reason = probe();
  return reason;
}

MountNamespace::Result MountNamespace::runCurrentTest(int timeoutMs) {
  // The outcome starts as Failed, so the early returns below that set only the text report a
  // failure.
  Result result;
  const QString reason = unavailableReason();
  if (!reason.isEmpty()) {
    result.outcome = Result::Skipped;
    result.text = reason;
    return result;
  }
  const QString name = QString::fromLatin1(QTest::currentTestFunction());
  const char* tag = QTest::currentDataTag();
  const QString row = tag && *tag ? QString::fromLatin1(tag) : QString();
  // QTest takes "function:row" to run a single row. For function mounts and row bind the argument
  // is "mounts:bind"; without a data tag it is just "mounts".
  const QString function = row.isEmpty() ? name : name + ':' + row;

  if (timeoutMs < 0) {
    bool ok = false;
    const int watchdog = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    // Ending 10 s early lets this process stop the child and report its output before its own
    // watchdog fires: 300000 leaves 290000.
    timeoutMs = ok && watchdog > 20000 ? watchdog - 10000 : 120000;
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kInsideVariable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("unshare"), unshareArguments() << QCoreApplication::applicationFilePath() << function);
  if (!child.waitForStarted(5000)) {
    result.text = QStringLiteral("unshare did not start: ") + child.errorString();
    return result;
  }
  if (!child.waitForFinished(timeoutMs)) {
    // After the kill, a short wait lets the process end before its output is read and the QProcess
    // is destroyed.
    child.kill();
    child.waitForFinished(2000);
    result.text = QStringLiteral("the test did not end inside the namespace:\n") + QString::fromLocal8Bit(child.readAll());
    return result;
  }
  const QString out = QString::fromLocal8Bit(child.readAll());
  // QTest's exit code counts failures, so a failing child ends here. Zero covers both a pass and a
  // skip, which is why the output is searched next.
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    result.text = out;
    return result;
  }
  // QTest's line for this function and row: "PASS   : TestX::name(row)", "SKIP   : ... reason".
  const QString test = QStringLiteral("\\s*:\\s*\\S+::") + QRegularExpression::escape(name) +
                       QRegularExpression::escape('(' + row + ')');
  // For function mounts and row bind the pattern accepts "PASS   : TestX::mounts(bind)". Name and
  // row are escaped, as a row such as "a+b" would otherwise be read as an expression.
  const auto line = [&test](const char* kind) { return QStringLiteral("^") + QLatin1String(kind) + test; };
  // A skip inside (not a failed mount: that fails) is this test's skip, with its reason.
  const QRegularExpression skip(line("SKIP") + QStringLiteral("(.*)$"),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = skip.match(out);
  if (m.hasMatch()) {
    result.outcome = Result::Skipped;
    result.text = m.captured(1).trimmed();
    return result;
  }
  const QRegularExpression passed(line("PASS") + QStringLiteral("\\s*$"),
                                  QRegularExpression::MultilineOption);
  // A zero exit code alone does not prove that this function and row ran, so their own PASS line
  // is required.
  if (!passed.match(out).hasMatch()) {
    result.text = QStringLiteral("the test did not run inside the namespace:\n") + out;
    return result;
  }
  result.outcome = Result::Passed;
  return result;
}

}  // namespace MolvoTest
