#include "protocol/core/filemetadata.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <cstdio>

#include "common/mlogger.h"
#include "platform/filestatus.h"

namespace Mftp {

namespace {

QString nfc(const QString& s) { return s.normalized(QString::NormalizationForm_C); }

// "yyyy-MM-ddTHH:mm:ssZ+00:00". Written by hand: every upload sends two of these, and the
// library's date formatting costs more than the rest of the request's headers together.
QByteArray utcText(quint32 seconds) {
  const QDate date = QDate(1970, 1, 1).addDays(qint64(seconds / 86400));
  const quint32 rest = seconds % 86400;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02u:%02u:%02uZ+00:00", date.year(),
                              date.month(), date.day(), rest / 3600, rest / 60 % 60, rest % 60);
  return QByteArray(text, n);
}

}  // namespace

QString FileMetaData::toString() const {
  if (!checksum.isEmpty()) {
    return QStringLiteral("Size %1 Checksum %2 Created %3 Modified %4 Revision %5")
        .arg(size)
        .arg(checksum)
        .arg(created)
        .arg(modified)
        .arg(revision);
  }
  return QStringLiteral("Size %1 Created %2 Modified %3 Revision %4")
      .arg(size)
      .arg(created)
      .arg(modified)
      .arg(revision);
}

QString FileMetaData::uri(const ServerPath& root) const {
  if (root.local_root.isEmpty()) {
    MLogger::logger(QStringLiteral("MFTPR"))
        .debug(QStringLiteral("No local root for %1 id %2 checksum %3").arg(localpath).arg(id).arg(checksum));
  }
  return root.uri() + nfc(tailAfter(localpath, nfc(root.local_root).size()));
}

QString FileMetaData::encodedUri(const ServerPath& root) const {
  return root.encodedUri() + encodePathSegments(nfc(tailAfter(localpath, nfc(root.local_root).size())));
}

void FileMetaData::setHeaders(QNetworkRequest* request) const {
  request->setRawHeader(QByteArrayLiteral("MCreated"), utcText(created));
  request->setRawHeader(QByteArrayLiteral("MModified"), utcText(modified));
  request->setRawHeader(QByteArrayLiteral("MMd5"), checksum.toLatin1());
  request->setRawHeader(QByteArrayLiteral("MSize"), QByteArray::number(size));
}

bool FileMetaData::refresh() {
  // One status read, in seconds since the epoch: the file-information class would go through
  // local time, and look up the time zone for it, only to come back to the same number.
  Platform::FileStatus status;
  const bool exists = Platform::statPath(localpath, &status) == 0;
  bool changed = false;
  const quint32 m = quint32(status.modifiedSeconds);
  if (exists && m != modified) {
    modified = m;
    changed = true;
  }
  const qint64 s = exists ? status.size : 0;
  if (s != size) {
    size = s;
    changed = true;
  }
  return changed;
}

}  // namespace Mftp
