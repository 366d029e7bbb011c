/*
 * Finds a user folder by reading the desktop's configuration afresh on each call, line by line,
 * until one assigns the wanted key. The value is then unescaped, expanded and cleaned. A missing
 * file, key or usable value leads to the default name below the home folder.
 */
#include "platform/userdirs.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace Platform {

namespace {

const char* key(UserDirectory which) {
  switch (which) {
    case UserDirectory::Desktop:
      return "XDG_DESKTOP_DIR";
    case UserDirectory::Documents:
      return "XDG_DOCUMENTS_DIR";
    case UserDirectory::Pictures:
      return "XDG_PICTURES_DIR";
  }
  return "";
}

QString fallback(UserDirectory which) {
  switch (which) {
    case UserDirectory::Desktop:
      return QStringLiteral("Desktop");
    case UserDirectory::Documents:
      return QStringLiteral("Documents");
    case UserDirectory::Pictures:
      return QStringLiteral("Pictures");
  }
  return QString();
}

QString configFile() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/user-dirs.dirs");
}

// The value of one line of the file: a quoted path that is either absolute or starts with
// "$HOME/" (the only two forms the file may hold), with backslash escapes; empty otherwise.
QString valueOf(const QString& line, const QString& name, bool* found) {
  // Inside the quotes a backslash takes the next character with it, so an escaped quote does not
  // end the value.
  static const QRegularExpression assignment(QStringLiteral("^\\s*([A-Z_]+)\\s*=\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*$"));
  const QRegularExpressionMatch m = assignment.match(line);
  // `found` stays false here, which sends the caller on to the next line.
  if (!m.hasMatch() || m.captured(1) != name) return QString();
  *found = true;
  QString raw = m.captured(2);
  QString value;
  for (int i = 0; i < raw.size(); ++i) {
    if (raw.at(i) == QLatin1Char('\\') && i + 1 < raw.size()) ++i;
    value += raw.at(i);
  }
  const QString home = QDir::homePath();
  if (value == QLatin1String("$HOME")) return home;
  // Dropping five characters removes "$HOME" but keeps the slash: with home /home/u,
  // "$HOME/Bilder" gives /home/u/Bilder.
  if (value.startsWith(QLatin1String("$HOME/"))) return home + value.mid(5);
  if (QDir::isAbsolutePath(value)) return value;
  // A relative value ends up empty with `found` already set, so the search stops and the default
  // applies.
  return QString();
}

}  // namespace

QString userDirectory(UserDirectory which) {
  const QString home = QDir::cleanPath(QDir::homePath());
  QString path;
  bool found = false;
  QFile file(configFile());
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QString name = QLatin1String(key(which));
    while (!file.atEnd() && !found) {
      const QString line = QString::fromUtf8(file.readLine()).trimmed();
      if (line.startsWith(QLatin1Char('#'))) continue;
      path = valueOf(line, name, &found);
    }
  }
  if (!found || path.isEmpty()) return home + QLatin1Char('/') + fallback(which);
  // "$HOME/" expands with a trailing slash; without cleaning it would not equal the home path
  // below.
  path = QDir::cleanPath(path);
  // xdg-user-dirs switches a folder off by pointing it at the home folder.
  return path == home ? QString() : path;
}

}  // namespace Platform
