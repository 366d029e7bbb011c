/*
 * Maps remote paths of the service to local ones and computes path hashes. localPathFor() strips
 * the remote root and localPathBelow() joins the rest to a local root, after checkRelativePath()
 * has decided whether that rest may be joined, so that a ".." segment cannot lead out of the local
 * root. A refused path comes back as an empty text, with the reason in an Error if the caller
 * passed a place for it.
 */
#include "protocol/types/pathfix.h"

#include <QCryptographicHash>
#include <QDir>

namespace Mftp {

void fix_username_case_bork(QString& path, QString userName) {
  const QString syncTail = QStringLiteral("/Molvo/Sync");
  const QString right = QLatin1Char('/') + userName + syncTail;
  const QString first = path.section(QLatin1Char('/'), 1, 1);
  if (first == userName) {
    return;
  }
  // With userName "ann", "/Ann/Molvo/Sync/x" becomes "/ann/Molvo/Sync/x", while "/Ann/Music" does
  // not contain the searched text and stays as it is.
  const QString wrong = QLatin1Char('/') + first + syncTail;
  path.replace(wrong, right, Qt::CaseSensitive);
}

namespace {

QString sha1Hex(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace

QString file_path_hash(const QFileInfo& info) {
  return sha1Hex(info.path() + QDir::separator() + info.fileName());
}

// path() leaves out the file name, so files in one folder share this hash.
QString path_hash(const QFileInfo& info) { return sha1Hex(info.path()); }

Error checkRelativePath(const QString& relative) {
  const auto refuse = [&](const char* why) {
    QString shown = relative;
    shown.replace(QChar(0), QLatin1String("\\0"));
    return Error(Error::XmlError,
                 QStringLiteral("Refused server path \"%1\": %2").arg(shown, QLatin1String(why)));
  };
  if (relative.contains(QChar(0))) {
    return refuse("it holds a NUL character");
  }
  QString body = relative;
  // One leading "/" is allowed; a second or a trailing one, as in "//a" or "a/", yields an empty
  // segment and is refused.
  if (body.startsWith(QLatin1Char('/'))) {
    body.remove(0, 1);
  }
  if (body.isEmpty()) {
    return refuse("it names no folder below the root");
  }
  const QStringList segments = body.split(QLatin1Char('/'));
  for (const QString& segment : segments) {
    if (segment.isEmpty()) {
      return refuse("it holds an empty segment");
    }
    if (segment == QLatin1String(".") || segment == QLatin1String("..")) {
      return refuse("it holds a \".\" or \"..\" segment");
    }
  }
  return Error();
}

QString localPathBelow(const QString& localRoot, const QString& relative, Error* error) {
  const Error check = checkRelativePath(relative);
  if (error) {
    *error = check;
  }
  if (check.type() != Error::NoError) {
    return QString();
  }
  QString root = localRoot;
  // Stops at one character so that "/" survives. An empty root stays empty, and "a" below it
  // becomes "/a".
  while (root.endsWith(QLatin1Char('/')) && root.size() > 1) {
    root.chop(1);
  }
  const QString body = relative.startsWith(QLatin1Char('/')) ? relative.mid(1) : relative;
  if (root == QLatin1String("/")) {
    return root + body;
  }
  return root + QLatin1Char('/') + body;
}

QString localPathFor(const QString& localRoot, const QString& remoteRoot, const QString& remotePath,
                     Error* error) {
  QString root = remoteRoot;
  while (root.endsWith(QLatin1Char('/'))) {
    root.chop(1);
  }
  if (remotePath == root || remotePath == root + QLatin1Char('/')) {
    if (error) *error = Error();
    return localRoot;
  }
  // The added "/" keeps "/a/bc" from passing as something below "/a/b".
  if (!remotePath.startsWith(root + QLatin1Char('/'))) {
    if (error) {
      *error = Error(
          Error::XmlError,
          QStringLiteral("Refused server path \"%1\": it is not below \"%2\"").arg(remotePath, remoteRoot));
    }
    return QString();
  }
  // For root "/a/b" and path "/a/b/c", mid(5) leaves "c".
  return localPathBelow(localRoot, remotePath.mid(root.size() + 1), error);
}

}  // namespace Mftp
