/*
 * Replaces the file service's handlers for single POST actions, by action name, and removes them
 * again when switched off. The replacements build their XML from the account at the time of the
 * request, so the answer is well formed and only its meaning is wrong.
 */
#include "emulator/syncanswers.h"

#include "emulator/account.h"
#include "emulator/emulator.h"
#include "emulator/fileservice.h"
#include "emulator/mfsconventions.h"

namespace emu {
namespace syncanswers {

namespace {
// The element of the item at an account path as it is, file or folder.
QByteArray itemXml(Emulator& e, const QString& path) {
  // A file is looked for first; the folder is asked only when there is none, and an empty result
  // means neither exists.
  const QByteArray file = FileService::fileXml(e, path);
  return file.isEmpty() ? FileService::folderXml(e, path) : file;
}

void answerItem(Emulator& e, const QString& path, Response& res) {
  const QByteArray body = itemXml(e, path);
  if (body.isEmpty()) return mfs::answerStatus(res, 404);
  res.setXml(body);
}
}  // namespace

void unconfirmedDeletes(Emulator& e, bool on) {
  FileService& fs = FileService::of(e);
  for (const QString& item : {QStringLiteral("dl"), QStringLiteral("dlDir")}) {
    if (!on) {
      fs.removePost(item);
      continue;
    }
    fs.addPost(item, [&e](const Request&, const QString& path, Response& res) { answerItem(e, path, res); });
  }
}

void deletedMkDir(Emulator& e, bool on) {
  FileService& fs = FileService::of(e);
  if (!on) return fs.removePost(QStringLiteral("mkDir"));
  fs.addPost(QStringLiteral("mkDir"), [&e](const Request&, const QString& path, Response& res) {
    e.account().makeFolders(path);
    QByteArray body = FileService::folderXml(e, path);
    // The space in the pattern keeps a "<folders" element out, but each "<folder " in the body is
    // marked, not just the first.
    body.replace("<folder ", "<folder deleted=\"true\" ");
    res.setXml(body);
  });
}

void movesAnswerSource(Emulator& e, bool on) {
  FileService& fs = FileService::of(e);
  for (const QString& item : {QStringLiteral("mv"), QStringLiteral("mvDir")}) {
    if (!on) {
      fs.removePost(item);
      continue;
    }
    fs.addPost(item, [&e](const Request&, const QString& path, Response& res) { answerItem(e, path, res); });
  }
}

}  // namespace syncanswers
}  // namespace emu
