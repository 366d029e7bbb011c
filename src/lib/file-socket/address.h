#pragma once

#include <QString>

namespace Filesocket {

// Where the extension's socket file lies: "<dir>/<name>-0956579513.p".
class Address {
 public:
  Address() = default;
  Address(QString dir, QString name);

  // The socket path.
  QString addr() const { return m_addr; }
  QString dir() const { return m_dir; }

  // True when the folder exists as a real folder (not a link) of this user that nobody else
  // may enter (no group or other bits). A socket in a folder others can write to could be
  // replaced by theirs, and what the client tells it about the user's files would be theirs.
  bool isValid() const;

 private:
  QString m_addr;
  QString m_dir;
};

}  // namespace Filesocket
