/*
 * Judges file names, digests and addresses without changing anything. matches builds on digestOf,
 * which reads the file, and both matches and staysOnHost collect the first reason found, hand it
 * to the optional why and succeed when it stayed empty.
 */
#include "updater/updatefiles.h"

#include <QFile>
#include <QFileInfo>

namespace UpdateFiles {

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
         name != QLatin1String(".") && name != QLatin1String("..");
}

bool isMd5Text(const QString& text) {
  if (text.size() != 32) return false;
  for (const QChar c : text)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
          (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
      return false;
  return true;
}

Digest digestOf(const QString& path, QCryptographicHash::Algorithm algorithm) {
  // A dangling link has exists() false, so the separate link test makes it "not a regular file"
  // instead of "missing".
  Digest d;
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isFile()) {
    d.errorText =
        info.exists() || info.isSymLink() ? QStringLiteral("not a regular file") : QStringLiteral("missing");
    return d;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    d.errorText = file.errorString();
    return d;
  }
  QCryptographicHash hash(algorithm);
  for (;;) {
    // An empty block means either the end of the file or a read error; file.error() below tells
    // them apart, and ok stays false after an error.
    const QByteArray block = file.read(64 * 1024);
    if (block.isEmpty()) break;
    hash.addData(block);
    d.size += block.size();
  }
  if (file.error() != QFileDevice::NoError) {
    d.errorText = file.errorString();
    return d;
  }
  d.hex = QString::fromLatin1(hash.result().toHex());
  d.ok = true;
  return d;
}

bool matches(const QString& path, QCryptographicHash::Algorithm algorithm, qint64 size, const QString& hex,
             QString* why) {
  // The size is compared before the digest, so a short file is reported by its byte count.
  // Upper-case hex never matches.
  const Digest d = digestOf(path, algorithm);
  QString reason;
  if (!d.ok)
    reason = d.errorText;
  else if (d.size != size)
    reason = QStringLiteral("%1 bytes, not %2").arg(d.size).arg(size);
  else if (d.hex != hex)
    reason = QStringLiteral("digest %1, not %2").arg(d.hex, hex);
  if (why) *why = reason;
  return reason.isEmpty();
}

bool staysOnHost(const QUrl& url, const QUrl& base, QString* why) {
  QString reason;
  if (!url.isValid())
    reason = QStringLiteral("not a valid address");
  else if (url.scheme() != QLatin1String("https") || base.scheme() != QLatin1String("https"))
    reason = QStringLiteral("not HTTPS");
  else if (!url.userInfo().isEmpty())
    reason = QStringLiteral("user information in the address");
  else if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || url.port(443) != base.port(443))
    reason = QStringLiteral("another host than %1").arg(base.authority());
  if (why) *why = reason;
  return reason.isEmpty();
}

}  // namespace UpdateFiles
