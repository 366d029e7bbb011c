#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>

class QWebSocket;

namespace emu {

class Emulator;

// The push host: the WebSocket "/ws/{user}/{token}". A client subscribes with
// {"SUBSCRIBE":{"path":"ALL",...}}, is answered with the path "ALL" and the uuid of the last
// change, and then receives event frames {"EVENT":{"T","ST","TS","U","A","uuid","D":{...}}}.
// Tests send, repeat or drop frames and sockets through this object.
class Push {
 public:
  static Push& of(Emulator& e);

  // A time-based (version 1) uuid for the given time, so clients can order changes.
  static QUuid timeUuid(qint64 msSinceEpoch);
  // A fresh time-based uuid, later than every earlier one.
  QUuid nextUuid();

  // Sends an event frame to every subscribed socket; returns its uuid.
  QUuid sendEvent(const QString& type, const QString& subType, const QString& path, const QString& path2 = QString(),
                  const QHash<QString, QString>& meta = {}, const QString& actor = QStringLiteral("other"));
  void sendFrame(const QByteArray& frame);
  // Drops every socket, as a lost connection would.
  void dropAll();

  int subscribedCount() const;
  int connections = 0;
  QStringList users;                      // user names from the addresses, in order
  QUuid lastUuid;                         // answered as LAST_UUID
  QString username = QStringLiteral("alice");
  bool refuseCredentials = false;         // answer {"error":"401 - Unauthorized"}
  QList<QPointer<QWebSocket>> sockets;
  QList<QPointer<QWebSocket>> subscribed;
  QByteArray lastFrame;

 private:
  qint64 m_lastMs = 0;
};

}  // namespace emu
