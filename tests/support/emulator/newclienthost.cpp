/*
 * Plays the software host of the new desktop application in three steps: whether a version is
 * offered, the metadata of its package, and the package itself. The handlers read one
 * NewClientHost kept in the emulator's state at each request, so its fields can be changed while
 * the emulator runs. Those fields can replace a body, falsify the digest or size, or stall one
 * step.
 */
#include "emulator/newclienthost.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "emulator/emulator.h"
#include "emulator/module.h"

namespace emu {

namespace {

// The percent-decoded segments of the target's path, the query left out.
QStringList rawSegments(const QByteArray& target) {
  // Splitting comes before decoding, so an encoded slash stays inside its segment:
  // "/desktop/a%2Fb?x=1" gives "desktop" and "a/b". The loop starts at 1 because the leading slash
  // makes part 0 empty.
  QByteArray path = target;
  const int cut = path.indexOf('?');
  if (cut >= 0) path.truncate(cut);
  QStringList out;
  const QList<QByteArray> parts = path.split('/');
  for (int i = 1; i < parts.size(); ++i) out.append(QUrl::fromPercentEncoding(parts.at(i)));
  return out;
}

// Answers, or stalls after the head and a few bytes when this is the stage to stall.
void answer(NewClientHost& s, NewClientHost::Stage stage, Response& res, const QByteArray& body,
            const QByteArray& type) {
  if (s.stall != stage) {
    res.setBody(body, type);
    return;
  }
  Response head;
  head.setBody(body, type);
  auto stream = res.defer();
  // Sends at most 2 bytes and always less than the whole body: of "{}" only 1 byte goes out. The
  // stream is then kept in the state, so it outlives this handler.
  stream->sendPrefix(head, qMin<qint64>(2, body.size() - 1), false);
  s.held.append(stream);
}

}  // namespace

NewClientHost& NewClientHost::of(Emulator& e) { return e.state<NewClientHost>(); }

QString NewClientHost::sha256() const {
  return QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
}

QByteArray NewClientHost::metadata() const {
  QString digest = sha256();
  // Changes the first digit only, "0" to "1" and any other to "0", so the digest keeps its length
  // and is still hexadecimal but never matches.
  if (wrongDigest) digest = QString(digest).replace(0, 1, digest.startsWith(QLatin1Char('0')) ? "1" : "0");
  const QJsonObject file{{QStringLiteral("Sha256"), digest},
                         {QStringLiteral("Size"), double(package.size() + (wrongSize ? 1 : 0))},
                         {QStringLiteral("FileName"), fileName}};
  return QJsonDocument(QJsonObject{{QStringLiteral("Files"), QJsonArray{file}}})
      .toJson(QJsonDocument::Compact);
}

void NewClientHost::install(Emulator& e) {
  // The metadata lives wherever the offer's URI points; the specific routes below win.
  e.route(std::nullopt, "GET", QStringLiteral("/desktop/{rest*}"), [&e](const Request& req, Response& res) {
    NewClientHost& s = of(e);
    if (req.path != s.uri) {
      res.setStatus(404);
      res.setBody("{}", "application/json");
      return;
    }
    answer(s, Stage::Metadata, res, s.metadataBody ? *s.metadataBody : s.metadata(), "application/json");
  });
  e.route(std::nullopt, "GET", QStringLiteral("/desktop/old/macos/{rest*}"),
          [&e](const Request& req, Response& res) {
            NewClientHost& s = of(e);
            const QStringList segments = rawSegments(req.target);
            // The six segments are "desktop", "old", "macos", the user at index 3 and two more.
            // They come from the undecoded target, so a slash encoded in the user's name does not
            // add a segment.
            if (segments.size() != 6) {
              res.setStatus(404);
              res.setBody("{}", "application/json");
              return;
            }
            s.askedUsers << segments.at(3);
            QByteArray body = "{}";
            // A body set by hand wins over the offer; with neither, the answer is an empty object.
            if (s.canCheckBody)
              body = *s.canCheckBody;
            else if (s.offer)
              body = QJsonDocument(
                         QJsonObject{{QStringLiteral("URI"), s.uri}, {QStringLiteral("Version"), s.version}})
                         .toJson(QJsonDocument::Compact);
            answer(s, Stage::CanCheck, res, body, "application/json");
          });
  e.route(std::nullopt, "GET", QStringLiteral("/desktop/download/data/{sha}/{name}"),
          [&e](const Request& req, Response& res) {
            NewClientHost& s = of(e);
            // With a falsified digest the address built from the metadata cannot match the
            // package, so the digest is not compared then. The file name has to match in either
            // case.
            if ((req.param(QStringLiteral("sha")) != s.sha256() && !s.wrongDigest) ||
                req.param(QStringLiteral("name")) != s.fileName) {
              res.setStatus(404);
              res.setBody("no such package\n", "text/plain");
              return;
            }
            answer(s, Stage::Package, res, s.package, "application/octet-stream");
          });
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(newclienthost, [](emu::Emulator& e) { emu::NewClientHost::install(e); });
