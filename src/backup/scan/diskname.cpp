/*
 * Compares names by their composed form while still opening them by the spelling on disk. find()
 * turns a path from elsewhere into the disk's spelling, and remoteTail() goes the other way, from
 * disk names to service names. Both leave ASCII text early, as it has only one form and needs no
 * lookup.
 */
#include "backup/scan/diskname.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringList>

#include "backup/scan/scanuploader.h"

namespace DiskName {

namespace {

// Uses lstat, so a link counts as an entry even when its target is gone.
bool exists(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The entry of `folder` whose name is `name` in another form; empty when none.
QString entryNamed(const QString& folder, const QString& name) {
  // An empty folder stands for the root, because find() starts its walk with an empty prefix.
  DIR* d = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder).constData());
  if (!d) return QString();
  const QString want = composed(name);
  QString found;
  while (dirent* e = ::readdir(d)) {
    const QString candidate = QFile::decodeName(e->d_name);
    if (composed(candidate) == want) {
      found = candidate;
      // The name written as asked wins over any other form of it.
      if (candidate == name) break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

QString composed(const QString& text) {
  return ScanUpload::isAscii(text) ? text : text.normalized(QString::NormalizationForm_C);
}

bool sameName(const QString& a, const QString& b) { return a == b || composed(a) == composed(b); }

QString find(const QString& path) {
  if (path.isEmpty() || !path.startsWith(QLatin1Char('/'))) return QString();
  if (exists(path)) return path;
  if (ScanUpload::isAscii(path)) return QString();
  const QStringList parts = path.split(QLatin1Char('/'));
  QString at;
  // Starts at 1 because the leading slash makes the first part empty. `at` holds the path so far
  // as the disk spells it, so a parent found under another form is used for the components below
  // it.
  for (int i = 1; i < parts.size(); ++i) {
    const QString& part = parts.at(i);
    if (part.isEmpty()) continue;
    QString next = at + QLatin1Char('/') + part;
    if (!exists(next)) {
      // An ASCII component has no other form to look for, so the folder isn't listed.
      if (ScanUpload::isAscii(part)) return QString();
      const QString onDisk = entryNamed(at, part);
      if (onDisk.isEmpty()) return QString();
      next = at + QLatin1Char('/') + onDisk;
    }
    at = next;
  }
  return at.isEmpty() ? QStringLiteral("/") : at;
}

bool hasComposedTwin(const QString& path) {
  if (ScanUpload::isAscii(path)) return false;
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  const QString name = path.mid(slash + 1);
  const QString form = composed(name);
  // A name already in composed form would only find itself here, not a twin.
  if (form == name) return false;
  return exists(path.left(slash + 1) + form);
}

QString remoteTail(const QString& localRoot, const QString& tail) {
  if (ScanUpload::isAscii(tail)) return tail;
  const QString whole = composed(tail);
  // Most non-ASCII names are composed already: nothing beside them can be their twin.
  if (whole == tail) return tail;
  QString base = localRoot;
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  const QStringList parts = tail.split(QLatin1Char('/'));
  QStringList out;
  out.reserve(parts.size());
  QString local = base;
  for (const QString& part : parts) {
    const QString form = composed(part);
    // A decomposed "é" is sent composed when it stands alone, but keeps its own form when a
    // composed "é" lies in the same folder.
    out.append(form != part && exists(local + form) ? part : form);
    // Grows by the part as the disk has it, not by the composed form, or the lookups for deeper
    // components would go to the wrong folder.
    local += part + QLatin1Char('/');
  }
  return out.join(QLatin1Char('/'));
}

}  // namespace DiskName
