#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "backup/watcher/event.h"
#include "common/error.h"

class FilesystemWatcher;
class Watch;
class EventFilter;

namespace MSync {

// Drop rules applied to a change just before it is delivered; the first rule that says "drop"
// wins.
class PathEventFilter {
 public:
  using Rule = std::function<bool(const std::shared_ptr<Event>&)>;
  void add(Rule rule) { m_rules.push_back(std::move(rule)); }
  bool Filter(const std::shared_ptr<Event>& e) const;

 private:
  std::vector<Rule> m_rules;
};

// The sync folder's local changes: one watch on the root, a buffer emptied by a short tick
// through the holding stage and the drop rules, and each surviving change handed to the
// callback. The tick runs only while a change is buffered or held: an idle folder costs no
// wake-ups. Sync thread only.
class FSEvents : public QObject {
  Q_OBJECT
 public:
  using Callback = std::function<void(std::shared_ptr<Event>)>;
  // Whether a path is to be ignored (temporary, system and engine files).
  using IgnoreRule = std::function<bool(const QString& path, bool isDir)>;

  explicit FSEvents(IgnoreRule ignored = IgnoreRule());
  ~FSEvents() override;

  Error watch(const QString& root, Callback callback);
  // The root watched anew: once a volume is mounted again over the folder that was watched
  // while it was away, the old watch sees only the folder beneath it.
  Error rewatch();
  void stop();

  // Interval of the delivery tick while changes wait.
  static constexpr int DefaultTickMs = 50;
  void setTickInterval(int ms) { m_tickMs = ms; }
  EventFilter* holdingStage() const { return m_filter.get(); }
  // Runs around the delivery of one tick's changes (given as `deliver`), so that what they
  // write is written together.
  using TickScope = std::function<void(const std::function<void()>& deliver)>;
  void setTickScope(TickScope scope) { m_scope = std::move(scope); }

 protected:
  void timerEvent(QTimerEvent* e) override;

 private:
  Error arm(const QString& root);
  void tick();
  void offer(std::vector<std::shared_ptr<Event>>& events);
  void startTicking();
  void stopTicking();

  std::vector<std::shared_ptr<Event>> m_buffer;
  std::shared_ptr<Event> m_lastRaw;  // the latest change from the watcher since the last tick
  std::vector<std::shared_ptr<Event>> m_ready;
  IgnoreRule m_ignored;
  std::shared_ptr<PathEventFilter> m_pathFilter;
  std::shared_ptr<EventFilter> m_filter;
  Watch* m_watch = nullptr;
  std::shared_ptr<FilesystemWatcher> m_watcher;
  int m_timerId = -1;
  int m_tickMs = DefaultTickMs;
  Callback m_callback;
  TickScope m_scope;
};

}  // namespace MSync
