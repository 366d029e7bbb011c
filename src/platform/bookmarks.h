#pragma once

#include <QString>
#include <QUrl>

namespace Platform {

// The folders in the file manager's side bar: the GTK bookmarks file, which the common
// desktops' file managers read.
class Bookmarks {
 public:
  // $XDG_CONFIG_HOME/gtk-3.0/bookmarks, or ~/.config/gtk-3.0/bookmarks.
  Bookmarks();
  explicit Bookmarks(const QString& file);

  QString file() const { return m_file; }
  // Whether a bookmark names the same path as `url`; a trailing "/" makes no difference.
  bool contains(const QUrl& url) const;
  // Puts the folder first in the list unless it is there already. Other bookmarks stay as
  // they are. False, with the reason, when the file cannot be written.
  bool add(const QUrl& url, QString* errorText = nullptr) const;

 private:
  QString m_file;
};

}  // namespace Platform
