/*
 * Keeps the list of shared folders and serves the routes that list, start and end shares. Tests
 * change the same list directly through methods such as add() and remove(), which can also
 * announce the change as a META push frame; the HTTP handlers send no frame. Share paths begin
 * with the user name while the account's tree begins at the devices, so treePathOf() converts
 * before a folder is looked up.
 */
#include "emulator/shares.h"

#include <QDateTime>
#include <QUrlQuery>
#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"
#include "emulator/push.h"

namespace emu {

namespace {

void writeShare(QXmlStreamWriter& w, const Shares::Share& s) {
  // Left open on return, so the caller can nest more elements and must write the end itself.
  w.writeStartElement(QStringLiteral("sharedFolder"));
  w.writeAttribute(QStringLiteral("uuid"), s.uuid);
  w.writeAttribute(QStringLiteral("path"), s.path);
  w.writeAttribute(QStringLiteral("owner"), s.owner);
  // The title is the last path segment: "/alice/laptop/docs" gives "docs".
  w.writeAttribute(QStringLiteral("title"), s.path.section(QLatin1Char('/'), -1));
  w.writeAttribute(QStringLiteral("status"), QStringLiteral("ACTIVE"));
  for (const QString& m : s.members) {
    w.writeEmptyElement(QStringLiteral("member"));
    w.writeAttribute(QStringLiteral("username"), m);
  }
}

// Admits a share change: conventions, the user, and a web token in the body only.
bool admitChange(Emulator& e, const Request& req, Response& res, QUrlQuery* form) {
  // On a false return the answer is already set and the caller must only return. On true, the form
  // holds the parsed body, from which the caller reads its fields.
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
  // The sync engine ends shares with its bearer token alone (admitted above).
  if (!form->hasQueryItem(QStringLiteral("authToken"))) return true;
  // Reached only if the body names a web token, which must then be one of the known ones.
  if (!Shares::of(e).webTokens.contains(
          form->queryItemValue(QStringLiteral("authToken"), QUrl::FullyDecoded))) {
    mfs::answerStatus(res, 401);
    return false;
  }
  return true;
}

// Remote paths name the user first; the account's tree starts at the devices.
QString treePathOf(Emulator& e, const QString& path) {
  const QString userPrefix = QLatin1Char('/') + e.account().user.username;
  // The slash after the name matters: for user "alice", "/alice/laptop" becomes "/laptop", but
  // "/alicex/laptop" is left as it is. A bare "/alice" is returned unchanged too.
  return path.startsWith(userPrefix + QLatin1Char('/')) ? path.mid(userPrefix.size()) : path;
}

// The service's META frame of a share change.
void announceChange(Emulator& e, const QString& subType, const Shares::Share& s, const QString& actor) {
  // Taken from the share as passed in, so callers decide whether the frame shows the members
  // before or after a change. Two members are sent as "bob,carol".
  const QHash<QString, QString> meta{{QStringLiteral("owner"), s.owner},
                                     {QStringLiteral("shareId"), s.uuid},
                                     {QStringLiteral("members"), s.members.join(QLatin1Char(','))}};
  Push::of(e).sendEvent(QStringLiteral("META"), subType, s.path, QString(), meta, actor);
}

}  // namespace

Shares& Shares::of(Emulator& e) { return e.state<Shares>(); }

Shares::Share* Shares::find(const QString& path) {
  // Returns the first match, or null. The pointer goes into the list itself, so it must not be
  // kept across an append or a removal.
  for (Share& s : shares)
    if (s.path == path) return &s;
  return nullptr;
}

Shares::Share& Shares::add(Emulator& e, const QString& path, const QString& owner, const QStringList& members,
                           bool announce) {
  Share s;
  // Draws from the same counter as the initFolderShare route, so ids from both do not clash.
  s.uuid = QStringLiteral("share-%1").arg(next++);
  s.path = path;
  s.owner = owner;
  s.members = members;
  shares.append(s);
  const QString me = e.account().user.username;
  // The user hears of a folder shared with them as their own accepted invitation.
  if (announce) announceChange(e, owner == me ? QStringLiteral("INIT_SHARE_FOLDER") : QStringLiteral("ACCEPT_SHARE_FOLDER_INVITE"), s, me);
  // Refers to the stored copy, and holds only until the list next changes.
  return shares.last();
}

bool Shares::remove(Emulator& e, const QString& path, bool announce) {
  for (int i = 0; i < shares.size(); ++i) {
    if (shares.at(i).path != path) continue;
    // The copy taken out of the list lets the frame still carry the owner and members of the share
    // that is gone. Only the first share with this path is removed.
    const Share s = shares.takeAt(i);
    if (announce) announceChange(e, QStringLiteral("UNSHARE_SHARED_FOLDER"), s, s.owner);
    return true;
  }
  return false;
}

bool Shares::setOwner(const QString& path, const QString& owner) {
  // Changes the owner silently; unlike the member changes below, no frame can be asked for.
  Share* s = find(path);
  if (!s) return false;
  s->owner = owner;
  return true;
}

bool Shares::addMember(Emulator& e, const QString& path, const QString& user, bool announce) {
  Share* s = find(path);
  // Adding someone twice returns false and sends nothing, so a repeated call does not produce a
  // second frame.
  if (!s || s->members.contains(user)) return false;
  s->members.append(user);
  if (announce) announceChange(e, QStringLiteral("ACCEPT_SHARE_FOLDER_INVITE"), *s, user);
  return true;
}

bool Shares::removeMember(Emulator& e, const QString& path, const QString& user, bool announce) {
  Share* s = find(path);
  // removeAll() returns how many entries went, so 0 means the user was not a member.
  if (!s || !s->members.removeAll(user)) return false;
  // The frame lists the members who remain, and names the one who left as its actor.
  if (announce) announceChange(e, QStringLiteral("LEAVE_SHARE_FOLDER"), *s, user);
  return true;
}

void Shares::followMove(const QString& from, const QString& to) {
  // Shares below the moved folder move along. With "/alice/a" moved to "/alice/b", "/alice/a/x"
  // becomes "/alice/b/x", while "/alice/ab" stays because of the slash in the test.
  for (Share& s : shares)
    if (s.path == from || s.path.startsWith(from + QLatin1Char('/'))) s.path = to + s.path.mid(from.size());
}

bool Shares::plantMarker(Emulator& e, const QString& folder, const QByteArray& bytes) {
  // Accepts a path with or without the leading user name. A missing folder gives false before
  // anything is written.
  const QString tree = treePathOf(e, folder);
  if (!e.account().folder(tree)) return false;
  return e.account().putFile(tree + QStringLiteral("/.molvocloud"), bytes) != nullptr;
}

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
              // Closes the element that writeShare() left open; without it the next share would be
              // nested inside this one.
              w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndDocument();
            res.setXml(body);
          });
  // Started by the sync engine with its bearer token and a body of "path=" only.
  e.route(Role::FileSystem, "POST", QStringLiteral("/rest/webrest/{user}/action/initFolderShare"),
          [&e](const Request& req, Response& res) {
            // Parsed before admission because the presence of a web token decides which checks
            // apply.
            QUrlQuery form(QString::fromUtf8(req.body));
            // The file-protocol share task sends a web token in the body; the sync engine
            // relies on its bearer token and sends the path only, and the folder must exist.
            const bool webForm = form.hasQueryItem(QStringLiteral("authToken"));
            if (webForm) {
              // Fills the form again from the same body, so the path is read below in the same way
              // for both kinds of caller.
              if (!admitChange(e, req, res, &form)) return;
            } else {
              if (!mfs::admit(e, req, res)) return;
              if (req.param(QStringLiteral("user")) != e.account().user.username) {
                mfs::answerStatus(res, 404);
                return;
              }
            }
            const QString path = form.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
            // The body without a web token must hold exactly one item, a non-empty path. A second
            // field is refused with 400 even if the path is good.
            if (!webForm && (path.isEmpty() || form.queryItems().size() != 1)) {
              res.setXml(mfs::errorBody(400, QStringLiteral("a body of path= only")), 400);
              return;
            }
            const QString treePath = treePathOf(e, path);
            // The tree lookup uses the path without the user, but the error text and the share
            // keep the path as it was sent. Requests with a web token skip this check.
            if (!webForm && !e.account().folder(treePath)) {
              res.setXml(mfs::errorBody(400, QStringLiteral("com.molvo.backup.errors.NoSuchPathException: ") + path), 400);
              return;
            }
            Share s;
            // The new share starts without members and belongs to the account's user.
            s.uuid = QStringLiteral("share-%1").arg(of(e).next++);
            s.path = path;
            s.owner = e.account().user.username;
            of(e).shares.append(s);
            QByteArray body;
            QXmlStreamWriter w(&body);
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("sharedFolder"));
            // The uuid, path, title and host are written as attributes here and again as child
            // elements below.
            w.writeAttribute(QStringLiteral("uuid"), s.uuid);
            w.writeAttribute(QStringLiteral("path"), s.path);
            w.writeAttribute(QStringLiteral("title"), s.path.section(QLatin1Char('/'), -1));
            w.writeAttribute(QStringLiteral("host"), QStringLiteral("emulator"));
            w.writeTextElement(QStringLiteral("time"), QString::number(QDateTime::currentMSecsSinceEpoch()));
            w.writeStartElement(QStringLiteral("webGuiRedirUrl"));
            w.writeAttribute(QStringLiteral("url"), QStringLiteral("https://web.invalid/share/") + s.uuid);
            w.writeEndElement();
            w.writeTextElement(QStringLiteral("url"), QStringLiteral("https://web.invalid/share/") + s.uuid);
            w.writeTextElement(QStringLiteral("uuid"), s.uuid);
            w.writeTextElement(QStringLiteral("title"), s.path.section(QLatin1Char('/'), -1));
            w.writeTextElement(QStringLiteral("host"), QStringLiteral("emulator"));
            w.writeTextElement(QStringLiteral("path"), s.path);
            w.writeEndElement();
            w.writeEndDocument();
            res.setXml(body);
          });
  // Both actions get the same handler, so leaving a share drops the whole entry from the list,
  // just as ending it does.
  for (const char* action : {"unshareFolderShare", "leaveFolderShare"}) {
    e.route(Role::FileSystem, "POST", QStringLiteral("/rest/webrest/{user}/action/") + QLatin1String(action),
            [&e](const Request& req, Response& res) {
              QUrlQuery form;
              if (!admitChange(e, req, res, &form)) return;
              // Shares are found by uuid here, not by path as in remove().
              const QString uuid = form.queryItemValue(QStringLiteral("uuid"), QUrl::FullyDecoded);
              QList<Share>& list = of(e).shares;
              for (int i = 0; i < list.size(); ++i) {
                if (list.at(i).uuid != uuid) continue;
                // Taken out by value, since the answer still describes the share after it has left
                // the list.
                const Share s = list.takeAt(i);
                QByteArray body;
                QXmlStreamWriter w(&body);
                w.writeStartDocument();
                writeShare(w, s);
                // Lands inside the share's element because writeShare() has not closed it; the
                // next line does.
                w.writeTextElement(QStringLiteral("operation"), QStringLiteral("SUCCESS"));
                w.writeEndElement();
                w.writeEndDocument();
                // The operation's type is an attribute of its element.
                body.replace("<operation>", "<operation type=\"delete\">");
                res.setXml(body);
                return;
              }
              // Also the answer when the same share is ended a second time, as its entry is gone
              // by then.
              mfs::answerStatus(res, 404);
            });
  }
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(shares, [](emu::Emulator& e) { emu::Shares::install(e); });
