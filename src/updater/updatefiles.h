#pragma once

#include <QCryptographicHash>
#include <QString>
#include <QUrl>

// Checks shared by the update worker and the new-client patcher: what a downloaded file may be
// called, where it may come from, and what it holds on disk.
namespace UpdateFiles {

// Not empty, no "/" and no NUL, neither "." nor "..": a name that stays inside its folder.
bool isPlainFileName(const QString& name);

// 32 lower-case hexadecimal digits, as the channel writes an MD5 and as it is computed here.
bool isMd5Text(const QString& text);

// The content of a regular file (a link is refused) read in blocks.
struct Digest {
  bool ok = false;  // read to its end
  qint64 size = 0;
  QString hex;  // lower case
  QString errorText;
};
Digest digestOf(const QString& path, QCryptographicHash::Algorithm algorithm);

// True when the file at path has exactly this size and this lower-case digest.
bool matches(const QString& path, QCryptographicHash::Algorithm algorithm, qint64 size, const QString& hex,
             QString* why = nullptr);

// True when url is an https address of the same scheme, host and port as base, without user
// information: an address that the software host wrote and that stays on it.
bool staysOnHost(const QUrl& url, const QUrl& base, QString* why = nullptr);

}  // namespace UpdateFiles
