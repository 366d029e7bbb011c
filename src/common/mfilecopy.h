#pragma once

#include <QObject>
#include <QString>

namespace Molvo {

// One local copy: what to copy where, and what the caller expects the source to be.
struct CopyFileInstance {
  QString source;
  QString destination;
  QString temporaryPath;  // PartialFile::pathFor(destination)
  qint64 modified = 0;    // seconds since 1970-01-01 UTC, handed on as unsigned 32-bit
  qint64 size = 0;
  QString checksum;  // MD5, hexadecimal

  QString toString() const;
  QString filename() const;
};

struct CopyResult {
  bool ok = false;
  // Set only when the destination folder went away during the copy.
  QString note;
  QString movedTo;
};

// Copies one file through a temporary file, checks size and MD5 digest, carries the
// modification time over and follows a destination folder that is moved meanwhile.
// The process's file-creation mask, read without changing it (umask(2) would change it for
// every thread for a moment); 022 when the kernel does not say.
quint32 creationMask();

class MFileCopy : public QObject {
 public:
  explicit MFileCopy(CopyFileInstance* instance);
  // The whole copy, on the calling thread.
  CopyResult run();

 private:
  CopyFileInstance* m_instance;
};

}  // namespace Molvo
