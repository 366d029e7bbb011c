#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <memory>

#include "common/error.h"

class MNetworkAccessManager;
class autosetupconfig;
namespace mauth {
class store;
}

// Unattended set-up from the command line ("--autosetup <configuration>"): signs in with the
// configuration's one-time token, registers the computer as a device, creates the backup
// folders and the sync folder, marks set-up completed and ends the event loop with a code that
// says how far it got. Each step is bounded in time and ends in its own code when it overruns.
class autosetup : public QObject {
  Q_OBJECT

 public:
  enum exitcode {
    Success = 0,
    TokenNotCreated = 1,
    SyncNotSetUp = 2,
    SyncStateNotSaved = 3,
    DeviceNotRegistered = 4,
    CustomerNotFetched = 5,
    ProviderNotLoaded = 6,
    BackupFoldersNotCreated = 7,
    ConfigurationUnreadable = 8,
    AppFolderNotPrepared = 9,
  };

  autosetup();
  ~autosetup() override;

  static bool prevent_startup() { return false; }
  // Reads the configuration, prepares the data folder, the file protocol and the sign-in
  // service and queues the chain: 0, or 8 (nothing touched) or 9.
  int startcreatetoken(QCoreApplication& app);

  // The configuration's bytes (base64 of JSON) from the argument: the text itself, "-" for
  // standard input, or "@<path>" for a file of the user's own that nobody else may read. Empty,
  // with the reason in `why`, when it cannot be had.
  static QByteArray readArgument(const QString& argument, QString* why);

  // The longest any one step may take (MOLVO_AUTOSETUP_STEP_MS overrides it).
  static int stepTimeoutMs();

 private slots:
  void startcreatetoken();
  void setupaccount();
  void startsetupbackup();
  void startaddbackupfolders();
  void startsetupsync();
  void setuplocalsync();

 private:
  void finishWithError(const QString& message, int code);
  void finish();
  void arm(int code);

  std::shared_ptr<MNetworkAccessManager> m_network;
  std::shared_ptr<mauth::store> m_store;
  std::shared_ptr<autosetupconfig> m_config;
  QByteArray m_bearer;
  QTimer m_step;
  int m_stepCode = 0;
  bool m_done = false;
};
