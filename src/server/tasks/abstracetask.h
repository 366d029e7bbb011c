#pragma once

#include <QDebug>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "common/error.h"
#include "server/tasks/db.h"

class MNetworkAccessManager;

namespace Mftp {
class ConfirmfileStore;
class TokenHandle;
}  // namespace Mftp

// One client task the service asked for, driven by the task manager's worker on its thread.
// The finish callback is delivered once: it is taken out and replaced by a no-op before it runs.
class abstracetask : public std::enable_shared_from_this<abstracetask> {
 public:
  enum Type { DeviceCheck = 0, Reupload = 1 };

  explicit abstracetask(Type type);
  virtual ~abstracetask();

  virtual void push() = 0;
  virtual void error(Error e) = 0;

  Type type() const { return m_type; }
  // Opens the databases in order; on the first failure closes the ones opened before it.
  Error prepare();
  Error err() const { return m_err; }
  void set_finish(std::function<void(Error)> fn) { m_finish = std::move(fn); }
  void set_push(std::function<void()> fn) { m_push = std::move(fn); }
  void set_abort_func(std::function<bool()> fn) { m_abort = std::move(fn); }

 protected:
  void pushOnce();
  void deliverFinish();

  Type m_type;
  bool m_pushed = false;
  std::vector<std::shared_ptr<db>> m_databases;
  std::function<void(Error)> m_finish;
  std::function<bool()> m_abort = [] { return false; };
  Error m_err;
  std::function<void()> m_push;
};

QDebug operator<<(QDebug dbg, abstracetask::Type type);

// "UPLOAD_CHECKSUMS": finds the local files whose content the service lacks, in the backup
// scan database first and then in the sync database, and reports the pass's statistics.
class reuploadtask : public abstracetask {
 public:
  using Found = QPair<QString, QPair<QString, QString>>;  // (checksum, (source, path))

  reuploadtask(QString scanDatabasePath, QString syncDatabasePath);
  // Unregisters the look-up connections.
  ~reuploadtask() override;

  void push() override;
  void error(Error e) override;
  // The look-up pass; ends with the statistics report (or at once for an empty list).
  void add_results(std::vector<QString> checksums);
  void report_result(int matches, int lookedFor, qint64 durationMs);

  const std::vector<Found>& found() const { return m_found; }
  // Whether a checksum list was handed over (the pass has begun or is done).
  bool hasList() const { return m_hasList; }
  // The pause after each look-up, which bounds the load on databases other components write.
  void setPauseMs(int ms) { m_pauseMs = ms; }

  // The statistics body: "stats=" and the form-encoded JSON text.
  static QByteArray statsBody(const QString& deviceName, int matches, int lookedFor, qint64 durationMs);

 private:
  std::vector<QString> m_checksums;
  std::vector<Found> m_found;
  std::shared_ptr<MNetworkAccessManager> m_manager;
  std::shared_ptr<Mftp::TokenHandle> m_tokens;
  int m_pauseMs = 50;
  bool m_hasList = false;
};

// The data of a device check: the server's file list of one backup folder. Nothing makes
// one yet; it opens its scan look-up under a connection name of its own.
class devicechecktask : public abstracetask {
 public:
  explicit devicechecktask(QString scanDatabasePath);
  ~devicechecktask() override;

  void add_results(std::shared_ptr<Mftp::ConfirmfileStore> store) { m_store = std::move(store); }
  void push() override;
  void error(Error e) override;

 private:
  std::shared_ptr<Mftp::ConfirmfileStore> m_store;
};
