/*
 * Plays the push host over WebSockets and builds the event frames it sends. A connection is noted
 * first and gets frames only after its SUBSCRIBE message has passed the checks, which moves it
 * into the subscribed list. Changes come in through announceChange() or sendEvent(), and
 * pushRecord() gives each a uuid, logs it and sends it out. Socket handlers may outlive the Push
 * state, so they share a flag that the destructor clears.
 */
#include "emulator/push.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QWebSocket>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/oidcprovider.h"

namespace emu {

namespace {
QString pushTime(qint64 seconds) {
  // The quoted letters are literal text, so 0 seconds gives "1970-01-01-T00:00:00Z", with a dash
  // before the T.
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
}

QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// "/ws/<user>/<token>" read from the raw target: the decoded path would split a user name that
// holds "/".
bool addressParts(const QByteArray& target, QString* user, QString* token) {
  // Splitting comes before decoding: "/ws/a%2Fb/t" yields "", "ws", "a%2Fb" and "t", and the user
  // becomes "a/b". The leading slash accounts for the empty first part.
  QByteArray path = target;
  const int q = path.indexOf('?');
  if (q >= 0) path.truncate(q);
  const QList<QByteArray> parts = path.split('/');
  if (parts.size() != 4 || !parts.at(0).isEmpty() || parts.at(1) != "ws") return false;
  *user = QUrl::fromPercentEncoding(parts.at(2));
  *token = QUrl::fromPercentEncoding(parts.at(3));
  return !user->isEmpty() && !token->isEmpty();
}

QString reply(const char* error) { return QString::fromUtf8(compact(QJsonObject{{"error", QLatin1String(error)}})); }
}  // namespace

Push& Push::of(Emulator& e) { return e.state<Push>(); }

Push::~Push() {
  *m_alive = false;
  for (const auto& s : sockets)
    if (s) {
      s->abort();
      delete s.data();
    }
}

QUuid Push::timeUuid(qint64 ms) {
  // 100 ns intervals since 1582-10-15.
  const quint64 t = quint64(ms) * 10000 + 0x01B21DD213814000ULL;
  // The count is cut into the low 32 bits, the middle 16 and the top 12, with the version put in
  // the top nibble. For ms = 0 the uuid starts "13814000-1dd2-11b2".
  const uint timeLow = uint(t & 0xFFFFFFFF);
  const ushort timeMid = ushort((t >> 32) & 0xFFFF);
  const ushort timeHi = ushort(((t >> 48) & 0x0FFF) | 0x1000);
  // Shared by all Push objects, so two uuids for the same time still differ until the 14 bits used
  // of it wrap around.
  static quint32 clock = 0;
  ++clock;
  return QUuid(timeLow, timeMid, timeHi, uchar(0x80 | ((clock >> 8) & 0x3F)), uchar(clock & 0xFF), 0x01, 0x02, 0x03,
               0x04, 0x05, 0x06);
}

QUuid Push::nextUuid() {
  qint64 ms = QDateTime::currentMSecsSinceEpoch();
  // Two calls in one millisecond, or a clock set back, still have to give rising times: after
  // 1000, another 1000 becomes 1001.
  if (ms <= m_lastMs) ms = m_lastMs + 1;
  m_lastMs = ms;
  return timeUuid(ms);
}

QByteArray Push::frameOf(const PushRecord& r, const QUuid& uuid) const {
  QJsonObject d{{"FROM", r.from}};
  if (!r.to.isEmpty()) d.insert("TO", r.to);
  // A META frame carries only the paths and the extra members, even if the record has a checksum,
  // size or times.
  if (r.type != QLatin1String("META")) {
    if (!r.md5.isEmpty()) d.insert("md5", r.md5);
    // The default of -2 leaves the member out, while -1 is sent as "-1".
    if (r.size >= -1) d.insert("size", QString::number(r.size));
    if (r.created >= 0) d.insert("created", pushTime(r.created));
    if (r.modified >= 0) d.insert("modified", pushTime(r.modified));
    if (!r.actorDevice.isEmpty()) d.insert("actorDevice", r.actorDevice);
  }
  // Added last, so an extra with the name of an earlier member replaces it.
  for (auto it = r.extra.cbegin(); it != r.extra.cend(); ++it) d.insert(it.key(), it.value());
  const QJsonObject ev{{"T", r.type},
                       {"ST", r.subType},
                       {"TS", QString::number(QDateTime::currentMSecsSinceEpoch())},
                       {"U", username},
                       {"A", r.actor},
                       {"uuid", uuid.toString(QUuid::WithoutBraces)},
                       {"D", d}};
  return compact(QJsonObject{{"EVENT", ev}});
}

QUuid Push::pushRecord(const PushRecord& record) {
  // The log and lastUuid are updated even when nobody is subscribed, so a client that subscribes
  // later is told of this change's uuid.
  const QUuid u = nextUuid();
  changes << record;
  lastUuid = u;
  sendFrame(frameOf(record, u));
  return u;
}

QUuid Push::sendEvent(const QString& type, const QString& subType, const QString& path, const QString& path2,
                      const QHash<QString, QString>& meta, const QString& actor) {
  PushRecord r;
  r.type = type;
  r.subType = subType;
  r.from = path;
  r.to = path2;
  r.actor = actor;
  r.extra = meta;
  // The times stay at -1 in both cases, so frames from here have no "created" or "modified" unless
  // meta supplies them.
  if (type != QLatin1String("META")) {
    r.md5 = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    r.size = 0;
  } else {
    r.actorDevice.clear();
  }
  return pushRecord(r);
}

void Push::sendFrame(const QByteArray& frame) {
  // Kept even if no socket gets the frame; sendBinary() leaves it alone.
  lastFrame = frame;
  for (const auto& s : subscribed)
    if (s) s->sendTextMessage(QString::fromUtf8(frame));
}

void Push::sendBinary(const QByteArray& frame) {
  for (const auto& s : subscribed)
    if (s) s->sendBinaryMessage(frame);
}

void Push::dropAll() {
  // The alive flag stays true here, so the close codes of these sockets can still be recorded. The
  // counters and logs are kept as well.
  for (const auto& s : sockets)
    if (s) s->abort();
  sockets.clear();
  subscribed.clear();
}

QUuid announceChange(Emulator& e, const QString& subType, const QString& path, const QString& device,
                     const QString& to, const File* file) {
  // Account paths start at the device, so for user "alice" the path "/laptop/docs" is sent as
  // "/alice/laptop/docs".
  const QString user = QLatin1Char('/') + e.account().user.username;
  PushRecord r;
  r.subType = subType;
  r.from = user + path;
  if (!to.isEmpty()) r.to = user + to;
  r.actor = e.account().user.username;
  r.actorDevice = device;
  // Without a file or a current revision the record keeps its defaults, and the frame then has no
  // checksum, size or times.
  if (const Revision* rev = file ? file->current() : nullptr) {
    r.md5 = QString::fromLatin1(rev->md5);
    r.size = rev->size();
    r.created = rev->created;
    r.modified = rev->modified;
    r.extra.insert(QStringLiteral("revision"), QString::number(rev->number));
  }
  return Push::of(e).pushRecord(r);
}

int Push::subscribedCount() const {
  int n = 0;
  // Entries of deleted sockets stay in the list as null pointers, so its size would count too
  // many.
  for (const auto& s : subscribed) n += !s.isNull();
  return n;
}

MOLVO_EMULATOR_MODULE(push, [](Emulator& e) {
  e.webSocketRoute(Role::Push, QStringLiteral("/ws/{rest*}"), [&e](QWebSocket* ws, const Request& req) {
    Push& p = Push::of(e);
    QString user, token;
    if (!addressParts(req.target, &user, &token)) {
      ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
      return;
    }
    // The handlers hold their own copy, so the flag can still be read after Push is gone.
    const std::shared_ptr<bool> alive = p.alive();
    ++p.connections;
    p.users << user;
    p.tokens << token;
    p.sockets << QPointer<QWebSocket>(ws);
    // The server does not own its sockets: each goes when it ends, the rest with this state.
    QObject::connect(ws, &QWebSocket::disconnected, ws, [&e, ws, alive] {
      if (*alive) Push::of(e).closeCodes << int(ws->closeCode());
      ws->deleteLater();
    });
    QObject::connect(ws, &QWebSocket::textMessageReceived, ws, [&e, ws, user, token, alive](const QString& text) {
      if (!*alive) return;
      Push& push = Push::of(e);
      const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
      // Handled before any subscription check, so a ping is answered on a socket that has not
      // subscribed.
      if (o.contains(QStringLiteral("PING"))) {
        push.pings << QDateTime::currentMSecsSinceEpoch();
        if (push.pong == Push::PongOk) ws->sendTextMessage(QStringLiteral("{\"PONG\":\"ok\"}"));
        if (push.pong == Push::PongOtherCase) ws->sendTextMessage(QStringLiteral("{\"Pong\":\"OK\"}"));
        return;
      }
      if (!o.contains(QStringLiteral("SUBSCRIBE"))) return;
      // Logged before the checks, so refused and stalled attempts show up too. The order below
      // decides which setting wins: stall, fixed reply, disabled client, credentials, then the
      // form of the message.
      push.subscribeFrames << text;
      if (push.stallSubscription) return;
      if (!push.subscriptionReply.isEmpty()) {
        ws->sendTextMessage(QString::fromUtf8(push.subscriptionReply));
        return;
      }
      if (push.disabledClient) {
        ws->sendTextMessage(reply("483 - Disabled client. Please Upgrade"));
        return;
      }
      const bool issued = OidcProvider::of(e).userOfAccessToken(token) == user;
      if (push.refuseCredentials || (push.checkTokens && !issued)) {
        ws->sendTextMessage(reply("401 - Unauthorized"));
        return;
      }
      const QJsonObject sub = o.value(QStringLiteral("SUBSCRIBE")).toObject();
      if (o.size() != 1 || sub.size() != 2 || sub.value(QStringLiteral("path")) != QStringLiteral("ALL") ||
          !sub.value(QStringLiteral("UA")).isString()) {
        ws->sendTextMessage(reply("400 - Bad subscription"));
        return;
      }
      // With no change so far a uuid is made up and kept, so a second subscriber is given the same
      // one.
      if (push.lastUuid.isNull()) push.lastUuid = push.nextUuid();
      const QJsonObject answer{
          {"SUBSCRIBE", QJsonObject{{"PATH", "ALL"}, {"LAST_UUID", push.lastUuid.toString(QUuid::WithoutBraces)}}}};
      push.subscribedMs = QDateTime::currentMSecsSinceEpoch();
      ws->sendTextMessage(QString::fromUtf8(compact(answer)));
      // Joins the list after the answer is sent, so the client sees the answer ahead of any event.
      push.subscribed << QPointer<QWebSocket>(ws);
    });
  });
});

}  // namespace emu
