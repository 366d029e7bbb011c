#include "sync/core/syncmover.h"

namespace MSync {

moveoperation::moveoperation(const QString& databasepath, const QString& source, const QString& destination)
    : m_database(databasepath), m_source(source), m_destinationArg(destination), m_folderName(source.section('/', -1)) {}

QString moveoperation::destination() const {
  if (m_destinationArg.endsWith('/')) return m_destinationArg + m_folderName;
  return m_destinationArg + '/' + m_folderName;
}

QString moveoperation::new_local_path(const QString& path) const { return destination() + path.mid(m_source.size()); }

Error moveoperation::move_folder() { return Error(Error::UnkownError, QStringLiteral("Could not move folder")); }

moveoperationresult moveoperation::startMoving() {
  moveoperationresult r;
  r.error = Error(Error::InvalidState, QStringLiteral("Moving the sync folder is not available"));
  return r;
}

}  // namespace MSync
