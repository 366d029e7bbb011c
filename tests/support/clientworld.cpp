#include "clientworld.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QThread>

#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "emulator/emulator.h"
#include "profile.h"
#include "settings/mwsettings.h"

namespace MolvoTest {

bool ClientWorld::start(QString* why, const std::function<void()>& beforeRun) {
  QString reason;
  auto fail = [&](const QString& text) {
    if (why) *why = text;
    return false;
  };
  if (m_world) return fail(QStringLiteral("the client is already running in this process"));
  useClientNames();
  if (!m_emulator.start()) return fail(QStringLiteral("the emulator did not start"));
  const bool loaded = m_emulator.call([&](emu::Emulator& e) { return e.account().load(devSeed(), &reason); });
  if (!loaded) return fail(QStringLiteral("the development account did not load: %1").arg(reason));
  m_emulator.call([](emu::Emulator& e) { pointClientAt(e); });
  if (!prepareFinishedSetup(
          devAccount(), [](const QString& k, const QByteArray& v) { AuthRecordStore::storeRecord(k, v); }, &reason))
    return fail(QStringLiteral("the profile was not written: %1").arg(reason));
  MWSettings::instance()->set_sync_is_started(false);
  if (beforeRun) beforeRun();
  m_world = new MolvoWorld;
  m_world->run();
  return true;
}

bool ClientWorld::waitForStartup(QString* why, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (MWSettings::instance()->startupMode() != StartupMode::Done) {
    if (deadline.hasExpired()) {
      if (why) *why = QStringLiteral("the client's start-up did not end in %1 ms").arg(timeoutMs);
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(5);
  }
  return true;
}

bool ClientWorld::stop() {
  return m_world && QMetaObject::invokeMethod(m_world, "start_shutdown", Qt::DirectConnection);
}

}  // namespace MolvoTest
