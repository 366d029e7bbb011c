/*
 * Turns error values into text, JSON and answers about locks, and reads them back from JSON. The
 * type's number does the work: it indexes the name table, travels as a plain integer in JSON and
 * is compared against ranges to tell the locks apart. Text falls back in steps, from the stored
 * message to a fixed phrase for a few types, then to the table's name.
 */
#include "common/error.h"

namespace {

// Indexed by the numeric value of ErrorType, so the order must follow the enum. The assertion
// below checks only the count: two swapped names would still compile and print the wrong text.
const char* const kNames[] = {
    "NoError",
    "ExitPlease",
    "ResetTriggered",
    "NewUser",
    "UnkownError",
    "ConflictError",
    "NoSpaceOnDevice",
    "PermissionDenied",
    "ConnectionError",
    "AlreadyExists",
    "DoesNotExist",
    "CannotCreate",
    "AuthenticationError",
    "DatabaseError",
    "AlreadyStarted",
    "Cancelled",
    "Invalidated",
    "DataChanged",
    "Incomplete",
    "XmlError",
    "InvalidRequest",
    "InvalidState",
    "ProtocolVersionError",
    "UnavailableMountpoint",
    "IntervalOverlaps",
    "IntervalNotFound",
    "NotSetup",
    "CapacityError",
    "MfsError",
    "UploadRootDissappearedDuringUploadError",
    "NotOpen",
    "NotAvailiable",
    "Timeout",
    "NetworkDisabled",
    "EmojiiInUrl",
    "InvalidAsciiInUrl",
    "SSLError",
    "HostNotFound",
    "LocalVersionChangedWhileDownloading",
    "FolderOrFileMovedWhileDownloading",
    "RootDisappearedDownloadError",
    "PartialTransferChecksumFail",
    "FullTransferChecksumFail",
    "NotReallyAnError",
    "WritePaymentLock",
    "WriteExpireLock",
    "WriteBusinessLock",
    "WriteBreachLock",
    "ReadPaymentLock",
    "ReadExpireLock",
    "ReadBusinessLock",
    "ReadBrechLock",
    "TerminationExpireLock",
    "TerminationPaymentLock",
    "Locked",
};
constexpr int kCount = int(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == 55, "the error table has 55 values");

}  // namespace

Error::Error(const QString& message) : m_message(message), m_type(UnkownError) {}

Error::Error(ErrorType type, const QString& message) : m_message(message), m_type(type) {}

// A missing or mistyped field keeps its default, an empty message or NoError. A type of 12.5 is
// dropped because it changes on the way through qint64; 99 is kept although no enumerator has it,
// and prints as "Unknown error 99".
Error::Error(const QJsonObject& json) {
  const QJsonValue msg = json.value(QStringLiteral("message"));
  if (msg.isString()) m_message = msg.toString();
  const QJsonValue type = json.value(QStringLiteral("type"));
  if (type.isDouble()) {
    const double d = type.toDouble();
    const qint64 whole = qint64(d);
    if (double(whole) == d && whole >= INT32_MIN && whole <= INT32_MAX) m_type = ErrorType(qint32(whole));
  }
}

void Error::clear() {
  m_type = NoError;
  m_message.clear();
}

QString Error::errorString() const {
  if (!m_message.isEmpty()) return m_message;
  switch (m_type) {
    case NoError:
      return QStringLiteral("Great success?");
    case AlreadyExists:
      return QStringLiteral("Already exists");
    case DoesNotExist:
      return QStringLiteral("Does not exist");
    case Cancelled:
      return QStringLiteral("Cancelled");
    case NotAvailiable:
      return QStringLiteral("NotAvailiable");
    default:
      return toString(m_type);
  }
}

QString Error::toString(ErrorType type) {
  const int v = int(type);
  if (v < 0 || v >= kCount) return QStringLiteral("Unknown error %1").arg(v);
  QString text = QStringLiteral("Error::") + QLatin1String(kNames[v]);
  if (type == NotReallyAnError) text += QStringLiteral(" ;)");
  return text;
}

bool Error::is_lock() const { return m_type >= WritePaymentLock && m_type <= TerminationPaymentLock; }

bool Error::is_read_locked() const { return m_type >= ReadPaymentLock && m_type <= TerminationPaymentLock; }

bool Error::is_write_locked() const {
  if (!is_lock()) return false;
  // Bit n stands for type 44 + n. The mask sets bits 0 to 3 (the Write locks) and 8 and 9 (the
  // Termination locks); ReadPaymentLock gives 48 - 44 = 4, a clear bit, so false. The is_lock test
  // above keeps the shift within 0 to 9.
  return (0x30F >> (int(m_type) - int(WritePaymentLock))) & 1;
}

bool Error::is_breach_locked() const { return m_type == WriteBreachLock || m_type == ReadBrechLock; }

QJsonObject Error::toJSON() const {
  QJsonObject o;
  // Stores the display text, so an error without a message comes back from JSON with that text as
  // its message.
  o.insert(QStringLiteral("message"), errorString());
  o.insert(QStringLiteral("type"), int(m_type));
  return o;
}

uint qHash(Error::ErrorType type) { return uint(quint32(type) + 0x9E3779B9u); }

QDebug operator<<(QDebug dbg, Error::ErrorType type) {
  dbg << Error::toString(type);
  return dbg;
}

QDebug operator<<(QDebug dbg, const Error& error) {
  dbg << (Error::toString(error.type()) + QStringLiteral(" : %1").arg(error.errorString()));
  return dbg;
}
