/*
 * Turns errors from published messages, direct handleError() calls and slots into stopManagers
 * signals. Conditions that go through report() are remembered in queuedExceptions and signalled
 * once until start() empties that set, whereas read locks signal on every report. Write locks stop
 * nothing: they change the lock state, which is published as a message and signalled only when it
 * really changes. Incoming messages arrive through processMessages(), which also purges this
 * manager's own publications.
 */
#include "managers/exceptionmanager.h"

#include "common/mlogger.h"
#include "download/downloadmanagermessage.h"
#include "managers/exceptionmanagermessage.h"
#include "upload/networkmanagermessage.h"

namespace {
MLogger::Logger emLog() { return MLogger::logger(QStringLiteral("EM")); }
}  // namespace

using Info = ExceptionManager::ExceptionInfo;

QString Info::toString(ExceptionInfoType type) {
  switch (type) {
    case ExceptionInfoAuthenticationError:
      return QStringLiteral("ExceptionInfoAuthenticationError");
    case ExceptionInfoAccountLocked:
      return QStringLiteral("ExceptionInfoAccountLocked");
    case ExceptionInfoAccountWriteLocked:
      return QStringLiteral("ExceptionInfoAccountWriteLocked");
    case ExceptionInfoServerConnectionError:
      return QStringLiteral("ExceptionInfoServerConnectionError");
    case ExceptionInfoNetworkDownError:
      return QStringLiteral("ExceptionInfoNetworkDownError");
    case ExceptionInfoDeviceDeleted:
      return QStringLiteral("ExceptionInfoDeviceDeleted");
    case ExceptionInfoSpuriousTransition:
      return QStringLiteral("ExceptionInfoSpuriousTransition");
    case ExceptionInfoUnknown:
      break;
  }
  return QStringLiteral("ExceptionInfoUnknown");
}

// Decides what counts as a repeat in queuedExceptions, so a field compared here makes two
// conditions of one type separate reports.
bool Info::operator==(const ExceptionInfo& other) const {
  if (type != other.type) return false;
  switch (type) {
    case ExceptionInfoUnknown:
    case ExceptionInfoAuthenticationError:
    case ExceptionInfoAccountLocked:
    case ExceptionInfoAccountWriteLocked:
    case ExceptionInfoNetworkDownError:
    case ExceptionInfoDeviceDeleted:
      return true;
    case ExceptionInfoServerConnectionError:
      // An info built without detail holds an invalid QVariant, which toBool() reads as false: it
      // equals one built with false and differs from one built with true.
      return detail.toBool() == other.detail.toBool();
    case ExceptionInfoSpuriousTransition:
      return from == other.from && to == other.to && states == other.states;
  }
  // Reached only by a value outside the enum. Such an info does not even equal itself, so the set
  // never finds it and each report of it counts as new.
  return false;
}

// Equal infos have equal types, so hashing the type alone agrees with operator==. Two server
// connection infos that differ in detail share a hash and are told apart by the comparison.
uint qHash(const ExceptionManager::ExceptionInfo& info, uint seed) { return seed ^ uint(info.type); }

ExceptionManager::ExceptionManager(QObject* parent) : PublishSubscribe(parent) {
  qRegisterMetaType<ExceptionManager::ExceptionInfo>("ExceptionManager::ExceptionInfo");
}

// Only the remembered conditions are dropped; the lock state survives a restart, so a write lock
// known before it is not announced again.
void ExceptionManager::start() { queuedExceptions.clear(); }

void ExceptionManager::stop() {}

bool ExceptionManager::enqueueException(ExceptionManager::ExceptionInfo info) {
  if (queuedExceptions.contains(info)) return false;
  queuedExceptions.insert(info);
  return true;
}

void ExceptionManager::processMessages() {
  // Taking a message counts it as read at its publisher, so types without a handler are taken too;
  // left in the queue, they could not be freed by the publisher's purge().
  while (Message* message = sub()->nextMessage()) {
    switch (message->type) {
      case Message::Downloader:
        processDownloadMessage(message);
        break;
      case Message::NetworkManager:
        processNetworkMessage(message);
        break;
      default:
        break;
    }
  }
  // No tick of our own: the lock-state messages are freed here once everyone has read them.
  purge();
}

void ExceptionManager::processMountpointMessage(Message*) {}
void ExceptionManager::processScanMessage(Message*) {}
void ExceptionManager::processUploadMessage(Message*) {}

void ExceptionManager::processNetworkMessage(Message* message) {
  // dynamic_cast yields null for null content as well as for a payload of another class, so the
  // one check below covers both.
  auto* content = message ? dynamic_cast<NetworkManagerMessage*>(message->content) : nullptr;
  if (content && content->type() == NetworkManagerMessage::NetworkError) processNetworkError(content);
}

void ExceptionManager::processDownloadMessage(Message* message) {
  auto* content = message ? dynamic_cast<DownloadManagerMessage*>(message->content) : nullptr;
  if (!content || content->type() != DownloadManagerMessage::Failure) return;
  const Error error = content->error();
  // handleError() also acts on connection and lock errors. This filter keeps a failed download
  // from stopping the managers or changing the lock state for those.
  if (error.type() == Error::AuthenticationError) handleError(error);
}

