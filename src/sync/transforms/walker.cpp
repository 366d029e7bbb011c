#include "sync/transforms/walker.h"

#include <QDir>

#include "sync/transforms/index.h"

namespace transforms {
namespace filesystem {

namespace {
QFileInfoList listFolder(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot,
                                    QDir::NoSort);
}
}  // namespace

walker::walker(const QString& root) : mRoot(root), mIndex(index::get()) {}

QList<transform_ptr> walker::walk(const std::function<void(const QFileInfo&)>& callback) {
  QList<transform_ptr> failed;
  QStringList stack{mRoot};
  while (!stack.isEmpty()) {
    const QString folder = stack.takeLast();
    log(QStringLiteral("Walk dir"), folder, QStringLiteral("nope"));
    for (const QFileInfo& entry : listFolder(folder)) {
      const QString path = entry.absoluteFilePath();
      log(QStringLiteral("List"), path, QStringLiteral("nope"));
      if (entry.isFile() && entry.fileName().startsWith(QStringLiteral("Icon\r"))) continue;
      const transform_ptr t = transform::create(path);
      if (t->action == transform::NoAction) {
        if (entry.isDir()) stack << path;
        callback(entry);
        continue;
      }
      log(t->source, t->destination, t->toString());
      const transform_error_ptr error = perform(t);
      if (error->type == transform_error::no_error) {
        // The item may have taken a conflict name when its fixed name was taken.
        const QString now = t->placed.isEmpty() ? t->destination : t->placed;
        if (entry.isDir()) stack << now;
        callback(QFileInfo(now));
      } else {
        mIndex->add(t);
        failed << t;
      }
    }
  }
  return failed;
}

void walker::only_walk(const std::function<void(const QFileInfo&)>& callback) {
  QStringList stack{mRoot};
  while (!stack.isEmpty()) {
    for (const QFileInfo& entry : listFolder(stack.takeLast())) {
      if (entry.isDir()) stack << entry.absoluteFilePath();
      callback(entry);
    }
  }
}

}  // namespace filesystem
}  // namespace transforms
