#include "emulator/push.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include "emulator/emulator.h"
#include "emulator/module.h"

namespace emu {

Push& Push::of(Emulator& e) { return e.state<Push>(); }

QUuid Push::timeUuid(qint64 ms) {
  // 100 ns intervals since 1582-10-15.
  const quint64 t = quint64(ms) * 10000 + 0x01B21DD213814000ULL;
  const uint timeLow = uint(t & 0xFFFFFFFF);
  const ushort timeMid = ushort((t >> 32) & 0xFFFF);
  const ushort timeHi = ushort(((t >> 48) & 0x0FFF) | 0x1000);
  static quint32 clock = 0;
  ++clock;
  return QUuid(timeLow, timeMid, timeHi, uchar(0x80 | ((clock >> 8) & 0x3F)), uchar(clock & 0xFF), 0x01, 0x02, 0x03,
               0x04, 0x05, 0x06);
}

QUuid Push::nextUuid() {
  qint64 ms = QDateTime::currentMSecsSinceEpoch();
  if (ms <= m_lastMs) ms = m_lastMs + 1;
  m_lastMs = ms;
  return timeUuid(ms);
}

QUuid Push::sendEvent(const QString& type, const QString& subType, const QString& path, const QString& path2,
                      const QHash<QString, QString>& meta, const QString& actor) {
  const QUuid u = nextUuid();
  QJsonObject d;
  if (type == QLatin1String("META")) {
    d.insert(QStringLiteral("FROM"), path);
    for (auto it = meta.cbegin(); it != meta.cend(); ++it) d.insert(it.key(), it.value());
  } else {
    d.insert(QStringLiteral("FROM"), path);
    if (!path2.isEmpty()) d.insert(QStringLiteral("TO"), path2);
    d.insert(QStringLiteral("md5"), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    d.insert(QStringLiteral("size"), QStringLiteral("0"));
    d.insert(QStringLiteral("actorDevice"), QStringLiteral("laptop"));
    for (auto it = meta.cbegin(); it != meta.cend(); ++it) d.insert(it.key(), it.value());
  }
  QJsonObject ev{{QStringLiteral("T"), type},
                 {QStringLiteral("ST"), subType},
                 {QStringLiteral("TS"), QString::number(QDateTime::currentMSecsSinceEpoch())},
                 {QStringLiteral("U"), username},
                 {QStringLiteral("A"), actor},
                 {QStringLiteral("uuid"), u.toString(QUuid::WithoutBraces)},
                 {QStringLiteral("D"), d}};
  lastUuid = u;
  sendFrame(QJsonDocument(QJsonObject{{QStringLiteral("EVENT"), ev}}).toJson(QJsonDocument::Compact));
  return u;
}

void Push::sendFrame(const QByteArray& frame) {
  lastFrame = frame;
  for (const auto& s : subscribed)
    if (s) s->sendTextMessage(QString::fromUtf8(frame));
}

void Push::dropAll() {
  for (const auto& s : sockets)
    if (s) s->abort();
  sockets.clear();
  subscribed.clear();
}

int Push::subscribedCount() const {
  int n = 0;
  for (const auto& s : subscribed) n += !s.isNull();
  return n;
}

MOLVO_EMULATOR_MODULE(push, [](Emulator& e) {
  e.webSocketRoute(Role::Push, QStringLiteral("/ws/{user}/{token}"), [&e](QWebSocket* ws, const Request& req) {
    Push& p = Push::of(e);
    ++p.connections;
    p.users << req.param(QStringLiteral("user"));
    p.sockets << QPointer<QWebSocket>(ws);
    QObject::connect(ws, &QWebSocket::textMessageReceived, ws, [&e, ws](const QString& text) {
      Push& push = Push::of(e);
      const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
      if (o.contains(QStringLiteral("PING"))) {
        ws->sendTextMessage(QStringLiteral("{\"PONG\":\"ok\"}"));
        return;
      }
      if (!o.contains(QStringLiteral("SUBSCRIBE"))) return;
      if (push.refuseCredentials) {
        ws->sendTextMessage(QStringLiteral("{\"error\":\"401 - Unauthorized\"}"));
        return;
      }
      if (push.lastUuid.isNull()) push.lastUuid = push.nextUuid();
      const QJsonObject reply{{QStringLiteral("SUBSCRIBE"),
                               QJsonObject{{QStringLiteral("PATH"), QStringLiteral("ALL")},
                                           {QStringLiteral("LAST_UUID"), push.lastUuid.toString(QUuid::WithoutBraces)}}}};
      ws->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
      push.subscribed << QPointer<QWebSocket>(ws);
    });
  });
});

}  // namespace emu
