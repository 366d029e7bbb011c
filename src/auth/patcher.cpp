/*
 * Runs two steps in order, device registration and then the token, and calls done after the
 * second. A failed step goes to schedule, which repeats that step alone, so a token failure does
 * not register the device again. There is no limit on attempts.
 */
#include "auth/patcher.h"

#include <QTimer>
#include <algorithm>

#include "auth/store.h"
#include "common/mlogger.h"

namespace mauth {

namespace {
MLogger::Logger& patcherLogger() {
  static MLogger::Logger l = MLogger::logger(QStringLiteral("MAUTHP"));
  return l;
}
}  // namespace

std::atomic<int> patcher::patch_retry_interval{10};
int patcher::ms_per_second = 1000;

patcher::patcher() : m_store(store::create()) {}
patcher::~patcher() = default;

void patcher::start(QString first, QString second, std::function<void()> done) {
  m_first = std::move(first);
  m_second = std::move(second);
  m_done = std::move(done);
  run_register();
}

void patcher::schedule(const char* slot) {
  int interval = patch_retry_interval.load();
  // Keeps the value from before the doubling, since a failed exchange reloads interval. Starting
  // at 10, one patcher waits 10, 20, 40, 80, 160 and then 300 seconds, as 320 is capped.
  const int wait = interval;
  // Two patchers may fail at once: each doubling is taken from the value the other left.
  while (!patch_retry_interval.compare_exchange_weak(interval, std::min(interval * 2, 300))) {
  }
  // With this as receiver, the timer does not fire into a destroyed patcher. The step is called by
  // name, so it must remain a declared slot.
  QTimer::singleShot(wait * ms_per_second, this, slot);
}

void patcher::run_register() {
  m_store->register_device(
      m_first, m_second, [this](std::shared_ptr<mauth::registration>, std::shared_ptr<mauth::error> e) {
        if (e->success()) {
          patcherLogger().trace(QStringLiteral("registered device"));
          m_store->get([this](std::shared_ptr<mauth::token>, std::shared_ptr<mauth::error> err) {
            token_step_result(err);
          });
          return;
        }
        emit patch_error(e);
        patcherLogger().warn(QStringLiteral("Error registering device : %1").arg(e->message()));
        schedule(SLOT(run_register()));
      });
}

void patcher::run_token() {
  m_store->get(
      [this](std::shared_ptr<mauth::token>, std::shared_ptr<mauth::error> e) { token_step_result(e); });
}

void patcher::token_step_result(std::shared_ptr<mauth::error> e) {
  if (e->success()) {
    patcherLogger().trace(QStringLiteral("created token"));
    // Emitted on success too, so listeners must look at success() before treating it as a failure.
    emit patch_error(e);
    m_done();
    return;
  }
  emit patch_error(e);
  patcherLogger().warn(QStringLiteral("Error creting token : %1").arg(e->message()));
  schedule(SLOT(run_token()));
}

}  // namespace mauth
