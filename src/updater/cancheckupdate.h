#pragma once

#include <QTimer>
#include <functional>

// When the updater checks: at once when the last answered check is at least the interval less a
// second old, otherwise when the interval is over; never two timers at once. A plain class held by
// the updater on the GUI thread.
class CanCheckUpdate {
 public:
  // Wall-clock seconds.
  using Clock = std::function<qint64()>;

  explicit CanCheckUpdate(int intervalSeconds);
  CanCheckUpdate(const CanCheckUpdate&) = delete;
  CanCheckUpdate& operator=(const CanCheckUpdate&) = delete;

  // Starts periodic checking: checks now when one is due, else arms the timer for the rest of
  // the interval.
  void queueCheck();
  // Stops periodic checking; a check under way is answered as usual.
  void stop();
  // Starts a check now, also while one is under way or periodic checking is off.
  void poke();
  // A check was answered: the interval starts again from now.
  void answered();
  // The timer's tick: a check when periodic checking is on, none is under way and one is due.
  // Public so that tests drive it with their clock.
  void tick();

  void setClock(Clock clock) { m_clock = std::move(clock); }
  qint64 now() const;
  void setInterval(int seconds);

  // Starts one check; does nothing until the updater installs its own.
  std::function<void()> check = [] {};
  int interval;
  bool enabled = false;
  bool checking = false;
  QTimer timer;
  qint64 lastCheck = 0;

 private:
  bool due() const;
  void run();

  Clock m_clock;
};
