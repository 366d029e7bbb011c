#pragma once

#include <QObject>
#include <functional>
#include <mutex>

#include "common/error.h"
#include "protocol/tasks/molvolinks.h"
#include "server/accountinfo.h"
#include "server/lockerrormessage.h"

namespace Molvo {

// Two counts that are compared and stored together (see p_WasCountUpdated).
struct Direction {
  long long first = 0;
  long long second = 0;
};

// Whether a bit of a state or error word changed; sets or clears it when it did.
bool p_WasStateUpdated(unsigned long long& word, unsigned long long bit, bool on);
bool p_WasErrorUpdated(unsigned long long& word, unsigned long long bit, bool on);
bool p_WasCountUpdated(Molvo::Direction& d, const long long* first, const long long* second);

// The one process-wide, observable run-time state of the client: connected, paused, syncing,
// scanning, locked, the account information and the number of backup folders. Every static
// operation takes one mutex for a copy or a bit change and never for more; without the object
// the queries give their neutral values and the setters answer false.
//
// Changes are announced by signals posted to the object's thread (the GUI thread), in the order
// the changes were made; a receiver never sees a signal for a value that did not change, except
// AccountInfoChanged, which follows every store.
class ApplicationState : public QObject {
  Q_OBJECT

 public:
  // Only the first object becomes the state; a second one logs "Already initialized" and is
  // ignored by every static operation.
  explicit ApplicationState(QObject* parent = nullptr);
  ~ApplicationState() override;

  static ApplicationState* instance();
  // The state object, made (without parent, in the calling thread) when there is none.
  static ApplicationState* create();
  static ApplicationState* get() { return instance(); }
  // Destroys the state object; later static calls behave as before construction.
  static void shutdown();

  static bool isSetupComplete();
  static bool isConnected();
  static bool isPaused();
  static bool isSynching();
  static bool isScanning();
  static bool isAccountLocked();
  static bool accountLocked() { return isAccountLocked(); }
  static bool isWriteLocked();
  static bool hasCapacityError();
  static AccountInfo accountInfo();
  static Error lockError();
  static int LastHttpError();
  static int mountpointCount();
  // The account line of the main window; an empty user means the stored user name.
  static QString getCapacityString(QString user = QString());

  static bool setConnected(bool connected);
  static bool setSynching(bool synching);
  static bool setScanning(bool scanning);
  static bool setAccountLocked(bool locked);
  static bool setAccountInfo(Molvo::AccountInfo info);
  static void setMountpointCount(int count);
  // Passes the message to the tray unless it reports a completed transfer and the user asked
  // not to hear of those.
  static void AddTrayMessage(Molvo::TrayMessage message);

  // The texts of the dialog that explains an account lock; valid only for the types 44 to 49.
  static LockErrorMessage GetErrorStringForLock(const Error& error);
  // Where GetErrorStringForLock reads the service links: the tray's table in the application.
  // Without a source every link is empty.
  static void setLinksSource(std::function<MolvoLinks()> source);

 public slots:
  void DeviceNameChanged(QString devicename);

 signals:
  void NewTrayMessage(Molvo::TrayMessage message);
  void SetupCompleted();
  void AccountInfoChanged(Molvo::AccountInfo info);
  void AccountLocked();
  void AccountUnlocked();
  void ApplicationPaused();
  void ApplicationResumed();
  void NetConnected();
  void NetDisconnected();
  void MountpointCountChanged(int count);
  void StoppedSynching();
  void StartedSynching();
  void StoppedScanning();
  void StartedScanning();

 private slots:
  void setPaused(bool paused);
  void _SetupCompleted();

 private:
  static constexpr unsigned long long Scanning = 0x20;
  static constexpr unsigned long long Synching = 0x40;
  static constexpr unsigned long long Connected = 0x80;
  static constexpr unsigned long long Locked = 0x100;
  static constexpr unsigned long long Paused = 0x200;
  static constexpr unsigned long long CapacityError = 0x2;

  // Under mMutex: changes one bit of the state word and posts on or off when it changed.
  static bool setBit(unsigned long long bit, bool on, void (ApplicationState::*onSignal)(),
                     void (ApplicationState::*offSignal)());
  // Posts a signal without arguments to the object's thread.
  void post(void (ApplicationState::*signal)());

  static ApplicationState* mInstance;
  static std::mutex mMutex;

  unsigned long long m_state = 0;
  unsigned long long m_error = 0;
  AccountInfo m_accountInfo;
  int m_mountpointCount = 0;
};

}  // namespace Molvo
