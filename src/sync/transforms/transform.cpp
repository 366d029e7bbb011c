/*
 * Judges paths, works out the renames that make them acceptable and carries them out on the local
 * disk. The has_ functions test and their counterparts rewrite only what follows the ignore root;
 * transform::create picks the first rule a path breaks, and get_fixes splits the change into one
 * rename per component. perform then works through those renames, dropping each finished one from
 * the transform and noting in placed where the item now is, so a later call resumes where the last
 * one stopped. The ignore root is shared by the whole process under g_rootLock.
 */
#include "sync/transforms/transform.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QMutex>

#include "common/filesystem.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "platform/trash.h"
#include "sync/core/syncpaths.h"

namespace transforms {

namespace {
QAtomicInt g_nextId(0);
QMutex g_rootLock;
QString g_root;
std::function<void(const QString&, const QString&)> g_renameHook;

// The prefix that stays untouched: the ignore root when the path lies at or below it.
int keptPrefix(const QString& path) {
  const QString root = ignore_root();
  if (root.isEmpty() || !path.startsWith(root)) return 0;
  // A shared beginning is not enough: with root "/s", "/s/a" keeps 2 characters, but "/sx" keeps 0
  // because an "x" follows. For the root itself the whole path is kept and nothing is left to
  // judge.
  if (path.length() == root.length() || path.at(root.length()) == QLatin1Char('/')) return root.length();
  return 0;
}

// The rest starts with its "/", so a blank ending the root's name is cut off: with root "/s ", "/s
// /a" gives "/a" and no " /" is found.
QString relativePart(const QString& path) { return path.mid(keptPrefix(path)); }

template <typename F>
QString rewriteRelative(const QString& path, F change) {
  const int keep = keptPrefix(path);
  return path.left(keep) + change(path.mid(keep));
}

bool lexists(const QString& path) {
  const QFileInfo info(path);
  // exists follows links and is false for a dangling one, which still occupies its name.
  return info.exists() || info.isSymLink();
}

// Renames without ever replacing: a taken destination makes the rename fail.
bool renameExclusive(const QString& from, const QString& to) {
  // The outcome is not known yet, so the hook also hears of renames that then fail.
  if (g_renameHook) g_renameHook(from, to);
  return FileSystem::rename_no_replace(from, to);
}
}  // namespace

void set_ignore_root(const QString& root) {
  QMutexLocker lock(&g_rootLock);
  // keptPrefix expects the "/" right after the root. Kept as "/s/", the root would not match
  // "/s/a", since "a" stands at that position. A lone "/" is not shortened.
  g_root = root;
  while (g_root.length() > 1 && g_root.endsWith(QLatin1Char('/'))) g_root.chop(1);
}

QString ignore_root() {
  QMutexLocker lock(&g_rootLock);
  return g_root;
}

void set_rename_hook(std::function<void(const QString&, const QString&)> hook) { g_renameHook = std::move(hook); }

int get_next_id() { return g_nextId.fetchAndAddOrdered(1); }

// An empty parent contains nothing, so an unset root never counts as enclosing a path.
bool is_below(const QString& parent, const QString& path) { return !parent.isEmpty() && MSync::path_is_below(parent, path); }

bool has_trailing_whitespace(const QString& path) {
  if (path.endsWith(QLatin1Char(' '))) {
    // A root whose own name ends with a blank is not the path's fault.
    return keptPrefix(path) != path.length();
  }
  return relativePart(path).contains(QStringLiteral(" /"));
}

bool has_illegal_ascii(const QString& path) { return Util::contains_illegal_ascii(relativePart(path)); }

bool has_unnormalized_unicode(const QString& path) {
  const QString rel = relativePart(path);
  // A plain "e" followed by a combining accent composes to one character, so the two strings
  // differ and the name is reported.
  return rel != rel.normalized(QString::NormalizationForm_C);
}

bool has_invalid_windows_chars(const QString& path) { return Util::contains_invalid_windows_char(relativePart(path)); }

QString remove_white_space(const QString& path) {
  // One replace pass takes a single blank before each "/", hence the repetition: "/a  /b" becomes
  // "/a /b", then "/a/b".
  return rewriteRelative(path, [](QString rel) {
    while (rel.endsWith(QLatin1Char(' '))) rel.chop(1);
    while (rel.contains(QStringLiteral(" /"))) rel.replace(QStringLiteral(" /"), QStringLiteral("/"));
    return rel;
  });
}

QString remove_illegal_ascii(const QString& path) {
  return rewriteRelative(path, [](QString rel) {
    // One character replaces one, so the length stays, but two different names can become equal;
    // perform settles that with a conflict name.
    for (QChar& c : rel)
      if (Util::is_illegal_ascii_char(c)) c = QLatin1Char('_');
    return rel;
  });
}

QString normalize_unicode_path(const QString& path) {
  return rewriteRelative(path, [](const QString& rel) { return rel.normalized(QString::NormalizationForm_C); });
}

QString remove_invalid_windows_chars(const QString& path) {
  return rewriteRelative(path, [](QString rel) {
    for (QChar& c : rel)
      if (Util::is_invalid_windows_char(c)) c = QLatin1Char('_');
    return rel;
  });
}

// The folder itself is rewritten as well as what is below it: moving "/s/a" to "/s/b" turns
// "/s/a/x " into "/s/b/x ". The result is true even when neither path changed.
bool fix::move(const QString& from, const QString& to) {
  auto rebase = [&](QString& p) {
    if (p == from || is_below(from, p)) p = to + p.mid(from.length());
  };
  rebase(source);
  rebase(destination);
  return true;
}

int fix::state() const {
  const bool s = lexists(source);
  const bool d = lexists(destination);
  if (s && !d) return pending;
  if (!s && d) return done;
  if (!s && !d) return lost;
  return conflict;
}

QString fix::toString() const { return QStringLiteral("[%1] >> [%2]").arg(source, destination); }

// Every path that needs no fix gets this same object, so a change to it would show everywhere.
transform_ptr transform::nulltrans_form = std::make_shared<transform>();

transform::transform() : id(get_next_id()) {}

// Members are initialised in the order of their declaration, not of this list. fixes and is_dir
// stand before source in the class, so both read src before it is moved from; declaring source
// earlier would hand them an emptied string. is_dir reflects the local disk at this moment.
transform::transform(Action a, QString src, QString dst)
    : fixes(get_fixes(src, a)), id(get_next_id()), is_dir(FileSystem::is_dir(src)), source(std::move(src)),
      destination(std::move(dst)), action(a) {}

transform_ptr create_remove_whitespace(const QString& path) {
  return std::make_shared<transform>(transform::RemoveWhiteSpace, path, remove_white_space(path));
}
transform_ptr create_remove_illegal_ascii(const QString& path) {
  return std::make_shared<transform>(transform::RemoveIllegalAscii, path, remove_illegal_ascii(path));
}
transform_ptr create_normalize_unicode_path(const QString& path) {
  return std::make_shared<transform>(transform::NormalizeUnicodePath, path, normalize_unicode_path(path));
}
transform_ptr create_remove_invalid_windows_chars(const QString& path) {
  return std::make_shared<transform>(transform::RemoveInvalidWindowsChars, path, remove_invalid_windows_chars(path));
}

// One transform covers one rule. A name that is decomposed and also ends with a blank gets
// RemoveWhiteSpace only; its destination is still decomposed and needs a transform of its own.
transform_ptr transform::create(const QString& path) {
  if (has_trailing_whitespace(path)) return create_remove_whitespace(path);
  if (has_illegal_ascii(path)) return create_remove_illegal_ascii(path);
  if (has_unnormalized_unicode(path)) return create_normalize_unicode_path(path);
  if (has_invalid_windows_chars(path)) return create_remove_invalid_windows_chars(path);
  return nulltrans_form;
}

QString transform::toString(Action action) {
  switch (action) {
    case NoAction: return QStringLiteral("NoAction");
    case RemoveWhiteSpace: return QStringLiteral("RemoveWhiteSpace");
    case RemoveIllegalAscii: return QStringLiteral("RemoveIllegalAscii");
    case NormalizeUnicodePath: return QStringLiteral("NormalizeUnicodePath");
    case RemoveInvalidWindowsChars: return QStringLiteral("RemoveInvalidWindowsChars");
  }
  return QStringLiteral("Invalid");
}

void transform::do_after(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(afterLock);
  after.append(std::move(fn));
}

void transform::run_after() {
  QList<std::function<void()>> copy;
  {
    std::lock_guard<std::mutex> lock(afterLock);
    // Swapped out so that the functions run without the lock and may call do_after themselves;
    // what they add waits for the next run_after.
    copy.swap(after);
  }
  for (const auto& fn : copy) fn();
}

bool transform::move(const QString& from, const QString& to) {
  if (!is_below(from, source)) return false;
  auto rebase = [&](QString& p) {
    if (p == from || is_below(from, p)) p = to + p.mid(from.length());
  };
  rebase(source);
  rebase(destination);
  rebase(placed);
  for (const fix_ptr& f : fixes) f->move(from, to);
  return true;
}

QString transform::toString() const {
  QString text = toString(action) + QLatin1Char(' ') + source + QStringLiteral(" >> ") + destination + QLatin1Char('\n');
  for (const fix_ptr& f : fixes) text += QLatin1Char('\t') + f->toString() + QLatin1Char('\n');
  return text;
}

QList<fix_ptr> get_fixes(const QString& path, transform::Action action, const QString& root) {
  bool (*test)(const QString&) = nullptr;
  QString (*fixer)(const QString&) = nullptr;
  switch (action) {
    case transform::RemoveWhiteSpace: test = has_trailing_whitespace; fixer = remove_white_space; break;
    case transform::RemoveIllegalAscii: test = has_illegal_ascii; fixer = remove_illegal_ascii; break;
    case transform::NormalizeUnicodePath: test = has_unnormalized_unicode; fixer = normalize_unicode_path; break;
    case transform::RemoveInvalidWindowsChars: test = has_invalid_windows_chars; fixer = remove_invalid_windows_chars; break;
    default:
      qDebug() << action;
      return {};
  }
  // The protected prefix: the given root, else the ignore root when the path lies below it.
  QString protect = root;
  if (protect.isEmpty()) protect = path.left(keptPrefix(path));
  const bool inside = protect.isEmpty() || path == protect || is_below(protect, path);
  QList<fix_ptr> result;
  if (!inside) return result;
  const QStringList parts = path.split(QLatin1Char('/'));
  // From the deepest component up, so that each parent still has its old name when its child is
  // renamed. With root "/s", "/s/a /b " gives "/s/a /b " to "/s/a /b", then "/s/a " to "/s/a", and
  // stops at "/s". Index 0 is the empty text before the leading "/".
  for (int i = parts.size() - 1; i > 0; --i) {
    const QString parent = QStringList(parts.mid(0, i)).join(QLatin1Char('/'));
    const QString own = parent + QLatin1Char('/') + parts.at(i);
    // own is a leading part of path, which is known to lie inside, so comparing lengths is enough
    // to tell when the protected part is reached.
    if (!protect.isEmpty() && own.length() <= protect.length()) break;
    const QString& name = parts.at(i);
    // Doubled or trailing slashes leave empty parts, which name no item.
    if (name.isEmpty()) continue;
    // A name is judged alone; a bare name never carries the (absolute) ignore root.
    const bool offends = action == transform::RemoveWhiteSpace ? name.endsWith(QLatin1Char(' ')) : test(name);
    if (!offends) continue;
    QString fixedName = fixer(name);
    // A name of blanks alone would vanish: it keeps one stand-in character.
    if (fixedName.isEmpty()) fixedName = QStringLiteral("_");
    if (fixedName != name) result << std::make_shared<fix>(own, parent + QLatin1Char('/') + fixedName);
  }
  return result;
}

const transform_error_ptr nulltrans_form_error = transform_error::create(transform_error::no_error, std::make_shared<fix>(QString(), QString()));

std::shared_ptr<transform_error> transform_error::create(error_type type, fix_ptr f) {
  auto e = std::make_shared<transform_error>();
  e->type = type;
  e->failed = std::move(f);
  return e;
}

namespace {
transform_error_ptr conflictMoveTo(const fix_ptr& f, QString* placed) {
  QString target = f->destination;
  // A few tries: another program may take the free name between the look and the rename.
  for (int tries = 0; tries < 1000; ++tries) {
    while (lexists(target)) target = FileSystem::next_conflicted_path(target);
    if (renameExclusive(f->source, target)) {
      if (placed) *placed = target;
      return nulltrans_form_error;
    }
    // The rename failed although the name is still free, so something else is the cause and
    // another name would not help.
    if (!lexists(target)) break;
  }
  return transform_error::create(transform_error::rename_failed, f);
}
}  // namespace

transform_error_ptr conflict_move(const fix_ptr& f, bool) { return conflictMoveTo(f, nullptr); }

transform_error_ptr perform(const transform_ptr& t) {
  // The loop removes finished fixes from the transform, so it walks a copy.
  const QList<fix_ptr> copy = t->fixes;
  QString current = t->placed.isEmpty() ? t->source : t->placed;
  for (const fix_ptr& f : copy) {
    QString placed = f->destination;
    if (!lexists(f->source) && lexists(f->destination)) {
      // Done by an earlier attempt.
    } else if (!lexists(f->destination) && renameExclusive(f->source, f->destination)) {
      // Renamed.
    } else if (lexists(f->destination) && FileSystem::same_bytes(f->source, f->destination) && FileSystem::remove(f->source, false)) {
      // A twin in composed form with the same bytes: this copy adds nothing, and a conflict
      // name would make a second file of one. It goes to the Trash.
    } else if (lexists(f->destination)) {
      // The fixed name is taken (a twin in composed form, or another item): this item takes a
      // conflict name and the other one stays as it is.
      const transform_error_ptr e = conflictMoveTo(f, &placed);
      // Earlier fixes are already off the list and placed is up to date, so the next attempt
      // starts with this one.
      if (e->type != transform_error::no_error) return e;
    } else {
      return transform_error::create(transform_error::rename_failed, f);
    }
    // The item moves along when a folder above it is renamed. After its own fix current is "/s/a
    // /b"; the fix from "/s/a " to "/s/a" then gives "/s/a" plus "/b". With a conflict name,
    // placed holds that name instead.
    if (current == f->source || is_below(f->source, current)) current = placed + current.mid(f->source.length());
    t->placed = current;
    if (!t->fixes.isEmpty() && t->fixes.first() == f) t->fixes.removeFirst();
  }
  return nulltrans_form_error;
}

}  // namespace transforms

QDebug operator<<(QDebug debug, transforms::transform::Action action) {
  QDebugStateSaver saver(debug);
  debug.noquote() << transforms::transform::toString(action);
  return debug;
}
