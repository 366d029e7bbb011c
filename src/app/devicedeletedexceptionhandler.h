#pragma once

#include <functional>

#include "managers/exceptionhandler.h"

// Deals with this computer having been deleted on the server: marks it in the tray and asks
// the user whether to reset the client. It takes one exception for its whole life.
class DeviceDeletedExceptionHandler : public ExceptionHandler {
  Q_OBJECT

 public:
  explicit DeviceDeletedExceptionHandler(QObject* parent = nullptr);

  bool canHandle(const Exception* e) override;
  void handle(Exception* e) override;
  bool hasException(Exception::ExceptionType type) const override;

  // The question to the user (the device-deleted dialog, run modally; 1 means reset) and the
  // reset itself, replaceable so that both can be exercised without a display or a real reset.
  void setQuestion(std::function<int()> ask);
  void setResetAction(std::function<void()> reset);

 private:
  Exception* m_exception = nullptr;  // not owned
  std::function<int()> m_ask;
  std::function<void()> m_reset;
};
