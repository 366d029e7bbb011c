#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>

#include "server/push/mnotification.h"

class QWebSocket;

namespace MNote {

// Hands the connection a user name and an access token, or ok=false.
using CredentialsReply = std::function<void(QString user, QString token, bool ok)>;
using CredentialsSource = std::function<void(CredentialsReply)>;

// The one push-channel connection of the process, on a thread of its own: it opens the
// WebSocket "<base>/ws/<user>/<token>", subscribes to "ALL", turns each event frame into a
// record and reconnects after a loss.
class connection : public QObject {
  Q_OBJECT
 public:
  connection(QUrl base, QString userAgent, CredentialsSource credentials);
  ~connection() override;

  // Milliseconds between reconnect attempts; 10 s unless a test shortens it.
  void setRetryInterval(int ms) { m_retryMs = ms; }

 public slots:
  void start();
  void stopConnection();
  // Re-emits the current subscription, if there is one.
  void send_subscription();

 signals:
  void new_event(std::shared_ptr<MNote::MNotification> note);
  void subscribed(std::shared_ptr<MNote::subscription> sub);
  void disconnected_from_host();
  void reconnected_to_host();

 private slots:
  void onConnected();
  void onDisconnected();
  void onText(const QString& text);

 private:
  void connectWith(const QString& user, const QString& token);
  void scheduleRetry();

  QUrl m_base;
  QString m_userAgent;
  CredentialsSource m_credentials;
  QWebSocket* m_socket = nullptr;
  bool m_subscribed = false;
  bool m_started = false;
  bool m_stopped = false;
  bool m_lostOnce = false;
  int m_retryMs = 10000;
  std::shared_ptr<subscription> m_current;
  QUuid m_lastEvent;
};

// A handle on the process-wide push client. Callbacks run on the thread that created the
// handle, which must run an event loop.
class mnote : public QObject {
  Q_OBJECT
 public:
  using note_callback = std::function<void(std::shared_ptr<MNotification>)>;
  using subscription_callback = std::function<void(std::shared_ptr<subscription>)>;

  static std::shared_ptr<mnote> create();
  ~mnote() override;

  // Registers the callbacks and asks the connection for the current subscription again.
  void watch(note_callback onNote, subscription_callback onSubscription);

  // Opens the process's channel. Without it, handles simply never hear anything.
  static void configure(const QUrl& base, const QString& userAgent, CredentialsSource credentials,
                        int retryMs = 10000);
  // Closes the channel and ends its thread.
  static void shutdown();
  static connection* channel();

 private:
  mnote();
  note_callback m_onNote;
  subscription_callback m_onSubscription;
};

}  // namespace MNote
