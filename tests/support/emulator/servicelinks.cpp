/*
 * Answers two GET routes with the web links of a user or a brand as XML. Both handlers go through
 * answerLinks(), which takes the table to search and the name of the route parameter holding the
 * key. Tables and key are read per request from the emulator's ServiceLinks state.
 */
#include "emulator/servicelinks.h"

#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

namespace {

void answerLinks(Emulator& e, const Request& req, Response& res,
                 const QMap<QString, QMap<QString, QString>>& table, const QString& key) {
  // Checked before the lookup, so a wrong key gives 403 for unknown names too.
  if (req.queryItem(QStringLiteral("APIKEY")) != ServiceLinks::of(e).apiKey)
    return mfs::answerStatus(res, 403);
  const auto it = table.constFind(req.param(key));
  if (it == table.constEnd()) return mfs::answerStatus(res, 404);
  QByteArray body;
  QXmlStreamWriter w(&body);
  w.setAutoFormatting(true);  // line breaks and indentation between the elements, as the service sends
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("links"));
  // QMap iterates in key order, so the elements come sorted by name; an entry without links gives
  // an empty "links" element.
  for (auto link = it->constBegin(); link != it->constEnd(); ++link)
    w.writeTextElement(link.key(), link.value());
  w.writeEndElement();
  w.writeEndDocument();
  res.setXml(body);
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
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(servicelinks, [](emu::Emulator& e) { emu::ServiceLinks::install(e); });
