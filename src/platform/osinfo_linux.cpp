/*
 * Reads facts that identify a Linux system: readOsRelease parses a KEY=value file into a hash,
 * passing each value through unquote, and unameMachineOutput collects what a child process prints.
 * The two share no state, and each blocks its caller until it is done.
 */
#include <QFile>
#include <QProcess>

#include "platform/osinfo.h"

namespace Platform {

namespace {

// Undoes the shell-style quoting that os-release values may carry.
bool unquote(const QString& raw, QString* value) {
  value->clear();
  if (raw.isEmpty()) return true;
  const QChar q = raw.at(0);
  if (q != QLatin1Char('"') && q != QLatin1Char('\'')) {
    *value = raw;
    return true;
  }
  // The closing quote must match the opening one; a lone quote has size 1 and fails here too.
  if (raw.size() < 2 || raw.at(raw.size() - 1) != q) return false;
  const QString inner = raw.mid(1, raw.size() - 2);
  for (int i = 0; i < inner.size(); ++i) {
    QChar c = inner.at(i);
    // Only double quotes give the backslash a meaning: "a\$b" yields a$b, while single quotes keep
    // it.
    if (q == QLatin1Char('"') && c == QLatin1Char('\\') && i + 1 < inner.size()) c = inner.at(++i);
    value->append(c);
  }
  return true;
}

}  // namespace

QHash<QString, QString> readOsRelease(const QString& path, bool* ok) {
  QHash<QString, QString> fields;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (ok) *ok = false;
    return fields;
  }
  if (ok) *ok = true;
  // Bounded: the file is a few hundred bytes; anything much larger is not an os-release file.
  const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
  for (const QByteArray& bytes : lines) {
    const QString line = QString::fromUtf8(bytes).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const int eq = line.indexOf(QLatin1Char('='));
    // Covers both a missing '=' (-1) and an empty key (0).
    if (eq <= 0) break;
    QString value;
    if (!unquote(line.mid(eq + 1), &value)) break;
    fields.insert(line.left(eq), value);
  }
  return fields;
}

QByteArray unameMachineOutput(int timeoutMs) {
  QProcess process;
  process.start(QStringLiteral("uname"), {QStringLiteral("-m")}, QIODevice::ReadOnly);
  if (!process.waitForStarted(timeoutMs)) return {};
  process.waitForFinished(timeoutMs);
  QByteArray out = process.readAllStandardOutput();
  // The output is taken before this, so a program that outlasts the wait still yields what it
  // printed.
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(1000);
  }
  return out;
}

}  // namespace Platform
