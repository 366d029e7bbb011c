#include "emulator/shares.h"

#include <QUrlQuery>
#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

namespace {

void writeShare(QXmlStreamWriter& w, const Shares::Share& s) {
  w.writeStartElement(QStringLiteral("sharedFolder"));
  w.writeAttribute(QStringLiteral("uuid"), s.uuid);
  w.writeAttribute(QStringLiteral("path"), s.path);
  w.writeAttribute(QStringLiteral("owner"), s.owner);
  w.writeAttribute(QStringLiteral("title"), s.path.section(QLatin1Char('/'), -1));
  w.writeAttribute(QStringLiteral("status"), QStringLiteral("ACTIVE"));
  for (const QString& m : s.members) {
    w.writeEmptyElement(QStringLiteral("member"));
    w.writeAttribute(QStringLiteral("username"), m);
  }
}

// Admits a share change: conventions, the user, and a web token in the body only.
bool admitChange(Emulator& e, const Request& req, Response& res, QUrlQuery* form) {
  if (!mfs::admit(e, req, res)) return false;
  if (req.param(QStringLiteral("user")) != e.account().user.username) {
    mfs::answerStatus(res, 404);
    return false;
  }
  if (req.query.hasQueryItem(QStringLiteral("authToken"))) {
    res.setXml(mfs::errorBody(400, QStringLiteral("web token in the address")), 400);
    return false;
  }
  *form = QUrlQuery(QString::fromUtf8(req.body));
  if (!Shares::of(e).webTokens.contains(
          form->queryItemValue(QStringLiteral("authToken"), QUrl::FullyDecoded))) {
    mfs::answerStatus(res, 401);
    return false;
  }
  return true;
}

}  // namespace

Shares& Shares::of(Emulator& e) { return e.state<Shares>(); }

void Shares::install(Emulator& e) {
  e.route(Role::FileSystem, "GET", QStringLiteral("/rest/webrest/{user}/action/listFolderShares"),
          [&e](const Request& req, Response& res) {
            if (!mfs::admit(e, req, res)) return;
            if (req.param(QStringLiteral("user")) != e.account().user.username)
              return mfs::answerStatus(res, 404);
            QByteArray body;
            QXmlStreamWriter w(&body);
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("sharedFolders"));
            for (const Share& s : of(e).shares) {
              writeShare(w, s);
              w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndDocument();
            res.setXml(body);
          });
  e.route(Role::FileSystem, "POST", QStringLiteral("/rest/webrest/{user}/action/initFolderShare"),
          [&e](const Request& req, Response& res) {
            QUrlQuery form;
            if (!admitChange(e, req, res, &form)) return;
            Share s;
            s.uuid = QStringLiteral("share-%1").arg(of(e).next++);
            s.path = form.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
            s.owner = e.account().user.username;
            of(e).shares.append(s);
            QByteArray body;
            QXmlStreamWriter w(&body);
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("sharedFolder"));
            w.writeAttribute(QStringLiteral("uuid"), s.uuid);
            w.writeAttribute(QStringLiteral("path"), s.path);
            w.writeAttribute(QStringLiteral("title"), s.path.section(QLatin1Char('/'), -1));
            w.writeAttribute(QStringLiteral("host"), QStringLiteral("emulator"));
            w.writeEmptyElement(QStringLiteral("webGuiRedirUrl"));
            w.writeAttribute(QStringLiteral("url"), QStringLiteral("https://web.invalid/share/") + s.uuid);
            w.writeEndElement();
            w.writeEndDocument();
            res.setXml(body);
          });
  for (const char* action : {"unshareFolderShare", "leaveFolderShare"}) {
    e.route(Role::FileSystem, "POST", QStringLiteral("/rest/webrest/{user}/action/") + QLatin1String(action),
            [&e](const Request& req, Response& res) {
              QUrlQuery form;
              if (!admitChange(e, req, res, &form)) return;
              const QString uuid = form.queryItemValue(QStringLiteral("uuid"), QUrl::FullyDecoded);
              QList<Share>& list = of(e).shares;
              for (int i = 0; i < list.size(); ++i) {
                if (list.at(i).uuid != uuid) continue;
                const Share s = list.takeAt(i);
                QByteArray body;
                QXmlStreamWriter w(&body);
                w.writeStartDocument();
                writeShare(w, s);
                w.writeTextElement(QStringLiteral("operation"), QStringLiteral("SUCCESS"));
                w.writeEndElement();
                w.writeEndDocument();
                // The operation's type is an attribute of its element.
                body.replace("<operation>", "<operation type=\"delete\">");
                res.setXml(body);
                return;
              }
              mfs::answerStatus(res, 404);
            });
  }
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(shares, [](emu::Emulator& e) { emu::Shares::install(e); });
