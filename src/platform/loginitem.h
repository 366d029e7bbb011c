#pragma once

#include <QString>

namespace Platform {

// The program's entry among the user's session autostart items: the desktop entry
// "<autostart folder>/<name>.desktop" whose Exec line starts exactly this executable.
// Only an entry with that exact Exec line counts as ours; nothing else is read, changed or removed.
class LoginItem {
 public:
  LoginItem(const QString& name, const QString& executable, const QString& autostartFolder = defaultFolder());

  // "$XDG_CONFIG_HOME/autostart", or "~/.config/autostart" when the variable is unset or relative.
  static QString defaultFolder();

  // The Exec value that starts path with no arguments: the path in double quotes with '"', '`',
  // '$' and '\' escaped, as the desktop entry format asks, and '%' doubled. Empty for a path that
  // a desktop entry cannot carry (empty, relative, or with control characters).
  static QString execValue(const QString& path);

  QString entryPath() const;
  bool isInstalled() const;  // our entry exists and is not hidden
  bool install() const;      // writes our entry (replacing an older one of the same name)
  bool remove() const;       // removes the entry only when it is ours

 private:
  QString m_name;
  QString m_executable;
  QString m_folder;
};

}  // namespace Platform
