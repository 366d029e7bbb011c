#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/filesystem.h"
#include "platform/filestatus.h"
#include "platform/volumes.h"

namespace {

const char* const kSignature = "const Network::IPAddress FileSystem::GetIpForPath(QString)";

// Four runs of one to three digits at the start; each "." stands for any character.
const QRegularExpression& addressPattern() {
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3})"));
  return pattern;
}

}  // namespace

namespace Network {
IPAddress Localhost() { return QStringLiteral("127.0.0.1"); }
}  // namespace Network

namespace FileSystem {

LocationType GetLocation(QString path) {
  if (Platform::statPath(path, nullptr) != 0) return Invalid;
  switch (Platform::VolumeTable::current().kindOf(path)) {
    case Platform::VolumeKind::Local:
      return Local;
    case Platform::VolumeKind::External:
      return External;
    case Platform::VolumeKind::Remote:
      return Remote;
    case Platform::VolumeKind::Unknown:
      break;
  }
  return Invalid;
}

QString to_location_string(FileSystem::LocationType type) {
  switch (type) {
    case Local:
      return QStringLiteral("Local");
    case External:
      return QStringLiteral("External");
    case Remote:
      return QStringLiteral("Remote");
    default:
      return QStringLiteral("Invalid");
  }
}

FileSystem::LocationType from_location_string(QString text) {
  if (text == QLatin1String("Local")) return Local;
  if (text == QLatin1String("Remote")) return Remote;
  if (text == QLatin1String("External")) return External;
  return Invalid;
}

const Network::IPAddress GetIpForPath(QString path) {
  if (!QFileInfo::exists(path)) {
    qDebug() << kSignature << "not exists";
    return Network::IPAddress();
  }
  const LocationType location = GetLocation(path);
  if (location == Local || location == External) return Network::Localhost();
  if (path.split(QLatin1Char('/')).size() < 3) {
    qDebug() << kSignature << "< 3";
    return Network::Localhost();
  }
  // The mount that really holds the path, not the first mount whose name merely begins the same.
  const QString line = getHostFromPath(path);
  if (line.isEmpty()) {
    qDebug() << kSignature << "Error getHostFromPath()" << path;
    return Network::Localhost();
  }
  QRegularExpressionMatch match = addressPattern().match(line);
  if (match.hasMatch()) return match.captured(1);
  const QString host = getIpFromHostName(line);
  match = addressPattern().match(host);
  if (match.hasMatch()) return match.captured(1);
  const int at = host.lastIndexOf(QLatin1Char('@'));
  return at >= 0 ? host.mid(at + 1) : host;
}

}  // namespace FileSystem

QString getHostFromPath(const QString& path) {
  const Platform::VolumeTable table = Platform::VolumeTable::current();
  const Platform::MountEntry* entry = table.mountFor(path);
  return entry ? entry->source : QString();
}

QString getIpFromHostName(const QString& text) {
  QString host = text;
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  while (host.startsWith(QLatin1Char('/'))) host.remove(0, 1);
  host = host.section(QLatin1Char('/'), 0, 0);
  // NFS and SSH sources name the server as "host:" before the exported path.
  if (host.endsWith(QLatin1Char(':'))) host.chop(1);
  // There is no NetBIOS name service to ask here, so the server is known by the name in
  // the mount source, as when the lookup gets no answer.
  return host;
}
