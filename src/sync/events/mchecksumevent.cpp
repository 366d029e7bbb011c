#include "sync/events/mchecksumevent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include "common/mlogger.h"
#include "common/util.h"
#include "common/filesystem.h"
#include "protocol/core/mftp.h"
#include "protocol/transfer/checksummer.h"

namespace MSync {

namespace {
MLogger::Logger mchecksumeventLog() { return MLogger::logger(QStringLiteral("MCHKS")); }
constexpr qint64 kLargeFile = 5 * 1024 * 1024;
}  // namespace

// Carries the service's answer (delivered in the service's thread) back to the event's own
// thread. The event clears the target when it goes, under the lock, so an answer that arrives
// while it is being destroyed is never posted to it.
struct MChecksumEvent::Relay {
  QMutex lock;
  MChecksumEvent* target = nullptr;
};

Mftp::Checksummer* MChecksumEvent::service() {
  if (Mftp::defaultChecksummer) return Mftp::defaultChecksummer;
  static std::unique_ptr<Mftp::Checksummer> own;
  static QMutex ownLock;
  QMutexLocker locker(&ownLock);
  if (!own) {
    own = std::make_unique<Mftp::Checksummer>();
    // The service delivers its answers on the thread it lives on. The first caller is an
    // engine's thread, which ends when that engine stops: every later answer would wait there
    // for ever. The application's thread lasts as long as the process.
    if (const QCoreApplication* app = QCoreApplication::instance()) own->moveToThread(app->thread());
  }
  return own.get();
}

MChecksumEvent::MChecksumEvent(const QFileInfo& file, const QString& expectedChecksum)
    : MAbstractEvent(Checksum),
      m_expected(expectedChecksum),
      m_info(file),
      m_absolutePath(file.absoluteFilePath()),
      m_relay(std::make_shared<Relay>()) {
  m_relay->target = this;
  setPaths({m_absolutePath});
}

MChecksumEvent::~MChecksumEvent() {
  {
    QMutexLocker locker(&m_relay->lock);
    m_relay->target = nullptr;
  }
  // A job still at work would read the file for nothing.
  if (m_running) service()->cancel(m_absolutePath);
  qDebug() << "virtual MSync::MChecksumEvent::~MChecksumEvent()" << toString();
}

QString MChecksumEvent::toString() const { return QStringLiteral("Checksum %1 '%2'").arg(m_absolutePath, m_result); }

void MChecksumEvent::startEvent() {
  if (m_started) return;
  m_started = true;
  const qint64 size = FileSystem::get_size(m_info);
  if (size > kLargeFile)
    mchecksumeventLog().trace(QStringLiteral("Starting checksum of file [%2] %1").arg(m_absolutePath, Util::SizeCalc(size)));
  m_running = true;
  std::shared_ptr<Relay> relay = m_relay;
  service()->start(m_absolutePath, [relay](Mftp::ChecksumResult outcome) {
    QMutexLocker locker(&relay->lock);
    if (!relay->target) return;
    MChecksumEvent* target = relay->target;
    QMetaObject::invokeMethod(
        target, [target, outcome] { target->completed(outcome.error, outcome.checksum); }, Qt::QueuedConnection);
  });
}

bool MChecksumEvent::abortEvent() {
  qDebug() << "virtual bool MSync::MChecksumEvent::abortEvent()" << toString();
  m_aborted = true;
  if (m_running) service()->cancel(m_absolutePath);
  return !m_running;
}

void MChecksumEvent::completed(const Error& error, const QString& checksum) {
  m_running = false;
  if (m_aborted) {
    m_success = false;
    m_result.clear();
  } else if (error.type() != Error::NoError) {
    mchecksumeventLog().trace(QStringLiteral("Failed to checksum %1: %2").arg(m_absolutePath, error.errorString()));
    m_success = false;
  } else {
    m_result = checksum.toLower();
    if (QString::compare(m_expected, m_result, Qt::CaseInsensitive) != 0) {
      mchecksumeventLog().trace(QStringLiteral("Checksum diff %1 != %2").arg(m_expected, m_result));
      m_success = false;
    } else {
      m_success = true;
    }
  }
  finish();
}

}  // namespace MSync
