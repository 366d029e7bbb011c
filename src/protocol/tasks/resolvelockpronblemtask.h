#pragma once

#include <memory>

#include "protocol/tasks/mftptask.h"

namespace Mftp {
class TokenHandle;
}

namespace MFTP {

// Asks the account-status resource whether the signed-in account is still locked: 423 means
// locked, 200 unlocked. Any other answer, a redirect included, is an error and says nothing
// about the lock.
class ResolveLockPronblemTask : public MftpTask {
  Q_OBJECT

 public:
  ResolveLockPronblemTask(MNetworkAccessManager* manager, QObject* parent);

  // False with "Insane" without a manager or a valid configuration; otherwise completed() follows.
  bool start() override;
  QString toString() const override { return QStringLiteral("LockProblemTask"); }
  bool locked() const { return m_locked; }

 private slots:
  void _finished();

 private:
  std::shared_ptr<Mftp::TokenHandle> m_tokens;
  bool m_locked = false;
};

}  // namespace MFTP
