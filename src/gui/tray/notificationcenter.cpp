/*
 * Gathers events from different threads into notifications for the user, with translated texts and
 * events of one kind added together. Add queues a notification or merges it into a waiting one;
 * the timer calls flush, which takes the whole queue and hands each entry to the push function.
 * One lock guards both the queue and the push function. Nothing is delivered before SetPushFunc
 * has been called: until then the timer stands still and entries wait, still merging.
 */
#include "gui/tray/notificationcenter.h"

#include <QCoreApplication>
#include <QThread>

#include "common/util.h"

namespace notifications {

namespace {
// "1 file (12 Bytes)", "3 files (1.2 MB)"; languages with more than one plural form take theirs
// from the count.
QString countText(const Count& count) {
  if (count.files == 1)
    return QCoreApplication::translate("notifications", "1 file (%1)").arg(Util::SizeCalc(count.bytes));
  // The count both picks the plural form and fills %n, which leaves only the size for arg.
  return QCoreApplication::translate("notifications", "%n files (%1)", nullptr, int(count.files))
      .arg(Util::SizeCalc(count.bytes));
}
}  // namespace

notification::notification(Type type, Location location, Count count, click_func onClick)
    : m_type(type), m_location(location), m_count(count), m_onClick(std::move(onClick)) {}

// The count is fixed at one file of zero bytes; the messages for joining, leaving, inviting and
// unsharing name the user or the folder and leave it out.
notification::notification(Type type, QString userName, QString folderName, click_func onClick)
    : m_type(type),
      m_location(SharedFolder),
      m_count(1, 0),
      m_userName(std::move(userName)),
      m_folderName(std::move(folderName)),
      m_onClick(std::move(onClick)) {}

QString notification::title() const {
  switch (m_location) {
    case Backup:
      return QCoreApplication::translate("notifications", "Backup");
    case SharedFolder:
      return QCoreApplication::translate("notifications", "Shared folder");
    case Remote:
    case Local: break;
  }
  return QCoreApplication::translate("notifications", "Sync");
}

QString notification::message() const {
  const QString files = countText(m_count);
  switch (m_type) {
    case Added:
      if (m_location == Backup)
        return QCoreApplication::translate("notifications", "%1 backed up").arg(files);
      if (m_location == Local)
        return QCoreApplication::translate("notifications", "%1 uploaded from your sync folder").arg(files);
      return QCoreApplication::translate("notifications", "%1 added to your sync folder").arg(files);
    case Deleted:
      if (m_location == Local)
        return QCoreApplication::translate("notifications", "%1 deleted from your account").arg(files);
      return QCoreApplication::translate("notifications", "%1 deleted from your sync folder").arg(files);
    case SomeoneJoinedSharedFolder:
      // The two names go in with one arg call, so a user name that itself contains "%2" is not
      // replaced by the folder name, as it would be with two calls in a row.
      return QCoreApplication::translate("notifications", "%1 joined the shared folder \"%2\"")
          .arg(m_userName, m_folderName);
    case SomeoneLeftSharedFolder:
      return QCoreApplication::translate("notifications", "%1 left the shared folder \"%2\"")
          .arg(m_userName, m_folderName);
    case FolderUnshared:
      return QCoreApplication::translate("notifications", "The folder \"%1\" is no longer shared")
          .arg(m_folderName);
    case InvitationReceived:
      return QCoreApplication::translate("notifications", "%1 invited you to the shared folder \"%2\"")
          .arg(m_userName, m_folderName);
    case JoinedFolder:
      return QCoreApplication::translate("notifications", "You joined the shared folder \"%1\"")
          .arg(m_folderName);
    case LeftFolder:
      return QCoreApplication::translate("notifications", "You left the shared folder \"%1\"")
          .arg(m_folderName);
  }
  // Reached only by a type value outside the enum; the text is then the bare count.
  return files;
}

// The caller passes the shared pointer so that the callback can keep the notification alive; one
// made without a callback ignores the click.
void notification::click(std::shared_ptr<notification> self) const {
  if (m_onClick) m_onClick(std::move(self));
}

bool notification::mergesWith(const notification& other) const {
  if (m_type != other.m_type || m_location != other.m_location) return false;
  if (m_location == SharedFolder) return m_userName == other.m_userName && m_folderName == other.m_folderName;
  return true;
}

// Adds up only the numbers: 2 files of 10 bytes and 3 files of 5 bytes become 5 files of 15 bytes.
// The click function of this notification stays, and that of the other is not taken over.
void notification::merge(const notification& other) {
  m_count.files += other.m_count.files;
  m_count.bytes += other.m_count.bytes;
}

std::shared_ptr<notification> New(Type type, Location location, Count count,
                                  std::function<void(std::shared_ptr<notification>)> onClick) {
  return std::make_shared<notification>(type, location, count, std::move(onClick));
}

std::shared_ptr<notification> New(Type type, QString userName, QString folderName,
                                  std::function<void(std::shared_ptr<notification>)> onClick) {
  return std::make_shared<notification>(type, std::move(userName), std::move(folderName), std::move(onClick));
}

notificationcenter::notificationcenter() {
  // The timer is a child, so it follows the centre when get moves it to another thread.
  m_timer = new QTimer(this);
  m_timer->setInterval(1000);
  connect(m_timer, &QTimer::timeout, this, &notificationcenter::flush);
}

notificationcenter* notificationcenter::get() {
  // Lives for the process, on the application's thread, so that its timer and its deliveries
  // run there whoever asked first.
  static notificationcenter* centre = [] {
    auto* c = new notificationcenter;
    // An object can only be pushed away from the thread it lives on, so the move happens here, on
    // the creating thread. Without an application object the centre stays where it was made.
    if (QCoreApplication* app = QCoreApplication::instance()) c->moveToThread(app->thread());
    return c;
  }();
  return centre;
}

void notificationcenter::Add(std::shared_ptr<notification> n) {
  if (!n) return;
  QMutexLocker lock(&m_lock);
  // Since every arrival is compared with the whole queue, it holds at most one entry of a kind,
  // and the first match is the only one.
  for (const std::shared_ptr<notification>& q : m_queue) {
    if (q->mergesWith(*n)) {
      q->merge(*n);
      return;
    }
  }
  m_queue.push_back(std::move(n));
}

void notificationcenter::SetPushFunc(push_func push) {
  {
    QMutexLocker lock(&m_lock);
    m_push = std::move(push);
  }
  // A timer may only be started on its own thread, so the call is posted there when SetPushFunc
  // runs on another. Setting a new function later starts the running second afresh.
  QMetaObject::invokeMethod(m_timer, qOverload<>(&QTimer::start), Qt::AutoConnection);
}

void notificationcenter::flush() {
  std::vector<std::shared_ptr<notification>> out;
  push_func push;
  {
    QMutexLocker lock(&m_lock);
    // Without a push function the entries are kept, not dropped.
    if (!m_push || m_queue.empty()) return;
    // Once swapped out, these entries can no longer be changed by merge; a notification of the
    // same kind that arrives now begins a new entry for the next round.
    out.swap(m_queue);
    push = m_push;
  }
  // Outside the lock: what the push function does may add the next notification.
  for (const std::shared_ptr<notification>& n : out) push(n);
}

int notificationcenter::queued() const {
  QMutexLocker lock(&m_lock);
  return int(m_queue.size());
}

}  // namespace notifications
