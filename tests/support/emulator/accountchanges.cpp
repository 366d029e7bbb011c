/*
 * Changes the emulated account and keeps a record of each successful change, and separately alters
 * what file listings report without touching the account. The methods that change something first
 * ask the account and stop if it refuses, then fill a ChangeRecord and hand it to append, which
 * gives it a uuid and stores it. A record's frame method turns it into the JSON of an event. The
 * listing functions work on switches held by FileService, and clearListingSwitches puts those back
 * to their defaults.
 */
#include "emulator/accountchanges.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/fileservice.h"
#include "emulator/module.h"
#include "emulator/push.h"

namespace emu {

QByteArray ChangeRecord::frame() const {
  QJsonObject d{{QStringLiteral("FROM"), path},
                {QStringLiteral("md5"), md5},
                {QStringLiteral("size"), QString::number(size)},
                {QStringLiteral("created"), QString::number(created)},
                {QStringLiteral("modified"), QString::number(modified)},
                {QStringLiteral("revision"), QString::number(revision)},
                {QStringLiteral("actorDevice"), QStringLiteral("laptop")}};
  // TO goes in when a second path is set, which among the methods here is the case for move alone.
  if (!path2.isEmpty()) d.insert(QStringLiteral("TO"), path2);
  // The event's time is read when the frame is built, while the uuid dates from append.
  const QJsonObject ev{{QStringLiteral("T"), QStringLiteral("PATH")},
                       {QStringLiteral("ST"), subType},
                       {QStringLiteral("TS"), QString::number(QDateTime::currentMSecsSinceEpoch())},
                       {QStringLiteral("U"), user},
                       {QStringLiteral("A"), actor},
                       {QStringLiteral("uuid"), uuid.toString(QUuid::WithoutBraces)},
                       {QStringLiteral("D"), d}};
  return QJsonDocument(QJsonObject{{QStringLiteral("EVENT"), ev}}).toJson(QJsonDocument::Compact);
}

AccountChanges& AccountChanges::of(Emulator& e) {
  AccountChanges& c = e.state<AccountChanges>();
  // The other methods use this pointer without a null check, so the object has to be fetched
  // through here first.
  c.emulator = &e;
  return c;
}

ChangeRecord AccountChanges::append(ChangeRecord record) {
  // Two records are at least 2 ms apart: the client reads a uuid's time in whole milliseconds
  // through a floating-point step that can lose one, and must still see them in order.
  record.uuid = Push::of(*emulator).nextUuid();
  Push::of(*emulator).nextUuid();
  if (record.user.isEmpty()) record.user = emulator->account().user.username;
  records.append(record);
  return record;
}

namespace {
// The path must begin with a slash: user tester and "/laptop/Backup/a.txt" give
// "/tester/laptop/Backup/a.txt".
QString userPath(Emulator& e, const QString& path) { return QLatin1Char('/') + e.account().user.username + path; }
}  // namespace

bool AccountChanges::putFile(const QString& path, const QByteArray& content, qint64 modified) {
  File* f = emulator->account().putFile(path, content, modified, modified);
  if (!f || f->revisions.isEmpty()) return false;
  // The record is filled from the stored revision, not from the arguments: a modified time of 0
  // has become the current time there, and the number is given during storing.
  const Revision& rev = f->revisions.last();
  ChangeRecord r;
  r.subType = QStringLiteral("NEW_UPLOAD");
  r.path = userPath(*emulator, path);
  r.md5 = QString::fromLatin1(rev.md5);
  r.size = rev.size();
  r.created = rev.created;
  r.modified = rev.modified;
  r.revision = rev.number;
  append(r);
  return true;
}

bool AccountChanges::remove(const QString& path) {
  const bool folder = emulator->account().folder(path) != nullptr;
  if (!emulator->account().remove(path)) return false;
  ChangeRecord r;
  r.subType = folder ? QStringLiteral("DELETE_DIR") : QStringLiteral("DELETE");
  r.path = userPath(*emulator, path);
  append(r);
  return true;
}

bool AccountChanges::move(const QString& from, const QString& to) {
  // Has to be asked before the move, since afterwards the old path no longer leads to the item.
  const bool folder = emulator->account().folder(from) != nullptr;
  if (!emulator->account().move(from, to)) return false;
  ChangeRecord r;
  r.subType = folder ? QStringLiteral("MOVE_DIR") : QStringLiteral("MOVE_FILE");
  r.path = userPath(*emulator, from);
  r.path2 = userPath(*emulator, to);
  append(r);
  return true;
}

bool AccountChanges::makeFolder(const QString& path) {
  // makeFolders also succeeds when the folder already exists, so a record is kept then too.
  // Parents made on the way get none of their own.
  if (!emulator->account().makeFolders(path)) return false;
  ChangeRecord r;
  r.subType = QStringLiteral("CREATE_DIR");
  r.path = userPath(*emulator, path);
  append(r);
  return true;
}

void plantListingFile(Emulator& e, const QString& folderPath, const QString& fileName, const QByteArray& md5,
                      qint64 size) {
  QByteArray item;
  // The writer escapes the texts, and without a start-document call the result is a bare element
  // with no XML declaration.
  QXmlStreamWriter w(&item);
  w.writeStartElement(QStringLiteral("file"));
  w.writeTextElement(QStringLiteral("path"), folderPath);
  w.writeTextElement(QStringLiteral("filename"), fileName);
  w.writeTextElement(QStringLiteral("cr"), QStringLiteral("1"));
  w.writeTextElement(QStringLiteral("size"), QString::number(size));
  w.writeTextElement(QStringLiteral("md5"), QString::fromLatin1(md5));
  w.writeEndElement();
  FileService::of(e).listingSwitches.files << item + "\n";
}

void plantListingFolder(Emulator& e, const QString& folderPath) {
  // Built by hand, so the path is escaped here: a folder "a&b" would otherwise break the XML.
  FileService::of(e).listingSwitches.folders << "<path>" + folderPath.toHtmlEscaped().toUtf8() + "</path>\n";
}

void offsetListingTotals(Emulator& e, int files, int folders) {
  // The values replace earlier ones; repeated calls do not add up.
  FileService::of(e).listingSwitches.fileOffset = files;
  FileService::of(e).listingSwitches.folderOffset = folders;
}

void clearListingSwitches(Emulator& e) { FileService::of(e).listingSwitches = FileService::ListingSwitches(); }

}  // namespace emu

// The setup function is empty; the records are reached through AccountChanges::of.
MOLVO_EMULATOR_MODULE(accountchanges, [](emu::Emulator&) {});
