#include "common/mfilecopy.h"

#include <QCryptographicHash>
#include <QFile>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mutil.h"
#include "common/partialfile.h"
#include "platform/confined.h"

namespace Molvo {

namespace {
constexpr qint64 kBlock = 65536;
}  // namespace

quint32 creationMask() {
  static const quint32 mask = [] {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Umask:")) continue;
        bool ok = false;
        const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) return quint32(value & 0777);
      }
    }
    return quint32(022);
  }();
  return mask;
}

QString CopyFileInstance::toString() const {
  return QStringLiteral("Copy %1 >> %2").arg(source, destination);
}

QString CopyFileInstance::filename() const { return destination.split(QLatin1Char('/')).last(); }

MFileCopy::MFileCopy(CopyFileInstance* instance) : QObject(nullptr), m_instance(instance) {}

CopyResult MFileCopy::run() {
  const MLogger::Logger log = MLogger::logger(QStringLiteral("FileCopy"));
  CopyResult result;
  if (!m_instance) return result;
  const CopyFileInstance& c = *m_instance;

  // The source is read only when it is a regular file: never through a link at its name, and
  // never waiting on a pipe; inside a confined root, never through a link on its way either.
  QFile source(c.source);
  const Platform::Confined from = FileSystem::open_regular(&source);
  if (!from.ok()) {
    log.trace(QStringLiteral("Could not open source file for local copy %1: %2").arg(c.toString(), from.errorText));
    result.note = from.errorText;
    return result;
  }

  // The copy is made in its destination's folder, opened once through the innermost confined
  // root (the sync folder), else by its own path: the temporary file is made, and later named,
  // relative to that folder, so no link on the way or at the name takes the bytes elsewhere.
  const int slash = c.destination.lastIndexOf(QLatin1Char('/'));
  const QString folder = slash <= 0 ? QStringLiteral("/") : c.destination.left(slash);
  const QString tempName = c.temporaryPath.mid(c.temporaryPath.lastIndexOf(QLatin1Char('/')) + 1);
  const QString rootPath = FileSystem::confined_root_of(c.destination);
  const Platform::ConfinedRoot root(rootPath.isEmpty() ? folder : rootPath);
  if (c.temporaryPath != folder + QLatin1Char('/') + tempName || tempName.isEmpty()) {
    log.error(QStringLiteral("Could not open dest file for local copy %1 : not beside it").arg(c.toString()));
    return result;
  }
  const Platform::Confined dir = root.openFolder(folder);
  if (!dir.ok()) {
    log.error(QStringLiteral("Could not open dest file for local copy %1 %2").arg(c.toString(), dir.errorText));
    return result;
  }
  // A stale temporary file is reused, but nothing else standing at its name is written through.
  QFile temp;
  const Platform::Confined made = Platform::openFileAt(dir.fd, tempName, Platform::ConfinedAccess::OpenOrCreate);
  const bool opened =
      made.ok() && temp.open(made.fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
  if (made.ok() && !opened) Platform::closeDescriptor(made.fd);
  if (!opened || !temp.resize(0)) {
    log.error(QStringLiteral("Could not open dest file for local copy %1 %2").arg(c.toString(), made.errorText));
    Platform::closeDescriptor(dir.fd);
    return result;
  }
  // The mode a downloaded file gets: a document, readable as the user's umask allows and
  // never a program to run.
  Platform::setDescriptorMode(temp.handle(), 0644 & ~creationMask());

  QCryptographicHash digest(QCryptographicHash::Md5);
  qint64 total = 0;
  bool complete = true;
  for (;;) {
    const QByteArray block = source.read(kBlock);
    if (block.isEmpty()) {
      if (source.error() != QFileDevice::NoError) {
        log.trace(QStringLiteral("No data from dest... %1").arg(c.destination));
        complete = false;
      }
      break;
    }
    total += block.size();
    if (temp.write(block) != block.size()) {
      log.error(QStringLiteral("Problem writing data..."));
      complete = false;
      break;
    }
    digest.addData(block);
  }

  // A copy that is not exactly what the caller expects is no copy: nothing is installed. The
  // temporary file keeps its name, which the sync folder's filters never take for a document.
  bool verified = complete;
  if (total == c.size) {
    if (complete &&
        QString::fromLatin1(digest.result().toHex()).compare(c.checksum, Qt::CaseInsensitive) != 0) {
      log.error(QStringLiteral("Checksum fail after copy %1").arg(c.toString()));
      verified = false;
    }
  } else {
    log.error(
        QStringLiteral("Size fail ( %2 != %3 ) after copy %1").arg(c.toString()).arg(total).arg(c.size));
    verified = false;
  }
  if (!verified || !temp.flush()) {
    temp.close();
    Platform::closeDescriptor(dir.fd);
    return result;
  }

  if (!FileSystem::setModifiedDate(temp, uint(c.modified)))
    log.error(QStringLiteral("Unable to set modified date after copy"));

  // Is the destination's folder still the one the copy was made in? Below a root it is looked
  // up through the root again; a folder of its own is looked up by its path.
  bool stillThere = false;
  if (!rootPath.isEmpty()) {
    const Platform::Confined again = root.openFolder(folder);
    stillThere = again.ok() && again.identity.sameItem(dir.identity);
    if (again.fd >= 0) Platform::closeDescriptor(again.fd);
  } else {
    Platform::ItemIdentity again;
    stillThere = Platform::lstatIdentity(folder + QStringLiteral("/."), &again) && again.sameItem(dir.identity);
  }
  Platform::closeDescriptor(dir.fd);
  if (stillThere) {
    log.trace(QStringLiteral("Renaming normally to %1").arg(c.filename()));
  } else {
    log.trace(QStringLiteral("Folder %1 does not exist ").arg(folder));
    log.trace(QStringLiteral("File was moved during copy... %1 >> %2").arg(c.source, c.destination));
    QString now = MUtil::get_real_path(temp.handle());
    log.trace(QStringLiteral("Path now is %1").arg(now));
    // The root may be reached through a link (a sync folder often is one): its real path leads
    // the file's real path then, and is given back its name.
    const QString realRoot = rootPath.isEmpty() ? QString() : MUtil::get_real_path(root.descriptor());
    if (!realRoot.isEmpty() && realRoot != rootPath && now.startsWith(realRoot + QLatin1Char('/')))
      now = rootPath + now.mid(realRoot.size());
    // Only a file that still carries its temporary name was moved with its folder, and it is
    // named there only while it is still inside the root. Its name is the destination's own:
    // a long name's temporary name is shortened, so cutting the suffix off would not give it.
    const QString nowFolder = now.left(qMax(1, now.lastIndexOf(QLatin1Char('/'))));
    const Platform::ConfinedRoot place(rootPath.isEmpty() ? nowFolder : rootPath);
    if (!now.isEmpty() && now.mid(now.lastIndexOf(QLatin1Char('/')) + 1) == tempName && place.contains(now)) {
      const QString moved = nowFolder + QLatin1Char('/') + c.filename();
      log.trace(QStringLiteral("Renaming to %1").arg(moved));
      result.note = QStringLiteral("SRC >> %1 became SRC >> %2").arg(c.destination, moved);
      bool renamed = false;
      for (int attempt = 1; attempt <= 10 && !renamed; ++attempt) {
        result.movedTo = moved;
        const Platform::Confined done = place.rename(now, moved, true);
        renamed = done.ok();
        if (!renamed) {
          log.trace(QStringLiteral("Attempting to rename %1 %2: %3").arg(attempt).arg(c.filename(), done.errorText));
          if (done.reason != Platform::ConfinedReason::System) break;
        }
      }
      if (renamed) {
        log.trace(QStringLiteral("Renamed %3 %2 %1").arg(result.note, c.filename(), moved));
      } else {
        log.trace(QStringLiteral("Failed to rename file properly... %1").arg(result.note));
      }
      log.trace(
          (FileSystem::exists(moved) ? QStringLiteral("Path exists fine %1") : QStringLiteral("Path FAIL %1"))
              .arg(moved));
    }
  }

  temp.close();

  // Never over something that stands at the destination: that may be a newer version. The
  // destination's folder is looked up again, so a folder moved meanwhile gets nothing.
  if (rootPath.isEmpty()) {
    const Platform::ConfinedRoot again(folder);
    result.ok = again.isOpen() && again.rename(c.temporaryPath, c.destination, true).ok();
  } else {
    result.ok = root.rename(c.temporaryPath, c.destination, true).ok();
  }
  return result;
}

}  // namespace Molvo
