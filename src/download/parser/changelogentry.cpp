/*
 * Converts the raw texts of a change-log element in two steps. toSyncFile checks name, size,
 * revision and checksum and builds a remote file; toJobFile then places that file below a root and
 * derives its local relative path. A refusal at either step returns nothing and writes the reason
 * to `why`, which must not be null. The functions keep no state between calls.
 */
#include "download/parser/changelogentry.h"

#include <QDateTime>

#include "common/filesystem.h"
#include "download/jobs/jobpaths.h"

namespace MDownload {
namespace ChangeLogEntry {

namespace {
bool cleanName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}
}  // namespace

bool isMd5(const QString& text) {
  if (text.size() != 32) return false;
  for (const QChar c : text)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
          (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
      return false;
  return true;
}

// Expects text such as "2024-01-02-T10:20:30Z": 10 date characters, "-T", 8 time characters and
// "Z" make 21.
quint32 parseTime(const QString& text) {
  // The service writes UTC ("Z"): read as UTC whatever the local zone is, so no local
  // daylight-saving gap can move or refuse it.
  if (text.size() != 21 || text.mid(10, 2) != QLatin1String("-T") || !text.endsWith(QLatin1Char('Z'))) return 0;
  const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  const QTime time = QTime::fromString(text.mid(12, 8), QStringLiteral("HH:mm:ss"));
  if (!date.isValid() || !time.isValid()) return 0;
  const qint64 s = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
  // The result is unsigned 32-bit, so times before 1970 or past its range become 0 instead of
  // wrapping.
  return (s < 0 || s > qint64(0xFFFFFFFFu)) ? 0 : quint32(s);
}

QString fixUserCase(const QString& path, const QString& username) {
  // The path starts with "/", so part 0 is empty and part 1 is the first folder: "/BOB/x" with
  // user "Bob" becomes "/Bob/x".
  QStringList parts = path.split(QLatin1Char('/'));
  if (parts.size() < 2 || username.isEmpty()) return path;
  if (parts.at(1) != username && parts.at(1).compare(username, Qt::CaseInsensitive) == 0) {
    parts[1] = username;
    return parts.join(QLatin1Char('/'));
  }
  return path;
}

std::optional<SyncManagerMessage::SyncFile> toSyncFile(const ChangeLogFile& e, const QString& username, QString* why) {
  if (!cleanName(e.name)) {
    *why = QStringLiteral("unusable name");
    return std::nullopt;
  }
  bool ok = false;
  const qint64 size = e.size.toLongLong(&ok);
  if (!ok || size < 0) {
    *why = QStringLiteral("unusable size");
    return std::nullopt;
  }
  // An absent revision counts as 0; `ok` is then still true from the size conversion above.
  const int number = e.number.isEmpty() ? 0 : e.number.toInt(&ok);
  if (!ok || number < 0) {
    *why = QStringLiteral("unusable revision");
    return std::nullopt;
  }
  if (!isMd5(e.md5)) {
    *why = QStringLiteral("unusable checksum");
    return std::nullopt;
  }
  SyncManagerMessage::SyncFile f;
  f.name = e.name;
  f.deleted = e.deleted;
  f.size = size;
  f.revision = number;
  f.checksum = e.md5.toLower();
  // Unlike the fields above, an unreadable time does not refuse the file; it is stored as 0.
  f.modified = parseTime(e.modified);
  f.created = parseTime(e.created);
  f.state = SyncManagerMessage::SyncFile::fromString(e.state);
  f.remotepath = fixUserCase(e.path + QLatin1Char('/') + e.name, username);
  return f;
}

std::optional<DownloadJobDatabase::File> toJobFile(const SyncManagerMessage::SyncFile& f, const QString& root,
                                                   QString* why) {
  const QString& uri = f.remotepath;
  DownloadJobDatabase::File j;
  j.filename = f.name;
  j.uri = uri;
  j.checksum = f.checksum;
  j.bytes = f.size;
  j.modified = f.modified;
  j.created = f.created;
  j.revision = f.revision;
  if (uri == root) {
    // A single file: its root is its own path.
    j.relativeuri = root.section(QLatin1Char('/'), -1);
  } else {
    if (!uri.startsWith(root + QLatin1Char('/'))) {
      *why = QStringLiteral("outside its folder");
      return std::nullopt;
    }
    // With root "/u/a/Docs" and uri "/u/a/Docs/x/y.txt" this gives "Docs" + "/x/y.txt".
    j.relativeuri = root.section(QLatin1Char('/'), -1) + uri.mid(root.size());
  }
  // Must run before the check below, so that the path checked is the path stored.
  FileSystem::ReplaceTrailingPathWhiteSpace(j.relativeuri);
  if (!JobPaths::isCleanRelative(j.relativeuri)) {
    *why = QStringLiteral("unusable path");
    return std::nullopt;
  }
  j.status = DownloadJobDatabase::File::Added;
  return j;
}

}  // namespace ChangeLogEntry
}  // namespace MDownload
