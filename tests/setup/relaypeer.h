#pragma once

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

#include "lib/login_rpc/login_ipc.h"
#include "lib/login_rpc/messages.h"

// The test's end of the stand-in assistant (tests/setup/peer/relay_peer.py): whatever the
// client sends arrives here, and what is written here reaches the client as the assistant's.
struct Assistant {
  using Frame = QPair<int, QByteArray>;

  QTcpSocket* socket = nullptr;
  qint64 pid = 0;
  QByteArray secret;
  quint16 port = 0;
  login_ipc::reader reader;
  std::unique_ptr<login_ipc::writer> writer;
  QList<Frame> frames;

  void go() { socket->write("g"); }
  void send(message_type type, const QByteArray& payload = QByteArray()) { writer->write(type, payload); }
  void sendHello(const QByteArray& secretText) {
    send(message_type::hello, hello(QString::fromLatin1(secretText)).toDATA());
  }
  // The next frame of that type, waiting for it; false when none came in time.
  bool next(message_type type, QByteArray* payload = nullptr, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
      for (int i = 0; i < frames.size(); ++i) {
        if (frames.at(i).first != int(type)) continue;
        if (payload) *payload = frames.at(i).second;
        frames.removeAt(i);
        return true;
      }
      QTest::qWait(10);
    }
    return false;
  }
};

// Where every stand-in assistant the client starts reports (RELAY_CONTROL_PORT).
class RelayControl : public QObject {
 public:
  QTcpServer server;
  QList<std::shared_ptr<Assistant>> assistants;

  bool listen() {
    if (!server.listen(QHostAddress::LocalHost, 0)) return false;
    qputenv("RELAY_CONTROL_PORT", QByteArray::number(server.serverPort()));
    connect(&server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        auto a = std::make_shared<Assistant>();
        a->socket = s;
        a->writer = std::make_unique<login_ipc::writer>(s);
        assistants << a;
        connect(s, &QTcpSocket::readyRead, this, [a] {
          if (a->pid == 0) {
            if (!a->socket->canReadLine()) return;
            const QList<QByteArray> parts = a->socket->readLine().trimmed().split(' ');
            a->pid = parts.value(0).toLongLong();
            a->secret = parts.value(1);
            a->port = quint16(parts.value(2).toUInt());
          }
          a->reader.addData(a->socket->readAll(),
                            [a](message_type t, QByteArray p) { a->frames << Assistant::Frame(int(t), p); });
        });
      }
    });
    return true;
  }

  // The index-th assistant of the test, up to its "g": the test decides when it connects.
  std::shared_ptr<Assistant> launched(int index = 0) {
    if (!QTest::qWaitFor([&] { return assistants.size() > index && assistants.at(index)->pid > 0; }, 10000))
      return nullptr;
    return assistants.at(index);
  }
  // The assistant, connected and trusted: it has messages 1 and 2 (2 kept in `provider`).
  std::shared_ptr<Assistant> connected(int index = 0, QByteArray* provider = nullptr) {
    std::shared_ptr<Assistant> a = launched(index);
    if (!a) return nullptr;
    a->go();
    a->sendHello(a->secret);
    if (!a->next(message_type::app_config) || !a->next(message_type::openid_config, provider)) return nullptr;
    return a;
  }
};
