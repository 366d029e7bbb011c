#pragma once

#include <QThread>
#include <memory>
#include <type_traits>

#include "emulator/emulator.h"

namespace emu {

// An emulator in a thread of its own, for tests whose code under test blocks the test's thread
// (synchronous waits, blocking sockets). Route handlers then run in the emulator's thread: what
// they share with the test needs a lock, or goes through call().
class EmulatorThread {
 public:
  EmulatorThread();
  ~EmulatorThread();
  EmulatorThread(const EmulatorThread&) = delete;
  EmulatorThread& operator=(const EmulatorThread&) = delete;

  // Builds the emulator (with its modules) in the thread and starts it.
  bool start(const Emulator::Options& options = Emulator::Options());
  void stop();

  // Runs fn(emulator) in the emulator's thread and returns its result once it has run.
  template <class F>
  auto call(F&& fn) -> std::invoke_result_t<F, Emulator&> {
    using R = std::invoke_result_t<F, Emulator&>;
    if constexpr (std::is_void_v<R>) {
      run([&](Emulator& e) { fn(e); });
    } else {
      R result{};
      run([&](Emulator& e) { result = fn(e); });
      return result;
    }
  }

  QUrl url(Role role, Security security = Security::Tls);
  QString hostAndPort(Role role, Security security = Security::Tls);
  QList<Request> requests();

 private:
  void run(const std::function<void(Emulator&)>& fn);

  QThread m_thread;
  std::unique_ptr<QObject> m_anchor;  // lives in the thread, to post the first call to
  Emulator* m_emulator = nullptr;
};

}  // namespace emu
