/*
 * Runs xdotool as a child process to find windows by title, read their titles and type into them,
 * and grabs their pictures through Qt's primary screen. Windows travel between these functions as
 * the id strings xdotool prints, so the result of a search can be handed straight to the others.
 * An empty string or list stands for nothing found.
 */
#include "xwindows.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

namespace xwindows {

QStringList startingWith(const QString& title) {
  QProcess p;
  // xdotool reads the name as a regular expression: the caret ties it to the title's start, and
  // escaping makes a dot in a title match just a dot.
  p.start(QStringLiteral("xdotool"), {"search", "--name", "^" + QRegularExpression::escape(title)});
  if (!p.waitForFinished(5000)) return {};
  return QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QString firstStartingWith(const QString& title) { return startingWith(title).value(0).trimmed(); }

QString waitFor(const QString& title, int timeoutMs) {
  QString window;
  // The lambda keeps the id it found in window, so no second search is needed after the wait.
  if (!QTest::qWaitFor([&] { return !(window = firstStartingWith(title)).isEmpty(); }, timeoutMs)) return QString();
  return window;
}

QString titleOf(const QString& window) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {"getwindowname", window});
  p.waitForFinished(5000);
  return QString::fromUtf8(p.readAllStandardOutput().trimmed());
}

void keys(const QString& window, const QStringList& names) {
  QProcess::execute(QStringLiteral("xdotool"), {"windowfocus", "--sync", window});
  for (const QString& k : names) {
    QProcess::execute(QStringLiteral("xdotool"), {"key", "--window", window, k});
    QTest::qWait(150);
  }
}

// Checks in order and returns the first obstacle, so a later one shows up once the earlier is
// gone.
QString missingForBrowserSignIn(const QString& driverFolder) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY"))
    return QStringLiteral("needs an X display");
  for (const char* tool : {"chromium", "node", "xdotool", "certutil"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      return QStringLiteral("chromium, node, xdotool or certutil is not installed");
  if (!QFileInfo::exists(driverFolder + "/node_modules/puppeteer-core"))
    return QStringLiteral("puppeteer-core is not installed (npm ci in tests/support/browser)");
  return QString();
}

QString screenshot(const QString& window, const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!QGuiApplication::primaryScreen()->grabWindow(window.toULong()).save(path)) return QString();
  qInfo("screenshot: %s", qPrintable(path));
  return path;
}

}  // namespace xwindows
