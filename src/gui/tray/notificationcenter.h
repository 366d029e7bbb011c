#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "common/count.h"

// Notifications for the user ("12 files were backed up", "Anna joined the shared folder
// Holiday"). Notifications of the same kind that come within a second are merged into one, so
// a busy backup does not flood the desktop. Any thread may add; delivery is on the GUI thread.
namespace notifications {

enum Type {
  Added = 0,
  Deleted = 1,
  SomeoneJoinedSharedFolder = 2,
  SomeoneLeftSharedFolder = 3,
  FolderUnshared = 4,
  InvitationReceived = 5,
  JoinedFolder = 6,
  LeftFolder = 7,
};

enum Location {
  Remote = 0,        // changes of the account applied to this computer
  Local = 1,         // changes of this computer uploaded
  Backup = 2,
  SharedFolder = 3,
};

class notification {
 public:
  using click_func = std::function<void(std::shared_ptr<notification>)>;

  notification(Type type, Location location, Count count, click_func onClick);
  notification(Type type, QString userName, QString folderName, click_func onClick);

  Type type() const { return m_type; }
  Location location() const { return m_location; }
  Count count() const { return m_count; }
  QString userName() const { return m_userName; }
  QString folderName() const { return m_folderName; }
  // Translated texts for the user; plain text.
  QString title() const;
  QString message() const;
  // The user clicked it.
  void click(std::shared_ptr<notification> self) const;

  // Whether `other` is merged into this one: the same type and place, and for shared-folder
  // notices also the same user and folder.
  bool mergesWith(const notification& other) const;
  // Adds another notification of the same kind to this one.
  void merge(const notification& other);

 private:
  Type m_type;
  Location m_location;
  Count m_count;
  QString m_userName;
  QString m_folderName;
  click_func m_onClick;
};

std::shared_ptr<notification> New(Type type, Location location, Count count,
                                  std::function<void(std::shared_ptr<notification>)> onClick);
// A shared-folder notice (location 3) naming the folder and, for types 2, 3 and 5, the user.
std::shared_ptr<notification> New(Type type, QString userName, QString folderName,
                                  std::function<void(std::shared_ptr<notification>)> onClick);

class notificationcenter : public QObject {
  Q_OBJECT

 public:
  using push_func = std::function<void(std::shared_ptr<notification>)>;

  // The process-wide centre; it lives on the application's thread whichever thread asks first.
  static notificationcenter* get();

  // Queues a notification, merged with a queued one of the same kind. Any thread.
  void Add(std::shared_ptr<notification> n);
  // Sets what delivers the merged notifications and starts the one-second delivery timer.
  void SetPushFunc(push_func push);
  // Delivers what is queued now, outside the lock, on the calling (GUI) thread; the timer
  // calls it.
  void flush();
  int queued() const;

 private:
  notificationcenter();

  mutable QMutex m_lock;
  std::vector<std::shared_ptr<notification>> m_queue;
  push_func m_push;
  QTimer* m_timer = nullptr;
};

}  // namespace notifications
