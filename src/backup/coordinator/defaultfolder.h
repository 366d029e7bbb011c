#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include "common/error.h"

// One folder chosen for backup during first-time set-up, handed to the backup set-up.
struct DefaultFolder {
  DefaultFolder() = default;
  DefaultFolder(QString name, QString path, int index) : index(index), name(std::move(name)), path(std::move(path)) {}

  qint32 index = 0;  // the folder's position in the set-up assistant's request
  QString name;      // the name under which the folder is created on the service
  QString path;      // the local path
  Error error;
};

Q_DECLARE_METATYPE(DefaultFolder)
Q_DECLARE_METATYPE(QList<DefaultFolder>)
