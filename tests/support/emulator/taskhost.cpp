/*
 * Serves three read-only XML lists over GET routes of the tasks role. Each handler first lets
 * mfs::admit and knownUser decide, then writes its whole document into a byte array and hands it
 * to the response. Two lists come from the TaskHost state of the emulator, read at each request,
 * so a changed list shows in the next answer; the third is walked from the account's tree.
 */
#include "emulator/taskhost.h"

#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

namespace {

// On false the 404 is already in the response, so the caller just returns.
bool knownUser(Emulator& e, const Request& req, Response& res) {
  if (req.param(QStringLiteral("user")) == e.account().user.username) return true;
  mfs::answerStatus(res, 404);
  return false;
}

// Without texts the answer is still a document, with an empty root element.
QByteArray listOf(const char* root, const char* element, const QStringList& texts) {
  QByteArray body;
  QXmlStreamWriter w(&body);
  w.writeStartDocument();
  w.writeStartElement(QLatin1String(root));
  for (const QString& t : texts) w.writeTextElement(QLatin1String(element), t);
  w.writeEndElement();
  w.writeEndDocument();
  return body;
}

// Writes the files of a folder, then goes down into its subfolders. A deleted folder marks all
// below it: a live a.txt inside a deleted "old" is written with deleted="1".
void writeFiles(QXmlStreamWriter& w, const Folder& folder, const QString& path, bool deletedAbove) {
  for (const auto& [name, file] : folder.files) {
    const Revision* current = file.current();
    w.writeStartElement(QStringLiteral("File"));
    w.writeAttribute(QStringLiteral("deleted"),
                     (deletedAbove || file.deleted) ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeTextElement(QStringLiteral("path"), path + QLatin1Char('/') + name);
    w.writeTextElement(QStringLiteral("md5"), current ? QString::fromLatin1(current->md5) : QString());
    // A file without a current revision is still listed, with an empty md5 and size 0.
    w.writeTextElement(QStringLiteral("size"), QString::number(current ? current->size() : 0));
    w.writeEndElement();
  }
  for (const auto& [name, sub] : folder.folders)
    writeFiles(w, *sub, path + QLatin1Char('/') + name, deletedAbove || sub->deleted);
}

}  // namespace

TaskHost& TaskHost::of(Emulator& e) { return e.state<TaskHost>(); }

void TaskHost::install(Emulator& e) {
  e.route(Role::Tasks, "GET", QStringLiteral("/opin/tasks/{user}/getTasks"),
          [&e](const Request& req, Response& res) {
            // The order matters: when admit refuses, the || stops before knownUser could put its
            // 404 into the response.
            if (!mfs::admit(e, req, res) || !knownUser(e, req, res)) return;
            res.setXml(listOf("tasks", "clientTask", of(e).clientTasks));
          });
  e.route(Role::Tasks, "GET", QStringLiteral("/opin/tasks/{user}/UPLOAD_CHECKSUMS/getInfo"),
          [&e](const Request& req, Response& res) {
            if (!mfs::admit(e, req, res) || !knownUser(e, req, res)) return;
            res.setXml(listOf("info", "checksum", of(e).reuploadChecksums));
          });
  e.route(Role::Tasks, "GET",
          QStringLiteral("/opin/devicecheck/{user}/getMountPointFileList/{device}/{mountpoint}"),
          [&e](const Request& req, Response& res) {
            if (!mfs::admit(e, req, res) || !knownUser(e, req, res)) return;
            // Account paths start at the device, without the user, as in /laptop/Docs; the listed
            // paths begin the same way.
            const QString path = QLatin1Char('/') + req.param(QStringLiteral("device")) + QLatin1Char('/') +
                                 req.param(QStringLiteral("mountpoint"));
            const Folder* mountpoint = e.account().folder(path);
            // The path must name a mountpoint itself; another kind of folder there is answered
            // like a missing one.
            if (!mountpoint || mountpoint->kind != Folder::Mountpoint) return mfs::answerStatus(res, 404);
            QByteArray body;
            QXmlStreamWriter w(&body);
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("files"));
            // A deleted mountpoint is listed too, with its flag passed down so that its files all
            // carry deleted="1".
            writeFiles(w, *mountpoint, path, mountpoint->deleted);
            w.writeEndElement();
            w.writeEndDocument();
            res.setXml(body);
          });
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(taskhost, [](emu::Emulator& e) { emu::TaskHost::install(e); });
