#include "sync/filters/mpathblacklist.h"

#include <QDebug>

#include "common/mlogger.h"

namespace MSync {

QRegularExpression wildcardPattern(const QString& wildcard) {
  QString rx;
  bool inSet = false;
  for (const QChar c : wildcard) {
    if (inSet) {
      if (c == QLatin1Char(']')) inSet = false;
      rx += (c == QLatin1Char('\\')) ? QStringLiteral("\\\\") : QString(c);
    } else if (c == QLatin1Char('*')) {
      rx += QStringLiteral(".*");
    } else if (c == QLatin1Char('?')) {
      rx += QLatin1Char('.');
    } else if (c == QLatin1Char('[')) {
      inSet = true;
      rx += c;
    } else {
      rx += QRegularExpression::escape(QString(c));
    }
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

MPathBlackList::MPathBlackList(QObject* parent) : QObject(parent) { load_shizzle(); }

MPathBlackList::~MPathBlackList() { qDebug() << "virtual MSync::MPathBlackList::~MPathBlackList()"; }

void MPathBlackList::load_shizzle() {
  static const MLogger::Logger log = MLogger::logger(QStringLiteral("MPBL"));
  // "OpenFolderListDF\r" is a name like "Icon\r", so it is matched as one.
  const QStringList names{
      "Thumb32Segment.data", "Thumb64Segment.data", "ThumbJPGSegment.data", "~*", "*.~*", "*.tmp", "*-journal",
      ".DS_Store", ".localized", ".crdownload", "thumbs.db", "*.part", "*.crdownload", "*.molvocloud",
      "*.molvoclouddownload", "*.molvocloudsyncstate", QStringLiteral("OpenFolderListDF\r")};
  const QStringList paths{"*/.git/index.lock", QStringLiteral("*Icon\r"), "*desktop.ini"};
  for (const QString& text : names) {
    const QRegularExpression rx = wildcardPattern(text);
    if (rx.isValid())
      mNames << rx;
    else
      log.trace(QStringLiteral("Could not add invalid regexp %1").arg(rx.errorString()));
  }
  for (const QString& text : paths) {
    const QRegularExpression rx = wildcardPattern(text);
    if (rx.isValid())
      mPathPatterns << rx;
    else
      log.error(QStringLiteral("Could not add invalid regexp %1").arg(rx.errorString()));
  }
}

bool MPathBlackList::shouldIgnoreFile(const QString& path) const {
  if (mPaths.contains(path)) return true;
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  for (const QRegularExpression& rx : mNames)
    if (rx.match(name).hasMatch()) return true;
  for (const QRegularExpression& rx : mPathPatterns)
    if (rx.match(path).hasMatch()) return true;
  return false;
}

}  // namespace MSync
