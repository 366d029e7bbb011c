#pragma once

#include <memory>

#include "auth/error.h"
#include "auth/store.h"
#include "managers/exceptionhandler.h"

// Deals with a sign-in that the service refused: asks the token store for a new token, and
// when that fails, runs the set-up assistant to sign this device in again.
class AuthErrorExceptionHandler : public ExceptionHandler {
  Q_OBJECT

 public:
  explicit AuthErrorExceptionHandler(QObject* parent = nullptr);

  bool canHandle(const Exception* e) override;
  void handle(Exception* e) override;
  bool hasException(Exception::ExceptionType type) const override;

  // Asks for a new token without the checks of handle().
  void handle_auth_exception();

 private slots:
  void get_new_password(std::shared_ptr<mauth::error> err);

 private:
  std::shared_ptr<mauth::store> tokenStore();

  std::shared_ptr<mauth::store> m_store;
  bool m_handling = false;
};
