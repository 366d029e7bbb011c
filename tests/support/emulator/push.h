#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>

class QWebSocket;

namespace emu {

class Emulator;
struct File;

// One change of the account as the push host announces it: a PATH frame (or META with `meta`).
struct PushRecord {
  QString type = QStringLiteral("PATH");
  QString subType = QStringLiteral("NEW_UPLOAD");
  QString from;
  QString to;
  QString md5;             // NEW_UPLOAD: the content's checksum
  qint64 size = -2;        // sent as a string when >= -1
  qint64 created = -1;     // seconds since 1970 (UTC); sent as "yyyy-MM-dd-'T'HH:mm:ss'Z'" when >= 0
  qint64 modified = -1;
  QString actor = QStringLiteral("other");
  QString actorDevice = QStringLiteral("laptop");
  QHash<QString, QString> extra;  // further "D" members, as strings
};

// The push host: the WebSocket "/ws/{user}/{token}", user and token each one percent-encoded
// segment. A token the sign-in provider did not issue to that user is refused on subscribing
// with {"error":"401 - Unauthorized"}; `disabledClient` refuses with
// {"error":"483 - Disabled client. Please Upgrade"}. The client must send exactly
// {"SUBSCRIBE":{"path":"ALL","UA":"<agent>"}}; it is answered with the path "ALL" and the uuid
// of the last change, then receives the account's changes as event frames
// {"EVENT":{"T","ST","TS","U","A","uuid","D":{...}}}, every scalar a string.
// {"PING":"Ok"} is answered with {"PONG":"ok"} unless `pong` says otherwise.
// Tests send, repeat or drop frames and sockets through this object.
class Push {
 public:
  enum Pong { PongOk, PongSilent, PongOtherCase };

  static Push& of(Emulator& e);
  Push() = default;
  Push(const Push&) = delete;
  Push& operator=(const Push&) = delete;
  // Ends the sockets it still holds: nothing of a finished emulator may fire later.
  ~Push();
  // False once this state is gone; handlers hold it so that a late socket signal finds out.
  std::shared_ptr<bool> alive() const { return m_alive; }

  // A time-based (version 1) uuid for the given time, so clients can order changes.
  static QUuid timeUuid(qint64 msSinceEpoch);
  // A fresh time-based uuid, later than every earlier one.
  QUuid nextUuid();

  // Records a change in the push log and sends its frame to every subscribed socket; returns
  // its uuid, which becomes the LAST_UUID of later subscriptions.
  QUuid pushRecord(const PushRecord& record);
  // The frame pushRecord would send for a record with this uuid.
  QByteArray frameOf(const PushRecord& record, const QUuid& uuid) const;
  // The older shorthand: a frame with a fixed md5 and size 0 for PATH events.
  QUuid sendEvent(const QString& type, const QString& subType, const QString& path, const QString& path2 = QString(),
                  const QHash<QString, QString>& meta = {}, const QString& actor = QStringLiteral("other"));
  void sendFrame(const QByteArray& frame);
  void sendBinary(const QByteArray& frame);
  // Drops every socket, as a lost connection would.
  void dropAll();

  int subscribedCount() const;
  int connections = 0;
  QStringList users;                      // user names from the addresses (decoded), in order
  QStringList tokens;                     // tokens from the addresses, in order
  QStringList subscribeFrames;            // every SUBSCRIBE frame as received
  QList<qint64> pings;                    // arrival times (ms since 1970) of pings
  qint64 subscribedMs = 0;                // when the last subscription was answered
  QList<int> closeCodes;                  // close codes of sockets that ended, in order
  QList<PushRecord> changes;              // what pushRecord announced, in order
  QUuid lastUuid;                         // answered as LAST_UUID
  QString username = QStringLiteral("alice");  // "U" of the frames
  bool refuseCredentials = false;         // answer {"error":"401 - Unauthorized"} whatever the token
  bool checkTokens = true;                // refuse tokens the provider did not issue to the user
  bool disabledClient = false;            // answer {"error":"483 - Disabled client. Please Upgrade"}
  bool stallSubscription = false;         // never answer a subscription
  QByteArray subscriptionReply;           // when set, sent instead of the reply
  Pong pong = PongOk;
  QList<QPointer<QWebSocket>> sockets;
  QList<QPointer<QWebSocket>> subscribed;
  QByteArray lastFrame;

 private:
  qint64 m_lastMs = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// A change made through the service's own interfaces (an upload, a delete, a move, a new
// folder), announced as the service announces every change of the account: to every
// subscribed device, the one that made it too, whose client expects the echo of its own change
// and drops it. `path` and `to` are account paths ("/<device>/<mountpoint>/..."), sent below the
// user; `device` is the device that acted; an upload (`file`) carries its current revision's
// MD5, size, number and times.
QUuid announceChange(Emulator& e, const QString& subType, const QString& path, const QString& device,
                     const QString& to = QString(), const File* file = nullptr);

}  // namespace emu
