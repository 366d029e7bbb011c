/*
 * Serves what an account browser reads: folder listings, the Trash, share links, thumbnails, file
 * bytes and name searches. Handlers registered with the file service look up the path in the
 * account, then write XML through the shared helpers startFolder() and writeFileElement() or send
 * the bytes. Paths travel as lists of names without the user, and userPath() puts the user in
 * front when they are written. Tests steer the answers and read the counters through the
 * emulator's one Browse state.
 */
#include "emulator/browse.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <QXmlStreamWriter>
#include <algorithm>
#include <functional>

#include "emulator/emulator.h"
#include "emulator/fileservice.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

Browse& Browse::of(Emulator& e) { return e.state<Browse>(); }

QByteArray Browse::hugeJpegHeader() {
  // SOI, then a baseline SOF0 segment of 60000 x 60000 pixels, 3 components, and nothing else.
  QByteArray b = QByteArray::fromHex("FFD8FFC0001108EA60EA6003012200021101031101");
  return b;
}

namespace {

// No names give "/user"; the names dev and mp give "/user/dev/mp".
QString userPath(Emulator& e, const QStringList& names) {
  return QLatin1Char('/') + e.account().user.username + (names.isEmpty() ? QString() : QLatin1Char('/') + names.join(QLatin1Char('/')));
}

// The folder argument holds the names leading to the file, without the file's own. A search result
// differs from a listing in two ways: an unfinished upload has another state word, and the older
// revisions are left out.
void writeFileElement(Emulator& e, QXmlStreamWriter& w, const QStringList& folder, const File& f, bool forSearch) {
  w.writeStartElement(QStringLiteral("file"));
  w.writeAttribute(QStringLiteral("name"), f.name);
  w.writeAttribute(QStringLiteral("uuid"), QString::number(f.id));
  if (f.deleted) w.writeAttribute(QStringLiteral("deleted"), QStringLiteral("true"));
  w.writeTextElement(QStringLiteral("path"), userPath(e, folder));
  w.writeTextElement(QStringLiteral("abspath"), userPath(e, folder) + QLatin1Char('/') + f.name);
  // Written just for links that are set, so a file that is not shared has neither element.
  for (const char* key : {"publicSharePath", "publicURI"}) {
    const QString link = f.attributes.value(QLatin1String(key)).toString();
    if (!link.isEmpty()) w.writeTextElement(QLatin1String(key), link);
  }
  // A file without a revision still gets its element, with name and paths but no revision data.
  if (const Revision* rev = f.current()) {
    const bool incomplete = f.attributes.value(QStringLiteral("incomplete")).toBool();
    const auto revision = [&w](const QString& element, const Revision& r, const QString& state) {
      w.writeStartElement(element);
      w.writeTextElement(QStringLiteral("number"), QString::number(r.number));
      w.writeTextElement(QStringLiteral("state"), state);
      w.writeTextElement(QStringLiteral("size"), QString::number(r.size()));
      w.writeTextElement(QStringLiteral("md5"), QString::fromLatin1(r.md5));
      w.writeTextElement(QStringLiteral("created"), QString::number(r.created));
      w.writeTextElement(QStringLiteral("modified"), QString::number(r.modified));
      w.writeTextElement(QStringLiteral("updated"), QString::number(r.uploaded));
      w.writeEndElement();
    };
    // The incomplete mark belongs to the file and is applied to its newest revision alone; the
    // older ones are written as COMPLETED.
    revision(incomplete ? QStringLiteral("latestRevision") : QStringLiteral("currentRevision"), *rev,
             incomplete ? (forSearch ? QStringLiteral("INCOMPLETE") : QStringLiteral("UPLOADING"))
                        : QStringLiteral("COMPLETED"));
    // The older revisions, newest first: the file's version history.
    if (!forSearch)
      for (int i = f.revisions.size() - 2; i >= 0; --i)
        revision(QStringLiteral("revision"), f.revisions.at(i), QStringLiteral("COMPLETED"));
  }
  w.writeEndElement();
}

// Opens the element of the folder `name` in the folder `at`, with its paths; the caller closes it.
void startFolder(Emulator& e, QXmlStreamWriter& w, const QStringList& at, const QString& name, bool deleted) {
  w.writeStartElement(QStringLiteral("folder"));
  w.writeAttribute(QStringLiteral("name"), name);
  if (deleted) w.writeAttribute(QStringLiteral("deleted"), QStringLiteral("true"));
  // "path" is the parent and "abspath" the folder itself: for mp in dev they are "/user/dev" and
  // "/user/dev/mp".
  w.writeTextElement(QStringLiteral("path"), userPath(e, at));
  w.writeTextElement(QStringLiteral("abspath"), userPath(e, at + QStringList{name}));
}

// Writes the document around one folder, while body adds the children between its opening and
// closing tags. The last name is cut from names because startFolder() adds the folder's own name
// again.
template <class Body>
QByteArray listing(Emulator& e, const QStringList& names, const Folder& folder, Body body) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  startFolder(e, w, names.mid(0, names.size() - 1), folder.name, folder.deleted);
  body(w);
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

QByteArray folderListing(Emulator& e, const QStringList& names, const Folder& folder) {
  return listing(e, names, folder, [&](QXmlStreamWriter& w) {
    // Each sub-folder is closed at once, which keeps the listing to one level. Deleted ones are
    // included and carry the deleted mark.
    for (const auto& [name, sub] : folder.folders) {
      startFolder(e, w, names, name, sub->deleted);
      w.writeEndElement();
    }
    for (const auto& [name, f] : folder.files) writeFileElement(e, w, names, f, false);
  });
}

// The account's Trash ("/Molvo/Trash"): every deleted file and every deleted folder whose
// parent is not deleted too, each at the place it was deleted from.
QByteArray trashListing(Emulator& e, const QStringList& names, const Folder& trash) {
  return listing(e, names, trash, [&](QXmlStreamWriter& w) {
    // A std::function, because the walk calls itself by name.
    std::function<void(const Folder&, const QStringList&)> walk = [&](const Folder& folder, const QStringList& at) {
      // A deleted file in a deleted folder is left out, since the folder's own entry stands for
      // it.
      for (const auto& [name, f] : folder.files)
        if (f.deleted && !folder.deleted) writeFileElement(e, w, at, f, false);
      for (const auto& [name, sub] : folder.folders) {
        // Compared by address: the Trash folder itself is not searched for deleted items.
        if (&*sub == &trash) continue;
        // With two names in front the folder lies below a mountpoint: a in /dev/mp is listed,
        // while a deleted mp has one name in front and is not.
        if (sub->deleted && !folder.deleted && at.size() >= 2) {
          startFolder(e, w, at, name, true);
          w.writeEndElement();
        }
        // The walk enters deleted folders as well, because a folder inside that is not marked
        // itself may hold deleted items, and those are listed.
        walk(*sub, at + QStringList{name});
      }
    };
    walk(e.account().root(), {});
  });
}

// Gathers the matching files with the names of their folders. The results point into the account,
// so they must be used before the account changes; the search handler does so within one request.
void collect(const Folder& folder, const QStringList& names, const QString& text,
             QList<QPair<QStringList, const File*>>* out) {
  for (const auto& [name, f] : folder.files)
    if (!f.deleted && name.contains(text, Qt::CaseInsensitive)) out->append({names, &f});
  // A deleted folder is not entered, so a file below it is not found even when the file has no
  // mark of its own.
  for (const auto& [name, sub] : folder.folders)
    if (!sub->deleted) collect(*sub, names + QStringList{name}, text, out);
}

}  // namespace

