#pragma once

#include <QHash>
#include <QString>

#include "platform/volumes.h"

// Which file system holds a backup folder's root. An unmounted volume leaves its empty mount
// folder behind, and that folder exists: only the mount identity tells the two apart. A root
// whose identity differs from the stored one counts as gone, so that its backup is never
// emptied on the service.
namespace MountIdentity {

// "<mount point>|<fs type>|<uuid or source>" of the mount that holds the path; empty when no
// mount holds it.
QString of(const QString& path, const Platform::VolumeTable& table,
           const QString& byUuidRoot = QStringLiteral("/dev/disk/by-uuid"));

// The root exists and, when an identity is stored, lies on that same file system.
bool rootPresent(const QString& path, const QString& stored, const Platform::VolumeTable& table,
                 const QString& byUuidRoot = QStringLiteral("/dev/disk/by-uuid"));

// The root is a folder with at least one entry: the moment its identity may be taken.
bool listsEntries(const QString& path);

// The identities of() gives for the live mount table, which is read once and again only after
// the system reports a mount or unmount: a scan asks for its root's identity at every folder it
// visits. One object per thread.
class LiveMounts {
 public:
  LiveMounts() = default;
  ~LiveMounts();
  LiveMounts(const LiveMounts&) = delete;
  LiveMounts& operator=(const LiveMounts&) = delete;

  QString identityOf(const QString& path, const QString& byUuidRoot = QStringLiteral("/dev/disk/by-uuid"));
  // The live table itself, on the same terms.
  const Platform::VolumeTable& table();

 private:
  // The table changed since it was last read, or was never read.
  bool changed();

  int m_fd = -1;
  bool m_read = false;
  Platform::VolumeTable m_table;
  QHash<QString, QString> m_volumes;  // mount source -> its UUID, or the source itself
};

}  // namespace MountIdentity
