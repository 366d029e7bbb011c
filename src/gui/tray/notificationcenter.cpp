#include "gui/tray/notificationcenter.h"

#include <QCoreApplication>

namespace notifications {

notification::notification(Type type, Location location, Count count, click_func onClick)
    : m_type(type), m_location(location), m_count(count), m_onClick(std::move(onClick)) {}

QString notification::title() const {
  const QString place = m_location == Backup ? QCoreApplication::translate("notifications", "Backup")
                                             : QCoreApplication::translate("notifications", "Sync");
  return place;
}

QString notification::message() const {
  const QString files = m_count.tr();
  switch (m_type) {
    case Added: return QCoreApplication::translate("notifications", "%1 added").arg(files);
    case Updated: return QCoreApplication::translate("notifications", "%1 updated").arg(files);
    case Removed: return QCoreApplication::translate("notifications", "%1 removed").arg(files);
    case Downloaded: return QCoreApplication::translate("notifications", "%1 downloaded").arg(files);
  }
  return files;
}

void notification::click(std::shared_ptr<notification> self) const {
  if (m_onClick) m_onClick(std::move(self));
}

void notification::merge(const notification& other) {
  m_count.files += other.m_count.files;
  m_count.bytes += other.m_count.bytes;
}

std::shared_ptr<notification> New(Type type, Location location, Count count,
                                  std::function<void(std::shared_ptr<notification>)> onClick) {
  return std::make_shared<notification>(type, location, count, std::move(onClick));
}

notificationcenter::notificationcenter() {
  m_timer.setInterval(1000);
  connect(&m_timer, &QTimer::timeout, this, &notificationcenter::flush);
}

notificationcenter* notificationcenter::get() {
  static notificationcenter* centre = new notificationcenter;  // lives for the process
  return centre;
}

void notificationcenter::Add(std::shared_ptr<notification> n) {
  if (!n) return;
  for (const std::shared_ptr<notification>& q : m_queue) {
    if (q->type() == n->type() && q->location() == n->location()) {
      q->merge(*n);
      return;
    }
  }
  m_queue.push_back(std::move(n));
}

void notificationcenter::SetPushFunc(push_func push) {
  m_push = std::move(push);
  m_timer.start();
}

void notificationcenter::flush() {
  if (!m_push || m_queue.empty()) return;
  std::vector<std::shared_ptr<notification>> out;
  out.swap(m_queue);
  for (const std::shared_ptr<notification>& n : out) m_push(n);
}

}  // namespace notifications
