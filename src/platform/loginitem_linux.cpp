/*
 * Manages one autostart desktop entry for an executable. execValue() gives the exact Exec text,
 * install() writes it, and isInstalled() and remove() recognise the entry by comparing that text
 * with what readEntry() finds. Nothing is cached: each call reads the file anew, so edits made
 * elsewhere are noticed.
 */
#include <QDir>
#include <QFile>

#include "platform/loginitem.h"
#include "platform/savefile.h"

namespace Platform {

namespace {

struct Entry {
  bool found = false;
  QString exec;
  bool hidden = false;
};

// Reads at most 64 KiB and looks only at the "[Desktop Entry]" group, so an Exec line of another
// group or action does not count. If a key is repeated, the last one wins. A file that cannot be
// opened leaves found false.
Entry readEntry(const QString& path) {
  Entry entry;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entry;
  entry.found = true;
  bool inMain = false;
  const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
  for (const QByteArray& bytes : lines) {
    const QString line = QString::fromUtf8(bytes).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inMain = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inMain) continue;
    if (line.startsWith(QLatin1String("Exec="))) entry.exec = line.mid(5);
    if (line.startsWith(QLatin1String("Hidden=")))
      entry.hidden = line.mid(7).trimmed() == QLatin1String("true");
  }
  return entry;
}

}  // namespace

LoginItem::LoginItem(const QString& name, const QString& executable, const QString& autostartFolder)
    : m_name(name), m_executable(executable), m_folder(autostartFolder) {}

QString LoginItem::defaultFolder() {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!config.isEmpty() && QDir::isAbsolutePath(config)) return config + QStringLiteral("/autostart");
  return QDir::homePath() + QStringLiteral("/.config/autostart");
}

// Escapes in two layers whose order matters: first for the quoted argument, then for the string
// that holds it. "/opt/a$b" turns into "/opt/a\$b" and then "/opt/a\\$b", while a backslash in the
// path ends up as four.
QString LoginItem::execValue(const QString& path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return {};
  QString quoted;
  for (const QChar c : path) {
    if (c.category() == QChar::Other_Control) return {};
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  // The value is itself a desktop-entry string, in which a backslash is escaped once more.
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
  return quoted;
}

QString LoginItem::entryPath() const {
  return m_folder + QLatin1Char('/') + m_name + QStringLiteral(".desktop");
}

bool LoginItem::isInstalled() const {
  const QString exec = execValue(m_executable);
  if (exec.isEmpty()) return false;
  const Entry entry = readEntry(entryPath());
  return entry.found && !entry.hidden && entry.exec == exec;
}

// Unlike remove(), this does not look at an existing entry's Exec line. A slash in the name is
// refused because it would move the file to another folder.
bool LoginItem::install() const {
  const QString exec = execValue(m_executable);
  if (exec.isEmpty() || m_name.isEmpty() || m_name.contains(QLatin1Char('/'))) return false;
  if (!QDir().mkpath(m_folder)) return false;
  QString name = m_name;
  // A line break in the name would let it add lines of its own to the entry.
  name.remove(QChar::LineFeed).remove(QChar::CarriageReturn);
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=%1\n"
                           "Exec=%2\n"
                           "Terminal=false\n"
                           "Hidden=false\n"
                           "X-GNOME-Autostart-enabled=true\n")
                           .arg(name, exec);
  // Success is what commitSaveFile() returns; filling the file alone is not enough.
  SaveFile file(entryPath());
  if (!file.open(0644)) return false;
  file.write(text.toUtf8());
  return commitSaveFile(file);
}

bool LoginItem::remove() const {
  const QString exec = execValue(m_executable);
  if (exec.isEmpty()) return false;
  const Entry entry = readEntry(entryPath());
  if (!entry.found || entry.exec != exec) return false;
  return QFile::remove(entryPath());
}

}  // namespace Platform
