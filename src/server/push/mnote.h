#pragma once

#include <QAbstractSocket>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <utility>

#include "server/push/mnotification.h"

class QWebSocket;

namespace mauth {
class store;
}

namespace MNote {

// The user name and access token that open the push socket.
struct Credentials {
  QString user;
  QString token;
  // "/ws/<user>/<token>", each part one percent-encoded path segment: a user name holding "/"
  // or a blank must still name that user, and nothing in it may reach another path.
  QString uri() const;
};

// Hands the connection a user name and an access token, or ok=false.
using CredentialsReply = std::function<void(QString user, QString token, bool ok)>;
// Asked for credentials in the connection's thread; `refused` is true when the service turned
// the last token down, so a fresh one is wanted rather than the cached one.
using CredentialsSource = std::function<void(CredentialsReply reply, bool refused)>;

// The intervals of the channel. The defaults are the service's; tests shorten them.
struct Timing {
  int setupRetryMs = 5000;      // retries while first-run set-up is unfinished
  int retryMs = 10000;          // retries after a loss
  int credentialsMs = 30000;    // retries while a token is awaited
  int keepAliveTickMs = 1000;   // how often the keep-alive rule is checked
  qint64 pingEveryMs = 10000;   // at most one ping per this
  qint64 pongTimeoutMs = 30000; // the link is dropped this long after the last pong
};

// The wss address of this build's push host (ServiceHosts' "push" role); empty when the role
// names a plain http host, which must never carry the token.
QString pushBaseUrl();

// Incoming frames and messages above this are refused by the socket (the service's frames are
// small; a larger one is a fault or an attack).
constexpr qint64 maxIncomingMessage = 1024 * 1024;

// The one push-channel connection of the process, living in a thread of its own: it fetches a
// token, opens "wss://<push host>/ws/<user>/<token>", subscribes to "ALL", keeps the link alive
// with pings, turns each event frame into a record, notices events missed while away and
// reconnects by itself. Other threads reach it only through poke(), get_subscription(),
// setup_ok(), socket_is_connected() and socketState().
class connection : public QObject {
  Q_OBJECT
 public:
  // `baseUrl` must be a wss address; anything else never connects. Without a credentials
  // source the connection asks a mauth::store made in its own thread.
  connection(QString userAgent, QString baseUrl, bool setupDone, CredentialsSource credentials = {},
             Timing timing = {});
  ~connection() override;

  void poke();
  void get_subscription();
  bool socket_is_connected() const;
  // For diagnostics; never holds the address or the token.
  QString socketState() const;

  // Closes an open socket with 1000 and drops the timers, in the connection's thread; nothing
  // reconnects afterwards. Called by mnote::shutdown before the thread is stopped.
  Q_INVOKABLE void close_for_shutdown();

 public slots:
  void setup_ok();

 signals:
  void client_disabled();
  void missed_events(QUuid last, QUuid now);
  void disconnected_from_host();
  void reconnected_to_host();
  void new_event(std::shared_ptr<MNote::MNotification> note);
  void subscribed(std::shared_ptr<MNote::subscription> sub);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private slots:
  void send_subscription();
  void start_if_not_started();
  void connectToHost(MNote::Credentials credentials);
  void connected();
  void disconnected();
  void error(QAbstractSocket::SocketError error);
  void binaryMessageReceived(const QByteArray&) {}
  void binaryFrameReceived(const QByteArray&, bool) {}
  void textMessageReceived(const QString& data);
  void textFrameReceived(const QString&, bool) {}

 private:
  void startTimerOnce(int& id, int ms);
  void killTimerIfRunning(int& id);
  void keepAlive();
  void setConnected(bool on);
  void closeSocket();
  // The socket's error text with the address, host, user name and token taken out.
  QString redacted(QString text) const;
  QString stateText() const;

  bool m_subscribed = false;
  QWebSocket* m_socket = nullptr;
  bool m_disabled = false;
  int m_keepAliveTimer = -1;
  int m_retryTimer = -1;
  int m_credentialsTimer = -1;
  int m_disconnects = 3;
  bool m_storeLoaded = false;
  std::shared_ptr<mauth::store> m_store;
  std::shared_ptr<subscription> m_current;
  qint64 m_lastPingSent = 0;
  qint64 m_lastReceived = 0;
  QString m_baseUrl;
  QString m_userAgent;
  bool m_started = false;
  bool m_socketConnecting = false;
  bool m_connected = false;
  mutable QMutex m_mutex;
  QUuid m_lastEvent;
  bool m_setupDone = false;
  bool m_announced = false;

  bool m_insecure = false;
  bool m_stopping = false;
  bool m_refused = false;
  CredentialsSource m_credentials;
  Timing m_timing;
  Credentials m_inUse;
  QUrl m_address;

  static int s_openingAttempts;
};

// A push-channel client: one per consumer and thread. Callbacks run in the thread that created
// the client (which must run an event loop), never in the push thread: event callbacks first,
// in registration order, then the filters of the event's sub-type.
class mnote : public QObject {
  Q_OBJECT
 public:
  using note_callback = std::function<void(std::shared_ptr<MNotification>)>;
  using subscription_callback = std::function<void(std::shared_ptr<subscription>)>;

  // Makes the process's connection and its thread, once; later calls change nothing until
  // shutdown(). `baseUrl` is the wss address of the push host.
  static void intialize(const QString& userAgent, const QString& baseUrl, bool setupDone,
                        CredentialsSource credentials = {}, Timing timing = {});
  // Replaces the channel (after shutdown()) with one that is set up and draws credentials from
  // `credentials`: for tools and tests that run without the sign-in module.
  static void configure(const QUrl& base, const QString& userAgent, std::function<void(CredentialsReply)> credentials,
                        int retryMs = 10000);
  // A client bound to the process's connection; before intialize it simply never hears anything.
  static std::shared_ptr<mnote> create();
  static void set_setup_ok();
  // Closes the socket with 1000 in its thread, then stops the thread, each wait bounded. A thread
  // that does not stop in time is left running with its connection (the process is ending);
  // nothing still running is destroyed.
  static void shutdown();
  static std::shared_ptr<connection> channel();

  explicit mnote(std::shared_ptr<connection> connection);
  ~mnote() override;

  void watch(note_callback onNote);
  void watch(note_callback onNote, subscription_callback onSubscription);
  void filter(SubEventType subType, note_callback onNote);
  bool isConnected() const { return m_connected; }

 signals:
  void disconnected_from_host();
  void reconnected_to_host();
  void client_disabled();

 private slots:
  void websocket_connected();
  void websocket_disconnected();
  void new_subscription(std::shared_ptr<MNote::subscription> sub);
  void new_event(std::shared_ptr<MNote::MNotification> event);

 private:
  std::shared_ptr<connection> m_connection;
  QList<note_callback> m_onNote;
  QList<subscription_callback> m_onSubscription;
  QList<std::pair<SubEventType, note_callback>> m_filters;
  bool m_connected = false;
};

}  // namespace MNote

Q_DECLARE_METATYPE(MNote::Credentials)
Q_DECLARE_METATYPE(std::shared_ptr<MNote::MNotification>)
Q_DECLARE_METATYPE(std::shared_ptr<MNote::subscription>)
