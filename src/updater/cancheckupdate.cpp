#include "updater/cancheckupdate.h"

#include "common/util.h"

CanCheckUpdate::CanCheckUpdate(int intervalSeconds) : interval(intervalSeconds) {
  timer.setTimerType(Qt::VeryCoarseTimer);
  timer.setInterval(interval * 1000);
  QObject::connect(&timer, &QTimer::timeout, &timer, [this] { tick(); });
}

qint64 CanCheckUpdate::now() const { return m_clock ? m_clock() : Util::getmolvotimeofday(); }

void CanCheckUpdate::setInterval(int seconds) {
  interval = qMax(seconds, 2);
  timer.setInterval(interval * 1000);
}

// Due from interval - 1 seconds on, so a timer that fires up to a second early still checks.
bool CanCheckUpdate::due() const { return now() - lastCheck > qint64(interval) - 2; }

void CanCheckUpdate::run() {
  checking = true;
  check();
}

void CanCheckUpdate::queueCheck() {
  enabled = true;
  if (!checking && due()) {
    run();
    return;
  }
  if (timer.isActive()) return;
  if (checking) {
    timer.start(interval * 1000);
    return;
  }
  // The rest of the interval; a clock set back is held to one interval.
  const qint64 rest = qBound<qint64>(1, qint64(interval) - (now() - lastCheck), interval);
  timer.start(int(rest * 1000));
}

void CanCheckUpdate::stop() {
  enabled = false;
  timer.stop();
}

void CanCheckUpdate::poke() { run(); }

void CanCheckUpdate::answered() {
  checking = false;
  lastCheck = now();
  if (enabled) timer.start(interval * 1000);
}

void CanCheckUpdate::tick() {
  if (!enabled || checking) return;
  if (due()) run();
}
