#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <memory>

class MNetworkAccessManager;

namespace Mftp {
class TokenHandle;
}

// Reports a few attributes of the signed-in user and of this client to the service's
// customer-messaging hook, from a thread of its own so that no caller waits on the network.
namespace intercom {

struct data {
  QString user_id;
  QString desktop_version;
  QString desktop_os;
  QString desktop_update_channel;

  bool isValid() const { return !user_id.isEmpty(); }
  // The hook's JSON body, stamped with the client clock at the moment of the call.
  QByteArray serialize() const;
};

// Lives in the hook thread; sends there.
class worker : public QObject {
  Q_OBJECT
 public:
  worker();
  ~worker() override;

  QNetworkRequest createRequest() const;

 public slots:
  void initialize();
  void push(intercom::data data);
  void notify(QString key, intercom::data data);

 private:
  std::shared_ptr<Mftp::TokenHandle> m_tokens;
  std::shared_ptr<MNetworkAccessManager> m_manager;
};

// The handle callers use, in the GUI thread.
class pusher : public QObject {
  Q_OBJECT
 public:
  explicit pusher(std::shared_ptr<worker> w);

  // Starts the hook thread with a new worker; does nothing while it runs.
  static void initialize();
  static std::shared_ptr<pusher> create();
  // Ends the hook thread, waiting at most waitMs. A thread that does not end in time is left
  // running and never destroyed under itself.
  static void shutdown(int waitMs = 100);

  void push(intercom::data data);
  void notify(QString key, intercom::data data);

 private:
  std::shared_ptr<worker> m_worker;
};

}  // namespace intercom

Q_DECLARE_METATYPE(intercom::data)
