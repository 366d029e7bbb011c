/*
 * Serves the /mfs/ routes of the file system role from the in-memory account: listing, creating,
 * moving and deleting devices, mount points, folders and files. install() registers one handler
 * for GET and POST, which admits the request, turns its path into names with segments() and picks
 * an action by method and query. Actions find nodes through folderAt() and fileAt(), change the
 * account in place, and mostly answer with XML built afresh from the changed tree. Registered GET
 * modes and POST query items take precedence over the built-in ones.
 */
#include "emulator/fileservice.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"
#include "emulator/push.h"
#include "emulator/shares.h"
#include "emulator/userrecord.h"

namespace emu {

namespace {

// The account's nodes by exact names, so that a name holding "/" stays one name.
Folder* folderAt(Account& account, const QStringList& names) {
  // An empty list gives the root. Nodes marked deleted are found like others, so callers that care
  // must look at the flag themselves. The pointer leads into the account's own tree and dies when
  // that node is erased.
  Folder* node = &account.root();
  for (const QString& name : names) {
    auto it = node->folders.find(name);
    if (it == node->folders.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

File* fileAt(Account& account, const QStringList& names) {
  // The root is not a file, and names.last() below needs at least one name.
  if (names.isEmpty()) return nullptr;
  Folder* parent = folderAt(account, names.mid(0, names.size() - 1));
  if (!parent) return nullptr;
  auto it = parent->files.find(names.last());
  return it == parent->files.end() ? nullptr : &it->second;
}

// The reverse of join(): "/pc/docs/" gives "pc" and "docs". Skipping empty parts drops what the
// leading slash, a trailing slash or a doubled one would add.
QStringList namesOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

QString join(const QStringList& names) { return QLatin1Char('/') + names.join(QLatin1Char('/')); }

QString userPath(Emulator& e, const QStringList& names) {
  // join() of an empty list is "/", which would leave a trailing slash, hence the separate case.
  // For user "ann", no names give "/ann", and "pc", "docs" give "/ann/pc/docs".
  return QLatin1Char('/') + e.account().user.username + (names.isEmpty() ? QString() : join(names));
}

QString isoTime(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

// A file without the attribute counts as complete, since a missing value converts to false.
bool incomplete(const File& file) { return file.attributes.value(QStringLiteral("incomplete")).toBool(); }

// The service's dates in file records: "2016-03-01-T12:30:00Z".
QString serviceTime(qint64 seconds) {
  // Differs from isoTime() by the extra dash before the T. File records use this form, while the
  // streamed listing uses the plain one.
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
}

void writeRevision(QXmlStreamWriter& w, const QString& element, const Revision& rev, const QString& state) {
  w.writeStartElement(element);
  w.writeTextElement(QStringLiteral("number"), QString::number(rev.number));
  w.writeTextElement(QStringLiteral("state"), state);
  w.writeTextElement(QStringLiteral("created"), serviceTime(rev.created));
  w.writeTextElement(QStringLiteral("modified"), serviceTime(rev.modified));
  w.writeTextElement(QStringLiteral("updated"), serviceTime(rev.uploaded));
  w.writeTextElement(QStringLiteral("size"), QString::number(rev.size()));
  w.writeTextElement(QStringLiteral("md5"), QString::fromLatin1(rev.md5));
  w.writeEndElement();
}

// The current revision, then every older one, newest first.
void writeRevisions(QXmlStreamWriter& w, const File& file) {
  const Revision* rev = file.current();
  if (!rev) return;
  // Element name and state change together: an unfinished upload is "latestRevision" with
  // UPLOADING, a finished one "currentRevision" with COMPLETED. A file without a current revision
  // gets no revision elements at all.
  writeRevision(w, incomplete(file) ? QStringLiteral("latestRevision") : QStringLiteral("currentRevision"), *rev,
                incomplete(file) ? QStringLiteral("UPLOADING") : QStringLiteral("COMPLETED"));
  // Starts at the last but one entry because the current revision is already written. With three
  // revisions this writes index 1, then 0; with one it starts at -1 and writes nothing.
  for (int i = file.revisions.size() - 2; i >= 0; --i)
    writeRevision(w, QStringLiteral("revision"), file.revisions.at(i), QStringLiteral("COMPLETED"));
}

// folderNames holds the names of the parent folder, without the file's own. For user "ann", "pc",
// "docs" and a file "a.txt", path is "/ann/pc/docs" and abspath "/ann/pc/docs/a.txt".
void writeFile(Emulator& e, QXmlStreamWriter& w, const QStringList& folderNames, const File& file) {
  w.writeStartElement(QStringLiteral("file"));
  w.writeAttribute(QStringLiteral("name"), file.name);
  w.writeAttribute(QStringLiteral("uuid"), QString::number(file.id));
  if (file.deleted) w.writeAttribute(QStringLiteral("deleted"), QStringLiteral("true"));
  w.writeTextElement(QStringLiteral("path"), userPath(e, folderNames));
  w.writeTextElement(QStringLiteral("abspath"), userPath(e, folderNames) + QLatin1Char('/') + file.name);
  // A shared file names its public link in the element(s) the share was answered with.
  for (const char* key : {"publicSharePath", "publicURI"}) {
    const QString link = file.attributes.value(QLatin1String(key)).toString();
    if (!link.isEmpty()) w.writeTextElement(QLatin1String(key), link);
  }
  writeRevisions(w, file);
  w.writeEndElement();
}

// The folder element; with `tree`, everything below it as well. Counts what a listing totals:
// folder elements, and files whose current revision is complete.
void writeFolder(Emulator& e, QXmlStreamWriter& w, const QStringList& names, const Folder& folder, bool tree,
                 int* files = nullptr, int* folders = nullptr) {
  w.writeStartElement(QStringLiteral("folder"));
  w.writeAttribute(QStringLiteral("name"), folder.name);
  if (folder.deleted) w.writeAttribute(QStringLiteral("deleted"), QStringLiteral("true"));
  // As with files, path names the parent and abspath the folder itself, so names must include this
  // folder's own name.
  w.writeTextElement(QStringLiteral("path"), userPath(e, names.mid(0, names.size() - 1)));
  w.writeTextElement(QStringLiteral("abspath"), userPath(e, names));
  if (folders) ++*folders;
  if (tree) {
    for (const auto& [name, file] : folder.files) {
      writeFile(e, w, names, file);
      if (files && file.current() && !incomplete(file)) ++*files;
    }
    // The counters are passed down so that one pair totals the whole tree. Folders marked deleted
    // are walked and counted too.
    for (const auto& [name, sub] : folder.folders)
      writeFolder(e, w, names + QStringList{name}, *sub, true, files, folders);
  }
  w.writeEndElement();
}

void writeMountpoint(Emulator& e, QXmlStreamWriter& w, const QString& device, const Folder& mp) {
  w.writeStartElement(QStringLiteral("mountPoint"));
  w.writeTextElement(QStringLiteral("name"), mp.name);
  // A mount point shows its deletion as an empty child element, while files and folders carry an
  // attribute.
  if (mp.deleted) w.writeEmptyElement(QStringLiteral("deleted"));
  w.writeTextElement(QStringLiteral("path"), userPath(e, {device}));
  w.writeTextElement(QStringLiteral("abspath"), userPath(e, {device, mp.name}));
  w.writeTextElement(QStringLiteral("device"), device);
  w.writeTextElement(QStringLiteral("user"), e.account().user.username);
  w.writeEndElement();
}

// Runs write at once, between the XML declaration and the end of the document, so anything it
// captures by reference need only live for this call. Counters it fills are final when the body is
// returned.
template <class Fn>
QByteArray document(Fn&& write) {
  QByteArray body;
  QXmlStreamWriter w(&body);
  w.writeStartDocument();
  write(w);
  w.writeEndDocument();
  return body;
}

void answer(Response& res, const QByteArray& xml) { res.setXml(xml); }

// ---- the POST actions

void createDeviceOrMountpoint(Emulator& e, const Request& req, const QStringList& names, Response& res) {
  Account& account = e.account();
  if (names.size() == 1) {
    const QUrlQuery form(QString::fromUtf8(req.body));
    QVariantMap attributes;
    for (const char* key : {"cid", "type", "display_name"})
      attributes.insert(QLatin1String(key), form.queryItemValue(QLatin1String(key), QUrl::FullyDecoded));
    // A new device beyond the account's allowance is refused with the service's own status.
    bool known = false;
    // Posting a known device again is let through even at the limit. With maxDevices at 5 and five
    // devices present, a sixth name is answered 460, while any of the five still succeeds.
    for (const Folder* d : account.devices()) known = known || d->name == names.first();
    if (!known && account.devices().size() >= UserRecord::of(e).maxDevices) return mfs::answerStatus(res, 460);
    Folder* device = account.addDevice(names.first());
    // All three attributes are written each time. One the form lacks was read as an empty string,
    // and so replaces an earlier value.
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
      device->attributes.insert(it.key(), it.value());
    return answer(res, FileService::deviceXml(e, names.first()));
  }
  if (names.size() != 2) return mfs::answerStatus(res, 400);
  // The device must exist before a mount point can be put in it; this action does not create it on
  // the way.
  if (!folderAt(account, {names.first()})) return mfs::answerStatus(res, 404);
  account.addMountpoint(names.at(0), names.at(1));  // an existing (maybe deleted) one stays as it is
  answer(res, FileService::mountpointXml(e, join(names)));
}

void mountpointFlag(Emulator& e, const QStringList& names, Response& res, bool deleted) {
  Folder* mp = folderAt(e.account(), names);
  // The kind is checked as well as the presence, so a plain folder at this path is answered 404
  // rather than changed.
  if (!mp || mp->kind != Folder::Mountpoint) return mfs::answerStatus(res, 404);
  if (deleted) {
    e.account().remove(join(names));
  } else {
    mp->deleted = false;
  }
  answer(res, FileService::mountpointXml(e, join(names)));
}

// Erases the item from the tree for good, where deleteFile() only marks it. The answer depends on
// the depth: a device gives a bare 200, a mount point the XML of its device without it, and a file
// "<ok/>". Deeper than a mount point only files are looked up, so a folder there is answered 404.
void removeItem(Emulator& e, const QStringList& names, Response& res) {
  Account& account = e.account();
  if (names.size() == 1) {
    if (!folderAt(account, names)) return mfs::answerStatus(res, 404);
    account.root().folders.erase(names.first());
    res.setStatus(200);
    return;
  }
  if (names.size() == 2) {
    Folder* device = folderAt(account, {names.first()});
    if (!device || !device->folders.count(names.at(1))) return mfs::answerStatus(res, 404);
    device->folders.erase(names.at(1));
    return answer(res, FileService::deviceXml(e, names.first()));
  }
  Folder* parent = folderAt(account, names.mid(0, names.size() - 1));
  if (!parent || !parent->files.count(names.last())) return mfs::answerStatus(res, 404);
  parent->files.erase(names.last());
  answer(res, QByteArrayLiteral("<ok/>"));
}

// Deletes keep the item, marked deleted, with its revisions: the account's Trash.
void deleteFile(Emulator& e, const Request& req, const QStringList& names, Response& res) {
  // A file lies below a device and a mount point, so its path has at least three names; anything
  // shorter is answered 404.
  File* file = names.size() >= 3 ? fileAt(e.account(), names) : nullptr;
  if (!file) return mfs::answerStatus(res, 404);
  // The old flag is kept so that only the change from present to deleted is announced. Deleting
  // again gives the same kind of answer without a second push.
  const bool was = file->deleted;
  file->deleted = true;
  if (!was) announceChange(e, QStringLiteral("DELETE"), join(names), mfs::deviceName(req));
  answer(res, FileService::fileXml(e, join(names)));
}

void deleteFolder(Emulator& e, const Request& req, const QStringList& names, Response& res) {
  Folder* folder = names.size() >= 2 ? folderAt(e.account(), names) : nullptr;
  if (!folder) return mfs::answerStatus(res, 404);
  // Must be read before remove() touches the folder. Deleting a mount point, which has just two
  // names, is not announced; deeper folders are.
  const bool was = folder->deleted;
  e.account().remove(join(names));
  if (!was && names.size() > 2) announceChange(e, QStringLiteral("DELETE_DIR"), join(names), mfs::deviceName(req));
  answer(res, FileService::folderXml(e, join(names)));
}

void makeFolder(Emulator& e, const Request& req, const QStringList& names, Response& res) {
  // The first two names, device and mount point, must already exist. Only levels below them are
  // created, as many as the path asks for.
  if (names.size() < 2 || !folderAt(e.account(), names.mid(0, 2))) return mfs::answerStatus(res, 404);
  Folder* node = folderAt(e.account(), names.mid(0, 2));
  QStringList made;
  for (const QString& name : names.mid(2)) {
    // The lookup inserts an empty slot for a new name. It has to be filled before moving on,
    // because the tree walks dereference each child without a check.
    auto& slot = node->folders[name];
    made << name;
    if (!slot) {
      slot = std::make_unique<Folder>();
      slot->id = e.account().nextId();
      slot->name = name;
      // Each folder created gets its own announcement, parent first. For "/pc/Sync/a/b" with "a"
      // present, only "/pc/Sync/a/b" is announced.
      announceChange(e, QStringLiteral("CREATE_DIR"), join(names.mid(0, 2) + made), mfs::deviceName(req));
    }
    node = slot.get();
  }
  answer(res, FileService::folderXml(e, join(names)));
}

void move(Emulator& e, const Request& req, const QStringList& names, Response& res, bool folder) {
  const QString target = req.queryItem(folder ? QStringLiteral("mvDir") : QStringLiteral("mv"));
  const QString prefix = QLatin1Char('/') + e.account().user.username + QLatin1Char('/');
  if (!target.startsWith(prefix)) return mfs::answerStatus(res, 400);
  // Keeps the prefix's last slash. For user "ann" the prefix "/ann/" has 5 characters, so
  // "/ann/pc/docs/b.txt" is cut at 4 to "/pc/docs/b.txt", a path in the same form the account
  // uses.
  const QStringList to = namesOf(target.mid(prefix.size() - 1));
  const bool exists =
      folder ? folderAt(e.account(), names) != nullptr : fileAt(e.account(), names) != nullptr;
  // The service's own texts for a move: the client tells them apart by message.
  if (!exists)
    return res.setXml(mfs::errorBody(404, QStringLiteral("Does not exist"), QStringLiteral("not-found"),
                                     QStringLiteral("emulator")),
                      404);
  // A refused move returns here, before the shares are updated or anything is announced.
  if (!e.account().move(join(names), join(to))) return mfs::answerStatus(res, 409);
  // Shares are told of folder moves with full user paths, unlike the account's move(), which takes
  // paths starting at the device.
  if (folder) Shares::of(e).followMove(userPath(e, names), userPath(e, to));
  announceChange(e, folder ? QStringLiteral("MOVE_DIR") : QStringLiteral("MOVE_FILE"), join(names),
                 mfs::deviceName(req), join(to));
  answer(res, folder ? FileService::folderXml(e, join(to)) : FileService::fileXml(e, join(to)));
}

// ---- the listings

void list(Emulator& e, const QStringList& names, Response& res) {
  const Folder* folder = folderAt(e.account(), names);
  if (!folder || names.isEmpty()) return mfs::answerStatus(res, 404);
  int files = 0;
  int folders = 0;
  // The walk fills both counters, so the body has to be built before the total headers are set.
  // Entries marked deleted are listed and counted here, which listStream() does not do.
  const QByteArray body =
      document([&](QXmlStreamWriter& w) { writeFolder(e, w, names, *folder, true, &files, &folders); });
  res.setXml(body);
  res.setHeader("path_list_total_files", QByteArray::number(files));
  res.setHeader("path_list_total_folders", QByteArray::number(folders));
}

void streamFolder(Emulator& e, QList<QByteArray>& chunks, const QStringList& names, const Folder& folder,
                  int& files, int& folders) {
  // Leaves out the whole subtree, including items not marked themselves. If the requested folder
  // is the deleted one, the walk adds no entries and counts nothing.
  if (folder.deleted) return;
  const QString path = userPath(e, names);
  // Written once per folder, before its files, and also for an empty folder. The text is escaped
  // by hand since no XML writer is used for this line.
  chunks << "<path>" + path.toHtmlEscaped().toUtf8() + "</path>\n";
  ++folders;
  for (const auto& [name, file] : folder.files) {
    const Revision* rev = file.current();
    if (file.deleted || !rev || incomplete(file)) continue;
    QByteArray item;
    // Each file has its own writer and no document start, so that no XML declaration lands in the
    // middle of the listing.
    QXmlStreamWriter w(&item);
    w.writeStartElement(QStringLiteral("file"));
    w.writeTextElement(QStringLiteral("path"), path);
    w.writeTextElement(QStringLiteral("filename"), name);
    w.writeTextElement(QStringLiteral("cr"), QString::number(rev->number));
    w.writeTextElement(QStringLiteral("size"), QString::number(rev->size()));
    w.writeTextElement(QStringLiteral("md5"), QString::fromLatin1(rev->md5));
    w.writeTextElement(QStringLiteral("created"), isoTime(rev->created));
    w.writeTextElement(QStringLiteral("modified"), isoTime(rev->modified));
    w.writeEndElement();
    chunks << item + "\n";
    ++files;
  }
  for (const auto& [name, sub] : folder.folders)
    streamFolder(e, chunks, names + QStringList{name}, *sub, files, folders);
}

void listStream(Emulator& e, const QStringList& names, Response& res) {
  const Folder* folder = folderAt(e.account(), names);
  if (!folder || names.isEmpty()) return mfs::answerStatus(res, 404);
  QList<QByteArray> chunks{
      QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<listing version=\"2\">\n")};
  int files = 0;
  int folders = 0;
  streamFolder(e, chunks, names, *folder, files, folders);
  const FileService::ListingSwitches& sw = FileService::of(e).listingSwitches;
  for (const QByteArray& item : sw.folders) chunks << item;
  for (const QByteArray& item : sw.files) chunks << item;
  // The switches can add ready-made items and shift the totals away from what was sent. With 3
  // files walked, 1 extra item and an offset of 2, the stats say 6 although 4 were listed.
  files += sw.files.size() + sw.fileOffset;
  folders += sw.folders.size() + sw.folderOffset;
  chunks << "<stats><files>" + QByteArray::number(files) + "</files><folders>" + QByteArray::number(folders) +
                "</folders></stats>\n</listing>\n";
  res.setHeader("Content-Type", "text/xml");
  res.setChunks(chunks);
}

void incompleteFiles(Emulator& e, const QStringList& names, Response& res) {
  const Folder* root = folderAt(e.account(), names);
  if (!root || names.isEmpty()) return mfs::answerStatus(res, 404);
  // A std::function rather than a plain lambda, so that the walk can call itself by name. It
  // captures by reference, which holds because document() runs it before this function returns.
  std::function<void(QXmlStreamWriter&, const QStringList&, const Folder&)> walk =
      [&](QXmlStreamWriter& w, const QStringList& at, const Folder& folder) {
        for (const auto& [name, file] : folder.files)
          if (incomplete(file)) writeFile(e, w, at, file);
        for (const auto& [name, sub] : folder.folders) walk(w, at + QStringList{name}, *sub);
      };
  res.setXml(document([&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("files"));
    walk(w, names, *root);
    w.writeEndElement();
  }));
}

}  // namespace

// One object per emulator, created on first use, so handlers and switches set on it do not leak
// into another emulator.
FileService& FileService::of(Emulator& e) { return e.state<FileService>(); }

// Splits the raw target before decoding, so an encoded slash stays inside its name.
// "/mfs/ann/pc/a%2Fb/?mode=list" gives "ann", "pc" and "a/b": the query is cut, and the empty part
// after the trailing slash is dropped. A target outside "/mfs/" gives an empty list.
QStringList FileService::segments(const Request& request) {
  QByteArray path = request.target;
  const int q = path.indexOf('?');
  if (q >= 0) path.truncate(q);
  if (!path.startsWith("/mfs/")) return {};
  QStringList out;
  for (const QByteArray& part : path.mid(5).split('/')) out << QUrl::fromPercentEncoding(part);
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

QByteArray FileService::fileXml(Emulator& e, const QString& path) {
  const QStringList names = namesOf(path);
  const File* file = fileAt(e.account(), names);
  // An empty array means there is no such file. The other XML builders report a missing item the
  // same way.
  if (!file) return QByteArray();
  return document([&](QXmlStreamWriter& w) { writeFile(e, w, names.mid(0, names.size() - 1), *file); });
}

QByteArray FileService::folderXml(Emulator& e, const QString& path) {
  const QStringList names = namesOf(path);
  const Folder* folder = folderAt(e.account(), names);
  if (!folder) return QByteArray();
  // Writes the folder's own element only; list() is what asks for the contents.
  return document([&](QXmlStreamWriter& w) { writeFolder(e, w, names, *folder, false); });
}

QByteArray FileService::mountpointXml(Emulator& e, const QString& path) {
  const QStringList names = namesOf(path);
  // A mount point path is exactly a device and a name, such as "/pc/Sync"; other depths give an
  // empty array.
  const Folder* mp = names.size() == 2 ? folderAt(e.account(), names) : nullptr;
  if (!mp) return QByteArray();
  return document([&](QXmlStreamWriter& w) { writeMountpoint(e, w, names.first(), *mp); });
}

QByteArray FileService::deviceXml(Emulator& e, const QString& device) {
  const Folder* dev = folderAt(e.account(), {device});
  if (!dev) return QByteArray();
  return document([&](QXmlStreamWriter& w) {
    w.writeStartElement(QStringLiteral("device"));
    w.writeTextElement(QStringLiteral("name"), dev->name);
    w.writeTextElement(QStringLiteral("type"), dev->attributes.value(QStringLiteral("type")).toString());
    w.writeTextElement(QStringLiteral("sid"), QString::number(dev->id));
    w.writeTextElement(QStringLiteral("user"), e.account().user.username);
    // Mount points marked deleted are included, each with its "deleted" element.
    for (const auto& [name, mp] : dev->folders) writeMountpoint(e, w, device, *mp);
    w.writeEndElement();
  });
}

void FileService::install(Emulator& e) {
  auto serve = [&e](const Request& req, Response& res) {
    if (!mfs::admit(e, req, res)) return;
    QStringList names = segments(req);
    // The first name must be the account's user. It is then removed, so from here on names start
    // at the device and an empty list means the user's root.
    if (names.isEmpty() || names.first() != e.account().user.username) return mfs::answerStatus(res, 404);
    names.removeFirst();
    const QString path = join(names);
    FileService& service = of(e);
    if (req.method == "GET") {
      const QString mode = req.queryItem(QStringLiteral("mode"));
      // Looked up before the built-in modes, so a registered handler can also replace "list",
      // "liststream" or "ic".
      if (service.m_get.contains(mode)) return service.m_get.value(mode)(req, path, res);
      if (mode == QLatin1String("list")) return list(e, names, res);
      if (mode == QLatin1String("liststream")) return listStream(e, names, res);
      if (mode == QLatin1String("ic")) return incompleteFiles(e, names, res);
      if (mode.isEmpty() && names.isEmpty() && req.query.hasQueryItem(QStringLiteral("search")) && service.m_search)
        return service.m_search(req, path, res);
      // A nonzero plainGetStatus answers every plain GET below the user's root, before any lookup.
      // The root itself and requests with a mode are not affected.
      if (mode.isEmpty() && !names.isEmpty() && service.plainGetStatus != 0)
        return mfs::answerStatus(res, service.plainGetStatus);
      if (mode.isEmpty()) {
        // A plain GET of a file answers its element with the revisions.
        if (!names.isEmpty() && fileAt(e.account(), names)) return answer(res, FileService::fileXml(e, join(names)));
        // Handlers are chosen by depth: 0 for the user's root, 1 for a device, 2 for a mount
        // point. A path that is a file has already been answered.
        if (service.m_plainGet.contains(names.size())) return service.m_plainGet.value(names.size())(req, path, res);
      }
      return mfs::answerStatus(res, 400);
    }
    for (auto it = service.m_post.constBegin(); it != service.m_post.constEnd(); ++it)
      if (req.query.hasQueryItem(it.key())) return it.value()(req, path, res);
    // The built-in actions are tested in a fixed order and the first one present wins, so a
    // request with both "mv" and "rm" is a move.
    const auto has = [&req](const char* item) { return req.query.hasQueryItem(QLatin1String(item)); };
    if (has("mv")) return move(e, req, names, res, false);
    if (has("mvDir")) return move(e, req, names, res, true);
    if (has("mkDir")) return makeFolder(e, req, names, res);
    if (has("dlDir")) return deleteFolder(e, req, names, res);
    if (has("rs"))
      return names.size() == 2 ? mountpointFlag(e, names, res, false) : mfs::answerStatus(res, 400);
    if (has("rm")) return removeItem(e, names, res);
    // The same item serves two levels: with two names it marks a mount point, otherwise it goes to
    // deleteFile(), which answers 404 for shorter paths.
    if (has("dl")) return names.size() == 2 ? mountpointFlag(e, names, res, true) : deleteFile(e, req, names, res);
    // Creating is the action without a query item, so it is reached only by an empty query; an
    // unknown item gets 400.
    if (req.query.isEmpty()) return createDeviceOrMountpoint(e, req, names, res);
    mfs::answerStatus(res, 400);
  };
  // Both routes share one handler, which tells the methods apart itself. Later routes win, so a
  // test can still override either.
  e.route(Role::FileSystem, "POST", QStringLiteral("/mfs/{rest*}"), serve);
  e.route(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"), serve);
}

}  // namespace emu

// Registers the installer as a module, so an Emulator built without modules does not have these
// routes.
MOLVO_EMULATOR_MODULE(fileservice, [](emu::Emulator& e) { emu::FileService::install(e); });
