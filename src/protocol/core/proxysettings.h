#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QNetworkProxy>
#include <QString>
#include <functional>
#include <memory>

#include "common/error.h"

class QTcpSocket;
class QObject;

// A manually configured HTTP proxy: host, port and optional credentials, its Qt form, a JSON
// data form, and a connection test through it. Copies share the test socket.
class proxysettings {
 public:
  proxysettings();
  ~proxysettings();
  proxysettings(const proxysettings& other);
  proxysettings& operator=(const proxysettings& other);

  void setHost(const QString& host) { m_host = host; }
  void setPort(int port) { m_port = port; }
  void setCredentials(const QString& username, const QString& password);
  void disableCredentials();

  QString host() const { return m_host; }
  int port() const { return m_port; }
  bool useCredentials() const { return m_useCredentials; }
  QString username() const { return m_username; }
  QString password() const { return m_password; }

  // Indented JSON with the keys in ascending order. Holds the password as entered: never log
  // it, and store it only enciphered.
  QByteArray toData() const;
  static proxysettings fromData(const QByteArray& data);

  QNetworkProxy proxy() const;

  // Opens a tunnel through the proxy to the service's public web host (port 443 unless the
  // host setting names one). The callback runs once, later, on the calling thread: NoError when
  // the tunnel opened, otherwise the socket's error text; a tunnel still connecting after the
  // time limit is aborted.
  void test(std::function<void(Error)> callback);

  // The time limit of test(); tests shorten it.
  static void setTestTimeLimit(int milliseconds);

 private:
  QString m_host;
  int m_port = 0;
  bool m_useCredentials = false;
  QString m_username;
  QString m_password;
  std::shared_ptr<QTcpSocket> m_socket;
  QMetaObject::Connection m_connection;
  // Ties the time limit to the life of this object.
  std::shared_ptr<QObject> m_guard;
};
