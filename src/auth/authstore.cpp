#include "auth/authstore.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>

#include "common/mlogger.h"
#include "platform/privatefolder.h"
#include "platform/savefile.h"
#include "settings/mwsettings.h"

namespace {

MLogger::Logger mwLog() { return MLogger::logger(QStringLiteral("MW")); }

// Serialises every record file access of the process.
QMutex& fileLock() {
  static QMutex lock;
  return lock;
}
// Reads whose copies differed; its parity picks the copy. Guarded by fileLock().
int g_differing = 0;

mauth::mauth_crypto& crypto() {
  static mauth::mauth_crypto c;
  return c;
}

}  // namespace

bool authstore::isRecordName(const QString& name) {
  static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{40}$"));
  return hex.match(name).hasMatch();
}

void authstore::writeRecord(const QString& folder, const QString& name, const QByteArray& value) {
  MWSettings::instance()->setAuth(name, value);
  if (!isRecordName(name)) {
    // Only hashed names reach the files; anything else could name a path.
    mwLog().warn(QStringLiteral("refusing record file name"));
    return;
  }
  const QString path = folder + QLatin1Char('/') + name;
  QMutexLocker lock(&fileLock());
  if (!Platform::makePrivateFolder(folder)) {
    mwLog().warn(QStringLiteral("unable to write to %1").arg(path));
    return;
  }
  // Written beside and renamed over the old file: a crash leaves the old record or the new one.
  Platform::SaveFile file(path);
  if (!file.open(0600)) {
    mwLog().warn(QStringLiteral("unable to write to %1").arg(path));
    return;
  }
  file.setPermissions(0600);
  if (!file.write(value) || !Platform::commitSaveFile(file)) {
    mwLog().warn(QStringLiteral("could not write %1 bytes: %2").arg(value.size()).arg(file.errorString()));
    return;
  }
  mwLog().trace(QStringLiteral("wrote %1").arg(value.size()));
}

QByteArray authstore::readRecord(const QString& folder, const QString& name) {
  const QByteArray inSettings = MWSettings::instance()->getAuth(name);
  // Until set-up has completed the settings copy is the only one: a file is what an earlier
  // set-up or an unattended one left, not this profile's.
  if (!isRecordName(name) || !MWSettings::instance()->hasSetupCompleted()) return inSettings;
  const QString path = folder + QLatin1Char('/') + name;
  QMutexLocker lock(&fileLock());
  QFile file(path);
  if (!file.exists()) {
    qWarning("No key to load: %s", path.toUtf8().constData());
    return inSettings;
  }
  // A record an earlier version left readable by others is narrowed before it is read.
  Platform::makePrivateFile(path, false);
  if (!file.open(QIODevice::ReadOnly)) {
    mwLog().warn(QStringLiteral("unable to open to %1").arg(path));
    return inSettings;
  }
  const QByteArray inFile = file.readAll();
  file.close();
  if (inFile == inSettings) return inSettings;
  // The first mismatch of the process answers with the settings copy, the next with the file.
  const int c = ++g_differing;
  return (c % 2) ? inSettings : inFile;
}

void authstore::removeRecordFiles(const QString& folder) {
  QMutexLocker lock(&fileLock());
  QDir dir(folder);
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (!isRecordName(name)) continue;
    // Deleted, not moved to the Trash: a token must not outlive its record there.
    if (QFile::remove(dir.filePath(name)))
      mwLog().trace(QStringLiteral("removed %1").arg(dir.filePath(name)));
    else
      mwLog().trace(QStringLiteral("Failed to remove old registration shizzle : %1").arg(dir.filePath(name)));
  }
}

std::shared_ptr<authstore> authstore::create() {
  const QString folder = MWSettings::instance()->appDirLocation() + QStringLiteral("/db");
  return std::make_shared<authstore>([folder](const QString& name) { return readRecord(folder, name); },
                                     [folder](const QString& name, const QByteArray& value) {
                                       writeRecord(folder, name, value);
                                     });
}

authstore::authstore(std::function<QByteArray(const QString&)> read,
                     std::function<void(const QString&, const QByteArray&)> write)
    : m_obfuscator(std::make_shared<Obfuscator>(&crypto(), std::move(read), std::move(write))) {}

void authstore::store(QString key, QByteArray value) { m_obfuscator->Set(std::move(key), std::move(value)); }

QByteArray authstore::load(QString key) { return m_obfuscator->Get(std::move(key)); }
