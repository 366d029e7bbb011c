#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMap>

#include "backup/folders/mountpoint.h"
#include "common/error.h"

// The backup folders, one row each, as the folder manager reports them. It tells whether every
// folder is idle, which decides when the tray says "up to date" and when update checks run.
class MountpointModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit MountpointModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  bool isIdle() const { return m_idle; }
  bool isPaused() const { return m_paused; }
  Error lockError() const { return m_lockError; }

 signals:
  // Whether all backup folders are idle; sent when that changes.
  void idle(bool mountpoints_idle);

 public slots:
  void pause_toggled(bool paused);
  // The account-lock error shown in the rows; an empty error clears it.
  void setLockError(Error error);
  // Reports of the folder manager.
  void list(QList<Mountpoint> mountpoints);
  void updated(Mountpoint mountpoint);
  void added(Mountpoint mountpoint, Error error);
  void deleted(Mountpoint mountpoint, Error error);

 private:
  void put(const Mountpoint& mountpoint);
  void recount();

  QMap<qint32, Mountpoint> m_rows;
  bool m_idle = true;
  bool m_paused = false;
  Error m_lockError;
};
