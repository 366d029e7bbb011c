#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "common/error.h"
#include "protocol/core/mtoken.h"

class MNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace Mftp {
class TokenHandle;
struct TokenAnswer;
}  // namespace Mftp

// The process-wide source of web login tokens. Requests that arrive close together are served
// by one HTTP request; a request that takes too long is aborted. Get() may be called from any
// thread; callbacks run on the store's thread, never inside Get() and never under the store's
// lock, so a callback may ask again.
class TokenStore : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(MToken, Error)>;

  // Makes the singleton in the calling thread (which must run an event loop); a later call
  // changes nothing.
  static void Create(std::function<QString()> usernameSource,
                     std::function<void(QNetworkRequest&)> decorator);
  static TokenStore* Get();

  // A receiver is only a key: it has at most one callback waiting, and a duplicate request of a
  // receiver that still waits is dropped (the earlier callback stays).
  void Get(QObject* receiver, Callback callback);

  // The tick of the gathering timer and the limit for one exchange (access token and reply);
  // tests shorten them before Create.
  static void setTimings(int tickMs, int deadlineMs);

  ~TokenStore() override;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private slots:
  void push();
  void finished();

 private:
  struct Request {
    Callback callback;
  };
  using Receivers = QHash<QObject*, std::shared_ptr<Request>>;

  TokenStore(std::function<QString()> usernameSource, std::function<void(QNetworkRequest&)> decorator);
  void tokenAnswered(const Mftp::TokenAnswer& answer);
  void serve(const MToken& token, const Error& error);

  std::shared_ptr<Mftp::TokenHandle> m_tokens;
  QNetworkReply* m_reply = nullptr;
  qint64 m_deadline = 0;
  bool m_aborted = false;
  MToken m_last;
  QMutex m_lock;
  int m_timer = 0;
  std::function<void(QNetworkRequest&)> m_decorator;
  std::function<QString()> m_username;
  std::unique_ptr<MNetworkAccessManager> m_manager;
  Receivers m_waiting;
  Receivers m_inFlight;
  // Waiting for the access token: the round of the question and its deadline.
  bool m_askingToken = false;
  int m_tokenRound = 0;
  qint64 m_tokenDeadline = 0;
};