void ExceptionManager::processNetworkError(NetworkManagerMessage* message) {
  if (!message) return;
  emLog().trace(QStringLiteral("network manager reported an error, checking %1").arg(int(message->type())));
  const Error error = message->error();
  switch (error.type()) {
    case Error::ConnectionError:
      report(Info::ExceptionInfoNetworkDownError,
             QStringLiteral("ConnectionError reported by NetworkManager, treating this as NetworkDown"),
             QStringLiteral("ExceptionInfoNetworkDownError has already been queued, ignoring it"));
      break;
    case Error::AuthenticationError:
      report(Info::ExceptionInfoAuthenticationError,
             QStringLiteral("AuthenticationError reported by NetworkManager, stopping the system"),
             QStringLiteral("ExceptionInfoAuthenticationError has already been queued, ignoring it"));
      break;
    // Lock errors that arrive in a network message end here and are only logged; it is
    // handleError() that acts on them.
    default:
      emLog().trace(QStringLiteral("No handler for error: %1").arg(error.errorString()));
      break;
  }
}

void ExceptionManager::handleError(const Error& error) {
  switch (error.type()) {
    case Error::AuthenticationError:
      report(Info::ExceptionInfoAuthenticationError,
             QStringLiteral("emitting stopManagers with ExceptionInfoAuthenticationError"),
             QStringLiteral("ExceptionInfoAuthenticationError1 has already been queued, ignoring it"),
             MLogger::INFO_INT);
      break;
    case Error::ConnectionError:
      report(Info::ExceptionInfoNetworkDownError, QString(),
             QStringLiteral("ExceptionInfoNetworkDownError has already been queued, ignoring it"));
      break;
    case Error::ReadPaymentLock:
    case Error::ReadExpireLock:
    case Error::ReadBusinessLock:
    case Error::ReadBrechLock: {
      // A read lock stops the managers every time it is reported.
      const Info info(Info::ExceptionInfoAccountLocked);
      // The result is ignored because the stop follows anyway, but the condition is still
      // remembered: after a read lock, accountLocked() finds it queued and emits nothing. In the
      // opposite order the read lock still emits a second stop.
      enqueueException(info);
      emLog().trace(QStringLiteral("ExceptionInfoAccountLocked"));
      emit stopManagers(info);
      break;
    }
    // Write locks leave the managers running and only tell them about the new state.
    case Error::WritePaymentLock:
    case Error::WriteExpireLock:
    case Error::WriteBusinessLock:
    case Error::WriteBreachLock:
      setLockState(Locked, error);
      break;
    default:
      break;
  }
}

void ExceptionManager::setLockState(ExceptionManager::LockState state, const Error& error) {
  const LockState newState = state == Locked ? Locked : Unlocked;
  // Only the state is compared, not the error: WriteExpireLock after WritePaymentLock is dropped,
  // and subscribers keep the first error.
  if (newState == m_lockState) return;
  // Stored before publishing, since publish() runs the subscribers before it returns: they can
  // read the new lockState(), and a nested call with the same state ends at the check above.
  m_lockState = newState;
  auto kind =
      newState == Locked ? ExceptionManagerMessage::AccountLocked : ExceptionManagerMessage::AccountUnlocked;
  // From here the message belongs to the mailbox, which frees it in purge() once its subscribers
  // have taken it.
  publish(new Message(Message::ExceptionManager, new ExceptionManagerMessage(kind, error)));
  // Fires for both directions; lockState() already tells which one it was.
  emit locked(error);
}

void ExceptionManager::report(Info::ExceptionInfoType type, const QString& newText,
                              const QString& repeatedText, MLogger::Level newLevel) {
  const Info info(type);
  // The condition is remembered before the signal goes out, so a slot that reports the same one
  // again while handling it causes no second stop.
  if (enqueueException(info)) {
    if (!newText.isEmpty()) emLog().log(newLevel, newText);
    emit stopManagers(info);
  } else if (!repeatedText.isEmpty()) {
    emLog().trace(repeatedText);
  }
}

void ExceptionManager::connectionStateChanged(bool connected) {
  // A restored connection does not forget the queued condition: after down, up, down without a
  // start() in between, the second loss emits nothing.
  if (connected) return;
  report(Info::ExceptionInfoNetworkDownError, QStringLiteral("ConnectionError reported"), QString());
}

void ExceptionManager::deviceDeleted() {
  report(Info::ExceptionInfoDeviceDeleted, QStringLiteral("deviceDeleted reported"), QString());
}

void ExceptionManager::accountLocked() {
  report(Info::ExceptionInfoAccountLocked, QStringLiteral("accountLocked reported"), QString());
}

void ExceptionManager::credentialsRequested() {
  // Shares its condition with the authentication errors from messages, so whichever comes first
  // causes the only stop until start().
  report(Info::ExceptionInfoAuthenticationError, QStringLiteral("AuthenticationError reported"),
         QStringLiteral("AuthenticationError has already been queued, ignoring it"));
}
