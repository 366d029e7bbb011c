#pragma once

#include <QFileInfo>
#include <QString>
#include <memory>

#include "sync/events/mabstractevent.h"

namespace Mftp {
class Checksummer;
}

namespace MSync {

// Computes the MD5 checksum of one local file and compares it with the checksum the file is
// supposed to have. The file is read on the checksum service's thread (src/protocol/transfer),
// never on the sync thread, so a large file neither stalls sync nor lets other work of the
// sync thread run in the middle of an event's start. The conflicted-file event owns it and
// starts it itself; the result comes back on the thread that started it, as eventCompleted().
class MChecksumEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MChecksumEvent(const QFileInfo& file, const QString& expectedChecksum);
  ~MChecksumEvent() override;

  // Hands the file to the checksum service; a second start does nothing.
  void startEvent() override;
  // Asks the service to stop; the event still reports completion, as a failure. False.
  bool abortEvent() override;
  QString toString() const override;
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString& path) const override { return path == m_absolutePath; }
  bool isValid() const override { return m_info.exists(); }
  // True when the file was read whole and its checksum equals the expected one, letter case
  // aside (the service and the database do not agree on the case of hexadecimal digits).
  bool wasSuccess() const override { return m_success; }

  // 32 lower-case hexadecimal digits once read; empty on failure to read or after an abort.
  QString result() const { return m_result; }

  // The service used when the protocol library's default one is not there (tests, tools).
  static Mftp::Checksummer* service();

 private:
  struct Relay;
  void completed(const Error& error, const QString& checksum);

  bool m_started = false;
  bool m_aborted = false;
  bool m_success = false;
  bool m_running = false;
  QString m_result;
  QString m_expected;
  QFileInfo m_info;
  QString m_absolutePath;
  std::shared_ptr<Relay> m_relay;
};

}  // namespace MSync
