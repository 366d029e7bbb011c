#pragma once

// A backup folder as the scanner holds it once its first scan is over: handed over as the
// backup-folder manager hands it (with the identity of its volume), its changes taken as old
// enough at once, and the first scan driven on the calling thread to its end with every upload
// it asks for answered. A large tree is scanned and handed over in parts, and a part waits for
// the answers of the one before, so one pass is not enough.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

#include "backup/folders/mountidentity.h"
#include "backup/scan/scanmanagerworker.h"
#include "recordinguploader.h"

struct ScannedFolder {
  RecordingUploader uploader;
  ScanManagerWorker worker;
  qint64 fakeClock = 0;

  explicit ScannedFolder(const QString& database) : worker(false, database) {
    worker.setUploader(&uploader);
    worker.setEventDelay([this] { return fakeClock += 1000; }, 0);
  }

  // False when the first scan had not ended within `timeoutMs`.
  bool scan(const QString& root, int timeoutMs = 600000) {
    Mountpoint mp(QStringLiteral("bench"), root, Mountpoint::Backup);
    mp.id = 1;
    mp.device = QStringLiteral("dev");
    mp.identity = MountIdentity::of(root, Platform::VolumeTable::current());
    worker.availableMountpoint(mp);
    QElapsedTimer t;
    t.start();
    do {
      worker.runPending();
      uploader.finishAll();
      worker.runPending();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while ((!worker.idle() || uploader.openCount() > 0) && t.elapsed() < timeoutMs);
    uploader.clear();
    return worker.idle() && uploader.openCount() == 0;
  }
};
