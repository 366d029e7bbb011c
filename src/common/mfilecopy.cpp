#include "common/mfilecopy.h"

#include <QCryptographicHash>
#include <QFile>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mutil.h"

namespace Molvo {

namespace {
constexpr qint64 kBlock = 65536;

const QString kTemporarySuffix = QStringLiteral(".molvoclouddownload");

// The process's file-creation mask, read without changing it (umask(2) would change it for
// every thread for a moment); 022 when the kernel does not say.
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
}  // namespace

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
  // never waiting on a pipe.
  QFile source(c.source);
  const Platform::Confined from = FileSystem::open_regular(&source);
  if (!from.ok()) {
    log.trace(QStringLiteral("Could not open source file for local copy %1: %2").arg(c.toString(), from.errorText));
    result.note = from.errorText;
    return result;
  }
  // A stale temporary file is reused, but nothing else standing at its name is written through.
  QFile temp(c.temporaryPath);
  const Platform::OwnFile opened = FileSystem::openOwn(temp, Platform::OwnFileMode::OpenOrCreate);
  if (!opened.ok() || !temp.resize(0)) {
    log.error(
        QStringLiteral("Could not open dest file for local copy %1 %2").arg(c.toString(), opened.errorText));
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
    return result;
  }

  if (!FileSystem::setModifiedDate(temp, uint(c.modified)))
    log.error(QStringLiteral("Unable to set modified date after copy"));

  QString destination = c.destination;
  const QString folder = destination.left(destination.lastIndexOf(QLatin1Char('/')));
  if (FileSystem::exists(folder)) {
    log.trace(QStringLiteral("Renaming normally to %1").arg(c.filename()));
  } else {
    log.trace(QStringLiteral("Folder %1 does not exist ").arg(folder));
    log.trace(QStringLiteral("File was moved during copy... %1 >> %2").arg(c.source, c.destination));
    const QString now = MUtil::get_real_path(temp.handle());
    log.trace(QStringLiteral("Path now is %1").arg(now));
    // Only a file that still carries its temporary suffix tells the name it was meant for.
    if (!now.isEmpty() && FileSystem::exists(now) && now.endsWith(kTemporarySuffix)) {
      temp.close();
      temp.setFileName(now);
      const QString moved = now.left(now.size() - kTemporarySuffix.size());
      log.trace(QStringLiteral("Renaming to %1").arg(moved));
      result.note = QStringLiteral("SRC >> %1 became SRC >> %2").arg(c.destination, moved);
      bool renamed = false;
      for (int attempt = 1; attempt <= 10 && !renamed; ++attempt) {
        if (temp.isOpen() || FileSystem::openOwn(temp, Platform::OwnFileMode::OpenExisting).ok()) {
          result.movedTo = moved;
          renamed = Platform::renameNoReplace(now, moved);
          if (renamed) {
            temp.close();
            temp.setFileName(moved);
            break;
          }
        }
        log.trace(QStringLiteral("Attempting to rename %1 %2").arg(attempt).arg(c.filename()));
      }
      if (renamed) {
        log.trace(QStringLiteral("Renamed %3 %2 %1").arg(result.note, c.filename(), moved));
      } else {
        log.trace(QStringLiteral("Failed to rename file properly... %1").arg(result.note));
      }
      log.trace(
          (FileSystem::exists(moved) ? QStringLiteral("Path exists fine %1") : QStringLiteral("Path FAIL %1"))
              .arg(moved));
      log.trace(QStringLiteral("Path %1").arg(temp.fileName()));
    }
  }

  temp.close();

  if (!FileSystem::setModifiedDate(c.temporaryPath, uint(c.modified)))
    log.error(QStringLiteral("Unable to set modified date after copy"));

  // Never over something that stands at the destination: that may be a newer version.
  result.ok = Platform::renameNoReplace(c.temporaryPath, destination);
  return result;
}

}  // namespace Molvo
