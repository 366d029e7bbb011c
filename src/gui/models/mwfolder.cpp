/*
 * Reads a listing from the file service into an MWFolder: the root element decides the kind, and
 * its children become files, folders, mount points and devices. Both constructors go through read,
 * which passes a lone file record to MWFile and any other root to readChildren. There, files go to
 * the caller's sink or into the files list, while the other entries are read by readEntry and
 * checked by addEntry. An unusable name costs only that entry and is counted in dropped; broken
 * XML sets error for the whole listing.
 */
#include "gui/models/mwfolder.h"

#include <QXmlStreamReader>

#include "common/mlogger.h"

namespace {

MLogger::Logger mwfolderLog() { return MLogger::logger(QStringLiteral("MWFOLDER")); }

QString boundedText(QXmlStreamReader* r) { return MWXml::ElementText(r).toString(); }

// The path of a folder's children repeats in each of them.
QString& lastPath() {
  thread_local QString last;
  return last;
}

bool isTrue(const QStringRef& v) { return v == QLatin1String("true"); }

// Reads a <device>, <mountPoint> or <folder> child: its name (attribute or element), paths and
// deleted mark. The reader ends on its end tag.
MWFolder::Entry readEntry(QXmlStreamReader* r) {
  MWFolder::Entry e;
  // The attribute is preferred; a name element is used only when the attribute is missing or
  // empty.
  e.name = r->attributes().value(QStringLiteral("name")).toString().left(MWXml::kMaxText);
  e.deleted = isTrue(r->attributes().value(QStringLiteral("deleted")));
  int depth = 1;
  // Every child is consumed whole, so the first end tag seen here is the entry's own. On broken
  // XML the entry comes back partly filled, and read then marks the listing as failed.
  while (depth > 0 && !r->atEnd()) {
    const QXmlStreamReader::TokenType t = r->readNext();
    if (t == QXmlStreamReader::EndElement) {
      --depth;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    const QStringRef n = r->name();
    if (depth == 1 && n == QLatin1String("name") && e.name.isEmpty()) {
      e.name = boundedText(r);
    } else if (depth == 1 && n == QLatin1String("path")) {
      e.path = MWXml::ElementText(r).shared(lastPath());
    } else if (depth == 1 && n == QLatin1String("abspath")) {
      e.abspath = boundedText(r);
    } else if (depth == 1 && n == QLatin1String("type")) {
      e.type = boundedText(r);
    } else if (depth == 1 && n == QLatin1String("deleted")) {
      const QString d = boundedText(r).trimmed();
      e.deleted = d.isEmpty() || d == QLatin1String("true");
    } else {
      // What lies deeper (a sub-tree of a full listing) is not this level's.
      r->skipCurrentElement();
    }
  }
  return e;
}

}  // namespace

MWFolder::MWFolder(QXmlStreamReader* reader) { read(reader, nullptr); }

// An empty sink is treated as none, so files are then collected in the list. The pointer is used
// only during construction.
MWFolder::MWFolder(QXmlStreamReader* reader, const FileSink& fileSink) { read(reader, fileSink ? &fileSink : nullptr); }

void MWFolder::read(QXmlStreamReader* reader, const FileSink* fileSink) {
  if (!reader) {
    error = true;
    return;
  }
  while (!reader->atEnd() && !reader->isStartElement()) reader->readNext();
  if (!reader->isStartElement()) {
    error = true;
    errorText = reader->hasError() ? reader->errorString() : QStringLiteral("Empty listing");
    return;
  }
  const QStringRef root = reader->name();
  if (root == QLatin1String("file")) {
    // Name and abspath are copied even from an unusable record, so check error before using them.
    kind = File;
    file = MWFile(reader);
    name = file.name;
    abspath = file.abspath;
    if (!file.valid) {
      error = true;
      errorText = reader->hasError() ? reader->errorString() : QStringLiteral("Unusable file record");
    }
    return;
  }
  if (root == QLatin1String("user")) kind = User;
  else if (root == QLatin1String("device")) kind = Device;
  else if (root == QLatin1String("folder") || root == QLatin1String("mountPoint")) kind = Folder;
  name = reader->attributes().value(QStringLiteral("name")).toString().left(MWXml::kMaxText);
  deleted = isTrue(reader->attributes().value(QStringLiteral("deleted")));
  // The kind must be set by now, because readChildren accepts devices and a username only for a
  // user root.
  readChildren(reader, fileSink);
  // Whatever was read before the error stays in the lists, and files already given to the sink
  // cannot be taken back, so the caller has to look at error afterwards.
  if (reader->hasError()) {
    error = true;
    errorText = reader->errorString();
  }
}

void MWFolder::addEntry(QList<Entry>& to, Entry e) {
  if (!MWXml::acceptableName(e.name)) {
    ++dropped;
    // The path logged is the one read so far; it is empty if the abspath element comes after the
    // entry.
    mwfolderLog().warn(QStringLiteral("Dropping an entry with an unusable name in %1").arg(abspath.left(256)));
    return;
  }
  to << std::move(e);
}

void MWFolder::readChildren(QXmlStreamReader* r, const FileSink* fileSink) {
  int depth = 1;
  int entries = 0;
  while (depth > 0 && !r->atEnd()) {
    const QXmlStreamReader::TokenType t = r->readNext();
    if (t == QXmlStreamReader::EndElement) {
      --depth;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    // Counts every start tag this loop meets, wrappers and text fields included, but not those
    // inside an entry: a files wrapper around three files counts as four.
    if (++entries > kMaxEntries) {
      r->raiseError(QStringLiteral("Listing too long"));
      return;
    }
    const QStringRef n = r->name();
    if (n == QLatin1String("file")) {
      // The reader is on the file's start tag and ends on its end tag, even when the name is
      // unusable, so the next entry is read normally and depth stays right.
      MWFile f(r);
      if (f.valid) {
        if (fileSink) (*fileSink)(std::move(f));
        else files << std::move(f);
      } else if (!r->hasError()) {
        // Without a reader error the name is the only reason left for an invalid record; XML
        // errors are reported once, by read.
        ++dropped;
        mwfolderLog().warn(QStringLiteral("Dropping a file with an unusable name"));
      }
    } else if (n == QLatin1String("folder")) {
      addEntry(folders, readEntry(r));
    } else if (n == QLatin1String("mountPoint")) {
      addEntry(mountpoints, readEntry(r));
    } else if (n == QLatin1String("device") && kind == User) {
      addEntry(devices, readEntry(r));
    } else if (depth == 1 && (n == QLatin1String("path") || n == QLatin1String("abspath") ||
                              n == QLatin1String("username") || n == QLatin1String("name"))) {
      const QString text = boundedText(r);
      // Precedence differs by field: the first non-empty path stays, the last abspath wins, a
      // username replaces the name attribute of a user, and a name element only fills an empty
      // name.
      if (n == QLatin1String("path")) {
        if (path.isEmpty()) path = text;
      } else if (n == QLatin1String("abspath")) {
        abspath = text;
      } else if (n == QLatin1String("username") && kind == User) {
        name = text;
      } else if (n == QLatin1String("name") && name.isEmpty()) {
        name = text;
      }
    } else if (depth >= MWXml::kMaxXmlDepth) {
      r->raiseError(QStringLiteral("Listing nested too deeply"));
      return;
    } else {
      ++depth;  // a wrapper: "devices", "folders", "files", ...
    }
  }
}
