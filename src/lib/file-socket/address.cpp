/*
 * Joins folder and name into a socket path without touching the disk; only the validity check
 * looks at the folder, afresh each call.
 */
#include "lib/file-socket/address.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace Filesocket {

// m_addr is declared before m_dir, so dir is read before it is moved from.
Address::Address(QString dir, QString name)
    : m_addr(dir + QLatin1Char('/') + name + QStringLiteral("-0956579513.p")), m_dir(std::move(dir)) {}

bool Address::isValid() const {
  if (m_dir.isEmpty()) return false;
  struct stat st {};
  if (::lstat(QFile::encodeName(m_dir).constData(), &st) != 0) return false;
  // Mode 0700 passes; 0750 leaves 050 under the mask and fails.
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace Filesocket
