/*
 * Answers exclusion queries from three sources in a fixed order: full-path entries with their
 * ancestors, built-in suffixes, then parsed patterns. Adding an entry routes it by its first
 * character into one of two containers and parses a pattern once, so that a query only walks ready
 * components. The query that names a pattern skips the full paths; otherwise both queries share
 * one lookup, which stops at the first hit.
 */
#include "backup/excludes/mexcluder.h"

#include "common/sharedconstants.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

namespace {
// An entry with a star at either end is left out: the caller compares with endsWith, which would
// take the star as a plain character.
QStringList defaultSuffixes() {
  QStringList out;
  for (const QString& e : defaultExcludeList())
    if (!e.startsWith(QLatin1Char('*')) && !e.endsWith(QLatin1Char('*'))) out.append(e);
  return out;
}
}  // namespace

const QSet<QString>& defaultExcludeList() { return standardExcludes; }

bool isFullPathPattern(const QString& entry) { return entry.startsWith(QLatin1Char('/')); }

class MExcluderPrivate {
 public:
  // The text between two slashes of a pattern. Full holds no star, Wildcard nothing but stars,
  // Partial a mix; empty text stays Invalid and spoils the whole pattern. significant is a
  // star-free stretch that a matching part must contain: "*.tmp" gives ".tmp", "ab*cd" and
  // "*ab*cd" give "ab".
  struct PatternComponent {
    enum Type { Invalid = 0, Wildcard = 1, Partial = 2, Full = 3 };
    explicit PatternComponent(const QString& text) {
      if (text.isEmpty()) return;
      component = text;
      stars = text.count(QLatin1Char('*'));
      if (stars == 0) {
        type = Full;
        significant = text;
        return;
      }
      static const QRegularExpression allStars(QStringLiteral("^\\*+$"));
      if (allStars.match(text).hasMatch()) {
        type = Wildcard;
        return;
      }
      type = Partial;
      const int first = text.indexOf(QLatin1Char('*'));
      const int last = text.lastIndexOf(QLatin1Char('*'));
      if (first != 0) {
        significant = text.left(first);
      } else if (last == 0) {
        significant = text.mid(1);
      } else if (last == 1) {
        significant = text.mid(2);
      } else {
        for (const QString& piece : text.split(QLatin1Char('*')))
          if (!piece.isEmpty()) {
            significant = piece;
            break;
          }
      }
      // A star at an end leaves an empty piece, which match() finds in any part.
      pieces = text.split(QLatin1Char('*'));
    }
    Type type = Invalid;
    QString component;
    QString significant;
    QStringList pieces;
    int stars = 0;
  };

  // The first component that is not only stars becomes the anchor: match() starts there, and its
  // significant text serves as a cheap first test on the path. An empty component ends the parse
  // with valid still false, and addExclude then drops the object.
  struct Pattern {
    explicit Pattern(const QString& text) : pattern(text) {
      const QStringList parts = text.split(QLatin1Char('/'));
      for (int i = 0; i < parts.size(); ++i) {
        PatternComponent c(parts[i]);
        if (c.type == PatternComponent::Invalid) return;
        if (significantIndex == -1 && (c.type == PatternComponent::Partial || c.type == PatternComponent::Full)) {
          significant = c.significant;
          significantIndex = i;
        }
        components.append(c);
      }
      allWildcard = significantIndex == -1;
      valid = true;
    }

    // 0 when it does not match, else 2 or 3.
    int match(const QString& path, const QStringList& parts) const {
      if (parts.size() < components.size()) return 0;
      if (allWildcard) return MExcluder::PatternMatch;
      if (!path.contains(significant)) return 0;
      // ci moves on when a part fits. Fitting the last component ends the walk, whatever parts
      // follow, so a matched folder covers its content: ".git" hits "/a/.git/config" at the part
      // ".git" and returns 3.
      int ci = significantIndex;
      for (int pi = 0; pi < parts.size(); ++pi) {
        const PatternComponent& c = components[ci];
        const QString& part = parts[pi];
        const bool last = ci == components.size() - 1;
        if (c.type == PatternComponent::Wildcard) {
          if (last) return MExcluder::PatternMatch;
          ++ci;
          continue;
        }
        const int pos = part.indexOf(c.significant);
        if (pos < 0) continue;
        if (c.type == PatternComponent::Full) {
          if (part != c.component) return 0;
          if (last) return MExcluder::PatternMatch;
          ++ci;
          continue;
        }
        // One star with the text found past the start is judged by the ending: "*.tmp" finds
        // ".tmp" at 1 in "x.tmp" and returns 2, while "x.tmp.old" returns 0. At position 0, as
        // with "ab*" on "abc", the pieces decide.
        if (c.stars == 1 && pos > 0) {
          if (!part.endsWith(c.significant)) return 0;
          if (last) return MExcluder::PatternSuffix;
          ++ci;
          continue;
        }
        for (const QString& piece : c.pieces)
          if (!part.contains(piece)) return 0;
        if (last) return MExcluder::PatternMatch;
        ++ci;
      }
      return 0;
    }

