/*
 * Puts a test program into a private home folder and gives it small helpers to read and write
 * files. One temporary folder, held for the whole process, is the shared state: isolateHome()
 * makes it once, and makeTempFolder() makes it on demand before adding a folder below it. A
 * program that must skip teardown sets a flag first, and finishTest() reads it when the tests are
 * over.
 */
#include "testenv.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

namespace MolvoTest {

namespace {
// Removed with everything in it when the process ends, so test runs leave nothing behind.
std::unique_ptr<QTemporaryDir> g_home;
std::atomic<bool> g_endWithoutTeardown{false};
}  // namespace

void endWithoutTeardown() { g_endWithoutTeardown.store(true); }

int finishTest(int result) {
  if (!g_endWithoutTeardown.load()) return result;
  if (g_home) g_home->remove();
  std::fflush(nullptr);
  // std::_Exit runs no destructors or atexit handlers, so the home folder is removed and the stdio
  // buffers are flushed by hand before it.
  std::_Exit(result);
}

QList<QPair<QByteArray, QString>> makeHomeFolders(const QString& root) {
  const struct {
    const char* var;
    const char* sub;
  } dirs[] = {{"HOME", ""},
              {"XDG_CONFIG_HOME", "/.config"},
              {"XDG_DATA_HOME", "/.local/share"},
              {"XDG_CACHE_HOME", "/.cache"},
              {"XDG_STATE_HOME", "/.local/state"},
              {"XDG_RUNTIME_DIR", "/.run"},
              {"TMPDIR", "/tmp"}};
  QList<QPair<QByteArray, QString>> out;
  for (const auto& d : dirs) {
    const QString path = root + QLatin1String(d.sub);
    QDir().mkpath(path);
    // Owner-only access, which the XDG specification demands of the runtime folder.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    out.append(qMakePair(QByteArray(d.var), path));
  }
  return out;
}

void isolateHome() {
  if (g_home) return;
  // The template is expanded before TMPDIR changes below, so the home lies in the temporary folder
  // the program was started with.
  g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/molvo-test-XXXXXX"));
  for (const auto& folder : makeHomeFolders(g_home->path())) qputenv(folder.first.constData(), folder.second.toUtf8());
  QStandardPaths::setTestModeEnabled(true);
}

QString homePath() { return g_home ? g_home->path() : QString(); }

QString makeTempFolder(const QString& prefix) {
  // Never below the machine's root or the user's real home, whatever main the test has.
  isolateHome();
  const QString path = homePath() + QStringLiteral("/") + prefix + QStringLiteral("-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces);
  QDir().mkpath(path);
  return path;
}

bool writeFile(const QString& path, const QByteArray& content) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size() &&
         f.flush();
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFileAt(const QByteArray& path, const QByteArray& content) {
  // O_EXCL makes the call fail when the name already exists, so nothing is overwritten.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
  // The descriptor is closed first, even after a failed or short write.
  return ::close(fd) == 0 && ok;
}

QByteArray readFileAt(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QByteArray();
  QByteArray out;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, int(n));
  ::close(fd);
  // A read error discards the part already read.
  return n < 0 ? QByteArray() : out;
}

}  // namespace MolvoTest
