/*
 * Pairs a numeric error type with an optional message. A default-built value means success, and
 * clear() returns to that state. The lock queries look at the type alone, while the text functions
 * prefer the message when there is one.
 */
#pragma once

#include <QDebug>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The value in which every operation reports its outcome. NoError means success.
class Error {
 public:
  // The numbers index the name table in error.cpp and are written to JSON, so a new value needs a
  // name at the same position there and a new count in its assertion.
  enum ErrorType : qint32 {
    NoError = 0,
    ExitPlease = 1,
    ResetTriggered = 2,
    NewUser = 3,
    UnkownError = 4,
    ConflictError = 5,
    NoSpaceOnDevice = 6,
    PermissionDenied = 7,
    ConnectionError = 8,
    AlreadyExists = 9,
    DoesNotExist = 10,
    CannotCreate = 11,
    AuthenticationError = 12,
    DatabaseError = 13,
    AlreadyStarted = 14,
    Cancelled = 15,
    Invalidated = 16,
    DataChanged = 17,
    Incomplete = 18,
    XmlError = 19,
    InvalidRequest = 20,
    InvalidState = 21,
    ProtocolVersionError = 22,
    UnavailableMountpoint = 23,
    IntervalOverlaps = 24,
    IntervalNotFound = 25,
    NotSetup = 26,
    CapacityError = 27,
    MfsError = 28,
    UploadRootDissappearedDuringUploadError = 29,
    NotOpen = 30,
    NotAvailiable = 31,
    Timeout = 32,
    NetworkDisabled = 33,
    EmojiiInUrl = 34,
    InvalidAsciiInUrl = 35,
    SSLError = 36,
    HostNotFound = 37,
    LocalVersionChangedWhileDownloading = 38,
    FolderOrFileMovedWhileDownloading = 39,
    RootDisappearedDownloadError = 40,
    PartialTransferChecksumFail = 41,
    FullTransferChecksumFail = 42,
    NotReallyAnError = 43,
    // The lock queries rely on 44 to 53 staying contiguous and in this order, Write, Read, then
    // Termination.
    WritePaymentLock = 44,
    WriteExpireLock = 45,
    WriteBusinessLock = 46,
    WriteBreachLock = 47,
    ReadPaymentLock = 48,
    ReadExpireLock = 49,
    ReadBusinessLock = 50,
    ReadBrechLock = 51,
    TerminationExpireLock = 52,
    TerminationPaymentLock = 53,
    // Lies past the range that is_lock() tests, so none of the lock queries is true for it.
    Locked = 54,
  };

  Error() = default;
  explicit Error(const QString& message);
  Error(ErrorType type, const QString& message);
  explicit Error(const QJsonObject& json);

  void clear();
  ErrorType type() const { return m_type; }
  // The raw text, possibly empty; errorString() puts a default in its place.
  QString message() const { return m_message; }
  QString errorString() const;
  static QString toString(ErrorType type);

  bool is_lock() const;
  bool is_read_locked() const;
  bool is_write_locked() const;
  bool is_breach_locked() const;

  QJsonObject toJSON() const;

 private:
  QString m_message;
  ErrorType m_type = NoError;
};

uint qHash(Error::ErrorType type);
QDebug operator<<(QDebug dbg, Error::ErrorType type);
QDebug operator<<(QDebug dbg, const Error& error);

// Needed for the hub's qRegisterMetaType call, which lets queued signals carry an Error.
Q_DECLARE_METATYPE(Error)
