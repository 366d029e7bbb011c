#pragma once

#include <QByteArray>
#include <QXmlStreamReader>

#include "gui/models/mwfile.h"
#include "gui/models/mwfolder.h"
#include "gui/models/searchresultparser.h"

// The browser's readers of the file service's answers: folder listings, file records and
// search replies. Each answers false only for a broken promise.
namespace MolvoFuzz {

inline bool namesHold(const MWFolder& f) {
  for (const auto* list : {&f.devices, &f.mountpoints, &f.folders})
    for (const MWFolder::Entry& e : *list)
      if (!MWXml::acceptableName(e.name) || e.path.size() > MWXml::kMaxText) return false;
  for (const MWFile& file : f.files)
    if (!file.valid || !MWXml::acceptableName(file.name)) return false;
  return true;
}

inline bool mwFolder(const QByteArray& input) {
  QXmlStreamReader reader(input);
  const MWFolder f(&reader);
  if (!namesHold(f)) return false;
  // A copy is the same listing.
  const MWFolder copy = f;
  if (copy.files.size() != f.files.size() || copy.folders.size() != f.folders.size()) return false;
  // Read again with the files handed over as they come, it is the same listing too.
  QXmlStreamReader again(input);
  int at = 0;
  bool same = true;
  const MWFolder streamed(&again, [&](MWFile&& file) {
    same = same && at < f.files.size() && file.name == f.files.at(at).name && file.md5 == f.files.at(at).md5 &&
           file.size == f.files.at(at).size && file.path == f.files.at(at).path;
    ++at;
  });
  return same && at == f.files.size() && streamed.files.isEmpty() && streamed.error == f.error &&
         streamed.dropped == f.dropped && streamed.folders.size() == f.folders.size();
}

inline bool mwFile(const QByteArray& input) {
  QXmlStreamReader reader(input);
  const MWFile f(&reader);
  if (f.valid && !MWXml::acceptableName(f.name)) return false;
  if (f.shared != (!f.publicSharePath.isEmpty() || !f.publicURI.isEmpty())) return false;
  return f.path.size() <= MWXml::kMaxText && f.abspath.size() <= MWXml::kMaxText;
}

inline bool searchReply(const QByteArray& input) {
  QList<MWFile*> files;
  QString error;
  const bool ok = searchResultParser::parse(input, &files, &error);
  bool sound = ok || !error.isEmpty();
  for (const MWFile* f : files) sound = sound && f->valid && MWXml::acceptableName(f->name);
  qDeleteAll(files);
  return sound;
}

}  // namespace MolvoFuzz
