#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "common/count.h"

// Counted notifications for the user ("12 files were added to your backup"). Notifications of
// the same type and place that come within a second are merged into one, so a busy backup does
// not flood the desktop.
namespace notifications {

enum Type { Added = 0, Updated = 1, Removed = 2, Downloaded = 3 };
enum Location { Sync = 1, Backup = 2 };

class notification {
 public:
  using click_func = std::function<void(std::shared_ptr<notification>)>;

  notification(Type type, Location location, Count count, click_func onClick);

  Type type() const { return m_type; }
  Location location() const { return m_location; }
  Count count() const { return m_count; }
  // Translated texts for the user.
  QString title() const;
  QString message() const;
  // The user clicked it.
  void click(std::shared_ptr<notification> self) const;

  // Adds another notification of the same type and place to this one.
  void merge(const notification& other);

 private:
  Type m_type;
  Location m_location;
  Count m_count;
  click_func m_onClick;
};

std::shared_ptr<notification> New(Type type, Location location, Count count,
                                  std::function<void(std::shared_ptr<notification>)> onClick);

class notificationcenter : public QObject {
  Q_OBJECT

 public:
  using push_func = std::function<void(std::shared_ptr<notification>)>;

  // The process-wide centre, made on first use in the calling (GUI) thread.
  static notificationcenter* get();

  // Queues a notification, merged with a queued one of the same type and place.
  void Add(std::shared_ptr<notification> n);
  // Sets what delivers the merged notifications and starts the one-second delivery timer.
  void SetPushFunc(push_func push);
  // Delivers what is queued now; the timer calls it.
  void flush();
  int queued() const { return int(m_queue.size()); }

 private:
  notificationcenter();

  std::vector<std::shared_ptr<notification>> m_queue;
  push_func m_push;
  QTimer m_timer;
};

}  // namespace notifications
