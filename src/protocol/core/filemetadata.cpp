#include "protocol/core/filemetadata.h"

#include <QDateTime>
#include <QNetworkRequest>

#include "common/mlogger.h"
#include "platform/filestatus.h"

namespace Mftp {

namespace {

QString nfc(const QString& s) { return s.normalized(QString::NormalizationForm_C); }

// "yyyy-MM-ddTHH:mm:ssZ+00:00". Written by hand, the calendar date included: every upload sends
// two of these, and the date library's conversions cost more than the rest of the request's
// headers together.
QByteArray utcText(quint32 seconds) {
  // Days since 1970-01-01 to a proleptic Gregorian date, in eras of 400 years counted from
  // 0000-03-01 so that a leap day ends its year.
  const qint64 days = qint64(seconds / 86400) + 719468;
  const qint64 era = days / 146097;
  const qint64 dayOfEra = days - era * 146097;
  const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  const quint32 rest = seconds % 86400;
  const int fields[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10, -1, month / 10, month % 10, -1,
                        day / 10,    day % 10,        -2};
  char text[26];
  int n = 0;
  for (int f : fields) text[n++] = f == -1 ? '-' : f == -2 ? 'T' : char('0' + f);
  const quint32 clock[] = {rest / 3600, rest / 60 % 60, rest % 60};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text[n++] = ':';
    text[n++] = char('0' + clock[i] / 10);
    text[n++] = char('0' + clock[i] % 10);
  }
  for (char c : {'Z', '+', '0', '0', ':', '0', '0'}) text[n++] = c;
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
