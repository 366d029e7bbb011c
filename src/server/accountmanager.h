#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <memory>

#include "protocol/types/user.h"

class QTimer;

namespace Mftp {
class stub;
}

// Keeps the client's picture of the account fresh: fetches the signed-in user's record from the
// file-system interface every two hours, on a rate-limited poke and on a forced poke. Lives in
// T2; its request client belongs to the thread that built it (the GUI thread), where the answer
// arrives and `updated` is emitted.
//
// Only a record that is really this user's is announced: an unreadable body, a body without a
// user element or another user's record is a failed check. Downstream a record without our
// device means "this computer was removed from the account", so guessing here would make the
// client offer to reset itself over a broken answer.
class AccountManager : public QObject {
  Q_OBJECT

 public:
  static constexpr int PollIntervalMs = 7200000;
  static constexpr qint64 PokeIntervalMs = 1800000;

  explicit AccountManager(QObject* parent = nullptr);
  ~AccountManager() override;

  // For tests: the poll and poke intervals in milliseconds.
  void setIntervals(int pollMs, qint64 pokeMs);

 signals:
  void updated(Mftp::User user);

 public slots:
  void start();
  void stop();
  void poke();
  void force_poke();

 private slots:
  void check();

 private:
  void answer(const QByteArray& body, const QString& user);

  std::atomic<bool> m_inFlight{false};
  bool m_delayedPoke = false;
  QElapsedTimer m_lastCheck;
  QTimer* m_timer = nullptr;
  std::shared_ptr<Mftp::stub> m_client;
  int m_pollMs = PollIntervalMs;
  qint64 m_pokeMs = PokeIntervalMs;
};
