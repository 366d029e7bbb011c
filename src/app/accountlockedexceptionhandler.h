#pragma once

#include <memory>

#include "managers/exceptionhandler.h"

class MNetworkAccessManager;
class QTimerEvent;

namespace Mftp {
class GetTask;
}

// Deals with a locked account: marks it locked in the application state and polls the
// service's user record until it can be read again.
class AccountLockedExceptionHandler : public ExceptionHandler {
  Q_OBJECT

 public:
  static constexpr int PollInterval = 30000;

  explicit AccountLockedExceptionHandler(QObject* parent = nullptr);
  ~AccountLockedExceptionHandler() override;

  bool canHandle(const Exception* e) override;
  void handle(Exception* e) override;
  bool hasException(Exception::ExceptionType type) const override;

  // A shorter poll lets the checks be exercised quickly.
  void setPollInterval(int ms);

 signals:
  void account_locked_changed(bool locked);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void checkFinished();

  std::unique_ptr<MNetworkAccessManager> m_network;
  Mftp::GetTask* m_task = nullptr;
  int m_timerId = -1;
  int m_pollInterval = PollInterval;
};
