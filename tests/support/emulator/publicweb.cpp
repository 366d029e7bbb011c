#include <functional>

#include "emulator/emulator.h"
#include "emulator/module.h"

namespace {

// The shared file whose public link is `link` ("/p/<token>"), or null.
const emu::File* sharedFile(const emu::Folder& folder, const QString& link) {
  for (const auto& [name, f] : folder.files)
    if (!f.deleted && f.attributes.value(QStringLiteral("publicSharePath")).toString() == link) return &f;
  for (const auto& [name, sub] : folder.folders)
    if (const emu::File* f = sharedFile(*sub, link)) return f;
  return nullptr;
}

QByteArray page(const QString& title, const QString& body) {
  return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                        "<body><h1>%1</h1>%2</body></html>\n")
      .arg(title.toHtmlEscaped(), body)
      .toUtf8();
}

}  // namespace

// The service's public web host: the online check only needs it to answer at all; the public
// link of a shared file ("/p/<token>") shows the file, and "?download=1" gives its bytes.
MOLVO_EMULATOR_MODULE(publicweb, [](emu::Emulator& e) {
  e.route(std::nullopt, "GET", QStringLiteral("/index.html"), [](const emu::Request&, emu::Response& r) {
    r.setBody("<html><body>molvo-devservice</body></html>\n", "text/html; charset=utf-8");
  });
  e.route(std::nullopt, "GET", QStringLiteral("/p/{token}"), [&e](const emu::Request& req, emu::Response& r) {
    const emu::File* f = sharedFile(e.account().root(), QStringLiteral("/p/") + req.param(QStringLiteral("token")));
    if (!f || !f->current()) {
      r.setStatus(404);
      r.setBody(page(QStringLiteral("Not shared"), QStringLiteral("<p>Nothing is shared under this link.</p>")),
                "text/html; charset=utf-8");
      return;
    }
    const emu::Revision& rev = *f->current();
    if (req.queryItem(QStringLiteral("download")) == QLatin1String("1")) {
      if (rev.stored)
        r.serveContent(req, rev.stored);
      else
        r.serveContent(req, rev.content);
      r.setHeader("Content-Disposition", "attachment; filename=\"" + f->name.toUtf8().replace('"', "_") + "\"");
      return;
    }
    r.setBody(page(f->name, QStringLiteral("<p>%1 bytes, MD5 %2</p><p><a href=\"?download=1\">Download</a></p>")
                                .arg(rev.size())
                                .arg(QString::fromLatin1(rev.md5))),
              "text/html; charset=utf-8");
  });
});