    QString pattern;
    QList<PatternComponent> components;
    QString significant;
    int significantIndex = -1;
    bool allWildcard = false;
    bool valid = false;
  };

  // The built-in suffixes come first, so a path that both they and a pattern exclude reports
  // DefaultList and leaves matched untouched. The hash has no fixed order: when several patterns
  // match, which one is reported is open.
  int getExcludeStatus(const QString& path, QString& matched) const {
    static const QStringList suffixes = defaultSuffixes();
    // Most paths end in a character no default name ends in: one look at it spares the rest.
    static const QString lastChars = [] {
      QString out;
      for (const QString& s : suffixes) {
        if (s.isEmpty()) return QString();  // ends every path: no shortcut
        if (!out.contains(s.back())) out += s.back();
      }
      return out;
    }();
    if (lastChars.isEmpty() || (!path.isEmpty() && lastChars.contains(path.back())))
      for (const QString& s : suffixes)
        if (path.endsWith(s)) return MExcluder::DefaultList;
    if (patterns.isEmpty()) return MExcluder::NotExcluded;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (auto it = patterns.constBegin(); it != patterns.constEnd(); ++it) {
      const int st = (*it)->match(path, parts);
      if (st) {
        matched = it.key();
        return st;
      }
    }
    return MExcluder::NotExcluded;
  }

  bool underFullPath(const QString& path) const {
    if (fullPaths.isEmpty()) return false;
    if (fullPaths.contains(path)) return true;
    // A folder excluded by its path takes its content with it: a scan reaching a sub-folder
    // directly (a change event below it) must not upload what the user left out.
    int slash = path.lastIndexOf(QLatin1Char('/'));
    // Walks up one folder at a time: "/a/b/c" tries "/a/b", then "/a", and stops at slash 0.
    while (slash > 0) {
      if (fullPaths.contains(path.left(slash))) return true;
      slash = path.lastIndexOf(QLatin1Char('/'), slash - 1);
    }
    return false;
  }

  QSet<QString> fullPaths;
  // Copies of an excluder share the parsed patterns, which works because they are const.
  QHash<QString, std::shared_ptr<const Pattern>> patterns;
};

MExcluder::MExcluder() : d(new MExcluderPrivate) {}
MExcluder::~MExcluder() { delete d; }
MExcluder::MExcluder(const MExcluder& other) : d(new MExcluderPrivate(*other.d)) {}
MExcluder& MExcluder::operator=(const MExcluder& other) {
  if (this != &other) *d = *other.d;
  return *this;
}

void MExcluder::addExclude(const QString& entry) {
  if (isFullPathPattern(entry)) {
    d->fullPaths.insert(entry);
    return;
  }
  auto p = std::make_shared<const MExcluderPrivate::Pattern>(entry);
  if (p->valid) d->patterns.insert(entry, p);
}

void MExcluder::removeExclude(const QString& entry) {
  if (isFullPathPattern(entry))
    d->fullPaths.remove(entry);
  else
    d->patterns.remove(entry);
}

int MExcluder::status(const QString& path) const {
  if (d->underFullPath(path)) return FullPath;
  QString ignored;
  return d->getExcludeStatus(path, ignored);
}

QString MExcluder::patternForPath(const QString& path) const {
  QString matched;
  d->getExcludeStatus(path, matched);
  return matched;
}

bool MExcluder::isChildExcluded(const QString& path) const {
  const QStringList parts = path.split(QLatin1Char('/'));
  for (auto it = d->patterns.constBegin(); it != d->patterns.constEnd(); ++it) {
    // Only a quick filter: "foobar" passes it for "foo" but fails the comparison by component,
    // while "foo/bar" agrees. Stars are compared as plain text.
    if (!it.key().startsWith(path)) continue;
    const QStringList pp = it.key().split(QLatin1Char('/'));
    if (pp.size() < parts.size()) continue;
    bool agree = true;
    for (int i = 0; i < parts.size() && agree; ++i) agree = pp[i] == parts[i];
    if (agree) return true;
  }
  return false;
}

QList<QString> MExcluder::userExcludes() const { return d->fullPaths.values(); }
QList<QString> MExcluder::excludes() const { return d->patterns.keys(); }
bool MExcluder::isEmpty() const { return d->patterns.isEmpty(); }
