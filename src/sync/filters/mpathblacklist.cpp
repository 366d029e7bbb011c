#include "sync/filters/mpathblacklist.h"

#include <QDebug>
#include <functional>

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
  // "OpenFolderListDF\r" is a name like "Icon\r", so it is matched as one. The client's own
  // side files (a save or a move in progress, or left by one that was cut short) are never synced.
  const QStringList names{
      "Thumb32Segment.data", "Thumb64Segment.data", "ThumbJPGSegment.data", "~*", "*.~*", "*.tmp", "*-journal",
      ".DS_Store", ".localized", ".crdownload", "thumbs.db", "*.part", "*.crdownload", "*.molvocloud",
      "*.molvoclouddownload", "*.molvocloudsyncstate", ".molvopart-*", ".molvomove-*", QStringLiteral("OpenFolderListDF\r")};
  const QStringList paths{"*/.git/index.lock", QStringLiteral("*Icon\r"), "*desktop.ini"};
  // Invalid patterns are left out; the valid ones, each anchored, become one alternation.
  auto join = [](const QStringList& wildcards, const std::function<void(const QString&)>& invalid) {
    QStringList parts;
    for (const QString& text : wildcards) {
      const QRegularExpression rx = wildcardPattern(text);
      if (rx.isValid())
        parts << QStringLiteral("(?:%1)").arg(rx.pattern());
      else
        invalid(rx.errorString());
    }
    // Nothing valid: a pattern that matches no text.
    const QString pattern = parts.isEmpty() ? QStringLiteral("(?!)") : parts.join(QLatin1Char('|'));
    QRegularExpression joined(pattern, QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    joined.optimize();
    return joined;
  };
  mNames = join(names, [](const QString& e) { log.trace(QStringLiteral("Could not add invalid regexp %1").arg(e)); });
  mPathPatterns =
      join(paths, [](const QString& e) { log.error(QStringLiteral("Could not add invalid regexp %1").arg(e)); });
}

bool MPathBlackList::shouldIgnoreFile(const QString& path) const {
  if (mPaths.contains(path)) return true;
  // The name alone, not an offset into the path: the patterns are anchored at the subject's start.
  if (mNames.match(path.midRef(path.lastIndexOf(QLatin1Char('/')) + 1)).hasMatch()) return true;
  return mPathPatterns.match(path).hasMatch();
}

}  // namespace MSync
