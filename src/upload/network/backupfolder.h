#pragma once

#include <QMetaType>
#include <QString>

// What the network manager needs of a backup folder's record: its kind, id, name, local path
// and device. The backup-folder manager's own record carries more; its messages reach the
// network manager through the readers it installs (see NetworkManager::MessageReaders).
struct BackupFolder {
  enum Type { Backup = 0, Sync = 1 };
  int type = Backup;
  int id = -1;
  QString name;
  QString localPath;
  QString deviceName;
};

Q_DECLARE_METATYPE(BackupFolder)
