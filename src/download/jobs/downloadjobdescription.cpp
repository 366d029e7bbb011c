/*
 * Registers the job description types with Qt and provides small text and path helpers for them.
 */
#include "download/jobs/downloadjobdescription.h"

namespace {
// Initialising this constant runs the registration, which Qt needs to carry these types through
// queued signals.
const int kDownloadjobdescriptionRegistered = [] {
  qRegisterMetaType<DownloadJobDescription>("DownloadJobDescription");
  qRegisterMetaType<CountPair>("CountPair");
  qRegisterMetaType<Count>("Count");
  return 0;
}();
}  // namespace

QString DownloadJobDescription::toString(DownloadJobType type) {
  return type == Simple ? QStringLiteral("DownloadJobDescription::Simple")
                        : QStringLiteral("DownloadJobDescription::None");
}

void DownloadJobDescription::noteSavedBeside(const QString& localPath) {
  ++savedBeside;
  if (savedBesideFirst.size() >= kSavedBesideNamed) return;
  // The closing slash limits the match to whole folder names: with path "/dl", "/dl/a/b" becomes
  // "a/b" while "/dl2/b" stays complete.
  const QString base = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
  savedBesideFirst << (localPath.startsWith(base) ? localPath.mid(base.size()) : localPath);
}

QDebug operator<<(QDebug dbg, DownloadJobDescription::DownloadJobType type) {
  dbg << DownloadJobDescription::toString(type);
  return dbg;
}

QString db_path_from_appdir(QString appdir) {
  if (appdir.endsWith(QLatin1Char('/'))) appdir.chop(1);
  return appdir + QStringLiteral("/jobs");
}
