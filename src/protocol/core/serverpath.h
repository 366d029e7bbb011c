#pragma once

#include <QMetaType>
#include <QString>

namespace Mftp {

// The remote root of a request: a device of the account, optionally one of its mountpoints,
// and the local folder that the mountpoint mirrors. display_name, type and cid are only sent
// when the device is registered.
class ServerPath {
 public:
  // Without arguments: a root of three empty texts (tasks addressed by a full URL).
  explicit ServerPath(QString device = QString(), QString mountpoint = QString(),
                      QString localRoot = QString());

  // "/device" or "/device/mountpoint", plain (not percent-encoded) text.
  QString uri() const;
  // The same path with device and mountpoint percent-encoded as one segment each, for
  // NetworkRequest::createUrl(..., PathForm::Encoded): a name can never add segments.
  QString encodedUri() const;

  QString device;
  QString display_name;
  QString type;
  QString cid;
  QString mountpoint;
  QString local_root;
};

// A local path equal to a root's local_root or below it.
class Path {
 public:
  explicit Path(QString p = QString()) : path(std::move(p)) {}

  // The root's remote path followed by the part of this path below the root's local folder
  // (cut by length, not compared). Plain text.
  QString uri(const ServerPath& root) const;
  // The same, each segment percent-encoded (see ServerPath::encodedUri).
  QString encodedUri(const ServerPath& root) const;

  QString path;
};

// The last (length of text - cut) characters, all of the text when that count is out of
// range: how a local path is cut below its root's local folder.
QString tailAfter(const QString& text, int cut);

// One name percent-encoded so that it stays exactly one URL path segment: its NFC UTF-8 bytes
// are encoded except ASCII letters, digits, "-", "_", "~", ":" and "." ("/" and "%" are always
// encoded). A name "." or ".." stays what it is: createUrl refuses paths with such segments.
QString encodePathSegment(const QString& name);
// Every "/"-separated segment of a plain path encoded with encodePathSegment; the slashes stay.
QString encodePathSegments(const QString& plainPath);

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::ServerPath)
