/*
 * Models a stopping condition as an Exception, which carries a type and owns an optional
 * ExceptionData payload. The subclasses only fix the type in their constructors, and AuthException
 * alone also attaches a payload there. With the others data stays null until setData() is called,
 * so a reader has to check it before use.
 */
#pragma once

#include <QtGlobal>

// A system-stopping condition as the exception handlers see it: a plain value, not a
// language exception.

class ExceptionData {
 public:
  explicit ExceptionData(int kind) : kind(kind) {}
  virtual ~ExceptionData();

  // Numbered apart from Exception::ExceptionType, so the two must not be compared: the server
  // connection payload has kind 2, while its exception type is 3.
  int kind;
};

class AuthExceptionData : public ExceptionData {
 public:
  AuthExceptionData() : ExceptionData(1) {}
};

class ServerConnectionExceptionData : public ExceptionData {
 public:
  ServerConnectionExceptionData() : ExceptionData(2) {}
  bool detail = false;
};

class NetworkDownExceptionData : public ExceptionData {
 public:
  NetworkDownExceptionData() : ExceptionData(3) {}
};

class Exception {
 public:
  enum ExceptionType : qint32 {
    ExceptionTypeOther = 0,
    ExceptionTypeAuthentication = 1,
    ExceptionTypeAccountLocked = 2,
    ExceptionTypeServerConnection = 3,
    ExceptionTypeNetworkDown = 4,
    ExceptionTypeDeviceDeleted = 5,
  };

  explicit Exception(ExceptionType type = ExceptionTypeOther) : type(type) {}
  virtual ~Exception();
  // A copy would hold the same data pointer, and both destructors would delete it.
  Exception(const Exception&) = delete;
  Exception& operator=(const Exception&) = delete;

  // Takes ownership of data, replacing any held before.
  void setData(ExceptionData* newData);

  ExceptionType type;
  ExceptionData* data = nullptr;  // owned
};

class AuthException : public Exception {
 public:
  // The base has just left data null, so the direct assignment loses no earlier payload.
  AuthException() : Exception(ExceptionTypeAuthentication) { data = new AuthExceptionData; }
};

class AccountLockedException : public Exception {
 public:
  AccountLockedException() : Exception(ExceptionTypeAccountLocked) {}
};

class ServerException : public Exception {
 public:
  ServerException() : Exception(ExceptionTypeServerConnection) {}
};

class NetworkDownException : public Exception {
 public:
  NetworkDownException() : Exception(ExceptionTypeNetworkDown) {}
};

class DeviceDeletedException : public Exception {
 public:
  DeviceDeletedException() : Exception(ExceptionTypeDeviceDeleted) {}
};
