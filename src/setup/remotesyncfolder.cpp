/*
 * Brings an account's sync folder into being with as few requests as its state calls for. ensure()
 * reads the account record, looks for the device and the folder in it, then creates the device if
 * it is absent and creates or restores the folder; each further request is made from the callback
 * of the one before. The first error reported by a finished request ends the chain and goes to
 * done, which also gets a no-error result when nothing was missing.
 */
#include "setup/remotesyncfolder.h"

#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "protocol/core/factories.h"
#include "protocol/core/generictasks.h"
#include "protocol/core/serverpath.h"
#include "protocol/tasks/mountpointtasks.h"
#include "protocol/types/user.h"

namespace remotesyncfolder {

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("LOGIN")); }

// Runs `done` with the task's error once it has finished, and releases it.
void whenFinished(Mftp::NetworkRequest* task, QObject* context, std::function<void(Error)> done) {
  QObject::connect(task, &Mftp::NetworkRequest::finished, context, [task, done](int) {
    const Error e = task->error();
    // Deferred because the task is still delivering its own signal; the error has been copied, so
    // done() does not depend on the task.
    task->deleteLater();
    done(e);
  });
}

}  // namespace

QString remotePath(const QString& username) {
  return QStringLiteral("/%1/%2/%3").arg(username, QLatin1String(Device), QLatin1String(Folder));
}

void ensure(const QString& username, MNetworkAccessManager* network, QObject* context,
            std::function<void(Error)> done) {
  const QString device = QLatin1String(Device);
  const QString folder = QLatin1String(Folder);
  Mftp::GetTask* read = Mftp::Get(QStringLiteral("/%1").arg(username), network);
  // Captures copies, since the locals of ensure() are gone when the reply arrives.
  QObject::connect(read, &Mftp::NetworkRequest::finished, context, [=](int) {
    const Error e = read->error();
    const QByteArray body = read->data();
    read->deleteLater();
    if (e.type() != Error::NoError) {
      log().warn(QStringLiteral("Unable to read the account to set up its sync folder: %1").arg(e.errorString()));
      return done(e);
    }
    QXmlStreamReader xml(body);
    const Mftp::User user(xml);
    // An empty user name is taken as an unreadable record; going on would treat it as an account
    // without devices and try to create one.
    if (user.username.isEmpty()) {
      log().warn(QStringLiteral("Unreadable account record while setting up the sync folder"));
      return done(Error(Error::XmlError, QObject::tr("The account could not be read to set up its sync folder.")));
    }
    bool hasDevice = false, hasFolder = false, deleted = false;
    for (const Mftp::Device& d : user.devices) {
      if (d.name != device) continue;
      hasDevice = true;
      for (const Mftp::Mountpoint& m : d.mountpoints) {
        if (m.name != folder) continue;
        hasFolder = true;
        deleted = m.deleted;
      }
    }
    const Mftp::ServerPath place(device, folder, QString());
    // Kept as a closure because it runs either at once or after the device has been created. A
    // folder in use ends with success, a deleted one is restored and an absent one is created; on
    // a new device it is the last case, as both flags are false.
    auto createFolder = [=]() {
      if (hasFolder && !deleted) {
        log().debug(QStringLiteral("The account has its sync folder %1").arg(remotePath(username)));
        return done(Error());
      }
      log().info(QStringLiteral("%1 the account's sync folder %2")
                     .arg(deleted ? QStringLiteral("Restoring") : QStringLiteral("Creating"), remotePath(username)));
      Mftp::NetworkRequest* task = deleted ? static_cast<Mftp::NetworkRequest*>(Mftp::RestoreMountpoint(place, network))
                                           : Mftp::CreateMountpoint(place, network);
      whenFinished(task, context, [done, username](Error e) {
        if (e.type() != Error::NoError)
          log().warn(QStringLiteral("Unable to make the sync folder %1: %2").arg(remotePath(username), e.errorString()));
        done(e);
      });
    };
    if (hasDevice) return createFolder();
    log().info(QStringLiteral("Creating the account's sync area %1").arg(device));
    Mftp::ServerPath area(device);
    whenFinished(Mftp::CreateDevice(area, network), context, [done, createFolder](Error e) {
      if (e.type() != Error::NoError) {
        log().warn(QStringLiteral("Unable to make the sync area: %1").arg(e.errorString()));
        return done(e);
      }
      createFolder();
    });
  });
  const Error started = read->start();
  Q_UNUSED(started)
}

}  // namespace remotesyncfolder
