#pragma once

#include <QObject>
#include <QString>

#include "common/error.h"

namespace MSync {

// The outcome of a move: the folder's new path, or the reason it did not move.
struct moveoperationresult {
  moveoperationresult(const QString& destination = QString(), const QString& second = QString())
      : destination(destination), second(second) {}
  QString destination;
  QString second;
  Error error;
};

// Moves the whole sync folder, with its database rows and state file, while sync is stopped.
class moveoperation : public QObject {
  Q_OBJECT
 public:
  moveoperation(const QString& databasepath, const QString& source, const QString& destination);

  moveoperationresult startMoving();
  // The folder's path after the move.
  QString destination() const;
  QString new_local_path(const QString& path) const;
  Error move_folder();

 private:
  // The destination is a new name in the sync folder's own parent folder.
  bool isRename() const;

  QString m_database;
  QString m_source;
  QString m_destinationArg;
  QString m_folderName;
  bool m_rename = false;
};

}  // namespace MSync
