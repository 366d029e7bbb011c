#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QTimer>
#include <functional>

#include "managers/exceptionhandler.h"

// Deals with a network that is down: pings the service's public web host from the shared
// thread pool until it answers, then reports the exception fixed.
class NetworkDownExceptionHandler : public ExceptionHandler {
  Q_OBJECT

 public:
  struct Ping {
    int number = 0;
    int handling = 0;
  };
  struct Pong {
    int number = 0;
    int handling = 0;
    bool reached = false;
  };
  // One ping; true when the host answered, else false with the failure in *error.
  using PingFunction = std::function<bool(QString* error)>;

  static constexpr int PingTimerInterval = 10000;  // a hanging ping is overtaken this often
  static constexpr int ResultDelay = 5000;         // before the outcome, or before the next try

  explicit NetworkDownExceptionHandler(QObject* parent = nullptr);

  bool canHandle(const Exception* e) override;
  void handle(Exception* e) override;
  bool hasException(Exception::ExceptionType type) const override;

  // What a ping does, and the two intervals; short ones let the retries be exercised quickly.
  void setPingFunction(PingFunction ping);
  void setIntervals(int pingTimerMs, int resultDelayMs);

 private slots:
  void resultReadyAt(int idx);
  void start_ping();

 private:
  Exception* m_exception = nullptr;  // not owned
  QFutureWatcher<Pong>* m_watcher;
  int m_pingCounter = 0;
  QTimer m_pingTimer;
  // The one retry after a failed ping: pings overlap, and a retry per failure would multiply.
  QTimer m_retryTimer;
  QHash<int, Ping> m_pings;  // in flight, by number
  int m_handling = 0;
  int m_resultDelay = ResultDelay;
  PingFunction m_ping;
};
