/*
 * Treats the bookmarks file as raw lines: a lookup parses them as URLs and compares decoded paths,
 * while an addition writes the whole file again with the new folder on top. Only the file's path
 * is kept between calls, so each call reads the disk afresh.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include "platform/bookmarks.h"
#include "platform/savefile.h"

Q_LOGGING_CATEGORY(lcBookmarks, "molvo.platform.bookmarks")

namespace Platform {

namespace {

QString comparablePath(const QUrl& url) {
  // Decoding makes "/a%20b/" and "/a b" equal; the size check below keeps the root "/" from
  // becoming empty.
  QString path = url.path(QUrl::FullyDecoded);
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

QList<QByteArray> readLines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // "a\n" splits into "a" and an empty piece. Dropping such tails stops add() from growing a blank
  // line at each rewrite.
  QList<QByteArray> lines = f.readAll().split('\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

Bookmarks::Bookmarks() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || !QDir::isAbsolutePath(config))
    config = QDir::homePath() + QStringLiteral("/.config");
  m_file = config + QStringLiteral("/gtk-3.0/bookmarks");
}

Bookmarks::Bookmarks(const QString& file) : m_file(file) {}

bool Bookmarks::contains(const QUrl& url) const {
  const QString wanted = comparablePath(url);
  for (const QByteArray& line : readLines(m_file)) {
    // A line is the URL, optionally followed by a space and a label.
    const int space = line.indexOf(' ');
    const QUrl entry = QUrl::fromEncoded(space < 0 ? line.trimmed() : line.left(space));
    if (entry.isValid() && entry.isLocalFile() && comparablePath(entry) == wanted) return true;
  }
  return false;
}

bool Bookmarks::add(const QUrl& url, QString* errorText) const {
  if (contains(url)) return true;
  auto fail = [&](const QString& reason) {
    qCWarning(lcBookmarks) << "Could not add bookmark" << url << reason;
    if (errorText) *errorText = reason;
    return false;
  };
  if (!url.isValid() || !url.isLocalFile()) return fail(QStringLiteral("not a local folder"));
  const QList<QByteArray> lines = readLines(m_file);
  if (!QDir().mkpath(QFileInfo(m_file).absolutePath()))
    return fail(QStringLiteral("cannot create its folder"));
  // Written aside and renamed over, so a crash never leaves the user's bookmarks half written.
  SaveFile out(m_file);
  if (!out.open(0644)) return fail(out.errorString());
  // Encoding turns a space in the path into %20, so the first raw space in a line can only start a
  // label.
  QByteArray text = QUrl::fromLocalFile(comparablePath(url)).toEncoded() + '\n';
  // Old lines are copied as bytes, which keeps their labels and any non-local entries.
  for (const QByteArray& line : lines) text += line + '\n';
  out.write(text);
  QString why;
  if (!commitSaveFile(out, &why)) return fail(why);
  return true;
}

}  // namespace Platform
