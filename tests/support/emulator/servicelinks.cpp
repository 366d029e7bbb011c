#include "emulator/servicelinks.h"

#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

namespace {

void answerLinks(Emulator& e, const Request& req, Response& res,
                 const QMap<QString, QMap<QString, QString>>& table, const QString& key) {
  if (req.queryItem(QStringLiteral("APIKEY")) != ServiceLinks::of(e).apiKey)
    return mfs::answerStatus(res, 403);
  const auto it = table.constFind(req.param(key));
  if (it == table.constEnd()) return mfs::answerStatus(res, 404);
  QByteArray body;
  QXmlStreamWriter w(&body);
  w.setAutoFormatting(true);  // line breaks and indentation between the elements, as the service sends
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("links"));
  for (auto link = it->constBegin(); link != it->constEnd(); ++link)
    w.writeTextElement(link.key(), link.value());
  w.writeEndElement();
  w.writeEndDocument();
  res.setXml(body);
}

void writeEntry(QXmlStreamWriter& w, const char* kind, const QString& url) {
  w.writeStartElement(QLatin1String(kind));
  w.writeTextElement(QStringLiteral("url"), url);
  w.writeTextElement(QStringLiteral("size"), QStringLiteral("1024"));
  w.writeTextElement(QStringLiteral("md5"), QStringLiteral("0123456789abcdef0123456789abcdef"));
  w.writeTextElement(QStringLiteral("name"), url.section(QLatin1Char('/'), -1));
  w.writeEndElement();
}

}  // namespace

ServiceLinks& ServiceLinks::of(Emulator& e) { return e.state<ServiceLinks>(); }

void ServiceLinks::install(Emulator& e) {
  e.route(Role::FileSystem, "GET", QStringLiteral("/rest/info/linksByUsername/{user}"),
          [&e](const Request& req, Response& res) {
            answerLinks(e, req, res, of(e).byUser, QStringLiteral("user"));
          });
  e.route(Role::FileSystem, "GET", QStringLiteral("/rest/info/linksByBrand/{brand}"),
          [&e](const Request& req, Response& res) {
            answerLinks(e, req, res, of(e).byBrand, QStringLiteral("brand"));
          });
  e.route(std::nullopt, "GET", QStringLiteral("/update/{channel*}"), [&e](const Request&, Response& res) {
    const ServiceLinks& s = of(e);
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("channel"));
    w.writeTextElement(QStringLiteral("version"), s.version);
    w.writeStartElement(QStringLiteral("pc"));
    if (!s.pcBin.isNull()) writeEntry(w, "bin", s.pcBin);
    if (!s.pcScript.isNull()) writeEntry(w, "script", s.pcScript);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("mac"));
    if (!s.macBin.isNull()) writeEntry(w, "bin", s.macBin);
    if (!s.macScript.isNull()) writeEntry(w, "script", s.macScript);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    res.setXml(body);
    if (!s.forceUpdate.isEmpty()) res.setHeader("X-ForceUpdate", s.forceUpdate.toUtf8());
  });
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(servicelinks, [](emu::Emulator& e) { emu::ServiceLinks::install(e); });