void seedLargeFolder(Emulator& e, const QString& folder, int count) {
  Folder* target = e.account().folder(folder);
  // A missing folder is made first; if that fails too, nothing is added.
  if (!target) target = e.account().makeFolders(folder);
  if (!target) return;
  for (int i = 1; i <= count; ++i) {
    File f;
    f.id = e.account().nextId();
    // Padded to six digits so that order by name is order by number: 7 gives "file-000007.txt".
    f.name = QStringLiteral("file-%1.txt").arg(i, 6, 10, QLatin1Char('0'));
    Revision r;
    r.number = 1;
    r.content = f.name.toUtf8();
    r.md5 = QCryptographicHash::hash(r.content, QCryptographicHash::Md5).toHex();
    // Times go up by one second from file to file, so sorting by time gives the same order as
    // sorting by number.
    r.created = r.modified = r.uploaded = 1700000000 + i;
    f.revisions << r;
    target->files.emplace(f.name, std::move(f));
  }
}

}  // namespace emu

namespace {

void installBrowse(emu::Emulator& e) {
  emu::FileService& service = emu::FileService::of(e);
  // Folders below a device, one level at a time.
  for (int depth = 2; depth <= 64; ++depth) {
    service.addPlainGet(depth, [&e](const emu::Request&, const QString& path, emu::Response& res) {
      const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
      const emu::Folder* folder = e.account().folder(path);
      if (!folder) return emu::mfs::answerStatus(res, 404);
      // The lookup above comes first, so the Trash must exist as a folder of the account;
      // otherwise its listing is a 404 like that of any missing folder.
      if (names == emu::Browse::trashFolder()) return res.setXml(emu::trashListing(e, names, *folder));
      res.setXml(emu::folderListing(e, names, *folder));
    });
  }
  // Builds the handler for either direction. Both links are removed first, so sharing again after
  // shareAnswer has changed leaves just the links chosen now, and Neither leaves none.
  auto share = [&e](bool on) {
    return [&e, on](const emu::Request&, const QString& path, emu::Response& res) {
      emu::File* f = e.account().file(path);
      if (!f || f->deleted) return emu::mfs::answerStatus(res, 404);
      f->attributes.remove(QStringLiteral("publicSharePath"));
      f->attributes.remove(QStringLiteral("publicURI"));
      if (on) {
        // The file's id in base 36, so 1295 becomes "zz". Ending a share and enabling it again
        // gives the same link.
        const QString token = QString::number(f->id, 36);
        const emu::Browse::ShareAnswer how = emu::Browse::of(e).shareAnswer;
        if (how == emu::Browse::SharePath || how == emu::Browse::Both)
          f->attributes.insert(QStringLiteral("publicSharePath"), QStringLiteral("/p/") + token);
        if (how == emu::Browse::ShareUri || how == emu::Browse::Both)
          f->attributes.insert(QStringLiteral("publicURI"), QStringLiteral("https://share.example/p/") + token);
      }
      res.setXml(emu::FileService::fileXml(e, path));
    };
  };
  service.addGetMode(QStringLiteral("enableShare"), share(true));
  service.addGetMode(QStringLiteral("disableShare"), share(false));
  // Thumbnails and whole files share this handler, so a thumbFault changes the answers of mode=bin
  // too.
  auto bytes = [&e](bool thumb) {
    return [&e, thumb](const emu::Request& req, const QString& path, emu::Response& res) {
      emu::Browse& b = emu::Browse::of(e);
      if (thumb) {
        // Counted before the size name is checked, so a request refused with 400 is in the count.
        ++b.thumbRequests;
        const QString ts = req.queryItem(QStringLiteral("ts"));
        if (ts != QLatin1String("WS") && ts != QLatin1String("WL")) return emu::mfs::answerStatus(res, 400);
      } else {
        ++b.binRequests;
      }
      const emu::File* f = e.account().file(path);
      if (!f || !f->current() || b.thumbFault == emu::Browse::NotFound) return emu::mfs::answerStatus(res, 404);
      // Stored contents are served from the store when no fault is set; the faults below need a
      // byte array they can change.
      if (f->current()->stored && b.thumbFault == emu::Browse::None)
        return res.serveContent(req, f->current()->stored, "image/jpeg");
      QByteArray body = f->current()->content;
      if (b.thumbFault == emu::Browse::NotAnImage) body = "this is not an image";
      // A body of 100 bytes is cut to 24; one of 10 bytes stays whole.
      if (b.thumbFault == emu::Browse::Short) body.truncate(qMin(body.size(), 24));
      if (b.thumbFault == emu::Browse::HugeDimensions) body = emu::Browse::hugeJpegHeader();
      res.setBody(body, "image/jpeg");
    };
  };
  service.addGetMode(QStringLiteral("thumb"), bytes(true));
  service.addGetMode(QStringLiteral("bin"), bytes(false));
  service.setSearch([&e](const emu::Request& req, const QString&, emu::Response& res) {
    emu::Browse& b = emu::Browse::of(e);
    const QString text = req.queryItem(QStringLiteral("search"));
    // Kept before searchStatus is looked at, so searches answered with an error are recorded too.
    b.searches << text;
    if (b.searchStatus) return emu::mfs::answerStatus(res, b.searchStatus);
    // A missing or unreadable number reads as 0, so a request without max gets an empty page.
    // first=100 with max=100 gives the results at positions 100 to 199, and max is capped at 1000.
    const int first = qMax(0, req.queryItem(QStringLiteral("first")).toInt());
    const int max = qBound(0, req.queryItem(QStringLiteral("max")).toInt(), 1000);
    QList<QPair<QStringList, const emu::File*>> found;
    // An empty text is contained in every name, so without this check it would return the whole
    // account.
    if (!text.isEmpty()) emu::collect(e.account().root(), {}, text, &found);
    // Sorted by full path, so the pages of one search fit together from request to request.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return (a.first + QStringList{a.second->name}).join(QLatin1Char('/')) < (b.first + QStringList{b.second->name}).join(QLatin1Char('/'));
    });
    // Reversed before the page is cut, so the first page of a descending search starts with the
    // last path.
    if (req.queryItem(QStringLiteral("asc")) == QLatin1String("false")) std::reverse(found.begin(), found.end());
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("search"));
    for (int i = first; i < found.size() && i < first + max; ++i)
      emu::writeFileElement(e, w, found.at(i).first, *found.at(i).second, true);
    w.writeEndElement();
    w.writeEndDocument();
    res.setXml(out);
  });
}

}  // namespace

MOLVO_EMULATOR_MODULE(browse, &installBrowse);

