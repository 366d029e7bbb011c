#pragma once

// The name-fix rules on arbitrary paths: what they produce must break no rule of its kind and
// keep the path's shape. Shared by the fuzz target and the corpus test.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sync/transforms/transform.h"

namespace MolvoFuzz {

inline bool transformFixes(const QByteArray& input) {
  using transforms::transform;
  const QString root = QStringLiteral("/S");
  transforms::set_ignore_root(root);
  const QString path = root + QLatin1Char('/') + QString::fromUtf8(input);
  const int components = path.split(QLatin1Char('/')).size();
  bool (*tests[])(const QString&) = {transforms::has_trailing_whitespace, transforms::has_illegal_ascii,
                                     transforms::has_unnormalized_unicode, transforms::has_invalid_windows_chars};
  for (int a = 1; a <= 4; ++a) {
    const auto action = transform::Action(a);
    QString current = path;
    for (const transforms::fix_ptr& f : transforms::get_fixes(path, action)) {
      const int slash = f->source.lastIndexOf(QLatin1Char('/'));
      // One component per fix, below the root, renamed in place to a name that now passes.
      if (slash < root.length()) return false;
      if (f->destination.left(slash + 1) != f->source.left(slash + 1)) return false;
      const QString name = f->destination.mid(slash + 1);
      if (name.isEmpty() || name.contains(QLatin1Char('/'))) return false;
      if (a == 1 ? name.endsWith(QLatin1Char(' ')) : tests[a - 1](name)) return false;
      if (!(current == f->source || current.startsWith(f->source + QLatin1Char('/')))) return false;
      current = f->destination + current.mid(f->source.length());
    }
    if (!current.startsWith(root + QLatin1Char('/'))) return false;
    if (current.split(QLatin1Char('/')).size() != components) return false;
  }
  const auto t = transform::create(path);
  if (t->action != transform::NoAction && !t->destination.startsWith(root + QLatin1Char('/'))) return false;
  return true;
}

}  // namespace MolvoFuzz
