// molvo-devprofile --home DIR: makes DIR the home of a client that has finished set-up with the
// development account (devseed.json) of the emulator that is running. The client is then
// started with the environment lines this prints, so neither touches the caller's own profile.
// Service hosts: the development brand's built-in ones (molvo-devservice without --base-port),
// or MOLVO_HOST_<NAME> variables.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "app/authrecordstore.h"
#include "profile.h"

int main(int argc, char** argv) {
  // The home is chosen before Qt reads any of these, so the settings land under it.
  QString home;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--home") home = QDir(QString::fromLocal8Bit(argv[i + 1])).absolutePath();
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
  parser.process(app);

  QString error;
  const bool ok = MolvoTest::prepareFinishedSetup(
      MolvoTest::devAccount(), [](const QString& key, const QByteArray& plain) { AuthRecordStore::storeRecord(key, plain); },
      &error);
  if (!ok) {
    std::fprintf(stderr, "molvo-devprofile: %s\n", qPrintable(error));
    return 1;
  }
  std::fputs(lines.constData(), stdout);
  return 0;
}
