/*
 * Matches request paths against route patterns and hands back the captured values. The constructor
 * splits the pattern once; match() splits each path the same way and compares the two lists by
 * index.
 */
#include "emulator/pathpattern.h"

namespace emu {

namespace {
QStringList segmentsOf(const QString& path) {
  QString p = path;
  if (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
  // Empty pieces stay in the list, so "/a/" gives "a" and "" and does not match the pattern "/a".
  return p.split(QLatin1Char('/'));
}
}  // namespace

PathPattern::PathPattern(const QString& pattern) : m_pattern(pattern), m_segments(segmentsOf(pattern)) {}

bool PathPattern::match(const QString& path, QHash<QString, QString>* params) const {
  const QStringList parts = segmentsOf(path);
  QHash<QString, QString> captured;
  for (int i = 0; i < m_segments.size(); ++i) {
    const QString& seg = m_segments.at(i);
    const bool capture = seg.size() > 2 && seg.startsWith(QLatin1Char('{')) && seg.endsWith(QLatin1Char('}'));
    if (capture && seg.endsWith(QLatin1String("*}"))) {
      // The rest of the path, which may be empty ("/a/{r*}" matches "/a" and "/a/").
      captured.insert(seg.mid(1, seg.size() - 3), parts.mid(i).join(QLatin1Char('/')));
      if (params) params->insert(captured);
      return true;
    }
    if (i >= parts.size()) return false;
    if (capture) {
      if (parts.at(i).isEmpty()) return false;
      captured.insert(seg.mid(1, seg.size() - 2), parts.at(i));
    } else if (seg != parts.at(i)) {
      return false;
    }
  }
  // The loop covers the pattern's segments only, so a longer path is turned down here.
  if (parts.size() != m_segments.size()) return false;
  if (params) params->insert(captured);
  return true;
}

}  // namespace emu
