#pragma once

#include "managers/message.h"

// The payload of a Message of type ExceptionManager. For the lock kinds the error of the
// base is the account's lock error.
class ExceptionManagerMessage : public MessageContent {
 public:
  enum ExceptionManagerMessageType {
    Invalid = 0,
    StopEverything = 1,
    ResumeEverything = 2,
    AccountLocked = 3,
    AccountUnlocked = 4,
  };

  ExceptionManagerMessage() = default;
  explicit ExceptionManagerMessage(ExceptionManagerMessageType kind);
  ExceptionManagerMessage(ExceptionManagerMessageType kind, const Error& error);

  ExceptionManagerMessageType kind() const { return m_kind; }
  bool isValid() const override;

 private:
  ExceptionManagerMessageType m_kind = Invalid;
};
