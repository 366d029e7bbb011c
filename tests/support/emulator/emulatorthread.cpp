/*
 * Keeps an Emulator on a thread of its own and gives other threads a blocking way in. start()
 * brings the thread up and builds the emulator there, run() carries later work across, and stop()
 * deletes the emulator on that thread before ending it.
 */
#include "emulator/emulatorthread.h"

#include <QMetaObject>

namespace emu {

EmulatorThread::EmulatorThread() { m_thread.setObjectName(QStringLiteral("emulator")); }

EmulatorThread::~EmulatorThread() { stop(); }

bool EmulatorThread::start(const Emulator::Options& options) {
  stop();
  m_anchor = std::make_unique<QObject>();
  m_anchor->moveToThread(&m_thread);
  m_thread.start();
  bool ok = false;
  QMetaObject::invokeMethod(
      m_anchor.get(),
      [this, &ok, options] {
        m_emulator = new Emulator;
        ok = m_emulator->start(options);
      },
      Qt::BlockingQueuedConnection);
  return ok;
}

void EmulatorThread::stop() {
  if (!m_thread.isRunning()) return;
  if (m_emulator) {
    Emulator* e = m_emulator;
    m_emulator = nullptr;
    QMetaObject::invokeMethod(
        e, [e] { delete e; }, Qt::BlockingQueuedConnection);
  }
  m_thread.quit();
  m_thread.wait();
  m_anchor.reset();
}

// Must not be called from the emulator's own thread, where a blocking queued call deadlocks. With
// no emulator fn is skipped, so call() returns a default-built value.
void EmulatorThread::run(const std::function<void(Emulator&)>& fn) {
  if (!m_emulator) return;
  Emulator* e = m_emulator;
  QMetaObject::invokeMethod(
      e, [e, &fn] { fn(*e); }, Qt::BlockingQueuedConnection);
}

QUrl EmulatorThread::url(Role role, Security security) {
  return call([=](Emulator& e) { return e.url(role, security); });
}

QString EmulatorThread::hostAndPort(Role role, Security security) {
  return call([=](Emulator& e) { return e.hostAndPort(role, security); });
}

QList<Request> EmulatorThread::requests() {
  return call([](Emulator& e) { return e.requests(); });
}

}  // namespace emu
