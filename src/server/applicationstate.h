#pragma once

#include <QObject>
#include <mutex>

#include "server/accountinfo.h"

namespace Molvo {

// The process-wide application and account state. The static accessors work on the one
// object; without it they do nothing.
class ApplicationState : public QObject {
  Q_OBJECT

 public:
  // The one object, created on the first call.
  static ApplicationState* create();
  // The object, or null before create() and after shutdown().
  static ApplicationState* get();
  static void shutdown();

  // Emits AccountLocked or AccountUnlocked when the state changes.
  static void setAccountLocked(bool locked);
  static bool accountLocked();
  static AccountInfo accountInfo();
  // Stores the information and emits AccountInfoChanged queued; false without the object.
  static bool setAccountInfo(Molvo::AccountInfo info);

 signals:
  void AccountLocked();
  void AccountUnlocked();
  void AccountInfoChanged(Molvo::AccountInfo info);

 private:
  ApplicationState() = default;

  mutable std::mutex m_lock;
  bool m_accountLocked = false;
  AccountInfo m_accountInfo;
};

}  // namespace Molvo
