#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "auth/error.h"

namespace mauth {

class store;

// Registers the device and then obtains a token, retrying each step with a growing delay.
class patcher : public QObject {
  Q_OBJECT

 public:
  // Seconds before the next attempt; shared by every patcher, doubled up to 300. Atomic: the
  // patcher that doubles it and the sign-in retry dialog's countdown that reads it each second
  // run on different threads.
  static std::atomic<int> patch_retry_interval;
  // Milliseconds per second of that delay; shortened by tests.
  static int ms_per_second;

  patcher();
  ~patcher() override;
  void start(QString first, QString second, std::function<void()> done);

 signals:
  void patch_error(std::shared_ptr<mauth::error> error);

 private slots:
  void run_register();
  void run_token();

 private:
  void token_step_result(std::shared_ptr<mauth::error> e);
  void schedule(const char* slot);

  std::shared_ptr<mauth::store> m_store;
  QString m_first;
  QString m_second;
  std::function<void()> m_done;
};

}  // namespace mauth
