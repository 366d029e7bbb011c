#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace emu {

// An HTTP proxy for tunnels (the CONNECT method) on the loopback address. It only tunnels to
// loopback targets. Modes let tests see a proxy that refuses, asks for credentials, or never
// answers.
//
// Qt never sends a request for a loopback name (localhost, 127.x, ::1) through a proxy, so a
// client that must go through this one addresses the emulator as kProxyOnlyHost: a name no
// resolver knows, which only this proxy takes for the loopback address, and which the
// emulator's certificate carries.
class ConnectProxy : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kProxyOnlyHost = "emulator.test";

  enum Mode {
    Tunnel,  // "200 Connection established", then bytes both ways
    Refuse,  // "403 Forbidden"
    Silent,  // reads the request and never answers
  };

  explicit ConnectProxy(QObject* parent = nullptr);
  ~ConnectProxy() override;

  bool start();
  quint16 port() const;
  void setMode(Mode mode) { m_mode = mode; }
  // With credentials set, a CONNECT without the matching "Proxy-Authorization: Basic" gets 407.
  void requireCredentials(const QString& user, const QString& password);

  // The head of every CONNECT request received (request line and headers), oldest first.
  QList<QByteArray> requests() const { return m_requests; }
  int tunnelsOpened() const { return m_tunnels; }

 private:
  void onConnection();
  void onClientData(QTcpSocket* client);

  QTcpServer* m_server = nullptr;
  Mode m_mode = Tunnel;
  QByteArray m_credentials;  // "user:password" in Base64; empty for none
  QList<QByteArray> m_requests;
  int m_tunnels = 0;
};

}  // namespace emu
