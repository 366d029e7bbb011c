#pragma once

#include "managers/exceptionhandler.h"

// Takes note of a lost server connection; it takes no action and reports no outcome.
class ServerConnectionErrorExceptionHandler : public ExceptionHandler {
  Q_OBJECT

 public:
  explicit ServerConnectionErrorExceptionHandler(QObject* parent = nullptr);

  bool canHandle(const Exception* e) override;
  void handle(Exception* e) override;
  bool hasException(Exception::ExceptionType type) const override;

  void doHandle();

 private:
  Exception* m_exception = nullptr;  // not owned
};
