// molvo-devprofile --home DIR [--sync] [--backup] [--ports-file FILE]: makes DIR the home of a
// client that has finished set-up with the development account (devseed.json) of the emulator
// that is running. The client is then started with the environment lines this prints, so neither
// touches the caller's own profile. --sync gives it the sync folder DIR/Molvo Cloud, switched on, holding a
// few files of its own (an existing tree that has never synced); --backup gives it the backup
// folder DIR/Notes with a few files, waiting to be created on the service and backed up.
// Service hosts: those of the emulator's ports file (--ports-file: every MOLVO_HOST_<NAME> line
// is printed too, so the client meets the emulator wherever it listens), else the development
// brand's built-in ones (molvo-devservice without --base-port) or MOLVO_HOST_<NAME> variables.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "app/authrecordstore.h"
#include "backup/folders/mountpointdatabase.h"
#include "profile.h"
#include "settings/mwsettings.h"

namespace {

bool writeIfMissing(const QString& path, const QByteArray& content) {
  if (QFile::exists(path)) return true;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

bool prepareSyncFolder(const QString& home, QString* error) {
  const QString folder = home + QStringLiteral("/Molvo Cloud");
  for (const auto& [rel, text] : {std::make_pair("Welcome.txt", "Files in this folder are kept in step with the account.\n"),
                                  std::make_pair("Plans/next steps.txt", "Written here before the first sync.\n")}) {
    if (!writeIfMissing(folder + QLatin1Char('/') + QLatin1String(rel), QByteArray(text))) {
      *error = QStringLiteral("cannot write into %1").arg(folder);
      return false;
    }
  }
  MWSettings* s = MWSettings::instance();
  s->setSyncFolderLocation(folder);
  s->set_sync_is_setup(true);
  s->set_sync_is_started(true);
  return true;
}

bool prepareBackupFolder(const QString& home, const QString& device, QString* error) {
  const QString folder = home + QStringLiteral("/Notes");
  for (int i = 1; i <= 5; ++i) {
    if (!writeIfMissing(QStringLiteral("%1/note %2.txt").arg(folder).arg(i),
                        QStringLiteral("Note %1, backed up from this computer.\n").arg(i).toUtf8())) {
      *error = QStringLiteral("cannot write into %1").arg(folder);
      return false;
    }
  }
  MountpointDatabase db(MWSettings::instance()->appDirLocation() + QStringLiteral("/db/mm.db"),
                        QStringLiteral("devprofile"));
  const Error opened = db.open();
  if (opened.type() != Error::NoError) {
    *error = QStringLiteral("cannot open the backup folders' database: %1").arg(opened.errorString());
    return false;
  }
  if (db.get(folder).id >= 0) return true;
  // As the folder manager stores a folder the user added: it is created on the service at the
  // client's next start, then scanned and backed up.
  Mountpoint mp(QStringLiteral("Notes"), folder, Mountpoint::Backup);
  mp.device = device;
  mp.status = Mountpoint::Added;
  const Error added = db.add(&mp);
  if (added.type() != Error::NoError) {
    *error = QStringLiteral("cannot add the backup folder: %1").arg(added.errorString());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The home is chosen before Qt reads any of these, so the settings land under it.
  QString home;
  QString portsFile;
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--home") home = QDir(QString::fromLocal8Bit(argv[i + 1])).absolutePath();
    if (QByteArray(argv[i]) == "--ports-file") portsFile = QString::fromLocal8Bit(argv[i + 1]);
  }
  if (home.isEmpty() || home == QDir::homePath()) {
    std::fputs("usage: molvo-devprofile --home DIR (a folder of its own, never your home)\n", stderr);
    return 2;
  }
  const struct {
    const char* var;
    const char* sub;
  } dirs[] = {{"HOME", ""},
              {"XDG_CONFIG_HOME", "/.config"},
              {"XDG_DATA_HOME", "/.local/share"},
              {"XDG_CACHE_HOME", "/.cache"},
              {"XDG_STATE_HOME", "/.local/state"}};
  QByteArray lines;
  if (!portsFile.isEmpty()) {
    QFile f(portsFile);
    const QJsonObject ports = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    if (ports.isEmpty()) {
      std::fprintf(stderr, "molvo-devprofile: cannot read the ports file %s\n", qPrintable(portsFile));
      return 1;
    }
    const QMap<QString, QString> hosts = MolvoTest::clientHostEnvironment(ports);
    for (auto it = hosts.cbegin(); it != hosts.cend(); ++it) {
      qputenv(it.key().toUtf8().constData(), it.value().toUtf8());
      lines += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    }
  }
  for (const auto& d : dirs) {
    const QString path = home + QLatin1String(d.sub);
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
      std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
      return 1;
    }
    qputenv(d.var, path.toUtf8());
    lines += QByteArray(d.var) + '=' + path.toUtf8() + '\n';
  }

  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption(QCommandLineOption(QStringLiteral("home"), QStringLiteral("The profile's home folder."), QStringLiteral("DIR")));
  parser.addOption(QCommandLineOption(QStringLiteral("sync"), QStringLiteral("Give the client a sync folder with files.")));
  parser.addOption(QCommandLineOption(QStringLiteral("backup"), QStringLiteral("Give the client a backup folder with files.")));
  parser.addOption(QCommandLineOption(QStringLiteral("ports-file"),
                                      QStringLiteral("The emulator's ports file: the client's service hosts."),
                                      QStringLiteral("FILE")));
  parser.process(app);

  QString error;
  const bool ok = MolvoTest::prepareFinishedSetup(
      MolvoTest::devAccount(), [](const QString& key, const QByteArray& plain) { AuthRecordStore::storeRecord(key, plain); },
      &error);
  const bool folders = ok && (!parser.isSet(QStringLiteral("sync")) || prepareSyncFolder(home, &error)) &&
                       (!parser.isSet(QStringLiteral("backup")) ||
                        prepareBackupFolder(home, MolvoTest::devAccount().device, &error));
  if (!ok || !folders) {
    std::fprintf(stderr, "molvo-devprofile: %s\n", qPrintable(error));
    return 1;
  }
  std::fputs(lines.constData(), stdout);
  return 0;
}
