#pragma once

#include <QMetaType>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include "common/error.h"
#include "common/mlogger.h"
#include "managers/publishsubscribe.h"

class NetworkManagerMessage;

// Watches the managers for conditions that make further work pointless and asks the backup
// coordinator to stop them, once per kind of condition between two starts. It also carries
// the account's lock state to the managers as messages.
class ExceptionManager : public PublishSubscribe {
  Q_OBJECT

 public:
  enum LockState { Unlocked = 0, Locked = 1 };

  // The description of a system-stopping condition.
  class ExceptionInfo {
   public:
    enum ExceptionInfoType {
      ExceptionInfoUnknown = 0,
      ExceptionInfoAuthenticationError = 1,
      ExceptionInfoAccountLocked = 2,
      ExceptionInfoAccountWriteLocked = 3,
      ExceptionInfoServerConnectionError = 4,
      ExceptionInfoNetworkDownError = 5,
      ExceptionInfoDeviceDeleted = 6,
      ExceptionInfoSpuriousTransition = 255,
    };

    ExceptionInfo() = default;
    explicit ExceptionInfo(ExceptionInfoType type) : type(type) {}
    ExceptionInfo(ExceptionInfoType type, bool detail) : type(type), detail(detail) {}

    static QString toString(ExceptionInfoType type);

    // Types 4 compare by detail, 255 by the transition fields; other known types are equal by
    // type alone, unknown types never.
    bool operator==(const ExceptionInfo& other) const;
    bool operator!=(const ExceptionInfo& other) const { return !(*this == other); }

    // Only a spurious transition fills these; nothing raises one in the client.
    qint32 from = 0;
    qint32 to = 0;
    QSet<qint32> states;
    QStringList notes;
    ExceptionInfoType type = ExceptionInfoUnknown;
    QVariant detail;
  };

  explicit ExceptionManager(QObject* parent = nullptr);

  // Every kind of condition may be reported again.
  void start();
  void stop();

  // True when info was not reported since the last start(); it is then remembered.
  bool enqueueException(ExceptionManager::ExceptionInfo info);

  void processMountpointMessage(Message* message);
  void processScanMessage(Message* message);
  void processUploadMessage(Message* message);
  void processNetworkMessage(Message* message);
  void processDownloadMessage(Message* message);
  void processNetworkError(NetworkManagerMessage* message);
  void handleError(const Error& error);

  void setLockState(ExceptionManager::LockState state, const Error& error);
  LockState lockState() const { return m_lockState; }

 public slots:
  void connectionStateChanged(bool connected);
  void deviceDeleted();
  void accountLocked();
  void credentialsRequested();

 signals:
  void startManagers();
  void stopManagers(ExceptionManager::ExceptionInfo info);
  void locked(Error err);

 protected:
  void processMessages() override;

 private:
  // Queues the condition once and asks for the stop when it is new, logging newText at
  // newLevel, or for a repeat repeatedText at TRACE; an empty text is not logged.
  void report(ExceptionInfo::ExceptionInfoType type, const QString& newText, const QString& repeatedText,
              MLogger::Level newLevel = MLogger::ERROR_INT);

  LockState m_lockState = Unlocked;
  QSet<ExceptionInfo> queuedExceptions;
};

uint qHash(const ExceptionManager::ExceptionInfo& info, uint seed = 0);

Q_DECLARE_METATYPE(ExceptionManager::ExceptionInfo)
