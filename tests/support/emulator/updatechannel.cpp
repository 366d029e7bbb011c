/*
 * Answers two GET routes from the UpdateChannel state kept in the emulator: one lists the
 * channel's entries as XML, the other serves an entry's content by name. Size and MD5 are worked
 * out from the content at the moment of the answer, so a test may swap content without updating
 * them. File faults touch only what the second route sends, so the XML goes on announcing the
 * intact file and a client can notice the difference.
 */
#include "emulator/updatechannel.h"

#include <QCryptographicHash>
#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/module.h"

namespace emu {

namespace {

void writeEntry(QXmlStreamWriter& w, const char* kind, const UpdateChannel::Entry& entry) {
  if (!entry.listed) return;
  w.writeStartElement(QLatin1String(kind));
  w.writeTextElement(QStringLiteral("url"), entry.announcedUrl());
  w.writeTextElement(QStringLiteral("size"), QString::number(entry.announcedSize()));
  w.writeTextElement(QStringLiteral("md5"), entry.announcedMd5());
  w.writeTextElement(QStringLiteral("name"), entry.name);
  w.writeEndElement();
}

QByteArray channelXml(const UpdateChannel& s) {
  QByteArray body;
  QXmlStreamWriter w(&body);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("channel"));
  w.writeTextElement(QStringLiteral("version"), s.version);
  w.writeStartElement(QStringLiteral("pc"));
  writeEntry(w, "bin", s.pcBin);
  writeEntry(w, "script", s.pcScript);
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("mac"));
  writeEntry(w, "bin", s.macBin);
  writeEntry(w, "script", s.macScript);
  w.writeEndElement();
  // A system without a listed entry has no section at all, as for a release without it.
  if (s.linuxBin.listed || s.linuxScript.listed) {
    w.writeStartElement(QStringLiteral("linux"));
    writeEntry(w, "bin", s.linuxBin);
    writeEntry(w, "script", s.linuxScript);
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeEndDocument();
  return body;
}

void serveFile(UpdateChannel& s, const Request& req, Response& res) {
  const QString name = req.param(QStringLiteral("name"));
  const UpdateChannel::Entry* entry = s.served(name);
  if (!entry) {
    res.setStatus(404);
    res.setBody("no such update file\n", "text/plain");
    return;
  }
  QByteArray content = entry->content;
  // The fault is looked up only once a listed entry was found, so one set for an unlisted name
  // still gives the plain 404.
  switch (s.faults.value(name, UpdateChannel::FileFault::None)) {
    case UpdateChannel::FileFault::None:
      break;
    case UpdateChannel::FileFault::WrongBytes:
      // An empty file has no byte to change, so it becomes one byte long first. Otherwise the
      // length stays: for the 18 bytes of "MZ windows client\n", index 9 turns from 's' into 'S'.
      if (content.isEmpty()) content = "x";
      content[content.size() / 2] = char(content.at(content.size() / 2) ^ 0x20);
      break;
    case UpdateChannel::FileFault::ShortBody:
      // 18 bytes become 9, sent as a complete answer, while the channel still announces 18.
      content.truncate(content.size() / 2);
      break;
    case UpdateChannel::FileFault::Stall: {
      Response head;
      head.setBody(content, "application/octet-stream");
      auto stream = res.defer();
      // At most four bytes go out, and at least one is held back from a file that has content, so
      // the body never completes.
      stream->sendPrefix(head, qMin<qint64>(4, content.size() - 1), false);
      s.held.append(stream);
      return;
    }
    case UpdateChannel::FileFault::NotFound:
      res.setStatus(404);
      res.setBody("gone\n", "text/plain");
      return;
    case UpdateChannel::FileFault::RedirectAway:
      res.setStatus(302);
      res.setHeader("Location", (s.redirectTo + req.path).toUtf8());
      res.setBody("moved\n", "text/plain");
      return;
  }
  res.setBody(content, "application/octet-stream");
}

}  // namespace

QString UpdateChannel::Entry::announcedUrl() const {
  return url.isEmpty() ? QStringLiteral("/update-files/") + name : url;
}

qint64 UpdateChannel::Entry::announcedSize() const { return size ? *size : content.size(); }

QString UpdateChannel::Entry::announcedMd5() const {
  // An empty md5 means "compute it", so a test cannot announce an empty one; a size of 0 can be
  // announced, as the optional tells it from unset.
  return md5.isEmpty()
             ? QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex())
             : md5;
}

UpdateChannel& UpdateChannel::of(Emulator& e) { return e.state<UpdateChannel>(); }

QList<UpdateChannel::Entry*> UpdateChannel::entries() {
  return {&pcBin, &pcScript, &macBin, &macScript, &linuxBin, &linuxScript};
}

// When two listed entries share a name, the first in the order pc, mac, linux is served.
const UpdateChannel::Entry* UpdateChannel::served(const QString& name) const {
  for (const Entry* entry : {&pcBin, &pcScript, &macBin, &macScript, &linuxBin, &linuxScript})
    if (entry->listed && entry->name == name) return entry;
  return nullptr;
}

void UpdateChannel::install(Emulator& e) {
  e.route(std::nullopt, "GET", QStringLiteral("/update/{brand}/{channel}"),
          [&e](const Request& req, Response& res) {
            UpdateChannel& s = of(e);
            // Noted before the silent switch is looked at, so requests that get no answer are in
            // the list too.
            s.asked << req.param(QStringLiteral("brand")) + QLatin1Char('/') +
                           req.param(QStringLiteral("channel"));
            if (s.silent) {
              s.held.append(res.defer());
              return;
            }
            res.setXml(channelXml(s));
            if (!s.forceUpdate.isEmpty()) res.setHeader("x-forceupdate", s.forceUpdate.toUtf8());
          });
  e.route(std::nullopt, "GET", QStringLiteral("/update-files/{name}"),
          [&e](const Request& req, Response& res) { serveFile(of(e), req, res); });
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(updatechannel, [](emu::Emulator& e) { emu::UpdateChannel::install(e); });
