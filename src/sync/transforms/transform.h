#pragma once

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

// Names the service refuses (trailing blanks, control characters, decomposed Unicode, the
// characters Windows forbids) and their fixes: one rename per offending path component, never
// replacing what already stands at the fixed name.
namespace transforms {

// The local sync folder: nothing at or above it is ever judged or renamed. A path counts as
// inside only when it is the root or continues it with "/".
void set_ignore_root(const QString& root);
QString ignore_root();

// Called before every local rename a fix makes, so that the engine can recognise the echo of
// its own change. Empty by default; the engine installs it while syncing.
void set_rename_hook(std::function<void(const QString& from, const QString& to)> hook);

int get_next_id();

bool has_trailing_whitespace(const QString& path);
bool has_illegal_ascii(const QString& path);
bool has_unnormalized_unicode(const QString& path);
bool has_invalid_windows_chars(const QString& path);
QString remove_white_space(const QString& path);
QString remove_illegal_ascii(const QString& path);
QString normalize_unicode_path(const QString& path);
QString remove_invalid_windows_chars(const QString& path);

class fix {
 public:
  enum fix_state { pending = 0, done = 1, lost = 2, conflict = 3 };
  fix(QString source, QString destination) : source(std::move(source)), destination(std::move(destination)) {}
  // Rewrites a leading `from` folder (at a "/" boundary) into `to`.
  bool move(const QString& from, const QString& to);
  int state() const;
  QString toString() const;

  QString source;
  QString destination;
};
using fix_ptr = std::shared_ptr<fix>;

class transform;
using transform_ptr = std::shared_ptr<transform>;

class transform : public std::enable_shared_from_this<transform> {
 public:
  enum Action {
    NoAction = 0,
    RemoveWhiteSpace = 1,
    RemoveIllegalAscii = 2,
    NormalizeUnicodePath = 3,
    RemoveInvalidWindowsChars = 4
  };

  transform();
  transform(Action action, QString source, QString destination);

  // The fix the path needs, or the shared null transform (action NoAction) when it needs none.
  static transform_ptr create(const QString& path);
  static transform_ptr nulltrans_form;
  static QString toString(Action action);

  void do_after(std::function<void()> fn);
  // Runs and forgets the registered functions.
  void run_after();
  // Rewrites paths after the folder `from` moved to `to`; false when the source is not below it.
  bool move(const QString& from, const QString& to);
  QString toString() const;

  QList<fix_ptr> fixes;
  std::mutex afterLock;
  int id = 0;
  QList<std::function<void()>> after;
  bool is_dir = false;
  QString source;
  QString destination;
  Action action = NoAction;
  // Where the item now is after the fixes done so far: the destination, or a conflict name
  // when the fixed name was taken. Empty until a fix has been done.
  QString placed;
  // The fixes have been made against the remote sync root (remote transformer).
  bool remote = false;
};

transform_ptr create_remove_whitespace(const QString& path);
transform_ptr create_remove_illegal_ascii(const QString& path);
transform_ptr create_normalize_unicode_path(const QString& path);
transform_ptr create_remove_invalid_windows_chars(const QString& path);

// Deepest offending component first; no component of the ignore root (or of `root` when given)
// is ever part of it.
QList<fix_ptr> get_fixes(const QString& path, transform::Action action, const QString& root = QString());

class transform_error {
 public:
  enum error_type { no_error = 0, rename_failed = 1 };
  static std::shared_ptr<transform_error> create(error_type type, fix_ptr fix);
  error_type type = no_error;
  fix_ptr failed;
};
using transform_error_ptr = std::shared_ptr<transform_error>;
extern const transform_error_ptr nulltrans_form_error;

// Carries out the remaining fixes on the local disk, in order, removing each that succeeds.
transform_error_ptr perform(const transform_ptr& t);
// Renames the fix's source to the first free conflict name of its destination.
transform_error_ptr conflict_move(const fix_ptr& f, bool is_folder);

// True when `path` lies strictly below `parent`, compared exactly.
bool is_below(const QString& parent, const QString& path);

}  // namespace transforms

QDebug operator<<(QDebug debug, transforms::transform::Action action);
Q_DECLARE_METATYPE(transforms::transform_ptr)
