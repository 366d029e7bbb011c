/*
 * Turns local paths into remote ones by replacing the root's local folder with its device and
 * mountpoint, as plain or percent-encoded text. Names are brought to NFC so that composed and
 * decomposed spellings give the same path.
 */
#include "protocol/core/serverpath.h"

#include <QStringList>

namespace Mftp {

namespace {

QString nfc(const QString& s) { return s.normalized(QString::NormalizationForm_C); }

}  // namespace

QString tailAfter(const QString& text, int cut) {
  const int n = text.size() - cut;
  if (n < 0 || n >= text.size()) return text;
  return text.right(n);
}

ServerPath::ServerPath(QString dev, QString mp, QString localRoot)
    : device(nfc(dev)), mountpoint(nfc(mp)), local_root(nfc(localRoot)) {}

QString ServerPath::uri() const {
  if (mountpoint.isEmpty()) return QStringLiteral("/") + nfc(device);
  return QStringLiteral("/") + device + QStringLiteral("/") + nfc(mountpoint);
}

QString ServerPath::encodedUri() const {
  if (mountpoint.isEmpty()) return QStringLiteral("/") + encodePathSegment(device);
  return QStringLiteral("/") + encodePathSegment(device) + QStringLiteral("/") +
         encodePathSegment(mountpoint);
}

QString Path::uri(const ServerPath& root) const {
  // Both texts are normalized first because the cut goes by length: with local_root "/home/a" (7)
  // and path "/home/a/x.txt" (13), the last 6 characters, "/x.txt", remain. A local_root ending in
  // a slash would swallow the joining slash.
  const QString p = nfc(path);
  const QString r = nfc(root.local_root);
  if (p == r) return root.uri();
  return root.uri() + tailAfter(p, r.size());
}

QString Path::encodedUri(const ServerPath& root) const {
  const QString p = nfc(path);
  const QString r = nfc(root.local_root);
  if (p == r) return root.encodedUri();
  return root.encodedUri() + encodePathSegments(tailAfter(p, r.size()));
}

QString encodePathSegment(const QString& name) {
  const QString n = nfc(name);
  return QString::fromLatin1(n.toUtf8().toPercentEncoding(QByteArrayLiteral(":."), QByteArray()));
}

QString encodePathSegments(const QString& plainPath) {
  // Splitting comes before encoding, which would turn the slashes into %2F. Empty parts survive,
  // so "/a b" becomes "/a%20b".
  QStringList parts = plainPath.split(QLatin1Char('/'));
  for (QString& part : parts) part = encodePathSegment(part);
  return parts.join(QLatin1Char('/'));
}

}  // namespace Mftp
