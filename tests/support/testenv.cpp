#include "testenv.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    out.append(qMakePair(QByteArray(d.var), path));
  }
  return out;
}

void isolateHome() {
  if (g_home) return;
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

}  // namespace MolvoTest
